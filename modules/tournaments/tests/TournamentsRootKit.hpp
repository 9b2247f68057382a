/*
 * Runs the real tournaments controller against a loopback service, with small fakes for what the
 * app would hand it. SetUp prepares the folder, service, server link, templates and storage but
 * leaves the controller idle, so a test can first change the settings fields and then call Start.
 * After that, Wait steps frames and drains the main queue until a condition holds. PlayLevel
 * builds on it: it raises a finished level and waits for the next response, counted in
 * `published`.
 */
#pragma once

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

namespace tournaments::testing {

namespace fs = std::filesystem;

// Answers with fixed values. The OnLevelCompleted event that PlayLevel raises comes from the
// interface.
class ModelAppState final : public ITournamentsAppStateSender {
public:
    int ScoreGroup() override { return -1; }
    void PlayLevelRequested(engine::RectTransform*) override {}
};

// The app's windows: none (between scenes) unless a test gives a manager.
class ModelUiAdapter final : public ITournamentsUiAdapter {
public:
    // Not owned. A test that sets it must set it back to null before the windows go, as
    // TournamentsWindowsFixture does in its TearDown.
    ui::IWindowsManager* manager = nullptr;
    ui::IWindowsManager* GetWindowsManager() override { return manager; }
    // Requests and cancels are only counted; no popup is shown and nothing is called back.
    void RequestShowPopUp() override { ++requests; }
    void CancelRequestShowPopup() override { ++cancels; }
    int requests = 0;
    int cancels = 0;
    void OnLeaderboardsOpened() override {}
    void OnLeaderboardsClosed() override {}
};

class ModelSounds final : public ITournamentsSoundsAdapter {
public:
    int clicks = 0;
    void SoundRequested(TournamentsSoundPlacement placement) override {
        // Other placements pass uncounted, so `clicks` stays exact when the module asks for
        // different sounds too.
        if (placement == TournamentsSoundPlacement::click) ++clicks;
    }
};

// Reports itself ready but knows no group, so code that asks for one takes its no-group path.
class ModelAb final : public wrappers::IZellAbController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return {}; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // Clears the caller's value as well, so a group left from an earlier lookup can't be
        // mistaken for an answer.
        group.reset();
        return false;
    }
};

// Reports itself ready with no messages, and ignores every request without calling back.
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
    // Counts HasKey and ReadText alike, so a check followed by a text read of the same key adds 2.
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
    // Writes are dropped, so a key still reads as absent right after it was written.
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
    // Calls exactly one of the two callbacks, and does so before returning. Callers therefore see
    // the result inside their own call, not on a later frame.
    void GetResourceAsBytesArray(const std::string& id, std::function<void(const Bytes&)> ok,
                                 std::function<void()> failed) override {
        // Recorded before the outcome is known, so `asked` lists failed requests too.
        asked.push_back(id);
        // With failNext = 2 the next two requests fail without touching the disk and the third
        // reads its file.
        if (failNext > 0) {
            --failNext;
            failed();
            return;
        }
        // The id "abc" reads cdn/tournaments/abc.qvr under the content folder. Binary mode keeps
        // the bytes unchanged on every platform.
        std::ifstream in(fs::path(TOURNAMENTS_SERVER_CONTENT_DIR) / "cdn/tournaments" / (id + ".qvr"),
                         std::ios::binary);
        if (!in) {
            failed();
            return;
        }
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Cuts the bundle to its first half, so 1001 bytes become 500, and still reports success:
        // the caller has to notice the damage itself. The counter drops only once a file was read,
        // so a failed request doesn't use it up.
        if (corruptNext > 0) {
            --corruptNext;
            bytes.resize(bytes.size() / 2);
        }
        ok(bytes);
    }
    // Only noted. The next request for the id reads the same file again.
    void InvalidateResource(const std::string& id) override { invalidated.push_back(id); }

    std::vector<std::string> asked, invalidated;
    int failNext = 0;
    int corruptNext = 0;
};

// The module root over the loopback service, with the served bundles and stand-in templates for
// the windows the bundle names.
class TournamentsRootFixture : public TournamentsServerFixture {
protected:
    void SetUp() override {
        // Comes first because it starts the server and creates the link, both of which are used
        // below.
        TournamentsServerFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes that run side by side out of each
        // other's folders: process 4242 running "Opens" gets tournaments-events-4242-Opens.
        root = fs::temp_directory_path() / ("tournaments-events-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        engine::Application::SetProfileDirectory(root);
        engine::android::DesktopAnalyticsHost::Clear();
        service->Install(server);
        backend::ServerSettings::Init(std::make_shared<backend::ServerSettingsAsset>(
            std::vector<std::shared_ptr<backend::BaseServerLink>>{link}));
        // Each name gets a builder that yields no object, so the name is registered without a real
        // window behind it. The cast gives the lambda the return type GameObject*; a bare nullptr
        // would make it std::nullptr_t.
        for (const char* name :
             {"tournaments_leaderboards_screen", "tournaments_leaderboards_modal_screen",
              "tournaments_calibration_screen", "tournaments_tutorial_popup", "tournaments_avatars_promotion_popup",
              "tournaments_avatars_promotion_pop_up", "tournaments_banner", "tournaments_round_banner",
              "tournaments_award_page", "tournaments_award_page_avatar", "tournaments_calibration_finished_pop_up",
              "tournaments_next_time_pop_up", "tournaments_finish_awards", "tournaments_banner_view",
              "tournaments_round_banner_view"})
            engine::Resources::RegisterTemplate(name, [] { return static_cast<engine::GameObject*>(nullptr); });
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        // Real workers: deleting a record waits for its queued writes, as on a device.
        environment.workers = base::TaskScheduler::Default();
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
        // Set ahead of Start, which asserts that the controller comes up enabled. A test for the
        // disabled module has to initialize the controller itself.
        config->SetValue("tournaments_enabled", 1);
        app->SetQuid("player-events");
    }
    void TearDown() override {
        // The callback writes to this fixture, so it is cut off before the controller is torn
        // down.
        publishedConnection.Disconnect();
        // The controller goes while the server, provider and storage it was given still exist. The
        // flush after it runs whatever it left on the main queue.
        controller.reset();
        Flush();
        backend::ServerSettings::Reset();
        TournamentsServerFixture::TearDown();
        // Writes still running on the workers may add a file while the folder goes.
        std::error_code error;
        // Tries up to 100 times with 10 ms between, about a second in all. The overload with an
        // error code returns -1 instead of throwing, so a failed try leads to the next one, and a
        // folder that still can't be removed doesn't fail the test.
        for (int i = 0; i < 100; ++i) {
            Flush();
            if (fs::remove_all(root, error) != static_cast<std::uintmax_t>(-1) && !error) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Drains the main queue only. Storage work on the real workers finishes in its own time and
    // may post here later, so one call doesn't prove that a write is done; use Wait with a
    // condition for that.
    void Flush() {
        while (mainQueue->RunPending() > 0) {}
    }
    void Start() {
        const TournamentsSettings& settings = moduleSettings;
        // Hands over the fixture's fields as they are now, so a test sets `moduleSettings`, the
        // banner fields and `enabledAutorotation` before calling Start.
        controller->Initialize(
            TournamentsInitializationData(appState, ui, sounds, store, storage, provider, enabledAutorotation,
                                          std::make_shared<ModelAb>(), bundles, std::make_shared<base::Object>(), app,
                                          config, std::make_shared<ModelDesk>(), nullptr, {}, roundBanner, bannerType),
            settings);
        // A failed assertion returns from Start alone, not from the test that called it, and the
        // counter below is then never connected.
        ASSERT_TRUE(controller->IsEnabled());
        // Connected after Initialize, so a response published during that call is not counted.
        publishedConnection = controller->BackendController()->OnResponseUpdated.Connect(
            [this](const TournamentsResponseData&) { ++published; });
    }
    bool Wait(const std::function<bool()>& done) {
        // Flushes before each check, so callbacks that reached the main queue during the last
        // frame have run by the time `done` looks.
        return RunUntil(done, 1.0f / 60.0f, [this] { Flush(); });
    }
    std::shared_ptr<TournamentEvent> Current() const { return controller->CurrentTournament(); }
    // A finished match: the session sends it and the answer comes back.
    void PlayLevel(int score = 1) {
        // Read before the event is raised, so an answer that arrives during Raise counts too. If 3
        // responses were published so far, the wait ends at the 4th.
        const int before = published;
        appState->OnLevelCompleted.Raise(score);
        ASSERT_TRUE(Wait([&] { return published > before; }));
    }

    fs::path root;
    // What the app hands the module at its start.
    TournamentsSettings moduleSettings;
    bool enabledAutorotation = false;
    bool roundBanner = false;
    std::optional<std::string> bannerType;
    // Responses since Start. Compare it with an earlier reading, as PlayLevel does, because other
    // requests may raise it too.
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
    std::shared_ptr<ModelSounds> sounds = std::make_shared<ModelSounds>();
    std::shared_ptr<ModelStore> store = std::make_shared<ModelStore>();
    std::shared_ptr<ModelBundleSource> bundles = std::make_shared<ModelBundleSource>();
    // Created with the fixture but initialized only by Start.
    std::unique_ptr<TournamentsController> controller = std::make_unique<TournamentsController>();
};

}  // namespace tournaments::testing
