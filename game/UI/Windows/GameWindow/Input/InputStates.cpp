/*
 * Turns pointer events on the hand tiles into taps and drags. While waiting, a press or release
 * goes to one of two tap helpers, depending on whether the tile lies on a cell, and the start of a
 * drag hands the tile and its pointer event to the drag state. That state forwards pointer moves
 * to the tile's drag handler until the drag ends, then returns to waiting. Both states hold their
 * event connections only between Enter and Exit.
 */
#include "game/UI/Windows/GameWindow/Input/InputStates.hpp"

#include "engine/core/Input.hpp"
#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberInput.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStateMachine.hpp"

namespace game {

WaitInputState::WaitInputState(InputStateMachine& stateMachine, std::vector<IDraggableNumberInput*> letters,
                               std::shared_ptr<GridCellSelector> selector,
                               std::shared_ptr<CellSelectorOnTouch> selectorOnTouch)
    : InputStateBase(stateMachine),
      _placeLetterOnTouch(std::move(selector)),
      _selectorOnTouch(std::move(selectorOnTouch)) {
    // Events name their listener, so the map leads from it back to the tile.
    for (IDraggableNumberInput* letter : letters)
        if (letter != nullptr) _eventListenerToDragHandler[&letter->EventListener()] = letter;
}

// Covers destruction without a prior Exit: the handlers capture this and must not outlive the
// state.
WaitInputState::~WaitInputState() { Unsubscribe(); }

IDraggableNumberInput* WaitInputState::TileOf(DraggableNumberEventListener& listener) const {
    const auto found = _eventListenerToDragHandler.find(&listener);
    return found == _eventListenerToDragHandler.end() ? nullptr : found->second;
}

void WaitInputState::Enter() {
    for (const auto& [listener, tile] : _eventListenerToDragHandler) {
        _subscriptions.push_back(listener->OnBeginDragEvent.Connect(
            [this](DraggableNumberEventListener& source, engine::PointerEventData& data) {
                IDraggableNumberInput* letter = TileOf(source);
                // Exactly one touch: a second finger never starts a drag.
                if (letter == nullptr || !letter->Interactable() || engine::Input::touchCount() != 1) return;
                // The input copies the event data before the switch. The switch calls Exit on this
                // state and drops the very subscription being served, so nothing may follow it.
                _stateMachine->EnterState<DragLetterInputState>(DragStateInput{data, letter});
            }));
        _subscriptions.push_back(listener->OnPointerDownEvent.Connect(
            [this](DraggableNumberEventListener& source, engine::PointerEventData&) {
                IDraggableNumberInput* letter = TileOf(source);
                if (letter == nullptr) return;
                if (letter->IsPlacedInSlot()) _returnLetterToHand.OnPointerDown(*letter);
                else _placeLetterOnTouch.OnPointerDown(*letter);
            }));
        _subscriptions.push_back(
            listener->OnPointerUpEvent.Connect([this](DraggableNumberEventListener& source, engine::PointerEventData&) {
                IDraggableNumberInput* letter = TileOf(source);
                if (letter == nullptr) return;
                if (letter->IsPlacedInSlot()) _returnLetterToHand.OnPointerUp(*letter);
                else _placeLetterOnTouch.OnPointerUp(*letter);
            }));
    }
    _selectorOnTouch->Enable();
}

void WaitInputState::Exit() {
    // Forgets any held press, so the release that ends a drag cannot also count as a tap once Wait
    // is entered again.
    _placeLetterOnTouch.Reset();
    _returnLetterToHand.Reset();
    Unsubscribe();
    _selectorOnTouch->Disable();
}

void WaitInputState::Unsubscribe() { _subscriptions.clear(); }

void WaitInputState::Dispose() { _selectorOnTouch->Dispose(); }

void WaitInputState::ReturnToWaitState() { _stateMachine->EnterInputWaitState(); }

DragLetterInputState::DragLetterInputState(InputStateMachine& stateMachine,
                                           std::shared_ptr<const INumberSlotProvider> slotsProvider,
                                           const engine::Camera* camera)
    : InputStateBase(stateMachine), _onDragSelector(std::move(slotsProvider), camera) {}

DragLetterInputState::~DragLetterInputState() { Unsubscribe(); }

void DragLetterInputState::Enter(DragStateInput input) {
    _letter = input.Letter;
    if (_letter == nullptr) return;
    _onDragSelector.OnDragStarted(*_letter);
    _letter->DragHandler().StartDrag(input.EventData);
    DraggableNumberEventListener& listener = _letter->EventListener();
    _tokens.push_back(listener.OnDragEvent.Connect([this](engine::PointerEventData& data) {
        if (_letter != nullptr) _letter->DragHandler().HandleDrag(data);
    }));
    _tokens.push_back(listener.OnEndDragEvent.Connect([this](engine::PointerEventData&) { EndDrag(); }));
    // A release ends the drag as well; whichever of the two events comes first does the work.
    _tokens.push_back(listener.OnPointerUpEvent.Connect(
        [this](DraggableNumberEventListener&, engine::PointerEventData&) { EndDrag(); }));
}

// Settles the tile before switching, because the switch runs Exit, which ends the selector's drag
// and clears the tile. A second call then finds no tile and returns.
void DragLetterInputState::EndDrag() {
    if (_letter == nullptr) return;
    _letter->DragHandler().HandleEndDrag();
    _stateMachine->EnterInputWaitState();
}

void DragLetterInputState::Exit() {
    _onDragSelector.OnDragEnded();
    Unsubscribe();
    _letter = nullptr;
}

void DragLetterInputState::Unsubscribe() { _tokens.clear(); }

}  // namespace game
