#pragma once

#include "base/Event.hpp"
#include "game/SaveData/GameInstanceData.hpp"

namespace game {

class GamesInProgressManager;

// The saved match of the default game mode, under the key "Default".
class DefaultStorage {
public:
    explicit DefaultStorage(GamesInProgressManager& manager) : _manager(&manager) {}

    base::Event<> OnClearProgress;

    // Created (empty) when absent.
    GameInstanceData& Data();
    // Clears the record, writes the file and raises OnClearProgress.
    void Clear(bool clearAnalytics);

private:
    GamesInProgressManager* _manager;
};

}  // namespace game
