#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/WorldMatrix.hpp"

namespace engine {
namespace {

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
float NonNegative(float value) { return std::max(Finite(value), 0.0f); }

// A step longer than this many cycles skips the whole cycles in between: their particles would
// be long dead, or held back by the particle limit, by the end of the step.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(Finite(seconds), kMinDuration); }
void ParticleSystem::SetStartLifetime(float seconds) { startLifetime_ = NonNegative(seconds); }
void ParticleSystem::SetStartSpeed(float speed) { startSpeed_ = Finite(speed); }
void ParticleSystem::SetStartSize(float size) { startSize_ = NonNegative(size); }
void ParticleSystem::SetGravityModifier(float modifier) { gravityModifier_ = Finite(modifier); }
void ParticleSystem::SetGravityModifierMultiplier(float multiplier) { gravityModifierMultiplier_ = Finite(multiplier); }
void ParticleSystem::SetMaxParticles(int count) { maxParticles_ = std::max(count, 0); }
void ParticleSystem::SetRateOverTime(float perSecond) { rateOverTime_ = NonNegative(perSecond); }
void ParticleSystem::SetShapeRadius(float radius) { shapeRadius_ = NonNegative(radius); }
void ParticleSystem::SetShapeSize(Vector2 size) { shapeSize_ = {NonNegative(size.x), NonNegative(size.y)}; }
void ParticleSystem::SetShapeScale(Vector3 scale) { shapeScale_ = {Finite(scale.x), Finite(scale.y), Finite(scale.z)}; }

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
    for (Burst& burst : bursts) {
        burst.time = NonNegative(burst.time);
        burst.count = std::max(burst.count, 0);
    }
    bursts_ = std::move(bursts);
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    randomSeed_ = seed;
    useAutoRandomSeed_ = false;
}

ParticleSystemRenderer* ParticleSystem::renderer() {
    if (auto* existing = GetComponent<ParticleSystemRenderer>()) return existing;
    return gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Awake() { renderer(); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (system->state_ == State::Stopped) {
            system->emitting_ = true;
            system->time_ = 0;
            system->emitCarry_ = 0;
            system->random_.Seed(system->useAutoRandomSeed_ ? Random::NextUInt() : system->randomSeed_);
        }
        system->state_ = State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        if (system->state_ == State::Playing) system->state_ = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->state_ = State::Stopped;
        system->emitting_ = false;
        system->time_ = 0;
        system->emitCarry_ = 0;
        if (behavior == StopBehavior::StopEmittingAndClear) system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->particles_.clear();
}

void ParticleSystem::LateUpdate() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float seconds) {
    if (!(seconds > 0) || state_ == State::Paused) return;
    AgeParticles(seconds);
    if (state_ != State::Playing) return;
    float remaining = seconds;
    int cycles = 0;
    while (emitting_ && remaining > 0) {
        const float left = duration_ - time_;
        if (remaining < left) {
            EmitOverSpan(time_, time_ + remaining);
            time_ += remaining;
            break;
        }
        EmitOverSpan(time_, duration_);
        remaining -= left;
        if (!loop_) {
            emitting_ = false;
            time_ = duration_;
            break;
        }
        time_ = 0;
        if (++cycles == kMaxCyclesPerStep) remaining = std::fmod(remaining, duration_);
    }
    // A finished one-shot effect stops itself once its last particle is gone.
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        time_ = 0;
    }
}

void ParticleSystem::AgeParticles(float seconds) {
    const float fall = kGravity * gravityModifier_ * gravityModifierMultiplier_ * seconds;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= fall;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Emission over [from, to) of the current cycle: the bursts timed inside it, then what the steady
// rate owes.
void ParticleSystem::EmitOverSpan(float from, float to) {
    for (const Burst& burst : bursts_)
        if (burst.time >= from && burst.time < to) Spawn(burst.count);
    emitCarry_ += rateOverTime_ * (to - from);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    Spawn(static_cast<int>(std::min(whole, static_cast<float>(maxParticles_))));
}

void ParticleSystem::Spawn(int count) {
    count = std::min(count, maxParticles_ - particleCount());
    if (count <= 0 || !(startLifetime_ > 0)) return;
    const Vector2 scale{shapeScale_.x, shapeScale_.y};
    for (int i = 0; i < count; ++i) {
        const float angle = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        Vector2 at{};
        switch (shapeType_) {
            case ShapeType::Point: break;
            case ShapeType::Circle:
                // The square root spreads particles evenly over the disc's area.
                at = direction * (shapeRadius_ * std::sqrt(random_.Value()));
                break;
            case ShapeType::Rectangle: {
                const float u = random_.Value() - 0.5f, v = random_.Value() - 0.5f;
                at = {u * shapeSize_.x, v * shapeSize_.y};
                break;
            }
        }
        particles_.push_back(
            {{at.x * scale.x, at.y * scale.y}, direction * startSpeed_, 0, startLifetime_, startSize_, startColor_});
    }
}

// ---- ParticleSystemRenderer --------------------------------------------------------------------

void ParticleSystemRenderer::Emit(DrawList& list, const Matrix2D& worldToScreen) {
    const auto* system = GetComponent<ParticleSystem>();
    const Color tint = MaterialTint();
    if (!system || system->particles().empty() || tint.a <= 0) return;
    const Sprite& sprite = sprite_ ? *sprite_ : *Sprite::White();
    mesh_.Clear();
    for (const ParticleSystem::Particle& p : system->particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const float half = p.size / 2;
        mesh_.AddSprite(sprite, {p.position.x - half, p.position.y - half, p.size, p.size}, p.color);
    }
    list.SetTexture(sprite.texture().get());
    mesh_.AppendTo(list, worldToScreen * WorldMatrix(transform()), tint);
}

}  // namespace engine
