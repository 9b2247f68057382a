#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelItem.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"
#include "modules/event_preparation/ui/EventPreparationParticleSystemsContainer.hpp"

namespace event_preparation {

// The field's parts as the screen's view holds them: the background and its items container,
// stretched over `parent`.
struct EventPreparationFieldView {
    EventPreparationField* Field = nullptr;
    EventPreparationItemsContainer* Items = nullptr;
};

// The screen's effects, one per kind; the item and trail kinds are also their pools' templates.
enum class EventPreparationEffectKind { GiftBox, NewGiftBox, Item, NewItem, Lighting, NewLighting, Trail };

class EventPreparationUiTemplates {
public:
    EventPreparationUiTemplates() = delete;

    // The field (centre and side images) and its items container over the whole of `parent`.
    static EventPreparationFieldView BuildField(engine::GameObject* parent);
    // One field item: its rectangle and a child image of the same size.
    static EventPreparationItem* BuildItem(engine::GameObject* parent);
    // A level item of `width` × `height`: number label, ring, gift box and the graphics of the
    // states Completed, Current, Locked and CompletedLast, coloured by the event's theme keys.
    static EventPreparationLevelItem* BuildLevelItem(engine::GameObject* parent, float width = 200, float height = 220);
    // A gift box of `size` × `size` at the centre of `parent`: its wobble and what it does when its
    // group is won (the copy it makes flies onto the square).
    static events_core::CommonEventsGiftBox* BuildGiftBox(engine::GameObject* parent, float size);
    // The strip over the bottom `height` units of `parent`, with its scroll view and item template.
    static EventPreparationLevelsPanel* BuildLevelsPanel(engine::GameObject* parent, float height = 260);
    static EventPreparationComplexParticleSystem* BuildEffect(engine::GameObject* parent,
                                                              EventPreparationEffectKind kind);
    // Every effect, the pools' builders wired; call Init with the camera afterwards.
    static EventPreparationParticleSystemsContainer* BuildParticleSystemsContainer(engine::GameObject* parent);
    // The highlight the show and replace tweens flash items through (neutral colours).
    static std::shared_ptr<engine::Material> SelectedItemMaterial();
    // The lighting template: neutral colours, the multiply-then-overlay shader.
    static std::shared_ptr<engine::Material> DefaultLightingMaterial();
};

}  // namespace event_preparation
