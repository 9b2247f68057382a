#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Object.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/Screen/StatusBarStyle.hpp"

namespace engine {
class GameObject;
}

namespace ui {

// Which orientations something serves; two values match when they share a flag.
enum class ZellScreenOrientation : std::int32_t { Nothing = 0, Portrait = 1, Landscape = 2, Everything = 3 };

constexpr bool SharesFlag(ZellScreenOrientation a, ZellScreenOrientation b) noexcept {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}
const char* ToString(ZellScreenOrientation orientation) noexcept;

// A window's wish for multitouch input while it takes input.
enum class ZellUiMultiTouch : std::int32_t { Ignore = 0, Enabled = 1, Disabled = 2 };

// The system status bar's style a window asks for: the one the device utilities apply.
using StatusBarStyle = core::StatusBarStyle;

using Action = std::function<void()>;

class SafeAreaBase;
class IWindowsManager;
class IWindowView;
class ILocalizationListener;

// Animates between the window that goes and the one that comes; calls `onComplete` once.
class IWindowTransition : public virtual base::Object {
public:
    virtual void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) = 0;
};

// Runs `showLogic` (which makes the window visible) when it chooses and `onComplete` once at its end.
class IShowAnimation : public virtual base::Object {
public:
    virtual void PlayShow(Action showLogic, Action onComplete) = 0;
};

// Runs `hideLogic` (usually at its end) and `onComplete` once when it ends.
class IHideAnimation : public virtual base::Object {
public:
    virtual void PlayHide(Action hideLogic, Action onComplete) = 0;
};

class IWindowController : public virtual base::Object {
public:
    virtual ZellUiMultiTouch MultiTouch() const = 0;
    virtual bool IsStatusBar() const = 0;
    virtual StatusBarStyle StatusBar() const = 0;
    virtual bool IsSubscribed() const = 0;
    virtual bool IsShown() const = 0;
    virtual bool IsOneOff() const = 0;
    virtual SafeAreaBase* SafeArea() const = 0;
    virtual IWindowTransition* DefaultOpenTransaction() const = 0;
    virtual void SetDefaultOpenTransaction(IWindowTransition* transition) = 0;
    virtual IWindowTransition* DefaultCloseTransaction() const = 0;
    virtual void SetDefaultCloseTransaction(IWindowTransition* transition) = 0;
    virtual base::TypeKey ViewType() const = 0;
    virtual void Init(IWindowsManager* manager, IWindowView* view, ILocalizationListener* localization) = 0;
    virtual engine::GameObject* GetView() const = 0;
    virtual std::string ScreenId() const = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    virtual void Show(bool playAnimation, Action onComplete) = 0;
    virtual void Hide(bool beforePopup, bool playAnimation, Action onComplete) = 0;
    virtual void Unload() = 0;
};

class IWindowView : public virtual base::Object {
public:
    virtual ZellUiMultiTouch MultiTouch() const = 0;
    virtual bool IsStatusBar() const = 0;
    virtual StatusBarStyle StatusBar() const = 0;
    virtual bool IsOneOff() const = 0;
    virtual SafeAreaBase* SafeArea() const = 0;
    virtual ZellScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ZellScreenOrientation orientation) = 0;
    virtual void Init() = 0;
    virtual void Show(bool playAnimation, Action onComplete) = 0;
    virtual void Hide(bool playAnimation, Action onComplete) = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    virtual void SetFinalizeCallback(Action callback) = 0;
    virtual void Unload() = 0;
};

// Marks a controller that is a scene component made from its own template.
class IWindowViewController : public virtual IWindowController {};

// A window opened with a value takes it here before it is pushed.
template <class T>
class IOpen : public virtual base::Object {
public:
    virtual void Open(T value) = 0;
};

using WindowEventHandler = std::function<void(IWindowController*)>;
using WindowEventStaticHandler = std::function<void(IWindowController*, IWindowsManager*)>;

}  // namespace ui
