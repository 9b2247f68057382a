#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"

namespace event_preparation {

// One visual effect made of several particle systems, scaled together to the screen camera.
class EventPreparationComplexParticleSystem : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    // Empty: "Mobile/Particles/Additive".
    std::string _shaderName;
    float _originalCameraSize = 5;

    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const noexcept {
        return _particleSystems;
    }
    // The renderer of each particle system, collected on first use.
    const std::vector<engine::ParticleSystemRenderer*>& Renderers();

    void Play();
    void Stop();
    // The emitters take the image's sprite, scaled to cover the picture as drawn.
    void SetShape(const engine::Image* image);
    void SetScale(float cameraSize);
    void SetEmission(float rateOverTime);
    // Divides each system's rate-over-distance multiplier by cameraSize / _originalCameraSize.
    void SetRate(float cameraSize);
    // The lowest renderer lands on `sortingOrder`, the others keep their distances.
    void SetSortingOrder(int sortingOrder);
    void SetSortingLayer(const std::string& sortingLayer);

protected:
    void Start() override;

private:
    void ApplyShader();
    std::vector<engine::ParticleSystemRenderer*> _renderers;
    bool renderersCollected_ = false;
    bool shaderApplied_ = false;
    int _minSortingOrder = 0;
};

}  // namespace event_preparation
