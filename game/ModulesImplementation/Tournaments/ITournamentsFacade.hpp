#pragma once

#include <memory>

#include "game/ModulesImplementation/Features/IAwardsFeature.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"

namespace game {

// The shell's entry to the tournaments feature.
class ITournamentsFacade : public virtual IAwardsFeature, public virtual IFeature {
public:
    virtual bool HasActiveAndVisibleTournament() const = 0;
    // Null while the feature is absent.
    virtual std::shared_ptr<TournamentsScreenPopupProvider> PopUpProvider() const = 0;
    virtual void OnLevelCompleted(int score) = 0;
};

// Bound while the tournaments settings asset is absent.
class DummyTournamentsFacade final : public ITournamentsFacade {
public:
    bool IsEnabled() const override { return false; }
    ActiveOptions AwardsOption() const override { return ActiveOptions::None; }
    bool HasActiveAndVisibleTournament() const override { return false; }
    std::shared_ptr<TournamentsScreenPopupProvider> PopUpProvider() const override { return nullptr; }
    void OnLevelCompleted(int) override {}
};

}  // namespace game
