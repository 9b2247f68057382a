/*
 * Checks which analytics events are sent and with what parameters, reading them from the capture
 * of a LiveScopedAnalytics. The first test compares single events with exact JSON, key order
 * included. The second leads a banner reporter through focus changes and session resets. The third
 * drives the onboarding controller through call sequences and checks the steps sent, the number of
 * stores and the final packed value. Both table tests make a new capture for each case, so one
 * case's events can't count in another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

using A = EventsCoreAnalytics;

// The constructor's four values come back in the expected JSON as id, uid, lo_type and module_ver.
AnalyticsEventMeta Meta() {
    AnalyticsEventMeta meta(std::string("spring"), 42, std::string("map"), std::string("1.2.2"));
    // Used by the download error case that passes no url of its own, and by the download success
    // case.
    meta.Url = "https://cdn/x";
    // Expected as time_1s 3 in the download success case; the level, stage and reward cases pass
    // their own times instead.
    meta.Time = 3;
    return meta;
}

// The level cases expect LevelNum, LevelId and Difficulty as level_num 4, level_id L4 and
// difficulty_level 2. EventType does not appear in their JSON, and id and uid are the same here as
// in Meta.
EventPlayRequest Request() {
    EventPlayRequest request;
    request.EventType = 108;
    request.EventId = 42;
    request.EventAnalyticsId = "spring";
    request.LevelNum = 4;
    request.LevelId = "L4";
    request.Difficulty = 2;
    return request;
}

// Locks down each event's name, keys, key order and value types. A missing optional mostly becomes
// an empty string, but the handled exception drops object and message altogether when they are
// empty or absent.
TEST(EventsCoreAnalytics, EveryEventSendsItsParametersInOrder) {
    const auto meta = Meta();
    // The id clashes on purpose: the event's own "spring" has to win, while extra is new and is
    // expected after module_ver, at the very end.
    const wrappers::AnalyticsArgs additions{{"id", std::string("stolen")}, {"extra", std::int64_t{7}}};
    // Expected joined in insertion order as "hint:2,swap:0", so a booster with count 0 is still
    // listed. The lose case passes none and expects an empty string.
    const OrderedDictionary<std::string> boosters{{"hint", "2"}, {"swap", "0"}};
    // With an award of 12 this is expected as "award:12,Hints:3", the award first. Without award
    // and rewards the message is empty but still sent.
    const A::Rewards rewards{{EventsRewardType::Hints, 3}};
    // name only labels a failure; send makes the call under test, event is the expected id and
    // json the expected parameters in order.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* event;
        const char* json;
    };
    // The lambdas that capture by reference use the locals above, which outlive the loop that
    // calls them.
    const Case cases[] = {
        {"handled, full",
         [] {
             // This form takes no module or version, yet both are expected: it fills in the
             // framework's own, events.core and 1.9.0.
             A::GameHandledExceptionInternal("master_config", A::ExceptionReason::read_exception, "cached_config",
                                             "boom");
         },
         "game_handled_exception",
         R"({"module":"events.core","version":"1.9.0","source":"master_config","reason":"read_exception","object":"cached_config","message":"boom"})"},
        {"handled, no object or message",
         [] { A::GameHandledException("map", "1.2.2", std::nullopt, std::string("x"), "", std::nullopt); },
         "game_handled_exception", R"({"module":"map","version":"1.2.2","source":"","reason":"x"})"},
        {"screen",
         [&] { A::Screen(meta, A::EventScreenType::ge_screen, A::OpenPlacement::g_startscreen, 5, &additions); },
         "lo_screen",
         R"({"id":"spring","uid":42,"lo_type":"map","type":"ge_screen","placement":"g_startscreen","segment_id":5,"module_ver":"1.2.2","extra":7})"},
        {"screen of an alert", [&] { A::Screen(meta, EventsAlertPopupType::NoDiskSpace, std::nullopt, 1); },
         "lo_screen",
         R"({"id":"spring","uid":42,"lo_type":"map","type":"g_event_full_storage","placement":"","segment_id":1,"module_ver":"1.2.2"})"},
        {"screen action",
         [&] { A::ScreenAction(meta, A::EventScreenType::g_event_win, A::ScreenActionType::continue_, 2); },
         "lo_screen_action",
         R"({"id":"spring","uid":42,"lo_type":"map","type":"g_event_win","action":"continue","segment_id":2,"module_ver":"1.2.2"})"},
        {"download error, url from meta",
         [&] { A::DownloadError(meta, "package_42_1_7", "TimeOut", "-1", std::nullopt); }, "lo_download_error",
         R"({"id":"spring","uid":42,"lo_type":"map","object":"package_42_1_7","reason":"TimeOut","message":"-1","url":"https://cdn/x","module_ver":"1.2.2"})"},
        {"download error, framework",
         [] { A::DownloadError("config", "Backend", "unknown server errors (empty)", "u"); }, "lo_download_error",
         R"j({"id":"","uid":0,"lo_type":"events.core","object":"config","reason":"Backend","message":"unknown server errors (empty)","url":"u","module_ver":"1.9.0"})j"},
        {"validation", [&] { A::ValidationError(meta, std::nullopt, "bad"); }, "lo_validation_error",
         R"({"id":"spring","uid":42,"lo_type":"map","object":"","message":"bad","module_ver":"1.2.2"})"},
        {"download success", [&] { A::DownloadSuccess(meta, 1.5f, EventPackageType::Localization, true); },
         "lo_package_download_success",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":3,"disk_space":1.5,"url":"https://cdn/x","category":"localization","update":"true","module_ver":"1.2.2"})"},
        {"loading", [&] { A::ShowLoading(meta); }, "lo_show_loading",
         R"({"id":"spring","uid":42,"lo_type":"map","module_ver":"1.2.2"})"},
        {"availability", [] { A::AvailabilityChanged(std::string("map"), true, false, std::string("1.2.2")); },
         "lo_availability", R"({"lo_type":"map","state":"on","result":"off","module_ver":"1.2.2"})"},
        {"state", [&] { A::EventStateChanged(A::EventState::new_, meta, 4, std::nullopt); }, "lo_state",
         R"({"state":"new","id":"spring","uid":42,"lo_type":"map","segment_id":4,"message":"","module_ver":"1.2.2"})"},
        {"banner shown, standard",
         [] {
             // The empty banner type is expected to be sent as "standard".
             A::ShowBanner(A::EventShowState::ready, std::string("a"), 1, std::string("map"), 0, "", std::string("v"));
         },
         "lo_show_banner",
         R"({"id":"a","uid":1,"lo_type":"map","segment_id":0,"state":"ready","type":"standard","module_ver":"v"})"},
        {"banner click",
         [] {
             // Here the state is absent and expected as an empty string, while the given type
             // "big" goes through unchanged.
             A::ClickBanner(std::nullopt, std::string("a"), 1, std::string("map"), 2, std::string("big"),
                            std::string("v"));
         },
         "lo_banner_click",
         R"({"id":"a","uid":1,"lo_type":"map","segment_id":2,"state":"","type":"big","module_ver":"v"})"},
        {"deeplink",
         [] { A::Deeplink(std::nullopt, 9, std::string("map"), std::string("game://map"), true, std::string("v")); },
         "lo_deeplink", R"({"id":"","uid":9,"lo_type":"map","url":"game://map","result":1,"module_ver":"v"})"},
        {"onboarding",
         [] { A::Onboarding(std::string("a"), 1, std::string("map"), std::string("3.1"), 6, std::string("v")); },
         "lo_onboarding", R"({"id":"a","uid":1,"lo_type":"map","step":"3.1","total_steps":6,"module_ver":"v"})"},
        {"start", [&] { A::EventStart(meta, 3); }, "lo_start",
         R"({"id":"spring","uid":42,"lo_type":"map","segment_id":3,"module_ver":"1.2.2"})"},
        {"restart", [] { A::EventRestart(AnalyticsEventMeta(std::nullopt, 1, std::nullopt, std::nullopt), 3, 2); },
         "lo_restart", R"({"id":"","uid":1,"lo_type":"","segment_id":3,"attempt_num":2,"module_ver":""})"},
        {"finish", [&] { A::EventFinish(meta, A::EventFinishReason::time, 3, 7); }, "lo_finish",
         R"({"id":"spring","uid":42,"lo_type":"map","reason":"time","stage":7,"segment_id":3,"module_ver":"1.2.2"})"},
        {"level start", [&] { A::LevelStart(Request(), meta, 3, 1); }, "lo_level_start",
         R"({"id":"spring","uid":42,"lo_type":"map","level_num":4,"level_id":"L4","segment_id":3,"stage":1,"difficulty_level":2,"module_ver":"1.2.2"})"},
        {"level finish", [&] { A::LevelFinish(Request(), meta, 3, 1, &boosters, 60); }, "lo_level_finish",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":60,"level_num":4,"level_id":"L4","boosters":"hint:2,swap:0","segment_id":3,"stage":1,"difficulty_level":2,"module_ver":"1.2.2"})"},
        {"level lose", [&] { A::LevelLose(Request(), meta, 3, 1, 9); }, "lo_level_lose",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":9,"level_num":4,"level_id":"L4","boosters":"","segment_id":3,"stage":1,"difficulty_level":2,"module_ver":"1.2.2"})"},
        {"stage finish", [&] { A::StageFinish(meta, 3, 2, 100); }, "lo_stage_finish",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":100,"segment_id":3,"stage":2,"module_ver":"1.2.2"})"},
        {"reward claim", [&] { A::RewardClaim(meta, 3, 5, 12u, &rewards); }, "lo_reward_claim",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":5,"segment_id":3,"message":"award:12,Hints:3","module_ver":"1.2.2"})"},
        {"reward claim, nothing", [&] { A::RewardClaim(meta, 3, 5, std::nullopt, nullptr); }, "lo_reward_claim",
         R"({"id":"spring","uid":42,"lo_type":"map","time_1s":5,"segment_id":3,"message":"","module_ver":"1.2.2"})"},
        {"widget", [&] { A::WidgetShow(meta); }, "lo_widget",
         R"({"id":"spring","uid":42,"lo_type":"map","module_ver":"1.2.2"})"},
        {"widget action", [&] { A::WidgetAction(meta, A::WidgetActionType::open); }, "lo_widget_action",
         R"({"id":"spring","uid":42,"lo_type":"map","action":"open","module_ver":"1.2.2"})"},
        {"progress", [&] { A::ProgressChanged(meta, 8, &additions); }, "lo_progress",
         R"({"id":"spring","uid":42,"lo_type":"map","segment_id":8,"module_ver":"1.2.2","extra":7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so the count of one below covers this case alone.
        livetest::LiveScopedAnalytics analytics;
        c.send();
        // An assert, because the next lines read the first element. It also ends the whole test,
        // so later cases don't run after a failure here.
        ASSERT_EQ(analytics.capture->sent.size(), 1u);
        EXPECT_EQ(analytics.capture->sent[0].id, c.event);
        // Parsing and dumping the expected text removes differences in spacing but keeps the key
        // order, as ordered_json holds insertion order. Number types count too: 1 and 1.0 dump
        // differently. The disk space of 1.5 has an exact binary form, so widening the float adds
        // no stray digits.
        EXPECT_EQ(analytics.capture->sent[0].params.dump(), nlohmann::ordered_json::parse(c.json).dump());
    }
}

// A banner reports on gaining focus, once until the session flag is reset. The running total in
// this test goes 1, 2, 2, 3.
TEST(CommonEventBannerAnalytics, ReportsOncePerSessionWhileFocused) {
    livetest::LiveScopedAnalytics analytics;
    auto meta = std::make_shared<AnalyticsEventMeta>(std::string("a"), 1, std::string("map"), std::string("v"));
    // The segment and the additions are passed as functions; the 4 returned here is expected as
    // segment_id.
    CommonEventBannerAnalytics banner(
        meta, [] { return 4u; },
        [] {
            // state clashes with the event's own key and must lose to "ready"; k is free and must
            // arrive as 1.
            return wrappers::AnalyticsArgs{{"state", std::string("x")}, {"k", std::int64_t{1}}};
        });
    banner.SetBannerState("ready");
    // Of these four calls only the first reports: the second repeats the focus, the third loses
    // it, and the fourth regains it within the same session.
    banner.OnFocusChanged(true);
    banner.OnFocusChanged(true);
    banner.OnFocusChanged(false);
    banner.OnFocusChanged(true);
    // Asserted before the first captured event is read below.
    ASSERT_EQ(analytics.capture->Named("lo_show_banner").size(), 1u);
    const auto first = analytics.capture->sent[0].params;
    EXPECT_EQ(first["state"], "ready") << "additions keep out of the event's own keys";
    // No type was set on the banner, so the default is expected.
    EXPECT_EQ(first["type"], "standard");
    EXPECT_EQ(first["segment_id"], 4);
    EXPECT_EQ(first["k"], 1);

    banner.ResetSessionFlag();  // a new session while focused reports at once
    EXPECT_EQ(analytics.capture->Named("lo_show_banner").size(), 2u);
    // Resetting without focus sends nothing by itself, so the total stays at 2; the report waits
    // for the next focus and makes it 3.
    banner.OnFocusChanged(false);
    banner.ResetSessionFlag();
    EXPECT_EQ(analytics.capture->Named("lo_show_banner").size(), 2u);
    banner.OnFocusChanged(true);
    EXPECT_EQ(analytics.capture->Named("lo_show_banner").size(), 3u);
}

// Each call may send a step only when the stored progress allows it, and progress never goes back
// in these cases. OpenEventScreen shows this best: it sends step 2 after the banner click, step 6
// after a finished level and nothing at 0.
TEST(CommonEventOnboardingController, StepsAdvanceOnlyFromTheirCondition) {
    struct Case {
        const char* name;
        // The progress value the controller resumes from, in the same packed form as value below.
        std::uint32_t start;
        std::function<void(CommonEventOnboardingController&)> calls;
        // The expected step texts in the order sent; a tutorial slide adds its one-based number,
        // so slide 0 is "3.1".
        std::vector<std::string> steps;
        // The low 16 bits hold the step and the bits above them the highest slide sent, counted
        // from one. Slides 0 and 1 followed by step 6 give (2 << 16) | 6, which is 131078.
        std::uint32_t value;
    };
    // The slide case sends "3.3" for slide 2, then slide 1 would be a step back and is dropped,
    // leaving (3 << 16) | 3. A finished level needs no earlier step, so from 0 it goes straight to
    // 5.
    const Case cases[] = {
        {"the whole road",
         0,
         [](auto& o) {
             // The comma operator runs the calls strictly from left to right, which this table
             // relies on.
             o.BannerClick(), o.OpenEventScreen(), o.OpenTutorial(), o.ChangeTutorialSlide(0), o.ChangeTutorialSlide(1),
                 o.LevelStarted(), o.LevelFinished(), o.OpenEventScreen();
         },
         {"1", "2", "3", "3.1", "3.2", "4", "5", "6"},
         (2u << 16) | 6u},
        {"a lower slide sends nothing",
         3,
         [](auto& o) { o.ChangeTutorialSlide(2), o.ChangeTutorialSlide(1); },
         {"3.3"},
         (3u << 16) | 3u},
        {"a finish at 0 jumps to 5", 0, [](auto& o) { o.LevelFinished(), o.OpenEventScreen(); }, {"5", "6"}, 6u},
        {"out of order calls do nothing",
         0,
         [](auto& o) { o.OpenEventScreen(), o.OpenTutorial(), o.ChangeTutorialSlide(0); },
         {},
         0u},
        {"a start skips steps 1 to 3",
         1,
         [](auto& o) { o.LevelStarted(), o.LevelStarted(), o.BannerClick(); },
         {"4"},
         4u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        livetest::LiveScopedAnalytics analytics;
        // Collects what the controller hands to its store callback, in place of real saving.
        std::vector<std::uint32_t> stored;
        CommonEventOnboardingController onboarding(
            std::make_shared<AnalyticsEventMeta>(std::string("a"), 1, std::string("map"), std::string("v")), c.start,
            [&](std::uint32_t value) { stored.push_back(value); });
        c.calls(onboarding);
        std::vector<std::string> steps;
        for (const auto& sent : analytics.capture->Named("lo_onboarding")) {
            // The conversion to a string throws if step was sent as a number, so the type is
            // checked as well.
            steps.push_back(sent.params["step"]);
            // Slides are parts of step 3 and don't raise the total: the whole road sends eight
            // events, all with 6.
            EXPECT_EQ(sent.params["total_steps"], 6);
        }
        EXPECT_EQ(steps, c.steps);
        // One store for each step sent, and none for an ignored call. Only the number is compared;
        // the final value is checked through Value().
        EXPECT_EQ(stored.size(), c.steps.size());
        EXPECT_EQ(onboarding.Value(), c.value);
    }
}

}  // namespace
}  // namespace events_core
