#pragma once

#include <memory>
#include <string>

#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/Save/SaveDataManager.hpp"

namespace game {

// Writes the running match into its game mode's saved record after every step that changes it.
class BaseGameInstanceSaver : public IGameInstanceSaver {
public:
    explicit BaseGameInstanceSaver(std::shared_ptr<game::SaveDataManager> saveDataManager);

    virtual GameInstanceData* GameInstanceData_() = 0;
    // Keeps the match and hands it the hint count the player owns.
    void Init(GameInstance& gameInstance) override;
    // The match into the record and the games-in-progress file, then the hints the match used or
    // gained into the consumables, then the derived saver's hook.
    void Save() override;
    GameInstanceAnalyticsData* AnalyticsData() override;

    GameInstance* GameInstance_() const { return _gameInstance; }
    game::SaveDataManager& SaveDataManager() { return *_saveDataManager; }

protected:
    virtual void SaveInternal() {}

private:
    GameInstance* _gameInstance = nullptr;
    std::shared_ptr<game::SaveDataManager> _saveDataManager;
    // The stock the match's own count last agreed with: hints given outside the match meanwhile
    // (a claimed reward) are kept, not overwritten by the match's copy.
    int _hintsAgreed = 0;
};

class DefaultGameInstanceSaver final : public BaseGameInstanceSaver {
public:
    using BaseGameInstanceSaver::BaseGameInstanceSaver;
    GameInstanceData* GameInstanceData_() override;
};

// Keeps the match under its own games-in-progress key, so a mode's match never overwrites the
// default saved match. The record is created on the first save; a mode that reacts to each save
// derives and overrides SaveInternal.
class KeyedGameInstanceSaver : public BaseGameInstanceSaver {
public:
    // An empty key fails with an argument error.
    KeyedGameInstanceSaver(std::shared_ptr<game::SaveDataManager> saveDataManager, std::string key);
    GameInstanceData* GameInstanceData_() override;
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

}  // namespace game
