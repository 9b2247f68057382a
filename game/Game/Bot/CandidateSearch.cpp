/*
 * Flattens the board and the hand's options into index tables once, so that walking the candidates
 * needs only integer work on them. A candidate is a mixed-radix number with one digit per slot,
 * the last slot turning fastest; the walk counts it up and BuildMoves splits it back into digits.
 * Both depend on the options keeping the order in which the finder listed them.
 */
#include "game/Game/Bot/CandidateSearch.hpp"

#include "base/Exceptions.hpp"

namespace game {

CandidateSearch::CandidateSearch(const GameGrid& grid, std::span<const std::uint8_t> letters,
                                 const MoveCombinationsFinder& finder, ScoreCalculator& scoreCalculator)
    : _letters(letters.begin(), letters.end()), _comboScore(scoreCalculator.ComboScore()) {
    const int width = grid.Width();
    const int height = grid.Height();
    const int sectors = (width / grid.SectorWidth()) * (height / grid.SectorHeight());

    _filled.resize(static_cast<std::size_t>(width * height));
    // One counter per unit in a single array: a 9 by 9 grid with 3 by 3 sectors has rows at 0-8,
    // columns at 9-17 and sectors at 18-26.
    _open.assign(static_cast<std::size_t>(height + width + sectors), 0);
    // Cells are numbered column by column: at height 9, the cell x = 2, y = 3 has index 21.
    auto cellIndex = [&](int x, int y) { return x * height + y; };
    for (const GridCell& cell : grid) {
        const int x = cell.Position().X();
        const int y = cell.Position().Y();
        _filled[static_cast<std::size_t>(cellIndex(x, y))] = cell.IsFilled() ? 1 : 0;
        if (cell.IsNotFilled()) {
            ++_open[static_cast<std::size_t>(y)];
            ++_open[static_cast<std::size_t>(height + x)];
            ++_open[static_cast<std::size_t>(height + width + grid.GetSectorIndex(x, y))];
        }
    }

    // Empty moves are enabled, so every list holds at least the unplayed option and the candidate
    // count starts from no zero factor; BuildMoves can divide by each count.
    const auto slotOptions = finder.FindSlotOptions(grid, letters, true);
    ICorrectMoveScoreCalculatorStrategy& strategy = scoreCalculator.CorrectMoveScoreCalculatorStrategy();
    _candidatesCount = 1;
    for (const auto& list : slotOptions) {
        _first.push_back(_options.size());
        _count.push_back(list.size());
        if (__builtin_mul_overflow(_candidatesCount, static_cast<std::uint64_t>(list.size()), &_candidatesCount))
            throw base::InvalidOperationException("The hand has too many candidate moves to search.");
        for (const std::uint16_t encoded : list) {
            if (EncodedPositionHelper::IsEmptyMove(encoded)) {
                // The zero units are placeholders; a cell of -1 is tested before they would be
                // used.
                _options.push_back({-1, encoded, {0, 0, 0}, 0});
                continue;
            }
            const GridPosition position(encoded);
            const int x = position.X();
            const int y = position.Y();
            // The tile's own points are asked for once per option here, not once per candidate.
            _options.push_back({cellIndex(x, y),
                                encoded,
                                {y, height + x, height + width + grid.GetSectorIndex(x, y)},
                                strategy.GetScore(encoded)});
        }
    }
    _digit.assign(_letters.size(), 0);
    // One entry longer than the hand, because a slot writes its running total to the next index;
    // entry 0 stays 0 as the starting score.
    _prefix.assign(_letters.size() + 1, 0);
    _marked.assign(_letters.size(), 0);
}

std::vector<LetterMove> CandidateSearch::BuildMoves(std::uint64_t candidate) const {
    std::vector<std::size_t> digits(_letters.size());
    // Digits come off from the last slot backwards. With 3 and 4 options, candidate 6 gives 6 % 4
    // = 2 for the last slot, then 6 / 4 = 1 for the first.
    for (std::size_t slot = _letters.size(); slot-- > 0;) {
        digits[slot] = static_cast<std::size_t>(candidate % _count[slot]);
        candidate /= _count[slot];
    }
    std::vector<LetterMove> moves;
    for (std::size_t slot = 0; slot < _letters.size(); ++slot) {
        const Option& option = _options[_first[slot] + digits[slot]];
        if (option.cell < 0) continue;
        moves.push_back({_letters[slot], static_cast<std::int32_t>(slot), GridPosition(option.encoded)});
    }
    return moves;
}

}  // namespace game
