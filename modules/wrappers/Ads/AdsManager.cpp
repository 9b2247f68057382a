/*
 * Passes ad requests to a provider and carries the provider's state reports back to event
 * listeners and to the caller being followed. OnInitialize subscribes to the provider and starts
 * it; the provider's readiness report then reaches OnInitialized, which releases the enable
 * switches and the banner request held until then. Full-screen requests made before readiness are
 * refused instead of held. States from the provider and the "showing" state raised here go through
 * the same virtual handlers, which update the shown flags, raise the event and call the stored
 * callback.
 */
#include "modules/wrappers/Ads/AdsManager.hpp"

#include <cmath>

#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "modules/wrappers/Ads/AdsProviderAndroid.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"

namespace wrappers {

AdsEnableChangerProd::AdsEnableChangerProd(std::shared_ptr<IAdsProvider> adsProvider)
    : _adsProvider(std::move(adsProvider)) {}

// Each switch has its own pending slot, so a later value replaces the earlier one: false then true
// before readiness sends only true. Until the slot is run the provider has not received the value,
// and the enable getters, which ask the provider, do not reflect it.
void AdsEnableChangerProd::SetAdState(std::function<void()>& pending, std::function<void()> action) {
    if (_isInitialized) action();
    else pending = std::move(action);
}

void AdsEnableChangerProd::SetIsBannerEnable(bool value) {
    SetAdState(_setBannerStateAfterInit, [provider = _adsProvider, value] { provider->SetIsBannerEnable(value); });
}
void AdsEnableChangerProd::SetIsInterstitialEnable(bool value) {
    SetAdState(_setInterstitialStateAfterInit,
               [provider = _adsProvider, value] { provider->SetIsInterstitialEnable(value); });
}
void AdsEnableChangerProd::SetIsRewardedEnable(bool value) {
    SetAdState(_setRewardedStateAfterInit, [provider = _adsProvider, value] { provider->SetIsRewardedEnable(value); });
}
void AdsEnableChangerProd::SetIsCrossPromoEnable(bool value) {
    SetAdState(_setCrossPromoStateAfterInit,
               [provider = _adsProvider, value] { provider->SetIsCrossPromoEnable(value); });
}

void AdsEnableChangerProd::OnAdModuleInitialized() {
    // Set before the held actions run, so a switch changed from inside one of them goes straight
    // to the provider instead of into a slot this loop may already have passed.
    _isInitialized = true;
    for (auto* pending : {&_setBannerStateAfterInit, &_setInterstitialStateAfterInit, &_setRewardedStateAfterInit,
                          &_setCrossPromoStateAfterInit}) {
        // The slot is emptied before its action runs, so a held value is applied at most once.
        auto action = std::exchange(*pending, nullptr);
        if (action) action();
    }
}

std::shared_ptr<AdsManager> AdsManager::Create(std::shared_ptr<IAdsProvider> provider) {
    return Create(nullptr, std::move(provider));
}

std::shared_ptr<AdsManager> AdsManager::Create(std::shared_ptr<IAdsScreenRotator> screenRotator,
                                               std::shared_ptr<IAdsProvider> provider) {
    // The object has to be owned by a shared_ptr, because the handlers and the held banner request
    // take weak_from_this, which would be empty otherwise. The protected tag keeps outside code
    // from constructing one directly.
    auto manager = std::make_shared<AdsManager>(CreateTag{}, std::move(screenRotator), std::move(provider));
    WrapperContext::Bind<IAdsManager>(manager);
    return manager;
}

AdsManager::AdsManager(CreateTag, std::shared_ptr<IAdsScreenRotator> screenRotator,
                       std::shared_ptr<IAdsProvider> provider)
    : _screenRotator(std::move(screenRotator)), _provider(std::move(provider)) {}

IAdsProvider& AdsManager::Provider() const {
    if (!_provider) _provider = AdsProviderFactory::GetImplementation();
    return *_provider;
}

IAdsEnableChanger& AdsManager::EnableChanger() const {
    if (!_adsEnableChanger) {
        // Called for its side effect: it fills _provider, which the changer then shares. Without
        // it the changer could be built around a null pointer.
        Provider();
        _adsEnableChanger = std::make_shared<AdsEnableChangerProd>(_provider);
    }
    return *_adsEnableChanger;
}

void AdsManager::OnInitialize() {
    IAdsProvider& provider = Provider();
    // Bound through weak handles and the virtual slots, so a subclass's overrides receive them
    // and a provider that outlives us calls nothing.
    const std::weak_ptr<AdsManager> weak = weak_from_this();
    provider.SetInterstitialStateChanged([weak](AdState state) {
        if (auto self = weak.lock()) self->OnInterstitialStateChanged(state);
    });
    provider.SetRewardedStateChanged([weak](AdState state) {
        if (auto self = weak.lock()) self->OnRewardedStateChanged(state);
    });
    provider.SetCrossPromoStateChanged([weak](CrossPromoState state) {
        if (auto self = weak.lock()) self->OnCrossPromoStateChanged(state);
    });
    provider.SetBannerShowHideCall([weak](bool show) {
        if (auto self = weak.lock()) self->OnBannerShowHideCall(show);
    });
    EnableChanger();
    // Every handler is in place before Initialize is called, so a report the provider makes during
    // that call is not lost.
    provider.SetInitialized([weak] {
        if (auto self = weak.lock()) self->OnInitialized();
    });
    // The tagged log switch of "[ads]" is off.
    provider.Initialize(false);
}

void AdsManager::OnInitialized() {
    // A second readiness report changes nothing.
    if (IsInitialized()) return;
    SetInitialized();
    // The held switches go out before the held banner. ShowBanner checks IsBannerEnable, so a
    // banner requested and then disabled before readiness is judged by the newer switch.
    EnableChanger().OnAdModuleInitialized();
    // Taken out of the member first, so the request runs once and its captures are released when
    // this call ends.
    auto show = std::exchange(_showBannerAfterInit, nullptr);
    if (show) show();
}

void AdsManager::SetSafeAreaBannerEnabled(bool isEnabled) {
    // Kept here as well, so the getter answers without asking the provider.
    SafeAreaBannerEnabled_ = isEnabled;
    Provider().SetSafeAreaBannerEnabled(isEnabled);
}

bool AdsManager::IsBannerEnable() const { return EnableChanger().IsBannerEnable(); }
void AdsManager::SetIsBannerEnable(bool value) { EnableChanger().SetIsBannerEnable(value); }
bool AdsManager::IsInterstitialEnable() const { return EnableChanger().IsInterstitialEnable(); }
void AdsManager::SetIsInterstitialEnable(bool value) { EnableChanger().SetIsInterstitialEnable(value); }
bool AdsManager::IsRewardedEnable() const { return EnableChanger().IsRewardedEnable(); }
void AdsManager::SetIsRewardedEnable(bool value) { EnableChanger().SetIsRewardedEnable(value); }
bool AdsManager::IsCrossPromoEnable() const { return EnableChanger().IsCrossPromoEnable(); }
void AdsManager::SetIsCrossPromoEnable(bool value) { EnableChanger().SetIsCrossPromoEnable(value); }

// Unlike the enable switches, the calls from here to GetBannerHeight are not held until readiness:
// they reach the provider at once, creating it if needed.
void AdsManager::SetBannerNormalizedRect(engine::Rect rect, bool force) {
    Provider().SetBannerNormalizedRect(rect, force);
}
void AdsManager::SetLevelAttempt(int levelAttempt) { Provider().SetLevelAttempt(levelAttempt); }
void AdsManager::TrackUserAction() { Provider().TrackUserAction(); }
int AdsManager::GetBannerHeight() { return Provider().GetBannerHeight(); }

void AdsManager::ShowBanner(ZellBannerPosition position, std::string_view placement) {
    if (!IsInitialized()) {
        // Only the last request counts, and in its two-argument form: the inset is the
        // provider's to work out once it is ready.
        const std::weak_ptr<AdsManager> weak = weak_from_this();
        // The placement is copied into a string because the view may point to text that is gone by
        // the time the request runs.
        _showBannerAfterInit = [weak, position, placement = std::string(placement)] {
            if (auto self = weak.lock()) self->ShowBanner(position, placement);
        };
        return;
    }
    if (!IsBannerEnable()) return;
    _isBannerShown = true;
    Provider().ShowBanner(position, placement);
}

void AdsManager::ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) {
    if (!IsInitialized()) {
        ShowBanner(position, placement);
        return;
    }
    if (!IsBannerEnable()) return;
    _isBannerShown = true;
    Provider().ShowBanner(position, placement, insetPx);
}

void AdsManager::HideBanner() {
    _isBannerShown = false;
    if (IsInitialized()) Provider().HideBanner();
    else _showBannerAfterInit = nullptr;
}

template <class Handler, class State>
void AdsManager::Refuse(const Handler& callback, State state) {
    if (callback) callback(state);
}

bool AdsManager::IsInterstitialReady(std::string_view placement) {
    return IsInterstitialEnable() && IsInitialized() && Provider().IsInterstitialReady(placement);
}

bool AdsManager::ShowInterstitial(std::string_view placement) {
    if (!IsInterstitialEnable() || !IsInitialized()) return false;
    // Runs only after the enable and readiness checks pass, and before the provider is asked, so
    // the rotator can act ahead of the ad.
    if (_screenRotator) _screenRotator->BeforeShowCall();
    if (!Provider().ShowInterstitial(placement)) return false;
    OnInterstitialStateChanged(AdState::showing);
    return true;
}

void AdsManager::ShowInterstitial(std::string_view placement, AdStateEventHandler callback) {
    // One callback slot serves interstitials and rewarded videos alike. While an ad of either kind
    // is being followed, a new caller gets noads and the first keeps its slot.
    if (!_currentAdsCallback && IsInitialized()) {
        // Stored before the call below, since a successful show reports "showing" from inside it
        // and the caller should receive that state too.
        _currentAdsCallback = callback;
        if (ShowInterstitial(placement)) return;
        // The provider or a switch refused, so the slot is freed for the next caller; otherwise no
        // closed state would come to free it.
        _currentAdsCallback = nullptr;
    }
    Refuse(callback, AdState::noads);
}

bool AdsManager::IsRewardedReady(std::string_view placement) {
    return IsRewardedEnable() && IsInitialized() && Provider().IsRewardedReady(placement);
}

bool AdsManager::ShowRewardedVideo(std::string_view placement) {
    if (!IsRewardedEnable() || !IsInitialized()) return false;
    if (_screenRotator) _screenRotator->BeforeShowCall();
    if (!Provider().ShowRewardedVideo(placement)) return false;
    OnRewardedStateChanged(AdState::showing);
    return true;
}

void AdsManager::ShowRewardedVideo(std::string_view placement, AdStateEventHandler callback) {
    if (!_currentAdsCallback && IsInitialized()) {
        _currentAdsCallback = callback;
        if (ShowRewardedVideo(placement)) return;
        _currentAdsCallback = nullptr;
    }
    Refuse(callback, AdState::noads);
}

bool AdsManager::ShowCrossPromo() {
    if (!IsCrossPromoEnable() || !IsInitialized()) return false;
    if (_screenRotator) _screenRotator->BeforeShowCall();
    if (!Provider().ShowCrossPromo()) return false;
    OnCrossPromoStateChanged(CrossPromoState::showing);
    return true;
}

void AdsManager::ShowCrossPromo(CrossPromoEventHandler callback) {
    // Cross promo has its own slot, so it can be followed while an interstitial or rewarded
    // callback is still held.
    if (!_currentCrossPromoCallback && IsInitialized()) {
        _currentCrossPromoCallback = callback;
        if (ShowCrossPromo()) return;
        _currentCrossPromoCallback = nullptr;
    }
    Refuse(callback, CrossPromoState::noAds);
}

void AdsManager::OnAdStateChanged(AdState state, const base::SharedEvent<AdState>& event, bool& shownFlag) {
    if (_screenRotator) _screenRotator->OnAdsStateChanged(state);
    // Copied because closed empties the slot before the callback is called. The closing caller
    // still hears of it, and a listener or the callback itself can already start the next ad. For
    // showing, shown, closed the flag goes true, true, false and the callback runs three times.
    // Other states leave flag and slot alone.
    const AdStateEventHandler callback = _currentAdsCallback;
    if (state == AdState::showing || state == AdState::shown) {
        shownFlag = true;
    } else if (state == AdState::closed) {
        shownFlag = false;
        _currentAdsCallback = nullptr;
    }
    event.Raise(state);
    if (callback) callback(state);
}

void AdsManager::OnInterstitialStateChanged(AdState state) {
    OnAdStateChanged(state, InterstitialStateChanged, _isInterstitialShown);
}

void AdsManager::OnRewardedStateChanged(AdState state) {
    OnAdStateChanged(state, RewardedStateChanged, _isRewardedShown);
}

// Same order as OnAdStateChanged, with its own state type, flag and slot; the screen rotator is
// not told of these states.
void AdsManager::OnCrossPromoStateChanged(CrossPromoState state) {
    const CrossPromoEventHandler callback = _currentCrossPromoCallback;
    if (state == CrossPromoState::showing || state == CrossPromoState::shown) {
        _isCrossPromoShown = true;
    } else if (state == CrossPromoState::closed) {
        _isCrossPromoShown = false;
        _currentCrossPromoCallback = nullptr;
    }
    CrossPromoStateChanged.Raise(state);
    if (callback) callback(state);
}

void AdsManager::OnBannerShowHideCall(bool show) { BannerShowHideCall.Raise(show); }

engine::Rect AdsManager::GetNativeAdPos(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Both start from the same corner and move only to corners at least as far out in both axes,
    // ending at the top left and bottom right of an upright rectangle whatever order the corners
    // come in.
    engine::Vector3 a = corners[1];
    engine::Vector3 b = corners[1];
    for (const auto& corner : corners) {
        if (corner.x <= a.x && corner.y >= a.y) a = corner;
        if (corner.x >= b.x && corner.y <= b.y) b = corner;
    }
    engine::Vector2 topLeft{a.x, a.y};
    engine::Vector2 bottomRight{b.x, b.y};
    // Corners on an overlay canvas are already in screen pixels. For other modes they are world
    // positions and go through the canvas camera, when there is one.
    if (const auto* canvas = rect.gameObject()->GetComponentInParent<engine::Canvas>();
        canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay && canvas->worldCamera()) {
        topLeft = engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), a);
        bottomRight = engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), b);
    }
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // An empty rectangle is returned when the screen has no size, which also avoids dividing by
    // zero.
    if (width <= 0 || height <= 0) return {};
    engine::Rect result;
    result.x = topLeft.x / width;
    if (result.x > 0.5f) result.x = 0;
    // Screen y grows upward while the result counts from the top. On a 1000 by 2000 screen,
    // corners (100, 300) and (900, 100) give x 0.1, y 0.85, width 0.8 and height 0.1.
    result.y = 1 - topLeft.y / height;
    result.width = std::abs(bottomRight.x - topLeft.x) / width;
    // Tested apart from x: on a screen 1000 wide, a rectangle from 600 to 900 has x 0.6 turned
    // into 0 and width 0.3 turned into 1, so it spans the whole width. Exactly 0.5 is kept in both
    // tests.
    if (result.width < 0.5f) result.width = 1;
    result.height = std::abs(bottomRight.y - topLeft.y) / height;
    return result;
}

void BannerRectHandler::Apply(AdsManager& adsManager) {
    const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Without a RectTransform on the same object the provider keeps the rectangle it had.
    if (!rect) return;
    adsManager.SetBannerNormalizedRect(AdsManager::GetNativeAdPos(*rect), false);
}

}  // namespace wrappers
