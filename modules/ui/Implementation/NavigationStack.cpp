/*
 * Keeps the order of opened windows and moves from one to the next. Each operation first updates
 * the list and the top, then starts hiding or a transition, and finishes in a callback that may
 * run much later. Those callbacks therefore check that the stack still exists and, before showing
 * or subscribing a window, that its entry is still the top. An entry outlives its controller: a
 * one-off window is released on closing and created again when its entry returns to the top.
 */
#include "modules/ui/Implementation/NavigationStack.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"

namespace ui {

// Creates the controller on demand, which brings back a window whose one-off controller was
// released. The result is null if the factory is missing or yields nothing, and callers have to
// handle that.
IWindowController* NavigationObject::GetCurrentOrNew() {
    if (!controller_ && stack_ && stack_->controllersFactory_)
        controller_ = stack_->controllersFactory_->GetController(ControllerType);
    return controller_;
}

engine::GameObject* NavigationObject::View() {
    IWindowController* controller = GetCurrentOrNew();
    return controller ? controller->GetView() : nullptr;
}

bool NavigationStack::ControllerIs(const IWindowController* controller, base::TypeKey type) {
    return controller && type.IsInstance(controller);
}

// The stored type counts as well as the live controller, since an entry whose controller was
// released has only its type left to match.
bool NavigationStack::EntryTypeIs(const NavigationObject& entry, base::TypeKey type) {
    return WindowTypes::IsA(entry.ControllerType, type) || ControllerIs(entry.Controller(), type);
}

IWindowController* NavigationStack::GetTop() const { return top_ ? top_->Controller() : nullptr; }

// Entries without a controller do not count, even if their stored type would match.
bool NavigationStack::IsOpened(base::TypeKey type) const {
    return std::any_of(list_.begin(), list_.end(), [&](const Entry& e) { return ControllerIs(e->Controller(), type); });
}

bool NavigationStack::IsTopPopup() const { return top_ && top_->IsPopup; }

std::vector<base::TypeKey> NavigationStack::Types() const {
    std::vector<base::TypeKey> types;
    for (const auto& e : list_) types.push_back(e->ControllerType);
    return types;
}

// Compares entries by identity and removes one at most. Other entries with the same controller
// remain.
void NavigationStack::RemoveEntry(const Entry& entry) {
    auto it = std::find(list_.begin(), list_.end(), entry);
    if (it != list_.end()) list_.erase(it);
}

void NavigationStack::ReportClosed(const Entry& entry) {
    IWindowController* controller = entry->Controller();
    // Listeners are told before a one-off controller is unloaded. The pointer they get is null if
    // the entry has already lost its controller.
    if (windowClosed_) windowClosed_(controller);
    if (!controller || !controller->IsOneOff()) return;
    // One controller may stand behind several entries. All of them, the top and the closed entry
    // forget it before it is unloaded, so that none keeps a dangling pointer.
    for (const auto& e : list_)
        if (e->Controller() == controller) e->SetController(nullptr);
    if (top_ && top_->Controller() == controller) top_->SetController(nullptr);
    entry->SetController(nullptr);
    if (controllersFactory_) controllersFactory_->UnloadController(controller);
}

// The way out when the window to return to cannot be created. The transition flag must be cleared
// here, because no later step would do it and Pop would refuse from then on.
void NavigationStack::AbandonTop(const Entry& old, IWindowController* oldController) {
    top_.reset();
    isTransition_ = false;
    if (oldController) {
        oldController->Unsubscribe();
        oldController->Hide(false, false, nullptr);
    }
    ReportClosed(old);
}

void NavigationStack::ShowEntry(const Entry& entry, bool playAnimation) {
    IWindowController* controller = entry->GetCurrentOrNew();
    if (!controller) {
        // Nothing can finish this step: end it rather than stay in transition for good.
        if (top_ == entry) {
            top_.reset();
            isTransition_ = false;
        }
        return;
    }
    auto alive = Alive();
    controller->Show(playAnimation, [this, alive, entry] {
        // A later operation may have put another window on top meanwhile: that one's step ends the
        // transition, and only the top takes input.
        if (alive.expired() || top_ != entry) return;
        isTransition_ = false;
        // Input starts only once the window has finished appearing. The controller is read again,
        // as it may have been released in the meantime.
        if (IWindowController* c = entry->Controller()) c->Subscribe();
    });
}

// Closes at once and unloads every kind of window, not just one-off ones, without going through
// the factory.
void NavigationStack::UnloadDirectly(IWindowController* controller) {
    if (!controller) return;
    controller->Unsubscribe();
    controller->Hide(false, false, nullptr);
    controller->Unload();
    if (windowClosed_) windowClosed_(controller);
}

void NavigationStack::RunTransition(const Entry& old, const Entry& next, IWindowTransition* transition,
                                    bool hideBeforePopup, bool reportOld) {
    IWindowController* oldController = old->Controller();
    IWindowController* nextController = next->Controller();
    // Both windows have to be visible while the transition plays, so the next one is shown first,
    // without its own animation.
    if (nextController) nextController->Show(false, nullptr);
    auto alive = Alive();
    transition->Transition(oldController ? oldController->GetView() : nullptr,
                           nextController ? nextController->GetView() : nullptr,
                           [this, alive, old, next, hideBeforePopup, reportOld] {
                               if (alive.expired()) return;
                               // If something else has become the top meanwhile, the old window is
                               // still hidden and reported, but the flag and the input belong to
                               // the newer operation.
                               const bool current = top_ == next;
                               if (current) isTransition_ = false;
                               if (IWindowController* c = old->Controller()) c->Hide(hideBeforePopup, false, nullptr);
                               if (reportOld) ReportClosed(old);
                               // Read after ReportClosed on purpose: if both entries shared a
                               // one-off controller, it is gone by now and must not be subscribed.
                               if (IWindowController* c = next->Controller(); c && current) c->Subscribe();
                           });
}

IWindowController* NavigationStack::PushController(IWindowController* controller, base::TypeKey type, bool isPopup,
                                                   IWindowTransition* transition) {
    if (!controller) return nullptr;
    auto entry = std::make_shared<NavigationObject>(this, controller, isPopup, transition, type);
    // entries_ holds weak pointers so that DropController can also reach entries that only a
    // pending callback keeps alive. Expired ones are swept out at each push.
    std::erase_if(entries_, [](const std::weak_ptr<NavigationObject>& e) { return e.expired(); });
    entries_.push_back(entry);
    Entry old = top_;
    top_ = entry;
    list_.push_back(entry);
    // Pushing is allowed during a transition. The earlier step then finds that its entry is no
    // longer the top and leaves the flag to this one.
    isTransition_ = true;
    IWindowController* oldController = old ? old->Controller() : nullptr;

    if (transition && old) {
        if (oldController) oldController->Unsubscribe();
        // Under a popup the old window stays shown and is not reported closed. Under a page it is
        // hidden and reported, though its entry stays in the list for the way back.
        RunTransition(old, entry, transition, isPopup, !isPopup);
    } else if (isPopup) {
        if (oldController) {
            // The old window loses its input but stays visible, and the popup animates in at once
            // without waiting for it.
            oldController->Unsubscribe();
            oldController->Hide(true, false, nullptr);
        }
        ShowEntry(entry, true);
    } else if (old) {
        if (oldController) oldController->Unsubscribe();
        // Drawn below everything else while the old page hides.
        if (engine::GameObject* view = controller->GetView()) view->SetAsFirstSibling();
        auto alive = Alive();
        // Page follows page: the new one appears only after the old has finished hiding. Reporting
        // comes first, so a shared one-off controller is released and ShowEntry obtains a fresh
        // one.
        auto finish = [this, alive, old, entry] {
            if (alive.expired()) return;
            ReportClosed(old);
            if (top_ == entry) ShowEntry(entry, true);
        };
        if (oldController) oldController->Hide(false, true, finish);
        else finish();
    } else {
        // The first window animates by itself unless the caller supplied a transition.
        ShowEntry(entry, transition == nullptr);
    }
    return controller;
}

IWindowController* NavigationStack::Push(base::TypeKey type, bool isPopup, IWindowTransition* transition,
                                         const std::function<void(IWindowController&)>& handOver) {
    IWindowController* controller = nullptr;
    // A controller already behind some entry is reused, the lowest match first. The factory is
    // asked only when there is none.
    for (const auto& e : list_)
        if (ControllerIs(e->Controller(), type)) {
            controller = e->Controller();
            break;
        }
    if (!controller && controllersFactory_) controller = controllersFactory_->GetController(type);
    if (!controller) return nullptr;
    if (handOver) {
        // With a handOver, a window already on top is returned untouched, neither handed over nor
        // pushed again. Without one, a further entry with the same controller is added.
        if (top_ && top_->Controller() == controller) return controller;
        // Runs before the window is shown, so it can already appear with the data it receives.
        handOver(*controller);
    }
    return PushController(controller, type, isPopup, transition);
}

IWindowController* NavigationStack::Pop(IWindowTransition* transition, bool withOpenPrevious) {
    // A second request while the first still animates is dropped, so a double tap cannot close two
    // windows.
    if (isTransition_) return nullptr;
    // Closes the top without opening anything: for the last window, or on request. Entries below
    // stay in the list, but none becomes the top, and the result is null.
    if (list_.size() < 2 || !withOpenPrevious || !top_) {
        if (top_) {
            Entry old = top_;
            if (!list_.empty() && list_.back() == old) list_.pop_back();
            top_.reset();
            if (IWindowController* c = old->Controller()) {
                c->Unsubscribe();
                auto alive = Alive();
                c->Hide(false, true, [this, alive, old] {
                    if (!alive.expired()) ReportClosed(old);
                });
            }
        }
        return nullptr;
    }
    Entry old = top_;
    // The check above guarantees two entries, so the index is valid. Both entries are copied
    // because the list lets go of the old one next.
    Entry next = list_[list_.size() - 2];
    list_.pop_back();
    top_ = next;
    isTransition_ = true;
    IWindowController* oldController = old->Controller();
    IWindowController* nextController = next->GetCurrentOrNew();
    auto alive = Alive();
    if (!nextController) {
        AbandonTop(old, oldController);
        return nullptr;
    }
    if (transition) {
        if (oldController) oldController->Unsubscribe();
        RunTransition(old, next, transition, false, true);
    } else if (old->IsPopup) {
        // The window beneath a popup normally never left, so this merely runs its AfterShow,
        // before the popup animates away.
        nextController->Show(false, nullptr);
        if (oldController) oldController->Unsubscribe();
        // There is no ShowEntry in this case, so this callback has to end the transition and give
        // the input back itself.
        auto finish = [this, alive, old, next] {
            if (alive.expired()) return;
            const bool current = top_ == next;
            if (current) isTransition_ = false;
            ReportClosed(old);
            if (IWindowController* c = next->Controller(); c && current) c->Subscribe();
        };
        if (oldController) oldController->Hide(false, true, finish);
        else finish();
    } else {
        if (oldController) oldController->Unsubscribe();
        auto finish = [this, alive, old, next] {
            if (alive.expired()) return;
            ReportClosed(old);
            if (top_ == next) ShowEntry(next, true);
        };
        if (oldController) oldController->Hide(false, true, finish);
        else finish();
    }
    return next->Controller();
}

IWindowController* NavigationStack::Pop(int count, IWindowTransition* transition) {
    // At least two entries are needed, and the count may equal the list size, which is treated
    // like one less. With 3 entries, counts 2 and 3 both end at the bottom one.
    if (count < 1 || static_cast<int>(list_.size()) < count || list_.size() < 2) {
        engine::Debug::LogError("[NavigationStack] Pop with count error : count in list : " +
                                std::to_string(list_.size()) + ", count : " + std::to_string(count));
        return nullptr;
    }
    Entry old = top_ ? top_ : list_.back();
    isTransition_ = true;
    const int size = static_cast<int>(list_.size());
    // Index of the entry to land on. With 5 entries and count 2 it is 2: entry 3 is closed in the
    // loop, entry 4 is the old top, and the list shrinks to 3.
    const int keep = std::max(0, size - count - 1);
    IWindowController* oldController = old->Controller();
    for (int i = size - 2; i > keep; --i) {
        const Entry& e = list_[static_cast<std::size_t>(i)];
        IWindowController* c = e->Controller();
        // Windows in between close without animation. One that shares its controller with the old
        // top is passed over, because that controller is hidden below.
        if (c && c != oldController) {
            c->Unsubscribe();
            c->Hide(false, false, nullptr);
            ReportClosed(e);
        }
    }
    Entry next = list_[static_cast<std::size_t>(keep)];
    list_.resize(static_cast<std::size_t>(keep) + 1);
    top_ = next;
    IWindowController* nextController = next->GetCurrentOrNew();
    if (!nextController) {
        AbandonTop(old, oldController);
        return nullptr;
    }
    if (oldController) oldController->Unsubscribe();
    if (transition) {
        RunTransition(old, next, transition, false, true);
    } else {
        auto alive = Alive();
        auto finish = [this, alive, old, next] {
            if (alive.expired()) return;
            ReportClosed(old);
            // ShowEntry ends the transition and subscribes the window. If another entry took the
            // top meanwhile, that is left to its own step.
            if (top_ == next) ShowEntry(next, true);
        };
        if (oldController) oldController->Hide(false, true, finish);
        else finish();
    }
    return next->Controller();
}

IWindowController* NavigationStack::BackToSelectedWindow(base::TypeKey type, IWindowTransition* transition) {
    if (!top_) return nullptr;
    // Only logged: the search still goes on below the top and can find an earlier window of the
    // same type.
    if (EntryTypeIs(*top_, type)) engine::Debug::LogError("Attempt to return to the top window");
    int target = -1;
    // Searches downwards from just below the top, so the nearest match wins.
    for (int i = static_cast<int>(list_.size()) - 2; i >= 0; --i)
        if (EntryTypeIs(*list_[static_cast<std::size_t>(i)], type)) {
            target = i;
            break;
        }
    // Decided before any state changes, so a failed search leaves the stack as it was.
    if (target < 0) {
        // The top itself is the only match: nothing lies below to return to.
        if (!EntryTypeIs(*top_, type)) engine::Debug::LogError("No window in navigation stack");
        return nullptr;
    }
    isTransition_ = true;
    Entry old = top_;
    // With 5 entries and the target at 1, entries 3 and 2 close here without animation, entry 4 is
    // hidden afterwards, and 2 entries remain.
    for (int i = static_cast<int>(list_.size()) - 2; i > target; --i) {
        const Entry& e = list_[static_cast<std::size_t>(i)];
        if (IWindowController* c = e->Controller()) {
            c->Unsubscribe();
            c->Hide(false, false, nullptr);
            ReportClosed(e);
        }
    }
    Entry next = list_[static_cast<std::size_t>(target)];
    list_.resize(static_cast<std::size_t>(target) + 1);
    top_ = next;
    IWindowController* oldController = old->GetCurrentOrNew();
    if (!next->GetCurrentOrNew()) {
        AbandonTop(old, oldController);
        return nullptr;
    }
    if (oldController) {
        oldController->Unsubscribe();
        if (transition) {
            RunTransition(old, next, transition, false, true);
        } else {
            auto alive = Alive();
            oldController->Hide(false, true, [this, alive, old, next] {
                if (alive.expired()) return;
                ReportClosed(old);
                if (top_ == next) ShowEntry(next, true);
            });
        }
    } else {
        ShowEntry(next, true);
    }
    return next->Controller();
}

bool NavigationStack::Close(base::TypeKey type, bool withOpenPrevious) {
    if (list_.empty()) return false;
    if (EntryTypeIs(*list_.back(), type)) {
        // Closing the last entry goes through Pop, which refuses during a transition. Testing here
        // lets the caller see false instead of a success that did not happen.
        if (isTransition_) return false;
        Pop(nullptr, withOpenPrevious);
        return true;
    }
    for (int i = static_cast<int>(list_.size()) - 1; i >= 0; --i) {
        // Copied, not referenced: the entry leaves the list below but is needed until its window
        // has finished hiding.
        Entry e = list_[static_cast<std::size_t>(i)];
        IWindowController* c = e->Controller();
        // Entries without a live controller are passed over and stay in the list, as there is
        // nothing to hide.
        if (!ControllerIs(c, type)) continue;
        // The window is taken out from beneath the others. The top and the transition flag stay as
        // they are, and no other window is shown in its place.
        list_.erase(list_.begin() + i);
        c->Unsubscribe();
        auto alive = Alive();
        c->Hide(false, true, [this, alive, e] {
            if (!alive.expired()) ReportClosed(e);
        });
        return true;
    }
    return false;
}

void NavigationStack::CloseAll() {
    while (!list_.empty()) {
        Entry last = list_.back();
        // Every pass removes at least the last entry, so the loop ends. Further entries of the
        // same type go with it, and the window is hidden and reported once.
        std::erase_if(list_, [&](const Entry& e) { return e->ControllerType == last->ControllerType; });
        if (IWindowController* c = last->Controller()) {
            c->Unsubscribe();
            c->Hide(false, false, nullptr);
            ReportClosed(last);
        }
    }
    top_.reset();
    // Steps still pending find another top and show nothing, so the flag has to be cleared here.
    isTransition_ = false;
}

void NavigationStack::Unload(IWindowController* controller) {
    if (!controller) return;
    if (top_ && top_->Controller() == controller) {
        RemoveEntry(top_);
        top_.reset();
        UnloadDirectly(controller);
    }
    std::vector<Entry> collected;
    for (std::size_t i = 0; i + 1 < list_.size(); ++i)
        if (list_[i]->Controller() == controller) collected.push_back(list_[i]);
    // The matches were gathered beforehand, since removing entries while walking the list would
    // shift the indices.
    for (const auto& e : collected) {
        UnloadDirectly(controller);
        RemoveEntry(e);
    }
}

// Merely forgets the pointer, without hiding, unloading or reporting anything. The entries stay,
// and a later return to one of them asks the factory for a new controller.
void NavigationStack::DropController(const IWindowController* controller) {
    if (!controller) return;
    // Entries of steps still under way count too, not only those in the list.
    for (const auto& weak : entries_)
        if (auto e = weak.lock(); e && e->Controller() == controller) e->SetController(nullptr);
}

void NavigationStack::Unload() {
    std::vector<Entry> entries = list_;
    Entry top = top_;
    // Emptied before the windows are unloaded, so a listener to the closed events already sees an
    // empty stack; the copies keep the entries alive until then.
    list_.clear();
    top_.reset();
    // Unloading is idempotent per controller, but closed events follow each entry as before.
    if (top) UnloadDirectly(top->Controller());
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) UnloadDirectly(entries[i]->Controller());
    isTransition_ = false;
    // Steps still under way belong to the windows just unloaded: they end without effect.
    alive_ = std::make_shared<int>(0);
}

}  // namespace ui
