/*
 * Sets out the contracts around the window stack: a factory that supplies controllers by type, a
 * back press listener, and the manager that opens, closes and goes back. The templates turn a
 * window class into a type key through WindowTypes::Register and forward to the virtual calls, so
 * an implementer writes only the keyed ones. An opening value travels as a function that hands it
 * to the controller's IOpen.
 */
#pragma once

#include <functional>
#include <type_traits>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "base/TypeKey.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/ui/ZellUI/WindowTypes.hpp"

namespace ui {

class UiSceneSettingsBase;
// Only declared here: a caller of GetView<T> needs the full class, because dynamic_cast has to
// start from a complete type.
class AbstractWindowView;

// Hands `value` to a controller that takes it; throws when the controller does not.
template <class TX>
std::function<void(IWindowController&)> MakeValueHandOver(TX value) {
    // Good for one call, since the value is moved out of the function. TX must still be copyable,
    // as std::function requires it of what it holds.
    return [value = std::move(value)](IWindowController& controller) mutable {
        // TX has to match exactly. A string literal arrives as const char*, so a controller with
        // only IOpen<std::string> is not found and the call throws.
        auto* open = dynamic_cast<IOpen<TX>*>(&controller);
        if (!open) throw base::InvalidOperationException("This window need to inherited from IOpen<T> class for open");
        open->Open(std::move(value));
    };
}

// Creates and releases window controllers by type; the navigation stack asks it.
class IControllersFactory : public virtual base::Object {
public:
    virtual IWindowController* GetController(base::TypeKey type) = 0;
    virtual void UnloadController(IWindowController* controller) = 0;

    template <class T>
    T* GetController() {
        // Null when the controller obtained is not a T.
        return dynamic_cast<T*>(GetController(WindowTypes::Register<T>()));
    }
};

// Runs `BackClick` on a back press.
class IBackButtonListener : public virtual base::Object {
public:
    virtual const Action& BackClick() const = 0;
    virtual void SetBackClick(Action action) = 0;
};

// A class that overrides one of these names hides the templates of the same name, unless it adds a
// using declaration or is called through this interface.
class IWindowsManager : public virtual core::IDeviceTypeProvider {
public:
    base::Event<IWindowController*> OpenWindow;
    base::Event<IWindowController*> WindowClosed;
    base::Event<ZellScreenOrientation> OrientationChanged;

    virtual ZellScreenOrientation Orientation() const = 0;
    virtual const Action& OnEscape() const = 0;
    virtual void SetOnEscape(Action action) = 0;

    virtual bool IsOpened(base::TypeKey type) const = 0;
    virtual IWindowController* GetTop() const = 0;
    // `handOver` (may be empty) gives the opening value to the controller before it is pushed.
    virtual IWindowController* Open(base::TypeKey type, IWindowTransition* transition, bool isPopup,
                                    std::function<void(IWindowController&)> handOver) = 0;
    virtual IWindowController* Back(IWindowTransition* transition) = 0;
    virtual IWindowController* Back(int count, IWindowTransition* transition) = 0;
    virtual IWindowController* BackToSelectWindow(base::TypeKey type, IWindowTransition* transition) = 0;
    virtual bool Close(base::TypeKey type, bool withOpenPrevious) = 0;
    virtual bool CloseTopmost(bool withOpenPrevious) = 0;
    virtual AbstractWindowView* GetView(base::TypeKey type) = 0;
    virtual void AddUiSceneSettings(UiSceneSettingsBase* settings) = 0;
    virtual void RemoveSceneSettings(UiSceneSettingsBase* settings) = 0;
    virtual void Unload() = 0;

    template <class T>
    bool IsOpened() const {
        return IsOpened(WindowTypes::Register<T>());
    }
    template <class T>
    IWindowController* Open(bool isPopup) {
        // Implementers must accept a null transition and an empty hand-over function.
        return Open(WindowTypes::Register<T>(), nullptr, isPopup, {});
    }
    template <class T>
    IWindowController* Open(IWindowTransition* transition, bool isPopup) {
        // Open<T>(nullptr, true) comes here too: nullptr converts to a transition pointer, which
        // rules out the value overload.
        return Open(WindowTypes::Register<T>(), transition, isPopup, {});
    }
    // A transition pointer of a derived class is a transition, not a value to hand over.
    template <class T, class TX>
        requires(!std::is_convertible_v<TX, IWindowTransition*>)
    IWindowController* Open(TX value, bool isPopup) {
        return Open(WindowTypes::Register<T>(), nullptr, isPopup, MakeValueHandOver<TX>(std::move(value)));
    }
    // Needs no constraint, because with the transition in second place the first argument can only
    // be the value.
    template <class T, class TX>
    IWindowController* Open(TX value, IWindowTransition* transition, bool isPopup) {
        return Open(WindowTypes::Register<T>(), transition, isPopup, MakeValueHandOver<TX>(std::move(value)));
    }
    template <class T>
    T* BackToSelectWindow(IWindowTransition* transition) {
        // Null also when the returned controller is not a T, so null alone does not prove that no
        // window was found.
        return dynamic_cast<T*>(BackToSelectWindow(WindowTypes::Register<T>(), transition));
    }
    template <class T>
    bool Close(bool withOpenPrevious) {
        return Close(WindowTypes::Register<T>(), withOpenPrevious);
    }
    template <class T>
    T* GetView() {
        return dynamic_cast<T*>(GetView(WindowTypes::Register<T>()));
    }
};

}  // namespace ui
