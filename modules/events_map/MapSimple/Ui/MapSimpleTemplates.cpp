/*
 * Builds the map event's interface in code: banner, finish content, slider pages and screen
 * window, each registered as a builder under a template name. A builder makes the objects with
 * default colours, then wires them into the fields of the component that drives them; banner and
 * screen also enter their graphics in a themed colour list on the root. Reward pages start from a
 * framework page whose component is replaced by the map's own. The screen's header and map are
 * laid out again by MapScreenHeaderRows whenever the safe area changes size, so the sizes given
 * while building are only the upright starting values.
 */
#include "modules/events_map/MapSimple/Ui/MapSimpleTemplates.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleRewardPages.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace events_map {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace uielements::template_parts;

// The event themes colour it; the template's colour shows until they do.
void Themed(events_core::CommonEventsThemedColorList* list, engine::Graphic* graphic, const char* key,
            bool useAlpha = true) {
    // A missing list or graphic is passed over, so the result of another helper can be handed
    // straight in.
    if (list && graphic) list->Add({engine::Ref<engine::Graphic>(graphic), useAlpha, key});
}

// Drawn at three pixels a point, the phone's density.
engine::Image* Rounded(GameObject* object, float radius, Color color) { return DenseRounded(object, radius, color, 3); }

engine::Image* Disc(GameObject* object, float diameter, Color color) { return DenseDisc(object, diameter, color, 3); }

engine::Label* Text(GameObject* object, float size, bool bold, engine::TextAlignment alignment, Color color,
                    const std::string& text = {}) {
    auto* label = FittedLabel(object, size, bold, alignment, false);
    label->SetColor(color);
    // Without a text the label stays as FittedLabel made it, for the component that owns it to
    // fill later.
    if (!text.empty()) label->SetText(text);
    return label;
}

// Default colours shared by the builders: the green of the card, the winning band and the top
// cover, the pale stones, and the orange of the flag and the play button.
const Color kTrail = Color::Rgba(0x2E, 0x6B, 0x3A);
const Color kTrailLight = Color::Rgba(0xE4, 0xF3, 0xDC);
const Color kAccent = Color::Rgba(0xF2, 0xA5, 0x3A);

// A countdown: a pill with its text, wide as the text.
events_core::CommonUiTimer* Countdown(GameObject* parent, events_core::CommonEventsThemedColorList* colors,
                                      Vector2 anchor, Vector2 pivot, Vector2 position, float height, float font,
                                      const char* backKey, const char* textKey) {
    GameObject* root = Child("Timer", parent);
    // The width of four heights is a starting size, 144 by 36 for the screen's header; the timer
    // gets this rect as its root.
    auto* rect = Place(root, anchor, pivot, position, {height * 4, height});
    Themed(colors, Rounded(root, height / 2, Color::Rgba(0, 0, 0, 60)), backKey);
    GameObject* textObject = Child("Text", root);
    auto* textRect = Stretch(textObject);
    auto* label = Text(textObject, font, true, engine::TextAlignment::Center, Color::White());
    Themed(colors, label, textKey);
    auto* timer = root->AddComponent<events_core::CommonUiTimer>();
    timer->_root = rect;
    timer->_text.Text = label;
    timer->_textRt = textRect;
    // The pill's ends are half circles of radius height / 2, so one height of additional width
    // equals both ends together: 18 + 18 for a pill 36 high.
    timer->_additionalWidth = height;
    return timer;
}

// The root carries the banner component and the colour list; everything visible hangs under a card
// stretched over it. The 420 by 300 given here is therefore only a starting size: the parts placed
// by fractions follow the card, while the trail and the button's width are in fixed points.
GameObject* BuildBanner(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    auto* rootRect = Rect(root);
    rootRect->SetSizeDelta({420, 300});
    auto* banner = root->AddComponent<MapSimpleEventBanner>();
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    banner->_rt = rootRect;
    banner->_themedColors = colors;
    banner->_bannerType = "standard";

    GameObject* card = Child("Card", root);
    auto* cardRect = Stretch(card);
    // White under the gradient, which colours it.
    auto* back = Rounded(card, 18, Color::White());
    // The card is the touch surface of the whole banner, so its image has to take raycasts.
    back->SetRaycastTarget(true);
    auto* gradient = card->AddComponent<uielements::UIGradient>();
    gradient->m_angle = 90;
    gradient->m_color1 = Color::Rgba(0x4C, 0x9A, 0x52);
    gradient->m_color2 = kTrail;
    // The card's image is not entered in the colour list: the gradient needs two colours, so this
    // component holds a key for each and the image stays white beneath.
    auto* gradientView = card->AddComponent<MapSimpleEventBannerGradient>();
    gradientView->_gradient = gradient;
    gradientView->_colorKeyTop = "um_ev_map_simple_banner_bg_top";
    gradientView->_colorKeyBottom = "um_ev_map_simple_banner_bg_bottom";
    banner->_background = gradientView;
    auto* button = card->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    // With no transition, a press leaves the card's colours alone.
    button->SetTransition(engine::Selectable::Transition::None);
    banner->_button = button;

    // A trail of stones climbing to a flag, the map in small, in the card's right part.
    GameObject* trail = Child("Trail", card);
    // Anchor and pivot are both the card's lower right corner, so the 96-point square stays 14
    // points in from the two edges whatever the card's size.
    Place(trail, {1, 0}, {1, 0}, {-14, 14}, {96, 96});
    const Vector2 stones[] = {{8, 6}, {30, 20}, {46, 40}, {64, 54}};
    int index = 0;
    for (const auto& stone : stones) {
        GameObject* dot = Child("Stone" + std::to_string(index++), trail);
        // Stones are placed by their centres, measured from the trail's lower left corner: the
        // last one, at 64 with a diameter of 13, spans 57.5 to 70.5 across.
        Place(dot, {0, 0}, {0.5f, 0.5f}, stone, {13, 13});
        Themed(colors, Disc(dot, 13, kTrailLight), "um_ev_map_simple_banner_trail");
    }
    GameObject* flag = Child("Flag", trail);
    // The flag continues the climb past the last stone and still fits the square: centre 82 and
    // diameter 24 reach 94 of the 96 points across, and 88 upwards.
    Place(flag, {0, 0}, {0.5f, 0.5f}, {82, 76}, {24, 24});
    Themed(colors, Disc(flag, 24, kAccent), "um_ev_map_simple_banner_flag");

    // The title, the countdown's pill and the play button keep bands of their own, as fractions
    // of the card's height, so that they scale with the card the carousel gives; their texts
    // fill the band up to `largest` and shrink to fit it.
    const float largest = 96;
    GameObject* title = Child("Title", card);
    // On a card 300 high the band runs from 237 to 285 points above the bottom, 48 high. Position
    // and size are zero, so the fractions alone decide the box.
    Span(title, {0.04f, 0.79f}, {0.96f, 0.95f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* titleLabel = Text(title, largest, true, engine::TextAlignment::Left, Color::White());
    titleLabel->SetFontSizeMin(8);
    titleLabel->SetEnableAutoSizing(true);
    Themed(colors, titleLabel, "um_ev_map_simple_banner_title");
    banner->_title = titleLabel;

    // The pill keeps its share of the card's width; the countdown shrinks to it.
    GameObject* timerRoot = Child("Timer", card);
    // Again on 420 by 300: 180 to 228 points up and about 176 wide, which leaves 9 points free
    // under the title's band.
    auto* timerRect = Span(timerRoot, {0.04f, 0.6f}, {0.46f, 0.76f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Themed(colors, Rounded(timerRoot, 14, Color::Rgba(0, 0, 0, 60)), "um_ev_map_simple_banner_timer_bg");
    GameObject* timerText = Child("Text", timerRoot);
    auto* timerTextRect = Stretch(timerText, {10, 2}, {-10, -2});
    auto* timerLabel = Text(timerText, largest, true, engine::TextAlignment::Center, Color::White());
    timerLabel->SetFontSizeMin(8);
    timerLabel->SetEnableAutoSizing(true);
    Themed(colors, timerLabel, "um_ev_map_simple_banner_timer_text");
    auto* timer = timerRoot->AddComponent<events_core::CommonUiTimer>();
    timer->_root = timerRect;
    timer->_text.Text = timerLabel;
    timer->_textRt = timerTextRect;
    // The anchors own this pill's size, so the timer is told not to change it; otherwise it would
    // leave its band. The header's countdown works the other way and follows its text.
    timer->_isNeedChangeSize = false;
    banner->_timer = timer;

    // As wide as its text needs (the configurator's), standing in its band at the left.
    GameObject* buttonObject = Child("Button", card);
    // Both horizontal anchors are 0, so the width is the plain 110 points, starting 16 from the
    // card's left edge, while the height still follows the card: 0.06 to 0.24 of 300 gives 54.
    Span(buttonObject, {0, 0.06f}, {0, 0.24f}, {0, 0.5f}, {16, 0}, {110, 0});
    auto* buttonBack = Rounded(buttonObject, 22, kAccent);
    GameObject* content = Child("Content", buttonObject);
    // An empty object without size at the button's centre; it draws nothing and is there to serve
    // as the configurator's content transform.
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* buttonText = Child("Text", buttonObject);
    Stretch(buttonText, {0, 4}, {0, -4});
    auto* buttonLabel = Text(buttonText, 36, true, engine::TextAlignment::Center, Color::White());
    buttonLabel->SetFontSizeMin(8);
    auto* configurator = buttonObject->AddComponent<MapSimpleEventBannerButton>();
    // The configurator measures against the card, not the banner's root, since the button is the
    // card's child.
    configurator->_parentRt = cardRect;
    configurator->_selfRt = Rect(buttonObject);
    configurator->_contentRt = Rect(content);
    configurator->_background = buttonBack;
    configurator->_text = buttonLabel;
    configurator->_sideOffsetsWithText = {18, 18};
    // The same 110 points the button is laid out with above; change the two together.
    configurator->_minButtonSize = 110;
    banner->_configuratorButton = configurator;
    return root;
}

// One shape serves both outcomes, and `win` changes nothing but colours and colour keys. There is
// no themed list here: the gradient has keys, while the stones and the flag keep the colours set
// below.
GameObject* BuildFinishContent(const std::string& name, bool win) {
    GameObject* root = GameObject::Create(name);
    // As wide as the popup's content row, hanging from its top: with the default middle anchors a
    // width of 0 left the band with no area to draw in.
    auto* rect = Span(root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 156});
    auto* content = root->AddComponent<MapSimpleFinishContent>();
    content->_rt = rect;
    GameObject* art = Child("Art", root);
    Stretch(art);
    Rounded(art, 20, Color::White());
    auto* gradient = art->AddComponent<uielements::UIGradient>();
    gradient->m_angle = 90;
    gradient->m_color1 = win ? Color::Rgba(0x6D, 0xBA, 0x62) : Color::Rgba(0x9A, 0xA3, 0xB0);
    gradient->m_color2 = win ? kTrail : Color::Rgba(0x5B, 0x64, 0x72);
    content->_gradient = gradient;
    content->_colorKeyTop = win ? "um_ev_map_simple_finish_win_top" : "um_ev_map_simple_finish_lose_top";
    content->_colorKeyBottom = win ? "um_ev_map_simple_finish_win_bottom" : "um_ev_map_simple_finish_lose_bottom";
    const float xs[] = {-120, -60, 0, 60};
    for (int i = 0; i < 4; ++i) {
        GameObject* dot = Child("Stone" + std::to_string(i), art);
        // The stones climb by 12 points for each 60 across, at heights -20, -8, 4 and 16 from the
        // middle. The flag at 120, 30 takes the next step, and its 56-point disc ends 58 above the
        // middle, inside the band's half height of 78.
        Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {xs[i], -20.0f + 12.0f * static_cast<float>(i)}, {26, 26});
        Disc(dot, 26, kTrailLight);
    }
    GameObject* flag = Child("Flag", art);
    Place(flag, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 30}, {56, 56});
    Disc(flag, 56, win ? kAccent : Color::Rgba(0xC9, 0xCD, 0xD6));
    // Repeats the height given to the root's rect above; the two must stay equal, or the content
    // would report another size than it draws.
    content->_height = 156;
    return root;
}

// Copies what the counted and the award page have in common. The localization key is left out on
// purpose of the copy, because BuildPage sets the map's own afterwards.
void CopyText(const events_core::CommonTextSliderPage& from, events_core::CommonTextSliderPage& to) {
    to._rt = from._rt;
    to._description = from._description;
    to._additionalHeight = from._additionalHeight;
}

// BuildPage picks between the two overloads by the framework type of the page. The references
// copied still point to the page's own children, which stay when the old component goes. A field
// added to the framework's page has to be added here too, or the map's page keeps its default for
// it.
void CopyFields(const events_core::CommonRewardSliderPageCounted& from,
                events_core::CommonRewardSliderPageCounted& to) {
    CopyText(from, to);
    to._counterRoot = from._counterRoot;
    to._counterText = from._counterText;
    to._localizedLabelFont = from._localizedLabelFont;
    to._minWidth = from._minWidth;
    to._offsets = from._offsets;
}

void CopyFields(const events_core::CommonRewardSliderPageAward& from, events_core::CommonRewardSliderPageAward& to) {
    CopyText(from, to);
    to._awardImage = from._awardImage;
    to._spinner = from._spinner;
    to._awardSize = from._awardSize;
    to._noWifiSprite = from._noWifiSprite;
    to._noWifiSize = from._noWifiSize;
    to._spinnerSprite = from._spinnerSprite;
    to._spinnerSize = from._spinnerSize;
    to._colorKeySpinner = from._colorKeySpinner;
    to._colorKeyNoWifi = from._colorKeyNoWifi;
    to._isShowAward = from._isShowAward;
    to._isShowPlaceholder = from._isShowPlaceholder;
    to._isShowSkeleton = from._isShowSkeleton;
}

// The header's two shapes. Upright, the countdown stands under the title; turned, the screen has
// little height, so the header takes one row (the countdown beside the title) and leaves the map
// the rest, enough for several of its levels.
class MapScreenHeaderRows final : public engine::UIBehaviour {
public:
    // These repeat numbers used in BuildScreenWindow: 120 for header, cover and map offset, 52 for
    // the round buttons, 36 for the countdown. A change there needs the same change here, or the
    // first layout will undo it.
    static constexpr float kTallHeight = 120, kWideHeight = 56, kButtonSide = 52, kTimerHeight = 36;
    // The map's height, in its own units, that a turned screen shows at least: the map is drawn
    // smaller where the screen has less, so that its path still shows several levels.
    static constexpr float kWideMapHeight = 520;

    // Filled by BuildScreenWindow after the component is added. Header, map, title and timer are
    // required before anything is laid out; the two buttons and the cover may be missing.
    engine::Ref<engine::RectTransform> _header, _map, _title, _timer, _back, _info;
    engine::Ref<MapEventScreenTopCover> _topCover;

    // The component sits on the safe area, so a turn of the screen arrives here as a new size.
    // Apply touches only rects below the safe area and not that rect itself, so it does not set
    // off its own layout again.
    void OnRectTransformDimensionsChange() override { Apply(); }
    void Apply() {
        auto *header = _header.Get(), *map = _map.Get(), *title = _title.Get(), *timer = _timer.Get();
        // The map's parent is the safe area, whose rect gives the room to divide in the same units
        // as the sizes above.
        auto* area = map ? engine::RectTransform::Of(map->transform()->parent()) : nullptr;
        if (!header || !map || !title || !timer || !area) return;
        const engine::Rect r = area->rect();
        // A square area counts as upright.
        const bool wide = r.width > r.height;
        const float height = wide ? kWideHeight : kTallHeight;
        header->SetSizeDelta({0, height});
        // The cover takes the new height when it is next sized: at show and after a turn.
        if (auto* cover = _topCover.Get()) cover->_constSize = height;
        // Turned, the button is centred in the row: (56 - 52) / 2 puts it 2 points below the top.
        // Upright it hangs 14 points down, as it was built. Only y changes; x keeps each button at
        // its own side.
        const float buttonY = wide ? -(height - kButtonSide) / 2 : -14;
        for (auto* button : {_back.Get(), _info.Get()})
            if (button) button->SetAnchoredPosition({button->anchoredPosition().x, buttonY});
        // Anchors and pivot are set before the offsets, which are measured from the anchors; moved
        // afterwards, they would shift the finished box.
        title->SetAnchorMin({0, 1});
        title->SetAnchorMax({1, 1});
        title->SetPivot({0.5f, 1});
        if (wide) {
            // Title and countdown between the two round buttons, the countdown at the right.
            title->SetOffsetMin({80, -4 - 48});
            // The right inset makes room for the button's side, the pill and a gap of 12: a pill
            // 144 wide gives 80 + 144 + 12 = 236. The buttons end 66 points from the edge, so 80
            // leaves 14 free beside them.
            title->SetOffsetMax({-(80 + timer->sizeDelta().x + 12), -4});
            timer->SetAnchorMin({1, 1});
            timer->SetAnchorMax({1, 1});
            timer->SetPivot({1, 1});
            timer->SetAnchoredPosition({-80, -(height - kTimerHeight) / 2});
        } else {
            // Title and pill are stacked: the title takes 12 to 60 points from the top and the
            // pill 66 to 102, inside the header's 120.
            title->SetOffsetMin({75, -12 - 48});
            title->SetOffsetMax({-75, -12});
            timer->SetAnchorMin({0.5f, 1});
            timer->SetAnchorMax({0.5f, 1});
            timer->SetPivot({0.5f, 1});
            timer->SetAnchoredPosition({0, -66});
        }
        // The map under the header, scaled about its bottom edge's middle to fill the same place.
        const float shown = r.height - height;
        // The map is only ever made smaller, never larger. An upright screen keeps scale 1, and so
        // does an area no higher than its header, where `shown` is zero or less and the divisions
        // below would fail.
        const float k = wide && shown > 0 ? std::min(1.0f, shown / kWideMapHeight) : 1.0f;
        // Scaling down also narrows the map, so it is first widened by the inverse. An area of 800
        // by 376 has 320 left under the header: k is 320 / 520, the width becomes 1300 and `extra`
        // is 250 on each side.
        const float extra = (r.width / k - r.width) / 2;
        map->SetAnchorMin({0, 0});
        map->SetAnchorMax({1, 1});
        // The pivot in the middle of the bottom edge keeps that edge in place and shrinks both
        // sides evenly.
        map->SetPivot({0.5f, 0});
        map->SetOffsetMin({-extra, 0});
        // In the same example the top offset is 520 - 376 = 144, so the map is 520 high before
        // scaling and 320 after it. At scale 1 the formula comes down to minus the header's
        // height.
        map->SetOffsetMax({extra, shown / k - r.height});
        map->SetLocalScale({k, k, 1});
    }

protected:
    // Gives the first layout once the references are in; a size change reported before that
    // returned without doing anything.
    void Start() override { Apply(); }
};

// The map screen: the header (back, title, countdown, info) over the map area, the top cover
// behind the status bar and the fade cover over all.
GameObject* BuildScreenWindow(bool tablet) {
    GameObject* root = GameObject::Create(tablet ? "MapSimpleEventScreenVc-tablet" : "MapSimpleEventScreenVc");
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* screen = root->AddComponent<MapSimpleEventScreenVc>();
    screen->SetIsStatusBar(true);
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    screen->_themedColors = colors;
    // Phone and tablet windows differ only in their name and in this scale; all sizes below are
    // shared and hang under the scaled object.
    const float scale =
        tablet ? events_core::EventsCoreUiTemplates::TabletScale : events_core::EventsCoreUiTemplates::PhoneScale;
    GameObject* points = Points(root, scale);

    GameObject* background = Child("Background", points);
    Stretch(background);
    auto* back = background->AddComponent<engine::Image>();
    back->SetColor(Color::Rgba(0xD8, 0xEF, 0xD3));
    // The background fills the window and takes raycasts, so a touch that meets no control ends
    // here instead of passing to what lies beneath.
    back->SetRaycastTarget(true);
    Themed(colors, back, "um_ev_map_simple_screen_bg");

    // The top cover sits behind the header and under the status bar.
    GameObject* cover = Child("TopCover", points);
    auto* coverRect = Span(cover, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    auto* coverImage = cover->AddComponent<engine::Image>();
    coverImage->SetColor(kTrail);
    coverImage->SetRaycastTarget(false);
    Themed(colors, coverImage, "um_ev_map_simple_screen_top");
    auto* topCover = cover->AddComponent<MapEventScreenTopCover>();
    topCover->_coverRt = coverRect;
    // The upright header's height as a first value; MapScreenHeaderRows replaces it with 56 or
    // 120.
    topCover->_constSize = 120;
    screen->_topCover = topCover;

    GameObject* safe = Child("SafeArea", points);
    Stretch(safe);
    auto* safeArea = safe->AddComponent<ui::SafeAreaContent>();
    safeArea->SetIgnoreBottom(true);
    screen->SetSafeArea(safeArea);
    screen->_safeContent = safeArea;
    // The cover is created before the safe area so that it is drawn behind it, which is why this
    // link can be made only now.
    topCover->_safeArea = safeArea;

    // The map's area under the header; the screen builds the pooled map in it when it shows.
    GameObject* map = Child("Map", safe);
    // Leaves the upright header's 120 points free at the top until the first layout sets the real
    // offsets.
    screen->_mapArea = Stretch(map, {0, 0}, {0, -120});

    GameObject* header = Child("Header", safe);
    Span(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    auto roundButton = [&](const char* name, Vector2 anchor, float x, const char* glyph) {
        GameObject* object = Child(name, header);
        // The pivot is the top middle, so `x` is the button's centre: 40 from the left covers 14
        // to 66, and -40 from the right anchor mirrors it.
        Place(object, anchor, {0.5f, 1}, {x, -14}, {52, 52});
        auto* image = Disc(object, 52, Color::Rgba(255, 255, 255, 60));
        image->SetRaycastTarget(true);
        Themed(colors, image, "um_ev_map_simple_screen_header_button");
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        GameObject* text = Child("Text", object);
        Stretch(text);
        // The glyph shares the title's colour key, so a theme recolours both together.
        Themed(colors, Text(text, 30, true, engine::TextAlignment::Center, Color::White(), glyph),
               "um_ev_map_simple_screen_title");
        return button;
    };
    screen->_backButton = roundButton("Back", {0, 1}, 40, "<");
    screen->_infoButton = roundButton("Info", {1, 1}, -40, "i");
    GameObject* title = Child("Title", header);
    // The size of -150 against stretched anchors means 75 points free on each side, the same box
    // the upright layout gives.
    Span(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-150, 48});
    auto* titleLabel = Text(title, 32, true, engine::TextAlignment::Center, Color::White());
    titleLabel->SetEnableAutoSizing(true);
    Themed(colors, titleLabel, "um_ev_map_simple_screen_title");
    screen->_title = titleLabel;
    auto* countdown = Countdown(header, colors, {0.5f, 1}, {0.5f, 1}, {0, -66}, 36, 20,
                                "um_ev_map_simple_screen_timer_bg", "um_ev_map_simple_screen_timer_text");
    auto* timer = root->AddComponent<MapSimpleEventScreenTimer>();
    timer->_timer = countdown;
    screen->_timer = timer;
    // Added to the safe area because the layout follows that rect's size. It is wired this late
    // since it needs the map, the header and all its parts to exist.
    auto* rows = safe->AddComponent<MapScreenHeaderRows>();
    rows->_back = engine::RectTransform::Of(screen->_backButton->transform());
    rows->_info = engine::RectTransform::Of(screen->_infoButton->transform());
    rows->_header = Rect(header);
    rows->_map = screen->_mapArea;
    rows->_title = Rect(title);
    rows->_timer = Rect(countdown->gameObject());
    rows->_topCover = topCover;

    // The last child is drawn on top, so this has to stay after the safe area. It takes no
    // raycasts and starts switched off, so it does not get in the way of the screen's controls.
    GameObject* fade = Child("Fade", points);
    Stretch(fade);
    auto* fadeImage = fade->AddComponent<engine::Image>();
    fadeImage->SetColor(Color::Rgba(0xD8, 0xEF, 0xD3));
    fadeImage->SetRaycastTarget(false);
    // Lives on the root and not on the fade object, which is itself switched off between uses of
    // the fade.
    auto* fader = root->AddComponent<MapEventScreenFader>();
    fader->_fadeObj = fade;
    fader->_fadeGraphic = fadeImage;
    fade->SetActive(false);
    screen->_fader = fader;
    // The window is handed back switched off; whoever shows it has to activate it.
    root->SetActive(false);
    return root;
}

// A framework page of this device class, keeping its look, with the map's text on it.
template <class TPage>
GameObject* BuildPage(const std::string& name, std::string_view common, const char* key, const char* inProcessKey) {
    // The device class is asked when the page is built, not when it is registered. If the
    // framework has no such template, a bare object takes its place: the caller gets no null, but
    // the page then has no component and both branches below leave it so.
    GameObject* page =
        engine::Resources::Instantiate(events_core::EventsCoreUiTemplates::Name(common, core::ScreenUtils::IsTablet()));
    if (!page) page = GameObject::Create(name);
    page->SetName(name);
    // Decided at compile time. Reward pages have a map class of their own and need the component
    // swapped; the tutorial page uses the framework's class as it is and only gets another key.
    if constexpr (std::is_base_of_v<MapEventRewardSliderPageBase, TPage> ||
                  std::is_base_of_v<MapEventRewardSliderPageCountedBase, TPage> ||
                  std::is_base_of_v<MapEventRewardSliderPageAwardBase, TPage>) {
        // The map's page takes the framework page's place, with what the framework set on it.
        using Common = typename TPage::BaseOfCommon;
        auto* original = page->GetComponent<Common>();
        if (original) {
            // The old component must live until its fields are copied, so for a moment the page
            // has both. The keys are set last, on the one that remains.
            auto* map = page->AddComponent<TPage>();
            CopyFields(*original, *map);
            // At once: asking the page for the framework's type must find only the map's.
            engine::DestroyImmediate(original);
            map->_localizationKey = key;
            // A null key becomes an empty string, which a std::string cannot be built from
            // directly and which makes the page use its common key.
            map->_localizationKeyInProcess = inProcessKey ? inProcessKey : "";
        }
        return page;
    } else {
        if (auto* existing = page->GetComponent<TPage>()) existing->_localizationKey = key;
    }
    return page;
}

}  // namespace

void MapSimpleTemplates::Register(ui::UiSceneSettings& settings) {
    engine::Resources::RegisterTemplate(std::string(Banner), [] { return BuildBanner(std::string(Banner)); });
    engine::Resources::RegisterTemplate(std::string(FinishContentWin),
                                        [] { return BuildFinishContent(std::string(FinishContentWin), true); });
    engine::Resources::RegisterTemplate(std::string(FinishContentLose),
                                        [] { return BuildFinishContent(std::string(FinishContentLose), false); });
    const std::pair<std::string_view, const char*> tutorials[] = {{TutorialPage1, "um_map_simple_tutorial_page_1"},
                                                                  {TutorialPage2, "um_map_simple_tutorial_page_2"},
                                                                  {TutorialPage3, "um_map_simple_tutorial_page_3"}};
    // The lambdas outlive the loop, so name and key are captured by copy. Both only point to
    // constants and literals that last as long as the program.
    for (const auto& [name, key] : tutorials)
        engine::Resources::RegisterTemplate(std::string(name), [name, key] {
            return BuildPage<events_core::CommonTutorialSliderPage>(
                std::string(name), events_core::EventsCoreUiTemplates::TutorialPage, key, nullptr);
        });
    engine::Resources::RegisterTemplate(std::string(RewardPageHints), [] {
        return BuildPage<MapSimpleEventRewardSliderPageCounted>(
            std::string(RewardPageHints), events_core::EventsCoreUiTemplates::RewardPageCounted,
            "um_map_simple_rewards_hints", "um_map_simple_rewards_hints_in_process");
    });
    engine::Resources::RegisterTemplate(std::string(AwardPageSolo), [] {
        return BuildPage<MapSimpleEventRewardSliderPageAward>(
            std::string(AwardPageSolo), events_core::EventsCoreUiTemplates::RewardPageAward,
            "um_map_simple_rewards_award", "um_map_simple_rewards_award_in_process");
    });
    // The same page class and framework template as the solo award; only the two text keys differ.
    engine::Resources::RegisterTemplate(std::string(AwardPageAdditional), [] {
        return BuildPage<MapSimpleEventRewardSliderPageAward>(
            std::string(AwardPageAdditional), events_core::EventsCoreUiTemplates::RewardPageAward,
            "um_map_simple_rewards_award_with_more", "um_map_simple_rewards_award_with_more_in_process");
    });
    ui::RegisterWindow<MapSimpleEventScreenVc>(
        settings, {.phone = [] { return BuildScreenWindow(false); }, .tablet = [] { return BuildScreenWindow(true); }});
}

}  // namespace events_map
