#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/tournaments/Constants.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsHelper.hpp"
#include "modules/tournaments/TournamentsStatsEventsController.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"
#include "modules/tournaments/tests/TournamentsTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace tournaments {
namespace {

namespace fs = std::filesystem;

class ModelAppState final : public ITournamentsAppStateSender {
public:
    int ScoreGroup() override { return -1; }
    void PlayLevelRequested(engine::RectTransform*) override {}
};

class ModelUiAdapter final : public ITournamentsUiAdapter {
public:
    ui::IWindowsManager* GetWindowsManager() override { return nullptr; }
    void RequestShowPopUp() override { ++requests; }
    void CancelRequestShowPopup() override { ++cancels; }
    int requests = 0;
    int cancels = 0;
    void OnLeaderboardsOpened() override {}
    void OnLeaderboardsClosed() override {}
};

class ModelSounds final : public ITournamentsSoundsAdapter {
public:
    void SoundRequested(TournamentsSoundPlacement) override {}
};

class ModelAb final : public wrappers::IZellAbController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return {}; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        group.reset();
        return false;
    }
};

class ModelDesk final : public wrappers::IZellZendesk {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::int32_t MessagesCount() const override { return 0; }
    void ShowUserTickets(std::int32_t) override {}
    void ShowHelpCenter(std::int32_t) override {}
    void SetCustomParameter(std::string_view, std::string_view) override {}
    void RequestUnreadMessagesCount() override {}
    void StartNewRequest(std::int32_t) override {}
    void SendTicketWithoutUI(std::int32_t, const std::optional<std::string>&) override {}
};

// An empty key-value store that counts what is asked of it.
class ModelStore final : public core::IDataProvider {
public:
    int reads = 0;
    void Delete(std::string_view) override {}
    void DeleteAll() override {}
    bool HasKey(std::string_view) override {
        ++reads;
        return false;
    }
    void ForceSave() override {}

protected:
    const core::IJsonProvider& Json() const override { return json_; }
    void WriteText(std::string_view, std::string) override {}
    std::optional<std::string> ReadText(std::string_view) override {
        ++reads;
        return std::nullopt;
    }

private:
    core::LibraryJsonProvider json_;
};

// Serves the committed bundles at once, as a warm cache would.
class ModelBundleSource final : public ITournamentsResourcesSource {
public:
    bool IsValidResourceId(const std::string& id) override { return !id.empty(); }
    void GetResourceAsBytesArray(const std::string& id, std::function<void(const Bytes&)> ok,
                                 std::function<void()> failed) override {
        asked.push_back(id);
        if (failNext > 0) {
            --failNext;
            failed();
            return;
        }
        std::ifstream in(fs::path(TOURNAMENTS_SERVER_CONTENT_DIR) / "cdn/tournaments" / (id + ".qvr"),
                         std::ios::binary);
        if (!in) {
            failed();
            return;
        }
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (corruptNext > 0) {
            --corruptNext;
            bytes.resize(bytes.size() / 2);
        }
        ok(bytes);
    }
    void InvalidateResource(const std::string& id) override { invalidated.push_back(id); }

    std::vector<std::string> asked, invalidated;
    int failNext = 0;
    int corruptNext = 0;
};

// The module root over the loopback service, with the served bundles and stand-in templates for
// the windows the bundle names.
class TournamentsEventControllerTest : public testing::TournamentsServerFixture {
protected:
    void SetUp() override {
        TournamentsServerFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("tournaments-events-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        engine::Application::SetProfileDirectory(root);
        engine::android::DesktopAnalyticsHost::Clear();
        service->Install(server);
        backend::ServerSettings::Init(std::make_shared<backend::ServerSettingsAsset>(
            std::vector<std::shared_ptr<backend::BaseServerLink>>{link}));
        for (const char* name :
             {"tournaments_leaderboards_screen", "tournaments_leaderboards_modal_screen",
              "tournaments_calibration_screen", "tournaments_tutorial_popup", "tournaments_avatars_promotion_popup",
              "tournaments_banner", "tournaments_round_banner", "tournaments_award_page",
              "tournaments_award_page_avatar", "tournaments_calibration_finished_pop_up",
              "tournaments_next_time_pop_up", "tournaments_finish_awards"})
            engine::Resources::RegisterTemplate(name, [] { return static_cast<engine::GameObject*>(nullptr); });
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        // Real workers: deleting a record waits for its queued writes, as on a device.
        environment.workers = base::TaskScheduler::Default();
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
        config->SetValue("tournaments_enabled", 1);
        app->SetQuid("player-events");
    }
    void TearDown() override {
        publishedConnection.Disconnect();
        controller.reset();
        Flush();
        backend::ServerSettings::Reset();
        TournamentsServerFixture::TearDown();
        // Writes still running on the workers may add a file while the folder goes.
        std::error_code error;
        for (int i = 0; i < 100; ++i) {
            Flush();
            if (fs::remove_all(root, error) != static_cast<std::uintmax_t>(-1) && !error) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Flush() {
        while (mainQueue->RunPending() > 0) {}
    }
    void Start() {
        TournamentsSettings settings;
        controller->Initialize(
            TournamentsInitializationData(appState, ui, std::make_shared<ModelSounds>(), store, storage, provider,
                                          false, std::make_shared<ModelAb>(), bundles, std::make_shared<base::Object>(),
                                          app, config, std::make_shared<ModelDesk>(), nullptr, {}, false, std::nullopt),
            settings);
        ASSERT_TRUE(controller->IsEnabled());
        publishedConnection = controller->BackendController()->OnResponseUpdated.Connect(
            [this](const TournamentsResponseData&) { ++published; });
    }
    bool Wait(const std::function<bool()>& done) {
        return RunUntil(done, 1.0f / 60.0f, [this] { Flush(); });
    }
    std::shared_ptr<TournamentEvent> Current() const { return controller->CurrentTournament(); }
    // A finished match: the session sends it and the answer comes back.
    void PlayLevel(int score = 1) {
        const int before = published;
        appState->OnLevelCompleted.Raise(score);
        ASSERT_TRUE(Wait([&] { return published > before; }));
    }

    fs::path root;
    int published = 0;
    base::ScopedConnection publishedConnection;
    std::shared_ptr<devserver::TournamentsService> service = std::make_shared<devserver::TournamentsService>();
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<ModelAppState> appState = std::make_shared<ModelAppState>();
    std::shared_ptr<ModelUiAdapter> ui = std::make_shared<ModelUiAdapter>();
    std::shared_ptr<ModelStore> store = std::make_shared<ModelStore>();
    std::shared_ptr<ModelBundleSource> bundles = std::make_shared<ModelBundleSource>();
    std::unique_ptr<TournamentsController> controller = std::make_unique<TournamentsController>();
};

TEST_F(TournamentsEventControllerTest, TheServedTournamentIsMadeOnceItsBundleLoads) {
    Start();
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->State() == TournamentState::Active; }));
    EXPECT_EQ(bundles->asked, (std::vector<std::string>{"tournament_weekly"}));
    EXPECT_TRUE(controller->UiController()->CanShowUi());
    EXPECT_TRUE(controller->HasActiveAndVisibleTournament());
    EXPECT_FALSE(Current()->IsStateLocked());
    EXPECT_EQ(Current()->Leaderboards().size(), 2u);
    EXPECT_GT(Current()->CalibrationGamesLeft(), 0);
    // The bundle's texts are a source of the localization while it is current.
    const auto& texts = controller->LocalizationController()->CurrentProvider();
    ASSERT_NE(texts, nullptr);
    std::string value;
    EXPECT_TRUE(texts->TryGetValue("tournaments_title", value));
    EXPECT_EQ(value, "Weekly tournament");
    EXPECT_TRUE(texts->TryGetValue("tournaments_active_timer_d", value));
    controller->EventController()->ResourcesLoader().ClearAllData();
    EXPECT_EQ(controller->LocalizationController()->CurrentProvider(), nullptr);
    const auto news = engine::android::DesktopAnalyticsHost::Events();
    EXPECT_TRUE(std::any_of(news.begin(), news.end(), [](const auto& e) { return e.eventId == "tournaments_new"; }));
}

TEST_F(TournamentsEventControllerTest, ABundleThatFailsToLoadUnlocksAndTheNextAnswerTriesAgain) {
    bundles->corruptNext = 1;
    Start();
    ASSERT_TRUE(Wait([&] {
        return Current() != nullptr && !controller->EventController()->ResourcesLoader().IsLoading() &&
               !bundles->invalidated.empty();
    }));
    EXPECT_FALSE(Current()->IsStateLocked()) << "a failed load leaves the state free";
    EXPECT_FALSE(controller->UiController()->CanShowUi());
    EXPECT_EQ(bundles->invalidated, (std::vector<std::string>{"tournament_weekly"}));
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return controller->UiController()->CanShowUi(); }));
    EXPECT_EQ(bundles->asked.size(), 2u);
    EXPECT_GT(Current()->Leaderboards().size(), 0u);
}

TEST_F(TournamentsEventControllerTest, TheEndReachesTheAwardsOnceAndTheNextTournamentFollows) {
    Start();
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->State() == TournamentState::Active; }));
    const std::string first = Current()->Id();
    // Out of calibration, with a best game no rival reaches.
    for (int i = 0; i < 4; ++i) PlayLevel(50);
    ASSERT_TRUE(Wait([&] { return Current() && Current()->IsCalibrated() && Current()->HasPoints(); }));
    // Calibrated while the tournament ran: the calibration-passed popup waits for the main menu.
    EXPECT_TRUE(controller->UiController()->IsShowPopUpRequested());
    EXPECT_EQ(controller->UiController()->RequestedPopUpType(), PopUpType::CalibrationPassed);

    std::vector<std::uint32_t> claimed;
    int rewards = 0;
    controller->AwardsController()->ClaimOverride = [&](const awards::ClaimAwardModel& m) {
        claimed.push_back(m.AwardId());
    };
    auto rewardConnection = controller->ApplyReward.Connect([&](const awards::AwardEvent&) { ++rewards; });
    int shown = 0;
    controller->UiController()->SetPopUpHandler(PopUpType::EventEnded, [&](TournamentEvent& t, std::function<void()>) {
        ++shown;
        controller->EventController()->OnEventEndedPopUpShown();
        controller->EventController()->OnEventEndedPopUpShown();
        controller->EventController()->OnFinishPopUpClosed(&t);
        return true;
    });

    // The week ends while the player is in a match: no window manager, so the popup waits.
    service->SetBehaviour({.endNow = true});
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return controller->UiController()->IsShowPopUpRequested(); }));
    EXPECT_EQ(controller->UiController()->RequestedPopUpType(), PopUpType::EventEnded);
    EXPECT_GE(ui->requests, 1);
    EXPECT_EQ(shown, 0);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->Id(), first);
    EXPECT_TRUE(Current()->IsFinished());
    ASSERT_FALSE(Current()->Achievements().empty());

    // The main menu's chain shows it.
    service->SetBehaviour({});
    controller->UiController()->ShowFinishPopUp();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(claimed.empty());
    EXPECT_EQ(rewards, static_cast<int>(claimed.size())) << "claimed once, however often the popup shows";
    auto saved = TournamentsResponseDataWrapper::Create(*storage);
    EXPECT_EQ(saved->Data().TournamentResult(), nullptr) << "the result leaves the saved answer";
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->Id() != first; }));
    EXPECT_FALSE(Current()->IsFinished());
}

}  // namespace
}  // namespace tournaments

namespace tournaments {
namespace {

class TournamentsStateTimerTest : public testing::TournamentModelStorage {
protected:
    void SetUp() override {
        testing::TournamentModelStorage::SetUp();
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        testing::TournamentModelStorage::TearDown();
    }
};

TEST_F(TournamentsStateTimerTest, TheNextChangeFiresOneSecondPastItsTargetInRealTime) {
    constexpr std::int64_t kStart = 1'780'000'000, kFinish = kStart + 3600;
    Flush();
    TournamentEventHost host;
    host.Storage = storage.get();
    const TournamentEvent event(testing::ResponseWith(testing::OpenTournament("timer", kStart, kFinish)), host);
    struct Case {
        std::int64_t now;
        std::optional<std::int64_t> delay;
    };
    const Case cases[] = {{kStart - 2, 3},
                          {kStart, 1},
                          {kStart + 1, kFinish - kStart},
                          {kFinish - 1, 2},
                          {kFinish, std::nullopt},
                          {kFinish + 5, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(EventStateController::DelayOf(event, c.now), c.delay) << c.now - kStart;

    // Paused game time does not hold the tournament's clock.
    engine::Time::SetTimeScale(0.0f);
    EventStateController timer;
    int fired = 0;
    timer.TryScheduleStateChange(event, kStart - 2, [&] { ++fired; });
    for (int i = 0; i < 5; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 0) << "2.5 s of 3";
    engine::Engine::Frame(0.5f);
    engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 1);
    // A new schedule replaces the running one; a stop drops it.
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 10; });
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 100; });
    for (int i = 0; i < 8; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 101);
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 1000; });
    timer.TryStopScheduledAction();
    for (int i = 0; i < 8; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 101);
    EXPECT_FALSE(timer.IsScheduled());
}

}  // namespace
}  // namespace tournaments
