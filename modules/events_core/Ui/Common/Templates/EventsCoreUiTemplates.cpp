/*
 * Builds the module's popups, slider pages and finish timer as object trees in code, and registers
 * them in a phone and a tablet look. A popup builder gets its root, dimming and card from
 * PopupShell, adds its own children, then stores pointers to them in the window and in a scaler
 * component. Sizes are written in authored units and go through `look.S`, while most colours are
 * attached as theme keys. Elements are registered by name through RegisterLooks and windows go
 * into the scene settings. The second Register reuses the first and copies the resulting lists
 * into a scene asset.
 */
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace events_core {

namespace {

using namespace uielements::template_parts;
using Pair = CommonLabelTextFontPair;

// The component goes on the graphic's own object and is told which graphic to colour, so the
// graphic must already be attached to one.
void Themed(engine::Graphic* graphic, const char* key) {
    graphic->gameObject()->AddComponent<themes::ThemedColorCommon>(std::string(key), true, graphic);
}

// A null `key` leaves the image without a theme component, for pictures whose colour is set by
// other code.
engine::Image* MakeImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, const char* key,
                         bool sliced = false) {
    auto* image = SpriteImage(object, std::move(sprite), sliced);
    if (key) Themed(image, key);
    return image;
}

// Returns the label together with the font component made for the same object, because the window
// and page fields take the two as a pair. A null `key` skips the theme colour, as in MakeImage.
Pair MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment, const char* key,
               localization::ProjectFontStyle style) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    if (key) Themed(label, key);
    return Pair{label, TemplateFont(object, style)};
}

// Pinned to the parent's left edge over its full height, with the pivot on that edge. The page's x
// is therefore where it starts, whatever its width. The strip in BuildPaged uses the same anchors
// and pivot.
engine::GameObject* PageRoot(const std::string& name) {
    engine::GameObject* root = Root(name);
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    return root;
}

// The button every popup ends with, `bottom` above the panel's bottom edge.
engine::Button* MainButton(const Look& look, engine::GameObject* panel, engine::Label** text) {
    // `text` is written without a check and must not be null. The button comes back with no click
    // handler attached.
    engine::GameObject* object = Child("Button", panel);
    Band(object, false, look.S(24), look.S(50), look.S(24));
    auto* image = MakeImage(object, EventsCoreSprites::Button(), "um_ev_core_popup_btn_bg", true);
    // Taps reach the button through this image, so it has to take raycasts.
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    // With no transition the button does not recolour its image when pressed, which leaves the
    // colour to the theme component.
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    // The label fills the button and sizes itself between 11 and 17 units, so a long translation
    // shrinks before it runs out of room.
    engine::GameObject* label = Child("Text", object);
    Stretch(label);
    *text = MakeLabel(label, look.S(17), true, engine::TextAlignment::Center, "um_ev_core_popup_btn_text",
                      localization::ProjectFontStyle::BodyBlack)
                .Text.Get();
    (*text)->SetEnableAutoSizing(true);
    (*text)->SetFontSizeMin(look.S(11));
    (*text)->SetFontSizeMax(look.S(17));
    return button;
}

// Pointers into the tree PopupShell has just made, for the builder to hang its own parts on. The
// struct owns nothing.
struct Shell {
    engine::GameObject* root;
    engine::GameObject* panel;
    engine::RectTransform* panelRect;
    engine::Canvas* canvas;
};

// The popup's root, its dimming and its card; `T` is the window on the root.
template <class T>
Shell PopupShell(const Look& look, const std::string& name, T** window) {
    // The window component, its canvas and the animation all sit on this root, which fills its
    // parent. The window is marked one-off and is given the canvas directly, so it need not look
    // it up.
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    *window = root->AddComponent<T>();
    (*window)->SetIsOneOff(true);
    (*window)->_canvas = canvas;
    // Made before the card, so the dimming is the earlier sibling and lies beneath it.
    engine::GameObject* back = Child("Back", root);
    Stretch(back);
    auto* dim = back->AddComponent<engine::Image>();
    // A fixed black at 45 percent, with no theme key: it looks the same in every theme.
    dim->SetColor({0, 0, 0, 0.45f});
    // Catches taps beside the card, which would otherwise fall through to whatever lies under the
    // popup.
    dim->SetRaycastTarget(true);
    engine::GameObject* panel = Child("Popup", root);
    // The width of 327 is repeated as `maxWidth` in ScaleWidth; change both together. The height
    // is a starting value, since each builder also hands the card to a scaler.
    auto* panelRect = Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(327), look.S(300)});
    // The group covers the card and its children but not the dimming, so the animation is given
    // the two as separate targets.
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* card = MakeImage(panel, EventsCoreSprites::Card(), "um_ev_core_popup_bg", true);
    // Keeps taps on the card's empty areas from passing through to the dimming.
    card->SetRaycastTarget(true);
    auto* animation = root->AddComponent<CommonEventCorePopupVcAnimation>();
    animation->_back = dim;
    animation->_content = group;
    (*window)->_animation = animation;
    return {root, panel, panelRect, canvas};
}

// Width settings shared by every popup here, whichever scaler it uses. The 1080-wide phone canvas
// is 1080 / 2.88 = 375 authored units, so a 327 card leaves 24 on each side, more than the 16
// given as the least indent.
void ScaleWidth(CommonPopupWidthScaler& scaler, const Look& look, engine::RectTransform* popup) {
    scaler._popup = popup;
    scaler.minIndent = look.S(16);
    scaler.maxWidth = look.S(327);
}

// ---- finish popup ----------------------------------------------------------------------------

engine::GameObject* BuildFinish(const Look& look, const std::string& name) {
    // PopupShell deduces the window type from this pointer and fills it in, so it is valid only
    // after the call below.
    CommonFinishPopupVc* window = nullptr;
    const Shell shell = PopupShell(look, name, &window);
    engine::GameObject* title = Child("Title", shell.panel);
    // The 32 above the title appears again as `heightBeforeTitle` below; the two belong together.
    Band(title, true, -look.S(32), look.S(28), look.S(24));
    window->_title = MakeLabel(title, look.S(20), true, engine::TextAlignment::Top, "um_ev_core_popup_title",
                               localization::ProjectFontStyle::Title2Bold);
    engine::GameObject* content = Child("Content", shell.panel);
    // An empty holder with no height of its own. What goes into it is not built here.
    window->_contentHolder = Band(content, true, 0, 0);
    engine::GameObject* timer = Child("Timer", shell.panel);
    // Also left empty: the window gets a template for the timer and not a timer object.
    window->_timerHolder = Band(timer, true, 0, look.S(24), look.S(24));
    // Refers to the timer by its registered name, in the same look as this popup. The name has to
    // match one that Register passes to RegisterLooks, which is why both use the FinishTimer
    // constant.
    window->_timerTemplate = ui::WindowTemplate::Of<CommonFinishPopupTimer>(
        EventsCoreUiTemplates::Name(EventsCoreUiTemplates::FinishTimer, look.tablet));
    engine::GameObject* text = Child("Text", shell.panel);
    Band(text, true, 0, look.S(20), look.S(24));
    window->_text = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top, "um_ev_core_popup_text",
                              localization::ProjectFontStyle::BodyDefault);
    engine::Label* buttonText = nullptr;
    window->_button = MainButton(look, shell.panel, &buttonText);
    window->_buttonText = buttonText;

    // Added once all the parts exist, because it keeps their rects. The content, timer and text
    // bands above start at offset 0, and the scaler receives the gaps that belong between them.
    auto* scaler = shell.root->AddComponent<CommonFinishPopupScaler>();
    ScaleWidth(*scaler, look, shell.panelRect);
    scaler->_title = Rect(title);
    scaler->_content = Rect(content);
    scaler->_timer = Rect(timer);
    scaler->_text = Rect(text);
    scaler->heightBeforeTitle = look.S(32);
    scaler->heightBeforeContent = look.S(24);
    scaler->heightBeforeTimer = look.S(20);
    scaler->heightBeforeTextTimer = look.S(20);
    scaler->heightBeforeTextSimple = look.S(24);
    // Room for the button: its offset of 24 and height of 50 make 74, and 32 more keep the text
    // clear of it. Moving or resizing the button in MainButton means changing this too.
    scaler->heightAfterText = look.S(106);
    window->_scaler = scaler;
    return shell.root;
}

engine::GameObject* BuildFinishTimer(const Look& look, const std::string& name) {
    engine::GameObject* root = Root(name);
    Stretch(root);
    auto* timer = root->AddComponent<CommonFinishPopupTimer>();
    timer->_space = look.S(6);
    // The same 24 as the height of the timer holder in BuildFinish.
    timer->_minHeight = look.S(24);
    engine::GameObject* icon = Child("Icon", root);
    // Icon and label both start at the centre and overlap; the component holds both, together with
    // the space of 6, to set them side by side.
    timer->_icon = Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(18), look.S(18)});
    // Uses the label's theme key, so the clock and the time share one colour.
    MakeImage(icon, EventsCoreSprites::Clock(), "um_ev_core_popup_timer_text");
    engine::GameObject* label = Child("Text", root);
    auto* rect = Rect(label);
    // The sideways anchors meet at the centre, so 200 is the real width, while the upright ones
    // span the parent, so a height of 0 means full height.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetSizeDelta({look.S(200), 0});
    timer->_title = MakeLabel(label, look.S(15), true, engine::TextAlignment::Center, "um_ev_core_popup_timer_text",
                              localization::ProjectFontStyle::BodyBlack);
    // Keeps the time on one line. Wrapped text would need more than the single row the timer is
    // given.
    timer->_title.Text->SetEnableWordWrapping(false);
    return root;
}

// ---- avatar popups ---------------------------------------------------------------------------

template <class T, class TScaler>
engine::GameObject* BuildAvatar(const Look& look, const std::string& name) {
    // Serves both avatar popups: the window and scaler types are chosen in Register, and the tree
    // differs only by the timer holder near the end.
    T* window = nullptr;
    const Shell shell = PopupShell(look, name, &window);
    engine::GameObject* title = Child("Title", shell.panel);
    Band(title, true, -look.S(32), look.S(28), look.S(24));
    window->_title = MakeLabel(title, look.S(20), true, engine::TextAlignment::Top, "um_ev_core_popup_title",
                               localization::ProjectFontStyle::Title2Bold);
    engine::GameObject* avatar = Child("Avatar", shell.panel);
    // The band is as tall as the disc, 160, and spans the card's width so that the disc can sit in
    // its centre.
    Band(avatar, true, 0, look.S(160));
    engine::GameObject* disc = Child("Disc", avatar);
    Place(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(160), look.S(160)});
    MakeImage(disc, EventsCoreSprites::Dot(), "um_ev_core_popup_reward_icon_bg");
    engine::GameObject* text = Child("Text", shell.panel);
    Band(text, true, 0, look.S(20), look.S(24));
    window->_text = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top, "um_ev_core_popup_text",
                              localization::ProjectFontStyle::BodyDefault);
    engine::Label* buttonText = nullptr;
    MainButton(look, shell.panel, &buttonText);
    // The scaler has just been created, so its height fields still hold the class defaults, in
    // authored units.
    auto* scaler = shell.root->template AddComponent<TScaler>();
    ScaleWidth(*scaler, look, shell.panelRect);
    scaler->_title = Rect(title);
    scaler->_avatar = Rect(avatar);
    scaler->_text = Rect(text);
    // Each field is read as authored units and written back as canvas units. This must happen
    // exactly once per field, as a second pass would scale an already scaled value. BuildFinish
    // differs in that it writes its own numbers.
    scaler->heightBeforeTitle = look.S(scaler->heightBeforeTitle);
    scaler->heightBeforeAvatar = look.S(scaler->heightBeforeAvatar);
    scaler->heightAvatar = look.S(scaler->heightAvatar);
    scaler->heightBeforeText = look.S(scaler->heightBeforeText);
    scaler->heightAfterText = look.S(scaler->heightAfterText);
    // Only the promotion popup has a timer. The compile-time test drops this branch for the other
    // scaler, which therefore need not have the timer fields.
    if constexpr (std::is_same_v<TScaler, CommonAvatarPromotionPopupScaler>) {
        engine::GameObject* timer = Child("Timer", shell.panel);
        scaler->_timer = Band(timer, true, 0, look.S(30), look.S(24));
        scaler->heightBeforeTimer = look.S(scaler->heightBeforeTimer);
        scaler->heightOfTimer = look.S(scaler->heightOfTimer);
    }
    window->_scaler = scaler;
    return shell.root;
}

// ---- paged popups ----------------------------------------------------------------------------

template <class TWindow, class TButton, class TSlider, class TScaler>
engine::GameObject* BuildPaged(const Look& look, const std::string& name) {
    // Serves the tutorial and the reward popup, which share this tree and differ in their window,
    // button, slider and scaler types.
    TWindow* window = nullptr;
    const Shell shell = PopupShell(look, name, &window);
    engine::GameObject* title = Child("Title", shell.panel);
    Band(title, true, -look.S(32), look.S(28), look.S(24));
    window->_title = MakeLabel(title, look.S(20), true, engine::TextAlignment::Top, "um_ev_core_popup_title",
                               localization::ProjectFontStyle::Title2Bold);

    // The viewer masks the strip of pages; a drag anywhere on it moves the strip.
    engine::GameObject* viewer = Child("Viewer", shell.panel);
    // Starts out covering the whole card. The scaler is given this rect, along with the room to
    // leave beneath it for the dots and the button.
    auto* viewerRect = Stretch(viewer);
    viewer->AddComponent<engine::RectMask>();
    // An invisible image, there because a drag needs a raycast target to land on. Without it,
    // drags that start between the pictures and texts would be missed.
    auto* catcher = viewer->AddComponent<engine::Image>();
    catcher->SetColor(engine::Color::Clear());
    catcher->SetRaycastTarget(true);
    engine::GameObject* strip = Child("Pages", viewer);
    // Full height and zero width at first, fixed to the viewer's left edge. Changing its x slides
    // all the pages at once, since they are its children.
    auto* stripRect = Rect(strip);
    stripRect->SetAnchorMin({0, 0});
    stripRect->SetAnchorMax({0, 1});
    stripRect->SetPivot({0, 0.5f});
    stripRect->SetSizeDelta({0, 0});
    window->_contentRt = stripRect;
    // The slider sits on the root but works on the strip. Window, slider and drag listener all
    // hold the same rect, so they must all be given this one.
    auto* slider = shell.root->template AddComponent<TSlider>();
    slider->_slidesParent = stripRect;
    window->_slider = slider;
    // Placed on the viewer, next to the image that catches the drags.
    auto* drag = viewer->AddComponent<CommonDragListener>();
    drag->_content = stripRect;
    window->_dragListener = drag;

    // The dots, with one button over them all.
    engine::GameObject* dotsRow = Child("Paginator", shell.panel);
    auto* dotsRect = Rect(dotsRow);
    dotsRect->SetAnchorMin({0.5f, 0});
    dotsRect->SetAnchorMax({0.5f, 0});
    dotsRect->SetPivot({0.5f, 0.5f});
    // The row's centre is 104 above the card's bottom and the row is 28 high, so it spans 90 to
    // 118. That leaves 16 above the button, whose top is at 24 + 50 = 74, and 16 below the viewer,
    // which ends at 134.
    dotsRect->SetAnchoredPosition({0, look.S(104)});
    dotsRect->SetSizeDelta({look.S(200), look.S(28)});
    auto* paginator = dotsRow->AddComponent<CommonPaginator>();
    // An invisible image over the whole row, so a tap between or around the small dots still
    // counts.
    auto* hit = dotsRow->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    hit->SetRaycastTarget(true);
    auto* dotsButton = dotsRow->AddComponent<engine::Button>();
    dotsButton->SetTransition(engine::Selectable::Transition::None);
    dotsButton->SetTargetGraphic(hit);
    paginator->_paginatorButton = dotsButton;
    window->_paginator = paginator;
    // The dots get an object of their own, so the layout group arranges nothing but dots.
    engine::GameObject* dots = Child("Dots", dotsRow);
    Stretch(dots);
    auto* layout = dots->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(look.S(8));
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    // With size control and expansion off, the group only positions the dots: they keep their 8 by
    // 8 size, sit 8 apart and stay centred.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    paginator->_dotsRoot = dots;
    // Both kinds of dot have the same size and sprite and differ only in name and theme key.
    auto dot = [&](const char* dotName, const char* key) {
        engine::GameObject* object = Child(dotName, dots);
        Rect(object)->SetSizeDelta({look.S(8), look.S(8)});
        return MakeImage(object, EventsCoreSprites::Dot(), key);
    };
    paginator->_activeDot = dot("ActiveDot", "um_ev_core_popup_dots_on");
    // The list of unlit dots starts with this single entry.
    paginator->_inactiveDots.emplace_back(dot("Dot", "um_ev_core_popup_dots_off"));

    engine::Label* buttonText = nullptr;
    engine::Button* main = MainButton(look, shell.panel, &buttonText);
    // The popup's own button component shares the object with the engine button and wraps it with
    // its label. The window gets this wrapper, where the finish popup takes the engine button and
    // the label separately.
    auto* button = main->gameObject()->template AddComponent<TButton>();
    button->_button = main;
    button->_text = buttonText;
    window->_button = button;

    auto* scaler = shell.root->template AddComponent<TScaler>();
    ScaleWidth(*scaler, look, shell.panelRect);
    scaler->_title = Rect(title);
    scaler->_viewer = viewerRect;
    scaler->heightBeforeTitle = look.S(32);
    // The two scalers have different fields, so the choice is made at compile time; an ordinary
    // `if` would not compile for either type.
    if constexpr (std::is_same_v<TScaler, CommonTutorialPopupScaler>) {
        scaler->constHeight = look.S(198);
        scaler->titleMinHeight = look.S(28);
        // Where the viewer ends above the card's bottom: 16 over the top of the dots, which is at
        // 118.
        scaler->viewerBottom = look.S(134);
    } else {
        scaler->constHeightWithPaginator = look.S(198);
        // Without the dots both figures drop by 36: 198 to 162 here, and 134 to 98 below. The
        // viewer then ends 24 above the button's top at 74. Keep the two differences equal, or the
        // space left over for the title changes with the dots.
        scaler->constHeightWithoutPaginator = look.S(162);
        scaler->offsetWithPaginator = look.S(134);
        scaler->offsetWithoutPaginator = look.S(98);
    }
    window->_scaler = scaler;
    return shell.root;
}

// ---- pages -----------------------------------------------------------------------------------

// A page: a picture at the top and the description below it, padded so the viewer's 16 above
// and below the tallest page show.
template <class TPage>
TPage* BuildTextPage(const Look& look, engine::GameObject* root, std::shared_ptr<engine::Sprite> picture,
                     const char* pictureKey, engine::GameObject** pictureObject) {
    // `root` should come from PageRoot, as the page keeps its rect. `pictureObject` may be null
    // when the caller has no more to do with the picture.
    auto* page = root->AddComponent<TPage>();
    page->_rt = Rect(root);
    engine::GameObject* art = Child("Picture", root);
    // Hangs from the middle of the page's top edge, 16 below it.
    Place(art, {0.5f, 1}, {0.5f, 1}, {0, -look.S(16)}, {look.S(96), look.S(96)});
    auto* image = MakeImage(art, std::move(picture), pictureKey);
    // The box is square, and a picture of another shape is fitted inside it instead of being
    // stretched.
    image->SetPreserveAspect(true);
    if (pictureObject) *pictureObject = art;
    engine::GameObject* text = Child("Description", root);
    // Below the picture down to the page's bottom padding, inset on both sides.
    auto* rect = Rect(text);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetOffsetMin({look.S(24), look.S(16)});
    // The top inset is 16 of padding, the 96 picture and a gap of 16, 128 in all. It is negative
    // because the offset is measured from the top right corner inwards.
    rect->SetOffsetMax({-look.S(24), -look.S(16 + 96 + 16)});
    page->_description = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top, "um_ev_core_popup_text",
                                   localization::ProjectFontStyle::BodyDefault);
    // What the page needs besides its text: picture and gap, 112. The padding of 16 at the top and
    // bottom is left out, so a change to the picture's size must be made here, in its own size and
    // in the inset above.
    page->_additionalHeight = look.S(96 + 16);
    return page;
}

engine::GameObject* BuildTutorialPage(const Look& look, const std::string& name) {
    engine::GameObject* root = PageRoot(name);
    BuildTextPage<CommonTutorialSliderPage>(look, root, EventsCoreSprites::Star(), "um_ev_core_popup_reward_icon", nullptr);
    return root;
}

engine::GameObject* BuildRewardPage(const Look& look, const std::string& name) {
    engine::GameObject* root = PageRoot(name);
    BuildTextPage<CommonRewardSliderPage>(look, root, EventsCoreSprites::Gift(), "um_ev_core_popup_reward_icon", nullptr);
    return root;
}

engine::GameObject* BuildRewardPageAward(const Look& look, const std::string& name) {
    engine::GameObject* root = PageRoot(name);
    engine::GameObject* art = nullptr;
    // The null key keeps a theme component off this picture, as it would compete with the page
    // over the colour.
    auto* page = BuildTextPage<CommonRewardSliderPageAward>(look, root, EventsCoreSprites::Spinner(), nullptr, &art);
    // The picture's colour comes from the page: the loader's, the no-wifi mark's, or white.
    page->_awardImage = art->GetComponent<engine::Image>();
    auto* spinner = art->AddComponent<CommonEventsSpinner>();
    // Built switched off, so the picture does not turn until the spinner is enabled.
    spinner->SetEnabled(false);
    page->_spinner = spinner;
    page->_spinnerSprite = EventsCoreSprites::Spinner();
    page->_noWifiSprite = EventsCoreSprites::NoWifi();
    // One image shows three things in turn, so the page gets a size for each. The award's size
    // equals the picture box from BuildTextPage.
    page->_awardSize = {look.S(96), look.S(96)};
    page->_spinnerSize = {look.S(40), look.S(40)};
    page->_noWifiSize = {look.S(48), look.S(48)};
    return root;
}

engine::GameObject* BuildRewardPageCounted(const Look& look, const std::string& name) {
    engine::GameObject* root = PageRoot(name);
    engine::GameObject* art = nullptr;
    auto* page = BuildTextPage<CommonRewardSliderPageCounted>(look, root, EventsCoreSprites::Gift(),
                                                              "um_ev_core_popup_reward_icon", &art);
    // A child of the picture, so it moves along with it.
    engine::GameObject* badge = Child("Counter", art);
    // Hangs from the middle of the picture's bottom edge, 34 to the right and 4 up. With a width
    // of 38 it covers 15 to 53 from the centre and so sticks out 5 past the picture's edge at 48.
    page->_counterRoot = Place(badge, {0.5f, 0}, {0.5f, 0}, {look.S(34), look.S(4)}, {look.S(38), look.S(26)});
    MakeImage(badge, EventsCoreSprites::Button(), "um_ev_core_popup_counter_bg", true);
    engine::GameObject* label = Child("Text", badge);
    Stretch(label);
    const Pair counter = MakeLabel(label, look.S(15), true, engine::TextAlignment::Center,
                                   "um_ev_core_popup_counter_text", localization::ProjectFontStyle::BodyBlack);
    // A count must stay on one line; the badge is only 26 high.
    counter.Text->SetEnableWordWrapping(false);
    page->_counterText = counter.Text;
    page->_localizedLabelFont = counter.Font;
    // The same 38 as the badge's built width.
    page->_minWidth = look.S(38);
    page->_offsets = look.S(16);
    return root;
}

template <class T, class Build>
void AddWindow(ui::UiSceneSettings& settings, Build build) {
    // The template is named after the window's type, and the tablet one adds the "-tablet" suffix.
    // Renaming the class therefore renames its templates as well, and any list that refers to them
    // by name must follow.
    const std::string phone(base::TypeKey::Of<T>().ShortName());
    // Both builders capture by value, since they may run long after this call has returned. A tree
    // is made only when one of them is invoked.
    ui::RegisterWindow<T>(settings,
                          {.phone =
                               [build, phone] {
                                   return build(Look{false, EventsCoreUiTemplates::PhoneScale}, phone);
                               },
                           .tablet =
                               [build, phone] {
                                   return build(Look{true, EventsCoreUiTemplates::TabletScale}, phone + "-tablet");
                               }});
}

}  // namespace

std::string EventsCoreUiTemplates::Name(std::string_view name, bool tablet) { return LookName(name, tablet); }

void EventsCoreUiTemplates::Register(ui::UiSceneSettings& settings) {
    // The elements do not go into `settings`; they are registered by name, each with one builder
    // for both looks. The first entry spells out the pair type so that the others can be plain
    // braces.
    for (const auto& [element, build] : {std::pair<std::string_view, LookBuilder>{FinishTimer, BuildFinishTimer},
                                         {TutorialPage, BuildTutorialPage},
                                         {RewardPage, BuildRewardPage},
                                         {RewardPageAward, BuildRewardPageAward},
                                         {RewardPageCounted, BuildRewardPageCounted}})
        RegisterLooks(element, PhoneScale, TabletScale, build);
    // The windows go into `settings`, and the template arguments tie each window to its own
    // button, slider and scaler.
    AddWindow<CommonFinishPopupVc>(settings, BuildFinish);
    AddWindow<CommonTutorialPopupVc>(
        settings,
        BuildPaged<CommonTutorialPopupVc, CommonTutorialPopupButton, CommonTutorialSlider, CommonTutorialPopupScaler>);
    AddWindow<CommonRewardPopupVc>(
        settings,
        BuildPaged<CommonRewardPopupVc, CommonRewardPopupButton, CommonRewardSlider, CommonRewardPopupScaler>);
    AddWindow<CommonAvatarPromotionPopupVc>(
        settings, BuildAvatar<CommonAvatarPromotionPopupVc, CommonAvatarPromotionPopupScaler>);
    AddWindow<CommonAvatarRewardPopupVc>(settings,
                                         BuildAvatar<CommonAvatarRewardPopupVc, CommonAvatarRewardPopupScaler>);
}

void EventsCoreUiTemplates::Register(EventCoreSettingsSceneAsset& scene) {
    // A temporary collection: only the two lists picked from it below reach the scene. The call
    // also registers the elements, just as the other overload does.
    ui::UiSceneSettings all;
    Register(all);
    // Returns copies in the order of `names`. With A, B and C registered, the names C, A give C,
    // A. A name that is not registered is passed over without a report, and one listed twice is
    // picked twice.
    auto pick = [](const std::vector<ui::WindowTemplate>& registered, const std::vector<std::string>& names) {
        if (names.empty()) return registered;
        std::vector<ui::WindowTemplate> picked;
        for (const auto& name : names) {
            const auto found = std::find_if(registered.begin(), registered.end(),
                                            [&](const ui::WindowTemplate& entry) { return entry.name == name; });
            if (found != registered.end()) picked.push_back(*found);
        }
        return picked;
    };
    // Each look is filtered by its own names, so a scene can limit the phone windows and still
    // take every tablet one.
    scene._vcsPhone = pick(all.Phone().ViewControllers, scene._vcsPhoneNames);
    scene._vcsTablet = pick(all.Tablet().ViewControllers, scene._vcsTabletNames);
}

}  // namespace events_core
