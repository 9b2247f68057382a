/*
 * Climbs to the topmost parent, looks for a canvas from there and fits the element's width to it.
 */
#include "game/Utils/ContentAdaptiveWidth.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void ContentAdaptiveWidth::Apply() {
    auto* element = dynamic_cast<engine::RectTransform*>(transform());
    if (element == nullptr) return;
    engine::GameObject* root = gameObject();
    while (root->parent() != nullptr) root = root->parent();
    auto* canvas = root->GetComponentInChildren<engine::Canvas>(true);
    auto* canvasRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (canvasRect == nullptr) return;
    // The minimum bounds the available width, not the element: with the defaults, a 300-wide
    // canvas gives max(288, 268) = 288, yet a 200-wide element stays 200.
    const float available = std::max(_minWidth, canvasRect->rect().width - _paddingLeft - _paddingRight);
    element->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       std::min(element->rect().width, available));
    // Stays false after an early return, so Start can still try again.
    _applied = true;
}

}  // namespace game
