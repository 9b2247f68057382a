/*
 * Runs one rewarded request at a time, from the caller's key to the last report of its outcome.
 * GetReward resets the request's state, finds the item and either opens the offer popup or goes
 * straight to ShowReward, which grants a free item at once or starts an ad and listens to its
 * states. OnAdStateChanged and ForceComplete turn those states into reports to the caller and, for
 * a popup request, into calls to the popup's handler. Any of these calls may start a new request
 * or abort, so the code compares requestId_ and _isAborted after them before going on. Init
 * supplies the ads, configuration and popup adapter the rest relies on.
 */
#include "modules/rewarded/Manager/RewardedManager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Application.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/rewarded/Manager/RewardedManagerContext.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace rewarded {

namespace {
constexpr std::string_view kCaller = "RewardedManager";
}  // namespace

// The ad state handler captures this, so it is disconnected first. The context is released only if
// this manager bound itself there.
RewardedManager::~RewardedManager() {
    adStateConnection_.Disconnect();
    if (isBound_) RewardedManagerContext::Unbind(this);
}

// Can be called again: the parts are replaced, the free keys are forgotten, and an instance
// already registered in the context is not bound a second time.
void RewardedManager::Init(RewardedManagerSetup setup, RewardedManagerSettings settings) {
    _adsManager = std::move(setup.Ads);
    _configController = std::move(setup.ConfigController);
    _uiAdapter = std::move(setup.UiAdapter);
    _settings = std::move(settings);
    _freeToGet.clear();
    if (RewardedManagerContext::GetInstance<RewardedManager>() != this) {
        RewardedManagerContext::Bind(this);
        isBound_ = true;
    }
}

void RewardedManager::SetSettings(RewardedManagerSettings settings) { _settings = std::move(settings); }

// A key is stored at most once, so one erase is enough to clear it. GetReward copies the status
// into _isFree, so a change made here counts from the next request and not for the running one.
void RewardedManager::SetFreeStatus(const std::string& rewardKey, bool isFree) {
    const auto found = std::find(_freeToGet.begin(), _freeToGet.end(), rewardKey);
    if (isFree && found == _freeToGet.end()) _freeToGet.push_back(rewardKey);
    if (!isFree && found != _freeToGet.end()) _freeToGet.erase(found);
}

void RewardedManager::GetReward(const std::string& rewardKey, RewardCallback callback, bool overrideSorting,
                                int sortingOrder) {
    // A count of 0 makes the last overload take the count from the item's settings.
    GetReward(rewardKey, 0, std::move(callback), overrideSorting, sortingOrder);
}

void RewardedManager::GetReward(const std::string& rewardKey, int countRewards, RewardCallback callback,
                                bool overrideSorting, int sortingOrder) {
    GetReward(rewardKey, countRewards, std::string(), std::move(callback), overrideSorting, sortingOrder);
}

// The other overloads end here. The caller hears about an unknown key as an Error report; a known
// one leads to the popup or directly to the ad, depending on the item's ShowPopup.
void RewardedManager::GetReward(const std::string& rewardKey, int countRewards, std::string countRewardFormatted,
                                RewardCallback callback, bool overrideSorting, int sortingOrder) {
    // A request that replaces a running one stops listening to the old one's ad.
    adStateConnection_.Disconnect();
    // A new number makes the old request stale: code of it still on the call stack, waiting for a
    // callback to return, sees the difference and stops.
    ++requestId_;
    _isAborted = false;
    _isAccepted = false;
    _isSpecial = false;
    _onAdCallback = nullptr;
    // Stored before the key is looked up, because the Error report below already goes through it.
    _callback = std::move(callback);
    const rewarded::RewardedItem* item = _settings.GetItemByKey(rewardKey);
    if (!item) {
        _rewardedItem.reset();
        Report(RewardedState::Error, 0,
               std::make_shared<core::MessageFallbackData>("[Rewarded] reward key \"" + rewardKey +
                                                           "\" not exist in settings"));
        // Nothing may be touched after the report, since the callback may have started another
        // request from within it.
        return;
    }
    // The request keeps its own copy of the item, so a SetSettings call during the popup or the ad
    // cannot pull it away.
    _rewardedItem = std::make_shared<const rewarded::RewardedItem>(*item);
    // With CountRewards 5 in the settings, a passed count of 0 or -1 gives 5 and a count of 3
    // stays 3.
    _countRewards = countRewards < 1 ? item->CountRewards : countRewards;
    _countRewardsFormatted = std::move(countRewardFormatted);
    _isFree = std::find(_freeToGet.begin(), _freeToGet.end(), item->Key) != _freeToGet.end();
    if (!item->ShowPopup) {
        // No popup will open to set these through SendAnalyticsPopupOpen, so the values SendStatus
        // reports are set by hand, and the direct show counts as the first try.
        _lastPopup = AnalyticsPopup::no_popup;
        _tries = 1;
        ShowReward(false, nullptr, overrideSorting, sortingOrder);
        return;
    }
    // Set before the popup opens: SendAnalyticsPopupOpen picks the popup type, the reason and the
    // starting try count by it.
    _reason = OpenReason::show_popup;
    OpenPopup(overrideSorting, sortingOrder);
}

// Hands the adapter a set of actions that lead back to the adapter through this manager. They
// capture this, so they must not run after the manager is gone.
void RewardedManager::OpenPopup(bool overrideSorting, int sortingOrder) {
    if (!_uiAdapter) return;
    RewardedPopupVcSettings settings;
    // The actions reach the adapter the manager holds when they run, not a copy of it.
    settings.CloseAction = [this] {
        if (_uiAdapter) _uiAdapter->PopupClose();
    };
    settings.BackAction = [this] {
        if (_uiAdapter) _uiAdapter->PopupBack();
    };
    settings.ClickCrossAction = [this] {
        if (_uiAdapter) _uiAdapter->PopupCrossClick();
    };
    settings.MaskTargetGetter = [this]() -> std::optional<engine::Rect> {
        return _uiAdapter ? _uiAdapter->GetMaskTarget() : std::nullopt;
    };
    settings.OverrideSorting = overrideSorting;
    settings.SortingOrder = sortingOrder;
    settings.IsTitleEnabled = _rewardedItem ? _rewardedItem->IsTitleEnabled : true;
    _uiAdapter->OpenPopup(std::move(settings));
}

bool RewardedManager::IsRewardedReady() const {
    return _adsManager && _rewardedItem && _adsManager->IsRewardedReady(_rewardedItem->Placement);
}

bool RewardedManager::IsReachable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

// Only the value 1 turns the forced attempt on; 0, 2 or a configuration not yet loaded give false.
bool RewardedManager::NeedForceAttempt() const {
    // Read only once loaded: before that the configuration refuses every read.
    if (!_configController || !_configController->IsConfigLoaded()) return false;
    return _configController->GetConfigValue<int>(RewardedConstants::ImmediateShowAttemptKey,
                                                  RewardedConstants::ImmediateShowAttemptDefault) == 1;
}

// Starts one attempt. The popup may call it again within the same request, so the outcome flags
// are reset here as well as in GetReward.
void RewardedManager::ShowReward(bool fromPopup, AdCallback onCallback, bool overrideSorting, int sortingOrder) {
    _onAdCallback = std::move(onCallback);
    _isAccepted = false;
    _isSpecial = false;
    _isOpenedFromPopup = fromPopup;
    _overrideSorting = overrideSorting;
    _sortingOrder = sortingOrder;
    // Checked before the ads manager, so a free item is granted even when there is none.
    if (_isFree) {
        ForceComplete();
        return;
    }
    if (!_adsManager || !_rewardedItem) {
        // Having nothing to show with is handled like an ad that did not load, so popup and direct
        // requests keep their usual ways out.
        OnAdStateChanged(wrappers::AdState::noads);
        return;
    }
    // Subscribed once: a second request during an ad must not hear, and grant, every state twice.
    if (!adStateConnection_.Connected()) {
        const unsigned id = requestId_;
        adStateConnection_ = _adsManager->RewardedStateChanged.Connect([this, id](wrappers::AdState state) {
            if (id == requestId_) OnAdStateChanged(state);
        });
    }
    // The handler is connected before the show, so a state raised during this very call is heard.
    // A refusal is passed on as noads.
    if (!_adsManager->ShowRewardedVideo(_rewardedItem->Placement)) OnAdStateChanged(wrappers::AdState::noads);
}

// Translates an ad state into reports. The popup hears of shown and completed before the caller
// does, but of closed after the caller's ClosedAd.
void RewardedManager::OnAdStateChanged(wrappers::AdState state) {
    if (_isAborted) return;
    const unsigned id = requestId_;
    auto passToPopup = [this](wrappers::AdState passed) {
        if (!_isOpenedFromPopup) return;
        // Held by copy: the handler may close the popup, which drops it.
        const AdCallback handler = _onAdCallback;
        if (handler) handler(passed);
    };
    // Asked after each call that leaves this class. The number catches a replaced request, and the
    // flag catches an abort, which leaves the number as it is.
    auto current = [&] { return id == requestId_ && !_isAborted; };
    switch (state) {
        case wrappers::AdState::noads:
            // The attempt is over with noads, as with closed below, so the connection is dropped
            // and a retry can connect anew. After shown and completed it stays, because closed is
            // still to come.
            adStateConnection_.Disconnect();
            if (_isOpenedFromPopup) {
                passToPopup(state);
                return;
            }
            // With FreeAfter at 1 the first failure of a direct request already earns the reward,
            // reported as CompletedAd with the free-after flag and then FinallyDone. With another
            // value the popup opens for the no_ads reason.
            if (_rewardedItem && _rewardedItem->FreeAfter == 1) {
                _isAccepted = true;
                InvokeCompleted(false, true, false);
                // The caller may have started another request from its report.
                if (current()) InvokeFinallyDone();
                return;
            }
            _reason = OpenReason::no_ads;
            OpenPopup(_overrideSorting, _sortingOrder);
            break;
        case wrappers::AdState::shown:
            passToPopup(state);
            if (current()) Report(RewardedState::ShownAd);
            break;
        case wrappers::AdState::completed:
            // Set before anything is reported, so that the status event carries state 1 and
            // InvokeFinallyDone does not send a second one.
            _isAccepted = true;
            passToPopup(state);
            if (current()) InvokeCompleted(_isFree, false, _isSpecial);
            break;
        case wrappers::AdState::closed:
            adStateConnection_.Disconnect();
            Report(RewardedState::ClosedAd);
            if (!current()) return;
            // A popup request does not end here: the popup may offer another try, so the manager
            // sends FinallyDone by itself only for a direct request.
            if (_isOpenedFromPopup) passToPopup(state);
            else InvokeFinallyDone();
            break;
        default: break;
    }
}

// Grants without an ad but in the order of a real one: completed to the popup, CompletedAd and
// ClosedAd to the caller, then closed to the popup or FinallyDone to the caller. ShownAd is left
// out, as nothing was shown.
void RewardedManager::ForceComplete() {
    _isAccepted = true;
    const unsigned id = requestId_;
    auto current = [&] { return id == requestId_ && !_isAborted; };
    // One copy serves both calls, so the popup still gets closed if it dropped its handler on
    // completed.
    const AdCallback handler = _isOpenedFromPopup ? _onAdCallback : nullptr;
    if (handler) handler(wrappers::AdState::completed);
    if (!current()) return;
    InvokeCompleted(_isFree, false, _isSpecial);
    if (!current()) return;
    Report(RewardedState::ClosedAd);
    if (!current()) return;
    if (_isOpenedFromPopup) {
        if (handler) handler(wrappers::AdState::closed);
    } else {
        InvokeFinallyDone();
    }
}

void RewardedManager::ShowBySpecial(AdCallback onCallback) {
    _isAccepted = false;
    // Must be set before ForceComplete: it selects SpecialCountReward as the amount and state 2
    // for the status event.
    _isSpecial = true;
    _isOpenedFromPopup = true;
    _onAdCallback = std::move(onCallback);
    ForceComplete();
}

// The status goes out first, because the callback may start another request that overwrites the
// item, the popup type and the tries the event is built from. With _countRewards 3 and
// SpecialCountReward 10 a special grant reports 10, any other 3.
void RewardedManager::InvokeCompleted(bool isFreeKey, bool isFreeAfter, bool isSpecial) {
    SendStatus();
    const int count = isSpecial && _rewardedItem ? _rewardedItem->SpecialCountReward : _countRewards;
    Report(RewardedState::CompletedAd, count, nullptr, RewardedAdditionalData{isFreeKey, isFreeAfter});
}

// Grants the reward for tries that brought no ad. It reports CompletedAd only; FinallyDone remains
// for InvokeFinallyDone, which then sends no second status since _isAccepted is set.
void RewardedManager::InvokeCompletedAfterTries() {
    _isAccepted = true;
    InvokeCompleted(false, true, false);
}

void RewardedManager::InvokeFinallyDone() {
    // A granted request sent its status in InvokeCompleted; this covers one that ends without a
    // reward, such as an ad closed before completed, with state 0.
    if (!_isAccepted) SendStatus();
    const unsigned id = requestId_;
    Report(RewardedState::FinallyDone);
    // The request is over: nothing more of it reaches the caller, unless the caller already
    // started the next one.
    if (id == requestId_) {
        _callback = nullptr;
        _onAdCallback = nullptr;
    }
}

void RewardedManager::Report(RewardedState state, int count, std::shared_ptr<core::IFallbackData> fallbackData,
                             std::optional<RewardedAdditionalData> additionalData) {
    // After an abort or a finished request there is no one to tell, so late reports end here.
    if (_isAborted || !_callback) return;
    // Held by copy: the callback may start the next request, which replaces `_callback`.
    const RewardCallback callback = _callback;
    callback(state, count, std::move(fallbackData), additionalData);
}

// The caller gets no further report, not even FinallyDone; others learn of the abort through
// OnAborted. That is raised last, so a listener that starts a new request does not have its fresh
// state cleared by the lines above.
void RewardedManager::Abort() {
    _isAborted = true;
    _callback = nullptr;
    _onAdCallback = nullptr;
    adStateConnection_.Disconnect();
    OnAborted.Raise();
}

int RewardedManager::StatusState() const {
    // Tested first because a special grant also sets _isAccepted and would otherwise be sent as 1.
    if (_isSpecial) return 2;
    return _isAccepted ? 1 : 0;
}

void RewardedManager::SendStatus() {
    wrappers::QuorvantaAnalytics::Create(ToString(AnalyticsEvents::rewarded_popup_status))
        .AddParam("placement", _rewardedItem ? _rewardedItem->Placement : std::string())
        .AddParam("type", ToString(_lastPopup))
        .AddParam("state", StatusState())
        .AddParam("attempt", _tries)
        .Send(false, kCaller);
}

// Besides sending the event this fixes _lastPopup and _lastReason, which the later action and
// status events repeat, so it has to run before them for each popup.
void RewardedManager::SendAnalyticsPopupOpen() {
    // A no_ads popup follows a direct show that failed, which already counts as one try; an offer
    // popup starts from zero.
    _tries = _reason == OpenReason::no_ads ? 1 : 0;
    _attempts = 0;
    const bool ready = IsRewardedReady();
    const bool reachable = IsReachable();
    if (_reason == OpenReason::show_popup) {
        _lastReason = ready ? AnalyticsShowReason::success
                            : (reachable ? AnalyticsShowReason::no_ads : AnalyticsShowReason::no_internet);
        const bool custom = _rewardedItem && (_rewardedItem->IsCustomContent || _rewardedItem->IsCustomAdButton ||
                                              _rewardedItem->IsCustomCancelButton);
        // A custom part outranks the graphic look: an item with both is sent as custom.
        _lastPopup = custom ? AnalyticsPopup::custom
                            : (_rewardedItem && _rewardedItem->IsGraphicPopup ? AnalyticsPopup::icon_based
                                                                              : AnalyticsPopup::text_based);
    } else {
        _lastPopup = AnalyticsPopup::no_ads;
        _lastReason = reachable ? AnalyticsShowReason::no_ads : AnalyticsShowReason::no_internet;
    }
    wrappers::QuorvantaAnalytics::Create(ToString(AnalyticsEvents::rewarded_popup_open))
        .AddParam("reason", ToString(_lastReason))
        .AddParam("placement", _rewardedItem ? _rewardedItem->Placement : std::string())
        .AddParam("is_ready", ready ? 1 : 0)
        .AddParam("type", ToString(_lastPopup))
        .Send(false, kCaller);
}

// Two counters are kept: _attempts counts presses of either button in this popup, and _tries
// leaves out the custom button. After one action and one custom_button in an offer popup they
// stand at 2 and 1. Both are sent as "attempt", the first in this event and the second in the
// status event.
void RewardedManager::SendAnalyticsPopupAction(AnalyticsAction action) {
    if (action == AnalyticsAction::action) {
        ++_tries;
        ++_attempts;
    } else if (action == AnalyticsAction::custom_button) {
        ++_attempts;
    }
    wrappers::QuorvantaAnalytics::Create(ToString(AnalyticsEvents::rewarded_popup_action))
        .AddParam("action", ToString(action))
        .AddParam("attempt", _attempts)
        .AddParam("reason", ToString(_lastReason))
        .AddParam("placement", _rewardedItem ? _rewardedItem->Placement : std::string())
        .AddParam("is_ready", IsRewardedReady() ? 1 : 0)
        .AddParam("type", ToString(_lastPopup))
        .Send(false, kCaller);
}

bool RewardedManager::IsArabic() {
    const auto* controller = localization::LocalizationControllerBase::Instance();
    return controller && controller->IsArabic();
}

// Text passes through unchanged unless the current language is Arabic, also when there is no
// localization controller yet.
std::string RewardedManager::GetTextFixed(std::string_view text) {
    const auto* controller = localization::LocalizationControllerBase::Instance();
    if (!controller || !controller->IsArabic()) return std::string(text);
    return localization::ArabicFixer::Fix(text, false, controller->UseHindu());
}

std::string RewardedManager::GetTextLocalized(std::string_view key) {
    const auto* controller = localization::LocalizationControllerBase::Instance();
    // Without a controller there is no text to look up, so the result is empty and not the key.
    if (!controller) return {};
    return GetTextFixed(controller->GetValueByKey(std::string(key)));
}

std::string RewardedManager::GetTextLocalized(std::string_view key, std::string_view arg) {
    const auto* controller = localization::LocalizationControllerBase::Instance();
    if (!controller) return {};
    // Language files are data: the mask is filled, never used as a format string.
    return GetTextFixed(localization::FillMask(controller->GetValueByKey(std::string(key)), arg));
}

}  // namespace rewarded
