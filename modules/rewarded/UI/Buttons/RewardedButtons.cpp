/*
 * Drives the popup's ad, cancel and special buttons. Show stores the offer and configures the
 * look, Subscribe connects the tap, and a tap ends in the owner's callback or, for the ad button,
 * in a wait. That wait is one of two coroutines: a countdown while an ad loads, or a poll for the
 * network. Their handles and pending flags are shared by the methods that start, stop or resume
 * them, so a change of state has to keep them in step.
 */
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"

#include <string>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Themes/ThemeSettingRewarded.hpp"

namespace rewarded {

namespace {

// Switches the whole game object, so anything else on it or below it goes too. A missing part is
// skipped, as in Tint.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void Tint(engine::Graphic* graphic, RewardedThemeColorsKey key) {
    if (graphic) graphic->SetColor(RewardedColor(key));
}

}  // namespace

// ---- ad button -------------------------------------------------------------------------------

void RewardedAdButtonBase::Show(bool isNoAd, bool isForceAd, const rewarded::RewardedItem* rewardedItem,
                                rewarded::RewardedManager* rewardedManager) {
    // All fields are set before ConfigureButton, which reads them. IsFree is sampled here and not
    // asked again, so a change in the manager shows up at the next Show.
    IsNoAd = isNoAd;
    IsForceAd = isForceAd;
    RewardedItem = rewardedItem;
    RewardedManager = rewardedManager;
    IsFree = rewardedManager && rewardedManager->IsFree();
    ConfigureButton();
}

// The tap handler captures this, so it must not outlive the button.
void RewardedAdButton::OnDestroy() {
    tap_.Disconnect();
    StopRoutines();
}

void RewardedAdButton::ConfigureButton() {
    ChooseButtonText();
    // The member RewardedManager shares its class's name; before a :: the language looks up only
    // types and namespaces, so this is the static call and works with a null manager. A free
    // reward needs no network and no ad, so it skips both waits.
    if (RewardedManager::IsReachable() || IsFree) {
        if (!IsNoAd || IsFree) {
            SetButtonState(RewardedButtonAdState::good);
        } else {
            // Set before SetButtonState, which prints Seconds on the spinner for a loading state.
            Seconds = RewardedManager ? RewardedManager->WaitSeconds() : 1;
            SetButtonState(RewardedButtonAdState::loading_no_ad);
            StartCountdown();
        }
    } else {
        SetButtonState(RewardedButtonAdState::no_wifi);
        StartReachabilityCheck();
    }
}

void RewardedAdButton::ChooseButtonText() {
    if (!_buttonText) return;
    if (IsNoAd)
        _buttonText->SetText(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::noads_tryagain_button));
    else _buttonText->SetText(RewardedManager::GetTextLocalized(RewardedItem ? RewardedItem->ButtonOkKey : ""));
}

void RewardedAdButton::UpdateSpinnerText() {
    if (_spinnerTimerText) _spinnerTimerText->SetText(RewardedManager::GetTextFixed(std::to_string(Seconds)));
}

// Applies the whole look of a state to whichever parts exist, but starts and stops no coroutine;
// callers do that. Values outside 0 to 4 leave the button as it was.
void RewardedAdButton::SetButtonState(RewardedButtonAdState state) {
    if (!gameObject() || static_cast<std::int32_t>(state) < 0 || static_cast<std::int32_t>(state) > 4) return;
    state_ = state;
    using K = RewardedThemeColorsKey;
    // good_stub looks like good, but only good itself is interactable below.
    const bool good = state == RewardedButtonAdState::good || state == RewardedButtonAdState::good_stub;
    const bool loading = state == RewardedButtonAdState::loading || state == RewardedButtonAdState::loading_no_ad;
    // Plain loading keeps the bright colours; loading after a missing ad is dimmed like no_wifi.
    const bool dim = state == RewardedButtonAdState::no_wifi || state == RewardedButtonAdState::loading_no_ad;
    const K ink = dim ? K::rw_callout_disabled : K::rw_callout;
    SetShown(_wifiIcon.Get(), state == RewardedButtonAdState::no_wifi);
    if (_spinnerObject) _spinnerObject->SetActive(loading);
    SetShown(_adsObject.Get(), good && !IsFree);
    SetShown(_buttonShadow.Get(), !dim);
    Tint(_buttonShadow.Get(), K::rw_btn_ok_shadow);
    if (_button) _button->SetInteractable(state == RewardedButtonAdState::good);
    Tint(_buttonBg.Get(), dim ? K::rw_main_disabled : K::rw_main);
    Tint(_buttonText.Get(), ink);
    Tint(_adsObject.Get(), ink);
    Tint(_wifiIcon.Get(), ink);
    Tint(_spinnerImage.Get(), ink);
    Tint(_spinnerTimerText.Get(), ink);
    // Replaces the text from ChooseButtonText, so that method has to run before this one, as it
    // does in ConfigureButton.
    if (state == RewardedButtonAdState::loading_no_ad && _buttonText)
        _buttonText->SetText(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::noads_loadingad_button));
    if (loading) UpdateSpinnerText();
}

void RewardedAdButton::Subscribe(ButtonAction onAdClicked, ButtonAction onTryUsed) {
    OnClickCallback = std::move(onAdClicked);
    OnTryUsedCallback = std::move(onTryUsed);
    if (_button) tap_ = _button->onClick.Connect([this] { OnTap(); });
}

void RewardedAdButton::Unsubscribe() {
    OnClickCallback = nullptr;
    tap_.Disconnect();
}

// Sound and analytics belong to real taps; AutomaticClick goes straight to ClickLogic and so
// produces neither.
void RewardedAdButton::OnTap() {
    if (RewardedManager) {
        RewardedManager->InvokeSoundRequested(SoundPlacement::click);
        RewardedManager->SendAnalyticsPopupAction(AnalyticsAction::action);
    }
    ClickLogic();
}

void RewardedAdButton::ClickLogic() {
    if (IsFree || (RewardedManager && RewardedManager->IsRewardedReady())) {
        // Calls a copy, because the callback may lead to Unsubscribe, which clears the member
        // while the function is still running.
        if (const ButtonAction callback = OnClickCallback) callback();
        return;
    }
    if (RewardedManager::IsReachable()) {
        Seconds = RewardedManager ? RewardedManager->WaitSeconds() : 1;
        SetButtonState(IsNoAd ? RewardedButtonAdState::loading_no_ad : RewardedButtonAdState::loading);
        StartCountdown();
    } else {
        SetButtonState(RewardedButtonAdState::no_wifi);
        StartReachabilityCheck();
    }
}

// Ends any running wait first, since ClickLogic may start a new one or hand over to the owner.
void RewardedAdButton::AutomaticClick() {
    StopRoutines();
    ClickLogic();
}

void RewardedAdButton::Abort() { StopRoutines(); }

void RewardedAdButton::LockAndSetStub() {
    StopRoutines();
    SetButtonState(RewardedButtonAdState::good_stub);
}

// Blocks taps but keeps the current look, unlike LockAndSetStub, which switches to the look of a
// good button.
void RewardedAdButton::Lock() {
    StopRoutines();
    if (_button) _button->SetInteractable(false);
}

// good here means only that the network is reachable; whether an ad is ready is asked at the tap,
// in ClickLogic.
void RewardedAdButton::UnlockAndSetActual() {
    StopRoutines();
    ChooseButtonText();
    if (RewardedManager::IsReachable()) {
        SetButtonState(RewardedButtonAdState::good);
    } else {
        SetButtonState(RewardedButtonAdState::no_wifi);
        StartReachabilityCheck();
    }
}

void RewardedAdButton::OnEnable() {
    // The flag is cleared before the start, which may set it again if the object is still inactive
    // in the hierarchy.
    if (std::exchange(pendingCountdown_, false)) StartCountdown();
    if (std::exchange(pendingReachability_, false)) StartReachabilityCheck();
}

void RewardedAdButton::StopRoutines() {
    // Postponed starts are cancelled as well; otherwise the next OnEnable would revive a wait that
    // was stopped.
    pendingCountdown_ = pendingReachability_ = false;
    if (countdown_) StopRoutine(countdown_);
    if (reachability_) StopRoutine(reachability_);
    countdown_ = {};
    reachability_ = {};
}

// Leaves at most one countdown running. On an inactive object the start is postponed to OnEnable,
// and Seconds keeps its value meanwhile.
void RewardedAdButton::StartCountdown() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
    pendingCountdown_ = !gameObject()->activeInHierarchy();
    if (pendingCountdown_) return;
    countdown_ = StartRoutine(Countdown());
}

void RewardedAdButton::StartReachabilityCheck() {
    if (reachability_) StopRoutine(reachability_);
    reachability_ = {};
    pendingReachability_ = !gameObject()->activeInHierarchy();
    if (pendingReachability_) return;
    reachability_ = StartRoutine(ReachabilityCheck());
}

// Waits first, then counts: from 3 the spinner shows 2, 1 and 0 at one-second steps, and the wait
// ends at 0. A start of 0 or less still takes one second. Real time is used, so a paused game does
// not hold it up.
engine::Routine RewardedAdButton::Countdown() {
    while (true) {
        co_await engine::WaitSecondsRealtime(1);
        --Seconds;
        // Asked every second, so an ad that arrives early ends the wait without another tap.
        if (RewardedManager && RewardedManager->IsRewardedReady()) {
            // The handle is dropped before the callback, which may reach StopRoutines through Lock
            // or Abort and would otherwise stop the coroutine it is running in.
            countdown_ = {};
            if (const ButtonAction callback = OnClickCallback) callback();
            co_return;
        }
        UpdateSpinnerText();
        if (Seconds > 0) continue;
        countdown_ = {};
        OnLoadingRoutineEnded();
        co_return;
    }
}

void RewardedAdButton::OnLoadingRoutineEnded() {
    const ButtonAction callback =
        RewardedManager && RewardedManager->IsRewardedReady() ? OnClickCallback : OnTryUsedCallback;
    if (callback) callback();
}

// Polls once a second with no limit, until the network is back or StopRoutines ends it.
engine::Routine RewardedAdButton::ReachabilityCheck() {
    while (true) {
        co_await engine::WaitSecondsRealtime(1);
        if (!RewardedManager::IsReachable()) continue;
        reachability_ = {};
        // A forced ad that was missing is retried without a tap; otherwise the button just becomes
        // tappable. AutomaticClick calls StopRoutines, hence the handle cleared above.
        if (IsNoAd && IsForceAd) AutomaticClick();
        else SetButtonState(RewardedButtonAdState::good);
        co_return;
    }
}

// ---- cancel button ---------------------------------------------------------------------------

void RewardedCancelButton::Show(bool isNoAd, const rewarded::RewardedItem* rewardedItem,
                                rewarded::RewardedManager* rewardedManager, bool isCross) {
    IsNoAd = isNoAd;
    RewardedItem = rewardedItem;
    RewardedManager = rewardedManager;
    _isCross = isCross;
    ConfigureText();
    OnShow();
}

void RewardedCancelButton::ConfigureText() {
    // A cross carries no caption, so any label keeps its text.
    if (!_text || _isCross) return;
    if (IsNoAd) _text->SetText(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::noads_cancel_button));
    else _text->SetText(RewardedManager::GetTextLocalized(RewardedItem ? RewardedItem->ButtonCancelKey : ""));
}

void RewardedCancelButton::Subscribe(ButtonAction onClick, ButtonAction onClickCross) {
    ClickCallback = std::move(onClick);
    ClickCrossCallback = std::move(onClickCross);
    if (_button) tap_ = _button->onClick.Connect([this] { OnClick(); });
}

void RewardedCancelButton::Unsubscribe() {
    ClickCallback = nullptr;
    tap_.Disconnect();
}

void RewardedCancelButton::SetInteractable(bool isInteractable) {
    if (_button) _button->SetInteractable(isInteractable);
}

void RewardedCancelButton::OnClick() {
    if (RewardedManager) {
        RewardedManager->InvokeSoundRequested(SoundPlacement::click);
        RewardedManager->SendAnalyticsPopupAction(AnalyticsAction::close);
    }
    // Both callbacks are copied before either runs, so the first may unsubscribe or destroy the
    // button without affecting the second. A cross runs both, the ordinary one first.
    const ButtonAction click = ClickCallback;
    const ButtonAction cross = _isCross ? ClickCrossCallback : nullptr;
    if (click) click();
    if (cross) cross();
}

// ---- special buttons -------------------------------------------------------------------------

void RewardedSpecialButtonBase::Show(bool isNoAd, const rewarded::RewardedItem* item,
                                     rewarded::RewardedManager* rewardedManager) {
    _isNoAd = isNoAd;
    _rewardedItem = item;
    _rewardedManager = rewardedManager;
    OnShow();
}

void RewardedSpecialButtonBase::InvokeAnalyticAction() {
    if (_rewardedManager) _rewardedManager->SendAnalyticsPopupAction(AnalyticsAction::custom_button);
}

void RewardedSpecialButtonSample::ConfigureUi() {
    // Without an item, the label keeps the text it had.
    if (!_label || !_rewardedItem) return;
    // The sample's text is not localized.
    _label->SetText(localization::FillMask("Price: {0} for {1}", std::to_string(_rewardedItem->SpecialPrice),
                                           std::to_string(_rewardedItem->SpecialCountReward)));
}

void RewardedSpecialButtonSample::OnSubscribe() {
    if (_button) tap_ = _button->onClick.Connect([this] { OnClick(); });
}

void RewardedSpecialButtonSample::SetLockState(bool isLocked) {
    if (_button) _button->SetInteractable(!isLocked);
}

void RewardedSpecialButtonSample::OnClick() {
    // Reported first, so the action is sent before anything that acceptance sets off, such as the
    // popup closing.
    InvokeAnalyticAction();
    InvokeAccepted();
}

}  // namespace rewarded
