#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include "base/Object.hpp"

#include <string_view>

#include "base/Result.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/Tutorial/MoveTutorialSettings.hpp"
#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

// The guided first match: both hands, the cells that count as filled in it and the cells of
// the opponent's scripted move.
struct TutorialSettings : public virtual base::Object {
    std::vector<std::uint8_t> PlayerHand;
    std::vector<std::uint8_t> OpponentHand;
    // (column, row) pairs.
    std::vector<Vector2Int> AdditionalOpenNumbersPositions;
    // The cell of the opponent's scripted tile of hand slot i.
    std::vector<Vector2Int> OpponentMovePositions;
    // The level of the guided match (one id and difficulty for both sides).
    game::LevelKey TutorialLevelKey;
    // The three guided drops of the player's first move; a file without them guides no drop.
    std::optional<MoveTutorialSettings> FirstMoveTutorialSettings;
    std::optional<MoveTutorialSettings> SecondMoveTutorialSettings;
    std::optional<MoveTutorialSettings> ThirdMoveTutorialSettings;

    // {"PlayerHand":[..],"OpponentHand":[..],"AdditionalOpenNumbersPositions":[[c,r],..],
    //  "OpponentMovePositions":[[c,r],..],"TutorialLevelKey":{"Id":1,"Difficulty":"Easy"},
    //  "FirstMoveTutorialSettings":{"TooltipPosition":[c,r],"TargetNumberPosition":[c,r],
    //   "NumberInHandIndex":0,"HighlightedCombinations":[[c,r],..],"HighlightBackgroundColor":[r,g,b,a],
    //   "HighlightBorderColor":[r,g,b,a],"HighlightAnimationDirection":"TopToBottom"},
    //  "SecondMoveTutorialSettings":{..},"ThirdMoveTutorialSettings":{..}}
    [[nodiscard]] static base::Result<TutorialSettings> FromJson(std::string_view json);

    // One move per configured cell i: the opponent's hand number at i, hand slot i, that cell.
    std::vector<LetterMove> GetOpponentMoves() const {
        std::vector<LetterMove> moves;
        for (std::size_t i = 0; i < OpponentMovePositions.size(); ++i) {
            const Vector2Int cell = OpponentMovePositions[i];
            moves.push_back({i < OpponentHand.size() ? OpponentHand[i] : std::uint8_t{0}, static_cast<std::int32_t>(i),
                             GridPosition(static_cast<std::uint8_t>(cell.x), static_cast<std::uint8_t>(cell.y))});
        }
        return moves;
    }
};

}  // namespace game
