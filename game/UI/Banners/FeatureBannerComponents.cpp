/*
 * Keeps the list of event banners and shows each through a holder obtained from the delegate.
 * Initialize must come before OnShow, which does nothing without a delegate. Banners added while
 * hidden wait in the list for the next OnShow.
 */
#include "game/UI/Banners/FeatureBannerComponents.hpp"

#include <algorithm>

namespace game {

void ClientEventsBannersController::Initialize(GetBannerHolderDelegate bannerHolderProvider) {
    delegate_ = std::move(bannerHolderProvider);
}

void ClientEventsBannersController::OnShow() {
    if (isShown_ || !delegate_) return;
    isShown_ = true;
    for (std::size_t i = 0; i < banners_.size(); ++i) ShowBanner(banners_[i]);
}

void ClientEventsBannersController::OnHide() {
    // Holders stay in the list, so the next OnShow reuses them: the first show passes true to
    // DoAnimationShow, a later one false.
    isShown_ = false;
    isSubscribed_ = false;
}

void ClientEventsBannersController::OnSubscribe() {
    if (isShown_) isSubscribed_ = true;
}

void ClientEventsBannersController::OnUnsubscribe() {
    if (isShown_) isSubscribed_ = false;
}

void ClientEventsBannersController::AddEventBanner(int eventType, std::string eventId, std::uint32_t startDate) {
    // Event ids are unique in the list; a repeated id keeps the earlier entry and its start date.
    for (const auto& banner : banners_)
        if (banner.eventId == eventId) return;
    banners_.push_back({eventType, std::move(eventId), startDate, nullptr, false});
    if (isShown_) ShowBanner(banners_.back());
}

void ClientEventsBannersController::RemoveEventBanner(const std::string& eventId) {
    auto found = std::find_if(banners_.begin(), banners_.end(),
                              [&eventId](const EventBanner& banner) { return banner.eventId == eventId; });
    if (found == banners_.end()) return;
    // The holder is copied out because erase destroys the entry, and DoDestroy then runs with the
    // banner already off the list.
    const std::shared_ptr<IBannerHolder> holder = found->holder;
    banners_.erase(found);
    if (holder) holder->DoDestroy();
}

void ClientEventsBannersController::ShowBanner(EventBanner& banner) {
    if (!banner.holder) banner.holder = delegate_(banner.eventType, banner.eventId, banner.startDate);
    // A holder refused by the app leaves the banner out.
    if (!banner.holder) return;
    const bool isFirstShow = !banner.shownBefore;
    banner.shownBefore = true;
    banner.holder->DoAnimationShow(isFirstShow, nullptr);
}

}  // namespace game
