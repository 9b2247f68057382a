/*
 * Holds the state of one drag: the subscription to the tile, the tile itself and the slot marked
 * for it, all cleared together when the drag ends.
 */
#pragma once

#include <memory>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

namespace game {

class IDraggableNumberInput;
class INumberSlotProvider;
class NumberSlot;

// Marks the free cell under a dragged hand tile as the drop target.
class CellSelectorOnLetterDrag {
public:
    CellSelectorOnLetterDrag(std::shared_ptr<const INumberSlotProvider> slotsProvider, const engine::Camera* camera);
    ~CellSelectorOnLetterDrag();
    // The drag callback captures this, so the object must keep its identity while connected.
    CellSelectorOnLetterDrag(const CellSelectorOnLetterDrag&) = delete;
    CellSelectorOnLetterDrag& operator=(const CellSelectorOnLetterDrag&) = delete;

    void OnDragStarted(IDraggableNumberInput& draggableNumber);
    void OnDrag(IDraggableNumberInput& draggableNumber);
    void OnDragEnded();

    // Null while nothing is marked; read it before OnDragEnded, which clears it.
    NumberSlot* SelectedSlot() const { return _selectedSlot.Get(); }

private:
    void RemoveMark();

    std::shared_ptr<const INumberSlotProvider> _slotsProvider;
    engine::Ref<const engine::Camera> _camera;
    IDraggableNumberInput* _draggableNumber = nullptr;
    base::ScopedConnection _dragToken;
    engine::Ref<NumberSlot> _selectedSlot;
};

}  // namespace game
