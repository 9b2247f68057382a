#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class ParticleSystemRenderer;
class Sprite;

// A particle effect. Particles live in the object's own space, so moving, turning or scaling the
// object (or a parent) carries the effect with it, and gravity pulls along the object's own down;
// in world space they stay where they were born and fall along the world's down.
// The simulation advances in the component's
// late update by the frame's scaled delta, and only while its object is active: stepped frames
// and a fixed seed replay it exactly. Drawn by the ParticleSystemRenderer on the same object,
// which the system adds when it wakes.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector2 position;  // the object's own space
        Vector2 velocity;  // units a second
        float age = 0;
        float lifetime = 0;
        float size = 0;
        Color color;
    };
    // `count` particles at once, `time` seconds into every cycle.
    struct Burst {
        float time = 0;
        int count = 0;
    };
    // Where particles start and which way they go: a point, in every direction; a disc of
    // `shapeRadius`, outwards from its centre; a rectangle of `shapeSize`, in every direction; the
    // opaque pixels of `shapeSprite` (at its size in world units, about its pivot), in every
    // direction. The shape is stretched by `shapeScale` (x and y).
    enum class ShapeType { Point, Circle, Rectangle, Sprite };
    // Local: particles live in the object's own space and move with it. World: they are left
    // where they were born, so a moving emitter draws a trail.
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Downwards acceleration, units a second squared, at a gravity modifier of 1.
    static constexpr float kGravity = 9.81f;
    static constexpr float kMinDuration = 0.05f;

    // Setters take what they are given within reason: values that are not numbers read as 0 and
    // lengths, counts and rates below 0 as 0; durations are at least kMinDuration.

    // Seconds of one emission cycle; a looping system starts the next cycle, a one-shot one stops
    // emitting and stops itself once its last particle has died.
    float duration() const noexcept { return duration_; }
    void SetDuration(float seconds);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // What each new particle starts with (particles already out keep theirs).
    float startLifetime() const noexcept { return startLifetime_; }
    void SetStartLifetime(float seconds);
    float startSpeed() const noexcept { return startSpeed_; }
    void SetStartSpeed(float speed);
    // Edge of the particle's square, in the object's units.
    float startSize() const noexcept { return startSize_; }
    void SetStartSize(float size);
    Color startColor() const noexcept { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    // Times kGravity; negative values pull upwards.
    float gravityModifier() const noexcept { return gravityModifier_; }
    void SetGravityModifier(float modifier);
    // Scales the gravity modifier (1 by default), so a holder scaled on one screen falls alike.
    float gravityModifierMultiplier() const noexcept { return gravityModifierMultiplier_; }
    void SetGravityModifierMultiplier(float multiplier);
    // Particles beyond this many are not emitted.
    int maxParticles() const noexcept { return maxParticles_; }
    void SetMaxParticles(int count);

    // Emission: a steady rate plus bursts.
    float rateOverTime() const noexcept { return rateOverTime_; }
    void SetRateOverTime(float perSecond);
    const std::vector<Burst>& bursts() const noexcept { return bursts_; }
    void SetBursts(std::vector<Burst> bursts);

    ShapeType shapeType() const noexcept { return shapeType_; }
    void SetShapeType(ShapeType type) { shapeType_ = type; }
    float shapeRadius() const noexcept { return shapeRadius_; }
    void SetShapeRadius(float radius);
    Vector2 shapeSize() const noexcept { return shapeSize_; }
    void SetShapeSize(Vector2 size);
    Vector3 shapeScale() const noexcept { return shapeScale_; }
    void SetShapeScale(Vector3 scale);
    // Also makes the shape a sprite shape (null: a point).
    const std::shared_ptr<Sprite>& shapeSprite() const noexcept { return shapeSprite_; }
    void SetShapeSprite(std::shared_ptr<Sprite> sprite);

    // Particles a world unit the object moves, times the multiplier (1 by default), on top of
    // the rate over time; only while emitting.
    float rateOverDistance() const noexcept { return rateOverDistance_; }
    void SetRateOverDistance(float perUnit);
    float rateOverDistanceMultiplier() const noexcept { return rateOverDistanceMultiplier_; }
    void SetRateOverDistanceMultiplier(float multiplier);

    SimulationSpace simulationSpace() const noexcept { return simulationSpace_; }
    // Switching moves the particles already out into the new space, so none jumps.
    void SetSimulationSpace(SimulationSpace space);

    // Each start from stopped seeds the system's own generator: with a fixed seed every run is
    // the same; with an automatic one the seed is drawn from the engine's shared generator.
    bool useAutoRandomSeed() const noexcept { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool automatic) { useAutoRandomSeed_ = automatic; }
    std::uint32_t randomSeed() const noexcept { return randomSeed_; }
    // Also turns the automatic seed off.
    void SetRandomSeed(std::uint32_t seed);

    // Playback, of this system and, `withChildren`, of every system below it (inactive ones too:
    // they keep the state and run once active).
    // Stopped: starts a new cycle from time 0 (the particles still out stay); paused: resumes
    // where it was; playing: nothing.
    void Play(bool withChildren = true);
    // Freezes the particles where they are, still drawn; a later Play resumes.
    void Pause(bool withChildren = true);
    // Ends emission and rewinds; the particles out either live out their lives or go at once.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every particle; playback state is kept.
    void Clear(bool withChildren = true);

    bool isPlaying() const noexcept { return state_ == State::Playing; }
    bool isPaused() const noexcept { return state_ == State::Paused; }
    bool isStopped() const noexcept { return state_ == State::Stopped; }
    // Playing and still within its emission (a finished one-shot system is playing out its
    // last particles).
    bool isEmitting() const noexcept { return state_ == State::Playing && emitting_; }
    // Seconds into the current cycle.
    float time() const noexcept { return time_; }
    int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    // Oldest first.
    const std::vector<Particle>& particles() const noexcept { return particles_; }

    // The renderer on the same object (added when missing).
    ParticleSystemRenderer* renderer();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void Advance(float seconds);
    void AgeParticles(float seconds);
    void EmitOverSpan(float from, float to);
    void EmitOverDistance();
    void Spawn(int count);
    Vector2 SpriteShapePoint();
    Vector2 WorldPosition() const;

    float duration_ = 1;
    bool loop_ = true;
    float startLifetime_ = 1;
    float startSpeed_ = 1;
    float startSize_ = 0.1f;
    Color startColor_ = Color::White();
    float gravityModifier_ = 0;
    float gravityModifierMultiplier_ = 1;
    int maxParticles_ = 1000;
    float rateOverTime_ = 10;
    std::vector<Burst> bursts_;
    ShapeType shapeType_ = ShapeType::Point;
    float shapeRadius_ = 1;
    Vector2 shapeSize_{1, 1};
    Vector3 shapeScale_{1, 1, 1};
    std::shared_ptr<Sprite> shapeSprite_;
    // The opaque pixels of the shape sprite, from its rect's bottom-left, made on first use.
    std::vector<std::uint32_t> shapePixels_;
    std::uint64_t shapeTextureVersion_ = 0;
    float rateOverDistance_ = 0;
    float rateOverDistanceMultiplier_ = 1;
    float distanceCarry_ = 0;
    std::optional<Vector2> lastWorldPosition_;
    SimulationSpace simulationSpace_ = SimulationSpace::Local;
    bool useAutoRandomSeed_ = true;
    std::uint32_t randomSeed_ = 0;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;  // part of a particle owed by the steady rate
    RandomStream random_;
    std::vector<Particle> particles_;
};

// Draws the particles of the ParticleSystem on its object as squares of their size, showing the
// sprite (a plain white square without one) in each particle's colour times the material's tint.
// Under an additive material ("Mobile/Particles/Additive") they are added to what lies below.
class ParticleSystemRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const noexcept { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    void Emit(DrawList& list, const Matrix2D& worldToScreen) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Mesh mesh_;
};

}  // namespace engine
