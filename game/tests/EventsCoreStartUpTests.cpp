// The shell starts the real live-events framework against the loopback back-end: the switch, the
// cached configuration's place in the start, a type asking for a clean start, the session states.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"
#include "game/SceneContexts/QgasEndpoints.hpp"
#include "game/tests/EventsCoreDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_Controller/CoreEventsController.hpp"
#include "modules/network/WebRequestEngine.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/zellbanners/Banner/SimpleBannerView.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"

namespace {

namespace fs = std::filesystem;

// One line per step the test watches, from the main thread and from the native one.
class StartJournal {
public:
    // Lines can arrive from two threads, so the list is touched only under the lock.
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // Hands out a copy made under the lock, so a caller can walk through it while another thread
    // goes on adding lines.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The request engine, noting in the journal each request the queue makes.
class JournaledRequest final : public network::IWebRequest {
public:
    // The line is written when the request object is built, not when it is sent, so it marks the
    // moment the queue makes the request. The journal is needed only here and is not kept;
    // everything else is forwarded to the wrapped engine, so real traffic still flows.
    JournaledRequest(network::QNetworkRequestType type, const std::string& url, std::shared_ptr<StartJournal> journal)
        : inner_(type, url) {
        // Only the configuration's request counts here; the CDN list is asked for at its own time.
        if (url.find(devserver::LiveopsService::kConfigPath) != std::string::npos) journal->Add("config request");
    }
    bool isDone() const override { return inner_.isDone(); }
    bool isHttpError() const override { return inner_.isHttpError(); }
    bool isNetworkError() const override { return inner_.isNetworkError(); }
    long responseCode() const override { return inner_.responseCode(); }
    void SetDisposeDownloadHandlerOnDispose(bool value) override { inner_.SetDisposeDownloadHandlerOnDispose(value); }
    void SetTimeout(int seconds) override { inner_.SetTimeout(seconds); }
    std::shared_ptr<engine::UploadHandler> uploadHandler() const override { return inner_.uploadHandler(); }
    void SetUploadHandler(std::shared_ptr<engine::UploadHandler> h) override { inner_.SetUploadHandler(std::move(h)); }
    std::shared_ptr<engine::DownloadHandler> downloadHandler() const override { return inner_.downloadHandler(); }
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> h) override {
        inner_.SetDownloadHandler(std::move(h));
    }
    void SetRequestHeader(const std::string& k, const std::string& v) override { inner_.SetRequestHeader(k, v); }
    std::string GetRequestHeader(const std::string& k) const override { return inner_.GetRequestHeader(k); }
    void SendWebRequest() override { inner_.SendWebRequest(); }
    std::map<std::string, std::string> GetResponseHeaders() const override { return inner_.GetResponseHeaders(); }
    void Abort() override { inner_.Abort(); }
    void Dispose() override { inner_.Dispose(); }

private:
    // Does the actual transfer. Being a direct member, it lives exactly as long as the journaling
    // wrapper.
    network::WebRequestEngine inner_;
};

// An A/B controller that is ready from the outset and puts the player in no group, so no test
// group can influence the start.
class StartAbController final : public wrappers::IZellAbController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return {}; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // The out parameter is cleared as well as false returned, so a value left over from the
        // caller cannot pass for a group.
        group.reset();
        return false;
    }
};

// A support desk that is ready at once, has no messages and ignores each request. It fills the
// service slot without any effect of its own.
class StartZendesk final : public wrappers::IZellZendesk {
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

// The devserver's test event type; it notes what the framework hands it and whether the framework
// already called itself initialized at that moment.
class JournaledEventType final : public events_core::IEventTypeController {
public:
    // The two flags stay fixed for one start: enabled is what IsEnabled answers, and
    // needClearConfig is the reply given to the framework during initialization.
    JournaledEventType(std::shared_ptr<StartJournal> journal, bool enabled, bool needClearConfig)
        : journal_(std::move(journal)), enabled_(enabled), needClearConfig_(needClearConfig) {}

    // Weak: the controller holds its event types, and a strong hold back would keep both for good.
    std::weak_ptr<events_core::EventsController> controller;

    std::optional<std::string> EventTypeName() const override { return "test"; }
    // The tests put the same number, 199, into a play request when they want to address this type.
    std::uint32_t EventTypeId() const override { return 199; }
    std::optional<std::string> Version() const override { return "1.0.0"; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<events_core::IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<events_core::IEventTypeProviderEventsStates> ProviderEventsStates() const override {
        return nullptr;
    }
    // The second argument is an answer to the framework: true asks it to drop the stored
    // configuration. It is written on both outcomes, so the caller's earlier value does not
    // matter.
    void Initialize(const events_core::EventInitializationData&, bool& needClearConfig) override {
        journal_->Add("type initialized");
        needClearConfig = needClearConfig_;
    }
    void SetEvents(const std::optional<std::vector<events_core::MasterConfigEvent>>& events) override {
        // The weak pointer is locked for just this call. If the controller is already gone the
        // line reads "before start", the same as for a controller that exists but is not yet
        // initialized.
        const auto running = controller.lock();
        const bool initialized = running && running->IsInitialized();
        (void)events;
        journal_->Add(initialized ? "configuration after start" : "configuration before start");
    }
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
    // may_stop and stopped come on the native thread.
    void OnSessionStateChanged(wrappers::ZellSessionState state) override {
        // Only the final state is noted. The others would add lines whose place depends on thread
        // timing, and the tests compare the order of lines.
        if (state == wrappers::ZellSessionState::stopped) journal_->Add("stopped");
    }

private:
    // Shared with the fixture, and replaced along with the type on each start, so an older type
    // cannot write into a newer journal.
    std::shared_ptr<StartJournal> journal_;
    bool enabled_;
    bool needClearConfig_;
};

class EventsStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-start-up");
        // A configuration cached by an earlier, interrupted run would change what the first start
        // does, so the profile folder is emptied before the application is pointed at it.
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        // Log output is swallowed during the test. The previous sink is kept, because the setting
        // is global and has to be put back.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
        // The server has to be listening before a start, since Start asks it for the addresses it
        // writes into the settings.
        ASSERT_TRUE(server.Start());
        liveops->Install(server);
        // Installed ahead of the first scene load, so that the hook is in place when the engine
        // starts up its scene. The single frame afterwards lets that load complete.
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
    }

    void TearDown() override {
        // The facade goes first because it was given the queue, then the queue goes, and only then
        // is the server stopped, so requests are not left running against a closed back-end. After
        // that the global analytics, engine and log settings are restored, and the profile is
        // deleted last.
        facade.reset();
        queue.reset();
        server.Stop();
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
        fs::remove_all(profile_);
    }

    // One app start: the shell's facade over the real framework with one event type.
    void Start(int switchValue, bool typeEnabled = true, bool needClearConfig = false) {
        // The previous app instance is dropped before its journal, queue and type are replaced, so
        // two frameworks do not run side by side. The profile folder is left alone, which is how a
        // cached configuration survives from one start to the next.
        facade.reset();
        journal = std::make_shared<StartJournal>();
        // The queue builds its requests through this factory. The lambda holds its own share of
        // the journal, not the fixture, so requests of one start keep writing to that start's
        // journal.
        queue = std::make_shared<network::QNetwork>(
            network::QNetwork::_DefaultConcurrentRequestsAvailable,
            [j = journal](network::QNetworkRequestType type, const std::string& url) {
                return std::make_unique<JournaledRequest>(type, url, j);
            });
        // The remote switch: 0 leaves the whole feature off and 1 turns it on. It must be set
        // before the facade reads it during initialization.
        config->SetValue("events_core_enabled", switchValue);
        eventType = std::make_shared<JournaledEventType>(journal, typeEnabled, needClearConfig);

        auto featureConfig = std::make_shared<game::EventsCoreFeatureConfig>();
        // The shipped settings are loaded and only their two addresses are changed, so the
        // remaining values are the ones the app really runs with.
        auto settings = events_core::EventCoreSettingsAsset::LoadShipped();
        ASSERT_TRUE(settings) << settings.error().message;
        featureConfig->EventCoreSettings = std::move(*settings);
        featureConfig->EventCoreSettings._network->_configUrlRelease =
            server.Url(devserver::LiveopsService::kConfigPath);
        featureConfig->EventCoreSettings._network->_cdnUrlRelease = server.Url(devserver::LiveopsService::kCdnPath);
        // Giving this section makes the facade ask for a map controller, and the factory below
        // answers with the test type. That is how the journaled type enters the real framework.
        featureConfig->MapsSimple = std::make_shared<game::MapsSimpleFeatureConfig>();

        game::EventsCoreModules modules;
        // Created here instead of inside the factory, because the event type needs a reference to
        // the same instance. The factory hands out this one object however often it is called.
        std::shared_ptr<events_core::CoreEventsController> controller = events_core::CoreEventsController::Create();
        modules.CreateEventsController = [controller] { return controller; };
        modules.CreateMapSimpleController = [this](events_map::MapSimpleControllerInitializationData) {
            return eventType;
        };
        // Set before Initialize, because the cached configuration can be announced during that
        // call and SetEvents then asks the controller for its state.
        eventType->controller = controller;

        game::EventsCoreFacadeServices services;
        services.SupportDesk = std::make_shared<StartZendesk>();
        services.Network = queue;
        services.ConfigController = config;
        services.AbController = std::make_shared<StartAbController>();
        services.AppController = app;
        services.Utils = std::make_shared<wrappers::testing::FakeZellUtils>();
        services.SaveDataManager = saves.saves;
        services.AwardsInitializer = std::make_shared<eventstest::RecordingAwardsInitializer>();
        // There is no UI in these tests, so the windows source answers with null.
        services.WindowsManager = [] { return std::shared_ptr<ui::IWindowsManager>(); };
        facade = std::make_shared<game::EventsCoreFacade>(featureConfig, std::move(modules), services);
        // Runs the whole synchronous part of the start. No frame is stepped here, so a test can
        // read the journal at once and see just what the start itself did.
        facade->Initialize();
    }

    // Tests the condition before each frame and once more after the last. The default allows 3000
    // frames, or 50 seconds of engine time at 1/60 each. The one-millisecond sleep gives the
    // server's and the network's threads real time to answer. A condition that stays false turns
    // this into a plain run of maxFrames frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Looks for a whole line, not a part of one, in a copy of the journal.
    bool Has(const std::string& line) const {
        const auto lines = journal->Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Worked out anew on each call, so it follows the profile directory set for the current test.
    static fs::path CacheFile() {
        return events_core::PathFilesUtils::GetRootDirectoryDownloadable() / "master_config";
    }
    // A first start that stores the server's configuration.
    void StartOnceAndCache() {
        Start(1);
        ASSERT_TRUE(RunUntil([] { return fs::exists(CacheFile()); })) << "the answer is stored";
        // The file can appear before the rest of the answer has been handled, so a few more frames
        // run before the caller starts the app again.
        RunUntil([] { return false; }, 5);
    }

    std::shared_ptr<eventstest::JsonAnalytics> analytics = std::make_shared<eventstest::JsonAnalytics>();
    devserver::DevServer server;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    gametest::SavesFixture saves;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<StartJournal> journal;
    std::shared_ptr<JournaledEventType> eventType;
    std::shared_ptr<game::EventsCoreFacade> facade;

private:
    // Private, because tests reach the stored configuration through CacheFile and only set-up and
    // tear-down handle the folder itself.
    fs::path profile_;
    engine::Debug::Sink previousSink_;
};

TEST_F(EventsStartUp, SwitchedOffNothingReachesTheServerAndEveryQueryIsEmpty) {
    Start(0);
    // Sixty frames are one second of engine time, enough for a delayed request to show up if the
    // switch were ignored.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(facade->IsEnabled());
    EXPECT_FALSE(facade->EventsController()->IsInitialized());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(journal->Lines().empty()) << "no type started, no request made";
    // Analytics events as such are allowed while the feature is off; only this availability event
    // must be absent.
    for (const auto& sent : analytics->sent) EXPECT_NE(sent.id, "lo_availability");
    events_core::EventPlayRequest request;
    request.EventType = 199;
    // The public interface has to stay usable with the framework off: the queries answer with no
    // value, and callers need no check of the switch first.
    EXPECT_EQ(facade->PublicApi()->Events->GetNotifications(), std::nullopt);
    EXPECT_EQ(facade->PublicApi()->Ui->GetEventTitle(request), std::nullopt);
    EXPECT_FALSE(fs::exists(CacheFile()));
    EXPECT_EQ(events_core::EventsUiHost::Instance(), nullptr) << "the components find no framework";
}

TEST_F(EventsStartUp, SwitchedOnTheFreshConfigurationReachesTheTypeAndIsStored) {
    Start(1);
    EXPECT_TRUE(facade->IsEnabled());
    // The framework's components reach the running controller's UI and texts.
    auto* controller = dynamic_cast<events_core::CoreEventsController*>(facade->EventsController().get());
    // The cast gives null if the facade runs some other controller class. The assertion stops the
    // test there, before the pointer is used in the comparisons below.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(events_core::EventsUiHost::Instance(), nullptr);
    EXPECT_EQ(events_core::EventsUiHost::Ui(), controller->Ui());
    EXPECT_NE(events_core::EventsUiHost::Ui(), nullptr);
    EXPECT_NE(events_core::EventsUiHost::Texts(), nullptr);
    EXPECT_EQ(events_core::EventsUiHost::Instance()->BannersAdapter(), controller->BannersAdapter());
    // The profile started out empty, so this line can only come from the server's answer and not
    // from a cache.
    ASSERT_TRUE(RunUntil([this] { return Has("configuration after start"); }))
        << ::testing::PrintToString(journal->Lines());
    EXPECT_FALSE(server.RequestsTo(devserver::LiveopsService::kConfigPath).empty());
    EXPECT_TRUE(RunUntil([] { return fs::exists(CacheFile()); }));
}

TEST_F(EventsStartUp, TheCachedConfigurationIsAnnouncedAfterTheStartAndBeforeTheFreshRequest) {
    StartOnceAndCache();
    // The second start has a new journal, so the lines checked below contain nothing from the run
    // that filled the cache.
    Start(1);
    const auto lines = journal->Lines();
    // Everything the start did at once, before any frame could answer.
    const std::vector<std::string> expected = {"type initialized", "configuration after start", "config request"};
    ASSERT_GE(lines.size(), expected.size()) << ::testing::PrintToString(lines);
    // Only the first three lines are compared. Later ones are allowed, since background work may
    // add to the journal, but the order within these three is strict.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected) << ::testing::PrintToString(lines);
}

TEST_F(EventsStartUp, ATypeAskingForACleanStartDeletesTheCacheAndNothingCachedIsAnnounced) {
    StartOnceAndCache();
    ASSERT_TRUE(fs::exists(CacheFile()));
    // The last argument makes the type ask for the clean start; without it this would be the same
    // run as in the test above, with the cached announcement as the second line.
    Start(1, true, true);
    const auto lines = journal->Lines();
    ASSERT_GE(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "type initialized");
    EXPECT_EQ(lines[1], "config request") << "no cached announcement before the fresh request";
    // Checked before any frame has run, so the fresh answer has had no chance to write the file
    // again.
    EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(EventsStartUp, StoppedReachesAnEventTypeThatIsDisabled) {
    // Only the type is disabled; the feature switch is on, so the facade itself must still report
    // enabled.
    Start(1, false);
    ASSERT_TRUE(facade->IsEnabled());
    // Raised from a separate thread, as the platform does. Joining it first means that a handler
    // run directly on that thread has finished before the journal is read.
    std::thread native([this] { app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped); });
    native.join();
    EXPECT_TRUE(Has("stopped")) << ::testing::PrintToString(journal->Lines());
    // Half a second of engine time, in which an enabled type would have had its configuration
    // requested.
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(server.RequestsTo(devserver::LiveopsService::kConfigPath).empty()) << "no enabled type asks";
}

// The shipped asset: complete framework settings, the shell's banner container, no event type yet.
TEST(EventsShippedConfig, LoadsWithCompleteFrameworkSettingsAndThePreparationPostcardAndMapTypes) {
    // Reads the real file from the content folder, so an edit there that breaks loading or changes
    // one of the values below fails this test.
    const auto config = game::EventsCoreFeatureConfig::Load(engine::Application::ContentPath() / "settings" /
                                                            std::string(game::EventsCoreFeatureConfig::AssetName));
    ASSERT_TRUE(config) << config.error().message;
    const auto& settings = (*config)->EventCoreSettings;
    ASSERT_NE(settings.Network(), nullptr);
    EXPECT_NE(settings.Scene(), nullptr);
    EXPECT_NE(settings.Ui(), nullptr);
    EXPECT_NE(settings.Network()->ConfigUrl().find("/event_core"), std::string::npos);
    EXPECT_EQ((*config)->BannersContainerTemplate, game::EventsCoreFacade::BannerContainerTemplate);
    ASSERT_NE((*config)->Preparation, nullptr);
    // Lists are equal only if their order matches too, so swapping the two modes in the asset
    // would count as a change.
    EXPECT_EQ((*config)->Preparation->GameModesAffectingProgress,
              (std::vector<game::GameMode>{game::GameMode::Default, game::GameMode::DailyChallenge}));
    ASSERT_NE((*config)->Postcards, nullptr);
    EXPECT_EQ((*config)->Postcards->Settings.ClickSoundId(), "ButtonClick");
    ASSERT_NE((*config)->MapsSimple, nullptr);
    EXPECT_EQ((*config)->MapsSimple->Settings.ClickSoundId(), "ButtonClick");
    EXPECT_TRUE((*config)->MapsSimple->Settings.UseOpenFade());
}

TEST(EventsShippedConfig, UnreadableOrMalformedFrameworkSettingsAreRefusedNamingThePlace) {
    const fs::path folder = engine::testing::TestFolderPath("events-config");
    fs::create_directories(folder);
    // The message is a fragment that must occur somewhere in the error, which leaves room for file
    // names and parser details around it.
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* message;
    };
    // Three stages of failure: the file is missing, the JSON is valid but has a number where an
    // object belongs, and the text breaks off halfway. The second must name the section, so that a
    // bad value can be found in a large file.
    const Case cases[] = {
        {"no file", nullptr, "events config: cannot open"},
        {"network of the wrong kind", R"({"eventCoreSettings": {"_network": 3}})", "eventCoreSettings: "},
        {"truncated", R"({"eventCoreSettings": {"_network": )", "events config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".json");
        // For the case without text no file is written, so the loader gets a path that does not
        // exist. In the other cases the stream closes at the end of this block, which flushes the
        // text before the loader opens the file.
        if (c.text) {
            std::ofstream out(file);
            out << c.text;
        }
        const auto config = game::EventsCoreFeatureConfig::Load(file);
        ASSERT_FALSE(config);
        EXPECT_NE(config.error().message.find(c.message), std::string::npos) << config.error().message;
    }
    fs::remove_all(folder);
}

// The shell's shipped settings files: a pipe in a file's place would block the start for good, so
// it is refused like a folder, naming the file.
TEST(EventsShippedConfig, APipeOrAFolderInASettingsFilesPlaceIsRefusedNamingIt) {
    const fs::path folder = engine::testing::TestFolderPath("shipped-settings");
    // Creating a pipe fails if the name is already taken, so remains of an interrupted run have to
    // go first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pipe = folder / "pipe.json", directory = folder / "folder.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(directory);
    for (const fs::path& file : {pipe, directory}) {
        SCOPED_TRACE(file.string());
        // A generic lambda, because the three loaders return different types. An unexpected
        // success becomes the text "loaded", which contains neither expected fragment and so fails
        // the checks below.
        const auto error = [](const auto& loaded) { return loaded ? std::string("loaded") : loaded.error().message; };
        const std::string errors[] = {
            error(game::EventsCoreFeatureConfig::Load(file)),
            error(game::TournamentsFeatureConfig::Load(file)),
            error(game::QgasEndpoints::Load(file)),
        };
        // Three loaders for two places make six messages, and each must give both the reason and
        // the full path.
        for (const std::string& message : errors) {
            EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        }
    }
    fs::remove_all(folder);
}

// The shell's container for each event banner is a carousel view with a place for the banner.
TEST(EventsShippedConfig, TheBannerContainerTemplateMakesACarouselView) {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    game::EventsCoreFacade::RegisterBannerContainerTemplate();
    // The second registration is deliberate: repeating it must do no harm, and the template must
    // still produce a container afterwards.
    game::EventsCoreFacade::RegisterBannerContainerTemplate();
    auto* container = engine::Resources::Instantiate(std::string(game::EventsCoreFacade::BannerContainerTemplate));
    ASSERT_NE(container, nullptr);
    // Two things make the template usable: the view component sits on the container itself, and a
    // child named "Content" is there to take the banner.
    EXPECT_NE(container->GetComponent<zellbanners::SimpleBannerView>(), nullptr);
    EXPECT_NE(container->FindChild("Content"), nullptr);
    engine::Destroy(container);
    // The engine state is global to the process, so it is reset and marked as not running for
    // whatever test comes next.
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
}

}  // namespace
