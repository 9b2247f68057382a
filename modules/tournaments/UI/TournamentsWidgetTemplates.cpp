/*
 * Builds the tournaments widget, its banners, the podium and the gift objects entirely in code,
 * and registers a builder for each under a template name. A builder creates a root, hangs children
 * on it through the small helpers at the top, and then stores pointers to those children in the
 * fields of the components it added. The components therefore find their parts by field and not by
 * searching, and a part that is built but not stored stays out of their reach. Alternative looks
 * and optional marks are built up front and left inactive, to be switched on later. Sizes are
 * multiples of a unit that differs between tablet and phone. The gift builder instantiates the
 * popover template while it runs, so that template has to be registered by then.
 */
#include "modules/tournaments/UI/TournamentsWidgetTemplates.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/tournaments/ScrollList/TournamentUsersInfoDataList.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsGifts.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/tournaments/UI/TournamentsSimpleLocalizedLabelFont.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/UI/WidgetLeaderboardView.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace tournaments {

namespace {

using Key = TournamentsThemeColorsKey;
using namespace uielements::template_parts;
using engine::GameObject;

// Canvas units per layout unit, as the tournaments windows use them.
float Unit() { return core::ScreenUtils::IsTablet() ? 1080.0f / 768.0f : 3.0f; }

// Turns the key into its name and hands it to the shared template with the tournaments' colour
// component. The call must stay fully qualified: inside this namespace the plain name finds this
// function first, which hides the template brought in by the using directive.
void Themed(engine::Graphic* graphic, Key key) {
    uielements::template_parts::Themed<ThemedColorTournaments>(graphic, std::string(ToString(key)));
}

// A rounded plate that lets touches through. A plate that serves as a button has to switch its
// raycast target back on, as the retry, see-all and banner card plates do. Without a key the plate
// keeps the colour passed in; the callers here pass a colour only in that case.
engine::Image* Rounded(GameObject* object, float radius, std::optional<Key> key,
                       engine::Color color = engine::Color::White()) {
    auto* image = RoundedImage(object, radius);
    image->SetRaycastTarget(false);
    image->SetColor(color);
    if (key) Themed(image, *key);
    return image;
}

// Puts a label on the object itself, so the caller decides the rectangle. Without a key no theme
// colour is bound, which the glyphs on coloured plates rely on. The font component goes on after
// the label, so the label is already there when it is added.
engine::Label* Text(GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                    std::optional<Key> key) {
    auto* label = FittedLabel(object, size, bold, alignment, false);
    if (key) Themed(label, *key);
    object->AddComponent<TournamentsSimpleLocalizedLabelFont>();
    return label;
}

// Gives the text a child object of its own that fills the parent, which leaves the parent free to
// carry a plate, a button or a layout element. Returning the label lets callers chain the text
// onto the call.
engine::Label* Caption(GameObject* parent, const std::string& name, float size, bool bold,
                       engine::TextAlignment alignment, std::optional<Key> key) {
    GameObject* object = Child(name, parent);
    Stretch(object);
    return Text(object, size, bold, alignment, key);
}

// Fixes a height inside a vertical layout group: with the minimum equal to the preferred height, a
// lack of room does not squeeze the object. The element is returned because the widget and its
// states keep it in their fields.
engine::LayoutElement* Height(GameObject* object, float height) {
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    element->SetPreferredHeight(height);
    return element;
}

// "No connection" in the callout colour, hidden until the tournament waits for an update.
GameObject* NoInternetMark(GameObject* parent, float u, const std::string& name) {
    // The mark is an empty holder with the text as its child, so switching the holder hides both.
    // It sets no rectangle; the caller places it.
    GameObject* mark = Child(name, parent);
    auto* label = Caption(mark, "Text", 13 * u, false, engine::TextAlignment::Center, Key::tn_description);
    label->SetText(TournamentsUiKit::Text("tournaments_widget_no_internet"));
    mark->SetActive(false);
    return mark;
}

// The place change: a pill with an arrow and the delta.
WidgetPositionIndicator Indicator(GameObject* parent, float u) {
    WidgetPositionIndicator indicator;
    GameObject* box = Child("Indicator", parent);
    // The pill hangs from the row's right edge, 12 units in and 46 wide, so it covers the stretch
    // from 58 to 12 units before that edge. PlaceRow ends the place number at 64, which leaves a
    // gap of 6.
    Place(box, {1, 0.5f}, {1, 0.5f}, {-12 * u, 0}, {46 * u, 22 * u});
    // The radius is half the height of 22 units, so the ends are full half circles. Change the two
    // together.
    indicator.container = Rounded(box, 11 * u, std::nullopt, TournamentsColor("tn_widget_asc"));
    GameObject* up = Child("Up", box);
    Place(up, {0, 0.5f}, {0, 0.5f}, {4 * u, 0}, {18 * u, 22 * u});
    Caption(up, "Glyph", 13 * u, true, engine::TextAlignment::Center, std::nullopt)->SetText("\u25B2");
    // The down arrow takes exactly the rectangle of the up arrow, and both are left active inside
    // the hidden box. Whoever shows the pill has to choose one, or the glyphs lie on top of each
    // other.
    GameObject* down = Child("Down", box);
    Place(down, {0, 0.5f}, {0, 0.5f}, {4 * u, 0}, {18 * u, 22 * u});
    Caption(down, "Glyph", 13 * u, true, engine::TextAlignment::Center, std::nullopt)->SetText("\u25BC");
    GameObject* delta = Child("Delta", box);
    Place(delta, {1, 0.5f}, {1, 0.5f}, {-4 * u, 0}, {24 * u, 22 * u});
    indicator.deltaLabel = Text(delta, 14 * u, true, engine::TextAlignment::Center, std::nullopt);
    indicator.up = up;
    indicator.down = down;
    box->SetActive(false);
    return indicator;
}

// A row: the name at the left, the place and its change at the right.
WidgetActiveState::Row PlaceRow(GameObject* parent, float u, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax) {
    WidgetActiveState::Row row;
    GameObject* object = Child(name, parent);
    // Stretched between its anchors and 32 units narrower than the parent, with a centred pivot,
    // so 16 units stay free on both sides.
    Span(object, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {-32 * u, 0});
    GameObject* nameObject = Child("Name", object);
    Place(nameObject, {0, 0.5f}, {0, 0.5f}, {0, 0}, {170 * u, 30 * u});
    row.nameLabel = Text(nameObject, 16 * u, false, engine::TextAlignment::Left, Key::tn_description);
    // A long board name shrinks rather than running into the place.
    row.nameLabel->SetEnableAutoSizing(true);
    GameObject* position = Child("Position", object);
    Place(position, {1, 0.5f}, {1, 0.5f}, {-64 * u, 0}, {60 * u, 30 * u});
    row.positionLabel = Text(position, 20 * u, true, engine::TextAlignment::Right, Key::tn_title);
    GameObject* noInternet = NoInternetMark(object, u, "NoInternet");
    // Same anchor, offset and size as the place number, so the mark can stand in for it without
    // moving anything else in the row. Only one of the two is meant to be seen at a time.
    Place(noInternet, {1, 0.5f}, {1, 0.5f}, {-64 * u, 0}, {60 * u, 30 * u});
    row.noInternet = noInternet;
    row.indicator = Indicator(object, u);
    row.container = object;
    return row;
}

// Assembles title, calibration block, places block, board block and footer as children of one
// vertical layout, in that order from top to bottom. Of the three blocks between title and footer
// only the calibration one is left active, so a fresh widget shows that state until the controller
// switches. Title text, row names and scores are not filled in here.
GameObject* BuildWidget() {
    const bool tablet = core::ScreenUtils::IsTablet();
    const float u = Unit();
    const float width = tablet ? 880 : 960;
    GameObject* root = GameObject::Create(TournamentsWidgetTemplates::Widget);
    auto* rootRect = Rect(root);
    rootRect->SetSizeDelta({width, 200 * u});
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(width);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    Rounded(root, 18 * u, Key::tn_popup_bg);
    auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
    // The rows keep the heights given by their layout elements. With forced expansion the group
    // would share spare height out among them, and the states could no longer set an exact height.
    layout->SetChildForceExpandHeight(false);
    auto* widget = root->AddComponent<TournamentsWidgetController>();
    widget->_group = group;
    // The moving rectangle and the content rectangle are the same root object here, so a change
    // made through one field shows in the other.
    widget->_rect = rootRect;
    widget->_content = rootRect;
    widget->_layoutElement = element;

    GameObject* title = Child("Title", root);
    // Title and footer are the parts present in every state, and their elements are collected as
    // the base of the widget's height: 48 + 60 = 108 units, which is 324 canvas units on a phone,
    // where one unit is 3.
    widget->_baseElements.emplace_back(Height(title, 48 * u));
    auto* titleLabel = Caption(title, "Text", 18 * u, true, engine::TextAlignment::Center, Key::tn_title);
    widget->_titleLabel = titleLabel;

    // Calibration: the games left, and the waiting mark under it.
    GameObject* calibration = Child("Calibration", root);
    auto* calibrationLayout = calibration->AddComponent<engine::VerticalLayoutGroup>();
    calibrationLayout->SetChildForceExpandHeight(false);
    calibrationLayout->SetSpacing(4 * u);
    calibrationLayout->SetPadding({16 * u, 16 * u, 4 * u, 8 * u});
    auto* calibrationState = calibration->AddComponent<WidgetCalibrationState>();
    GameObject* description = Child("Description", calibration);
    calibrationState->_descriptionElement = Height(description, 44 * u);
    auto* descriptionLabel = Text(description, 16 * u, false, engine::TextAlignment::Center, Key::tn_description);
    // The description may run over two lines within its 44 units; at a size of 16 two lines still
    // fit.
    descriptionLabel->SetEnableWordWrapping(true);
    calibrationState->_calibrationLabel = descriptionLabel;
    GameObject* calibrationOffline = Child("NoInternet", calibration);
    // Built by hand and not through NoInternetMark, because here the mark is a row of a layout
    // group: it needs a height of its own, and the state keeps that element. When shown it adds
    // its 22 units and the 4 units of spacing.
    calibrationState->_noInternetElement = Height(calibrationOffline, 22 * u);
    Caption(calibrationOffline, "Text", 13 * u, false, engine::TextAlignment::Center, Key::tn_description)
        ->SetText(TournamentsUiKit::Text("tournaments_widget_no_internet"));
    calibrationOffline->SetActive(false);
    calibrationState->_noInternetContainer = calibrationOffline;
    calibrationState->_layoutGroup = calibrationLayout;
    widget->_calibrationState = calibrationState;

    // Places: two rows over the score row, or one row beside it.
    GameObject* active = Child("Active", root);
    auto* activeState = active->AddComponent<WidgetActiveState>();
    activeState->_layoutElement = Height(active, 96 * u);
    GameObject* rows = Child("Rows", active);
    // Place pins the block to a single point at the top left with a width of zero. Moving the far
    // anchor to the right edge afterwards turns that zero into "as wide as the parent". In the
    // other order Place would set the anchor back to the point.
    Place(rows, {0, 1}, {0.5f, 1}, {0, 0}, {0, 96 * u})->SetAnchorMax({1, 1});
    activeState->_row1 = PlaceRow(rows, u, "Row1", {0, 0.5f}, {1, 1});
    // The second row and the score below both take the lower half of the block, from 0 to 0.5.
    // They are alternatives for that place unless one of them is moved, which is why the rectangle
    // of the second row is also stored on its own.
    activeState->_row2 = PlaceRow(rows, u, "Row2", {0, 0}, {1, 0.5f});
    activeState->_row2Rect = Rect(activeState->_row2.container.Get());
    GameObject* score = Child("Score", rows);
    auto* scoreRect = Rect(score);
    scoreRect->SetAnchorMin({0, 0});
    scoreRect->SetAnchorMax({1, 0.5f});
    scoreRect->SetSizeDelta({-32 * u, 0});
    GameObject* scoreName = Child("Name", score);
    Place(scoreName, {0, 0.5f}, {0, 0.5f}, {0, 0}, {170 * u, 30 * u});
    activeState->_scoreNameLabel = Text(scoreName, 16 * u, false, engine::TextAlignment::Left, Key::tn_description);
    GameObject* scoreValue = Child("Value", score);
    // The value ends 34 units before the right edge and the star covers 28 to 4, so 6 units stay
    // between number and star. A wider star needs a larger offset here.
    Place(scoreValue, {1, 0.5f}, {1, 0.5f}, {-34 * u, 0}, {90 * u, 30 * u});
    activeState->_scoreLabel = Text(scoreValue, 20 * u, true, engine::TextAlignment::Right, Key::tn_title);
    GameObject* star = Child("Star", score);
    Place(star, {1, 0.5f}, {1, 0.5f}, {-4 * u, 0}, {24 * u, 24 * u});
    Caption(star, "Glyph", 18 * u, true, engine::TextAlignment::Center, Key::tn_main)->SetText("\u2605");
    activeState->_scoreContainer = score;
    activeState->_starIconContainer = star;
    active->SetActive(false);
    widget->_activeState = activeState;

    // The new widget's board area.
    GameObject* animation = Child("Board", root);
    auto* animationState = animation->AddComponent<WidgetAnimationState>();
    // Three rows of the board, the player's in the middle; the player drags the page, not them.
    const float rowHeight = 56 * u;
    // Room for three rows and 8 spare units: 3 * 56 + 8 = 176 units, or 528 canvas units on a
    // phone. The list gets the same row height further down, so both must come from this one
    // constant.
    animationState->_layoutElement = Height(animation, 3 * rowHeight + 8 * u);
    GameObject* board = Child("Leaderboard", animation);
    Stretch(board);
    // The rows take the widget's light colours: they stand on the tournament's own colour.
    Rounded(board, 14 * u, Key::tn_main);
    GameObject* viewport = Child("Viewport", board);
    auto* viewportRect = Stretch(viewport);
    viewport->AddComponent<engine::RectMask>();
    GameObject* content = Child("Content", viewport);
    // Anchored along the viewport's top edge with its pivot there too, so any height it is given
    // grows downwards from the top. It starts with no height; the list receives the rectangle to
    // work on.
    auto* contentRect = Span(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* list = board->AddComponent<TournamentUsersInfoDataList>();
    list->_viewportTransform = viewportRect;
    list->_contentTransform = contentRect;
    list->rowHeight = rowHeight;
    // The list calls this for its rows, so the player entry template must be registered by the
    // time rows are made. If nothing could be instantiated, the result is null and not a broken
    // row.
    list->rowTemplate = [](GameObject* parent) -> LeaderboardPlayerEntryView* {
        GameObject* row = engine::Resources::Instantiate(TournamentsWindowTemplates::PlayerEntry, parent);
        return row ? row->GetComponent<LeaderboardPlayerEntryView>() : nullptr;
    };
    auto* miniBoard = board->AddComponent<WidgetLeaderboardView>();
    miniBoard->_dataList = list;
    animationState->_leaderboardView = miniBoard;
    // Sprites and number colours for the four trophies are prepared once with the widget, so
    // showing a rank needs no drawing later. The size is cut to whole pixels: 36 units give 108 on
    // a phone and 50 (from 50.6) on a tablet.
    for (TrophyType type : {TrophyType::Gold, TrophyType::Silver, TrophyType::Bronze, TrophyType::Copper})
        animationState->_ranksInfo.push_back({type,
                                              TournamentsWindowTemplates::RankSprite(type, static_cast<int>(36 * u)),
                                              TournamentsWindowTemplates::RankNumberColor(type)});
    GameObject* loader = Child("Loader", animation);
    Place(loader, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40 * u, 40 * u});
    auto* ring = loader->AddComponent<engine::Image>();
    ring->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(40 * u), 5 * u, engine::Color::White()));
    ring->SetRaycastTarget(false);
    Themed(ring, Key::tn_loader_color);
    GameObject* offline = Child("NoInternet", animation);
    Stretch(offline);
    GameObject* offlineText = Child("Text", offline);
    Place(offlineText, {0.5f, 1}, {0.5f, 1}, {0, -8 * u}, {280 * u, 30 * u});
    Text(offlineText, 14 * u, false, engine::TextAlignment::Center, Key::tn_description)
        ->SetText(TournamentsUiKit::Text("tournaments_widget_no_internet_description"));
    GameObject* retry = Child("Retry", offline);
    Place(retry, {0.5f, 0}, {0.5f, 0}, {0, 10 * u}, {72 * u, 36 * u});
    auto* retryPlate = Rounded(retry, 12 * u, Key::tn_main);
    // Rounded switches touches off, so the plate has to take them again or the button would have
    // nothing to hit.
    retryPlate->SetRaycastTarget(true);
    auto* retryButton = retry->AddComponent<engine::Button>();
    retryButton->SetTargetGraphic(retryPlate);
    auto* retryLayout = retry->AddComponent<engine::LayoutElement>();
    // Keeps the button out of any layout group it is put under, so its own placement counts. The
    // element is stored in the state, which can then change this.
    retryLayout->SetIgnoreLayout(true);
    // The theme's text for its main colour, as on the windows' buttons.
    auto* retryLabel = Caption(retry, "Text", 14 * u, true, engine::TextAlignment::Center, Key::tn_callout);
    retryLabel->SetText(TournamentsUiKit::Text("tournaments_win_screen_retry_button"));
    animationState->_leaderboard = board;
    animationState->_loader = loader;
    animationState->_noInternet = offline;
    animationState->_retryButton = retryButton;
    animationState->_retryLabel = retryLabel;
    animationState->_retryLayout = retryLayout;
    animation->SetActive(false);
    widget->_animationState = animationState;
    // The same label is held by the board state and by the controller; a text set through either
    // is seen by both.
    widget->_retryButtonLabel = retryLabel;

    // Into the boards.
    GameObject* footer = Child("Footer", root);
    widget->_baseElements.emplace_back(Height(footer, 60 * u));
    GameObject* seeAll = Child("SeeAll", footer);
    Place(seeAll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2 * u}, {200 * u, 40 * u});
    auto* plate = Rounded(seeAll, 14 * u, Key::tn_main);
    plate->SetRaycastTarget(true);
    auto* button = seeAll->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    auto* buttonLabel = Caption(seeAll, "Text", 16 * u, true, engine::TextAlignment::Center, Key::tn_callout);
    buttonLabel->SetText(TournamentsUiKit::Text("tournaments_widget_see_all"));
    widget->_seeAllButton = button;
    return root;
}

// Builds both banner looks from one description. The flag picks the template name and the
// component class, and later the width of the timer pill and the way its text is sized; everything
// else is shared. The unit is the banner's own, 1 on a phone and 0.62 on a tablet, not the one the
// widget uses.
GameObject* BuildBannerView(bool round) {
    const bool tablet = core::ScreenUtils::IsTablet();
    const float u = tablet ? 0.62f : 1.0f;
    GameObject* root = GameObject::Create(round ? TournamentsWidgetTemplates::RoundBannerView
                                                : TournamentsWidgetTemplates::BannerView);
    Rect(root)->SetSizeDelta({tablet ? 260.0f : 420.0f, tablet ? 200.0f : 300.0f});
    TournamentsBannerView* view = nullptr;
    TournamentsBannerRoundView* roundView = nullptr;
    // Both pointers refer to the same component in the round look. The common fields are then
    // filled through the base pointer, and a non-null round pointer marks the extra steps further
    // down.
    if (round) view = roundView = root->AddComponent<TournamentsBannerRoundView>();
    else view = root->AddComponent<TournamentsBannerView>();

    // Created before the card because siblings are drawn in order: the shadow has to lie under it.
    // It is moved down by 4 units so that only its lower rim shows.
    GameObject* shadow = Child("Shadow", root);
    Stretch(shadow)->SetAnchoredPosition({0, -4 * u});
    Rounded(shadow, 28 * u, std::nullopt, engine::Color(0, 0, 0, 0.18f));
    GameObject* card = Child("Card", root);
    Stretch(card);
    auto* back = Rounded(card, 28 * u, Key::tn_popup_bg);
    back->SetRaycastTarget(true);
    auto* button = card->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->SetTransition(engine::Selectable::Transition::None);
    view->_button = button;

    // The card's parts keep bands of their own, as fractions of the card, so they scale with
    // the card the carousel gives: the cup on the left of the top half, the title and the
    // player's score beside it, the countdown's pill along the bottom. The texts fill their band
    // up to `largest` and shrink to fit it.
    const float largest = 96;
    // With zero position and zero extra size the rectangle is exactly the given fraction of the
    // card. On the phone's 420 by 300 card the title band, 0.39 to 0.94 by 0.67 to 0.92, comes out
    // as 231 by 75.
    const auto band = [](GameObject* object, engine::Vector2 from, engine::Vector2 to) {
        return Span(object, from, to, {0.5f, 0.5f}, {0, 0}, {0, 0});
    };
    // Builds one look of the cup; the two looks share the same place and differ only in the key
    // for the disc. On the phone card the band is 0.36 * 300 = 108 high, and the fitter makes it
    // 108 wide, so it runs from 27 to 135 and stays clear of the title, which starts at 164.
    const auto cup = [&](const char* name, Key key) {
        GameObject* look = Child(name, card);
        // Square, as high as its band, standing at the card's left.
        Span(look, {0.065f, 0.54f}, {0.065f, 0.9f}, {0, 0.5f}, {0, 0}, {0, 0});
        auto* fitter = look->AddComponent<engine::AspectRatioFitter>();
        fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        fitter->SetAspectRatio(1);
        auto* disc = look->AddComponent<engine::Image>();
        disc->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(120 * u), engine::Color::White()));
        disc->SetRaycastTarget(false);
        Themed(disc, key);
        GameObject* glyph = Child("Cup", look);
        // The star is inset by a fixed 24 units on each side at a unit of 1, which leaves 60 of
        // the 108 for the glyph. Auto sizing then brings the text down from its largest size to
        // fit.
        Stretch(glyph, 0.2f * 120 * u);
        auto* label = Text(glyph, largest, true, engine::TextAlignment::Center, std::nullopt);
        label->SetEnableAutoSizing(true);
        label->SetFontSizeMin(8);
        label->SetText("\u2605");
        return look;
    };
    // The running look: a cup in the main colour; the finished look greys it.
    GameObject* activeLook = cup("Active", Key::tn_main);
    GameObject* finishedLook = cup("Finished", Key::tn_pagination_off);
    // The two looks overlap exactly, so one of them has to be inactive at any time. A new banner
    // starts with the running look.
    finishedLook->SetActive(false);
    view->_activeState = activeLook;
    view->_finishedState = finishedLook;

    // Two lines for a long title in the languages that need them.
    GameObject* title = Child("Title", card);
    band(title, {0.39f, 0.67f}, {0.94f, 0.92f});
    auto* titleLabel = Text(title, largest, true, engine::TextAlignment::Left, Key::tn_title);
    titleLabel->SetEnableWordWrapping(true);
    titleLabel->SetEnableAutoSizing(true);
    titleLabel->SetFontSizeMin(8);
    titleLabel->SetText(TournamentsUiKit::Text("tournaments_title"));
    GameObject* additional = Child("Description", card);
    band(additional, {0.39f, 0.5f}, {0.94f, 0.65f});
    view->_descriptionLabel = Text(additional, largest, false, engine::TextAlignment::Left, Key::tn_description);
    view->_descriptionLabel->SetEnableAutoSizing(true);
    view->_descriptionLabel->SetFontSizeMin(8);
    view->_additionalDescription = additional;

    // The countdown in a pill along the bottom.
    GameObject* timer = Child("Timer", card);
    // The round look gets a pill half the card wide, the other one 87 percent: 210 against about
    // 365 canvas units on the phone card.
    band(timer, {round ? 0.25f : 0.065f, 0.09f}, {round ? 0.75f : 0.935f, 0.3f});
    Rounded(timer, 20 * u, Key::tn_window_bg);
    GameObject* timerText = Child("Text", timer);
    Stretch(timerText, {14 * u, 6 * u}, {-14 * u, -6 * u});
    // The round look's fitter turns the auto size off and on itself: its countdown keeps a size
    // of its own.
    view->_timerLabel = Text(timerText, round ? 26 * u : largest, true, engine::TextAlignment::Center, Key::tn_main);
    if (!round) {
        view->_timerLabel->SetEnableAutoSizing(true);
        view->_timerLabel->SetFontSizeMin(8);
    }
    view->_timerTextContainer = timer;
    if (roundView) {
        // The fitter, its rectangle, its layout element and the timer label all belong to this one
        // pill. It must be set up after the label exists, since it takes the pointer from the
        // view.
        auto* fitter = timer->AddComponent<TournamentBannerTimerSizeFitter>();
        fitter->maxSize = 300 * u;
        fitter->_rootRect = Rect(timer);
        fitter->_rootLayoutElement = timer->AddComponent<engine::LayoutElement>();
        fitter->_timerLabel = view->_timerLabel;
        roundView->_fitter = fitter;
    }

    // The badge: the boards changed since the player last looked.
    GameObject* badge = Child("Badge", card);
    // The centre lies half the badge's size in from the corner, so the dot touches the card's top
    // and right edges without sticking out. Keep the offset at half the size.
    Place(badge, {1, 1}, {0.5f, 0.5f}, {-18 * u, -18 * u}, {36 * u, 36 * u});
    auto* dot = badge->AddComponent<engine::Image>();
    dot->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(36 * u), engine::Color::White()));
    dot->SetRaycastTarget(false);
    Themed(dot, Key::tn_widget_desc);
    badge->SetActive(false);
    view->_badgeContainer = badge;
    return root;
}

// One podium place: the avatar disc over the name and the score, on a plate of its height.
LeaderboardPrizesElement* BuildPlace(GameObject* parent, float u, int place, float x) {
    // The place counts from zero: 0 is gold, 1 silver, anything else bronze. The number shown on
    // the disc is one more than that. The horizontal position is a fraction of the parent's width
    // and marks the middle of the plate.
    GameObject* object = Child(place == 0 ? "Gold" : place == 1 ? "Silver" : "Bronze", parent);
    // Only gold passes true here, and the plate and its flare both use the result, so they stay
    // equally high.
    const float height = LeaderboardPrizesElement::Height(false, place == 0) * u;
    Place(object, {x, 0}, {0.5f, 0}, {0, 0}, {104 * u, height});
    Rounded(object, 16 * u, Key::tn_popup_bg);
    auto* element = object->AddComponent<LeaderboardPrizesElement>();
    element->_root = Rect(object);
    element->_canvasGroup = object->AddComponent<engine::CanvasGroup>();
    GameObject* border = Child("PlayerBorder", object);
    Stretch(border);
    auto* frame = border->AddComponent<engine::Image>();
    // Clear inside with a white rim, so the theme colours only the frame. The sliced type keeps
    // the corners' shape while the small 40 by 40 sprite is stretched over a much larger plate.
    frame->SetSprite(
        engine::SpriteFactory::RoundedRect(40, 40, 16, engine::Color::Clear(), 3 * u, engine::Color::White()));
    frame->SetType(engine::Image::Type::Sliced);
    frame->SetRaycastTarget(false);
    Themed(frame, Key::tn_player_selector);
    border->SetActive(false);
    GameObject* background = Child("AvatarBackground", object);
    Place(background, {0.5f, 1}, {0.5f, 1}, {0, -8 * u}, {48 * u, 48 * u});
    auto* back = background->AddComponent<engine::Image>();
    back->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(48 * u), engine::Color::White()));
    back->SetRaycastTarget(false);
    GameObject* avatar = Child("Avatar", background);
    Stretch(avatar, 4 * u);
    auto* image = avatar->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    avatar->SetActive(false);
    // Without avatars the disc shows the place.
    Caption(background, "Place", 22 * u, true, engine::TextAlignment::Center, Key::tn_title)
        ->SetText(std::to_string(place + 1));
    GameObject* name = Child("Name", object);
    // The score takes 6 to 26 units above the plate's bottom, and the name starts at 26, directly
    // on top of it. Raising the score's height means raising this offset.
    Place(name, {0.5f, 0}, {0.5f, 0}, {0, 26 * u}, {96 * u, 30 * u});
    auto* nameLabel = Text(name, 13 * u, true, engine::TextAlignment::Center, Key::tn_title);
    nameLabel->SetEnableAutoSizing(true);
    GameObject* score = Child("Score", object);
    Place(score, {0.5f, 0}, {0.5f, 0}, {0, 6 * u}, {96 * u, 20 * u});
    auto* scoreLabel = Text(score, 13 * u, false, engine::TextAlignment::Center, Key::tn_description);
    GameObject* gift = Child("Gift", object);
    Place(gift, {1, 1}, {0.5f, 0.5f}, {-10 * u, -10 * u}, {24 * u, 24 * u});
    Caption(gift, "Glyph", 18 * u, true, engine::TextAlignment::Center, Key::tn_main)->SetText("\u2726");
    gift->SetActive(false);
    GameObject* flare = Child("Flare", object);
    // Anchored at the plate's lower left corner with the pivot on its own right side, so it starts
    // completely outside the plate, touching its left edge.
    Place(flare, {0, 0}, {1, 0}, {0, 0}, {24 * u, height});
    flare->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.35f));
    flare->SetActive(false);
    element->_playerBorder = border;
    element->_avatarBackground = back;
    element->_avatarImage = image;
    element->_nameLabel = nameLabel;
    element->_scoreLabel = scoreLabel;
    element->_giftBox = gift;
    element->_flare = Rect(flare);
    return element;
}

// Places three plates on a container 359 units wide, standing 12 units above the bottom of the
// root. The middles at 1/6, 1/2 and 5/6 are about 120 units apart; plates 104 wide leave gaps of
// nearly 16.
GameObject* BuildPodium() {
    const float u = Unit();
    GameObject* root = GameObject::Create(TournamentsWidgetTemplates::Podium);
    Stretch(root);
    GameObject* container = Child("Container", root);
    Place(container, {0.5f, 0}, {0.5f, 0}, {0, 12 * u}, {359 * u, 117 * u});
    auto* podium = root->AddComponent<TournamentsLeaderboardsPrizesContainer>();
    auto* layout = root->AddComponent<LeaderboardsPrizesLayoutConfigurator>();
    layout->_container = Rect(container);
    layout->_root = Rect(root);
    // The configurator receives the same unit the plates were built with. Building the plates with
    // another one would put the two out of scale.
    layout->_unit = u;
    podium->_layout = layout;
    // Silver left, gold in the middle, bronze right.
    podium->_silver = BuildPlace(container, u, 1, 1.0f / 6);
    podium->_gold = BuildPlace(container, u, 0, 0.5f);
    podium->_bronze = BuildPlace(container, u, 2, 5.0f / 6);
    return root;
}

// A loader ring and an image over a themed disc, as the popover, the gift and the promotion use.
struct AvatarSpot {
    GameObject* root;
    GameObject* imageParent;
    engine::Image* image;
    GameObject* loader;
};

// Builds a disc with an image and a loader ring on it, in the loading state: the ring is active
// and the image holder hidden. The root is not placed here, so the caller must place it, with the
// same side as passed in or the sprite's size no longer matches the rectangle.
AvatarSpot AvatarDisc(GameObject* parent, const std::string& name, float side, float u) {
    AvatarSpot spot{};
    spot.root = Child(name, parent);
    auto* back = spot.root->AddComponent<engine::Image>();
    back->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(side), engine::Color::White()));
    back->SetRaycastTarget(false);
    Themed(back, Key::tn_player_avatar_background);
    spot.imageParent = Child("Image", spot.root);
    Stretch(spot.imageParent, 3 * u);
    spot.image = spot.imageParent->AddComponent<engine::Image>();
    spot.image->SetPreserveAspect(true);
    spot.image->SetRaycastTarget(false);
    spot.loader = Child("Loader", spot.root);
    // An inset of a quarter on each side leaves half the disc, the size the ring is drawn at. For
    // a side of 156 that is an inset of 39 and a ring of 78.
    Stretch(spot.loader, side / 4);
    auto* ring = spot.loader->AddComponent<engine::Image>();
    ring->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(side / 2), 3 * u, engine::Color::White()));
    ring->SetRaycastTarget(false);
    Themed(ring, Key::tn_loader_color);
    spot.imageParent->SetActive(false);
    return spot;
}

// Builds the popover hidden, with its lower edge a fixed distance above the middle of its parent.
// The root starts with no width and the card stretches over the root, so the card gets its width
// from whatever is later set on the stored rectangle.
GameObject* BuildGiftPopover() {
    const float u = Unit();
    GameObject* root = GameObject::Create(TournamentsWidgetTemplates::GiftPopover);
    Place(root, {0.5f, 0.5f}, {0.5f, 0}, {0, 64.1f}, {0, 76 * u});
    auto* popover = root->AddComponent<LeaderboardPlayerEntryGiftPopover>();
    popover->_canvas = root->AddComponent<engine::Canvas>();
    // A nested canvas needs a raycaster of its own, or the closing area inside it would get no
    // touches.
    root->AddComponent<engine::GraphicRaycaster>();
    // Behind the card and over the whole screen: a tap anywhere closes the popover.
    GameObject* close = Child("Close", root);
    // Reaches 10000 canvas units in every direction from the popover's lower edge. Being created
    // before the card, it lies behind it. All graphics of the card have touches switched off, so a
    // tap on the card also falls through to this area.
    Place(close, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {20000, 20000});
    auto* catcher = close->AddComponent<engine::Image>();
    // Fully transparent, yet still a graphic that can be hit. Removing the image because it is
    // invisible would leave the close button without a touch area.
    catcher->SetColor(engine::Color::Clear());
    popover->_closeButton = close->AddComponent<LeaderboardPlayerEntryGiftPopoverCloseButton>();
    GameObject* card = Child("Card", root);
    Stretch(card);
    Rounded(card, 14 * u, Key::tn_player_entry_gift_avatar_popover_background);
    popover->_rect = Rect(root);
    popover->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    AvatarSpot avatar = AvatarDisc(card, "Avatar", 52 * u, u);
    Place(avatar.root, {0, 0.5f}, {0, 0.5f}, {12 * u, 0}, {52 * u, 52 * u});
    auto* avatarPart = avatar.root->AddComponent<LeaderboardPlayerEntryGiftPopoverAvatar>();
    avatarPart->_rect = Rect(avatar.root);
    avatarPart->_image = avatar.image;
    avatarPart->_imageParent = avatar.imageParent;
    avatarPart->_loader = avatar.loader;
    GameObject* medal = Child("Medal", card);
    Place(medal, {1, 0.5f}, {1, 0.5f}, {-15 * u, 0}, {44 * u, 44 * u});
    GameObject* medalImageObject = Child("Image", medal);
    Stretch(medalImageObject);
    auto* medalImage = medalImageObject->AddComponent<engine::Image>();
    medalImage->SetPreserveAspect(true);
    medalImage->SetRaycastTarget(false);
    GameObject* medalLoader = Child("Loader", medal);
    // 44 units less 10 on each side leaves 24, the size of the ring drawn below.
    Stretch(medalLoader, 10 * u);
    auto* medalRing = medalLoader->AddComponent<engine::Image>();
    medalRing->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(24 * u), 3 * u, engine::Color::White()));
    medalRing->SetRaycastTarget(false);
    Themed(medalRing, Key::tn_loader_color);
    auto* medalPart = medal->AddComponent<LeaderboardPlayerEntryGiftPopoverMedal>();
    medalPart->_rect = Rect(medal);
    medalPart->_image = medalImage;
    medalPart->_imageParent = medalImageObject;
    medalPart->_loader = medalLoader;
    // The arrow: a turned square whose lower half shows below the card, pointing at the gift.
    GameObject* arrow = Child("Arrow", card);
    // Centred on the card's lower edge, so half of it lies over the card and blends in because it
    // takes the card's colour key. Turned by 45 degrees, a square of 14 units reaches 14 * 0.707,
    // or about 9.9 units, below the edge.
    Place(arrow, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {14 * u, 14 * u});
    arrow->transform()->SetLocalRotationZ(45);
    auto* arrowImage = arrow->AddComponent<engine::Image>();
    arrowImage->SetSprite(engine::SpriteFactory::RoundedRect(16, 16, 2, engine::Color::White()));
    arrowImage->SetRaycastTarget(false);
    Themed(arrowImage, Key::tn_player_entry_gift_avatar_popover_background);
    popover->_avatar = Rect(avatar.root);
    popover->_medal = Rect(medal);
    popover->_arrow = Rect(arrow);
    popover->_avatarPart = avatarPart;
    popover->_medalPart = medalPart;
    root->SetActive(false);
    return root;
}

// A gift box drawn in code: a box, its lid and a ribbon across both.
std::shared_ptr<engine::Sprite> GiftBoxSprite(int side) {
    // Draws by testing each pixel against shapes given as fractions of the side, so the picture is
    // the same at any size. Only the alpha varies; the colour is white so that the theme can tint
    // it.
    auto texture = engine::Texture::Create(side, side);
    const float s = static_cast<float>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Adding a half samples the middle of the pixel, which keeps the drawing symmetric.
            // With a side of 120, x = 60 gives 60.5 / 120 = 0.504.
            const float fx = (static_cast<float>(x) + 0.5f) / s, fy = (static_cast<float>(y) + 0.5f) / s;
            const bool lid = fy > 0.28f && fy < 0.42f && fx > 0.1f && fx < 0.9f;
            const bool box = fy >= 0.44f && fy < 0.92f && fx > 0.16f && fx < 0.84f;
            const bool ribbon = std::abs(fx - 0.5f) < 0.07f && fy > 0.28f && fy < 0.92f;
            const bool bow = std::hypot(fx - 0.38f, fy - 0.2f) < 0.09f || std::hypot(fx - 0.62f, fy - 0.2f) < 0.09f;
            float alpha = 0;
            if (lid || box || bow) alpha = 1;
            // Tested last on purpose: the ribbon crosses lid and box and must override their full
            // alpha to show as a paler band. At side 120, pixel (60, 66) is in both box and ribbon
            // and gets 0.55, while (30, 66) is box only and gets 1. In the slit between lid and
            // box, (30, 51) stays clear but (60, 51) still has the ribbon.
            if (ribbon) alpha = 0.55f;
            texture->SetPixel(x, y, engine::Color::White().WithAlpha(alpha));
        }
    texture->SetName("TournamentsGiftBox");
    return engine::Sprite::Create(std::move(texture));
}

// Builds the hidden gift button with a small loading avatar and its own popover. The root carries
// image, button and canvas group together, so fading the group also fades the avatar and whatever
// else hangs below.
GameObject* BuildGift() {
    const float u = Unit();
    GameObject* root = GameObject::Create(TournamentsWidgetTemplates::Gift);
    Place(root, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40 * u, 40 * u});
    auto* gift = root->AddComponent<LeaderboardPlayerEntryGift>();
    gift->_rect = Rect(root);
    gift->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto* box = root->AddComponent<engine::Image>();
    box->SetSprite(GiftBoxSprite(static_cast<int>(40 * u)));
    box->SetPreserveAspect(true);
    Themed(box, Key::tn_main);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(box);
    button->SetTransition(engine::Selectable::Transition::None);
    gift->_button = button;
    // The avatar it brings peeks from the box's corner.
    AvatarSpot avatar = AvatarDisc(root, "Avatar", 22 * u, u);
    Place(avatar.root, {1, 0}, {0.5f, 0.5f}, {-4 * u, 6 * u}, {22 * u, 22 * u});
    gift->_avatarImage = avatar.image;
    gift->_avatarImageContainer = avatar.imageParent;
    gift->_loader = avatar.loader;
    // The popover becomes a child of the gift, so it is placed relative to it. This looks up the
    // template by name during the build; if nothing comes back, the field is left as it was and
    // the gift is still returned.
    GameObject* popover = engine::Resources::Instantiate(TournamentsWidgetTemplates::GiftPopover, root);
    if (popover) gift->_popover = popover->GetComponent<LeaderboardPlayerEntryGiftPopover>();
    root->SetActive(false);
    return root;
}

// Builds the flying gift without a picture: the image gets no sprite here, so one has to be set
// through the item. Unlike most of the templates around it that start hidden parts, the root
// itself stays active and only its shadow is off.
GameObject* BuildFlyGiftItem() {
    const float u = Unit();
    GameObject* root = GameObject::Create(TournamentsWidgetTemplates::FlyGiftItem);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72 * u, 72 * u});
    auto* item = root->AddComponent<TournamentsFlyGiftAnimationItem>();
    item->_rectTransform = Rect(root);
    item->_canvas = root->AddComponent<engine::Canvas>();
    item->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
    GameObject* shadow = Child("Shadow", root);
    // A negative inset makes the shadow stick out by 6 units on every side: 72 + 12 = 84, the
    // diameter of the circle drawn for it. It is created before the picture so that it lies
    // underneath.
    Stretch(shadow, -6 * u);
    auto* shade = shadow->AddComponent<engine::Image>();
    shade->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(84 * u), engine::Color::White()));
    shade->SetRaycastTarget(false);
    Themed(shade, Key::tn_promotion_avatar_shadow);
    GameObject* image = Child("Gift", root);
    Stretch(image);
    auto* picture = image->AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    item->_giftImage = picture;
    item->_shadow = shadow;
    shadow->SetActive(false);
    return root;
}

}  // namespace

// Has to run before any of these names is instantiated. The popover is registered ahead of the
// gift, whose builder asks for it by name.
void TournamentsWidgetTemplates::RegisterBuilders() {
    using R = engine::Resources;
    R::RegisterTemplate(Widget, BuildWidget);
    // The banner builder takes a flag while the other builders take nothing, so a lambda fixes the
    // flag. It must agree with the registered name, since the builder names its root from the same
    // flag.
    R::RegisterTemplate(BannerView, [] { return BuildBannerView(false); });
    R::RegisterTemplate(RoundBannerView, [] { return BuildBannerView(true); });
    R::RegisterTemplate(Podium, BuildPodium);
    R::RegisterTemplate(GiftPopover, BuildGiftPopover);
    R::RegisterTemplate(Gift, BuildGift);
    R::RegisterTemplate(FlyGiftItem, BuildFlyGiftItem);
}

}  // namespace tournaments
