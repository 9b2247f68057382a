/*
 * Builds the bag button and the tile bag popup in code and registers their builders as templates.
 * Each of the two builders creates its root inactive, adds the parts, stores references to them in
 * the component that drives them, and activates the root last, so that component is wired before
 * it goes live. The popup's 3 by 3 grid of number cells is laid out from the shared card, cell and
 * step sizes. Counts and the total are not filled in here; the labels are handed to the view and
 * cells for that.
 */
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"

#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace game {

namespace {

constexpr float kCardWidth = 920;
constexpr float kCardHeight = 1120;
constexpr float kCellWidth = 240;
constexpr float kCellHeight = 210;
// Steps run from centre to centre: 280 - 240 leaves 40 between columns and 240 - 210 leaves 30
// between rows. Three columns take 2 * 280 + 240 = 800 of the card's 920, which leaves 60 at
// either side.
constexpr float kColumnStep = 280;
constexpr float kRowStep = 240;
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

using uielements::template_parts::Place;

// Raycasts are off by default, so a caller whose shape must take touches turns them on afterwards.
engine::Image* Rounded(engine::GameObject* object, float radius, std::string_view colorKey) {
    auto* image = object->AddComponent<engine::Image>();
    // Room for two corners plus a small straight middle, which slicing stretches while the corners
    // keep their shape. A radius of 28 gives 64 pixels; 16.8 gives 41.6, cut to 41.
    const int pixels = static_cast<int>(radius * 2 + 8);
    auto sprite = engine::SpriteFactory::RoundedRect(pixels, pixels, radius, engine::Color::White());
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    GameUiKit::Themed(image, colorKey);
    return image;
}

// A small bag: a rounded body under a knotted neck.
void DrawBag(engine::GameObject* parent, float side) {
    auto* icon = GameUiKit::Child("Icon", parent);
    // With a side of 56 the centre lies 56 from the left edge, so the icon spans 28 to 84 and ends
    // 20 before the button's label, which starts at 104.
    Place(icon, {0, 0.5f}, kCentre, {side / 2 + 28, 0}, {side, side});
    auto* body = GameUiKit::Child("Body", icon);
    // In parts of the side, the body reaches from -0.5 to 0.22 and the neck from 0.22 to 0.44. The
    // two meet exactly, so changing one offset or height means adjusting the other.
    Place(body, kCentre, kCentre, {0, -side * 0.14f}, {side, side * 0.72f});
    Rounded(body, side * 0.3f, "MainColor");
    auto* neck = GameUiKit::Child("Neck", icon);
    Place(neck, kCentre, kCentre, {0, side * 0.33f}, {side * 0.44f, side * 0.22f});
    Rounded(neck, side * 0.1f, "MainColor");
}

engine::GameObject* BuildBagButton() {
    auto* root = GameUiKit::Child(TileBagTemplates::BagButton, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({400, 112});
    auto* back = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(back);
    // The radius is half the height of 112, which makes both ends full half circles.
    auto* backImage = Rounded(back, 56, "Background2");
    backImage->SetRaycastTarget(true);
    DrawBag(root, 56);
    auto* text = GameUiKit::Child("Label", root);
    GameUiKit::Stretch(text)->SetOffsetMin({104, 8});
    GameUiKit::Rect(text)->SetOffsetMax({-28, -8});
    auto* label = GameUiKit::MakeLabel(text, 38, true, engine::TextAlignment::Center, "Label");
    // The text stays on one line, and a long one shrinks from 38 down to 24 instead of wrapping.
    // The insets leave it 400 - 104 - 28 = 268 of width.
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(24);
    label->SetFontSizeMax(38);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(backImage);
    button->SetColors(GameUiKit::PressTint());
    auto* bag = root->AddComponent<BagRemainingTiles>();
    bag->_label = label;
    bag->_button = button;
    root->SetActive(true);
    return root;
}

// The extra ZellButton goes on the same object as the round button, because the view collects its
// close buttons by that type.
ZellButton* CloseButton(engine::GameObject* card) {
    return GameUiKit::RoundCloseButton(card, 96, {-64, -64})->gameObject()->AddComponent<ZellButton>();
}

NumberInBag* BuildCell(engine::GameObject* parent, int number, engine::Vector2 at) {
    auto* cell = GameUiKit::Child("Number" + std::to_string(number), parent);
    Place(cell, kCentre, kCentre, at, {kCellWidth, kCellHeight});
    // The group sits on the whole cell, so its alpha dims the count along with the tile.
    auto* group = cell->AddComponent<engine::CanvasGroup>();
    auto* tile = GameUiKit::Child("Tile", cell);
    // In a cell reaching from -105 to 105 the tile spans -49 to 101 and the count below it -105 to
    // -53, so they stay 4 apart.
    Place(tile, kCentre, kCentre, {0, 26}, {150, 150});
    Rounded(tile, 28, "Background2");
    auto* numberObject = GameUiKit::Child("Number", tile);
    GameUiKit::Stretch(numberObject);
    auto* numberLabel = GameUiKit::MakeLabel(numberObject, 88, true, engine::TextAlignment::Center, "Label");
    numberLabel->SetEnableWordWrapping(false);
    auto* countObject = GameUiKit::Child("Count", cell);
    Place(countObject, kCentre, kCentre, {0, -kCellHeight / 2 + 26}, {kCellWidth, 52});
    auto* countLabel = GameUiKit::MakeLabel(countObject, 40, false, engine::TextAlignment::Center, "Label2");
    countLabel->SetEnableWordWrapping(false);
    auto* component = cell->AddComponent<NumberInBag>();
    component->_numberLabel = numberLabel;
    component->_numbersCountLabel = countLabel;
    component->_numberTileCanvasGroup = group;
    return component;
}

// The flag changes nothing but the root's name; phone and tablet share one layout.
engine::GameObject* BuildPopup(bool tablet) {
    auto* root = GameUiKit::Child(tablet ? TileBagTemplates::ViewTablet : TileBagTemplates::ViewPhone, nullptr);
    root->SetActive(false);
    auto* screen = GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();
    auto* view = root->AddComponent<TileBagPopupView>();
    view->_screenTransform = screen;

    // The dimming layer takes every touch outside the card and closes the popup.
    auto* blackout = GameUiKit::Child("Blackout", root);
    GameUiKit::Stretch(blackout);
    auto* dim = blackout->AddComponent<engine::Image>();
    GameUiKit::Themed(dim, "modal_blackout_full");
    auto* blackoutButton = blackout->AddComponent<engine::Button>();
    blackoutButton->SetTargetGraphic(dim);
    // No press effect, or the whole dimmed screen would flash when tapped.
    blackoutButton->SetTransition(engine::Selectable::Transition::None);
    view->_closeButtons.emplace_back(blackout->AddComponent<ZellButton>());

    auto* card = GameUiKit::Child("Content", root);
    view->_contentTransform = Place(card, kCentre, kCentre, {0, 0}, {kCardWidth, kCardHeight});
    // The card takes touches itself, so a tap on its bare surface does not fall through to the
    // blackout and close the popup.
    Rounded(card, 48, "popup_background")->SetRaycastTarget(true);
    // Keeps the width the view fits to equal to the width the card is built with when kCardWidth
    // changes.
    view->_targetWidth = kCardWidth;
    view->_minHorizontalPadding = 40;

    auto* title = GameUiKit::Child("Title", card);
    auto* titleRect = GameUiKit::Rect(title);
    titleRect->SetAnchorMin({0, 1});
    titleRect->SetAnchorMax({1, 1});
    // The anchors span the card's width, so this is a difference: 920 - 272 = 648, with 136 free
    // on both sides. The title narrows with the card.
    titleRect->SetSizeDelta({-2 * 136.0f, 80});
    titleRect->SetAnchoredPosition({0, -84});
    auto* titleLabel = GameUiKit::MakeLabel(title, 56, true, engine::TextAlignment::Center, "Label");
    titleLabel->SetEnableWordWrapping(false);
    titleLabel->SetEnableAutoSizing(true);
    titleLabel->SetFontSizeMin(36);
    titleLabel->SetFontSizeMax(56);
    title->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("game_screen_tile_bag_popup_title");
    view->_closeButtons.emplace_back(CloseButton(card));

    auto* numbers = GameUiKit::Child("Numbers", card);
    Place(numbers, kCentre, kCentre, {0, 20}, {kCardWidth, 3 * kRowStep});
    for (int number = 1; number <= 9; ++number) {
        // Numbers run left to right from the top row. 6 gives column 2, row 1 and lands at (280,
        // 0); 7 gives column 0, row 2 and lands at (-280, -240).
        const int column = (number - 1) % 3, row = (number - 1) / 3;
        NumberInBag* cell = BuildCell(
            numbers, number, {static_cast<float>(column - 1) * kColumnStep, static_cast<float>(1 - row) * kRowStep});
        view->_numberTiles.emplace_back(cell);
        // The left list gets 1, 4 and 7, the right one 3, 6 and 9. The middle column is in
        // neither, as it already stands at the centre the sides close up towards.
        if (column == 0) view->_leftSideNumbersTransforms.emplace_back(engine::RectTransform::Of(cell->transform()));
        if (column == 2) view->_rightSideNumbersTransforms.emplace_back(engine::RectTransform::Of(cell->transform()));
    }

    auto* total = GameUiKit::Child("Total", card);
    auto* totalRect = GameUiKit::Rect(total);
    totalRect->SetAnchorMin({0, 0});
    totalRect->SetAnchorMax({1, 0});
    // Stretched like the title: 920 - 112 = 808 wide, with 56 free on both sides.
    totalRect->SetSizeDelta({-2 * 56.0f, 64});
    totalRect->SetAnchoredPosition({0, 96});
    auto* totalLabel = GameUiKit::MakeLabel(total, 42, false, engine::TextAlignment::Center, "Label2");
    totalLabel->SetEnableWordWrapping(false);
    totalLabel->SetEnableAutoSizing(true);
    totalLabel->SetFontSizeMin(28);
    totalLabel->SetFontSizeMax(42);
    view->_remainingTilesCountLabel = totalLabel;

    root->SetActive(true);
    return root;
}

}  // namespace

void TileBagTemplates::RegisterBagButton() {
    // Passes the builder, not a built button, so registering creates no objects.
    engine::Resources::RegisterTemplate(BagButton, [] { return BuildBagButton(); });
}

// The names given here are the ones BuildPopup puts on its roots, so both places use the same
// constants.
void TileBagTemplates::Register(ui::UiSceneSettings& settings) {
    GameUiKit::Register();
    RegisterBagButton();
    ui::RegisterWindow<TileBagPopupView>(settings, {.phone = [] { return BuildPopup(false); },
                                                    .tablet = [] { return BuildPopup(true); },
                                                    .phoneName = ViewPhone,
                                                    .tabletName = ViewTablet});
}

}  // namespace game
