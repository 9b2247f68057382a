// A day of the calendar played as a match against the bot: the day's level from its month pack,
// the match under its own saved key, the day's progress after each saved move and the result.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/Game/Save/SaveDataMatchProgress.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeAppStateSender.hpp"
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeGameMode.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace {

using namespace gametest;
using game::DailyChallengeGameModeStrategy;
using game::GameMode;

core::DateTime Day(int year, int month, int day) { return core::DateTime::FromFields(year, month, day); }

// The module's month packs as the levels provider reads them.
class DailyPacks final : public game::DailyChallengeController {
public:
    // Keyed by asset name, such as "template_dc_03_2026". The levels provider shares this object,
    // so a test can change a pack after SetUp and the next request reads the new text.
    std::map<std::string, std::string> packs;
    void Initialize(game::DailyChallengeInitializationData) override {}
    void OpenCalendar(game::ShowCalendarPlacement, std::optional<std::array<engine::Vector3, 4>>,
                      std::optional<core::DateTime>, bool, bool) override {}
    // The date is ignored, so a pack is found only if the provider builds the right asset name
    // from it. A missing pack comes back as an empty string, not as an exception.
    std::string GetResourceString(core::DateTime, const std::string& assetName) override {
        const auto it = packs.find(assetName);
        return it == packs.end() ? std::string() : it->second;
    }
};

// Plays both the opener and the opened window. It keeps the settings it was given, so a test can
// press a result button by calling OnButtonClick with this same object. The opened count also ends
// the wait in Settle and the move loop of the full match.
class DailyResultWindow final : public game::IResultWindowOpener, public game::IWinScreenWindow {
public:
    void OpenWinScreen(game::WinScreenSettings value, game::IWindowsManager*) override {
        settings = std::move(value);
        ++opened;
    }
    std::string ScreenId() const override { return "win_screen"; }
    game::WinScreenSettings settings;
    int opened = 0;
};

// Records scene requests without loading anything; LoadGameScene then does the scene's part by
// hand. Plain and async loads land in one list, so the tests do not tell them apart.
class DailyScenes final : public game::ISceneLoader {
public:
    void LoadScene(game::ProjectScenes scene) override { loads.push_back(scene); }
    void LoadSceneAsync(game::ProjectScenes scene) override { loads.push_back(scene); }
    std::vector<game::ProjectScenes> loads;
};

// Enabled but with no active tournament, so the completion call can be observed without popups or
// awards coming into play.
class DailyTournaments final : public game::ITournamentsFacade {
public:
    bool IsEnabled() const override { return true; }
    game::ActiveOptions AwardsOption() const override { return game::ActiveOptions::None; }
    bool HasActiveAndVisibleTournament() const override { return false; }
    std::shared_ptr<game::TournamentsScreenPopupProvider> PopUpProvider() const override { return nullptr; }
    void OnLevelCompleted(int score) override { scores.push_back(score); }
    std::vector<int> scores;
};

// The month's texts: "month_3_day" only, as the shipped language files name it.
class MonthTexts final : public localization::ILocalizationController {
public:
    const std::shared_ptr<localization::ILocalizationFileProvider>& Provider() const override { return provider_; }
    localization::CultureNumberFormatter* NumberFormatter() const override { return nullptr; }
    void Initialize() override {}
    // The pattern for March is the one text that exists. The untitled level of the 8th takes its
    // title from it: "March {0}" becomes "March 8". Other keys give an empty string.
    std::string GetValueByKey(const std::string& key) const override {
        return key == "month_3_day" ? "March {0}" : std::string();
    }
    std::vector<std::string> GetLanguagesList() const override { return {}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    std::optional<std::string> GetActual() const override { return "en"; }
    std::optional<std::string> GetDefault() const override { return "en"; }
    bool IsExist(const std::string&) const override { return true; }
    bool IsArabic() const override { return false; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    void SetLanguage(const std::string&) override {}

private:
    std::shared_ptr<localization::ILocalizationFileProvider> provider_;
};

// Runs a real match on top of real save data. A test asks the sender for a day, calls
// LoadGameScene to build the match the strategy describes, then plays moves or sets the scores.
// What the calendar would hear is collected in heard, in the order the signals fire.
class DailyModes : public MatchTest, public SavesFixture {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        saves->TutorialProgress().SetWasTutorialCompleted(true);
        // Id 3 stands for Easy 3 and carries a title. Id 302 stands for Medium 2, since Medium
        // starts after the 300 Easy ids, and its empty title forces the fallback to the day's
        // name.
        packs->packs["template_dc_03_2026"] =
            R"([{"key":"07.03.2026","levelId":3,"title":"Easy 3"},{"key":"08.03.2026","levelId":302,"title":""}])";

        game::GameModeServices services;
        services.SaveDataManager = saves;
        // The block provider wraps the catalog provider, and both work on the fixture's saves, so
        // a daily match that moved a difficulty block would show in the counters the tests
        // compare.
        auto catalogProvider = std::make_shared<game::LevelsFromCatalogProvider>(levels.Storage, *levels.Catalogs,
                                                                                 saves->LevelsProgress());
        services.LevelsProvider =
            std::make_shared<game::LevelsFromBlockProvider>(catalogProvider, saves->DifficultyBlocks());
        services.Tutorial = levels.Tutorial;
        services.Scenes = scenes;
        services.ResultWindow = resultWindow;
        services.Tournaments = tournaments;
        services.Progress = std::make_shared<game::SaveDataMatchProgress>(saves);
        controller = std::make_shared<game::GameModeController>(services);
        controller->Initialize();
        sender = std::make_shared<game::DailyChallengeAppStateSender>(
            nullptr, nullptr, controller, std::make_shared<game::DailyChallengeLevelsProvider>(packs));
        DailyChallengeGameModeStrategy::Hooks hooks;
        hooks.openCalendarFromMenu = [this] { ++calendarsOpened; };
        hooks.windowsManager = [] { return static_cast<ui::IWindowsManager*>(nullptr); };
        // The provider needs the controller and the sender, so it is registered after both exist.
        // It has to be in place before the first RequestLevelStart, which switches the controller
        // to this mode.
        controller->RegisterGameModeProvider(
            GameMode::DailyChallenge,
            std::make_shared<game::DailyChallengeGameModeProvider>(services, *controller, sender, texts, hooks));
        connections.push_back(sender->LevelStarted.Connect([this](core::DateTime date, float value, int source) {
            heard.push_back("started " + std::to_string(date.Day()) + " " + Text(value) + " " + std::to_string(source));
        }));
        // The value is kept twice: as text for the order of events, and as a raw float because two
        // decimals would hide a small rise between moves.
        connections.push_back(sender->LevelProgressChanged.Connect([this](core::DateTime, float value) {
            heard.push_back("progress " + Text(value));
            progress_.push_back(value);
        }));
        connections.push_back(sender->LevelComplete.Connect([this](core::DateTime date, float value) {
            heard.push_back("completed " + std::to_string(date.Day()) + " " + Text(value));
        }));
        connections.push_back(sender->LevelFailed.Connect([this](core::DateTime date, float value) {
            heard.push_back("failed " + std::to_string(date.Day()) + " " + Text(value));
        }));
    }

    // Fixes two decimals so that expected strings are stable: 0.25f gives "0.25" and 1 gives
    // "1.00". snprintf cuts the text at the buffer's end instead of writing past it.
    static std::string Text(float value) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return text;
    }

    // What the game scene does once it has loaded.
    void LoadGameScene() {
        // A failed ASSERT leaves this helper only, not the test that called it. That is why the
        // full match test checks match again after the call.
        ASSERT_FALSE(scenes->loads.empty());
        ASSERT_EQ(scenes->loads.back(), game::ProjectScenes::Game);
        game::BaseGameModeStrategy* strategy = controller->GameStrategy();
        ASSERT_TRUE(strategy->LevelData().has_value());
        MatchOptions options;
        // Level and entry data both come from the strategy, so a board saved earlier for the same
        // day is resumed here and a new day starts empty.
        options.level = *strategy->LevelData();
        options.entry = strategy->EntryData();
        // The strategy's own saver makes the match save under the daily key and leaves the
        // "Default" entry alone.
        options.instanceSaver = strategy->CreateGameInstanceSaver();
        options.matchProgress = std::make_shared<game::SaveDataMatchProgress>(saves);
        options.modeController = controller->MatchHandler();
        // Build creates match, so it comes before SetGameInstance. OnLevelStarted precedes Start,
        // which keeps the "started" event ahead of any progress the moves report.
        Build(std::move(options));
        strategy->SetGameInstance(match);
        strategy->OnLevelStarted();
        Start();
    }

    // Lays each tile of the hand on the first open cell whose solution is that number, then
    // submits. A tile with no such cell stays in the hand. If nothing can be laid, the press still
    // goes out as a pass, so the match keeps moving towards its end.
    void PlayPerfectMove() {
        // Cells already given a tile in this move. With two 4s in the hand, the second one skips
        // the first one's cell and goes to the next open 4.
        std::set<std::uint16_t> used;
        const auto handNow = Hand(game::PlayerType::User);
        for (int slot = 0; slot < static_cast<int>(handNow.size()); ++slot) {
            // Zero marks an empty slot.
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
    // Runs up to 400 frames of 0.1 s, that is 40 s of game time. A frame passes before the first
    // check, so the press has a chance to take effect. The result window ends the wait at once,
    // because the match may still be locked when it is over.
    void Settle() {
        for (int i = 0; i < 400; ++i) {
            engine::Engine::Frame(0.1f);
            if (resultWindow->opened > 0) return;
            if (!match->GameplayController().IsProcessingMove() && !match->InteractivityLocker().IsLocked()) return;
        }
        FAIL() << "the match did not come to rest";
    }
    // Gives null while another mode is active, so callers check it before use.
    DailyChallengeGameModeStrategy* Strategy() {
        return dynamic_cast<DailyChallengeGameModeStrategy*>(controller->GameStrategy());
    }

    std::shared_ptr<DailyPacks> packs = std::make_shared<DailyPacks>();
    std::shared_ptr<DailyResultWindow> resultWindow = std::make_shared<DailyResultWindow>();
    std::shared_ptr<DailyScenes> scenes = std::make_shared<DailyScenes>();
    std::shared_ptr<DailyTournaments> tournaments = std::make_shared<DailyTournaments>();
    std::shared_ptr<MonthTexts> texts = std::make_shared<MonthTexts>();
    std::shared_ptr<game::GameModeController> controller;
    std::shared_ptr<game::DailyChallengeAppStateSender> sender;
    // Declared after sender, so these are destroyed first and the handlers, which capture the
    // fixture, are gone before the sender is.
    std::vector<base::ScopedConnection> connections;
    std::vector<std::string> heard;
    std::vector<float> progress_;
    int calendarsOpened = 0;
};

// Pins the three pure mappings with fixed numbers, so the match tests below can call
// FailedProgress for their own scores without proving it again.
TEST(DailyChallengeGameModeRules, LevelIdsScoresAndSourcesMapAsTheCalendarExpects) {
    struct KeyCase {
        std::int32_t levelId;
        std::optional<game::LevelKey> key;
    };
    // Ids run in blocks of 300 per difficulty: 1 to 300 Easy, 301 to 600 Medium, 601 to 900 Hard.
    // From 901 the same three blocks repeat with 300 added to the level number. So 1201 is 301
    // into the second round, the first of Medium, which gives Medium 301. Anything below 1 or
    // above 1800 has no key.
    const KeyCase keys[] = {
        {1, game::LevelKey(1, game::LevelDifficulty::Easy)},
        {300, game::LevelKey(300, game::LevelDifficulty::Easy)},
        {301, game::LevelKey(1, game::LevelDifficulty::Medium)},
        {600, game::LevelKey(300, game::LevelDifficulty::Medium)},
        {601, game::LevelKey(1, game::LevelDifficulty::Hard)},
        {900, game::LevelKey(300, game::LevelDifficulty::Hard)},
        // The daily's own levels, after each difficulty's catalog levels.
        {901, game::LevelKey(301, game::LevelDifficulty::Easy)},
        {1200, game::LevelKey(600, game::LevelDifficulty::Easy)},
        {1201, game::LevelKey(301, game::LevelDifficulty::Medium)},
        {1800, game::LevelKey(600, game::LevelDifficulty::Hard)},
        {0, std::nullopt},
        {1801, std::nullopt},
        {-5, std::nullopt},
    };
    for (const KeyCase& c : keys) EXPECT_EQ(DailyChallengeGameModeStrategy::LevelKeyOf(c.levelId), c.key) << c.levelId;

    struct ScoreCase {
        int user, bot;
        float kept;
    };
    // The kept part is the user's score over the bot's, held between 0 and 0.99: 10 to 40 keeps
    // 0.25, while a tie would be 1 and is cut to 0.99. A negative score keeps 0. With a bot score
    // of 0 there is nothing to divide by: 20 points keep 0.99 and none keep 0.
    const ScoreCase scores[] = {{0, 40, 0},      {-3, 40, 0},    {10, 40, 0.25f}, {39, 40, 0.975f},
                                {40, 40, 0.99f}, {20, 0, 0.99f}, {0, 0, 0}};
    for (const ScoreCase& c : scores)
        EXPECT_FLOAT_EQ(DailyChallengeGameModeStrategy::FailedProgress(c.user, c.bot), c.kept)
            << c.user << ":" << c.bot;

    // A source without a name, here 9, is passed on as its number in text.
    const std::pair<int, std::string> sources[] = {{0, "action_sheet"}, {1, "banner"},      {2, "calendar"},
                                                   {3, "win_screen"},   {4, "lose_screen"}, {9, "9"}};
    for (const auto& [source, name] : sources) EXPECT_EQ(DailyChallengeGameModeStrategy::SourceName(source), name);
}

TEST_F(DailyModes, ThePlayedDayReportsItsProgressAndItsWinAndLeavesTheDefaultMatch) {
    // Plants an ordinary match, level 5 with 33 points, under the default entry. The daily match
    // must not touch it, which the end of the test confirms after the saves are read again.
    game::GameInstanceData& kept = saves->GamesInProgress().Default().Data();
    kept.LevelKey = game::LevelKey(5, game::LevelDifficulty::Easy).ToSaveData();
    kept.UserScore = 33;
    saves->GamesInProgress().Save(true);
    // Counters are read beforehand and compared as differences, so the test does not depend on
    // their starting values.
    const auto winsBefore = saves->DifficultyBlocks().WinsInBlock();
    const auto lossesBefore = saves->DifficultyBlocks().LossesInBlock();
    const auto matchesBefore = saves->ProgressAnalytics().TotalMatches();

    sender->RequestLevelStart(Day(2026, 3, 7), 0.25f, 2, false);
    EXPECT_EQ(controller->ActualGameMode(), GameMode::DailyChallenge);
    ASSERT_NE(Strategy(), nullptr);
    LoadGameScene();
    ASSERT_NE(match, nullptr);
    // Id 3 of the pack maps to Easy 3, so the match must open with the same revealed cells as that
    // shipped level.
    auto shipped = levels.Storage->GetLevel(3, game::LevelDifficulty::Easy);
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(match->Setup().LevelData.RevealedByDefaultValues, *shipped->RevealedByDefaultValues);
    EXPECT_EQ(sender->LevelId(), "3");
    EXPECT_EQ(controller->GetLevelTitle(), "Easy 3");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "started 7 0.25 2");

    // The bound of 40 moves keeps a match that never ends from hanging the test; the check after
    // the loop then fails instead.
    for (int move = 0; move < 40 && resultWindow->opened == 0; ++move) {
        PlayPerfectMove();
        Settle();
        if (resultWindow->opened == 0) {
            // While the match is open, each finished move must leave a saved board under the daily
            // key.
            EXPECT_NE(saves->GamesInProgress().GetData(DailyChallengeGameModeStrategy::SaveKey), nullptr);
        }
    }
    ASSERT_EQ(resultWindow->opened, 1);
    const int user = match->ScoreController().GetScore(game::PlayerType::User);
    const int bot = match->ScoreController().GetScore(game::PlayerType::Opponent);
    // Moves fill the board step by step, never reaching a whole day before the end.
    std::vector<float> open(progress_.begin(), user > bot ? progress_.end() : progress_.end() - 1);
    // After a loss or tie the last progress value is the reset to 0, which the line above leaves
    // out. At least two values are needed for the comparison below to check anything.
    ASSERT_GE(open.size(), 2u);
    // Strictly greater, not equal: every perfect move that is reported has to add to the board's
    // progress.
    for (std::size_t i = 1; i < open.size(); ++i) EXPECT_GT(open[i], open[i - 1]);
    EXPECT_GT(open.front(), 0.0f);
    EXPECT_LE(open.back(), 0.99f) << "no open day reaches a whole day before its result";
    // The outcome depends on how the match went, so both ends are accepted. A tie counts as a
    // loss.
    if (user > bot) {
        EXPECT_EQ(heard.back(), "completed 7 1.00");
    } else {
        // Guards the index below, since size() - 2 would wrap around on a shorter list.
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(heard[heard.size() - 2], "progress 0.00");
        EXPECT_EQ(heard.back(), "failed 7 " + Text(DailyChallengeGameModeStrategy::FailedProgress(user, bot)));
    }
    // One completion with the value 1 is expected whether the match was won or lost.
    EXPECT_EQ(tournaments->scores, (std::vector<int>{1}));
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), matchesBefore + 1);
    EXPECT_EQ(saves->DifficultyBlocks().WinsInBlock(), winsBefore) << "a daily level moves no difficulty block";
    EXPECT_EQ(saves->DifficultyBlocks().LossesInBlock(), lossesBefore);
    // A finished match leaves no board behind, so the next Play of the day starts anew.
    EXPECT_EQ(saves->GamesInProgress().GetData(DailyChallengeGameModeStrategy::SaveKey), nullptr);

    EXPECT_EQ(resultWindow->settings.GameMode, GameMode::DailyChallenge);
    // The window's stored handler is called directly. The first button goes through the calendar
    // hook. For the other one the list of loads is cleared first, so that the menu load can only
    // come from that click.
    resultWindow->settings.OnButtonClick(*resultWindow, game::WinScreenButton::Button1WithLevelNumber);
    EXPECT_EQ(calendarsOpened, 1);
    scenes->loads.clear();
    resultWindow->settings.OnButtonClick(*resultWindow, game::WinScreenButton::Button3WithoutBackground);
    EXPECT_EQ(scenes->loads, (std::vector<game::ProjectScenes>{game::ProjectScenes::Menu}));

    saves->GamesInProgress().Save(true);
    MakeSaves();  // as after a restart
    // MakeSaves has replaced the save objects, so the entry is looked up again instead of being
    // read through kept.
    const game::GameInstanceData* survived = saves->GamesInProgress().GetData("Default");
    ASSERT_NE(survived, nullptr);
    EXPECT_EQ(survived->LevelKey.IdInStorage, 5);
    EXPECT_EQ(survived->UserScore, 33);
}

TEST_F(DailyModes, TheEndTellsTheCalendarOnceWinOrLoss) {
    struct Case {
        int user, bot;
        std::vector<std::string> heard;
    };
    // A win sends one event. A loss or tie first resets the open progress to 0.00 and then reports
    // the kept part: 12 to 40 gives 0.30, 20 to 20 would be 1 and is held at 0.99, and 0 to 20
    // gives 0.
    const Case cases[] = {
        {40, 12, {"completed 7 1.00"}},
        {12, 40, {"progress 0.00", "failed 7 0.30"}},
        {20, 20, {"progress 0.00", "failed 7 0.99"}},
        {0, 20, {"progress 0.00", "failed 7 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + ":" + std::to_string(c.bot));
        scenes->loads.clear();
        sender->RequestLevelStart(Day(2026, 3, 7), 0, 1, false);
        LoadGameScene();
        // Scores are set directly after the match is built, so each outcome is certain and no
        // moves are needed.
        match->ScoreController().SetScore(game::PlayerType::User, c.user);
        match->ScoreController().SetScore(game::PlayerType::Opponent, c.bot);
        // Cleared after loading, so the "started" event is not part of the comparison.
        heard.clear();
        const auto matches = saves->ProgressAnalytics().TotalMatches();
        controller->OnLevelCompleted();
        EXPECT_EQ(heard, c.heard);
        // A second end of the same match must neither send events again nor count another match,
        // which is why the total rises by exactly 1.
        controller->OnLevelCompleted();
        EXPECT_EQ(heard, c.heard) << "one result per match, however often the end is heard";
        EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), matches + 1);
    }
}

TEST_F(DailyModes, ABoardOfTheSameDayGoesOnAndOneOfAnotherDayIsDropped) {
    sender->RequestLevelStart(Day(2026, 3, 7), 0, 2, false);
    LoadGameScene();
    PlayPerfectMove();
    Settle();
    const game::GameInstanceData* saved = saves->GamesInProgress().GetData(DailyChallengeGameModeStrategy::SaveKey);
    ASSERT_NE(saved, nullptr);
    // Copied out because the entry behind the pointer is dropped later in the test. A score above
    // 0 makes it possible to tell the resumed board from a fresh one.
    const int scoreLeft = saved->UserScore;
    ASSERT_GT(scoreLeft, 0);
    controller->OnGameScreenBackClick();
    EXPECT_NE(saves->GamesInProgress().GetData(DailyChallengeGameModeStrategy::SaveKey), nullptr)
        << "left half-way, the board stays for the next Play";

    // The same day resolves to the same level, so the saved board becomes the entry data, score
    // included. The new progress value of 0.3 does not replace it.
    sender->RequestLevelStart(Day(2026, 3, 7), 0.3f, 2, false);
    EXPECT_TRUE(controller->GameStrategy()->EntryData().HasEntryData) << "the same day goes on";
    EXPECT_EQ(controller->GameStrategy()->EntryData().UserScore, scoreLeft);

    // The 8th plays Medium 2: the 7th's board is no board of it.
    sender->RequestLevelStart(Day(2026, 3, 8), 0, 2, false);
    // The saved board is Easy 3 and id 302 is Medium 2. The board is dropped as soon as the other
    // day is requested, before any scene loads.
    EXPECT_FALSE(controller->GameStrategy()->EntryData().HasEntryData);
    EXPECT_EQ(saves->GamesInProgress().GetData(DailyChallengeGameModeStrategy::SaveKey), nullptr);
    ASSERT_TRUE(controller->GameStrategy()->LevelData().has_value());
    EXPECT_EQ(controller->GameStrategy()->LevelData()->LevelKey, game::LevelKey(2, game::LevelDifficulty::Medium));
    EXPECT_EQ(controller->GetLevelTitle(), "March 8") << "an untitled level is named by its day";
}

TEST_F(DailyModes, ADayWithoutAPlayableLevelStartsNoMatch) {
    struct Case {
        std::string name;
        std::optional<std::string> pack;
    };
    // Requests below are for 7 April 2026. The third pack parses but only has the 1st; ids 5000
    // and -1 lie outside the 1 to 1800 that map to a level.
    const Case cases[] = {
        {"no pack", std::nullopt},
        {"not json", "{oops"},
        {"no such day", R"([{"key":"01.04.2026","levelId":3,"title":"t"}])"},
        {"id past the shipped levels", R"([{"key":"07.04.2026","levelId":5000,"title":"t"}])"},
        {"negative id", R"([{"key":"07.04.2026","levelId":-1,"title":"t"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes->loads.clear();
        // Without the erase, a pack from an earlier case could stand in for the missing one.
        if (c.pack) packs->packs["template_dc_04_2026"] = *c.pack;
        else packs->packs.erase("template_dc_04_2026");
        EXPECT_NO_THROW(sender->RequestLevelStart(Day(2026, 4, 7), 0, 2, false));
        EXPECT_TRUE(scenes->loads.empty());
        // No day may stay pending, or a later start could pick up a request that already failed.
        EXPECT_FALSE(sender->PendingGame().has_value());
    }
    // A strategy asked to start with no day (a stale request) starts nothing either.
    controller->TryUpdateGameMode(GameMode::DailyChallenge, true);
    EXPECT_NO_THROW(controller->GameStrategy()->StartGame(true, "calendar"));
    EXPECT_TRUE(scenes->loads.empty());
}

}  // namespace
