// The preparation event's section of the shipped events configuration, as the shell reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFacade.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "game/tests/EventsCoreDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

namespace {

// Completed levels of the default and daily-challenge modes count; both widgets show on the
// daily challenge's win screen in both levels modes.
constexpr const char* kPreparationSection = R"({
  "preparation": {
    "settings": {},
    "gameModesAffectingProgress": [0, 2],
    "widgets": {
      "widgetShowSettings": [{"levelsMode": 0, "gameModes": [2]}, {"levelsMode": 1, "gameModes": [2]}],
      "promoWidgetShowSettings": [{"levelsMode": 0, "gameModes": [2]}, {"levelsMode": 1, "gameModes": [2]}]
    }
  }
})";

// Parses the literal above without touching the disk. Mode 0 must come out as Default and mode 2
// as DailyChallenge, in the order they are listed.
TEST(EventPreparationShell, TheShippedSectionReads) {
    const auto config = game::EventsCoreFeatureConfig::FromJson(kPreparationSection);
    // The assertions go from the outside in: the parse result is checked before it is
    // dereferenced, and the preparation section, which may be absent, before it is bound to a
    // reference.
    ASSERT_TRUE(config) << config.error().message;
    ASSERT_TRUE((*config)->Preparation);
    const auto& preparation = *(*config)->Preparation;
    EXPECT_EQ(preparation.GameModesAffectingProgress,
              (std::vector<game::GameMode>{game::GameMode::Default, game::GameMode::DailyChallenge}));
    // The array of objects becomes a mapping from levels mode to game modes, so {"levelsMode": 1,
    // "gameModes": [2]} turns into the entry 1 -> {2}.
    const event_preparation::WidgetGameModes dailyOnly{{0, {2}}, {1, {2}}};
    EXPECT_EQ(preparation.Widgets.WidgetsShowSettings(), dailyOnly);
    EXPECT_EQ(preparation.Widgets.PromoWidgetsShowSettings(), dailyOnly);
    // The section's settings object is empty, and that must count as valid. If it does not, the
    // error text filled in by IsDataValid is printed.
    std::optional<std::string> error;
    EXPECT_TRUE(preparation.Settings.IsDataValid(error)) << error.value_or("");
}

// The shell builds the real preparation controller from the shipped configuration, headless,
// and the framework's start of it adds the features that configuration asks for.
TEST(EventPreparationShell, TheShellBuildsTheRealControllerFromTheShippedConfig) {
    // The folder is emptied before it becomes the profile, because files from an earlier run would
    // spoil the fresh-install check further down.
    const auto profile = engine::testing::TestFolderPath("event-preparation-shell");
    std::filesystem::remove_all(profile);
    engine::Application::SetProfileDirectory(profile);
    // Unlike the first test, this reads the configuration from the content folder, so the
    // assertions below depend on that file.
    const auto config = game::EventsCoreFeatureConfig::Load(engine::Application::ContentPath() / "settings" /
                                                            std::string(game::EventsCoreFeatureConfig::AssetName));
    ASSERT_TRUE(config) << config.error().message;
    ASSERT_TRUE((*config)->Preparation);

    gametest::SavesFixture saves;
    auto app = std::make_shared<wrappers::testing::FakeZellAppController>();
    auto remote = std::make_shared<wrappers::testing::FakeConfigController>();
    eventstest::EventModules modules;
    auto constructors = modules.Constructors();
    // Left unset, the shell builds the module's own controller.
    constructors.CreatePreparationController = nullptr;
    game::EventsCoreFacadeServices services;
    services.SaveDataManager = saves.saves;
    services.LocalStorage = saves.storage;
    services.AppController = app;
    services.ConfigController = remote;
    services.AwardsInitializer = std::make_shared<eventstest::RecordingAwardsInitializer>();
    // The window manager is handed over as a function, and here it yields null: the test runs
    // without windows.
    services.WindowsManager = [] { return std::shared_ptr<ui::IWindowsManager>(); };
    auto facade = std::make_shared<game::EventsCoreFacade>(*config, constructors, services);
    facade->Initialize();
    // The fake framework fills managers only in its Initialize, so a value here proves that the
    // facade got as far as starting it.
    ASSERT_TRUE(modules.controller->managers);

    std::shared_ptr<event_preparation::EventPreparationController> preparation;
    // The type controllers are told apart by casting. The doubles made for the other event types
    // fail the cast and are passed over.
    for (const auto& type : modules.controller->managers->EventTypeControllers)
        if (auto found = std::dynamic_pointer_cast<event_preparation::EventPreparationController>(type))
            preparation = found;
    ASSERT_NE(preparation, nullptr) << "the shipped configuration holds the preparation type";
    EXPECT_EQ(preparation, event_preparation::EventPreparationController::Instance());
    EXPECT_EQ(preparation->EventTypeId(), 101u);
    EXPECT_EQ(preparation->EventTypeName(), "holiday");
    // The same pointer that went in through the services must reach the controller.
    EXPECT_EQ(preparation->AppController(), app);

    // Started as the framework starts it, with the remote switch absent: on, and a fresh install
    // asks for a clean configuration.
    bool needClearConfig = false;
    // The fake framework stores the managers without starting the types in them, so the test makes
    // this call itself. The flag starts as false, which means a true afterwards can only have come
    // from the controller.
    preparation->Initialize(events_core::EventInitializationData{}, needClearConfig);
    EXPECT_TRUE(preparation->IsEnabled());
    EXPECT_TRUE(needClearConfig);
    // GetFeature is asked by interface, while the game modes are read from the concrete feature,
    // so the cast also checks which class was added.
    auto anyLevels = std::dynamic_pointer_cast<event_preparation::PreparationEventFeatureAnyLevels>(
        preparation->GetFeature<events_core::IEventTypeFeatureAnyLevels>());
    ASSERT_NE(anyLevels, nullptr);
    EXPECT_EQ(anyLevels->GameModes(), (std::vector<int>{0, 2}));
    auto widgets = std::dynamic_pointer_cast<event_preparation::PreparationEventFeatureWinScreenWidgets>(
        preparation->GetFeature<events_core::IEventTypeFeatureWinScreenWidgets>());
    ASSERT_NE(widgets, nullptr);
    const event_preparation::WidgetGameModes dailyOnly{{0, {2}}, {1, {2}}};
    EXPECT_EQ(widgets->GameModesForDefaultWidget(), dailyOnly);
    EXPECT_EQ(widgets->GameModesForPromoWidget(), dailyOnly);
    std::optional<std::string> error;
    EXPECT_TRUE(preparation->Settings().IsDataValid(error)) << error.value_or("");

    // The order matters: the facade and the local pointer let go of the controller first, then the
    // module's static state is reset so that it does not outlast the test. Work still queued for
    // the main thread runs while the profile folder exists, and the folder is deleted last.
    facade.reset();
    preparation.reset();
    event_preparation::ResetEventPreparationDataControllersForTests();
    event_preparation::SetEventPreparationAppController(nullptr);
    saves.mainQueue->RunPending();
    std::filesystem::remove_all(profile);
}

}  // namespace
