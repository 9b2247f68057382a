/*
 * Simulates a particle effect step by step and turns the living particles into textured squares in
 * a draw list. Each late update feeds the frame's delta to Advance, which ages what is already
 * out, then emits by distance moved and by time, both ending in Spawn. Playback calls only set
 * state, clocks and carries; the step reads them. The fractions left in the two carries and the
 * system's own random stream link one step to the next, so the order of emission and of random
 * draws is part of the result. The renderer reads the particle list and never changes it.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/WorldMatrix.hpp"

namespace engine {
namespace {

// Infinities become 0 as well as NaN, so one bad input cannot spread through positions and
// carries.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
float NonNegative(float value) { return std::max(Finite(value), 0.0f); }

// A step longer than this many cycles skips the whole cycles in between: their particles would
// be long dead, or held back by the particle limit, by the end of the step.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

// The floor keeps the cycle length above zero: Advance subtracts whole cycles from a step and
// takes a remainder by this value.
void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(Finite(seconds), kMinDuration); }
// A lifetime of 0 is accepted, and Spawn then creates nothing.
void ParticleSystem::SetStartLifetime(float seconds) { startLifetime_ = NonNegative(seconds); }
void ParticleSystem::SetStartSpeed(float speed) { startSpeed_ = Finite(speed); }
void ParticleSystem::SetStartSize(float size) { startSize_ = NonNegative(size); }
void ParticleSystem::SetGravityModifier(float modifier) { gravityModifier_ = Finite(modifier); }
void ParticleSystem::SetGravityModifierMultiplier(float multiplier) { gravityModifierMultiplier_ = Finite(multiplier); }
// Lowering the limit removes no living particle; Spawn finds no room until enough of them have
// died.
void ParticleSystem::SetMaxParticles(int count) { maxParticles_ = std::max(count, 0); }
void ParticleSystem::SetRateOverTime(float perSecond) { rateOverTime_ = NonNegative(perSecond); }
void ParticleSystem::SetShapeRadius(float radius) { shapeRadius_ = NonNegative(radius); }
void ParticleSystem::SetShapeSize(Vector2 size) { shapeSize_ = {NonNegative(size.x), NonNegative(size.y)}; }
// Negative factors are kept and mirror the shape. Spawn uses x and y only.
void ParticleSystem::SetShapeScale(Vector3 scale) { shapeScale_ = {Finite(scale.x), Finite(scale.y), Finite(scale.z)}; }

void ParticleSystem::SetShapeSprite(std::shared_ptr<Sprite> sprite) {
    shapeSprite_ = std::move(sprite);
    shapeType_ = shapeSprite_ ? ShapeType::Sprite : ShapeType::Point;
    // The cached pixels belong to the old sprite's rect. Two sprites can share one texture, so the
    // version check alone would not notice the change.
    shapePixels_.clear();
    shapeTextureVersion_ = 0;
}

void ParticleSystem::SetRateOverDistance(float perUnit) { rateOverDistance_ = NonNegative(perUnit); }
void ParticleSystem::SetRateOverDistanceMultiplier(float multiplier) {
    rateOverDistanceMultiplier_ = NonNegative(multiplier);
}

void ParticleSystem::SetSimulationSpace(SimulationSpace space) {
    if (space == simulationSpace_) return;
    const Matrix2D toWorld = WorldMatrix(transform());
    // Particles are held in the space they are simulated in, so a switch has to convert them. An
    // object scaled to zero has no inverse, and the default matrix is used in its place.
    const Matrix2D m = space == SimulationSpace::World ? toWorld
                       : toWorld.Determinant() != 0    ? toWorld.Inverse()
                                                       : Matrix2D{};
    for (Particle& p : particles_) {
        p.position = m.Apply(p.position);
        // A velocity is a direction, so it must not pick up the object's translation as the
        // position does.
        p.velocity = m.ApplyVector(p.velocity);
    }
    simulationSpace_ = space;
}

Vector2 ParticleSystem::WorldPosition() const { return WorldMatrix(transform()).Apply({0, 0}); }

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
    for (Burst& burst : bursts) {
        // Times are not checked against the duration: a burst at or past the end of the cycle
        // stays in the list but does not fire.
        burst.time = NonNegative(burst.time);
        burst.count = std::max(burst.count, 0);
    }
    bursts_ = std::move(bursts);
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    // Takes effect at the next Play from stopped; a run in progress keeps its stream.
    randomSeed_ = seed;
    useAutoRandomSeed_ = false;
}

ParticleSystemRenderer* ParticleSystem::renderer() {
    // Looking first makes repeated calls harmless, so Awake can call this on an object that
    // already has a renderer.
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
        // Only a stopped system rewinds. A paused one keeps its clock, carries and random stream,
        // and so continues as if there had been no break.
        if (system->state_ == State::Stopped) {
            system->emitting_ = true;
            system->time_ = 0;
            // Leftover fractions would shift the emission of the new run and make a fixed seed
            // replay differently.
            system->emitCarry_ = 0;
            system->distanceCarry_ = 0;
            system->lastWorldPosition_.reset();
            // The shared generator is touched only for automatic seeds, so starting a system with
            // a fixed seed does not disturb other users of it.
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
        system->distanceCarry_ = 0;
        // Forgetting the position keeps a move made while stopped from being paid out as particles
        // at the next start.
        system->lastWorldPosition_.reset();
        if (behavior == StopBehavior::StopEmittingAndClear) system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->particles_.clear();
}

void ParticleSystem::LateUpdate() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float seconds) {
    // The negated test also turns away a NaN step. A stopped system passes, since particles left
    // by StopEmitting still have to live out their time.
    if (!(seconds > 0) || state_ == State::Paused) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and first move
    // in the next one.
    AgeParticles(seconds);
    if (state_ != State::Playing) return;
    if (emitting_) EmitOverDistance();
    float remaining = seconds;
    int cycles = 0;
    while (emitting_ && remaining > 0) {
        const float left = duration_ - time_;
        // A step that ends inside the cycle is the last piece. One that reaches the end exactly
        // goes on below, so the wrap or the finish happens in this step.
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
        // With a duration of 1 and a step of 100.5 from time 0, 64 cycles are emitted, 36.5
        // seconds remain, and the remainder cuts that to 0.5, where the clock ends.
        if (++cycles == kMaxCyclesPerStep) remaining = std::fmod(remaining, duration_);
    }
    // A finished one-shot effect stops itself once its last particle is gone.
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        time_ = 0;
    }
}

void ParticleSystem::AgeParticles(float seconds) {
    // The same drop in speed applies to every particle, so it is worked out once for the step.
    const float fall = kGravity * gravityModifier_ * gravityModifierMultiplier_ * seconds;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a particle already moves with this step's gravity.
        p.velocity.y -= fall;
        p.position = p.position + p.velocity * seconds;
    }
    // The erase keeps the order of the survivors, and Spawn appends, which together keep the list
    // oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Emission over [from, to) of the current cycle: the bursts timed inside it, then what the steady
// rate owes.
void ParticleSystem::EmitOverSpan(float from, float to) {
    // The span includes its start but not its end, so a burst at time 0 fires at the start of each
    // cycle, and one on the border of two steps fires once.
    for (const Burst& burst : bursts_)
        if (burst.time >= from && burst.time < to) Spawn(burst.count);
    // At 10 a second, a span of 0.25 owes 2.5: two are spawned and 0.5 is carried, so the next
    // such span gives three.
    emitCarry_ += rateOverTime_ * (to - from);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    // The limit is applied while the number is still a float, because converting one too large for
    // an int is undefined. What is cut off is dropped, not carried.
    Spawn(static_cast<int>(std::min(whole, static_cast<float>(maxParticles_))));
}

void ParticleSystem::EmitOverDistance() {
    const Vector2 now = WorldPosition();
    // The position is recorded before the rate is looked at, so raising the rate later does not
    // pay for earlier movement. The first call after a start has no previous position and only
    // records.
    const std::optional<Vector2> last = std::exchange(lastWorldPosition_, now);
    const float rate = rateOverDistance_ * rateOverDistanceMultiplier_;
    if (!last || !(rate > 0)) return;
    const float dx = now.x - last->x, dy = now.y - last->y;
    // At 2 a unit, a move of 0.75 owes 1.5: one particle now and half of one carried. They are all
    // born at the new position, not spread along the way.
    distanceCarry_ += rate * Finite(std::sqrt(dx * dx + dy * dy));
    const float whole = std::floor(distanceCarry_);
    distanceCarry_ -= whole;
    Spawn(static_cast<int>(std::min(whole, static_cast<float>(maxParticles_))));
}

// A random opaque pixel of the shape sprite, in world units about its pivot.
Vector2 ParticleSystem::SpriteShapePoint() {
    // The caller must have checked that both the sprite and its texture exist.
    const Sprite& sprite = *shapeSprite_;
    const Texture& texture = *sprite.texture();
    const Rect r = sprite.rect();
    // A changed texture version means the pixels may have been redrawn, so the opaque ones are
    // gathered again.
    if (shapePixels_.empty() || shapeTextureVersion_ != texture.version()) {
        shapePixels_.clear();
        shapeTextureVersion_ = texture.version();
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                // Rows are stored top-down; the rect counts from the bottom.
                if (texture.GetPixel(x0 + x, texture.height() - 1 - (y0 + y)).a > 0.5f)
                    shapePixels_.push_back(static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x));
    }
    // A sprite without opaque pixels emits from its pivot.
    if (shapePixels_.empty()) return {};
    const std::size_t last = shapePixels_.size() - 1;
    // The clamp covers a product that reaches the pixel count, which would index one past the end.
    const auto index =
        std::min(static_cast<std::size_t>(random_.Value() * static_cast<float>(shapePixels_.size())), last);
    // The row is in the upper 16 bits and the column in the lower: column 5 of row 3 is stored as
    // 196613. Neither may exceed 65535.
    const std::uint32_t packed = shapePixels_[index];
    // The random fraction places the point anywhere within the pixel, so particles do not line up
    // on a grid.
    const float px = static_cast<float>(packed & 0xFFFF) + random_.Value();
    const float py = static_cast<float>(packed >> 16) + random_.Value();
    const float ppu = sprite.pixelsPerUnit() > 0 ? sprite.pixelsPerUnit() : 100;
    // For a rect 64 wide with its pivot at 0.5 and 100 pixels a unit, px 48 gives (48 - 32) / 100
    // = 0.16.
    return {(px - sprite.pivot().x * r.width) / ppu, (py - sprite.pivot().y * r.height) / ppu};
}

void ParticleSystem::Spawn(int count) {
    // Room can be negative after the limit was lowered; the next test covers that too.
    count = std::min(count, maxParticles_ - particleCount());
    if (count <= 0 || !(startLifetime_ > 0)) return;
    const Vector2 scale{shapeScale_.x, shapeScale_.y};
    for (int i = 0; i < count; ++i) {
        // Drawn first for every shape. Adding, removing or reordering draws in this loop changes
        // every run with a fixed seed.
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
                // Separate initialisers fix the order of the two draws; as arguments of one call
                // it would be unspecified.
                const float u = random_.Value() - 0.5f, v = random_.Value() - 0.5f;
                at = {u * shapeSize_.x, v * shapeSize_.y};
                break;
            }
            case ShapeType::Sprite:
                if (shapeSprite_ && shapeSprite_->texture()) at = SpriteShapePoint();
                break;
        }
        // The shape scale stretches only the starting place; speed and direction are unaffected.
        Vector2 position{at.x * scale.x, at.y * scale.y};
        Vector2 velocity = direction * startSpeed_;
        float size = startSize_;
        if (simulationSpace_ == SimulationSpace::World) {
            const Matrix2D toWorld = WorldMatrix(transform());
            position = toWorld.Apply(position);
            velocity = toWorld.ApplyVector(velocity);
            // The object's scale sizes a particle as it would in its own space.
            size *= std::sqrt(std::abs(toWorld.Determinant()));
        }
        particles_.push_back({position, velocity, 0, startLifetime_, size, startColor_});
    }
}

// ---- ParticleSystemRenderer --------------------------------------------------------------------

void ParticleSystemRenderer::Emit(DrawList& list, const Matrix2D& worldToScreen) {
    const auto* system = GetComponent<ParticleSystem>();
    const Color tint = MaterialTint();
    if (!system || system->particles().empty() || tint.a <= 0) return;
    const Sprite& sprite = sprite_ ? *sprite_ : *Sprite::White();
    // The mesh is kept between calls, so the last frame's squares must go first.
    mesh_.Clear();
    for (const ParticleSystem::Particle& p : system->particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        const float half = p.size / 2;
        mesh_.AddSprite(sprite, {p.position.x - half, p.position.y - half, p.size, p.size}, p.color);
    }
    list.SetTexture(sprite.texture().get());
    const auto* shared = sharedMaterial().get();
    const bool additive = shared && shared->shaderKind() == ShaderKind::Additive;
    if (additive) list.SetBlend(DrawList::Blend::Additive);
    // World particles already hold world positions; applying the object's matrix to them again
    // would drag the trail along with it.
    const Matrix2D toScreen = system->simulationSpace() == ParticleSystem::SimulationSpace::World
                                  ? worldToScreen
                                  : worldToScreen * WorldMatrix(transform());
    mesh_.AppendTo(list, toScreen, tint);
    // The list is shared with whatever is drawn next, which would otherwise be added too.
    if (additive) list.SetBlend(DrawList::Blend::Alpha);
}

}  // namespace engine
