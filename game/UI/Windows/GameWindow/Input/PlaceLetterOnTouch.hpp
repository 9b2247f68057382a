#pragma once

#include <memory>

namespace game {

class GridCellSelector;
class IDraggableNumberInput;

// Tap placement: a hand tile pressed and released while a free cell is selected flies into it.
class PlaceLetterOnTouch {
public:
    explicit PlaceLetterOnTouch(std::shared_ptr<GridCellSelector> selector) : _selector(std::move(selector)) {}

    void OnPointerDown(IDraggableNumberInput& letter);
    void OnPointerUp(IDraggableNumberInput& letter);
    void Reset() { _selectedLetter = nullptr; }
    IDraggableNumberInput* SelectedLetter() const { return _selectedLetter; }

private:
    std::shared_ptr<GridCellSelector> _selector;
    IDraggableNumberInput* _selectedLetter = nullptr;
};

// Tap return: a tile lying on a cell, pressed and released, flies back to the hand.
class ReturnLetterToHandOnTouch {
public:
    void OnPointerDown(IDraggableNumberInput& letter) { _selectedLetter = &letter; }
    void OnPointerUp(IDraggableNumberInput& letter);
    void Reset() { _selectedLetter = nullptr; }
    IDraggableNumberInput* SelectedLetter() const { return _selectedLetter; }

private:
    IDraggableNumberInput* _selectedLetter = nullptr;
};

}  // namespace game
