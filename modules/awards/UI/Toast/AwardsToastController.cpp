/*
 * Listens for award images that fail to load and turns the first relevant failure into a toast.
 * OnShowScreen resets the state and connects to the manager's failure event, then Subscribe marks
 * the screen ready and releases a toast that was held back. Show fills in the texts, reports the
 * toast, plays it and schedules the hide, while a click on close or a hidden screen cancels that
 * schedule. The view is fetched again and tested for null at each use.
 */
#include "modules/awards/UI/Toast/AwardsToastController.hpp"

#include <algorithm>

#include "engine/tween/Tweens.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"

namespace awards {

AwardsToastController::AwardsToastController(AwardsManager* awardManager, uielements::ToastController* toastController)
    : _awardManager(awardManager), _toastController(toastController) {
    _awardTypes.reserve(2);
}

AwardsToastController::~AwardsToastController() {
    *alive_ = false;
    // The delayed hide captures this, so it is stopped before the members go.
    KillTween();
}

// Replaces the whole list: after adding two types, setting a third leaves just the third.
void AwardsToastController::SetAwardType(AwardType awardType) { _awardTypes.assign(1, awardType); }

void AwardsToastController::AddAwardType(AwardType awardType) {
    if (std::find(_awardTypes.begin(), _awardTypes.end(), awardType) == _awardTypes.end())
        _awardTypes.push_back(awardType);
}

void AwardsToastController::RemoveAwardType(AwardType awardType) { std::erase(_awardTypes, awardType); }

void AwardsToastController::KillTween() {
    if (_tween) _tween.Kill();
    _tween = {};
}

// Clears the award types too, so they must be set after this call; with an empty list every
// failure is ignored.
void AwardsToastController::OnShowScreen() {
    _awardTypes.clear();
    _isSubscribed = false;
    _isRequested = false;
    KillTween();
    // The view may hold the close callback longer than this controller lives, so the callback
    // checks a weak_ptr to alive_ before it touches this.
    _toastSettings = uielements::ToastControllerSettings(
        "", "",
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) OnCloseClick();
        },
        Palette::awards_toast_bg, Palette::awards_toast_icon_bg, Palette::awards_toast_icon,
        Palette::awards_toast_title, Palette::awards_toast_description, Palette::awards_toast_btn_bg,
        Palette::awards_toast_btn_icon);
    if (uielements::ToastController* view = _toastController.Get()) view->OnInit(_toastSettings);
    failConnection_.Disconnect();
    if (_awardManager)
        failConnection_ = _awardManager->AwardLoadFail.Connect(
            [this](AwardType type, std::uint32_t id) { OnAwardLoadFail(type, id); });
}

void AwardsToastController::Subscribe() {
    if (uielements::ToastController* view = _toastController.Get()) view->OnSubscribe();
    _isSubscribed = true;
    if (_isRequested) {
        // Cleared before showing, so a later Subscribe does not show the same request again.
        _isRequested = false;
        Show();
    }
}

void AwardsToastController::Unsubscribe() {
    // Subscribe does not restore this connection; only OnShowScreen does.
    failConnection_.Disconnect();
    if (uielements::ToastController* view = _toastController.Get()) view->OnUnsubscribe();
    _isSubscribed = false;
}

void AwardsToastController::OnAwardLoadFail(AwardType awardType, std::uint32_t) {
    // Returns before the disconnect below, so a failure of a type not in view does not use up the
    // one toast.
    if (std::find(_awardTypes.begin(), _awardTypes.end(), awardType) == _awardTypes.end()) return;
    // One toast per show: no later failure counts until the screen shows again.
    failConnection_.Disconnect();
    if (_isSubscribed) Show();
    else _isRequested = true;
}

void AwardsToastController::Show() {
    ToastType type = ToastType::offline;
    if (_awardManager) _awardManager->ConfigureToastTexts(_toastSettings, type);
    Analytics::ToastShow(type);
    uielements::ToastController* view = _toastController.Get();
    if (!view) return;
    view->OnLanguageChange(_toastSettings.TitleText, _toastSettings.DescriptionText);
    view->PlayShow(nullptr, true);
    // A hide left from an earlier toast would otherwise close this one early.
    KillTween();
    _tween = engine::Tweens::DelayedCall(
        AutoHideSeconds,
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            // Dropping the finished tween makes IsHidePending false again.
            _tween = {};
            if (uielements::ToastController* shown = _toastController.Get()) shown->PlayHide(nullptr, true);
        },
        true);
}

void AwardsToastController::OnCloseClick() {
    KillTween();
    if (_awardManager)
        if (const auto& sounds = _awardManager->Sounds()) sounds->SoundRequest(AwardsSoundPlacements::click);
    if (uielements::ToastController* view = _toastController.Get()) view->PlayHide(nullptr, true);
}

void AwardsToastController::OnHideScreen(bool animated) {
    KillTween();
    if (uielements::ToastController* view = _toastController.Get()) view->PlayHide(nullptr, animated);
}

void AwardsToastController::OnUnloadScreen() {
    if (uielements::ToastController* view = _toastController.Get()) view->OnUnload();
}

}  // namespace awards
