#pragma once

#include <memory>
#include <string_view>

#include "base/Event.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberDragHandler.hpp"
#include "game/UI/Windows/GameWindow/Hand/RealtimeClock.hpp"
#include "game/Utils/Locker.hpp"

namespace game {

class DraggableNumber;

// The drag state of one hand tile: whether it is dragged, from where, how long and how many
// drag frames, and the lock that keeps the tile away from the pointer while it animates or a
// tutorial holds it.
class DraggableNumberDragHandler final : public IDraggableNumberDragHandler {
public:
    static constexpr std::string_view LockerName = "DraggableNumberDragHandler";

    explicit DraggableNumberDragHandler(DraggableNumber& number,
                                        std::shared_ptr<const IRealtimeClock> clock = EngineRealtimeClock::Shared());
    DraggableNumberDragHandler(const DraggableNumberDragHandler&) = delete;
    DraggableNumberDragHandler& operator=(const DraggableNumberDragHandler&) = delete;

    base::Event<DraggableNumber&> DragStatusChanged;
    base::Event<> OnLock;
    base::Event<> OnUnlock;

    void StartDrag(engine::PointerEventData& eventData) override;
    void HandleDrag(engine::PointerEventData& eventData) override;
    void HandleEndDrag() override;
    void ResetDragging() { SetIsDragging(false); }

    void EnableDrag(const void* requester) { _dragLocker.Unlock(requester); }
    void DisableDrag(const void* requester) { _dragLocker.Lock(requester); }
    void ClearDragLock() { _dragLocker.Clear(); }
    bool IsDragLocked() const { return _dragLocker.IsLocked(); }

    bool IsDragging() const noexcept { return _isDragging; }
    // Raises `DragStatusChanged` only on a change; ending a drag forgets where it began.
    void SetIsDragging(bool value);
    bool StartedDraggingFromDeck() const noexcept { return _startedDraggingFromDeck; }
    void SetStartedDraggingFromDeck(bool value) { _startedDraggingFromDeck = value; }
    int DragFrameCount() const noexcept { return _dragFrameCount; }

    void SetClock(std::shared_ptr<const IRealtimeClock> clock);

private:
    DraggableNumber* _number;
    std::shared_ptr<const IRealtimeClock> _clock;
    Locker _dragLocker{std::string(LockerName)};
    base::ScopedConnection _lockConnection;
    base::ScopedConnection _unlockConnection;
    bool _isDragging = false;
    bool _startedDraggingFromDeck = false;
    int _dragFrameCount = 0;
    float _dragStartTime = 0;
};

}  // namespace game
