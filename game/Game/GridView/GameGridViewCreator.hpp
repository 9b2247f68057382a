#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/Game/Grid/GameGrid.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Utils/Vector2Int.hpp"
#include "game/SortingLayers/SortingElement.hpp"

namespace game {

class GameInstance;
class GameViewPoolsContainer;

// What the board template gives the creator.
struct GameGridViewCreatorTemplate {
    std::string CellViewTemplate;
    engine::Transform* CellsParent = nullptr;
    engine::SpriteRenderer* BackgroundRenderer = nullptr;
    std::string LineTemplate;
    int OuterLinePixelWidth = 2;
    engine::Color OuterLineColor;
    engine::Transform* OuterLinesParent = nullptr;
    int InnerLinePixelWidth = 1;
    engine::Color InnerLineColor;
    engine::Transform* InnerLinesParent = nullptr;
};

// Builds the board of a match in the world under the game window's camera: the background,
// the sector and cell lines, and one cell view with its slot per cell.
class GameGridViewCreator final : public engine::Component {
public:
    void Setup(const GameGridViewCreatorTemplate& settings);

    // Line thicknesses follow from how many world units one canvas pixel covers.
    void SetReferencePixelSize(const engine::Camera* camera, float canvasReferenceHeight);

    // `gridScreenRect` is normalized: bottom-left corner and size as fractions of the screen.
    // `cellsRects` are the cells' targets on the game window's canvas, in slot order.
    void Create(const GameInstance& gameInstance, const GameGrid& grid, engine::Rect gridScreenRect,
                std::span<const engine::Rect> cellsRects, GameViewPoolsContainer& pools);

    // Moves and resizes the board made by Create onto a new place on the screen (the screen turned
    // or was resized): its lines, cells and what they show. Before Create it is an
    // invalid-operation error.
    void Relayout(engine::Rect gridScreenRect, std::span<const engine::Rect> cellsRects);

    std::span<NumberSlot* const> NumberSlots() const { return _numberSlots; }
    engine::Rect GridScreenRect() const noexcept { return _gridScreenRect; }
    const engine::Camera* Camera() const { return _camera.Get(); }
    engine::Vector2 CellSize() const noexcept { return _cellSize; }
    engine::Vector2 FieldSize() const noexcept { return _fieldSize; }
    engine::Vector3 FieldCenter() const noexcept { return _fieldCenter; }
    float OuterLineThickness() const noexcept { return _outerLineThickness; }
    float InnerLineThickness() const noexcept { return _innerLineThickness; }
    engine::Transform* OuterLinesParent() const { return _outerLinesParent.Get(); }
    engine::Transform* InnerLinesParent() const { return _innerLinesParent.Get(); }

private:
    struct LinePlace {
        engine::Transform* Parent = nullptr;
        engine::Vector3 Position;
        engine::Vector2 Size;
        bool Outer = false;
    };

    void AddLine(engine::Transform* parent, engine::Vector3 position, engine::Vector2 size, engine::Color color,
                 SortingElement layer);
    static void PlaceLine(engine::GameObject& line, engine::Vector3 position, engine::Vector2 size);
    // The field's centre, size and cell size for its place on the screen; the background follows.
    void MeasureField(engine::Rect gridScreenRect);
    std::vector<LinePlace> LinePlaces() const;
    engine::Vector3 CellCentre(int x, int y) const;

    std::string _cellViewTemplate;
    engine::Ref<engine::Transform> _cellsParent;
    engine::Ref<engine::SpriteRenderer> _backgroundRenderer;
    std::string _lineTemplate;
    int _outerLinePixelWidth = 2;
    engine::Color _outerLineColor;
    engine::Ref<engine::Transform> _outerLinesParent;
    int _innerLinePixelWidth = 1;
    engine::Color _innerLineColor;
    engine::Ref<engine::Transform> _innerLinesParent;

    float _referencePixelSceneSize = 0;
    float _outerLineThickness = 0;
    float _outerLineLength = 0;
    float _innerLineThickness = 0;
    engine::Vector2 _fieldSize;
    float _halfFieldWidth = 0;
    float _halfFieldHeight = 0;
    engine::Vector3 _fieldCenter;
    engine::Ref<const engine::Camera> _camera;
    Vector2Int _cellsCount{9, 9};
    Vector2Int _sectorSize{3, 3};
    engine::Vector2 _cellSize;
    const GameGrid* _grid = nullptr;
    std::vector<NumberSlot*> _numberSlots;
    std::vector<engine::Ref<engine::GameObject>> _lines;
    engine::Rect _gridScreenRect;
};

}  // namespace game
