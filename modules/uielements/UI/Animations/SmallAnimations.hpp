#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tweens.hpp"

namespace uielements {

// A spinner: turns its object clockwise without end while enabled, on unscaled time.
class LoaderRotationAnimation : public engine::Component {
public:
    float _cycleTime = 1;  // seconds per full turn

    const engine::Sequence& Sequence() const noexcept { return _sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence _sequence;
};

// Fades a renderer's own material out after a wait; restarted whenever the component is enabled.
class RendererMaterialFader : public engine::Component {
public:
    engine::Ref<engine::Renderer> _renderer;
    float _waitBeforeFadeTime = 4.5f;
    float _fadeTime = 1;

    void RestartFadeAnimation();
    void StartFade();
    void PauseFadeAnimation();
    void UnPauseFadeAnimation();
    void StopFadeAnimation();

    const engine::Tween& FadeTween() const noexcept { return _fadeTween; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween _fadeTween;
    std::shared_ptr<engine::Material> _material;
};

// A particle effect that adapts its scale, lifetimes, gravity and emission shape to the camera's
// size and the device class, and plays, pauses and stops all its systems together.
class ParticleSystemScaleSetter : public engine::Component {
public:
    // Two reference points of a straight line from the camera size to a value; not clamped.
    struct LerpParams {
        float ReferenceCameraSizeA = 5;
        float ReferenceValueA = 1;
        float ReferenceCameraSizeB = 10;
        float ReferenceValueB = 2;

        float Evaluate(float camSize) const;
    };

    struct ParticleSystemLifetimeLerpParams {
        engine::Ref<engine::ParticleSystem> ParticleSystem;
        bool SetLifeTime = false;
        LerpParams LifetimeLerpParams;
        bool SetGravity = false;
        float GravityRefValue = 0;
        bool SetShapeScale = false;
        engine::Vector3 PhoneShapeScale{1, 1, 1};
        engine::Vector3 TabletShapeScale{1, 1, 1};
        bool IsUsingFader = false;
        engine::Ref<RendererMaterialFader> Fader;

        void EvaluateAndSet(float camSize, float scale);
        void EvaluateAndSetLifetime(float camSize);
        void EvaluateAndSetGravity(float scale);
    };

    engine::Ref<engine::Transform> _rootTransformForScale;
    LerpParams _scaleParams;
    std::vector<ParticleSystemLifetimeLerpParams> _particleSystems;

    std::vector<engine::ParticleSystem*> ParticleSystems() const;

    void Setup(float cameraSize);
    void PlayParticles(bool withRestart);
    void PauseParticles();
    void UnPauseParticles();
    void StopParticles();
};

}  // namespace uielements
