#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/Game/Save/LocalDataManagerBase.hpp"
#include "game/Game/Save/PendraLazyDataWrapper.hpp"

namespace game {

class TutorialProgressDataManager final
    : public LocalDataManagerBase<TutorialProgressDataWrapper, TutorialProgressData> {
public:
    // The guided match completes the tutorial at its second move.
    static constexpr std::uint8_t MovesToEnableFullUi_ = 2;

    base::Event<> OnTutorialCompleted;

    bool WasOnboardingCompleted() const { return Data().WasOnboardingCompleted; }
    void SetWasOnboardingCompleted(bool value);
    bool WasHintTutorialCompleted() const { return Data().WasHintTutorialCompleted; }
    void SetWasHintTutorialCompleted(bool value);
    bool WasTutorialCompleted() const { return Data().WasTutorialCompleted; }
    // Stored without marking dirty; raises OnTutorialCompleted when set to true.
    void SetWasTutorialCompleted(bool value);
    std::uint8_t TutorialMovesAmount() const { return Data().TutorialMovesAmount; }
    void IncrementTutorialMovesAmount();
};

class GameProgressAnalyticsDataManager final
    : public LocalDataManagerBase<GameProgressAnalyticsDataWrapper, GameProgressAnalyticsData> {
public:
    std::uint32_t TotalMatches() const { return Data().TotalMatches; }
    void SetTotalMatches(std::uint32_t value) { Change(Data().TotalMatches, value); }
    std::uint32_t TotalLevelAttempts() const { return Data().TotalLevelAttempts; }
    void SetTotalLevelAttempts(std::uint32_t value) { Change(Data().TotalLevelAttempts, value); }
    bool WasFirstTurnCompleted() const { return Data().WasFirstTurnCompleted; }
    void SetWasFirstTurnCompleted(bool value) { Change(Data().WasFirstTurnCompleted, value); }
    bool WasFirstMoveSent() const { return Data().WasFirstMoveSent; }
    void SetWasFirstMoveSent(bool value) { Change(Data().WasFirstMoveSent, value); }
    std::uint32_t UserMovesAmount() const { return Data().UserMovesAmount; }
    void SetUserMovesAmount(std::uint32_t value) { Change(Data().UserMovesAmount, value); }

    // The record itself, for the match analytics that count into it; they save it after.
    GameProgressAnalyticsData& Record() { return Data(); }
    void MarkChanged() {
        SetDirty();
        Save(false);
    }

private:
    template <class V>
    void Change(V& field, V value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
};

class ConsumableItemsDataManager final : public LocalDataManagerBase<ConsumableItemsDataWrapper, ConsumableItemsData> {
public:
    std::uint8_t Hints() const { return Data().Hints; }
    // Marks dirty without writing; the match saver writes.
    void SetHints(std::uint8_t value) {
        if (Data().Hints == value) return;
        Data().Hints = value;
        SetDirty();
    }
};

class DefaultStorage;

class GamesInProgressManager final : public LocalDataManagerBase<GamesInProgressDataWrapper, GameInstancesStorageData> {
public:
    GamesInProgressManager();
    ~GamesInProgressManager() override;

    base::Event<> OnClearAllProgress;

    // Null when nothing is saved under the key.
    GameInstanceData* GetData(const std::string& key);
    // A new record under the key, replacing any.
    GameInstanceData& CreateData(const std::string& key);
    DefaultStorage& Default() { return *_default; }

    // Always writes.
    void Save(bool force) override;
    void ClearAllData();
    // Removes every entry whose key begins with `key`; writes when one was removed.
    void DeleteDataByKey(const std::string& key);
    // Removes the entry of exactly this key; writes when there was one.
    void RemoveData(const std::string& key);

private:
    std::unique_ptr<DefaultStorage> _default;
};

class LevelsProgressManager final
    : public LocalDataManagerBase<LevelsProgressDataWrapper, LevelsProgressByDifficultySaveData> {
public:
    void IncrementLevelCompletionsCount(const LevelKey& levelKey);
    std::uint16_t GetLevelCompletionsCount(const LevelKey& levelKey) const;
    // The sum over all difficulties: the player's level number elsewhere.
    std::int32_t GetTotalCompletionsCount() const;
};

}  // namespace game
