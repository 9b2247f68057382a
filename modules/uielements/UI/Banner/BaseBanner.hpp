/*
 * Drives a banner's life cycle: visibility, subscription, focus and the state that decides which
 * animation plays. Initialize must run first, since it supplies the animation and then calls the
 * derived class's setup hook. Show only raises the shown flag and lets UpdateBannerState choose
 * the state, normally by way of SetBannerState. The shown flag, the subscription flag and the
 * state are separate, and a change to one does not imply a change to the others.
 */
#pragma once

#include <memory>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "modules/uielements/UI/Banner/DefaultBannerAnimation.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace uielements {

// A panel on a screen that presents a feature, with a view of type T and the states hidden,
// loading, active and active placeholder.
template <class T>
class BaseBanner : public engine::Component {
public:
    engine::Ref<engine::GameObject> _rootBannerObject;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    engine::GameObject* GetRoot() const { return _rootBannerObject ? _rootBannerObject.Get() : gameObject(); }
    engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    BannerState State() const noexcept { return _state; }
    bool IsShown() const noexcept { return _isShown; }
    bool IsSubscribed() const noexcept { return _isSubscribed; }
    const std::shared_ptr<IBannerAnimation>& Animation() const noexcept { return _animation; }

    void Initialize(std::shared_ptr<IBannerAnimation> bannerAnimation) {
        if (!_rootBannerObject) _rootBannerObject = gameObject();
        // The animation looks for a canvas group itself when given none, but what it finds stays
        // there: GetCanvasGroup still returns null.
        if (!bannerAnimation) bannerAnimation = std::make_shared<DefaultBannerAnimation>(GetRoot(), _canvasGroup.Get());
        // Stored before the hook runs, so OnInitialize can already change the state with an
        // animation.
        _animation = std::move(bannerAnimation);
        OnInitialize();
    }

    void Show() {
        _isShown = true;
        OnShow();
    }

    void Hide() {
        _isShown = false;
        // Completes a running animation first, so its callback runs before the state becomes
        // Hidden.
        if (_animation) _animation->DoFinalize();
        // Without a view only the state is recorded: no animation plays and OnStateUpdated is not
        // called.
        if (_bannerView) SetBannerState(BannerState::Hidden, false, nullptr);
        else _state = BannerState::Hidden;
    }

    void Subscribe() {
        if (!CanSubscribe()) return;
        // The flag is set before the hook, so a nested Subscribe is refused by the default
        // CanSubscribe.
        _isSubscribed = true;
        OnSubscribe();
    }

    void Unsubscribe() {
        if (!_isSubscribed) return;
        _isSubscribed = false;
        OnUnsubscribe();
    }

    // A state outside the five is refused before anything is stored.
    void SetBannerState(BannerState state, bool animated, ui::Action callback) {
        // Repeating the current state does nothing, and the callback is not run either.
        if (state == _state) return;
        switch (state) {
            case BannerState::Hidden:
            case BannerState::Active:
            case BannerState::ActiveStub:
            case BannerState::Loading: break;
            default: throw base::ArgumentOutOfRangeException("state");
        }
        // Stored before animating because an unanimated change can run its callback at once, and
        // that callback must see the new state.
        _state = state;
        if (state == BannerState::Hidden) AnimateHide(animated, std::move(callback));
        else if (state != BannerState::Loading) AnimateShow(animated, std::move(callback));
        OnStateUpdated();
    }

    void AnimateShow(bool animated, ui::Action callback) {
        if (_animation) _animation->Show(animated, std::move(callback));
    }
    void AnimateHide(bool animated, ui::Action callback) {
        if (_animation) _animation->Hide(animated, std::move(callback));
    }

    // Follows the app controller's focus notice from its awake step on.
    void OnApplicationFocus(bool hasFocus) {
        if (hasFocus && _isSubscribed) OnFocused();
    }

protected:
    // An override replaces the check for a second subscription, so it should keep this condition
    // beside its own.
    virtual bool CanSubscribe() const { return !_isSubscribed; }
    virtual void OnStateUpdated() {}
    virtual void FocusChanged(bool) {}
    virtual void OnShow() { UpdateBannerState(); }
    virtual void OnInitialize() = 0;
    virtual void OnBecomeVisible() = 0;
    virtual void OnSubscribe() = 0;
    virtual void OnUnsubscribe() = 0;
    virtual void OnFocused() = 0;
    virtual void UpdateBannerState() = 0;

    // A derived class that overrides this must call it, or OnFocused is never reached through
    // these notices.
    void Awake() override {
        auto onFocus = [this](bool hasFocus) { OnApplicationFocus(hasFocus); };
        // The app controller relays the engine's notice; where none runs (tools, element tests) the
        // banner hears the engine itself.
        std::shared_ptr<wrappers::IZellAppController> app;
        if (wrappers::WrapperContext::TryGetInstance(app) && app)
            focusConnection_ = app->EngineFocusChanged.Connect(std::move(onFocus));
        else focusConnection_ = engine::Application::FocusChanged().Connect(std::move(onFocus));
    }

    void OnEnable() override {
        // Enabling the object before Show has been called does not count as becoming visible.
        if (_isShown) OnBecomeVisible();
    }

    BannerState _state = BannerState::None;
    std::shared_ptr<IBannerAnimation> _animation;
    // Not assigned in this template; the derived class provides it.
    std::shared_ptr<T> _bannerView;
    bool _isSubscribed = false;
    bool _isShown = false;

private:
    base::ScopedConnection focusConnection_;
};

}  // namespace uielements
