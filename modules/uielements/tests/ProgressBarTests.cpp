/*
 * Checks a round progress bar and the countdown that drives it. The fixture builds a bar from its
 * template, attaches an animation aimed at it, and records each second the animation reports.
 * Tests then set progress or start a countdown, move the clock with Advance, and compare the
 * label, the ring's fill and the cap's angle. The label follows a count of whole seconds while the
 * ring fills continuously, so the two are checked separately.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBar.hpp"
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBarTemplate.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

class ProgressBarTest : public ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        bar = RoundedProgressBarTemplate::Build();
        animation = bar->gameObject()->AddComponent<ProgressBarAnimation>();
        // The animation has no bar until it is given one here, so this comes before a test's first
        // Play.
        animation->_target = bar;
        animation->OnCurrentSeconds.Add([this](int second) { seconds.push_back(second); });
    }
    std::string Text() const { return bar->_value->text(); }
    float Fill() const { return bar->_progressImage->fillAmount(); }
    float CapAngle() const { return bar->_dynamic->localRotationZ(); }

    RoundedProgressBar* bar = nullptr;
    ProgressBarAnimation* animation = nullptr;
    std::vector<int> seconds;
};

TEST_F(ProgressBarTest, TheCapTurnsWithTheProgressAndTheLabelShowsWholePercents) {
    EXPECT_EQ(Text(), "0%");  // as the bar wakes
    struct Case {
        float progress;
        // The angle is -360 times the progress, so 0.999 gives -359.64. The label cuts off the
        // fraction instead of rounding: 99.9 shows as 99%, and 100% appears only at a full ring.
        float angle;
        const char* text;
    } cases[] = {{0.5f, -180, "50%"}, {0.999f, -359.64f, "99%"}, {0.25f, -90, "25%"}, {1, -360, "100%"}, {0, 0, "0%"}};
    for (const Case& c : cases) {
        bar->SetProgress(c.progress);
        EXPECT_NEAR(CapAngle(), c.angle, 1e-3f) << c.progress;
        EXPECT_FLOAT_EQ(Fill(), c.progress);
        EXPECT_EQ(Text(), c.text);
    }
    bar->SetProgressValue(0.75f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    EXPECT_EQ(Text(), "0%");  // ring only
    // A given text replaces the percentage, and changing the text afterwards leaves the ring at
    // 0.1.
    bar->SetProgress(0.1f, false, true, "3 left");
    EXPECT_EQ(Text(), "3 left");
    bar->SetTextValue("x");
    EXPECT_EQ(Text(), "x");
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

TEST_F(ProgressBarTest, UpdateSizeSquaresTheBarOnItsMinimumWidth) {
    // Everything derives from the minimum width: at 340 the cap pieces are about 30 across and the
    // font size is 102.
    bar->GetComponent<engine::LayoutElement>()->SetMinWidth(340);
    bar->UpdateSize();
    auto* rect = bar->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->rect().width, 340);
    EXPECT_FLOAT_EQ(rect->rect().height, 340);
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::LayoutElement>()->minHeight(), 340);
    EXPECT_FLOAT_EQ(bar->_back->rect().width, 340);
    EXPECT_FLOAT_EQ(bar->_progress->rect().height, 340);
    EXPECT_FLOAT_EQ(bar->_dynamic->rect().width, 340 / 11.33333f);
    EXPECT_FLOAT_EQ(bar->_static->rect().height, 340 / 11.33333f);
    EXPECT_FLOAT_EQ(bar->_value->fontSize(), 340 * 0.3f);
}

TEST_F(ProgressBarTest, TheCountdownTicksInRealSecondsWhileTheRingFillsOnGameTime) {
    engine::Time::SetTimeScale(0.5f);
    animation->Play(10, 0);
    EXPECT_TRUE(animation->IsPlay());
    EXPECT_EQ(Text(), "0");
    EXPECT_FLOAT_EQ(Fill(), 0);
    // The extra 5 ms carries the clock just past a tick, so the result doesn't hang on rounding at
    // the boundary. Later steps keep that offset: 1.005, 9.005, 10.005.
    Advance(1.005f);
    EXPECT_EQ(Text(), "1");
    // Half a second of game time of a ten-second fill.
    EXPECT_NEAR(Fill(), 0.05f, 0.01f);
    Advance(8);
    EXPECT_EQ(Text(), "9");
    EXPECT_TRUE(animation->IsPlay());
    Advance(1);
    EXPECT_EQ(Text(), "10");
    EXPECT_FALSE(animation->IsPlay());
    EXPECT_EQ(seconds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    Advance(2);
    EXPECT_EQ(seconds.size(), 10u);
}

TEST_F(ProgressBarTest, PlayingAgainWhileRunningOnlyMovesTheCount) {
    animation->Play(10, 0);
    Advance(2.005f);
    // The new start value shows at once but isn't reported as a second, so 7 is missing from the
    // list. Three more ticks give 8, 9 and 10.
    animation->Play(10, 7);
    EXPECT_EQ(Text(), "7");
    EXPECT_FLOAT_EQ(Fill(), 0.7f);
    Advance(3);
    EXPECT_FALSE(animation->IsPlay());
    EXPECT_EQ(seconds, (std::vector<int>{1, 2, 8, 9, 10}));
}

TEST_F(ProgressBarTest, AZeroTotalCountsAsFullAndStopsAtTheFirstTick) {
    // With a total of 0 there is no ratio to compute, so the ring counts as full. The end is
    // noticed only on a tick, which is why second 1 is still reported.
    animation->Play(0, 0);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(Text(), "0");
    Advance(1.005f);
    EXPECT_FALSE(animation->IsPlay());
    EXPECT_EQ(seconds, (std::vector<int>{1}));
    animation->UpdateCurrentValue(0);
    Advance(0.1f);
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(ProgressBarTest, ALargerTotalGoesOnFromTheRingsPlaceAndASmallerOneIsIgnored) {
    animation->Play(10, 0);
    Advance(4.005f);
    const float before = Fill();
    animation->UpdateMaximumValue(10);
    animation->UpdateMaximumValue(5);
    EXPECT_EQ(animation->TotalSeconds(), 10);
    Advance(0.5f);
    EXPECT_NEAR(Fill(), before + 0.05f, 0.01f);

    const float at = Fill();
    // The ring stands near 0.45, so 20 - 4.5 = 15.5 seconds remain for the other 0.55, about 0.035
    // a second. Setting the current value instead does jump: 15 of 20 is 0.75.
    animation->UpdateMaximumValue(20);
    Advance(0.01f);
    EXPECT_NEAR(Fill(), at, 0.01f);  // no jump back
    // The rest of the ring (1 - at) fills over the seconds still to go: 20 - at * 10.
    Advance(1);
    EXPECT_NEAR(Fill(), at + (1 - at) / (20 - at * 10), 0.01f);

    animation->UpdateCurrentValue(15);
    EXPECT_EQ(animation->CurrentSeconds(), 15);
    Advance(0.01f);
    EXPECT_NEAR(Fill(), 0.75f, 0.01f);
}

TEST_F(ProgressBarTest, DisablingMidCountdownPausesAndEnablingResumesFromTheCurrentSecond) {
    animation->Play(10, 0);
    Advance(3.005f);
    // A disabled countdown still counts as playing. The two seconds spent disabled are not caught
    // up: it resumes at 3 of 10 and needs a further second to reach 4.
    animation->SetEnabled(false);
    EXPECT_TRUE(animation->IsPlay());
    Advance(2);
    EXPECT_EQ(Text(), "3");
    animation->SetEnabled(true);
    EXPECT_NEAR(Fill(), 0.3f, 0.01f);
    Advance(1.02f);
    EXPECT_EQ(Text(), "4");
    EXPECT_EQ(seconds, (std::vector<int>{1, 2, 3, 4}));
    animation->Stop();
    EXPECT_FALSE(animation->IsPlay());
    Advance(2);
    EXPECT_EQ(Text(), "4");
}

TEST_F(ProgressBarTest, AnInactiveBarIsSetButDoesNotCount) {
    bar->gameObject()->SetActive(false);
    animation->Play(10, 4);
    EXPECT_FALSE(animation->IsPlay());
    EXPECT_EQ(Text(), "4");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
}

}  // namespace
}  // namespace uielements::testing
