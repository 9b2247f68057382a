/*
 * Declares the popup's three kinds of button: one that starts the ad, one that leaves, and one
 * that gives the reward in another way. The ad and cancel buttons take callbacks through
 * Subscribe, while a special button reports through two public events. Item and manager arrive
 * through Show as raw pointers that the buttons do not own, so both must outlive their use here.
 */
#pragma once

#include <functional>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"

namespace rewarded {

class RewardedManager;

// The ad button's looks.
enum class RewardedButtonAdState : std::int32_t {
    good = 0,
    good_stub = 1,
    no_wifi = 2,
    loading = 3,
    loading_no_ad = 4
};

using ButtonAction = std::function<void()>;

// The button that starts the ad.
class RewardedAdButtonBase : public engine::Component {
public:
    // This member has the same name as its class, and so has RewardedItem below. Inside the class
    // the plain name finds the member, so the type must be written with its namespace.
    rewarded::RewardedManager* RewardedManager = nullptr;
    const rewarded::RewardedItem* RewardedItem = nullptr;
    bool IsNoAd = false;
    bool IsForceAd = false;
    bool IsFree = false;

    engine::RectTransform* Rt() const { return engine::RectTransform::Of(transform()); }

    virtual void Show(bool isNoAd, bool isForceAd, const rewarded::RewardedItem* rewardedItem,
                      rewarded::RewardedManager* rewardedManager);
    // `onAdClicked` starts the ad; `onTryUsed` says a wait for an ad ran out.
    virtual void Subscribe(ButtonAction onAdClicked, ButtonAction onTryUsed) = 0;
    virtual void Unsubscribe() = 0;
    virtual void Abort() = 0;
    virtual void AutomaticClick() = 0;
    virtual void LockAndSetStub() = 0;
    virtual void Lock() = 0;
    virtual void UnlockAndSetActual() = 0;
    virtual void ConfigureButton() = 0;
};

// The popup's own ad button: it waits for an ad (a countdown) and for the network (a poll once a
// second), and shows which of the five looks applies.
class RewardedAdButton : public RewardedAdButtonBase {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _buttonText;
    engine::Ref<engine::Image> _buttonBg;
    engine::Ref<engine::Image> _wifiIcon;
    engine::Ref<engine::Image> _adsObject;
    engine::Ref<engine::GameObject> _spinnerObject;
    engine::Ref<engine::Image> _spinnerImage;
    engine::Ref<engine::Label> _spinnerTimerText;
    engine::Ref<engine::Image> _buttonShadow;

    int Seconds = 0;

    void Subscribe(ButtonAction onAdClicked, ButtonAction onTryUsed) override;
    void Unsubscribe() override;
    void Abort() override;
    void AutomaticClick() override;
    void LockAndSetStub() override;
    void Lock() override;
    void UnlockAndSetActual() override;
    void ConfigureButton() override;

    virtual void ChooseButtonText();
    virtual void UpdateSpinnerText();
    virtual void SetButtonState(RewardedButtonAdState state);

    RewardedButtonAdState State() const noexcept { return state_; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnTap();
    void ClickLogic();
    void StartCountdown();
    void StartReachabilityCheck();
    void StopRoutines();
    void OnLoadingRoutineEnded();
    engine::Routine Countdown();
    engine::Routine ReachabilityCheck();

    ButtonAction OnClickCallback;
    ButtonAction OnTryUsedCallback;
    // The ad wait and the network poll each have their own handle and their own pending flag, so
    // one can run or be put off without the other.
    engine::RoutineHandle countdown_;
    engine::RoutineHandle reachability_;
    base::ScopedConnection tap_;
    // A wait asked for while the button sleeps starts when it wakes.
    bool pendingCountdown_ = false;
    bool pendingReachability_ = false;
    // State() reports good until something else has been stored here.
    RewardedButtonAdState state_ = RewardedButtonAdState::good;
};

// The way out: a button with a text, or the bottom popup's cross.
class RewardedCancelButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _text;  // optional
    rewarded::RewardedManager* RewardedManager = nullptr;
    bool IsNoAd = false;
    const rewarded::RewardedItem* RewardedItem = nullptr;

    engine::RectTransform* Rt() const { return engine::RectTransform::Of(transform()); }

    void Show(bool isNoAd, const rewarded::RewardedItem* rewardedItem, rewarded::RewardedManager* rewardedManager,
              bool isCross);
    // Show is not virtual, so this empty default is where a subclass can add its own work without
    // being forced to.
    virtual void OnShow() {}
    virtual void Subscribe(ButtonAction onClick, ButtonAction onClickCross);
    virtual void Unsubscribe();
    virtual void SetInteractable(bool isInteractable);
    virtual void ConfigureText();
    virtual void OnClick();

protected:
    // Protected, unlike tap_, so that an override of OnClick can reach both callbacks and
    // _isCross.
    ButtonAction ClickCallback;
    ButtonAction ClickCrossCallback;
    bool _isCross = false;

private:
    base::ScopedConnection tap_;
};

// (needLockAdsButton, needLockCancelButton)
using SpecialButtonStateRequest = std::function<void(bool, bool)>;

// Another way to take the reward than an ad.
class RewardedSpecialButtonBase : public engine::Component {
public:
    // Carries needLockAdsButton first and needLockCancelButton second. Both are plain bools, so a
    // listener that swaps them still compiles. For example, (true, false) asks for a locked ad
    // button and a free cancel button.
    base::Event<bool, bool> RequestFromButton;
    // Carries no data, so a listener must already know which item was accepted.
    base::Event<> RewardedAccepted;

    engine::RectTransform* Rt() const { return engine::RectTransform::Of(transform()); }

    virtual void Show(bool isNoAd, const rewarded::RewardedItem* item, rewarded::RewardedManager* rewardedManager);
    virtual void OnShow() = 0;
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
    virtual void SetLockState(bool isLocked) = 0;
    // Optional, unlike the pure virtual methods above: a button with nothing to call off can leave
    // it alone.
    virtual void Cancel() {}

protected:
    // Only passes the request on; no button is locked here, that is left to the listeners of the
    // event.
    void InvokeRequestLock(bool needLockAdsButton, bool needLockCancelButton) {
        RequestFromButton.Raise(needLockAdsButton, needLockCancelButton);
    }
    void InvokeAccepted() { RewardedAccepted.Raise(); }
    void InvokeAnalyticAction();

    rewarded::RewardedManager* _rewardedManager = nullptr;
    bool _isNoAd = false;
    const rewarded::RewardedItem* _rewardedItem = nullptr;
};

// A sample special button: it names a price and grants at a tap.
class RewardedSpecialButtonSample : public RewardedSpecialButtonBase {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Label> _label;

    // The look is built in the virtual ConfigureUi, so a subclass can change it and keep the rest
    // of the sample.
    void OnShow() override { ConfigureUi(); }
    void OnSubscribe() override;
    // Ends the tap connection only; listeners of RequestFromButton and RewardedAccepted stay
    // attached.
    void OnUnsubscribe() override { tap_.Disconnect(); }
    void SetLockState(bool isLocked) override;
    virtual void OnClick();
    virtual void ConfigureUi();

private:
    base::ScopedConnection tap_;
};

}  // namespace rewarded
