/*
 * Connects the tournaments' banner to the carousel through one activity adapter. Init finds the
 * two components, wraps the carousel's view in the adapter and hands that to the banner. Show and
 * Hide pass their animation flag through the adapter, since the banner's own calls take none.
 */
#include "game/UI/Banners/TournamentsBannersController.hpp"

#include "base/Exceptions.hpp"

namespace game {

TournamentsBannersController::~TournamentsBannersController() {
    // The handler added in Init captures this, so it must not stay on a view that outlives the
    // controller.
    if (auto* view = _viewAdapter.Get()) view->OnBeforeDestroy.Remove(destroyToken_);
}

void TournamentsBannersController::Init(engine::GameObject* view) {
    auto* banner = view ? view->GetComponentInChildren<TournamentsBanner>(true) : nullptr;
    auto* bannerView = view ? view->GetComponentInChildren<zellbanners::SimpleBannerView>(true) : nullptr;
    // Checked before anything is registered or stored, so a failed Init leaves the controller as
    // it was.
    if (!banner || !bannerView) throw base::Exception("Issue occured with Tournaments Banner template");
    bannerView->Initialize(zellbanners::SimpleBannerMetaData(_orderPriority, false));
    _viewAdapter = bannerView;
    _activityAdapter = std::make_shared<UIElementsIntegrationSimpleActivityAdapter>(bannerView);
    if (auto observer = Observer()) observer->Register(_activityAdapter);
    // The token is kept because both the destructor and UnregisterAdapter remove the handler by
    // it.
    destroyToken_ = bannerView->OnBeforeDestroy.Add([this] { UnregisterAdapter(); });
    banner->Initialize(_activityAdapter);
    banner->SetIsBannerAllowed(true);
    _controller = banner;
}

void TournamentsBannersController::Subscribe() {
    if (auto* banner = _controller.Get()) banner->Subscribe();
}

void TournamentsBannersController::Unsubscribe() {
    if (auto* banner = _controller.Get()) banner->Unsubscribe();
}

void TournamentsBannersController::Show(std::optional<bool> withAnimation) {
    // Before Init there is no adapter, and the call does nothing.
    if (!_activityAdapter) return;
    _activityAdapter->ShowAnimatedArgumentOverride = withAnimation;
    if (auto* banner = _controller.Get()) banner->Show();
    // An override the banner did not spend ends with this call.
    _activityAdapter->ShowAnimatedArgumentOverride.reset();
}

void TournamentsBannersController::Hide(std::optional<bool> withAnimation) {
    if (!_activityAdapter) return;
    // Hide has its own override, separate from Show's. Hide(false) sets it to false for the
    // banner's Hide and then clears it; an empty flag sets no override.
    _activityAdapter->HideAnimatedArgumentOverride = withAnimation;
    if (auto* banner = _controller.Get()) banner->Hide();
    _activityAdapter->HideAnimatedArgumentOverride.reset();
}

void TournamentsBannersController::UnregisterAdapter() {
    // The observer is looked up afresh and may be gone by the time the view is destroyed.
    if (auto observer = Observer()) observer->Unregister(_activityAdapter.get());
    if (auto* view = _viewAdapter.Get()) view->OnBeforeDestroy.Remove(destroyToken_);
}

}  // namespace game
