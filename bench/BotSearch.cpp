// The bot's exhaustive move search in its worst case, beside a straightforward scorer that
// copies the board for every candidate, places the tiles and rescans each tile's row, column
// and sector. Both run on the same positions in the same run; the summary prints both times
// and their ratio.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Score/MoveScoreCalculator.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

// Marks a tile that is not placed. Packed positions keep the column in the low byte and the row in
// the high byte, so the largest real one is 0x0808 and never equals this.
constexpr std::uint16_t Skip = 0xFFFF;
// Passed as both ends of the score range. Five tiles earn at most 10 points each, so no candidate
// reaches it, and the candidate closest to it is the one with the highest score.
constexpr int BestMoveScore = 0x7FFF;

// Builds a solved grid by formula: the start of each row moves by three, and by one more per band
// of three rows, so no number repeats in a row, column or sector. Column 2, row 4, shift 1 gives
// (12 + 1 + 2 + 1) % 9 + 1 = 8.
std::uint8_t SolutionAt(int column, int row, int shift) {
    return static_cast<std::uint8_t>((3 * row + row / 3 + column + shift) % 9 + 1);
}

// Five distinct numbers with all nine of their cells open: 10^5 candidates.
struct Position {
    // Cells are indexed as column + 9 * row, and 0 means the cell is open.
    std::array<std::uint8_t, 81> revealed{};
    std::array<std::uint8_t, 81> target{};
    std::vector<std::uint8_t> hand;
};

// The shift renames the numbers in the board and the hand together, so all four positions have the
// same 45 open cells under different numbers. The largest tile is 6 + 3 = 9; a fifth shift would
// put a 10 in the hand, which no cell holds.
std::vector<Position> WorstCasePositions() {
    std::vector<Position> positions;
    for (int shift = 0; shift < 4; ++shift) {
        Position p;
        p.hand = {static_cast<std::uint8_t>(1 + shift), static_cast<std::uint8_t>(3 + shift),
                  static_cast<std::uint8_t>(4 + shift), static_cast<std::uint8_t>(5 + shift),
                  static_cast<std::uint8_t>(6 + shift)};
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 9; ++column) {
                const int i = column + 9 * row;
                p.target[i] = SolutionAt(column, row, shift);
                bool inHand = false;
                for (std::uint8_t number : p.hand) inHand = inHand || number == p.target[i];
                p.revealed[i] = inHand ? 0 : p.target[i];
            }
        positions.push_back(p);
    }
    return positions;
}

game::GameGrid GridOf(const Position& p) {
    return game::GameGrid(game::Constants::Game::CellsCount, game::Constants::Game::SectorSize, p.revealed, p.target);
}

// The straightforward scorer and chooser.
class Reference {
public:
    // Lists for every tile the cells it may go to and multiplies the list lengths into the number
    // of candidates. With nine cells and Skip for each of five tiles that is 10^5.
    explicit Reference(const Position& p) : _hand(p.hand) {
        for (int i = 0; i < 81; ++i) {
            _board.target[i] = p.target[i];
            _board.filled[i] = p.revealed[i] == p.target[i];
        }
        // Skip comes first in every list, so candidate 0 places nothing. An empty slot, number 0,
        // keeps Skip alone and multiplies the count by one.
        _options.assign(_hand.size(), {Skip});
        // The loop order fixes how candidates are numbered. The earliest candidate wins a tie, so
        // changing the order can change the chosen moves, which SameChoices compares.
        for (std::size_t slot = 0; slot < _hand.size(); ++slot)
            for (int column = 0; column < 9; ++column)
                for (int row = 0; row < 9; ++row)
                    if (_hand[slot] != 0 && !_board.filled[column + 9 * row] &&
                        _board.target[column + 9 * row] == _hand[slot])
                        _options[slot].push_back(static_cast<std::uint16_t>(column | row << 8));
        _count = 1;
        for (const auto& list : _options) _count *= list.size();
    }

    // Returns the first candidate whose score lies in the range, or else the one nearest its
    // middle. Scores below 1 are passed over; if nothing scores, nearest stays 0 and the result is
    // an empty list. With BestMoveScore at both ends the early return never happens, so every
    // candidate is scored.
    std::vector<game::LetterMove> Closest(int min, int max) const {
        const float mid = static_cast<float>(min + max) * 0.5f;
        std::size_t nearest = 0;
        int nearestScore = std::numeric_limits<int>::max();
        for (std::size_t c = 0; c < _count; ++c) {
            const int score = Score(c);
            if (score < 1) continue;
            // The strict comparison keeps the earliest of equally near candidates.
            if (std::fabs(static_cast<float>(score) - mid) < std::fabs(static_cast<float>(nearestScore) - mid)) {
                nearest = c;
                nearestScore = score;
            }
            if (min <= score && score <= max) return Moves(c);
        }
        return Moves(nearest);
    }

    // Needs two passes because the bounds are shares of the best score, known only once every
    // candidate is scored. Unlike Closest, it does not pass over scores below 1.
    std::vector<game::LetterMove> WithinRange(float minPercentage, float maxPercentage) const {
        std::vector<int> scores(_count);
        int best = 0;
        for (std::size_t c = 0; c < _count; ++c) {
            scores[c] = Score(c);
            best = std::max(best, scores[c]);
        }
        // The bounds round inwards: a best of 21 with shares 0.25 and 0.5 gives 6 to 10.
        const int lo = static_cast<int>(std::ceil(static_cast<float>(best) * minPercentage));
        int hi = static_cast<int>(std::floor(static_cast<float>(best) * maxPercentage));
        // Rounding can cross the bounds on a low best score: 3 with 0.4 and 0.6 gives lo 2 and hi
        // 1, so the range becomes the single score 2.
        if (hi < lo) hi = lo;
        const float mid = static_cast<float>(lo + hi) * 0.5f;
        std::size_t nearest = 0;
        int nearestScore = std::numeric_limits<int>::max();
        for (std::size_t c = 0; c < _count; ++c) {
            if (lo <= scores[c] && scores[c] <= hi) return Moves(c);
            if (std::fabs(static_cast<float>(scores[c]) - mid) < std::fabs(static_cast<float>(nearestScore) - mid)) {
                nearest = c;
                nearestScore = scores[c];
            }
        }
        return Moves(nearest);
    }

private:
    struct Board {
        std::array<std::uint8_t, 81> target{};
        std::array<bool, 81> filled{};
    };

    // Reads the candidate number as digits, one per slot, each in the base of that slot's list
    // length, with the last slot changing fastest. With five lists of ten, candidate 12345 takes
    // option 1 for slot 0 and option 5 for slot 4. The fixed array limits a hand to eight slots.
    std::array<std::uint16_t, 8> Decode(std::size_t candidate) const {
        std::array<std::uint16_t, 8> positions{};
        for (std::size_t slot = _hand.size(); slot-- > 0;) {
            positions[slot] = _options[slot][candidate % _options[slot].size()];
            candidate /= _options[slot].size();
        }
        return positions;
    }

    // Plays the tiles in slot order on its own board, so a later tile can complete a line that an
    // earlier one helped to fill.
    int Score(std::size_t candidate) const {
        const auto positions = Decode(candidate);
        Board board = _board;  // a fresh copy of the board per candidate
        int score = 0;
        for (std::size_t slot = 0; slot < _hand.size(); ++slot) {
            if (positions[slot] == Skip) continue;
            const int column = positions[slot] & 0xFF, row = positions[slot] >> 8;
            const int i = column + 9 * row;
            // Two slots with the same number list the same cells; the second tile sent to a taken
            // cell scores nothing.
            if (board.filled[i]) continue;
            if (board.target[i] != _hand[slot]) {
                score -= 1;
                continue;
            }
            // Filled before the scan, so the tile counts towards its own row, column and sector.
            board.filled[i] = true;
            bool line = true, col = true, sector = true;
            for (int k = 0; k < 9; ++k) {
                line = line && board.filled[k + 9 * row];
                col = col && board.filled[column + 9 * k];
                // Walks the sector from its top left cell: for column 4, row 7, k = 5 reads column
                // 3 + 2 = 5, row 6 + 1 = 7.
                sector = sector && board.filled[(column / 3 * 3 + k % 3) + 9 * (row / 3 * 3 + k / 3)];
            }
            // One point for the tile and three for each unit it completes: a row and a sector
            // together give 1 + 3 * 2 = 7.
            score += 1 + 3 * (line + col + sector);
        }
        return score;
    }

    // Each move keeps the tile's slot in the hand, so skipped tiles leave gaps in the slot
    // numbers.
    std::vector<game::LetterMove> Moves(std::size_t candidate) const {
        const auto positions = Decode(candidate);
        std::vector<game::LetterMove> moves;
        for (std::size_t slot = 0; slot < _hand.size(); ++slot)
            if (positions[slot] != Skip)
                moves.push_back({_hand[slot], static_cast<int>(slot), game::GridPosition(positions[slot])});
        return moves;
    }

    std::vector<std::uint8_t> _hand;
    Board _board;
    std::vector<std::vector<std::uint16_t>> _options;
    std::size_t _count = 0;
};

// Takes the share range from the medium bot's data on the first position; the callers use it for
// all four.
std::pair<float, float> MediumRange() {
    const auto config = game::BalanceConfig::CreateDefault().BotsConfig.GetBotConfig(game::BotType::Medium);
    return game::BotData(config, GridOf(WorstCasePositions()[0])).MovePercentageRange();
}

// The bot's move as the match makes it: one copy of the board, then the search.
void BotBestMove(benchmark::State& state) {
    const auto positions = WorstCasePositions();
    std::vector<game::GameGrid> grids;
    for (const auto& p : positions) grids.push_back(GridOf(p));
    game::MoveScoreCalculator calculator(game::BalanceConfig::CreateDefault(), 9);
    std::size_t next = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        // The count covers the board copy, the search and the returned moves, but not the grids
        // built before the loop.
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const std::size_t i = next++ % grids.size();
        const game::GameGrid copy(grids[i]);
        auto moves = calculator.GetMovesForScore(copy, positions[i].hand, BestMoveScore, BestMoveScore);
        benchmark::DoNotOptimize(moves);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_move"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    // A fixed figure that follows from the positions, not a measurement; it has to change with
    // them.
    state.counters["candidates"] = 100000;
}

void ReferenceBestMove(benchmark::State& state) {
    const auto positions = WorstCasePositions();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t i = next++ % positions.size();
        // The option lists are rebuilt on every iteration, so their cost is part of the reference
        // time.
        auto moves = Reference(positions[i]).Closest(BestMoveScore, BestMoveScore);
        benchmark::DoNotOptimize(moves);
    }
}

void BotByStrength(benchmark::State& state) {
    const auto positions = WorstCasePositions();
    std::vector<game::GameGrid> grids;
    for (const auto& p : positions) grids.push_back(GridOf(p));
    game::MoveScoreCalculator calculator(game::BalanceConfig::CreateDefault(), 9);
    const auto [min, max] = MediumRange();
    std::size_t next = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        const std::size_t i = next++ % grids.size();
        const game::GameGrid copy(grids[i]);
        auto moves = calculator.GetMovesWithinScoreRange(copy, positions[i].hand, min, max);
        benchmark::DoNotOptimize(moves);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_move"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.counters["candidates"] = 100000;
}

void ReferenceByStrength(benchmark::State& state) {
    const auto positions = WorstCasePositions();
    const auto [min, max] = MediumRange();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t i = next++ % positions.size();
        auto moves = Reference(positions[i]).WithinRange(min, max);
        benchmark::DoNotOptimize(moves);
    }
}

BENCHMARK(BotBestMove)->Name("WorstCase/BestMove/Bot")->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceBestMove)->Name("WorstCase/BestMove/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BotByStrength)->Name("WorstCase/ByStrength/Bot")->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceByStrength)->Name("WorstCase/ByStrength/Reference")->Unit(benchmark::kMillisecond);

// Both searches must choose the same moves before their times mean anything.
bool SameChoices() {
    game::MoveScoreCalculator calculator(game::BalanceConfig::CreateDefault(), 9);
    const auto [min, max] = MediumRange();
    for (const auto& p : WorstCasePositions()) {
        const game::GameGrid grid = GridOf(p);
        const Reference reference(p);
        // Compares the move lists themselves, not their scores, so both searches must also settle
        // ties alike.
        if (calculator.GetMovesForScore(grid, p.hand, BestMoveScore, BestMoveScore) !=
                reference.Closest(BestMoveScore, BestMoveScore) ||
            calculator.GetMovesWithinScoreRange(grid, p.hand, min, max) != reference.WithinRange(min, max))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before any benchmark runs; a mismatch ends the program with code 1 and no timings.
    if (!SameChoices()) {
        std::fprintf(stderr, "The bot's search and the reference chose different moves.\n");
        return 1;
    }
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        std::printf("Worst case (five distinct numbers, nine open cells each: 100000 candidates):\n");
        for (const char* kind : {"BestMove", "ByStrength"}) {
            // These keys must match the names given at registration. A pair with either half
            // filtered out is skipped.
            const auto bot = reporter.times.find(std::string("WorstCase/") + kind + "/Bot");
            const auto reference = reporter.times.find(std::string("WorstCase/") + kind + "/Reference");
            if (bot == reporter.times.end() || reference == reporter.times.end()) continue;
            // Reference time over bot time: 100 ms against 2 ms prints 50.0x, and above 1 the bot
            // is faster.
            std::printf("  %-10s  bot %8.3f ms   reference %8.3f ms   ratio %6.1fx\n", kind, bot->second,
                        reference->second, reference->second / bot->second);
        }
    });
}
