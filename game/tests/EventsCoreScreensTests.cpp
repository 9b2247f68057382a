/*
 * Drives the live events' play requests, return paths and context binding against a real windows
 * manager, with doubles for scene loading and analytics. A play request goes through a level
 * adapter or a start handler, and a start that fails must end in one popup and one handled-error
 * report. The return tests build a UI adapter over a chosen stack and scene, then compare the top
 * window, the stack height and the recorded scene loads. The fixture's analytics object is shared
 * by these checks, so loops clear it before each pass. Windows change over engine frames, so tests
 * settle the world before they look at the stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreAdapters.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreGameMode.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "game/tests/EventsCoreDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace {

// The event id is fixed at 1 because the tests tell requests apart only by type and level. The
// level id is taken by value and moved in, so literals and temporaries both work.
events_core::EventPlayRequest PlayRequest(std::uint32_t eventType, std::string levelId) {
    events_core::EventPlayRequest request;
    request.EventType = eventType;
    request.EventId = 1;
    request.LevelId = std::move(levelId);
    return request;
}

// Both ways of loading go into one list in call order, so a test sees which scenes were asked for
// but not whether the load was asynchronous. The active scene stays as it was, which lets a test
// look at the moment before the menu would appear.
class RecordingSceneLoader final : public game::ISceneLoader {
public:
    std::vector<game::ProjectScenes> loads;
    void LoadScene(game::ProjectScenes scene) override { loads.push_back(scene); }
    void LoadSceneAsync(game::ProjectScenes scene) override { loads.push_back(scene); }
};

// Both methods throw inside the call itself, so the adapter under test meets the failure
// synchronously whichever one it picks. The text is what the report is later compared with.
class ThrowingSceneLoader final : public game::ISceneLoader {
public:
    void LoadScene(game::ProjectScenes) override { throw base::ArgumentException("scene not found: Menu"); }
    void LoadSceneAsync(game::ProjectScenes) override { throw base::ArgumentException("scene not found: Menu"); }
};

// The live events' screens over a real windows manager: the splash stands below as the window
// an event returns to, the settings and about windows as the others.
class EventsScreensTest : public gametest::CommandsTest {
protected:
    // The base fixture goes first, then the recording analytics takes over as the implementation.
    // The json object belongs to the fixture instance, so a test that calls SetUp again keeps the
    // same recorder and whatever it has already collected.
    void SetUp() override {
        CommandsTest::SetUp();
        wrappers::QuorvantaAnalytics::SetImplementation(json);
    }

    // The world in the menu scene, or in an unnamed one.
    void Open(bool inMenuScene) {
        // The scene is registered with an empty loader, since only its name matters to the code
        // under test. A frame is stepped before the check so that the requested load can take
        // effect, and the world is opened only after that, inside the right scene.
        if (inMenuScene) {
            engine::SceneManager::Register("Menu", [] {});
            engine::SceneManager::LoadScene("Menu");
            Step();
            ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
        }
        OpenWorld(false);
    }

    // The manager as the global context would hand it out; the fixture owns it.
    std::function<std::shared_ptr<ui::IWindowsManager>()> Windows() {
        // The aliasing constructor pairs an empty owner with the fixture's raw pointer, so the
        // result is non-null yet deletes nothing when released. The pointer therefore must not be
        // used after the fixture drops its manager. Manager() is asked on each call, not when the
        // function is made.
        return
            [this] { return std::shared_ptr<ui::IWindowsManager>(std::shared_ptr<ui::IWindowsManager>(), Manager()); };
    }

    // Created with the fixture object and handed to the analytics wrapper in SetUp. Tests read it
    // through Handled(), and empty its sent list when they need counts for a single step.
    std::shared_ptr<eventstest::JsonAnalytics> json = std::make_shared<eventstest::JsonAnalytics>();
};

TEST_F(EventsScreensTest, EveryEventPlayRoadEndsInTheSmthWrongPopupWithOneReport) {
    // One play request and the report it must leave. The message is only a prefix of the expected
    // text, because the tail after it may vary.
    struct Case {
        std::uint32_t eventType;
        bool withModes;
        const char* reason;
        const char* message;
    };
    // Types 101, 107 and 108 reach a named game mode that has no provider, and the report names
    // that mode. Type 108 without a controller fails earlier, with reason no_data. Types 100 and 0
    // lead to no mode, so their message names the event type instead.
    const std::vector<Case> cases = {
        {101, true, "invalid_value",
         "Issue with commandStartGame: Exception. Msg: GameMode - CorePreparation not found"},
        {107, true, "invalid_value", "Issue with commandStartGame: Exception. Msg: GameMode - CorePostcards not found"},
        {108, true, "invalid_value",
         "Issue with commandStartGame: Exception. Msg: GameMode - CoreMapsSimple not found"},
        {108, false, "no_data", "Issue with commandStartGame: NoParameter. Msg: missing game mode controller"},
        {100, true, "invalid_value", "Issue with event type 100: "},
        {0, true, "invalid_value", "Issue with event type 0: "},
    };
    Open(false);
    gametest::SavesFixture saves;
    // Only the save data is supplied and no provider for an event mode is registered afterwards,
    // which is what makes the lookups for 101, 107 and 108 fail.
    game::GameModeServices modeServices;
    modeServices.SaveDataManager = saves.saves;
    auto modes = std::make_shared<game::GameModeController>(modeServices);
    modes->Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventType) + (c.withModes ? "" : " without game modes"));
        // Emptied for each case, otherwise the check for exactly one report would also count those
        // of earlier cases.
        json->sent.clear();
        const std::size_t before = StackCount();
        // A new adapter per case, because the controller is fixed at construction: the shared one,
        // or null for the case without modes.
        game::EventsAdapterLevels levels(game::LevelsAccountant(nullptr), {},
                                         game::DummyGameStartRequestHandler(c.withModes ? modes : nullptr, Windows()));
        ASSERT_NO_THROW(levels.RequestLevelStart(PlayRequest(c.eventType, "level-3")));
        Settle();

        ASSERT_NE(Top(), nullptr);
        EXPECT_EQ(Top()->ScreenId(), "smth_wrong_popup");
        EXPECT_EQ(StackCount(), before + 1);
        const auto handled = json->Handled();
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_EQ(handled[0].params.at("source"), "EventsAdapterLevels");
        EXPECT_EQ(handled[0].params.at("reason"), c.reason);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the expected prefix. For type 100 anything may follow
        // "Issue with event type 100: ".
        EXPECT_EQ(handled[0].params.at("message").get<std::string>().rfind(c.message, 0), 0u)
            << handled[0].params.at("message");

        // Closes the popup so that the next case measures its stack height without it.
        Manager()->Back(nullptr);
        Settle();
    }
}

// An event level the event's package does not hold, or holds damaged: one report and the popup,
// and no match.
TEST_F(EventsScreensTest, AnEventLevelThatCannotBeLoadedShowsTheSmthWrongPopupWithItsReport) {
    // A package with two failure answers: the name "damaged" yields four bytes that are no level,
    // and other names, such as "absent", yield no bytes. The remaining queries answer with
    // nothing, since no match gets far enough to need them.
    class PackageOfOne final : public game::IEventsCoreGameModeGateway {
    public:
        std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(const events_core::EventPlayRequest&,
                                                                       const std::string& name) override {
            if (name == "damaged") return std::vector<std::uint8_t>{1, 2, 3, 4};
            return std::nullopt;
        }
        std::optional<std::string> GetEventTitle(const events_core::EventPlayRequest&) override { return std::nullopt; }
        std::shared_ptr<const game::EventWinScreenData> GetWinScreenData(
            const events_core::EventPlayRequest&) override {
            return nullptr;
        }
        bool OpenEventScreen(const events_core::EventPlayRequest&, const std::string&, bool) override { return false; }
    };
    Open(false);
    gametest::SavesFixture saves;
    auto scenes = std::make_shared<RecordingSceneLoader>();
    game::GameModeServices modeServices;
    modeServices.SaveDataManager = saves.saves;
    modeServices.Scenes = scenes;
    auto modes = std::make_shared<game::GameModeController>(modeServices);
    modes->Initialize();
    // The same provider object is registered with the mode controller and added to the handler. It
    // is also given a reference to the controller, which the local shared pointer keeps alive for
    // the whole test.
    auto provider = std::make_shared<game::EventsCoreGameModeProviderBase>(
        modeServices, *modes, game::GameMode::CorePostcards, std::make_shared<PackageOfOne>(),
        [this] { return Manager(); });
    modes->RegisterGameModeProvider(game::GameMode::CorePostcards, provider);
    game::DummyGameStartRequestHandler handler(modes, Windows());
    handler.AddGameModeProvider(provider);

    for (const char* level : {"absent", "damaged"}) {
        SCOPED_TRACE(level);
        json->sent.clear();
        const std::size_t before = StackCount();
        // Type 107 is the one that leads to CorePostcards, the mode registered above, so the
        // request gets past the mode lookup and fails at the level itself.
        ASSERT_NO_THROW(handler.HandleEventPlayRequest(PlayRequest(107, level)));
        Settle();
        ASSERT_NE(Top(), nullptr);
        EXPECT_EQ(Top()->ScreenId(), "smth_wrong_popup");
        EXPECT_EQ(StackCount(), before + 1);
        const auto handled = json->Handled();
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_EQ(handled[0].params.at("module"), "game");
        EXPECT_EQ(handled[0].params.at("source"), "EventsCoreGameModeStrategy");
        EXPECT_EQ(handled[0].params.at("reason"), "no_data");
        // Both levels give the same source and reason, so the object field, which carries the
        // level id, is what tells the two reports apart.
        EXPECT_EQ(handled[0].params.at("object"), std::string(level));
        EXPECT_TRUE(scenes->loads.empty()) << "no match starts";
        Manager()->Back(nullptr);
        Settle();
    }
}

TEST_F(EventsScreensTest, APlayRequestWithoutAnyWindowsManagerReportsBothFailuresAndGoesOn) {
    // Neither a mode controller nor a windows manager exists here, so the start fails and then so
    // does the popup meant to announce it. Neither failure may escape as an exception.
    game::DummyGameStartRequestHandler handler(nullptr, [] { return std::shared_ptr<ui::IWindowsManager>(); });
    for (const std::uint32_t type : {107u, 55u}) {
        SCOPED_TRACE(type);
        json->sent.clear();
        ASSERT_NO_THROW(handler.HandleEventPlayRequest(PlayRequest(type, "")));
        const auto handled = json->Handled();
        ASSERT_EQ(handled.size(), 2u) << "the start, then the popup that could not open";
        EXPECT_EQ(handled[1].params.at("message"),
                  "Issue with commandSmthWrongPopUp: NoParameter. Msg: missing windows manager");
    }
}

// Where `ReturnToWinScreen` leaves the player, with the splash open below as a result screen.
TEST_F(EventsScreensTest, ReturnToWinScreenBringsBackTheFirstOpenResultScreenElseTheStartScreen) {
    using Settings = game::SettingsWindowController;
    using About = game::AboutWindowController;
    using Splash = game::SplashWindowController;
    // One starting stack, the screens given to the adapter, and the expected outcome. In screens
    // the start screen comes first, followed by the list of result screens in order of preference.
    struct Case {
        const char* name;
        bool inMenuScene;
        bool settingsOnTop;  // a page over the splash before the call
        game::EventsStartScreens screens;
        std::string top;  // the top window's screen id after the call, "" for unchanged
        std::size_t loads;
    };
    // The second case lists About before Splash. About is not open, so the search moves on and
    // Splash is brought back. In the third and fourth cases only About is listed, so nothing
    // matches and the start screen decides: Settings is opened if missing and left alone if
    // already on top.
    const std::vector<Case> cases = {
        {"a result screen below is brought back",
         true,
         true,
         {ui::WindowTypes::Register<About>(), {ui::WindowTypes::Register<Splash>()}},
         Splash::Id,
         0},
        {"the first open one of the list",
         true,
         true,
         {ui::WindowTypes::Register<About>(),
          {ui::WindowTypes::Register<About>(), ui::WindowTypes::Register<Splash>()}},
         Splash::Id,
         0},
        {"none open: the start screen opens as a page",
         true,
         false,
         {ui::WindowTypes::Register<Settings>(), {ui::WindowTypes::Register<About>()}},
         Settings::Id,
         0},
        {"none open and the start screen on top: nothing",
         true,
         true,
         {ui::WindowTypes::Register<Settings>(), {ui::WindowTypes::Register<About>()}},
         "",
         0},
        {"outside the menu scene: the menu loads first",
         false,
         false,
         {ui::WindowTypes::Register<Settings>(), {ui::WindowTypes::Register<About>()}},
         "",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand so that each case starts with its own scene and stack.
        // The first pass discards what the framework had just set up, and the last world is left
        // for the regular tear-down.
        TearDown();
        SetUp();
        Open(c.inMenuScene);
        if (c.settingsOnTop) OpenSettings();
        auto loader = std::make_shared<RecordingSceneLoader>();
        game::EventsAdapterUi adapter(loader, c.screens, Windows());
        EXPECT_EQ(adapter.GetWindowsManager().get(), Manager());
        // Taken after the optional settings page is open, so "unchanged" refers to the stack
        // exactly as the adapter finds it.
        const std::string before = Top()->ScreenId();
        const std::size_t count = StackCount();

        adapter.ReturnToWinScreen();
        Settle();

        // Builds a list of c.loads copies of Menu: empty for 0, a single Menu for 1. The recording
        // loader changes no scene, so in the last case the windows must still be as they were.
        EXPECT_EQ(loader->loads, std::vector<game::ProjectScenes>(c.loads, game::ProjectScenes::Menu));
        if (c.top.empty()) {
            EXPECT_EQ(Top()->ScreenId(), before);
            EXPECT_EQ(StackCount(), count);
        } else {
            EXPECT_EQ(Top()->ScreenId(), c.top);
        }
    }
}

TEST_F(EventsScreensTest, AFailedWayBackIsReportedAndThePlayerStaysPut) {
    // Outside the menu scene the adapter has to go through the loader, and that is where the
    // exception comes from.
    Open(false);
    game::EventsAdapterUi adapter(std::make_shared<ThrowingSceneLoader>(),
                                  {ui::WindowTypes::Register<game::MainMenuWindowController>(), {}}, Windows());
    const std::string before = Top()->ScreenId();
    ASSERT_NO_THROW(adapter.ReturnToWinScreen());
    ASSERT_NO_THROW(adapter.OpenStartScreen());
    Settle();
    EXPECT_EQ(Top()->ScreenId(), before);
    const auto handled = json->Handled();
    // One report per call, in call order, with the object field naming the method that failed.
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].params.at("source"), "EventsAdapterUi");
    EXPECT_EQ(handled[0].params.at("object"), "ReturnToWinScreen");
    EXPECT_EQ(handled[1].params.at("object"), "OpenStartScreen");
    EXPECT_EQ(handled[1].params.at("message"), "scene not found: Menu");
}

TEST_F(EventsScreensTest, OutsideTheMenuWithoutASceneLoaderTheEngineLoadsTheMenuWhenItKnowsIt) {
    Open(false);
    game::EventsAdapterUi adapter(nullptr, {}, Windows());
    ASSERT_NO_THROW(adapter.OpenStartScreen()) << "an app without a menu scene stays where it is";
    // The same adapter is asked again once the engine knows the scene. The first call had to pass
    // quietly, and this one must lead to a real load, which is given two frames to finish.
    engine::SceneManager::Register("Menu", [] {});
    adapter.OpenStartScreen();
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
}

// The facade bound as the project binds it, ahead of the services it waits for.
class EventsFeatureContext final : public core::AssetContext {
public:
    // These fields are plain inputs: InitContainer hands them to the container, so a test has to
    // fill them in before it initializes the context.
    std::shared_ptr<game::EventsCoreFacade> facade;
    std::shared_ptr<game::SaveDataManager> saves;
    std::shared_ptr<game::GameModeController> modes;
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<wrappers::testing::FakeConfigController> config;
    std::shared_ptr<game::IAwardsInitializer> awards;
    std::shared_ptr<game::WinScreenWidgetsProvidersRegistry> registry;
    std::shared_ptr<game::LocalNotificationScheduler> scheduler;

protected:
    void InitContainer() override {
        BindWithImplementation<game::IEventsCoreFacade>(facade);
        Bind<game::SaveDataManager>(saves);
        Bind<game::GameModeController>(modes);
        Bind<localdatastorage::LocalStorage>(storage);
        Bind<wrappers::IConfigController>(config);
        Bind<game::IAwardsInitializer>(awards);
        Bind<game::WinScreenWidgetsProvidersRegistry>(registry);
        Bind<game::LocalNotificationScheduler>(scheduler);
    }
};

TEST_F(EventsScreensTest, BoundInAContextTheFacadeStartsOnceItsServicesAreReadyAndUsesThem) {
    Open(false);
    gametest::SavesFixture saves;
    // Supplies the event controllers as doubles through Constructors(), and lets the test inspect
    // afterwards what the facade passed to them.
    eventstest::EventModules modules;
    auto context = core::AssetContext::Create<EventsFeatureContext>();
    context->facade = std::make_shared<game::EventsCoreFacade>(std::make_shared<game::EventsCoreFeatureConfig>(),
                                                               modules.Constructors());
    context->saves = saves.saves;
    game::GameModeServices modeServices;
    modeServices.SaveDataManager = saves.saves;
    context->modes = std::make_shared<game::GameModeController>(modeServices);
    context->storage = saves.storage;
    context->config = std::make_shared<wrappers::testing::FakeConfigController>();
    context->config->SetConfigJson("{}");
    context->awards = std::make_shared<eventstest::RecordingAwardsInitializer>();
    context->registry = std::make_shared<game::WinScreenWidgetsProvidersRegistry>();
    context->scheduler =
        std::make_shared<game::LocalNotificationScheduler>(std::make_shared<wrappers::testing::FakeZellUtils>());
    // Comes after all fields are set, because the bindings are made from their values. The frame
    // that follows gives the facade time to start once its services are ready.
    context->Initialize();
    Step();

    EXPECT_TRUE(context->facade->IsInitialized());
    EXPECT_TRUE(context->facade->IsEnabled());
    ASSERT_TRUE(modules.controller->managers);
    // The controller must have received the very config object bound in the context, not an equal
    // one; the shared pointers are compared by address.
    EXPECT_EQ(modules.controller->managers->ConfigController, context->config);
    EXPECT_EQ(context->registry->ProvidersCount(), 1u);
    // Removal doubles as a query here: a true answer shows that the facade had added its
    // notification adapter to the bound scheduler.
    EXPECT_TRUE(context->scheduler->Remove(context->facade->NotificationAdapter()));
    EXPECT_EQ(context->facade->AdapterLevels()->CompletedLevelsCount(), 0u);
    // Releases the context while the saves and the module doubles it was built from still exist.
    context.reset();
}

}  // namespace
