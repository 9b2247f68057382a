/*
 * Checks the shipped level content as the game loads it: the puzzles, the difficulty blocks, a
 * storage setting and the tutorial script. Each content test loads its own copy, turns the
 * catalogs into level keys or takes the tutorial's key, and resolves a key through the storage
 * into level data with target and revealed values. Boards are flat lists of 81 cells in row order,
 * where zero among the revealed values means a hidden cell. The grid solver judges validity and
 * uniqueness independently of the stored answers. The tutorial tests replay the script on a set of
 * filled cells, so clashes between givens, opponent moves and guided drops come to light.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "game/Game/Levels/LevelsContent.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "tools/levelgen/GridSolver.hpp"

namespace {

using game::LevelDifficulty;
using levelgen::GridSolver;

// A load error is recorded as a failure but does not stop the test, since ADD_FAILURE does not
// return. The caller then gets default content, which is why tests assert on the parts they need
// before using them.
game::LevelsContent Content() {
    auto content = game::LevelsContent::Load(engine::Application::ContentPath());
    if (!content) ADD_FAILURE() << content.error().message;
    return content.value_or(game::LevelsContent{});
}

int Givens(const std::vector<std::uint8_t>& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(), [](std::uint8_t v) { return v != 0; }));
}

TEST(ShippedLevels, EveryLevelIsASolvedGridWithAPuzzleOfOneSolutionInItsGrade) {
    game::LevelsContent content = Content();
    ASSERT_TRUE(content.Storage);
    const auto catalog = game::CatalogsStorageDeserializer::Deserialize(*content.Catalogs);
    // Shown numbers per grade, and whether single-candidate steps must finish the puzzle.
    const std::map<LevelDifficulty, std::pair<int, int>> givens{
        {LevelDifficulty::Easy, {38, 42}}, {LevelDifficulty::Medium, {31, 35}}, {LevelDifficulty::Hard, {25, 29}}};
    ASSERT_EQ(content.Catalogs->Difficulties(),
              (std::vector<LevelDifficulty>{LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard}));
    for (LevelDifficulty difficulty : content.Catalogs->Difficulties()) {
        SCOPED_TRACE(std::string(game::ToString(difficulty)));
        const auto& keys = catalog.LevelsByDifficulty.at(difficulty);
        ASSERT_GE(keys.size(), 300u);
        const auto* collection = content.Storage->Collection(difficulty);
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->_levelsCountPerFile, 100);
        // Adding 99 before the division rounds up: 300 levels need 399 / 100 = 3 files, 301 need
        // 400 / 100 = 4, the last of them partly filled.
        EXPECT_EQ(collection->_levelsFiles.size(), static_cast<std::size_t>((collection->_levelsCount + 99) / 100));
        std::set<std::vector<std::uint8_t>> distinct;
        for (const game::LevelKey& key : keys) {
            const auto stored = content.Storage->GetLevel(key.IdInStorage, key.StorageDifficulty);
            ASSERT_TRUE(stored.has_value()) << key.ToString();
            EXPECT_EQ(stored->Id, key.IdInStorage);
            const auto level = game::ToLevelData(key, stored);
            ASSERT_TRUE(level.has_value()) << key.ToString();
            ASSERT_TRUE(GridSolver::IsValidSolution(level->TargetValues)) << key.ToString();
            levelgen::Board solution{};
            // A limit of two is enough to tell a unique puzzle from an ambiguous one without
            // counting further solutions. The solution found is then compared with the stored
            // target, because a unique answer could still differ from the one the game accepts.
            ASSERT_EQ(GridSolver::CountSolutions(level->RevealedByDefaultValues, 2, &solution), 1) << key.ToString();
            EXPECT_TRUE(std::equal(solution.begin(), solution.end(), level->TargetValues.begin())) << key.ToString();
            const int shown = Givens(level->RevealedByDefaultValues);
            // The grade is judged by the difficulty the level is stored under, taken from its key,
            // and not by the catalog list being walked.
            const auto [low, high] = givens.at(key.StorageDifficulty);
            EXPECT_TRUE(shown >= low && shown <= high) << key.ToString() << " shows " << shown;
            // The check works both ways: easy and medium puzzles must yield to single-candidate
            // steps, and a hard one must not, or it would be too easy for its grade.
            EXPECT_EQ(GridSolver::SolvableBySingles(level->RevealedByDefaultValues),
                      key.StorageDifficulty != LevelDifficulty::Hard)
                << key.ToString();
            distinct.insert(level->RevealedByDefaultValues);
        }
        // The set drops repeats, so equal sizes mean that no puzzle occurs twice within a
        // difficulty. Puzzles are compared by their revealed numbers; two different openings of
        // the same solved grid count as distinct.
        EXPECT_EQ(distinct.size(), keys.size());
    }
}

// Whether a solved grid is a relabelled, shuffled copy of the one pattern a player learns to
// spot: in every band its nine column segments hold only three distinct sets of numbers (a
// random grid has about 25 over its three bands), or, transposed, in every stack its row
// segments do.
bool IsShuffledPattern(const std::vector<std::uint8_t>& grid) {
    // Each segment of three cells becomes a bit mask, so the order of its numbers does not matter:
    // 1, 4, 7 and 4, 7, 1 both give bits 1, 4 and 7. In a valid grid a band has at least three
    // distinct sets, as nine numbers cannot be covered by fewer, so more than three rules the
    // pattern out.
    auto threeSetsPerBand = [&](bool transposed) {
        for (int band = 0; band < 3; ++band) {
            std::set<std::uint16_t> segments;
            for (int line = 0; line < 9; ++line) {
                std::uint16_t numbers = 0;
                for (int k = 0; k < 3; ++k) {
                    const int across = 3 * band + k;
                    const int cell = transposed ? across + 9 * line : line + 9 * across;
                    numbers = static_cast<std::uint16_t>(numbers | (1u << grid[static_cast<std::size_t>(cell)]));
                }
                segments.insert(numbers);
            }
            if (segments.size() > 3) return false;
        }
        return true;
    };
    return threeSetsPerBand(false) || threeSetsPerBand(true);
}

std::vector<std::uint8_t> GridOf(std::string_view digits) {
    std::vector<std::uint8_t> grid;
    for (char c : digits) grid.push_back(static_cast<std::uint8_t>(c - '0'));
    return grid;
}

TEST(ShippedLevels, ThePatternCheckKnowsTheShuffledCopiesFromOtherGrids) {
    // The transposed case needs the second orientation: in its first band, column 0 holds 1, 2, 3
    // and column 3 holds 2, 3, 4, so the plain pass finds too many sets. The last case guards
    // against a check that accepts everything.
    const struct {
        const char* name;
        std::string_view digits;
        bool patterned;
    } cases[] = {
        {"base pattern", "123456789456789123789123456234567891567891234891234567345678912678912345912345678", true},
        {"base pattern transposed", "147258369258369471369471582471582693582693714693714825714825936825936147936147258",
         true},
        {"bands, rows and columns shuffled, relabelled",
         "983264175175389462462571983721958634634127859859436721396742518518693247247815396", true},
        {"a grid of no such pattern",
         "534678912672195348198342567859761423426853791713924856961537284287419635345286179", false},
    };
    for (const auto& c : cases) {
        const auto grid = GridOf(c.digits);
        // The pattern check takes a solved grid for granted, so a mistyped digit string must fail
        // here and not as a puzzling verdict below.
        ASSERT_TRUE(GridSolver::IsValidSolution(grid)) << c.name;
        EXPECT_EQ(IsShuffledPattern(grid), c.patterned) << c.name;
    }
}

TEST(ShippedLevels, FewGridsAreShuffledCopiesOfOnePattern) {
    game::LevelsContent content = Content();
    ASSERT_TRUE(content.Storage);
    const auto catalog = game::CatalogsStorageDeserializer::Deserialize(*content.Catalogs);
    int grids = 0, patterned = 0;
    for (const auto& [difficulty, keys] : catalog.LevelsByDifficulty)
        for (const game::LevelKey& key : keys) {
            const auto level =
                game::ToLevelData(key, content.Storage->GetLevel(key.IdInStorage, key.StorageDifficulty));
            ASSERT_TRUE(level.has_value()) << key.ToString();
            ++grids;
            if (IsShuffledPattern(level->TargetValues)) ++patterned;
        }
    // The lower bound keeps the share below from passing on an empty or shrunken catalog.
    ASSERT_GE(grids, 900);
    // Multiplying both sides keeps the five percent limit in whole numbers: of 900 grids 45 may
    // follow the pattern, since 4500 <= 4500, while 46 would fail.
    EXPECT_LE(patterned * 100, grids * 5) << patterned << " of " << grids << " grids follow the one pattern";
}

TEST(ShippedLevels, TheBlocksNameOnlyOfferedDifficulties) {
    game::LevelsContent content = Content();
    ASSERT_TRUE(content.Blocks);
    ASSERT_GE(content.Blocks->Blocks().size(), 2u);
    const auto offered = content.Catalogs->Difficulties();
    for (const auto& block : content.Blocks->Blocks())
        for (LevelDifficulty d : block.Difficulties)
            EXPECT_NE(std::find(offered.begin(), offered.end(), d), offered.end());

    std::ifstream in(engine::Application::ContentPath() / "settings" / "LocalStorageConfig.json");
    // A missing or malformed file makes the parser throw, and so does an absent key in at(), which
    // fails the test without a separate check.
    const auto config = nlohmann::json::parse(in);
    const int backups = config.at("BackupsToKeep").get<int>();
    EXPECT_TRUE(backups >= 0 && backups < 10);
}

TEST(ShippedLevels, TheTutorialScriptFitsItsLevel) {
    game::LevelsContent content = Content();
    const game::TutorialSettings& tutorial = content.Tutorial;
    const auto stored =
        content.Storage->GetLevel(tutorial.TutorialLevelKey.IdInStorage, tutorial.TutorialLevelKey.StorageDifficulty);
    const auto level = game::ToLevelData(tutorial.TutorialLevelKey, stored);
    ASSERT_TRUE(level.has_value());
    // Maps column x and row y to the flat board, so x 4, y 2 becomes 4 + 18 = 22.
    auto index = [](game::Vector2Int cell) { return static_cast<std::size_t>(cell.x + 9 * cell.y); };
    std::set<std::size_t> filled;
    for (std::size_t i = 0; i < 81; ++i)
        if (level->RevealedByDefaultValues[i] != 0) filled.insert(i);
    for (game::Vector2Int cell : tutorial.AdditionalOpenNumbersPositions)
        EXPECT_TRUE(filled.insert(index(cell)).second);
    // The sizes are asserted before the loop below indexes the hand and the positions with a fixed
    // count of five.
    ASSERT_EQ(tutorial.OpponentHand.size(), 5u);
    ASSERT_EQ(tutorial.PlayerHand.size(), 5u);
    ASSERT_EQ(tutorial.OpponentMovePositions.size(), 5u);
    // The opponent's scripted tiles are right and land on open cells.
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t cell = index(tutorial.OpponentMovePositions[i]);
        EXPECT_EQ(level->TargetValues[cell], tutorial.OpponentHand[i]);
        EXPECT_TRUE(filled.insert(cell).second);
    }
    // Every scripted player number has an open cell of its own left.
    std::multiset<std::uint8_t> open;
    for (std::size_t i = 0; i < 81; ++i)
        if (!filled.contains(i)) open.insert(level->TargetValues[i]);
    for (std::uint8_t number : tutorial.PlayerHand) {
        const auto it = open.find(number);
        ASSERT_NE(it, open.end()) << int(number);
        open.erase(it);
    }
    EXPECT_GE(open.size(), 5u);  // the match goes on after the guided move
}

// Each guided drop puts a tile of the scripted hand on an open cell it is right for, one tile
// and one cell per drop, and shows a whole row, column or sector.
TEST(ShippedLevels, TheGuidedDropsFitTheLevelAndTheHand) {
    game::LevelsContent content = Content();
    const game::TutorialSettings& tutorial = content.Tutorial;
    const auto stored =
        content.Storage->GetLevel(tutorial.TutorialLevelKey.IdInStorage, tutorial.TutorialLevelKey.StorageDifficulty);
    const auto level = game::ToLevelData(tutorial.TutorialLevelKey, stored);
    ASSERT_TRUE(level.has_value());
    EXPECT_LE(tutorial.OpponentMovePositions.size(), tutorial.OpponentHand.size());

    const auto index = [](game::GridPosition cell) { return static_cast<std::size_t>(cell.X() + 9 * cell.Y()); };
    std::set<std::size_t> filled;
    for (std::size_t i = 0; i < 81; ++i)
        if (level->RevealedByDefaultValues[i] != 0) filled.insert(i);
    // These inserts ignore repeats, as the test above already checks for them. The opponent's
    // cells all count as filled from the start, so a guided drop may not target a cell the
    // opponent takes at any point in the script.
    for (game::Vector2Int cell : tutorial.AdditionalOpenNumbersPositions)
        filled.insert(static_cast<std::size_t>(cell.x + 9 * cell.y));
    for (game::Vector2Int cell : tutorial.OpponentMovePositions)
        filled.insert(static_cast<std::size_t>(cell.x + 9 * cell.y));

    // Every combination of the board: nine rows, nine columns, nine sectors.
    std::set<std::set<std::size_t>> combinations;
    for (int n = 0; n < 9; ++n) {
        std::set<std::size_t> row, column, sector;
        for (int k = 0; k < 9; ++k) {
            row.insert(static_cast<std::size_t>(k + 9 * n));
            column.insert(static_cast<std::size_t>(n + 9 * k));
            // Sector n is numbered row by row, and k walks its nine cells the same way: n 4, k 5
            // gives column 3 + 2 = 5 and row 3 + 1 = 4, hence cell 41.
            sector.insert(static_cast<std::size_t>((n % 3) * 3 + k % 3 + 9 * ((n / 3) * 3 + k / 3)));
        }
        combinations.insert(row);
        combinations.insert(column);
        combinations.insert(sector);
    }

    std::set<int> tiles;
    std::set<std::size_t> targets;
    const std::optional<game::MoveTutorialSettings>* steps[] = {
        &tutorial.FirstMoveTutorialSettings, &tutorial.SecondMoveTutorialSettings, &tutorial.ThirdMoveTutorialSettings};
    for (const auto* step : steps) {
        ASSERT_TRUE(step->has_value());
        const game::MoveTutorialSettings& settings = **step;
        // The tile is an index into the player's hand, not a number. Two tiles with the same
        // number are therefore different tiles, but one tile cannot serve two drops.
        const int tile = settings.NumberInHandIndex();
        ASSERT_TRUE(tile >= 0 && tile < static_cast<int>(tutorial.PlayerHand.size()));
        EXPECT_TRUE(tiles.insert(tile).second) << "tile " << tile << " is guided twice";
        const std::size_t target = index(settings.TargetNumberPosition());
        EXPECT_FALSE(filled.contains(target)) << "cell " << target << " is not open";
        EXPECT_TRUE(targets.insert(target).second) << "cell " << target << " is guided twice";
        EXPECT_EQ(level->TargetValues[target], tutorial.PlayerHand[static_cast<std::size_t>(tile)]) << target;
        // The conversion to an unsigned type turns a negative index into a huge one, so this
        // single comparison rejects both ends.
        EXPECT_LT(index(settings.TooltipPosition()), 81u);
        std::set<std::size_t> combination;
        for (game::GridPosition cell : settings.HighlightedCombination()) {
            ASSERT_LT(index(cell), 81u);
            combination.insert(index(cell));
        }
        // Sets compare by content, so the script may list the highlighted cells in any order, but
        // a missing or extra cell matches none of the 27 combinations.
        EXPECT_TRUE(combinations.contains(combination)) << "step of tile " << tile;
        EXPECT_TRUE(combination.contains(target)) << "the drop lies outside its combination";
    }
}

}  // namespace
