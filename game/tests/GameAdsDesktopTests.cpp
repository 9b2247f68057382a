/*
 * Runs the ads services end to end against the desktop ad placeholders, together with the project
 * context, storage and sound. SetUp fixes the screen, points the analytics lines at the test's
 * profile folder and registers the template the project context is made from; StartApp then
 * creates the services and waits until the ads report ready. Plugin answers arrive from other
 * threads, so a test calls Settle after an action and before checking its outcome. The tests
 * follow a banner and an interstitial, the pacing of interstitials, and rewarded ads watched fully
 * or cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/ModulesImplementation/Ads/AdsAudioSilencer.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/wrappers/ZellApp/ZellAppController.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace {

using engine::android::DesktopAdPlaceholder;
using engine::android::DesktopMessaging;
using soundengine::PlaybackController;
using wrappers::AdState;

// The app's services as the project context binds them, over the desktop plugin hosts.
class AdsProjectContext final : public core::ProjectContext {
public:
    // Static because AddComponent builds this context without arguments. SetUp must fill it before
    // StartApp creates the context, and TearDown clears it.
    static inline std::shared_ptr<game::UserProfileManager> profile;

protected:
    void InitContainer() override {
        BindWithImplementation<wrappers::IZellAppController>(wrappers::ZellAppController::Create());
        Bind<game::UserProfileManager>(profile);
        // One object is bound under both interfaces, so the wrappers and the game see the same ad
        // state.
        auto ads = game::PendraAdsManager::Create();
        BindWithImplementation<wrappers::IAdsManager>(ads);
        Bind<game::IAdsManager>(ads);
    }
};

// A new player's first run, headless: consent, the ads module's start, the banner, and the
// full-screen placeholders played through to their close buttons.
class GameAdsDesktop : public wrappers::testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);  // the platform's: the analytics plugin
        engine::android::DesktopJsonLines::Install(profile_);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        savedWidth_ = engine::Screen::width();
        savedHeight_ = engine::Screen::height();
        savedDpi_ = engine::Screen::dpi();
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::SetDpi(480);
        core::ProjectContext::ResetForTests();
        localdatastorage::LocalStorageEnvironment environment;
        // Work meant for the main thread waits in this queue until Settle runs it.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        AdsProjectContext::profile = std::make_shared<game::UserProfileManager>(storage, nullptr, profile_ / "save");
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<AdsProjectContext>();
            return object;
        });
    }
    void TearDown() override {
        engine::Screen::ClearSafeArea();
        engine::Screen::SetResolution(savedWidth_, savedHeight_);
        engine::Screen::SetDpi(savedDpi_);
        core::ScreenUtils::ResetForTests();
        sound.reset();
        AdsProjectContext::profile.reset();
        core::ProjectContext::ResetForTests();
        // Waits for queued work on the profile's save file before the storage is released. The key
        // is the file's full path, so it has to change together with the folder given to the
        // profile in SetUp.
        storage->GetIO()->Queue().WaitQueueSync((profile_ / "save" / "UserProfileSaveData").string());
        storage.reset();
        // A callback may queue another, so this repeats until a pass runs nothing.
        while (mainQueue->RunPending() > 0) {}
        engine::android::DesktopJsonLines::Install({});
        WrappersFixture::TearDown();
    }

    // Frames until `done`, letting the plugins' threads answer in between.
    bool StepUntil(const std::function<bool()>& done, int limit = 20) {
        // The condition is tested before each frame and once more after the last: with the default
        // limit, up to 20 frames and 21 tests. The limit turns an answer that never comes into a
        // false result instead of a hang.
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            Settle();
        }
        return done();
    }
    void Settle() {
        // The order matters: first the plugin threads finish, then the callbacks waiting on the
        // main queue run, and then a frame lets the scene react.
        EXPECT_TRUE(DesktopMessaging::WaitForIdle());
        mainQueue->RunPending();
        Step();
    }
    void Seconds(engine::UiTestDriver& driver, float seconds) {
        driver.StepSeconds(seconds);
        Settle();
    }
    static bool Present(std::string_view name) {
        // A hidden object counts as absent. To tell destroyed from hidden, compare Find with
        // nullptr instead.
        const auto* object = engine::UiTestDriver::Find(name);
        return object && object->activeInHierarchy();
    }
    // Both channels carry the ads' reason: with the permanent reason of the sound channel
    // lifted, nothing else mutes either of them here.
    static bool BothChannelsMuted() { return PlaybackController::SoundMute() && PlaybackController::MusicMute(); }

    // A player some levels and minutes into the game, past the shipped pace of interstitials.
    void PastThePace() {
        ads->SetLevelAttempt(3);
        // One frame of 241 seconds. Both conditions are needed: the pacing test below finds 239
        // seconds too short and attempt 2 too low.
        engine::Engine::Frame(241.0f);
        Settle();
    }

    // Starts the app's services and the sound context; true once the ads are ready.
    void StartApp() {
        core::ProjectContext::InitializeStatic();
        ads = core::ProjectContext::GetInstance<game::PendraAdsManager>();
        // A failed ASSERT leaves only this function, so each caller must check HasFatalFailure
        // before using ads.
        ASSERT_TRUE(ads);
        sound = core::AssetContext::Create<game::SoundEngineContext>(
            std::make_shared<soundengine::SoundEngineSettingsDynamic>(std::vector<soundengine::SoundModel>{},
                                                                      std::vector<soundengine::MusicPlaylist>{}, 1));
        sound->Initialize();
        sound->Manager()->RemoveSoundMuteReason(game::MuteReasonType::NotAvailable);
        ASSERT_TRUE(StepUntil([&] { return ads->IsInitialized(); })) << "the ads module never said it was ready";
        Settle();
    }

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(profile_ / "analytics.jsonl");
        // A line that does not parse is kept as a discarded value, which the caller's is_object
        // check then catches.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::SoundEngineContext> sound;
    std::shared_ptr<game::PendraAdsManager> ads;

private:
    int savedWidth_ = 0, savedHeight_ = 0;
    float savedDpi_ = 0;
};

TEST_F(GameAdsDesktop, ConsentThenReadyAdsThenTheBannerStripAndAnInterstitialThatMutesUntilClosed) {
    StartApp();
    if (HasFatalFailure()) return;
    const auto app = core::ProjectContext::GetInstance<wrappers::IZellAppController>();
    EXPECT_TRUE(app->IsConsentAccepted());
    EXPECT_TRUE(ads->IsBannerEnable() && ads->IsInterstitialEnable() && ads->IsRewardedEnable());
    PastThePace();
    EXPECT_TRUE(ads->IsInterstitialReady("gamescreen"));
    EXPECT_TRUE(sound->Silencer()->IsInitialized());

    // The game scene wants a banner; the match start shows it, clear of the unsafe bottom strip;
    // a popup's hold hides it.
    engine::Screen::SetSafeArea({0, 60, 1080, 1800});
    // Makes ScreenUtils take up the new safe area. It starts at 60 and is 1800 high, so 60 pixels
    // are left at the bottom and 1920 - 1860 = 60 at the top.
    core::ScreenUtils::ResetForTests();
    ads->SetShouldDisplayBanner(true);
    ads->TryShowBanner();
    Settle();
    const std::string strip = std::string(DesktopAdPlaceholder::kBannerName) + "/Strip";
    ASSERT_TRUE(Present(strip));
    // Corner 0 lies on the bottom edge and corner 1 on the top edge, so their difference in y is
    // the strip's height.
    const auto corners = engine::UiTestDriver::Find(strip)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // A point is dpi / 160 pixels: 480 / 160 = 3, and 50 * 3 = 150.
    EXPECT_NEAR(corners[1].y - corners[0].y, 150, 0.5f) << "50 points at 480 dpi";
    EXPECT_NEAR(corners[0].y, 60, 0.5f) << "above the unsafe strip";
    // Only its address is used, as the identity of the holder; ShowBanner is given the same
    // address to lift the hold.
    int popup = 0;
    ads->HideBanner(&popup);
    Settle();
    EXPECT_FALSE(Present(strip));
    ads->ShowBanner(&popup);
    Settle();
    EXPECT_TRUE(Present(strip));

    // The match's interstitial command over the game's ads manager.
    engine::UiTestDriver driver;
    EXPECT_FALSE(BothChannelsMuted());
    int completed = 0;
    const std::shared_ptr<game::IAdsManager> matchView = ads;
    // The returned object is kept in a variable, so it lives until the ad has been closed and the
    // callback has run.
    auto command =
        game::ShowInterstitialCommand::ShowInterstitial(matchView, nullptr, "gamescreen", [&] { ++completed; });
    Settle();
    EXPECT_TRUE(ads->IsInterstitialShown());
    EXPECT_TRUE(BothChannelsMuted()) << "\"ShowingAds\" on both channels while the ad is up";
    EXPECT_FALSE(Present(DesktopAdPlaceholder::kCloseButtonName)) << "not before the countdown";
    Seconds(driver, DesktopAdPlaceholder::kInterstitialSeconds + 0.1f);
    EXPECT_TRUE(BothChannelsMuted());
    ASSERT_TRUE(Present(DesktopAdPlaceholder::kCloseButtonName));
    ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
    Settle();
    EXPECT_EQ(engine::UiTestDriver::Find(DesktopAdPlaceholder::kRootName), nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads->IsInterstitialShown());
    // Each channel is checked alone, since BothChannelsMuted is already false when one of them is
    // free.
    EXPECT_FALSE(PlaybackController::SoundMute());
    EXPECT_FALSE(PlaybackController::MusicMute());
    EXPECT_TRUE(Reports().empty());
}

// The shipped remote configuration paces the interstitials: none in the first levels nor in the
// first minutes of a run, then at most one every "gsinter_delay" seconds of play.
TEST_F(GameAdsDesktop, InterstitialsArePacedByTheShippedRemoteConfiguration) {
    StartApp();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(ads->IsInterstitialReady("game_start")) << "a first start";
    // With the attempt high enough, only the elapsed time can still hold the ad back.
    ads->SetLevelAttempt(3);
    EXPECT_FALSE(ads->IsInterstitialReady("game_start")) << "the run has only begun";
    engine::Engine::Frame(239.0f);
    Settle();
    EXPECT_FALSE(ads->IsInterstitialReady("game_win"));
    engine::Engine::Frame(2.0f);
    Settle();
    // Now the time is long enough, so a refusal comes from the attempt number alone.
    ads->SetLevelAttempt(2);
    EXPECT_FALSE(ads->IsInterstitialReady("game_win")) << "the guided match and the first new game: no ad";
    ads->SetLevelAttempt(3);
    ASSERT_TRUE(ads->IsInterstitialReady("game_win"));

    engine::UiTestDriver driver;
    int completed = 0;
    const std::shared_ptr<game::IAdsManager> matchView = ads;
    auto command =
        game::ShowInterstitialCommand::ShowInterstitial(matchView, nullptr, "game_win", [&] { ++completed; });
    Settle();
    ASSERT_TRUE(ads->IsInterstitialShown());
    Seconds(driver, DesktopAdPlaceholder::kInterstitialSeconds + 0.1f);
    ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
    Settle();
    EXPECT_EQ(completed, 1);
    ads->SetLevelAttempt(4);
    EXPECT_FALSE(ads->IsInterstitialReady("game_start")) << "right after one";
    // With no ad ready, the command still has to call back, or the next match would never start;
    // completed goes from 1 to 2.
    auto next = game::ShowInterstitialCommand::ShowInterstitial(matchView, nullptr, "game_start", [&] { ++completed; });
    Settle();
    EXPECT_EQ(completed, 2) << "no ad: the next match starts at once";
    EXPECT_FALSE(ads->IsInterstitialShown());
    engine::Engine::Frame(241.0f);
    Settle();
    EXPECT_TRUE(ads->IsInterstitialReady("game_start")) << "minutes of play later";
}

TEST_F(GameAdsDesktop, ARewardedAdCompletesOnlyWhenWatchedToTheEndAndTheGamesEventsAreLinesOfItsAnalytics) {
    StartApp();
    if (HasFatalFailure()) return;
    game::PendraAnalytics gameAnalytics;
    const game::LevelKey key(1, game::LevelDifficulty::Easy, 4, game::LevelDifficulty::Easy);
    struct Case {
        float watched;
        bool completes;
    };
    // Both viewings are closed with the same button, which here is already present after one
    // second; only the time watched differs.
    for (const Case& c : {Case{DesktopAdPlaceholder::kRewardedSeconds + 0.1f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.watched);
        engine::UiTestDriver driver;
        std::vector<AdState> followed;
        // What the hint button does when no hint is left.
        gameAnalytics.Hint.SendNeeded(key);
        ASSERT_TRUE(ads->IsRewardedReady("game_hint"));
        ads->ShowRewardedVideo("game_hint", [&followed](AdState s) { followed.push_back(s); });
        Settle();
        ASSERT_TRUE(ads->IsRewardedShown());
        EXPECT_TRUE(BothChannelsMuted());
        Seconds(driver, c.watched);
        ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
        Settle();
        const bool completed = std::find(followed.begin(), followed.end(), AdState::completed) != followed.end();
        EXPECT_EQ(completed, c.completes);
        ASSERT_FALSE(followed.empty());
        EXPECT_EQ(followed.back(), AdState::closed);
        EXPECT_FALSE(ads->IsRewardedShown());
        EXPECT_FALSE(BothChannelsMuted());
        // The hint is granted only after a full viewing, so the second case logs no g_hint_add.
        if (completed) gameAnalytics.Hint.SendAdd(key, "ad");
    }

    std::vector<std::string> gameEvents;
    for (const auto& line : AnalyticsLines()) {
        ASSERT_TRUE(line.is_object()) << "every line is one JSON object";
        if (line.value("type", "") != "event") continue;
        const std::string id = line.value("event", "");
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (id.rfind("g_", 0) == 0) gameEvents.push_back(id);
        if (id == "g_hint_add") { EXPECT_EQ(line["params"].value("reason", ""), "ad") << line.dump(); }
    }
    // The full viewing gives needed and add, the short one only needed: three events in this
    // order.
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"g_hint_needed", "g_hint_add", "g_hint_needed"}));
}

}  // namespace
