/*
 * Compares the content's scaled height with the viewport's; both queries take their numbers from
 * one measuring helper, so they agree on when there is something to scroll.
 */
#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

namespace {
struct Heights {
    float viewport = 0, content = 0;
};
bool Measure(const engine::ScrollRect* scrollRect, Heights& heights) {
    if (!scrollRect) return false;
    const engine::RectTransform* content = scrollRect->content();
    const engine::RectTransform* viewport = scrollRect->viewport();
    if (!content || !viewport) return false;
    heights.viewport = viewport->rect().height;
    heights.content = content->rect().height * content->localScale().y;
    return true;
}
}  // namespace

float WinScreenScrollUtils::GetScrollOffset(const engine::ScrollRect* scrollRect) {
    Heights h;
    if (!Measure(scrollRect, h) || !(h.viewport < h.content)) return 0;
    // The normalized position is 1 at the top, so content 1500, viewport 1000 and position 0.25
    // give 500 * 0.75 = 375.
    return (h.content - h.viewport) * (1 - scrollRect->verticalNormalizedPosition());
}

bool WinScreenScrollUtils::IsContentTallerThanViewport(const engine::ScrollRect* scrollRect) {
    Heights h;
    return Measure(scrollRect, h) && h.content > h.viewport;
}

}  // namespace game
