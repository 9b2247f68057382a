/*
 * Declares a window in which logic and scene object are one component, so there is no view to
 * exchange when the device turns. Init stores the collaborators and must precede the other calls,
 * and the public operations are final so that their guards and ordering hold for every window.
 * Derived classes work through the hooks. Visibility and input are tracked by separate flags,
 * since a window beneath a popup can be shown without taking input.
 */
#pragma once

#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/ui/ZellUI/SafeAreaBase.hpp"

namespace engine {
class GraphicRaycaster;
}

namespace ui {

// A window that is controller and view at once: a scene component made from its own template.
class AbstractWindowViewController : public engine::Component, public virtual IWindowViewController {
public:
    ZellUiMultiTouch MultiTouch() const override { return multiTouch_; }
    bool IsStatusBar() const override { return isStatusBar_; }
    StatusBarStyle StatusBar() const override { return statusBarStyle_; }
    bool IsSubscribed() const override { return isSubscribed_; }
    bool IsShown() const override { return isShown_; }
    bool IsOneOff() const override { return isOneOff_; }
    SafeAreaBase* SafeArea() const override { return safeArea_.Get(); }
    IWindowTransition* DefaultOpenTransaction() const override { return defaultOpen_; }
    void SetDefaultOpenTransaction(IWindowTransition* t) override { defaultOpen_ = t; }
    IWindowTransition* DefaultCloseTransaction() const override { return defaultClose_; }
    void SetDefaultCloseTransaction(IWindowTransition* t) override { defaultClose_ = t; }
    // Taken from the object itself, as no separate view type exists.
    base::TypeKey ViewType() const override { return base::TypeKey::OfObject(*this); }
    // The value last read from the manager at Init, Show or a turn; Portrait without a manager.
    ZellScreenOrientation ActualWindowOrientation() const noexcept { return orientation_; }

    // Template settings, set by the builder.
    void SetMultiTouch(ZellUiMultiTouch value) { multiTouch_ = value; }
    void SetIsStatusBar(bool value) { isStatusBar_ = value; }
    void SetStatusBar(StatusBarStyle value) { statusBarStyle_ = value; }
    void SetIsOneOff(bool value) { isOneOff_ = value; }
    void SetSafeArea(SafeAreaBase* safeArea) { safeArea_ = safeArea; }

    void Init(IWindowsManager* manager, IWindowView* view, ILocalizationListener* localization) final;
    // Controller and view share one game object, so the result does not depend on Init.
    engine::GameObject* GetView() const final { return gameObject(); }
    void Subscribe() final;
    void Unsubscribe() final;
    void Show(bool playAnimation, Action onComplete) final;
    void Hide(bool beforePopup, bool playAnimation, Action onComplete) final;
    void Unload() final;

    // Runs after each completed Show, including one on a window already shown, so the work done
    // here must bear repetition.
    virtual void AfterShow() {}
    // Also runs when a popup covers the window or when Hide finds it not shown; it does not prove
    // that the window has disappeared.
    virtual void AfterHide() {}

protected:
    IWindowsManager* Manager() const noexcept { return manager_; }
    ILocalizationListener* Localization() const noexcept { return localization_; }

    // Called from Init before OnInit. An override can supply animations found elsewhere by setting
    // the two pointers below.
    virtual void InitShowHideAnimations();
    virtual void OnInit() {}
    // Overrides should call the base version, which does the mirroring for right-to-left
    // languages.
    virtual void ApplyLocalization(const std::string& languageCode);
    virtual void OnOrientationChanged(ZellScreenOrientation orientation);
    virtual void OnUnload() {}
    virtual void OnSubscribe() {}
    virtual void OnUnsubscribe() {}
    // Overrides must run onComplete: localization and AfterShow hang on it, and without an
    // animation so does the caller's own step.
    virtual void ShowLogic(Action onComplete);
    virtual void HideLogic(Action onComplete);
    // An override must call this version, or late animation steps would still take the window for
    // a living one.
    void OnDestroy() override;

    IShowAnimation* showAnimation_ = nullptr;
    IHideAnimation* hideAnimation_ = nullptr;

private:
    bool isStatusBar_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool isOneOff_ = false;
    engine::Ref<SafeAreaBase> safeArea_;
    ZellUiMultiTouch multiTouch_ = ZellUiMultiTouch::Ignore;
    IWindowTransition* defaultOpen_ = nullptr;
    IWindowTransition* defaultClose_ = nullptr;
    engine::Ref<engine::GraphicRaycaster> raycaster_;
    // The application-wide multitouch state found at Subscribe, valid only until Unsubscribe.
    bool wasMultiTouch_ = false;
    bool unloaded_ = false;
    ZellScreenOrientation orientation_ = ZellScreenOrientation::Portrait;
    IWindowsManager* manager_ = nullptr;
    ILocalizationListener* localization_ = nullptr;
    bool isSubscribed_ = false;
    // Stays true under a popup, which is how Show recognizes a window that merely comes back into
    // view.
    bool isShown_ = false;
    base::ScopedConnection languageConnection_;
    base::ScopedConnection orientationConnection_;
    // Animation steps check it: an animation may end after the window was destroyed.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace ui
