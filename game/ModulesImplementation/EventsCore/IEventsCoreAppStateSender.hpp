#pragma once

#include <optional>

#include "base/Object.hpp"
#include "game/GameMode/GameMode.hpp"

namespace game {

// The game's level results as the live events take them.
class IEventsCoreAppStateSender : public virtual base::Object {
public:
    virtual void AnyLevelStarted(std::optional<int> id, GameMode mode, int difficulty) = 0;
    virtual void AnyLevelCompleted(std::optional<int> id, GameMode mode, int difficulty) = 0;
    virtual void AnyLevelLose(std::optional<int> id, GameMode mode, int difficulty) = 0;
};

}  // namespace game
