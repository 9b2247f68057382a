/*
 * Plays matches through the game mode controller over real saves, with fakes that record
 * analytics, scene loads, ratings, tournament scores and the result window. A start request picks
 * a new level or the saved match and asks for the game scene, and the fixture then does that
 * scene's work by building the match from the strategy. Moves are laid, pressed and settled until
 * the result window opens, and the tests then read the records and saves or click the window's
 * buttons. Rebuilding the saves and the controller stands for running the game again. The other
 * tests cover the interstitial, mode providers, a level that cannot be loaded, live events and the
 * start command.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/UI/CommandsProvider/CommandTypes.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace {

using namespace gametest;
using game::GameMode;
using game::LevelDifficulty;
using game::LevelKey;

// Flattens the events into one list of strings, so a test can compare the id, placement, level and
// order of calls together.
class FakeModeAnalytics final : public game::IGameModeAnalytics {
public:
    void SendStart(std::string_view placement, const LevelKey& key) override {
        sent.push_back("g_game_start " + std::string(placement) + " " + key.ToString());
    }
    void SendContinue(std::string_view placement, const LevelKey& key) override {
        sent.push_back("g_game_continue " + std::string(placement) + " " + key.ToString());
    }
    void SendFinish(const game::GameInstance& match, const game::GameInstanceAnalyticsData* data) override {
        sent.push_back("g_game_finish");
        finishResult = match.Setup().LevelData.LevelKey;
        // The counters may be missing, so the pointer is tested before Moves is read.
        finishHadCounters = data != nullptr && data->Moves > 0;
    }
    void SendQuit(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {
        sent.push_back("g_game_quit");
    }
    void SendScreenAction(std::string_view screen, std::string_view action) override {
        sent.push_back("g_screen_action " + std::string(screen) + " " + std::string(action));
    }
    void TryToSendMatchCompleted() override { sent.push_back("milestones"); }
    std::vector<std::string> sent;
    LevelKey finishResult;
    bool finishHadCounters = false;
};

// Records both kinds of load in one list and loads nothing, so a test has to call LoadGameScene
// itself to get a match.
class FakeScenes final : public game::ISceneLoader {
public:
    void LoadScene(game::ProjectScenes scene) override { loads.push_back(scene); }
    void LoadSceneAsync(game::ProjectScenes scene) override { loads.push_back(scene); }
    std::vector<game::ProjectScenes> loads;
};

// Keeps the settings it was opened with, since they hold the button handler supplied by the game
// mode. Click runs that handler with this object as the window, so its screen id, win_screen,
// turns up as the placement in the analytics strings. OpenWinScreen must have come first.
class FakeResultWindow final : public game::IResultWindowOpener, public game::IWinScreenWindow {
public:
    void OpenWinScreen(game::WinScreenSettings value, game::IWindowsManager*) override {
        settings = std::move(value);
        ++opened;
    }
    std::string ScreenId() const override { return "win_screen"; }
    void Click(game::WinScreenButton button) { settings.OnButtonClick(*this, button); }
    game::WinScreenSettings settings;
    int opened = 0;
};

class FakeRateUs final : public game::IRateUsController {
public:
    bool ShowRateDialog(game::RateUsPlacement) override { return false; }
    void RegisterEvent(game::RateUsEventType type) override { events.push_back(type); }
    std::vector<game::RateUsEventType> events;
};

class FakeTournaments final : public game::ITournamentsFacade {
public:
    bool IsEnabled() const override { return true; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::Events; }
    bool HasActiveAndVisibleTournament() const override { return false; }
    std::shared_ptr<game::TournamentsScreenPopupProvider> PopUpProvider() const override { return nullptr; }
    // The score arrives although this fake reports no active tournament; the first-match test
    // expects exactly one score of 1.
    void OnLevelCompleted(int score) override { scores.push_back(score); }
    std::vector<int> scores;
};

// The default game mode over real saves and the shipped levels; the game scene's part is played
// by the test: it builds the match from the strategy when the game scene is loaded.
class GameModes : public MatchTest, public SavesFixture {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        MakeController();
    }
    // Hands the services whatever the fixture's members hold at this moment. A test that swaps one
    // of them, as the live events test does, has to call this or Restart afterwards, or the
    // controller goes on with the old object.
    void MakeController() {
        auto catalogProvider = std::make_shared<game::LevelsFromCatalogProvider>(levels.Storage, *levels.Catalogs,
                                                                                 saves->LevelsProgress());
        game::GameModeServices services;
        services.SaveDataManager = saves;
        // Two providers in a chain: the difficulty blocks choose which difficulty comes next, and
        // the catalog provider finds a level of that difficulty.
        services.LevelsProvider =
            std::make_shared<game::LevelsFromBlockProvider>(catalogProvider, saves->DifficultyBlocks());
        services.Tutorial = levels.Tutorial;
        services.RateUs = rateUs;
        services.AdsManager = ads;
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        services.Analytics = modeAnalytics;
        services.Scenes = scenes;
        services.ResultWindow = resultWindow;
        services.Tournaments = tournaments;
        services.EventsCore = events;
        controller = std::make_shared<game::GameModeController>(services);
        controller->Initialize();
    }
    // Drops the match before the saves and the controller it was built over are replaced. Progress
    // and a saved match are expected to come through this, so what a test reads afterwards has
    // been through the saves.
    void Restart() {
        match.reset();
        MakeSaves();
        MakeController();
    }
    // As the guided match leaves it: the onboarding done, two moves made.
    void CompleteTutorial() {
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().IncrementTutorialMovesAmount();
    }

    // What the game scene does once it has loaded.
    void LoadGameScene() {
        // A failed ASSERT leaves this helper but not the test that called it, so a test that must
        // stop there has to wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(scenes->loads.empty());
        ASSERT_EQ(scenes->loads.back(), game::ProjectScenes::Game);
        game::BaseGameModeStrategy* strategy = controller->GameStrategy();
        ASSERT_TRUE(strategy->LevelData().has_value());
        const game::GameInstanceEntryData& entry = strategy->EntryData();
        // Read once and used for both the match option and the choice of first mover, so the two
        // cannot disagree.
        const bool onboarding = !saves->TutorialProgress().WasOnboardingCompleted();
        MatchOptions options;
        options.level = *strategy->LevelData();
        options.entry = entry;
        options.onboarding = onboarding;
        options.firstMover = game::GameInstanceSetup::ChooseFirstMovePlayer(entry, onboarding);
        // A continued match keeps the bot it was saved with, and a new one gets Medium.
        options.bot = entry.HasEntryData ? entry.BotType : game::BotType::Medium;
        options.tutorial = levels.Tutorial;
        // The saver comes from the strategy, so the mode and not this fixture decides how the
        // match is stored.
        options.instanceSaver = strategy->CreateGameInstanceSaver();
        options.matchProgress = std::make_shared<game::SaveDataMatchProgress>(saves);
        options.modeController = controller->MatchHandler();
        Build(std::move(options));
        // The strategy must hold the match before OnLevelStarted is called, and both come before
        // the match starts.
        strategy->SetGameInstance(match);
        strategy->OnLevelStarted();
        Start();
    }

    // Steps frames until the move is over or the result window is open.
    void Settle() {
        // At most 400 frames of 0.1 seconds, or 40 seconds of game time, so a stuck match fails
        // instead of hanging the run.
        for (int i = 0; i < 400; ++i) {
            // The frame comes before the checks, so a press made just before Settle gets at least
            // one frame before the match is judged to be at rest.
            engine::Engine::Frame(0.1f);
            // An open result window ends the wait even if a move or a lock is still pending.
            if (resultWindow->opened > 0) return;
            if (!match->GameplayController().IsProcessingMove() && !match->InteractivityLocker().IsLocked()) return;
        }
        FAIL() << "the match did not come to rest";
    }

    // Lays every hand tile on an open cell where it belongs, then submits (or passes).
    void PlayPerfectMove() {
        // Two equal tiles would both find the same first open cell. Remembering the cells already
        // taken sends the second tile on to another match, or leaves it in the hand if there is
        // none.
        std::set<std::uint16_t> used;
        const auto handNow = Hand(game::PlayerType::User);
        for (int slot = 0; slot < static_cast<int>(handNow.size()); ++slot) {
            // 0 marks an empty slot of the hand.
            if (handNow[static_cast<std::size_t>(slot)] == 0) continue;
            for (const game::GridCell& cell : match->Grid()) {
                if (cell.IsFilled() || cell.CorrectNumber() != handNow[static_cast<std::size_t>(slot)] ||
                    used.contains(cell.Position().Encoded()))
                    continue;
                used.insert(cell.Position().Encoded());
                Lay(slot, cell.Position().X(), cell.Position().Y());
                break;
            }
        }
        Press();
    }

    // The guided move: each guided tile onto its cell, as the guide lets them go (no other tile
    // moves then), and Submit. The onboarding ends with it.
    void FollowTheGuidedMove() {
        const auto& guide = levels.Tutorial;
        for (const auto* step : {&guide.FirstMoveTutorialSettings, &guide.SecondMoveTutorialSettings,
                                 &guide.ThirdMoveTutorialSettings}) {
            // The steps are optionals. A level without one of them fails here instead of being
            // read through an empty value.
            ASSERT_TRUE(step->has_value());
            Lay((*step)->NumberInHandIndex(), (*step)->TargetNumberPosition().X(), (*step)->TargetNumberPosition().Y());
        }
        Press();
        // Set between the press and the frames of Settle, so that the rest of the match runs with
        // the onboarding marked as done.
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        Settle();
    }

    void PlayToTheEnd() {
        // The limit of 40 moves ends the loop even if the match never finishes, and the check
        // after it then reports that. It asks for exactly 1, so a window opened twice fails as
        // well.
        for (int move = 0; move < 40 && resultWindow->opened == 0; ++move) {
            PlayPerfectMove();
            Settle();
        }
        ASSERT_EQ(resultWindow->opened, 1);
    }

    std::shared_ptr<FakeModeAnalytics> modeAnalytics = std::make_shared<FakeModeAnalytics>();
    std::shared_ptr<FakeScenes> scenes = std::make_shared<FakeScenes>();
    std::shared_ptr<FakeResultWindow> resultWindow = std::make_shared<FakeResultWindow>();
    std::shared_ptr<FakeRateUs> rateUs = std::make_shared<FakeRateUs>();
    std::shared_ptr<FakeTournaments> tournaments = std::make_shared<FakeTournaments>();
    std::shared_ptr<game::IEventsCoreFacade> events = std::make_shared<game::DummyEventsCoreFacade>();
    std::shared_ptr<game::GameModeController> controller;
};

// The live events as their facade hands them the level results.
class RecordingEvents final : public game::IEventsCoreFacade, public game::IEventsCoreAppStateSender {
public:
    std::vector<std::string> sent;
    bool IsEnabled() const override { return true; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::Events; }
    const game::SubControllerPublicApi* PublicApi() const override { return nullptr; }
    std::shared_ptr<game::EventsCoreFeatureConfig> FeatureConfig() const override { return nullptr; }
    std::shared_ptr<game::EventsController> EventsController() const override { return nullptr; }
    // Hands out the member as it is at the time of the call, so a test can add a sender after the
    // controller has been built.
    std::shared_ptr<game::IEventsCoreAppStateSender> AppStateSender() const override { return sender; }
    bool TryCreatePopUpProvider(std::shared_ptr<game::IPopUpProvider>&, std::function<void()>) override {
        return false;
    }
    bool TryCreateWinScreenPopUpProvider(std::shared_ptr<game::IPopUpProvider>&, std::function<void()>) override {
        return false;
    }
    void AnyLevelStarted(std::optional<int> id, game::GameMode, int) override { Add("started", id); }
    void AnyLevelCompleted(std::optional<int> id, game::GameMode, int) override { Add("completed", id); }
    void AnyLevelLose(std::optional<int> id, game::GameMode, int) override { Add("lost", id); }
    // Empty until a test sets it. It may point back to this very object, in which case the object
    // keeps itself alive until the pointer is reset.
    std::shared_ptr<game::IEventsCoreAppStateSender> sender;

private:
    // The id is added only when there is one, so an event without an id is recorded as the bare
    // word.
    void Add(const std::string& what, std::optional<int> id) {
        sent.push_back(what + (id ? " " + std::to_string(*id) : std::string()));
    }
};

TEST_F(GameModes, TheFirstStartPlaysTheGuidedMatchOnTheTutorialLevelToItsEnd) {
    // A leftover saved match is dropped by the first start.
    saves->GamesInProgress().Default().Data().LevelKey = LevelKey(9, LevelDifficulty::Hard).ToSaveData();
    controller->RequestGameStart(GameMode::Default, false, "tutorial");
    // The whole list is compared, so the start must send a single event. It names level 1 Easy and
    // not the leftover level 9 Hard.
    ASSERT_EQ(modeAnalytics->sent, std::vector<std::string>{"g_game_start tutorial Level [1 Easy]"});
    EXPECT_EQ(saves->ProgressAnalytics().TotalLevelAttempts(), 1u);
    LoadGameScene();
    EXPECT_EQ(match->Setup().LevelData.LevelKey, LevelKey(1, LevelDifficulty::Easy));

    // The opponent opened with its scripted move; the player's hand is the scripted one.
    for (game::Vector2Int cell : levels.Tutorial.OpponentMovePositions)
        EXPECT_TRUE(match->Grid().Item(cell.x, cell.y).IsFilled());
    EXPECT_EQ(Hand(game::PlayerType::User), levels.Tutorial.PlayerHand);
    EXPECT_EQ(tutorialView->shown, 1);

    ASSERT_NO_FATAL_FAILURE(FollowTheGuidedMove());
    // Read after the guided move has settled, when the hand has been refilled.
    const auto refilled = Hand(game::PlayerType::User);
    // The hand keeps its other tiles for the next move, and takes what the bag still holds.
    EXPECT_LT(std::count(refilled.begin(), refilled.end(), 0), 5);
    PlayToTheEnd();

    EXPECT_TRUE(saves->TutorialProgress().WasTutorialCompleted());
    EXPECT_NE(std::find(modeAnalytics->sent.begin(), modeAnalytics->sent.end(), "g_game_finish"),
              modeAnalytics->sent.end());
    EXPECT_EQ(modeAnalytics->finishResult, LevelKey(1, LevelDifficulty::Easy));
    EXPECT_TRUE(modeAnalytics->finishHadCounters);
    // The finished match has left the save slot, so a later start finds nothing to continue.
    EXPECT_FALSE(game::GameInstanceEntryData(saves->GamesInProgress().Default().Data()).HasEntryData);
    EXPECT_EQ(saves->LevelsProgress().GetLevelCompletionsCount(LevelKey(1, LevelDifficulty::Easy)), 1);
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 1u);
    EXPECT_EQ(saves->DifficultyBlocks().CompletedLevelsInBlock(), 1);
    EXPECT_EQ(rateUs->events, std::vector<game::RateUsEventType>{game::RateUsEventType::Success});
    EXPECT_EQ(tournaments->scores, std::vector<int>{1});
    EXPECT_EQ(resultWindow->settings.ButtonSettings.size(), 2u);
    EXPECT_EQ(resultWindow->settings.UserScore, match->ScoreController().GetScore(game::PlayerType::User));

    // "Next level": the blocks' second slot of block 0, the least played level of its catalog.
    resultWindow->Click(game::WinScreenButton::Button1WithLevelNumber);
    // A reference to the live list, so the event of the menu click further down is seen through it
    // too.
    const auto& sent = modeAnalytics->sent;
    ASSERT_GE(sent.size(), 2u);
    // The click itself is logged first and the start of the next match after it, which puts the
    // two events at the end of the list in this order.
    EXPECT_EQ(sent[sent.size() - 2], "g_screen_action win_screen new_game");
    const game::LevelDifficulty slot1 = levels.Blocks->Blocks()[0].Difficulties[1];
    // The match just won was level 1 Easy. If the second slot is Easy again, the least played
    // level there is now 2; for another difficulty nothing has been played and it is still 1.
    const LevelKey expected = slot1 == LevelDifficulty::Easy ? LevelKey(2, LevelDifficulty::Easy) : LevelKey(1, slot1);
    EXPECT_EQ(sent.back(), "g_game_start win_screen " + expected.ToString());
    // The attempt is counted when the start is requested. No second match has been built at this
    // point.
    EXPECT_EQ(saves->ProgressAnalytics().TotalLevelAttempts(), 2u);

    // "Main menu": the menu scene.
    resultWindow->Click(game::WinScreenButton::Button3WithoutBackground);
    EXPECT_EQ(scenes->loads.back(), game::ProjectScenes::Menu);
    // The menu button is logged under its own action, and no start event follows it.
    EXPECT_EQ(sent.back(), "g_screen_action win_screen main_screen");
}

// The guided match ends the same whatever the seed: a player who follows the guide and then lays
// one right tile a turn (or passes when none fits) wins it, however well the bot then plays.
class GuidedMatchSeeds : public GameModes, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(GuidedMatchSeeds, APlayerWhoFollowsTheGuideAndThenLaysOneRightTileATurnWins) {
    // Seeded before the start is requested, so the draws made while the match is set up and played
    // follow from the parameter.
    engine::Random::InitState(GetParam());
    controller->RequestGameStart(GameMode::Default, false, "tutorial");
    LoadGameScene();
    ASSERT_NO_FATAL_FAILURE(FollowTheGuidedMove());
    for (int move = 0; move < 40 && resultWindow->opened == 0; ++move) {
        const auto tiles = Hand(game::PlayerType::User);
        bool laid = false;
        // The laid flag in the condition ends the search over the slots, and the break ends the
        // one over the cells, so at most one tile goes down each turn.
        for (int slot = 0; slot < static_cast<int>(tiles.size()) && !laid; ++slot)
            for (const game::GridCell& cell : match->Grid())
                if (tiles[static_cast<std::size_t>(slot)] != 0 && cell.IsNotFilled() &&
                    cell.CorrectNumber() == tiles[static_cast<std::size_t>(slot)]) {
                    Lay(slot, cell.Position().X(), cell.Position().Y());
                    laid = true;
                    break;
                }
        // With nothing laid, this press passes the turn.
        Press();
        Settle();
    }
    ASSERT_EQ(resultWindow->opened, 1);
    // The scores are printed as well, so a seed that loses shows by how much.
    EXPECT_GT(resultWindow->settings.UserScore, resultWindow->settings.OpponentScore)
        << resultWindow->settings.UserScore << "-" << resultWindow->settings.OpponentScore;
    EXPECT_TRUE(saves->TutorialProgress().WasTutorialCompleted());
}

// Each seed is a test of its own with a new fixture. A change to the bot or to the order of random
// draws gives the same seeds different matches.
INSTANTIATE_TEST_SUITE_P(Seeds, GuidedMatchSeeds, ::testing::Values(1u, 5u, 42u, 777u, 20261229u));

TEST_F(GameModes, AMenuStartContinuesOrRestartsTheSavedMatchAsAsked) {
    CompleteTutorial();
    controller->RequestGameStart(GameMode::Default, true, "main_screen");  // nothing saved: a new game
    EXPECT_EQ(modeAnalytics->sent.back(), "g_game_start main_screen Level [1 Easy]");
    LoadGameScene();
    PlayPerfectMove();
    Settle();
    // Taken after the move has settled, so the hand is refilled and the opponent has replied.
    // These are the values that the continued match must bring back.
    const auto handBefore = Hand(game::PlayerType::User);
    const int scoreBefore = match->ScoreController().GetScore(game::PlayerType::User);
    controller->OnGameScreenBackClick();
    EXPECT_EQ(modeAnalytics->sent.back(), "g_game_quit");

    // From here on the hand and the score can come only from the saves, because the match and the
    // controller that held them are gone.
    Restart();
    controller->RequestGameStart(GameMode::Default, true, "main_screen");
    EXPECT_EQ(modeAnalytics->sent.back(), "g_game_continue main_screen Level [1 Easy]");
    // Continuing asks for an interstitial under its own placement, game_continue, where a new game
    // uses game_start.
    ASSERT_FALSE(ads->shownPlacements.empty());
    EXPECT_EQ(ads->shownPlacements.back(), "game_continue");
    LoadGameScene();
    EXPECT_EQ(Hand(game::PlayerType::User), handBefore);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::User), scoreBefore);

    Restart();
    // The saved match is there but the request does not ask for it, so the level begins afresh and
    // the slot is cleared. It is level 1 Easy again, since leaving a match does not complete its
    // level.
    controller->RequestGameStart(GameMode::Default, false, "main_screen");
    EXPECT_EQ(modeAnalytics->sent.back(), "g_game_start main_screen Level [1 Easy]");
    EXPECT_FALSE(controller->GameStrategy()->EntryData().HasEntryData);
    EXPECT_FALSE(game::GameInstanceEntryData(saves->GamesInProgress().Default().Data()).HasEntryData);
    // Neither road counts the abandoned match.
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 0u);
    EXPECT_EQ(saves->LevelsProgress().GetTotalCompletionsCount(), 0);
    // Three requests were made, the new game, the continued one and the restart, and each counted
    // as an attempt.
    EXPECT_EQ(saves->ProgressAnalytics().TotalLevelAttempts(), 3u);
}

TEST_F(GameModes, TheInterstitialRunsBeforeTheGameSceneLoads) {
    CompleteTutorial();
    // With an ad ready the start has to wait for it. In the other tests the request goes straight
    // on to the scene.
    ads->ready = true;
    controller->RequestGameStart(GameMode::Default, false, "main_screen");
    ASSERT_EQ(ads->shownPlacements, std::vector<std::string>{"game_start"});
    // Both the scene load and the start event are held back while the ad is up, so nothing is
    // reported for a match that has not begun.
    EXPECT_TRUE(scenes->loads.empty());
    EXPECT_TRUE(modeAnalytics->sent.empty());
    // Raised by hand in place of the ads module, and it is this state that lets the held start go
    // on.
    ads->InterstitialStateChanged.Raise(game::AdState::closed);
    EXPECT_EQ(scenes->loads, std::vector<game::ProjectScenes>{game::ProjectScenes::Game});
    EXPECT_EQ(modeAnalytics->sent.size(), 1u);
}

TEST_F(GameModes, ProvidersAreKeptPerModeAndAMissingOneIsAnArgumentError) {
    // The strategy exists before the first request, made while the controller was set up for its
    // default mode.
    game::BaseGameModeStrategy* first = controller->GameStrategy();
    CompleteTutorial();
    controller->RequestGameStart(GameMode::Default, false, "main_screen");
    EXPECT_EQ(controller->GameStrategy(), first);  // the same mode reuses its strategy
    EXPECT_EQ(controller->GetLevelTitle(), "Level: 1");

    // Provides no strategy at all, so the null check below would fail if registering it replaced
    // the first provider.
    class Other final : public game::GameModeProviderBase {
    public:
        std::unique_ptr<game::BaseGameModeStrategy> ProvideMode() override { return nullptr; }
    };
    controller->RegisterGameModeProvider(GameMode::Default, std::make_shared<Other>());
    controller->TryUpdateGameMode(GameMode::Default, true);
    ASSERT_NE(controller->GameStrategy(), nullptr);  // the first provider is kept
    EXPECT_EQ(controller->GameStrategy()->GameMode(), GameMode::Default);

    try {
        controller->RequestGameStart(GameMode::DailyChallenge, false, "main_screen");
        FAIL() << "no provider";
    } catch (const base::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "GameMode - DailyChallenge not found");
    }
    // The requested mode is recorded before its provider is looked up, so it stays in place even
    // though the request threw.
    EXPECT_EQ(controller->ActualGameMode(), GameMode::DailyChallenge);
}

TEST_F(GameModes, ASavedMatchOnALevelThatNoLongerLoadsStartsAnotherOneAfresh) {
    CompleteTutorial();
    game::GameInstanceData& slot = saves->GamesInProgress().Default().Data();
    // The saved key points at storage id 4000, which is expected to match no Easy level.
    slot.LevelKey = LevelKey(5, LevelDifficulty::Easy, 4000, LevelDifficulty::Easy).ToSaveData();
    slot.UserScore = 30;
    controller->RequestGameStart(GameMode::Default, true, "main_screen");
    const auto& level = controller->GameStrategy()->LevelData();
    ASSERT_TRUE(level.has_value());
    // The replacement comes from the Easy catalog, the same as the lost level, and only its id has
    // to differ.
    EXPECT_EQ(level->LevelKey.CatalogDifficulty, LevelDifficulty::Easy);
    EXPECT_NE(level->LevelKey.IdInStorage, 4000);
    // The saved progress belonged to the other level, so none of it may be carried into the new
    // match.
    EXPECT_FALSE(controller->GameStrategy()->EntryData().HasEntryData);
    // rfind with position 0 tests for a prefix: the event must be a start and not a continue, and
    // the level it names is left open.
    EXPECT_EQ(modeAnalytics->sent.back().rfind("g_game_start", 0), 0u);
}

}  // namespace

namespace {

TEST_F(GameModes, LevelResultsReachTheLiveEventsOnlyThroughTheirSender) {
    CompleteTutorial();
    auto recording = std::make_shared<RecordingEvents>();
    // Swapped in before Restart, which builds the controller's services from this member.
    events = recording;
    Restart();
    controller->RequestGameStart(GameMode::Default, false, "main_screen");
    LoadGameScene();
    controller->OnLevelFailed();
    EXPECT_TRUE(recording->sent.empty()) << "no sender: nothing is forwarded";

    // An aliasing pointer: it shares ownership of the recorder and presents it as the sender, so
    // the object now holds a reference to itself.
    recording->sender = std::shared_ptr<game::IEventsCoreAppStateSender>(recording, recording.get());
    // The controller is not rebuilt here, so the sender has to be asked for anew and not
    // remembered from the first match.
    controller->RequestGameStart(GameMode::Default, false, "main_screen");
    LoadGameScene();
    controller->OnLevelFailed();
    // Both words stand without a number, since the default mode passes no id with its level
    // results.
    EXPECT_EQ(recording->sent, (std::vector<std::string>{"started", "lost"}));
    // Breaks the reference the recorder holds to itself. Without this it would never be destroyed.
    recording->sender.reset();
}

TEST_F(GameModes, TheStartGameCommandAsksForTheMatchAsTheMainScreen) {
    CompleteTutorial();
    game::CommandsProvider<game::SelectDifficultyCommandType> provider;
    provider.AddCommand(game::SelectDifficultyCommandType::StartGame,
                        std::make_shared<game::StartGameCommand>(controller));
    game::CommandError error;
    // The data asks for a saved match to be continued, but none is saved, so the command ends in a
    // new game.
    ASSERT_TRUE(provider.Execute(game::SelectDifficultyCommandType::StartGame,
                                 game::StartGameCommandData(GameMode::Default, true), error));
    EXPECT_FALSE(error);
    ASSERT_FALSE(modeAnalytics->sent.empty());
    // The command's data holds no placement, so main_screen is supplied by the command itself.
    EXPECT_EQ(modeAnalytics->sent.back(), "g_game_start main_screen Level [1 Easy]");
    EXPECT_EQ(scenes->loads.back(), game::ProjectScenes::Game);
}

}  // namespace
