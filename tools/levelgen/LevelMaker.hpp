#pragma once

// The level maker of the content generators: solved 9x9 grids with reveal masks whose puzzles have
// exactly one solution, graded by how many numbers are shown and by whether single-candidate steps
// alone solve them. Each set of levels the game can meet is made by a maker of its own seed, so
// the sets are the same on every run and share no puzzle.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>

#include "game/Game/Levels/LevelDifficulty.hpp"
#include "tools/levelgen/GridSolver.hpp"

namespace levelgen {

struct Grade {
    game::LevelDifficulty difficulty;
    int minGivens;
    int maxGivens;
    bool singlesOnly;  // every step a single candidate
};

// Keep in step with the content checks of the game's tests.
inline constexpr std::array<Grade, 3> Grades{{
    {game::LevelDifficulty::Easy, 38, 42, true},
    {game::LevelDifficulty::Medium, 31, 35, true},
    {game::LevelDifficulty::Hard, 25, 29, false},
}};

inline const Grade& GradeOf(game::LevelDifficulty difficulty) {
    for (const Grade& grade : Grades)
        if (grade.difficulty == difficulty) return grade;
    throw std::invalid_argument("no grade of that difficulty");
}

struct Level {
    Board solution;
    Board puzzle;
};

class LevelMaker {
public:
    explicit LevelMaker(std::uint32_t seed) : rng_(seed) {}

    Level Make(const Grade& grade) {
        for (;;) {
            const Board solution = SolvedGrid();
            const Board puzzle = Puzzle(solution, grade);
            const int givens = Givens(puzzle);
            if (givens < grade.minGivens || givens > grade.maxGivens) continue;
            if (GridSolver::CountSolutions(puzzle) != 1) continue;
            // The hardest grade is the one the easier steps do not finish.
            if (!grade.singlesOnly && GridSolver::SolvableBySingles(puzzle)) continue;
            return {solution, puzzle};
        }
    }

    static int Givens(const Board& b) {
        return static_cast<int>(std::count_if(b.begin(), b.end(), [](std::uint8_t v) { return v != 0; }));
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // The row, column and sector of a cell, as indexes of the per-unit masks of placed numbers.
    static std::array<std::size_t, 3> UnitsOf(int cell) {
        return {static_cast<std::size_t>(cell / 9), static_cast<std::size_t>(9 + cell % 9),
                static_cast<std::size_t>(18 + (cell % 9) / 3 + 3 * (cell / 27))};
    }

    // A solved grid found by a depth-first search over all valid grids: the cell with the fewest
    // candidates first, its candidates in random order, backing up on a dead end. Any valid grid
    // can come out, so grids share no pattern beyond the rules.
    bool Fill(Board& board, std::array<std::uint16_t, 27>& used) {
        int best = -1, bestCount = 10;
        std::uint16_t bestCandidates = 0;
        for (int i = 0; i < 81; ++i) {
            if (board[static_cast<std::size_t>(i)] != 0) continue;
            const auto [row, column, sector] = UnitsOf(i);
            const auto candidates = static_cast<std::uint16_t>(~(used[row] | used[column] | used[sector]) & 0x3FE);
            const int n = std::popcount(candidates);
            if (n < bestCount) {
                best = i;
                bestCount = n;
                bestCandidates = candidates;
                if (n <= 1) break;
            }
        }
        if (best < 0) return true;
        std::array<int, 9> order{};
        int count = 0;
        for (int v = 1; v <= 9; ++v)
            if (bestCandidates & (1u << v)) order[static_cast<std::size_t>(count++)] = v;
        std::shuffle(order.begin(), order.begin() + count, rng_);
        for (int k = 0; k < count; ++k) {
            const int v = order[static_cast<std::size_t>(k)];
            board[static_cast<std::size_t>(best)] = static_cast<std::uint8_t>(v);
            for (std::size_t unit : UnitsOf(best)) used[unit] = static_cast<std::uint16_t>(used[unit] | (1u << v));
            if (Fill(board, used)) return true;
            for (std::size_t unit : UnitsOf(best)) used[unit] = static_cast<std::uint16_t>(used[unit] & ~(1u << v));
        }
        board[static_cast<std::size_t>(best)] = 0;
        return false;
    }

    Board SolvedGrid() {
        Board board{};
        std::array<std::uint16_t, 27> used{};  // numbers placed per row, column and sector
        if (!Fill(board, used) || !GridSolver::IsValidSolution(board)) throw std::runtime_error("no solved grid found");
        return board;
    }

    static bool Acceptable(const Board& puzzle, const Grade& grade) {
        return grade.singlesOnly ? GridSolver::SolvableBySingles(puzzle) : GridSolver::CountSolutions(puzzle) == 1;
    }

    // Hides numbers one by one in random order while the puzzle stays of its grade, down to a
    // shown count drawn from the grade's range.
    Board Puzzle(const Board& solution, const Grade& grade) {
        const int target = grade.minGivens + Pick(grade.maxGivens - grade.minGivens + 1);
        Board puzzle = solution;
        std::array<int, 81> cells{};
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), rng_);
        for (int cell : cells) {
            if (Givens(puzzle) <= target) break;
            const std::uint8_t kept = puzzle[static_cast<std::size_t>(cell)];
            puzzle[static_cast<std::size_t>(cell)] = 0;
            if (!Acceptable(puzzle, grade)) puzzle[static_cast<std::size_t>(cell)] = kept;
        }
        return puzzle;
    }

    std::mt19937 rng_;
};

// The seeds of the level sets: one a set, never shared.
namespace seeds {
inline constexpr std::uint32_t Catalogs = 20261226;
inline constexpr std::uint32_t Daily = 20270101;
inline constexpr std::uint32_t MapEvent = 20270202;
inline constexpr std::uint32_t PreparationEvent = 20270303;
inline constexpr std::uint32_t PostcardEvent = 20270404;
// The climb that lays out the guided match's script.
inline constexpr std::uint32_t Tutorial = 20270505;
}  // namespace seeds

}  // namespace levelgen
