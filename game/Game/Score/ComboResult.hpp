#pragma once

namespace game {

// Which of a correct tile's row, column and sector are complete once it counts as filled, and
// the points they bring.
class ComboResult {
public:
    constexpr ComboResult() = default;
    constexpr ComboResult(bool hasCompletedLine, bool hasCompletedColumn, bool hasCompletedSector, int completionScore)
        : _hasCompletedLine(hasCompletedLine),
          _hasCompletedColumn(hasCompletedColumn),
          _hasCompletedSector(hasCompletedSector),
          _completionScore(completionScore) {}

    static constexpr ComboResult Empty() { return {}; }

    constexpr bool HasCompletedLine() const { return _hasCompletedLine; }
    constexpr bool HasCompletedColumn() const { return _hasCompletedColumn; }
    constexpr bool HasCompletedSector() const { return _hasCompletedSector; }
    // The points per completed unit.
    constexpr int CompletionScore() const { return _completionScore; }
    constexpr int TotalScore() const {
        return _completionScore *
               ((_hasCompletedLine ? 1 : 0) + (_hasCompletedColumn ? 1 : 0) + (_hasCompletedSector ? 1 : 0));
    }
    constexpr bool HasAnyCombo() const { return _hasCompletedLine || _hasCompletedColumn || _hasCompletedSector; }

    friend constexpr bool operator==(const ComboResult&, const ComboResult&) = default;

private:
    bool _hasCompletedLine = false;
    bool _hasCompletedColumn = false;
    bool _hasCompletedSector = false;
    int _completionScore = 0;
};

}  // namespace game
