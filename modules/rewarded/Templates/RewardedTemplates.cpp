/*
 * Builds the rewarded popup and its exchangeable parts as object trees in code, in a phone and a
 * tablet look. Register installs the sprites, registers the element builders by name and then
 * gives the window system one popup builder per look. The popup does not build its contents or its
 * ad and cancel buttons: it keeps their names as references, so those names must be registered as
 * well. Builders store the children they make in the fields of the components that will drive
 * them. Sizes pass through `look.S`, so the numbers written here are unscaled.
 */
#include "modules/rewarded/Templates/RewardedTemplates.hpp"

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/rewarded/Themes/ThemeSettingRewarded.hpp"
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"
#include "modules/rewarded/UI/RewardedSprites.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace rewarded {

namespace {

using K = RewardedThemeColorsKey;
using namespace uielements::template_parts;

// Puts the theme component on the graphic's own object and points it at that graphic. The colour
// is bound by the key's name, so the key's text has to match the one the theme uses.
void Themed(engine::Graphic* graphic, K key) {
    graphic->gameObject()->AddComponent<themes::ThemedColorCommon>(std::string(ToString(key)), true, graphic);
}

engine::Image* MakeImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, std::optional<K> key,
                         bool sliced = false) {
    auto* image = SpriteImage(object, std::move(sprite), sliced);
    // Without a key the image gets no theme component, and its colour is left to whoever holds the
    // image. The ad button's parts are made this way.
    if (key) Themed(image, *key);
    return image;
}

// Makes a label together with the component that follows the language's font. Callers that must
// reach that component later pass `font` and store the result; the others leave it null and the
// component simply stays on the object.
engine::Label* MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                         std::optional<K> key, localization::ProjectFontStyle style,
                         localization::LocalizedLabelFont** font = nullptr) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    if (key) Themed(label, *key);
    // The sizes are the popup's own: the language's font only changes the face.
    auto* localized = TemplateFont(object, style, false);
    if (font) *font = localized;
    return label;
}

// Contents and parts span their parent's width from its top edge, so that they measure their
// texts at the width they will have.
engine::GameObject* TopRow(const std::string& name) {
    engine::GameObject* root = Root(name);
    // A band of zero height: the width comes from the parent, while the height is still open when
    // the template is built.
    Band(root, true, 0, 0);
    return root;
}

// ---- elements --------------------------------------------------------------------------------

engine::GameObject* BuildAdButton(const Look& look, const std::string& name) {
    // Builds the ad button with the pieces for its different states already in place. Background,
    // shadow, text and icons get no theme key; they are handed to RewardedAdButton through its
    // fields instead.
    engine::GameObject* root = Root(name);
    Rect(root)->SetSizeDelta({look.S(280), look.S(50)});
    auto* component = root->AddComponent<RewardedAdButton>();
    engine::GameObject* shadow = Child("Shadow", root);
    // The shadow is the same shape as the background, moved down by 3 units. It is made first so
    // that it lies behind the background and shows only as an edge below it.
    Stretch(shadow)->SetAnchoredPosition({0, -look.S(3)});
    component->_buttonShadow = MakeImage(shadow, RewardedSprites::ButtonBackground(), std::nullopt, true);
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    auto* backgroundImage = MakeImage(background, RewardedSprites::ButtonBackground(), std::nullopt, true);
    // Presses have to land on the background, which is also the button's target graphic, so it is
    // made a raycast target explicitly.
    backgroundImage->SetRaycastTarget(true);
    component->_buttonBg = backgroundImage;
    auto* button = root->AddComponent<engine::Button>();
    // The button's own press effect is turned off, so the engine does not tint a background whose
    // look belongs to the component.
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(backgroundImage);
    component->_button = button;

    engine::GameObject* text = Child("Text", root);
    // The text keeps 52 units free on both sides: of the button's 280 units, 176 remain for it.
    // The icon place on the left needs that room, and the equal gap on the right keeps the text
    // centred.
    Stretch(text)->SetOffsetMin({look.S(52), 0});
    Rect(text)->SetOffsetMax({-look.S(52), 0});
    auto* label = MakeLabel(text, look.S(17), true, engine::TextAlignment::Center, std::nullopt,
                            localization::ProjectFontStyle::BodyBlack);
    // Translations differ in length, so the label may shrink from 17 down to 11 units to fit its
    // fixed box.
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(look.S(11));
    label->SetFontSizeMax(look.S(17));
    component->_buttonText = label;

    // The left icon place holds the ad badge, the wifi mark or the spinner with its timer.
    const engine::Vector2 iconPlace{look.S(28), 0};
    engine::GameObject* badge = Child("AdBadge", root);
    // The badge is centred 28 units from the left edge and is 24 wide, so it spans 16 to 40 and
    // ends before the text begins at 52. The spinner, 30 wide around the same centre, spans 13 to
    // 43.
    Place(badge, {0, 0.5f}, {0.5f, 0.5f}, iconPlace, {look.S(24), look.S(24)});
    component->_adsObject = MakeImage(badge, RewardedSprites::AdBadge(), std::nullopt);
    engine::GameObject* wifi = Child("Wifi", root);
    Place(wifi, {0, 0.5f}, {0.5f, 0.5f}, iconPlace, {look.S(24), look.S(24)});
    component->_wifiIcon = MakeImage(wifi, RewardedSprites::Wifi(), std::nullopt);
    engine::GameObject* spinner = Child("Spinner", root);
    Place(spinner, {0, 0.5f}, {0.5f, 0.5f}, iconPlace, {look.S(30), look.S(30)});
    component->_spinnerObject = spinner;
    engine::GameObject* ring = Child("Ring", spinner);
    Stretch(ring);
    component->_spinnerImage = MakeImage(ring, RewardedSprites::Spinner(), std::nullopt);
    // The rotation sits on the ring and not on the spinner object. The timer is the ring's
    // sibling, so its digits stay upright while the ring turns.
    ring->AddComponent<RotationObject>()->_cycleTime = RewardedTemplates::SpinnerCycleTime;
    engine::GameObject* timer = Child("Timer", spinner);
    Stretch(timer);
    component->_spinnerTimerText = MakeLabel(timer, look.S(12), true, engine::TextAlignment::Center, std::nullopt,
                                             localization::ProjectFontStyle::BodyBlack);
    // The three icons share one place, so a new button starts with the badge alone. Hiding the
    // spinner object hides its ring and timer with it.
    spinner->SetActive(false);
    wifi->SetActive(false);
    return root;
}

// Builds the cancel button on a shared plate: PlateButton supplies the image, the button and the
// text object, and this function adds colours, the label and the component. Unlike the ad button,
// its colours are bound to theme keys.
engine::GameObject* BuildCancelButton(const Look& look, const std::string& name) {
    engine::GameObject* root = Root(name);
    Rect(root)->SetSizeDelta({look.S(280), look.S(50)});
    auto* component = root->AddComponent<RewardedCancelButton>();
    const auto plate = PlateButton(root, RewardedSprites::ButtonBackground());
    Themed(plate.plate, K::rw_background_transparent);
    component->_button = plate.button;
    engine::GameObject* text = plate.text;
    auto* label = MakeLabel(text, look.S(17), true, engine::TextAlignment::Center, K::rw_main,
                            localization::ProjectFontStyle::BodyBlack);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(look.S(11));
    label->SetFontSizeMax(look.S(17));
    component->_text = label;
    return root;
}

// Builds a sample of the optional extra button. BuildPopup holds no reference to this element; an
// offer asks for a special button by name through its SpecialButton field.
engine::GameObject* BuildSpecialButton(const Look& look, const std::string& name) {
    engine::GameObject* root = Root(name);
    Rect(root)->SetSizeDelta({look.S(280), look.S(50)});
    auto* component = root->AddComponent<RewardedSpecialButtonSample>();
    const auto plate = PlateButton(root, RewardedSprites::ButtonBackground());
    Themed(plate.plate, K::rw_gift_circle_bg);
    component->_button = plate.button;
    engine::GameObject* text = plate.text;
    component->_label = MakeLabel(text, look.S(15), true, engine::TextAlignment::Center, K::rw_title,
                                  localization::ProjectFontStyle::BodyBlack);
    return root;
}

// Builds the content with an icon above a text. The offsets go to the component as numbers, for
// the default and the bottom popup, because the text's height depends on the language and is not
// known here.
engine::GameObject* BuildNoAds(const Look& look, const std::string& name) {
    engine::GameObject* root = TopRow(name);
    auto* component = root->AddComponent<RewardedPopupContentNoAds>();
    component->_iconHeight = look.S(70);
    component->_minTextHeight = look.S(20);
    component->_defaultIconOffsets = look.S(32);
    component->_bottomContentIconTopOffset = look.S(38);
    component->_bottomContentTextOffsets = look.S(24);
    engine::GameObject* icon = Child("Icon", root);
    // Anchor and pivot are both the top centre, so a later offset moves the icon straight down
    // from the top edge. Its 70 units repeat `_iconHeight` above; keep the two equal.
    component->_iconContainer = Place(icon, {0.5f, 1}, {0.5f, 1}, {0, 0}, {look.S(70), look.S(70)});
    engine::GameObject* base = Child("Base", icon);
    Stretch(base);
    MakeImage(base, RewardedSprites::NoAdBase(), K::rw_icon_noad_base);
    engine::GameObject* mark = Child("Mark", icon);
    Stretch(mark, look.S(11));
    MakeImage(mark, RewardedSprites::NoAdContent(), K::rw_icon_noad_content);
    engine::GameObject* text = Child("Text", root);
    Band(text, false, 0, look.S(24));
    localization::LocalizedLabelFont* font = nullptr;
    component->_text = MakeLabel(text, look.S(20), true, engine::TextAlignment::Center, K::rw_title,
                                 localization::ProjectFontStyle::Title2Bold, &font);
    // The font component is kept beside the label so that the content can reach both.
    component->_textFont = font;
    return root;
}

// Builds an empty container with nothing but its spacing. The popup refers to the sprite and text
// parts by separate references, so they are not children of this template.
engine::GameObject* BuildComposite(const Look& look, const std::string& name) {
    engine::GameObject* root = TopRow(name);
    auto* component = root->AddComponent<RewardedPopupContentComposite>();
    component->_innerOffset = look.S(24);
    component->_innerOffsetBottomContent = look.S(16);
    return root;
}

// A round badge with the count, as wide as its number.
engine::RectTransform* CounterBadge(const Look& look, engine::GameObject* parent, const std::string& name, K fill,
                                    K ink, engine::Label** text, localization::LocalizedLabelFont** font) {
    engine::GameObject* badge = Child(name, parent);
    // The badge hangs from the bottom centre of its parent, 34 units to the right and 8 up. The 38
    // units of width are a starting value, matched by the minimum width that the callers give
    // their components.
    auto* rect = Place(badge, {0.5f, 0}, {0.5f, 0}, {look.S(34), look.S(8)}, {look.S(38), look.S(26)});
    engine::GameObject* outline = Child("Outline", badge);
    // On a stretched rect the size delta is added to the parent's size, so the outline is 43 by 31
    // around a badge of 38 by 26. It is made before the back, which covers all but its rim.
    Stretch(outline)->SetSizeDelta({look.S(5), look.S(5)});
    MakeImage(outline, RewardedSprites::ButtonBackground(), K::rw_gift_counter_outline, true);
    engine::GameObject* back = Child("Back", badge);
    Stretch(back);
    MakeImage(back, RewardedSprites::ButtonBackground(), fill, true);
    engine::GameObject* label = Child("Text", badge);
    Stretch(label);
    *text = MakeLabel(label, look.S(15), true, engine::TextAlignment::Center, ink,
                      localization::ProjectFontStyle::BodyBlack, font);
    (*text)->SetEnableWordWrapping(false);
    return rect;
}

// Builds the picture part with two counters, one for the default popup and one for the bottom
// popup. Both exist in the template, each with its own set of component fields.
engine::GameObject* BuildPartSprite(const Look& look, const std::string& name) {
    engine::GameObject* root = TopRow(name);
    auto* component = root->AddComponent<RewardedPopupContentPartSprite>();
    component->_iconPositionYBottomContent = look.S(-4.4f);
    component->_offset = look.S(32);
    component->_offsetsBottomContent = look.S(8);
    component->_counterMinWidth = look.S(38);
    component->_counterOffsets = look.S(16);
    component->_countedHeight = look.S(125);
    engine::GameObject* circle = Child("CountedBackground", root);
    // The disc is as tall as `_countedHeight`, 125 units, and is made before the icon so that it
    // lies behind it.
    Place(circle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(125), look.S(125)});
    component->_countedBackground = MakeImage(circle, RewardedSprites::Disc(), K::rw_gift_circle_bg);
    engine::GameObject* icon = Child("Icon", root);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(72), look.S(72)});
    // The picture is still unknown here, so the image starts without a sprite and the component
    // keeps it in `_icon`.
    auto* iconImage = MakeImage(icon, nullptr, K::rw_main);
    // Offer pictures may have any proportions; this fits them into the square of 72 units without
    // distortion.
    iconImage->SetPreserveAspect(true);
    component->_icon = iconImage;
    engine::Label* text = nullptr;
    localization::LocalizedLabelFont* font = nullptr;
    component->_counterRoot = CounterBadge(look, root, "Counter", K::rw_main, K::rw_callout, &text, &font);
    component->_counterText = text;
    component->_counterLabelFont = font;
    // `text` and `font` are reused as outputs, so the first badge's values must already be stored
    // in the component before this call overwrites them.
    auto* bottomRoot = CounterBadge(look, root, "CounterBottom", K::rw_counter_bottom, K::rw_callout, &text, &font);
    // Replaces the place set by CounterBadge: the bottom popup's counter sits 26 units right of
    // the centre and level with the lower edge, in place of 34 and 8.
    bottomRoot->SetAnchoredPosition({look.S(26), 0});
    component->_counterRootBottomContent = bottomRoot;
    component->_counterTextBottomContent = text;
    component->_counterLabelFontBottomContent = font;
    return root;
}

engine::GameObject* BuildPartText(const Look& look, const std::string& name) {
    engine::GameObject* root = TopRow(name);
    auto* component = root->AddComponent<RewardedPopupContentPartText>();
    component->_offsetTop = look.S(24);
    component->_offsetBottom = look.S(32);
    component->_offsetsBottomContent = look.S(16);
    engine::GameObject* text = Child("Text", root);
    // The text fills the part with no margins of its own; the spacing is in the three offsets
    // given to the component above.
    Stretch(text);
    component->_text = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top, K::rw_description,
                                 localization::ProjectFontStyle::BodyDefault);
    return root;
}

// Builds the plain or the counted picture content. The two share the height and icon, so the
// component is held through its base type and the counter is added only for the derived one.
engine::GameObject* BuildContentSprite(const Look& look, const std::string& name, bool counted) {
    engine::GameObject* root = TopRow(name);
    RewardedPopupContentSprite* component = nullptr;
    if (counted) component = root->AddComponent<RewardedPopupContentSpriteCounted>();
    else component = root->AddComponent<RewardedPopupContentSprite>();
    component->_height = look.S(189);
    engine::GameObject* icon = Child("Icon", root);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(96), look.S(96)});
    component->_icon = MakeImage(icon, nullptr, K::rw_main);
    // The cast gives null for the plain component, so that variant gets no badge at all.
    if (auto* countedComponent = dynamic_cast<RewardedPopupContentSpriteCounted*>(component)) {
        engine::Label* text = nullptr;
        localization::LocalizedLabelFont* font = nullptr;
        countedComponent->_counterRoot = CounterBadge(look, root, "Counter", K::rw_main, K::rw_callout, &text, &font);
        countedComponent->_counterText = text;
        countedComponent->_localizedLabelFont = font;
        // Equal to the width CounterBadge gives the badge; change both together.
        countedComponent->_minWidth = look.S(38);
        countedComponent->_offsets = look.S(16);
    }
    return root;
}

engine::GameObject* BuildContentText(const Look& look, const std::string& name) {
    engine::GameObject* root = TopRow(name);
    auto* component = root->AddComponent<RewardedPopupContentText>();
    component->_offsetTop = look.S(8);
    component->_offsetBottom = look.S(16);
    engine::GameObject* text = Child("Text", root);
    // The margins repeat the component's offsets, 16 at the bottom and 8 at the top, so the text
    // area is 24 units lower than the root. A changed offset has to be changed in both places.
    Stretch(text)->SetOffsetMin({0, look.S(16)});
    Rect(text)->SetOffsetMax({0, -look.S(8)});
    component->_text = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top, K::rw_description,
                                 localization::ProjectFontStyle::BodyDefault);
    return root;
}

// ---- window ----------------------------------------------------------------------------------

engine::GameObject* BuildPopup(const Look& look, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::RectTransform* rootRect = Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* popup = root->AddComponent<RewardedPopupVc>();
    popup->SetIsOneOff(true);
    popup->_canvas = canvas;
    // References carry the name for this popup's own look, so a tablet popup takes tablet
    // elements. Only names are stored, which means that the elements need to be registered but not
    // yet built.
    auto reference = [&](std::string_view element) {
        return TemplateReference{RewardedTemplates::Name(element, look.tablet)};
    };
    popup->_contentTemplateNoAd = reference(RewardedTemplates::ContentNoAds);
    popup->_contentTemplateComposite = reference(RewardedTemplates::ContentComposite);
    popup->_contentPartSprite = reference(RewardedTemplates::ContentPartSprite);
    popup->_contentPartText = reference(RewardedTemplates::ContentPartText);
    popup->_adButtonTemplate = reference(RewardedTemplates::AdButton);
    popup->_cancelButtonTemplate = reference(RewardedTemplates::CancelButton);

    // The dimmed background: four parts around the mask's hole, or two halves without one.
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    auto* backgroundGroup = background->AddComponent<engine::CanvasGroup>();
    auto* mask = background->AddComponent<RewardedMask>();
    mask->_fullRect = Rect(background);
    const engine::Color dim{0, 0, 0, 0.45f};
    // The dim parts get no position or size here; their rects go to RewardedMask, which has the
    // full rect to measure them against.
    auto dimPart = [&](const char* partName) {
        engine::GameObject* part = Child(partName, background);
        part->AddComponent<engine::Image>()->SetColor(dim);
        return Rect(part);
    };
    mask->_topPart = dimPart("Top");
    mask->_bottomPart = dimPart("Bottom");
    engine::GameObject* hole = Child("MaskImage", background);
    MakeImage(hole, RewardedSprites::ButtonBackground(), K::rw_background_transparent, true);
    mask->_maskImagePart = Rect(hole);
    // The side parts hang from the hole, left and right of it, as tall as it is.
    engine::GameObject* left = Child("Left", hole);
    // Anchored to the hole's left edge with the pivot on its own right edge, so the part grows
    // away from the hole as its width increases. The width starts at zero.
    Place(left, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 0});
    // Replaces the single anchor point by the full height of the edge. With a height delta of zero
    // the part is then as tall as the hole, whatever size that takes.
    Rect(left)->SetAnchorMin({0, 0});
    Rect(left)->SetAnchorMax({0, 1});
    left->AddComponent<engine::Image>()->SetColor(dim);
    mask->_maskLeftPart = Rect(left);
    engine::GameObject* right = Child("Right", hole);
    Place(right, {1, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
    Rect(right)->SetAnchorMin({1, 0});
    Rect(right)->SetAnchorMax({1, 1});
    right->AddComponent<engine::Image>()->SetColor(dim);
    mask->_maskRightPart = Rect(right);
    // The side parts are children of the hole, so this hides them too and leaves the top and
    // bottom parts as the starting state.
    hole->SetActive(false);
    // Made after the dim parts and the hole, and stretched over them, so one button catches
    // presses on the background whichever parts are visible.
    engine::GameObject* backgroundButton = Child("BackgroundButton", background);
    Stretch(backgroundButton);
    auto* catcher = backgroundButton->AddComponent<engine::Image>();
    // Fully transparent, so it does not darken the dim layer further. The image is still needed,
    // because the button takes its presses through a graphic.
    catcher->SetColor(engine::Color::Clear());
    catcher->SetRaycastTarget(true);
    auto* backButton = backgroundButton->AddComponent<engine::Button>();
    backButton->SetTransition(engine::Selectable::Transition::None);
    backButton->SetTargetGraphic(catcher);
    popup->_backgroundCloseButton = backButton;

    // The panel, in a full-screen parent that shrinks it on a screen too short for it.
    engine::GameObject* fit = Child("Fit", root);
    auto* fitRect = Stretch(fit);
    engine::GameObject* panel = Child("Content", fit);
    // The width is the configurator's `_maxWidth`, 327 units; the height of 300 is a starting
    // value for a panel whose content is not there yet.
    auto* panelRect = Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(327), look.S(300)});
    // A group separate from the background's, so that the animation can fade panel and background
    // independently.
    auto* contentGroup = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* card = Child("Card", panel);
    Stretch(card);
    auto* cardImage = MakeImage(card, RewardedSprites::ThemedPopupBackground(), K::rw_popup_bg, true);
    // Presses on an empty spot of the panel stop at the card. Without this they would fall through
    // to the background button, which is the popup's close button.
    cardImage->SetRaycastTarget(true);
    engine::GameObject* inner = Child("Inner", panel);
    auto* innerRect = Stretch(inner);

    engine::GameObject* title = Child("Title", inner);
    // The 32 and 28 units appear again below as `_spaceBeforeTitle` and `_minTitleHeight`. The
    // title therefore ends 60 units below the panel's top edge.
    auto* titleRect = Band(title, true, -look.S(32), look.S(28));
    localization::LocalizedLabelFont* titleFont = nullptr;
    popup->_title = MakeLabel(title, look.S(20), true, engine::TextAlignment::Center, K::rw_title,
                              localization::ProjectFontStyle::Title2Bold, &titleFont);
    popup->_titleFont = titleFont;

    engine::GameObject* contentParent = Child("ContentParent", inner);
    popup->_contentItemParent = Stretch(contentParent);

    // Slots are bare parents without a size. The popup gets them one by one, and the configurator
    // gets the same three as a list.
    auto slot = [&](const char* slotName) { return Rect(Child(slotName, inner)); };
    popup->_specialButtonParent = slot("SpecialSlot");
    popup->_adButtonParent = slot("AdSlot");
    popup->_cancelButtonParent = slot("CancelSlot");
    // Shown only with a special button: a line that parts it from the ad button.
    engine::GameObject* divider = Child("SpecialDivider", popup->_specialButtonParent->gameObject());
    // The line is centred 5 units below the slot's lower edge, which is the middle of the 10 units
    // that `_spaceBetweenButtons` leaves before the next button.
    Place(divider, {0.5f, 0}, {0.5f, 0.5f}, {0, -look.S(5)}, {look.S(120), look.S(1)});
    MakeImage(divider, RewardedSprites::ButtonBackground(), K::rw_main_disabled, true);
    popup->_specialButtonObjects.emplace_back(divider);

    // The bottom popup's cross, in the panel's top corner.
    engine::GameObject* cross = Child("Cross", panel);
    // A child of the panel and not of Inner, so the cross keeps its corner when the inner area is
    // inset. It is made after Inner so that it lies on top.
    Place(cross, {1, 1}, {1, 1}, {-look.S(12), -look.S(12)}, {look.S(30), look.S(30)});
    auto* crossBack = MakeImage(cross, RewardedSprites::Disc(), K::rw_btn_bottom_cancel);
    crossBack->SetRaycastTarget(true);
    engine::GameObject* crossMark = Child("Mark", cross);
    Stretch(crossMark, look.S(7));
    MakeImage(crossMark, RewardedSprites::Cross(), K::rw_callout_disabled);
    auto* crossButton = cross->AddComponent<engine::Button>();
    crossButton->SetTransition(engine::Selectable::Transition::None);
    crossButton->SetTargetGraphic(crossBack);
    // The cross has the same component type as the cancel button, with a mark in place of a label,
    // so only `_button` is filled in.
    auto* crossComponent = cross->AddComponent<RewardedCancelButton>();
    crossComponent->_button = crossButton;
    popup->_cancelButtonBottom = crossComponent;
    // Hidden at first, since the default popup has its cancel slot below the content.
    cross->SetActive(false);

    // Added after the tree is complete, because it is given rects made above. Fields ending in
    // Bottom or BottomContent hold the values for the popup at the screen's lower edge.
    auto* configurator = root->AddComponent<RewardedUiConfigurator>();
    configurator->_rootRectTransform = rootRect;
    configurator->_contentRectTransform = panelRect;
    configurator->_innerContentRectTransform = innerRect;
    configurator->_titleRectTransform = titleRect;
    configurator->_fitRectTransform = fitRect;
    // Read from the popup's fields, so the slots must have been assigned before. The list runs
    // special, ad, cancel.
    configurator->_buttonsRectTransforms = {popup->_specialButtonParent, popup->_adButtonParent,
                                            popup->_cancelButtonParent};
    configurator->_minBounds = look.S(16);
    configurator->_minBoundsBottom = look.S(5);
    configurator->_maxWidth = look.S(327);
    configurator->_maxWidthBottomContent = look.S(365);
    configurator->_defaultInnerContentOffset = look.S(24);
    configurator->_bottomInnerContentOffset = look.S(35);
    configurator->_spaceBeforeTitle = look.S(32);
    configurator->_minTitleHeight = look.S(28);
    configurator->_spaceBetweenButtons = look.S(10);
    // Equal to the height of 50 units that the button templates are built with; a new button
    // height has to be set in both places.
    configurator->_buttonSize = look.S(50);
    configurator->_spaceAfterAll = look.S(16);
    configurator->_spaceAfterAllBottomContent = look.S(30);
    popup->_uiConfigurator = configurator;

    auto* animation = root->AddComponent<RewardedPopupAnimation>();
    animation->_background = backgroundGroup;
    animation->_content = contentGroup;
    // The animation gets the panel's rect and not that of Fit, so its movement stays apart from
    // the scale that makes the panel fit the screen.
    animation->_contentRt = panelRect;
    animation->_fullRt = rootRect;
    animation->_bottomOffsetForBottomContent = look.S(4);
    popup->_animation = animation;
    popup->_mask = mask;
    return root;
}

}  // namespace

// BuildPopup's references use this name too, so it has to agree with the one under which the
// element's look is registered.
std::string RewardedTemplates::Name(std::string_view name, bool tablet) { return LookName(name, tablet); }

// Registers the builders under their element names, each with the phone and the tablet scale. An
// element that BuildPopup refers to must be in this list, or its reference will not resolve.
void RewardedTemplates::RegisterElements() {
    const auto add = [](std::string_view element, const LookBuilder& build) {
        RegisterLooks(element, PhoneScale, TabletScale, build);
    };
    add(ContentNoAds, BuildNoAds);
    add(ContentComposite, BuildComposite);
    add(ContentPartSprite, BuildPartSprite);
    add(ContentPartText, BuildPartText);
    // A look builder takes just a look and a name, so these two lambdas fix the `counted` flag and
    // let one function serve both elements.
    add(ContentSprite, [](const Look& l, const std::string& n) { return BuildContentSprite(l, n, false); });
    add(ContentSpriteCounted, [](const Look& l, const std::string& n) { return BuildContentSprite(l, n, true); });
    add(ContentText, BuildContentText);
    add(AdButton, BuildAdButton);
    add(CancelButton, BuildCancelButton);
    add(SpecialButtonSample, BuildSpecialButton);
}

void RewardedTemplates::Register(ui::UiSceneSettings& settings) {
    // The sprites come from the theme catalog. With no theme manager, or one without a catalog,
    // this step is skipped and the registration below still goes ahead.
    if (auto manager = themes::ThemeManager::Instance(); manager && manager->Catalog())
        RewardedSprites::Install(*manager->Catalog());
    RegisterElements();
    // The window is passed as builder functions, so no popup is made at this point. The names
    // given to BuildPopup are the same constants as `phoneName` and `tabletName`, which keeps the
    // built object's name in step with the registered one.
    ui::RegisterWindow<RewardedPopupVc>(settings,
                                        {.phone =
                                             [] {
                                                 return BuildPopup(Look{false, PhoneScale}, std::string(PopupPhone));
                                             },
                                         .tablet =
                                             [] {
                                                 return BuildPopup(Look{true, TabletScale}, std::string(PopupTablet));
                                             },
                                         .phoneName = std::string(PopupPhone),
                                         .tabletName = std::string(PopupTablet)});
}

}  // namespace rewarded
