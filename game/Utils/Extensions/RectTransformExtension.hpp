/*
 * Adds to the x of a rect's size delta and keeps y; a negative amount reduces it.
 */
#pragma once

#include "engine/ui/RectTransform.hpp"

namespace game {

struct RectTransformExtension {
    static void IncreaseWidth(engine::RectTransform& rectTransform, float additionalWidth) {
        const engine::Vector2 size = rectTransform.sizeDelta();
        rectTransform.SetSizeDelta({size.x + additionalWidth, size.y});
    }
};

}  // namespace game
