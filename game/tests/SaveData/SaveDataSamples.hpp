/*
 * Builds save records with fixed contents, so a record that was written and read back can be
 * compared with a freshly built one. Storage makes its entries from Match and changes the score
 * alone. The functions return by value, so a caller may alter its copy freely.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/SaveData/GameInstancesStorageData.hpp"
#include "game/SaveData/LevelsProgressByDifficultySaveData.hpp"
#include "game/SaveData/StorageLevelData.hpp"

// Filled records of the game, shared by the record tests, the corpus replay and the benchmark.
namespace game::samples {

inline GameInstanceData Match() {
    GameInstanceData match;
    match.LevelKey = LevelKeySaveData{17, 1, 117, 2};
    match.UserScore = 23;
    match.OpponentScore = 19;
    match.UserHand = std::vector<std::uint8_t>{3, 0, 9, 1, 5};
    match.EncodedOpenedPositions = std::vector<std::uint16_t>{0x0000, 0x0102, 0x0808};
    match.IsUserLastMove = true;
    match.EncodedLastMove = std::vector<std::uint16_t>{0x0102, 0x0808};
    match.AnalyticsData = GameInstanceAnalyticsData{1, 2, 0, 7, 14, 11, CombinationsAnalyticsData{1, 0, 2}, 321, 1, 0};
    match.BotType = 2;
    match.PreSubmitLetters = std::vector<std::uint16_t>{0xFFFF, 0x0203, 0xFFFF, 0xFFFF, 0xFFFF};
    return match;
}

// The argument is the total number of entries: 3 gives "Default", "Mode1" and "Mode2" with user
// scores 23, 1 and 2.
inline GameInstancesStorageData Storage(std::size_t matches) {
    GameInstancesStorageData storage;
    // Leaves the map unset, which is not the same as a map with no entries.
    if (matches == 0) return storage;
    storage.GameInstances.emplace();
    storage.GameInstances->emplace("Default", Match());
    for (std::size_t i = 1; i < matches; ++i) {
        GameInstanceData other = Match();
        other.UserScore = static_cast<std::uint16_t>(i);
        storage.GameInstances->emplace("Mode" + std::to_string(i), other);
    }
    return storage;
}

inline LevelsProgressByDifficultySaveData Progress() {
    LevelsProgressByDifficultySaveData progress;
    // Pairs a filled difficulty with a default one, so both shapes are covered.
    progress.CompletedLevelsByDifficulty = std::map<std::uint8_t, LevelsProgressSaveData>{
        {0, LevelsProgressSaveData{std::map<std::int32_t, std::uint16_t>{{1, 2}, {5, 1}}}},
        {2, LevelsProgressSaveData{}},
    };
    return progress;
}

// Of 81 cells, the middle one (index 40) is revealed, with the same 5 as its target.
inline StorageLevelData Level() {
    StorageLevelData level;
    level.Id = 17;
    level.RevealedByDefaultValues = std::vector<std::uint8_t>(81, 0);
    level.TargetValues = std::vector<std::uint8_t>(81, 5);
    (*level.RevealedByDefaultValues)[40] = 5;
    return level;
}

}  // namespace game::samples
