/*
 * Measures a group of grid cells as one box in a parent's local space. `GetHighlightZone` reduces
 * the cells to the rect transforms of live ones, and `GetLocalRect` converts their corners one by
 * one through `ScreenToLocalPoint` while growing a minimum and a maximum.
 */
#include "game/UI/Utils/GameFieldUtils.hpp"

#include <algorithm>
#include <limits>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/Game/GridView/NumberSlot.hpp"

namespace game {

std::pair<engine::Vector3, engine::Vector2> GameFieldUtils::GetHighlightZone(
    std::span<NumberSlot* const> cells, engine::RectTransform* parentRectTransform) {
    std::vector<engine::RectTransform*> rects;
    rects.reserve(cells.size());
    for (NumberSlot* cell : cells)
        if (cell && cell->IsAlive())
            if (auto* rect = engine::RectTransform::Of(cell->transform())) rects.push_back(rect);
    return GetLocalRect(parentRectTransform, rects);
}

std::pair<engine::Vector3, engine::Vector2> GameFieldUtils::GetLocalRect(
    engine::RectTransform* parent, std::span<engine::RectTransform* const> rects) {
    if (!parent) return {};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities lets the first corner set both limits.
    engine::Vector2 min{kInf, kInf}, max{-kInf, -kInf};
    bool any = false;
    for (engine::RectTransform* rect : rects) {
        if (!rect) continue;
        for (const engine::Vector3& corner : rect->GetWorldCorners()) {
            // The corner's world x and y serve directly as a screen point, so the cells' world
            // units have to match screen pixels.
            const engine::Vector2 local = ScreenToLocalPoint(parent, {corner.x, corner.y});
            min = {std::min(min.x, local.x), std::min(min.y, local.y)};
            max = {std::max(max.x, local.x), std::max(max.y, local.y)};
            any = true;
        }
    }
    // Without one usable rect the limits are still infinite, so a default pair is returned
    // instead.
    if (!any) return {};
    // Corners spanning x 10 to 50 and y 0 to 20 give centre (30, 10) and size (40, 20).
    return {{(min.x + max.x) / 2, (min.y + max.y) / 2, 0}, {max.x - min.x, max.y - min.y}};
}

engine::Vector2 GameFieldUtils::ScreenToLocalPoint(engine::RectTransform* parent, engine::Vector2 screenPoint) {
    if (!parent) return {};
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, nullptr)
        .value_or(engine::Vector2{});
}

}  // namespace game
