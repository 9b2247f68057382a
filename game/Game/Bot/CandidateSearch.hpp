#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/Game/Bot/MoveCombinationsFinder.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Score/ScoreCalculator.hpp"

namespace game {

// Scores every candidate of a hand in enumeration order without listing them.
//
// The bot may face 100,000 candidates within one user move, so scoring each on a board of its
// own would be far too slow. The search keeps its own copy of the board's filled flags and of
// the open cells left in every row, column and sector, and walks the candidates as an
// odometer: moving on undoes and re-applies only the slots whose option changed, a unit is
// complete exactly when its open count reaches 0, and the fastest slot is scored without
// being placed at all. Nothing is allocated after construction. The scores are those of
// `ScoreCalculator::GetScore(grid, letters, positions)` for the same candidate.
class CandidateSearch {
public:
    CandidateSearch(const GameGrid& grid, std::span<const std::uint8_t> letters, const MoveCombinationsFinder& finder,
                    ScoreCalculator& scoreCalculator);

    std::uint64_t CandidatesCount() const { return _candidatesCount; }

    // Calls visit(candidateIndex, score) for every candidate in order until it returns true.
    template <class Visit>
    void ForEach(Visit&& visit);

    // The played slots of a candidate, in ascending slot order.
    std::vector<LetterMove> BuildMoves(std::uint64_t candidate) const;

private:
    struct Option {
        std::int32_t cell;  // index into the flags, -1 when the slot is not played
        std::uint16_t encoded;
        std::int32_t units[3];  // its row, column and sector counters
        int points;             // a correct tile's own points there
    };

    void Apply(std::size_t slot);
    void Undo(std::size_t slot);

    std::vector<std::uint8_t> _letters;
    std::vector<Option> _options;       // every slot's options, slot after slot
    std::vector<std::size_t> _first;    // per slot: its first option
    std::vector<std::size_t> _count;    // per slot: its number of options
    std::vector<std::int32_t> _filled;  // per cell (not a byte type, which would alias everything)
    std::vector<int> _open;             // per unit: rows, then columns, then sectors
    std::vector<std::size_t> _digit;    // the current candidate's option per slot
    std::vector<int> _prefix;           // the points of the slots before each slot
    std::vector<std::uint8_t> _marked;  // per slot: whether it filled its cell
    int _comboScore;
    std::uint64_t _candidatesCount = 0;
};

inline void CandidateSearch::Apply(std::size_t slot) {
    const Option& option = _options[_first[slot] + _digit[slot]];
    int score = _prefix[slot];
    std::uint8_t marked = 0;
    if (option.cell >= 0 && !_filled[static_cast<std::size_t>(option.cell)]) {
        _filled[static_cast<std::size_t>(option.cell)] = 1;
        marked = 1;
        const int completed = (--_open[static_cast<std::size_t>(option.units[0])] == 0 ? 1 : 0) +
                              (--_open[static_cast<std::size_t>(option.units[1])] == 0 ? 1 : 0) +
                              (--_open[static_cast<std::size_t>(option.units[2])] == 0 ? 1 : 0);
        score += option.points + _comboScore * completed;
    }
    _marked[slot] = marked;
    _prefix[slot + 1] = score;
}

inline void CandidateSearch::Undo(std::size_t slot) {
    if (!_marked[slot]) return;
    const Option& option = _options[_first[slot] + _digit[slot]];
    _filled[static_cast<std::size_t>(option.cell)] = 0;
    ++_open[static_cast<std::size_t>(option.units[0])];
    ++_open[static_cast<std::size_t>(option.units[1])];
    ++_open[static_cast<std::size_t>(option.units[2])];
    _marked[slot] = 0;
}

template <class Visit>
void CandidateSearch::ForEach(Visit&& visit) {
    if (_candidatesCount == 0) return;
    const std::size_t slots = _letters.size();
    if (slots == 0) {
        visit(std::uint64_t{0}, 0);
        return;
    }
    // The last slot turns fastest. Its tile is scored without being placed: it fills nothing
    // that a later slot could see, and a unit it joins is complete exactly when its cell is
    // that unit's last open one.
    const std::size_t last = slots - 1;
    for (std::size_t i = 0; i < last; ++i) {
        _digit[i] = 0;
        Apply(i);
    }
    const Option* const lastOptions = _options.data() + _first[last];
    const std::size_t lastCount = _count[last];
    const std::int32_t* const filled = _filled.data();
    const int* const open = _open.data();
    const int comboScore = _comboScore;

    std::uint64_t candidate = 0;
    for (;;) {
        const int before = _prefix[last];
        for (std::size_t k = 0; k < lastCount; ++k, ++candidate) {
            const Option& option = lastOptions[k];
            int score = before;
            if (option.cell >= 0 && !filled[option.cell]) {
                const int completed = (open[option.units[0]] == 1 ? 1 : 0) + (open[option.units[1]] == 1 ? 1 : 0) +
                                      (open[option.units[2]] == 1 ? 1 : 0);
                score += option.points + comboScore * completed;
            }
            if (visit(candidate, score)) {
                for (std::size_t i = last; i-- > 0;) Undo(i);
                return;
            }
        }
        if (candidate >= _candidatesCount) break;
        // The next combination of the other slots, in mixed radix: only the slots from the
        // highest one that changed are redone.
        std::size_t slot = last - 1;
        Undo(slot);
        while (++_digit[slot] == _count[slot]) {
            _digit[slot] = 0;
            --slot;
            Undo(slot);
        }
        for (std::size_t i = slot; i < last; ++i) Apply(i);
    }
    // Leave the flags as they came, so the search can run again.
    for (std::size_t i = last; i-- > 0;) Undo(i);
}

}  // namespace game
