/*
 * Instantiates the lines and cells of a board and places them in world space from a rectangle
 * given as fractions of the screen. Setup stores the templates and line widths,
 * SetReferencePixelSize turns the widths into world units, and Create measures the field, then
 * adds lines and cells. MeasureField, LinePlaces and CellCentre hold the geometry shared with
 * Relayout, which moves the existing objects instead of making new ones. That works only while
 * line order and cell indexing stay the same in both.
 */
#include "game/Game/GridView/GameGridViewCreator.hpp"

#include <string>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"

namespace game {

void GameGridViewCreator::Setup(const GameGridViewCreatorTemplate& settings) {
    _cellViewTemplate = settings.CellViewTemplate;
    _cellsParent = settings.CellsParent;
    _backgroundRenderer = settings.BackgroundRenderer;
    _lineTemplate = settings.LineTemplate;
    _outerLinePixelWidth = settings.OuterLinePixelWidth;
    _outerLineColor = settings.OuterLineColor;
    _outerLinesParent = settings.OuterLinesParent;
    _innerLinePixelWidth = settings.InnerLinePixelWidth;
    _innerLineColor = settings.InnerLineColor;
    _innerLinesParent = settings.InnerLinesParent;
}

void GameGridViewCreator::SetReferencePixelSize(const engine::Camera* camera, float canvasReferenceHeight) {
    if (camera == nullptr) throw base::ArgumentNullException("camera");
    // Written as a negated comparison so that NaN is refused along with zero and negative heights.
    if (!(canvasReferenceHeight > 0))
        throw base::ArgumentOutOfRangeException("canvasReferenceHeight", "must be positive");
    _camera = camera;
    _referencePixelSceneSize = 2 * camera->orthographicSize() / canvasReferenceHeight;
    _outerLineThickness = _referencePixelSceneSize * static_cast<float>(_outerLinePixelWidth);
    _innerLineThickness = _referencePixelSceneSize * static_cast<float>(_innerLinePixelWidth);
}

void GameGridViewCreator::AddLine(engine::Transform* parent, engine::Vector3 position, engine::Vector2 size,
                                  engine::Color color, SortingElement layer) {
    engine::GameObject* line = engine::Resources::Instantiate(_lineTemplate, parent ? parent->gameObject() : nullptr);
    line->transform()->SetLocalRotationZ(0);
    if (auto* renderer = line->GetComponent<engine::SpriteRenderer>()) renderer->SetColor(color);
    if (auto* sorting = line->GetComponent<SpriteSortingComponent>()) sorting->SetSortingElement(layer);
    // Lines are stored in the order of LinePlaces; Relayout pairs them by index.
    _lines.emplace_back(line);
    PlaceLine(*line, position, size);
}

void GameGridViewCreator::PlaceLine(engine::GameObject& line, engine::Vector3 position, engine::Vector2 size) {
    line.transform()->SetPosition(position);
    if (auto* renderer = line.GetComponent<engine::SpriteRenderer>()) renderer->SetSize(size);
}

// Turns the screen fractions into world units, taking the camera to be centred on the world
// origin. With orthographic size 5 and aspect 0.5 the view is 5 by 10 units, so a rectangle at
// (0.1, 0.2) sized 0.8 by 0.4 gets the centre (0, -1) and the size 4 by 4.
void GameGridViewCreator::MeasureField(engine::Rect gridScreenRect) {
    const engine::Camera* camera = _camera.Get();
    _gridScreenRect = gridScreenRect;
    const float o = camera->orthographicSize();
    const float a = camera->aspect();
    const float cx = gridScreenRect.x + gridScreenRect.width / 2;
    const float cy = gridScreenRect.y + gridScreenRect.height / 2;
    _fieldCenter = {(cx - 0.5f) * 2 * o * a, (cy - 0.5f) * 2 * o, 0};
    _fieldSize = {gridScreenRect.width * 2 * o * a, gridScreenRect.height * 2 * o};
    _halfFieldWidth = _fieldSize.x / 2;
    _halfFieldHeight = _fieldSize.y / 2;
    // The extra thickness lets a vertical border reach half a thickness past each end and close
    // the corners.
    _outerLineLength = _fieldSize.y + _outerLineThickness;
    _cellSize = {_fieldSize.x / static_cast<float>(_cellsCount.x), _fieldSize.y / static_cast<float>(_cellsCount.y)};
    if (auto* background = _backgroundRenderer.Get()) {
        background->SetSize(_fieldSize);
        background->transform()->SetPosition(_fieldCenter);
    }
}

// Every line of the board in one order: the sector borders across and down, then the cell lines.
std::vector<GameGridViewCreator::LinePlace> GameGridViewCreator::LinePlaces() const {
    std::vector<LinePlace> lines;
    const engine::Vector3 c = _fieldCenter;
    // Sector sides must be above zero and should divide the cell counts: 9 cells in sectors of 3
    // give 3 sectors and, with the closing border, 4 lines each way.
    const int sectorColumns = _cellsCount.x / _sectorSize.x;
    const int sectorRows = _cellsCount.y / _sectorSize.y;
    for (int i = 0; i <= sectorColumns; ++i)
        lines.push_back({_outerLinesParent.Get(),
                         {c.x + _cellSize.x * static_cast<float>(_sectorSize.x * i) - _halfFieldWidth, c.y, 0},
                         {_outerLineThickness, _outerLineLength},
                         true});
    for (int i = 0; i <= sectorRows; ++i)
        lines.push_back({_outerLinesParent.Get(),
                         {c.x, c.y + _halfFieldHeight - _cellSize.y * static_cast<float>(_sectorSize.y * i), 0},
                         {_outerLineLength, _outerLineThickness},
                         true});
    // j starts at 1 to leave out the sector border: in the second sector of width 3 the lines fall
    // at columns 4 and 5, while 3 and 6 are borders.
    for (int s = 0; s < sectorColumns; ++s)
        for (int j = 1; j < _sectorSize.x; ++j)
            lines.push_back({_innerLinesParent.Get(),
                             {c.x + _cellSize.x * static_cast<float>(j + s * _sectorSize.x) - _halfFieldWidth, c.y, 0},
                             {_innerLineThickness, _fieldSize.y},
                             false});
    for (int s = 0; s < sectorRows; ++s)
        for (int j = 1; j < _sectorSize.y; ++j)
            lines.push_back({_innerLinesParent.Get(),
                             {c.x, c.y + _halfFieldHeight - _cellSize.y * static_cast<float>(j + s * _sectorSize.y), 0},
                             {_fieldSize.x, _innerLineThickness},
                             false});
    return lines;
}

engine::Vector3 GameGridViewCreator::CellCentre(int x, int y) const {
    // Rows count down from the top edge. In a 4 by 4 field centred on (0, -1) with cells of size
    // 1, cell (0, 0) lies at (-1.5, 0.5).
    return {_fieldCenter.x - _halfFieldWidth + _cellSize.x * (static_cast<float>(x) + 0.5f),
            _fieldCenter.y + _halfFieldHeight - _cellSize.y * (static_cast<float>(y) + 0.5f), 0};
}

void GameGridViewCreator::Create(const GameInstance& gameInstance, const GameGrid& grid, engine::Rect gridScreenRect,
                                 std::span<const engine::Rect> cellsRects, GameViewPoolsContainer& pools) {
    if (_camera.Get() == nullptr)
        throw base::InvalidOperationException("the grid view has no camera: set its reference pixel size first");
    // Relayout takes a non-null grid as the sign that Create has run.
    _grid = &grid;
    // Cell counts and sector sizes go in before MeasureField and LinePlaces, which divide by them.
    _cellsCount = {grid.Width(), grid.Height()};
    _sectorSize = {grid.SectorWidth(), grid.SectorHeight()};
    MeasureField(gridScreenRect);

    _lines.clear();
    for (const LinePlace& line : LinePlaces())
        AddLine(line.Parent, line.Position, line.Size, line.Outer ? _outerLineColor : _innerLineColor,
                line.Outer ? SortingElement::GameFieldOuterLine : SortingElement::GameFieldInnerLine);

    _numberSlots.assign(static_cast<std::size_t>(_cellsCount.x * _cellsCount.y), nullptr);
    engine::GameObject* cellsParent = _cellsParent ? _cellsParent->gameObject() : gameObject();
    for (int y = 0; y < _cellsCount.y; ++y) {
        for (int x = 0; x < _cellsCount.x; ++x) {
            engine::GameObject* cell = engine::Resources::Instantiate(_cellViewTemplate, cellsParent);
            cell->transform()->SetPosition(CellCentre(x, y));
            cell->SetName("Cell_" + std::to_string(x) + "_" + std::to_string(y));
            auto* slot = cell->GetComponent<NumberSlot>();
            if (slot == nullptr) throw base::InvalidOperationException("the cell view template has no number slot");
            // Row by row from the top: in a board 9 wide, cell (2, 1) has index 11. cellsRects
            // must follow the same order.
            const std::size_t index = static_cast<std::size_t>(x + y * _cellsCount.x);
            // A cell beyond the end of cellsRects gets a default rectangle rather than an
            // out-of-range read.
            const engine::Rect target = index < cellsRects.size() ? cellsRects[index] : engine::Rect{};
            slot->Init(_cellSize, target, grid.Item(x, y), pools, &gameInstance);
            _numberSlots[index] = slot;
        }
    }
}

void GameGridViewCreator::Relayout(engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects) {
    if (_grid == nullptr || _camera.Get() == nullptr)
        throw base::InvalidOperationException("the grid view is laid out again only once it was created");
    MeasureField(gridScreenRect);
    const std::vector<LinePlace> places = LinePlaces();
    // The counts match because Create fixed the cell and sector counts. A line that no longer
    // exists is skipped, and colour and layer stay as AddLine set them.
    for (std::size_t i = 0; i < places.size() && i < _lines.size(); ++i)
        if (engine::GameObject* line = _lines[i].Get()) PlaceLine(*line, places[i].Position, places[i].Size);
    for (int y = 0; y < _cellsCount.y; ++y)
        for (int x = 0; x < _cellsCount.x; ++x) {
            const std::size_t index = static_cast<std::size_t>(x + y * _cellsCount.x);
            NumberSlot* slot = index < _numberSlots.size() ? _numberSlots[index] : nullptr;
            if (slot == nullptr) continue;
            slot->transform()->SetPosition(CellCentre(x, y));
            slot->Resize(_cellSize, index < cellsRects.size() ? cellsRects[index] : engine::Rect{});
        }
}

}  // namespace game
