/*
 * Builds the board's object trees in code and publishes each under a template name. Register pairs
 * the names with the Build functions; each of these creates a root named after its template, adds
 * renderers, labels and behaviour components, and wires the components that need each other
 * through Bind. The grid view holds no cells or lines of its own: it gives the template names to
 * its creator and pools, so those names have to be registered before they are asked for. Colours
 * come from one shared palette, and each rounded shape is drawn once and shared.
 */
#include "game/Game/GridView/GridViewTemplates.hpp"

#include <memory>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "game/Game/GridView/Animations/GameGridAnimations.hpp"
#include "game/Game/GridView/CellHintAnimations.hpp"
#include "game/Game/GridView/CellSelectionAnimation.hpp"
#include "game/Game/GridView/CellViewContent.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GameGridViewCreator.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"

namespace game {

namespace {

// Rounded corners at a fixed world radius whatever the sprite is stretched to.
std::shared_ptr<engine::Sprite> Rounded(float worldRadius, engine::Color fill, float borderWidth = 0,
                                        engine::Color border = engine::Color::Clear()) {
    // The picture is 64 pixels square with 16-pixel corners whatever radius is asked for; only the
    // scale changes. A world radius of 0.1 gives 16 / 0.1 = 160 pixels per unit, so a corner
    // covers 0.1 units and the unstretched sprite 0.4. The radius is a divisor and must be above
    // zero.
    constexpr int kPixels = 64;
    constexpr float kRadiusPixels = 16;
    auto drawn = engine::SpriteFactory::RoundedRect(kPixels, kPixels, kRadiusPixels, fill, borderWidth, border);
    const float pixelsPerUnit = kRadiusPixels / worldRadius;
    // Wraps the drawn texture again with the new scale and a centred pivot. The slicing border has
    // to be passed on, since AddSprite picks the sliced mode from it and without it the corners
    // would stretch with the sprite.
    return engine::Sprite::Create(drawn->texture(), drawn->rect(), {0.5f, 0.5f}, pixelsPerUnit, drawn->border());
}

// Drawn on the first call and then shared by every renderer that uses it. The fill is white so
// that the colour set on each renderer decides the look.
const std::shared_ptr<engine::Sprite>& CellSprite() {
    static const auto sprite = Rounded(0.06f, engine::Color::White());
    return sprite;
}
// Tints and backs meet their neighbours edge to edge: nearly square, so no gaps show at corners.
const std::shared_ptr<engine::Sprite>& TileSprite() {
    static const auto sprite = Rounded(0.008f, engine::Color::White());
    return sprite;
}
const std::shared_ptr<engine::Sprite>& FrameSprite() {
    static const auto sprite = Rounded(0.08f, engine::Color::Clear(), 5, engine::Color::White());
    return sprite;
}
// The radius suits the score counter's back, which is 0.3 high: two corners take 0.28 of that, so
// the ends look almost fully round.
const std::shared_ptr<engine::Sprite>& PillSprite() {
    static const auto sprite = Rounded(0.14f, engine::Color::White());
    return sprite;
}
const std::shared_ptr<engine::Sprite>& FieldSprite() {
    static const auto sprite = Rounded(0.1f, engine::Color::White());
    return sprite;
}

// Puts a renderer and its sorting component on the same object, so callers can fetch the sorting
// component from there afterwards. The draw mode follows the sprite: one with a slicing border is
// drawn sliced, one without is drawn simple.
engine::SpriteRenderer* AddSprite(engine::GameObject* object, const std::shared_ptr<engine::Sprite>& sprite,
                                  engine::Color color, SortingElement layer) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetDrawMode(sprite->border().IsZero() ? engine::SpriteRenderer::DrawMode::Simple
                                                    : engine::SpriteRenderer::DrawMode::Sliced);
    renderer->SetColor(color);
    object->AddComponent<SpriteSortingComponent>(layer);
    return renderer;
}

// The text counterpart of AddSprite. The text itself is not set here; the component that the label
// is bound to receives the label for that.
engine::WorldLabel* AddLabel(engine::GameObject* object, engine::Color color, float fontSize, SortingElement layer) {
    auto* label = object->AddComponent<engine::WorldLabel>();
    label->SetColor(color);
    label->SetFontSize(fontSize);
    object->AddComponent<LabelTextSortingComponent>(layer);
    return label;
}

engine::GameObject* BuildCellHighlight() {
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::CellHighlight));
    auto* renderer = AddSprite(root, TileSprite(), engine::Color::White(), SortingElement::CellsIntersectionSelector);
    // The sorting component was added by AddSprite on this same root, so this lookup must come
    // after that call.
    root->AddComponent<CellHighlightView>()->Bind(renderer, root->GetComponent<SpriteSortingComponent>());
    return root;
}

// Back and number are separate children, so each has its own sorting element. The last-move colour
// is handed to the component along with them, because it is applied only at times while the
// ordinary colours are set here.
engine::GameObject* BuildFilledState() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::FilledState));
    engine::GameObject* back = engine::GameObject::Create("Back", root);
    auto* backRenderer = AddSprite(back, TileSprite(), palette.FilledBack, SortingElement::GameFieldBackground);
    engine::GameObject* text = engine::GameObject::Create("Number", root);
    auto* label = AddLabel(text, palette.Number, 0.36f, SortingElement::GameFieldNumber);
    root->AddComponent<FilledCellState>()->Bind(backRenderer, label, palette.LastBotMove);
    return root;
}

// The components refer to each other in a chain: the slot reaches the content, and the content
// reaches the hints and the selection tints. No visuals are created here; the content gets the
// pools later, through the slot's Init.
engine::GameObject* BuildCellView() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::CellView));
    auto* slot = root->AddComponent<NumberSlot>();
    auto* content = root->AddComponent<CellViewContent>();
    auto* hints = root->AddComponent<CellHintAnimations>();
    hints->SetHintBackColor(palette.HintBack);
    auto* selection = root->AddComponent<CellSelectionAnimation>();
    // The colours go by position: selected cell, then row, column and sector, then same number.
    // All three have the same type, so a swap would compile.
    selection->SetColors(palette.Selected, palette.SectorSelected, palette.SameNumber);
    content->Bind(hints, selection);
    slot->Bind(content);
    return root;
}

// One template serves both inner and outer lines. The white colour and inner-line layer are only
// starting values, as the creator holds a colour and a width for each kind.
engine::GameObject* BuildLine() {
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::Line));
    AddSprite(root, engine::Sprite::White(), engine::Color::White(), SortingElement::GameFieldInnerLine);
    return root;
}

engine::GameObject* BuildHighlight() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::Highlight));
    engine::GameObject* border = engine::GameObject::Create("Border", root);
    auto* renderer = AddSprite(border, FrameSprite(), palette.PositiveScore, SortingElement::GameFieldOuterLine);
    // The frame starts in the positive colour, and the animation also gets the negative and combo
    // colours, so one pooled object can serve each case.
    root->AddComponent<HighlightAnimation>()->Bind(renderer, palette.PositiveScore, palette.NegativeScore,
                                                   palette.ComboBackground);
    return root;
}

engine::GameObject* BuildOpponentLetterError() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::OpponentLetterError));
    engine::GameObject* back = engine::GameObject::Create("Back", root);
    auto* backRenderer =
        AddSprite(back, CellSprite(), palette.OpponentErrorBack, SortingElement::GameFieldOpponentLetter);
    engine::GameObject* text = engine::GameObject::Create("Number", root);
    auto* label = AddLabel(text, palette.OpponentErrorNumber, 0.36f, SortingElement::GameFieldOpponentLetter);
    root->AddComponent<OpponentLetterErrorAnimation>()->Bind(backRenderer, label);
    return root;
}

// Back and text hang under Counter rather than directly under the root. The animation gets
// Counter's transform, so changing that one transform carries both while the root stays in place.
engine::GameObject* BuildScoreCounter() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::ScoreCounter));
    engine::GameObject* counter = engine::GameObject::Create("Counter", root);
    engine::GameObject* back = engine::GameObject::Create("Back", counter);
    auto* backRenderer = AddSprite(back, PillSprite(), palette.PositiveScore, SortingElement::FlyingScoreCounter);
    backRenderer->SetSize({0.5f, 0.3f});
    engine::GameObject* text = engine::GameObject::Create("Text", counter);
    auto* label = AddLabel(text, palette.CounterText, 0.22f, SortingElement::FlyingScoreCounter);
    // The text box is wider than the 0.5-unit pill behind it, which leaves room for text longer
    // than the pill.
    label->SetSize({1.2f, 0.3f});
    root->AddComponent<ScoreCounterAnimation>()->Bind(backRenderer, label, counter->transform(), palette.PositiveScore,
                                                      palette.NegativeScore);
    return root;
}

// Gives the pool an object of its own under the parent. Pool must be constructible from a template
// name and an initial size, as the classes inheriting ObjectPool's constructors are.
template <class Pool>
Pool* AddPool(engine::GameObject* parent, const char* name, std::string_view templateName, int initialSize) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    return object->AddComponent<Pool>(std::string(templateName), initialSize);
}

engine::GameObject* BuildGameGridView() {
    const BoardPalette& palette = GridViewTemplates::Palette();
    engine::GameObject* root = engine::GameObject::Create(std::string(GridViewTemplates::GameGridView));
    auto* view = root->AddComponent<GameGridView>();
    auto* creator = root->AddComponent<GameGridViewCreator>();
    auto* pools = root->AddComponent<GameViewPoolsContainer>();
    auto* animations = root->AddComponent<GameGridAnimations>();

    engine::GameObject* background = engine::GameObject::Create("Background", root);
    auto* backgroundRenderer =
        AddSprite(background, FieldSprite(), palette.FieldBackground, SortingElement::GameFieldBackground);
    engine::GameObject* cells = engine::GameObject::Create("Cells", root);
    engine::GameObject* innerLines = engine::GameObject::Create("InnerLines", root);
    engine::GameObject* outerLines = engine::GameObject::Create("OuterLines", root);

    // The cells and line parents are separate objects, so each kind can be reached as a group.
    // Both pixel widths override the struct's defaults, doubling them from 2 to 4 and from 1 to 2.
    GameGridViewCreatorTemplate settings;
    settings.CellViewTemplate = std::string(GridViewTemplates::CellView);
    settings.CellsParent = cells->transform();
    settings.BackgroundRenderer = backgroundRenderer;
    settings.LineTemplate = std::string(GridViewTemplates::Line);
    settings.OuterLinePixelWidth = 4;
    settings.OuterLineColor = palette.OuterLine;
    settings.OuterLinesParent = outerLines->transform();
    settings.InnerLinePixelWidth = 2;
    settings.InnerLineColor = palette.InnerLine;
    settings.InnerLinesParent = innerLines->transform();
    creator->Setup(settings);

    engine::GameObject* poolsObject = engine::GameObject::Create("Pools", root);
    // The 81 filled states match the creator's default board of 9 by 9 cells, one for each. C++
    // does not fix the order in which these arguments are evaluated, so nothing should depend on
    // the order of the pool objects under their parent.
    pools->Bind(AddPool<GridCellFilledStatePool>(poolsObject, "FilledStates", GridViewTemplates::FilledState, 81),
                AddPool<CellHighlightPool>(poolsObject, "CellHighlights", GridViewTemplates::CellHighlight, 40),
                AddPool<HighlightAnimationsPool>(poolsObject, "Highlights", GridViewTemplates::Highlight, 4),
                AddPool<OpponentLetterErrorPool>(poolsObject, "OpponentLetterErrors",
                                                 GridViewTemplates::OpponentLetterError, 5),
                AddPool<ScoreCounterAnimationsPool>(poolsObject, "ScoreCounters", GridViewTemplates::ScoreCounter, 6));

    engine::GameObject* highlightObject = engine::GameObject::Create("HighlightController", root);
    auto* highlights = highlightObject->AddComponent<GridHighlightController>();
    engine::GameObject* countersObject = engine::GameObject::Create("ScoreCounterController", root);
    auto* counters = countersObject->AddComponent<ScoreCounterAnimationController>();
    // FlyTarget is an empty object that only marks a place: the controller is given its transform.
    counters->Bind(engine::GameObject::Create("FlyTarget", countersObject)->transform());
    animations->Bind(highlights, counters);

    view->Bind(creator, animations, pools);
    return root;
}

}  // namespace

// The palette is built on first use from the struct's default values and is constant afterwards,
// so a colour is changed in BoardPalette.
const BoardPalette& GridViewTemplates::Palette() {
    static const BoardPalette palette;
    return palette;
}

// Inside this class the bare names mean the string constants, even where a component class is
// called the same, as with GameGridView. A new template needs a constant, a builder and a line
// here.
void GridViewTemplates::Register() {
    engine::Resources::RegisterTemplate(std::string(CellHighlight), BuildCellHighlight);
    engine::Resources::RegisterTemplate(std::string(FilledState), BuildFilledState);
    engine::Resources::RegisterTemplate(std::string(CellView), BuildCellView);
    engine::Resources::RegisterTemplate(std::string(Line), BuildLine);
    engine::Resources::RegisterTemplate(std::string(Highlight), BuildHighlight);
    engine::Resources::RegisterTemplate(std::string(OpponentLetterError), BuildOpponentLetterError);
    engine::Resources::RegisterTemplate(std::string(ScoreCounter), BuildScoreCounter);
    engine::Resources::RegisterTemplate(std::string(GameGridView), BuildGameGridView);
}

}  // namespace game
