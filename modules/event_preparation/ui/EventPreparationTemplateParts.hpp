#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsLocalizedLabelText.hpp"
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"

// What the event's banner, popups and screen templates draw alike.
namespace event_preparation::parts {

// The look when the event's themes say nothing.
inline constexpr engine::Color kCream = engine::Color::Rgba(0xFB, 0xEF, 0xD5);
inline constexpr engine::Color kBrown = engine::Color::Rgba(0x7A, 0x2E, 0x12);
inline constexpr engine::Color kGreen = engine::Color::Rgba(0x3C, 0x9A, 0x4E);
inline constexpr engine::Color kGold = engine::Color::Rgba(0xF6, 0xC9, 0x7A);

// A sliced rounded panel in `color`, taking no touches.
engine::Image* Panel(engine::GameObject* object, engine::Color color, int radius = 24);
// A text that shrinks to half its size and ends in an ellipsis where it does not fit.
engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment, bool wrap,
                    engine::Color color);
// The event's own text under `key` on the label.
events_core::CommonEventsLocalizedLabelText* Localized(engine::Label* label, const char* key);
// The event's themes colour `graphic` by `key`, alpha aside.
void Theme(events_core::CommonEventsThemedColorList& list, engine::Graphic* graphic, const char* key);

}  // namespace event_preparation::parts
