/*
 * Builds in code the object trees that the window and its tiles are spawned from, and registers
 * each builder under its template name. The builders share one order: create an inactive root, add
 * parts and components, store references to them in the control's or view's fields, and activate
 * the root last. Texts, sprites and final heights of the tiles are not set here, as they come from
 * the element's settings when the tile is initialized and shown. Several distances have to agree
 * between builders and with the default sizes in the tile classes.
 */
#include "modules/uielements/UI/MeWindow/MeWindowTemplates.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Mask.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/UI/Gradients/ZellLinearGradient.hpp"
#include "modules/uielements/UI/MeWindow/MeWindow.hpp"

namespace uielements {

namespace {

using namespace template_parts;

using Key = UiElementsThemeColorKey;

// For colours that depend on the theme alone. Tile backgrounds and titles also depend on the
// selection, so their control paints them instead.
void Themed(engine::Graphic* graphic, Key key) {
    graphic->gameObject()->AddComponent<themes::ThemedColorCommon>(std::string(ToString(key)), true, graphic);
}

// Raycasts are off unless asked for, so that decoration does not catch touches meant for what lies
// under it.
engine::Image* PlainImage(engine::GameObject* object, Key key, bool raycast = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(raycast);
    Themed(image, key);
    return image;
}

engine::Label* MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment) {
    return PlainLabel(object, size, bold, alignment, true);
}

// The field sits on the label's own object. Hiding the field for an empty key therefore hides the
// label too, and the big button can read the label's active flag to learn whether there is a
// subtitle.
localization::LocalizedLabelTextField* Localized(engine::Label* label, localization::ProjectFontStyle style) {
    auto* field = label->gameObject()->AddComponent<localization::LocalizedLabelTextField>();
    field->FontStyle = style;
    return field;
}

// In layout units. The sprites below draw the corner at twice this size, 24 pixels, and are shown
// at half scale.
constexpr float kCorner = 12;

// A card's top: a rounded rectangle cut below its corners, so its bottom edge is square.
std::shared_ptr<engine::Sprite> TopRoundedSprite() {
    // Built on the first call and shared by every later one.
    static std::shared_ptr<engine::Sprite> sprite = [] {
        const int side = 64;
        // The source is 64 wide and 128 high. The cut below takes the 64 rows from 64 up, while
        // the lower corners end at row 24, so none of their curve gets in.
        auto whole = engine::SpriteFactory::RoundedRect(side, side * 2, kCorner * 2, engine::Color::White());
        // The 24 pixel corner plus 2 more, so that slicing never stretches the curve. Left and
        // right take 52 of the 64 pixels, leaving 12 to stretch; the square bottom needs a border
        // of only 1.
        const float edge = kCorner * 2 + 2;
        return engine::Sprite::Create(whole->texture(),
                                      engine::Rect{0, static_cast<float>(side), side * 1.0f, side * 1.0f}, {0.5f, 0.5f},
                                      200, {edge, 1, edge, edge});
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> RoundedSprite(float radius) {
    // Two corners of radius * 2 pixels and 8 pixels between them to stretch: radius 12 gives 56
    // with corners of 24, radius 7 gives 36 with corners of 14.
    const int side = static_cast<int>(radius * 4 + 8);
    auto sprite = engine::SpriteFactory::RoundedRect(side, side, radius * 2, engine::Color::White());
    // Drawn at half its pixels, so the corners stay smooth on a scaled canvas.
    return engine::Sprite::Create(sprite->texture(), 200, sprite->border());
}

void AddButton(engine::GameObject* object, MeWindowControlButton* control, engine::Image* background) {
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // The control colours the background itself for the selected and deselected states; a tint
    // from the button would compete with that.
    button->SetTransition(engine::Selectable::Transition::None);
    control->_button = button;
    control->_backgroundImage = background;
}

// A rounded square at the tile's left edge with an icon centred in it.
struct IconParts {
    engine::Image* back;
    engine::Image* icon;
};
IconParts AddIcon(engine::GameObject* root, float side, engine::Vector2 position, float radius, float iconSide) {
    auto* iconBack = Child("IconBack", root);
    auto* iconBackRect = Rect(iconBack);
    iconBackRect->SetAnchorMin({0, 0.5f});
    iconBackRect->SetAnchorMax({0, 0.5f});
    iconBackRect->SetSizeDelta({side, side});
    // The anchor is the middle of the tile's left edge, so the position's x is the margin plus
    // half the side.
    iconBackRect->SetAnchoredPosition(position);
    auto* iconBackImage = iconBack->AddComponent<engine::Image>();
    iconBackImage->SetSprite(RoundedSprite(radius));
    // No colour is set here: the default tile takes it from the settings, and the big tile gets a
    // gradient.
    iconBackImage->SetType(engine::Image::Type::Sliced);
    iconBackImage->SetRaycastTarget(false);
    auto* icon = Child("Icon", iconBack);
    Rect(icon)->SetSizeDelta({iconSide, iconSide});
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    return {iconBackImage, iconImage};
}

// The ">" at the tile's right edge.
engine::GameObject* AddChevron(engine::GameObject* root, engine::Vector2 position) {
    auto* chevron = Child("Chevron", root);
    auto* chevronRect = Rect(chevron);
    // Both anchors lie on the middle of the right edge, so callers pass a negative x and the
    // chevron follows the edge when the tile's width changes.
    chevronRect->SetAnchorMin({1, 0.5f});
    chevronRect->SetAnchorMax({1, 0.5f});
    chevronRect->SetSizeDelta({20, 24});
    chevronRect->SetAnchoredPosition(position);
    auto* chevronLabel = MakeLabel(chevron, 22, true, engine::TextAlignment::Center);
    chevronLabel->SetText(">");
    Themed(chevronLabel, Key::me_window_button_chevron);
    return chevron;
}

engine::GameObject* BuildDefaultButton() {
    auto* root = Child(MeWindowTemplates::DefaultButton, nullptr);
    // Kept inactive until the end, so that no component starts work while its references are still
    // empty.
    root->SetActive(false);
    // The same 44 as the control's default _minButtonHeight.
    Band(root, true, 0, 44);
    auto* control = root->AddComponent<MeWindowControlDefaultButton>();
    control->_rectTransform = Rect(root);

    auto* background = Child("Background", root);
    Stretch(background);
    auto* backgroundImage = background->AddComponent<engine::Image>();
    // The sprite is left open, because the control picks it by the tile's place in its group.
    backgroundImage->SetType(engine::Image::Type::Sliced);
    AddButton(root, control, backgroundImage);

    // 16 of margin plus half of 30, so the square covers 16 to 46 and the title can start at 60.
    const IconParts icon = AddIcon(root, 30, {16 + 15, 0}, 7, 18);

    auto* title = Child("Title", root);
    auto* titleRect = Rect(title);
    titleRect->SetAnchorMin({0, 0.5f});
    titleRect->SetAnchorMax({1, 0.5f});
    // The separator line's stroke in BuildEmptySpace also starts at 60; change both together or
    // the line no longer begins under the titles.
    titleRect->SetOffsetMin({60, -11});
    // Ends before the chevron, which is 20 wide around -22 and so reaches in to -32. The height of
    // 22 is only a start, as the control sets the measured one.
    titleRect->SetOffsetMax({-36, 11});
    auto* titleLabel = MakeLabel(title, 17, false, engine::TextAlignment::Left);
    control->_titleText = Localized(titleLabel, localization::ProjectFontStyle::BodyDefault);
    control->_titleTextLabel = titleLabel;

    auto* chevron = AddChevron(root, {-22, 0});

    control->_icon = icon.icon;
    control->_iconBack = icon.back;
    control->_firstElementSprite = TopRoundedSprite();
    control->_middleElementSprite = engine::Sprite::White();
    control->_oneElementSprite = RoundedSprite(kCorner);
    control->_chevron = chevron;
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildBigButton() {
    auto* root = Child(MeWindowTemplates::BigButton, nullptr);
    root->SetActive(false);
    Band(root, true, 0, 82);
    auto* control = root->AddComponent<MeWindowControlBigButton>();
    control->_rectTransform = Rect(root);

    // The card keeps clear of its neighbours: the tile's height includes a small gap below.
    auto* background = Child("Background", root);
    auto* backgroundRect = Stretch(background);
    // The bottom 6 units stay empty, which moves the card's centre 3 above the tile's. The icon,
    // the texts and the chevron use a y of 3 for this reason, so a new gap needs a new y of half
    // its size.
    backgroundRect->SetOffsetMin({0, 6});
    auto* backgroundImage = background->AddComponent<engine::Image>();
    backgroundImage->SetSprite(RoundedSprite(kCorner));
    backgroundImage->SetType(engine::Image::Type::Sliced);
    AddButton(root, control, backgroundImage);

    // 16 of margin plus half of 50 puts the square at 16 to 66; the texts begin another 16
    // further, at 82.
    const IconParts icon = AddIcon(root, 50, {16 + 25, 3}, 12, 28);
    // The icon's square runs from the element accent to its soft background, at an angle.
    auto gradient = std::make_shared<ZellThemedLinearGradientDataAsset>();
    gradient->Data.SetAngle(-45);
    // The points name theme keys rather than fixed colours, so the gradient is tied to the theme.
    gradient->Data.SetThemePoints({{0, std::string(ToString(Key::main_color))},
                                   {1, std::string(ToString(Key::me_window_big_button_icon_background))}});
    // The gradient colours the square, so the big tile, unlike the default one, does not apply the
    // settings' SpriteBackColor.
    icon.back->gameObject()->AddComponent<ZellThemedLinearGradientAssetBased>(gradient, false);

    auto* container = Child("Texts", root);
    auto* containerRect = Rect(container);
    containerRect->SetAnchorMin({0, 0.5f});
    containerRect->SetAnchorMax({1, 0.5f});
    containerRect->SetOffsetMin({82, -20});
    // -52 is the phone's inset; ConfigureTextWidth sets the one for the device when the tile is
    // initialized.
    containerRect->SetOffsetMax({-52, 20});
    // Only y is to change. The unequal side offsets have already moved the container off the
    // middle, so x is read back and kept.
    containerRect->SetAnchoredPosition({containerRect->anchoredPosition().x, 3});

    auto* title = Child("Title", container);
    Band(title, true, 0, 22);
    auto* titleLabel = MakeLabel(title, 17, true, engine::TextAlignment::TopLeft);
    control->_titleText = Localized(titleLabel, localization::ProjectFontStyle::BodyBlack);
    control->_titleTextLabel = titleLabel;

    auto* subtitle = Child("Subtitle", container);
    // The title hangs from the container's top and this stands on its bottom, so the gap between
    // them is whatever the container has to spare. At a height of 48, with texts of 22 and 18,
    // that is 8.
    Span(subtitle, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 18});
    auto* subtitleLabel = MakeLabel(subtitle, 14, false, engine::TextAlignment::TopLeft);
    Themed(subtitleLabel, Key::me_window_button_subtitle);
    control->_subtitleText = Localized(subtitleLabel, localization::ProjectFontStyle::BodyDefault);
    control->_subtitleTextLabel = subtitleLabel;

    auto* chevron = AddChevron(root, {-24, 3});

    auto* badge = Child("Badge", root);
    badge->SetActive(false);
    control->_textContainer = containerRect;
    control->_icon = icon.icon;
    control->_chevron = chevron;
    control->_badge = badge;
    root->SetActive(true);
    return root;
}

// Spaces and separator lines share one control class; only the drawn parts and the starting height
// differ.
engine::GameObject* BuildEmptySpace(bool line) {
    auto* root = Child(line ? MeWindowTemplates::Line : MeWindowTemplates::EmptySpace, nullptr);
    root->SetActive(false);
    Band(root, true, 0, line ? 1 : 16);
    auto* control = root->AddComponent<MeWindowControlEmptySpace>();
    control->_rectTransform = Rect(root);
    if (line) {
        // The card's colour behind the line, so the card stays whole; the line starts at the titles.
        PlainImage(root, Key::me_window_button_background);
        auto* stroke = Child("Stroke", root);
        // Starts where the default button's title does.
        Stretch(stroke)->SetOffsetMin({60, 0});
        PlainImage(stroke, Key::me_window_horizontal_separator);
    }
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildView(bool tablet) {
    auto* root = Child(tablet ? MeWindowTemplates::ViewTablet : MeWindowTemplates::ViewPhone, nullptr);
    root->SetActive(false);
    auto* rootRect = Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    PlainImage(root, Key::me_window_background);

    // The tile column: a scroll view whose list holds the tiles.
    auto* controls = Child("Controls", root);
    auto* controlsRect = Stretch(controls);
    auto* scroll = controls->AddComponent<engine::ScrollRect>();
    // The column scrolls vertically only.
    scroll->SetHorizontal(false);
    auto* viewport = Child("Viewport", controls);
    auto* viewportRect = Stretch(viewport);
    viewportRect->SetOffsetMax({0, -20});  // air above the first tile
    viewport->AddComponent<engine::RectMask>();
    auto* list = Child("List", viewport);
    auto* listRect = Band(list, true, 0, 0);
    scroll->SetViewport(viewportRect);
    scroll->SetContent(listRect);

    // The content column; on phones it slides over the tiles, so it has its own background.
    auto* content = Child("Content", root);
    auto* contentRect = Stretch(content);
    // Takes raycasts, unlike the other plain images here, so a touch on the content does not go
    // through to the tiles beneath it.
    PlainImage(content, Key::me_window_background, true);
    auto* separatorV = Child("VerticalSeparator", content);
    Span(separatorV, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1, 0});
    PlainImage(separatorV, Key::me_window_vertical_separator);

    // Used for the header's height and again for the top inset of the inner content, so the two
    // always meet.
    constexpr float kHeader = 52;
    auto* header = Child("Header", content);
    Band(header, true, 0, kHeader);
    auto* back = Child("Back", header);
    auto* backRect = Rect(back);
    backRect->SetAnchorMin({0, 0.5f});
    backRect->SetAnchorMax({0, 0.5f});
    backRect->SetSizeDelta({36, 36});
    // 16 of margin plus half of 36: the button covers 16 to 52 and stays clear of the title, which
    // starts at 64.
    backRect->SetAnchoredPosition({16 + 18, 0});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetSprite(engine::SpriteFactory::Circle(64, engine::Color::White()));
    Themed(backImage, Key::me_window_back_button_background);
    auto* backButton = back->AddComponent<engine::Button>();
    backButton->SetTargetGraphic(backImage);
    auto* arrow = Child("Arrow", back);
    Stretch(arrow);
    auto* arrowLabel = MakeLabel(arrow, 20, true, engine::TextAlignment::Center);
    arrowLabel->SetText("<");
    Themed(arrowLabel, Key::me_window_title_text);
    auto* title = Child("Title", header);
    // The title is inset by 64 on both sides, although the button is only on the left, so that it
    // stays centred in the header.
    Stretch(title)->SetOffsetMin({64, 0});
    Rect(title)->SetOffsetMax({-64, 0});
    auto* titleLabel = MakeLabel(title, 20, true, engine::TextAlignment::Center);
    Themed(titleLabel, Key::me_window_title_text);
    auto* titleField = Localized(titleLabel, localization::ProjectFontStyle::Title2Bold);
    auto* headerSeparator = Child("Separator", header);
    Span(headerSeparator, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 1});
    PlainImage(headerSeparator, Key::me_window_horizontal_separator);
    auto* inner = Child("Inner", content);
    auto* innerRect = Stretch(inner);
    // The screens' content goes in here, below the header, so it never lies under the back button
    // or the title.
    innerRect->SetOffsetMax({0, -kHeader});

    // Later children are drawn over earlier ones, so the order matters: content over the tiles,
    // then the tab bar, the toast, and the fade over everything.
    auto* tabBarContainer = Child("TabBar", root);
    auto* tabBarRect = Span(tabBarContainer, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 56});

    auto* toastParent = Child("Toast", root);
    Band(toastParent, true, 0, 120);

    auto* fade = Child("Fade", root);
    auto* fadeRect = Stretch(fade);
    // With the pivot on the top edge, a change of height moves the lower edge and leaves the top
    // in place.
    fadeRect->SetPivot({0.5f, 1});
    auto* fadeImage = fade->AddComponent<engine::Image>();
    Themed(fadeImage, Key::me_window_background);
    // It is stretched over the whole window, so it has to start hidden or it would cover
    // everything.
    fade->SetActive(false);

    // The configurator and the view below refer to the same objects under different field names;
    // listRect, for one, is the tile parent in both. Replace such an object in both places.
    auto* configurator = root->AddComponent<MeWindowLayoutConfigurator>();
    configurator->_controlsRectTransform = controlsRect;
    configurator->_innerControlsParent = listRect;
    configurator->_controlsViewport = viewportRect;
    configurator->_controlsScrollRect = scroll;
    configurator->_verticalSeparator = separatorV;
    configurator->_contentRectTransform = contentRect;
    configurator->_innerContentParent = innerRect;
    configurator->_fadeImageRect = fadeRect;
    configurator->_fullRect = rootRect;

    auto* view = root->AddComponent<MeWindowView>();
    view->_canvas = canvas;
    view->_tabBarContainer = tabBarRect;
    view->_layoutConfigurator = configurator;
    view->_fadeImage = fadeImage;
    view->_toastParent = Rect(toastParent);
    view->_controlsParent = listRect;
    view->_controlsParentRoot = controlsRect;
    // The same margin as the 16 before the icons and the back button.
    view->_controlsLeftPadding = 16;
    view->_controlsRightPadding = 16;
    view->_contentParent = innerRect;
    view->_contentParentRoot = contentRect;
    view->_contentHeaderTextField = titleField;
    view->_contentBackButton = backButton;
    view->_contentHeaderSeparator = headerSeparator;
    root->SetActive(true);
    return root;
}

}  // namespace

void MeWindowTemplates::Register(ui::UiSceneSettings& settings) {
    // The names passed here are the constants that BuildView gives its root objects, so the phone
    // and tablet builders must stay paired with their names.
    ui::RegisterWindow<MeWindowView>(settings, {.phone = [] { return BuildView(false); },
                                                .tablet = [] { return BuildView(true); },
                                                .phoneName = ViewPhone,
                                                .tabletName = ViewTablet});
    // Settings refer to tiles by template name, so registration has to come before the first tile
    // is spawned. The functions are handed over rather than finished objects.
    engine::Resources::RegisterTemplate(DefaultButton, [] { return BuildDefaultButton(); });
    engine::Resources::RegisterTemplate(BigButton, [] { return BuildBigButton(); });
    engine::Resources::RegisterTemplate(EmptySpace, [] { return BuildEmptySpace(false); });
    // The same builder as for the empty space; true adds the card's colour and the stroke.
    engine::Resources::RegisterTemplate(Line, [] { return BuildEmptySpace(true); });
}

}  // namespace uielements
