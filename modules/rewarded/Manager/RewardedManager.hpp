#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "modules/rewarded/Manager/IRewardedUiAdapter.hpp"
#include "modules/rewarded/Manager/RewardedTypes.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/wrappers/Ads/AdsManager.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace rewarded {

struct RewardedManagerSetup {
    std::shared_ptr<wrappers::AdsManager> Ads;
    std::shared_ptr<wrappers::IConfigController> ConfigController;
    std::shared_ptr<IRewardedUiAdapter> UiAdapter;
};

// Grants a caller a reward for a rewarded ad. The caller names a reward key; the manager shows
// the ad of the key's placement at once, or first opens the offer popup, and reports every step
// through one callback.
//
// Reports, path by path:
//   unknown key                          Error (a message names the key)
//   no popup, free key                   CompletedAd (IsFreeKey), ClosedAd, FinallyDone
//   no popup, ad shown and completed     ShownAd, CompletedAd, ClosedAd, FinallyDone
//   no popup, ad shown and closed early  ShownAd, ClosedAd, FinallyDone
//   no popup, no ad, FreeAfter 1         CompletedAd (IsFreeAfter), FinallyDone
//   no popup, no ad, other FreeAfter     the no-ad popup opens and the popup path follows
//   popup, ad completed                  PopupShown, ShownAd, CompletedAd, ClosedAd, ClosedPopup, FinallyDone
//   popup, free key                      PopupShown, CompletedAd (IsFreeKey), ClosedAd, ClosedPopup, FinallyDone
//   popup, special button                PopupShown, CompletedAd (special count), ClosedAd, ClosedPopup, FinallyDone
//   popup, tries used up                 PopupShown, CompletedAd (IsFreeAfter), ClosedPopup, FinallyDone
//   popup, cancelled                     PopupShown, ClosedPopup, FinallyDone
//   aborted                              nothing more
// Main thread only; the ads manager raises its events there.
class RewardedManager {
public:
    using AdCallback = std::function<void(wrappers::AdState)>;

    RewardedManager() = default;
    RewardedManager(const RewardedManager&) = delete;
    RewardedManager& operator=(const RewardedManager&) = delete;
    ~RewardedManager();

    base::Event<> OnAborted;
    base::Event<SoundPlacement> SoundRequested;

    // Binds the manager in `RewardedManagerContext`: a second manager's Init throws
    // base::InvalidOperationException there.
    void Init(RewardedManagerSetup setup, RewardedManagerSettings settings);
    void SetSettings(RewardedManagerSettings settings);
    // Adds the key to the free keys, or removes it; a free key is granted without an ad.
    void SetFreeStatus(const std::string& rewardKey, bool isFree);

    void GetReward(const std::string& rewardKey, RewardCallback callback, bool overrideSorting, int sortingOrder);
    void GetReward(const std::string& rewardKey, int countRewards, RewardCallback callback, bool overrideSorting,
                   int sortingOrder);
    // One request at a time: a new one replaces the current one's callback and item.
    void GetReward(const std::string& rewardKey, int countRewards, std::string countRewardFormatted,
                   RewardCallback callback, bool overrideSorting, int sortingOrder);
    // Ends the current request without further reports; an open popup closes on `OnAborted`.
    void Abort();

    int WaitSeconds() const { return _settings.WaitSeconds; }
    // The current request's item, or null.
    const rewarded::RewardedItem* RewardedItem() const { return _rewardedItem.get(); }
    // The same item, shared: a popup keeps the item it opened for even if a later request
    // replaces it.
    const std::shared_ptr<const rewarded::RewardedItem>& SharedRewardedItem() const { return _rewardedItem; }
    OpenReason Reason() const { return _reason; }
    int CountRewards() const { return _countRewards; }
    const std::string& CountRewardsFormatted() const { return _countRewardsFormatted; }
    bool UseCountRewardsFormatted() const { return !_countRewardsFormatted.empty(); }
    bool IsFree() const { return _isFree; }
    bool IsAborted() const { return _isAborted; }

    // For the popup and its buttons.
    bool IsRewardedReady() const;
    static bool IsReachable();
    // The remote "immediate_cash_attempt" is 1.
    bool NeedForceAttempt() const;
    void ShowReward(bool fromPopup, AdCallback onCallback, bool overrideSorting, int sortingOrder);
    void ShowBySpecial(AdCallback onCallback);
    void InvokeCompleted(bool isFreeKey, bool isFreeAfter, bool isSpecial);
    // The popup's grant once the item's tries are used up: the request counts as accepted.
    void InvokeCompletedAfterTries();
    void InvokeFinallyDone();
    // Reports to the current caller, if any (the popup's PopupShown and ClosedPopup).
    void Report(RewardedState state, int count = 0, std::shared_ptr<core::IFallbackData> fallbackData = nullptr,
                std::optional<RewardedAdditionalData> additionalData = std::nullopt);
    void SendAnalyticsPopupOpen();
    void SendAnalyticsPopupAction(AnalyticsAction action);
    void InvokeSoundRequested(SoundPlacement placement) { SoundRequested.Raise(placement); }

    // Texts of the current language, shaped for right-to-left languages.
    static std::string GetTextLocalized(std::string_view key);
    static std::string GetTextLocalized(RewardedLocalizationKeys key) { return GetTextLocalized(ToString(key)); }
    // The text is a mask whose "{0}" takes `arg`.
    static std::string GetTextLocalized(std::string_view key, std::string_view arg);
    static std::string GetTextLocalized(RewardedLocalizationKeys key, std::string_view arg) {
        return GetTextLocalized(ToString(key), arg);
    }
    static std::string GetTextLocalized(RewardedLocalizationKeys key, int arg) {
        return GetTextLocalized(ToString(key), std::to_string(arg));
    }
    static std::string GetTextFixed(std::string_view text);
    static bool IsArabic();

private:
    void OnAdStateChanged(wrappers::AdState state);
    void ForceComplete();
    void OpenPopup(bool overrideSorting, int sortingOrder);
    void SendStatus();
    int StatusState() const;

    std::shared_ptr<wrappers::AdsManager> _adsManager;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<IRewardedUiAdapter> _uiAdapter;
    RewardedManagerSettings _settings;
    std::vector<std::string> _freeToGet;
    RewardCallback _callback;
    std::shared_ptr<const rewarded::RewardedItem> _rewardedItem;
    OpenReason _reason = OpenReason::show_popup;
    int _countRewards = 0;
    std::string _countRewardsFormatted;
    bool _isFree = false;
    bool _isAborted = false;
    bool _isOpenedFromPopup = false;
    AdCallback _onAdCallback;
    bool _isAccepted = false;
    bool _isSpecial = false;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    AnalyticsPopup _lastPopup = AnalyticsPopup::no_popup;
    AnalyticsShowReason _lastReason = AnalyticsShowReason::no_ads;
    int _tries = 0;
    int _attempts = 0;
    bool isBound_ = false;
    base::ScopedConnection adStateConnection_;
    // Told apart so that a late state of a replaced request is not taken for the current one's.
    unsigned requestId_ = 0;
};

}  // namespace rewarded
