/*
 * Plays the map's steps frame by frame and checks what the views show at chosen moments. Level and
 * bridge views exist only for records near the window, so a test scrolls there before it asks for
 * one. It then starts a step, advances the clock to just before and just after an expected change,
 * and reads the view's own parts. While an animated stage step plays, the scroll is disabled and
 * the animator is busy; the step's callback marks the end of both. The records have to change even
 * when no view is there to show it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modules/events_map/tests/MapTestHost.hpp"

namespace events_map::testing {
namespace {

class MapSteps : public MapHost {
protected:
    // Three stages of five levels; the last level of the first stage is current and in view with
    // the bridge above it.
    void OpenAtFirstBridge() {
        Open();
        Show({5, 5, 5}, 0, 4, 0, {4});
        const auto& bridge = *data().StageBridges[0];
        // Puts the window's bottom edge 400 units below the bridge, which brings both the bridge
        // and the level under it into view. The frame that follows lets the views be there before
        // they are asked for.
        ScrollTo(bridge.Position.y - 400);
        engine::Engine::Frame(0.01f);
        ASSERT_NE(LevelView(4), nullptr);
        ASSERT_NE(BridgeView(0), nullptr);
    }
};

// The step has two halves of about 0.3 s each: the badge rises 10 units, from -33 to -23, at full
// size, then shrinks away. The callback comes only after both.
TEST_F(MapSteps, ALevelTurningDoneRaisesAndShrinksItsBadgeBeforeCallingBack) {
    OpenAtFirstBridge();
    MapLevelPooledVc* level = LevelView(4);
    auto* badge = level->_badge.Get();
    ASSERT_TRUE(badge->_badge->activeSelf());
    EXPECT_FLOAT_EQ(badge->_rt->anchoredPosition().y, -33);
    // The view's tweens run on unscaled time: a paused game still shows the step.
    engine::Time::SetTimeScale(0);
    int calls = 0;
    level->SetState(MapLevelStateType::Done, true, [&] { ++calls; });
    Advance(0.3f);
    EXPECT_NEAR(badge->_rt->anchoredPosition().y, -23, 0.05f);
    EXPECT_NEAR(badge->_rt->localScale().x, 1, 0.05f);
    EXPECT_EQ(calls, 0);
    // 0.45 s in, half way through the shrink. The bounds are wide so that the test does not depend
    // on the exact easing.
    Advance(0.15f);
    EXPECT_GT(badge->_rt->localScale().x, 0.05f);
    EXPECT_LT(badge->_rt->localScale().x, 0.95f);
    // 0.61 s in all, just past the end of the shrink.
    Advance(0.16f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(badge->_badge->activeSelf());
    // Ready for the view's next record.
    EXPECT_FLOAT_EQ(badge->_rt->anchoredPosition().y, -33);
    EXPECT_FLOAT_EQ(badge->_rt->localScale().x, 1);
}

TEST_F(MapSteps, TheProgressRingShowsTheLevelsProgressCappedShortOfFull) {
    OpenAtFirstBridge();
    MapLevelPooledVc* level = LevelView(4);
    auto* bar = level->_progressBar.Get();
    // The cap holds only for unfinished levels: 0.99 is drawn as 0.975 so that a gap stays
    // visible, 0.97 is below the cap and stays as it is, and exactly 1 fills the ring. Zero
    // progress hides the ring, so its fill is not compared.
    struct Row {
        float progress;
        bool shown;
        float fill;
    } rows[] = {{0.99f, true, 0.975f}, {1, true, 1}, {0.5f, true, 0.5f}, {0.97f, true, 0.97f}, {0, false, 0}};
    for (const Row& row : rows) {
        // The record is changed in place, so the view has to be told to apply it again.
        level->Data()->Progress = row.progress;
        level->ApplyState(false);
        EXPECT_EQ(bar->gameObject()->activeSelf(), row.shown) << row.progress;
        if (row.shown) { EXPECT_FLOAT_EQ(bar->_loadingBar->fillAmount(), row.fill) << row.progress; }
    }
    // The moving dot stands where the fill ends: a quarter turn clockwise from the top at 0.25.
    level->Data()->Progress = 0.25f;
    level->ApplyState(false);
    EXPECT_NEAR(bar->_dotDynamic->localRotationZ() - bar->_dotStatic->localRotationZ(), -90, 0.01f);
}

TEST_F(MapSteps, AViewReusedForALockedLevelAfterTheCurrentOneNeitherPulsesNorTakesTaps) {
    OpenAtFirstBridge();
    MapLevelPooledVc* level = LevelView(4);
    ASSERT_EQ(level->State(), MapLevelStateType::Current);
    // Time for the pulse to grow past 1.01; right after the start the scale could still be 1.
    Advance(0.3f);
    EXPECT_TRUE(level->IsPulsing());
    EXPECT_GT(level->_statesParent->localScale().x, 1.01f);
    // The record carries the map's tap handler.
    EXPECT_TRUE(level->_button->interactable());
    // The same view object is given back and then handed a level of the second stage, which is
    // locked.
    level->PooledDeactivate();
    level->PooledActivate(data().Levels[9]);
    EXPECT_EQ(level->State(), MapLevelStateType::Locked);
    EXPECT_FLOAT_EQ(level->_statesParent->localScale().x, 1);
    EXPECT_FALSE(level->IsPulsing());
    EXPECT_FALSE(level->_button->interactable());
    // The scale was already 1 straight after the reuse. Waiting again shows that the pulse was
    // really stopped: a tween left running would move the scale once more.
    Advance(0.3f);
    EXPECT_FLOAT_EQ(level->_statesParent->localScale().x, 1);
}

TEST_F(MapSteps, AStageUnlockOpensTheLockThenScrollsWhileTheMapTakesNoDrags) {
    OpenAtFirstBridge();
    MapStageBridgePooledVc* bridge = BridgeView(0);
    auto* locker = bridge->_lockerController.Get();
    const float start = scroll()->verticalNormalizedPosition();
    int calls = 0;
    map->ShowStageAnimation(0, 4, MapLevelStateType::Current, [&] { ++calls; });
    // The level has a badge: it flies off for 0.6 s before the lock starts.
    Advance(0.55f);
    EXPECT_EQ(locker->State(), LockerState::Locked);
    // Steps in frames of 0.01 s, at most 20 of them, until the lock starts. This takes up the
    // frame or so of delay after the badge, so the waits that follow have an exact starting point.
    int frames = 0;
    while (locker->State() != LockerState::Animation && frames++ < 20) engine::Engine::Frame(0.01f);
    ASSERT_EQ(locker->State(), LockerState::Animation);
    // Disabling the scroll component keeps drags out, yet the step can still move the position
    // itself, as the checks further down show.
    EXPECT_FALSE(scroll()->enabled());
    EXPECT_TRUE(map->Animator()->IsPlaying());
    // A second step while this one plays is refused and never calls back.
    int refused = 0;
    map->ShowStageAnimation(0, 4, MapLevelStateType::Current, [&] { ++refused; });
    // The scroll waits for the shackle's sideways move, 0.8 s into the lock.
    Advance(0.77f);
    EXPECT_FLOAT_EQ(scroll()->verticalNormalizedPosition(), start);
    // 0.83 s into the lock, just past the shackle's move at 0.8 s.
    Advance(0.06f);
    EXPECT_GT(scroll()->verticalNormalizedPosition(), start);
    // 1.07 s into the lock, still short of its 1.1 s; the next wait passes it.
    Advance(0.24f);
    EXPECT_EQ(locker->State(), LockerState::Animation);
    Advance(0.06f);
    // 1.1 s after it began, the lock is open and faded out.
    EXPECT_EQ(locker->State(), LockerState::Unlocked);
    EXPECT_NEAR(locker->_lockerCG->alpha(), 0, 1e-3f);
    // The open lock does not free the map yet, because the scroll is still under way.
    EXPECT_FALSE(scroll()->enabled());
    // The scroll takes 1.5 s from the shackle's move (each tween of the chain starts a frame late).
    Advance(1.1f);
    EXPECT_EQ(calls, 0);
    // 2.35 s after the lock began. The scroll is due to end at 0.8 + 1.5 = 2.3 s, and the previous
    // check stood at 2.23 s.
    Advance(0.12f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(scroll()->enabled());
    EXPECT_FALSE(map->Animator()->IsPlaying());
    // The view ends 30 units below the unlocked bridge's top, the next stage's first level current.
    const auto& record = *data().StageBridges[0];
    EXPECT_NEAR(scroll()->verticalNormalizedPosition() * Range(), record.Position.y + record.Height - 30, 0.5f);
    // The controller keeps a position of its own, which must end up equal to the scroll's, since
    // it is used when the map is laid out again.
    EXPECT_NEAR(controller()->NormalizedScrollPosition(), scroll()->verticalNormalizedPosition(), 1e-5f);
    ASSERT_NE(LevelView(5), nullptr);
    EXPECT_EQ(LevelView(5)->State(), MapLevelStateType::Current);
    EXPECT_TRUE(LevelView(5)->IsPulsing());
    EXPECT_EQ(data().Levels[4]->State, MapLevelStateType::Done);
    EXPECT_TRUE(record.IsUnlocked);
}

// An open lock plays no animation, so no shackle move comes to start the scroll. The step has to
// scroll all the same, or the map would stay disabled.
TEST_F(MapSteps, AnUnlockOfALockAlreadyOpenStillScrollsAndFreesTheMap) {
    OpenAtFirstBridge();
    // The bridge was shown again after its record turned unlocked, so its lock opened at once.
    BridgeView(0)->_lockerController->SetState(true, false);
    int calls = 0;
    map->ShowStageAnimation(0, 4, MapLevelStateType::Current, [&] { ++calls; });
    Advance(0.7f);
    EXPECT_FALSE(scroll()->enabled());
    // 2.3 s in all, enough for the badge's 0.6 s and the scroll's 1.5 s.
    Advance(1.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scroll()->enabled());
    EXPECT_FALSE(map->Animator()->IsPlaying());
}

TEST_F(MapSteps, StepsWithTheirLevelOffScreenCallBackAtOnce) {
    Open();
    // Six stages of ten levels, numbered 0 to 59 across stages. Stage 3, level 9 is therefore
    // global level 39, the last one before bridge 3.
    Show(std::vector<std::uint32_t>(6, 10), 3, 9);
    ScrollTo(0);
    ASSERT_EQ(LevelView(39), nullptr);
    int calls = 0;
    map->ShowStageAnimation(3, 39, MapLevelStateType::Current, [&] { ++calls; });
    // No frame has run since the call, so the callback has to come from within it. The bridge and
    // level records must be updated all the same, as later views are filled from them.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(map->Animator()->IsPlaying());
    EXPECT_TRUE(data().StageBridges[3]->IsUnlocked);
    EXPECT_EQ(data().Levels[40]->State, MapLevelStateType::Current);
    map->ShowLevelAnimation(40, false, MapLevelStateType::Current, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The event's last level: no level after it changes.
    map->ShowLevelAnimation(59, true, MapLevelStateType::Current, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(data().Levels[59]->State, MapLevelStateType::Done);
}

TEST_F(MapSteps, ALevelStepTurnsTheLevelDoneThenTheNextCurrent) {
    OpenAtFirstBridge();
    int calls = 0;
    // No time is advanced before the checks, so this step has to finish inside the call, unlike
    // the stage step with its lock and scroll.
    map->ShowLevelAnimation(3, false, MapLevelStateType::Current, [&] { ++calls; });
    EXPECT_EQ(LevelView(3)->State(), MapLevelStateType::Done);
    EXPECT_EQ(LevelView(4)->State(), MapLevelStateType::Current);
    EXPECT_EQ(calls, 1);
}

TEST_F(MapSteps, CloudsOfAnOpenBridgeFollowTheScrollAndALockedBridgeIgnoresIt) {
    Open();
    // The second stage is current, so bridge 0 is open and bridge 1 is still locked.
    Show({5, 5, 5}, 1, 0);
    const auto& record = *data().StageBridges[0];
    ScrollTo(record.Position.y - 300);
    engine::Engine::Frame(0.01f);
    MapStageBridgePooledVc* open = BridgeView(0);
    ASSERT_NE(open, nullptr);
    auto* clouds = open->_cloudsController.Get();
    const float view = controller()->ViewportHeight();
    // The clouds stand at 140 until the bridge is 6 % of the view below the top edge, then move
    // evenly to -72.5 at the bottom edge. Half way is (6 + 100) / 2 = 53 %, which gives -72.5 +
    // 0.5 * 212.5 = 33.75.
    struct Row {
        const char* name;
        float bottomEdge;  // where the view's bottom edge stands
        float position;
    } rows[] = {
        {"the bridge just below the view", record.Position.y + 1, -72.5f},
        {"the bridge 6 % below the top edge", record.Position.y - view + 0.06f * view, 140},
        {"the bridge at the top edge", record.Position.y - view + 1, 140},
        {"half way", record.Position.y - view + 0.53f * view, -72.5f + 0.5f * (140 + 72.5f)},
    };
    for (const Row& row : rows) {
        ScrollTo(row.bottomEdge);
        // The clouds are given a moment to reach their new place, and the comparison allows one
        // unit of difference.
        Advance(0.12f);
        EXPECT_NEAR(clouds->Position(), row.position, 1) << row.name;
        // The right cloud mirrors the left, so its x has the opposite sign.
        EXPECT_NEAR(open->_cloudsController->_cloudsRight->anchoredPosition().x, -row.position, 1) << row.name;
    }

    const auto& lockedRecord = *data().StageBridges[1];
    ScrollTo(lockedRecord.Position.y - 300);
    MapStageBridgePooledVc* locked = BridgeView(1);
    ASSERT_NE(locked, nullptr);
    // The same kind of scrolling that moves an open bridge's clouds must leave these at 140.
    for (float p : {lockedRecord.Position.y + 1, lockedRecord.Position.y - 300, lockedRecord.Position.y - 600}) {
        ScrollTo(p);
        Advance(0.12f);
        EXPECT_FLOAT_EQ(locked->_cloudsController->Position(), 140);
    }
}

TEST_F(MapSteps, CloudsOfAMapThatCannotScrollStayOpen) {
    Open();
    Show({5, 5}, 1, 0);
    // Checks for the view before reaching into it, so a bridge that is not shown fails the
    // assertion below instead of crashing.
    auto* clouds = BridgeView(0) ? BridgeView(0)->_cloudsController.Get() : nullptr;
    ASSERT_NE(clouds, nullptr);
    // Content no taller than the view: nothing to divide by.
    clouds->ApplyScrollRectValues(800, 700, 300, false);
    // Both percentages fall back to 0, and percentage 0 stands for the open place, -72.5.
    EXPECT_EQ(clouds->TopPercent(), 0);
    EXPECT_EQ(clouds->BottomPercent(), 0);
    clouds->SetPercent(0, false);
    EXPECT_FLOAT_EQ(clouds->Position(), -72.5f);
}

TEST_F(MapSteps, ALockerChangesOnlyWhenIdleAndAnAnimatedLockDoesNothing) {
    OpenAtFirstBridge();
    MapStageBridgePooledVc* bridge = BridgeView(0);
    auto* locker = bridge->_lockerController.Get();
    ASSERT_EQ(locker->State(), LockerState::Locked);
    // Asking a locked lock to lock, even with animation, changes nothing and starts nothing.
    bridge->SetState(false, true);
    EXPECT_EQ(locker->State(), LockerState::Locked);

    std::vector<StageBridgeAnimationState> steps;
    bridge->SetState(true, true, [&](StageBridgeAnimationState s) { steps.push_back(s); });
    int ignoredDone = 0;
    // A change asked for during the animation is dropped together with its callback, so a caller
    // must not wait for that callback.
    locker->SetState(false, false, nullptr, [&] { ++ignoredDone; });
    EXPECT_EQ(locker->State(), LockerState::Animation);
    // The waits stand on both sides of the shackle's move at 0.8 s: 0.79 s has only the start,
    // 0.81 s has the unlock too. At 1.11 s the lock is done and the bridge reports its own end
    // after it.
    Advance(0.79f);
    EXPECT_EQ(steps, (std::vector<StageBridgeAnimationState>{StageBridgeAnimationState::Start}));
    Advance(0.02f);
    EXPECT_EQ(steps.back(), StageBridgeAnimationState::LockerUnlock);
    EXPECT_NEAR(locker->_lockerArc->anchoredPosition().x, 30, 0.01f);
    EXPECT_NEAR(locker->_lockerArc->anchoredPosition().y, 34, 0.01f);
    Advance(0.3f);
    EXPECT_EQ(steps, (std::vector<StageBridgeAnimationState>{
                         StageBridgeAnimationState::Start, StageBridgeAnimationState::LockerUnlock,
                         StageBridgeAnimationState::LockerDone, StageBridgeAnimationState::Done}));
    EXPECT_EQ(locker->State(), LockerState::Unlocked);
    EXPECT_EQ(ignoredDone, 0);
}

TEST_F(MapSteps, ARotationDuringAnUnlockKeepsItRunningAndKeepsThePosition) {
    OpenAtFirstBridge();
    int calls = 0;
    map->ShowStageAnimation(0, 4, MapLevelStateType::Current, [&] { ++calls; });
    // The badge takes 0.6 s and the scroll begins 0.8 s later, so the rotation falls about 0.2 s
    // into the scroll.
    Advance(1.6f);
    ASSERT_TRUE(map->Animator()->IsPlaying());
    Screen(1920, 1080, false);
    Advance(0.03f);
    // Read right before the relayout, because the scroll has moved on during the last frames.
    const float before = controller()->NormalizedScrollPosition();
    map->OnOrientationChanged();
    EXPECT_FLOAT_EQ(controller()->NormalizedScrollPosition(), before);
    EXPECT_NEAR(scroll()->verticalNormalizedPosition(), before, 1e-5f);
    EXPECT_TRUE(map->Animator()->IsPlaying());
    // 3.13 s in all, past the step's expected end at about 0.6 + 0.8 + 1.5 = 2.9 s.
    Advance(1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scroll()->enabled());
    // The shown set follows the window after the relayout, to within one 60-unit step.
    const float p = controller()->NormalizedScrollPosition() * Range();
    const float view = controller()->ViewportHeight();
    for (const auto& level : data().Levels) {
        // A level up to 140 units outside the window must have a view, and one more than 260 units
        // outside must not. Between the two either answer passes, since the shown set is updated
        // in steps.
        const float y = level->Position.y;
        const bool shown = controller()->TryGetLevelVc(*level) != nullptr;
        if (y >= p - 140 && y <= p + view + 140) { EXPECT_TRUE(shown) << level->IndexGlobal; }
        if (y < p - 260 || y > p + view + 260) { EXPECT_FALSE(shown) << level->IndexGlobal; }
    }
}

}  // namespace
}  // namespace events_map::testing
