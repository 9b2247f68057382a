#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"

namespace event_preparation {

// The look of one reward group in the levels strip.
enum class EventPreparationLevelState : int { Completed = 0, Current = 1, Locked = 2, CompletedLast = 3 };

// What one strip item shows. Immutable; items tell new data from what they showed by the
// record's identity, so a new record with equal values counts as new.
class EventPreparationLevelData {
public:
    EventPreparationLevelData(int rewardIndex, EventPreparationLevelState state, int levelsProgress, int levelsCount,
                              std::string text, float progress)
        : RewardIndex(rewardIndex),
          State(state),
          LevelsProgress(levelsProgress),
          LevelsCount(levelsCount),
          Text(std::move(text)),
          Progress(progress) {}

    const int RewardIndex;
    const EventPreparationLevelState State;
    const int LevelsProgress;
    const int LevelsCount;
    const std::string Text;
    const float Progress;
};

using EventPreparationLevelDataPtr = std::shared_ptr<const EventPreparationLevelData>;
using EventPreparationLevelsData = std::vector<EventPreparationLevelDataPtr>;

// The graphics an item shows in one state (set in the item template).
struct EventPreparationLevelItemStateData {
    EventPreparationLevelState State = EventPreparationLevelState::Locked;
    std::vector<engine::Ref<engine::Graphic>> Graphics;
};

// A completed level whose reward the screen has still to reveal.
struct EventPreparationAwardedLevelInfo {
    EventPreparationAwardedLevelInfo(int levelIndex, int rewardIndex, LevelBalance levelBalance)
        : LevelIndex(levelIndex), RewardIndex(rewardIndex), Balance(std::move(levelBalance)) {}

    int LevelIndex;
    int RewardIndex;
    LevelBalance Balance;
    bool IsLast = false;
};

}  // namespace event_preparation
