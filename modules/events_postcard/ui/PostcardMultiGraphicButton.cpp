/*
 * Lets a button's graphic lists grow at run time, new entries going after the ones already there;
 * an empty span changes nothing.
 */
#include "modules/events_postcard/ui/PostcardMultiGraphicButton.hpp"

namespace events_postcard {
namespace {

void Append(std::vector<engine::Ref<engine::Graphic>>& list, std::span<const engine::Ref<engine::Graphic>> more) {
    if (more.empty()) return;
    if (list.empty()) {
        list.assign(more.begin(), more.end());
        return;
    }
    // Both ranges are copied before the list is replaced, so a span viewing the list itself stays
    // readable throughout.
    std::vector<engine::Ref<engine::Graphic>> joined;
    joined.reserve(list.size() + more.size());
    joined.insert(joined.end(), list.begin(), list.end());
    joined.insert(joined.end(), more.begin(), more.end());
    list = std::move(joined);
}

}  // namespace

void PostcardMultiGraphicButton::AddGraphics(std::span<const engine::Ref<engine::Graphic>> graphics) {
    Append(_graphics, graphics);
}

void PostcardMultiGraphicButton::AddInverseGraphics(std::span<const engine::Ref<engine::Graphic>> graphics) {
    Append(_flippedAlphaGraphics, graphics);
}

}  // namespace events_postcard
