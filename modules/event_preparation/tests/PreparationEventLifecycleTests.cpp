// A configured preparation event on the test clock: from New through Wait and Active to its end,
// its merges, and the award it claims.
#include <gtest/gtest.h>

#include "modules/event_preparation/tests/PreparationEventFixture.hpp"

namespace event_preparation::testing {
namespace {

using State = PreparationEventState;

class PreparationLifecycle : public PreparationEventTest {
protected:
    const char* Name() const override { return "lifecycle"; }
    // Lists the reason of each captured lo_finish report in sending order, so comparing it with a
    // vector checks both how many reports went out and why.
    std::vector<std::string> Finishes() const {
        std::vector<std::string> reasons;
        for (const auto& sent : analytics.capture->Named("lo_finish")) reasons.push_back(sent.params["reason"]);
        return reasons;
    }
    // A start condition with the single key 1. Tests that leave this argument out, or pass
    // nullopt, get an event that starts as soon as its list arrives.
    static std::map<std::uint32_t, std::uint32_t> StartsAt(std::uint32_t localSeconds) { return {{1, localSeconds}}; }
};

TEST_F(PreparationLifecycle, WithoutConditionsItGoesFromNewThroughWaitToActiveInOneList) {
    Start();
    // Set before the list arrives, because the event takes its segment while it starts, and that
    // happens inside SetEvents.
    segments->segment = 2;
    SetEvents({MakeConfig(12, 3 * 86400)});
    PreparationEvent* ev = Event(12);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->State(), State::Active);
    EXPECT_EQ(Cached(12), State::Active);
    EXPECT_EQ(ev->EventData().StartTime(), NowSec());
    EXPECT_EQ(ev->EventData().FinishTime(), NowSec() + 3 * 86400);
    EXPECT_EQ(ev->EventData().ContentSegment(), 2u);
    EXPECT_TRUE(ev->EventData().IsSegmentSet());
    EXPECT_FALSE(ev->IsSkipped());
    // New, Wait, and an Active still waiting for its packages.
    EXPECT_EQ(States(), (std::vector<std::string>{"new", "wait", "wait"}));
    // Without a balance: stage 1, difficulty 0, the dummy strategies, no banner, no widget.
    EXPECT_EQ(ev->Stage(), 1u);
    EXPECT_EQ(ev->CurrentLevelDifficulty(), 0u);
    EXPECT_EQ(ev->LevelsStrategy().Type, LevelsStrategyType::Dummy);
    EXPECT_EQ(ev->FinishEventStrategy().Type, FinishEventStrategyType::Dummy);
    EXPECT_FALSE(ev->CanShowBanner());
    EXPECT_FALSE(ev->CanShowWidget());
}

TEST_F(PreparationLifecycle, AStartDateWaitsAndThenStartsAtThatDate) {
    Start();
    const std::uint32_t at = NowSec() + 3600;
    SetEvents({MakeConfig(5, 86400, StartsAt(at))});
    ASSERT_EQ(Event(5)->State(), State::Wait);
    Step(1800s);
    EXPECT_EQ(Event(5)->State(), State::Wait);
    Step(1900s);
    ASSERT_EQ(Event(5)->State(), State::Active);
    // The two steps add up to 3700 s, 100 s past the date. The start is still the configured
    // second and not the moment the clock step noticed it, so a late tick does not push the finish
    // back.
    EXPECT_EQ(Event(5)->EventData().StartTime(), at);
    EXPECT_EQ(Event(5)->EventData().FinishTime(), at + 86400);
}

// A start date in the past is the start: the time states follow from it at once.
TEST_F(PreparationLifecycle, AStartInThePastSkipsOrFinishesAtOnce) {
    struct Case {
        const char* name;
        // Signed 64-bit, so that NowSec() - startAgo is computed without unsigned wrap and
        // narrowed only afterwards.
        std::int64_t startAgo;
        std::uint32_t duration;
        State state;
        std::vector<std::string> finishes;
        bool removed;
    };
    // With a duration of one day, a start 2 days ago means the finish was 1 day ago and the event
    // is still shown as Finished. A start 10 days ago puts the finish 9 days back, beyond the
    // auto-hide time, so the event goes straight to Disappeared and reports "skipped".
    const Case cases[] = {
        {"running", 3600, 86400, State::Active, {}, false},
        {"ended, auto-hide ahead", 2 * 86400, 86400, State::Finished, {}, false},
        {"ended, auto-hide passed", 10 * 86400, 86400, State::Disappeared, {"skipped"}, true},
    };
    std::uint32_t id = 100;
    for (const auto& c : cases) {
        // A fresh id for each case, so that no state recorded for an earlier event can decide this
        // one.
        ++id;
        Start();
        // Emptied before SetEvents, which itself sends the "skipped" report of the last case;
        // clearing later would lose it.
        analytics.capture->sent.clear();
        SetEvents({MakeConfig(id, c.duration, StartsAt(static_cast<std::uint32_t>(NowSec() - c.startAgo)))});
        EXPECT_EQ(Cached(id), c.state) << c.name;
        EXPECT_EQ(Finishes(), c.finishes) << c.name;
        // A removed event is gone from the controller, yet its last state can still be read
        // through Cached, which is why the state above is checked there and not on the event.
        EXPECT_EQ(Event(id) == nullptr, c.removed) << c.name;
        if (PreparationEvent* ev = Event(id)) {
            EXPECT_EQ(ev->IsSkipped(), c.state != State::Active) << c.name;
            EXPECT_FALSE(ev->CanShowBanner()) << c.name;
        }
        // A skipped event never reports itself active.
        const auto states = States();
        EXPECT_EQ(std::count(states.begin(), states.end(), "active"), 0) << c.name;
        SetEvents({});
    }
}

TEST_F(PreparationLifecycle, TheFinishTimeFinishesAndTheAutoHideTimeEndsIt) {
    Start();
    SetEvents({MakeConfig(7, 86400)});
    Step(86400s + 1s);
    ASSERT_EQ(Event(7)->State(), State::Finished);
    EXPECT_EQ(Cached(7), State::Finished);
    EXPECT_EQ(controller->Ui()->PopupRequests, 1);
    // This lands 2 days and 1 s after the finish. The case above that ended exactly 1 day ago is
    // still Finished, so the auto-hide time lies between the two.
    Step(2 * 86400s);
    EXPECT_EQ(Event(7), nullptr);
    EXPECT_EQ(Cached(7), State::Disappeared);
    // The report goes out when the auto-hide time ends the event, not when it finishes: events
    // that are merely Finished have sent none, as the test of events missing from the list shows.
    EXPECT_EQ(Finishes(), std::vector<std::string>{"time"});
    // An ended event never comes back, even with a newer configuration.
    auto again = MakeConfig(7, 86400);
    again.Meta.UpdatedAtUnix = 99;
    SetEvents({again});
    EXPECT_EQ(Event(7), nullptr);
}

TEST_F(PreparationLifecycle, ARestartPastTheFinishEndsTheEventOnItsFirstList) {
    Start();
    SetEvents({MakeConfig(8, 86400)});
    Drain();
    // The clock is moved directly, not through the fixture's Step, and the restart follows at
    // once. The new controller therefore has to work out from the stored times that the finish is
    // 4 days past.
    clock.Step(std::chrono::duration_cast<QTime::Ticks>(5 * 86400s));
    Restart();
    SetEvents({MakeConfig(8, 86400)});
    EXPECT_EQ(Event(8), nullptr);
    EXPECT_EQ(Cached(8), State::Disappeared);
    // An event that was active before the restart ends with "time"; "skipped" is for one first
    // seen after its end.
    EXPECT_EQ(Finishes(), std::vector<std::string>{"time"});
}

TEST_F(PreparationLifecycle, MergesTakeTheNewConfigurationByState) {
    Start();
    SetEvents({MakeConfig(3, 5 * 86400)});
    const std::uint32_t finish = Event(3)->EventData().FinishTime();

    // Equal meta: only the configuration changes.
    SetEvents({MakeConfig(3, 5 * 86400, std::nullopt, {{1, 1}, {2, 2}})});
    EXPECT_EQ(Event(3)->Config().Awards->size(), 2u);
    EXPECT_EQ(Event(3)->EventData().FinishTime(), finish);

    // A longer duration moves the finish.
    SetEvents({MakeConfig(3, 6 * 86400)});
    // The start stays where it was, so going from 5 to 6 days moves the finish by exactly one day.
    EXPECT_EQ(Event(3)->EventData().FinishTime(), finish + 86400);

    // A duration already over finishes at once.
    Step(3600s);
    // The new finish is start + 60 s, which is 3540 s ago. That is still ahead of the auto-hide
    // time, so the event stays in the controller as Finished.
    SetEvents({MakeConfig(3, 60)});
    EXPECT_EQ(Event(3)->State(), State::Finished);

    // A waiting event takes its new start conditions.
    SetEvents({MakeConfig(3, 60), MakeConfig(4, 86400, StartsAt(NowSec() + 86400))});
    ASSERT_EQ(Event(4)->State(), State::Wait);
    auto sooner = MakeConfig(4, 86400, StartsAt(NowSec() + 60));
    sooner.Meta.UpdatedAtUnix = 2;
    SetEvents({MakeConfig(3, 60), sooner});
    // The first condition was a day away, so being Active after 120 s proves that the new one, 60
    // s ahead, replaced it.
    Step(120s);
    EXPECT_EQ(Event(4)->State(), State::Active);
}

TEST_F(PreparationLifecycle, AnEventMissingFromTheListDisappearsWithoutAFinishReport) {
    Start();
    SetEvents({MakeConfig(1, 86400), MakeConfig(2, 86400), MakeConfig(3, 86400, StartsAt(NowSec() + 5 * 86400))});
    Step(86400s + 1s);
    // 1 and 2 are Finished now, 3 still waits.
    ASSERT_EQ(Event(1)->State(), State::Finished);
    ASSERT_EQ(Event(3)->State(), State::Wait);
    SetEvents({MakeConfig(2, 86400)});
    // The state at removal decides what is recorded. A Finished event becomes Disappeared, which
    // is final, while one that was still waiting becomes DisappearedFromConfig, which lets it
    // return further down.
    EXPECT_EQ(Cached(1), State::Disappeared);
    EXPECT_EQ(Cached(3), State::DisappearedFromConfig);
    EXPECT_NE(Event(2), nullptr);
    EXPECT_TRUE(Finishes().empty());

    // An empty list: every live event goes.
    SetEvents({});
    EXPECT_EQ(Cached(2), State::Disappeared);
    EXPECT_TRUE(controller->Events().empty());

    // One that left the configuration may come back, as a new event.
    SetEvents({MakeConfig(3, 86400)});
    ASSERT_NE(Event(3), nullptr);
    EXPECT_EQ(Event(3)->State(), State::Active);
}

// A screen or routine may keep an event past its controller: dropping it then touches neither the
// gone timer keepers nor those of the next controller (which often reuse their memory).
TEST_F(PreparationLifecycle, AnEventKeptPastItsControllerLeavesTheNextControllersTimersAlone) {
    Start();
    SetEvents({MakeConfig(7, 86400)});
    // A second owner, which keeps the event alive when the next Start replaces the controller.
    std::shared_ptr<PreparationEvent> kept = controller->Events().front();
    ASSERT_EQ(kept->State(), State::Active);
    Start();
    SetEvents({MakeConfig(7, 86400)});
    // The old event is still alive here, so equal addresses could not come from reused memory; a
    // different pointer means a new event under the same id.
    ASSERT_NE(Event(7), kept.get());
    ASSERT_EQ(Event(7)->State(), State::Active);
    // Destroys the old event while the new one's finish timer is running. Both have id 7, so a
    // cancel by id that reached the new controller would leave the event below Active for good.
    kept.reset();
    Step(86400s + 1s);
    EXPECT_EQ(Event(7)->State(), State::Finished);
    Step(2 * 86400s);
    EXPECT_EQ(Event(7), nullptr);
}

TEST_F(PreparationLifecycle, TheFinishReportCarriesTheStageAndSegmentBeforeRemoval) {
    Start();
    segments->segment = 1;
    SetEvents({MakeConfig(9, 86400)});
    PreparationEvent* ev = Event(9);
    GiveBalance(*ev, MakeSegment(6, {2, 4}));
    // Index 3 lies past the first stage mark, 2, and before the second, 4, which makes it stage 2.
    ev->SetCurrentLevel(3, 0);
    ASSERT_EQ(ev->Stage(), 2u);
    // Hiding ends the event, so from here on the test reads the captured report and no longer
    // touches ev.
    ev->HideEvent(false);
    const auto finishes = analytics.capture->Named("lo_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].params["stage"], 2);
    EXPECT_EQ(finishes[0].params["segment_id"], 1);
    EXPECT_EQ(finishes[0].params["reason"], "time");
}

TEST_F(PreparationLifecycle, TheLowestValuedAwardIsClaimedTheFirstOfEqualOnes) {
    struct Case {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> awards;
        std::string claimed;
    };
    // Pairs are award id and value. The first case puts the lowest value in the middle of the
    // list; in the second, 7006 and 7007 share value 1 and the earlier one wins.
    const Case cases[] = {{{{7003, 3}, {7001, 1}, {7002, 2}}, "7001"}, {{{7005, 2}, {7006, 1}, {7007, 1}}, "7006"}};
    std::uint32_t id = 40;
    for (const auto& c : cases) {
        Start();
        analytics.capture->sent.clear();
        SetEvents({MakeConfig(++id, 86400, std::nullopt, c.awards)});
        Step(100s);
        Event(id)->ClaimAward();
        const auto claims = analytics.capture->Named("lo_reward_claim");
        ASSERT_EQ(claims.size(), 1u);
        const std::string message = claims[0].params["message"];
        EXPECT_NE(message.find(c.claimed), std::string::npos) << message;
        EXPECT_EQ(claims[0].params["time_1s"], 100);
        SetEvents({});
    }
}

TEST_F(PreparationLifecycle, TimeSinceTheStartIsZeroWhenTheClockWentBack) {
    Start();
    SetEvents({MakeConfig(50, 86400)});
    GiveBalance(*Event(50), MakeSegment(2, {1}));
    // Now is 3600 s before the start. An unsigned difference would wrap to 4294963696 s in the
    // reports instead of 0.
    clock.Step(std::chrono::duration_cast<QTime::Ticks>(-3600s));
    // The first stage mark is 1, so completing a single level already finishes a stage and sends
    // its report.
    Event(50)->LevelsStrategy().EventLevelCompleted();
    Event(50)->ClaimAward();
    const auto stages = analytics.capture->Named("lo_stage_finish");
    const auto claims = analytics.capture->Named("lo_reward_claim");
    ASSERT_EQ(stages.size(), 1u);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(stages[0].params["time_1s"], 0);
    EXPECT_EQ(claims[0].params["time_1s"], 0);
    // A running event stays running when the clock goes back.
    EXPECT_EQ(Event(50)->State(), State::Active);
}

TEST_F(PreparationLifecycle, LevelsOutsideTheListHaveNoIdAndNoDifficulty) {
    Start();
    SetEvents({MakeConfig(6, 86400)});
    PreparationEvent* ev = Event(6);
    GiveBalance(*ev, MakeSegment(5));
    // Five levels have the indices 0 to 4, so 5 is the first one outside. The index is kept as
    // given; the id and the difficulty fall back to empty and 0.
    ev->SetCurrentLevel(5, 0);
    EXPECT_EQ(ev->EventData().CurrentLevelId(), "");
    EXPECT_EQ(ev->CurrentLevelIndex(), 5);
    EXPECT_EQ(ev->CurrentLevelDifficulty(), 0u);
    ev->SetCurrentLevel(2, 0.5f);
    EXPECT_EQ(ev->EventData().CurrentLevelId(), "L3");
    EXPECT_EQ(ev->CurrentLevelDifficulty(), 3u);
}

TEST_F(PreparationLifecycle, ADurationNearTheEndOfTheStoredRangeDoesNotWrap) {
    Start();
    SetEvents({MakeConfig(11, UINT32_MAX)});
    ASSERT_NE(Event(11), nullptr);
    // The sum is held at the largest value. Wrapped, start + UINT32_MAX would be start - 1, a
    // finish already past, and the event would end at once.
    EXPECT_EQ(Event(11)->EventData().FinishTime(), UINT32_MAX);
    EXPECT_EQ(Event(11)->State(), State::Active);
}

}  // namespace
}  // namespace event_preparation::testing
