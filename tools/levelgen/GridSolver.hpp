/*
 * Each unit, meaning a row, column or sector, keeps a bit mask of the numbers placed in it, so a
 * cell's candidates come from three lookups. Loading a puzzle fills these masks and rejects
 * clashing givens. After that, either a backtracking search counts solutions up to a limit, or
 * repeated forced placements test whether the puzzle needs no guessing. The full-grid check works
 * without the masks, straight from the cells.
 */
#pragma once

// A 9x9 number-grid solver for the level generator and the content checks: every row, column
// and 3x3 sector holds 1-9 once. Cells are indexed column + 9 * row; 0 is an empty cell.

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace levelgen {

using Board = std::array<std::uint8_t, 81>;

class GridSolver {
public:
    // Whether `board` is a complete grid whose rows, columns and sectors each hold 1-9 once.
    static bool IsValidSolution(std::span<const std::uint8_t> board) {
        if (board.size() != 81) return false;
        // Nine values in 1-9 with no repeat must be all nine, so no separate check for missing
        // numbers is needed.
        for (int unit = 0; unit < 27; ++unit) {
            std::uint16_t seen = 0;
            for (int k = 0; k < 9; ++k) {
                const int v = board[static_cast<std::size_t>(CellOf(unit, k))];
                if (v < 1 || v > 9 || (seen & (1u << v))) return false;
                seen = static_cast<std::uint16_t>(seen | (1u << v));
            }
        }
        return true;
    }

    // How many solutions the puzzle has, counting no further than `limit`. Givens that break a
    // rule give 0.
    static int CountSolutions(std::span<const std::uint8_t> puzzle, int limit = 2, Board* first = nullptr) {
        // `first` is written only when a solution is found, so it keeps its old contents when the
        // result is 0.
        State s;
        if (!s.Load(puzzle)) return 0;
        int count = 0;
        Search(s, limit, count, first);
        return count;
    }

    // Whether naked and hidden singles alone fill the grid: the easier grades.
    static bool SolvableBySingles(std::span<const std::uint8_t> puzzle) {
        State s;
        if (!s.Load(puzzle)) return false;
        // Each repeated pass has filled at least one cell, so the loop ends. Every placement is
        // forced, so a grid filled this way is also the puzzle's only solution.
        for (bool progress = true; progress;) {
            progress = false;
            for (int i = 0; i < 81; ++i) {
                if (s.cells[i] != 0) continue;
                const std::uint16_t c = s.Candidates(i);
                // An empty cell with no candidate left is a contradiction.
                if (c == 0) return false;
                if (std::popcount(c) == 1) {
                    s.Place(i, std::countr_zero(c));
                    progress = true;
                }
            }
            for (int unit = 0; unit < 27; ++unit) {
                for (int v = 1; v <= 9; ++v) {
                    int where = -1, places = 0;
                    bool placed = false;
                    for (int k = 0; k < 9; ++k) {
                        const int i = CellOf(unit, k);
                        // Candidates are read afresh here because placements earlier in the same
                        // pass change them.
                        if (s.cells[i] == v) placed = true;
                        else if (s.cells[i] == 0 && (s.Candidates(i) & (1u << v))) {
                            ++places;
                            where = i;
                        }
                    }
                    if (!placed && places == 1) {
                        s.Place(where, v);
                        progress = true;
                    }
                }
            }
        }
        for (int i = 0; i < 81; ++i)
            if (s.cells[i] == 0) return false;
        return true;
    }

    // Unit u: rows 0-8, columns 9-17, sectors 18-26; k-th cell of it.
    static int CellOf(int unit, int k) {
        if (unit < 9) return k + 9 * unit;
        if (unit < 18) return (unit - 9) + 9 * k;
        // For example unit 22, k 5: sector 4 starts at column 3, row 3, and the cell is column 5,
        // row 4, index 41.
        const int sector = unit - 18;
        return (sector % 3) * 3 + k % 3 + 9 * ((sector / 3) * 3 + k / 3);
    }

private:
    struct State {
        std::array<std::uint8_t, 81> cells{};
        std::array<std::uint16_t, 9> rows{}, columns{}, sectors{};

        static int Sector(int i) { return (i % 9) / 3 + 3 * ((i / 9) / 3); }
        std::uint16_t Candidates(int i) const {
            // Bit v stands for number v; 0x3FE keeps bits 1-9 and drops bit 0 and the high bits
            // set by the inversion.
            return static_cast<std::uint16_t>(~(rows[i / 9] | columns[i % 9] | sectors[Sector(i)]) & 0x3FE);
        }
        // Expects an empty cell and a `v` among its candidates; nothing is checked here.
        void Place(int i, int v) {
            cells[i] = static_cast<std::uint8_t>(v);
            const auto bit = static_cast<std::uint16_t>(1u << v);
            rows[i / 9] |= bit;
            columns[i % 9] |= bit;
            sectors[Sector(i)] |= bit;
        }
        // Clearing the bits is right only because `v` stands once in each of the three units.
        void Remove(int i, int v) {
            cells[i] = 0;
            const auto mask = static_cast<std::uint16_t>(~(1u << v));
            rows[i / 9] &= mask;
            columns[i % 9] &= mask;
            sectors[Sector(i)] &= mask;
        }
        // Expects a fresh state. Each given is tested against those before it, so a duplicate
        // fails at its second appearance.
        [[nodiscard]] bool Load(std::span<const std::uint8_t> puzzle) {
            if (puzzle.size() != 81) return false;
            for (int i = 0; i < 81; ++i) {
                const int v = puzzle[static_cast<std::size_t>(i)];
                if (v == 0) continue;
                if (v > 9 || !(Candidates(i) & (1u << v))) return false;
                Place(i, v);
            }
            return true;
        }
    };

    static void Search(State& s, int limit, int& count, Board* first) {
        // Branching on the cell with the fewest candidates keeps the tree small; 10 is above any
        // possible count.
        int best = -1, bestCount = 10;
        for (int i = 0; i < 81; ++i) {
            if (s.cells[i] != 0) continue;
            const int n = std::popcount(s.Candidates(i));
            if (n < bestCount) {
                best = i;
                bestCount = n;
                // With no candidates the loop below does not run, and the caller tries its next
                // number.
                if (n <= 1) break;
            }
        }
        if (best < 0) {
            if (count == 0 && first) *first = s.cells;
            ++count;
            return;
        }
        // `c` is a copy, unaffected by the placements below; c & (c - 1) drops the lowest bit, so
        // candidates {1, 4} give 1, then 4.
        for (std::uint16_t c = s.Candidates(best); c != 0 && count < limit;
             c = static_cast<std::uint16_t>(c & (c - 1))) {
            const int v = std::countr_zero(c);
            s.Place(best, v);
            Search(s, limit, count, first);
            // Undone even after a solution, so the caller gets its state back unchanged.
            s.Remove(best, v);
        }
    }
};

}  // namespace levelgen
