// The app's scenes: loading by name, the features' window templates, the screen auto-lock of the
// game scene, the follower of opened windows, and how the game scene sets a match up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Task.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ConfigurableSceneSettings/ConfigurableSceneSettingsController.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeFeatureConfig.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/SceneContexts/GameSceneContext.hpp"
#include "game/SceneContexts/MenuSceneContext.hpp"
#include "game/SceneContexts/WindowsManagersResolver.hpp"
#include "game/Scenes/SceneHelper.hpp"
#include "game/ScreenAutoLock/AutoLockController.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/zellbanners/ActivityAdapter/SimpleBannerActivityAdapter.hpp"

namespace {

using game::ProjectScenes;

// What each test puts in the project context.
class ScenesProjectContext final : public core::ProjectContext {
public:
    // Static because the registered template creates the context itself, which leaves a test no
    // instance to hand its binds to. InitContainer reads the list, so a bind has to be pushed
    // before the context is initialized.
    static inline std::vector<std::function<void(ScenesProjectContext&)>> Binds;
    template <class T, class U>
    void BindService(const std::shared_ptr<U>& obj) {
        // T is the type the object is bound as and may be a base of U, the type it was passed
        // with.
        Bind<T>(obj);
    }

protected:
    void InitContainer() override {
        for (const auto& bind : Binds) bind(*this);
    }
};

// Runs each test on a freshly reset engine and project context. Nearly everything it touches is
// process-wide state, so Clean runs both before a test, against what other suites left behind, and
// after it. Tests push their binds and register their scenes first, then request a load and
// advance the engine by hand with Step.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        engine::Engine::SetRunning(true);
        // Only a recipe is stored here; the context object is made when the template is
        // instantiated, by which time the test has had its chance to fill Binds.
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<ScenesProjectContext>();
            return object;
        });
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ProjectContext::ResetForTests();
        core::ScreenUtils::ResetForTests();
        game::SceneHelper::ResetForTests();
        // The stored functions own shared pointers to the test's objects and would keep them alive
        // into the next test.
        ScenesProjectContext::Binds.clear();
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    }
    static void Step(int frames = 1) {
        // Nothing advances by itself in these tests: scene loads and key presses are seen through
        // only by the frames run here, each a sixtieth of a second long.
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(1.0f / 60);
    }
    template <class T, class U>
    static void BindInProject(std::shared_ptr<U> obj) {
        // The function captures its own shared pointer, so the object lives at least until Clean
        // empties the list, even if the test drops its copy.
        ScenesProjectContext::Binds.push_back([obj](ScenesProjectContext& c) { c.BindService<T>(obj); });
    }
    // The three scenes, each noting its name when built.
    void RegisterScenes() {
        for (const char* name : {"Bootstrap", "Menu", "Game"})
            engine::SceneManager::Register(name, [this, name] { journal.push_back(std::string("built ") + name); });
    }

    // Scene builders and the tests' own handlers write to this one list, so the order between them
    // can be checked by a single comparison.
    std::vector<std::string> journal;
};

// ---- scene loading -----------------------------------------------------------------------------

TEST_F(Scenes, OnlyTheLatestCompletionRunsAndEveryLoadIsReportedWithItsScene) {
    RegisterScenes();
    // The event is static while the handler captures this test, so the scoped connection has to
    // cut the link when the test body ends.
    base::ScopedConnection loaded = game::SceneHelper::OnSceneLoadedEvent.Connect(
        [this](ProjectScenes scene) { journal.push_back("loaded " + std::string(game::ToString(scene))); });
    EXPECT_EQ(game::SceneHelper::CurrentScene(), ProjectScenes::Bootstrap) << "the untitled start counts as Bootstrap";

    // Both requests are made before any frame runs. The helper keeps a single completion action,
    // so the second request overwrites the first one's, yet both scenes are still loaded in the
    // order they were asked for.
    game::SceneHelper::LoadScene(ProjectScenes::Menu, [this] { journal.push_back("first done"); });
    game::SceneHelper::LoadSceneAsync(ProjectScenes::Game, [this] { journal.push_back("second done"); });
    EXPECT_TRUE(game::SceneHelper::IsSceneLoading());
    Step(3);
    // Traced: Menu is built and its load runs the only stored action, which is the one passed
    // along with Game, then the load is reported. Game is built next and finds no action left, so
    // only its report follows. A completion therefore must not assume that its own scene is the
    // one just loaded.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"built Menu", "second done", "loaded Menu", "built Game", "loaded Game"}))
        << "the second request replaced the first one's action, which runs at the next load";
    EXPECT_FALSE(game::SceneHelper::IsSceneLoading());
    EXPECT_EQ(game::SceneHelper::CurrentScene(), ProjectScenes::Game);
    // Menu counts as the previous scene although it was replaced straight away, because its load
    // did complete.
    EXPECT_EQ(game::SceneHelper::PreviousScene(), ProjectScenes::Menu);

    // A scene of another name is taken for Bootstrap.
    engine::SceneManager::Register("Extra", [] {});
    // This load goes to the engine directly, past the helper, which shows that the helper follows
    // the engine's scene changes and not just its own requests.
    engine::SceneManager::LoadScene("Extra");
    Step();
    EXPECT_EQ(game::SceneHelper::CurrentScene(), ProjectScenes::Bootstrap);
    EXPECT_EQ(game::SceneHelper::PreviousScene(), ProjectScenes::Game);
}

// Windows with nothing of their own.
class QuietView : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
// Parameterized by the view so that a test page needs nothing but its view type and a screen id.
template <class V>
class QuietPage : public ui::AbstractWindowController<V> {
protected:
    void OnSubscribe() override {}
};

// A type of its own, since templates are registered by view type and windows are opened and looked
// up by controller type.
class NamedView : public QuietView {};
class NamedPage : public QuietPage<NamedView> {
public:
    std::string ScreenId() const override { return "named"; }
};

// Serves as both the phone and the tablet template, so the test does not depend on which of the
// two is picked.
engine::GameObject* MakeNamedView() {
    auto* object = engine::GameObject::Create("Named");
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<NamedView>();
    return object;
}

// Checks both sides of a load request with one window open: a refused request must leave the
// window and the loading flag alone, and an accepted one must unload the window within the call
// itself.
TEST_F(Scenes, TheGoingScenesWindowsAreUnloadedBeforeTheLoadAndAnUnknownSceneLetsNothingGo) {
    ui::UiSceneSettings settings;
    ui::RegisterWindow<NamedView>(settings, {.phone = MakeNamedView, .tablet = MakeNamedView});
    ui::UiRoot root = ui::UiRoot::Create({.settings = {&settings}});
    ui::WindowsManager* manager = root.Manager();
    // The aliasing constructor with an empty owner gives a shared pointer that owns nothing. The
    // manager is a component of the UI root's object, and an owning pointer would delete it a
    // second time.
    BindInProject<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), manager));
    // Has to follow the bind above, as the container is filled from Binds when the context is set
    // up.
    core::ProjectContext::InitializeStatic();
    manager->Open<NamedPage>(false);
    Step(2);
    ASSERT_TRUE(manager->IsOpened<NamedPage>());

    // Only the registered scenes exist: the engine refuses the load before anything is let go.
    EXPECT_THROW(game::SceneHelper::LoadScene(ProjectScenes::Menu), base::ArgumentException);
    // The helper must validate the scene before it unloads windows or marks a load as running; in
    // the other order a refused request would leave the current scene without its windows.
    EXPECT_TRUE(manager->IsOpened<NamedPage>());
    EXPECT_FALSE(game::SceneHelper::IsSceneLoading());

    RegisterScenes();
    game::SceneHelper::LoadScene(ProjectScenes::Menu);
    // No frame is stepped between the request and this check, so an unload put off to the next
    // frame would fail here.
    EXPECT_FALSE(manager->IsOpened<NamedPage>()) << "unloaded at the request, while the scene still lives";
    EXPECT_EQ(manager->Stack()->Count(), 0u);
}

// ---- the features' window templates -------------------------------------------------------------

TEST_F(Scenes, FeaturesAddTheirTemplatesOnlyToTheirScenesOnceEachAndMissingOnesAreSkipped) {
    auto menuOnly = std::make_shared<ui::UiSceneSettings>();
    auto both = std::make_shared<ui::UiSceneSettings>();
    game::ConfigurableSceneSettingsController controller;
    // Kept in a variable so that the very same provider can be registered twice; the second
    // registration must add nothing.
    auto awards = std::make_shared<game::DefaultSceneSettingsProvider>(std::vector{ProjectScenes::Menu}, menuOnly);
    controller.RegisterSceneSettingsProvider(awards);
    controller.RegisterSceneSettingsProvider(awards);
    controller.RegisterSceneSettingsProvider(nullptr);
    controller.RegisterSceneSettingsProvider(std::make_shared<game::DefaultSceneSettingsProvider>(
        std::vector{ProjectScenes::Game, ProjectScenes::Menu}, both));
    controller.RegisterSceneSettingsProvider(
        std::make_shared<game::DefaultSceneSettingsProvider>(std::vector{ProjectScenes::Game}, nullptr));
    // Five registrations leave three providers: the repeated one counts once and the null pointer
    // is dropped. The provider whose templates are null is kept, and it is skipped only when
    // settings are added to a manager.
    EXPECT_EQ(controller.Providers().size(), 3u);

    struct Case {
        ProjectScenes scene;
        std::vector<ui::UiSceneSettingsBase*> expected;
    };
    // The expected lists are ordered: Menu gets menuOnly before both because that is the order of
    // registration. Game is also named by the provider with null templates, yet only both arrives,
    // with no null entry in the list.
    for (const Case& c : {Case{ProjectScenes::Menu, {menuOnly.get(), both.get()}},
                          Case{ProjectScenes::Game, {both.get()}}, Case{ProjectScenes::Bootstrap, {}}}) {
        // Each case needs a new manager, because AddSceneSettings adds to what the manager already
        // has and the lists are compared whole.
        ui::UiRoot root = ui::UiRoot::Create({});
        controller.AddSceneSettings(c.scene, *root.Manager());
        EXPECT_EQ(root.Manager()->Settings(), c.expected) << game::ToString(c.scene);
        engine::Destroy(root.Object());
        Step();
    }
}

// The daily challenge's configuration with templates of its own.
std::shared_ptr<game::DailyChallengeFeatureConfig> ChallengeConfig() {
    auto config = std::make_shared<game::DailyChallengeFeatureConfig>();
    // A fresh settings object per configuration, so a test can recognize these templates by their
    // address.
    config->SetSceneSettings(std::make_shared<ui::UiSceneSettings>());
    return config;
}

class ChallengeFacade final : public game::IDailyChallengeFacade {
public:
    std::shared_ptr<game::DailyChallengeFeatureConfig> config = ChallengeConfig();
    // Constant, as is the configuration, so the game mode is the only thing that differs between
    // the two passes of the test below.
    bool IsEnabled() const override { return true; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::None; }
    std::shared_ptr<game::DailyChallengeController> DailyChallengeController() const override { return nullptr; }
    std::shared_ptr<game::DailyChallengeAppStateSender> DailyChallengeAppStateSender() const override {
        return nullptr;
    }
    std::shared_ptr<game::DailyChallengeFeatureConfig> FeatureConfig() const override { return config; }
    void OpenCalendar(game::ShowCalendarPlacement) override {}
    void OpenCalendar(game::ShowCalendarPlacement, core::DateTime) override {}
    bool OpenCalendar(int, int) override { return false; }
    bool TryCreatePopUpProvider(std::shared_ptr<game::IPopUpProvider>& provider) override {
        provider = nullptr;
        return false;
    }
    void ResetPopUpProvider() override {}
};

TEST_F(Scenes, TheDailyChallengesTemplatesJoinTheGameSceneOnlyInItsOwnMode) {
    class NoStrategy final : public game::GameModeProviderBase {
    public:
        // A mode without a strategy lets the game scene be built with no match, so the test needs
        // no level or saver.
        std::unique_ptr<game::BaseGameModeStrategy> ProvideMode() override { return nullptr; }
    };
    auto facade = std::make_shared<ChallengeFacade>();
    auto features = std::make_shared<game::ConfigurableSceneSettingsController>();
    auto gameTemplates = std::make_shared<ui::UiSceneSettings>();
    features->RegisterSceneSettingsProvider(
        std::make_shared<game::DefaultSceneSettingsProvider>(std::vector{ProjectScenes::Game}, gameTemplates));
    gametest::SavesFixture saves;
    game::GameModeServices services;
    services.SaveDataManager = saves.saves;
    auto modes = std::make_shared<game::GameModeController>(services);
    for (auto mode : {game::GameMode::DailyChallenge, game::GameMode::CorePostcards})
        modes->RegisterGameModeProvider(mode, std::make_shared<NoStrategy>());
    modes->Initialize();
    // The scene context finds these services through the project context, so all three are bound
    // before the first load.
    BindInProject<game::IDailyChallengeFacade>(facade);
    BindInProject<game::ConfigurableSceneSettingsController>(features);
    BindInProject<game::GameModeController>(modes);
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Game", game::GameSceneContext::BuildScene);

    // The second pass loads Game over the Game scene of the first. The new context has to start
    // from its own list of templates, or the challenge's would still be there under CorePostcards.
    for (auto mode : {game::GameMode::DailyChallenge, game::GameMode::CorePostcards}) {
        // The mode is switched before the load because the templates are chosen while the scene is
        // set up.
        modes->TryUpdateGameMode(mode, true);
        game::SceneHelper::LoadScene(ProjectScenes::Game);
        Step(3);
        game::GameSceneContext* context = game::GameSceneContext::Current();
        ASSERT_NE(context, nullptr);
        const auto& added = context->_windowsManager->Settings();
        // Compares addresses, so templates that are merely alike do not count as the challenge's.
        const bool hasChallenge =
            std::find(added.begin(), added.end(), facade->config->SceneSettings().get()) != added.end();
        EXPECT_EQ(hasChallenge, mode == game::GameMode::DailyChallenge) << game::ToString(mode);
        // The control: an ordinary feature's templates must be there in both modes, so a missing
        // challenge cannot be explained by a scene that adds no templates.
        EXPECT_NE(std::find(added.begin(), added.end(), gameTemplates.get()), added.end()) << game::ToString(mode);
        EXPECT_EQ(context->GameInstance(), nullptr) << "no strategy, no match";
    }
}

// A mode that keeps its match under its own games-in-progress key.
class OwnSlotStrategy final : public game::BaseGameModeStrategy {
public:
    OwnSlotStrategy(game::GameModeServices services, game::GameModeController& controller, game::LevelData level)
        : BaseGameModeStrategy(std::move(services), controller), level_(std::move(level)) {}
    game::GameMode GameMode() const override { return game::GameMode::CorePostcards; }
    game::RateUsPlacement GetPlacement() const override { return game::RateUsPlacement::core; }
    // The flag is ignored and the entry is always the empty one, so this mode starts its level
    // afresh and never continues a saved match.
    void StartGame(bool, const std::string& placement) override {
        BaseGameModeStrategy::StartGame(level_, game::GameInstanceEntryData::Empty(), "game_start", placement);
    }
    // Must name the same key as the saver created below; with another key the finished match would
    // stay in the save.
    void ClearGameInstanceData() override { SaveDataManager().GamesInProgress().RemoveData("own_slot"); }
    void OpenWinScreen(game::IWindowsManager*) override {}
    std::shared_ptr<game::BaseGameInstanceSaver> CreateGameInstanceSaver() override {
        // Remembered so that the test can check that the scene uses this very object. Each call
        // makes a new saver and replaces the remembered one.
        handed = std::make_shared<game::KeyedGameInstanceSaver>(Services().SaveDataManager, "own_slot");
        return handed;
    }
    std::shared_ptr<game::BaseGameInstanceSaver> handed;

private:
    game::LevelData level_;
};

// Puts a default match on disk, then lets a mode with its own key start and save a match through
// the real game scene. After an imitated restart both records are read back, which shows that
// neither overwrote the other.
TEST_F(Scenes, AModesOwnSaverKeepsItsMatchApartFromTheDefaultSavedMatch) {
    class OwnSlotProvider final : public game::GameModeProviderBase {
    public:
        OwnSlotProvider(game::GameModeServices services, game::GameModeController& controller, game::LevelData level)
            : services_(std::move(services)), controller_(&controller), level_(std::move(level)) {}
        std::unique_ptr<game::BaseGameModeStrategy> ProvideMode() override {
            // Every call builds a new strategy from copies of the services and the level, so
            // strategies share the save service but not the level data.
            return std::make_unique<OwnSlotStrategy>(services_, *controller_, level_);
        }

    private:
        game::GameModeServices services_;
        // A plain pointer, because the provider is registered with this same controller and a
        // shared pointer back would form a cycle. The controller has to outlive the provider's
        // use.
        game::GameModeController* controller_;
        game::LevelData level_;
    };
    gametest::SavesFixture saves;
    saves.saves->TutorialProgress().SetWasOnboardingCompleted(true);  // an ordinary match, not the guided one
    // This reference leads into the data of the present service. After MakeSaves the match has to
    // be fetched again from the new one, as is done below.
    game::GameInstanceData& defaultMatch = saves.saves->GamesInProgress().Default().Data();
    defaultMatch.LevelKey = game::LevelKey(7, game::LevelDifficulty::Easy, 7, game::LevelDifficulty::Easy).ToSaveData();
    // The level and score differ from those of the mode's match, level 12 on Hard, so a record
    // written under the wrong key shows up in the checks.
    defaultMatch.UserScore = 41;
    saves.saves->GamesInProgress().Save(true);
    game::LevelData level = gametest::LevelWithOpenCells(gametest::ScatteredOpenCells(20, 3));
    level.LevelKey = game::LevelKey(12, game::LevelDifficulty::Hard, 12, game::LevelDifficulty::Hard);

    game::GameModeServices services;
    services.SaveDataManager = saves.saves;
    auto modes = std::make_shared<game::GameModeController>(services);
    modes->RegisterGameModeProvider(game::GameMode::CorePostcards,
                                    std::make_shared<OwnSlotProvider>(services, *modes, level));
    modes->Initialize();
    BindInProject<game::GameModeController>(modes);
    BindInProject<game::SaveDataManager>(saves.saves);
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Game", game::GameSceneContext::BuildScene);

    // Comes before the load because the scene asks the current strategy for its saver while it
    // sets up the match.
    modes->RequestGameStart(game::GameMode::CorePostcards, false, "test");
    game::SceneHelper::LoadScene(ProjectScenes::Game);
    Step(3);
    game::GameSceneContext* context = game::GameSceneContext::Current();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GameInstance(), nullptr);
    auto* strategy = dynamic_cast<OwnSlotStrategy*>(modes->GameStrategy());
    ASSERT_NE(strategy, nullptr);
    ASSERT_NE(strategy->handed, nullptr);
    // Shared pointers compare by address, so an equal saver made by the scene itself would not
    // pass.
    EXPECT_EQ(context->GameInstance()->Setup().InstanceSaver, strategy->handed) << "the scene takes the mode's saver";

    context->GameInstance()->Save();
    // From here on saves.saves is a new service that has to read the files, so the checks do not
    // merely see data still in memory. The mode and the running scene keep the former service,
    // which the rest of the test no longer asks.
    saves.MakeSaves();  // as after a restart
    game::GamesInProgressManager& games = saves.saves->GamesInProgress();
    const game::GameInstanceData* own = games.GetData("own_slot");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(game::LevelKey(own->LevelKey), level.LevelKey);
    const game::GameInstanceData* kept = games.GetData("Default");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->LevelKey.IdInStorage, 7) << "the default saved match is untouched";
    EXPECT_EQ(kept->UserScore, 41);

    // Removing the mode's record takes that key alone, never its neighbours by prefix.
    games.CreateData("own_slot_2").UserScore = 5;
    games.RemoveData("own_slot");
    EXPECT_EQ(games.GetData("own_slot"), nullptr);
    // The neighbour's key begins with the removed key, so a removal that matched by prefix would
    // take this record too.
    ASSERT_NE(games.GetData("own_slot_2"), nullptr);
    EXPECT_NE(games.GetData("Default"), nullptr);
    EXPECT_THROW(game::KeyedGameInstanceSaver(saves.saves, ""), base::ArgumentException);
}

TEST_F(Scenes, TheMenuScenesWindowsAreBoundWhileItLivesAndOpenOnTheMainMenu) {
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Menu", game::MenuSceneContext::BuildScene);
    engine::SceneManager::Register("Game", [] {});
    // No binds were pushed, so whatever the lookups below find was bound by the menu scene itself.
    core::ProjectContext::InitializeStatic();
    game::SceneHelper::LoadScene(ProjectScenes::Menu);
    Step(3);
    std::shared_ptr<ui::WindowsManager> windows;
    std::shared_ptr<ui::IWindowsManager> asInterface;
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer;
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(windows));
    ASSERT_TRUE(core::ProjectContext::TryGetInstance(asInterface));
    // The two pointers have different static types, and a base subobject may lie at another
    // address than the whole object, so the cast comes before the comparison.
    EXPECT_EQ(asInterface.get(), static_cast<ui::IWindowsManager*>(windows.get()));
    EXPECT_TRUE(core::ProjectContext::TryGetInstance(observer));
    ASSERT_NE(windows->GetTop(), nullptr);
    EXPECT_EQ(windows->GetTop()->ScreenId(), game::MainMenuWindowController::Id);
    EXPECT_EQ(windows->Stack()->Count(), 1u) << "a page";
    EXPECT_NE(windows->GetComponent<ui::IBackButtonListener>(), nullptr);

    game::SceneHelper::LoadScene(ProjectScenes::Game);
    Step(2);
    // The answer is what counts here, not the pointer, as both variables were already filled by
    // the lookups above.
    EXPECT_FALSE(core::ProjectContext::TryGetInstance(windows)) << "gone with the scene";
    EXPECT_FALSE(core::ProjectContext::TryGetInstance(observer));
}

// ---- screen auto-lock ----------------------------------------------------------------------------

class PlayView : public QuietView {};
class PlayPage : public QuietPage<PlayView> {
public:
    std::string ScreenId() const override { return "play"; }
};
class OptionsView : public QuietView {};
class OptionsPage : public QuietPage<OptionsView> {
public:
    std::string ScreenId() const override { return "options"; }
};
class ShopView : public QuietView {};
class ShopPage : public QuietPage<ShopView> {
public:
    std::string ScreenId() const override { return "shop"; }
};
// The exact type counts: a derived window is another window.
class PlayPopup final : public PlayPage {};

// Adds a real user profile over a local storage in a folder of its own, since the auto-lock switch
// is a profile setting. The storage's callbacks go to a queue that only TearDown runs.
class AutoLock : public Scenes {
protected:
    void SetUp() override {
        Scenes::SetUp();
        root = engine::testing::TestFolderPath("game-autolock");
        std::filesystem::remove_all(root);
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = root.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        profile = std::make_shared<game::UserProfileManager>(
            storage, std::make_shared<wrappers::testing::FakeZellAppController>(), root / "save");
        profile->Initialize();
    }
    void TearDown() override {
        // The order matters: let go of the profile, wait for its file's write while the storage
        // can still be asked, release the storage, drain the main queue, and only then delete the
        // folder. Deleting sooner could leave a write running against a folder that is gone.
        profile.reset();
        // The storage's queue is keyed by the file's path, so this has to name the same folder
        // that the profile was given.
        storage->GetIO()->Queue().WaitQueueSync((root / "save" / "UserProfileSaveData").string());
        storage.reset();
        // Repeated until a pass runs nothing, because a callback may post another one.
        while (mainQueue->RunPending() > 0) {}
        std::filesystem::remove_all(root);
        Scenes::TearDown();
    }

    std::filesystem::path root;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<game::UserProfileManager> profile;
};

// Replays short scripts of window events, auto-lock switches and an unload against the controller,
// comparing the sleep timeout after every single step and not just at the end.
TEST_F(AutoLock, TheScreenStaysAwakeOnlyWhileAnApplicableWindowIsOpenAndAutoLockIsOff) {
    constexpr int Never = engine::SleepTimeout::NeverSleep;
    constexpr int System = engine::SleepTimeout::SystemSetting;
    enum class Op { Open, Close, Autolock, Unload };
    struct Action {
        Op op;
        int window;  // 0 play, 1 options, 2 shop, 3 a window derived from play; for Autolock: the value
        // The sleep timeout right after this action.
        int expected;
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;
    };
    // In the second script play and options open, play closes and options still holds the screen
    // awake; closing options gives the system setting. Closing options once more changes nothing,
    // so an unmatched close is harmless. In the third, auto-lock goes on while play is open,
    // options comes and goes, and switching it off gives NeverSleep again, because play was
    // tracked as open all along.
    const std::vector<Case> cases{
        {"other windows change nothing",
         {{Op::Open, 2, System},
          {Op::Open, 3, System},
          {Op::Open, 0, Never},
          {Op::Open, 2, Never},
          {Op::Close, 2, Never},
          {Op::Close, 3, Never}}},
        {"closing the game window keeps it awake while the settings window is open",
         {{Op::Open, 0, Never},
          {Op::Open, 1, Never},
          {Op::Close, 0, Never},
          {Op::Close, 1, System},
          {Op::Close, 1, System}}},
        {"auto-lock switched on returns the system setting at once, off keeps it awake again",
         {{Op::Open, 0, Never},
          {Op::Autolock, 1, System},
          {Op::Open, 1, System},
          {Op::Close, 1, System},
          {Op::Autolock, 0, Never}}},
        {"with auto-lock on nothing keeps it awake; switched off with no window open, nothing either",
         {{Op::Autolock, 1, System}, {Op::Open, 0, System}, {Op::Close, 0, System}, {Op::Autolock, 0, System}}},
        {"unloading returns the system setting and stops listening",
         {{Op::Open, 1, Never}, {Op::Unload, 0, System}, {Op::Open, 0, System}, {Op::Autolock, 0, System}}},
    };
    for (const Case& c : cases) {
        // The profile is shared by all the scripts, so the switch is put back before a new
        // controller reads it.
        profile->SetIsAutolock(false);
        engine::Screen::SetSleepTimeout(System);
        ui::UiRoot ui = ui::UiRoot::Create({});
        PlayPage play;
        OptionsPage options;
        ShopPage shop;
        PlayPopup popup;
        // The order has to match the numbers used in Action::window.
        ui::IWindowController* windows[] = {&play, &options, &shop, &popup};
        // Only play and options are listed. The popup derives from PlayPage but has its own type
        // key, which is why opening it leaves the system setting.
        auto lock = std::make_shared<game::AutoLockController>(
            ui.Manager(),
            std::vector<base::TypeKey>{ui::WindowTypes::Register<PlayPage>(), ui::WindowTypes::Register<OptionsPage>()},
            profile);
        lock->Initialize();
        ASSERT_TRUE(lock->IsInitialized());
        int step = 0;
        for (const Action& a : c.actions) {
            switch (a.op) {
                // The events are raised by hand and no window is really opened, so the controller
                // has to judge by the event's argument, not by what the manager holds.
                case Op::Open: ui.Manager()->OpenWindow.Raise(windows[a.window]); break;
                case Op::Close: ui.Manager()->WindowClosed.Raise(windows[a.window]); break;
                case Op::Autolock: profile->SetIsAutolock(a.window != 0); break;
                case Op::Unload: lock->Unload(); break;
            }
            EXPECT_EQ(engine::Screen::sleepTimeout(), a.expected) << c.name << ", step " << step;
            ++step;
        }
        // Relies on the table's shape: each script needs at least two actions, and an Unload must
        // be the second one. A script that unloads at another step would fail here although the
        // controller is right.
        EXPECT_EQ(lock->IsUnloaded(), c.actions[1].op == Op::Unload) << c.name;
        // For the last script this is a second unload, which must be harmless. The first and third
        // scripts end with the screen kept awake, so for them it shows that unloading alone
        // restores the system setting.
        lock->Unload();
        EXPECT_EQ(engine::Screen::sleepTimeout(), System) << c.name;
        engine::Destroy(ui.Object());
        Step();
    }
}

// ---- the follower of opened windows --------------------------------------------------------------

// Knows the native side's calls.
class ScreenUtils final : public wrappers::testing::FakeZellUtils {
public:
    // Every call in order, repeats included, each with its lower-case flag. The id is copied into
    // a string because the view is only good for the duration of the call.
    std::vector<std::pair<std::string, bool>> screens;
    void SetActiveScreenToModule(std::string_view screenId, bool toLowerCase) override {
        screens.emplace_back(std::string(screenId), toLowerCase);
    }
};

// A back listener that only counts what it is asked to run.
class CountingBackListener final : public engine::Component, public virtual ui::IBackButtonListener {
public:
    int clicks = 0;
    CountingBackListener() {
        // The action captures this component, so it must not be called after the component is
        // destroyed.
        backClick_ = [this] { ++clicks; };
    }
    const ui::Action& BackClick() const override { return backClick_; }
    void SetBackClick(ui::Action action) override { backClick_ = std::move(action); }

private:
    ui::Action backClick_;
};

// Follows two managers through opened windows, app state changes and Escape presses. The resolver
// has to remember two things, the last screen id and the last back listener, and the later steps
// show that they can change independently.
TEST_F(Scenes, TheNativeSideHearsEveryOpenedScreenAgainInTheForegroundAndBackGoesToTheLastManager) {
    auto utils = std::make_shared<ScreenUtils>();
    auto app = std::make_shared<wrappers::testing::FakeZellAppController>();
    auto resolver = std::make_shared<game::WindowsManagersResolver>(app, utils);
    resolver->Initialize();
    EXPECT_EQ(resolver->LastRegisteredScreenId(), "");

    auto* first = engine::GameObject::Create("First");
    // The listener sits on the same object as the manager, and that is where the resolver looks
    // for it.
    auto* firstBack = first->AddComponent<CountingBackListener>();
    auto* firstManager = first->AddComponent<ui::WindowsManager>();
    auto* second = engine::GameObject::Create("Second");
    auto* secondBack = second->AddComponent<CountingBackListener>();
    auto* secondManager = second->AddComponent<ui::WindowsManager>();
    PlayPage play;
    OptionsPage options;

    // The static event is shared by all managers and carries the one that opened the window; the
    // resolver needs that second argument to know whose listener to use.
    ui::WindowsManager::OpenWindowStatic.Raise(&play, firstManager);
    ui::WindowsManager::OpenWindowStatic.Raise(&options, secondManager);
    using Calls = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(utils->screens, (Calls{{"play", true}, {"options", true}}));
    app->AppStateChanged.Raise(wrappers::ZellAppState::background);
    EXPECT_EQ(utils->screens.size(), 2u) << "the background changes nothing";
    app->AppStateChanged.Raise(wrappers::ZellAppState::foreground);
    // Coming to the foreground repeats only the last screen: options is sent a second time, play
    // is not.
    EXPECT_EQ(utils->screens, (Calls{{"play", true}, {"options", true}, {"options", true}}));

    engine::InputFeed::KeyDown(engine::Key::Escape);
    Step();
    EXPECT_EQ(secondBack->clicks, 1) << "the listener of the manager that opened the last window";
    EXPECT_EQ(firstBack->clicks, 0);
    // A frame without a new press; a resolver that acted on the key's held state could count again
    // here.
    Step();
    EXPECT_EQ(secondBack->clicks, 1) << "once per press";

    // A manager that is no scene component leaves the last scene's listener in place.
    class FloatingManager final : public ui::IWindowsManager {
    public:
        // Only the manager's type matters in this step: it is not an engine component, so there is
        // no object to search for a listener. The members merely satisfy the interface.
        bool IsTablet() override { return false; }
        ui::ZellScreenOrientation Orientation() const override { return ui::ZellScreenOrientation::Portrait; }
        const ui::Action& OnEscape() const override { return escape_; }
        void SetOnEscape(ui::Action action) override { escape_ = std::move(action); }
        bool IsOpened(base::TypeKey) const override { return false; }
        ui::IWindowController* GetTop() const override { return nullptr; }
        ui::IWindowController* Open(base::TypeKey, ui::IWindowTransition*, bool,
                                    std::function<void(ui::IWindowController&)>) override {
            return nullptr;
        }
        ui::IWindowController* Back(ui::IWindowTransition*) override { return nullptr; }
        ui::IWindowController* Back(int, ui::IWindowTransition*) override { return nullptr; }
        ui::IWindowController* BackToSelectWindow(base::TypeKey, ui::IWindowTransition*) override { return nullptr; }
        bool Close(base::TypeKey, bool) override { return false; }
        bool CloseTopmost(bool) override { return false; }
        ui::AbstractWindowView* GetView(base::TypeKey) override { return nullptr; }
        void AddUiSceneSettings(ui::UiSceneSettingsBase*) override {}
        void RemoveSceneSettings(ui::UiSceneSettingsBase*) override {}
        void Unload() override {}

    private:
        ui::Action escape_;
    } floating;
    ui::WindowsManager::OpenWindowStatic.Raise(&play, &floating);
    // The screen id follows the floating manager's window even though the back listener stays with
    // the second manager.
    EXPECT_EQ(resolver->LastRegisteredScreenId(), "play");
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Step();
    // The count goes from one to two, so the press still reached the earlier listener.
    EXPECT_EQ(secondBack->clicks, 2);

    // A scene's manager without a listener of its own leaves none to call.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ui::WindowsManager>();
    ui::WindowsManager::OpenWindowStatic.Raise(&options, bare);
    engine::InputFeed::KeyDown(engine::Key::Escape);
    Step();
    // Neither count moves: a scene manager without a listener clears the remembered one, and there
    // is no falling back to an earlier manager's.
    EXPECT_EQ(firstBack->clicks, 0);
    EXPECT_EQ(secondBack->clicks, 2);
}

// ---- the match set-up of the game scene ------------------------------------------------------------

game::BotType BotOf(const game::GameInstanceSetup& setup) { return setup.BotConfig.BotType; }

// Checks how CreateSetup turns a saved entry and the onboarding flag into bot, hand size and first
// mover. A usable saved hand sets the size, the side that did not move last goes first, and
// onboarding overrides only that last choice.
TEST_F(Scenes, AMatchIsSetUpFromTheSavedEntryWithItsBotHandSizeAndFirstMover) {
    struct Case {
        const char* name;
        bool saved;
        std::vector<std::uint8_t> hand;
        // Used only when saved is true: the unsaved onboarding case names Hard here and still
        // expects Medium.
        game::BotType savedBot;
        game::PlayerType lastMover;
        bool onboarding;
        game::BotType expectedBot;
        // The saved hand's length if that is usable, otherwise five. Three tiles give 3, while no
        // tiles and seven tiles both give 5.
        int expectedHand;
        game::PlayerType expectedFirst;
    };
    using game::BotType;
    using game::PlayerType;
    // The last row tells the two rules for the first mover apart. The opponent moved last, so a
    // plain continued match would give the user the turn, but onboarding puts the opponent first.
    // Its bot still comes from the save, Hard and not Medium.
    const std::vector<Case> cases{
        {"continued", true, {1, 2, 3}, BotType::Hard, PlayerType::User, false, BotType::Hard, 3, PlayerType::Opponent},
        {"continued after the bot",
         true,
         {1, 2, 3, 4, 5},
         BotType::Easy,
         PlayerType::Opponent,
         false,
         BotType::Easy,
         5,
         PlayerType::User},
        {"a saved hand without tiles is damaged",
         true,
         {},
         BotType::Hard,
         PlayerType::User,
         false,
         BotType::Hard,
         5,
         PlayerType::Opponent},
        {"a saved hand longer than the window's is damaged",
         true,
         {1, 2, 3, 4, 5, 6, 7},
         BotType::Easy,
         PlayerType::User,
         false,
         BotType::Easy,
         5,
         PlayerType::Opponent},
        {"onboarding: the opponent first",
         false,
         {},
         BotType::Hard,
         PlayerType::Opponent,
         true,
         BotType::Medium,
         5,
         PlayerType::Opponent},
        {"onboarding wins over a saved last mover",
         true,
         {1, 2, 3, 4, 5},
         BotType::Hard,
         PlayerType::Opponent,
         true,
         BotType::Hard,
         5,
         PlayerType::Opponent},
    };
    for (const Case& c : cases) {
        game::GameInstanceEntryData entry;
        entry.HasEntryData = c.saved;
        entry.UserHand = c.hand;
        entry.BotType = c.savedBot;
        entry.LastMovePlayer = c.lastMover;
        const game::GameInstanceSetup setup = game::GameSceneContext::CreateSetup(entry, c.onboarding, 7);
        EXPECT_EQ(BotOf(setup), c.expectedBot) << c.name;
        EXPECT_EQ(setup.LetterHandSize, c.expectedHand) << c.name;
        EXPECT_EQ(setup.FirstMovePlayer, c.expectedFirst) << c.name;
        EXPECT_EQ(setup.IsShowingOnboarding, c.onboarding) << c.name;
        // The hand and the hand size may therefore disagree: seven saved tiles are passed on next
        // to a size of five. Code that uses the setup cannot take the two to be equal.
        EXPECT_EQ(setup.EntryData.UserHand, c.hand) << c.name << ": the saved entry is handed on as it is";
        EXPECT_EQ(setup.LevelIndex, 7) << c.name;
        EXPECT_EQ(setup.CellsCount, game::Constants::Game::CellsCount) << c.name;
        EXPECT_EQ(setup.SectorSize, game::Constants::Game::SectorSize) << c.name;
    }

    // A new match: Medium, five tiles, and either side first from the seeded generator.
    const auto firstMovers = [](std::uint32_t seed) {
        // Seeds once for the whole run, so the 64 setups draw one after another from a single
        // sequence and a repeated call replays it from the start.
        engine::Random::InitState(seed);
        std::vector<game::PlayerType> movers;
        for (int i = 0; i < 64; ++i) {
            // A default entry counts as not saved, so its bot and last mover play no part.
            const game::GameInstanceSetup setup = game::GameSceneContext::CreateSetup({}, false, 0);
            EXPECT_EQ(BotOf(setup), game::BotType::Medium);
            EXPECT_EQ(setup.LetterHandSize, 5);
            movers.push_back(setup.FirstMovePlayer);
        }
        return movers;
    };
    const std::vector<game::PlayerType> movers = firstMovers(42);
    const auto users = std::count(movers.begin(), movers.end(), game::PlayerType::User);
    // An even choice gives about 32 of 64 with a standard deviation of 4, so the limits lie four
    // deviations away on either side. The seed is fixed, so the result does not vary from run to
    // run.
    EXPECT_GT(users, 16);
    EXPECT_LT(users, 48);
    EXPECT_EQ(firstMovers(42), movers) << "the same seed, the same first movers";
    // Guards against a choice that ignores the seed, for instance a fixed alternation, which would
    // pass the checks above.
    EXPECT_NE(firstMovers(43), movers);
}

}  // namespace
