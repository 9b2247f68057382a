/*
 * Builds a fixed sample scene in two halves that share no objects: a world-space board of nine
 * numbered cells seen by a camera, and a screen canvas holding a header, a control panel and a
 * badge. Small helpers create a UI object under a given parent and hand back its component, so the
 * builders place and style it through that pointer. Parents are created before their children, and
 * components before whatever refers to them. The values are constants, and no click or toggle
 * handlers are attached.
 */
#include "engine/demo/DemoScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {
namespace {

// Ink is the text colour on light surfaces. The accent is shared by the header gradient, the Play
// button and the check marks, and is also written out as text in the score rows.
const Color kInk = Color::Rgba(33, 37, 51);
const Color kAccent = Color::Rgba(78, 131, 246);
const Color kPaper = Color::Rgba(248, 246, 240);

// Hands back the RectTransform rather than the object, since callers place the element first and
// reach the object through gameObject() to add more components.
RectTransform* Element(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    return object->AddComponent<RectTransform>();
}

// The four numbers are insets from the parent's edges, positive meaning inward. The right and top
// ones are negated because the offsets are measured from the upper right anchor: insets 10, 20,
// 30, 40 give an offset min of (10, 20) and max of (-30, -40). Zeros fill the parent exactly.
RectTransform* Stretch(RectTransform* rt, float left, float bottom, float right, float top) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({left, bottom});
    rt->SetOffsetMax({-right, -top});
    return rt;
}

Label* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                TextAlignment alignment = TextAlignment::Center) {
    RectTransform* rt = Stretch(Element(name, parent), 0, 0, 0, 0);
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Text lies over the graphic it labels, so it must not take pointer hits: otherwise a press on
    // a button's caption would land on the label and not on the button's image.
    label->SetRaycastTarget(false);
    return label;
}

Button* AddButton(GameObject* parent, const std::string& name, const std::string& text, Color fill) {
    RectTransform* rt = Element(name, parent);
    // A starting size; both buttons made here go under a HorizontalLayoutGroup.
    rt->SetSizeDelta({420, 120});
    auto* image = rt->gameObject()->AddComponent<Image>();
    // The shape is drawn in white so that the fill colour set below decides how the button looks;
    // one drawing routine serves both the blue and the green button.
    image->SetSprite(SpriteFactory::RoundedRect(96, 96, 28, Color::White(), 4, Color::Rgba(255, 255, 255, 90)));
    image->SetType(Image::Type::Sliced);
    image->SetColor(fill);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    AddLabel(rt->gameObject(), "Label", text, 48, Color::White());
    return button;
}

void BuildBoard() {
    // The layer names used by the renderers below must appear in this list. The backing uses
    // Background, the cells Board and the digits Numbers, in that order from back to front.
    SortingLayer::SetLayers({"Background", "Default", "Board", "Numbers"});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(kPaper);

    GameObject* board = GameObject::Create("Board");
    // With a height of 4.6 around y 1.6, the board reaches from -0.7 to 3.9, leaving the lower
    // part of the view to the canvas panel.
    board->transform()->SetLocalPosition({0, 1.6f, 0});
    auto* back = board->AddComponent<SpriteRenderer>();
    back->SetSprite(SpriteFactory::RoundedRect(64, 64, 14, Color::White()));
    back->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
    back->SetSize({4.6f, 4.6f});
    back->SetColor(Color::Rgba(224, 219, 206));
    back->SetSortingLayerName("Background");
    // Made once and shared by the nine cells, which differ only in tint and position.
    const auto cell = SpriteFactory::RoundedRect(48, 48, 8, Color::White());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            GameObject* object = GameObject::Create("Cell" + std::to_string(row * 3 + column), board);
            // The middle cell sits at the board's origin and row 0 is on top, hence 1 - row. Cell
            // 0 lands at (-1.45, 1.45) and cell 8 at (1.45, -1.45). Cells of 1.3 at a step of 1.45
            // leave gaps of 0.15, and the grid's 4.2 width leaves 0.2 of backing on each side.
            object->transform()->SetLocalPosition(
                {static_cast<float>(column - 1) * 1.45f, static_cast<float>(1 - row) * 1.45f, 0});
            auto* sprite = object->AddComponent<SpriteRenderer>();
            sprite->SetSprite(cell);
            sprite->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
            sprite->SetSize({1.3f, 1.3f});
            // A checkerboard: an even sum, as in the corners and the centre, gets the bluish tint,
            // and an odd sum stays white.
            sprite->SetColor((row + column) % 2 ? Color::White() : Color::Rgba(238, 242, 252));
            sprite->SetSortingLayerName("Board");
            GameObject* number = GameObject::Create("Number", object);
            auto* label = number->AddComponent<WorldLabel>();
            // Object names count from 0 but the digits shown count from 1, so Cell0 shows 1 and
            // Cell8 shows 9.
            label->SetText(std::to_string(row * 3 + column + 1));
            label->SetFontSize(0.7f);
            label->SetColor(kInk);
            label->SetSortingLayerName("Numbers");
        }
}

void BuildCanvas() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    canvasObject->AddComponent<GraphicRaycaster>();

    // Title across the top.
    RectTransform* header = Element("Header", canvasObject);
    header->SetAnchorMin({0, 1});
    header->SetAnchorMax({1, 1});
    header->SetPivot({0.5f, 1});
    // The anchors span the parent's full width, so a width of 0 means no difference from it; only
    // the height of 170 is a size of its own.
    header->SetSizeDelta({0, 170});
    auto* headerImage = header->gameObject()->AddComponent<Image>();
    headerImage->SetSprite(SpriteFactory::VerticalGradient(4, 64, kAccent, Color::Rgba(52, 94, 196)));
    AddLabel(header->gameObject(), "Title", "Number <b>Tile</b> Duel", 72, Color::White());

    // Bottom panel: a row of buttons, a toggle group and a radial timer.
    RectTransform* panel = Element("Panel", canvasObject);
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 0});
    panel->SetPivot({0.5f, 0});
    // Again relative to the parent: 60 narrower, which leaves 30 on each side as the pivot is
    // centred. The height of 760 is shared out below, measured from the panel's top: buttons from
    // 30 to 160, toggles from 200 to 500, scores from 510 to 730. Changing one of these means
    // checking the others.
    panel->SetSizeDelta({-60, 760});
    panel->SetAnchoredPosition({0, 30});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetSprite(SpriteFactory::RoundedRect(96, 96, 36, Color::White(), 3, Color::Rgba(0, 0, 0, 40)));
    panelImage->SetType(Image::Type::Sliced);

    RectTransform* buttons = Element("Buttons", panel->gameObject());
    buttons->SetAnchorMin({0, 1});
    buttons->SetAnchorMax({1, 1});
    buttons->SetPivot({0.5f, 1});
    buttons->SetSizeDelta({-60, 130});
    buttons->SetAnchoredPosition({0, -30});
    auto* row = buttons->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(30);
    row->SetChildForceExpandHeight(true);
    AddButton(buttons->gameObject(), "Play", "Play", kAccent);
    AddButton(buttons->gameObject(), "Settings", "Settings", Color::Rgba(96, 178, 120));

    RectTransform* toggles = Element("Toggles", panel->gameObject());
    toggles->SetAnchorMin({0, 1});
    toggles->SetAnchorMax({0, 1});
    toggles->SetPivot({0, 1});
    toggles->SetSizeDelta({560, 300});
    toggles->SetAnchoredPosition({30, -200});
    auto* column = toggles->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(20);
    auto* group = toggles->gameObject()->AddComponent<ToggleGroup>();
    const char* names[] = {"Easy", "Normal", "Hard"};
    // Each pass makes one option: a background, a check mark, a caption and the Toggle that ties
    // them together. The Toggle comes last because it needs both images.
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = Element(names[i], toggles->gameObject());
        auto* background = rt->gameObject()->AddComponent<Image>();
        background->SetSprite(SpriteFactory::RoundedRect(64, 64, 20, Color::White(), 3, Color::Rgba(0, 0, 0, 50)));
        background->SetType(Image::Type::Sliced);
        background->SetColor(Color::Rgba(240, 240, 244));
        RectTransform* check = Element("Check", rt->gameObject());
        check->SetAnchorMin({0, 0.5f});
        check->SetAnchorMax({0, 0.5f});
        check->SetSizeDelta({48, 48});
        check->SetAnchoredPosition({50, 0});
        auto* mark = check->gameObject()->AddComponent<Image>();
        mark->SetSprite(SpriteFactory::Circle(48, Color::White()));
        mark->SetColor(kAccent);
        auto* label = AddLabel(rt->gameObject(), "Label", names[i], 40, kInk, TextAlignment::Left);
        // Keeps the caption clear of the check mark, which is 48 wide and placed at x 50.
        label->SetMargin({100, 0, 0, 0});
        auto* toggle = rt->gameObject()->AddComponent<Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(mark);
        // Only Normal starts on. The state is set before the toggle joins the group, so the group
        // receives members of which just one is on.
        toggle->SetIsOn(i == 1);
        toggle->SetGroup(group);
    }

    RectTransform* timer = Element("Timer", panel->gameObject());
    timer->SetAnchorMin({1, 1});
    timer->SetAnchorMax({1, 1});
    timer->SetSizeDelta({220, 220});
    // Level with the middle of the toggle column, whose span of 200 to 500 has its centre at 350.
    timer->SetAnchoredPosition({-180, -350});
    auto* ring = timer->gameObject()->AddComponent<Image>();
    ring->SetSprite(SpriteFactory::Ring(128, 20, Color::White()));
    ring->SetColor(Color::Rgba(220, 222, 230));
    // The same ring shape laid exactly over the grey one, so the grey shows as the track wherever
    // the orange fill is absent, here the remaining 0.3.
    RectTransform* fill = Stretch(Element("Fill", timer->gameObject()), 0, 0, 0, 0);
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->SetSprite(SpriteFactory::Ring(128, 20, Color::White()));
    fillImage->SetColor(Color::Rgba(240, 160, 60));
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillOrigin(Image::kRadialTop);
    fillImage->SetFillAmount(0.7f);
    // Fixed text, not computed from the fill amount; a change to one does not move the other.
    AddLabel(timer->gameObject(), "Seconds", "42", 56, kInk);

    // A masked list that scrolls vertically.
    RectTransform* view = Element("Scores", panel->gameObject());
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({1, 0});
    view->SetPivot({0.5f, 0});
    view->SetSizeDelta({-60, 220});
    view->SetAnchoredPosition({0, 30});
    auto* viewImage = view->gameObject()->AddComponent<Image>();
    viewImage->SetColor(Color::Rgba(244, 244, 248));
    // The mask sits on the view and the rows hang under its child, so rows outside the 220 high
    // window are clipped while the content moves.
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* content = Element("Content", view->gameObject());
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    // Pinned to the view's top edge, so the list grows downward and starts at its first row. The
    // height of 0 is a placeholder that the ContentSizeFitter replaces with what the rows need.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->SetPadding({20, 20, 10, 10});
    list->SetSpacing(8);
    list->SetChildForceExpandHeight(false);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 8; ++i) {
        RectTransform* line = Element("Row" + std::to_string(i), content->gameObject());
        auto* label = line->gameObject()->AddComponent<Label>();
        // The tag's 4e83f6 is kAccent in hex (78, 131, 246) and must be changed along with it.
        // Scores fall by 75 a row, from 1000 for player 1 to 475 for player 8.
        label->SetText("<color=#4e83f6>" + std::to_string(i + 1) + ".</color> Player " + std::to_string(i + 1) + "  " +
                       std::to_string(1000 - i * 75));
        label->SetFontSize(40);
        label->SetColor(kInk);
    }
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);

    // A faded badge, to show canvas-group alpha.
    RectTransform* badge = Element("Badge", canvasObject);
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetSizeDelta({150, 150});
    badge->SetAnchoredPosition({-100, -85});
    // The group is on the badge's own object, so the circle and the count beneath it fade
    // together.
    badge->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.6f);
    auto* badgeImage = badge->gameObject()->AddComponent<Image>();
    badgeImage->SetSprite(SpriteFactory::Circle(96, Color::White()));
    badgeImage->SetColor(Color::Rgba(230, 80, 90));
    AddLabel(badge->gameObject(), "Count", "3", 64, Color::White());

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace

// Every call creates a new set of objects; nothing here looks for an earlier one.
void DemoScene::Build() {
    BuildBoard();
    BuildCanvas();
}

// Only stores the builder under the name. No object exists until the scene manager runs it.
void DemoScene::Register() {
    SceneManager::Register(std::string(kName), [] { Build(); });
}

}  // namespace engine
