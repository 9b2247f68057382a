/*
 * Connects the popup providers to the live events' UI and turns its popup request into a
 * TryShowPopUp call.
 */
#include "game/UI/Windows/PopUps/EventsCorePopupProviders.hpp"

#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

namespace {

// Null when the context, the facade or its API is absent; a provider then shows nothing and
// Subscribe does nothing.
std::shared_ptr<EventsPublicApiUi> BoundEventsUi() {
    std::shared_ptr<IEventsCoreFacade> facade;
    if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(facade);
    const SubControllerPublicApi* api = facade ? facade->PublicApi() : nullptr;
    return api ? api->Ui : nullptr;
}

}  // namespace

EventsCorePopupProviderBase::EventsCorePopupProviderBase(std::function<void()> onClosePopup)
    : EventsCorePopupProviderBase(BoundEventsUi(), std::move(onClosePopup)) {}

void EventsCorePopupProviderBase::Subscribe() {
    // A repeated Subscribe keeps the existing connection.
    if (!_apiUi || showRequest_.Connected()) return;
    showRequest_ = _apiUi->ShowPopupRequest.Connect([this] { (void)TryShowPopUp(); });
}

}  // namespace game
