/*
 * Puts one ClientEventsBannersController component on the carousel's content and answers its
 * requests for banner containers. CreateAndInit finds or adds the component, and Init gives it a
 * delegate that leads back to GetContainerForBanner. Each container made there gets an adapter,
 * which Show and Hide later walk, and HandleDestruction drops it when it asks to be destroyed.
 * Until CreateAndInit has found a content object, the menu's calls do nothing.
 */
#include "game/UI/Banners/EventsCoreBannersController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

// self_ is the one strong reference to a small cell holding this, so the cell dies with the
// controller and weak copies of it then fail to lock.
EventsCoreBannersController::EventsCoreBannersController(std::string containerTemplate)
    : BannersControllerBase(std::move(containerTemplate)),
      self_(std::make_shared<EventsCoreBannersController*>(this)) {}

// Adapters are shared with the framework and may live on, while their handlers hold a raw this, so
// the handlers must go first.
EventsCoreBannersController::~EventsCoreBannersController() {
    for (auto& subscription : subscriptions_) subscription.adapter->OnDestroyRequest.Remove(subscription.token);
}

void EventsCoreBannersController::CreateAndInit(zellbanners::IBannersScrollController* scrollController) {
    _scrollController = scrollController;
    auto* scrollRect = scrollController ? scrollController->ScrollRect() : nullptr;
    auto* content = scrollRect ? scrollRect->content() : nullptr;
    if (!content) return;
    // A component already on the content is adopted as it is, without a second Init.
    if (auto* existing = content->gameObject()->GetComponent<ClientEventsBannersController>()) {
        _clientEventsBannersController = existing;
        return;
    }
    _clientEventsBannersController = content->gameObject()->AddComponent<ClientEventsBannersController>();
    // Set before Init, because the delegate installed there needs this parent to build containers.
    _containersHolder = content;
    Init(content->gameObject());
}

void EventsCoreBannersController::Init(engine::GameObject*) {
    auto* events = _clientEventsBannersController.Get();
    if (!events) return;
    std::weak_ptr<EventsCoreBannersController*> self = self_;
    // The delegate captures the weak cell rather than this: once the controller is gone, a request
    // yields a null holder.
    events->Initialize([self](std::uint32_t eventType, std::uint32_t eventId, std::uint32_t startDate) {
        const auto alive = self.lock();
        return alive ? (*alive)->GetContainerForBanner(eventType, eventId, startDate)
                     : std::shared_ptr<IBannerHolder>();
    });
}

// Builds a new container on each call and keeps no lookup by event; ShowBanner asks only while a
// banner has no holder.
std::shared_ptr<IBannerHolder> EventsCoreBannersController::GetContainerForBanner(std::uint32_t, std::uint32_t,
                                                                                  std::uint32_t startDate) {
    auto* holder = _containersHolder.Get();
    if (!holder) return nullptr;
    auto* container = engine::Resources::Instantiate(Template(), holder->gameObject());
    auto* view = container ? container->GetComponentInChildren<zellbanners::SimpleBannerView>(true) : nullptr;
    if (!view) {
        // A container without a view is of no use, so it is destroyed rather than left under the
        // content.
        if (container) engine::Destroy(container);
        return nullptr;
    }
    zellbanners::SimpleBannerMetaData metaData(EventOrderPriority, true);
    // The start date has to be in the metadata before the view is initialized with it.
    metaData.SetStartDate(startDate);
    view->Initialize(metaData);
    auto adapter = std::make_shared<EventsCoreZellBannersIntegration>(view);
    if (auto observer = Observer()) observer->Register(adapter);
    const base::EventToken token = adapter->OnDestroyRequest.Add([this](auto* a) { HandleDestruction(a); });
    subscriptions_.push_back({adapter, token});
    _adapters.push_back(adapter);
    return adapter;
}

void EventsCoreBannersController::HandleDestruction(zellbanners::SimpleBannersActivityObserver::Adapter* adapter) {
    // Show and Hide walk _adapters, so the adapter leaves that list first; subscriptions_ still
    // owns it here.
    std::erase_if(_adapters, [adapter](const auto& held) { return held.get() == adapter; });
    if (auto observer = Observer()) observer->Unregister(adapter);
    auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                              [adapter](const Subscription& s) { return s.adapter.get() == adapter; });
    if (found == subscriptions_.end()) return;
    // The copy keeps the adapter alive past the erase, as its event is still needed to remove the
    // handler.
    const Subscription subscription = *found;
    subscriptions_.erase(found);
    subscription.adapter->OnDestroyRequest.Remove(subscription.token);
}

void EventsCoreBannersController::Subscribe() {
    if (auto* events = _clientEventsBannersController.Get()) events->OnSubscribe();
}

void EventsCoreBannersController::Unsubscribe() {
    if (auto* events = _clientEventsBannersController.Get()) events->OnUnsubscribe();
}

void EventsCoreBannersController::Show(std::optional<bool> withAnimation) {
    // The override lasts for this call only: Show(false) sets false, runs OnShow, then clears it,
    // even if OnShow returned early because the banners were already shown.
    if (withAnimation)
        for (const auto& adapter : _adapters) adapter->ShowAnimatedArgumentOverride = *withAnimation;
    if (auto* events = _clientEventsBannersController.Get()) events->OnShow();
    if (withAnimation)
        for (const auto& adapter : _adapters) adapter->ShowAnimatedArgumentOverride.reset();
    // The engine keeps no asset alive that nothing refers to, so there is nothing to release.
}

void EventsCoreBannersController::Hide(std::optional<bool>) {
    auto* events = _clientEventsBannersController.Get();
    if (!events) return;
    events->OnHide();
    // OnHide only resets flags, so the containers have to be hidden here.
    for (const auto& adapter : _adapters) adapter->Hide(false, nullptr);
}

}  // namespace game
