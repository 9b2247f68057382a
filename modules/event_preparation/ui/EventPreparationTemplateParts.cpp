/*
 * Gives bare game objects the event's panel or text look and ties labels to localization and theme
 * keys. The helpers add components to the object they are handed, so Localized needs a label that
 * is already on its object, such as one from Text. Theme changes no colour itself; it only adds an
 * entry to the caller's list.
 */
#include "modules/event_preparation/ui/EventPreparationTemplateParts.hpp"

#include "engine/render/SpriteFactory.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace event_preparation::parts {

engine::Image* Panel(engine::GameObject* object, engine::Color color, int radius) {
    auto* image = object->AddComponent<engine::Image>();
    // The sprite is white so that the image's colour alone decides how the panel looks, whether it
    // is set here or later by a theme.
    image->SetSprite(engine::SpriteFactory::RoundedRect(96, 96, static_cast<float>(radius), engine::Color::White()));
    // Slicing keeps the corners unstretched when the panel is larger than the 96 by 96 sprite.
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment, bool wrap,
                    engine::Color color) {
    auto* label = uielements::template_parts::FittedLabel(object, size, bold, alignment, wrap);
    label->SetEnableAutoSizing(true);
    label->SetOverflowMode(engine::TextOverflow::Ellipsis);
    label->SetColor(color);
    // The window mirrors itself for right-to-left languages; its texts turn back to read.
    object->AddComponent<localization::LocalizedLabelFont>()->NeedArabicScaleInverse = true;
    return label;
}

events_core::CommonEventsLocalizedLabelText* Localized(engine::Label* label, const char* key) {
    auto* text = label->gameObject()->AddComponent<events_core::CommonEventsLocalizedLabelText>();
    text->_textField = label;
    text->_rectTransform = uielements::template_parts::Rect(label->gameObject());
    text->_key = key;
    text->_needFixLinesOrder = true;
    return text;
}

void Theme(events_core::CommonEventsThemedColorList& list, engine::Graphic* graphic, const char* key) {
    list.Add(themes::ThemedColorData{graphic, false, key});
}

}  // namespace event_preparation::parts
