/*
 * Passes each call on to the providers in the order they were given; empty entries are dropped on
 * construction, so the loops need no null check.
 */
#include "game/UI/Windows/PopUps/PopUpsProvidersController.hpp"

#include <algorithm>

namespace game {

PopUpsProvidersController::PopUpsProvidersController(std::vector<std::shared_ptr<IPopUpProvider>> providers)
    : _providers([&] {
          // A missing provider has nothing to show.
          std::erase(providers, nullptr);
          return std::move(providers);
      }()) {}

bool PopUpsProvidersController::TryShowPopUp() {
    // Stops at the first true, so providers later in the list are not asked.
    return std::any_of(_providers.begin(), _providers.end(),
                       [](const auto& provider) { return provider->TryShowPopUp(); });
}

void PopUpsProvidersController::Subscribe() {
    for (const auto& provider : _providers) provider->Subscribe();
}

void PopUpsProvidersController::Unsubscribe() {
    for (const auto& provider : _providers) provider->Unsubscribe();
}

}  // namespace game
