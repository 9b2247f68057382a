/*
 * Puts one list entry of a bound event onto its target: a graphic's colour, an image's sprite or
 * an object's active flag. Each Apply needs an initialized list, reachable themes and a target
 * that still exists, then looks up the entry's key. When one of these is missing or the lookup
 * fails, the target keeps what it had.
 */
#include "modules/events_core/Ui/Themes/CommonEventsThemedLists.hpp"

#include "engine/core/GameObject.hpp"

namespace events_core {

void CommonEventsThemedColorList::Apply(const themes::ThemedColorData& element) {
    auto* themes = Themes();
    auto* graphic = element.Graphic.Get();
    if (!IsInitialized() || !themes || !graphic) return;
    themes::Color color;
    if (!themes->GetColor(EventType(), EventId(), element.Key, color, true, true)) return;
    // Without UseAlpha only the hue changes: a graphic at alpha 0.4 keeps 0.4 whatever the theme's
    // alpha.
    if (!element.UseAlpha) color.a = graphic->color().a;
    graphic->SetColor(color);
}

void CommonEventsThemedSpriteList::Apply(const themes::ThemedSpriteData& element) {
    auto* themes = Themes();
    auto* image = element.Image.Get();
    if (!IsInitialized() || !themes || !image) return;
    themes::SpritePtr sprite;
    float ppu = 1;
    if (!themes->GetSpriteExtended(EventType(), EventId(), element.Key, sprite, ppu, true, true)) return;
    image->SetSprite(sprite);
    if (element.UsePPU) image->SetPixelsPerUnitMultiplier(ppu == 0 ? 1.0f : ppu);
    if (element.IsSetNativeSize) image->SetNativeSize();
}

void CommonEventsThemedStateList::Apply(const themes::ThemedStateData& element) {
    auto* themes = Themes();
    auto* object = element.Object.Get();
    if (!IsInitialized() || !themes || !object) return;
    bool state = false;
    if (!themes->GetState(EventType(), EventId(), element.Key, state, true, true)) return;
    object->SetActive(state);
}

}  // namespace events_core
