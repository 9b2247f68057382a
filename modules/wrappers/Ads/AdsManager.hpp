#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/TypeKey.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Ads/IAdsManager.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace engine {
class RectTransform;
}

namespace wrappers {

// Holds the enable switches of each ad kind until the native module is ready; only the last
// value set before then counts.
class AdsEnableChangerProd final : public IAdsEnableChanger {
public:
    explicit AdsEnableChangerProd(std::shared_ptr<IAdsProvider> adsProvider);

    bool IsBannerEnable() const override { return _adsProvider->IsBannerEnable(); }
    void SetIsBannerEnable(bool value) override;
    bool IsInterstitialEnable() const override { return _adsProvider->IsInterstitialEnable(); }
    void SetIsInterstitialEnable(bool value) override;
    bool IsRewardedEnable() const override { return _adsProvider->IsRewardedEnable(); }
    void SetIsRewardedEnable(bool value) override;
    bool IsCrossPromoEnable() const override { return _adsProvider->IsCrossPromoEnable(); }
    void SetIsCrossPromoEnable(bool value) override;
    void OnAdModuleInitialized() override;

private:
    void SetAdState(std::function<void()>& pending, std::function<void()> action);

    std::shared_ptr<IAdsProvider> _adsProvider;
    bool _isInitialized = false;
    std::function<void()> _setBannerStateAfterInit;
    std::function<void()> _setInterstitialStateAfterInit;
    std::function<void()> _setRewardedStateAfterInit;
    std::function<void()> _setCrossPromoStateAfterInit;
};

// The app's one way to the ads: what is enabled, what is on screen, the state events, and one
// caller at a time followed through a callback. Ready once the native module says so. Every
// operation but the subscriptions runs on the main thread; nothing throws.
class AdsManager : public core::QInitializeBase,
                   public IAdsManager,
                   public IAdsImplementation,
                   public std::enable_shared_from_this<AdsManager> {
public:
    using Dependencies = base::TypeList<IZellAppController>;

    static constexpr std::string_view Tag = "[ads]";

protected:
    struct CreateTag {
        explicit CreateTag() = default;
    };

public:
    // Made and bound into the wrapper context as IAdsManager. The provider is the platform's
    // unless one is given (tests).
    static std::shared_ptr<AdsManager> Create(std::shared_ptr<IAdsProvider> provider = nullptr);
    static std::shared_ptr<AdsManager> Create(std::shared_ptr<IAdsScreenRotator> screenRotator,
                                              std::shared_ptr<IAdsProvider> provider);
    AdsManager(CreateTag, std::shared_ptr<IAdsScreenRotator> screenRotator, std::shared_ptr<IAdsProvider> provider);

    bool IsInterstitialShown() const override { return _isInterstitialShown; }
    bool IsRewardedShown() const override { return _isRewardedShown; }
    bool IsBannerShown() const override { return _isBannerShown; }
    bool IsCrossPromoShown() const override { return _isCrossPromoShown; }
    void SetSafeAreaBannerEnabled(bool isEnabled) override;
    bool SafeAreaBannerEnabled() const override { return SafeAreaBannerEnabled_; }

    bool IsBannerEnable() const override;
    void SetIsBannerEnable(bool value) override;
    bool IsInterstitialEnable() const override;
    void SetIsInterstitialEnable(bool value) override;
    bool IsRewardedEnable() const override;
    void SetIsRewardedEnable(bool value) override;
    bool IsCrossPromoEnable() const override;
    void SetIsCrossPromoEnable(bool value) override;

    void SetBannerNormalizedRect(engine::Rect rect, bool force) override;
    void SetLevelAttempt(int levelAttempt) override;
    void TrackUserAction() override;
    int GetBannerHeight() override;
    void ShowBanner(ZellBannerPosition position, std::string_view placement) override;
    void ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) override;
    void HideBanner() override;
    bool IsInterstitialReady(std::string_view placement) override;
    void ShowInterstitial(std::string_view placement, AdStateEventHandler callback) override;
    bool ShowInterstitial(std::string_view placement) override;
    bool IsRewardedReady(std::string_view placement) override;
    void ShowRewardedVideo(std::string_view placement, AdStateEventHandler callback) override;
    bool ShowRewardedVideo(std::string_view placement) override;
    bool ShowCrossPromo() override;
    void ShowCrossPromo(CrossPromoEventHandler callback) override;

    // The screen fraction a UI rectangle covers, as the native banner expects it: x from the
    // left, y from the top. Its quirks are the native side's: x is 0 for a rectangle starting
    // right of the middle, width is 1 for one narrower than half the screen.
    static engine::Rect GetNativeAdPos(const engine::RectTransform& rect);

protected:
    void OnInitialize() override;
    virtual void OnInitialized();
    virtual void OnRewardedStateChanged(AdState state);
    virtual void OnCrossPromoStateChanged(CrossPromoState state);
    virtual void OnBannerShowHideCall(bool show);
    virtual void OnInterstitialStateChanged(AdState state);

    // The provider, made on first need (its native work starts only in OnInitialize).
    IAdsProvider& Provider() const;
    IAdsEnableChanger& EnableChanger() const;

private:
    void OnAdStateChanged(AdState state, const base::SharedEvent<AdState>& event, bool& shownFlag);
    template <class Handler, class State>
    void Refuse(const Handler& callback, State state);

    std::shared_ptr<IAdsScreenRotator> _screenRotator;
    mutable std::shared_ptr<IAdsProvider> _provider;
    bool _isInterstitialShown = false;
    bool _isRewardedShown = false;
    bool _isBannerShown = false;
    bool _isCrossPromoShown = false;
    AdStateEventHandler _currentAdsCallback;
    CrossPromoEventHandler _currentCrossPromoCallback;
    mutable std::shared_ptr<IAdsEnableChanger> _adsEnableChanger;
    std::function<void()> _showBannerAfterInit;
    bool SafeAreaBannerEnabled_ = false;
};

// Tells the ads where the banner goes: the screen fraction of its own rectangle.
class BannerRectHandler : public engine::Component {
public:
    void Apply(AdsManager& adsManager);
};

}  // namespace wrappers
