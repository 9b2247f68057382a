#pragma once

#include <functional>
#include <string_view>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Math.hpp"
#include "modules/wrappers/Ads/AdsTypes.hpp"

namespace wrappers {

// The ads' state events, on their own so that other views of the one ads manager (the match's)
// share the very same events through a virtual base.
class IAdsEvents : public virtual base::Object {
public:
    // Handlers may be added and removed from any thread; the events are raised on the main thread.
    base::SharedEvent<AdState> InterstitialStateChanged;
    base::SharedEvent<AdState> RewardedStateChanged;
    base::SharedEvent<CrossPromoState> CrossPromoStateChanged;
    base::SharedEvent<bool> BannerShowHideCall;
};

// What the app asks of the ads: the state events, which kinds are on screen, and the shows that
// follow one caller through a callback.
class IAdsManager : public virtual IAdsEvents {
public:
    virtual bool IsInterstitialShown() const = 0;
    virtual bool IsRewardedShown() const = 0;
    virtual bool IsBannerShown() const = 0;
    virtual bool IsCrossPromoShown() const = 0;
    virtual void ShowInterstitial(std::string_view placement, AdStateEventHandler callback) = 0;
    virtual void ShowRewardedVideo(std::string_view placement, AdStateEventHandler callback) = 0;
    virtual void ShowCrossPromo(CrossPromoEventHandler callback) = 0;
    virtual void SetSafeAreaBannerEnabled(bool isEnabled) = 0;
};

// The ad calls that pass through to the native provider.
class IAdsImplementation : public virtual base::Object {
public:
    virtual bool IsBannerEnable() const = 0;
    virtual void SetIsBannerEnable(bool value) = 0;
    virtual bool IsInterstitialEnable() const = 0;
    virtual void SetIsInterstitialEnable(bool value) = 0;
    virtual bool IsRewardedEnable() const = 0;
    virtual void SetIsRewardedEnable(bool value) = 0;
    virtual bool IsCrossPromoEnable() const = 0;
    virtual void SetIsCrossPromoEnable(bool value) = 0;
    virtual bool SafeAreaBannerEnabled() const = 0;
    virtual void SetSafeAreaBannerEnabled(bool value) = 0;

    // x, y, width and height as fractions of the screen.
    virtual void SetBannerNormalizedRect(engine::Rect rect, bool force) = 0;
    virtual int GetBannerHeight() = 0;
    virtual void ShowBanner(ZellBannerPosition position, std::string_view placement) = 0;
    virtual void ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady(std::string_view placement) = 0;
    virtual bool ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsRewardedReady(std::string_view placement) = 0;
    virtual bool ShowRewardedVideo(std::string_view placement) = 0;
    virtual bool ShowCrossPromo() = 0;
    virtual void SetLevelAttempt(int levelAttempt) = 0;
    virtual void TrackUserAction() = 0;
};

// The native side of the ads: single callbacks (not events) that the facade sets.
class IAdsProvider : public virtual IAdsImplementation {
public:
    virtual void SetInterstitialStateChanged(AdStateEventHandler handler) = 0;
    virtual void SetRewardedStateChanged(AdStateEventHandler handler) = 0;
    virtual void SetCrossPromoStateChanged(CrossPromoEventHandler handler) = 0;
    virtual void SetBannerShowHideCall(AdBannerEventHandler handler) = 0;
    virtual std::function<void()> Initialized() const = 0;
    virtual void SetInitialized(std::function<void()> action) = 0;
    virtual void Initialize(bool isLog) = 0;
};

// Holds the enable switches until the native module is ready.
class IAdsEnableChanger : public virtual base::Object {
public:
    virtual bool IsBannerEnable() const = 0;
    virtual void SetIsBannerEnable(bool value) = 0;
    virtual bool IsInterstitialEnable() const = 0;
    virtual void SetIsInterstitialEnable(bool value) = 0;
    virtual bool IsRewardedEnable() const = 0;
    virtual void SetIsRewardedEnable(bool value) = 0;
    virtual bool IsCrossPromoEnable() const = 0;
    virtual void SetIsCrossPromoEnable(bool value) = 0;
    virtual void OnAdModuleInitialized() = 0;
};

// An optional hook told before full-screen shows and on their states.
class IAdsScreenRotator : public virtual base::Object {
public:
    virtual void BeforeShowCall() = 0;
    virtual void OnAdsStateChanged(AdState state) = 0;
};

}  // namespace wrappers
