#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Result.hpp"
#include "game/Game/Levels/LevelDifficulty.hpp"

namespace game {

// One difficulty block: its win-rate threshold and the difficulty of each result slot.
struct LevelsBlock {
    float WinRate = 0;
    std::vector<LevelDifficulty> Difficulties;
};

// The settings asset of the adaptive difficulty blocks.
class LevelsDifficultyBlocksSettings {
public:
    std::int32_t _levelsToSwitchBlocksCount = 5;
    std::vector<LevelsBlock> _blocks;
    std::int32_t _firstRecalculationMaxBlockIndex = 1;

    std::int32_t LevelsToSwitchBlocksCount() const { return _levelsToSwitchBlocksCount; }
    const std::vector<LevelsBlock>& Blocks() const { return _blocks; }
    std::int32_t FirstRecalculationMaxBlockIndex() const { return _firstRecalculationMaxBlockIndex; }

    // {"LevelsToSwitchBlocksCount":5,"FirstRecalculationMaxBlockIndex":3,
    //  "Blocks":[{"WinRate":0.0,"Difficulties":["Easy",...]},...]}. Content that breaks the
    // blocks' rules (fewer than two blocks, a block shorter than N, a first-switch limit past the
    // last block, N below 1) is refused here rather than met in a match.
    [[nodiscard]] static base::Result<LevelsDifficultyBlocksSettings> FromJson(std::string_view json);
};

}  // namespace game
