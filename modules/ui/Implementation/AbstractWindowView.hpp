/*
 * Declares the scene half of a window that is split in two: settings written by the builder,
 * cached components, and the show, hide and input steps its controller calls. Init has to run
 * before the first Show, since animations, canvas group, raycaster and parent are found there.
 * Concrete views change behaviour through the protected hooks, and the controller learns of the
 * object's destruction through a single finalize callback.
 */
#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/ui/ZellUI/SafeAreaBase.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace engine {
class CanvasGroup;
class GraphicRaycaster;
class Transform;
}  // namespace engine

namespace ui {

// The view component on a window template's root object; its plain controller drives it.
class AbstractWindowView : public engine::Component, public virtual IWindowView {
public:
    ZellUiMultiTouch MultiTouch() const override { return multiTouch_; }
    bool IsStatusBar() const override { return isStatusBar_; }
    StatusBarStyle StatusBar() const override { return statusBarStyle_; }
    bool IsOneOff() const override { return isOneOff_; }
    SafeAreaBase* SafeArea() const override { return safeArea_.Get(); }
    ZellScreenOrientation Orientation() const override { return orientation_; }
    void SetOrientation(ZellScreenOrientation orientation) override { orientation_ = orientation; }

    // Template settings, set by the builder.
    void SetMultiTouch(ZellUiMultiTouch value) { multiTouch_ = value; }
    void SetIsStatusBar(bool value) { isStatusBar_ = value; }
    void SetStatusBar(StatusBarStyle value) { statusBarStyle_ = value; }
    void SetIsOneOff(bool value) { isOneOff_ = value; }
    void SetSafeArea(SafeAreaBase* safeArea) { safeArea_ = safeArea; }

    void Init() override;
    void Show(bool playAnimation, Action onComplete) override;
    void Hide(bool playAnimation, Action onComplete) override;
    void Subscribe() override;
    void Unsubscribe() override;
    // There is one slot: a new callback replaces the former, and nullptr detaches a controller
    // that is going away.
    void SetFinalizeCallback(Action callback) override { finalizeCallback_ = std::move(callback); }
    void Unload() override;
    virtual void OnOrientationChanged(ZellScreenOrientation orientation);

protected:
    // Runs after the raycaster has been switched off.
    virtual void OnUnsubscribe() = 0;
    virtual void OnUnload() {}
    // Overrides of this and HideLogic must run onComplete when it is set, or a caller waiting for
    // the window never continues.
    virtual void ShowLogic(Action onComplete);
    virtual void HideLogic(Action onComplete);
    // An override has to call this version, otherwise pending animation steps are not cut off and
    // the controller is never told.
    void OnDestroy() override;

private:
    bool isStatusBar_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool isOneOff_ = false;
    ZellUiMultiTouch multiTouch_ = ZellUiMultiTouch::Ignore;
    ZellScreenOrientation orientation_ = ZellScreenOrientation::Everything;
    engine::Ref<SafeAreaBase> safeArea_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    // Both stay null until Init, and null means the window appears or vanishes without animation.
    IShowAnimation* showAnimation_ = nullptr;
    IHideAnimation* hideAnimation_ = nullptr;
    engine::Ref<engine::GameObject> parent_;
    Action finalizeCallback_;
    engine::Ref<engine::GraphicRaycaster> raycaster_;
    // Animation steps check it: an animation may end after the view was destroyed.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

// The engine's multitouch switch, which windows set while they take input.
bool IsMultiTouchEnabled();
// Affects the whole application and not one window, so a window that changes it saves the former
// value and restores it when it stops taking input.
void SetMultiTouchEnabled(bool enabled);

}  // namespace ui
