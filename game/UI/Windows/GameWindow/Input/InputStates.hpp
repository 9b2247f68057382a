#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Game/GridView/CellSelectorOnLetterDrag.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStateBase.hpp"
#include "game/UI/Windows/GameWindow/Input/PlaceLetterOnTouch.hpp"

namespace game {

class CellSelectorOnTouch;
class DraggableNumberEventListener;
class IDraggableNumberInput;

// What the drag state is entered with: the pointer event that began the drag, and the tile.
struct DragStateInput {
    engine::PointerEventData EventData;
    IDraggableNumberInput* Letter = nullptr;
};

// Waiting for the player: presses and releases on tiles place and return them, a drag starts
// the drag state, and taps on cells select them.
class WaitInputState final : public InputStateBase, public IEnterableState {
public:
    WaitInputState(InputStateMachine& stateMachine, std::vector<IDraggableNumberInput*> letters,
                   std::shared_ptr<GridCellSelector> selector, std::shared_ptr<CellSelectorOnTouch> selectorOnTouch);
    ~WaitInputState() override;

    void Enter() override;
    void Exit() override;
    void Dispose() override;
    void ReturnToWaitState();

    const PlaceLetterOnTouch& PlaceLetter() const { return _placeLetterOnTouch; }
    const ReturnLetterToHandOnTouch& ReturnLetter() const { return _returnLetterToHand; }

private:
    void Unsubscribe();
    IDraggableNumberInput* TileOf(DraggableNumberEventListener& listener) const;

    std::unordered_map<DraggableNumberEventListener*, IDraggableNumberInput*> _eventListenerToDragHandler;
    ReturnLetterToHandOnTouch _returnLetterToHand;
    PlaceLetterOnTouch _placeLetterOnTouch;
    std::shared_ptr<CellSelectorOnTouch> _selectorOnTouch;
    // Tiles may go before the input does: a connection to a destroyed listener lets go of nothing.
    std::vector<base::ScopedConnection> _subscriptions;
};

// Input locked: nothing on the tiles or the cells is listened to.
class BlockInputState final : public InputStateBase, public IEnterableState {
public:
    using InputStateBase::InputStateBase;
    void Enter() override {}
    void Exit() override {}
};

// One tile follows the pointer; the free cell under it is marked as the drop target.
class DragLetterInputState final : public InputStateBase, public IEnterableWithInputState<DragStateInput> {
public:
    DragLetterInputState(InputStateMachine& stateMachine, std::shared_ptr<const INumberSlotProvider> slotsProvider,
                         const engine::Camera* camera);
    ~DragLetterInputState() override;

    void Enter(DragStateInput input) override;
    void Exit() override;

    IDraggableNumberInput* Letter() const { return _letter; }
    const CellSelectorOnLetterDrag& DropTargetSelector() const { return _onDragSelector; }

private:
    void Unsubscribe();
    void EndDrag();

    CellSelectorOnLetterDrag _onDragSelector;
    IDraggableNumberInput* _letter = nullptr;
    std::vector<base::ScopedConnection> _tokens;
};

}  // namespace game
