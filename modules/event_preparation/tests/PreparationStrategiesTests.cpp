// The finish and levels strategies: which the balance picks, the progress rule, the win and the
// finish popups' ends.
#include <gtest/gtest.h>

#include "modules/event_preparation/tests/PreparationEventFixture.hpp"

namespace event_preparation::testing {
namespace {

using State = PreparationEventState;

// Adds a shortcut to a running event with a chosen balance, and counters over the captured
// analytics. Most tests here drive the strategies directly and read the outcome from the event's
// state and from what was sent.
class PreparationStrategies : public PreparationEventTest {
protected:
    const char* Name() const override { return "strategies"; }
    PreparationEvent& Running(std::uint32_t id, SegmentBalance segment, EventBalance balance = MakeBalance()) {
        // The controller starts on the first call only, so a test can ask for several events in
        // turn. Each call passes a list with just the new event, which lasts three days.
        if (!controller) Start();
        SetEvents({MakeConfig(id, 3 * 86400)});
        PreparationEvent* ev = Event(id);
        EXPECT_NE(ev, nullptr);
        GiveBalance(*ev, std::move(segment), balance);
        return *ev;
    }
    std::size_t Sent(const char* name) const { return analytics.capture->Named(name).size(); }
    std::vector<std::string> Finishes() const {
        std::vector<std::string> reasons;
        // Reasons stay in sending order and pile up over the whole test, so later checks in a test
        // list the earlier finishes too.
        for (const auto& sent : analytics.capture->Named("lo_finish")) reasons.push_back(sent.params["reason"]);
        return reasons;
    }
};

TEST_F(PreparationStrategies, TheBalanceChoosesTheStrategies) {
    struct Case {
        std::uint8_t levelsMode, finishMode;
        LevelsStrategyType levels;
        FinishEventStrategyType finish;
    };
    // Levels mode 0 gives the event's own levels and 1 any level. Finish mode 0 ends by time and
    // win, while 1 and 2 both end by time only.
    const Case cases[] = {
        {0, 0, LevelsStrategyType::EventLevels, FinishEventStrategyType::ByTimeAndWin},
        {1, 0, LevelsStrategyType::AnyLevel, FinishEventStrategyType::ByTimeAndWin},
        {0, 1, LevelsStrategyType::EventLevels, FinishEventStrategyType::ByTime},
        {1, 2, LevelsStrategyType::AnyLevel, FinishEventStrategyType::ByTime},
    };
    std::uint32_t id = 0;
    for (const auto& c : cases) {
        // A new id for each row gives each balance an event of its own, with no strategies left
        // from the row before.
        auto& ev = Running(++id, MakeSegment(3), MakeBalance(c.levelsMode, c.finishMode));
        EXPECT_EQ(ev.LevelsStrategy().Type, c.levels) << id;
        EXPECT_EQ(ev.FinishEventStrategy().Type, c.finish) << id;
        // The same choice again keeps the objects.
        const auto* kept = &ev.LevelsStrategy();
        // Addresses are compared because a new object of the same type would pass the type check
        // above.
        ev.SetLevelsStrategy();
        EXPECT_EQ(&ev.LevelsStrategy(), kept);
    }
}

TEST_F(PreparationStrategies, CompletedLevelsWalkTheListThenWinCompleteAndClaim) {
    // Three levels, with level 1 closing the first group. The index starts at 0, so two
    // completions give 1 and 2, and the third finds the last level and wins.
    auto& ev = Running(1, MakeSegment(3, {1}));
    std::vector<std::int32_t> indices;
    for (int i = 0; i < 2; ++i) {
        ev.LevelsStrategy().EventLevelCompleted();
        indices.push_back(ev.CurrentLevelIndex());
    }
    EXPECT_EQ(indices, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ev.State(), State::Active);
    EXPECT_FALSE(ev.EventData().IsWin());
    ev.LevelsStrategy().EventLevelCompleted();
    EXPECT_TRUE(ev.EventData().IsWin());
    // A single completion does all of this: it sets the win, moves Active to Completed, asks for
    // the widget animation and sends the claim.
    EXPECT_EQ(ev.State(), State::Completed);
    EXPECT_TRUE(ev.EventData().NeedWidgetAnimation());
    EXPECT_EQ(Sent("lo_reward_claim"), 1u);
    // Levels 1 and 3 close a group.
    const auto stages = analytics.capture->Named("lo_stage_finish");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].params["level_num"], 1);
    EXPECT_EQ(stages[1].params["level_num"], 3);
    EXPECT_EQ(stages[1].params["stage"], 2);
    // A last level completed again in Completed changes no state.
    ev.LevelsStrategy().EventLevelCompleted();
    // The state is the only thing checked after the extra completion; the claim count above was
    // taken before it.
    EXPECT_EQ(ev.State(), State::Completed);
}

TEST_F(PreparationStrategies, AnUnresolvedPositionDoesNothingAndOnePastTheListWins) {
    struct Case {
        const char* name;
        std::int32_t index;
        std::string id;
        bool win;
        std::int32_t after;
    };
    // The segment has four levels, so index 3 is the last one. An index of -1 stands for a saved
    // level id that is not in the list, and it must not be taken for a win.
    const Case cases[] = {
        {"unresolved", -1, "missing", false, -1},
        {"past the list", 7, "", true, 7},
        {"last", 3, "L4", true, 3},
    };
    std::uint32_t id = 10;
    for (const auto& c : cases) {
        auto& ev = Running(++id, MakeSegment(4));
        ev.SetCurrentLevel(c.index, c.id, 0.25f);
        ev.LevelsStrategy().EventLevelCompleted();
        EXPECT_EQ(ev.EventData().IsWin(), c.win) << c.name;
        // A win leaves the index where it was: completing at 3 keeps 3 and does not move on to 4.
        EXPECT_EQ(ev.CurrentLevelIndex(), c.after) << c.name;
        EXPECT_EQ(ev.State(), c.win ? State::Completed : State::Active) << c.name;
    }
}

TEST_F(PreparationStrategies, ThePlayRequestOfEventLevelsNamesTheCurrentLevel) {
    struct Case {
        std::int32_t index;
        std::string levelId;
        std::uint32_t difficulty, levelNum;
    };
    // The level number is the index plus one: index 2 gives L3 and number 3. Index 4 is past the
    // four levels, so the id is empty and the difficulty 0 while the number is still 5; index -1
    // gives number 0.
    const Case cases[] = {{0, "L1", 1, 1}, {2, "L3", 3, 3}, {4, "", 0, 5}, {-1, "", 0, 0}};
    auto& ev = Running(3, MakeSegment(4));
    std::vector<events_core::EventPlayRequest> requests;
    auto connection =
        controller->Levels()->RequestLevelStart.Connect([&](const auto& request) { requests.push_back(request); });
    for (const auto& c : cases) {
        // Builds the id that belongs to the index: 2 becomes L3, 4 becomes an empty id, and -1
        // gets an id that the segment does not hold.
        ev.SetCurrentLevel(c.index, c.index == -1 ? "gone" : (c.index < 4 ? "L" + std::to_string(c.index + 1) : ""),
                           0.5f);
        ev.LevelsStrategy().RequestLevel({});
        ASSERT_FALSE(requests.empty());
        const auto& r = requests.back();
        EXPECT_EQ(r.EventType, 101u);
        EXPECT_EQ(r.EventId, 3u);
        EXPECT_EQ(r.LevelMode, events_core::EventLevelMode::Self);
        // The fallback tells an absent id from an empty one: the rows without a level expect an id
        // that is present but empty.
        EXPECT_EQ(r.LevelId.value_or("?"), c.levelId) << c.index;
        EXPECT_EQ(r.Difficulty, c.difficulty) << c.index;
        EXPECT_EQ(r.LevelNum, c.levelNum) << c.index;
        EXPECT_FLOAT_EQ(r.Progress, 0.5f);
    }
    // Progress is saved and cleared on the current level.
    ev.SetCurrentLevel(1, 0.0f);
    ev.LevelsStrategy().EventLevelProgressChanged(0.75f);
    EXPECT_FLOAT_EQ(ev.EventData().CurrentLevelProgress(), 0.75f);
    // Clearing drops only the progress within the level, here 0.75 to 0; the player stays at index
    // 1.
    ev.LevelsStrategy().ClearEventsLevelsProgress(true);
    EXPECT_FLOAT_EQ(ev.EventData().CurrentLevelProgress(), 0.0f);
    EXPECT_EQ(ev.CurrentLevelIndex(), 1);
}

TEST_F(PreparationStrategies, AnyLevelCountsCountedModesOnlyAndRepeatsTheClaimAfterCompleted) {
    // Levels mode 1 selects the any-level strategy, and two counted wins complete this segment.
    auto& ev = Running(4, MakeSegment(2, {}, false), MakeBalance(1));
    auto anyLevels = controller->GetFeature<events_core::IEventTypeFeatureAnyLevels>();
    ASSERT_NE(anyLevels, nullptr);
    // Game mode 1 is not counted; a loss never counts.
    anyLevels->AnyLevelCompleted(std::string("x"), 1, 0);
    // Mode 0 is a counted mode, so this call shows that it is the loss itself that is ignored.
    anyLevels->AnyLevelLose(std::string("x"), 0, 0);
    EXPECT_EQ(ev.CurrentLevelIndex(), 0);
    anyLevels->AnyLevelCompleted(std::string("x"), 0, 0);
    EXPECT_EQ(ev.CurrentLevelIndex(), 1);
    // Mode 2 counts as well, and a win without a level id is enough. It is the second counted win,
    // so the event completes.
    anyLevels->AnyLevelCompleted(std::nullopt, 2, 0);
    EXPECT_EQ(ev.State(), State::Completed);
    EXPECT_EQ(Sent("lo_reward_claim"), 1u);
    // In Completed a further counted win leaves the state alone but sends the claim again, which
    // takes the count from 1 to 2.
    anyLevels->AnyLevelCompleted(std::nullopt, 0, 0);
    EXPECT_EQ(ev.State(), State::Completed);
    EXPECT_EQ(Sent("lo_reward_claim"), 2u);
    // Event levels do not count as any level.
    ev.LevelsStrategy().EventLevelCompleted();
    EXPECT_EQ(Sent("lo_reward_claim"), 2u);
    // The any-level play request asks for any level.
    std::optional<events_core::EventPlayRequest> request;
    auto connection = controller->Levels()->RequestLevelStart.Connect([&](const auto& r) { request = r; });
    ev.LevelsStrategy().RequestLevel({});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->LevelMode, events_core::EventLevelMode::Any);
    // There is no list position to name in this mode, so the number stays 0.
    EXPECT_EQ(request->LevelNum, 0u);
}

TEST_F(PreparationStrategies, TheLastLevelInFinishedWinsButStaysFinished) {
    auto& ev = Running(5, MakeSegment(1));
    // One second past the three days that Running gives the event, so it is Finished without a
    // win.
    Step(3 * 86400s + 1s);
    ASSERT_EQ(ev.State(), State::Finished);
    ev.LevelsStrategy().EventLevelCompleted();
    EXPECT_TRUE(ev.EventData().IsWin());
    // The win is recorded and the claim sent, but the state must not go back from Finished to
    // Completed.
    EXPECT_EQ(ev.State(), State::Finished);
    EXPECT_EQ(Sent("lo_reward_claim"), 1u);
}

TEST_F(PreparationStrategies, TheFinishPopupsEndTheEventByStrategy) {
    // ByTimeAndWin: a win popup the screen cannot show ends the event with "win".
    auto& a = Running(6, MakeSegment(1));
    // The segment has a single level, so one completion wins the event.
    a.LevelsStrategy().EventLevelCompleted();
    EXPECT_FALSE(a.TryShowFinishWinPopup({}));
    // The state is read by id and not through the reference, since the event has just ended.
    EXPECT_EQ(Cached(6), State::Disappeared);
    EXPECT_EQ(Finishes(), std::vector<std::string>{"win"});

    // ByTime: the won event stays Completed until its time runs out; it still ends as "win".
    auto& b = Running(7, MakeSegment(1), MakeBalance(0, 1));
    b.LevelsStrategy().EventLevelCompleted();
    EXPECT_FALSE(b.TryShowFinishWinPopup({}));
    // The same refused popup ends nothing under this strategy, as a win alone is no reason to
    // finish.
    EXPECT_EQ(b.State(), State::Completed);
    b.FinishLosePopupOpened();
    EXPECT_TRUE(b.EventData().IsBannerHidden());
    EXPECT_TRUE(b.EventData().NeedSkipFinishPopup());
    // Opening only sets the two flags; closing is what sends the finish. The reason is still win
    // because the event was won earlier, whichever popup closed it.
    b.FinishLosePopupClosed();
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"win", "win"}));

    // A lose popup for a Finished event the player never saw ends it with "time".
    auto& c = Running(8, MakeSegment(2));
    // Moves the clock past the finish of event 8, which has no completed level.
    Step(3 * 86400s + 1s);
    ASSERT_EQ(c.State(), State::Finished);
    EXPECT_FALSE(c.TryShowFinishLosePopup({}));
    EXPECT_EQ(Cached(8), State::Disappeared);
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"win", "win", "time"}));
}

TEST_F(PreparationStrategies, WithoutAFinishTimeNothingIsFinishedByTime) {
    Start();
    // The start lies 999 seconds ahead, so the event waits and has no finish time yet.
    SetEvents({MakeConfig(9, 86400, std::map<std::uint32_t, std::uint32_t>{{1, NowSec() + 999}})});
    auto& strategy = Event(9)->FinishEventStrategy();
    EXPECT_EQ(Event(9)->EventData().FinishTime(), 0u);
    // A finish time of 0 means not known. Compared with the clock as a plain time it would lie far
    // in the past and end the event at once.
    EXPECT_FALSE(strategy.IsFinishedByTime());
    EXPECT_FALSE(strategy.IsAutoFinishedByTime());
    EXPECT_EQ(strategy.AutoFinishDateTime(), events_core::DateTimeExt::Zero());
    EXPECT_FALSE(Event(9)->TryShowFinishLosePopup({}));
    // In contrast to a Finished event, a refused lose popup here must not end the event.
    EXPECT_EQ(Event(9)->State(), State::Wait);
}

}  // namespace
}  // namespace event_preparation::testing
