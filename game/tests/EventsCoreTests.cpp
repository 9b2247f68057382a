/*
 * Checks how an events framework, replaced here by recording doubles, is wired into the game. Two
 * standalone groups cover the mapping from event type ids to game modes and the parsing of the
 * JSON settings asset. The fixture tests then build a facade from a config, a set of module
 * constructors and the app's services, call Initialize, and look at both ends. Level results
 * should travel from the app to the framework, while cards, pop-ups, links and reminders travel
 * back. Analytics, local notifications and app focus are reached through static calls, so tests
 * that touch them put them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/notifications/LocalNotifications.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "game/ModulesImplementation/EventsCore/CoreEventType.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/Notifications/LocalNotificationScheduler.hpp"
#include "game/UI/Banners/BannersProviderController.hpp"
#include "game/UI/Banners/EventsCoreBannersControllerProvider.hpp"
#include "game/UI/Windows/PopUps/EventsCorePopupProviders.hpp"
#include "game/UI/Windows/WinScreen/Widgets/EventsCoreWinScreenWidgetWrapper.hpp"
#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"
#include "game/tests/EventsCoreDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using eventstest::EventModules;
using game::CoreEventType;
using game::GameMode;

// Joins the calendar fields without zero padding, so midnight at the epoch reads "1970-1-1 0:0:0".
// Comparing this text shows every field at once when a time is wrong.
std::string Fields(const core::DateTime& t) {
    return std::to_string(t.Year()) + "-" + std::to_string(t.Month()) + "-" + std::to_string(t.Day()) + " " +
           std::to_string(t.Hour()) + ":" + std::to_string(t.Minute()) + ":" + std::to_string(t.Second());
}

// The priority expected for a card whose event type has no widgets settings. Being the smallest
// 32-bit value, it can never rank above a configured priority, not even a negative one.
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

// The two lookups treat an unknown id differently: FromId returns an empty optional, while
// ToGameMode throws. The refused ids include direct neighbours of accepted ones (100 and 102
// around 101) and the largest 32-bit value, so a range check in place of an exact match would fail
// here.
TEST(CoreEventTypes, PlayInTheirOwnModesAndAnyOtherIdIsRefusedNamingType) {
    struct Case {
        std::uint32_t id;
        std::optional<GameMode> mode;
    };
    const std::vector<Case> cases = {{101, GameMode::CorePreparation},
                                     {107, GameMode::CorePostcards},
                                     {108, GameMode::CoreMapsSimple},
                                     {0, std::nullopt},
                                     {100, std::nullopt},
                                     {102, std::nullopt},
                                     {111, std::nullopt},
                                     {0xFFFFFFFFu, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(game::CoreEventTypeUtils::FromId(c.id).has_value(), c.mode.has_value());
        // The cast does no checking, so an unlisted id such as 102 reaches ToGameMode as an enum
        // value without a name. That is the only way to exercise its refusal.
        const auto type = static_cast<CoreEventType>(c.id);
        if (c.mode) {
            EXPECT_EQ(game::CoreEventTypeUtils::ToGameMode(type), *c.mode);
            continue;
        }
        try {
            (void)game::CoreEventTypeUtils::ToGameMode(type);
            // Reached only when nothing was thrown. Without it, a ToGameMode that quietly returned
            // some mode would pass, as the expectation on the parameter name sits in the catch
            // block.
            ADD_FAILURE() << "no error";
        } catch (const base::ArgumentOutOfRangeException& e) { EXPECT_EQ(e.ParamName(), "type"); }
    }
}

// --- The settings asset ---

constexpr const char* kFullConfig = R"({
  "eventCoreSettings": {"server": "events"},
  "bannersContainerTemplate": "EventsBannersContainer",
  "preparation": {
    "settings": {"holiday": "spring"},
    "gameModesAffectingProgress": [0, 2],
    "widgets": {
      "widgetsPriority": 7,
      "widgetShowSettings": [{"levelsMode": 1, "gameModes": [0, 3]}, {"levelsMode": 2, "gameModes": []}],
      "promoWidgetShowSettings": [{"levelsMode": 1, "gameModes": [0]}]
    }
  },
  "postcards": {"settings": {"album": 3}},
  "mapsSimple": {}
})";

// One asset fills every field, and a bare object fills none. Game modes are written as numbers, so
// [0, 2] must come back as Default and DailyChallenge.
TEST(EventsConfig, ReadsEveryPartOfTheAsset) {
    const auto config = game::EventsCoreFeatureConfig::FromJson(kFullConfig);
    ASSERT_TRUE(config) << config.error().message;
    // The first star unwraps the parse result and the second the shared pointer inside it. The
    // assertion before it matters, because a failed parse holds an error instead of a config.
    const auto& c = **config;
    EXPECT_EQ(c.EventCoreSettings.Data.at("server"), "events");
    EXPECT_EQ(c.BannersContainerTemplate, "EventsBannersContainer");
    ASSERT_TRUE(c.Preparation && c.Postcards && c.MapsSimple);
    EXPECT_EQ(c.Preparation->Settings.Data.at("holiday"), "spring");
    EXPECT_EQ(c.Preparation->GameModesAffectingProgress,
              (std::vector<GameMode>{GameMode::Default, GameMode::DailyChallenge}));
    EXPECT_EQ(c.Preparation->Widgets.WidgetsPriority, 7);
    // The levels mode 2 entry has an empty game mode list and must survive as an entry of its own:
    // an empty list is not the same as no entry.
    EXPECT_EQ(c.Preparation->Widgets.WidgetsShowSettings(), (event_preparation::WidgetGameModes{{1, {0, 3}}, {2, {}}}));
    EXPECT_EQ(c.Preparation->Widgets.PromoWidgetsShowSettings(), (event_preparation::WidgetGameModes{{1, {0}}}));
    EXPECT_EQ(c.Postcards->Settings.Data.at("album"), 3);
    // The asset holds "mapsSimple": {}, which gives a sub-config with empty settings. Leaving the
    // key out gives a null pointer, as the bare object below shows, so it is the key's presence
    // that turns an event type on.
    EXPECT_TRUE(c.MapsSimple->Settings.Data.empty());

    const auto bare = game::EventsCoreFeatureConfig::FromJson("{}");
    ASSERT_TRUE(bare);
    EXPECT_FALSE((*bare)->Preparation || (*bare)->Postcards || (*bare)->MapsSimple) << "every event type is optional";
}

// Every case must fail the parse as a whole, with no partly filled config returned. The messages
// are matched as substrings, so text may be added around them, but the quoted part has to stay.
TEST(EventsConfig, RefusesMalformedAssetsWithAMessageNamingThePlace) {
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // The numeric cases sit just past the limits. 4294967296 is 2^32 and would become 0 if cut to
    // 32 bits, -2147483649 is one below the smallest 32-bit integer, and 18446744073709551615
    // would turn into -1. The repeated promo entries also leave out gameModes, and the error
    // expected for them is still the repetition.
    const std::vector<Case> cases = {
        {"not JSON", R"({"preparation": )", "events config: "},
        {"not an object", "[1, 2]", "events config is not an object"},
        {"repeated levels mode", R"({"preparation": {"widgets": {"widgetShowSettings":
            [{"levelsMode": 4, "gameModes": [0]}, {"levelsMode": 4, "gameModes": [3]}]}}})",
         "widgetShowSettings lists the levels mode 4 twice"},
        {"repeated promo levels mode", R"({"preparation": {"widgets": {"promoWidgetShowSettings":
            [{"levelsMode": 0}, {"levelsMode": 0}]}}})",
         "promoWidgetShowSettings lists the levels mode 0 twice"},
        {"entry without levels mode", R"({"preparation": {"widgets": {"widgetShowSettings": [{"gameModes": [0]}]}}})",
         "has an entry without levelsMode"},
        {"unknown game mode", R"({"preparation": {"gameModesAffectingProgress": [0, 9]}})",
         "holds the unknown game mode 9"},
        {"game mode as text", R"({"preparation": {"gameModesAffectingProgress": ["0"]}})", "is not an integer"},
        {"priority out of range", R"({"preparation": {"widgets": {"widgetsPriority": 4294967296}}})",
         "widgetsPriority is out of range"},
        {"levels mode that would wrap", R"({"preparation": {"widgets": {"widgetShowSettings":
            [{"levelsMode": 18446744073709551615}]}}})",
         "levelsMode is out of range"},
        {"negative priority out of range", R"({"preparation": {"widgets": {"widgetsPriority": -2147483649}}})",
         "widgetsPriority is out of range"},
        {"settings not an object", R"({"postcards": {"settings": 5}})", "postcards.settings is not an object"},
        {"sub-config not an object", R"({"mapsSimple": true})", "mapsSimple is not an object"},
        {"template not a text", R"({"bannersContainerTemplate": 1})", "bannersContainerTemplate is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto config = game::EventsCoreFeatureConfig::FromJson(c.json);
        // A fatal assertion, as reading error() below is meaningful only when the parse failed. It
        // ends the whole test, so later cases do not run after such a failure.
        ASSERT_FALSE(config);
        EXPECT_NE(config.error().message.find(c.message), std::string::npos) << config.error().message;
    }
}

// --- The facade ---

class EventsFacadeTest : public ::testing::Test {
protected:
    // The analytics implementation is set through a static call and outlives a single test.
    // TearDown clears it, so that a later test does not report into this fixture's recorder.
    // GoogleTest builds a new fixture for each test, which leaves this setting as the one needing
    // care.
    void SetUp() override { wrappers::QuorvantaAnalytics::SetImplementation(analytics); }
    void TearDown() override { wrappers::QuorvantaAnalytics::SetImplementation(nullptr); }

    // Builds a config in code, without the parser. A flag left false leaves that sub-config null,
    // which means the event type is absent. Only preparation carries widgets settings, and its
    // regular and promo entries use different levels modes (1 and 2), so swapping the two lists
    // would be noticed.
    static std::shared_ptr<game::EventsCoreFeatureConfig> Config(bool preparation, bool postcards, bool maps,
                                                                 int widgetsPriority = 7) {
        auto config = std::make_shared<game::EventsCoreFeatureConfig>();
        if (preparation) {
            config->Preparation = std::make_shared<game::EventPreparationFeatureConfig>();
            config->Preparation->GameModesAffectingProgress = {GameMode::Default};
            config->Preparation->Widgets.WidgetsPriority = widgetsPriority;
            config->Preparation->Widgets.WidgetShowSettings = {{1, {GameMode::Default, GameMode::CorePreparation}}};
            config->Preparation->Widgets.PromoWidgetShowSettings = {{2, {GameMode::Default}}};
        }
        if (postcards) config->Postcards = std::make_shared<game::PostcardsFeatureConfig>();
        if (maps) config->MapsSimple = std::make_shared<game::MapsSimpleFeatureConfig>();
        return config;
    }

    // Supplies the services most tests need and leaves Banners, Deeplinks and SceneSettings unset;
    // a test that checks those registrations builds its own services. The windows manager is
    // passed as a function that yields null, so these tests run without any windows. Initialize is
    // left to the caller, who can still adjust the doubles first.
    std::shared_ptr<game::EventsCoreFacade> Make(std::shared_ptr<game::EventsCoreFeatureConfig> config) {
        game::EventsCoreFacadeServices services;
        services.WidgetsRegistry = registry;
        services.AwardsInitializer = awards;
        services.NotificationScheduler = scheduler;
        services.SaveDataManager = saves.saves;
        services.WindowsManager = [] { return std::shared_ptr<ui::IWindowsManager>(); };
        return std::make_shared<game::EventsCoreFacade>(std::move(config), modules.Constructors(), services);
    }

    std::shared_ptr<eventstest::JsonAnalytics> analytics = std::make_shared<eventstest::JsonAnalytics>();
    // The controller double exists from the start, so a test can configure it before the facade
    // runs. The preparation, postcard and map members stay null until the facade asks for that
    // event type, which lets a test tell whether one was created.
    EventModules modules;
    std::shared_ptr<game::WinScreenWidgetsProvidersRegistry> registry =
        std::make_shared<game::WinScreenWidgetsProvidersRegistry>();
    std::shared_ptr<eventstest::RecordingAwardsInitializer> awards =
        std::make_shared<eventstest::RecordingAwardsInitializer>();
    std::shared_ptr<game::LocalNotificationScheduler> scheduler =
        std::make_shared<game::LocalNotificationScheduler>(std::make_shared<wrappers::testing::FakeZellUtils>());
    // Supplies a save manager that is ready to use, along with the parts it is made of. One test
    // takes those parts to build a second manager that has not been started.
    gametest::SavesFixture saves;
};

// Two ways to be absent are checked with the same expectations: no config at all, and a full
// config with no way to create the events controller. In both, IsInitialized must turn true while
// IsEnabled stays false, because start-up waits on the first and the feature's users ask the
// second.
TEST_F(EventsFacadeTest, WithoutItsSettingsOrItsFrameworkTheFeatureIsAbsentButReady) {
    game::EventsCoreModules noFramework = modules.Constructors();
    noFramework.CreateEventsController = nullptr;
    const std::vector<std::shared_ptr<game::EventsCoreFacade>> facades = {
        Make(nullptr), std::make_shared<game::EventsCoreFacade>(Config(true, true, true), noFramework)};
    for (const auto& facade : facades) {
        facade->Initialize();
        EXPECT_TRUE(facade->IsInitialized()) << "start-up never waits for an absent feature";
        EXPECT_FALSE(facade->IsEnabled());
        EXPECT_EQ(facade->AwardsOption(), game::ActiveOptions::Events);
        EXPECT_EQ(facade->PublicApi(), nullptr);
        EXPECT_EQ(facade->EventsController(), nullptr);
        EXPECT_EQ(facade->AppStateSender(), nullptr);
        // Starts out non-null on purpose. A refused request has to clear the caller's pointer as
        // well as return false, otherwise the caller could go on to show a stale provider.
        std::shared_ptr<game::IPopUpProvider> provider =
            std::make_shared<game::EventsCorePopupProviderMainScreen>(nullptr, nullptr);
        EXPECT_FALSE(facade->TryCreatePopUpProvider(provider, [] {}));
        EXPECT_EQ(provider, nullptr);
    }
    // No event type may be constructed when the feature is absent. The facade has to find out that
    // something is missing before it calls any of the module constructors.
    EXPECT_FALSE(modules.preparation || modules.postcard || modules.map);
    EXPECT_EQ(registry->ProvidersCount(), 0u);
    EXPECT_TRUE(awards->options.empty());
}

// Goes through all four combinations of the two flags. Only enabled and initialized together open
// the feature; either one alone refuses pop-ups and links alike.
TEST_F(EventsFacadeTest, PopupsAndDeepLinksAreRefusedUntilTheFrameworkIsBothEnabledAndInitialized) {
    struct Case {
        bool enabled;
        bool initialized;
    };
    for (const Case c : std::vector<Case>{{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.initialized));
        modules = EventModules{};
        // Keeps Initialize from enabling the double by itself, so that the flags set after it
        // decide each case.
        modules.controller->enableOnInitialize = false;
        auto facade = Make(Config(false, true, false));
        facade->Initialize();
        // The flags change after Initialize, so the facade must read them at each request. A value
        // remembered from start-up would fail the last case.
        modules.controller->enabled = c.enabled;
        modules.controller->initialized = c.initialized;
        const bool open = c.enabled && c.initialized;

        EXPECT_EQ(facade->IsEnabled(), open);
        std::shared_ptr<game::IPopUpProvider> main;
        std::shared_ptr<game::IPopUpProvider> win;
        EXPECT_EQ(facade->TryCreatePopUpProvider(main, [] {}), open);
        EXPECT_EQ(facade->TryCreateWinScreenPopUpProvider(win, nullptr), open);
        EXPECT_EQ(dynamic_cast<game::EventsCorePopupProviderMainScreen*>(main.get()) != nullptr, open);
        EXPECT_EQ(dynamic_cast<game::EventsCorePopupProviderWinScreen*>(win.get()) != nullptr, open);

        // The deep link controller exists even while the feature is closed. The refusal comes from
        // the controller itself when a link is opened, so it can be registered early.
        ASSERT_NE(facade->DeeplinkController(), nullptr);
        EXPECT_EQ(facade->DeeplinkController()->TryOpenDeeplink("events://postcard/7"), open);
        EXPECT_EQ(modules.controller->events->links.size(), open ? 1u : 0u)
            << "the framework sees a link only when open";
    }
}

// Once the feature is open, the framework's answer is passed back unchanged. The refused link is
// recorded too, which shows that the framework was really asked and that the facade did not filter
// the address itself.
TEST_F(EventsFacadeTest, DeepLinksGetTheFrameworkAnswer) {
    auto facade = Make(Config(false, false, true));
    facade->Initialize();
    modules.controller->events->opens = false;
    EXPECT_FALSE(facade->DeeplinkController()->TryOpenDeeplink("events://unknown"));
    modules.controller->events->opens = true;
    EXPECT_TRUE(facade->DeeplinkController()->TryOpenDeeplink("events://map"));
    EXPECT_EQ(modules.controller->events->links, (std::vector<std::string>{"events://unknown", "events://map"}));
}

// The order of the event type controllers is fixed as preparation, postcard, map, and leaving one
// out closes the gap without reordering the rest. The last case has no event types at all, and the
// framework must still start and report itself enabled.
TEST_F(EventsFacadeTest, TheFrameworkStartsWithTheSetEventTypesInOrderAndTheAppsAdapters) {
    struct Case {
        bool preparation, postcards, maps;
        std::vector<std::string> types;
    };
    const std::vector<Case> cases = {{true, true, true, {"preparation", "postcard", "map"}},
                                     {false, true, true, {"postcard", "map"}},
                                     {true, false, false, {"preparation"}},
                                     {false, false, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types.size());
        // Modules and award options are reset by hand because the loop runs inside one test and so
        // shares one fixture. Stale options would make the single-entry check below fail from the
        // second case on.
        modules = EventModules{};
        awards->options.clear();
        auto config = Config(c.preparation, c.postcards, c.maps);
        config->EventCoreSettings.Data = {{"server", "events"}};
        auto facade = Make(config);
        facade->Initialize();
        ASSERT_TRUE(facade->IsInitialized());
        ASSERT_TRUE(modules.controller->managers);
        const auto& m = *modules.controller->managers;
        std::vector<std::string> types;
        for (const auto& type : m.EventTypeControllers)
            types.push_back(dynamic_cast<eventstest::NamedEventType&>(*type).name);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(m.Settings.Data, config->EventCoreSettings.Data);
        EXPECT_EQ(m.Ui, facade->AdapterUi());
        EXPECT_EQ(m.Levels, facade->AdapterLevels());
        EXPECT_EQ(m.Tutorial, facade->AdapterTutorial());
        ASSERT_TRUE(m.BannerType && m.Rewards);
        EXPECT_EQ(m.BannerType->GetBannerType(), std::nullopt);
        EXPECT_TRUE(m.Rewards->CanShowReward(events_core::EventsRewardType::Hints));
        EXPECT_FALSE(m.Rewards->CanShowReward(events_core::EventsRewardType::Coins) ||
                     m.Rewards->CanShowReward(events_core::EventsRewardType::Custom))
            << "this game has no coins or custom rewards to give";
        EXPECT_EQ(m.AwardsManager, awards->manager);
        EXPECT_FALSE(m.ClearCachedConfig);
        EXPECT_FALSE(m.DisabledNewEventsTypes);
        EXPECT_EQ(m.Levels->GetSegment(), 0);
        EXPECT_EQ(m.Levels->GetSegmentationParameter(107), 0);

        EXPECT_TRUE(facade->IsEnabled());
        EXPECT_NE(facade->AppStateSender(), nullptr);
        EXPECT_EQ(awards->options, (std::vector<game::ActiveOptions>{game::ActiveOptions::Events}));
        // Remove doubles as the check: it returns true only if the adapter had been registered. It
        // also takes the adapter out again, so the shared scheduler does not collect one per case.
        EXPECT_TRUE(scheduler->Remove(facade->NotificationAdapter())) << "its reminders join the scheduler";
    }
    // The registry is not reset between cases, so it gains one provider per facade, including the
    // one without event types. With four cases the count is 4.
    EXPECT_EQ(registry->ProvidersCount(), cases.size()) << "each facade offers its result-screen cards";
}

// Follows the settings from the config into each controller. The preparation module takes game
// modes as plain integers, so Default and CorePreparation arrive as 0 and 3, still grouped under
// their levels mode: 1 for regular widgets and 2 for promo ones.
TEST_F(EventsFacadeTest, EventTypeControllersGetTheirSettingsAndAreOnByDefault) {
    auto config = Config(true, true, true);
    config->Postcards->Settings.Data = {{"album", 3}};
    config->MapsSimple->Settings.Data = {{"map", "island"}};
    auto facade = Make(config);
    facade->Initialize();
    ASSERT_TRUE(modules.preparation && modules.postcard && modules.map);
    const auto& p = *modules.preparation;
    EXPECT_NE(p.Adapter, nullptr);
    EXPECT_EQ(p.GameModes, (std::vector<int>{0}));
    EXPECT_EQ(p.GameModesForDefaultWidget, (event_preparation::WidgetGameModes{{1, {0, 3}}}));
    EXPECT_EQ(p.GameModesForPromoWidget, (event_preparation::WidgetGameModes{{2, {0}}}));
    EXPECT_TRUE(p.IsEnabledDefaultValue);
    EXPECT_EQ(modules.postcard->Settings.Data.at("album"), 3);
    EXPECT_TRUE(modules.postcard->IsEnabledByDefault);
    EXPECT_EQ(modules.postcard->PostcardAnimation, nullptr);
    EXPECT_EQ(modules.postcard->LevelPreviewController, nullptr);
    EXPECT_EQ(modules.map->Settings.Data.at("map"), "island");
    EXPECT_TRUE(modules.map->IsEnabledByDefault);
}

// An exception from the framework's start must not leave Initialize, since that would stop the
// app's own start-up. The feature ends up in the same absent state as with no config, and the
// error is reported exactly once with the original message inside.
TEST_F(EventsFacadeTest, AFrameworkThatFailsItsStartLeavesTheFeatureAbsentAndIsReported) {
    modules.controller->throwOnInitialize = true;
    auto facade = Make(Config(true, true, true));
    ASSERT_NO_THROW(facade->Initialize());
    EXPECT_TRUE(facade->IsInitialized());
    // Raises both flags by hand after the failed start. IsEnabled must stay false all the same, so
    // the facade has to remember the failure and not rely on the controller's flags alone.
    modules.controller->enabled = modules.controller->initialized = true;
    EXPECT_FALSE(facade->IsEnabled());
    EXPECT_EQ(facade->AppStateSender(), nullptr);
    EXPECT_TRUE(awards->options.empty());
    EXPECT_EQ(registry->ProvidersCount(), 0u) << "no result screen asks a framework that failed";
    EXPECT_FALSE(scheduler->Remove(facade->NotificationAdapter()));
    const auto handled = analytics->Handled();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].params.at("source"), "EventsCoreFacade");
    EXPECT_NE(handled[0].params.at("message").get<std::string>().find("remote settings unreadable"), std::string::npos);
}

TEST_F(EventsFacadeTest, TheShellGetsItsBannersDeepLinksWindowTemplatesAndReminders) {
    // Pending notifications are held statically, so leftovers from another test would break the
    // count of one below. The reset at the end does the same for tests that follow.
    engine::LocalNotifications::ResetForTests();
    auto banners = std::make_shared<game::BannersProviderController>();
    auto deeplinks = std::make_shared<game::DeeplinkHandler>(nullptr);
    auto sceneSettings = std::make_shared<game::ConfigurableSceneSettingsController>();
    auto config = Config(false, true, false);
    config->BannersContainerTemplate = "Events.BannersContainer";
    config->UiSceneSettings = std::make_shared<ui::UiSceneSettings>();
    game::EventsCoreFacadeServices services;
    services.WidgetsRegistry = registry;
    services.AwardsInitializer = awards;
    services.NotificationScheduler = scheduler;
    services.SaveDataManager = saves.saves;
    services.Banners = banners;
    services.Deeplinks = deeplinks;
    services.SceneSettings = sceneSettings;
    services.WindowsManager = [] { return std::shared_ptr<ui::IWindowsManager>(); };
    // Built directly, since Make does not fill in the banner, deep link and scene settings
    // services checked here.
    auto facade = std::make_shared<game::EventsCoreFacade>(config, modules.Constructors(), services);
    facade->Initialize();

    ASSERT_EQ(banners->GetProviders().size(), 1u);
    const auto bannersController = banners->GetProviders()[0]->ProvideBannersController();
    EXPECT_NE(dynamic_cast<game::EventsCoreBannersController*>(bannersController.get()), nullptr);
    EXPECT_EQ(bannersController->Template(), "Events.BannersContainer") << "each event's container";
    EXPECT_TRUE(deeplinks->RemoveFeature(facade->DeeplinkController()));
    ASSERT_EQ(sceneSettings->Providers().size(), 1u);
    const auto& provider = *sceneSettings->Providers()[0];
    EXPECT_EQ(provider.AvailableScenes(),
              (std::vector<game::ProjectScenes>{game::ProjectScenes::Menu, game::ProjectScenes::Game}));
    // Compares pointers: the provider must hand out the very settings object from the config, not
    // an equal copy.
    EXPECT_EQ(sceneSettings->Providers()[0]->Provide(), config->UiSceneSettings);

    // With the scheduler switched on, the event's reminder is handed to the device when the app
    // goes to the background.
    modules.controller->events->notifications =
        std::vector<events_core::EventNotificationData>{{"spring", 1900000000, "Spring", "Postcards are here"}};
    scheduler->OnRequestForNotificationsResult(true);
    engine::Application::RaiseFocusChanged(false);
    const auto pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Notification.Title, "Spring");
    EXPECT_EQ(pending[0].Notification.Text, "Postcards are here");
    // Returns the app to the foreground, as the focus change was raised through a static call that
    // other tests may depend on.
    engine::Application::RaiseFocusChanged(true);
    engine::LocalNotifications::ResetForTests();
}

// Each registry is optional on its own terms: a missing one skips that registration and the
// framework still starts. Level count and tutorial state then fall back to 0 and false, and a
// level completion, which triggers a recount, must cope with the unstarted saves as well.
TEST_F(EventsFacadeTest, WithoutTheShellsRegistriesOrStartedSavesNothingIsRegisteredAndNothingFails) {
    game::EventsCoreFacadeServices services;
    services.WindowsManager = [] { return std::shared_ptr<ui::IWindowsManager>(); };
    // Saves whose service has not started yet read as none.
    services.SaveDataManager = std::make_shared<game::SaveDataManager>(saves.levels.Blocks, saves.storage, saves.root);
    auto facade = std::make_shared<game::EventsCoreFacade>(Config(true, true, true), modules.Constructors(), services);
    ASSERT_NO_THROW(facade->Initialize());
    EXPECT_TRUE(facade->IsEnabled());
    EXPECT_EQ(facade->AdapterLevels()->CompletedLevelsCount(), 0u);
    EXPECT_FALSE(facade->AdapterTutorial()->IsTutorialCompleted());
    ASSERT_NO_THROW(facade->AppStateSender()->AnyLevelCompleted(4, GameMode::Default, 0));
}

// Result-screen cards are placed by their event type's widgets priority; a type without widgets
// settings goes last of all.
TEST_F(EventsFacadeTest, ResultScreenCardsTakeTheirEventTypesWidgetsPriority) {
    using Pair = events_core::EventWinScreenWidgetPair;
    struct Case {
        const char* name;
        bool preparation;
        std::optional<std::vector<Pair>> widgets;
        std::vector<std::int32_t> priorities;  // in the registry's order
    };
    // The expected lists run from low to high. In the second case card 101 is supplied in the
    // middle but comes out at the end, because it alone takes the configured 7. Card 100 belongs
    // to no known event type and gets the lowest value instead of an error. In the first case even
    // card 101 gets it, as there are no preparation settings to read.
    const std::vector<Case> cases = {
        {"only postcard and map settings",
         false,
         std::vector<Pair>{{107, "Card.Postcard", {}}, {108, "Card.Map", {}}, {101, "Card.Prep", {}}},
         {kLowest, kLowest, kLowest}},
        {"preparation settings",
         true,
         std::vector<Pair>{{107, "Card.Postcard", {}}, {101, "Card.Prep", {}}, {100, "Card.Other", {}}},
         {kLowest, kLowest, 7}},
        {"no cards", true, std::nullopt, {}},
        {"an empty list", true, std::vector<Pair>{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modules = EventModules{};
        // A fresh registry per case, since providers left from earlier facades would add their own
        // cards to the result.
        registry = std::make_shared<game::WinScreenWidgetsProvidersRegistry>();
        auto facade = Make(Config(c.preparation, true, true));
        facade->Initialize();
        // Set after Initialize, so the cards have to be fetched from the framework when the result
        // screen asks for them, not stored at start-up.
        modules.controller->ui->widgets = c.widgets;
        EXPECT_EQ(facade->WidgetsProvider()->HasWidgetsConfig(CoreEventType::PreparationForHoliday), c.preparation);
        EXPECT_FALSE(facade->WidgetsProvider()->HasWidgetsConfig(CoreEventType::Postcard));

        const auto wrappers = registry->GetWidgetsWrappers(GameMode::CorePostcards);
        // The framework is asked once and receives the mode as a number; 4 is the value of
        // CorePostcards.
        EXPECT_EQ(modules.controller->ui->askedModes, (std::vector<int>{4}));
        std::vector<std::int32_t> priorities;
        for (const auto& wrapper : wrappers) {
            EXPECT_NE(dynamic_cast<game::EventsCoreWinScreenWidgetWrapper*>(wrapper.get()), nullptr);
            priorities.push_back(wrapper->Priority());
        }
        EXPECT_EQ(priorities, c.priorities);
    }
}

TEST_F(EventsFacadeTest, ACardKeepsItsTemplateAndData) {
    auto facade = Make(Config(true, false, false));
    facade->Initialize();
    modules.controller->ui->widgets =
        std::vector<events_core::EventWinScreenWidgetPair>{{101, "Card.Prep", std::string("prep-data")}};
    game::WinScreenWidgetWrappers list;
    facade->WidgetsProvider()->ProvideWidgetsWrappers(GameMode::Default, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->WidgetControllerTemplate(), "Card.Prep");
    EXPECT_EQ(std::any_cast<std::string>(list[0]->WidgetData()), "prep-data");
}

// Level 3 is already complete before the facade exists, so the count starts at 1. Level 12 is then
// saved first and reported second, in that order, because the report triggers a recount of the
// saves and would miss a level stored later.
TEST_F(EventsFacadeTest, LevelResultsReachTheFrameworkAndACompletionRecountsLevels) {
    auto& progress = saves.saves->LevelsProgress();
    progress.IncrementLevelCompletionsCount(game::LevelKey(3, game::LevelDifficulty::Easy));
    auto facade = Make(Config(false, true, false));
    facade->Initialize();
    const auto levels = facade->AdapterLevels();
    EXPECT_EQ(levels->CompletedLevelsCount(), 1u) << "counted at construction";
    std::vector<std::uint32_t> changes;
    auto connection = levels->CompletedLevelsCountChanged.Connect([&](std::uint32_t n) { changes.push_back(n); });
    const auto sender = facade->AppStateSender();

    sender->AnyLevelStarted(std::nullopt, GameMode::Default, 0);
    progress.IncrementLevelCompletionsCount(game::LevelKey(12, game::LevelDifficulty::Hard));
    sender->AnyLevelCompleted(12, GameMode::Default, 0);
    // The repeated report must still reach the framework, but the recount gives 2 again, so the
    // change signal stays silent. That is why two completions are recorded below and only one
    // change.
    sender->AnyLevelCompleted(12, GameMode::Default, 0);
    sender->AnyLevelLose(std::nullopt, GameMode::DailyChallenge, 0);

    // In each record the first dash stands for a missing level number, and the figure after it is
    // the game mode, so a lost daily challenge reads "lose - 2 0 -".
    EXPECT_EQ(modules.controller->levels->calls,
              (std::vector<std::string>{"started - 0 0", "completed 12 0 0 -", "completed 12 0 0 -", "lose - 2 0 -"}));
    EXPECT_EQ(changes, (std::vector<std::uint32_t>{2})) << "an unchanged recount raises nothing";
    EXPECT_EQ(levels->CompletedLevelsCount(), 2u);
}

// The adapter reads the saved flag when asked and also passes on its change. The flag is set after
// Initialize, so a value cached at start-up would fail, and the signal must arrive exactly once.
TEST_F(EventsFacadeTest, TheTutorialAdapterFollowsTheSavedProgress) {
    auto facade = Make(Config(false, false, true));
    facade->Initialize();
    const auto tutorial = facade->AdapterTutorial();
    int completed = 0;
    auto connection = tutorial->TutorialCompleted.Connect([&] { ++completed; });
    EXPECT_FALSE(tutorial->IsTutorialCompleted());
    saves.saves->TutorialProgress().SetWasTutorialCompleted(true);
    EXPECT_TRUE(tutorial->IsTutorialCompleted());
    EXPECT_EQ(completed, 1);
}

TEST_F(EventsFacadeTest, RemindersBecomeLocalNotificationsOfTheEventsPriority) {
    auto facade = Make(Config(false, true, false));
    facade->Initialize();
    const auto adapter = facade->NotificationAdapter();
    auto& events = *modules.controller->events;

    events.notifications = std::nullopt;
    auto none = adapter->GetNotifications();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty()) << "no list is an empty one";

    // The times are Unix seconds. Zero is a valid time and must not be taken for "unset".
    // -62135596801 is one second before the first moment of year 1, and the largest 64-bit value
    // lies far past any calendar date. Those two are dropped without failing the list, so "epoch"
    // and "spring" move up to positions 0 and 1.
    events.notifications = std::vector<events_core::EventNotificationData>{
        {"epoch", 0, "Start", "At the epoch"},
        {"far", std::numeric_limits<std::int64_t>::max(), "Far", "past the calendar"},
        {"early", -62135596801LL, "Early", "before year 1"},
        {"spring", 1710000000, "Spring", "Postcards are here"}};
    const auto list = adapter->GetNotifications();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u) << "times outside the calendar are skipped";
    const auto& epoch = (*list)[0];
    EXPECT_EQ(epoch.Priority, game::NotificationPriority::EventsCoreDefault);
    // The id is derived from the event's name alone, so the same name gives the same id each time.
    // The hash is cast to a signed 32-bit value, which means ids may be negative.
    EXPECT_EQ(epoch.Id, static_cast<std::int32_t>(qvr::HashValue::Hash(std::string_view("epoch"))));
    EXPECT_EQ(epoch.Title, "Start");
    EXPECT_EQ(epoch.Body, "At the epoch");
    EXPECT_EQ(epoch.LargeIcon, "");
    EXPECT_EQ(Fields(epoch.TimeToShow), "1970-1-1 0:0:0");
    EXPECT_EQ(Fields((*list)[1].TimeToShow), "2024-3-9 16:0:0") << "no zone conversion";
}

}  // namespace
