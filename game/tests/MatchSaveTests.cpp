/*
 * Saves a running match through the real saver, opens a second match from the stored record and
 * compares the two. BuildSaved() makes a match over the current saves, Save() writes it, and
 * MakeSaves() replaces the saves so that later reads come from what was stored. The order matters:
 * what a test wants to compare must be copied before the first match is reset. The hint tests
 * follow the stock of owned hints the same way, into the match and back.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInProgress/GameInstanceDataExtensions.hpp"
#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace {

using namespace gametest;

class MatchSave : public MatchTest, public SavesFixture {
protected:
    // Both the first and the restored match are built from this one description. Saved positions
    // mean something only on the same board.
    game::LevelData Level() {
        game::LevelData level = LevelWithOpenCells(ScatteredOpenCells(30, 7));
        level.LevelKey = game::LevelKey(3, game::LevelDifficulty::Medium, 17, game::LevelDifficulty::Hard);
        return level;
    }
    void BuildSaved(game::GameInstanceEntryData entry = {}) {
        MatchOptions options;
        options.level = Level();
        options.entry = std::move(entry);
        options.bot = game::BotType::Hard;
        // The saver takes whatever saves the fixture holds at this moment, so after MakeSaves() a
        // match has to be built again to use the new ones.
        options.instanceSaver = std::make_shared<game::DefaultGameInstanceSaver>(saves);
        Build(std::move(options));
    }
    // An open cell where hand slot `slot`'s number belongs.
    std::optional<Cell> CellFor(int slot) {
        const std::uint8_t number = Hand(game::PlayerType::User)[static_cast<std::size_t>(slot)];
        // Takes the first fitting cell in the grid's own order. An empty slot holds 0, which no
        // cell has as its correct number, so the result is then nullopt.
        for (const game::GridCell& cell : match->Grid())
            if (cell.IsNotFilled() && cell.CorrectNumber() == number)
                return Cell{cell.Position().X(), cell.Position().Y()};
        return std::nullopt;
    }
    // Encoded positions in a set compare equal between two matches whatever order their grids are
    // walked in.
    std::set<std::uint16_t> Filled() {
        std::set<std::uint16_t> cells;
        for (const game::GridCell& cell : match->Grid())
            if (cell.IsFilled()) cells.insert(cell.Position().Encoded());
        return cells;
    }
};

TEST_F(MatchSave, ARestoredMatchHasTheSavedBoardScoresHandAndLastMove) {
    BuildSaved();
    Start();
    const auto target = CellFor(0);
    ASSERT_TRUE(target.has_value());
    Lay(0, target->first, target->second);
    Press();
    RunUntilIdle();

    // These are copies, so they outlive the match that is reset below.
    const auto filled = Filled();
    const int userScore = match->ScoreController().GetScore(game::PlayerType::User);
    const int botScore = match->ScoreController().GetScore(game::PlayerType::Opponent);
    const auto savedHand = Hand(game::PlayerType::User);
    const auto lastMove = match->LastMove();
    const auto lastMover = match->LastMovePlayer();
    // Makes sure the score comparison after the restore isn't merely 0 against 0.
    ASSERT_GT(userScore, 0);
    match->Save();
    match.reset();

    MakeSaves();  // as after a restart of the app
    const game::GameInstanceData* saved = saves->GamesInProgress().GetData("Default");
    ASSERT_NE(saved, nullptr);
    const game::GameInstanceEntryData entry(*saved);
    ASSERT_TRUE(entry.HasEntryData);
    EXPECT_EQ(entry.LevelKey, Level().LevelKey);
    EXPECT_EQ(entry.BotType, game::BotType::Hard);
    EXPECT_EQ(entry.LastMovePlayer, lastMover);

    BuildSaved(entry);
    EXPECT_EQ(Filled(), filled);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::User), userScore);
    EXPECT_EQ(match->ScoreController().GetScore(game::PlayerType::Opponent), botScore);
    EXPECT_EQ(Hand(game::PlayerType::User), savedHand);
    EXPECT_EQ(match->LastMove(), lastMove);
    EXPECT_EQ(match->LastMovePlayer(), lastMover);
    EXPECT_EQ(match->Setup().LevelData.LevelKey, Level().LevelKey);
}

TEST_F(MatchSave, PreSubmitTilesReturnOnlyToValidOpenCells) {
    BuildSaved();
    const auto open = CellFor(2);
    ASSERT_TRUE(open.has_value());
    const game::GridCell* filledCell = nullptr;
    // Without a break the last filled cell is kept. The pointer goes into the match's grid and is
    // used before that match is reset.
    for (const game::GridCell& cell : match->Grid())
        if (cell.IsFilled()) filledCell = &cell;
    ASSERT_NE(filledCell, nullptr);
    auto& preSubmit = match->PreSubmitLettersData().LetterPositionsOnGrid();
    // One case per slot: no position, a cell already filled, and an open cell that fits the tile.
    // Only the last may come back onto the grid.
    preSubmit[0] = game::GridPosition::Invalid;
    preSubmit[1] = filledCell->Position();
    preSubmit[2] = At(open->first, open->second);
    match->Save();
    const game::GameInstanceEntryData entry(saves->GamesInProgress().Default().Data());
    match.reset();

    BuildSaved(entry);
    EXPECT_EQ(hand->tiles[0].slot, nullptr);
    EXPECT_EQ(hand->tiles[1].slot, nullptr);
    ASSERT_NE(hand->tiles[2].slot, nullptr);
    EXPECT_EQ(hand->tiles[2].slot->Position(), At(open->first, open->second));
}

TEST_F(MatchSave, ASlotNeverPlayedOrClearedHoldsNoSavedMatch) {
    game::DefaultStorage& slot = saves->GamesInProgress().Default();
    EXPECT_FALSE(game::GameInstanceEntryData(slot.Data()).HasEntryData);
    BuildSaved();
    // Building the match is enough to store it; no Save() was called here.
    ASSERT_TRUE(game::GameInstanceDataExtensions::HasSavedData(slot.Data()));
    // No move yet: no last move is stored, and none comes back.
    EXPECT_FALSE(slot.Data().EncodedLastMove.has_value());
    int cleared = 0;
    slot.OnClearProgress.Add([&] { ++cleared; });
    slot.Clear(true);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(game::GameInstanceEntryData(slot.Data()).HasEntryData);
    // The slot reference belongs to the saves replaced here, so the last check fetches the slot
    // again.
    MakeSaves();
    EXPECT_FALSE(game::GameInstanceEntryData(saves->GamesInProgress().Default().Data()).HasEntryData);
}

TEST_F(MatchSave, TheMatchStartsWithTheOwnedHintsAndWritesThemBack) {
    // The stock must be set before the match is built, because the match takes its count at the
    // start.
    saves->ConsumableItems().SetHints(4);
    BuildSaved();
    EXPECT_EQ(match->Hints().HintsLeft(), 4);
    match->Hints().SetHintsLeft(3);
    match->Save();
    MakeSaves();
    EXPECT_EQ(saves->ConsumableItems().Hints(), 3);
}

// Hints given while the match is open (a claimed reward) join the stock the match writes back.
TEST_F(MatchSave, HintsGivenDuringTheMatchAreKeptWhenItSaves) {
    saves->ConsumableItems().SetHints(4);
    BuildSaved();
    saves->ConsumableItems().SetHints(9);  // five claimed elsewhere
    match->Hints().SetHintsLeft(3);         // one used in the match
    match->Save();
    // The match writes back the change, not its own count: it began with 4 and has 3, so one was
    // used, and 9 - 1 = 8.
    EXPECT_EQ(saves->ConsumableItems().Hints(), 8);
    EXPECT_EQ(match->Hints().HintsLeft(), 8) << "the match shows the stock it wrote";
    // The next save must count from 8, so that one more used hint leaves 7. Counting from the
    // first 4 again would give 8 + (7 - 4) = 11.
    match->Hints().SetHintsLeft(7);
    match->Save();
    MakeSaves();
    EXPECT_EQ(saves->ConsumableItems().Hints(), 7);
}

}  // namespace
