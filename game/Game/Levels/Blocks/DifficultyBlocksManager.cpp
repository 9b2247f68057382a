/*
 * Counts match results in the current block and, once enough are in, picks the next block by win
 * rate and starts the counts again.
 */
#include "game/Game/Levels/Blocks/DifficultyBlocksManager.hpp"

#include <algorithm>

namespace game {

std::uint8_t DifficultyBlocksManager::CurrentBlockIndex() const {
    const auto last = static_cast<int>(_settings->Blocks().size()) - 1;
    // With four blocks, a saved index of 9 reads as 3.
    return static_cast<std::uint8_t>(std::clamp<int>(Data().CurrentBlockIndex, 0, std::max(last, 0)));
}

float DifficultyBlocksManager::WinRate() const {
    const int total = CompletedLevelsInBlock();
    return total == 0 ? 0.0f : static_cast<float>(WinsInBlock()) / static_cast<float>(total);
}

int DifficultyBlocksManager::CurrentSlot() const {
    const int slots = static_cast<int>(CurrentBlock().Difficulties.size());
    return std::clamp(CompletedLevelsInBlock(), 0, std::max(slots - 1, 0));
}

void DifficultyBlocksManager::OnLevelCompleted(MatchResult result) {
    DifficultyBlocksSaveData& data = Data();
    // A draw counts as a win; a result that is none of the three changes no count.
    if (result == MatchResult::Win || result == MatchResult::Draw)
        data.WinsInBlock = static_cast<std::uint16_t>(data.WinsInBlock + 1);
    else if (result == MatchResult::Loss) data.LossesInBlock = static_cast<std::uint16_t>(data.LossesInBlock + 1);

    if (CompletedLevelsInBlock() >= _settings->LevelsToSwitchBlocksCount()) {
        // Read before the counts are cleared below, since the rate is computed from them.
        const float rate = WinRate();
        const auto& blocks = _settings->Blocks();
        // Until one block has been completed, the settings limit how high the switch may go.
        const int top = data.CompletedBlocksCount != 0 ? static_cast<int>(blocks.size()) - 1
                                                       : _settings->FirstRecalculationMaxBlockIndex();
        int newIndex = 1;
        // The highest passing index wins, and block 0 is never chosen. With thresholds 0, 0.2,
        // 0.4, 0.6 and 3 wins of 5, the result is 3 if top allows; the small margin absorbs float
        // rounding.
        for (int i = 2; i <= top && i < static_cast<int>(blocks.size()); ++i)
            if (blocks[static_cast<std::size_t>(i)].WinRate < rate + 0.001f) newIndex = i;
        data.CurrentBlockIndex = static_cast<std::uint8_t>(newIndex);
        data.CompletedBlocksCount += 1;
        data.WinsInBlock = 0;
        data.LossesInBlock = 0;
    }
    SetDirty();
    Save(false);
}

}  // namespace game
