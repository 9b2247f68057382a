#pragma once

#include <cstdint>

#include "base/Event.hpp"
#include "engine/core/Math.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberEventListener.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandReturnAnimationType.hpp"
#include "game/UI/Windows/GameWindow/Hand/IDraggableNumberDragHandler.hpp"

namespace game {

// What the touch input and the drop-target marking use of a hand tile, beyond what the match
// uses. The game screen's tiles implement both.
class IDraggableNumberInput : public virtual IDraggableNumber {
public:
    // Its number, 0 when the hand slot is empty.
    virtual std::uint8_t Letter() const = 0;
    // With `updateText` the label shows the new number; without, only the stored number changes.
    virtual void SetLetter(std::uint8_t letter, bool updateText) = 0;
    virtual bool Interactable() const = 0;
    // Frees its cell and goes back to its place in the hand.
    virtual void ReturnToHandContainer(HandReturnAnimationType animationType) = 0;
    // The tile's centre in the world of the game window's camera.
    virtual engine::Vector3 WorldPosition() const = 0;
    virtual DraggableNumberEventListener& EventListener() = 0;
    virtual IDraggableNumberDragHandler& DragHandler() = 0;
    // Raised with the tile on every drag step.
    virtual base::Event<IDraggableNumberInput&>& OnLetterDragged() = 0;
};

}  // namespace game
