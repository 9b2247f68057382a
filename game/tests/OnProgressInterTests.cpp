/*
 * Drives the pacer that decides when a progress interstitial may be offered, using a clock and
 * engine frames stepped by hand so that minutes of play run instantly. A request goes from the
 * manager through the ads manager to a fake provider, whose recorded calls are inspected and whose
 * ad states the tests send back. Configuration JSON reaches the manager through the settings
 * provider, and failed reads surface as events in a recording analytics object. The fixture's
 * SetUp must come first, then Make, and the timer must be started before elapsed time is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/ModulesImplementation/Ads/OnProgressInterManager.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeAdsProvider.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace gametest {
namespace {

using namespace std::chrono_literals;
using game::OnProgressInterFreezeFlags;
using wrappers::AdState;
using wrappers::CrossPromoState;

// Keeps the event id and JSON payload of each SendEvent call in arrival order and drops everything
// else. That lets a test count reports and read the latest one with sent.back().
class RecordingAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        std::string json;
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        // The arguments are views whose text may be gone once the call returns, so both are copied
        // into owning strings.
        sent.push_back({std::string(eventId), std::string(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

// The app controller's focus event is all the pacer reads of it.
class FocusAppController final : public wrappers::IZellAppController {
public:
    // The answers below are constants, so the one thing that varies during a test is the focus
    // event raised on this object.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::string Quid() override { return {}; }
    void SetQuid(std::string_view) override {}
    bool IsConsentAccepted() override { return true; }
    void ShowPrivacyRights() override {}
    void ShowPrivacyPreferences() override {}
    wrappers::ZellRegion GetRegion() override { return wrappers::ZellRegion::Other; }
    void ShowPrivacyPolicy() override {}
    void ShowTerms() override {}
    void SendEventWithConsentParams(std::string_view) override {}
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    wrappers::ZellTrackingStatus GetTrackingStatus() override { return wrappers::ZellTrackingStatus::authorized; }
    std::int32_t SessionNumber() override { return 1; }
    std::int32_t SessionNs() override { return 1; }
    std::string Qaid() override { return {}; }
    std::string InstallationId() override { return {}; }
    std::string AdvertisingId() override { return {}; }
    core::DateTime InstallDate() override { return {}; }
};

// The pacer over the game's ads manager, whose native side the test plays, a remote
// configuration the test fills, and a clock and frames the test steps.
class OnProgressInterTest : public core::testing::EngineFixture {
protected:
    // Rebuilds the shared wrapper state, the analytics recorder and the ads manager. The provider,
    // the configuration and the clock are fixture members it does not recreate, so a second SetUp
    // within one test carries them over.
    void SetUp() override {
        EngineFixture::SetUp();
        wrappers::WrapperContext::Reset();
        analytics = std::make_shared<RecordingAnalytics>();
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
        ads = game::PendraAdsManager::Create(provider);
        ads->Initialize();
        provider->Ready();
        // Drops whatever the provider recorded while the ads manager was being initialized, so
        // Shows() starts from an empty list.
        provider->calls.clear();
    }
    void TearDown() override {
        // Releases in the reverse order of creation, because the manager was built from the
        // settings and the ads manager. Resetting an empty pointer does nothing, so this also
        // works when Make has not run yet. The analytics implementation is cleared before the
        // engine fixture goes down.
        manager.reset();
        settings.reset();
        ads.reset();
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        wrappers::WrapperContext::Reset();
        EngineFixture::TearDown();
    }

    // Builds the settings provider and then the manager on top of it. With loadConfig true the
    // JSON is in place before Initialize reads it; with false a test either supplies its own JSON
    // first or wants to see the read fail. The JSON here holds the same values as the defaults,
    // 180 and three times true, so the difference between loaded and not loaded shows in the
    // reports.
    void Make(bool loadConfig = true) {
        if (loadConfig)
            config->SetConfigJson(
                R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":true,"gsinter_crosspromo":true})");
        settings = std::make_shared<game::OnProgressInterShowSettingsProvider>(config);
        settings->Initialize();
        // The manager gets a function that reads the fixture's clock, not a fixed time, so a
        // change to now is visible on its next query. The lambda captures this, which is why the
        // manager has to be released before the fixture's members go.
        manager = std::make_shared<game::OnProgressInterManager>(ads, app, settings, [this] { return now; });
        manager->Initialize();
    }
    // Whole seconds of play, in frames of a tenth.
    void Play(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            // The clock moves before the frame runs, so the frame already sees the new time.
            // Play(180) makes 1800 such steps of 0.1 seconds, and the checks on elapsed time allow
            // 0.2, or two frames, of difference.
            now += 100ms;
            engine::Engine::Frame(0.1f);
        }
    }
    int Reports() const {
        int count = 0;
        // The comparison yields 0 or 1, so events with another id add nothing to the count.
        for (const auto& sent : analytics->sent) count += sent.id == "game_handled_exception";
        return count;
    }
    // Returns the interstitial requests recorded since the last call and empties the provider's
    // list, other calls included. Asking twice in a row therefore gives an empty second answer,
    // and each check covers just the steps since the one before.
    std::vector<std::string> Shows() {
        std::vector<std::string> shows;
        for (auto& call : std::exchange(provider->calls, {}))
            if (call.starts_with("ShowInterstitial")) shows.push_back(call);
        return shows;
    }

    // A fixed starting point instead of the real time keeps runs repeatable. Tests move it through
    // Play, or directly when time should pass without frames.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'000'000)};
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<wrappers::testing::FakeAdsProvider> provider =
        std::make_shared<wrappers::testing::FakeAdsProvider>();
    std::shared_ptr<game::PendraAdsManager> ads;
    std::shared_ptr<FocusAppController> app = std::make_shared<FocusAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<game::OnProgressInterShowSettingsProvider> settings;
    std::shared_ptr<game::OnProgressInterManager> manager;
};

TEST_F(OnProgressInterTest, OffersAnAdOnlyOnceMoreThanTheIntervalHasPassed) {
    Make();
    manager->StartTimer();
    int completions = 0;
    // Exactly 180 seconds against a delay of 180: the comparison is strict, so no ad is requested
    // and the callback runs inside the call. One more second makes 181 and the next request goes
    // to the provider.
    Play(180);
    manager->TryShowInterOnProgress([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "at the interval itself it completes at once";
    EXPECT_EQ(Shows(), std::vector<std::string>{});

    Play(1);
    manager->TryShowInterOnProgress([&] { ++completions; });
    EXPECT_EQ(Shows(), std::vector<std::string>{"ShowInterstitial(gamescreen)"});
    EXPECT_EQ(completions, 1) << "waits for the ad";
    // From shown to closed the count is frozen. It stood at 181, the 5 seconds played here add
    // nothing, and closing the ad runs the waiting callback and sets the count to 0.
    provider->SendInterstitial(AdState::shown);
    Play(5);
    EXPECT_NEAR(manager->ElapsedTime(), 181, 0.2) << "the ad's time on screen is not play time";
    provider->SendInterstitial(AdState::closed);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(manager->ElapsedTime(), 0) << "the wait starts again";
    Play(2);
    EXPECT_NEAR(manager->ElapsedTime(), 2, 0.2) << "and the count runs on";
    EXPECT_EQ(manager->FreezeFlags(), OnProgressInterFreezeFlags::None);
}

// Two callers asking at once: the second completes at once, the first with its ad.
TEST_F(OnProgressInterTest, ASecondRequestDuringAShowCompletesAtOnceAndLosesNoCaller) {
    Make();
    manager->StartTimer();
    // 182 seconds is past the delay, so both requests would qualify by time alone. What sends the
    // second one back at once is the first still waiting for its ad; the provider sees a single
    // show call.
    Play(182);
    std::vector<std::string> completed;
    manager->TryShowInterOnProgress([&] { completed.push_back("first"); });
    manager->TryShowInterOnProgress([&] { completed.push_back("second"); });
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
    EXPECT_EQ(Shows(), std::vector<std::string>{"ShowInterstitial(gamescreen)"});
    provider->SendInterstitial(AdState::shown);
    provider->SendInterstitial(AdState::closed);
    EXPECT_EQ(completed, (std::vector<std::string>{"second", "first"}));
}

TEST_F(OnProgressInterTest, AnAdThatIsNotReadyOrRefusedStillCompletesOnce) {
    Make();
    manager->StartTimer();
    Play(182);
    // With no ad ready the request still goes to the provider, but under a different placement
    // name that records the reason. The refusal then has to release the callback, or the caller
    // would wait forever for an ad state that never comes.
    provider->readyAnswer = false;
    provider->showAnswer = false;
    int completions = 0;
    manager->TryShowInterOnProgress([&] { ++completions; });
    EXPECT_EQ(Shows(), std::vector<std::string>{"ShowInterstitial(gamescreen_progress_is_ready_false)"});
    EXPECT_EQ(completions, 1);
    // A later noads of someone else's show finds nothing waiting.
    provider->SendInterstitial(AdState::noads);
    EXPECT_EQ(completions, 1);
    // The count stays at about 182 because nothing was shown, so the player does not have to sit
    // out another 180 seconds before the next attempt.
    EXPECT_GT(manager->ElapsedTime(), 180) << "no ad, no new wait";
}

// Which full-screen ads start the wait again, and that none of them counts its time on screen.
TEST_F(OnProgressInterTest, OtherAdsResetTheWaitOnlyWhereConfigured) {
    // One row per ad kind and setting. The show function sends the shown state when closed is
    // false and the closed state when it is true; the lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Case {
        const char* name;
        const char* config;
        void (*show)(wrappers::testing::FakeAdsProvider&, bool closed);
        bool resets;
    };
    auto interstitial = [](wrappers::testing::FakeAdsProvider& p, bool closed) {
        p.SendInterstitial(closed ? AdState::closed : AdState::shown);
    };
    auto rewarded = [](wrappers::testing::FakeAdsProvider& p, bool closed) {
        p.SendRewarded(closed ? AdState::closed : AdState::shown);
    };
    auto crossPromo = [](wrappers::testing::FakeAdsProvider& p, bool closed) {
        p.SendCrossPromo(closed ? CrossPromoState::closed : CrossPromoState::shown);
    };
    const Case cases[] = {
        {"rewarded, counted",
         R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":true,"gsinter_crosspromo":true})", rewarded,
         true},
        {"rewarded, not counted",
         R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":false,"gsinter_crosspromo":true})", rewarded,
         false},
        {"cross-promotion, counted",
         R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":true,"gsinter_crosspromo":true})", crossPromo,
         true},
        {"cross-promotion, not counted",
         R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":true,"gsinter_crosspromo":false})",
         crossPromo, false},
        {"another screen's interstitial, counted",
         R"({"gsinter_delay":180,"gsinter_inters":true,"gsinter_rewarded":true,"gsinter_crosspromo":true})",
         interstitial, true},
        {"another screen's interstitial, not counted",
         R"({"gsinter_delay":180,"gsinter_inters":false,"gsinter_rewarded":true,"gsinter_crosspromo":true})",
         interstitial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp before the body and calls TearDown after it,
        // so every pass first tears down and then sets up again to keep the pairs balanced. Each
        // case thus gets a new ads manager and timer.
        TearDown();
        SetUp();
        // Has to come before Make(false), since the settings provider reads the configuration when
        // it is initialized. It also replaces the previous case's JSON, which the configuration
        // object still holds.
        config->SetConfigJson(c.config);
        Make(false);
        manager->StartTimer();
        Play(30);
        c.show(*provider, false);
        EXPECT_EQ(manager->FreezeFlags(), OnProgressInterFreezeFlags::AdsShown);
        // These 20 seconds pass while the ad is on screen. After 30 seconds of play the count must
        // end at 0 if this kind of ad resets the wait, and at 30, not 50, if it does not.
        Play(20);
        c.show(*provider, true);
        EXPECT_EQ(manager->FreezeFlags(), OnProgressInterFreezeFlags::None);
        if (c.resets) EXPECT_EQ(manager->ElapsedTime(), 0);
        else EXPECT_NEAR(manager->ElapsedTime(), 30, 0.2);
    }
}

TEST_F(OnProgressInterTest, TimeAwayOrWithTheGameWindowCoveredIsNotCounted) {
    Make();
    manager->StartTimer();
    Play(10);
    app->EngineFocusChanged.Raise(false);
    EXPECT_EQ(manager->FreezeFlags(), OnProgressInterFreezeFlags::ApplicationNotFocused);
    // Time away is tried in two forms: a jump of the clock with no frames, then 60 seconds with
    // frames running. Neither may count, so 10 seconds before and 1 second after give 11.
    now += 60s;
    Play(60);
    app->EngineFocusChanged.Raise(true);
    Play(1);
    EXPECT_NEAR(manager->ElapsedTime(), 11, 0.2);

    // Two reasons at once: the count waits for both to go.
    manager->SetTimerFreezeFlag(OnProgressInterFreezeFlags::GameWindowNotOnTop, true);
    manager->SetTimerFreezeFlag(OnProgressInterFreezeFlags::ApplicationPaused, true);
    // Both reasons hold for the first 5 seconds and one of them for the next 5. Clearing one flag
    // must leave the other set, so the count resumes only with the last one gone: 11 plus the
    // final 2 seconds is 13.
    Play(5);
    manager->SetTimerFreezeFlag(OnProgressInterFreezeFlags::GameWindowNotOnTop, false);
    Play(5);
    EXPECT_EQ(manager->FreezeFlags(), OnProgressInterFreezeFlags::ApplicationPaused);
    manager->SetTimerFreezeFlag(OnProgressInterFreezeFlags::ApplicationPaused, false);
    Play(2);
    EXPECT_NEAR(manager->ElapsedTime(), 13, 0.2);

    // Disabling clears the count and keeps it at 0 while play goes on. A request then completes at
    // once, and a null callback is accepted as well.
    manager->DisableTimer();
    Play(5);
    EXPECT_EQ(manager->ElapsedTime(), 0);
    int completions = 0;
    manager->TryShowInterOnProgress([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    manager->TryShowInterOnProgress(nullptr);
}

TEST_F(OnProgressInterTest, SettingsFollowTheConfigurationAndAnIncompleteOneChangesNothing) {
    // Nothing loaded yet: the defaults, and the failed read is reported.
    Make(false);
    EXPECT_EQ(settings->ActiveSettings(), (game::OnProgressInterShowSettings{180, true, true, true}));
    EXPECT_EQ(Reports(), 1);
    std::vector<game::OnProgressInterShowSettings> updates;
    // Subscribed after initialization, so the list holds just the changes that follow and its size
    // can be compared with exact numbers.
    settings->SettingsUpdated.Add([&](const game::OnProgressInterShowSettings& s) { updates.push_back(s); });

    config->SetConfigJson(
        R"({"gsinter_delay":60,"gsinter_inters":false,"gsinter_rewarded":true,"gsinter_crosspromo":false})");
    const game::OnProgressInterShowSettings updated{60, false, true, false};
    EXPECT_EQ(settings->ActiveSettings(), updated);
    EXPECT_EQ(manager->ShowSettings(), updated);
    EXPECT_EQ(updates, std::vector{updated});
    EXPECT_EQ(Reports(), 1);

    // The same values again are no update.
    config->SetValue("gsinter_delay", 60);
    EXPECT_EQ(updates.size(), 1u);

    // Each text breaks the read differently: a missing key, a string for the delay, a fraction for
    // a flag, and no JSON at all. The readable fields in the first three differ from the stored
    // ones, for example a delay of 30 against 60 or true against false for gsinter_inters, so a
    // partly applied update would show.
    for (const char* broken : {R"({"gsinter_delay":30,"gsinter_inters":true,"gsinter_rewarded":true})",
                               R"({"gsinter_delay":"soon","gsinter_inters":true,"gsinter_rewarded":true,
                                   "gsinter_crosspromo":true})",
                               R"({"gsinter_delay":30,"gsinter_inters":1.5,"gsinter_rewarded":true,
                                   "gsinter_crosspromo":true})",
                               "not json"}) {
        SCOPED_TRACE(broken);
        const int before = Reports();
        config->SetConfigJson(broken);
        EXPECT_EQ(settings->ActiveSettings(), updated) << "all four old values stay";
        EXPECT_EQ(Reports(), before + 1) << "one report per configuration update";
        EXPECT_EQ(updates.size(), 1u);
    }
    const auto& report = analytics->sent.back();
    EXPECT_EQ(report.id, "game_handled_exception");
    // Parsing with exceptions turned off gives a discarded value on bad input, which is not an
    // object. The assertion after it must stop the test there, because value() throws when called
    // on anything but an object.
    const auto params = nlohmann::json::parse(report.json, nullptr, false);
    ASSERT_TRUE(params.is_object()) << report.json;
    EXPECT_EQ(params.value("module", ""), "game");
    EXPECT_EQ(params.value("source", ""), "game_inter_show_settings");
    EXPECT_EQ(params.value("reason", ""), "no_data");
    EXPECT_EQ(params.value("message", ""), "Failed to update settings from config.");
    EXPECT_FALSE(params.contains("object"));
}

TEST(OnProgressInterShowSettingsTest, EqualityAndHashCoverEveryField) {
    // Each entry in others differs from this base in a single field, so a field left out of the
    // comparison or the hash makes exactly its own entry fail. Unequal hashes are not something
    // std::hash promises in general; the test pins them for these four values.
    const game::OnProgressInterShowSettings base{180, true, true, true};
    const std::hash<game::OnProgressInterShowSettings> hash;
    const game::OnProgressInterShowSettings others[] = {
        {181, true, true, true}, {180, false, true, true}, {180, true, false, true}, {180, true, true, false}};
    for (const auto& other : others) {
        EXPECT_NE(base, other);
        EXPECT_NE(hash(base), hash(other));
    }
    // Ties the default-constructed settings to 180 and three times true, the same values the
    // provider falls back on before any configuration is read.
    EXPECT_EQ(hash(base), hash(game::OnProgressInterShowSettings{}));
}

}  // namespace
}  // namespace gametest
