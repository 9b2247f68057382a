/*
 * Records the ads facade's commands as text in one list and answers its queries from fields the
 * test sets, so a test can check which commands were made and in what order. Handlers the facade
 * installs are stored; Ready and the Send calls run the matching one at once on the calling
 * thread. An event sent before its handler is installed is dropped, not kept for later. Queries
 * and handler installation leave no entry in the list.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/wrappers/Ads/IAdsManager.hpp"

namespace wrappers::testing {

// An ads provider that notes every call the facade makes, answers shows and readiness as the
// test sets, and lets the test play the native side: `Ready()` is the module's readiness, the
// `Send…` calls are its state callbacks. Main thread only.
class FakeAdsProvider : public IAdsProvider {
public:
    // Entries stay in call order and nothing here clears them, so a test that checks only a later
    // phase has to clear the list itself first.
    std::vector<std::string> calls;
    // Shared by the interstitial, rewarded and cross promo shows. A refused show is still
    // recorded, and no state event follows a show until the test sends one.
    bool showAnswer = true;
    // One answer for interstitial and rewarded, whatever the placement. It is independent of
    // showAnswer, so a show can succeed while readiness is false.
    bool readyAnswer = true;
    int bannerHeight = 0;

    // The only place that runs the initialized handler: Initialize just records its call, so a
    // test decides when, and how often, the module becomes ready.
    void Ready() {
        if (initialized_) initialized_();
    }
    void SendInterstitial(AdState state) {
        if (interstitialChanged_) interstitialChanged_(state);
    }
    void SendRewarded(AdState state) {
        if (rewardedChanged_) rewardedChanged_(state);
    }
    void SendCrossPromo(CrossPromoState state) {
        if (crossPromoChanged_) crossPromoChanged_(state);
    }

    bool IsBannerEnable() const override { return banner_; }
    void SetIsBannerEnable(bool v) override { Switch("banner", banner_, v); }
    bool IsInterstitialEnable() const override { return interstitial_; }
    void SetIsInterstitialEnable(bool v) override { Switch("interstitial", interstitial_, v); }
    bool IsRewardedEnable() const override { return rewarded_; }
    void SetIsRewardedEnable(bool v) override { Switch("rewarded", rewarded_, v); }
    bool IsCrossPromoEnable() const override { return crossPromo_; }
    void SetIsCrossPromoEnable(bool v) override { Switch("crosspromo", crossPromo_, v); }
    bool SafeAreaBannerEnabled() const override { return safeArea_; }
    void SetSafeAreaBannerEnabled(bool v) override { Switch("safearea", safeArea_, v); }

    // Records only that the call happened; the rectangle and the flag are not kept.
    void SetBannerNormalizedRect(engine::Rect, bool) override { calls.emplace_back("SetBannerNormalizedRect"); }
    int GetBannerHeight() override { return bannerHeight; }
    void ShowBanner(ZellBannerPosition position, std::string_view placement) override {
        calls.push_back("ShowBanner(" + std::string(ToString(position)) + "," + std::string(placement) + ")");
    }
    // The inset becomes a third field, which keeps the two overloads apart: placement "menu" with
    // inset 20 ends in ",menu,20)", without an inset in ",menu)".
    void ShowBanner(ZellBannerPosition position, std::string_view placement, int insetPx) override {
        calls.push_back("ShowBanner(" + std::string(ToString(position)) + "," + std::string(placement) + "," +
                        std::to_string(insetPx) + ")");
    }
    void HideBanner() override { calls.emplace_back("HideBanner"); }
    bool IsInterstitialReady(std::string_view) override { return readyAnswer; }
    bool ShowInterstitial(std::string_view placement) override {
        calls.push_back("ShowInterstitial(" + std::string(placement) + ")");
        return showAnswer;
    }
    bool IsRewardedReady(std::string_view) override { return readyAnswer; }
    bool ShowRewardedVideo(std::string_view placement) override {
        calls.push_back("ShowRewardedVideo(" + std::string(placement) + ")");
        return showAnswer;
    }
    bool ShowCrossPromo() override {
        calls.emplace_back("ShowCrossPromo");
        return showAnswer;
    }
    void SetLevelAttempt(int levelAttempt) override {
        calls.push_back("SetLevelAttempt(" + std::to_string(levelAttempt) + ")");
    }
    void TrackUserAction() override { calls.emplace_back("TrackUserAction"); }

    void SetInterstitialStateChanged(AdStateEventHandler h) override { interstitialChanged_ = std::move(h); }
    void SetRewardedStateChanged(AdStateEventHandler h) override { rewardedChanged_ = std::move(h); }
    void SetCrossPromoStateChanged(CrossPromoEventHandler h) override { crossPromoChanged_ = std::move(h); }
    void SetBannerShowHideCall(AdBannerEventHandler h) override { bannerCall_ = std::move(h); }
    std::function<void()> Initialized() const override { return initialized_; }
    void SetInitialized(std::function<void()> action) override { initialized_ = std::move(action); }
    void Initialize(bool isLog) override { calls.emplace_back(isLog ? "Initialize(true)" : "Initialize(false)"); }

private:
    // Only a change reaches the native side, as with the platform's provider.
    void Switch(const char* name, bool& flag, bool value) {
        // The flags start as false, so switching the banner off first records nothing, while on,
        // on, off records "banner=on" and then "banner=off".
        if (flag == value) return;
        flag = value;
        calls.push_back(std::string(name) + (value ? "=on" : "=off"));
    }

    bool banner_ = false, interstitial_ = false, rewarded_ = false, crossPromo_ = false, safeArea_ = false;
    AdStateEventHandler interstitialChanged_, rewardedChanged_;
    CrossPromoEventHandler crossPromoChanged_;
    AdBannerEventHandler bannerCall_;
    std::function<void()> initialized_;
};

}  // namespace wrappers::testing
