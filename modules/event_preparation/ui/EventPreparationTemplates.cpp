/*
 * Builds the event's banner, finish popups, tutorial pages, pointing hand and result widgets as
 * object trees in code, and registers a builder for them under template names. A builder creates a
 * root, adds the component that will run it, and stores pointers to the parts in that component's
 * fields. Both widgets go through the same steps: BuildWidgetFrame first, then WidgetButton inside
 * the content the frame returns, then their own parts. Graphics are created with fallback colours,
 * and the themed ones are also entered in a colour list on the root. Siblings draw in the order
 * they are created, so backgrounds come first.
 */
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/event_preparation/ui/EventPreparationBanner.hpp"
#include "modules/event_preparation/ui/EventPreparationDemoArt.hpp"
#include "modules/event_preparation/ui/EventPreparationPopupContents.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplateParts.hpp"
#include "modules/event_preparation/ui/EventPreparationTutorialHand.hpp"
#include "modules/event_preparation/ui/EventPreparationWidgets.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace event_preparation {

namespace {

using namespace parts;
using namespace uielements::template_parts;

// Texts wrap in the popups and the banner.
engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                    engine::Color color) {
    // The qualifier is needed: the five-argument Text of this unnamed namespace hides the one in
    // parts, so a plain call with six arguments would not find it.
    return parts::Text(object, size, bold, alignment, true, color);
}

// The banner's bands, as fractions of the card's height from its top: the title, the text under
// it, the square's picture, and the countdown's pill beside the play button along the bottom
// each keep their own, so they scale with the card the carousel gives and never run into one
// another.
struct BannerBand {
    // Both values count downwards from the card's top, so top is the smaller one.
    float top, bottom;
};
// A band has to start below the end of the one before it. The gaps here are 0.18 to 0.19, 0.45 to
// 0.48 and 0.76 to 0.79, so a change to one edge must be checked against its neighbour.
constexpr BannerBand kBannerTitle{0.04f, 0.18f};
constexpr BannerBand kBannerText{0.19f, 0.45f};
constexpr BannerBand kBannerArtwork{0.48f, 0.76f};
constexpr BannerBand kBannerBottom{0.79f, 0.95f};
// The texts fill their band (or the band's width) up to this size, in canvas units.
constexpr float kBannerLargestText = 96;

engine::RectTransform* InBand(engine::GameObject* object, BannerBand band, float left, float right) {
    return Span(object, {left, 1 - band.bottom}, {right, 1 - band.top}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Label* BandText(engine::GameObject* object, bool bold, bool wrap, engine::Color color) {
    auto* label = parts::Text(object, kBannerLargestText, bold, engine::TextAlignment::Center, wrap, color);
    // Lets the text shrink from 96 down to 8 units, since a small card leaves a band far lower
    // than the largest size.
    label->SetFontSizeMin(8);
    return label;
}

// The layout is the same on phones and tablets; `tablet` only changes the insets of the countdown
// and the play text.
engine::GameObject* BuildBanner(const std::string& name, bool tablet) {
    auto* root = engine::GameObject::Create(name);
    Stretch(root);
    auto* banner = root->AddComponent<EventPreparationBanner>();
    banner->_bannerType = "holiday";
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    // The list is still disabled when the builder returns, so the banner starts in the colours
    // given to Panel and BandText.
    colors->SetEnabled(false);
    // For example, the countdown's side inset of 12 becomes 9.6 on a tablet.
    const float u = tablet ? 0.8f : 1.0f;

    // The card fills its carousel slot, as large as the cards beside it.
    auto* back = Child("Background", root);
    Stretch(back);
    Theme(*colors, Panel(back, kCream, 28), "um_event_preparation_bg");
    // The tap area covers the whole card.
    auto* button = root->AddComponent<engine::Button>();
    // A button needs a graphic to be touched. This one is invisible yet still catches touches,
    // while the panels and the picture above it have theirs turned off and let the tap through.
    auto* hit = root->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    button->SetTargetGraphic(hit);
    banner->_button = button;

    // The middle shows the holiday square's picture whole, as large as its band allows.
    auto* artwork = Child("Artwork", root);
    InBand(artwork, kBannerArtwork, 0.05f, 0.95f);
    auto* artworkImage = artwork->AddComponent<engine::Image>();
    artworkImage->SetSprite(EventPreparationDemoArt::BannerPicture());
    // The band is wide and low, so without this the picture would be stretched to the band's
    // shape.
    artworkImage->SetPreserveAspect(true);
    artworkImage->SetRaycastTarget(false);

    auto* title = Child("Title", root);
    InBand(title, kBannerTitle, 0.05f, 0.95f);
    auto* titleLabel = BandText(title, true, false, kBrown);
    Theme(*colors, titleLabel, "um_event_preparation_title");
    // The banner keeps its localized texts in one list, pushed in the order title, text, play
    // button.
    banner->_commonEventsLocalizedLabelTextList.push_back(Localized(titleLabel, "um_holiday_title"));

    auto* subtitle = Child("Text", root);
    InBand(subtitle, kBannerText, 0.05f, 0.95f);
    auto* subtitleLabel = BandText(subtitle, false, true, kBrown);
    Theme(*colors, subtitleLabel, "um_event_preparation_title");
    banner->_commonEventsLocalizedLabelTextList.push_back(Localized(subtitleLabel, "um_holiday_banner_text"));

    // The pill keeps its band's share of the card's width; the countdown shrinks to it rather
    // than the pill growing past the card.
    auto* timerRoot = Child("Timer", root);
    // The pill ends at 0.48 of the width and the play button starts at 0.52, which leaves 4
    // percent of the card between them.
    auto* timerRect = InBand(timerRoot, kBannerBottom, 0.05f, 0.48f);
    Panel(timerRoot, kBrown.WithAlpha(0.85f), 20);
    auto* timerText = Child("Text", timerRoot);
    Stretch(timerText, {12 * u, 2 * u}, {-12 * u, -2 * u});
    // BandText must run before the pair below is made, because it puts on the LocalizedLabelFont
    // that GetComponent then looks up.
    auto* timerLabel = BandText(timerText, true, false, kGold);
    auto* timer = timerRoot->AddComponent<events_core::CommonUiTimer>();
    timer->_root = timerRect;
    timer->_text =
        events_core::CommonLabelTextFontPair{timerLabel, timerText->GetComponent<localization::LocalizedLabelFont>()};
    timer->_textRt = Rect(timerText);
    timer->_isNeedChangeSize = false;
    banner->_timer = timer;

    // The play button has no Button component. It is a picture of one, and its panel takes no
    // touches, so a tap on it goes to the button that covers the card. Neither it nor the pill is
    // in the theme list, so that list leaves their colours alone.
    auto* play = Child("PlayButton", root);
    InBand(play, kBannerBottom, 0.52f, 0.95f);
    Panel(play, kGreen, 30);
    auto* playText = Child("Text", play);
    Stretch(playText, {14 * u, 5 * u}, {-14 * u, -5 * u});
    banner->_commonEventsLocalizedLabelTextList.push_back(
        Localized(BandText(playText, true, false, engine::Color::White()), "um_holiday_play"));
    banner->_playButton = play;
    // An empty object on the same rectangle as the play button. It starts inactive, and the two
    // would overlap if both were shown with content.
    auto* second = Child("SecondButton", root);
    InBand(second, kBannerBottom, 0.52f, 0.95f);
    second->SetActive(false);
    banner->_secondButton = second;
    return root;
}

// Winning and losing share one layout; `win` only doubles the strength of the glow, 0.6 against
// 0.3.
engine::GameObject* BuildFinish(const std::string& name, bool win) {
    auto* root = engine::GameObject::Create(name);
    // Hangs from the parent's top edge at full width and reaches 156 units down.
    Span(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 156});
    auto* content = root->AddComponent<EventPreparationFinishPopupContent>();
    content->_rt = Rect(root);
    // Has to stay equal to the height given to the root above, as the component is told the height
    // separately.
    content->_height = 156;
    auto* awards = root->AddComponent<EventPreparationAwardsPopupContent>();
    // Created first so that the glow lies behind the award picture.
    auto* glow = Child("Glow", root);
    Span(glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->SetSprite(engine::SpriteFactory::Circle(128, engine::Color::White()));
    glowImage->SetColor(kGold.WithAlpha(win ? 0.6f : 0.3f));
    // The loading ring, the offline text and the award picture overlap in the middle of the popup.
    // All three leave the builder active, and the awards component holds a pointer to each of
    // them.
    auto* loading = Child("Loading", root);
    Span(loading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
    loading->AddComponent<engine::Image>()->SetSprite(engine::SpriteFactory::Ring(48, 6, kBrown));
    auto* offline = Child("NoInternet", root);
    Stretch(offline, 8);
    Text(offline, 16, false, engine::TextAlignment::Center, kBrown)->SetText("…");
    auto* picture = Child("Award", root);
    Span(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {128, 128});
    auto* image = picture->AddComponent<engine::Image>();
    // The award gets no sprite here; whichever one is set later is fitted into the 128 by 128 box
    // without distortion.
    image->SetPreserveAspect(true);
    awards->_loading = loading;
    awards->_noInternet = offline;
    awards->_image = image;
    return root;
}

// `page` counts from 0 and must be 0, 1 or 2, because it indexes `keys` directly. Page 1 takes the
// key ending in 2 and shows the number 2.
engine::GameObject* BuildTutorialPage(const std::string& name, int page) {
    static constexpr const char* keys[] = {"um_holiday_tutorial_text_1", "um_holiday_tutorial_text_2",
                                           "um_holiday_tutorial_text_3"};
    auto* root = engine::GameObject::Create(name);
    auto* rect = Rect(root);
    // The page is pinned to the parent's left edge and takes its full height. Its width is not set
    // here, so it has to come from whoever places the page.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    auto* pageComponent = root->AddComponent<EventPreparationTutorialSliderPage>();
    pageComponent->_rt = rect;
    pageComponent->_localizationKey = keys[page];
    // This is the room above the description: a gap of 8, the picture's 132 and 10 more. It must
    // change together with the -150 in the description's position.
    pageComponent->_additionalHeight = 150;
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    colors->SetEnabled(false);
    pageComponent->_commonEventsThemedColorList = colors;
    auto* picture = Child("Picture", root);
    Span(picture, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {132, 132});
    auto* image = Panel(picture, kCream, 66);
    Theme(*colors, image, "um_event_preparation_bg");
    auto* number = Child("Number", picture);
    Stretch(number);
    auto* numberLabel = Text(number, 56, true, engine::TextAlignment::Center, kBrown);
    // The number is set as plain text and has no localization key, unlike the description, whose
    // key is handed to the page component.
    numberLabel->SetText(std::to_string(page + 1));
    Theme(*colors, numberLabel, "um_event_preparation_title");
    auto* text = Child("Description", root);
    // The box is 24 units narrower than the page, 12 on either side, and has no height of its own.
    Span(text, {0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-24, 0});
    auto* label = Text(text, 18, false, engine::TextAlignment::Top, kBrown);
    // Undoes what Text has just set. In a box of zero height the text would shrink or be cut to an
    // ellipsis; this way it keeps size 18 and runs on downwards.
    label->SetEnableAutoSizing(false);
    label->SetOverflowMode(engine::TextOverflow::Overflow);
    pageComponent->_description =
        events_core::CommonLabelTextFontPair{label, text->GetComponent<localization::LocalizedLabelFont>()};
    return root;
}

engine::GameObject* BuildHand(const std::string& name) {
    auto* root = engine::GameObject::Create(name);
    auto* rect = Rect(root);
    // Position and scale both act about the pivot, so the hand points and presses at a spot 14.4
    // units from its left edge and 8.8 below its top.
    rect->SetPivot({0.2f, 0.9f});
    rect->SetSizeDelta({72, 88});
    auto* hand = root->AddComponent<EventPreparationTutorialHand>();
    auto* image = root->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::RoundedRect(72, 88, 30, engine::Color::White(), 5, kBrown));
    // Starts fully transparent, the same state Reset returns to; the animation fades it in.
    image->SetColor(engine::Color::White().WithAlpha(0));
    image->SetRaycastTarget(false);
    hand->_rectTransform = rect;
    hand->_image = image;
    // StartAnimation switches the object on and StopAnimation switches it off again.
    root->SetActive(false);
    return root;
}

// The common frame of both widgets: a card with the title and the countdown in its top row and
// the button on the right. The title and the countdown's pill keep bands of their own in that row:
// the pill keeps its size and the countdown shrinks to it, so it never grows into the title.
struct WidgetFrame {
    // These pointers do not own anything; they refer to objects in the widget's own tree and serve
    // only while the widget is being built.
    engine::GameObject* root;
    engine::GameObject* content;
    events_core::CommonEventsThemedColorList* colors;
};

// The widgets' top row: the countdown's band at its right end, its pill and the margins around it.
constexpr float kWidgetTimerBand = 140;

// Canvas units per layout unit of the result screens that host the widgets.
float WidgetUnit() { return core::ScreenUtils::IsTablet() ? 1080.0f / 768.0f : 3.0f; }

// Fills the fields both widgets inherit: canvas group, colour list, content, title and countdown.
// It expects a root with none of these components yet, so it must run once per widget. `height` is
// in layout units and is multiplied by `u` here, so callers pass 132 and not 132 * u.
WidgetFrame BuildWidgetFrame(EventPreparationWidgetBase& widget, float height, float u) {
    auto* root = widget.gameObject();
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height * u});
    widget._canvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    colors->SetEnabled(false);
    widget._commonEventsThemedColorList = colors;
    // All that is visible hangs under Content, so moving its rectangle shifts the whole picture
    // while the root keeps its place in the list.
    auto* content = Child("Content", root);
    widget._contentRectTransform = Stretch(content);
    auto* card = Child("Card", content);
    Stretch(card);
    // Radii are whole numbers, so the product is cut down: 24 on a tablet gives 33.75 and becomes
    // 33.
    Theme(*colors, Panel(card, kCream, static_cast<int>(24 * u)), "um_event_preparation_bg");
    auto* title = Child("Title", content);
    // The title starts 16 units from the left. Taking 16 and the timer band off the width makes it
    // end 140 units before the right edge.
    Span(title, {0, 1}, {1, 1}, {0, 1}, {16 * u, -10 * u}, {-16 * u - kWidgetTimerBand * u, 30 * u});
    auto* titleLabel = Text(title, 20 * u, true, engine::TextAlignment::Left, kBrown);
    Theme(*colors, titleLabel, "um_event_preparation_title");
    widget._title = titleLabel;
    auto* timerRoot = Child("Timer", content);
    // The pill is 120 units wide and ends 12 before the right edge, so its left side is 132 from
    // that edge, 8 clear of the title.
    auto* timerRect =
        Span(timerRoot, {1, 1}, {1, 1}, {1, 1}, {-12 * u, -10 * u}, {(kWidgetTimerBand - 20) * u, 28 * u});
    Panel(timerRoot, kBrown.WithAlpha(0.85f), static_cast<int>(14 * u));
    auto* timerText = Child("Text", timerRoot);
    Stretch(timerText, {8 * u, 2 * u}, {-8 * u, -2 * u});
    auto* timerLabel = Text(timerText, 15 * u, true, engine::TextAlignment::Center, kGold);
    auto* timer = timerRoot->AddComponent<events_core::CommonUiTimer>();
    timer->_root = timerRect;
    timer->_text =
        events_core::CommonLabelTextFontPair{timerLabel, timerText->GetComponent<localization::LocalizedLabelFont>()};
    timer->_textRt = Rect(timerText);
    timer->_isNeedChangeSize = false;
    widget._timer = timer;
    return {root, content, colors};
}

// Adds the button at the content's lower right corner and enters it in the widget's base fields.
// The two rectangles go back through `buttonRect` and `textRect`, which are written without a
// check and so must not be null. The widgets keep them in differently named fields.
engine::Button* WidgetButton(EventPreparationWidgetBase& widget, engine::GameObject* content, const char* key,
                             engine::RectTransform** buttonRect, engine::RectTransform** textRect, float u) {
    auto* object = Child("Button", content);
    *buttonRect = Span(object, {1, 0}, {1, 0}, {1, 0}, {-12 * u, 12 * u}, {120 * u, 44 * u});
    auto* image = Panel(object, kGreen, static_cast<int>(22 * u));
    // Panel turns touches off, but this image is the button's own touch area and has to receive
    // them.
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* text = Child("Text", object);
    *textRect = Stretch(text, 6 * u);
    auto* label = Text(text, 18 * u, true, engine::TextAlignment::Center, engine::Color::White());
    widget._localizedLabelTexts.push_back(Localized(label, key));
    widget._buttonText = label;
    widget._actionButton = button;
    return button;
}

engine::GameObject* BuildProgressWidget(const std::string& name) {
    // A phone uses 3 canvas units for one layout unit and a tablet about 1.41, so the 132 high
    // card is 396 units on a phone and about 186 on a tablet.
    const float u = WidgetUnit();
    auto* root = engine::GameObject::Create(name);
    auto* widget = root->AddComponent<EventPreparationWidget>();
    const auto frame = BuildWidgetFrame(*widget, 132, u);
    // The result screen's list gives the card its height.
    auto* element = root->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height both repeat the height given to the frame; the three must
    // change together or the list would size the card differently from its layout.
    element->SetMinHeight(132 * u);
    element->SetPreferredHeight(132 * u);
    engine::RectTransform* buttonRect = nullptr;
    engine::RectTransform* textRect = nullptr;
    WidgetButton(*widget, frame.content, "um_holiday_play", &buttonRect, &textRect, u);
    widget->_actionButtonRectTransform = buttonRect;
    widget->_buttonTextTransform = textRect;
    widget->_giftBoxAnimationTarget = buttonRect;
    widget->_maxButtonTextWidth = 160 * u;
    widget->_maxButtonTextHeight = 40 * u;
    // A child of the button, so it moves with it. Its centre lies 4 units inside the button's
    // upper right corner.
    auto* badge = Child("Badge", buttonRect->gameObject());
    Span(badge, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-4 * u, -4 * u}, {20 * u, 20 * u});
    badge->AddComponent<engine::Image>()->SetSprite(
        engine::SpriteFactory::Circle(40, engine::Color::Rgba(0xE5, 0x39, 0x35)));
    badge->SetActive(false);
    widget->_badge = badge;

    // The lower row is measured from the right edge: the button covers 12 to 132, the gift 150 to
    // 194, and the bar ends at 204. Widening one of them means moving the others.
    auto* barRoot = Child("Progress", frame.content);
    Span(barRoot, {0, 0}, {1, 0}, {0, 0}, {16 * u, 22 * u}, {-220 * u, 28 * u});
    auto* progress = barRoot->AddComponent<EventPreparationWidgetProgress>();
    progress->_canvasGroup = barRoot->AddComponent<engine::CanvasGroup>();
    auto* track = Child("Track", barRoot);
    progress->_progressBar = Stretch(track);
    Theme(*frame.colors, Panel(track, kBrown.WithAlpha(0.25f), static_cast<int>(14 * u)),
          "um_event_preparation_widget_track");
    auto* fill = Child("Fill", track);
    // The fill is tied to the track's left edge and has no width yet, so the bar shows empty until
    // its width is set through `_progress`.
    auto* fillRect = Span(fill, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Panel(fill, kGold, static_cast<int>(14 * u));
    progress->_progress = fillRect;
    // Comes after the track, so the text stays readable on top of the fill.
    auto* barText = Child("Text", barRoot);
    Stretch(barText);
    progress->_text = Text(barText, 15 * u, true, engine::TextAlignment::Center, kBrown);
    Theme(*frame.colors, progress->_text.Get(), "um_event_preparation_title");
    widget->_progress = progress;

    auto* gift = Child("Gift", frame.content);
    Span(gift, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-172 * u, 36 * u}, {44 * u, 44 * u});
    auto* giftImage = gift->AddComponent<engine::Image>();
    giftImage->SetSprite(engine::SpriteFactory::RoundedRect(44, 44, 8, kGold, 3, kBrown));
    giftImage->SetRaycastTarget(false);
    widget->_giftBox = giftImage;

    // Takes the place of both the bar and the gift, since it runs from 16 units on the left to 144
    // before the right edge. It therefore starts inactive.
    auto* completed = Child("Completed", frame.content);
    Span(completed, {0, 0}, {1, 0}, {0, 0}, {16 * u, 18 * u}, {-160 * u, 36 * u});
    widget->_completed = completed->AddComponent<engine::CanvasGroup>();
    auto* doneText = Child("Text", completed);
    // Leaves 44 units free on the left: 36 for the tick and 8 between tick and text.
    Span(doneText, {0, 0}, {1, 1}, {0, 0.5f}, {44 * u, 0}, {-44 * u, 0});
    widget->_localizedLabelTexts.push_back(
        Localized(Text(doneText, 18 * u, true, engine::TextAlignment::Left, kGreen), "um_holiday_widget_completed"));
    auto* tick = Child("Tick", completed);
    Span(tick, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {36 * u, 36 * u});
    tick->AddComponent<engine::Image>()->SetSprite(engine::SpriteFactory::Circle(72, kGreen));
    widget->_checkbox = tick->AddComponent<engine::CanvasGroup>();
    completed->SetActive(false);
    (void)name;
    return root;
}

engine::GameObject* BuildPromoWidget(const std::string& name) {
    const float u = WidgetUnit();
    auto* root = engine::GameObject::Create(name);
    auto* widget = root->AddComponent<EventPreparationPromoWidget>();
    const auto frame = BuildWidgetFrame(*widget, 120, u);
    widget->_rectTransform = Rect(root);
    // No heights are set on the element here, unlike in the progress widget. The widget gets the
    // element itself, with its least height in `_minWidgetHeight` below.
    widget->_layoutElement = root->AddComponent<engine::LayoutElement>();
    engine::RectTransform* buttonRect = nullptr;
    engine::RectTransform* textRect = nullptr;
    WidgetButton(*widget, frame.content, "um_holiday_play", &buttonRect, &textRect, u);
    widget->_buttonRectTransform = buttonRect;
    widget->_buttonTextRectTransform = textRect;
    auto* description = Child("Description", frame.content);
    auto* descriptionRect = Span(description, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
    // The offsets are margins from the content's edges. The top one of 46 clears the title, which
    // ends at 40, and the right one of 150 clears the button, whose left side is at 132.
    descriptionRect->SetOffsetMin({16 * u, 12 * u});
    descriptionRect->SetOffsetMax({-150 * u, -46 * u});
    auto* label = Text(description, 16 * u, false, engine::TextAlignment::TopLeft, kBrown);
    // The description keeps its size and runs past its box when it needs more lines, so no words
    // are lost to shrinking or an ellipsis.
    label->SetEnableAutoSizing(false);
    label->SetOverflowMode(engine::TextOverflow::Overflow);
    Theme(*frame.colors, label, "um_event_preparation_title");
    widget->_descriptionText = label;
    widget->_descriptionTextRectTransform = descriptionRect;
    widget->_localizedLabelTexts.push_back(Localized(label, "um_holiday_promo_widget_text"));
    // The same 120 the frame was built with, already turned into canvas units like the other
    // limits here.
    widget->_minWidgetHeight = 120 * u;
    // The button is built 120 units wide, between these two limits.
    widget->_minButtonWidth = 96 * u;
    widget->_maxButtonWidth = 150 * u;
    widget->_distanceBetweenTextAndButton = 12 * u;
    return root;
}
}  // namespace

// The banner and the first tutorial page stand for the whole set, as one pass registers them all.
// If either is absent, every name is registered again.
void EventPreparationTemplates::Register() {
    if (engine::Resources::HasTemplate(std::string(Banner)) &&
        engine::Resources::HasTemplate(std::string(TutorialPage) + "_1"))
        return;
    // Nothing is built at this point; the lambda makes a new tree when it is called.
    engine::Resources::RegisterTemplate(std::string(Banner), [] { return BuildBanner(std::string(Banner), false); });
    engine::Resources::RegisterTemplate(std::string(BannerTablet),
                                        [] { return BuildBanner(std::string(BannerTablet), true); });
    engine::Resources::RegisterTemplate(std::string(FinishWin),
                                        [] { return BuildFinish(std::string(FinishWin), true); });
    engine::Resources::RegisterTemplate(std::string(FinishLose),
                                        [] { return BuildFinish(std::string(FinishLose), false); });
    for (int page = 0; page < 3; ++page) {
        // Template names count from 1 while the index counts from 0, so page 0 is registered with
        // the ending _1. Both values are captured by copy, because the loop's variables are gone
        // by the time the builder runs.
        const std::string name = std::string(TutorialPage) + "_" + std::to_string(page + 1);
        engine::Resources::RegisterTemplate(name, [name, page] { return BuildTutorialPage(name, page); });
    }
    engine::Resources::RegisterTemplate(std::string(Hand), [] { return BuildHand(std::string(Hand)); });
    engine::Resources::RegisterTemplate(std::string(Widget), [] { return BuildProgressWidget(std::string(Widget)); });
    engine::Resources::RegisterTemplate(std::string(PromoWidget),
                                        [] { return BuildPromoWidget(std::string(PromoWidget)); });
}

}  // namespace event_preparation
