/*
 * Builds the three input states for the match on screen and moves between them, with at most one
 * current. Start fills a map keyed by state type; a switch looks its target up there, exits the
 * current state and enters the new one. The map owns the states and the current one is a bare
 * pointer into it, so the pointer must be cleared before the map is emptied.
 */
#include "game/UI/Windows/GameWindow/Input/InputStateMachine.hpp"

#include <vector>

#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStates.hpp"

namespace game {

InputStateMachine::InputStateMachine(GameGridView& gridView) : _gridView(&gridView) {}

InputStateMachine::~InputStateMachine() {
    // The states unsubscribe from the tiles as they go; leaving the current one first keeps the
    // tap selector from polling on.
    if (_currentState != nullptr) _currentState->Exit();
    _currentState = nullptr;
}

void InputStateMachine::Start() {
    GameGridView* view = _gridView.Get();
    if (view == nullptr || view->Match() == nullptr || view->CellSelector() == nullptr)
        throw base::InvalidOperationException("the input starts after the grid view is built for the match");
    GameInstance& match = *view->Match();
    // Stays empty when the match has no hand; Wait is entered all the same.
    std::vector<IDraggableNumberInput*> letters;
    if (const auto& hand = match.UiDependencies().UserHand)
        for (IDraggableNumber* number : hand->Numbers())
            if (auto* letter = dynamic_cast<IDraggableNumberInput*>(number)) letters.push_back(letter);

    if (_currentState != nullptr) _currentState->Exit();
    // Cleared before the map destroys the states; otherwise the next switch would call Exit on a
    // destroyed one.
    _currentState = nullptr;
    _stateTypeToState.clear();
    _stateTypeToState.emplace(typeid(WaitInputState),
                              std::make_unique<WaitInputState>(*this, std::move(letters), view->CellSelectorPtr(),
                                                               view->CellSelectorOnTouchPtr()));
    _stateTypeToState.emplace(typeid(BlockInputState), std::make_unique<BlockInputState>(*this));
    _stateTypeToState.emplace(typeid(DragLetterInputState), std::make_unique<DragLetterInputState>(
                                                                *this, view->NumberSlotProviderPtr(), view->Camera()));
    EnterInputWaitState();
}

// Before Start the map is empty, so this and EnterInputBlockedState do nothing.
void InputStateMachine::EnterInputWaitState() { EnterState<WaitInputState>(); }
void InputStateMachine::EnterInputBlockedState() { EnterState<BlockInputState>(); }

// The current state exits before the states are disposed; they stay in the map until the next
// Start or destruction.
void InputStateMachine::Dispose() {
    if (_currentState != nullptr) _currentState->Exit();
    _currentState = nullptr;
    for (auto& [type, state] : _stateTypeToState) state->Dispose();
}

}  // namespace game
