#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"

#include "modules/wrappers/Common/WrapperContext.hpp"

namespace game {

std::shared_ptr<PendraAdsManager> PendraAdsManager::Create(std::shared_ptr<wrappers::IAdsProvider> provider) {
    auto manager = std::make_shared<PendraAdsManager>(CreateTag{}, std::move(provider));
    wrappers::WrapperContext::Bind<wrappers::IAdsManager>(manager);
    return manager;
}

PendraAdsManager::PendraAdsManager(CreateTag tag, std::shared_ptr<wrappers::IAdsProvider> provider)
    : AdsManager(tag, nullptr, std::move(provider)), _bannerLocker("PendraAdsManager") {
    // The locker lives and dies with the manager, so its handlers may hold `this`.
    lockedToken_ = _bannerLocker.OnLock.Connect([this] { OnBannerLocked(); });
    unlockedToken_ = _bannerLocker.OnUnlock.Connect([this] { OnBannerUnlocked(); });
}

void PendraAdsManager::OnInitialize() { AdsManager::OnInitialize(); }

void PendraAdsManager::OnInitialized() {
    if (IsInitialized()) return;
    // Bottom banners keep clear of the unsafe strip at the bottom of the screen.
    SetSafeAreaBannerEnabled(true);
    // Held by the enable changer until the base delivers them below.
    SetIsBannerEnable(true);
    SetIsInterstitialEnable(true);
    SetIsRewardedEnable(true);
    SetIsCrossPromoEnable(true);
    AdsManager::OnInitialized();
}

void PendraAdsManager::ShowBanner(const void* requester) { _bannerLocker.Unlock(requester); }

void PendraAdsManager::HideBanner(const void* requester) { _bannerLocker.Lock(requester); }

void PendraAdsManager::TryShowBanner() {
    if (!_bannerLocker.IsLocked() && _shouldDisplayBanner && IsBannerEnable())
        AdsManager::ShowBanner(wrappers::ZellBannerPosition::bottom, BannerPlacement);
}

void PendraAdsManager::ClearBannerState() { _bannerLocker.Clear(); }

void PendraAdsManager::OnBannerLocked() { AdsManager::HideBanner(); }

void PendraAdsManager::OnBannerUnlocked() {
    if (_shouldDisplayBanner && IsBannerEnable())
        AdsManager::ShowBanner(wrappers::ZellBannerPosition::bottom, BannerPlacement);
}

}  // namespace game
