/*
 * Builds the kit's controls in code and registers one builder per template name, so that screens
 * can instantiate them through engine::Resources. Each builder creates a parentless root, switches
 * it off, adds children and components, fills in their references and only then switches it on, so
 * that Awake meets a complete object. The settings rows share BuildRowBase, and the toggle row
 * instantiates the Toggle template inside itself. The public helpers at the end serve both these
 * builders and the screens' own.
 */
#include "game/UI/Elements/GameUiKit.hpp"

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "game/UI/Elements/TextFitter.hpp"
#include "game/UI/Elements/ZellToggleBase.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace game {

namespace {

constexpr float kTitleSize = 44;
constexpr float kButtonHeight = 144;

// A pill: a rounded rectangle whose corners are half its height at the given size.
std::shared_ptr<engine::Sprite> Pill(int height) {
    const float radius = static_cast<float>(height) / 2;
    // The texture is twice as wide as high, which leaves a flat middle for slicing to stretch. For
    // a height of 60 it is 120 by 60 with borders of 30, so the middle is 60 wide and the round
    // ends keep their shape at any greater width.
    auto sprite = engine::SpriteFactory::RoundedRect(height * 2, height, radius, engine::Color::White());
    return engine::Sprite::Create(sprite->texture(), 100, {radius, radius, radius, radius});
}

// The background and text arguments are theme colour keys, not a picture and a caption; the
// caption is left for the user of the template to set.
engine::GameObject* BuildButton(const char* name, std::string_view background, std::string_view text) {
    auto* root = GameUiKit::Child(name, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({640, kButtonHeight});
    auto* back = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(back);
    auto* image = GameUiKit::RoundedImage(back, ButtonRounding::Around, background);
    // RoundedImage switches raycasts off, so they are switched on again here; the button needs a
    // graphic that can be hit.
    image->SetRaycastTarget(true);
    auto* title = GameUiKit::Child("Title", root);
    // Insets of 56 on both sides leave the title 528 of the button's 640 units, clear of the
    // rounded ends.
    GameUiKit::Stretch(title)->SetOffsetMin({56, 0});
    GameUiKit::Rect(title)->SetOffsetMax({-56, 0});
    auto* label = GameUiKit::MakeLabel(title, 48, true, engine::TextAlignment::Center, text);
    label->SetFontSizeMin(30);
    label->SetFontSizeMax(48);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->SetColors(GameUiKit::PressTint());
    auto* extended = root->AddComponent<ExtendedZellButton>();
    // ExtendedZellButton gets the same image that the engine button tints, so the background
    // colour and the press tint meet on one graphic.
    extended->_background = image;
    extended->_labelText = label;
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildToggle() {
    auto* root = GameUiKit::Child(GameUiKit::Toggle, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({153, 93});
    auto* back = GameUiKit::Child("Back", root);
    GameUiKit::Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetSprite(Pill(93));
    backImage->SetType(engine::Image::Type::Sliced);
    // The handle: a white disc over its soft shadow, resting 30 to either side of the middle.
    auto* handle = GameUiKit::Child("Handle", root);
    auto* handleRect = GameUiKit::Rect(handle);
    handleRect->SetSizeDelta({87, 87});
    // The handle spans -73.5 to 13.5 and the track begins at -76.5, which leaves a gap of 3, the
    // same as above and below it (93 against 87). Changing either size means working out this
    // offset again.
    handleRect->SetAnchoredPosition({-30, 0});
    auto* shadowImage = handle->AddComponent<engine::Image>();
    shadowImage->SetSprite(engine::SpriteFactory::Circle(96, engine::Color::White()));
    shadowImage->SetColor(engine::Color::Rgba(0, 0, 0, 26));
    // Neither handle image takes raycasts, so a press on the handle is not held back from the
    // track beneath.
    shadowImage->SetRaycastTarget(false);
    auto* disc = GameUiKit::Child("Disc", handle);
    GameUiKit::Rect(disc)->SetSizeDelta({81, 81});
    // The disc is 6 smaller than the shadow and raised by 2, so the shadow shows 5 units below it
    // but only 1 above.
    GameUiKit::Rect(disc)->SetAnchoredPosition({0, 2});
    auto* discImage = disc->AddComponent<engine::Image>();
    discImage->SetSprite(engine::SpriteFactory::Circle(96, engine::Color::White()));
    discImage->SetRaycastTarget(false);
    auto* toggle = root->AddComponent<ZellToggleThemed>();
    toggle->EnabledStateColorKey = "ZellGreen";
    toggle->DisabledStateColorKey = "ZellGray4";
    toggle->Back = backImage;
    // This is the shadow's image, but the disc is a child of the same object, so moving the handle
    // moves both.
    toggle->Handle = shadowImage;
    root->SetActive(true);
    toggle->SetStartValue(false);
    return root;
}

engine::GameObject* BuildBadge() {
    auto* root = GameUiKit::Child(GameUiKit::Badge, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({60, 60});
    auto* back = root->AddComponent<engine::Image>();
    back->SetSprite(Pill(60));
    back->SetType(engine::Image::Type::Sliced);
    back->SetRaycastTarget(false);
    GameUiKit::Themed(back, "ZellRed");
    // As wide as its number, and never narrower than round.
    auto* layout = root->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetPadding({16, 16, 0, 0});
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    auto* fitter = root->AddComponent<engine::ContentSizeFitter>();
    // Only the width is fitted; the height stays at the 60 set above, which the sprite's corners
    // rely on.
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* text = GameUiKit::Child("Count", root);
    auto* label = GameUiKit::MakeLabel(text, 36, true, engine::TextAlignment::Center, "CalloutText");
    // On a single line the preferred width grows with the digits, and the layout group and fitter
    // pass that growth on to the badge.
    label->SetEnableWordWrapping(false);
    auto* element = text->AddComponent<engine::LayoutElement>();
    // 28 plus the paddings of 16 and 16 makes 60, equal to the height, so a single narrow digit
    // still gives a circle.
    element->SetMinWidth(28);
    auto* badge = root->AddComponent<CounterBadge>();
    // Has to be set before the root is switched on: CounterBadge::Awake reads it and hides the
    // badge while the text is empty.
    badge->_text = label;
    root->SetActive(true);
    return root;
}

// What every row shares: a title that wraps and grows the row, and a divider at its foot.
template <class Row>
Row* BuildRowBase(engine::GameObject* root, float rightReserve) {
    // Expects an inactive root, because the components below receive their references only after
    // they are added. The caller switches the root on once its own parts are in place.
    auto* rect = GameUiKit::Rect(root);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    // With the pivot on the top edge a row that gets taller grows downwards, and its top stays
    // where the block placed it.
    rect->SetPivot({0.5f, 1});
    // The anchors span the parent's width, so a width delta of 0 means exactly as wide as the
    // parent.
    rect->SetSizeDelta({0, GameUiKit::kRowHeight});
    auto* title = GameUiKit::Child("Title", root);
    auto* titleRect = GameUiKit::Rect(title);
    titleRect->SetAnchorMin({0, 0.5f});
    titleRect->SetAnchorMax({1, 0.5f});
    titleRect->SetOffsetMin({GameUiKit::kRowInset, -26});
    // rightReserve keeps the title off the control at the right. A toggle row reserves 240, of
    // which the inset and the switch take 48 + 153 = 201, leaving a gap of 39.
    titleRect->SetOffsetMax({-rightReserve, 26});
    auto* label = GameUiKit::MakeLabel(title, kTitleSize, false, engine::TextAlignment::Left, "Label");
    auto* fitter = title->AddComponent<TextFitter>();
    fitter->_text = label;
    // Vertical mode keeps the title's width and sets its height to that of the wrapped text.
    fitter->_fitMode = FitMode::Vertical;
    auto* container = root->AddComponent<TextFitContainer>();
    // The container follows the fitter: when the title has been measured, the fitter's event makes
    // the container resize the row.
    container->_listener = fitter;
    container->_verticalDependency = true;
    // The lower limit of the row's height: a short title leaves the row at 132, and only a taller
    // one makes it grow.
    container->_minHeight = GameUiKit::kRowHeight;
    container->_containerSettings = {38, 38, 0, 0};
    auto* divider = GameUiKit::Child("Divider", root);
    auto* dividerRect = GameUiKit::Rect(divider);
    dividerRect->SetAnchorMin({0, 0});
    dividerRect->SetAnchorMax({1, 0});
    dividerRect->SetPivot({0.5f, 0});
    // The line starts level with the title but runs to the row's right edge; the offsets make it 2
    // units high.
    dividerRect->SetOffsetMin({GameUiKit::kRowInset, 0});
    dividerRect->SetOffsetMax({0, 2});
    auto* line = divider->AddComponent<engine::Image>();
    line->SetRaycastTarget(false);
    GameUiKit::Themed(line, "Separator");
    auto* row = root->template AddComponent<Row>();
    // SettingsMenuItem exposes these to the block that stacks the rows: the rectangle to place,
    // the container that reports height changes and the divider to show or hide.
    row->_itemTransform = rect;
    row->_textContainer = container;
    row->_separatorObject = divider;
    return row;
}

engine::GameObject* BuildButtonRow() {
    auto* root = GameUiKit::Child(GameUiKit::ButtonRow, nullptr);
    root->SetActive(false);
    // The press highlight fills the row; the button tints it in only while pressed.
    auto* highlight = GameUiKit::Child("Highlight", root);
    // Created before the title and the divider, so that as the earlier sibling it is drawn beneath
    // them.
    GameUiKit::Stretch(highlight);
    auto* highlightImage = highlight->AddComponent<engine::Image>();
    GameUiKit::Themed(highlightImage, "ZellGray5");
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(highlightImage);
    engine::ColorBlock colors;
    // The tint multiplies the image's colour, so zero alpha hides the highlight altogether, while
    // the opaque white for the pressed state shows the theme colour unchanged.
    colors.normalColor = engine::Color::Rgba(255, 255, 255, 0);
    colors.highlightedColor = engine::Color::Rgba(255, 255, 255, 0);
    colors.selectedColor = engine::Color::Rgba(255, 255, 255, 0);
    colors.pressedColor = engine::Color::White();
    colors.disabledColor = engine::Color::Rgba(255, 255, 255, 0);
    colors.fadeDuration = 0.08f;
    button->SetColors(colors);
    auto* row = BuildRowBase<ButtonMenuItem>(root, 110);
    auto* chevron = GameUiKit::Child("Chevron", root);
    auto* chevronRect = GameUiKit::Rect(chevron);
    chevronRect->SetAnchorMin({1, 0.5f});
    chevronRect->SetAnchorMax({1, 0.5f});
    chevronRect->SetSizeDelta({40, 72});
    // The position is that of the chevron's centre: half its width of 40 is added to the inset, so
    // its right edge lies 48 from the row's edge.
    chevronRect->SetAnchoredPosition({-GameUiKit::kRowInset - 20, 0});
    auto* chevronLabel = GameUiKit::MakeLabel(chevron, 56, false, engine::TextAlignment::Center, "ZellGray2");
    chevronLabel->SetText("›");
    row->_button = root->AddComponent<ZellButton>();
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildToggleRow() {
    auto* root = GameUiKit::Child(GameUiKit::ToggleRow, nullptr);
    root->SetActive(false);
    auto* row = BuildRowBase<ToggleMenuItem>(root, 240);
    // Looked up by name, so Register must have added the Toggle template before a toggle row is
    // built.
    auto* toggle = engine::Resources::Instantiate(GameUiKit::Toggle, root);
    auto* toggleRect = GameUiKit::Rect(toggle);
    toggleRect->SetAnchorMin({1, 0.5f});
    toggleRect->SetAnchorMax({1, 0.5f});
    // Half the switch's width of 153 is added to the inset, which puts its centre at -124.5 and
    // its right edge at -48. A new width in BuildToggle has to be repeated here.
    toggleRect->SetAnchoredPosition({-GameUiKit::kRowInset - 153.0f / 2, 0});
    // Fetched through the base class, so the row does not depend on which kind of toggle the
    // template carries.
    row->_toggleBase = toggle->GetComponent<ZellToggleBase>();
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildInfoRow() {
    auto* root = GameUiKit::Child(GameUiKit::InfoRow, nullptr);
    root->SetActive(false);
    // The returned row is not needed, as this kind has no further references to fill.
    BuildRowBase<SettingsMenuItem>(root, 420);
    // The row has no field for this label, so the child's name is the way to reach it; renaming it
    // would break a lookup by name.
    auto* value = GameUiKit::Child("Value", root);
    auto* valueRect = GameUiKit::Rect(value);
    valueRect->SetAnchorMin({1, 0.5f});
    valueRect->SetAnchorMax({1, 0.5f});
    // With the pivot on the right edge the position needs only the inset. The value covers 48 to
    // 388 from the right, inside the 420 kept free of the title.
    valueRect->SetPivot({1, 0.5f});
    valueRect->SetSizeDelta({340, 60});
    valueRect->SetAnchoredPosition({-GameUiKit::kRowInset, 0});
    auto* label = GameUiKit::MakeLabel(value, kTitleSize, false, engine::TextAlignment::Right, "Label2");
    label->SetEnableAutoSizing(true);
    // A long value shrinks from 44 down to 28 to stay on its one line.
    label->SetFontSizeMin(28);
    label->SetFontSizeMax(kTitleSize);
    label->SetEnableWordWrapping(false);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildLevelLabel() {
    auto* root = GameUiKit::Child(GameUiKit::LevelLabel, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({600, 72});
    auto* label = GameUiKit::MakeLabel(root, 56, true, engine::TextAlignment::Center, "Label");
    auto* level = root->AddComponent<LevelIndexLabel>();
    // Must precede activation, since LevelIndexLabel::Awake calls Refresh at once; the services
    // arrive later through Setup.
    level->_label = label;
    root->SetActive(true);
    return root;
}

}  // namespace

// The template builders pass a null parent for their roots; the other pieces here are hung under
// an existing object.
engine::GameObject* GameUiKit::Child(const std::string& name, engine::GameObject* parent) {
    return uielements::template_parts::Child(name, parent);
}

engine::RectTransform* GameUiKit::Rect(engine::GameObject* object) { return uielements::template_parts::Rect(object); }

engine::RectTransform* GameUiKit::Stretch(engine::GameObject* object) {
    return uielements::template_parts::Stretch(object);
}

void GameUiKit::Themed(engine::Graphic* graphic, std::string_view key) {
    uielements::template_parts::Themed(graphic, std::string(key));
}

engine::Label* GameUiKit::MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                                    std::string_view colorKey) {
    auto* label = uielements::template_parts::PlainLabel(object, size, bold, alignment, true);
    // An empty key means no theme binding, which leaves the colour to the caller.
    if (!colorKey.empty()) Themed(label, colorKey);
    return label;
}

engine::Image* GameUiKit::RoundedImage(engine::GameObject* object, ButtonRounding rounding, std::string_view colorKey) {
    auto* image = object->AddComponent<engine::Image>();
    // Off by default because these images mostly serve as backgrounds; a caller that wants
    // presses, such as BuildButton, switches it on.
    image->SetRaycastTarget(false);
    if (!colorKey.empty()) Themed(image, colorKey);
    auto* rounded = object->AddComponent<ZellRoundedUiElement>();
    rounded->_scriptableObject = ZellRoundedUiElementAsset::Shipped();
    rounded->_spriteBackground = image;
    rounded->SetRounding(rounding);
    return image;
}

engine::Image* GameUiKit::BlockBackground(engine::GameObject* object) {
    // The card is a child of its own, so the block's object keeps its components and layout free
    // of the image.
    auto* back = Child("Card", object);
    Stretch(back);
    return RoundedImage(back, ButtonRounding::Around, "popup_background");
}

void GameUiKit::Register() {
    // The callbacks capture nothing and use only constants, so they can be kept and run at any
    // time after this call.
    engine::Resources::RegisterTemplate(PrimaryButton,
                                        [] { return BuildButton(PrimaryButton, "button_background", "button_text"); });
    engine::Resources::RegisterTemplate(
        TonalButton, [] { return BuildButton(TonalButton, "button_tonal_background", "button_tonal_text"); });
    engine::Resources::RegisterTemplate(Toggle, [] { return BuildToggle(); });
    engine::Resources::RegisterTemplate(Badge, [] { return BuildBadge(); });
    engine::Resources::RegisterTemplate(ButtonRow, [] { return BuildButtonRow(); });
    engine::Resources::RegisterTemplate(ToggleRow, [] { return BuildToggleRow(); });
    engine::Resources::RegisterTemplate(InfoRow, [] { return BuildInfoRow(); });
    engine::Resources::RegisterTemplate(LevelLabel, [] { return BuildLevelLabel(); });
}

engine::ColorBlock GameUiKit::PressTint(engine::Color disabled) {
    engine::ColorBlock colors;
    // White multiplies to no change, so the graphic shows its own colour except when pressed, when
    // it darkens to about 80 percent, or disabled.
    colors.normalColor = engine::Color::White();
    colors.highlightedColor = engine::Color::White();
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = engine::Color::Rgba(205, 205, 212);
    colors.disabledColor = disabled;
    colors.fadeDuration = 0.08f;
    return colors;
}

engine::Button* GameUiKit::RoundCloseButton(engine::GameObject* parent, float size, engine::Vector2 position,
                                            const engine::ColorBlock& colors) {
    auto* close = Child("CloseButton", parent);
    auto* rect = Rect(close);
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({size, size});
    // The offset runs from the parent's top-right corner to the button's centre, so negative
    // values lie inside. With size 72 and position {-60, -60} the edges are 24 from the parent's
    // top and right.
    rect->SetAnchoredPosition(position);
    auto* disc = close->AddComponent<engine::Image>();
    // The texture size drops any fraction, while the rectangle keeps it; the image is scaled to
    // fit.
    disc->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(size), engine::Color::White()));
    Themed(disc, "ZellGray5");
    auto* cross = Child("Cross", close);
    Stretch(cross);
    // The cross scales with the button: a size of 72 gives a font size of 39.
    auto* mark = MakeLabel(cross, size * 13 / 24, false, engine::TextAlignment::Center, "ZellGray1");
    mark->SetText("\xC3\x97");
    mark->SetEnableWordWrapping(false);
    auto* button = close->AddComponent<engine::Button>();
    button->SetTargetGraphic(disc);
    button->SetColors(colors);
    return button;
}

}  // namespace game
