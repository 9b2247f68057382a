/*
 * Runs three small effects: an endless spinner, a delayed fade of a material's tint, and the
 * scaling and playback of a group of particle systems. The spinner and the fader each keep one
 * tween handle, start on enable and kill the tween on disable. The particle setter drives the
 * faders of its entries along with their systems, so that a fade pauses, resumes and restarts
 * together with its particles.
 */
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace uielements {

// ---- spinner ----------------------------------------------------------------------------------

void LoaderRotationAnimation::OnEnable() {
    // The old sequence has to go before the new one is stored: its OnKill callback empties
    // _sequence and would otherwise wipe the new handle.
    if (_sequence) _sequence.Kill(false);
    _sequence = {};
    engine::Transform* own = transform();
    // Identity in the world: undo whatever turn the parents carry.
    engine::Transform* parent = own->parent();
    // With a parent turned by 30 degrees the local angle becomes -30, which adds up to 0 in the
    // world.
    own->SetLocalRotationZ(parent ? -parent->rotationZ() : 0);
    const float start = own->localRotationZ();
    const float half = _cycleTime / 2;
    // Two explicit half turns, so the direction never depends on which way is shorter.
    _sequence = engine::Tweens::Sequence();
    // From a start of 0 the angle runs to -180 and then to -360. That is the start position again,
    // so the jump back at each restart cannot be seen.
    _sequence.Append(
        engine::DOLocalRotate(own, start - 180, half, engine::RotateMode::FastBeyond360).SetEase(engine::Ease::Linear));
    _sequence.Append(
        engine::DOLocalRotate(own, start - 360, half, engine::RotateMode::FastBeyond360).SetEase(engine::Ease::Linear));
    _sequence.SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(gameObject());
    _sequence.OnKill([this] { _sequence = {}; });
}

// The turn is not resumed later: the next OnEnable resets the angle and begins a new cycle.
void LoaderRotationAnimation::OnDisable() {
    if (_sequence) _sequence.Kill(false);
    _sequence = {};
}

// ---- fader ------------------------------------------------------------------------------------

void RendererMaterialFader::Awake() {
    // A renderer that is already assigned wins; the one on this object is only a fallback.
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
}

void RendererMaterialFader::OnEnable() { RestartFadeAnimation(); }

void RendererMaterialFader::OnDisable() { StopFadeAnimation(); }

void RendererMaterialFader::RestartFadeAnimation() {
    if (!_renderer) return;
    _material = _renderer->material();
    // A finished or stopped fade leaves the alpha lowered, so it goes back to 1 here and the
    // object shows fully during the wait before the next fade.
    _material->SetColor(engine::Material::kTint, _material->GetColor(engine::Material::kTint).WithAlpha(1));
    if (_fadeTween) _fadeTween.Kill(false);
    _fadeTween = {};
    StartFade();
}

void RendererMaterialFader::StartFade() {
    if (!_material) return;
    const engine::Color rgb = _material->GetColor(engine::Material::kTint);
    // The step callback holds its own reference to the material, which keeps it alive as long as
    // the tween. The colour is captured once, so a tint changed during the fade is overwritten by
    // the next step.
    std::shared_ptr<engine::Material> material = _material;
    _fadeTween = engine::Tweens::VirtualFloat(1, 0, _fadeTime,
                                              [material, rgb](float alpha) {
                                                  material->SetColor(engine::Material::kTint, rgb.WithAlpha(alpha));
                                              })
                     .SetDelay(_waitBeforeFadeTime)
                     .SetLink(gameObject())
                     .OnComplete([this] { _fadeTween = {}; });
}

void RendererMaterialFader::PauseFadeAnimation() {
    if (_fadeTween && _fadeTween.IsActive() && _fadeTween.IsPlaying()) _fadeTween.Pause();
}

// Only continues a fade that still exists; after completion or a stop the handle is empty and
// nothing happens.
void RendererMaterialFader::UnPauseFadeAnimation() {
    if (_fadeTween && _fadeTween.IsActive()) _fadeTween.Play();
}

void RendererMaterialFader::StopFadeAnimation() {
    // Killed without completing, so the alpha stays at whatever value the fade had reached.
    if (_fadeTween) _fadeTween.Kill(false);
    _fadeTween = {};
}

// ---- particle setter --------------------------------------------------------------------------

float ParticleSystemScaleSetter::LerpParams::Evaluate(float camSize) const {
    const float span = ReferenceCameraSizeB - ReferenceCameraSizeA;
    // Equal references describe no line: the value stays at A.
    if (span == 0) return ReferenceValueA;
    // A straight line through both references, not clamped. With sizes 5 and 10 mapped to 1 and 2,
    // a camera size of 7.5 gives 1.5 and one of 12 gives 2.4.
    return ReferenceValueA + (camSize - ReferenceCameraSizeA) / span * (ReferenceValueB - ReferenceValueA);
}

// The inputs differ by property: lifetime follows the camera size, gravity the computed scale, and
// shape scale only the device class.
void ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams::EvaluateAndSet(float camSize, float scale) {
    if (SetLifeTime) EvaluateAndSetLifetime(camSize);
    if (SetGravity) EvaluateAndSetGravity(scale);
    if (SetShapeScale && ParticleSystem)
        ParticleSystem->SetShapeScale(core::ScreenUtils::IsTablet() ? TabletShapeScale : PhoneShapeScale);
}

void ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams::EvaluateAndSetLifetime(float camSize) {
    if (ParticleSystem) ParticleSystem->SetStartLifetime(LifetimeLerpParams.Evaluate(camSize));
}

void ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams::EvaluateAndSetGravity(float scale) {
    // Computed from the fixed reference value, so repeated calls do not add up.
    if (ParticleSystem) ParticleSystem->SetGravityModifier(GravityRefValue * scale);
}

// Entries without a system are left out, so indexes here need not match those of _particleSystems.
std::vector<engine::ParticleSystem*> ParticleSystemScaleSetter::ParticleSystems() const {
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& entry : _particleSystems)
        if (auto* system = entry.ParticleSystem.Get()) systems.push_back(system);
    return systems;
}

void ParticleSystemScaleSetter::Setup(float cameraSize) {
    // Evaluated once, so that the root's scale and the gravity of the entries use the same factor.
    const float v = _scaleParams.Evaluate(cameraSize);
    if (_rootTransformForScale) _rootTransformForScale->SetLocalScale({v, v, v});
    for (auto& entry : _particleSystems) entry.EvaluateAndSet(cameraSize, v);
}

void ParticleSystemScaleSetter::PlayParticles(bool withRestart) {
    for (auto& entry : _particleSystems) {
        engine::ParticleSystem* system = entry.ParticleSystem.Get();
        if (!system) continue;
        RendererMaterialFader* fader = entry.IsUsingFader ? entry.Fader.Get() : nullptr;
        if (withRestart) {
            // Stop and Clear come before Play so that the new run starts without particles of the
            // last one.
            system->Stop(true);
            system->Clear(true);
            system->Play(true);
            if (fader) fader->RestartFadeAnimation();
        } else if (system->isPaused()) {
            system->Play(true);
            if (fader) fader->UnPauseFadeAnimation();
        } else if (!system->isPlaying()) {
            system->Play(true);
            if (fader) fader->RestartFadeAnimation();
        }
    }
}

void ParticleSystemScaleSetter::PauseParticles() {
    for (auto& entry : _particleSystems) {
        engine::ParticleSystem* system = entry.ParticleSystem.Get();
        if (!system) continue;
        system->Pause(true);
        if (entry.IsUsingFader && entry.Fader) entry.Fader->PauseFadeAnimation();
    }
}

void ParticleSystemScaleSetter::UnPauseParticles() {
    for (auto& entry : _particleSystems) {
        engine::ParticleSystem* system = entry.ParticleSystem.Get();
        // Unlike PlayParticles(false), this does not start stopped systems.
        if (!system || !system->isPaused()) continue;
        system->Play(true);
        if (entry.IsUsingFader && entry.Fader) entry.Fader->UnPauseFadeAnimation();
    }
}

void ParticleSystemScaleSetter::StopParticles() {
    for (auto& entry : _particleSystems) {
        engine::ParticleSystem* system = entry.ParticleSystem.Get();
        // Idle systems are skipped together with their faders.
        if (!system || !(system->isPlaying() || system->isPaused())) continue;
        system->Stop(true);
        system->Clear(true);
        if (entry.IsUsingFader && entry.Fader) entry.Fader->StopFadeAnimation();
    }
}

}  // namespace uielements
