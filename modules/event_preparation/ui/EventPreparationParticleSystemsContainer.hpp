#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"

namespace event_preparation {

class EventPreparationItem;

// The screen's particle effects, scaled to the screen camera: single gift-box and lighting
// effects, and pools of item and trail effects that only grow.
class EventPreparationParticleSystemsContainer : public engine::Component {
public:
    // Makes one more effect like a template under `parent`.
    using EffectTemplate = std::function<EventPreparationComplexParticleSystem*(engine::GameObject* parent)>;

    // Wiring of the view: the single effects, the three templates (each also its pool's first
    // entry) and the builders that make more of them.
    engine::Ref<EventPreparationComplexParticleSystem> _giftBoxParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _newGiftBoxParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _lightingParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _newLightingParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _itemParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _newItemParticleSystem;
    engine::Ref<EventPreparationComplexParticleSystem> _trailParticleSystem;
    EffectTemplate _itemParticleSystemTemplate;
    EffectTemplate _newItemParticleSystemTemplate;
    EffectTemplate _trailParticleSystemTemplate;

    void Init(const engine::Camera* cam);
    void ConfigureSortingOrder(int sortingOrder);
    void ConfigureSortingLayer(const std::string& sortingLayer);

    EventPreparationComplexParticleSystem* GetOldGiftBoxParticleSystem();
    EventPreparationComplexParticleSystem* GetNewGiftBoxParticleSystem();
    EventPreparationComplexParticleSystem* GetOldLightingParticleSystems();
    EventPreparationComplexParticleSystem* GetNewLightingParticleSystems();
    std::vector<EventPreparationComplexParticleSystem*> GetTrailsParticleSystems(int count);
    // Entry i belongs to item i: null for a lighting item.
    std::vector<EventPreparationComplexParticleSystem*> GetNewItemsParticleSystems(
        const std::vector<EventPreparationItem*>& items);
    // Lighting items are left out: the list is played as a whole.
    std::vector<EventPreparationComplexParticleSystem*> GetOldItemsParticleSystems(
        const std::vector<EventPreparationItem*>& items);

    float CameraSize() const;
    std::size_t ItemsPoolSize() const noexcept { return _itemsParticleSystems.size(); }
    std::size_t NewItemsPoolSize() const noexcept { return _newItemsParticleSystems.size(); }
    std::size_t TrailsPoolSize() const noexcept { return _trailsParticleSystems.size(); }

private:
    EventPreparationComplexParticleSystem* Single(const engine::Ref<EventPreparationComplexParticleSystem>& effect);
    std::vector<EventPreparationComplexParticleSystem*> ItemsEffects(
        const std::vector<EventPreparationItem*>& items, std::vector<EventPreparationComplexParticleSystem*>& pool,
        const EffectTemplate& make, bool keepLightingSlots);

    engine::Ref<engine::Camera> _camera;
    float cameraSize_ = 5;
    std::vector<EventPreparationComplexParticleSystem*> _itemsParticleSystems;
    std::vector<EventPreparationComplexParticleSystem*> _newItemsParticleSystems;
    std::vector<EventPreparationComplexParticleSystem*> _trailsParticleSystems;
};

}  // namespace event_preparation
