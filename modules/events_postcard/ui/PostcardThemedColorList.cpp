/*
 * Repaints a list of graphics from one event's theme. Setting the event id stores it first and
 * then reapplies each entry, because the colour lookup reads the stored id and skips entries while
 * it is zero.
 */
#include "modules/events_postcard/ui/PostcardThemedColorList.hpp"

#include "engine/ui/Graphic.hpp"
#include "modules/events_postcard/ui/PostcardUiServices.hpp"

namespace events_postcard {

void PostcardThemedColorList::SetEventId(std::uint32_t eventId) {
    _eventId = eventId;
    for (const auto& entry : elements_) Apply(entry);
}

void PostcardThemedColorList::Apply(const themes::ThemedColorData& entry) {
    if (_eventId == 0 || !entry.Graphic) return;
    const auto color = PostcardUiServices::EventColor(_eventId, entry.Key);
    if (!color) return;
    engine::Graphic* graphic = entry.Graphic.Get();
    graphic->SetColor(entry.UseAlpha ? *color : color->WithAlpha(graphic->color().a));
}

}  // namespace events_postcard
