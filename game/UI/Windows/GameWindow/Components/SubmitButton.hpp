#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/GameWindow/Components/ButtonState.hpp"

namespace game {

// The game window's main action button with its Submit and Pass looks. Whatever it shows, a tap
// submits the tiles laid on the grid (with none laid, a pass); the match picks the look.
class SubmitButton : public engine::Component {
public:
    engine::Ref<ZellButton> _button;
    ButtonState _submitState;
    ButtonState _passState;

    // The match's handle on the button: it reaches the button while it exists.
    std::shared_ptr<ISubmitButton> ForMatch();

    bool IsInteractable();
    void SetIsInteractable(bool value);
    SubmitButtonState State() const noexcept { return _currentState; }
    void SetState(SubmitButtonState state);

    void Subscribe(const ButtonAction& onClick);
    void Unsubscribe(const ButtonAction& onClick);
    void UnsubscribeAll();

protected:
    void OnDestroy() override;

private:
    SubmitButtonState _currentState = SubmitButtonState::Undefined;
};

}  // namespace game
