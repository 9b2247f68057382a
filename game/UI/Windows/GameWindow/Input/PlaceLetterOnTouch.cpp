/*
 * Turns a press and release on one tile into a tap that places it on the selected cell or returns
 * it to the hand. The release acts only on the tile remembered from the press, and only while that
 * tile is interactable.
 */
#include "game/UI/Windows/GameWindow/Input/PlaceLetterOnTouch.hpp"

#include "game/Game/GridView/GridCellSelector.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"

namespace game {

void PlaceLetterOnTouch::OnPointerDown(IDraggableNumberInput& letter) {
    // A press with no free cell selected records null, so selecting a cell while the tile is held
    // does not place it.
    NumberSlot* selected = _selector->SelectedSlot();
    _selectedLetter = selected != nullptr && selected->IsAvailable() ? &letter : nullptr;
}

void PlaceLetterOnTouch::OnPointerUp(IDraggableNumberInput& letter) {
    // Forgotten before the checks, so a rejected release leaves no press behind.
    IDraggableNumberInput* pressed = _selectedLetter;
    _selectedLetter = nullptr;
    if (pressed != &letter || !letter.Interactable()) return;
    // The selection may have moved on while the tile was held.
    NumberSlot* selected = _selector->SelectedSlot();
    if (selected == nullptr || !selected->IsAvailable()) return;
    letter.PlaceInSlot(*selected, true);
}

void ReturnLetterToHandOnTouch::OnPointerUp(IDraggableNumberInput& letter) {
    if (_selectedLetter != &letter || !letter.Interactable()) return;
    letter.ReturnToHandContainer(HandReturnAnimationType::Fly);
}

}  // namespace game
