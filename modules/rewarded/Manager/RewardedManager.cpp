#include "modules/rewarded/Manager/RewardedManager.hpp"

#include <algorithm>
#include <utility>

namespace rewarded {

RewardedManager::~RewardedManager() { adStateConnection_.Disconnect(); }

void RewardedManager::Init(RewardedManagerSetup setup, RewardedManagerSettings settings) {
    _adsManager = std::move(setup.Ads);
    _configController = std::move(setup.ConfigController);
    _uiAdapter = std::move(setup.UiAdapter);
    _settings = std::move(settings);
    _freeToGet.clear();
}

void RewardedManager::SetSettings(RewardedManagerSettings settings) { _settings = std::move(settings); }

void RewardedManager::SetFreeStatus(const std::string& rewardKey, bool isFree) {
    const auto found = std::find(_freeToGet.begin(), _freeToGet.end(), rewardKey);
    if (isFree && found == _freeToGet.end()) _freeToGet.push_back(rewardKey);
    if (!isFree && found != _freeToGet.end()) _freeToGet.erase(found);
}

void RewardedManager::GetReward(const std::string& rewardKey, RewardCallback callback, bool overrideSorting,
                                int sortingOrder) {
    GetReward(rewardKey, 0, std::move(callback), overrideSorting, sortingOrder);
}

void RewardedManager::GetReward(const std::string& rewardKey, int countRewards, RewardCallback callback,
                                bool overrideSorting, int sortingOrder) {
    GetReward(rewardKey, countRewards, std::string(), std::move(callback), overrideSorting, sortingOrder);
}

void RewardedManager::GetReward(const std::string& rewardKey, int countRewards, std::string countRewardFormatted,
                                RewardCallback callback, bool /*overrideSorting*/, int /*sortingOrder*/) {
    // A request that replaces a running one stops listening to the old one's ad.
    adStateConnection_.Disconnect();
    ++requestId_;
    _isAborted = false;
    _isAccepted = false;
    _callback = std::move(callback);
    const rewarded::RewardedItem* item = _settings.GetItemByKey(rewardKey);
    if (!item) {
        _rewardedItem.reset();
        Report(RewardedState::Error, 0,
               std::make_shared<core::MessageFallbackData>("[Rewarded] reward key \"" + rewardKey +
                                                           "\" not exist in settings"));
        return;
    }
    _rewardedItem = *item;
    _countRewards = countRewards < 1 ? item->CountRewards : countRewards;
    _countRewardsFormatted = std::move(countRewardFormatted);
    _isFree = std::find(_freeToGet.begin(), _freeToGet.end(), item->Key) != _freeToGet.end();
    ShowReward();
}

bool RewardedManager::IsRewardedReady() const {
    return _adsManager && _rewardedItem && _adsManager->IsRewardedReady(_rewardedItem->Placement);
}

void RewardedManager::ShowReward() {
    if (_isFree) {
        ForceComplete();
        return;
    }
    if (!IsRewardedReady()) {
        OnAdStateChanged(wrappers::AdState::noads);
        return;
    }
    const unsigned id = requestId_;
    adStateConnection_ = _adsManager->RewardedStateChanged.Connect([this, id](wrappers::AdState state) {
        if (id == requestId_) OnAdStateChanged(state);
    });
    if (!_adsManager->ShowRewardedVideo(_rewardedItem->Placement)) OnAdStateChanged(wrappers::AdState::noads);
}

void RewardedManager::OnAdStateChanged(wrappers::AdState state) {
    if (_isAborted) return;
    switch (state) {
        case wrappers::AdState::noads:
            adStateConnection_.Disconnect();
            if (_rewardedItem && _rewardedItem->FreeAfter == 1) {
                _isAccepted = true;
                InvokeCompleted(false, true);
            }
            InvokeFinallyDone();
            break;
        case wrappers::AdState::shown: Report(RewardedState::ShownAd); break;
        case wrappers::AdState::completed:
            _isAccepted = true;
            InvokeCompleted(_isFree, false);
            break;
        case wrappers::AdState::closed:
            adStateConnection_.Disconnect();
            Report(RewardedState::ClosedAd);
            InvokeFinallyDone();
            break;
        default: break;
    }
}

void RewardedManager::ForceComplete() {
    _isAccepted = true;
    const unsigned id = requestId_;
    InvokeCompleted(_isFree, false);
    // The caller may have started another request from its report.
    if (id != requestId_ || _isAborted) return;
    Report(RewardedState::ClosedAd);
    if (id != requestId_ || _isAborted) return;
    InvokeFinallyDone();
}

void RewardedManager::InvokeCompleted(bool isFreeKey, bool isFreeAfter) {
    Report(RewardedState::CompletedAd, _countRewards, nullptr, RewardedAdditionalData{isFreeKey, isFreeAfter});
}

void RewardedManager::InvokeFinallyDone() {
    const unsigned id = requestId_;
    Report(RewardedState::FinallyDone);
    // The request is over: nothing more of it reaches the caller, unless the caller already
    // started the next one.
    if (id == requestId_) _callback = nullptr;
}

void RewardedManager::Report(RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallbackData,
                             std::optional<RewardedAdditionalData> additionalData) {
    if (_isAborted || !_callback) return;
    // Held by copy: the callback may start the next request, which replaces `_callback`.
    const RewardCallback callback = _callback;
    callback(state, count, std::move(fallbackData), additionalData);
}

void RewardedManager::Abort() {
    _isAborted = true;
    _callback = nullptr;
    adStateConnection_.Disconnect();
    OnAborted.Raise();
}

}  // namespace rewarded
