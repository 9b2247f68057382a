/*
 * Measures how much room a button caption lacks and turns extra width into room for it, either by
 * widening the button or by eating into its inner margins. The two variants differ in where the
 * caption's room is kept: one reads the caption's own rect, the other the preferred width of a
 * layout element. A missing reference makes a measurement zero and skips the matching change.
 */
#include "game/UI/Windows/Swap/SwapLabelResizers.hpp"

#include <algorithm>

#include "game/Utils/Extensions/RectTransformExtension.hpp"

namespace game {

void SwapLabelResizerBase::IncreaseButtonWidth(float width) {
    if (auto* rect = _buttonRectTransform.Get()) RectTransformExtension::IncreaseWidth(*rect, width);
}

float SwapLabelResizerBase::ButtonWidth() const {
    const auto* rect = _buttonRectTransform.Get();
    return rect ? rect->rect().width : 0;
}

void SwapLabelResizerBase::EnableAutoSizing() {
    if (auto* label = _label.Get()) label->SetEnableAutoSizing(true);
}

float DefaultSwapLabelResizer::AdditionalRequiredWidth() const {
    const auto* label = _label.Get();
    const auto* rect = _labelRectTransform.Get();
    if (!label || !rect) return 0;
    // With 340 of room, a caption preferring 400 reports 60 and one preferring 300 reports 0, not
    // -40.
    return std::max(0.0f, label->preferredWidth() - rect->rect().width);
}

float DefaultSwapLabelResizer::PaddingWidth() const {
    const auto* rect = _labelRectTransform.Get();
    // A stretched rect's size delta is minus both insets together: -80 gives a margin of 40.
    return rect ? -rect->sizeDelta().x * 0.5f : 0;
}

void DefaultSwapLabelResizer::DecreasePaddingsWidth(float totalWidthDecrease) {
    if (auto* rect = _labelRectTransform.Get()) RectTransformExtension::IncreaseWidth(*rect, totalWidthDecrease);
}

float SwapLabelWithLayoutResizer::AdditionalRequiredWidth() const {
    const auto* label = _label.Get();
    const auto* element = _labelLayoutElement.Get();
    if (!label || !element) return 0;
    // Compared with the layout element, not the label's rect, because the flexible spacers can
    // change what the layout hands out.
    return std::max(0.0f, label->preferredWidth() - element->preferredWidth());
}

float SwapLabelWithLayoutResizer::PaddingWidth() const {
    const auto* left = _leftSpace.Get();
    return left ? left->preferredWidth() : 0;
}

void SwapLabelWithLayoutResizer::IncreaseButtonWidth(float width) {
    // The caption's share grows with the button; otherwise the spacers would take the new width
    // and the reported need would stay the same.
    if (auto* element = _labelLayoutElement.Get()) element->SetPreferredWidth(element->preferredWidth() + width);
    SwapLabelResizerBase::IncreaseButtonWidth(width);
}

void SwapLabelWithLayoutResizer::DecreasePaddingsWidth(float totalWidthDecrease) {
    if (auto* element = _labelLayoutElement.Get())
        element->SetPreferredWidth(element->preferredWidth() + totalWidthDecrease);
    // Both spacers give up half, so the row's total stays equal: for 20, the caption gains 20 and
    // the spacers lose 10 each.
    for (auto* space : {_leftSpace.Get(), _rightSpace.Get()})
        if (space) space->SetPreferredWidth(space->preferredWidth() - totalWidthDecrease / 2);
}

}  // namespace game
