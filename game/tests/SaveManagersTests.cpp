/*
 * Checks when the save managers write to disk and what they read back. The tests list the files in
 * the save folder and call MakeSaves to rebuild the managers, which stands for a restart. Some
 * changes reach the disk at once, while hints and matches in progress wait for Save. Successive
 * writes of a record go to numbered copies, and the later tests damage these to follow the
 * fallback from the newest copy to an older one and then to a new record.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/tests/SaveData/SaveDataSamples.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace {

using gametest::SavesFixture;

class SaveManagers : public ::testing::Test, public SavesFixture {};

TEST_F(SaveManagers, FirstStartReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(saves->ConsumableItems().Hints(), 2);
    EXPECT_FALSE(saves->TutorialProgress().WasTutorialCompleted());
    EXPECT_FALSE(saves->TutorialProgress().WasOnboardingCompleted());
    EXPECT_EQ(saves->DifficultyBlocks().CurrentBlockIndex(), 0);
    EXPECT_EQ(saves->LevelsProgress().GetTotalCompletionsCount(), 0);
    EXPECT_EQ(saves->LevelsProgress().GetLevelCompletionsCount(game::LevelKey(7, game::LevelDifficulty::Hard)), 0);
    // Asking for a match that does not exist gives null and does not create it.
    EXPECT_EQ(saves->GamesInProgress().GetData("Default"), nullptr);
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 0u);
    EXPECT_TRUE(SaveFiles().empty());

    // An unchanged value writes nothing; a change writes its file at once.
    saves->TutorialProgress().SetWasOnboardingCompleted(false);
    EXPECT_TRUE(SaveFiles().empty());
    saves->TutorialProgress().SetWasOnboardingCompleted(true);
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"TutorialProgressSaveData_back00"});
}

// Hints and matches need an explicit Save here, while the other four records are written by the
// change itself.
TEST_F(SaveManagers, EveryRecordIsWrittenUnderItsNameAndReadBackAfterARestart) {
    saves->TutorialProgress().SetWasHintTutorialCompleted(true);
    saves->ProgressAnalytics().SetTotalMatches(3);
    saves->ConsumableItems().SetHints(5);
    saves->ConsumableItems().Save(false);
    saves->GamesInProgress().Default().Data().UserScore = 12;
    saves->GamesInProgress().Default().Data().LevelKey.IdInStorage = 4;
    saves->GamesInProgress().Save(false);
    saves->DifficultyBlocks().OnLevelCompleted(game::MatchResult::Win);
    saves->LevelsProgress().IncrementLevelCompletionsCount(game::LevelKey(4, game::LevelDifficulty::Easy));
    // The comparison depends on order, so the names are listed alphabetically. Each record was
    // written once, hence a single copy 00; a second write would add a copy 01.
    EXPECT_EQ(SaveFiles(),
              (std::vector<std::string>{"ConsumableItemsSaveData_back00", "DifficultyBlocksSaveData_back00",
                                        "GameProgressAnalyticsSaveData_back00", "GamesInProgressSaveData_back00",
                                        "LevelsProgressSaveData_back00", "TutorialProgressSaveData_back00"}));

    // Replaces the managers, so the values below come from disk and not from memory.
    MakeSaves();
    EXPECT_TRUE(saves->TutorialProgress().WasHintTutorialCompleted());
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 3u);
    EXPECT_EQ(saves->ConsumableItems().Hints(), 5);
    ASSERT_NE(saves->GamesInProgress().GetData("Default"), nullptr);
    EXPECT_EQ(saves->GamesInProgress().GetData("Default")->UserScore, 12);
    EXPECT_EQ(saves->DifficultyBlocks().WinsInBlock(), 1);
    EXPECT_EQ(saves->LevelsProgress().GetLevelCompletionsCount(game::LevelKey(4, game::LevelDifficulty::Easy)), 1);
    // Completions are counted per level and difficulty: the win on Easy must not show under Medium
    // for the same level.
    EXPECT_EQ(saves->LevelsProgress().GetLevelCompletionsCount(game::LevelKey(4, game::LevelDifficulty::Medium)), 0);
}

TEST_F(SaveManagers, HintsAreMarkedDirtyAndWrittenOnlyOnSave) {
    saves->ConsumableItems().SetHints(1);
    EXPECT_TRUE(SaveFiles().empty());
    saves->ConsumableItems().Save(false);
    EXPECT_EQ(SaveFiles().size(), 1u);
    EXPECT_FALSE(saves->ConsumableItems().IsDirty());
}

TEST_F(SaveManagers, TheSecondTutorialMoveCompletesTheTutorialOnce) {
    int completions = 0;
    // Subscribed before the first move, so the count covers all three.
    saves->TutorialProgress().OnTutorialCompleted.Add([&] { ++completions; });
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    EXPECT_FALSE(saves->TutorialProgress().WasTutorialCompleted());
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    EXPECT_TRUE(saves->TutorialProgress().WasTutorialCompleted());
    // The third move changes nothing: the counter stays at 2 and the event does not fire again.
    saves->TutorialProgress().IncrementTutorialMovesAmount();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(saves->TutorialProgress().TutorialMovesAmount(), 2);
    // There was no explicit Save, so this also shows that the moves were written as they happened.
    MakeSaves();
    EXPECT_TRUE(saves->TutorialProgress().WasTutorialCompleted());
}

TEST_F(SaveManagers, DeleteByKeyRemovesEveryKeyWithThePrefixAndWritesOnlyThen) {
    auto& games = saves->GamesInProgress();
    games.CreateData("Event_1").UserScore = 1;
    games.CreateData("Event_2").UserScore = 2;
    games.CreateData("Default").UserScore = 3;
    // No key matches, so nothing is written. The empty folder also shows that creating the three
    // matches above did not write by itself.
    games.DeleteDataByKey("Nothing");
    EXPECT_TRUE(SaveFiles().empty());
    games.DeleteDataByKey("Event_");
    // One file for two removed matches: the deletion is written once as a whole, not once per key.
    EXPECT_EQ(SaveFiles().size(), 1u);
    EXPECT_EQ(games.GetData("Event_1"), nullptr);
    EXPECT_EQ(games.GetData("Event_2"), nullptr);
    ASSERT_NE(games.GetData("Default"), nullptr);

    int cleared = 0;
    games.OnClearAllProgress.Add([&] { ++cleared; });
    games.ClearAllData();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(games.GetData("Default"), nullptr);
}

TEST_F(SaveManagers, ADamagedFileFallsBackToTheOlderCopyOrToANewRecordAndIsReported) {
    saves->ProgressAnalytics().SetTotalMatches(1);
    saves->ProgressAnalytics().SetTotalMatches(2);  // copies 00 (1) and 01 (2)
    const auto files = SaveFiles();
    // The list is sorted, so the last of the two names is copy 01, the newer one, which is
    // overwritten next.
    ASSERT_EQ(files.size(), 2u);
    { std::ofstream(saveFolder / files.back(), std::ios::binary | std::ios::trunc) << "garbage"; }
    // Drops events sent so far, so a report found below comes from the restart.
    engine::android::DesktopAnalyticsHost::Clear();
    MakeSaves();
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 1u);
    // The report is sent from the main queue, so it has to run before the events are read.
    mainQueue->RunPending();
    const auto reports = Events("game_handled_exception");
    const bool gameReport = std::any_of(reports.begin(), reports.end(), [](const gametest::SentEvent& e) {
        return e.params.value("module", "") == "game" && e.params.value("source", "") == "T" &&
               e.params.value("reason", "") == "read_exception";
    });
    EXPECT_TRUE(gameReport);

    // Now both copies are damaged and there is nothing to fall back to, so the total returns to 0.
    // The temporary stream closes after each file, which puts the bytes on disk before the
    // restart.
    for (const auto& name : SaveFiles()) std::ofstream(saveFolder / name, std::ios::binary | std::ios::trunc) << "x";
    MakeSaves();
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 0u);
    // Hints were never saved in this test, so they show the starting value.
    EXPECT_EQ(saves->ConsumableItems().Hints(), 2);
}

// The newest copy of the saved matches is cut inside its second match, after the first one has
// been read: the older copy is read into the same record and nothing of the newer one remains.
TEST_F(SaveManagers, ACopyCutShortLeavesNothingOfItselfInTheOlderCopyReadInItsPlace) {
    auto& games = saves->GamesInProgress();
    games.CreateData("Default") = game::samples::Match();
    games.Save(false);
    // A reference to the live record: the edits below come after the first Save, so they reach the
    // second copy alone.
    game::GameInstanceData& richer = *games.GetData("Default");
    // These edits differ visibly from the sample: score 77 against 23, 40 positions against 3, and
    // no letters where the sample has five. Any field left over from the newer copy would break
    // the comparison at the end.
    richer.UserScore = 77;
    richer.EncodedOpenedPositions = std::vector<std::uint16_t>(40, 0x0304);
    richer.PreSubmitLetters.reset();
    games.CreateData("Mode1") = game::samples::Match();
    games.Save(false);
    const auto files = SaveFiles();
    ASSERT_EQ(files, (std::vector<std::string>{"GamesInProgressSaveData_back00", "GamesInProgressSaveData_back01"}));
    const auto newest = saveFolder / files.back();
    // Taking 10 bytes off the end damages "Mode1", which is stored after "Default", so the reader
    // has already filled the first match when it fails.
    std::filesystem::resize_file(newest, std::filesystem::file_size(newest) - 10);

    MakeSaves();
    ASSERT_NE(saves->GamesInProgress().GetData("Default"), nullptr);
    EXPECT_EQ(*saves->GamesInProgress().GetData("Default"), game::samples::Match());
    EXPECT_EQ(saves->GamesInProgress().GetData("Mode1"), nullptr);
}

// A plain file where the save folder should be is moved aside whole and reported; the records then
// save, and a restart finds them.
TEST_F(SaveManagers, AFileInTheSaveFoldersPlaceIsMovedAsideAndTheGameSavesAgain) {
    std::filesystem::remove_all(saveFolder);
    { std::ofstream(saveFolder, std::ios::binary) << "not a folder"; }
    MakeSaves();
    // Reading defaults, writing at once and saving explicitly must all work in the folder's new
    // state without an exception.
    ASSERT_NO_THROW({
        EXPECT_EQ(saves->ConsumableItems().Hints(), 2);
        EXPECT_FALSE(saves->TutorialProgress().WasOnboardingCompleted());
        saves->ProgressAnalytics().SetTotalMatches(3);
        saves->ConsumableItems().SetHints(5);
        saves->ConsumableItems().Save(true);
    });
    // Repeats until a pass runs nothing, since a task may queue another one.
    while (mainQueue->RunPending() > 0) {}
    const auto reports = Events("game_handled_exception");
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const gametest::SentEvent& e) {
        return e.params.value("module", "") == "local_data_storage";
    }));
    EXPECT_TRUE(std::filesystem::is_directory(saveFolder));
    // The blocking file keeps its contents under the folder's own path with ".damaged" appended.
    std::ifstream aside(saveFolder.string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not a folder");

    MakeSaves();
    EXPECT_EQ(saves->ProgressAnalytics().TotalMatches(), 3u);
    EXPECT_EQ(saves->ConsumableItems().Hints(), 5);
}

}  // namespace
