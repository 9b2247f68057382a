/*
 * Drives windows whose scene component is its own controller, and holds the mirroring both window
 * kinds share. Show connects to the events, makes the object visible, and then applies the
 * language and runs AfterShow; Hide disconnects first and ends with AfterHide. Callbacks that may
 * run late hold a weak token that OnDestroy expires, so they leave a destroyed window alone but
 * still complete the caller's step.
 */
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace ui {

// Flips the root along x by a scale of -1. The scale is overwritten and not multiplied, so
// repeated calls are harmless, but any other scale on the root is lost.
void ApplyMirroring(engine::GameObject* root, bool rightToLeft) {
    if (!root) return;
    root->transform()->SetLocalScale(engine::Vector3{rightToLeft ? -1.0f : 1.0f, 1.0f, 1.0f});
}

// The view argument is ignored, because this component is its own view.
void AbstractWindowViewController::Init(IWindowsManager* manager, IWindowView*, ILocalizationListener* localization) {
    manager_ = manager;
    localization_ = localization;
    InitShowHideAnimations();
    raycaster_ = GetComponent<engine::GraphicRaycaster>();
    orientation_ = manager_ ? manager_->Orientation() : ZellScreenOrientation::Portrait;
    OnInit();
}

void AbstractWindowViewController::InitShowHideAnimations() {
    showAnimation_ = GetComponent<IShowAnimation>();
    hideAnimation_ = GetComponent<IHideAnimation>();
}

void AbstractWindowViewController::Subscribe() {
    // A second call must not get past this, or the saved multitouch value would be the one this
    // window set itself.
    if (isSubscribed_) return;
    if (auto* raycaster = raycaster_.Get()) raycaster->SetEnabled(true);
    OnSubscribe();
    isSubscribed_ = true;
    // Saved before the window's own setting takes effect, so Unsubscribe can put back what was
    // there.
    wasMultiTouch_ = IsMultiTouchEnabled();
    if (multiTouch_ == ZellUiMultiTouch::Disabled) SetMultiTouchEnabled(false);
    else if (multiTouch_ == ZellUiMultiTouch::Enabled) SetMultiTouchEnabled(true);
}

void AbstractWindowViewController::Unsubscribe() {
    if (!isSubscribed_) return;
    if (auto* raycaster = raycaster_.Get()) raycaster->SetEnabled(false);
    OnUnsubscribe();
    isSubscribed_ = false;
    if (multiTouch_ != ZellUiMultiTouch::Ignore) SetMultiTouchEnabled(wasMultiTouch_);
}

void AbstractWindowViewController::Show(bool playAnimation, Action onComplete) {
    // A window left under a popup is still marked as shown, so its return ends here without being
    // activated or moved again.
    if (isShown_) {
        if (onComplete) onComplete();
        AfterShow();
        return;
    }
    isShown_ = true;
    if (SafeAreaBase* safeArea = safeArea_.Get(); safeArea && !safeArea->IsApplied()) safeArea->Apply();
    if (localization_ && !languageConnection_.Connected())
        languageConnection_ =
            localization_->LocalizationChanged.Connect([this](const std::string& code) { ApplyLocalization(code); });
    if (manager_)
        orientationConnection_ =
            manager_->OrientationChanged.Connect([this](ZellScreenOrientation o) { OnOrientationChanged(o); });
    auto life = std::weak_ptr<const bool>(life_);
    // Language comes after ShowLogic here, once the object is active, and AfterShow follows it.
    // Changes missed while hidden are made up for at this point.
    auto localize = [this, life] {
        if (life.expired()) return;
        if (localization_) ApplyLocalization(localization_->GetLanguageCode());
        AfterShow();
    };
    if (playAnimation && showAnimation_) {
        showAnimation_->PlayShow(
            [this, life, localize] {
                // ShowLogic has to run the step it is given, otherwise the window is neither
                // localized nor told that it is shown.
                if (!life.expired()) ShowLogic(localize);
            },
            std::move(onComplete));
    } else {
        // Without an animation both steps are chained in one callback, so AfterShow has run before
        // the caller continues.
        ShowLogic([localize, onComplete = std::move(onComplete)] {
            localize();
            if (onComplete) onComplete();
        });
    }
    // The orientation events were disconnected while the window was hidden; a turn in that time is
    // noticed and handled here.
    if (manager_ && orientation_ != manager_->Orientation()) {
        orientation_ = manager_->Orientation();
        OnOrientationChanged(orientation_);
    }
}

void AbstractWindowViewController::OnOrientationChanged(ZellScreenOrientation orientation) {
    // Overrides that leave out this base call keep an outdated orientation_, and the next Show
    // would report the turn once more.
    if (manager_) orientation_ = manager_->Orientation();
    if (SafeAreaBase* safeArea = safeArea_.Get()) safeArea->OnRotate(orientation);
}

void AbstractWindowViewController::Hide(bool beforePopup, bool playAnimation, Action onComplete) {
    // For a popup the window stays visible, connected and marked as shown. That case falls through
    // to AfterHide and the completion.
    if (!beforePopup && isShown_) {
        isShown_ = false;
        // Disconnected before the animation starts, so no event changes the window while it
        // disappears.
        languageConnection_.Disconnect();
        orientationConnection_.Disconnect();
        auto life = std::weak_ptr<const bool>(life_);
        // A window destroyed while it animated still lets the caller's step finish.
        auto then = [this, life, onComplete = std::move(onComplete)] {
            if (!life.expired()) AfterHide();
            if (onComplete) onComplete();
        };
        if (playAnimation && hideAnimation_)
            hideAnimation_->PlayHide(
                [this, life] {
                    if (!life.expired()) HideLogic(nullptr);
                },
                then);
        else HideLogic(then);
        return;
    }
    AfterHide();
    if (onComplete) onComplete();
}

void AbstractWindowViewController::ShowLogic(Action onComplete) {
    gameObject()->SetActive(true);
    // The window is drawn over its siblings each time it is really shown.
    gameObject()->SetAsLastSibling();
    if (onComplete) onComplete();
}

void AbstractWindowViewController::HideLogic(Action onComplete) {
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
}

void AbstractWindowViewController::ApplyLocalization(const std::string&) {
    if (localization_) ApplyMirroring(gameObject(), localization_->IsArabic());
}

void AbstractWindowViewController::Unload() {
    // Guards the hook and the destruction against a second unload request.
    if (unloaded_) return;
    unloaded_ = true;
    OnUnload();
    engine::Destroy(gameObject());
}

void AbstractWindowViewController::OnDestroy() {
    // The token expires before the connections go, so any callback still pending already finds the
    // window gone.
    life_.reset();
    languageConnection_.Disconnect();
    orientationConnection_.Disconnect();
}

}  // namespace ui
