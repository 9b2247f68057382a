/*
 * Shows and hides a window's scene object, either directly or as a step given to an animation
 * component. Init looks up the optional components, and the other methods adapt to what it found.
 * Input is switched separately through the raycaster, while the multitouch functions act on the
 * event system for the whole application.
 */
#include "modules/ui/Implementation/AbstractWindowView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace ui {

namespace {
// Remembers the last value set, so the switch still answers while there is no event system.
bool fallbackMultiTouch = true;
}

bool IsMultiTouchEnabled() {
    if (auto* system = engine::EventSystem::current()) return system->multiTouchEnabled();
    return fallbackMultiTouch;
}

void SetMultiTouchEnabled(bool enabled) {
    fallbackMultiTouch = enabled;
    if (auto* system = engine::EventSystem::current()) system->SetMultiTouchEnabled(enabled);
}

void AbstractWindowView::Init() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    showAnimation_ = GetComponent<IShowAnimation>();
    hideAnimation_ = GetComponent<IHideAnimation>();
    raycaster_ = GetComponent<engine::GraphicRaycaster>();
    // Remembered so that ShowLogic can tell whether the window has since been moved under another
    // object.
    parent_ = gameObject()->parent();
}

void AbstractWindowView::Show(bool playAnimation, Action onComplete) {
    // The safe area is fitted before anything becomes visible, and skipped if that was done
    // earlier.
    if (SafeAreaBase* safeArea = safeArea_.Get(); safeArea && !safeArea->IsApplied()) safeArea->Apply();
    if (playAnimation && showAnimation_) {
        showAnimation_->PlayShow(
            [this, life = std::weak_ptr<const bool>(life_)] {
                // The completion went to the animation, so this step gets none; passing it here
                // too would run it twice.
                if (!life.expired()) ShowLogic(nullptr);
            },
            std::move(onComplete));
    } else {
        ShowLogic(std::move(onComplete));
    }
}

void AbstractWindowView::Hide(bool playAnimation, Action onComplete) {
    if (playAnimation && hideAnimation_) {
        hideAnimation_->PlayHide(
            [this, life = std::weak_ptr<const bool>(life_)] {
                if (!life.expired()) HideLogic(nullptr);
            },
            std::move(onComplete));
    } else {
        HideLogic(std::move(onComplete));
    }
}

void AbstractWindowView::ShowLogic(Action onComplete) {
    // With a canvas group the object stays active and is only made transparent and deaf to input.
    // Without one the whole object is switched on or off.
    if (auto* group = canvasGroup_.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    } else {
        gameObject()->SetActive(true);
    }
    // Brought to the front only under its original parent; elsewhere its place among the siblings
    // is left alone.
    if (parent_ && gameObject()->parent() == parent_.Get()) gameObject()->SetAsLastSibling();
    if (onComplete) onComplete();
}

void AbstractWindowView::HideLogic(Action onComplete) {
    if (auto* group = canvasGroup_.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    } else {
        gameObject()->SetActive(false);
    }
    if (onComplete) onComplete();
}

void AbstractWindowView::Subscribe() {
    if (auto* raycaster = raycaster_.Get()) raycaster->SetEnabled(true);
}

void AbstractWindowView::Unsubscribe() {
    if (auto* raycaster = raycaster_.Get()) raycaster->SetEnabled(false);
    OnUnsubscribe();
}

void AbstractWindowView::OnOrientationChanged(ZellScreenOrientation orientation) {
    if (SafeAreaBase* safeArea = safeArea_.Get()) safeArea->OnRotate(orientation);
}

void AbstractWindowView::Unload() {
    // The hook goes first, while the object has not yet been handed over for destruction.
    OnUnload();
    engine::Destroy(gameObject());
}

void AbstractWindowView::OnDestroy() {
    // Expiring the token first makes late animation steps skip this view, even if the callback
    // below triggers one.
    life_.reset();
    // The member is emptied before the call, so the callback runs at most once.
    if (auto callback = std::exchange(finalizeCallback_, {})) callback();
}

}  // namespace ui
