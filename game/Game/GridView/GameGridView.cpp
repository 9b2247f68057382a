/*
 * Builds a match's board once, answers lookups by position, and hands the match a handle that does
 * not own the view. Create has the creator make the cells, then feeds the resulting slots to the
 * point lookup and to the position map, and last makes the selection objects. Relayout reuses
 * those same slots and only refreshes what depends on place and size. Bind and
 * SetReferencePixelSize have to come before Create.
 */
#include "game/Game/GridView/GameGridView.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "game/Game/GridView/Animations/GameGridAnimations.hpp"
#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/Game/GridView/GameGridViewCreator.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/Game/GridView/GridCellSelector.hpp"
#include "game/Game/Match/GameInstance.hpp"

namespace game {

namespace {

// The match holds its view by shared pointer; the view itself belongs to the scene. This handle
// reaches the view while it exists and answers as an empty board afterwards.
class MatchGridViewHandle final : public IGameGridView {
public:
    explicit MatchGridViewHandle(GameGridView* view) : _view(view) {}
    void Create(GameInstance& gameInstance, engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects,
                engine::Vector3 scoreLabelPosition) override {
        if (auto* view = _view.Get()) view->Create(gameInstance, gridScreenRect, cellsRects, scoreLabelPosition);
    }
    INumberSlot* GetCell(GridPosition position) override {
        auto* view = _view.Get();
        return view ? view->GetCell(position) : nullptr;
    }
    void ClearLastMoveMarks() override {
        if (auto* view = _view.Get()) view->ClearLastMoveMarks();
    }

    GameGridView* View() const { return _view.Get(); }

private:
    engine::Ref<GameGridView> _view;
};

}  // namespace

GameGridView::GameGridView() = default;
GameGridView::~GameGridView() = default;

void GameGridView::Bind(GameGridViewCreator* gridCreator, GameGridAnimations* animations,
                        GameViewPoolsContainer* poolsContainer) {
    _gridCreator = gridCreator;
    _animations = animations;
    _poolsContainer = poolsContainer;
}

void GameGridView::SetReferencePixelSize(const engine::Camera* camera, float canvasReferenceHeight) {
    _gridCreator->SetReferencePixelSize(camera, canvasReferenceHeight);
}

std::shared_ptr<IGameGridView> GameGridView::ForMatch() { return std::make_shared<MatchGridViewHandle>(this); }

GameGridView* GameGridView::Of(const IGameGridView* matchView) {
    // A null argument or another implementation of the interface fails the cast and gives null.
    const auto* handle = dynamic_cast<const MatchGridViewHandle*>(matchView);
    return handle ? handle->View() : nullptr;
}

const engine::Camera* GameGridView::Camera() const {
    const auto* creator = _gridCreator.Get();
    return creator ? creator->Camera() : nullptr;
}

std::span<NumberSlot* const> GameGridView::NumberSlots() const {
    const auto* creator = _gridCreator.Get();
    // The empty span lets callers loop without a check before Bind.
    return creator ? creator->NumberSlots() : std::span<NumberSlot* const>{};
}

void GameGridView::Create(GameInstance& gameInstance, engine::Rect gridScreenRect,
                          std::span<const engine::Rect> cellsRects, engine::Vector3 scoreLabelPosition) {
    // Both checks come before anything is stored, so a failed check leaves the view as it was.
    if (_gameInstance != nullptr) throw base::InvalidOperationException("the grid view is built once per match");
    GameViewPoolsContainer* pools = _poolsContainer.Get();
    if (pools == nullptr) throw base::InvalidOperationException("the grid view has no pools");
    _gameInstance = &gameInstance;
    GameGridViewCreator& creator = *_gridCreator;
    creator.Create(gameInstance, gameInstance.Grid(), gridScreenRect, cellsRects, *pools);
    // The slots exist only after creator.Create, so the point lookup and the map are filled after
    // it.
    _numberSlotProvider->Init(gridScreenRect, creator.Camera(), creator.NumberSlots());
    // Positions are keyed by their encoded form, the same one GetCell and GetSlot search with.
    for (NumberSlot* slot : creator.NumberSlots()) _positionToSlot[slot->Position().Encoded()] = slot;
    if (auto* animations = _animations.Get()) animations->Init(&gameInstance, scoreLabelPosition);

    // The match's cell selection; it lives with the board it tints.
    _gridCellSelector = std::make_shared<GridCellSelector>(gameInstance.Grid(), *this);
    // Chosen once here: an event system set after Create does not reach the selector already made.
    engine::EventSystem* eventSystem = _eventSystem ? _eventSystem.Get() : engine::EventSystem::current();
    // Made disabled: it polls no taps until its Enable is called.
    _cellSelectorOnTouch =
        std::make_shared<game::CellSelectorOnTouch>(eventSystem, _numberSlotProvider, _gridCellSelector);

    // A match that opens after an opponent's move shows that move marked from the start. The slots
    // must be in the map by now, because the positions are looked up there.
    UpdateLastMoveVisual(gameInstance);
}

void GameGridView::Relayout(engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects,
                            engine::Vector3 scoreLabelPosition) {
    if (_gameInstance == nullptr) return;
    GameGridViewCreator& creator = *_gridCreator;
    creator.Relayout(gridScreenRect, cellsRects);
    // The same provider object is filled again, so everyone who shares it finds the cells at their
    // new place.
    _numberSlotProvider->Init(gridScreenRect, creator.Camera(), creator.NumberSlots());
    if (auto* animations = _animations.Get()) animations->Init(_gameInstance, scoreLabelPosition);
}

INumberSlot* GameGridView::GetCell(GridPosition position) {
    const auto found = _positionToSlot.find(position.Encoded());
    return found == _positionToSlot.end() ? nullptr : found->second.Get();
}

NumberSlot& GameGridView::GetSlot(GridPosition position) const {
    const auto found = _positionToSlot.find(position.Encoded());
    // A known position whose slot is gone fails the same way as an unknown one.
    if (found == _positionToSlot.end() || !found->second)
        throw base::ArgumentOutOfRangeException("position", "no cell of the board is at this position");
    return *found->second.Get();
}

NumberSlot& GameGridView::GetCell(const GridCell& gridCell) const { return GetSlot(gridCell.Position()); }

void GameGridView::ClearLastMoveMarks() {
    for (NumberSlot* slot : NumberSlots()) slot->SetIsLastMove(false);
}

bool GameGridView::IsGridCompleted() const {
    const auto slots = NumberSlots();
    // With no slots at all this is true, since none_of holds for an empty range.
    return std::none_of(slots.begin(), slots.end(), [](const NumberSlot* slot) { return slot->IsAvailable(); });
}

void GameGridView::UpdateLastMoveVisual(const GameInstance& gameInstance) {
    if (gameInstance.LastMovePlayer() != PlayerType::Opponent) return;
    // An off-board position gives null, dynamic_cast passes it through, and the move's other cells
    // are still marked.
    for (GridPosition position : gameInstance.LastMove())
        if (auto* slot = dynamic_cast<NumberSlot*>(GetCell(position))) slot->SetIsLastMove(true);
}

void GameGridView::Deactivate() { gameObject()->SetActive(false); }

void GameGridView::OnDestroy() {
    // The input may hold the selectors a little longer; they must stop polling a gone board.
    if (_cellSelectorOnTouch) _cellSelectorOnTouch->Dispose();
}

}  // namespace game
