/*
 * Runs the life of a window whose logic is a plain object and whose picture is a separate scene
 * component. Init comes first, as it stores the manager, localization and view that the rest
 * relies on. Show connects to orientation and language changes and Hide disconnects both, so a
 * hidden window hears neither and catches up at its next Show. Subscribe and Unsubscribe switch
 * input independently of visibility. A turn may bring in another view, which is swapped in by
 * running these same steps around the exchange.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "base/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/ZellUI/ILocalizationListener.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace ui {

// Mirrors a window's root for right-to-left languages.
void ApplyMirroring(engine::GameObject* root, bool rightToLeft);

// A plain window controller with a separate view component of type TView. The public operations
// are fixed; windows change behaviour through the hooks.
template <class TView>
class AbstractWindowController : public virtual IWindowController {
    static_assert(std::is_base_of_v<AbstractWindowView, TView>, "a window's view derives from AbstractWindowView");

public:
    // The event handlers capture this, so they are disconnected before anything else is torn down.
    ~AbstractWindowController() override {
        DropRegistrations();
        // The view may outlive its controller when the scene goes away.
        if (auto* view = view_.Get()) view->SetFinalizeCallback(nullptr);
    }

    // The view may be missing, so this and the getters below fall back to neutral values. Ignore
    // means the window leaves the multitouch switch alone.
    ZellUiMultiTouch MultiTouch() const override { return view_ ? view_->MultiTouch() : ZellUiMultiTouch::Ignore; }
    bool IsStatusBar() const override { return view_ && view_->IsStatusBar(); }
    StatusBarStyle StatusBar() const override { return view_ ? view_->StatusBar() : StatusBarStyle::Default; }
    bool IsSubscribed() const override { return isSubscribed_; }
    bool IsShown() const override { return isShown_; }
    bool IsOneOff() const override { return view_ && view_->IsOneOff(); }
    SafeAreaBase* SafeArea() const override { return view_ ? view_->SafeArea() : nullptr; }
    IWindowTransition* DefaultOpenTransaction() const override { return defaultOpen_; }
    void SetDefaultOpenTransaction(IWindowTransition* t) override { defaultOpen_ = t; }
    IWindowTransition* DefaultCloseTransaction() const override { return defaultClose_; }
    void SetDefaultCloseTransaction(IWindowTransition* t) override { defaultClose_ = t; }
    base::TypeKey ViewType() const override { return WindowTypes::Register<TView>(); }
    // The view's own setting, whereas ActualWindowOrientation gives what was last read from the
    // manager.
    ZellScreenOrientation Orientation() const { return view_ ? view_->Orientation() : ZellScreenOrientation::Nothing; }
    ZellScreenOrientation ActualWindowOrientation() const noexcept { return orientation_; }

    void Init(IWindowsManager* manager, IWindowView* view, ILocalizationListener* localization) final {
        manager_ = manager;
        localization_ = localization;
        // A view of another type becomes null here. The controller then still works, but its
        // default show and hide hooks complete at once.
        view_ = engine::Ref<TView>(dynamic_cast<TView*>(view));
        if (view_) view_->SetFinalizeCallback(FinalizeCallback());
        orientation_ = manager_ ? manager_->Orientation() : ZellScreenOrientation::Portrait;
        OnInit();
    }

    engine::GameObject* GetView() const final { return view_ ? view_->gameObject() : nullptr; }

    void Subscribe() final {
        // Repeated calls must stop here: a second pass would save the already changed multitouch
        // state as the one to restore.
        if (isSubscribed_) return;
        OnSubscribe();
        if (view_) view_->Subscribe();
        isSubscribed_ = true;
        // The state is saved before the view's wish is applied. If multitouch was on and the view
        // wants it off, true is kept here and Unsubscribe puts it back.
        wasMultiTouch_ = IsMultiTouchEnabled();
        ApplyMultiTouchWish(MultiTouch());
    }

    void Unsubscribe() final {
        if (!isSubscribed_) return;
        // The reverse of Subscribe: the view stops taking input before the window's hook runs, and
        // the hook still sees IsSubscribed() as true.
        if (view_) view_->Unsubscribe();
        OnUnsubscribe();
        isSubscribed_ = false;
        if (MultiTouch() != ZellUiMultiTouch::Ignore) SetMultiTouchEnabled(wasMultiTouch_);
    }

    void Show(bool playAnimation, Action onComplete) final {
        // Also reached when a popup above has closed, because Hide with beforePopup leaves
        // isShown_ set. Nothing is shown again; just the completion and AfterShow run.
        if (isShown_) {
            if (onComplete) onComplete();
            AfterShow();
            return;
        }
        isShown_ = true;
        if (manager_)
            orientationConnection_ =
                manager_->OrientationChanged.Connect([this](ZellScreenOrientation o) { ChangeOrientation(o); });
        if (localization_) {
            languageConnection_ = localization_->LocalizationChanged.Connect(
                [this](const std::string& code) { ApplyLocalization(code); });
            // The current language is applied before OnShow, so the view never starts to appear
            // with stale texts or mirroring. This also makes up for language changes missed while
            // hidden.
            ApplyLocalization(localization_->GetLanguageCode());
        }
        OnShow(playAnimation, [this, life = Life(), onComplete = std::move(onComplete)] {
            // A controller unloaded while its view animated still lets the caller's step finish.
            if (!life.expired()) AfterShow();
            if (onComplete) onComplete();
        });
        // Turns that happened while the window was hidden reached no handler. Comparing with the
        // manager finds them and runs the change now.
        if (manager_ && orientation_ != manager_->Orientation()) {
            orientation_ = manager_->Orientation();
            ChangeOrientation(orientation_);
        }
    }

    // With beforePopup the window stays shown and connected beneath the popup, and AfterHide and
    // the completion follow immediately. A window that is not shown takes the same short path.
    void Hide(bool beforePopup, bool playAnimation, Action onComplete) final {
        if (!beforePopup && isShown_) {
            isShown_ = false;
            // Disconnecting comes before the animation, so a turn or a language change cannot
            // reach a window that is on its way out.
            DropRegistrations();
            OnHide(playAnimation, [this, life = Life(), onComplete = std::move(onComplete)] {
                if (!life.expired()) AfterHide();
                if (onComplete) onComplete();
            });
            return;
        }
        AfterHide();
        if (onComplete) onComplete();
    }

    void Unload() final {
        if (unloaded_) return;
        unloaded_ = true;
        DropRegistrations();
        // The hook runs while the view is still in place, so a window can release what it attached
        // to it.
        OnUnload();
        if (TView* view = view_.Get()) view->Unload();
    }

protected:
    TView* View() const noexcept { return view_.Get(); }
    // True while a turn swaps the view: the hide and show hooks then run for the swap only, and a
    // window keeps what it was opened with (texts, button actions) for the new view.
    bool IsViewChanging() const noexcept { return viewChanging_; }
    IWindowsManager* Manager() const noexcept { return manager_; }
    ILocalizationListener* Localization() const noexcept { return localization_; }

    virtual void AfterShow() {}
    virtual void AfterHide() {}
    virtual void OnUnload() {}
    // An override that skips this base version loses both the mirroring and OnLanguageChanged.
    virtual void ApplyLocalization(const std::string& languageCode) {
        if (!localization_) return;
        if (view_) ApplyMirroring(view_->gameObject(), localization_->IsArabic());
        OnLanguageChanged(languageCode);
    }
    virtual void OnSubscribe() = 0;
    virtual void OnInit() {}
    virtual void OnUnsubscribe() {}
    virtual void OnLanguageChanged(const std::string&) {}
    // Overrides must pass onComplete on or run it themselves: AfterShow and the caller's own step
    // both hang on it. The same holds for OnHide and AfterHide.
    virtual void OnShow(bool playAnimation, Action onComplete) {
        if (view_) view_->Show(playAnimation, std::move(onComplete));
        else if (onComplete) onComplete();
    }
    virtual void OnOrientationChanged(ZellScreenOrientation) {}
    virtual void OnViewChange(TView*, TView*) {}
    virtual void OnHide(bool playAnimation, Action onComplete) {
        if (view_) view_->Hide(playAnimation, std::move(onComplete));
        else if (onComplete) onComplete();
    }
    virtual void OnFinalize() {}

private:
    static void ApplyMultiTouchWish(ZellUiMultiTouch wish) {
        if (wish == ZellUiMultiTouch::Disabled) SetMultiTouchEnabled(false);
        else if (wish == ZellUiMultiTouch::Enabled) SetMultiTouchEnabled(true);
    }

    // Handed out as a weak pointer, so a pending callback can test whether the controller exists
    // without prolonging its life.
    std::weak_ptr<const bool> Life() const { return life_; }
    // The view's object may be destroyed after this controller is gone (destroying is deferred).
    Action FinalizeCallback() {
        return [this, life = Life()] {
            if (!life.expired()) OnFinalize();
        };
    }

    void DropRegistrations() {
        languageConnection_.Disconnect();
        orientationConnection_.Disconnect();
    }

    void ChangeOrientation(ZellScreenOrientation o) {
        if (!manager_) return;
        // Updated before the swap, so that the check at the end of the nested Show finds no
        // difference and does not start another change.
        orientation_ = manager_->Orientation();
        OnOrientationChanged(o);
        TView* next = manager_->template GetView<TView>();
        // When the manager offers no other view, the present one stays and is merely told of the
        // turn.
        if (!next || next == view_) {
            if (view_) view_->OnOrientationChanged(o);
            return;
        }
        TView* old = view_.Get();
        // The hook gets both views while view_ is still the old one, the last chance to carry
        // state across.
        OnViewChange(old, next);
        const bool wasSubscribed = isSubscribed_;
        viewChanging_ = true;
        // These two steps must precede the exchange: they act on view_, and restoring multitouch
        // depends on the wish of the view that was subscribed.
        Unsubscribe();
        Hide(false, false, nullptr);
        // The old view's destruction must no longer count as the end of this window, which lives
        // on with the new one.
        if (old) old->SetFinalizeCallback(nullptr);
        // The new view takes the old one's place among its siblings: a fresh copy sits last, and
        // there it would be drawn over a popup that covers this window.
        const std::size_t place = (old ? old : next)->gameObject()->GetSiblingIndex();
        view_ = engine::Ref<TView>(next);
        view_->SetFinalizeCallback(FinalizeCallback());
        Show(false, nullptr);
        // Show may have moved the view to the end of its siblings, so the place is restored only
        // afterwards.
        next->gameObject()->SetSiblingIndex(place);
        if (wasSubscribed) Subscribe();
        viewChanging_ = false;
        next->OnOrientationChanged(o);
    }

    engine::Ref<TView> view_;
    IWindowsManager* manager_ = nullptr;
    ILocalizationListener* localization_ = nullptr;
    bool isSubscribed_ = false;
    // Meaningful only between Subscribe and Unsubscribe.
    bool wasMultiTouch_ = false;
    bool unloaded_ = false;
    ZellScreenOrientation orientation_ = ZellScreenOrientation::Portrait;
    bool isShown_ = false;
    bool viewChanging_ = false;
    IWindowTransition* defaultOpen_ = nullptr;
    IWindowTransition* defaultClose_ = nullptr;
    base::ScopedConnection languageConnection_;
    base::ScopedConnection orientationConnection_;
    // Completion steps of animations check it: they may end after the controller is gone.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace ui
