/*
 * Checks a gift box copy that flies from a strip onto a square, fades out there and sets off a
 * particle effect. The fixture builds the scene afresh for each test; the test then resets the
 * copy onto the strip's box, asks it for one of its two timelines and steps the frames by hand.
 * What happens is seen only after a step, so times and turning points are checked with an
 * allowance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/ClipPlayer.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationComplexParticleSystem.hpp"
#include "modules/event_preparation/ui/EventPreparationGiftBoxAnimation.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsGiftBox.hpp"

namespace event_preparation::uitest {
namespace {

// A square of 600 × 600 and, 400 units under its centre, a strip's gift box; the copy that flies
// is made from it as the screen makes it.
class PreparationGiftBox : public PreparationUiTest {
protected:
    // The centre is read after a step, and the box is then placed 400 units under it, the distance
    // the flight test works from. If the animation component is absent, the null copy ends SetUp
    // at the ASSERT before the effect is built, and googletest does not run the test body.
    void SetUp() override {
        PreparationUiTest::SetUp();
        square = Box("Square", {600, 600});
        square->SetAnchoredPosition({240, 900});
        strip = Box("Strip", {1080, 200});
        giftBox = EventPreparationUiTemplates::BuildGiftBox(strip->gameObject(), 120);
        Step();
        centre = EventPreparationGiftBoxAnimation::WorldCentre(*square);
        giftBox->transform()->SetPosition({centre.x, centre.y - 400, centre.z});
        auto* original = giftBox->gameObject()->GetComponent<EventPreparationGiftBoxAnimation>();
        EXPECT_NE(original, nullptr);
        copy = original ? original->MakeCopy(canvas_) : nullptr;
        ASSERT_NE(copy, nullptr);
        copy->transform()->SetPosition(giftBox->transform()->position());
        effect = EventPreparationUiTemplates::BuildEffect(canvas_, EventPreparationEffectKind::NewGiftBox);
    }
    // True while at least one system plays; empty entries are passed over. It tells a state, not a
    // start, so a caller that wants the burst's moment compares it before and after a step.
    bool EffectPlaying() const {
        return std::any_of(effect->_particleSystems.begin(), effect->_particleSystems.end(),
                           [](const auto& system) { return system && system->isPlaying(); });
    }
    engine::Vector3 BoxAt() const { return copy->transform()->position(); }

    engine::RectTransform* square = nullptr;
    engine::RectTransform* strip = nullptr;
    events_core::CommonEventsGiftBox* giftBox = nullptr;
    EventPreparationGiftBoxAnimation* copy = nullptr;
    EventPreparationComplexParticleSystem* effect = nullptr;
    engine::Vector3 centre{};
};

TEST_F(PreparationGiftBox, TheCopyRestsHiddenUntilResetOverTheStripsBox) {
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    auto* wobble = copy->gameObject()->GetComponent<events_core::CommonEventsGiftBox>();
    ASSERT_NE(wobble, nullptr);
    EXPECT_FALSE(wobble->enabled()) << "the copy does not wobble";
    for (const auto& graphic : copy->_graphics) EXPECT_FALSE(graphic->raycastTarget());
    // Left faded and grown by an earlier group: the reset makes it whole again.
    copy->transform()->SetLocalScale({3, 3, 3});
    // The tints are kept before the alpha is cleared, so the check after the reset can ask for the
    // same red, green and blue with alpha 1.
    std::vector<engine::Color> tints;
    for (const auto& graphic : copy->_graphics) {
        tints.push_back(graphic->color());
        graphic->SetColor(graphic->color().WithAlpha(0));
    }
    giftBox->transform()->SetLocalRotationZ(12);
    copy->Reset(*giftBox);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    EXPECT_NEAR(BoxAt().x, giftBox->transform()->position().x, 1e-3f);
    EXPECT_NEAR(BoxAt().y, giftBox->transform()->position().y, 1e-3f);
    EXPECT_NEAR(copy->transform()->rotationZ(), 12, 1e-3f);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 1);
    for (std::size_t i = 0; i < copy->_graphics.size(); ++i)
        EXPECT_TRUE(ColorNear(copy->_graphics[i]->color(), tints[i].WithAlpha(1)));
    EXPECT_EQ(copy->transform()->parent()->gameObject()->GetChild(
                  copy->transform()->parent()->gameObject()->childCount() - 1),
              copy->gameObject())
        << "drawn over the square and the strip";
}

TEST_F(PreparationGiftBox, BothTimelinesLastTheirLengthLandOnTheSquareAndBurstThere) {
    struct Case {
        const char* name;
        bool flightPath;
        float length;
        float burstAt;
    };
    for (const Case c :
         {Case{"flight path", true, 94.0f / 60, 89.0f / 60}, Case{"burst", false, 91.0f / 59, 70.0f / 59}}) {
        SCOPED_TRACE(c.name);
        copy->Reset(*giftBox);
        engine::Sequence sequence = copy->GetSequence(square, c.flightPath, effect);
        sequence.Play();
        EXPECT_NEAR(sequence.Duration(), c.length, 1e-3f);
        float t = 0;
        bool burstAtTheBox = false;
        while (t < c.length + 0.1f) {
            const bool before = EffectPlaying();
            Step();
            t += 1.0f / 60;
            if (!before && EffectPlaying()) {
                // A start is seen only at the step that follows it, hence the allowance of a frame
                // and a half, 0.025 s. In the second case 70/59 s is about 1.186 s, which falls
                // between steps 71 and 72, so step 72 at 1.2 s may be the first to show it.
                EXPECT_NEAR(t, c.burstAt, 1.5f / 60) << "the burst's moment";
                const engine::Vector3 at = effect->transform()->position();
                burstAtTheBox = std::abs(at.x - BoxAt().x) < 1 && std::abs(at.y - BoxAt().y) < 40;
            }
        }
        EXPECT_TRUE(burstAtTheBox) << "the particles burst where the box is";
        // IsActive is asked first, so IsPlaying is not called on a sequence that is no longer
        // active.
        EXPECT_FALSE(sequence.IsActive() && sequence.IsPlaying());
        for (const auto& graphic : copy->_graphics) EXPECT_NEAR(graphic->color().a, 0, 1e-3f) << "faded out";
        // It ends over the square's centre, risen from where it landed.
        EXPECT_NEAR(BoxAt().x, centre.x, 1);
        EXPECT_GT(BoxAt().y, centre.y);
        EXPECT_LT(BoxAt().y, centre.y + 200);
        // Particles still playing from the first case would make EffectPlaying true before the
        // second burst; its start would go unnoticed and burstAtTheBox would stay false.
        for (auto& system : effect->_particleSystems) system->Stop();
        Step();
    }
}

TEST_F(PreparationGiftBox, TheFlightPlaysBothClipsAndSwingsAsFarAsTheBoxIsBelowTheSquare) {
    copy->Reset(*giftBox);
    engine::Sequence sequence = copy->GetSequence(square, true, effect);
    sequence.Play();
    ASSERT_NE(copy->_animation.Get(), nullptr);
    Step();
    EXPECT_EQ(copy->_animation->CurrentClip(), EventPreparationGiftBoxAnimation::AnimationName1);
    float minX = BoxAt().x, maxY = BoxAt().y;
    // One step was taken before the loop, so frame n is step n + 1. Frame 27, the last one held to
    // the starting height, is step 28 at about 0.467 s; frame 30 is step 31, by which the second
    // clip must have taken over.
    for (int frame = 1; frame < 64; ++frame) {
        Step();
        if (frame == 30) {
            EXPECT_EQ(copy->_animation->CurrentClip(), EventPreparationGiftBoxAnimation::AnimationName2);
        }
        if (frame < 28) { EXPECT_NEAR(BoxAt().y, centre.y - 400, 1e-3f) << "it gathers itself in place first"; }
        minX = std::min(minX, BoxAt().x);
        maxY = std::max(maxY, BoxAt().y);
    }
    // 400 units below the centre: 200 to its left, then 200 above it, then onto it.
    EXPECT_NEAR(minX, centre.x - 200, 15);
    // The path is sampled once a frame, so its outermost points can fall between two samples;
    // hence 15 units here against 1 for the landing.
    EXPECT_NEAR(maxY, centre.y + 200, 15);
    Step();
    EXPECT_NEAR(BoxAt().x, centre.x, 1);
    EXPECT_NEAR(BoxAt().y, centre.y, 1);
    EXPECT_TRUE(engine::ClipPlayer::HasClip(EventPreparationGiftBoxAnimation::AnimationName1));
    EXPECT_TRUE(engine::ClipPlayer::HasClip(EventPreparationGiftBoxAnimation::AnimationName2));
}

}  // namespace
}  // namespace event_preparation::uitest
