#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Game/GridView/GameGridSlotsProvider.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace game {

class CellSelectorOnTouch;
class GameGridAnimations;
class GameGridViewCreator;
class GameViewPoolsContainer;
class GridCellSelector;

// The board of a match in the game scene's world: its cells and slots, the slot under a screen
// point, the pools of its short-lived visuals, and the cell selection of the match.
class GameGridView final : public engine::Component, public IGameGridView {
public:
    GameGridView();
    ~GameGridView() override;

    void Bind(GameGridViewCreator* gridCreator, GameGridAnimations* animations, GameViewPoolsContainer* poolsContainer);

    // The game scene calls it once its context is ready, before the match starts.
    void SetReferencePixelSize(const engine::Camera* camera, float canvasReferenceHeight);
    // The event system whose pointer decides whether a tap lands on the UI; the current one
    // when none is set.
    void SetEventSystem(engine::EventSystem* eventSystem) { _eventSystem = eventSystem; }

    // The view as the match holds it: it reaches this component only while it exists.
    std::shared_ptr<IGameGridView> ForMatch();
    // The component behind a view made by ForMatch, while it exists; null for any other view.
    static GameGridView* Of(const IGameGridView* matchView);

    // IGameGridView. `gridScreenRect` is normalized: bottom-left corner and size.
    void Create(GameInstance& gameInstance, engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects,
                engine::Vector3 scoreLabelPosition) override;
    // The screen turned or was resized while the match runs: the board moves to its new place,
    // and taps and drops find its cells there. Before Create it does nothing.
    void Relayout(engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects,
                  engine::Vector3 scoreLabelPosition);
    // Null for a position off the board (a damaged saved record must not stop the match).
    INumberSlot* GetCell(GridPosition position) override;
    void ClearLastMoveMarks() override;

    // A position off the board is a programming error (an out-of-range error).
    NumberSlot& GetCell(const GridCell& gridCell) const;
    NumberSlot& GetSlot(GridPosition position) const;

    std::span<NumberSlot* const> NumberSlots() const;
    const GameGridSlotsProvider& NumberSlotProvider() const { return *_numberSlotProvider; }
    // Shared with the input, which may outlive the board.
    std::shared_ptr<const GameGridSlotsProvider> NumberSlotProviderPtr() const { return _numberSlotProvider; }
    GameGridAnimations* Animations() const { return _animations.Get(); }
    GameViewPoolsContainer* PoolsContainer() const { return _poolsContainer.Get(); }
    GameGridViewCreator* Creator() const { return _gridCreator.Get(); }
    const engine::Camera* Camera() const;
    GameInstance* Match() const { return _gameInstance; }
    // Made by Create, for the match being shown.
    GridCellSelector* CellSelector() const { return _gridCellSelector.get(); }
    game::CellSelectorOnTouch* CellSelectorOnTouch() const { return _cellSelectorOnTouch.get(); }
    const std::shared_ptr<GridCellSelector>& CellSelectorPtr() const { return _gridCellSelector; }
    const std::shared_ptr<game::CellSelectorOnTouch>& CellSelectorOnTouchPtr() const { return _cellSelectorOnTouch; }

    // True when no slot can take a tile. The end of a match is read from the model; this is for
    // the view's own use.
    bool IsGridCompleted() const;
    void UpdateLastMoveVisual(const GameInstance& gameInstance);
    void Deactivate();

protected:
    void OnDestroy() override;

private:
    engine::Ref<GameGridViewCreator> _gridCreator;
    engine::Ref<GameGridAnimations> _animations;
    engine::Ref<GameViewPoolsContainer> _poolsContainer;
    std::unordered_map<std::uint16_t, engine::Ref<NumberSlot>> _positionToSlot;
    std::shared_ptr<GameGridSlotsProvider> _numberSlotProvider = std::make_shared<GameGridSlotsProvider>();
    engine::Ref<engine::EventSystem> _eventSystem;
    GameInstance* _gameInstance = nullptr;
    std::shared_ptr<GridCellSelector> _gridCellSelector;
    std::shared_ptr<game::CellSelectorOnTouch> _cellSelectorOnTouch;
};

}  // namespace game
