/*
 * Adapts the save managers to the interface a match works with, by forwarding each call. The match
 * edits the analytics record in place through ProgressAnalytics and then has to call
 * SaveProgressAnalytics, since the edit alone marks nothing dirty.
 */
#pragma once

#include <memory>

#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/Save/SaveDataManager.hpp"

namespace game {

// The match's view of the saves: the progress analytics it counts into and the tutorial state.
class SaveDataMatchProgress final : public IMatchProgress {
public:
    explicit SaveDataMatchProgress(std::shared_ptr<SaveDataManager> saveDataManager)
        : _saves(std::move(saveDataManager)) {}

    // The manager is fetched on each call, so this object may be built before the save service is
    // initialized, but not used before.
    GameProgressAnalyticsData& ProgressAnalytics() override { return _saves->ProgressAnalytics().Record(); }
    void SaveProgressAnalytics() override { _saves->ProgressAnalytics().MarkChanged(); }
    bool WasOnboardingCompleted() const override { return _saves->TutorialProgress().WasOnboardingCompleted(); }
    bool WasTutorialCompleted() const override { return _saves->TutorialProgress().WasTutorialCompleted(); }
    void IncrementTutorialMovesAmount() override { _saves->TutorialProgress().IncrementTutorialMovesAmount(); }

private:
    std::shared_ptr<SaveDataManager> _saves;
};

}  // namespace game
