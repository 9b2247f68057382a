/*
 * Keeps the banners on screen in step with what the events framework wants visible. `OnShow` takes
 * the adapter's current list, removes banners no longer in it and shows the rest, after which show
 * and hide requests arrive through the adapter's events. Banners are held by event type and id,
 * and they survive `OnHide`, so the next `OnShow` reuses them. `OnSubscribe` and `OnUnsubscribe`
 * act only between `OnShow` and `OnHide`.
 */
#include "modules/events_core/Ui/Banner/ClientEventsBannersController.hpp"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.hpp"
#include "modules/events_core/Ui/Banner/SubControllerBannersAdapter.hpp"

namespace events_core {

void ClientEventsBannersController::Initialize(GetBannerHolderDelegate bannerHolderProvider) {
    _bannerHolderProvider = std::move(bannerHolderProvider);
    _eventsController = EventsUiHost::Instance();
}

std::shared_ptr<SubControllerBannersAdapter> ClientEventsBannersController::Adapter() const {
    auto host = _eventsController.lock();
    return host ? host->BannersAdapter() : nullptr;
}

// Null both for an unknown key and for a banner whose object has since been destroyed.
EventBannerBase* ClientEventsBannersController::Banner(std::uint32_t eventType, std::uint32_t eventId) const {
    const auto found = _banners.find({eventType, eventId});
    return found == _banners.end() ? nullptr : found->second.Get();
}

void ClientEventsBannersController::AddHandlers(const std::shared_ptr<SubControllerBannersAdapter>& adapter) {
    // Clears an earlier registration first, so a repeated call leaves one pair of handlers, not
    // two.
    RemoveHandlers();
    // The handlers hold a weak link to this controller. After `OnDestroy` resets `self_`, locking
    // it fails and a late request does nothing.
    std::weak_ptr<ClientEventsBannersController*> self = self_;
    showToken_ = adapter->BannerRequestShow.Add(
        [self](std::uint32_t type, std::uint32_t id, std::uint32_t startDate, const ui::WindowTemplate& view) {
            if (auto alive = self.lock()) (*alive)->CreateAndShow(type, id, startDate, view);
        });
    hideToken_ = adapter->BannerRequestHide.Add([self](std::uint32_t type, std::uint32_t id) {
        if (auto alive = self.lock()) (*alive)->OnBannerRequestHide(type, id);
    });
    // The tokens are valid only for this adapter, so it is remembered for `RemoveHandlers` instead
    // of being asked from the host again.
    handlersOn_ = adapter;
}

void ClientEventsBannersController::RemoveHandlers() {
    if (auto adapter = handlersOn_.lock()) {
        adapter->BannerRequestShow.Remove(showToken_);
        adapter->BannerRequestHide.Remove(hideToken_);
    }
    handlersOn_.reset();
}

void ClientEventsBannersController::OnShow() {
    if (_isShown) return;
    auto host = _eventsController.lock();
    if (!host) return;
    // Not ready yet: the host stays not shown, so a later call can succeed.
    if (!host->IsEnabled() || !host->IsInitialized()) return;
    auto adapter = host->BannersAdapter();
    if (!adapter) return;
    _isShown = true;
    // Handlers go on before the list is read, so a request raised in between is not lost. One that
    // is also in the list makes no second banner, since `CreateAndShow` looks the key up first.
    AddHandlers(adapter);
    List list = adapter->GetVisibleBanners();
    HideOthers(list);
    ShowList(list);
    if (list) list->clear();
    // The engine keeps no asset alive that nothing refers to, so there is nothing to release.
}

// An absent or empty list keeps nothing, so all held banners go. With (3, 10) and (3, 11) held and
// only (3, 11) listed, (3, 10) is destroyed.
void ClientEventsBannersController::HideOthers(const List& list) {
    if (_banners.empty()) return;
    std::set<BannerKey> keep;
    if (list)
        for (const auto& entry : *list)
            if (entry) keep.insert({entry->EventType, entry->EventId});
    for (auto it = _banners.begin(); it != _banners.end();) {
        if (keep.contains(it->first)) {
            ++it;
            continue;
        }
        // At once: no hide animation and no unsubscribe.
        engine::Ref<EventBannerBase> banner = it->second;
        it = _banners.erase(it);
        if (auto* view = banner.Get())
            if (const auto holder = view->Holder()) holder->DoDestroy();
    }
}

void ClientEventsBannersController::ShowList(List& list) {
    if (!list || list->empty()) return;
    // Null entries must go before the sort, whose comparison dereferences both sides.
    std::erase_if(*list, [](const auto& entry) { return entry == nullptr; });
    // Oldest start first: dates 300, 100, 200 are shown as 100, 200, 300. Entries with equal dates
    // come in no fixed order.
    std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a->StartDate < b->StartDate; });
    for (const auto& entry : *list) CreateAndShow(entry->EventType, entry->EventId, entry->StartDate, entry->View);
}

// Shows the banner for a key, building it only when none is alive. The holder provider is
// therefore asked once per built banner, and a null holder means the request is dropped.
void ClientEventsBannersController::CreateAndShow(std::uint32_t eventType, std::uint32_t eventId,
                                                  std::uint32_t startDate, const ui::WindowTemplate& view) {
    const BannerKey key{eventType, eventId};
    auto found = _banners.find(key);
    if (found != _banners.end() && !found->second) {
        // Its holder was destroyed with it: it is made again.
        _banners.erase(found);
        found = _banners.end();
    }
    if (found == _banners.end()) {
        auto holder = _bannerHolderProvider ? _bannerHolderProvider(eventType, eventId, startDate) : nullptr;
        if (!holder) return;
        auto* parent = holder->ContentParent();
        engine::GameObject* instance = parent ? view.Instantiate(parent->gameObject()) : nullptr;
        auto* banner = instance ? instance->GetComponent<EventBannerBase>() : nullptr;
        if (!banner) {
            // A template without a banner view shows nothing, and its slot goes with it.
            if (instance) engine::Destroy(instance);
            holder->DoDestroy();
            return;
        }
        // The banner learns its holder before it is shown and stored, because the hiding paths
        // reach the holder through the banner.
        banner->Configure(holder, eventId);
        found = _banners.emplace(key, engine::Ref<EventBannerBase>(banner)).first;
    }
    // A copy is used from here on, so it stays usable if the map entry is erased while the banner
    // is being shown.
    engine::Ref<EventBannerBase> banner = found->second;
    std::weak_ptr<ClientEventsBannersController*> self = self_;
    // Subscribing waits until the banner reports it is shown, and the flag is read at that moment,
    // so an `OnUnsubscribe` during the show is respected.
    banner->Show([self, banner] {
        auto alive = self.lock();
        if (alive && (*alive)->_isSubscribed)
            if (auto* shown = banner.Get()) shown->Subscribe();
    });
    // Looked up again because the banner may have been destroyed during `Show`.
    if (auto* shown = banner.Get()) OnBannerShown(eventType, eventId, startDate, shown->Holder());
}

void ClientEventsBannersController::OnBannerRequestHide(std::uint32_t eventType, std::uint32_t eventId) {
    const auto found = _banners.find({eventType, eventId});
    if (found == _banners.end()) return;
    engine::Ref<EventBannerBase> banner = found->second;
    // Forgotten before the hide starts, so a new show request for the same event meanwhile builds
    // a fresh banner instead of reusing the one going away.
    _banners.erase(found);
    auto* view = banner.Get();
    if (!view) return;
    view->Unsubscribe();
    // The holder is destroyed only once hiding is done. The callback captures the banner alone, so
    // it works even after this controller is gone.
    view->Hide([banner] {
        if (auto* alive = banner.Get())
            if (const auto holder = alive->Holder()) holder->DoDestroy();
    });
}

// Stops listening but leaves the banners in place; the next `OnShow` sorts out which remain.
void ClientEventsBannersController::OnHide() {
    _isShown = false;
    if (!_eventsController.expired()) RemoveHandlers();
}

void ClientEventsBannersController::OnSubscribe() {
    if (!_isShown || _isSubscribed) return;
    _isSubscribed = true;
    for (auto& [key, banner] : _banners)
        if (auto* view = banner.Get()) view->Subscribe();
}

// Has to come before `OnHide`, as it does nothing once the controller is marked not shown.
void ClientEventsBannersController::OnUnsubscribe() {
    if (!_isShown || !_isSubscribed) return;
    _isSubscribed = false;
    for (auto& [key, banner] : _banners)
        if (auto* view = banner.Get()) view->Unsubscribe();
}

void ClientEventsBannersController::OnDestroy() {
    _isShown = false;
    RemoveHandlers();
    // Cuts off the callbacks of banners still being shown as well as the adapter handlers.
    self_.reset();
}

}  // namespace events_core
