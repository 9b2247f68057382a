/*
 * Builds the surroundings the menu windows run in and takes them down again for one test. SetUp
 * loads the texts, creates a profile on a storage directory of its own and binds the recording
 * services; MakeRoot then registers the window templates and opens a host window, and only after
 * that can OpenSettings and the view accessors be used. The services answer with values the test
 * sets and append the requests they receive to lists, so a test taps a row and then reads what was
 * asked for. Clicks are read from the playback controller as sounds still playing. TearDown
 * releases the users of the storage before the storage itself.
 */
#pragma once

// The settings and about windows opened as the game opens them: over a window below them,
// through a windows manager with the shipped English texts, with the player's profile, a support
// desk, the sound manager and the app controller bound where the windows look for them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindowTemplates.hpp"
#include "game/tests/KitFixture.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace gametest {

// The consent side of the app controller: a region the test sets, and the privacy pages asked for.
class RegionAppController final : public wrappers::IZellAppController {
public:
    // GetRegion reads this on each call, so a test can change it through `app` at any time after
    // SetUp.
    wrappers::ZellRegion region = wrappers::ZellRegion::Other;
    // One entry per page asked for, in call order, holding the method's name. The calls that do
    // nothing here leave no entry.
    std::vector<std::string> calls;

    // Reports ready without Initialize having run, so no test has to wait for a start or a consent
    // step.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::string Quid() override { return "quid"; }
    void SetQuid(std::string_view) override {}
    bool IsConsentAccepted() override { return true; }
    void ShowPrivacyRights() override { calls.push_back("ShowPrivacyRights"); }
    void ShowPrivacyPreferences() override { calls.push_back("ShowPrivacyPreferences"); }
    wrappers::ZellRegion GetRegion() override { return region; }
    void ShowPrivacyPolicy() override { calls.push_back("ShowPrivacyPolicy"); }
    void ShowTerms() override { calls.push_back("ShowTerms"); }
    void SendEventWithConsentParams(std::string_view) override {}
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    wrappers::ZellTrackingStatus GetTrackingStatus() override { return wrappers::ZellTrackingStatus::authorized; }
    // SessionNumber returns whatever the test stores here; 1 unless it is changed.
    std::int32_t session = 1;
    std::int32_t SessionNumber() override { return session; }
    std::int32_t SessionNs() override { return 1; }
    std::string Qaid() override { return "qaid"; }
    std::string InstallationId() override { return "installation"; }
    std::string AdvertisingId() override { return {}; }
    // A constant date keeps anything worked out from the install date the same on every run.
    core::DateTime InstallDate() override { return core::DateTime::FromFields(2026, 1, 1, 0, 0, 0, 0); }
};

// The support desk: the unread count the test sets, and the screens asked for.
class RecordingDesk final : public wrappers::IZellZendesk {
public:
    // Setting this directly changes what MessagesCount returns but raises no event; Answer does
    // both.
    std::int32_t count = 0;
    // The two Show calls add their theme id after a space, as in "ShowHelpCenter 1", so one
    // comparison checks both the screen and the theme.
    std::vector<std::string> calls;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::int32_t MessagesCount() const override { return count; }
    void ShowUserTickets(std::int32_t themeId) override {
        calls.push_back("ShowUserTickets " + std::to_string(themeId));
    }
    void ShowHelpCenter(std::int32_t themeId) override { calls.push_back("ShowHelpCenter " + std::to_string(themeId)); }
    void SetCustomParameter(std::string_view, std::string_view) override {}
    // Only notes the request. Nothing arrives until the test calls Answer, which lets it look at
    // the window between the question and the reply.
    void RequestUnreadMessagesCount() override { calls.push_back("RequestUnreadMessagesCount"); }
    void StartNewRequest(std::int32_t) override {}
    void SendTicketWithoutUI(std::int32_t, const std::optional<std::string>&) override {}
    // The desk's answer, as it arrives on the main thread.
    void Answer(std::int32_t unread) {
        // Stored before the event is raised, so a listener that reads MessagesCount in its handler
        // gets the same number it was passed.
        count = unread;
        UpdateMessagesCount.Raise(unread);
    }
};

// Keeps the id and the consent flag of each event in sending order. The event's second argument is
// dropped, so tests can check which events were sent but not their parameters.
class RecordingAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        bool withConsent;
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view, bool withConsentParams) override {
        // The id is copied into a string, because the view may point at text that is gone once the
        // call returns.
        sent.push_back({std::string(eventId), withConsentParams});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

// Answers with the value given at construction, so the device class cannot change during the life
// of one UI root.
class FixedDeviceClass : public core::IDeviceTypeProvider {
public:
    explicit FixedDeviceClass(bool tablet) : tablet_(tablet) {}
    bool IsTablet() override { return tablet_; }

private:
    bool tablet_;
};

// Holds the same profile and desk objects as the fixture, so a change the test makes through its
// own pointers is what the windows see.
class MenuServices final : public core::AssetContext {
public:
    MenuServices(std::shared_ptr<game::UserProfileManager> profile, std::shared_ptr<RecordingDesk> desk,
                 bool bindSoundManager)
        : profile_(std::move(profile)), desk_(std::move(desk)), bindSoundManager_(bindSoundManager) {}

protected:
    void InitContainer() override {
        Bind<game::UserProfileManager>(profile_);
        Bind<wrappers::IZellZendesk>(desk_);
        // Bound here only when the game's sound context is not in use. That context binds a sound
        // manager itself, and the two modes must not both supply one.
        if (bindSoundManager_) Bind<game::SoundManager>(std::make_shared<game::SoundManager>());
    }

private:
    std::shared_ptr<game::UserProfileManager> profile_;
    std::shared_ptr<RecordingDesk> desk_;
    bool bindSoundManager_;
};

// A project context that binds nothing. It lets the "ProjectContext" template give a real
// component without bringing in more services.
class MenuProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

// The order in a test is: choose gameSoundEngine before SetUp runs, then MakeRoot with the device
// class, then OpenSettings, then taps and checks.
class MenuWindowTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        LoadShippedEnglish();
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<MenuProjectContext>();
            return object;
        });
        // The process id and test name keep test processes that run side by side out of each
        // other's saves: process 4711 running test Foo uses game-menu-4711-Foo.
        root =
            std::filesystem::temp_directory_path() / ("game-menu-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before its TearDown may have left this directory behind; old saves
        // would otherwise be loaded into the new profile. A missing directory is no error.
        std::filesystem::remove_all(root);
        localdatastorage::LocalStorageEnvironment environment;
        // Work the storage sends to the main thread waits in this queue until somebody pumps it,
        // as TearDown does.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        app = std::make_shared<RegionAppController>();
        // The wrapper context is shared by the whole process, so bindings from an earlier test are
        // cleared before the new controller goes in.
        wrappers::WrapperContext::Reset();
        wrappers::WrapperContext::Bind<wrappers::IZellAppController>(app);
        profile = std::make_shared<game::UserProfileManager>(storage, app, root / "save");
        profile->Initialize();
        desk = std::make_shared<RecordingDesk>();
        // The last argument is the reverse of gameSoundEngine, so exactly one side binds the sound
        // manager.
        services = core::AssetContext::Create<MenuServices>(profile, desk, !gameSoundEngine);
        services->Initialize();
        analytics = std::make_shared<RecordingAnalytics>();
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
        // Every click is counted; no reason mutes the channel here.
        soundengine::SoundModel click;
        // Must stay equal to the name Clicks asks for, or the count would remain 0.
        click.Id = "ButtonClick";
        soundengine::AudioClipModel clip;
        // The clip is long compared with the half second that each Tap steps, so a click is still
        // playing when the test counts it.
        clip.AudioClip = engine::AudioClip::CreateSilent("click", 5.0f);
        click.AudioClipModels.push_back(clip);
        sounds = std::make_shared<soundengine::SoundEngineSettingsDynamic>(
            std::vector<soundengine::SoundModel>{click}, std::vector<soundengine::MusicPlaylist>{}, 127);
        if (!gameSoundEngine) {
            // Without the game's sound context nothing else hands these settings to the playback
            // controller.
            soundengine::PlaybackController::AddSettings(sounds);
            return;
        }
        // The game's own: it binds the sound manager and follows the profile's switches.
        soundContext = core::AssetContext::Create<game::SoundEngineContext>(sounds);
        soundContext->Initialize();
    }

    // The order matters: sounds stop before their settings go, and the services, which also hold
    // the profile, are dropped before the fixture's own reference and before the storage.
    void TearDown() override {
        soundengine::PlaybackController::StopAllSounds();
        soundengine::PlaybackController::RemoveSettings(sounds);
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        soundContext.reset();
        services.reset();
        profile.reset();
        // Waits for writes still queued for the profile's save file. A late write could otherwise
        // bring back files in the directory removed at the end.
        storage->GetIO()->Queue().WaitQueueSync((root / "save" / "UserProfileSaveData").string());
        storage.reset();
        // Repeats until a pass runs nothing, since a task may queue another one.
        while (mainQueue->RunPending() > 0) {}
        KitTest::TearDown();
        // Comes after the base TearDown, so the app controller stays bound while the base class
        // cleans up.
        wrappers::WrapperContext::Reset();
        std::filesystem::remove_all(root);
    }

    void LoadShippedEnglish() {
        auto text = engine::ContentFile::ReadText(engine::Application::ContentPath() / "localization/Source/en.json",
                                                  engine::ContentFile::kSettingsBytes);
        // A file that cannot be read fails the test here with the reader's message, before any
        // parsing.
        ASSERT_TRUE(text) << text.error().message;
        const auto json = nlohmann::json::parse(*text);
        // A missing key makes `at` throw instead of giving an empty text. If a key appears twice,
        // the later entry wins.
        for (const auto& entry : json.at("LocalizationList"))
            english[entry.at("Key").get<std::string>()] = entry.at("Value").get<std::string>();
        // The fixture keeps its own copy in `english`, so tests can compare labels with the source
        // texts.
        for (const auto& [key, value] : english) texts->texts[key] = value;
    }

    // The manager with a host window open below, as the game or the menu would be.
    void MakeRoot(bool tablet) {
        // The templates are put into `settings` before the UI root receives a pointer to it.
        game::SplashWindowTemplates::Register(settings, false);
        game::SettingsWindowTemplates::Register(settings);
        game::AboutWindowTemplates::Register(settings);
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        ui = ui::UiRoot::Create(
            {.device = std::make_shared<FixedDeviceClass>(tablet), .localization = listener, .settings = {&settings}});
        host = ui.Manager()->Open<game::SplashWindowController>(false);
        Step(2);
    }

    // Gives null if the opened controller is of another type. The wait runs either way.
    game::SettingsWindowController* OpenSettings() {
        auto* controller =
            dynamic_cast<game::SettingsWindowController*>(game::SettingsWindowController::OpenWindow(*ui.Manager()));
        Settle();
        return controller;
    }

    // Long enough for any transition and the layout after it.
    static void Settle() { Advance(0.5f); }

    // Settings must be open: the chain follows each result without checking it. The two block
    // accessors below depend on it too.
    game::SettingsWindowView* SettingsView() {
        return ui.Manager()
            ->GetController<game::SettingsWindowController>()
            ->GetView()
            ->GetComponent<game::SettingsWindowView>();
    }
    game::SupportMenuBlock* Support() { return SettingsView()->Content()->_supportMenuBlock.Get(); }
    game::TechMenuBlock* Tech() { return SettingsView()->Content()->_techMenuBlock.Get(); }
    // Needs the about window to be open, for the same reason as SettingsView.
    game::AboutContent* About() {
        return ui.Manager()
            ->GetController<game::AboutWindowController>()
            ->GetView()
            ->GetComponent<game::AboutWindowView>()
            ->Content();
    }
    ui::IWindowController* Top() const { return ui.Manager()->GetTop(); }
    // Counts clicks playing at this moment, not since the start of the test.
    static int Clicks() { return soundengine::PlaybackController::GetPlayingSounds("ButtonClick"); }

    // The result says whether the driver's click was taken. Time advances even when it was not, so
    // a test can then check that nothing changed.
    [[nodiscard]] bool Tap(engine::GameObject* object) {
        const bool tapped = driver.Click(object);
        Settle();
        return tapped;
    }
    template <class Row>
    [[nodiscard]] bool Tap(const engine::Ref<Row>& row) {
        // An empty reference gives false without a click, so a missing row shows up as a failed
        // tap.
        return row && Tap(row->gameObject());
    }

    std::map<std::string, std::string> english;
    std::filesystem::path root;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<RegionAppController> app;
    std::shared_ptr<game::UserProfileManager> profile;
    std::shared_ptr<RecordingDesk> desk;
    std::shared_ptr<MenuServices> services;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<soundengine::SoundEngineSettingsDynamic> sounds;
    // Set before SetUp: the sound manager comes from the game's sound context.
    bool gameSoundEngine = false;
    std::shared_ptr<game::SoundEngineContext> soundContext;
    // Declared before `ui` because the root keeps a pointer to it: members are destroyed in
    // reverse order, so this one goes last.
    ui::UiSceneSettings settings;
    std::shared_ptr<localization::LocalizationListener> listener;
    ui::UiRoot ui;
    // Not owned here; null until MakeRoot has run.
    ui::IWindowController* host = nullptr;
    engine::UiTestDriver driver;
};

}  // namespace gametest
