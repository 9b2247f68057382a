/*
 * Builds the module's composite UI templates in code and registers a builder for each under its
 * name. Register hands the builders to the resource registry; when one runs, it creates a root
 * object, hangs shapes and labels under it, adds the controlling component and fills that
 * component's fields with the parts. Controls refer to their items, separators, badges and tab
 * buttons by template name, so those names must match the registered ones. Sibling order matters
 * throughout, as later children draw over earlier ones. Sizes are in points, and theme keys or the
 * controllers supply most colours.
 */
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "modules/uielements/UI/Buttons/ZellBoosterButton.hpp"
#include "modules/uielements/UI/Buttons/ZellToggleButton.hpp"
#include "modules/uielements/UI/DynamicTimer/DynamicTimer.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiAnimationBase.hpp"
#include "modules/uielements/UI/Emojis/ZellEmojiElementBase.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControls.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"
#include "modules/uielements/UI/Toast/ToastController.hpp"

namespace uielements {

namespace {

using namespace template_parts;

using Key = UiElementsThemeColorKey;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using localization::ProjectFontStyle;

// Sprites are drawn at three pixels a point, so they stay sharp on the reference phone.
constexpr int kPixelsPerPoint = 3;

// A fixed size, for the rect and for the parent's layout.
void FixedSize(GameObject* object, Vector2 size) {
    // The size goes in twice: the rect serves parents that leave their children's size alone, and
    // the preferred size serves layout groups that ask for it.
    Rect(object)->SetSizeDelta(size);
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

// Taking the enum keeps this apart from the shared Themed, which takes a string. The enum's name
// is the theme key, and as the theme's alpha is used too, the colour given to a picture before
// this call is a stand-by for the theme's.
void Themed(engine::Graphic* graphic, Key key) {
    auto* themed = graphic->gameObject()->AddComponent<themes::ThemedColorCommon>();
    themed->SetKey(std::string(ToString(key)));
    themed->SetGraphic(graphic);
    themed->SetUseAlpha(true);
}

// As DenseRounded, with an optional outline. A positive border leaves the middle clear and draws a
// white edge, so the tint reaches the outline alone: radius 16 and border 2 give a sprite of 102
// pixels with corners of 48 and an edge of 6. Without a border the whole shape is filled.
engine::Image* Rounded(GameObject* object, float radius, Color color, float border = 0) {
    auto* image = object->AddComponent<engine::Image>();
    const int side = static_cast<int>((radius * 2 + 2) * kPixelsPerPoint);
    image->SetSprite(engine::SpriteFactory::RoundedRect(side, side, radius * kPixelsPerPoint,
                                                        border > 0 ? Color::Clear() : Color::White(),
                                                        border * kPixelsPerPoint, Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(kPixelsPerPoint);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Touches are off on the returned image, as they are on one from Rounded; a button that uses
// either as its target has to turn them on again.
engine::Image* Disc(GameObject* object, float diameter, Color color) {
    return DenseDisc(object, diameter, color, kPixelsPerPoint);
}

engine::Image* RingImage(GameObject* object, float diameter, float thickness, Color color) {
    auto* image = DenseRing(object, diameter, thickness, kPixelsPerPoint);
    image->SetColor(color);
    return image;
}

// A label with the localizing component `Localized` beside it.
template <class Localized>
engine::Label* LocalizedLabel(GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                              ProjectFontStyle style, bool wrap) {
    // Both components go on the same object, so callers can reach the localizing one afterwards
    // with GetComponent. `Localized` needs the two members set below.
    auto* label = PlainLabel(object, size, bold, alignment, wrap);
    auto* localized = object->AddComponent<Localized>();
    localized->FontStyle = style;
    // The templates size their texts in points; the style's size is in screen pixels and would
    // blow them up, so the style gives only the face.
    localized->NeedUpdateFontStyleSettings = false;
    return label;
}

// The localizing component here handles just the font; the words are set on the label by whoever
// owns it, as with counters, badges and toast texts.
engine::Label* MakeLabel(GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                         ProjectFontStyle style, bool wrap = false) {
    return LocalizedLabel<localization::LocalizedLabelFont>(object, size, bold, alignment, style, wrap);
}

// A label whose text is a localization key's.
engine::Label* KeyLabel(GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                        ProjectFontStyle style) {
    // No key is set yet: the caller fetches the LocalizedLabelTextField from the object and gives
    // it one.
    return LocalizedLabel<localization::LocalizedLabelTextField>(object, size, bold, alignment, style, false);
}

// An EmptyGraphic serves as the hit area, so the whole rect takes touches without a picture of its
// own. It has to be added before the button can target it.
engine::Button* PlainButton(GameObject* object) {
    auto* hit = object->AddComponent<ui::EmptyGraphic>();
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    button->SetTransition(engine::Selectable::Transition::None);
    return button;
}

// ---- segmented controls ------------------------------------------------------------------------

GameObject* BuildSegmentedItem() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::SegmentedControlsItem);
    Rect(root)->SetSizeDelta({100, 32});
    // Equal flexible widths make the items share the row evenly: inside the 320-wide control, 2 is
    // taken off each side, and four items get 316 / 4 = 79 apiece.
    root->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
    auto* item = root->AddComponent<SegmentedControlsItem>();
    item->_button = PlainButton(root);
    // The selected and deselected texts lie on top of each other as separate labels with their own
    // weight and theme colour. Both are left active here, and the item holds both so that it can
    // show one or the other.
    GameObject* selected = Child("SelectedText", root);
    Stretch(selected, {4, 0}, {-4, 0});
    item->_selectedText = MakeLabel(selected, 13, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    Themed(item->_selectedText.Get(), Key::main_color);
    GameObject* deselected = Child("DeselectedText", root);
    Stretch(deselected, {4, 0}, {-4, 0});
    item->_deselectedText =
        MakeLabel(deselected, 13, false, engine::TextAlignment::Center, ProjectFontStyle::BodyDefault);
    Themed(item->_deselectedText.Get(), Key::segmented_controls_deselect_text);
    // Made after the texts, the counter draws over them. It is anchored and pivoted at the right
    // edge, so it stays 6 units in from it at any item width. The item keeps the disc's object,
    // which hides the number along with it.
    GameObject* counter = Child("Counter", root);
    Place(counter, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {18, 18});
    Themed(Disc(counter, 18, Color::White()), Key::segmented_controls_counter_bg);
    GameObject* counterText = Child("Text", counter);
    Stretch(counterText);
    item->_counterText = MakeLabel(counterText, 10, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    Themed(item->_counterText.Get(), Key::segmented_controls_counter_text);
    item->_counterObject = counter;
    return root;
}

// The pivot is in the middle while the anchor is on the parent's left edge, so the x given later
// is the centre of the line, for example the border between two items. The name is a parameter
// because both segmented controls register a separator under their own name. The colour is fixed,
// about 29 percent opaque (73 / 255).
GameObject* BuildSeparator(const char* name) {
    GameObject* root = GameObject::Create(name);
    Place(root, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 16});
    auto* image = root->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetColor(Color::Rgba(60, 60, 67, 73));
    return root;
}

// The rounded panel behind a segmented control's items.
GameObject* SegmentedPanel(GameObject* root) {
    GameObject* panel = Child("Panel", root);
    Stretch(panel);
    Themed(Rounded(panel, 9, Color::White()), Key::segmented_controls_bg);
    return panel;
}

// The panel's children are stacked in drawing order: the selection marker at the bottom, then the
// separators, then the items. With another order the marker would cover the texts of the item it
// marks.
GameObject* BuildSegmentedControls() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::SegmentedControls);
    Rect(root)->SetSizeDelta({320, 32});
    auto* control = root->AddComponent<SegmentedControls>();
    GameObject* panel = SegmentedPanel(root);
    control->_root = panel;
    GameObject* markerParent = Child("SelectionParent", panel);
    Stretch(markerParent, 2);
    GameObject* marker = Child("Selection", markerParent);
    Place(marker, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 28});
    // The marker is re-anchored to its parent's full height while staying centred in x. The size
    // delta must then be 0 in y, as it is now added to the parent's height: 32 less 2 * 2 is 28.
    // The width of 100 is a starting value that does not follow the items.
    Rect(marker)->SetAnchorMin({0.5f, 0});
    Rect(marker)->SetAnchorMax({0.5f, 1});
    Rect(marker)->SetSizeDelta({100, 0});
    Themed(Rounded(marker, 7, Color::White()), Key::main_color);
    control->_selectionRT = Rect(marker);
    GameObject* separators = Child("Separators", panel);
    Stretch(separators, 2);
    auto* separatorsLayout = separators->AddComponent<engine::HorizontalLayoutGroup>();
    separatorsLayout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    control->_parentSeparators = Rect(separators);
    GameObject* items = Child("Items", panel);
    Stretch(items, 2);
    auto* layout = items->AddComponent<engine::HorizontalLayoutGroup>();
    // The layout sets both sizes of the items, so the size in the item's own template gives way to
    // an equal share of the row.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    control->_parentItems = Rect(items);
    control->_layoutGroup = layout;
    // These are names looked up in the registry, not objects, so this control can be registered
    // ahead of its item and separator.
    control->_itemTemplate = {UiElementsCompositeTemplates::SegmentedControlsItem};
    control->_separatorTemplate = {UiElementsCompositeTemplates::SegmentedControlsSeparator};
    return root;
}

// The badge takes no theme key: its background and text go to the component uncoloured, for the
// control to tint. The text is inset by 3 on both sides, which leaves 12 of the 18 units for
// digits until the badge is widened.
GameObject* BuildSegmentedV2Badge() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::SegmentedControlsV2Badge);
    Place(root, {1, 0.5f}, {1, 0.5f}, {0, 0}, {18, 16});
    auto* badge = root->AddComponent<SegmentedControlsV2Badge>();
    badge->_background = Rounded(root, 8, Color::White());
    GameObject* text = Child("Text", root);
    Stretch(text, {3, 0}, {-3, 0});
    badge->_text = MakeLabel(text, 10, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    return root;
}

GameObject* BuildSegmentedV2Item() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::SegmentedControlsV2Item);
    // Anchored to the strip's left edge with the pivot on its own left edge, so x is the distance
    // from the start of the strip. The height follows the parent, and the width of 100 holds until
    // the control sets one.
    Span(root, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, 0});
    auto* item = root->AddComponent<SegmentedControlsV2Item>();
    item->_button = PlainButton(root);
    GameObject* selected = Child("SelectedText", root);
    Stretch(selected, {6, 0}, {-6, 0});
    item->_selectedText = MakeLabel(selected, 12, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    GameObject* deselected = Child("DeselectedText", root);
    Stretch(deselected, {6, 0}, {-6, 0});
    item->_deselectedText =
        MakeLabel(deselected, 12, false, engine::TextAlignment::Center, ProjectFontStyle::BodyDefault);
    // The strip sits in a window that mirrors for right-to-left languages: the titles mirror back.
    for (engine::Label* label : {item->_selectedText.Get(), item->_deselectedText.Get()})
        label->GetComponent<localization::LocalizedLabelFont>()->NeedArabicScaleInverse = true;
    // An empty slot at the right edge, the size of the badge template. The badge is made from its
    // template name, so an item without one carries no extra picture.
    GameObject* badgeParent = Child("BadgeParent", root);
    Place(badgeParent, {1, 0.5f}, {1, 0.5f}, {-3, 0}, {18, 16});
    item->_badgeParent = Rect(badgeParent);
    item->_badgeTemplate = {UiElementsCompositeTemplates::SegmentedControlsV2Badge};
    return root;
}

// No layout group arranges the items here, unlike in the first control: their positions and widths
// have to be set from outside. The inner rectangle they share is 328 - 4 = 324 wide.
GameObject* BuildSegmentedV2() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::SegmentedControlsV2);
    Rect(root)->SetSizeDelta({328, 32});
    auto* control = root->AddComponent<SegmentedControlsV2>();
    GameObject* panel = SegmentedPanel(root);
    control->_root = panel;
    // Items, marker and separators share one inner rectangle, measured from its left edge.
    GameObject* inner = Child("Inner", panel);
    Stretch(inner, 2);
    GameObject* marker = Child("Selection", inner);
    RectTransform* markerRect = Rect(marker);
    // Same anchors and pivot as the item template, so an item's x and width can be given to the
    // marker as they are, without conversion.
    Span(markerRect, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, 0});
    Themed(Rounded(marker, 7, Color::White()), Key::main_color);
    control->_selection = markerRect;
    GameObject* separators = Child("Separators", inner);
    Stretch(separators);
    control->_separatorParent = Rect(separators);
    // Items come after the marker and the separators so that their texts draw on top.
    GameObject* items = Child("Items", inner);
    Stretch(items);
    control->_itemParent = Rect(items);
    control->_itemTemplate = {UiElementsCompositeTemplates::SegmentedControlsV2Item};
    control->_separatorTemplate = {UiElementsCompositeTemplates::SegmentedControlsV2Separator};
    return root;
}

// ---- tab bar ---------------------------------------------------------------------------------

void TabLabelKey(localization::LocalizedLabelTextField* field, TabBarButtonType type) {
    // Types without a case of their own, such as CustomButton1, fall to the "more" text, so a tab
    // is not left without a key.
    switch (type) {
        case TabBarButtonType::Main: field->SetKeyProperty("tab_bar_main"); return;
        case TabBarButtonType::DailyChallenge: field->SetKeyProperty("tab_bar_daily_challenge"); return;
        case TabBarButtonType::Statistic: field->SetKeyProperty("tab_bar_statistic"); return;
        case TabBarButtonType::Meta: field->SetKeyProperty("tab_bar_meta"); return;
        case TabBarButtonType::Me: field->SetKeyProperty("tab_bar_me"); return;
        default: field->SetKeyProperty("tab_bar_more"); return;
    }
}

// Each tab's icon is a small drawn shape of its own.
std::shared_ptr<engine::Sprite> TabIcon(TabBarButtonType type) {
    // Icons are 24 * 3 = 72 pixels a side. Statistic, Meta and the custom button have no case and
    // share the default: a hollow square with an edge of 9 pixels and corners of 6. The shapes are
    // white so that the button can tint them.
    const int side = 24 * kPixelsPerPoint;
    switch (type) {
        case TabBarButtonType::Main:
            return engine::SpriteFactory::RoundedRect(side, side, 5.0f * kPixelsPerPoint, Color::White());
        case TabBarButtonType::DailyChallenge:
            return engine::SpriteFactory::Ring(side, 3.0f * kPixelsPerPoint, Color::White());
        case TabBarButtonType::Me: return engine::SpriteFactory::Circle(side, Color::White());
        default:
            return engine::SpriteFactory::RoundedRect(side, side, 2.0f * kPixelsPerPoint, Color::Clear(),
                                                      3.0f * kPixelsPerPoint, Color::White());
    }
}

// Phone and tablet buttons have the same parts and wiring and differ in the caption's size and
// alignment and in the placing at the end. The tablet flag also goes into the root's name, which
// has to equal the name it is registered under.
GameObject* BuildTabButton(TabBarButtonType type, bool tablet) {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::TabButton(type, tablet));
    RectTransform* rect = Rect(root);
    rect->SetSizeDelta({90, 0});
    auto* button = root->AddComponent<TabBarButton>();
    button->Type = type;
    button->_button = PlainButton(root);
    GameObject* icon = Child("Icon", root);
    auto* iconImage = icon->AddComponent<engine::Image>();
    iconImage->SetSprite(TabIcon(type));
    iconImage->SetRaycastTarget(false);
    iconImage->SetPreserveAspect(true);
    button->_icon = iconImage;
    GameObject* text = Child("Text", root);
    engine::Label* label =
        KeyLabel(text, tablet ? 13 : 11, false, tablet ? engine::TextAlignment::Left : engine::TextAlignment::Center,
                 ProjectFontStyle::BodyDefault);
    // KeyLabel added this field to the same object, so GetComponent finds it. It must be fetched
    // after the label is made.
    TabLabelKey(text->GetComponent<localization::LocalizedLabelTextField>(), type);
    label->SetFontSizeMin(7);
    label->SetFontSizeMax(11);
    button->Text = label;
    button->_textField = text->GetComponent<localization::LocalizedLabelTextField>();
    // Icon and caption are listed together as plain graphics, so the button can recolour both in
    // one pass.
    button->_graphics = {iconImage, label};
    // On the tablet the icon stands beside the caption: it starts at 40 and ends at 64, and the
    // text starts at 72. On the phone the icon hangs 6 below the top and the caption stands 5
    // above the bottom: in a bar 56 high they take 26 to 50 and 5 to 21, which leaves 5 units
    // between them.
    if (tablet) {
        Place(icon, {0, 0.5f}, {0, 0.5f}, {40, 0}, {24, 24});
        Place(text, {0, 0.5f}, {0, 0.5f}, {72, 0}, {100, 20});
    } else {
        Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -6}, {24, 24});
        Span(text, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-8, 16});
        Rect(text)->SetAnchoredPosition({0, 5});
    }
    return root;
}

// The single list behind both the registration and the bar's template lists. A type added here
// gets its phone and tablet buttons registered and offered to the bar at once; one left out has
// neither.
const std::array<TabBarButtonType, 6> kTabTypes{TabBarButtonType::Main,      TabBarButtonType::DailyChallenge,
                                                TabBarButtonType::Statistic, TabBarButtonType::Meta,
                                                TabBarButtonType::Me,        TabBarButtonType::CustomButton1};

// The root covers the whole parent, while the visible bar is the content strip along its bottom
// edge, 56 high. The controller gets the strip as a rect of its own, so it can resize or move the
// bar without touching the root.
GameObject* BuildTabBar() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::TabBar);
    Stretch(root);
    auto* bar = root->AddComponent<TabBarController>();
    GameObject* content = Child("Content", root);
    RectTransform* contentRect = Rect(content);
    Span(contentRect, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 56});
    auto* background = content->AddComponent<engine::Image>();
    Themed(background, Key::tab_bar_background);
    // A line one unit high inside the bar's top edge: with the pivot at its top it grows downwards
    // and adds nothing to the bar's height.
    GameObject* line = Child("Separator", content);
    Span(line, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1});
    Themed(line->AddComponent<engine::Image>(), Key::tab_bar_separator);
    GameObject* buttons = Child("Buttons", content);
    Stretch(buttons);
    // The first child stays first: the buttons come after it.
    GameObject* underlay = Child("Underlay", buttons);
    Stretch(underlay);
    auto* underlayImage = underlay->AddComponent<engine::Image>();
    // The underlay fills the row behind the buttons, so it must not take the touches meant for
    // them.
    underlayImage->SetRaycastTarget(false);
    Themed(underlayImage, Key::tab_bar_button_background);
    bar->_contentParent = contentRect;
    bar->_buttonsParent = Rect(buttons);
    // Template names go in, not objects: no button is created until the bar picks the list for its
    // device. Both lists keep the order of kTabTypes.
    for (TabBarButtonType type : kTabTypes) {
        bar->_buttonsTemplatesPhone.push_back({type, UiElementsCompositeTemplates::TabButton(type, false)});
        bar->_buttonsTemplatesTablet.push_back({type, UiElementsCompositeTemplates::TabButton(type, true)});
    }
    return root;
}

// ---- toast -----------------------------------------------------------------------------------

GameObject* BuildToast() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::Toast);
    RectTransform* rect = Rect(root);
    // Hangs from the parent's top edge, 10 units in from either side (390 wide gives 370), and 90
    // high. With the pivot on the top edge, a positive y moves the toast up and out of the parent,
    // a negative one down into it.
    Span(rect, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 90});
    auto* toast = root->AddComponent<ToastController>();
    toast->_rectTransform = rect;
    // The group lets the controller fade the toast with its children through one alpha.
    toast->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    GameObject* shadow = Child("Shadow", root);
    Stretch(shadow);
    // The shadow has the background's size and is made before it, so the 2-unit shift leaves just
    // a thin rim showing below.
    Rect(shadow)->SetAnchoredPosition({0, -2});
    Themed(Rounded(shadow, 14, Color::Rgba(0, 0, 0, 30)), Key::toast_shadow);
    GameObject* background = Child("Background", root);
    Stretch(background);
    // The background, icon and close button parts are left white and given to the controller,
    // which can then colour them to suit the toast being shown. The shadow and the second bar of
    // the cross carry theme keys instead.
    toast->_background = Rounded(background, 14, Color::White());
    GameObject* iconBack = Child("IconOfflineBackground", root);
    Place(iconBack, {0, 1}, {0, 1}, {12, -12}, {36, 36});
    toast->_iconOfflineBackground = Disc(iconBack, 36, Color::White());
    GameObject* icon = Child("IconOffline", iconBack);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    toast->_iconOffline = RingImage(icon, 20, 3, Color::White());
    // The texts span the toast between the icon and the close button, hanging from its top.
    auto textRow = [&](const char* name, Vector2 offsetMin, Vector2 offsetMax) {
        // Both offsets are measured from the parent's top edge, since both anchors lie on it. The
        // rows therefore keep their height and distance from the top when the toast changes
        // height, while their width follows it.
        GameObject* object = Child(name, root);
        RectTransform* rowRect = Rect(object);
        rowRect->SetAnchorMin({0, 1});
        rowRect->SetAnchorMax({1, 1});
        rowRect->SetPivot({0.5f, 1});
        rowRect->SetOffsetMin(offsetMin);
        rowRect->SetOffsetMax(offsetMax);
        return object;
    };
    // The title takes 12 to 34 below the top. Its left edge at 60 clears the icon (12 + 36) by 12,
    // and its right edge at 48 clears the close button (8 + 32) by 8. The description below
    // repeats these sides and takes 38 to 60, 4 units under the title.
    GameObject* title = textRow("Title", {60, -34}, {-48, -12});
    toast->_title = MakeLabel(title, 15, true, engine::TextAlignment::TopLeft, ProjectFontStyle::BodyBold, true);
    toast->_titleLocalizedLabelFont = title->GetComponent<localization::LocalizedLabelFont>();
    GameObject* description = textRow("Description", {60, -60}, {-48, -38});
    toast->_description =
        MakeLabel(description, 13, false, engine::TextAlignment::TopLeft, ProjectFontStyle::BodyDefault, true);
    toast->_descriptionLocalizedLabelFont = description->GetComponent<localization::LocalizedLabelFont>();
    GameObject* close = Child("CloseButton", root);
    Place(close, {1, 1}, {1, 1}, {-8, -8}, {32, 32});
    auto* closeBack = Disc(close, 32, Color::White());
    // Disc switches touches off, and this image is the button's target, so they are switched on
    // again; otherwise a tap would pass through the close button.
    closeBack->SetRaycastTarget(true);
    toast->_buttonCloseBackground = closeBack;
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(closeBack);
    toast->_closeButton = closeButton;
    // The cross: two bars turned a quarter apart.
    GameObject* cross = Child("Cross", close);
    Place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 2.5f});
    Rect(cross)->SetLocalRotationZ(45);
    toast->_iconClose = Rounded(cross, 1.25f, Color::White());
    // The second bar is a child of the first and turns with it: 90 on top of the parent's 45 makes
    // 135 degrees. Turning it by 45 here would leave the cross lopsided.
    GameObject* crossBar = Child("Bar", cross);
    Place(crossBar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 2.5f});
    Rect(crossBar)->SetLocalRotationZ(90);
    auto* barImage = Rounded(crossBar, 1.25f, Color::White());
    // The controller holds one image for the cross, the first bar. The second bar gets its colour
    // from the theme key set here.
    Themed(barImage, Key::toast_cross_icon);
    return root;
}

// ---- booster and toggle ------------------------------------------------------------------------

template <class Description, class State>
Description Colours(State state, Key accent, Key background, Key text, Key badge) {
    // The booster's and the toggle's descriptions name their state member differently, so the
    // compile-time test picks whichever exists. The four colour members must have the same names
    // in both types.
    Description description;
    if constexpr (requires { description._buttonState; }) description._buttonState = state;
    else description._buttonLayout = state;
    description.AccentColor = accent;
    description.BackgroundColor = background;
    description.Text = text;
    description.TextBadge = badge;
    return description;
}

// The three press states' colours, the same keys for the booster and the toggle.
template <class Description>
std::vector<Description> PressColours() {
    using S = ZellPressButton::PressState;
    // One entry for each of Normal, Pressed and Disabled. The state is stored in the entry, so a
    // reader can look it up by state instead of relying on its place in the list.
    return {Colours<Description>(S::Normal, Key::booster_button_accent_color, Key::booster_button_background_color,
                                 Key::booster_button_text, Key::booster_button_text_badge),
            Colours<Description>(S::Pressed, Key::booster_button_pressed_accent_color,
                                 Key::booster_button_pressed_background_color, Key::booster_button_pressed_text,
                                 Key::booster_button_pressed_text_badge),
            Colours<Description>(S::Disabled, Key::booster_button_disabled_accent_color,
                                 Key::booster_button_disabled_background_color, Key::booster_button_disabled_text,
                                 Key::booster_button_disabled_text_badge)};
}

// What a booster and a toggle button start with: a square root, the body the press scales and the
// background that takes the touches.
struct PressButtonParts {
    GameObject* root;
    GameObject* body;
    engine::Image* background;
};

PressButtonParts PressButtonBase(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    // The root keeps its 72 by 72 for the layout, while the visible parts hang under a separate
    // body. Scaling the body on a press therefore leaves the neighbours in the row where they are.
    FixedSize(root, {72, 72});
    GameObject* body = Child("Body", root);
    Stretch(body);
    GameObject* background = Child("Background", body);
    Stretch(background);
    auto* backgroundImage = Rounded(background, 16, Color::White());
    // Rounded turns touches off; this background is the button's target graphic and has to receive
    // them.
    backgroundImage->SetRaycastTarget(true);
    return {root, body, backgroundImage};
}

// The caption under the icon, the text of `key`.
GameObject* PressButtonCaption(GameObject* body, const char* key) {
    GameObject* caption = Child("Text", body);
    // The caption stands 8 above the bottom and is 16 high, so it takes 8 to 24 of the 72. The
    // icon, 28 high and 12 below the top, takes 32 to 60, which leaves 8 between them.
    Place(caption, {0.5f, 0}, {0.5f, 0}, {0, 8}, {60, 16});
    KeyLabel(caption, 12, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    caption->GetComponent<localization::LocalizedLabelTextField>()->SetKeyProperty(key);
    return caption;
}

// The rect is what a badge animation moves or scales. The two labels have the same place and
// style, so one can slide in with a new value while the other leaves.
struct BadgeParts {
    RectTransform* rect;
    engine::Image* background;
    engine::Label* first;
    engine::Label* second;
};

BadgeParts MakeBadge(GameObject* parent) {
    GameObject* badge = Child("Badge", parent);
    // The badge's centre sits 8 in from the body's top-right corner. With a half size of 9 it
    // sticks out by 1 unit, to 73 in a body 72 wide.
    Place(badge, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {18, 18});
    auto* background = Rounded(badge, 9, Color::White());
    // The mask clips by the graphic on its own object, so the rounded background must be there. It
    // hides whatever part of a label moves outside the badge.
    badge->AddComponent<engine::Mask>();
    auto text = [&](const char* name) {
        GameObject* object = Child(name, badge);
        Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12, 16});
        return MakeLabel(object, 11, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
    };
    engine::Label* first = text("BadgeText");
    engine::Label* second = text("BadgeTextAnimation");
    return {Rect(badge), background, first, second};
}

GameObject* BuildBooster() {
    auto [root, body, backgroundImage] = PressButtonBase(UiElementsCompositeTemplates::BoosterButton);
    GameObject* backgroundAd = Child("BackgroundAd", body);
    // The ad background covers the normal one exactly and takes no touches, so a tap goes to the
    // normal background below, whichever of the two is showing.
    Stretch(backgroundAd);
    auto* backgroundAdImage = Rounded(backgroundAd, 16, Color::White());
    GameObject* icon = Child("Icon", body);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -12}, {28, 28});
    auto* iconImage = Rounded(icon, 8, Color::White());
    // The ad mark: a small ring in the corner, shown with the ad background.
    GameObject* iconAd = Child("IconAd", body);
    Place(iconAd, {0, 1}, {0.5f, 0.5f}, {12, -12}, {12, 12});
    auto* iconAdImage = RingImage(iconAd, 12, 3, Color::White());
    GameObject* caption = PressButtonCaption(body, "booster_hint");
    auto* text = caption->GetComponent<engine::Label>();
    BadgeParts badge = MakeBadge(body);

    // The button is added once its parts exist, as it is wired by plain field assignments. A part
    // added to the tree but not assigned here would be drawn without the button being able to
    // change it.
    auto* button = root->AddComponent<ZellBoosterButton>();
    button->Root = Rect(root);
    button->AnimationRect = Rect(body);
    button->BadgeRect = badge.rect;
    button->Background = backgroundImage;
    button->BackgroundAd = backgroundAdImage;
    button->Icon = iconImage;
    button->IconAd = iconAdImage;
    button->BadgeBackground = badge.background;
    button->Text = text;
    button->BadgeText = badge.first;
    button->BadgeTextAnimation = badge.second;
    // The label and its localizing component share an object, and the button needs both: one to
    // colour, the other to change the text or font.
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelTextField>();
    button->LocalizedBadgeText = badge.first->GetComponent<localization::LocalizedLabelFont>();
    button->LocalizedBadgeTextAnimation = badge.second->GetComponent<localization::LocalizedLabelFont>();
    button->ColorsDescriptions = PressColours<ZellBoosterButton::ZellBoosterButtonColorsDescription>();
    button->SetTargetGraphic(backgroundImage);
    // The press colours come from the descriptions set above, so the engine's own tint is turned
    // off to keep it from changing the background as well.
    button->SetTransition(engine::Selectable::Transition::None);
    return root;
}

GameObject* BuildToggle() {
    auto [root, body, backgroundImage] = PressButtonBase(UiElementsCompositeTemplates::ToggleButton);
    GameObject* outline = Child("Outline", body);
    Stretch(outline);
    // A border of 2 makes this an outline with a clear middle, so the background it covers still
    // shows through.
    auto* outlineImage = Rounded(outline, 16, Color::White(), 2);
    GameObject* icon = Child("Icon", body);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -12}, {28, 28});
    auto* iconImage = Disc(icon, 28, Color::White());
    GameObject* caption = PressButtonCaption(body, "settings_sound");
    auto* text = caption->GetComponent<engine::Label>();
    GameObject* badge = Child("Badge", body);
    Place(badge, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {18, 18});
    auto* badgeBackground = Rounded(badge, 9, Color::White());
    badge->AddComponent<engine::Mask>();
    // The badge shows a word instead of a number, so its labels use KeyLabel and carry a
    // localization key, unlike the booster's. They are 20 wide in a badge of 18, and the mask cuts
    // off what sticks out.
    auto badgeText = [&](const char* name, bool on) {
        GameObject* object = Child(name, badge);
        Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 16});
        auto* label = KeyLabel(object, 10, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold);
        auto* field = object->GetComponent<localization::LocalizedLabelTextField>();
        if (on) field->SetKeyProperty("common_on");
        else field->SetKeyProperty("common_off");
        return label;
    };
    // Both words are made at the same place and left active; the button gets the two labels and
    // their fields separately so that it can switch between them.
    engine::Label* on = badgeText("BadgeTextOn", true);
    engine::Label* off = badgeText("BadgeTextOff", false);

    // The wiring mirrors the booster's, with an outline in place of the ad parts and an on and off
    // pair in place of the two badge values.
    auto* button = root->AddComponent<ZellToggleButton>();
    button->Root = Rect(root);
    button->AnimationRect = Rect(body);
    button->BadgeRect = Rect(badge);
    button->Background = backgroundImage;
    button->BackgroundOutline = outlineImage;
    button->Icon = iconImage;
    button->BadgeBackground = badgeBackground;
    button->Text = text;
    button->BadgeTextOn = on;
    button->BadgeTextOff = off;
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelTextField>();
    button->LocalizedBadgeTextOn = on->GetComponent<localization::LocalizedLabelTextField>();
    button->LocalizedBadgeTextOff = off->GetComponent<localization::LocalizedLabelTextField>();
    button->ColorsDescriptions = PressColours<ZellToggleButton::ZellToggleButtonColorsDescription>();
    button->SetTargetGraphic(backgroundImage);
    button->SetTransition(engine::Selectable::Transition::None);
    return root;
}

// ---- emoji -----------------------------------------------------------------------------------

constexpr Color kFace = Color::Rgba(255, 204, 51);
// Eyes, brows and mouths. The face colours are constants, not theme keys, so an emoji looks the
// same in every theme.
constexpr Color kFeature = Color::Rgba(74, 52, 34);
constexpr Color kAccent = Color::Rgba(255, 120, 90);
constexpr Color kGlass = Color::Rgba(40, 40, 60);
// Used for the hands, and also for the celebration particles further down.
constexpr Color kGold = Color::Rgba(255, 170, 0);

// A part of a face: a shape at a place in the face's 64-point square (centre at the origin).
RectTransform* Part(GameObject* parent, const char* name, Vector2 at, Vector2 size, Color color, float radius = -1) {
    // A negative radius, the default, asks for a disc, drawn at the longer side's resolution; zero
    // or more gives a rounded rectangle. The rect is returned because that is what the animations
    // move, and the picture can still be reached through its object.
    GameObject* object = Child(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    if (radius < 0) Disc(object, std::max(size.x, size.y), color);
    else Rounded(object, radius, color);
    return Rect(object);
}

// Two levels come back: the root as the result and the face through the reference. What is hung on
// the face moves and scales with it, while hats and hands hung on the root keep their place when
// the face alone moves.
GameObject* FaceRoot(int id, GameObject*& face) {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::Emoji(id));
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    face = Child("Face", root);
    Stretch(face);
    Disc(face, 64, kFace);
    return root;
}

// Adds the animation to the root and sets what the emoji types have in common. BuildEmoji passes
// an empty list each time and assigns `Elements` itself, because the parts are made after the
// animation and are held in its fields.
template <class A>
A* Finish(GameObject* root, int id, std::initializer_list<RectTransform*> elements) {
    auto* animation = root->AddComponent<A>();
    animation->EmojiId = id;
    animation->Rect = Rect(root);
    for (RectTransform* element : elements) animation->Elements.push_back(element);
    return animation;
}

GameObject* BuildEmoji(int id) {
    GameObject* face = nullptr;
    GameObject* root = FaceRoot(id, face);
    // The helpers fix the heights of the features: eyes at 6, brows at 17, the mouth at -14. Half
    // its height as radius turns the mouth into a pill, {22, 6} having ends of radius 3. Hands are
    // discs hung on the root: one at {26, -22} lies about 34 from the centre, so it straddles the
    // rim of the face, whose radius is 32.
    auto eye = [&](const char* name, float x) { return Part(face, name, {x, 6}, {7, 10}, kFeature, 3.5f); };
    auto brow = [&](const char* name, float x) { return Part(face, name, {x, 17}, {13, 3}, kFeature, 1.5f); };
    auto mouth = [&](Vector2 size) { return Part(face, "Mouth", {0, -14}, size, kFeature, size.y / 2); };
    auto hand = [&](const char* name, Vector2 at) { return Part(root, name, at, {18, 18}, kGold); };
    switch (id) {
        case 1: {
            auto* a = Finish<ZellEmojiAnimation1>(root, id, {});
            a->LeftEye = eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            a->LeftBrow = brow("LeftBrow", -11);
            a->RightBrow = brow("RightBrow", 11);
            // The mouth's rect is not kept: it is part of the picture, but this animation has no
            // field for it and it stays out of `Elements`.
            mouth({22, 6});
            a->Elements = {a->LeftEye, a->RightEye, a->LeftBrow, a->RightBrow};
            break;
        }
        case 2: {
            auto* a = Finish<ZellEmojiAnimation2>(root, id, {});
            a->EmojiRoot = Rect(root);
            a->Face = Rect(face);
            // The eyes and mouth need no fields here, as they are children of the face and follow
            // it when the animation moves it.
            eye("LeftEye", -11);
            eye("RightEye", 11);
            mouth({18, 8});
            a->Hat = Part(root, "Hat", {0, 34}, {40, 12}, kAccent, 4);
            // A child of the hat, so it follows the hat's movement. Its place is relative to the
            // hat's centre: 34 + 8 puts it at 42 above the centre of the emoji.
            a->Horn = Part(a->Hat->gameObject(), "Horn", {0, 8}, {6, 6}, kGold);
            a->Elements = {a->EmojiRoot, a->Face, a->Hat, a->Horn};
            break;
        }
        case 3: {
            auto* a = Finish<ZellEmojiAnimation3>(root, id, {});
            a->Eye = eye("Eye", 11);
            eye("OtherEye", -11);
            // Made after both eyes so that it covers them: the glasses span 22 to either side and
            // 0 to 12 in height, the eyes 14.5 to either side and 1 to 11. The left eye is not
            // animated, so its rect is dropped.
            a->Glasses = Part(face, "Glasses", {0, 6}, {44, 12}, kGlass, 5);
            a->Mouth = mouth({20, 6});
            a->Hand = hand("Hand", {26, -22});
            a->Elements = {a->Eye, a->Glasses, a->Mouth, a->Hand};
            break;
        }
        case 4: {
            auto* a = Finish<ZellEmojiAnimation4>(root, id, {});
            a->LeftEye = eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            a->Mouth = mouth({16, 12});
            // The hands mirror each other about the face's middle, so the same movement with the
            // sign of x flipped suits both.
            a->LeftHand = hand("LeftHand", {-30, -18});
            a->RightHand = hand("RightHand", {30, -18});
            a->Elements = {a->LeftEye, a->RightEye, a->Mouth, a->LeftHand, a->RightHand};
            break;
        }
        case 5: {
            auto* a = Finish<ZellEmojiAnimation5>(root, id, {});
            a->Hat = Part(root, "Hat", {-4, 32}, {36, 10}, kAccent, 4);
            a->LeftBrow = brow("LeftBrow", -11);
            a->RightBrow = brow("RightBrow", 11);
            a->LeftEye = eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            a->Mouth = mouth({20, 6});
            a->Hand = hand("Hand", {28, -20});
            // Lies exactly on the other hand and differs in shape, a rounded square instead of a
            // disc, so one can replace the other without a jump. Made later, it draws on top while
            // both are showing.
            a->OkHand = Part(root, "OkHand", {28, -20}, {18, 18}, kGold, 6);
            a->Elements = {a->Hat, a->LeftBrow, a->RightBrow, a->LeftEye, a->RightEye, a->Mouth, a->Hand, a->OkHand};
            break;
        }
        case 6: {
            auto* a = Finish<ZellEmojiAnimation6>(root, id, {});
            // This face has no eyes: the glasses sit at eye height in their place. The brows are
            // set at 12 instead of 11 to suit the wider frame.
            a->Glasses = Part(face, "Glasses", {0, 6}, {46, 13}, kGlass, 5);
            a->LeftBrow = brow("LeftBrow", -12);
            a->RightBrow = brow("RightBrow", 12);
            a->Mouth = mouth({14, 7});
            a->Elements = {a->Mouth, a->Glasses, a->LeftBrow, a->RightBrow};
            break;
        }
        case 7: {
            auto* a = Finish<ZellEmojiAnimation7>(root, id, {});
            // Rounded squares standing where the other faces have their eyes, large enough at 13
            // by 13 to be read without any eyes behind them.
            a->LeftStar = Part(face, "LeftStar", {-11, 6}, {13, 13}, kAccent, 3);
            a->RightStar = Part(face, "RightStar", {11, 6}, {13, 13}, kAccent, 3);
            mouth({24, 10});
            a->Elements = {a->LeftStar, a->RightStar};
            break;
        }
        case 8: {
            auto* a = Finish<ZellEmojiAnimation8>(root, id, {});
            a->LeftEyebrow = brow("LeftEyebrow", -11);
            a->RightEyebrow = brow("RightEyebrow", 11);
            a->LeftEye = eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            a->Mouth = mouth({14, 8});
            a->Hand = hand("Hand", {-28, -20});
            // The animation gets the hand's image beside its rect, so it can change the picture's
            // colour or alpha and not just its place. Part put the image on that same object.
            a->HandImage = a->Hand->gameObject()->GetComponent<engine::Image>();
            a->Elements = {a->LeftEyebrow, a->RightEyebrow, a->LeftEye, a->RightEye, a->Hand, a->Mouth};
            break;
        }
        case 9: {
            auto* a = Finish<ZellEmojiAnimation9>(root, id, {});
            a->LeftEyebrow = brow("LeftEyebrow", -11);
            a->RightEyebrow = brow("RightEyebrow", 11);
            // Both eyes hang under one rect, so a single movement shifts or squashes the pair. The
            // group sits at height 6 and the eyes at 0 inside it, which leaves them where the
            // other faces have theirs.
            GameObject* eyes = Child("Eyes", face);
            Place(eyes, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {40, 10});
            Part(eyes, "LeftEye", {-11, 0}, {7, 10}, kFeature, 3.5f);
            Part(eyes, "RightEye", {11, 0}, {7, 10}, kFeature, 3.5f);
            a->Eyes = Rect(eyes);
            a->Mouth = mouth({20, 5});
            a->Hand = hand("Hand", {-26, -22});
            a->Elements = {a->LeftEyebrow, a->RightEyebrow, a->Eyes, a->Hand, a->Mouth};
            break;
        }
        case 10: {
            auto* a = Finish<ZellEmojiAnimation10>(root, id, {});
            // The left eye stays still, so it has no field; the right one is kept for the
            // animation to move by itself.
            eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            mouth({22, 9});
            a->LeftHand = hand("LeftHand", {-30, -24});
            a->RightHand = hand("RightHand", {30, -24});
            a->LeftHandImage = a->LeftHand->gameObject()->GetComponent<engine::Image>();
            a->RightHandImage = a->RightHand->gameObject()->GetComponent<engine::Image>();
            a->Elements = {a->RightEye, a->LeftHand, a->RightHand};
            break;
        }
        // The eleventh emoji, and the fallback for an id without a case. The animation's id is
        // written as 11 to match the class chosen here.
        default: {
            auto* a = Finish<ZellEmojiAnimation11>(root, 11, {});
            a->LeftEyebrow = brow("LeftEyebrow", -11);
            a->RightEyebrow = brow("RightEyebrow", 11);
            a->LeftEye = eye("LeftEye", -11);
            a->RightEye = eye("RightEye", 11);
            GameObject* monocle = Child("Monocle", face);
            // Centred on the right eye. The ring is 18 across with a band of 2, which leaves an
            // opening of 14, enough for the eye of 7 by 10 to show whole.
            Place(monocle, {0.5f, 0.5f}, {0.5f, 0.5f}, {11, 6}, {18, 18});
            RingImage(monocle, 18, 2, kGlass);
            a->Monocle = Rect(monocle);
            mouth({16, 5});
            a->Elements = {a->LeftEyebrow, a->RightEyebrow, a->LeftEye, a->RightEye, a->Monocle};
            break;
        }
    }
    return root;
}

GameObject* BuildEmojiBase() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::EmojiBase);
    RectTransform* rect = Rect(root);
    // The pivot is on the top edge, so the element hangs down from the point it is placed at.
    Place(rect, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {240, 108});
    auto* element = root->AddComponent<ZellEmojiElementBase>();
    element->Rect = rect;
    element->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    GameObject* body = Child("Root", root);
    Stretch(body);
    element->Root = Rect(body);
    GameObject* emoji = Child("EmojiParent", body);
    // The emoji's centre is 22 below the top, so it rises 10 above the element and ends at 22 + 32
    // = 54, just where the bubble begins. The bubble's 54 units then fill the rest of the 108.
    Place(emoji, {0.5f, 1}, {0.5f, 0.5f}, {0, -22}, {64, 64});
    element->EmojiParent = Rect(emoji);
    GameObject* bubble = Child("TextParent", body);
    Place(bubble, {0.5f, 1}, {0.5f, 1}, {0, -54}, {110, 54});
    Themed(Rounded(bubble, 14, Color::White()), Key::emoji_base_component_background);
    element->TextParent = Rect(bubble);
    GameObject* text = Child("Text", bubble);
    Stretch(text, {20, 10}, {-20, -10});
    element->Text = MakeLabel(text, 17, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold, true);
    Themed(element->Text.Get(), Key::emoji_base_component_text);
    element->TextFont = text->GetComponent<localization::LocalizedLabelFont>();
    GameObject* sub = Child("SubTextParent", body);
    // Starts at 116, 8 below the bubble's lower edge and outside the element's own 108, so a
    // parent that clips to this rect would cut it off.
    Place(sub, {0.5f, 1}, {0.5f, 1}, {0, -116}, {80, 34});
    Themed(Rounded(sub, 10, Color::White()), Key::emoji_base_component_shadow);
    element->SubTextParent = Rect(sub);
    GameObject* subText = Child("SubText", sub);
    Stretch(subText, {20, 3}, {-20, -3});
    element->SubText =
        MakeLabel(subText, 13, false, engine::TextAlignment::Center, ProjectFontStyle::BodyDefault, true);
    Themed(element->SubText.Get(), Key::emoji_base_component_text);
    element->SubTextFont = subText->GetComponent<localization::LocalizedLabelFont>();
    GameObject* particles = Child("Particles", body);
    // Emission over time is zero and looping is off, so the system gives a single burst of 24
    // particles at its start. Speeds and sizes are in the canvas's units: 160 for 0.6 seconds
    // carries a particle about 96 before gravity bends its path.
    auto* system = particles->AddComponent<engine::ParticleSystem>();
    system->SetLoop(false);
    system->SetDuration(0.5f);
    system->SetRateOverTime(0);
    system->SetBursts({{0, 24}});
    system->SetStartSpeed(160);
    system->SetStartSize(6);
    system->SetStartLifetime(0.6f);
    system->SetGravityModifier(20);
    system->SetShapeType(engine::ParticleSystem::ShapeType::Circle);
    system->SetShapeRadius(20);
    system->SetStartColor(kGold);
    // Kept inactive so that the burst does not go off when the element is created; switching the
    // object on is what starts it.
    particles->SetActive(false);
    element->ParticleSystem = system;
    // The template is handed out hidden. Whoever creates one fills in the emoji and texts first
    // and then activates it, so no half-filled bubble is seen.
    root->SetActive(false);
    return root;
}

// ---- small animations --------------------------------------------------------------------------

GameObject* BuildLoader() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::LoaderRotation);
    Rect(root)->SetSizeDelta({40, 40});
    Themed(RingImage(root, 40, 4, Color::White()), Key::screen_loader_icon);
    GameObject* head = Child("Head", root);
    // The head's centre is 2 below the ring's top edge, the middle of the 4-unit band, so it runs
    // along the ring when the root turns. The animation sits on the root for that reason.
    Place(head, {0.5f, 1}, {0.5f, 0.5f}, {0, -2}, {8, 8});
    Themed(Disc(head, 8, Color::White()), Key::main_color);
    root->AddComponent<LoaderRotationAnimation>()->_cycleTime = 1;
    return root;
}

GameObject* BuildDynamicTimer() {
    GameObject* root = GameObject::Create(UiElementsCompositeTemplates::DynamicTimer);
    Rect(root)->SetSizeDelta({24, 24});
    Themed(RingImage(root, 24, 2.5f, Color::White()), Key::main_color);
    GameObject* arrow = Child("Arrow", root);
    // The pivot is at the arrow's lower end and lies on the ring's centre, so a rotation swings it
    // like a clock hand. It is 8 long in a ring with an inner radius of 12 - 2.5 = 9.5, which
    // leaves 1.5 free at the tip.
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {2.5f, 8});
    Themed(Rounded(arrow, 1.25f, Color::White()), Key::main_color);
    root->AddComponent<DynamicTimer>()->_arrowDynamic = Rect(arrow);
    return root;
}

// Both orientations share this builder and differ in name and in `spread`, the width the particles
// start across. The scale setter on the root keeps a list of the systems below it, so it can
// adjust them together.
GameObject* BuildResultParticles(const char* name, float spread) {
    GameObject* root = GameObject::Create(name);
    auto* setter = root->AddComponent<ParticleSystemScaleSetter>();
    setter->_rootTransformForScale = root->transform();
    setter->_scaleParams = {5, 1, 10, 2};
    const std::array<Color, 2> colours{kGold, kAccent};
    // The two systems are alike apart from name and colour. Each gives one burst of 40, so 80
    // particles start at once.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        GameObject* child = GameObject::Create(i == 0 ? "Confetti" : "Sparks", root);
        auto* system = child->AddComponent<engine::ParticleSystem>();
        system->SetLoop(false);
        system->SetDuration(1);
        system->SetRateOverTime(0);
        system->SetBursts({{0, 40}});
        system->SetStartSpeed(3);
        system->SetStartSize(0.15f);
        system->SetStartColor(colours[i]);
        system->SetShapeType(engine::ParticleSystem::ShapeType::Rectangle);
        system->SetShapeSize({spread, 0.5f});
        // The fader works on the renderer of the system beside it, and the entry below points to
        // both, so the three belong together.
        auto* fader = child->AddComponent<RendererMaterialFader>();
        fader->_renderer = system->renderer();
        ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams entry;
        entry.ParticleSystem = system;
        entry.SetLifeTime = true;
        entry.LifetimeLerpParams = {5, 2, 10, 3};
        entry.SetGravity = true;
        entry.GravityRefValue = 0.3f;
        entry.SetShapeScale = true;
        // The tablet's scale widens the emitter in x alone: a spread of 6 scaled by 1.5 makes 9,
        // with height and depth unchanged.
        entry.PhoneShapeScale = {1, 1, 1};
        entry.TabletShapeScale = {1.5f, 1, 1};
        entry.IsUsingFader = true;
        entry.Fader = fader;
        // The list takes a copy of the entry, so it must be filled in completely before this line.
        setter->_particleSystems.push_back(entry);
    }
    return root;
}

}  // namespace

// ---- popup parts -------------------------------------------------------------------------------

GameObject* UiElementsCompositeTemplates::MakeDot(GameObject* row, bool active) {
    // The fixed size gives the dot a preferred size as well, so the row can lay it out. The active
    // state is settled by name and theme key when the dot is made.
    GameObject* dot = Child(active ? "ActiveDot" : "Dot", row);
    FixedSize(dot, {8, 8});
    Themed(Disc(dot, 8, Color::White()), active ? Key::main_color : Key::tab_bar_disable);
    return dot;
}

// Works on a root the caller has made and returns the parts the popup needs to drive. It adds no
// popup component of its own, so the caller wires the result.
UiElementsCompositeTemplates::SlidedParts UiElementsCompositeTemplates::BuildSlidedParts(GameObject* root) {
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    GameObject* back = Child("Back", root);
    Stretch(back);
    back->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
    GameObject* card = Child("Card", root);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 420});
    Themed(Rounded(card, 20, Color::White()), Key::popup_background);
    GameObject* viewport = Child("Viewport", card);
    // A square window 16 below the card's top. Of the card's 420 units it leaves 420 - 316 = 104
    // at the bottom, where the button takes 16 to 64 and the dots 76 to 84.
    Place(viewport, {0.5f, 1}, {0.5f, 1}, {0, -16}, {300, 300});
    // The mask needs the image added next as its shape, and hiding that graphic keeps its white
    // square from showing behind the pages. The image also gives drags something to land on.
    viewport->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    viewport->AddComponent<engine::Image>();
    auto* drag = viewport->AddComponent<DragListener>();
    GameObject* strip = Child("Strip", viewport);
    RectTransform* stripRect = Rect(strip);
    // Anchored and pivoted at the viewport's left edge, so the strip grows to the right and x = 0
    // shows the first page. The fitter replaces the width of 300: three pages of 300 make it 900.
    Span(stripRect, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0});
    auto* stripLayout = strip->AddComponent<engine::HorizontalLayoutGroup>();
    // Pages keep the width they come with and take their height from the strip.
    stripLayout->SetChildControlWidth(false);
    stripLayout->SetChildControlHeight(true);
    stripLayout->SetChildForceExpandHeight(true);
    strip->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // The strip follows the finger; the popup turns the page when the drag ends.
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetContent(stripRect);
    scroll->SetViewport(Rect(viewport));
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Without limits there is no spring back at the ends, and without inertia there is no drift,
    // so once the finger lifts nothing else moves the strip against the popup's own page turn.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    GameObject* dots = Child("Dots", card);
    Place(dots, {0.5f, 0}, {0.5f, 0}, {0, 76}, {200, 8});
    auto* dotsLayout = dots->AddComponent<engine::HorizontalLayoutGroup>();
    dotsLayout->SetSpacing(8);
    dotsLayout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    // Keeps the dots together in the middle; with expansion on they would be spread over the row's
    // 200 units.
    dotsLayout->SetChildForceExpandWidth(false);
    // One active and one plain dot are made to begin with, and both go back to the caller, which
    // can add more through MakeDot.
    GameObject* activeDot = MakeDot(dots, true);
    GameObject* firstDot = MakeDot(dots, false);
    GameObject* buttonObject = Child("ActionButton", card);
    Place(buttonObject, {0.5f, 0}, {0.5f, 0}, {0, 16}, {260, 48});
    auto* buttonBack = Rounded(buttonObject, 14, Color::White());
    // The rounded picture comes with touches off, and as the button's target it needs them on.
    buttonBack->SetRaycastTarget(true);
    Themed(buttonBack, Key::button_background);
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->SetTargetGraphic(buttonBack);
    // Both captions fill the button and lie over each other, both active at first. The popup gets
    // their objects so that it can show "next" or "ok" depending on the page.
    auto caption = [&](const char* name, bool ok) {
        GameObject* object = Child(name, buttonObject);
        Stretch(object);
        Themed(KeyLabel(object, 17, true, engine::TextAlignment::Center, ProjectFontStyle::BodyBold), Key::button_text);
        auto* field = object->GetComponent<localization::LocalizedLabelTextField>();
        if (ok) field->SetKeyProperty("common_ok");
        else field->SetKeyProperty("common_next");
        return object;
    };
    GameObject* next = caption("NextText", false);
    GameObject* ok = caption("OkText", true);
    // The values are matched to the struct's members by position, so this order has to follow
    // their declaration. The two captions and the two dots are pairs of the same type, which the
    // compiler would not notice being swapped.
    return {button, next, ok, stripRect, drag, activeDot, firstDot};
}

// ---- registration ------------------------------------------------------------------------------

std::string UiElementsCompositeTemplates::Emoji(int emojiId) { return "ZellEmoji" + std::to_string(emojiId); }

// The number is the enum's value: a type of value 2 becomes "TabBarButton-2", or
// "TabBarButton-2-tablet". Registration, the tab bar and the button's root all take the name from
// here, so they stay in step even if the enum is renumbered.
std::string UiElementsCompositeTemplates::TabButton(TabBarButtonType type, bool tablet) {
    return "TabBarButton-" + std::to_string(static_cast<int>(type)) + (tablet ? "-tablet" : "");
}

// Has to run before any of these templates is asked for by name. The order of the lines does not
// matter, since templates refer to one another by name and nothing is built here.
void UiElementsCompositeTemplates::Register() {
    using engine::Resources;
    Resources::RegisterTemplate(SegmentedControls, BuildSegmentedControls);
    Resources::RegisterTemplate(SegmentedControlsItem, BuildSegmentedItem);
    // The separator's builder takes a name, so it is wrapped in a function without parameters. The
    // name is a static member and needs no capture.
    Resources::RegisterTemplate(SegmentedControlsSeparator, [] { return BuildSeparator(SegmentedControlsSeparator); });
    Resources::RegisterTemplate(SegmentedControlsV2, BuildSegmentedV2);
    Resources::RegisterTemplate(SegmentedControlsV2Item, BuildSegmentedV2Item);
    Resources::RegisterTemplate(SegmentedControlsV2Badge, BuildSegmentedV2Badge);
    Resources::RegisterTemplate(SegmentedControlsV2Separator,
                                [] { return BuildSeparator(SegmentedControlsV2Separator); });
    Resources::RegisterTemplate(TabBar, BuildTabBar);
    // Six types in two looks make 12 templates. The closure copies both loop variables, because
    // they no longer exist when the builder runs.
    for (TabBarButtonType type : kTabTypes)
        for (bool tablet : {false, true})
            Resources::RegisterTemplate(TabButton(type, tablet),
                                        [type, tablet] { return BuildTabButton(type, tablet); });
    Resources::RegisterTemplate(Toast, BuildToast);
    Resources::RegisterTemplate(BoosterButton, BuildBooster);
    Resources::RegisterTemplate(ToggleButton, BuildToggle);
    Resources::RegisterTemplate(EmojiBase, BuildEmojiBase);
    // Covers the ten numbered cases of BuildEmoji and, with 11, its default. The id is captured by
    // value for the same reason as above, and a new emoji needs both a case there and a higher
    // limit here.
    for (int id = 1; id <= 11; ++id) Resources::RegisterTemplate(Emoji(id), [id] { return BuildEmoji(id); });
    Resources::RegisterTemplate(LoaderRotation, BuildLoader);
    Resources::RegisterTemplate(DynamicTimer, BuildDynamicTimer);
    // The landscape version starts its particles across 10 units instead of 6, to suit the wider
    // screen.
    Resources::RegisterTemplate(ResultParticles, [] { return BuildResultParticles(ResultParticles, 6); });
    Resources::RegisterTemplate(ResultParticlesLandscape,
                                [] { return BuildResultParticles(ResultParticlesLandscape, 10); });
}

}  // namespace uielements
