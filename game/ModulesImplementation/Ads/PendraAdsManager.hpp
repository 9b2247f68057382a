#pragma once

#include <memory>
#include <string_view>

#include "base/TypeKey.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Settings/UserProfile/UserProfileManager.hpp"
#include "game/Utils/Locker.hpp"
#include "modules/wrappers/Ads/AdsManager.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

// The app's ads manager: every ad kind is switched on once the native module is ready, and the
// one banner of the app (at the bottom of the game screen) shows only while the scene wants it,
// banners are enabled and no screen element holds the banner locker. Main thread.
class PendraAdsManager final : public wrappers::AdsManager, public IAdsManager {
public:
    using Dependencies = base::TypeList<wrappers::IZellAppController, UserProfileManager>;

    static constexpr std::string_view BannerPlacement = "bottom";

    // Made and bound into the wrapper context as the wrappers' IAdsManager. The provider is the
    // platform's unless one is given (tests).
    static std::shared_ptr<PendraAdsManager> Create(std::shared_ptr<wrappers::IAdsProvider> provider = nullptr);
    PendraAdsManager(CreateTag, std::shared_ptr<wrappers::IAdsProvider> provider);

    // Whether the current scene wants a banner; the game scene sets it while it lives.
    bool ShouldDisplayBanner() const { return _shouldDisplayBanner; }
    void SetShouldDisplayBanner(bool value) { _shouldDisplayBanner = value; }

    // Releases the requester's hold on the banner; the banner returns when the last hold goes.
    void ShowBanner(const void* requester);
    // Holds the banner hidden for the requester; the first hold hides it at once.
    void HideBanner(const void* requester);
    // Shows the banner now when nothing holds it, the scene wants it and banners are enabled.
    void TryShowBanner() override;
    // Drops every hold.
    void ClearBannerState();
    const Locker& BannerLocker() const { return _bannerLocker; }

    using AdsManager::HideBanner;
    using AdsManager::ShowBanner;
    using AdsManager::ShowInterstitial;

    // The match's view of the facade.
    bool IsInterstitialReady(std::string_view placement) override { return AdsManager::IsInterstitialReady(placement); }
    bool ShowInterstitial(std::string_view placement) override { return AdsManager::ShowInterstitial(placement); }
    bool IsRewardedEnable() const override { return AdsManager::IsRewardedEnable(); }
    bool IsRewardedShown() const override { return AdsManager::IsRewardedShown(); }
    bool IsInterstitialShown() const override { return AdsManager::IsInterstitialShown(); }
    void SetBannerNormalizedRect(engine::Rect rect, bool force) override {
        AdsManager::SetBannerNormalizedRect(rect, force);
    }
    void SetLevelAttempt(int levelAttempt) override { AdsManager::SetLevelAttempt(levelAttempt); }

protected:
    void OnInitialize() override;
    void OnInitialized() override;

private:
    void OnBannerLocked();
    void OnBannerUnlocked();

    // Made with the manager rather than at its start, so a screen may hold the banner before
    // the ads have started.
    Locker _bannerLocker;
    base::ScopedConnection lockedToken_;
    base::ScopedConnection unlockedToken_;
    bool _shouldDisplayBanner = false;
};

}  // namespace game
