/*
 * Stands in for an ad platform by answering from plain fields and storing the handlers that the
 * manager installs. The readiness flags, the show answer and the played states are independent: a
 * show logs its placement and returns showAnswer, and no state follows until the test plays one.
 * Ready, RewardedStates and InterstitialStates call the stored handler directly, so its direct
 * effects are visible once they return. Handlers must be installed first, because a state played
 * with none stored is dropped.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/wrappers/Ads/IAdsManager.hpp"

namespace rewarded::testing {

// An ads provider for tests of what sits over the wrappers' `AdsManager`: it says whether an ad
// is ready, records the shows asked of it and lets the test play the native states back. Make
// the manager with `wrappers::AdsManager::Create(provider)`, `Initialize()` it and call
// `Ready()`; then `RewardedStates({...})` plays a rewarded ad's states.
class ScriptedAdsProvider final : public wrappers::IAdsProvider {
public:
    // A show does not use up readiness: the flag stays true until the test clears it, whatever the
    // number of shows.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // Returned by both kinds of show. With false, the placement is still recorded, so a test can
    // tell a refused show from one never asked for.
    bool showAnswer = true;
    std::vector<std::string> rewardedShows;
    std::vector<std::string> interstitialShows;

    void Ready() {
        if (initialized) initialized();
    }
    // States go out in list order, each handled in full before the next; an empty list sends
    // nothing.
    void RewardedStates(std::initializer_list<wrappers::AdState> states) {
        for (wrappers::AdState state : states)
            if (rewardedChanged) rewardedChanged(state);
    }
    void InterstitialStates(std::initializer_list<wrappers::AdState> states) {
        for (wrappers::AdState state : states)
            if (interstitialChanged) interstitialChanged(state);
    }

    // These switches just remember what was set. They do not feed the readiness answers: with
    // rewarded switched off, IsRewardedReady still returns rewardedReady.
    bool IsBannerEnable() const override { return banner; }
    void SetIsBannerEnable(bool v) override { banner = v; }
    bool IsInterstitialEnable() const override { return interstitial; }
    void SetIsInterstitialEnable(bool v) override { interstitial = v; }
    bool IsRewardedEnable() const override { return rewarded; }
    void SetIsRewardedEnable(bool v) override { rewarded = v; }
    bool IsCrossPromoEnable() const override { return crossPromo; }
    void SetIsCrossPromoEnable(bool v) override { crossPromo = v; }
    bool SafeAreaBannerEnabled() const override { return safeArea; }
    void SetSafeAreaBannerEnabled(bool v) override { safeArea = v; }
    void SetBannerNormalizedRect(engine::Rect, bool) override {}
    int GetBannerHeight() override { return 0; }
    void ShowBanner(wrappers::ZellBannerPosition, std::string_view) override {}
    void ShowBanner(wrappers::ZellBannerPosition, std::string_view, int) override {}
    void HideBanner() override {}
    bool IsInterstitialReady(std::string_view) override { return interstitialReady; }
    bool ShowInterstitial(std::string_view placement) override {
        interstitialShows.emplace_back(placement);
        return showAnswer;
    }
    bool IsRewardedReady(std::string_view) override { return rewardedReady; }
    bool ShowRewardedVideo(std::string_view placement) override {
        rewardedShows.emplace_back(placement);
        return showAnswer;
    }
    bool ShowCrossPromo() override { return false; }
    void SetLevelAttempt(int) override {}
    void TrackUserAction() override {}
    void SetInterstitialStateChanged(wrappers::AdStateEventHandler h) override { interstitialChanged = std::move(h); }
    void SetRewardedStateChanged(wrappers::AdStateEventHandler h) override { rewardedChanged = std::move(h); }
    void SetCrossPromoStateChanged(wrappers::CrossPromoEventHandler) override {}
    void SetBannerShowHideCall(wrappers::AdBannerEventHandler) override {}
    std::function<void()> Initialized() const override { return initialized; }
    void SetInitialized(std::function<void()> action) override { initialized = std::move(action); }
    // Does not report completion by itself; the stored action waits for Ready, which lets a test
    // look at the time before initialization ends.
    void Initialize(bool) override {}

private:
    bool banner = false, interstitial = true, rewarded = true, crossPromo = false, safeArea = false;
    wrappers::AdStateEventHandler interstitialChanged, rewardedChanged;
    std::function<void()> initialized;
};

}  // namespace rewarded::testing
