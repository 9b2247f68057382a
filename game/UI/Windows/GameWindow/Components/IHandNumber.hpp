#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandReturnAnimationType.hpp"

namespace game {

// What the hand, hint and swap behaviours use of one hand tile. The tile itself, as the match
// and the touch input see it, is `Draggable()`.
class IHandNumber : public virtual base::Object {
public:
    virtual IDraggableNumber& Draggable() = 0;
    // Binds the tile to hand slot `deckIndex` of the match's user hand.
    virtual void Init(int deckIndex, GameInstance& gameInstance) = 0;
    virtual std::uint8_t GetLetter() const = 0;
    // With `updateText` the label shows the new number.
    virtual void SetLetter(std::uint8_t letter, bool updateText) = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsDragging() const = 0;
    virtual void ReturnToHandContainer(HandReturnAnimationType animationType) = 0;
    // Activates or deactivates the tile's scene object.
    virtual void SetObjectActive(bool active) = 0;

    // Raised when the tile enters or leaves a grid slot.
    virtual base::Event<>& SlotChanged() = 0;
    // Raised when a drag of the tile starts or ends.
    virtual base::Event<>& DragStatusChanged() = 0;
};

}  // namespace game
