/*
 * Checks when the rate prompt is due and why it is refused, by feeding success, failure and
 * showing events to the logic controller. Remote values are laid over the asset's defaults, the
 * clock and the native crash and ANR moments are faked, and the record on disk carries the
 * counters and the last prompt's time from one controller to the next. NeedShowRateUs keeps its
 * answer, so a test clears the cache before asking about a changed state. LastFailedReasons then
 * tells which conditions refused.
 */
#include "base/Exceptions.hpp"
#include "modules/rateus/tests/RateUsTestSupport.hpp"

namespace rateus::testing {
namespace {

using Reason = RateUsAnalytics::RateFailedReason;
using Reasons = std::vector<Reason>;

class Decision : public RateUsFixture {
protected:
    // Wins one level after another up to `last`, showing the prompt whenever it is due; the success
    // counts at which it was.
    static std::vector<std::int32_t> DueAt(RateUsLogicController& logic, std::int32_t last) {
        std::vector<std::int32_t> due;
        // Ask, then report the showing, then clear: the showing moves the schedule on, and an
        // answer kept from this level would otherwise be given again for the next. The loop ends
        // by the success count, not by the number of showings.
        while (logic.SuccessCounter() < last) {
            logic.RegisterEvent(RateEventType::Success);
            if (logic.NeedShowRateUs().Result) {
                due.push_back(logic.SuccessCounter());
                logic.RegisterEvent(RateEventType::ShowingRateUs);
            }
            logic.ClearCachedResponse();
        }
        return due;
    }
    static RateUsConfig Defaults(std::vector<std::int32_t> impressions = {}, std::int32_t interval = 0) {
        RateUsConfig defaults;
        defaults.Impressions = std::move(impressions);
        defaults.Interval = interval;
        return defaults;
    }
};

TEST_F(Decision, TheScheduleWalksTheSortedListThenTheInterval) {
    struct Case {
        const char* remote;
        RateUsConfig defaults;
        std::vector<std::int32_t> due;
    };
    // After the list, the interval is added to the last showing: 25 + 20 = 45, then 65; 85 lies
    // past the 70 levels played. A list with one bad item is dropped whole for the asset's: 3,x
    // gives 4, 8, then 8 + 30 = 38 and 68, with no showing at 3. An empty item and a number too
    // large for 32 bits count as bad. A remote interval of 0 overrides the asset's 5 and means no
    // repeats, and -3 repeats nothing either.
    const Case cases[] = {
        {R"({"rate_us_impression":"3,10,25","rate_us_interval":20})", Defaults(), {3, 10, 25, 45, 65}},
        {R"({"rate_us_impression":"25,3,10","rate_us_interval":20})", Defaults(), {3, 10, 25, 45, 65}},
        {R"({"rate_us_impression":" 3 , +10,25 ","rate_us_interval":20})", Defaults(), {3, 10, 25, 45, 65}},
        {R"({"rate_us_impression":"3,x"})", Defaults({8, 4}, 30), {4, 8, 38, 68}},
        {R"({"rate_us_impression":"3,,10"})", Defaults({4}), {4}},
        {R"({"rate_us_impression":"3,99999999999"})", Defaults({4}), {4}},
        {R"({"rate_us_impression":""})", Defaults({6}), {6}},
        {R"({})", Defaults({12, 2}), {2, 12}},
        {R"({"rate_us_interval":0})", Defaults({1}, 5), {1}},
        {R"({"rate_us_interval":-3,"rate_us_impression":"2"})", Defaults(), {2}},
        {R"({})", Defaults(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // The record outlives a controller, so it is removed before the next one is built;
        // otherwise the success count of 70 would carry over and the loop would not run.
        std::filesystem::remove_all(RecordFolder());
        config->SetConfigJson(c.remote);
        auto logic = Logic(c.defaults);
        EXPECT_EQ(DueAt(*logic, 70), c.due);
    }
}

TEST_F(Decision, TheEnabledFlagAndTheFirstGate) {
    struct Case {
        const char* remote;
        bool assetEnabled;
        bool enabled;
    };
    // A positive number turns the prompt on over a disabled asset, and 0 or -5 turns it off over
    // an enabled one. The text "on" is no number and does not turn it on.
    const Case cases[] = {
        {R"({})", true, true},
        {R"({})", false, false},
        {R"({"rate_us_enabled":0})", true, false},
        {R"({"rate_us_enabled":-5})", true, false},
        {R"({"rate_us_enabled":1})", false, true},
        {R"({"rate_us_enabled":7})", false, true},
        {R"({"rate_us_enabled":"on"})", false, false},
        {R"({"rate_us_enabled":-2147483648})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        config->SetConfigJson(c.remote);
        RateUsConfig defaults = Defaults({1});
        defaults.IsEnabled = c.assetEnabled;
        auto logic = Logic(defaults);
        const RateUsConfig read = logic->GetConfigFromNative();
        EXPECT_EQ(read.IsEnabled, c.enabled);
        EXPECT_EQ(logic->CanShowRateUs(read), c.enabled);
    }

    auto logic = Logic(Defaults({1}));
    const RateUsConfig enabled = logic->GetConfigFromNative();
    // The same enabled config is passed throughout, so a refusal here comes from the gate's own
    // state: no network, or a prompt already rated.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(logic->CanShowRateUs(enabled));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(logic->CanShowRateUs(enabled));
    logic->SetAsRated();
    EXPECT_FALSE(logic->CanShowRateUs(enabled));
    EXPECT_TRUE(Stored().IsAlreadyRated);
}

TEST_F(Decision, RemoteValuesOverTheAssetAndTheAssetBeforeTheyArrive) {
    RateUsConfig defaults = Defaults({5}, 4);
    defaults.Mode = RateUsConfig::RateUsMode::FilteredRate;
    defaults.CustomSortingOrder = 3;
    auto notYet = std::make_shared<wrappers::testing::FakeConfigController>();
    auto early = std::make_unique<RateUsLogicController>(prefs, notYet, native, defaults, json, Wrapper());
    RateUsConfig expected = defaults;
    // The asset's values pass through unchanged except this one, which reads as 0 as long as no
    // remote value has come.
    expected.PrevLevelCounted = 0;
    EXPECT_EQ(early->GetConfigFromNative(), expected);

    config->SetConfigJson(R"({"rate_us_interval":9,"rate_us_prev_level_counted":2,"rate_us_actual_level_error":-1,
        "rate_us_prev_level_error":3,"rate_us_days_after_rate":4,"rate_us_days_after_crash":5,
        "rate_us_days_after_anr":6,"rate_us_custom_ui":7,"rate_us_no_button_mode":2,"rate_us_interval_typo":1})");
    auto logic = Logic(defaults);
    const RateUsConfig read = logic->GetConfigFromNative();
    EXPECT_EQ(read.Interval, 9);
    EXPECT_EQ(read.PrevLevelCounted, 2);
    EXPECT_EQ(read.ActualLevelError, -1);
    EXPECT_EQ(read.PrevLevelError, 3);
    EXPECT_EQ(read.DaysAfterRate, 4);
    EXPECT_EQ(read.DaysAfterCrash, 5);
    EXPECT_EQ(read.DaysAfterAnr, 6);
    EXPECT_EQ(static_cast<int>(read.Mode), 7);
    EXPECT_EQ(read.NoButtonMode, RateUsConfig::RateUsNoButtonMode::OpenFeedbackPopup);
    EXPECT_EQ(read.CustomSortingOrder, 3) << "never read remotely";
}

TEST_F(Decision, CountersFollowTheCountedLevelsAndKeepTheirPlaces) {
    auto logic = Logic(Defaults());
    struct Step {
        std::int32_t prevLevelCounted;
        std::vector<std::int32_t> counters;
    };
    config->SetConfigJson(R"({"rate_us_prev_level_counted":3})");
    // Reading the config sizes the counter list, here to 3 + 2 = 5 places; in a shorter list the
    // failures of the oldest levels would be pushed out.
    logic->GetConfigFromNative();
    // 1 failure on level 1, 2 on level 2, 3 on level 3, and 1 on the level in progress.
    for (int level = 1; level <= 3; ++level) {
        for (int f = 0; f < level; ++f) logic->RegisterEvent(RateEventType::Failure);
        logic->RegisterEvent(RateEventType::Success);
    }
    logic->RegisterEvent(RateEventType::Failure);
    // Place 0 is the level in progress, place 1 the last one won, and so on back. A success shifts
    // the list: [1,0,0,0,0] becomes [0,1,0,0,0], level two ends as [0,2,1,0,0], level three as
    // [0,3,2,1,0], and the last failure makes it [1,3,2,1,0].
    EXPECT_EQ(logic->FailedCounter(), (std::vector<std::int32_t>{1, 3, 2, 1, 0}));
    // The steps run on one record, so their order matters. The list has the counted levels plus 2
    // places, and a negative number counts as 0. Growing adds zeros at the end, shrinking cuts the
    // oldest, and what was cut is gone: after -4, going back to 1 gives {1, 3, 0}, not {1, 3, 2}.
    // The empty list marks the case checked by size.
    const Step steps[] = {
        {5, {1, 3, 2, 1, 0, 0, 0}}, {1, {1, 3, 2}}, {-4, {1, 3}}, {1, {1, 3, 0}}, {70000, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.prevLevelCounted);
        config->SetValue("rate_us_prev_level_counted", step.prevLevelCounted);
        logic->GetConfigFromNative();
        if (step.counters.empty()) {
            EXPECT_EQ(logic->FailedCounter().size(), 65535u) << "the most the record can hold";
            EXPECT_EQ(logic->FailedCounter()[1], 3);
        } else {
            EXPECT_EQ(logic->FailedCounter(), step.counters);
        }
        EXPECT_EQ(Stored().RateLevelFail, logic->FailedCounter()) << "every read writes the record";
    }
}

TEST_F(Decision, LevelFailuresRefuseUntilCleanLevelsPushThemOut) {
    config->SetConfigJson(R"({"rate_us_impression":"1","rate_us_interval":1,"rate_us_prev_level_counted":1,
        "rate_us_actual_level_error":0,"rate_us_prev_level_error":0})");
    auto logic = Logic();
    logic->RegisterEvent(RateEventType::Failure);
    logic->RegisterEvent(RateEventType::Success);
    struct Check {
        Reasons reasons;
    };
    // The failure sits in place 1 at first, [0,1,0], and breaks the last level's allowance of 0. A
    // clean win moves it to place 2, [0,0,1], the previous level's, and another pushes it out, so
    // the prompt is due on the third pass.
    const Check checks[] = {{{Reason::level_failed}}, {{Reason::previous_level_failed}}, {{}}};
    for (const Check& check : checks) {
        const bool due = logic->NeedShowRateUs().Result;
        EXPECT_EQ(logic->LastFailedReasons(), check.reasons);
        EXPECT_EQ(due, check.reasons.empty());
        logic->ClearCachedResponse();
        logic->RegisterEvent(RateEventType::Success);
    }

    // A negative allowance turns its check off.
    config->SetConfigJson(R"({"rate_us_impression":"1","rate_us_prev_level_counted":1,"rate_us_actual_level_error":-1,
        "rate_us_prev_level_error":-1})");
    // Five failures, then two wins: the second win moves the 5 into the previous level's place,
    // where an allowance of 0 would refuse.
    for (int i = 0; i < 5; ++i) logic->RegisterEvent(RateEventType::Failure);
    logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::Success);
    EXPECT_TRUE(logic->NeedShowRateUs().Result);
}

TEST_F(Decision, CrashAnrAndPromptWaitsLastTheirDaysFromTheEvent) {
    using std::chrono::hours;
    struct Case {
        const char* name;
        const char* remote;
        void (*arrange)(FakeNativeProvider&, RateUsLogicController&);
        Reason reason;
    };
    const Case cases[] = {
        {"crash", R"({"rate_us_impression":"0","rate_us_days_after_crash":3})",
         [](FakeNativeProvider& n, RateUsLogicController&) { n.lastCrash = QTime::UtcNow() - hours(48); },
         Reason::crash},
        {"anr", R"({"rate_us_impression":"0","rate_us_days_after_anr":3})",
         [](FakeNativeProvider& n, RateUsLogicController&) { n.lastAnr = QTime::UtcNow() - hours(48); }, Reason::anr},
        {"prompt", R"({"rate_us_impression":"0","rate_us_interval":1,"rate_us_days_after_rate":3})",
         [](FakeNativeProvider&, RateUsLogicController& logic) {
             logic.RegisterEvent(RateEventType::ShowingRateUsWithoutModule);
         },
         Reason::days_after_rate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(RecordFolder());
        clock.Set(kStart);
        native->lastCrash.reset();
        native->lastAnr.reset();
        config->SetConfigJson(c.remote);
        auto logic = Logic();
        logic->RegisterEvent(RateEventType::Success);
        const bool fromNow = c.reason == Reason::days_after_rate;
        c.arrange(*native, *logic);
        // 3 days after the event: 72 h from a prompt shown now, 24 h from an event 48 h ago.
        const auto left = fromNow ? hours(72) : hours(24);
        // One second before the end still refuses; the later step of two seconds lands one second
        // past it.
        clock.Step(left - std::chrono::seconds(1));
        EXPECT_FALSE(logic->NeedShowRateUs().Result);
        EXPECT_EQ(logic->LastFailedReasons(), Reasons{c.reason});
        logic->ClearCachedResponse();
        clock.Step(std::chrono::seconds(2));
        EXPECT_TRUE(logic->NeedShowRateUs().Result);
        EXPECT_TRUE(logic->LastFailedReasons().empty());
    }
}

TEST_F(Decision, NoKnownEventAndNoDaysMeanNoWait) {
    config->SetConfigJson(R"({"rate_us_impression":"0","rate_us_days_after_crash":3,"rate_us_days_after_anr":0,
        "rate_us_days_after_rate":-1})");
    auto logic = Logic();
    // Shown this very moment, but with -1 days no wait follows; the ANR an hour ago is ignored in
    // the same way because its days are 0.
    logic->RegisterEvent(RateEventType::ShowingRateUsWithoutModule);
    native->lastAnr = QTime::UtcNow() - std::chrono::hours(1);
    EXPECT_TRUE(logic->NeedShowRateUs().Result) << "the device utilities answer -1 when they know of no crash";

    // The spans of the platform's answer.
    EXPECT_EQ(NativeRateUsProviderMock::Span(-1), QTime::Ticks::zero());
    EXPECT_EQ(NativeRateUsProviderMock::Span(0), QTime::Ticks::zero());
    EXPECT_EQ(NativeRateUsProviderMock::Span(90), std::chrono::seconds(90));
    EXPECT_GT(NativeRateUsProviderMock::Span(INT64_MAX), QTime::Ticks::zero());
}

// The prompt's moment is kept as an instant: a change of zone moves neither the wait nor the
// stored value.
TEST_F(Decision, ThePromptWaitIsTheSameInstantInAnotherZone) {
    clock.SetUtcOffset(std::chrono::hours(2));
    config->SetConfigJson(R"({"rate_us_impression":"0","rate_us_days_after_rate":1})");
    {
        auto logic = Logic();
        logic->RegisterEvent(RateEventType::ShowingRateUsWithoutModule);
    }
    clock.SetUtcOffset(std::chrono::hours(-5));
    // Going from +2 to -5 sets the local clock back 7 hours. By the wall clock 16 hours have
    // passed here and 18 after the next step, so a wait reckoned in local time would still refuse
    // at 25 real hours.
    clock.Step(std::chrono::hours(23));
    auto logic = Logic();
    logic->RegisterEvent(RateEventType::Success);
    EXPECT_FALSE(logic->NeedShowRateUs().Result);
    EXPECT_EQ(logic->LastFailedReasons(), Reasons{Reason::days_after_rate});
    logic->ClearCachedResponse();
    clock.Step(std::chrono::hours(2));
    EXPECT_TRUE(logic->NeedShowRateUs().Result);
}

TEST_F(Decision, EveryFailingConditionIsReportedInCheckOrder) {
    config->SetConfigJson(R"({"rate_us_impression":"0","rate_us_prev_level_counted":1,"rate_us_days_after_anr":1,
        "rate_us_days_after_crash":1,"rate_us_days_after_rate":1,"rate_us_actual_level_error":0,"rate_us_prev_level_error":0})");
    auto logic = Logic();
    // Two levels with one failure each leave [0,1,1], which breaks both allowances of 0. The
    // prompt, crash and ANR are all less than a day old. The check does not stop at the first
    // refusal, and comparing the vectors pins the order as well.
    logic->RegisterEvent(RateEventType::Failure);
    logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::Failure);
    logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::ShowingRateUsWithoutModule);
    native->lastCrash = native->lastAnr = QTime::UtcNow() - std::chrono::hours(1);
    clock.Step(std::chrono::minutes(1));
    EXPECT_FALSE(logic->NeedShowRateUs().Result);
    EXPECT_EQ(logic->LastFailedReasons(), (Reasons{Reason::anr, Reason::crash, Reason::days_after_rate,
                                                   Reason::level_failed, Reason::previous_level_failed}));
}

TEST_F(Decision, CachedAnswersAndTheFirstGate) {
    config->SetConfigJson(R"({"rate_us_impression":"1","rate_us_days_after_crash":2})");
    auto logic = Logic();
    logic->RegisterEvent(RateEventType::Success);
    native->lastCrash = QTime::UtcNow() - std::chrono::hours(1);
    EXPECT_FALSE(logic->NeedShowRateUs().Result);

    // A kept refusal stands after its cause has gone, until the cache is cleared.
    native->lastCrash.reset();
    EXPECT_FALSE(logic->NeedShowRateUs().Result);
    logic->ClearCachedResponse();
    const auto yes = logic->NeedShowRateUs();
    EXPECT_TRUE(yes.Result);
    EXPECT_EQ(yes.Config.Impressions, (std::vector<std::int32_t>{1}));

    // A kept yes is decided afresh once the gate refuses; an offline refusal leaves the reasons of
    // the last conditions check in place.
    native->lastCrash = QTime::UtcNow() - std::chrono::hours(1);
    logic->ClearCachedResponse();
    EXPECT_FALSE(logic->NeedShowRateUs().Result);
    native->lastCrash.reset();
    logic->ClearCachedResponse();
    EXPECT_TRUE(logic->NeedShowRateUs().Result);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The accessor returns a changeable reference. The yes left the list empty, so a planted
    // reason shows whether the offline refusal touches it. The cache must stay uncleared here, for
    // the kept yes is what the gate has to override.
    logic->LastFailedReasons() = {Reason::crash};
    EXPECT_FALSE(logic->NeedShowRateUs().Result);
    EXPECT_EQ(logic->LastFailedReasons(), Reasons{Reason::crash});
}

TEST_F(Decision, ShowsMoveTheScheduleOnlyWhenTheyWereDue) {
    config->SetConfigJson(R"({"rate_us_impression":"2","rate_us_interval":3,"rate_us_days_after_rate":0})");
    auto logic = Logic();
    logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::ShowingRateUs);
    // One success is short of the 2 in the list, so the showing changes nothing: index, last
    // showing and time stay 0.
    EXPECT_EQ(Stored(), (RateUsData{1, false, 0, 0, std::vector<std::int32_t>{0, 0}, 0, std::string()}));
    logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::ShowingRateUs);
    const RateUsData shown = Stored();
    // At two successes the entry is used up: the index moves past it and the count of the showing
    // is kept, from which the interval of 3 is reckoned, 2 + 3 = 5.
    EXPECT_EQ(shown.ActualImpressionIndex, 1);
    EXPECT_EQ(shown.LastShowSuccess, 2);
    EXPECT_EQ(shown.TimeAfterShowingRate, core::DateTime::FromLocal(QTime::Now()).ToBinary());

    clock.Step(std::chrono::hours(1));
    logic->RegisterEvent(RateEventType::ShowingRateUs);
    EXPECT_EQ(Stored(), shown) << "not due by the interval yet";
    for (int i = 0; i < 3; ++i) logic->RegisterEvent(RateEventType::Success);
    logic->RegisterEvent(RateEventType::ShowingRateUs);
    EXPECT_EQ(Stored().ActualImpressionIndex, 1) << "the interval moves no index";
    EXPECT_EQ(Stored().LastShowSuccess, 5);

    EXPECT_THROW(logic->RegisterEvent(static_cast<RateEventType>(9)), base::ArgumentOutOfRangeException);
}

// A record written by anyone: the largest counts saturate, and a stored moment that is no date
// means no wait.
TEST_F(Decision, HostileRecordValuesNeitherWrapNorCrash) {
    {
        auto writer = Wrapper();
        writer->SetNewData(RateUsData{INT32_MAX, false, -3, INT32_MIN, std::vector<std::int32_t>{INT32_MAX, 0},
                                      static_cast<std::int64_t>(~0ull), std::string("xx")});
        ASSERT_TRUE(writer->Write().IsSuccess());
    }
    config->SetConfigJson(R"({"rate_us_impression":"1","rate_us_interval":1,"rate_us_days_after_rate":5,
        "rate_us_actual_level_error":-1,"rate_us_prev_level_error":-1})");
    auto logic = Logic();
    logic->RegisterEvent(RateEventType::Failure);
    logic->RegisterEvent(RateEventType::Success);
    // Adding one to INT32_MAX would overflow, which is undefined for signed numbers, so both
    // counters stay at the top. The win then shifts the failures from place 0 to place 1.
    EXPECT_EQ(logic->SuccessCounter(), INT32_MAX);
    EXPECT_EQ(logic->FailedCounter(), (std::vector<std::int32_t>{0, INT32_MAX}));
    // With the list used up the interval decides. INT32_MAX less the stored INT32_MIN is
    // 4294967295, more than a signed 32-bit number can hold; a difference wrapped to -1 would fall
    // short of the interval of 1.
    EXPECT_TRUE(logic->NeedShowRateUs().Result) << "a negative index reads as the list used up";
}

}  // namespace
}  // namespace rateus::testing
