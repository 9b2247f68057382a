/*
 * Hands out particle effects sized for the screen camera and reuses them between calls. Init reads
 * the camera and puts the templates into their pools, so that a later request finds them there.
 * The getters take an effect from its pool, or have a builder make one more, and scale it by the
 * current camera size. New-look and old-look items go through one routine and differ in the pool,
 * the builder and whether a skipped item keeps a place in the result. The pools hold plain
 * pointers and are not shrunk here.
 */
#include "modules/event_preparation/ui/EventPreparationParticleSystemsContainer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/event_preparation/ui/EventPreparationItem.hpp"

namespace event_preparation {

// Reads the live camera while there is one. Otherwise it gives the size kept by Init, or the
// initial 5 when Init was given no camera.
float EventPreparationParticleSystemsContainer::CameraSize() const {
    return _camera ? _camera->orthographicSize() : cameraSize_;
}

void EventPreparationParticleSystemsContainer::Init(const engine::Camera* cam) {
    _camera = const_cast<engine::Camera*>(cam);
    if (cam) cameraSize_ = cam->orthographicSize();
    // Only an empty pool takes the template, so a second Init adds no duplicate. With the template
    // at index 0, the first item can be dressed without a copy.
    if (_itemParticleSystem && _itemsParticleSystems.empty())
        _itemsParticleSystems.push_back(_itemParticleSystem.Get());
    if (_newItemParticleSystem && _newItemsParticleSystems.empty())
        _newItemsParticleSystems.push_back(_newItemParticleSystem.Get());
    // The empty check also keeps a second Init from setting the template's rate again.
    if (_trailParticleSystem && _trailsParticleSystems.empty()) {
        _trailsParticleSystems.push_back(_trailParticleSystem.Get());
        // Every trail carries the camera's rate adjustment once: the template here, each copy
        // (made fresh, unadjusted) when it is made.
        _trailParticleSystem->SetRate(CameraSize());
    }
}

void EventPreparationParticleSystemsContainer::ConfigureSortingOrder(int sortingOrder) {
    for (const auto* effect :
         {&_giftBoxParticleSystem, &_newGiftBoxParticleSystem, &_itemParticleSystem, &_newItemParticleSystem,
          &_trailParticleSystem, &_lightingParticleSystem, &_newLightingParticleSystem})
        if (*effect) (*effect)->SetSortingOrder(sortingOrder);
    // A template that is in its pool gets the same value twice, which changes nothing; the copies
    // are reached only through the pools.
    for (auto* pool : {&_itemsParticleSystems, &_newItemsParticleSystems, &_trailsParticleSystems})
        for (EventPreparationComplexParticleSystem* effect : *pool) effect->SetSortingOrder(sortingOrder);
}

void EventPreparationParticleSystemsContainer::ConfigureSortingLayer(const std::string& sortingLayer) {
    for (const auto* effect :
         {&_giftBoxParticleSystem, &_newGiftBoxParticleSystem, &_itemParticleSystem, &_newItemParticleSystem,
          &_trailParticleSystem, &_lightingParticleSystem, &_newLightingParticleSystem})
        if (*effect) (*effect)->SetSortingLayer(sortingLayer);
    for (auto* pool : {&_itemsParticleSystems, &_newItemsParticleSystems, &_trailsParticleSystems})
        for (EventPreparationComplexParticleSystem* effect : *pool) effect->SetSortingLayer(sortingLayer);
}

EventPreparationComplexParticleSystem* EventPreparationParticleSystemsContainer::Single(
    const engine::Ref<EventPreparationComplexParticleSystem>& effect) {
    if (!effect) return nullptr;
    // Scaled on every request, as the camera size may have changed since the last one.
    effect->SetScale(CameraSize());
    return effect.Get();
}

EventPreparationComplexParticleSystem* EventPreparationParticleSystemsContainer::GetOldGiftBoxParticleSystem() {
    return Single(_giftBoxParticleSystem);
}
EventPreparationComplexParticleSystem* EventPreparationParticleSystemsContainer::GetNewGiftBoxParticleSystem() {
    return Single(_newGiftBoxParticleSystem);
}
EventPreparationComplexParticleSystem* EventPreparationParticleSystemsContainer::GetOldLightingParticleSystems() {
    return Single(_lightingParticleSystem);
}
EventPreparationComplexParticleSystem* EventPreparationParticleSystemsContainer::GetNewLightingParticleSystems() {
    return Single(_newLightingParticleSystem);
}

// Works index by index: with one pooled trail and a count of 3, index 0 is reused and two copies
// are made and kept for later calls. A count of zero or less gives an empty list.
std::vector<EventPreparationComplexParticleSystem*> EventPreparationParticleSystemsContainer::GetTrailsParticleSystems(
    int count) {
    std::vector<EventPreparationComplexParticleSystem*> trails;
    for (int i = 0; i < count; ++i) {
        EventPreparationComplexParticleSystem* trail = nullptr;
        if (_trailsParticleSystems.size() > static_cast<std::size_t>(i)) {
            trail = _trailsParticleSystems[static_cast<std::size_t>(i)];
        } else {
            trail = _trailParticleSystemTemplate ? _trailParticleSystemTemplate(gameObject()) : nullptr;
            // Without a copy the list ends here, so a caller must allow for fewer trails than it
            // asked for.
            if (!trail) break;
            trail->SetRate(CameraSize());
            _trailsParticleSystems.push_back(trail);
        }
        trail->SetScale(CameraSize());
        trails.push_back(trail);
    }
    return trails;
}

// Pairs items with pool entries by item index, so within one call no effect goes to two items. An
// effect that has to be made is added at the pool's end.
std::vector<EventPreparationComplexParticleSystem*> EventPreparationParticleSystemsContainer::ItemsEffects(
    const std::vector<EventPreparationItem*>& items, std::vector<EventPreparationComplexParticleSystem*>& pool,
    const EffectTemplate& make, bool keepLightingSlots) {
    std::vector<EventPreparationComplexParticleSystem*> effects;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EventPreparationItem* item = items[i];
        if (!item || item->Settings()._animationType == EventPreparationItemSettings::AnimationType::Lighting) {
            // The null keeps entry i on item i, so a caller can look an effect up by its item's
            // index.
            if (keepLightingSlots) effects.push_back(nullptr);
            continue;
        }
        EventPreparationComplexParticleSystem* effect = nullptr;
        if (pool.size() > i) {
            effect = pool[i];
            // A pooled effect may still hang on the item of an earlier call, so it is moved to
            // this one and its offset is cleared.
            effect->gameObject()->SetParent(item->gameObject());
            if (auto* rt = effect->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        } else {
            effect = make ? make(item->gameObject()) : nullptr;
            if (!effect) {
                if (keepLightingSlots) effects.push_back(nullptr);
                continue;
            }
            // The reuse branch above clears the offset through this component, so a new effect
            // gets one if it came without.
            if (!effect->GetComponent<engine::RectTransform>())
                effect->gameObject()->AddComponent<engine::RectTransform>();
            pool.push_back(effect);
        }
        effect->SetScale(CameraSize());
        if (engine::Image* image = item->Image()) {
            effect->SetShape(image);
            // Emission follows the sprite's area: a rect of 200 by 100 gives 20000 * 0.0005 = 10.
            if (const auto& sprite = image->sprite())
                effect->SetEmission(sprite->rect().width * sprite->rect().height * 0.0005f);
        }
        effects.push_back(effect);
    }
    return effects;
}

std::vector<EventPreparationComplexParticleSystem*>
EventPreparationParticleSystemsContainer::GetNewItemsParticleSystems(const std::vector<EventPreparationItem*>& items) {
    return ItemsEffects(items, _newItemsParticleSystems, _newItemParticleSystemTemplate, true);
}

std::vector<EventPreparationComplexParticleSystem*>
EventPreparationParticleSystemsContainer::GetOldItemsParticleSystems(const std::vector<EventPreparationItem*>& items) {
    return ItemsEffects(items, _itemsParticleSystems, _itemParticleSystemTemplate, false);
}

}  // namespace event_preparation
