/*
 * Checks small time-driven UI effects: a particle effect that scales with camera size and fades
 * out, a loading spinner and a ticking clock hand. Each fixture test builds its object from a
 * template, advances time by hand and reads back transforms, particle counts or material alpha.
 * Switching a component off and on again is a shared theme: its animation is dropped, then begins
 * anew from the start state. Because the clock carries over from one step to the next, the order
 * and length of the advances matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "modules/uielements/UI/DynamicTimer/DynamicTimer.hpp"
#include "modules/uielements/tests/CompositeTestSupport.hpp"

namespace uielements::testing {
namespace {

// An angle as a turn in [0, 360).
float Turn(float degrees) {
    // fmod keeps the sign, so -288 stays -288 and becomes 72 after adding 360. An angle a hair
    // below zero comes out near 360, which is why checks around zero accept both ends.
    float t = std::fmod(degrees, 360.0f);
    return t < 0 ? t + 360 : t;
}

// The line runs through (5, 1) and (10, 3), a slope of 0.4: size 7.5 gives 1 + 2.5 * 0.4 = 2, and
// size 0 gives -1.
TEST(LerpParamsTest, AStraightLineThroughTheTwoReferencesWithoutClamping) {
    const ParticleSystemScaleSetter::LerpParams line{5, 1, 10, 3};
    struct Case {
        float size, value;
    };
    for (const Case& c : {Case{5, 1}, Case{7.5f, 2}, Case{10, 3}, Case{15, 5}, Case{0, -1}})
        EXPECT_FLOAT_EQ(line.Evaluate(c.size), c.value) << c.size;
    // Both references sit at size 5, so a slope would divide by zero.
    EXPECT_FLOAT_EQ((ParticleSystemScaleSetter::LerpParams{5, 2, 5, 9}).Evaluate(8), 2) << "no line: the first value";
}

class ParticlesTest : public CompositeTest {
protected:
    ParticleSystemScaleSetter* MakeEffect() {
        auto* object = engine::Resources::Instantiate(UiElementsCompositeTemplates::ResultParticles);
        engine::Engine::Frame(0.01f);
        return object->GetComponent<ParticleSystemScaleSetter>();
    }
    // Reads the tint from the renderer's material, so the tests see what the fade has really
    // written and not the tween's own state.
    static float Alpha(const ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams& entry) {
        return entry.Fader->_renderer->material()->GetColor(engine::Material::kTint).a;
    }
};

TEST_F(ParticlesTest, SetupScalesTheEffectAndItsSystemsByCameraSizeAndDevice) {
    auto* effect = MakeEffect();
    ASSERT_EQ(effect->ParticleSystems().size(), 2u);
    // The expected scale is the size divided by 5, so 7.5 gives 1.5, and the gravity is multiplied
    // by that same scale.
    effect->Setup(7.5f);
    EXPECT_EQ(effect->transform()->localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    for (engine::ParticleSystem* system : effect->ParticleSystems()) {
        EXPECT_FLOAT_EQ(system->startLifetime(), 2.5f);
        EXPECT_FLOAT_EQ(system->gravityModifier(), 0.3f * 1.5f);
        EXPECT_EQ(system->shapeScale(), (engine::Vector3{1, 1, 1}));
    }
    // The device is switched before Setup runs again, and the shape then widens along x. The scale
    // of 2.4 is 12 / 5, so a repeated Setup replaces the earlier 1.5 instead of multiplying it.
    SetDevice(true);
    effect->Setup(12);
    EXPECT_FLOAT_EQ(effect->transform()->localScale().x, 2.4f);
    EXPECT_EQ(effect->ParticleSystems()[0]->shapeScale(), (engine::Vector3{1.5f, 1, 1}));
    EXPECT_FLOAT_EQ(effect->ParticleSystems()[0]->startLifetime(), 3.4f) << "beyond B it extrapolates";
}

TEST_F(ParticlesTest, PlayResumesAPausedEffectAndRestartsAStoppedOneWithItsFade) {
    auto* effect = MakeEffect();
    engine::ParticleSystem* system = effect->ParticleSystems()[0];
    const auto& entry = effect->_particleSystems[0];
    effect->PlayParticles(false);
    Advance(0.2f);
    // Compared again straight after resuming, with no frame in between, so neither new nor expired
    // particles can alter the count.
    const int count = system->particleCount();
    ASSERT_GT(count, 0);
    effect->PauseParticles();
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(entry.Fader->FadeTween().IsPlaying());
    Advance(0.2f);
    effect->PlayParticles(false);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), count) << "resumed, not cleared";
    EXPECT_TRUE(entry.Fader->FadeTween().IsPlaying());

    // The material stays opaque through the wait, then fades out.
    Advance(4.0f);
    EXPECT_FLOAT_EQ(Alpha(entry), 1);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(Alpha(entry), 0);

    effect->StopParticles();
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);
    effect->PlayParticles(false);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FLOAT_EQ(Alpha(entry), 1) << "a stopped effect starts with its fade from the beginning";

    Advance(0.2f);
    // Passing true restarts an effect that is still playing. Without the clearing, the old
    // particles would add to the new burst and pass the limit.
    effect->PlayParticles(true);
    Advance(0.01f);
    EXPECT_LE(system->particleCount(), 40) << "a restart clears before the new burst";
}

TEST_F(ParticlesTest, AFaderEnabledAgainMidFadeStartsOverAtFullAlpha) {
    auto* effect = MakeEffect();
    auto* fader = effect->_particleSystems[0].Fader.Get();
    const auto& entry = effect->_particleSystems[0];
    // Five seconds lands inside the fade, so the return to full alpha below is a visible change.
    Advance(5.0f);
    const float midway = Alpha(entry);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    fader->SetEnabled(false);
    EXPECT_FALSE(fader->FadeTween());
    fader->SetEnabled(true);
    EXPECT_FLOAT_EQ(Alpha(entry), 1);
    Advance(4.4f);
    EXPECT_FLOAT_EQ(Alpha(entry), 1) << "the whole wait again";
    Advance(1.2f);
    EXPECT_FLOAT_EQ(Alpha(entry), 0);
    EXPECT_FALSE(fader->FadeTween()) << "forgotten once complete";
}

TEST_F(CompositeTest, TheSpinnerTurnsClockwiseOnUnscaledTimeAndRestartsFromIdentity) {
    auto* spinner = Make<LoaderRotationAnimation>(UiElementsCompositeTemplates::LoaderRotation);
    engine::Time::SetTimeScale(0);
    // The raw angle can be compared while it falls within the first turn: four steps of 0.2 s
    // reach -288 degrees. The fifth completes the turn and may wrap, so it is compared through
    // Turn.
    float previous = 0;
    for (int step = 0; step < 4; ++step) {
        Advance(0.2f);
        const float now = spinner->transform()->localRotationZ();
        EXPECT_LT(now, previous) << "clockwise is decreasing";
        previous = now;
    }
    EXPECT_TRUE(Near(Turn(previous), Turn(-0.8f * 360), 0.5f));
    Advance(0.2f);
    EXPECT_TRUE(Near(Turn(spinner->transform()->localRotationZ()), 0, 0.5f) ||
                Near(Turn(spinner->transform()->localRotationZ()), 360, 0.5f));
    // Moves the spinner off its start angle, so that the reset after enabling proves something.
    Advance(0.3f);
    spinner->SetEnabled(false);
    EXPECT_FALSE(spinner->Sequence());
    spinner->SetEnabled(true);
    EXPECT_FLOAT_EQ(spinner->transform()->rotationZ(), 0);
    EXPECT_TRUE(spinner->Sequence().IsPlaying());
}

TEST_F(CompositeTest, TheClockHandTicksAQuarterTurnEverySecond) {
    auto* timer = Make<DynamicTimer>(UiElementsCompositeTemplates::DynamicTimer);
    engine::RectTransform* hand = timer->_arrowDynamic.Get();
    engine::Time::SetTimeScale(0);  // independent of the game's time
    struct Tick {
        // The time counts from the start of the test, and the angle is in [0, 360), so one
        // clockwise quarter reads as 270.
        float at, turn;
    };
    float elapsed = 0;
    for (const Tick& t : {Tick{0.69f, 0}, Tick{1.0f, 270}, Tick{1.69f, 270}, Tick{2.0f, 180}, Tick{3.0f, 90},
                          Tick{4.0f, 0}, Tick{5.0f, 270}}) {
        // Advances by the difference, since the table holds total times: from 0.69 to 1.0 is 0.31
        // s. The hand rests until at least 0.69 s into each second, then finishes its quarter by
        // the full second.
        Advance(t.at - elapsed);
        elapsed = t.at;
        const float turn = Turn(hand->localRotationZ());
        EXPECT_TRUE(Near(turn, t.turn, 0.5f) || Near(turn, t.turn + 360, 0.5f)) << "at " << t.at << ": " << turn;
    }
    // Mid-tick the hand is between the two quarters, so it turns the short way, clockwise.
    Advance(0.85f);
    const float turn = Turn(hand->localRotationZ());
    EXPECT_LT(turn, 270);
    EXPECT_GT(turn, 180);
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->AnimationSequence());
    timer->SetEnabled(true);
    EXPECT_FLOAT_EQ(hand->localRotationZ(), 0);
}

}  // namespace
}  // namespace uielements::testing
