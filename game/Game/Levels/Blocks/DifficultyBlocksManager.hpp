#pragma once

#include <cstdint>
#include <memory>

#include "game/Game/Levels/Blocks/LevelsDifficultyBlocksSettings.hpp"
#include "game/Game/MatchResult.hpp"
#include "game/Game/Save/LocalDataManagerBase.hpp"
#include "game/Game/Save/PendraLazyDataWrapper.hpp"

namespace game {

// The player's place in the difficulty blocks: the current block, the results counted in it and
// the switches done. A saved index past the settings reads as the last block and a saved count
// past N as slot N - 1, so damaged or outdated files never index outside the blocks.
class DifficultyBlocksManager final
    : public LocalDataManagerBase<DifficultyBlocksDataWrapper, DifficultyBlocksSaveData> {
public:
    explicit DifficultyBlocksManager(std::shared_ptr<const LevelsDifficultyBlocksSettings> settings)
        : _settings(std::move(settings)) {}

    std::uint8_t CurrentBlockIndex() const;
    const LevelsBlock& CurrentBlock() const { return _settings->Blocks()[CurrentBlockIndex()]; }
    std::uint16_t WinsInBlock() const { return Data().WinsInBlock; }
    void SetWinsInBlock(std::uint16_t value) { Data().WinsInBlock = value; }
    std::uint16_t LossesInBlock() const { return Data().LossesInBlock; }
    void SetLossesInBlock(std::uint16_t value) { Data().LossesInBlock = value; }
    std::uint32_t CompletedBlocksCount() const { return Data().CompletedBlocksCount; }
    int CompletedLevelsInBlock() const { return WinsInBlock() + LossesInBlock(); }
    float WinRate() const;
    int LevelsToRecalculate() const { return _settings->LevelsToSwitchBlocksCount() - CompletedLevelsInBlock(); }
    // The slot of the next match in the current block.
    int CurrentSlot() const;

    // Counts the result, switches block once N or more results are counted, and writes.
    void OnLevelCompleted(MatchResult result);

    const LevelsDifficultyBlocksSettings& Settings() const { return *_settings; }

private:
    std::shared_ptr<const LevelsDifficultyBlocksSettings> _settings;
};

}  // namespace game
