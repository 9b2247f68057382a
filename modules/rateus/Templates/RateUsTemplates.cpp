/*
 * Builds the rate, filtered and feedback windows in code, one object tree per window, and
 * registers them with the scene settings. Register hands over a phone and a tablet lambda for each
 * window; calling one runs a builder that creates the root with its canvas, adds the parts under
 * it and stores them in the view component on the root. Parts coloured through Themed carry a
 * theme key instead of a fixed colour. The rate window is measured in canvas units, while the
 * other two lay out in points and give their view a unit scale.
 */
#include "modules/rateus/Templates/RateUsTemplates.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/rateus/Themes/RateUsTheme.hpp"
#include "modules/rateus/UI/FeedbackWindow.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rateus/UI/RateUsWindow.hpp"
#include "modules/rateus/UI/RateUsWindowCommon.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace rateus {

namespace {

using Key = RateThemeColorsKey;
using Style = localization::ProjectFontStyle;
using namespace uielements::template_parts;

// Ties a graphic's colour to the theme by adding a component on the graphic's own object. The key
// travels as its member name, not its number, so image_blackout is stored as "image_blackout" and
// a renamed member asks the theme for a different entry.
void Themed(engine::Graphic* graphic, Key key) {
    auto* themed = graphic->gameObject()->AddComponent<ThemedColorRateUs>();
    themed->SetKey(std::string(ToString(key)));
    themed->SetGraphic(graphic);
}

// The image is returned so that callers can go on changing it, as the feedback card does when it
// turns raycasts on.
engine::Image* Rounded(engine::GameObject* object, float radius, Key key) {
    auto* image = RoundedImage(object, radius);
    Themed(image, key);
    return image;
}

// Puts the label, its themed colour and the localized field on one object; the label comes first
// because Themed needs it as its graphic. The key names the text to look up, and the returned
// field is what the views keep in order to localize it.
RateUsLocalizedLabelTextField* Text(engine::GameObject* object, const std::string& key, float size, bool bold,
                                    engine::TextAlignment alignment, Style style, Key color) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    Themed(label, color);
    auto* field = object->AddComponent<RateUsLocalizedLabelTextField>();
    // The windows lay out in points at their own text sizes: a font set brings faces, not sizes.
    field->NeedUpdateFontStyleSettings = false;
    field->FontStyle = style;
    field->SetKeyProperty(key);
    return field;
}

// The background image doubles as the button's target graphic, so the press tint falls on the
// themed shape. The caption is not made here: callers add it as a child.
engine::Button* MakeButton(engine::GameObject* object, float radius, Key background) {
    auto* image = Rounded(object, radius, background);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->SetTransition(engine::Selectable::Transition::ColorTint);
    return button;
}

// ---- rate window -----------------------------------------------------------------------------

struct RateLook {
    // Sizes of the rate window for one kind of device. BuildRate derives the band heights and the
    // card's height from them, so one changed size moves everything below it.
    float width, padding, titleSize, textSize, buttonHeight, radius;
};
// On a canvas 1080 units wide the phone card leaves (1080 - 900) / 2 = 90 units free on each side,
// and the tablet card 220.
constexpr RateLook kRatePhone{900, 64, 60, 44, 144, 48};
constexpr RateLook kRateTablet{640, 48, 42, 30, 100, 34};

engine::GameObject* BuildRate(const std::string& name, const RateLook& look) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // The blackout is created before the card: siblings draw in order, so the card shows on top of
    // it.
    engine::GameObject* blackout = Child("Blackout", root);
    Stretch(blackout);
    Themed(blackout->AddComponent<engine::Image>(), Key::image_blackout);

    engine::GameObject* card = Child("Card", root);
    // The bands scale with the text: on the phone the title gets 60 * 2.6 = 156 units and the
    // description 44 * 3.6 = 158.4.
    const float titleHeight = look.titleSize * 2.6f, textHeight = look.textSize * 3.6f;
    // This sum has to match the steps that the running offset takes below: three paddings, both
    // bands, two buttons and the half padding between them. On the phone that is 192 + 156 + 158.4
    // + 288 + 32 = 826.4. A new row needs its height added here too, or the last button runs over
    // the card's edge.
    const float height = look.padding * 3 + titleHeight + textHeight + look.buttonHeight * 2 + look.padding / 2;
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.width, height});
    Rounded(card, look.radius, Key::image_background);

    float top = look.padding;
    // Each call takes the next strip of the card and moves the offset past it, so the order of
    // calls is the order on screen. On the phone the title runs from 64 to 220 and the description
    // from there to 378.4. The inset call comes after Band because it settles the top and the
    // height.
    auto place = [&](engine::GameObject* object, float h) {
        Band(object, true, 0, 40, look.padding);
        Rect(object)->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, top, h);
        top += h;
    };
    engine::GameObject* title = Child("Title", card);
    place(title, titleHeight);
    auto* titleField = Text(title, "rate_us_title", look.titleSize, true, engine::TextAlignment::Center,
                            Style::Title2Bold, Key::text_title);
    engine::GameObject* description = Child("Description", card);
    place(description, textHeight);
    auto* descriptionField = Text(description, "rate_us_description", look.textSize, false,
                                  engine::TextAlignment::Center, Style::BodyDefault, Key::text_description);
    // The gap puts the first button at 442.4 on the phone and the second at 618.4; that one ends
    // at 762.4, which leaves one padding of 64 under it.
    top += look.padding;

    // The button is the return value and the caption's field comes back through the reference,
    // since the view needs both.
    auto button = [&](const std::string& id, const std::string& key, Key background, Key text,
                      RateUsLocalizedLabelTextField*& field) {
        engine::GameObject* object = Child(id, card);
        place(object, look.buttonHeight);
        // Half the height as the radius makes the ends full half circles, 72 units for a 144-unit
        // button.
        engine::Button* made = MakeButton(object, look.buttonHeight / 2, background);
        engine::GameObject* caption = Child("Text", object);
        Stretch(caption, 8);
        field = Text(caption, key, look.textSize, true, engine::TextAlignment::Center, Style::BodyBold, text);
        return made;
    };
    RateUsLocalizedLabelTextField* yesField = nullptr;
    RateUsLocalizedLabelTextField* noField = nullptr;
    engine::Button* yes = button("YesButton", "rate_us_yes", Key::image_button_yes, Key::text_yes, yesField);
    top += look.padding / 2;
    engine::Button* no = button("NoButton", "rate_us_no", Key::image_button_no, Key::text_no, noField);

    auto* view = root->AddComponent<RateUsWindowView>();
    view->_canvas = canvas;
    view->_yesButton = yes;
    view->_noButton = no;
    view->_titleTextField = titleField;
    view->_descriptionTextField = descriptionField;
    view->_yesButtonTextField = yesField;
    view->_noButtonTextField = noField;
    return root;
}

// ---- filtered window -------------------------------------------------------------------------

engine::GameObject* BuildFiltered(const std::string& name, float unitScale) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // The view is added before its parts exist because the size watcher and the caption references
    // further down need it.
    auto* view = root->AddComponent<RateUsFilteredWindowView>();
    view->Canvas = canvas;
    // At 3 units per point the 327-point card spans 981 canvas units on a phone; at 1.40625 it
    // spans about 460 on a tablet.
    view->UnitScale = unitScale;

    // A tap beside the card closes it, as the close button does.
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    auto* backgroundImage = background->AddComponent<engine::Image>();
    Themed(backgroundImage, Key::RateFiltredBackground);
    auto* backgroundButton = background->AddComponent<engine::Button>();
    backgroundButton->SetTargetGraphic(backgroundImage);
    // With no transition the backdrop keeps its colour while it is pressed.
    backgroundButton->SetTransition(engine::Selectable::Transition::None);

    // The layout root speaks in points; it follows the window's size.
    engine::GameObject* layoutRoot = Child("Root", root);
    Stretch(layoutRoot);
    // The callback checks its reference on each call, so a size change reported after the view is
    // gone does nothing.
    layoutRoot->AddComponent<RateUsRectSizeWatcher>()->Changed = [ref = engine::Ref<RateUsFilteredWindowView>(view)] {
        if (auto* target = ref.Get()) target->OnRootResized();
    };

    engine::GameObject* content = Child("Content", layoutRoot);
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {327, 338});
    Rounded(content, 14, Key::RateFiltredContentBackground);
    // The card itself takes taps, so they do not reach the background behind it.
    content->GetComponent<engine::Image>()->SetRaycastTarget(true);

    engine::GameObject* close = Child("Close", content);
    Place(close, {1, 1}, {1, 1}, {-8, -8}, {36, 36});
    // The tap area is the whole 36-point square, larger than the 20-point cross drawn in it. The
    // bars stay out of raycasts, so this invisible graphic is what receives the tap.
    auto* closeHit = close->AddComponent<ui::EmptyGraphic>();
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(closeHit);
    // Two thin bars turned 45 degrees in opposite directions make the cross.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* bar = Child(i ? "Bar2" : "Bar1", close);
        Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 2.4f});
        Rect(bar)->SetLocalRotationZ(i ? -45.0f : 45.0f);
        auto* image = bar->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        Themed(image, Key::RateFiltredClose);
    }

    // Gives each text the same band at the top of the card, 24 points in from the sides. The
    // builder does not space the three texts out, so the view has to place them.
    auto across = [&](const std::string& id, const std::string& key, float size, bool bold, Style style, Key color) {
        engine::GameObject* object = Child(id, content);
        Band(object, true, 0, 40, 24);
        return Text(object, key, size, bold, engine::TextAlignment::Center, style, color);
    };
    view->Title = across("Title", "rate_us_filtered_title", 20, true, Style::Title2Bold, Key::RateFiltredTitle);
    view->Description1 = across("Description1", "rate_us_filtered_description1", 15, false, Style::BodyDefault,
                                Key::RateFiltredDescription1);
    view->Description2 = across("Description2", "rate_us_filtered_description2", 13, false, Style::BodyDefault,
                                Key::RateFiltredDescription2);

    engine::GameObject* stars = Child("Stars", content);
    engine::RectTransform* starsRect = Place(stars, {0.5f, 1}, {0.5f, 1}, {0, 0}, {255, 50});
    view->StarsRect = starsRect;
    // One sprite is drawn and shared by the five images.
    const auto star = RateUsTemplates::StarSprite(96);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* object = Child("Star" + std::to_string(i + 1), stars);
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(star);
        // The gold is a fixed colour, so a theme change leaves the stars as they are.
        image->SetColor(engine::Color::Rgba(255, 196, 0));
        image->SetRaycastTarget(false);
        // No size or place is set for a star here; the view gets the rectangles in order, Star1 to
        // Star5.
        view->StarsRects.emplace_back(Rect(object));
    }

    engine::GameObject* buttons = Child("Buttons", content);
    // The row hangs on the card's bottom edge, 24 points up and 48 high, and is 48 narrower than
    // the card: 279 points for a width of 327.
    engine::RectTransform* buttonsRect = Span(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 48});
    view->ButtonsParent = buttonsRect;
    auto button = [&](const std::string& id, const std::string& key, Key color, Key text,
                      engine::Ref<RateUsLocalizedLabelTextField>& caption) {
        engine::GameObject* object = Child(id, buttons);
        // Both buttons start at the row's left edge with a width of 130, so telling them apart on
        // screen is left to the view, which receives the two rectangles.
        engine::RectTransform* rect = Span(object, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {130, 0});
        engine::Button* made = MakeButton(object, 24, color);
        engine::GameObject* label = Child("Text", object);
        Stretch(label, 0);
        // Keeps the caption clear of the rounded ends: it is 32 points narrower and 8 lower than
        // the button.
        Rect(label)->SetSizeDelta({-32, -8});
        caption = Text(label, key, 16, true, engine::TextAlignment::Center, Style::BodyBold, text);
        caption->Text()->SetEnableWordWrapping(false);
        return std::pair{made, rect};
    };
    // The call also fills the view's caption reference passed as the last argument.
    auto [no, noRect] =
        button("Button1", "rate_us_filtered_low", Key::RateFiltredButton1, Key::RateFiltredButton1Text, view->Button1);
    auto [yes, yesRect] =
        button("Button2", "rate_us_filtered_high", Key::RateFiltredButton2, Key::RateFiltredButton2Text, view->Button2);
    view->ButtonNo = no;
    view->ButtonYes = yes;
    view->Button1Rect = noRect;
    view->Button2Rect = yesRect;
    view->Close = closeButton;
    view->Background = backgroundButton;
    view->RootRect = Rect(layoutRoot);
    view->ContentRect = Rect(content);
    return root;
}

}  // namespace

// ---- feedback window -------------------------------------------------------------------------

static engine::GameObject* BuildFeedback(const std::string& name, float unitScale, bool tablet) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // Added early so that the parts can be stored in the view and in its _scaler as they are made.
    auto* view = root->AddComponent<FeedbackWindowView>();
    view->_canvas = canvas;
    view->UnitScale = unitScale;
    view->Tablet = tablet;

    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    Themed(background->AddComponent<engine::Image>(), Key::RateFeedbackBackground);

    // The window's rectangle in points; the scaler fits the popup into it.
    engine::GameObject* layoutRoot = Child("Root", root);
    Stretch(layoutRoot);
    // FitRoot later gives this rectangle its size in points and scales it back up to the canvas.
    // The popup's size and the keyboard handling are measured against it.
    view->_rectTransform = Rect(layoutRoot);

    engine::GameObject* content = Child("Content", layoutRoot);
    // The anchor is on the bottom edge and the pivot in the middle, so the anchored y is the
    // height of the popup's centre above the root's lower edge. The view's positioning methods
    // rely on this; with another anchor or pivot their sums would be off.
    engine::RectTransform* contentRect = Place(content, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {327, 395});
    Rounded(content, 14, Key::RateFeedbackContentBackground)->SetRaycastTarget(true);
    view->_contentRectTransform = contentRect;
    view->_scaler._popupRt = contentRect;

    engine::GameObject* close = Child("Close", content);
    Place(close, {1, 1}, {1, 1}, {-8, -8}, {36, 36});
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(close->AddComponent<ui::EmptyGraphic>());
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* bar = Child(i ? "Bar2" : "Bar1", close);
        Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 2.4f});
        Rect(bar)->SetLocalRotationZ(i ? -45.0f : 45.0f);
        auto* image = bar->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        Themed(image, Key::RateFeedbackClose);
    }
    view->_closeButton = closeButton;

    engine::GameObject* title = Child("Title", content);
    Band(title, true, 0, 40, 24);
    view->_titleTextField = Text(title, "rate_us_feedback_title", 20, true, engine::TextAlignment::Center,
                                 Style::Title2Bold, Key::RateFeedbackTitle);
    view->_scaler._titleRt = Rect(title);

    // The typed message: a field over the text, clipped to its box.
    engine::GameObject* area = Child("InputArea", content);
    engine::RectTransform* areaRect = Rect(area);
    areaRect->SetAnchorMin({0, 0});
    areaRect->SetAnchorMax({1, 1});
    areaRect->SetPivot({0.5f, 0.5f});
    // Starting offsets only: ConfigureHeight replaces them once the title has been measured. The
    // lower 96 is room for the 48-point buttons with 24 points below and above.
    areaRect->SetOffsetMin({0, 96});
    areaRect->SetOffsetMax({0, -96});
    view->_scaler._inputFieldRt = areaRect;
    engine::GameObject* box = Child("InputField", area);
    engine::RectTransform* boxRect = Rect(box);
    Stretch(boxRect);
    // The box is 48 points narrower than the area, which lines it up with the button row.
    boxRect->SetSizeDelta({-48, 0});
    Rounded(box, 10, Key::RateFeedbackInputField)->SetRaycastTarget(true);
    box->AddComponent<engine::Mask>();
    engine::GameObject* scrolled = Child("Content", box);
    // The pivot sits on the top edge so that added height grows downwards. The 100 is a starting
    // height; ResizeInput sets the real one from the text.
    engine::RectTransform* scrolledRect = Span(scrolled, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    // The typed text and the placeholder share box, size and alignment, so typing begins where the
    // placeholder stood. Rich text is off so that tags in a message show as plain characters.
    auto makeText = [&](const std::string& id, Key color) {
        engine::GameObject* object = Child(id, scrolled);
        Stretch(object, 12);
        auto* label = object->AddComponent<engine::Label>();
        label->SetFont(engine::Font::Default());
        label->SetFontSize(16);
        label->SetAlignment(engine::TextAlignment::TopLeft);
        label->SetEnableWordWrapping(true);
        label->SetRichText(false);
        label->SetRaycastTarget(false);
        Themed(label, color);
        return label;
    };
    engine::Label* typed = makeText("Text", Key::RateFeedbackInputFieldText);
    engine::Label* placeholder = makeText("Placeholder", Key::RateFeedbackInputFieldPlaceholder);
    auto* field = box->AddComponent<engine::InputField>();
    field->SetTransition(engine::Selectable::Transition::None);
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    // As a child of the typed text the caret scrolls along with it.
    engine::GameObject* caret = Child("Caret", typed->gameObject());
    engine::RectTransform* caretRect = Rect(caret);
    caretRect->SetAnchorMin({0.5f, 0.5f});
    caretRect->SetAnchorMax({0.5f, 0.5f});
    auto* caretImage = caret->AddComponent<engine::Image>();
    caretImage->SetRaycastTarget(false);
    // This blue stays unless Init finds a caret colour in the theme.
    caretImage->SetColor(engine::Color::Rgba(0, 122, 255));
    field->SetCaretGraphic(caretImage);
    auto* input = box->AddComponent<FeedbackWindowInputField>();
    input->_inputField = field;
    input->_placeholder = placeholder;
    // _rectTransform is the scrolled content here, not the field's own box; the box goes into
    // _scrollRectRectTransform. ResizeInput and HandleScroll compare the heights of the two.
    input->_rectTransform = scrolledRect;
    input->_textRectTransform = Rect(typed->gameObject());
    input->_scrollRectRectTransform = boxRect;
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetContent(scrolledRect);
    scroll->SetViewport(boxRect);
    scroll->SetHorizontal(false);
    input->_scrollRect = scroll;
    // Shades at the box's edges while lines are hidden above or below.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* fade = Child(i ? "BottomFade" : "TopFade", box);
        // With i = 0 the 12-point strip is pinned to the top edge and with i = 1 to the bottom
        // one, the pivot on that same edge so that it stays inside the box.
        Span(fade, {0, i ? 0.0f : 1.0f}, {1, i ? 0.0f : 1.0f}, {0.5f, i ? 0.0f : 1.0f}, {0, 0}, {0, 12});
        auto* image = fade->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        Themed(image, Key::RateFeedbackScrollbar);
        // Hidden until HandleScroll finds text beyond this edge.
        fade->SetActive(false);
        (i ? input->_bottomFade : input->_topFade) = engine::Ref<engine::GameObject>(fade);
    }
    view->_inputField = input;

    engine::GameObject* buttons = Child("Buttons", content);
    engine::RectTransform* buttonsRect = Span(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 48});
    view->_scaler._buttonsRt = buttonsRect;
    auto button = [&](const std::string& id, const std::string& key, float left, Key color, Key text,
                      engine::Ref<RateUsLocalizedLabelTextField>& caption) {
        engine::GameObject* object = Child(id, buttons);
        // Each button takes half the row less 8 points: in a 279-point row that is 131.5 each,
        // with 8 between them.
        Span(object, {left, 0}, {left + 0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0});
        engine::Button* made = MakeButton(object, 24, color);
        engine::GameObject* label = Child("Text", object);
        Stretch(label, 0);
        caption = Text(label, key, 16, true, engine::TextAlignment::Center, Style::BodyBold, text);
        caption->Text()->SetEnableWordWrapping(false);
        return made;
    };
    // The button colours are the filtered window's keys, so changing those recolours both windows.
    view->_cancelButton = button("CancelButton", "rate_us_feedback_cancel", 0, Key::RateFiltredButton1,
                                 Key::RateFiltredButton1Text, view->_cancelButtonTextField);
    view->_sendButton = button("SendButton", "rate_us_feedback_send", 0.5f, Key::RateFiltredButton2,
                               Key::RateFiltredButton2Text, view->_sendButtonTextField);
    // Over the send button while there is nothing to send.
    engine::GameObject* blocker = Child("SendBlocker", view->_sendButton->gameObject());
    Stretch(blocker);
    Themed(Rounded(blocker, 24, Key::RateFeedbackEmpty), Key::RateFeedbackEmpty);
    view->_sendButtonSelectionBlocker = engine::Ref<engine::GameObject>(blocker);
    return root;
}

std::shared_ptr<engine::Sprite> RateUsTemplates::StarSprite(int side) {
    return uielements::template_parts::StarSprite(side, "RateUsStar");
}

// The same constant names both the root object and the registered entry, which keeps the two in
// step.
void RateUsTemplates::Register(ui::UiSceneSettings& settings) {
    ui::RegisterWindow<RateUsWindowView>(settings, {.phone = [] { return BuildRate(RatePhone, kRatePhone); },
                                                    .tablet = [] { return BuildRate(RateTablet, kRateTablet); },
                                                    .phoneName = RatePhone,
                                                    .tabletName = RateTablet});
    ui::RegisterWindow<RateUsFilteredWindowView>(
        settings, {.phone = [] { return BuildFiltered(FilteredPhone, PhoneUnitScale); },
                   .tablet = [] { return BuildFiltered(FilteredTablet, TabletUnitScale); },
                   .phoneName = FilteredPhone,
                   .tabletName = FilteredTablet});
    // The last builder argument becomes the view's Tablet flag, which decides how
    // SetContentPosition places the popup in the area the keyboard leaves.
    ui::RegisterWindow<FeedbackWindowView>(
        settings, {.phone = [] { return BuildFeedback(FeedbackPhone, PhoneUnitScale, false); },
                   .tablet = [] { return BuildFeedback(FeedbackTablet, TabletUnitScale, true); },
                   .phoneName = FeedbackPhone,
                   .tabletName = FeedbackTablet});
}

}  // namespace rateus
