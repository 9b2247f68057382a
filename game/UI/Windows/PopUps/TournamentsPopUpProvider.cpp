/*
 * Lets the tournaments' popup take part in the menu's chain, asked on a walk or, while subscribed,
 * triggered by a request.
 */
#include "game/UI/Windows/PopUps/TournamentsPopUpProvider.hpp"

#include "base/Exceptions.hpp"

namespace game {

TournamentsPopUpProvider::TournamentsPopUpProvider(std::shared_ptr<TournamentsScreenPopupProvider> provider)
    : _provider(std::move(provider)) {
    if (!_provider) throw base::ArgumentNullException("provider");
}

// The check comes first, so nothing is tried without a need; the action set in Subscribe goes
// straight to TryShowPopup.
bool TournamentsPopUpProvider::TryShowPopUp() { return _provider->IsNeedToShowPopup() && _provider->TryShowPopup(); }

void TournamentsPopUpProvider::Subscribe() {
    // Weak: the module's provider outlives the menu that set the action.
    std::weak_ptr<TournamentsScreenPopupProvider> provider = _provider;
    _provider->SetRequestToShowPopup([provider] {
        if (auto alive = provider.lock()) (void)alive->TryShowPopup();
    });
}

void TournamentsPopUpProvider::Unsubscribe() { _provider->SetRequestToShowPopup(nullptr); }

}  // namespace game
