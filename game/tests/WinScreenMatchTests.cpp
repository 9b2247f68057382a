/*
 * Plays a match of the default mode by laying tiles directly, without the game window, and goes on
 * from the result page into the next match. A start request makes the mode controller choose a
 * level and ask SceneLoads for the game scene. That double loads nothing, so LoadGameScene has to
 * follow each request: it builds the match from the strategy's level and entry data and hands it
 * back to the strategy. The match reaches the page through ScreensOfMatch, and match, mode and
 * level providers all work on the same saves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "game/tests/WinScreenFixture.hpp"

namespace gametest {
namespace {

// Holds analytics only. Scene loads are noted apart in SceneLoads, so the order between the two is
// not recorded here.
class ModeAnalytics final : public game::IGameModeAnalytics {
public:
    std::vector<std::string> sent;
    void SendStart(std::string_view placement, const game::LevelKey&) override {
        sent.push_back("g_game_start " + std::string(placement));
    }
    void SendContinue(std::string_view placement, const game::LevelKey&) override {
        sent.push_back("g_game_continue " + std::string(placement));
    }
    void SendFinish(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {
        sent.push_back("g_game_finish");
    }
    void SendQuit(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {}
    void SendScreenAction(std::string_view screen, std::string_view action) override {
        sent.push_back("g_screen_action " + std::string(screen) + " " + std::string(action));
    }
    void TryToSendMatchCompleted() override {}
};

// Keeps the requests, direct and async alike, and loads nothing. LoadGameScene looks at the last
// one to make sure the game scene was asked for.
class SceneLoads final : public game::ISceneLoader {
public:
    std::vector<game::ProjectScenes> loads;
    void LoadScene(game::ProjectScenes scene) override { loads.push_back(scene); }
    void LoadSceneAsync(game::ProjectScenes scene) override { loads.push_back(scene); }
};

// A whole match of the default mode over real saves and levels, whose end opens the real result
// page in the screens' manager; the page's own buttons go on from there.
class MatchEndsOnTheResultPage : public MatchTest, public SavesFixture {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Set before the root is made, so the page is laid out for this size from the start.
        engine::Screen::SetResolution(1080, 1920);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A fatal failure in SetUp makes gtest skip the test body, so no match is played without a
        // theme.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        // The catalog has to be in before a theme can be picked from it by index.
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        texts = std::make_shared<MemoryTexts>();
        localization = std::make_unique<localization::LocalizationController>(texts);
        localization->Initialize();
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<WinScreenProjectContext>();
            return object;
        });
        pageServices = core::AssetContext::Create<WinScreenServices>(sounds, rateUs, pageAds);
        pageServices->Initialize();

        game::SplashWindowTemplates::Register(uiSettings, false);
        game::WinScreenTemplates::Register(uiSettings);
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        ui = ui::UiRoot::Create(
            {.device = std::make_shared<PhoneOrTablet>(false), .localization = listener, .settings = {&uiSettings}});
        ui.Manager()->Open<game::SplashWindowController>(false);
        Step(2);
        // The adapter keeps a plain pointer to the manager, so it can be made only once the root
        // exists.
        screens = std::make_shared<ScreensOfMatch>(ui.Manager());

        auto catalogs = std::make_shared<game::LevelsFromCatalogProvider>(levels.Storage, *levels.Catalogs,
                                                                          saves->LevelsProgress());
        game::GameModeServices modeServices;
        modeServices.SaveDataManager = saves;
        // The block provider works on top of the catalog provider; both take their state from the
        // same saves, so the second match is chosen with the first one's progress in view.
        modeServices.LevelsProvider =
            std::make_shared<game::LevelsFromBlockProvider>(catalogs, saves->DifficultyBlocks());
        modeServices.Tutorial = levels.Tutorial;
        // The mode gets the match's own ads double, while the page gets pageAds. The test can
        // therefore check the page's placements without those of the mode mixed in.
        modeServices.AdsManager = ads;
        modeServices.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        modeServices.Analytics = modeAnalytics;
        modeServices.Scenes = scenes;
        controller = std::make_shared<game::GameModeController>(modeServices);
        controller->Initialize();
        // Past the guided match.
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().IncrementTutorialMovesAmount();
    }

    // The match goes before the mode controller that started it, and both before the services.
    void TearDown() override {
        match.reset();
        controller.reset();
        pageServices.reset();
        // These are static and would outlive the fixture: without the resets the next test would
        // meet this one's project context, theme manager and theme listeners.
        core::ProjectContext::ResetForTests();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        MatchTest::TearDown();
        // Kept until here so that texts and themes still exist while the base fixture is taken
        // down.
        localization.reset();
        themeManager.reset();
    }

    // What the game scene does once it has loaded.
    void LoadGameScene() {
        // Guards the back() below, which must not be called on an empty list. It fails when no
        // start was requested beforehand.
        ASSERT_FALSE(scenes->loads.empty());
        ASSERT_EQ(scenes->loads.back(), game::ProjectScenes::Game);
        game::BaseGameModeStrategy* strategy = controller->GameStrategy();
        ASSERT_TRUE(strategy->LevelData().has_value());
        MatchOptions options;
        // Copied out of the optional checked above. Level and entry data both come from the
        // strategy, so the match built is the one the mode chose.
        options.level = *strategy->LevelData();
        options.entry = strategy->EntryData();
        // Fixed, so that the user has the turn when PlayPerfectMove is first called.
        options.firstMover = game::PlayerType::User;
        options.tutorial = levels.Tutorial;
        options.instanceSaver = std::make_shared<game::DefaultGameInstanceSaver>(saves);
        options.matchProgress = std::make_shared<game::SaveDataMatchProgress>(saves);
        // Ties the match to the mode, which has to hear of its end for the result page to open.
        options.modeController = controller->MatchHandler();
        options.windowsManager = screens;
        Build(std::move(options));
        // The strategy has to know the match before it is told that the level started, and both
        // come before Start sets the match going.
        strategy->SetGameInstance(match);
        strategy->OnLevelStarted();
        Start();
    }

    bool PageOpen() const { return ui.Manager()->IsOpened<game::WinScreenController>(); }

    // Runs up to 400 frames of 0.1 s, which is 40 s of game time. A frame comes before the first
    // check, so a move just submitted has begun before its state is asked for. The open page is
    // checked first, because a finished match may stay locked.
    void Settle() {
        for (int i = 0; i < 400; ++i) {
            engine::Engine::Frame(0.1f);
            if (PageOpen()) return;
            if (!match->GameplayController().IsProcessingMove() && !match->InteractivityLocker().IsLocked()) return;
        }
        FAIL() << "the match did not come to rest";
    }

    // Every hand tile onto an open cell where it belongs, then submit (or pass).
    void PlayPerfectMove() {
        // Cells given a tile in this move. With 7 and 7 in hand, the second tile skips the cell
        // the first was laid on, whether or not the grid already shows it as filled.
        std::set<std::uint16_t> used;
        const auto handNow = Hand(game::PlayerType::User);
        for (int slot = 0; slot < static_cast<int>(handNow.size()); ++slot) {
            // An empty place in the hand. It is skipped but still counted, because Lay takes the
            // position in the hand.
            if (handNow[static_cast<std::size_t>(slot)] == 0) continue;
            for (const game::GridCell& cell : match->Grid()) {
                if (cell.IsFilled() || cell.CorrectNumber() != handNow[static_cast<std::size_t>(slot)] ||
                    used.contains(cell.Position().Encoded()))
                    continue;
                used.insert(cell.Position().Encoded());
                Lay(slot, cell.Position().X(), cell.Position().Y());
                // One cell per tile; going on would lay the same tile again on the next cell with
                // its number.
                break;
            }
        }
        // Outside the loop, so it is pressed once per move, also when no tile found a cell.
        Press();
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<MemoryTexts> texts;
    std::unique_ptr<localization::LocalizationController> localization;
    std::shared_ptr<NotedSounds> sounds = std::make_shared<NotedSounds>();
    std::shared_ptr<ScriptedRateUs> rateUs = std::make_shared<ScriptedRateUs>();
    // Asked by the page alone; the ads member from the match fixture serves the mode.
    std::shared_ptr<FakeAds> pageAds = std::make_shared<FakeAds>();
    std::shared_ptr<WinScreenServices> pageServices;
    ui::UiSceneSettings uiSettings;
    std::shared_ptr<localization::LocalizationListener> listener;
    ui::UiRoot ui;
    std::shared_ptr<ScreensOfMatch> screens;
    engine::UiTestDriver driver;
    std::shared_ptr<ModeAnalytics> modeAnalytics = std::make_shared<ModeAnalytics>();
    std::shared_ptr<SceneLoads> scenes = std::make_shared<SceneLoads>();
    std::shared_ptr<game::GameModeController> controller;
};

TEST_F(MatchEndsOnTheResultPage, TheNextGameButtonOpensANewMatch) {
    controller->RequestGameStart(game::GameMode::Default, false, "main_screen");
    LoadGameScene();
    // Each round is one move of the user plus whatever Settle waits out after it. The limit of 40
    // keeps a match that never ends from hanging the test.
    for (int move = 0; move < 40 && !PageOpen(); ++move) {
        PlayPerfectMove();
        Settle();
    }
    ASSERT_TRUE(PageOpen()) << "the match did not end on the result page";
    auto* page = ui.Manager()->GetController<game::WinScreenController>();
    // Read now, because LoadGameScene below replaces match and its scores start again from 0.
    const int user = match->ScoreController().GetScore(game::PlayerType::User);
    const int opponent = match->ScoreController().GetScore(game::PlayerType::Opponent);
    EXPECT_EQ(page->Settings().UserScore, user);
    EXPECT_EQ(page->Settings().OpponentScore, opponent);
    const std::string screen = page->ScreenId();
    // The same scores decide the id: 12 to 7 gives "win_screen", 5 to 9 "lose_screen" and 7 to 7
    // "tie_screen".
    EXPECT_EQ(screen, user > opponent ? "win_screen" : user < opponent ? "lose_screen" : "tie_screen");
    // One second in frames of 10 ms, enough for the entrance with its 0.6 s wait.
    for (int i = 0; i < 100; ++i) engine::Engine::Frame(0.01f);
    // No ad was ready: the "game_win" placement was asked for and the entrance went on.
    EXPECT_EQ(pageAds->shownPlacements, std::vector<std::string>{"game_win"});

    auto* view = page->GetView()->GetComponent<game::WinScreenView>();
    EXPECT_EQ(view->_userScoreText->text(), std::to_string(user));
    // The first match has already requested a load, so the click is judged by the growth: exactly
    // one more.
    const std::size_t loadsBefore = scenes->loads.size();
    ASSERT_TRUE(driver.Click(view->_button1->gameObject()));
    const auto& sent = modeAnalytics->sent;
    ASSERT_GE(sent.size(), 2u);
    // Counted from the end, since the list still holds the entries of the first match. The action
    // has to come just before the start.
    EXPECT_EQ(sent[sent.size() - 2], "g_screen_action " + screen + " new_game");
    EXPECT_EQ(sent.back(), "g_game_start " + screen);
    ASSERT_EQ(scenes->loads.size(), loadsBefore + 1);

    // The game scene builds the next match: a fresh grid, nobody has scored.
    const game::GameInstance* finished = match.get();
    // Also asserts that the load requested by the button was the game scene and that the strategy
    // has a level ready.
    LoadGameScene();
    EXPECT_NE(match.get(), finished);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::User), 0);
    // Counts the unfilled cells; more than 0 shows that the new board can still be played, unlike
    // one that is full.
    int open = 0;
    for (const game::GridCell& cell : match->Grid()) open += cell.IsNotFilled() ? 1 : 0;
    EXPECT_GT(open, 0);
}

}  // namespace
}  // namespace gametest
