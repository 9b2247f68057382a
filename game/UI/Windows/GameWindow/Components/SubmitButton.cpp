#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"

namespace game {

namespace {

// The match holds its widgets by shared pointer; the button belongs to the scene. This handle
// reaches the button while it exists and does nothing afterwards.
class MatchSubmitButtonHandle final : public ISubmitButton {
public:
    explicit MatchSubmitButtonHandle(SubmitButton* button) : _button(button) {}
    void SetIsInteractable(bool interactable) override {
        if (auto* button = _button.Get()) button->SetIsInteractable(interactable);
    }
    void SetState(SubmitButtonState state) override {
        if (auto* button = _button.Get()) button->SetState(state);
    }

private:
    engine::Ref<SubmitButton> _button;
};

}  // namespace

std::shared_ptr<ISubmitButton> SubmitButton::ForMatch() { return std::make_shared<MatchSubmitButtonHandle>(this); }

bool SubmitButton::IsInteractable() {
    auto* button = _button.Get();
    return button != nullptr && button->IsInteractable();
}

void SubmitButton::SetIsInteractable(bool value) {
    if (auto* button = _button.Get()) button->SetIsInteractable(value);
    _submitState.SetInteractable(value);
    _passState.SetInteractable(value);
}

void SubmitButton::SetState(SubmitButtonState state) {
    if (state == _currentState) return;
    // The first look just fades in; a switch lets the other look leave before the new one comes.
    const bool switching = _currentState != SubmitButtonState::Undefined;
    _currentState = state;
    if (!switching) {
        _submitState.SetIsActive(state == SubmitButtonState::Submit);
        _passState.SetIsActive(state == SubmitButtonState::Pass);
        return;
    }
    _submitState.SwitchIsActive(state == SubmitButtonState::Submit);
    _passState.SwitchIsActive(state == SubmitButtonState::Pass);
}

void SubmitButton::Subscribe(const ButtonAction& onClick) {
    if (auto* button = _button.Get()) button->Subscribe(onClick);
}

void SubmitButton::Unsubscribe(const ButtonAction& onClick) {
    if (auto* button = _button.Get()) button->Unsubscribe(onClick);
}

void SubmitButton::UnsubscribeAll() {
    if (auto* button = _button.Get()) button->UnsubscribeAll();
}

void SubmitButton::OnDestroy() {
    _submitState.OnDestroyInternal();
    _passState.OnDestroyInternal();
}

}  // namespace game
