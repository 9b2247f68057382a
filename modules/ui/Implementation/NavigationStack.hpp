#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/TypeKey.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace ui {

class NavigationStack;

// One entry of the stack. Its controller may be dropped (a one-off window that was unloaded); the
// recorded type lets the stack make it again.
class NavigationObject {
public:
    NavigationObject(NavigationStack* stack, IWindowController* controller, bool isPopup, IWindowTransition* transition,
                     base::TypeKey controllerType)
        : controller_(controller),
          IsPopup(isPopup),
          Transition(transition),
          ControllerType(controllerType),
          stack_(stack) {}

    IWindowController* Controller() const noexcept { return controller_; }
    void SetController(IWindowController* controller) noexcept { controller_ = controller; }
    IWindowController* GetCurrentOrNew();
    engine::GameObject* View();

private:
    IWindowController* controller_;

public:
    bool IsPopup;
    IWindowTransition* Transition;
    base::TypeKey ControllerType;

private:
    NavigationStack* stack_;
};

// The open windows of one manager, bottom first, and the choreography of opening and closing them.
class NavigationStack {
public:
    explicit NavigationStack(IControllersFactory* controllersFactory) : controllersFactory_(controllersFactory) {}

    const WindowEventHandler& WindowClosed() const noexcept { return windowClosed_; }
    void SetWindowClosed(WindowEventHandler handler) { windowClosed_ = std::move(handler); }

    IWindowController* GetTop() const;
    bool IsOpened(base::TypeKey type) const;
    bool IsTopPopup() const;
    bool IsInTransition() const noexcept { return isTransition_; }
    std::size_t Count() const noexcept { return list_.size(); }
    // The entries' controller types, bottom first.
    std::vector<base::TypeKey> Types() const;

    IWindowController* Push(base::TypeKey type, bool isPopup, IWindowTransition* transition,
                            const std::function<void(IWindowController&)>& handOver = {});
    IWindowController* BackToSelectedWindow(base::TypeKey type, IWindowTransition* transition);
    IWindowController* Pop(IWindowTransition* transition, bool withOpenPrevious);
    IWindowController* Pop(int count, IWindowTransition* transition);
    // False when no window of the type is in the stack, or when closing the top was refused
    // because a transition was running.
    [[nodiscard]] bool Close(base::TypeKey type, bool withOpenPrevious);
    void CloseAll();
    void Unload(IWindowController* controller);
    void Unload();
    // Forgets a controller that is gone for good; entries holding it make a new one when needed.
    void DropController(const IWindowController* controller);

    template <class T>
    bool IsOpened() const {
        return IsOpened(WindowTypes::Register<T>());
    }
    template <class T>
    IWindowController* Push(bool isPopup, IWindowTransition* transition) {
        return Push(WindowTypes::Register<T>(), isPopup, transition);
    }
    template <class T, class TValue>
    IWindowController* Push(TValue value, bool isPopup, IWindowTransition* transition) {
        return Push(WindowTypes::Register<T>(), isPopup, transition, MakeValueHandOver<TValue>(std::move(value)));
    }
    template <class T>
    [[nodiscard]] bool Close(bool withOpenPrevious) {
        return Close(WindowTypes::Register<T>(), withOpenPrevious);
    }

private:
    friend class NavigationObject;
    using Entry = std::shared_ptr<NavigationObject>;

    static bool ControllerIs(const IWindowController* controller, base::TypeKey type);
    static bool EntryTypeIs(const NavigationObject& entry, base::TypeKey type);
    void ReportClosed(const Entry& entry);
    void ShowEntry(const Entry& entry, bool playAnimation);
    // The window to go back to cannot be made again: close the old top and leave no top, rather
    // than stay in transition for good.
    void AbandonTop(const Entry& old, IWindowController* oldController);
    void UnloadDirectly(IWindowController* controller);
    IWindowController* PushController(IWindowController* controller, base::TypeKey type, bool isPopup,
                                      IWindowTransition* transition);
    // Shows `next` and plays the transition from `old`, then finishes the step.
    void RunTransition(const Entry& old, const Entry& next, IWindowTransition* transition, bool hideBeforePopup,
                       bool reportOld);
    void RemoveEntry(const Entry& entry);
    // A guard that tells completion steps whether the stack still exists.
    std::weak_ptr<int> Alive() const { return alive_; }

    IControllersFactory* controllersFactory_;
    std::vector<Entry> list_;
    // Every entry still referenced, in the list or by a step under way.
    std::vector<std::weak_ptr<NavigationObject>> entries_;
    Entry top_;
    bool isTransition_ = false;
    WindowEventHandler windowClosed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ui
