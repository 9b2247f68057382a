#pragma once

#include <memory>

#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"
#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"

namespace game {

// The tournaments' popup in the main menu's chain: a pending one shows on the walk; while
// subscribed, a new request shows at once.
class TournamentsPopUpProvider final : public IPopUpProvider {
public:
    explicit TournamentsPopUpProvider(std::shared_ptr<TournamentsScreenPopupProvider> provider);

    bool TryShowPopUp() override;
    void Unsubscribe() override;
    void Subscribe() override;

private:
    std::shared_ptr<TournamentsScreenPopupProvider> _provider;
};

}  // namespace game
