/*
 * Passes taps and interactivity through to a toolkit button, and keeps a record of each
 * subscription: the action's address, the bound value if there is one, and the token the button's
 * event returned. Unsubscribing searches these records for the token to remove.
 */
#include "game/UI/Elements/ZellButton.hpp"

#include <algorithm>

namespace game {

void ZellButton::Awake() { _button = GetComponent<engine::Button>(); }

engine::Button* ZellButton::Button() {
    if (!_button) _button = GetComponent<engine::Button>();
    return _button.Get();
}

void ZellButton::Subscribe(const ButtonAction& onClick) {
    engine::Button* button = Button();
    if (!button || !onClick) return;
    // The handler's own copy of the shared pointer keeps the action alive while the button holds
    // the handler, so no other action can take the recorded address.
    const base::EventToken token = button->onClick.Add([onClick] { (*onClick)(); });
    listeners_.push_back({onClick.get(), std::nullopt, token});
}

void ZellButton::Subscribe(const ButtonValueAction& onClick, int value) {
    engine::Button* button = Button();
    if (!button || !onClick) return;
    const base::EventToken token = button->onClick.Add([onClick, value] { (*onClick)(value); });
    listeners_.push_back({onClick.get(), value, token});
}

void ZellButton::Unsubscribe(const ButtonValueAction& onClick, int value) { Forget(onClick.get(), value); }

void ZellButton::Unsubscribe(const ButtonAction& onClick) { Forget(onClick.get(), std::nullopt); }

// Removes one matching record per call, so an action subscribed twice needs two calls. The value
// is part of the match: the same action bound to 3 and to 5 makes two separate subscriptions.
void ZellButton::Forget(const void* action, std::optional<int> value) {
    if (!action) return;
    auto found = std::find_if(listeners_.begin(), listeners_.end(),
                              [&](const Listener& l) { return l.action == action && l.value == value; });
    if (found == listeners_.end()) return;
    if (engine::Button* button = Button()) button->onClick.Remove(found->token);
    listeners_.erase(found);
}

void ZellButton::UnsubscribeAll() {
    listeners_.clear();
    if (engine::Button* button = Button()) button->onClick.RemoveAllListeners();
}

bool ZellButton::IsInteractable() {
    engine::Button* button = Button();
    return button && button->interactable();
}

void ZellButton::SetIsInteractable(bool value) {
    if (engine::Button* button = Button()) button->SetInteractable(value);
}

}  // namespace game
