/*
 * Instantiates result screen buttons from one of two templates and keeps a reference to each, so
 * that the later bulk calls reach the whole row. Buttons destroyed elsewhere stay in the list as
 * empty references, which the loops skip.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenButtons.hpp"

#include "base/Exceptions.hpp"

namespace game {

ExtendedZellButton* WinScreenButtons::CreateButton(std::function<void()> callback,
                                                   const std::string& localizedButtonTitle, bool isPrimary,
                                                   bool isInteractable) {
    const auto& buttonTemplate = isPrimary ? _primaryButton : _secondaryButton;
    ExtendedZellButton* button = buttonTemplate.Instantiate(_buttonsContainer.Get());
    // Thrown before anything is recorded, so a failed call leaves the list as it was.
    if (!button)
        throw base::InvalidOperationException("result screen button template not usable: " + buttonTemplate.Name);
    button->SetActive(true);
    // An empty callback is allowed and gives a button without a subscription from here.
    if (callback) button->Subscribe(MakeButtonAction(std::move(callback)));
    button->SetTitle(localizedButtonTitle);
    button->SetInteractable(isInteractable);
    _buttons.emplace_back(button);
    return button;
}

void WinScreenButtons::SetInteractable(bool isInteractable) {
    for (const auto& button : _buttons)
        if (ExtendedZellButton* b = button.Get()) b->SetInteractable(isInteractable);
}

// Removes the subscriptions only; the buttons stay in the row and in the list.
void WinScreenButtons::UnSubscribeAll() {
    for (const auto& button : _buttons)
        if (ExtendedZellButton* b = button.Get()) b->UnsubscribeAll();
}

void WinScreenButtons::ClearButtons() {
    for (const auto& button : _buttons)
        if (ExtendedZellButton* b = button.Get()) engine::Destroy(b->gameObject());
    // Dropping the references lets the next CreateButton start a new row.
    _buttons.clear();
}

std::vector<ExtendedZellButton*> WinScreenButtons::Buttons() const {
    std::vector<ExtendedZellButton*> alive;
    for (const auto& button : _buttons)
        if (ExtendedZellButton* b = button.Get()) alive.push_back(b);
    return alive;
}

}  // namespace game
