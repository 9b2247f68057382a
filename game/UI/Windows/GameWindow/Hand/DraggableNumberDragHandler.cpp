/*
 * Turns pointer drags into the tile's drag state. StartDrag lifts the tile and resets the time and
 * frame counters, HandleDrag counts the steps and moves the target, and HandleEndDrag uses both
 * counters to tell a tap from a drop. The tile itself does the moving and placing.
 */
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberDragHandler.hpp"

#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

namespace game {

DraggableNumberDragHandler::DraggableNumberDragHandler(DraggableNumber& number,
                                                       std::shared_ptr<const IRealtimeClock> clock)
    : _number(&number), _clock(clock ? std::move(clock) : EngineRealtimeClock::Shared()) {
    // The locker's events are passed on as the handler's own. The lambdas hold `this`, which stays
    // valid because the handler can't be copied.
    _lockConnection = _dragLocker.OnLock.Connect([this] { OnLock.Raise(); });
    _unlockConnection = _dragLocker.OnUnlock.Connect([this] { OnUnlock.Raise(); });
}

void DraggableNumberDragHandler::SetClock(std::shared_ptr<const IRealtimeClock> clock) {
    _clock = clock ? std::move(clock) : EngineRealtimeClock::Shared();
}

void DraggableNumberDragHandler::SetIsDragging(bool value) {
    // Done before the early return, so the origin is forgotten even when no drag was running, and
    // before the event, so listeners to the end of a drag already see it cleared.
    if (!value) _startedDraggingFromDeck = false;
    if (_isDragging == value) return;
    _isDragging = value;
    DragStatusChanged.Raise(*_number);
}

void DraggableNumberDragHandler::StartDrag(engine::PointerEventData& eventData) {
    SetIsDragging(true);
    // Must be read before the slot is cleared below; afterwards every tile would seem to come from
    // the hand.
    _startedDraggingFromDeck = !_number->IsPlacedInSlot();
    // A tile lifted from a cell frees it at once, not when it is dropped.
    _number->ClearCurrentSlot();
    if (engine::CanvasGroup* group = _number->CanvasGroup()) group->SetBlocksRaycasts(false);
    _number->SetSorting(SortingElement::ActiveDraggableNumber);
    _dragStartTime = _clock->RealtimeSinceStartup();
    _dragFrameCount = 0;
    _number->MoveToParentWithoutPositionChange(_number->HandContainer());
    _number->UpdateDragTargetPosition(eventData);
}

void DraggableNumberDragHandler::HandleDrag(engine::PointerEventData& eventData) {
    if (!_number->Interactable()) return;
    ++_dragFrameCount;
    _number->UpdateDragTargetPosition(eventData);
}

void DraggableNumberDragHandler::HandleEndDrag() {
    if (!_number->Interactable()) return;
    if (engine::CanvasGroup* group = _number->CanvasGroup()) group->SetBlocksRaycasts(true);
    // Both conditions must hold: a release within the minimum time but after a single drag step
    // has a frame count of 1 and is treated as a drop.
    const bool quick =
        _clock->RealtimeSinceStartup() - _dragStartTime <= DraggableNumber::MinimumDraggingTime && _dragFrameCount < 1;
    // A press that never moved the tile is a tap, not a drop: the tile goes home.
    if (quick && !_number->IsPlacedInSlot()) {
        _number->ReturnToHandContainer(HandReturnAnimationType::Fly);
        ResetDragging();
        return;
    }
    // The dragging flag is still set when this call begins; only the tap path above resets it
    // here.
    _number->AttemptSlotPlacementOrReturnToHand();
}

}  // namespace game
