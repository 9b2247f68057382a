/*
 * Tests when the rating prompt is shown, what it opens and which analytics events it sends. A test
 * builds a controller from a remote JSON config, adds wins with Win(), asks for the dialog, then
 * checks the events, the top window and the recorded native calls. The stored record, the event
 * list and the network state outlive a single controller, so tests that loop over cases reset them
 * between rounds.
 */
#include "modules/rateus/tests/RateUsUiTestSupport.hpp"

namespace rateus::testing {
namespace {

using Placement = RateUsAnalytics::Placement;

// Adds window clean-up to the shared fixture, for tests that show more than one prompt.
class Prompt : public RateUsUiFixture {
protected:
    // Closes whatever window the prompt left open.
    void CloseWindows() {
        while (manager->GetTop()) manager->Back(nullptr);
        // Gives the closing windows time to finish before the next show.
        Frames(30);
    }
};

// The controller is built by hand and asked for a dialog straight away. Both the planned and the
// forced call must refuse without an event, even with an impression of 0, and there is no logic
// object yet.
TEST_F(Prompt, BeforeInitializeNothingIsShownOrSent) {
    config->SetConfigJson(R"({"rate_us_impression":"0"})");
    RateUsController early(RateUsConfig{}, adapter, prefs, json, config, utils, desk, nullptr, languages,
                           localizationController, fonts, std::make_shared<localization::CultureInfoConfig>(),
                           std::make_shared<RateUsFontsSettings>(), *storage);
    EXPECT_FALSE(early.ShowRateDialog(Placement::core));
    EXPECT_FALSE(early.ShowRateDialogForced(Placement::core));
    EXPECT_EQ(early.Controller(), nullptr);
    EXPECT_TRUE(analytics->events.empty());
}

// The first show succeeds at win 1. The second win is due by count, but the show five minutes ago
// and the crash two hours ago both fall inside their three-day limits. Both causes must appear in
// one event, crash first. Mode 7 opens no window, so nothing has to be closed in between.
TEST_F(Prompt, ARefusalByACrashAndARecentPromptSendsOneFailedEventInOrder) {
    auto& prompt = Controller(R"({"rate_us_impression":"1","rate_us_interval":1,"rate_us_days_after_crash":3,
        "rate_us_days_after_rate":3,"rate_us_custom_ui":7})",
                              {}, true);
    Win();
    ASSERT_TRUE(prompt.ShowRateDialog(Placement::core));
    clock.Step(std::chrono::minutes(5));
    native->lastCrash = QTime::UtcNow() - std::chrono::hours(2);
    // Drops the events of the first, successful show, so the count at the end covers the refusal
    // alone.
    analytics->events.clear();
    Win();
    EXPECT_FALSE(prompt.ShowRateDialog(Placement::core));
    const auto failed = analytics->Named("rate_us_failed");
    ASSERT_EQ(failed.size(), 1u);
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(failed[0].params.dump(),
              R"({"game_number_complete":"2","reason":"[crash,days_after_rate]","type":"standart","placement":"core",)"
              R"("module_ver":"1.10.1"})");
    EXPECT_EQ(analytics->events.size(), 1u);
}

// No internet only when the network is down: online, a refusal without a named cause (not due
// yet, already rated, switched off) is "other".
TEST_F(Prompt, ARefusalWithNoNamedCauseIsReportedByTheNetworksState) {
    // One refusal to provoke: the remote config, the two conditions set up by hand, and the reason
    // expected in the event. The "not due yet" case has one win against an impression of 3.
    struct Case {
        const char* name;
        const char* remote;
        bool offline;
        bool rated;
        const char* reason;
    };
    const Case cases[] = {
        {"offline", R"({"rate_us_impression":"1"})", true, false, "[no_internet]"},
        {"already rated", R"({"rate_us_impression":"1"})", false, true, "[other]"},
        {"disabled", R"({"rate_us_impression":"1","rate_us_enabled":0})", false, false, "[other]"},
        {"not due yet", R"({"rate_us_impression":"3"})", false, false, "[other]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record on disk would otherwise carry the rated mark and the win counter into the
        // next case.
        std::filesystem::remove_all(RecordFolder());
        analytics->events.clear();
        auto& prompt = Controller(c.remote);
        engine::Application::SetInternetReachability(c.offline
                                                         ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Marked before the win, so the request that follows meets a player who has already rated.
        if (c.rated) prompt.Controller()->SetAsRated();
        Win();
        EXPECT_FALSE(prompt.ShowRateDialog(Placement::core));
        const auto failed = analytics->Named("rate_us_failed");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].params["reason"], c.reason);
        EXPECT_TRUE(manager->GetTop() == nullptr);
        // The network state is static, so it is put back online for whatever runs next.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

// A reason made up for one report is not carried to the next: offline once, online the next win.
TEST_F(Prompt, TheLaterWinsOfAPlayerOnlineAreNotReportedAsOffline) {
    // An already rated player is refused both times without a named cause, which leaves the
    // network as the one difference between the two reports.
    auto& prompt = Controller(R"({"rate_us_impression":"1"})");
    prompt.Controller()->SetAsRated();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Win();
    EXPECT_FALSE(prompt.ShowRateDialog(Placement::core));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Win();
    EXPECT_FALSE(prompt.ShowRateDialog(Placement::core));
    const auto failed = analytics->Named("rate_us_failed");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].params["reason"], "[no_internet]");
    EXPECT_EQ(failed[1].params["reason"], "[other]");
}

// The impressions are wins 3 and 10. Mode 3 opens the filtered window at 3 and the native dialog
// at 10; mode 4 does the reverse. The event's type follows the mode and not what is opened: mode 3
// reports "standart" at both wins, mode 4 "filtred" at both.
TEST_F(Prompt, TheMixedModesPickTheWindowOrTheNativeDialogByImpression) {
    struct Case {
        int mode;
        std::string typeAt3, typeAt10;
        bool filteredAt3;
    };
    const Case cases[] = {
        {3, "standart", "standart", true},
        {4, "filtred", "filtred", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::filesystem::remove_all(RecordFolder());
        engine::android::JavaHosts::Reset();
        analytics->events.clear();
        auto& prompt = Controller(
            ("{\"rate_us_impression\":\"3,10\",\"rate_us_custom_ui\":" + std::to_string(c.mode) + "}").c_str());
        for (int due : {3, 10}) {
            SCOPED_TRACE(due);
            // Plays up to the due win and expects a refusal at the wins between: 1 and 2 before
            // the first show, 4 to 9 before the second.
            while (prompt.Controller()->SuccessCounter() < due) {
                Win();
                if (prompt.Controller()->SuccessCounter() < due) {
                    EXPECT_FALSE(prompt.ShowRateDialog(Placement::core));
                }
            }
            // The refusals on the way have sent events of their own.
            analytics->events.clear();
            // Calls are compared with this count, so the ones from the earlier impression do not
            // matter.
            const std::size_t nativeBefore = NativeCalls("ShowRateUsDialog");
            EXPECT_TRUE(prompt.ShowRateDialog(Placement::core));
            const auto display = analytics->Named("rate_us_display");
            ASSERT_EQ(display.size(), 1u);
            EXPECT_EQ(display[0].params["type"], due == 3 ? c.typeAt3 : c.typeAt10);
            EXPECT_EQ(display[0].params["reason"], "planned");
            EXPECT_EQ(display[0].params["game_number_complete"], std::to_string(due));
            // The table holds the answer for win 3; win 10 is its opposite.
            const bool filtered = due == 3 ? c.filteredAt3 : !c.filteredAt3;
            EXPECT_EQ(TopId(), filtered ? "rate_us_filtered" : "");
            // The native dialog comes half a second later, and only once.
            Frames(24);
            // After 24 frames the delay is still running, so no call may have arrived; 12 frames
            // later it is over.
            EXPECT_EQ(NativeCalls("ShowRateUsDialog"), nativeBefore);
            Frames(12);
            EXPECT_EQ(NativeCalls("ShowRateUsDialog"), nativeBefore + (filtered ? 0u : 1u));
            CloseWindows();
        }
    }
}

TEST_F(Prompt, AnUnknownModeSendsTheDisplayAndOpensNothingButCountsTheShow) {
    auto& prompt = Controller(R"({"rate_us_impression":"1,5","rate_us_custom_ui":7})");
    Win();
    EXPECT_TRUE(prompt.ShowRateDialog(Placement::dc));
    const auto display = analytics->Named("rate_us_display");
    ASSERT_EQ(display.size(), 1u);
    EXPECT_EQ(
        display[0].params.dump(),
        R"({"game_number_complete":"1","type":"standart","placement":"dc","module_ver":"1.10.1","reason":"planned"})");
    // Nothing may open now, nor after 40 frames, which is longer than the native dialog's delay.
    EXPECT_EQ(manager->GetTop(), nullptr);
    Frames(40);
    EXPECT_EQ(NativeCalls("ShowRateUsDialog"), 0u);
    // The show counts all the same: the index has moved to 1 and the last show is recorded at win
    // 1.
    EXPECT_EQ(prompt.Controller()->ActualImpressionIndex(), 1);
    EXPECT_EQ(prompt.Controller()->LastShowSuccess(), 1);
}

// One win against an impression of 5 would not be due, so the show comes from the forced call
// alone. The index, last show and stored time are read after the win, because the win itself may
// change the record.
TEST_F(Prompt, AForcedShowIsExtendedAndMovesNoCounter) {
    auto& prompt = Controller(R"({"rate_us_impression":"5","rate_us_custom_ui":2,"rate_us_days_after_rate":3})");
    Win();
    const std::int32_t index = prompt.Controller()->ActualImpressionIndex();
    const std::int32_t lastShow = prompt.Controller()->LastShowSuccess();
    const auto before = Stored();
    EXPECT_TRUE(prompt.ShowRateDialogForced(Placement::core));
    const auto display = analytics->Named("rate_us_display");
    ASSERT_EQ(display.size(), 1u);
    EXPECT_EQ(display[0].params["reason"], "extended");
    EXPECT_EQ(display[0].params["type"], "filtred");
    EXPECT_EQ(TopId(), "rate_us_filtered");
    EXPECT_EQ(prompt.Controller()->ActualImpressionIndex(), index);
    EXPECT_EQ(prompt.Controller()->LastShowSuccess(), lastShow);
    EXPECT_EQ(Stored().TimeAfterShowingRate, before.TimeAfterShowingRate);
    CloseWindows();

    // Refused by the first gate: nothing is sent.
    analytics->events.clear();
    // The window is closed and the events cleared by now, so an empty list and no top window prove
    // that the refusal did nothing.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(prompt.ShowRateDialogForced(Placement::core));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(manager->GetTop(), nullptr);
}

TEST_F(Prompt, TheDesktopHostRecordsTheStoreCallWithThePackageIdentifier) {
    engine::Application::SetIdentifier("com.example.duel");
    auto& prompt = Controller("{}");
    EXPECT_TRUE(prompt.RateUsProvider()->OpenAppInStore());
    auto host = engine::android::JavaHosts::Find("com.quorvanta.engine.RateUsHelper");
    ASSERT_NE(host, nullptr);
    const auto calls = host->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "OpenAppInPlayStore");
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0].As<std::string>(), "com.example.duel");
}

}  // namespace
}  // namespace rateus::testing
