/*
 * Drives ParticleSystem components through whole engine frames and checks particle counts, motion,
 * playback state and the batches their renderer emits. MakeSystem returns a system that emits
 * nothing and whose particles stand still and live long, so a test switches on just what it
 * measures. Settings come first, then Play, then Step, which advances the engine by equal frames;
 * the expected numbers follow from the frame count times the step. Particles appear in a frame
 * with age 0 and begin to move and age in the next one, which many of the expected values rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

using Burst = ParticleSystem::Burst;
constexpr float kStep = 0.25f;  // exact in binary, so times and ages add up without drift

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // A still, long-lived system with nothing emitted unless a test asks for it.
    static ParticleSystem* MakeSystem(const std::string& name = "Effect", GameObject* parent = nullptr) {
        auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system->SetRateOverTime(0);
        system->SetStartLifetime(100);
        system->SetStartSpeed(0);
        // A fixed seed makes the tests with random shapes see the same particles on every run.
        system->SetRandomSeed(1);
        return system;
    }
    static void Step(int frames = 1, float delta = kStep) {
        for (int i = 0; i < frames; ++i) Engine::Frame(delta);
    }
    // Copies the positions in the order the system holds them. Two results are equal only if the
    // particles match one by one, and a saved copy stays as it was while later frames move the
    // originals.
    static std::vector<Vector2> Positions(const ParticleSystem& system) {
        std::vector<Vector2> positions;
        for (const auto& p : system.particles()) positions.push_back(p.position);
        return positions;
    }
};

// A moving, spreading effect: enough randomness that a changed seed shows.
void Spray(ParticleSystem& system) {
    system.SetShapeType(ParticleSystem::ShapeType::Circle);
    system.SetShapeRadius(0.5f);
    system.SetStartSpeed(2);
    system.SetGravityModifier(0.3f);
    system.SetRateOverTime(30);
    // Five particles at time 0, on top of the steady rate.
    system.SetBursts({{0, 5}});
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticlesWhateverElseDrawsRandomNumbers) {
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* other = MakeSystem("Other");
    for (ParticleSystem* s : {a, b, other}) Spray(*s);
    a->SetRandomSeed(42);
    b->SetRandomSeed(42);
    other->SetRandomSeed(43);
    a->Play();
    Random::NextUInt();  // the shared generator moving in between changes nothing
    b->Play();
    other->Play();
    Step(6);
    // Guards the comparisons below: two empty lists would be equal and prove nothing.
    ASSERT_GT(a->particleCount(), 10);
    EXPECT_EQ(Positions(*a), Positions(*b));
    EXPECT_NE(Positions(*a), Positions(*other));

    // A restart from stopped seeds again, so it replays the first run.
    const auto firstRun = Positions(*a);
    // The clear matters here. Particles live for 100 seconds, so those of the first run would
    // otherwise still be in the list beside the replayed ones.
    a->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    a->Play();
    Step(6);
    EXPECT_EQ(Positions(*a), firstRun);

    // An automatic seed comes from the shared generator: repeatable through its seed.
    auto autoRun = [] {
        // Each run starts from a reset engine and the same generator state, so the seed drawn for
        // the system comes out the same. The positions are returned by value and outlast the next
        // reset.
        Engine::Reset();
        Random::InitState(7);
        ParticleSystem* s = MakeSystem();
        Spray(*s);
        s->SetUseAutoRandomSeed(true);
        s->Play();
        Step(6);
        return Positions(*s);
    };
    const auto autoFirst = autoRun();
    EXPECT_EQ(autoRun(), autoFirst);
}

TEST_F(ParticleSystemTest, EmissionCountsFollowTheRateTheBurstsTheCycleAndTheLimit) {
    struct Case {
        const char* name;
        float rate;
        std::vector<Burst> bursts;
        float duration;
        bool loop;
        int maxParticles;
        int frames;
        float delta;
        int expected;
    };
    // Four steps make one second, so a rate of 10 gives 10 particles. The 0.5 second loop runs for
    // 1.25 seconds and starts cycles at 0, 0.5 and 1, so a burst of 2 fires three times and gives
    // 6. The one-shot at rate 4 runs for 3 seconds but emits during the first one, giving 4. In
    // the last case a single step spans a vast number of cycles, and the count must still end at
    // the limit of 500.
    const Case cases[] = {
        {"steady rate over one second", 10, {}, 5, false, 1000, 4, kStep, 10},
        {"bursts fire once in a one-shot cycle", 0, {{0, 3}, {0.5f, 4}}, 1, false, 1000, 8, kStep, 7},
        {"a looping cycle fires its bursts every cycle", 0, {{0, 2}}, 0.5f, true, 1000, 5, kStep, 6},
        {"a one-shot system emits only within its duration", 4, {}, 1, false, 1000, 12, kStep, 4},
        {"a burst timed past the cycle never fires", 0, {{2, 5}}, 1, true, 1000, 12, kStep, 0},
        {"the limit holds emission back", 100, {{0, 50}}, 1, true, 20, 8, kStep, 20},
        {"negative rates and counts emit nothing", -5, {{0, -3}}, 1, true, 1000, 8, kStep, 0},
        {"a huge step stays within the limit", 1e9f, {{0, 1000000}}, 0.05f, true, 500, 1, 1e6f, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts in an empty scene, so a system from the case before takes no part in
        // the frames.
        Engine::Reset();
        ParticleSystem* system = MakeSystem();
        system->SetRateOverTime(c.rate);
        system->SetBursts(c.bursts);
        system->SetDuration(c.duration);
        system->SetLoop(c.loop);
        system->SetMaxParticles(c.maxParticles);
        system->Play();
        Step(c.frames, c.delta);
        EXPECT_EQ(system->particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndAFinishedOneShotStopsItself) {
    ParticleSystem* system = MakeSystem();
    system->SetStartLifetime(1);
    system->SetDuration(0.25f);
    system->SetLoop(false);
    system->SetBursts({{0, 5}});
    system->Play();
    // One step covers the whole 0.25 second cycle, so the burst fires and emission ends within the
    // same frame.
    Step();
    EXPECT_EQ(system->particleCount(), 5);
    EXPECT_FALSE(system->isEmitting()) << "its one cycle is over";
    EXPECT_TRUE(system->isPlaying()) << "while its particles play out";
    Step(3);
    EXPECT_EQ(system->particleCount(), 5);
    // The age is 0 after the frame of birth and grows by 0.25 in each of the next three.
    EXPECT_FLOAT_EQ(system->particles().front().age, 0.75f);
    // The fourth ageing step brings the age to exactly 1. Reaching the lifetime is enough to die;
    // a particle does not have to exceed it.
    Step();
    EXPECT_EQ(system->particleCount(), 0) << "one second after they appeared";
    EXPECT_TRUE(system->isStopped());

    // Nothing lives that has no lifetime.
    system->SetStartLifetime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(system->startLifetime(), 0);
    // The system stopped itself, so this starts a new cycle whose burst would show five particles
    // if a zero lifetime let them stay.
    system->Play();
    Step();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownByItsModifier) {
    ParticleSystem* falling = MakeSystem("Falling");
    ParticleSystem* rising = MakeSystem("Rising");
    ParticleSystem* floating = MakeSystem("Floating");
    falling->SetGravityModifier(1);
    rising->SetGravityModifier(-0.5f);
    for (ParticleSystem* s : {falling, rising, floating}) {
        s->SetBursts({{0, 1}});
        s->Play();
    }
    Step(5);  // the particles appear in the first frame and fall for one second
    const float g = ParticleSystem::kGravity;
    const auto& p = falling->particles().front();
    // Four steps of 0.25 seconds add up to one second of gravity, so the speed equals g.
    EXPECT_NEAR(p.velocity.y, -g, 1e-4f);
    // Stepped integration lands between the exact fall and one step more of it.
    EXPECT_LE(p.position.y, -0.5f * g);
    // With the velocity updated before the position, four steps cover (1 + 2 + 3 + 4) / 16 = 0.625
    // g, inside the allowed 0.5 g to 0.75 g. Moving first with the old velocity would cover 0.375
    // g and fail the bound above.
    EXPECT_GE(p.position.y, -0.5f * g - g * kStep);
    EXPECT_NEAR(rising->particles().front().velocity.y, 0.5f * g, 1e-4f);
    // An exact comparison works because neither speed nor gravity ever adds anything to the
    // starting position.
    EXPECT_EQ(floating->particles().front().position, (Vector2{0, 0}));
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideTheScaledEmitterAndSendThemOut) {
    ParticleSystem* disc = MakeSystem("Disc");
    disc->SetShapeType(ParticleSystem::ShapeType::Circle);
    disc->SetShapeRadius(1);
    // Turns the unit disc into an ellipse with half axes 2 and 0.5.
    disc->SetShapeScale({2, 0.5f, 1});
    disc->SetStartSpeed(1);
    ParticleSystem* box = MakeSystem("Box");
    box->SetShapeType(ParticleSystem::ShapeType::Rectangle);
    box->SetShapeSize({2, 1});
    ParticleSystem* point = MakeSystem("Point");
    point->SetStartSpeed(2);
    for (ParticleSystem* s : {disc, box, point}) {
        s->SetBursts({{0, 300}});
        s->Play();
    }
    Step();  // emitted where the shape puts them, not moved yet

    float widest = 0;
    for (const auto& p : disc->particles()) {
        const Vector2 at = p.position;
        // The ellipse equation with the squared half axes 4 and 0.25; a value of 1 is the rim, and
        // the small excess allows for rounding.
        EXPECT_LE(at.x * at.x / 4 + at.y * at.y / 0.25f, 1.0001f);
        // Outwards from the centre: the velocity points the way the unscaled position does.
        const Vector2 unscaled{at.x / 2, at.y / 0.5f};
        // A cross product near zero means the two vectors lie on one line. The dot product below
        // then rules out the inward direction.
        EXPECT_NEAR(unscaled.x * p.velocity.y - unscaled.y * p.velocity.x, 0, 1e-4f);
        EXPECT_GE(unscaled.x * p.velocity.x + unscaled.y * p.velocity.y, 0);
        widest = std::max(widest, std::abs(at.x));
    }
    // An unscaled disc of radius 1 could not reach past x = 1.
    EXPECT_GT(widest, 1.5f) << "the scale stretches the disc along x";

    Vector2 extent{};
    for (const auto& p : box->particles())
        extent = {std::max(extent.x, std::abs(p.position.x)), std::max(extent.y, std::abs(p.position.y))};
    // The size is the full width and height, so a box of 2 by 1 reaches 1 and 0.5 from its centre.
    EXPECT_LE(extent.x, 1);
    EXPECT_LE(extent.y, 0.5f);
    // A lower bound as well, so that particles crowded at the centre would not pass.
    EXPECT_GT(extent.x, 0.9f);

    // The particles appeared at the origin in the step before. This one moves each by 2 * 0.25 =
    // 0.5, and since the direction is left open only the length is compared.
    Step();
    for (const auto& p : point->particles()) EXPECT_NEAR(p.position.Magnitude(), 2 * kStep, 1e-5f);
}

TEST_F(ParticleSystemTest, PauseFreezesStopEndsEmissionAndClearEmpties) {
    ParticleSystem* system = MakeSystem();
    system->SetStartLifetime(2);
    system->SetStartSpeed(1);
    system->SetRateOverTime(4);
    system->SetBursts({{0, 1}});
    system->Play();
    Step(2);
    // Half a second at 4 a second gives 2, plus 1 from the burst.
    ASSERT_EQ(system->particleCount(), 3);
    EXPECT_FLOAT_EQ(system->time(), 0.5f);

    system->Pause();
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(system->isPlaying());
    const auto frozen = Positions(*system);
    // A full second passes for the engine while neither the particles nor the system's own time
    // may move.
    Step(4);
    EXPECT_EQ(Positions(*system), frozen);
    EXPECT_FLOAT_EQ(system->time(), 0.5f);

    system->Play();  // resumes, no restart
    Step();
    EXPECT_FLOAT_EQ(system->time(), 0.75f);
    // One more from the rate. A restart would have fired the burst again and set the time back.
    EXPECT_EQ(system->particleCount(), 4);

    system->Stop();
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->isEmitting());
    system->Pause();
    EXPECT_FALSE(system->isPaused()) << "a stopped system has nothing to pause";
    const auto beforeDrain = Positions(*system);
    Step();
    EXPECT_EQ(system->particleCount(), 4) << "no new particles, the old ones live on";
    EXPECT_NE(Positions(*system), beforeDrain) << "and keep moving";
    // With the step above this makes 2.25 seconds since emission ended, so even the youngest
    // particle has outlived its 2 seconds.
    Step(8);
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();  // from stopped: a new cycle, its start burst fires again
    Step();
    // One from the burst and one from a quarter second at rate 4.
    EXPECT_EQ(system->particleCount(), 2);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()) << "clearing keeps playing";
    Step();
    // The rate alone gives one. A second particle would mean that Clear had restarted the cycle
    // and its burst.
    EXPECT_EQ(system->particleCount(), 1);
    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, PlaybackReachesChildrenOnlyWhenAskedAndInactiveObjectsDoNotSimulate) {
    ParticleSystem* root = MakeSystem("Root");
    // The systems form a chain, Root over Child over Hidden, so a call on the root has to go down
    // two levels to reach the last.
    ParticleSystem* child = MakeSystem("Child", root->gameObject());
    ParticleSystem* hidden = MakeSystem("Hidden", child->gameObject());
    hidden->gameObject()->SetActive(false);
    for (ParticleSystem* s : {root, child, hidden}) s->SetBursts({{0, 2}});

    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isStopped());
    // The root is already playing; the call must still pass on to its children.
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(hidden->isPlaying()) << "the state reaches inactive systems too";
    Step();
    EXPECT_EQ(child->particleCount(), 2);
    EXPECT_EQ(hidden->particleCount(), 0) << "but they run only once active";
    hidden->gameObject()->SetActive(true);
    Step();
    // No time passed for the system while its object was inactive, so its burst at time 0 still
    // lies ahead and fires in the first active frame.
    EXPECT_EQ(hidden->particleCount(), 2);

    child->Pause(false);
    EXPECT_TRUE(child->isPaused());
    EXPECT_TRUE(hidden->isPlaying());
    // The child is paused already, yet the call has to go through it to reach the system below.
    root->Pause();
    EXPECT_TRUE(root->isPaused() && hidden->isPaused());
    root->Stop();
    EXPECT_TRUE(root->isStopped() && child->isStopped() && hidden->isStopped());
    // Stop left the living particles in place, so emptying the children is the work of this call.
    root->Clear();
    EXPECT_EQ(child->particleCount() + hidden->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SettingsTakeBadValuesAsTheNearestSaneOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParticleSystem* system = MakeSystem();
    system->SetDuration(nan);
    system->SetStartSize(-3);
    // Infinity is treated like NaN and becomes 0; it is not clamped to some large speed.
    system->SetStartSpeed(std::numeric_limits<float>::infinity());
    system->SetRateOverTime(nan);
    system->SetGravityModifier(nan);
    system->SetShapeScale({nan, 1, 1});
    system->SetShapeRadius(-1);
    system->SetMaxParticles(-10);
    // A duration falls back to its own minimum, unlike the other settings here, which fall back to
    // 0.
    EXPECT_EQ(system->duration(), ParticleSystem::kMinDuration);
    EXPECT_EQ(system->startSize(), 0);
    EXPECT_EQ(system->startSpeed(), 0);
    EXPECT_EQ(system->rateOverTime(), 0);
    EXPECT_EQ(system->gravityModifier(), 0);
    // Each component is judged alone, so the good ones keep their values.
    EXPECT_EQ(system->shapeScale(), (Vector3{0, 1, 1}));
    EXPECT_EQ(system->shapeRadius(), 0);
    EXPECT_EQ(system->maxParticles(), 0);
    // The NaN time becomes 0, which puts this burst at the very start of the cycle. The zero count
    // after Play is therefore the limit's doing.
    system->SetBursts({{nan, 4}});
    EXPECT_EQ(system->bursts().front().time, 0);
    system->Play();
    Step(3);
    EXPECT_EQ(system->particleCount(), 0) << "a limit of none emits none";
    EXPECT_NE(system->renderer(), nullptr) << "the system brings its renderer";
    EXPECT_EQ(system->gameObject()->GetComponents<ParticleSystemRenderer>().size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 20 x 10 picture whose left half only is opaque, at 10 pixels a unit: 2 x 1 units about its
// centre, so opaque points lie at x in [-1, 0].
std::shared_ptr<Sprite> HalfOpaque() {
    // The loops fill x from 0 to 9; the rest keeps what Create put there, which the test relies on
    // being clear.
    auto texture = Texture::Create(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, Color::White());
    return Sprite::Create(texture, 10);
}

TEST_F(ParticleSystemTest, ASpriteShapeEmitsOnlyFromItsOpaquePixelsAtTheShapeScale) {
    ParticleSystem* system = MakeSystem();
    system->SetShapeSprite(HalfOpaque());
    // Giving a sprite selects the shape type without a call to SetShapeType.
    EXPECT_EQ(system->shapeType(), ParticleSystem::ShapeType::Sprite);
    system->SetShapeScale({3, 3, 3});
    system->SetBursts({{0, 200}});
    system->Play();
    Step();
    ASSERT_EQ(system->particleCount(), 200);
    for (const Vector2 p : Positions(*system)) {
        // At scale 3 the opaque part, x from -1 to 0 and y from -0.5 to 0.5, becomes -3 to 0 and
        // -1.5 to 1.5.
        EXPECT_GE(p.x, -3.0f - 1e-4f);
        EXPECT_LE(p.x, 0.0f + 1e-4f) << "the clear half never emits";
        EXPECT_GE(p.y, -1.5f - 1e-4f);
        EXPECT_LE(p.y, 1.5f + 1e-4f);
    }
    // Taking the sprite away also leaves the sprite shape, so the type does not stay set with
    // nothing to emit from.
    system->SetShapeSprite(nullptr);
    EXPECT_EQ(system->shapeType(), ParticleSystem::ShapeType::Point);
}

TEST_F(ParticleSystemTest, RateOverDistanceEmitsAsTheObjectMovesAndWorldSpaceLeavesATrail) {
    struct Case {
        const char* what;
        ParticleSystem::SimulationSpace space;
        float multiplier;
        int expected;  // particles after moving 10 units at 2 a unit
    };
    const Case cases[] = {{"local space", ParticleSystem::SimulationSpace::Local, 1, 20},
                          {"world space", ParticleSystem::SimulationSpace::World, 1, 20},
                          {"halved by the multiplier", ParticleSystem::SimulationSpace::World, 0.5f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        ParticleSystem* system = MakeSystem();
        system->SetSimulationSpace(c.space);
        system->SetRateOverDistance(2);
        system->SetRateOverDistanceMultiplier(c.multiplier);
        system->Play();
        // A first frame at rest, so that the distance counted afterwards comes from the ten moves
        // alone.
        Step();
        EXPECT_EQ(system->particleCount(), 0) << "standing still emits nothing";
        for (int i = 1; i <= 10; ++i) {
            system->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
            Step();
        }
        // Ten units at 2 a unit give 20, and the multiplier of 0.5 halves that to 10.
        EXPECT_EQ(system->particleCount(), c.expected);
        // Particles born along the way stay there in world space, and ride along in local space.
        const auto positions = Positions(*system);
        // The distance between the rightmost and leftmost particle. The start speed is 0, so any
        // spread comes from where the object was when each particle was born.
        const float spread =
            std::max_element(positions.begin(), positions.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; })->x -
            std::min_element(positions.begin(), positions.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; })->x;
        if (c.space == ParticleSystem::SimulationSpace::World) {
            EXPECT_GT(spread, 7.0f);
        } else {
            EXPECT_LT(spread, 1e-4f);
        }
    }
}

TEST_F(ParticleSystemTest, AnAdditiveMaterialDrawsItsParticlesInAnAdditiveBatch) {
    ParticleSystem* system = MakeSystem();
    system->SetBursts({{0, 3}});
    system->Play();
    Step();
    DrawList list;
    system->renderer()->Emit(list, {});
    // Has to be an ASSERT, because calling back() on an empty list would be undefined.
    ASSERT_FALSE(list.batches().empty());
    EXPECT_EQ(list.batches().back().blend, DrawList::Blend::Alpha);
    system->renderer()->SetSharedMaterial(std::make_shared<Material>("Glow", Shader::Find(Shader::kParticlesAdditive)));
    // Without this the batches of the first Emit would stay in the list beside the new ones.
    list.Clear();
    system->renderer()->Emit(list, {});
    ASSERT_FALSE(list.batches().empty());
    EXPECT_EQ(list.batches().back().blend, DrawList::Blend::Additive);
    // The blend mode is state of the list that outlasts a single Emit, so a renderer that changes
    // it must put it back for the next one.
    EXPECT_EQ(list.blend(), DrawList::Blend::Alpha) << "what is drawn after goes back to blending";
}

}  // namespace
}  // namespace engine
