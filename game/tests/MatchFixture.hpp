/*
 * Supplies the rules' tests with one fixed solved board, helpers that open chosen cells in it, and
 * a match host without windows or saves. Tests pick cells with CellsOf(), FirstCellsOf() and
 * Union(), turn them into a grid with GridWithOpenCells(), and hand that grid to FakeMatch. The
 * fake answers the IMatchRulesHost calls from real grid, hand, bank, score and bot objects, so the
 * rules change the same state that the test then reads.
 */
#pragma once

// Boards and a stand-in match for the rules' tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Bot/BotData.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/Letters/LetterBankData.hpp"
#include "game/Game/Letters/LetterHands.hpp"
#include "game/Game/Match/IMatchRulesHost.hpp"
#include "game/Game/Score/MoveScoreCalculator.hpp"
#include "game/Game/Score/ScoreController.hpp"

namespace gametest {

using Cell = std::pair<int, int>;            // (column, row)
using Board = std::array<std::uint8_t, 81>;  // index column + 9 * row

// A complete valid board: every row, column and sector holds 1 to 9 once.
inline std::uint8_t SolutionAt(int column, int row) {
    // Row 0 starts at 1 and each row is shifted: the offsets are 0, 3, 6, then 1, 4, 7, then 2, 5,
    // 8. Steps of 3 keep the rows of a sector apart, and row / 3 keeps the columns free of
    // repeats. For column 2, row 3: 9 + 1 + 2 = 12, 12 % 9 = 3, plus 1 gives 4.
    return static_cast<std::uint8_t>((3 * row + row / 3 + column) % 9 + 1);
}

inline Board Solution() {
    Board board{};
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column) board[column + 9 * row] = SolutionAt(column, row);
    return board;
}

// A grid showing the whole solution except the given open cells.
inline game::GameGrid GridWithOpenCells(const std::set<Cell>& open, const Board& target = Solution()) {
    Board revealed = target;
    // A 0 in the revealed board marks an open cell, while the target keeps its number. The index
    // isn't checked, so columns and rows must be 0 to 8.
    for (const auto& [column, row] : open) revealed[column + 9 * row] = 0;
    return game::GameGrid(game::Constants::Game::CellsCount, game::Constants::Game::SectorSize, revealed, target);
}

inline game::GridPosition At(int column, int row) {
    // The casts wrap instead of failing: a column of -1 becomes 255.
    return game::GridPosition(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
}

// The number isn't compared with the solution, so a test can build a wrong move as easily as a
// right one.
inline game::LetterMove Tile(std::uint8_t number, int slot, int column, int row) {
    return {number, slot, At(column, row)};
}

// The parts of a match that the rules use, with the tutorial data and progress settable.
class FakeMatch final : public game::IMatchRulesHost {
public:
    explicit FakeMatch(game::GameGrid grid, int handSize = game::Constants::Game::LetterHandSize,
                       game::BotType botType = game::BotType::Medium)
        : _grid(std::move(grid)),
          _bank(_grid, _hands),
          _scores(handSize),
          _calculator(game::BalanceConfig::CreateDefault(), 9),
          _bot(game::BalanceConfig::CreateDefault().BotsConfig.GetBotConfig(botType), _grid),
          _handSize(handSize) {
        // The bank has already been built over the hands, still empty then; the two hands are
        // added only here.
        _hands.emplace(game::PlayerType::User, game::LetterHandData(handSize));
        _hands.emplace(game::PlayerType::Opponent, game::LetterHandData(handSize));
    }

    void SetBot(game::BotConfig config) { _bot = game::BotData(config, _grid); }

    // Fills from slot 0 and leaves later slots alone: {4, 0} puts a 4 in slot 0, empties slot 1
    // and keeps the rest.
    void SetHand(game::PlayerType player, std::initializer_list<std::uint8_t> numbers) {
        int slot = 0;
        for (std::uint8_t number : numbers) _hands.at(player).SetItem(slot++, number);
    }
    std::vector<std::uint8_t> HandOf(game::PlayerType player) const {
        const auto& hand = _hands.at(player);
        return {hand.begin(), hand.end()};
    }

    game::GameGrid& Grid() override { return _grid; }
    game::LetterHands& LetterHands() override { return _hands; }
    game::LetterBankData& LetterBank() override { return _bank; }
    int LetterHandSize() const override { return _handSize; }
    game::ScoreController& ScoreController() override { return _scores; }
    game::MoveScoreCalculator& MoveScoreCalculator() override { return _calculator; }
    game::BotData& Bot() override { return _bot; }
    bool WasOnboardingCompleted() const override { return onboardingCompleted; }
    // The span views the vector below without copying it, so resizing or reassigning that vector
    // invalidates a span already handed out.
    std::span<const std::uint8_t> TutorialPlayerHand() const override { return tutorialPlayerHand; }
    std::span<const std::uint8_t> TutorialOpponentHand() const override { return tutorialOpponentHand; }
    std::vector<game::LetterMove> TutorialOpponentMoves() const override { return tutorialOpponentMoves; }

    bool onboardingCompleted = true;
    std::vector<std::uint8_t> tutorialPlayerHand;
    std::vector<std::uint8_t> tutorialOpponentHand;
    std::vector<game::LetterMove> tutorialOpponentMoves;

private:
    // Members are built in this order, whatever the constructor's list says. The grid and hands
    // must stay above the bank and the bot, which take them in their constructors.
    game::GameGrid _grid;
    game::LetterHands _hands;
    game::LetterBankData _bank;
    game::ScoreController _scores;
    game::MoveScoreCalculator _calculator;
    game::BotData _bot;
    int _handSize;
};

}  // namespace gametest

namespace gametest {

// The cells of the solution that carry `number`, column by column.
inline std::vector<Cell> CellsOf(std::uint8_t number) {
    // Ends up with nine cells, one in each column, since a column holds each number once.
    std::vector<Cell> cells;
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            if (SolutionAt(column, row) == number) cells.emplace_back(column, row);
    return cells;
}

// The first `count` cells of `number`, column by column.
inline std::set<Cell> FirstCellsOf(std::uint8_t number, std::size_t count) {
    const auto cells = CellsOf(number);
    // The count must not exceed 9, or the end iterator would pass the vector. For number 7 and
    // count 6 this gives columns 0 to 5, the last cell being (5,3).
    return {cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count)};
}

inline std::set<Cell> Union(std::initializer_list<std::set<Cell>> sets) {
    std::set<Cell> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

}  // namespace gametest
