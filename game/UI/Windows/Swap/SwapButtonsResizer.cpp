/*
 * Widens the two buttons of the swap row, once, until their captions fit. ResizeButtons reads how
 * much width each button still lacks, called s and p throughout, and compares the sum with the
 * row's free width. If there is plenty, both get what they need; otherwise the helpers use up free
 * width, button paddings and row spacing in that order, lowering s and p as they go, and auto
 * sizing is the last resort. The helpers dereference the pass button unchecked and rely on
 * ResizeButtons having tested it.
 */
#include "game/UI/Windows/Swap/SwapButtonsResizer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/LayoutRebuilder.hpp"

namespace game {

namespace {
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
}

// An approximate comparison of the sum with zero. The relative term is always smaller than the sum
// itself, so in effect only the tiny absolute term can make this true: 0 fits, while 0.001 does
// not.
bool SwapButtonsResizer::AreButtonsFitting(float swapButtonAdditionalRequiredWidth,
                                           float swapAndPassButtonAdditionalRequiredWidth) {
    const float sum = swapButtonAdditionalRequiredWidth + swapAndPassButtonAdditionalRequiredWidth;
    return std::fabs(sum) < std::max(0.000001f * std::fabs(sum), 8 * kSmallestFloat);
}

// For a row 1000 wide, a padding of 20, buttons of 400 and 420 and a spacing of 30, this gives
// 1000 - 40 - 400 - 420 - 30 = 110. The result is negative when the row is already too narrow, and
// 0 when a part is missing.
float SwapButtonsResizer::GetAvailableSpaceInLayout(const SwapLabelResizerBase& swapButtonResizer) const {
    const auto* layoutRect = _buttonsLayoutRectTransform.Get();
    const auto* layout = _buttonsLayout.Get();
    const auto* pass = _swapAndPassButtonResizer.Get();
    if (!layoutRect || !layout || !pass) return 0;
    return layoutRect->rect().width - 2 * _MinLayoutPadding - swapButtonResizer.ButtonWidth() - pass->ButtonWidth() -
           layout->spacing();
}

void SwapButtonsResizer::ResizeButtons() {
    if (_hasPerformedResizing) return;
    // Set before the null checks, so a call that finds a button missing uses up the single run
    // too.
    _hasPerformedResizing = true;
    SwapLabelResizerBase* swap = _swapButtonWithAdsResizer.Get();
    SwapLabelResizerBase* pass = _swapAndPassButtonResizer.Get();
    if (!swap || !pass) return;
    float s = swap->AdditionalRequiredWidth();
    float p = pass->AdditionalRequiredWidth();
    if (AreButtonsFitting(s, p)) return;
    const float available = GetAvailableSpaceInLayout(*swap);
    // An exact match takes the second path, which still hands out the full width: s = 30, p = 10
    // and 40 available end at zero for both.
    if (available > s + p) EnlargeButtonsToRequiredWidth(*swap, s, p);
    else EnlargeButtonsUsingAllAvailableSpace(*swap, available, s, p);
    // The row does not follow its buttons' sizes by itself: it lays them out again.
    if (auto* row = _buttonsLayoutRectTransform.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(row);
}

void SwapButtonsResizer::EnlargeButtonsToRequiredWidth(SwapLabelResizerBase& swap, float s, float p) {
    swap.IncreaseButtonWidth(s);
    if (auto* pass = _swapAndPassButtonResizer.Get()) pass->IncreaseButtonWidth(p);
}

void SwapButtonsResizer::EnlargeButtonsUsingAllAvailableSpace(SwapLabelResizerBase& swap, float available, float& s,
                                                              float& p) {
    SwapLabelResizerBase& pass = *_swapAndPassButtonResizer.Get();
    EnlargeButtonsUsingAvailableWidth(swap, available, s, p);
    if (AreButtonsFitting(s, p)) return;
    ShrinkButtonPaddings(swap, s);
    ShrinkButtonPaddings(pass, p);
    if (AreButtonsFitting(s, p)) return;
    if (auto* layout = _buttonsLayout.Get()) {
        // Spacing above the minimum is lent to the buttons, and only the part spent is taken off.
        // With spacing 30, minimum 10, s = 6 and p = 4, the extra 20 falls to 10, so the spacing
        // becomes 20.
        float extra = layout->spacing() - _LayoutMinSpace;
        const float before = extra;
        EnlargeButtonsUsingAvailableWidth(swap, extra, s, p);
        layout->SetSpacing(layout->spacing() - (before - extra));
    }
    if (AreButtonsFitting(s, p)) return;
    swap.EnableAutoSizing();
    pass.EnableAutoSizing();
}

// Levels the two needs first, then splits what is left. With s = 50, p = 20 and 40 available, swap
// gets 30, then each gets 5, leaving both short by 15.
void SwapButtonsResizer::EnlargeButtonsUsingAvailableWidth(SwapLabelResizerBase& swap, float& available, float& s,
                                                           float& p) {
    AlignRequiredWidthBetweenButtons(swap, available, s, p);
    if (!AreButtonsFitting(s, p)) EvenlyEnlargeButtons(swap, available, s, p);
}

void SwapButtonsResizer::AlignRequiredWidthBetweenButtons(SwapLabelResizerBase& swap, float& available, float& s,
                                                          float& p) {
    // Room there may be none of: a row already too narrow gives nothing.
    if (available <= 0) return;
    SwapLabelResizerBase& pass = *_swapAndPassButtonResizer.Get();
    if (s > p) {
        const float width = std::min(available, s - p);
        swap.IncreaseButtonWidth(width);
        s -= width;
        available -= width;
    } else if (p > s) {
        const float width = std::min(available, p - s);
        pass.IncreaseButtonWidth(width);
        p -= width;
        available -= width;
    }
}

// Equal halves suit both buttons only because the needs were levelled before; width left over at
// this point means s and p already match.
void SwapButtonsResizer::EvenlyEnlargeButtons(SwapLabelResizerBase& swap, float& available, float& s, float& p) {
    if (available <= kSmallestFloat) return;
    SwapLabelResizerBase& pass = *_swapAndPassButtonResizer.Get();
    const float width = std::min(available, s + p);
    swap.IncreaseButtonWidth(width / 2);
    pass.IncreaseButtonWidth(width / 2);
    s -= width / 2;
    p -= width / 2;
    available -= width;
}

// Makes room for the caption inside the button, so the row's free width is not touched. The spare
// padding counts double: at 24 with a minimum of 16 it can give up to 16, and a need of 15 is then
// met in full.
void SwapButtonsResizer::ShrinkButtonPaddings(SwapLabelResizerBase& buttonResizer, float& additionalRequiredWidth) {
    if (additionalRequiredWidth <= 0) return;
    // A margin already at or under the minimum gives nothing (it never takes from the caption).
    const float width =
        std::max(0.0f, std::min(additionalRequiredWidth, (buttonResizer.PaddingWidth() - _ButtonPaddingMinWidth) * 2));
    if (width <= 0) return;
    buttonResizer.DecreasePaddingsWidth(width);
    additionalRequiredWidth -= width;
}

}  // namespace game
