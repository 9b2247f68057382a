/*
 * Builds the postcard's banner, tutorial pages, reward pages and finish contents in code and
 * registers their builders under template names. A builder makes a root object, adds the parts
 * under it, and then hands the parts to the component that drives them through that component's
 * fields. Colours come in two ways: framework keys through a component on the graphic itself,
 * event keys through a colour list on the root. The banner's size variant is fixed by the template
 * name, while the tutorial, reward and finish builders ask for the current screen kind when they
 * run.
 */
#include "modules/events_postcard/ui/PostcardUiTemplates.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreUiTemplates.hpp"
#include "modules/events_postcard/ui/PostcardEventBanner.hpp"
#include "modules/events_postcard/ui/PostcardFinishContents.hpp"
#include "modules/events_postcard/ui/PostcardRewardPages.hpp"
#include "modules/events_postcard/ui/PostcardScreenTemplate.hpp"
#include "modules/events_postcard/ui/PostcardSprites.hpp"
#include "modules/events_postcard/ui/PostcardTutorialStep1.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace events_postcard {

namespace {

using namespace uielements::template_parts;
using Pair = events_core::CommonLabelTextFontPair;

// The app theme's colour for framework keys ("um_ev_core_..."), the event's through a list.
void AppThemed(engine::Graphic* graphic, const char* key) {
    graphic->gameObject()->AddComponent<themes::ThemedColorCommon>(std::string(key), true, graphic);
}

engine::Image* MakeImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, bool sliced = false) {
    return SpriteImage(object, std::move(sprite), sliced);
}

// Returns the label together with the font part made for it, because the page and timer fields
// take the two as a pair.
Pair MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
               localization::ProjectFontStyle style, bool wrap = false) {
    auto* label = FittedLabel(object, size, bold, alignment, wrap);
    return Pair{label, TemplateFont(object, style)};
}

// Puts the localizing component on the label's own object and ties it to that label and rect. Only
// the key is stored here; the text itself is not set.
events_core::CommonEventsLocalizedLabelText* Localized(const Pair& pair, const char* key) {
    auto* localized = pair.Text->gameObject()->AddComponent<events_core::CommonEventsLocalizedLabelText>();
    localized->_textField = pair.Text.Get();
    localized->_rectTransform = Rect(pair.Text->gameObject());
    localized->_key = key;
    return localized;
}

// Keeps the banner's fan of postcards whole inside its band: drawn at its own size where the band
// has room for it, scaled down where the card is smaller.
class PostcardFanFit final : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _band;
    engine::Ref<engine::RectTransform> _fan;

    // The component sits on the band's object, so a resized card, which resizes the band, leads to
    // a new fit.
    void OnRectTransformDimensionsChange() override { Fit(); }

protected:
    void OnEnable() override { Fit(); }

private:
    void Fit() {
        engine::RectTransform* band = _band.Get();
        engine::RectTransform* fan = _fan.Get();
        // The references are assigned after the component is added, so a call that comes before
        // that has nothing to work on.
        if (!band || !fan) return;
        const engine::Rect room = band->rect();
        // The fan's anchors meet in one point, so its size delta is its unscaled size. Setting the
        // scale below does not change it, and repeated fits do not shrink the fan further.
        const engine::Vector2 size = fan->sizeDelta();
        // An empty fan would divide by zero, and a band not yet laid out would scale the fan to
        // nothing; in both cases the earlier scale stays.
        if (size.x <= 0 || size.y <= 0 || room.width <= 0 || room.height <= 0) return;
        // The tighter side decides, and 1 caps it so the fan is not enlarged. A fan of 158 × 99 in
        // a band of 120 × 90 gives 0.76 by width and 0.91 by height, so 0.76 is used for both
        // axes.
        const float scale = std::min({1.0f, room.width / size.x, room.height / size.y});
        fan->SetLocalScale({scale, scale, 1});
    }
};

// The banner, on a root its holder stretches: the event's gradient card with its header,
// title, a small stack of postcards, the time left and an "Open" pill. u: layout units per point.
engine::GameObject* BuildBanner(bool tablet) {
    // Scales the fixed sizes below, such as corners, paper, clock and margins. The bands are
    // fractions of the card and do not depend on it.
    const float u = tablet ? 0.62f : 1.0f;
    engine::GameObject* root = engine::GameObject::Create(tablet ? "PostcardBanner-tablet" : "PostcardBanner");
    Stretch(root);
    auto* banner = root->AddComponent<PostcardEventBanner>();
    banner->_rt = Rect(root);
    // The list is filled while the parts are built below; a graphic that should follow the event's
    // theme has to be added to it.
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    banner->_colorList = colors;
    auto* states = root->AddComponent<events_core::CommonEventsThemedStateList>();
    banner->_stateList = states;

    engine::GameObject* card = Child("Card", root);
    Stretch(card);
    // Cut to whole pixels: 28 on the phone, and 17 from 17.36 on the tablet. The sprite is two
    // radii plus 4 wide, 60 or 38, which leaves a thin middle for the sliced image to stretch
    // between its round corners.
    const int radius = static_cast<int>(28 * u);
    auto* back = MakeImage(card,
                           engine::SpriteFactory::RoundedRect(radius * 2 + 4, radius * 2 + 4,
                                                              static_cast<float>(radius), engine::Color::White()),
                           true);
    // The whole card is the button, so its background has to receive the touches; the "Open" pill
    // further down has no button of its own.
    back->SetRaycastTarget(true);
    auto* gradient = card->AddComponent<uielements::UIGradient>();
    // Colour 1 at the top, colour 2 at the bottom.
    gradient->m_angle = 0;
    auto* gradients = card->AddComponent<PostcardBannerGradients>();
    gradients->_gradient = gradient;
    banner->_gradients = gradients;
    auto* button = card->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->SetTransition(engine::Selectable::Transition::None);
    banner->_button = button;

    // The parts keep bands of their own, as fractions of the card, so that they scale with the
    // card the carousel gives: the header and the title down the left, the postcards on the
    // right, the time left and the pill along the bottom. Texts fill their band up to `largest`
    // and shrink to fit it.
    const float largest = 96;
    // Anchors at the two corners with zero offsets make a part's size a pure fraction of the card.
    // The postcards' band from 0.64 to 0.95 is 31% of the width, so 124 on a card 400 wide.
    const auto band = [](engine::GameObject* object, engine::Vector2 from, engine::Vector2 to) {
        return Span(object, from, to, {0.5f, 0.5f}, {0, 0}, {0, 0});
    };
    // Replaces the fixed size given to `MakeLabel` with a range from 8 to 96, so in the banner the
    // height and width of the band set the text size, not the 26 or 20 passed in.
    const auto fill = [largest](const Pair& pair) {
        pair.Text->SetFontSizeMax(largest);
        pair.Text->SetFontSizeMin(8);
        pair.Text->SetEnableAutoSizing(true);
        return pair;
    };

    // Three postcards fanned out on the right, the fan scaled down to lie whole in its band.
    engine::GameObject* stack = Child("Postcards", card);
    band(stack, {0.64f, 0.3f}, {0.95f, 0.8f});
    engine::GameObject* fan = Child("Fan", stack);
    // Kept in degrees for the rotation of the postcards; the sine and cosine below need the same
    // angle in radians.
    constexpr float kTilt = 9.0f;
    const float tilt = kTilt * 3.14159265f / 180.0f;
    const engine::Vector2 paper{104 * u, 72 * u};
    const engine::Vector2 step{22 * u, 6 * u};
    // The turned postcards' bounds, with the fan's spread.
    const engine::Vector2 fanSize{2 * step.x + paper.x * std::cos(tilt) + paper.y * std::sin(tilt),
                                  2 * step.y + paper.x * std::sin(tilt) + paper.y * std::cos(tilt)};
    Place(fan, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, fanSize);
    auto* fit = stack->AddComponent<PostcardFanFit>();
    fit->_band = Rect(stack);
    fit->_fan = Rect(fan);
    // One stamp colour for each postcard, indexed by the loop below, so the array and the loop
    // count have to change together.
    const char* cardKeys[] = {"um_ev_postcard_banner_solid", "um_ev_postcard_banner_top", "um_ev_postcard_banner_text"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* pc = Child("Postcard" + std::to_string(i), fan);
        // `i - 1` runs over -1, 0 and 1, which keeps the fan centred. On the phone the postcards
        // sit at (-22, -6), (0, 0) and (22, 6), turned by 9, 0 and -9 degrees.
        Place(pc, {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * step.x, static_cast<float>(i - 1) * step.y},
              paper);
        pc->transform()->SetLocalRotationZ(static_cast<float>(i - 1) * -kTilt);
        auto* paperImage = MakeImage(pc, engine::SpriteFactory::RoundedRect(40, 40, 8, engine::Color::White()), true);
        // The paper keeps this fixed warm white and is not in the colour list; only the stamp
        // takes an event colour.
        paperImage->SetColor(engine::Color{1, 0.98f, 0.95f, 1});
        engine::GameObject* stamp = Child("Stamp", pc);
        // Anchor and pivot are both the top right corner, so the negative offsets move the stamp
        // inwards from the paper's edges.
        Place(stamp, {1, 1}, {1, 1}, {-8 * u, -8 * u}, {24 * u, 28 * u});
        auto* stampImage =
            MakeImage(stamp, engine::SpriteFactory::RoundedRect(12, 12, 3, engine::Color::White()), true);
        colors->Add({stampImage, false, cardKeys[i]});
    }

    engine::GameObject* header = Child("Header", card);
    band(header, {0.065f, 0.8f}, {0.62f, 0.93f});
    const Pair headerText =
        fill(MakeLabel(header, 26 * u, true, engine::TextAlignment::Left, localization::ProjectFontStyle::BodyBlack));
    colors->Add({headerText.Text.Get(), false, "um_ev_postcard_banner_text"});
    banner->_localizedHeader = Localized(headerText, PostcardUiKeys::BannerHeader);

    engine::GameObject* title = Child("Title", card);
    // Ends at 0.79, just under the header's band that starts at 0.8. This is the one banner label
    // that wraps, so it gets the tallest text band.
    band(title, {0.065f, 0.38f}, {0.62f, 0.79f});
    const Pair titleText = fill(MakeLabel(title, 20 * u, false, engine::TextAlignment::TopLeft,
                                          localization::ProjectFontStyle::BodyDefault, true));
    colors->Add({titleText.Text.Get(), false, "um_ev_postcard_banner_text"});
    banner->_localizedTitle = Localized(titleText, PostcardUiKeys::BannerTitle);

    // The time left, bottom left, behind a clock.
    engine::GameObject* timerRoot = Child("Timer", card);
    // Shares its height range with the pill. It has to end left of the pill's start at 0.58, or a
    // long time would run under the button.
    band(timerRoot, {0.065f, 0.07f}, {0.52f, 0.24f});
    engine::GameObject* clock = Child("Clock", timerRoot);
    Place(clock, {0, 0.5f}, {0, 0.5f}, {0, 0}, {28 * u, 28 * u});
    auto* clockImage = MakeImage(clock, events_core::EventsCoreSprites::Clock());
    clockImage->SetPreserveAspect(true);
    colors->Add({clockImage, false, "um_ev_postcard_banner_text"});
    engine::GameObject* timerText = Child("Text", timerRoot);
    // Starts behind the clock: 28 for the icon and 8 for the gap make the 36, so a wider clock
    // needs a larger inset.
    Stretch(timerText, engine::Vector2{36 * u, 0}, engine::Vector2{0, 0});
    const Pair timerLabel = fill(
        MakeLabel(timerText, 20 * u, true, engine::TextAlignment::Left, localization::ProjectFontStyle::BodyBlack));
    colors->Add({timerLabel.Text.Get(), false, "um_ev_postcard_banner_text"});
    auto* timer = timerRoot->AddComponent<events_core::CommonUiTimer>();
    timer->_root = Rect(timerRoot);
    timer->_text = timerLabel;
    timer->_textRt = Rect(timerText);
    // The text rect is stretched over its band and the label sizes its own text, so the rect need
    // not follow the length of the time.
    timer->_isNeedChangeSize = false;
    banner->_timer = timer;

    engine::GameObject* pill = Child("Button", card);
    band(pill, {0.58f, 0.07f}, {0.935f, 0.24f});
    // The same rounding as for the card's corners: 22 gives a sprite of 48, and 13 from 13.64
    // gives one of 30 on the tablet.
    const int pr = static_cast<int>(22 * u);
    auto* pillImage = MakeImage(
        pill,
        engine::SpriteFactory::RoundedRect(pr * 2 + 4, pr * 2 + 4, static_cast<float>(pr), engine::Color::White()),
        true);
    colors->Add({pillImage, false, "um_ev_postcard_banner_button"});
    engine::GameObject* pillText = Child("Text", pill);
    Stretch(pillText, engine::Vector2{12 * u, 4 * u}, engine::Vector2{-12 * u, -4 * u});
    const Pair pillLabel = fill(
        MakeLabel(pillText, 20 * u, true, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyBlack));
    colors->Add({pillLabel.Text.Get(), false, "um_ev_postcard_banner_button_text"});
    banner->_localizedButton = Localized(pillLabel, PostcardUiKeys::BannerButton);
    return root;
}

// The framework's page look: a picture over a wrapped description.
using PageLook = Look;

// Asked again for each page built and not kept, so a page follows the screen kind at the time it
// is built.
PageLook CurrentPageLook() {
    const bool tablet = core::ScreenUtils::IsTablet();
    return {tablet,
            tablet ? events_core::EventsCoreUiTemplates::TabletScale : events_core::EventsCoreUiTemplates::PhoneScale};
}

// Works for page types that have `_rt`, `_description` and `_additionalHeight`. The texts' keys
// are left to the caller, as is anything else the page type needs. `pictureObject` may be null
// when the caller has no use for the picture.
template <class TPage>
TPage* BuildTextPage(const PageLook& look, engine::GameObject* root, std::shared_ptr<engine::Sprite> picture,
                     engine::GameObject** pictureObject, float pictureSize = 96) {
    auto* page = root->AddComponent<TPage>();
    page->_rt = Rect(root);
    // Centred in its place, so a smaller loading mark stays in the middle of where the award goes.
    engine::GameObject* art = Child("Picture", root);
    // Anchored to the top edge but placed by its middle, hence the half size. With the default 96
    // the centre lies 16 + 48 = 64 down and the picture covers 16 to 112; with 120 the centre lies
    // at 76.
    Place(art, {0.5f, 1}, {0.5f, 0.5f}, {0, -look.S(16 + pictureSize / 2)}, {look.S(pictureSize), look.S(pictureSize)});
    auto* image = MakeImage(art, std::move(picture));
    image->SetPreserveAspect(true);
    if (pictureObject) *pictureObject = art;
    engine::GameObject* text = Child("Description", root);
    auto* rect = Rect(text);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetOffsetMin({look.S(24), look.S(16)});
    // The text begins below the picture and its two margins: 16 + 96 + 16 = 128 down for the
    // default picture and 152 for one of 120. It follows `pictureSize`, so the two do not overlap.
    rect->SetOffsetMax({-look.S(24), -look.S(16 + pictureSize + 16)});
    page->_description = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top,
                                   localization::ProjectFontStyle::BodyDefault, true);
    AppThemed(page->_description.Text.Get(), "um_ev_core_popup_text");
    // The height that the picture adds to the text, with one margin: 112 for the default 96. It
    // has to grow with the picture, as the two positions above do.
    page->_additionalHeight = look.S(pictureSize + 16);
    return page;
}

engine::GameObject* BuildRewardPage() {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root("PostcardRewardPage");
    auto* page =
        BuildTextPage<PostcardEventRewardSliderPage>(look, root, events_core::EventsCoreSprites::Gift(), nullptr);
    page->_localizationKey = "um_postcard_reward_text";
    page->_localizationKeyInProcess = "um_postcard_reward_text_progress";
    return root;
}

engine::GameObject* BuildRewardPageAward() {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root("PostcardRewardPageAward");
    engine::GameObject* art = nullptr;
    // Starts with the loading mark as its picture. The same image later serves for the award, so
    // the object is asked back from the shared builder.
    auto* page = BuildTextPage<PostcardEventRewardSliderPageAward>(
        look, root, events_core::EventsCoreSprites::Spinner(), &art, 120);
    page->_localizationKey = "um_postcard_reward_award";
    page->_localizationKeyInProcess = "um_postcard_reward_award_progress";
    page->_awardImage = art->GetComponent<engine::Image>();
    auto* spinner = art->AddComponent<events_core::CommonEventsSpinner>();
    // Off as built; the page gets the reference and decides when the mark turns.
    spinner->SetEnabled(false);
    page->_spinner = spinner;
    page->_spinnerSprite = events_core::EventsCoreSprites::Spinner();
    page->_noWifiSprite = events_core::EventsCoreSprites::NoWifi();
    // Equal to the picture size of 120 passed to the builder above, for which the description's
    // place is computed. A larger award would reach into the text, while the two smaller marks
    // stay centred in the same spot.
    page->_awardSize = {look.S(120), look.S(120)};
    page->_spinnerSize = {look.S(40), look.S(40)};
    page->_noWifiSize = {look.S(48), look.S(48)};
    return root;
}

engine::GameObject* BuildRewardPageCounted() {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root("PostcardRewardPageCounted");
    engine::GameObject* art = nullptr;
    auto* page =
        BuildTextPage<PostcardEventRewardSliderPageCounted>(look, root, events_core::EventsCoreSprites::Gift(), &art);
    page->_localizationKey = "um_postcard_reward_counted";
    page->_localizationKeyInProcess = "um_postcard_reward_counted_progress";
    AppThemed(art->GetComponent<engine::Image>(), "um_ev_core_popup_reward_icon");
    engine::GameObject* badge = Child("Counter", art);
    // Hangs on the picture's bottom edge, shifted to the right. Its middle is 34 from the
    // picture's centre and its half width is 19, so it ends at 53 and stands 5 out over the
    // picture's half width of 48.
    page->_counterRoot = Place(badge, {0.5f, 0}, {0.5f, 0}, {look.S(34), look.S(4)}, {look.S(38), look.S(26)});
    AppThemed(MakeImage(badge, events_core::EventsCoreSprites::Button(), true), "um_ev_core_popup_counter_bg");
    engine::GameObject* label = Child("Text", badge);
    Stretch(label);
    const Pair counter =
        MakeLabel(label, look.S(15), true, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyBlack);
    AppThemed(counter.Text.Get(), "um_ev_core_popup_counter_text");
    // The page has separate fields for the label and its font, so the pair is split here.
    page->_counterText = counter.Text;
    page->_localizedLabelFont = counter.Font;
    // The same 38 as the badge's built width, so a short amount leaves the badge as it was laid
    // out.
    page->_minWidth = look.S(38);
    page->_offsets = look.S(16);
    return root;
}

// The first tutorial page: a small 3 × 3 postcard of cells over which the hand walks to a cell
// and taps it, which lights up.
engine::GameObject* BuildTutorialStep1() {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root("PostcardTutorialStep1");
    auto* page = root->AddComponent<events_core::CommonTutorialSliderPage>();
    page->_rt = Rect(root);
    // Built by hand and not with `BuildTextPage`, since its picture is a grid of objects; the
    // margins and the height follow the same pattern as there.
    page->_localizationKey = "um_postcard_tutorial_page1";
    const float side = look.S(112);
    engine::GameObject* grid = Child("Postcard", root);
    Place(grid, {0.5f, 1}, {0.5f, 1}, {0, -look.S(16)}, {side, side});
    MakeImage(grid, events_core::EventsCoreSprites::Card(), true)->SetColor(engine::Color::Rgba(255, 228, 214));
    const float cell = side / 3;
    engine::Image* lit = nullptr;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            engine::GameObject* dot = Child("Cell" + std::to_string(r * 3 + c), grid);
            // Places the dot by its middle, counted from the grid's top left corner with y going
            // down as negative. Row 1, column 2 lands at 2.5 cells across and 1.5 cells down. The
            // dot takes 0.7 of the cell, which leaves a gap to its neighbours.
            Place(dot, {0, 1}, {0.5f, 0.5f},
                  {cell * (static_cast<float>(c) + 0.5f), -cell * (static_cast<float>(r) + 0.5f)},
                  {cell * 0.7f, cell * 0.7f});
            AppThemed(MakeImage(dot, events_core::EventsCoreSprites::Dot()), "um_ev_core_popup_text");
            // The cell that the hand taps, "Cell5". It has to match `_handPos3` below, or another
            // cell than the tapped one would light up.
            if (r == 1 && c == 2) {
                engine::GameObject* glow = Child("Selected", dot);
                Stretch(glow, -cell * 0.1f);
                // This ring becomes the step's `_cell`, whose alpha the animation drives; the dot
                // under it stays visible all the time.
                lit = MakeImage(glow, engine::SpriteFactory::Ring(64, 8, engine::Color::White()));
            }
        }
    engine::GameObject* handObject = Child("Hand", grid);
    // The pivot is a point near the upper left of the hand, and the stops below put that point on
    // the cells' centres. Scaling works around the pivot too, so during the tap and in the
    // mirrored Arabic form the hand still points at the same spot.
    auto* handRect = Place(handObject, {0, 1}, {0.2f, 0.9f}, {0, 0}, {look.S(40), look.S(48)});
    (void)handRect;
    auto* hand = MakeImage(handObject, PostcardSprites::Hand());
    hand->SetPreserveAspect(true);
    // `ShowAnimation` returns early without a hand or cell, so adding the component before the
    // fields are filled starts no loop.
    auto* step = root->AddComponent<PostcardTutorialStep1>();
    step->_hand = hand;
    step->_cell = lit;
    // The stops use the same top left origin as the cells. The hand begins just below the grid
    // under the first column, goes to the bottom left cell, then to the middle one, and ends on
    // the right cell of the middle row.
    step->_handPos0 = {cell * 0.5f, -side - look.S(10)};
    step->_handPos1 = {cell * 0.5f, -cell * 2.5f};
    step->_handPos2 = {cell * 1.5f, -cell * 1.5f};
    step->_handPos3 = {cell * 2.5f, -cell * 1.5f};
    step->_fixHandOnArabic = true;

    engine::GameObject* text = Child("Description", root);
    auto* rect = Rect(text);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetOffsetMin({look.S(24), look.S(16)});
    // Top margin, grid and a second margin, so the text starts under the grid as it does under a
    // picture on the other pages.
    rect->SetOffsetMax({-look.S(24), -look.S(16) - side - look.S(16)});
    page->_description = MakeLabel(text, look.S(15), false, engine::TextAlignment::Top,
                                   localization::ProjectFontStyle::BodyDefault, true);
    AppThemed(page->_description.Text.Get(), "um_ev_core_popup_text");
    page->_additionalHeight = side + look.S(16);
    return root;
}

// A later tutorial page: the event's own picture over the page's text. Page 2 shows a collected
// postcard with its stamp, page 3 the clock the event runs against.
engine::GameObject* BuildTutorialPage(const char* name, const char* key, bool clock) {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root(name);
    engine::GameObject* art = nullptr;
    auto* page = BuildTextPage<events_core::CommonTutorialSliderPage>(
        look, root, clock ? events_core::EventsCoreSprites::Clock() : events_core::EventsCoreSprites::Card(), &art);
    page->_localizationKey = key;
    auto* picture = art->GetComponent<engine::Image>();
    // The clock page is finished with one tinted sprite; the rest of the function draws only the
    // postcard.
    if (clock) {
        AppThemed(picture, "um_ev_core_popup_text");
        return root;
    }
    // A postcard lies wider than it is tall.
    Rect(art)->SetSizeDelta({look.S(96), look.S(68)});
    // The shared builder kept the sprite's own proportions. Turned off here and sliced instead,
    // the card fills 96 × 68 without bending its corners.
    picture->SetPreserveAspect(false);
    picture->SetType(engine::Image::Type::Sliced);
    picture->SetColor(engine::Color::Rgba(255, 228, 214));
    engine::GameObject* stamp = Child("Stamp", art);
    Place(stamp, {1, 1}, {1, 1}, {-look.S(8), -look.S(8)}, {look.S(20), look.S(24)});
    AppThemed(MakeImage(stamp, events_core::EventsCoreSprites::Card(), true), "um_ev_core_popup_counter_bg");
    engine::GameObject* tick = Child("Tick", art);
    Place(tick, {0.5f, 0.5f}, {0.5f, 0.5f}, {-look.S(8), -look.S(2)}, {look.S(40), look.S(40)});
    auto* tickLabel =
        MakeLabel(tick, look.S(30), true, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyBlack)
            .Text.Get();
    // A check mark character drawn as text and not looked up by a key, so it is the same in every
    // language.
    tickLabel->SetText("\u2714");
    AppThemed(tickLabel, "um_ev_core_popup_text");
    return root;
}

// The finish popup's content: a gradient band of the event's colours, with the three postcards'
// awards on the won event's.
engine::GameObject* BuildFinishContent(bool win) {
    const PageLook look = CurrentPageLook();
    engine::GameObject* root = Root(win ? "PostcardFinishContentWin" : "PostcardFinishContent");
    // Taller for the won event, to give the award slots of 80 some room. The value goes to the
    // content component, as the root is not sized here.
    const float height = look.S(win ? 132 : 96);
    engine::GameObject* band = Child("Band", root);
    Stretch(band);
    auto* bandImage = MakeImage(band, events_core::EventsCoreSprites::Card(), true);
    auto* gradient = band->AddComponent<uielements::UIGradient>();
    gradient->m_angle = 0;
    // The two outcomes use different content components. This one gets the band's gradient and
    // shows a clock; the won one below gets a colour list and the award views.
    if (!win) {
        auto* content = root->AddComponent<PostcardFinishContent>();
        content->_rt = Rect(root);
        content->_gradient = gradient;
        content->_height = height;
        engine::GameObject* art = Child("Clock", band);
        Place(art, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(56), look.S(56)});
        AppThemed(MakeImage(art, events_core::EventsCoreSprites::Clock()), "um_ev_core_popup_text");
        return root;
    }
    auto* content = root->AddComponent<PostcardFinishPopupContentWin>();
    content->_rt = Rect(root);
    content->_height = height;
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    colors->Add({bandImage, false, "um_ev_postcard_finish_top"});
    content->_themedColorList = colors;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = Child("Award" + std::to_string(i), band);
        // Centres at -88, 0 and 88 with slots 80 wide leave gaps of 8, so the row is 256 wide in
        // all.
        Place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * look.S(88), 0}, {look.S(80), look.S(80)});
        // An object of its own behind the award, handed to the view below, so it can be shown
        // apart from the image.
        engine::GameObject* bg = Child("LoadFailedBg", slot);
        Stretch(bg);
        AppThemed(MakeImage(bg, engine::SpriteFactory::Circle(64, engine::Color::White())),
                  "um_ev_core_popup_counter_bg");
        engine::GameObject* image = Child("Image", slot);
        Place(image, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.S(80), look.S(80)});
        auto* awardImage = MakeImage(image, events_core::EventsCoreSprites::Spinner());
        awardImage->SetPreserveAspect(true);
        auto* spinner = image->AddComponent<events_core::CommonEventsSpinner>();
        spinner->SetEnabled(false);
        auto* view = slot->AddComponent<PostcardAwardView>();
        view->_awardImage = awardImage;
        // Counts from zero, left to right. Views are pushed in the same order, so a view's place
        // in `_awardViews` equals its stage id.
        view->_stageId = static_cast<std::uint32_t>(i);
        view->_spinner = spinner;
        view->_loadFailedBg = bg;
        // Matches the size at which the image was placed above; the two marks are smaller and stay
        // centred in the slot.
        view->_awardSize = {look.S(80), look.S(80)};
        view->_spinnerSize = {look.S(32), look.S(32)};
        view->_noWifiSize = {look.S(36), look.S(36)};
        view->_spinnerSprite = events_core::EventsCoreSprites::Spinner();
        view->_noWifiSprite = events_core::EventsCoreSprites::NoWifi();
        content->_awardViews.push_back(view);
    }
    return root;
}

}  // namespace

// Registers functions, not finished objects, so the screen kind is read when a builder runs and
// not at registration. Builders that take arguments are wrapped in lambdas that fix them.
void PostcardUiTemplates::RegisterTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(std::string(BannerPhone), [] { return BuildBanner(false); });
    Resources::RegisterTemplate(std::string(BannerTablet), [] { return BuildBanner(true); });
    Resources::RegisterTemplate(std::string(TutorialStep1), BuildTutorialStep1);
    Resources::RegisterTemplate(std::string(TutorialStep2), [] {
        return BuildTutorialPage("PostcardTutorialStep2", "um_postcard_tutorial_page2", false);
    });
    Resources::RegisterTemplate(std::string(TutorialStep3), [] {
        return BuildTutorialPage("PostcardTutorialStep3", "um_postcard_tutorial_page3", true);
    });
    Resources::RegisterTemplate(std::string(RewardPage), BuildRewardPage);
    Resources::RegisterTemplate(std::string(RewardPageAward), BuildRewardPageAward);
    Resources::RegisterTemplate(std::string(RewardPageCounted), BuildRewardPageCounted);
    Resources::RegisterTemplate(std::string(FinishContent), [] { return BuildFinishContent(false); });
    Resources::RegisterTemplate(std::string(FinishContentWin), [] { return BuildFinishContent(true); });
    PostcardScreenTemplate::RegisterTemplates();
}

// Includes `RegisterTemplates`, so a caller with scene settings needs only this call.
void PostcardUiTemplates::Register(ui::UiSceneSettings& settings) {
    RegisterTemplates();
    PostcardScreenTemplate::Register(settings);
}

}  // namespace events_postcard
