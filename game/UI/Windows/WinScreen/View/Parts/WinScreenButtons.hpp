#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace game {

// The row of a configured result screen's buttons, made from the primary or the secondary
// template under one container.
class WinScreenButtons {
public:
    engine::Ref<engine::GameObject> _buttonsContainer;
    uielements::ElementTemplate<ExtendedZellButton> _primaryButton;
    uielements::ElementTemplate<ExtendedZellButton> _secondaryButton;

    // A new, active button appended to the row, with `callback` subscribed, its title and its
    // interactivity. A template that is missing or has no button is an invalid operation.
    ExtendedZellButton* CreateButton(std::function<void()> callback, const std::string& localizedButtonTitle,
                                     bool isPrimary, bool isInteractable);
    void SetInteractable(bool isInteractable);
    void UnSubscribeAll();
    // Destroys every created button and forgets them.
    void ClearButtons();

    // The created buttons still alive, in creation order.
    std::vector<ExtendedZellButton*> Buttons() const;

private:
    std::vector<engine::Ref<ExtendedZellButton>> _buttons;
};

}  // namespace game
