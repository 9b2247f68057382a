#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "modules/wrappers/Ads/IAdsManager.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// The ads over the maker's native ads and cross-promotion modules. Calls are made on the main
// thread; the modules' callback messages arrive on the native callback thread and are handed to
// the main thread, in arrival order.
class AdsProviderAndroid final : public IAdsProvider, public std::enable_shared_from_this<AdsProviderAndroid> {
public:
    static constexpr std::string_view Tag = "[ads]";

    ~AdsProviderAndroid() override;

    bool IsBannerEnable() const override { return _isBannerEnable; }
    void SetIsBannerEnable(bool value) override;
    bool IsInterstitialEnable() const override { return _isInterstitialEnable; }
    void SetIsInterstitialEnable(bool value) override;
    bool IsRewardedEnable() const override { return _isRewardedEnable; }
    void SetIsRewardedEnable(bool value) override;
    bool IsCrossPromoEnable() const override { return _isCrossPromoEnable; }
    void SetIsCrossPromoEnable(bool value) override;
    bool SafeAreaBannerEnabled() const override { return _safeAreaBannerEnabled; }
    void SetSafeAreaBannerEnabled(bool value) override { _safeAreaBannerEnabled = value; }

    void SetBannerNormalizedRect(engine::Rect rect, bool force) override;
    int GetBannerHeight() override;
    void ShowBanner(ZellBannerPosition position, std::string_view placement) override;
    void ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) override;
    void HideBanner() override;
    bool IsInterstitialReady(std::string_view placement) override;
    bool ShowInterstitial(std::string_view placement) override;
    bool IsRewardedReady(std::string_view placement) override;
    bool ShowRewardedVideo(std::string_view placement) override;
    bool ShowCrossPromo() override;
    void SetLevelAttempt(int levelAttempt) override;
    void TrackUserAction() override;

    void SetInterstitialStateChanged(AdStateEventHandler handler) override;
    void SetRewardedStateChanged(AdStateEventHandler handler) override;
    void SetCrossPromoStateChanged(CrossPromoEventHandler handler) override;
    void SetBannerShowHideCall(AdBannerEventHandler handler) override { BannerShowHideCall_ = std::move(handler); }
    std::function<void()> Initialized() const override;
    void SetInitialized(std::function<void()> action) override;
    void Initialize(bool isLog) override;

    bool IsModuleReady() const noexcept { return _isInitialized.load(); }

    // A callback message of the native modules (callback thread, under the dispatcher's lock).
    void OnNativeMessage(const std::string& message, const std::string& data);

    // The largest banner height for a fraction of the screen: halves go to the even neighbour.
    static int LargestBannerHeight(float heightFraction, int screenHeight);
    // The bottom strip the safe area leaves, in whole pixels (rounded up).
    static int BottomSafeInset();

private:
    void ChangeFlag(bool& flag, bool value, std::string_view enableMethod, std::string_view disableMethod);

    bool _isCrossPromoInitialized = false;
    bool _isBannerEnable = false;
    bool _isInterstitialEnable = false;
    bool _isRewardedEnable = false;
    bool _isCrossPromoEnable = false;
    // Written on the callback thread, read on the main thread.
    std::atomic<bool> _isInitialized{false};
    std::optional<int> _maxBannerHeight;

    // The callbacks are read on the callback thread and set on the main thread.
    mutable std::mutex callbacksMutex_;
    AdStateEventHandler InterstitialStateChanged_;
    AdStateEventHandler RewardedStateChanged_;
    CrossPromoEventHandler CrossPromoStateChanged_;
    AdBannerEventHandler BannerShowHideCall_;
    std::function<void()> Initialized_;

    bool _safeAreaBannerEnabled = false;
    ZellMessageListener listener_;
};

class AdsProviderFactory {
public:
    AdsProviderFactory() = delete;
    static std::shared_ptr<IAdsProvider> GetImplementation();

private:
    static std::shared_ptr<IAdsProvider> CreateAndroidProvider();
};

}  // namespace wrappers
