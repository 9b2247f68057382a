// The bot's search against a plain reading of the rules, on seeded random positions: every
// candidate enumerated and scored on its own copy of the board, then chosen by the band rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Bot/MoveCombinationsFinder.hpp"
#include "game/Game/Score/MoveScoreCalculator.hpp"
#include "game/tests/MatchFixture.hpp"

namespace {

using game::LetterMove;
using gametest::Board;

// Marks a hand slot that lays no tile. Cells are encoded with the column in the low byte and the
// row in the high one, so the largest is 0x0808 and none can equal this.
constexpr std::uint16_t Skip = 0xFFFF;

// A random valid board: the solution with its digits, rows within bands, bands, columns within
// stacks and stacks shuffled, and perhaps transposed.
Board RandomSolution(std::mt19937& random) {
    // Renames the digits: a solution digit d becomes digits[d - 1]. Renaming, like the shuffles
    // below, keeps every row, column and sector complete.
    std::array<int, 9> digits{};
    std::iota(digits.begin(), digits.end(), 1);
    std::shuffle(digits.begin(), digits.end(), random);
    // Gives an order of the nine lines in which each group of three stays together. If the first
    // group drawn is 2 with inner order 1, 0, 2, the first lines are 7, 6, 8. Mixing lines across
    // groups would break the sectors.
    auto order = [&] {
        std::array<int, 3> groups{0, 1, 2};
        std::shuffle(groups.begin(), groups.end(), random);
        std::array<int, 9> lines{};
        for (int g = 0; g < 3; ++g) {
            std::array<int, 3> inner{0, 1, 2};
            std::shuffle(inner.begin(), inner.end(), random);
            for (int i = 0; i < 3; ++i) lines[3 * g + i] = 3 * groups[g] + inner[i];
        }
        return lines;
    };
    const auto rows = order();
    const auto columns = order();
    const bool transpose = random() % 2 == 0;
    Board board{};
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) {
            // Transposing swaps which shuffled list picks the row and which the column; sectors
            // stay whole because both lists keep their groups.
            const int r = transpose ? columns[column] : rows[row];
            const int c = transpose ? rows[row] : columns[column];
            board[column + 9 * row] = static_cast<std::uint8_t>(digits[gametest::SolutionAt(c, r) - 1]);
        }
    return board;
}

// The rules written out plainly.
struct Reference {
    // The caller sets target, filled and hand, and then runs Enumerate() before asking for moves.
    // Cells are indexed as column + 9 * row.
    Board target{};
    std::array<bool, 81> filled{};
    // One number per slot, with 0 for an empty slot.
    std::vector<std::uint8_t> hand;
    // For each slot, Skip followed by the open cells that want its number.
    std::vector<std::vector<std::uint16_t>> options;
    // Each candidate holds one encoded cell or Skip per slot, and scores runs parallel to it by
    // index.
    std::vector<std::vector<std::uint16_t>> candidates;
    std::vector<int> scores;

    // For example 0x0302 is column 2, row 3, and gives 29. Skip must be filtered out first, as it
    // would give 2550, far beyond the 81 cells.
    static int Index(std::uint16_t encoded) { return (encoded & 0xFF) + 9 * (encoded >> 8); }

    // Tiles are laid in slot order on one copy, so an earlier tile can help a later one complete a
    // line.
    int Score(const std::vector<std::uint16_t>& positions) const {
        std::array<bool, 81> cells = filled;  // a copy of the board per candidate
        int score = 0;
        for (std::size_t slot = 0; slot < positions.size(); ++slot) {
            if (positions[slot] == Skip) continue;
            const int i = Index(positions[slot]);
            // Two slots with the same number may name the same cell; the second then neither gains
            // nor loses.
            if (cells[i]) continue;
            // A wrong number costs a point and leaves the cell open. Enumerate() offers matching
            // cells only, so its own candidates do not come this way.
            if (target[i] != hand[slot]) {
                score -= 1;
                continue;
            }
            // Filled before the lines are checked, because the tile itself counts towards
            // completing them.
            cells[i] = true;
            const int column = positions[slot] & 0xFF, row = positions[slot] >> 8;
            bool line = true, col = true, sector = true;
            for (int k = 0; k < 9; ++k) {
                line = line && cells[k + 9 * row];
                col = col && cells[column + 9 * k];
                // For column 5, row 7 the sector starts at column 3, row 6, and k = 5 lands on the
                // cell itself.
                sector = sector && cells[(column / 3 * 3 + k % 3) + 9 * (row / 3 * 3 + k / 3)];
            }
            // One point for the tile and three for each line completed, so a single tile brings 1
            // to 10.
            score += 1 + 3 * (line + col + sector);
        }
        return score;
    }

    // Builds every combination of the slots' options. Run it once per position: options starts
    // afresh, but candidates and scores would be appended again.
    void Enumerate() {
        // Starting each list with Skip lets any slot pass and keeps the lists from being empty, so
        // the modulo below never divides by zero.
        options.assign(hand.size(), {Skip});
        for (std::size_t slot = 0; slot < hand.size(); ++slot) {
            if (hand[slot] == 0) continue;
            // Columns outside, rows inside: this order matters, since ties go to the earlier
            // candidate and the finder's list is compared entry by entry.
            for (int column = 0; column < 9; ++column)
                for (int row = 0; row < 9; ++row)
                    if (!filled[column + 9 * row] && target[column + 9 * row] == hand[slot])
                        options[slot].push_back(static_cast<std::uint16_t>(column | row << 8));
        }
        std::size_t count = 1;
        for (const auto& list : options) count *= list.size();
        for (std::size_t c = 0; c < count; ++c) {
            std::vector<std::uint16_t> positions(hand.size());
            std::size_t rest = c;
            // Reads c as a number with one digit per slot, the last slot changing fastest. With
            // lists of 2 and 3 options, c = 4 picks option 1 in both. Candidate 0 skips every slot
            // and scores 0.
            for (std::size_t slot = hand.size(); slot-- > 0;) {
                positions[slot] = options[slot][rest % options[slot].size()];
                rest /= options[slot].size();
            }
            scores.push_back(Score(positions));
            candidates.push_back(std::move(positions));
        }
    }

    // Skipped slots are left out, but the others keep their index in the hand. An empty result
    // means passing.
    std::vector<LetterMove> Moves(std::size_t candidate) const {
        std::vector<LetterMove> moves;
        for (std::size_t slot = 0; slot < hand.size(); ++slot)
            if (candidates[candidate][slot] != Skip)
                moves.push_back({hand[slot], static_cast<int>(slot), game::GridPosition(candidates[candidate][slot])});
        return moves;
    }

    // Returns the first candidate inside the band, or else the one nearest its middle. Scores
    // below 1 are passed over, so when nothing scores the result is candidate 0, an empty move.
    std::vector<LetterMove> Closest(int min, int max) const {
        const float mid = static_cast<float>(min + max) * 0.5f;
        std::size_t nearest = 0;
        int nearestScore = std::numeric_limits<int>::max();
        for (std::size_t c = 0; c < scores.size(); ++c) {
            const int score = scores[c];
            if (score < 1) continue;
            // Strictly less, so of two equally near scores the earlier one stays.
            if (std::fabs(static_cast<float>(score) - mid) < std::fabs(static_cast<float>(nearestScore) - mid)) {
                nearest = c;
                nearestScore = score;
            }
            // The first hit wins even if a later one is nearer the middle: in a band of 3 to 6, a
            // 3 listed first beats a 4.
            if (min <= score && score <= max) return Moves(c);
        }
        return Moves(nearest);
    }

    // The band is a share of the best score. Unlike Closest() this counts scores of 0, so a band
    // starting at 0 returns candidate 0 at once.
    std::vector<LetterMove> WithinRange(float minPercentage, float maxPercentage) const {
        const int best = std::max(0, *std::max_element(scores.begin(), scores.end()));
        const float low = static_cast<float>(best) * minPercentage;
        const float high = static_cast<float>(best) * maxPercentage;
        // Rounds inwards: a best of 14 with 0.3 to 0.5 gives 4.2 to 7, thus 5 to 7.
        const int lo = static_cast<int>(std::ceil(low));
        int hi = static_cast<int>(std::floor(high));
        // Rounding can cross the ends: a best of 7 with 0.5 to 0.55 gives 4 and 3, and the band
        // becomes just 4. This also covers a minimum percentage above the maximum.
        if (hi < lo) hi = lo;
        const float mid = static_cast<float>(lo + hi) * 0.5f;
        std::size_t nearest = 0;
        int nearestScore = std::numeric_limits<int>::max();
        for (std::size_t c = 0; c < scores.size(); ++c) {
            const int score = scores[c];
            if (lo <= score && score <= hi) return Moves(c);
            if (std::fabs(static_cast<float>(score) - mid) < std::fabs(static_cast<float>(nearestScore) - mid)) {
                nearest = c;
                nearestScore = score;
            }
        }
        return Moves(nearest);
    }
};

// Computes how many candidates Enumerate() would build without building them, counting Skip as one
// option per slot.
std::size_t CandidateCount(const Reference& r) {
    std::size_t count = 1;
    for (std::size_t slot = 0; slot < r.hand.size(); ++slot) {
        std::size_t options = 1;
        if (r.hand[slot] != 0)
            for (int i = 0; i < 81; ++i) options += (!r.filled[i] && r.target[i] == r.hand[slot]) ? 1 : 0;
        count *= options;
    }
    return count;
}

// The same position twice: as the grid the game searches and as the data for the plain rules.
struct Position {
    game::GameGrid grid;
    Reference reference;
};

Position RandomPosition(std::mt19937& random, bool worstCase) {
    Reference r;
    r.target = RandomSolution(random);
    Board revealed = r.target;
    if (worstCase) {
        // Five distinct numbers with all nine of their cells open, and a few more open cells.
        std::array<std::uint8_t, 9> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(numbers.begin(), numbers.end(), random);
        // Nine open cells plus Skip make ten options per slot, so five slots give 100000
        // candidates.
        r.hand.assign(numbers.begin(), numbers.begin() + 5);
        for (int i = 0; i < 81; ++i)
            if (std::find(r.hand.begin(), r.hand.end(), r.target[i]) != r.hand.end() || random() % 5 == 0)
                revealed[i] = 0;
    } else {
        const int openPercent = 5 + static_cast<int>(random() % 70);
        for (int i = 0; i < 81; ++i)
            if (static_cast<int>(random() % 100) < openPercent) revealed[i] = 0;
        // Some revealed cells show a wrong number: they start open too.
        for (int k = 0; k < 3; ++k)
            if (random() % 4 == 0) revealed[random() % 81] = static_cast<std::uint8_t>(1 + random() % 9);
        const std::size_t handSize = 3 + random() % 4;  // 3 to 6 slots
        for (std::size_t slot = 0; slot < handSize; ++slot)
            r.hand.push_back(random() % 6 == 0 ? 0 : static_cast<std::uint8_t>(1 + random() % 9));
    }
    // The target has no zeros, so blank cells and wrongly revealed ones both count as open.
    for (int i = 0; i < 81; ++i) r.filled[i] = revealed[i] == r.target[i];
    // Keep the plain enumeration quick: drop slots while there are too many candidates.
    for (std::size_t slot = r.hand.size(); !worstCase && CandidateCount(r) > 20000 && slot-- > 0;) r.hand[slot] = 0;
    // Must follow the trimming of the hand and the filling of the cells, as it reads both.
    r.Enumerate();
    game::GameGrid grid(game::Constants::Game::CellsCount, game::Constants::Game::SectorSize, revealed, r.target);
    return {std::move(grid), std::move(r)};
}

TEST(BotSearchReference, ChoosesExactlyWhatThePlainRulesChoose) {
    // A fixed seed repeats the same positions on every run with the same standard library; how
    // std::shuffle uses the generator is left to each library.
    std::mt19937 random(20240611);
    game::MoveScoreCalculator calculator(game::BalanceConfig::CreateDefault(), 9);
    const auto bots = game::BalanceConfig::CreateDefault().BotsConfig;
    const game::GameGrid board = gametest::GridWithOpenCells({});
    std::vector<std::pair<float, float>> ranges;
    for (const game::BotType type : {game::BotType::Easy, game::BotType::Medium, game::BotType::Hard})
        ranges.push_back(game::BotData(bots.GetBotConfig(type), board).MovePercentageRange());
    // The custom type is tried as well, so its percentages go through the same comparison as the
    // three configured bots.
    ranges.push_back(game::BotData({game::BotType::Custom, 0, 0}, board).MovePercentageRange());

    std::size_t candidates = 0;
    for (int round = 0; round < 300; ++round) {
        // Only the first two rounds take the worst case, which skips the limit of 20000
        // candidates.
        Position p = RandomPosition(random, round < 2);
        const Reference& r = p.reference;
        candidates += r.scores.size();
        SCOPED_TRACE("round " + std::to_string(round));

        // No hand can reach this band at ten points a tile at most, so the nearest rule amounts to
        // the first candidate with the highest score.
        EXPECT_EQ(calculator.GetMovesForScore(p.grid, r.hand, 0x7FFF, 0x7FFF), r.Closest(0x7FFF, 0x7FFF));
        for (const auto& [min, max] : ranges)
            EXPECT_EQ(calculator.GetMovesWithinScoreRange(p.grid, r.hand, min, max), r.WithinRange(min, max));

        // Other bands and percentages, where ties and the nearest rule come up more often.
        const int min = static_cast<int>(random() % 12);
        // From min - 1 to min + 2. When max is below min no score fits, and the nearest rule alone
        // decides.
        const int max = min + static_cast<int>(random() % 4) - 1;
        EXPECT_EQ(calculator.GetMovesForScore(p.grid, r.hand, min, max), r.Closest(min, max)) << min << " " << max;
        // Drawn independently, so the minimum may exceed the maximum.
        const float minPercentage = static_cast<float>(random() % 101) / 100.0f;
        const float maxPercentage = static_cast<float>(random() % 101) / 100.0f;
        EXPECT_EQ(calculator.GetMovesWithinScoreRange(p.grid, r.hand, minPercentage, maxPercentage),
                  r.WithinRange(minPercentage, maxPercentage))
            << minPercentage << " " << maxPercentage;

        // The search reads the board and leaves it as it was.
        for (int i = 0; i < 81; ++i) ASSERT_EQ(p.grid.Item(i % 9, i / 9).IsFilled(), r.filled[i]);
    }
    // The two worst rounds bring 200000; the other 298 must supply the rest.
    EXPECT_GT(candidates, 300000u);  // the rounds did search something
}

// Checks the list behind the choice, including its order, so a mismatch here points at the
// enumeration or the scoring and not at the band rules.
TEST(BotSearchReference, TheListedCandidatesAndTheirScoresMatchThePlainRules) {
    std::mt19937 random(7);
    game::MoveScoreCalculator calculator(game::BalanceConfig::CreateDefault(), 9);
    for (int round = 0; round < 40; ++round) {
        Position p = RandomPosition(random, false);
        const Reference& r = p.reference;
        SCOPED_TRACE("round " + std::to_string(round));
        const auto table = game::MoveCombinationsFinder{}.Find(p.grid, r.hand, true);
        ASSERT_EQ(static_cast<std::size_t>(table.CandidatesCount()), r.candidates.size());
        // Visits the first 64 candidates one by one and then takes growing strides, 2 at index 64
        // and 101 at 6400, to keep long lists quick.
        for (std::size_t c = 0; c < r.candidates.size(); c += 1 + c / 64) {
            const auto candidate = table.Candidate(static_cast<int>(c));
            ASSERT_EQ(std::vector<std::uint16_t>(candidate.begin(), candidate.end()), r.candidates[c]);
            ASSERT_EQ(calculator.ScoreCalculator().GetScore(p.grid, r.hand, candidate), r.scores[c]);
        }
    }
}

}  // namespace
