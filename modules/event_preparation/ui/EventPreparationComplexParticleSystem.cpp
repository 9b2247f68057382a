/*
 * Drives a group of particle systems as one effect, fanning each call out over the list and
 * skipping empty entries. Renderers() is the lazy entry point: its first call, from Start, Play or
 * a sorting setter, collects the renderers, records their lowest sorting order and installs the
 * shader. The sorting setters use that cached list, while playing, shape, scale and emission walk
 * the particle systems directly and need no collection first.
 */
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/ui/RectTransform.hpp"

namespace event_preparation {

// The flag, not an empty list, marks the work as done, so an effect without systems is scanned
// once. Systems added to _particleSystems after that get no entry here.
const std::vector<engine::ParticleSystemRenderer*>& EventPreparationComplexParticleSystem::Renderers() {
    if (!renderersCollected_) {
        renderersCollected_ = true;
        int lowest = INT_MAX;
        for (const auto& system : _particleSystems)
            if (system) {
                engine::ParticleSystemRenderer* renderer = system->renderer();
                _renderers.push_back(renderer);
                lowest = std::min(lowest, renderer->sortingOrder());
            }
        _minSortingOrder = _renderers.empty() ? 0 : lowest;
        // Must follow the loop, because ApplyShader walks _renderers as filled so far and runs its
        // work only once.
        ApplyShader();
    }
    return _renderers;
}

// The effect's shader goes on each renderer's shared material as soon as the effect exists.
void EventPreparationComplexParticleSystem::ApplyShader() {
    if (shaderApplied_) return;
    shaderApplied_ = true;
    auto shader = engine::Shader::Find(_shaderName.empty() ? engine::Shader::kParticlesAdditive : _shaderName);
    if (!shader) shader = engine::Shader::Find(engine::Shader::kParticlesAdditive);
    for (engine::ParticleSystemRenderer* renderer : _renderers) {
        // Each renderer receives a Material object of its own, so the new shader is not set on one
        // that other renderers may share.
        auto material = renderer->sharedMaterial()
                            ? std::make_shared<engine::Material>(*renderer->sharedMaterial(), shader)
                            : std::make_shared<engine::Material>("Particles", shader);
        renderer->SetSharedMaterial(std::move(material));
    }
}

void EventPreparationComplexParticleSystem::Start() { Renderers(); }

void EventPreparationComplexParticleSystem::Play() {
    Renderers();
    for (const auto& system : _particleSystems)
        if (system) system->Play(false);
}

void EventPreparationComplexParticleSystem::Stop() {
    for (const auto& system : _particleSystems)
        if (system) system->Stop(false);
}

void EventPreparationComplexParticleSystem::SetShape(const engine::Image* image) {
    if (!image) return;
    const auto& sprite = image->sprite();
    const engine::RectTransform* rt = image->rectTransform();
    for (const auto& system : _particleSystems) {
        if (!system) continue;
        system->SetShapeSprite(sprite);
        if (!sprite || !rt) continue;
        const float spriteUnits = sprite->rect().width / sprite->pixelsPerUnit();
        const float ownScale = system->transform()->localScale().x;
        if (!(spriteUnits > 0) || ownScale == 0) continue;
        // Picture width in world units over sprite width, with the emitter's local scale divided
        // out. A 200 px sprite at 100 pixels per unit is 2 units; drawn 4 units wide by an emitter
        // of scale 2, it gives s = 4 / 2 / 2 = 1.
        const float s = image->transform()->lossyScale().x * rt->rect().width / spriteUnits / ownScale;
        system->SetShapeScale({s, s, s});
    }
}

void EventPreparationComplexParticleSystem::SetScale(float cameraSize) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(_originalCameraSize > 0)) return;
    const float k = cameraSize / _originalCameraSize;
    for (const auto& system : _particleSystems)
        if (system) system->transform()->SetLocalScale({k, k, k});
}

void EventPreparationComplexParticleSystem::SetEmission(float rateOverTime) {
    for (const auto& system : _particleSystems)
        if (system) system->SetRateOverTime(rateOverTime);
}

void EventPreparationComplexParticleSystem::SetRate(float cameraSize) {
    if (!(_originalCameraSize > 0) || !(cameraSize > 0)) return;
    const float k = cameraSize / _originalCameraSize;
    for (const auto& system : _particleSystems)
        if (system) system->SetRateOverDistanceMultiplier(system->rateOverDistanceMultiplier() / k);
}

void EventPreparationComplexParticleSystem::SetSortingOrder(int sortingOrder) {
    // Orders 3, 5 and 8 moved to 10 become 10, 12 and 15. The new minimum is stored only after the
    // loop, since each step subtracts the old one.
    for (engine::ParticleSystemRenderer* renderer : Renderers())
        renderer->SetSortingOrder(renderer->sortingOrder() + sortingOrder - _minSortingOrder);
    _minSortingOrder = sortingOrder;
}

void EventPreparationComplexParticleSystem::SetSortingLayer(const std::string& sortingLayer) {
    for (engine::ParticleSystemRenderer* renderer : Renderers()) renderer->SetSortingLayerName(sortingLayer);
}

}  // namespace event_preparation
