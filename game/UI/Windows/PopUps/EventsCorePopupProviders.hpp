#pragma once

#include <functional>
#include <memory>

#include "base/Event.hpp"
#include "game/ModulesImplementation/EventsCore/EventsCoreModuleTypes.hpp"
#include "game/UI/Windows/PopUps/IPopUpProvider.hpp"

namespace game {

// The live events' popups in a screen's chain. While subscribed, the events' own request shows
// the popup at once; unsubscribed, the request is missed and the next walk asks.
class EventsCorePopupProviderBase : public IPopUpProvider {
public:
    // Takes the events' UI from the live-events facade of the project context.
    explicit EventsCorePopupProviderBase(std::function<void()> onClosePopup);
    EventsCorePopupProviderBase(std::shared_ptr<EventsPublicApiUi> apiUi, std::function<void()> onClosePopup)
        : _apiUi(std::move(apiUi)), OnClosePopup(std::move(onClosePopup)) {}

    void Subscribe() override;
    void Unsubscribe() override { showRequest_.Disconnect(); }

protected:
    std::shared_ptr<EventsPublicApiUi> _apiUi;
    // Runs when a shown popup closes; may be empty.
    std::function<void()> OnClosePopup;

private:
    base::ScopedConnection showRequest_;
};

class EventsCorePopupProviderMainScreen final : public EventsCorePopupProviderBase {
public:
    using EventsCorePopupProviderBase::EventsCorePopupProviderBase;
    bool TryShowPopUp() override { return _apiUi && _apiUi->TryShowPopup(OnClosePopup); }
};

class EventsCorePopupProviderWinScreen final : public EventsCorePopupProviderBase {
public:
    using EventsCorePopupProviderBase::EventsCorePopupProviderBase;
    bool TryShowPopUp() override { return _apiUi && _apiUi->TryShowPopupOnWinScreen(OnClosePopup); }
};

}  // namespace game
