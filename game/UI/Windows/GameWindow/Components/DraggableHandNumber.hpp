#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

namespace game {

// A hand tile of the game screen as the hand, hint and swap behaviours use it: it sits on the
// tile's own object and passes everything to the tile.
class DraggableHandNumber final : public engine::Component, public IHandNumber {
public:
    // Adds one to the tile's object.
    static DraggableHandNumber* Attach(DraggableNumber& tile);

    DraggableNumber* Tile() const { return _tile.Get(); }

    IDraggableNumber& Draggable() override { return *_tile.Get(); }
    // The tile finds its drop cells and camera through the grid view the match is shown on.
    void Init(int deckIndex, GameInstance& gameInstance) override;
    std::uint8_t GetLetter() const override;
    void SetLetter(std::uint8_t letter, bool updateText) override;
    bool IsHidden() const override;
    bool IsDragging() const override;
    void ReturnToHandContainer(HandReturnAnimationType animationType) override;
    void SetObjectActive(bool active) override;
    base::Event<>& SlotChanged() override { return _slotChanged; }
    base::Event<>& DragStatusChanged() override { return _dragStatusChanged; }

private:
    void Bind(DraggableNumber& tile);

    engine::Ref<DraggableNumber> _tile;
    base::Event<> _slotChanged;
    base::Event<> _dragStatusChanged;
    base::ScopedConnection _slotConnection;
    base::ScopedConnection _dragConnection;
};

}  // namespace game
