#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class CellHintAnimations;
class CellSelectionAnimation;
class FilledCellState;
class GameInstance;
class GameViewPoolsContainer;

// What a cell view shows: its hint and selection parts, and its filled state once it is filled.
class CellViewContent final : public engine::Component {
public:
    void Bind(CellHintAnimations* hintAnimations, CellSelectionAnimation* selectionAnimation);

    void Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size, const GameInstance* gameInstance);
    // The cell took a new size: what it shows now, and what it shows later, take it.
    void Resize(engine::Vector2 size);
    // Takes a filled state from the pool as the cell view's first child and sizes it to the cell.
    void SetupFilledState();

    CellHintAnimations* HintAnimations() const;
    CellSelectionAnimation* SelectionAnimation() const;
    FilledCellState* FilledState() const;
    bool IsHint() const;

private:
    engine::Ref<CellHintAnimations> _cellHintAnimations;
    engine::Ref<CellSelectionAnimation> _cellSelectionAnimation;
    engine::Ref<GameViewPoolsContainer> _poolsContainer;
    engine::Vector2 _size;
    const GameInstance* _gameInstance = nullptr;
    engine::Ref<FilledCellState> _filledState;
};

}  // namespace game
