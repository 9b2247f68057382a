#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

// The event of a UI control (a button's click). Listeners added while a template is being built
// belong to the template, as if authored with it: `RemoveAllListeners` keeps them and removes only
// those added at run time, so a component resetting its own wiring cannot cut what the template
// wired. Template listeners run first, then run-time ones in the order they were added; a raise
// calls exactly the listeners there were when it began. Main thread only.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    UiEvent() : state_(std::make_shared<State>()) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    base::EventToken Add(Handler handler) {
        if (!handler) return {};
        auto next = std::make_shared<List>(*state_->listeners);
        const base::EventToken token{state_->nextId++};
        const bool authored = Resources::IsBuilding();
        // Kept in order: the template's listeners, then the run-time ones.
        auto at = authored ? std::find_if(next->begin(), next->end(), [](const Entry& e) { return !e.authored; })
                           : next->end();
        next->insert(at, Entry{token, std::move(handler), authored});
        state_->listeners = std::move(next);
        return token;
    }

    // Removes one listener, the template's or a run-time one; false when it is not subscribed.
    bool Remove(base::EventToken token) { return state_->Remove(token); }

    // A listener for the lifetime of the returned connection.
    [[nodiscard]] base::ScopedConnection Connect(Handler handler) {
        const base::EventToken token = Add(std::move(handler));
        if (!token) return {};
        return base::ScopedConnection([weak = std::weak_ptr<State>(state_), token] {
            if (auto state = weak.lock()) state->Remove(token);
        });
    }

    // Removes the listeners added at run time; the template's own stay.
    void RemoveAllListeners() {
        auto next = std::make_shared<List>();
        for (const Entry& entry : *state_->listeners)
            if (entry.authored) next->push_back(entry);
        state_->listeners = std::move(next);
    }

    template <class... A>
    void Raise(A&&... args) const {
        const std::shared_ptr<const List> snapshot = state_->listeners;
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }
    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

    std::size_t Count() const { return state_->listeners->size(); }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        base::EventToken token;
        Handler handler;
        bool authored = false;
    };
    using List = std::vector<Entry>;

    struct State {
        std::shared_ptr<const List> listeners = std::make_shared<const List>();
        std::uint64_t nextId = 1;

        bool Remove(base::EventToken token) {
            const List& current = *listeners;
            for (std::size_t i = 0; i < current.size(); ++i) {
                if (current[i].token != token) continue;
                auto next = std::make_shared<List>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                listeners = std::move(next);
                return true;
            }
            return false;
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
