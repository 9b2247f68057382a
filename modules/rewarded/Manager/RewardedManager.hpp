#pragma once

#include <memory>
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
// the ad of the key's placement at once and reports every step through one callback. This form
// has no offer popup: where the popup would open (no ad to show), the request ends unpaid.
//
// Reports, path by path:
//   unknown key                       Error (a message names the key)
//   free key                          CompletedAd (IsFreeKey), ClosedAd, FinallyDone
//   ad shown and completed            ShownAd, CompletedAd, ClosedAd, FinallyDone
//   ad shown and closed early         ShownAd, ClosedAd, FinallyDone
//   no ad, FreeAfter 1                CompletedAd (IsFreeAfter), FinallyDone
//   no ad, other FreeAfter            FinallyDone
//   aborted                           nothing more
// Main thread only; the ads manager raises its events there.
class RewardedManager {
public:
    RewardedManager() = default;
    RewardedManager(const RewardedManager&) = delete;
    RewardedManager& operator=(const RewardedManager&) = delete;
    ~RewardedManager();

    base::Event<> OnAborted;
    base::Event<SoundPlacement> SoundRequested;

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
    // Ends the current request without further reports.
    void Abort();

    int WaitSeconds() const { return _settings.WaitSeconds; }
    // The current request's item, or null.
    const rewarded::RewardedItem* RewardedItem() const { return _rewardedItem ? &*_rewardedItem : nullptr; }
    int CountRewards() const { return _countRewards; }
    const std::string& CountRewardsFormatted() const { return _countRewardsFormatted; }
    bool UseCountRewardsFormatted() const { return !_countRewardsFormatted.empty(); }
    bool IsFree() const { return _isFree; }
    bool IsAborted() const { return _isAborted; }

    // The ads manager's readiness for the current item's placement.
    bool IsRewardedReady() const;
    void InvokeSoundRequested(SoundPlacement placement) { SoundRequested.Raise(placement); }

private:
    void ShowReward();
    void OnAdStateChanged(wrappers::AdState state);
    void ForceComplete();
    void InvokeCompleted(bool isFreeKey, bool isFreeAfter);
    void InvokeFinallyDone();
    void Report(RewardedState state, int count = 0, std::shared_ptr<core::IFallbackData> fallbackData = nullptr,
                std::optional<RewardedAdditionalData> additionalData = std::nullopt);

    std::shared_ptr<wrappers::AdsManager> _adsManager;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<IRewardedUiAdapter> _uiAdapter;
    RewardedManagerSettings _settings;
    std::vector<std::string> _freeToGet;
    RewardCallback _callback;
    std::optional<rewarded::RewardedItem> _rewardedItem;
    int _countRewards = 0;
    std::string _countRewardsFormatted;
    bool _isFree = false;
    bool _isAborted = false;
    bool _isAccepted = false;
    base::ScopedConnection adStateConnection_;
    // Told apart so that a late state of a replaced request is not taken for the current one's.
    unsigned requestId_ = 0;
};

}  // namespace rewarded
