/*
 * Connects the daily challenge's card with its slot in the carousel. Init finds both views, wraps
 * the carousel's one in an adapter and registers that with the observer; until then the other
 * calls do nothing. Show and Hide drive both the card and the adapter.
 */
#include "game/UI/Banners/DcBannersController.hpp"

#include "base/Exceptions.hpp"

namespace game {

DcBannersController::~DcBannersController() {
    // The adapter is shared and can outlive this controller, while its handler holds a plain
    // `this`.
    if (_activityAdapter) _activityAdapter->OnDestroyRequest.Remove(destructionToken_);
}

void DcBannersController::Init(engine::GameObject* view) {
    auto* banner = view ? view->GetComponentInChildren<DailyChallengeAbstractBanner>(true) : nullptr;
    auto* bannerView = view ? view->GetComponentInChildren<zellbanners::SimpleBannerView>(true) : nullptr;
    // Checked before anything is stored or registered, so a failed Init leaves the controller as
    // it was.
    if (!banner || !bannerView) throw base::Exception("Issue occured with Dc Banner template");
    bannerView->Initialize(zellbanners::SimpleBannerMetaData(_orderPriority, false));
    _viewAdapter = bannerView;
    _activityAdapter = std::make_shared<zellbanners::SimpleBannerActivityAdapter>(bannerView);
    if (auto observer = Observer()) observer->Register(_activityAdapter);
    destructionToken_ = _activityAdapter->OnDestroyRequest.Add([this](auto* adapter) { HandleDestruction(adapter); });
    banner->OnInitialize();
    _controller = banner;
}

void DcBannersController::Subscribe() {
    if (auto* banner = _controller.Get()) banner->Subscribe();
}

void DcBannersController::Unsubscribe() {
    if (auto* banner = _controller.Get()) banner->Unsubscribe();
}

void DcBannersController::Show(std::optional<bool> withAnimation) {
    if (auto* banner = _controller.Get()) banner->Show();
    if (_activityAdapter) _activityAdapter->Show(withAnimation.value_or(true), nullptr);
}

void DcBannersController::Hide(std::optional<bool> withAnimation) {
    if (!_activityAdapter) return;
    // The card is hidden only when the adapter calls back. The lambda holds its own reference to
    // the card and not `this`, so it does not depend on the controller still existing.
    _activityAdapter->Hide(withAnimation.value_or(true), [banner = _controller] {
        if (auto* live = banner.Get()) live->Hide();
    });
}

void DcBannersController::HandleDestruction(zellbanners::SimpleBannersActivityObserver::Adapter* adapter) {
    if (auto observer = Observer()) observer->Unregister(adapter);
    if (_activityAdapter) _activityAdapter->OnDestroyRequest.Remove(destructionToken_);
}

}  // namespace game
