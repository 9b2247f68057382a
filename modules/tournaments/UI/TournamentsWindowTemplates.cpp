/*
 * Builds the tournaments' windows, boards, rows and pages in code and registers the builders by
 * template name. A builder makes a tree of objects in canvas units, adds the components, and last
 * of all adds the screen, popup or view component and fills its fields with pointers into that
 * tree. Windows start from a root with a canvas of its own, while rows, boards and slides are
 * plain objects that are put under a window later through the resources or a stored callback. The
 * registration therefore has to run before a window is opened or a board asks for its rows. A
 * separate step turns the bundle's window settings into the phone and tablet lists that pair a
 * window type with a template name.
 */
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/UI/TournamentsAvatarsPromotionPopup.hpp"
#include "modules/tournaments/UI/TournamentsWidgetTemplates.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/tournaments/ScrollList/InnerScrollRect.hpp"
#include "modules/tournaments/ScrollList/ScrollSnap.hpp"
#include "modules/tournaments/ScrollList/TournamentUsersInfoDataList.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/tournaments/UI/TournamentsSimpleLocalizedLabelFont.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/UI/SegmentedControls/SegmentedControlsV2.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace tournaments {

namespace {

using Key = TournamentsThemeColorsKey;
using namespace uielements::template_parts;

// Canvas units per layout unit: a 360-point phone and a 768-point tablet on the 1080-unit canvas.
constexpr float kPhoneUnit = 3.0f;
// Comes to 1.40625, so a row of 56 layout units is 78.75 canvas units high on a tablet and 168 on
// a phone.
constexpr float kTabletUnit = 1080.0f / 768.0f;

// Builders read this once, when they run, and the callbacks they leave behind capture that value.
// A tree keeps the unit it was built with, so its later rows, dots and controls stay in scale with
// it.
float Unit() { return core::ScreenUtils::IsTablet() ? kTabletUnit : kPhoneUnit; }

// The leaderboards' segmented control in the tournaments' colours: their segment keys for the
// texts, separators and badges, their main colour for the selection marker.
void UseTournamentsColors(uielements::SegmentedControlsV2& control) {
    // A reference, so the control's own setup is changed. The keys in it cover the parts that take
    // their colours from the setup; the root and the marker already exist and are recoloured
    // directly below.
    uielements::SegmentedControlsColorSetup& colors = control._colorSetup;
    colors.UseDefaultKeys = false;
    colors.SeparatorKey = "tn_segmented_controls_separator";
    colors.TextSelectedKey = "tn_callout";
    colors.TextDeselectedKey = "tn_segmented_controls_deselect_text";
    colors.BadgeKey = "tn_segmented_controls_counter_bg";
    colors.BadgeTextKey = "tn_segmented_controls_counter_text";
    // Changes the key and the current colour together: the key alone would leave the image's
    // colour to the themed component's next update, and the colour alone would leave the old key
    // in place. Either component may be absent, and a null object is passed over.
    const auto retheme = [](engine::GameObject* object, const char* key) {
        if (!object) return;
        if (auto* themed = object->GetComponent<themes::ThemedColorCommon>()) themed->SetKey(key);
        if (auto* image = object->GetComponent<engine::Image>()) image->SetColor(TournamentsColor(std::string(key)));
    };
    retheme(control._root.Get(), "tn_segmented_controls_bg");
    if (auto* marker = control._selection.Get()) retheme(marker->gameObject(), "tn_main");
}

// Binds a graphic to a tournaments colour key. The call inside must stay qualified: the plain name
// would find this function, which hides the shared template of the same name and takes no
// component type.
void Themed(engine::Graphic* graphic, Key key) {
    uielements::template_parts::Themed<ThemedColorTournaments>(graphic, std::string(ToString(key)));
}

engine::Image* Fill(engine::GameObject* object, Key key) {
    auto* image = object->AddComponent<engine::Image>();
    Themed(image, key);
    return image;
}

engine::Image* Rounded(engine::GameObject* object, float radius, Key key) {
    auto* image = RoundedImage(object, radius);
    Themed(image, key);
    return image;
}

// Makes a label with the language-dependent font component. An empty key binds no colour, which
// leaves it to whoever owns the label: the rank numbers, names and scores of a row are made this
// way.
engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                    std::optional<Key> key) {
    auto* label = PlainLabel(object, size, bold, alignment, false);
    if (key) Themed(label, *key);
    // The window is mirrored for right-to-left languages; the text itself must not be.
    object->AddComponent<TournamentsSimpleLocalizedLabelFont>();
    return label;
}

// A label in a child of its own that fills the parent, so centred text lands in the middle of the
// plate or badge whatever its size.
engine::Label* Caption(engine::GameObject* parent, const std::string& name, float size, bool bold,
                       engine::TextAlignment alignment, std::optional<Key> key) {
    engine::GameObject* object = Child(name, parent);
    Stretch(object);
    return Text(object, size, bold, alignment, key);
}

// A button: a rounded plate with a caption.
std::pair<engine::Button*, engine::Label*> PlateButton(engine::GameObject* parent, const std::string& name, float u,
                                                       Key plate, std::optional<Key> text, float width = 0) {
    // The plate hangs from the parent's bottom centre, 24 layout units up and 50 high. The width
    // is in canvas units, already multiplied by the caller, and 0 picks 295 layout units. In a
    // popup 327 wide the callers pass 279, which leaves 24 on either side.
    engine::GameObject* object = Child(name, parent);
    Place(object, {0.5f, 0}, {0.5f, 0}, {0, 24 * u}, {width > 0 ? width : 295 * u, 50 * u});
    auto* image = Rounded(object, 14 * u, plate);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* label = Caption(object, "Text", 18 * u, true, engine::TextAlignment::Center, text);
    // With no key the caption is plain white and bound to nothing. A caller that still wants it to
    // follow the theme adds the themed component to the returned label itself, as the Play buttons
    // do.
    if (!text) label->SetColor(engine::Color::White());
    return {button, label};
}

// A round icon button with a glyph, in a header corner.
engine::Button* GlyphButton(engine::GameObject* parent, const std::string& name, const std::string& glyph, float u,
                            bool left) {
    engine::GameObject* object = Child(name, parent);
    // The centre sits 28 units in from the edge and the side is 44, so the button covers 6 to 50
    // units from its corner. The header's title keeps 60 units free on both sides and so stays
    // clear of it.
    Place(object, {left ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f}, {left ? 28 * u : -28 * u, 0}, {44 * u, 44 * u});
    auto* hit = ClearImage(object);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    button->SetTransition(engine::Selectable::Transition::None);
    auto* label = Caption(object, "Glyph", 28 * u, true, engine::TextAlignment::Center, Key::tn_main);
    label->SetText(glyph);
    // The arrow turns with the mirrored window.
    engine::DestroyImmediate(label->gameObject()->GetComponent<TournamentsSimpleLocalizedLabelFont>());
    return button;
}

// The tournaments' star: a little larger, centred, smoothed by four looks a pixel.
std::shared_ptr<engine::Sprite> StarSprite(int side) {
    return uielements::template_parts::StarSprite(side, "TournamentsStar", {.outer = 0.95f, .drop = 0, .samples = 2});
}

// A cup: a bowl, a stem and a foot, in one colour.
std::shared_ptr<engine::Sprite> CupSprite(int side) {
    // Draws in fractions of the side, so the shape is the same at any size. A pixel is tested at
    // its centre and is either fully in or fully out, with no smoothing. The distance from the
    // vertical axis is used through its absolute value, which makes the two halves mirror each
    // other.
    auto texture = engine::Texture::Create(side, side);
    const float s = static_cast<float>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / s, fy = (static_cast<float>(y) + 0.5f) / s;
            const float dx = fx - 0.5f;
            bool in = false;
            if (fy < 0.55f) {
                // The bowl is half an ellipse, widest at its rim and closing to a point 0.45
                // further on. At 0.325 the root is of 1 - 0.25, about 0.87, so the half width is
                // about 0.28. The test against 0.1 cuts away the mirrored half beyond the rim.
                const float halfWidth = 0.32f * std::sqrt(std::max(0.0f, 1 - std::pow((fy - 0.1f) / 0.45f, 2.0f)));
                in = fy > 0.1f && std::abs(dx) < halfWidth;
                // Distance from a point on the bowl's flank. The pixels between 0.07 and 0.12 form
                // a ring, and the last condition keeps its outer half, so the handle doesn't run
                // across the bowl.
                const float handle = std::hypot(std::abs(dx) - 0.3f, fy - 0.27f);
                in = in || (handle < 0.12f && handle > 0.07f && std::abs(dx) > 0.3f);
            } else if (fy < 0.78f) {
                in = std::abs(dx) < 0.05f;
            } else if (fy < 0.9f) {
                in = std::abs(dx) < 0.2f;
            }
            // White and clear pixels carry no colour of their own, so the image's theme key
            // decides how the cup looks.
            texture->SetPixel(x, y, in ? engine::Color::White() : engine::Color::Clear());
        }
    texture->SetName("TournamentsCup");
    return engine::Sprite::Create(std::move(texture));
}

// A square picture that lets touches through. The position is in canvas units from the anchor to
// the picture's centre. The default anchor is the parent's top centre, so the callers that rely on
// it go down with negative y; the award page passes the middle instead.
engine::Image* Icon(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                    float side, engine::Vector2 position, engine::Vector2 anchor = {0.5f, 1}) {
    engine::GameObject* object = Child(name, parent);
    Place(object, anchor, {0.5f, 0.5f}, position, {side, side});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// For windows only. Rows, boards, slides and award pages are created without this, because they
// are placed under a window that already has a canvas and a raycaster.
engine::GameObject* Root(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    return root;
}

// What a full screen's player reads and touches, inside the safe area; the background runs under
// the screen's bars. The screen applies it before it shows and on a turn.
engine::GameObject* SafeAreaFrame(engine::GameObject* root, ui::SafeAreaContent** fitter) {
    // Whatever must keep clear of the bars has to be a child of the returned object, not of the
    // root. The fitter goes back through the pointer and must be passed to the screen with
    // SetSafeArea, or the screen has nothing to apply.
    engine::GameObject* safe = Child("SafeArea", root);
    Stretch(Rect(safe));
    *fitter = safe->AddComponent<ui::SafeAreaContent>();
    return safe;
}

// The screens' header: back at the left, the title, help at the right.
struct Header {
    engine::Button* back = nullptr;
    engine::Button* help = nullptr;
    engine::Label* title = nullptr;
};

// `top` is the gap above the bar in canvas units, already multiplied by the unit. The bar itself
// is 56 layout units high, and the callers count on that when they place what comes below it.
Header BuildHeader(engine::GameObject* parent, float u, float top) {
    engine::GameObject* bar = Child("Header", parent);
    Band(bar, true, -top, 56 * u);
    Header header;
    header.back = GlyphButton(bar, "Back", "\u2039", u, true);
    header.help = GlyphButton(bar, "Help", "?", u, false);
    engine::GameObject* title = Child("Title", bar);
    Stretch(title)->SetSizeDelta({-120 * u, 0});
    header.title = Text(title, 20 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    header.title->SetText(TournamentsUiKit::Text("tournaments_title"));
    return header;
}

// A popup's blackout and its rounded plate of `size`.
engine::GameObject* PopupPlate(engine::GameObject* root, float u, engine::Vector2 size) {
    // The blackout comes first so that the plate lies over it. Unlike the one behind the modal
    // leaderboards it carries no button, so a tap beside the plate closes nothing by itself.
    engine::GameObject* blackout = Child("Blackout", root);
    Stretch(blackout);
    blackout->AddComponent<engine::Image>()->SetColor(engine::Color::Black().WithAlpha(0.4f));
    engine::GameObject* popup = Child("Popup", root);
    Place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Rounded(popup, 16 * u, Key::tn_popup_bg);
    return popup;
}

// ---- rows and boards -------------------------------------------------------------------------

engine::GameObject* BuildPlayerEntry() {
    // A row hangs from the top edge of its parent and takes the parent's width. Its height of 56
    // layout units is repeated as the row height given to the list in BuildLeaderboardView; the
    // two must change together, or the rows would overlap or leave gaps.
    const float u = Unit();
    engine::GameObject* root = engine::GameObject::Create("PlayerEntry");
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 56 * u});

    engine::GameObject* highlighter = Child("Highlighter", root);
    Stretch(highlighter);
    auto* highlighterImage = Fill(highlighter, Key::tn_player_selector);
    highlighterImage->SetRaycastTarget(false);

    engine::GameObject* divider = Child("Divider", root);
    auto* dividerRect = Rect(divider);
    dividerRect->SetAnchorMin({0, 0});
    dividerRect->SetAnchorMax({1, 0});
    dividerRect->SetPivot({0.5f, 0});
    // The line starts where the name starts, 68 units in, and leaves the rank column open. Half a
    // unit is 1.5 canvas units on a phone but about 0.7 on a tablet, so the maximum lifts it to 1
    // there.
    dividerRect->SetOffsetMin({68 * u, 0});
    dividerRect->SetOffsetMax({0, std::max(1.0f, 0.5f * u)});
    auto* dividerImage = Fill(divider, Key::tn_player_divider);
    dividerImage->SetRaycastTarget(false);

    engine::GameObject* rankObject = Child("Rank", root);
    // Centred 34 units in and 36 wide, the rank covers 16 to 52 units from the left edge, which
    // leaves 16 before the name.
    Place(rankObject, {0, 0.5f}, {0.5f, 0.5f}, {34 * u, 0}, {36 * u, 36 * u});
    auto* rank = rankObject->AddComponent<LeaderboardPlayerEntryViewRank>();
    // Makes one complete set of badge and number under its own canvas group. It runs twice, and
    // the two sets lie exactly on top of each other, so the rank component can change the alpha of
    // one without touching the other.
    auto place = [&](const std::string& name) {
        engine::GameObject* group = Child(name, rankObject);
        Stretch(group);
        auto* canvasGroup = group->AddComponent<engine::CanvasGroup>();
        engine::GameObject* badge = Child("Badge", group);
        Stretch(badge);
        auto* image = badge->AddComponent<engine::Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        auto* number = Caption(group, "Number", 16 * u, false, engine::TextAlignment::Center, std::nullopt);
        return std::make_tuple(canvasGroup, image, number);
    };
    auto [shownGroup, shownImage, shownText] = place("Shown");
    auto [twinGroup, twinImage, twinText] = place("Animated");
    // The second set starts hidden. At full alpha both numbers would be drawn over each other in a
    // fresh row.
    twinGroup->SetAlpha(0);
    rank->_canvasGroup = shownGroup;
    rank->_rankImage = shownImage;
    rank->_rankText = shownText;
    rank->_canvasGroupAnimated = twinGroup;
    rank->_rankImageAnimated = twinImage;
    rank->_rankTextAnimated = twinText;

    engine::GameObject* name = Child("Name", root);
    auto* nameRect = Stretch(name);
    // On a board 360 units wide the name gets 360 - 68 - 100 = 192 units. The label reaches 10
    // units beyond the row above and below, which doesn't move its middle.
    nameRect->SetOffsetMin({68 * u, -10 * u});
    nameRect->SetOffsetMax({-100 * u, 10 * u});
    auto* nameLabel = Text(name, 16 * u, false, engine::TextAlignment::Left, std::nullopt);
    // Names come from other players: tags in them are text, not markup.
    nameLabel->SetRichText(false);

    engine::GameObject* score = Child("Score", root);
    Place(score, {1, 0.5f}, {1, 0.5f}, {-16 * u, 0}, {90 * u, 40 * u});
    auto* scoreLabel = Text(score, 16 * u, false, engine::TextAlignment::Right, std::nullopt);

    // Added after the children so that its fields can be filled straight away. For the gift it
    // keeps the template's name alone; no gift is built with the row.
    auto* view = root->AddComponent<LeaderboardPlayerEntryView>();
    view->username = nameLabel;
    view->score = scoreLabel;
    view->highligher = highlighter;
    view->divider = divider;
    view->_highlighterImage = highlighterImage;
    view->_dividerImage = dividerImage;
    view->_rank = rank;
    view->giftTemplate = TournamentsWidgetTemplates::Gift;
    return root;
}

engine::GameObject* BuildLeaderboardView() {
    // A board is one page in the strip of boards: held at the left edge, as high as its parent,
    // with a starting width of 360 units. That is the whole 1080-unit canvas on a phone and 506.25
    // canvas units on a tablet.
    const float u = Unit();
    engine::GameObject* root = engine::GameObject::Create("LeaderboardView");
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({360 * u, 0});

    engine::GameObject* viewport = Child("Viewport", root);
    auto* viewportRect = Stretch(viewport);
    viewport->AddComponent<engine::RectMask>();
    ClearImage(viewport);
    engine::GameObject* content = Child("Content", viewport);
    // The content starts empty, at zero height and without a layout group. Placing rows and sizing
    // the content is up to the list, which gets the viewport, the content, the scroll and the row
    // height below.
    auto* contentRect = Band(content, true, 0, 0);
    auto* scroll = viewport->AddComponent<InnerScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewportRect);
    // A board scrolls up and down only, because the boards themselves lie side by side in the
    // pager around it.
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);

    engine::GameObject* shadows = Child("Shadows", root);
    Stretch(shadows);
    auto* shadowGroup = shadows->AddComponent<engine::CanvasGroup>();
    // Both edge shadows share this group and start invisible. The view receives the group, so one
    // alpha value covers the pair.
    shadowGroup->SetAlpha(0);
    for (bool top : {true, false}) {
        engine::GameObject* edge = Child(top ? "Top" : "Bottom", shadows);
        Band(edge, top, 0, 8 * u);
        auto* image = edge->AddComponent<engine::Image>();
        const engine::Color dark = engine::Color::Black().WithAlpha(0.15f), clear = engine::Color::Clear();
        // The two colours swap places for the bottom edge, so the strips mirror each other.
        image->SetSprite(engine::SpriteFactory::VerticalGradient(4, 16, top ? dark : clear, top ? clear : dark));
        image->SetRaycastTarget(false);
    }

    auto* list = root->AddComponent<TournamentUsersInfoDataList>();
    list->_viewportTransform = viewportRect;
    list->_contentTransform = contentRect;
    list->_scrollRect = scroll;
    list->rowHeight = 56 * u;
    // Rows are made on demand by template name, so PlayerEntry must be registered before the list
    // needs its first row. The result is null when the template gives no object or the object has
    // no row view.
    list->rowTemplate = [](engine::GameObject* parent) -> LeaderboardPlayerEntryView* {
        engine::GameObject* row = engine::Resources::Instantiate(TournamentsWindowTemplates::PlayerEntry, parent);
        return row ? row->GetComponent<LeaderboardPlayerEntryView>() : nullptr;
    };
    auto* view = root->AddComponent<LeaderboardView>();
    view->_shadows = shadowGroup;
    view->_dataList = list;
    view->_scroll = scroll;
    view->_layout = rect;
    return root;
}

// One entry for each of the four trophies; a player without a trophy has none here. The discs are
// drawn at the size of the row's rank field, 36 units: 108 pixels on a phone, and 50 on a tablet,
// where 50.625 is cut to a whole number.
std::vector<RankInfo> RanksInfo(float u) {
    std::vector<RankInfo> ranks;
    for (TrophyType type : {TrophyType::Gold, TrophyType::Silver, TrophyType::Bronze, TrophyType::Copper})
        ranks.push_back({type, TournamentsWindowTemplates::RankSprite(type, static_cast<int>(36 * u)),
                         TournamentsWindowTemplates::RankNumberColor(type)});
    return ranks;
}

// ---- leaderboards ----------------------------------------------------------------------------

template <class T>
engine::GameObject* BuildLeaderboards(const std::string& name, bool modal) {
    // Builds both forms of the leaderboards. The modal one is a rounded sheet over a blackout,
    // without safe area, podium or Play button. The full screen has its own background and a top
    // and bottom part. Everything that hangs from `frame` follows the chosen form, so `frame` must
    // be settled before the header is built.
    const float u = Unit();
    const bool tablet = core::ScreenUtils::IsTablet();
    engine::GameObject* root = Root(name);
    engine::GameObject* frame = root;
    ui::SafeAreaContent* fitter = nullptr;
    engine::Button* backgroundButton = nullptr;
    if (modal) {
        engine::GameObject* blackout = Child("Blackout", root);
        Stretch(blackout);
        auto* dim = blackout->AddComponent<engine::Image>();
        dim->SetColor(engine::Color::Black().WithAlpha(0.4f));
        // The dimmed area is itself the button for leaving the sheet. In the full screen this
        // pointer stays null, and the controller receives it in either case.
        backgroundButton = blackout->AddComponent<engine::Button>();
        backgroundButton->SetTargetGraphic(dim);
        backgroundButton->SetTransition(engine::Selectable::Transition::None);
        frame = Child("Sheet", root);
        auto* sheet = Stretch(frame);
        // On a phone the sheet runs to the sides and the bottom and leaves 48 units free at the
        // top. On a tablet it keeps 120 units, 168.75 canvas units, from all four edges.
        sheet->SetOffsetMax({tablet ? -120 * u : 0, -(tablet ? 120 : 48) * u});
        sheet->SetOffsetMin({tablet ? 120 * u : 0, tablet ? 120 * u : 0});
        Rounded(frame, 16 * u, Key::tn_window_bg);
    } else {
        engine::GameObject* background = Child("Background", root);
        Stretch(background);
        Fill(background, Key::tn_window_bg);
        frame = SafeAreaFrame(root, &fitter);
    }
    // The offsets below build on this one. In the full screen the header covers 24 to 80 units,
    // the countdown 80 to 104, and the segments start at 104. In the sheet the header covers 4 to
    // 60, the countdown 60 to 84, and the body starts at 88. Moving the header means moving the
    // rest as well.
    const Header header = BuildHeader(frame, u, modal ? 4 * u : 24 * u);

    engine::GameObject* timer = Child("Timer", frame);
    Band(timer, true, -(modal ? 60 : 80) * u, 24 * u);
    auto* timerText = Text(timer, 14 * u, false, engine::TextAlignment::Center, Key::tn_description);

    // The full screen stands the podium between the segments and the boards: its top part
    // starts under the screen's top edge and holds the header, the countdown, the segments and
    // the podium; the split's configurator sizes both parts.
    engine::GameObject* body = Child(modal ? "Body" : "Bottom", frame);
    auto* bodyRect = Stretch(body);
    bodyRect->SetOffsetMax({0, -(modal ? 88 : 108) * u});
    // In the sheet the upper part is the body itself, so the segments start at its top edge. In
    // the full screen it starts at the frame's top, hence the 104 units the segments go down to
    // pass the header and the countdown.
    engine::GameObject* upper = modal ? body : Child("Top", frame);
    if (!modal) Band(upper, true, 0, 310 * u);

    engine::GameObject* segments = Child("Segments", upper);
    // Only a mount with 16 units of margin at the sides. It has no height of its own; the control
    // put into it later brings one.
    Band(segments, true, modal ? 0 : -104 * u, 0, 16 * u);

    // Stays null in the sheet, when no podium template is registered, when it gives no object, or
    // when the object lacks the component. The screen is handed the pointer as it is, so its code
    // must cope with a board without a podium.
    TournamentsLeaderboardsPrizesContainer* podium = nullptr;
    if (!modal && engine::Resources::HasTemplate(TournamentsWidgetTemplates::Podium))
        if (engine::GameObject* made = engine::Resources::Instantiate(TournamentsWidgetTemplates::Podium, upper))
            podium = made->GetComponent<TournamentsLeaderboardsPrizesContainer>();

    engine::GameObject* boards = Child("Boards", body);
    auto* boardsRect = Stretch(boards);
    boards->AddComponent<engine::RectMask>();
    ClearImage(boards);
    engine::GameObject* pages = Child("Pages", boards);
    // The strip of pages is as high as the boards' area and starts with no width, since no board
    // exists yet. The screen gets it as the container for the boards.
    auto* pagesRect = Span(pages, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* pager = boards->AddComponent<engine::ScrollRect>();
    pager->SetContent(pagesRect);
    pager->SetViewport(boardsRect);
    // With both axes off, a drag doesn't move the pages through this scroll rect. It serves as the
    // viewport and position holder for the code that receives it, the snap and the screen.
    pager->SetVertical(false);
    pager->SetHorizontal(false);
    pager->SetInertia(false);
    auto* snap = boards->AddComponent<ScrollSnap>();
    snap->_scroll = pager;
    snap->_scrollRt = boardsRect;

    engine::GameObject* particlesHolder = Child("ParticlesHolder", frame);
    Place(particlesHolder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject* particlesObject = Child("Particles", particlesHolder);
    auto* particles = particlesObject->AddComponent<engine::ParticleSystem>();
    // Read once while building, with orange as the fallback. The particle system isn't a graphic
    // with a themed component, so nothing here makes it follow a later change of theme.
    particles->SetStartColor(TournamentsColor(Key::tn_main, engine::Color(1, 0.5f, 0, 1)));

    LeaderboardsLayoutConfigurator* layout = nullptr;
    if (modal) {
        layout = root->AddComponent<LeaderboardsLayoutConfigurator>();
    } else {
        // The two-part layout needs both parts, and these fields exist on the derived type alone,
        // so they are set before the pointer is stored as the base type. The fields after the
        // branch are common to both forms.
        auto* split = root->AddComponent<LeaderboardsLayoutConfiguratorAvatars>();
        split->_top = Rect(upper);
        split->_bottom = bodyRect;
        layout = split;
    }
    layout->_unit = u;
    layout->_segmentedControlsParent = Rect(segments);
    layout->_leaderboards = boardsRect;
    // Kept by the layout and called after this builder has returned, so the unit is captured by
    // value. It returns null when the control's template isn't registered.
    layout->_segmentedControlsV2Template = [u](engine::GameObject* parent) -> uielements::SegmentedControlsV2* {
        if (!engine::Resources::HasTemplate(uielements::UiElementsCompositeTemplates::SegmentedControlsV2))
            return nullptr;
        engine::GameObject* control =
            engine::Resources::Instantiate(uielements::UiElementsCompositeTemplates::SegmentedControlsV2, parent);
        // In the screen's units like the rest of it (the control's titles follow its height).
        if (auto* r = engine::RectTransform::Of(control->transform())) Band(r, true, 0, r->sizeDelta().y * u);
        auto* segmented = control->GetComponent<uielements::SegmentedControlsV2>();
        // Recoloured before it is handed over, so the caller gets a control that already has the
        // tournaments' keys.
        if (segmented) UseTournamentsColors(*segmented);
        return segmented;
    };

    engine::Button* play = nullptr;
    engine::RectTransform* playRect = nullptr;
    // In the sheet `play`, `playRect` and the layout's button stay null. Code that uses the action
    // button must check for it first.
    if (!modal) {
        auto [button, label] = PlateButton(frame, "Play", u, Key::tn_main, std::nullopt);
        label->SetText(TournamentsUiKit::Text("tournaments_play"));
        label->gameObject()->AddComponent<ThemedColorTournaments>("tn_callout", true, label);
        play = button;
        playRect = engine::RectTransform::Of(button->transform());
        layout->_button = playRect;
    }

    auto* screen = root->AddComponent<T>();
    // The sheet has no fitter, so SetSafeArea isn't called for it. Both controller types must have
    // the fields filled below, because this template writes them by name.
    if (fitter) screen->SetSafeArea(fitter);
    screen->_backBtn = header.back;
    screen->_helpBtn = header.help;
    screen->_actionBtn = play;
    screen->_actionBtnRect = playRect;
    screen->_modalBackgroundBackButton = backgroundButton;
    screen->_timerText = timerText;
    screen->_leaderboardsContainer = pagesRect;
    screen->_parentScroll = pager;
    screen->_parentScrollSnap = snap;
    screen->_particles = particles;
    screen->_ranksInfo = RanksInfo(u);
    screen->_layout = layout;
    // Flights start where the promotion popup shows its avatar, above the screen's middle.
    engine::GameObject* flight = Child("FlyGift", root);
    // The 74 comes from the promotion popup's measures: its plate is 448 units high and centred,
    // and the avatar's centre is 150 below the top edge, so 448 / 2 - 150 = 74 above the middle.
    // If either number changes there, this one has to follow.
    Place(flight, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 74 * u}, {0, 0});
    auto* flyGift = flight->AddComponent<TournamentsFlyGiftAnimation>();
    flyGift->_itemTemplate = TournamentsWidgetTemplates::FlyGiftItem;
    screen->_flyGiftAnimation = flyGift;
    screen->_prizesContainer = podium;
    // Like the rows, boards are made later and by name. Null means that no object was made or that
    // it has no leaderboard view.
    screen->_leaderboardViewTemplate = [](engine::GameObject* parent) -> tournaments::LeaderboardView* {
        engine::GameObject* board = engine::Resources::Instantiate(TournamentsWindowTemplates::LeaderboardView, parent);
        return board ? board->GetComponent<tournaments::LeaderboardView>() : nullptr;
    };
    header.title->gameObject()->SetName("Title");
    return root;
}

// ---- calibration -----------------------------------------------------------------------------

engine::GameObject* BuildCalibration() {
    // A full screen like the leaderboards: the background belongs to the root, the rest to the
    // safe area. The body is 320 by 360 units and sits 40 above the middle, away from the Play
    // button at the bottom.
    const float u = Unit();
    engine::GameObject* root = Root("TournamentsCalibration");
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    Fill(background, Key::tn_window_bg);
    ui::SafeAreaContent* fitter = nullptr;
    engine::GameObject* safe = SafeAreaFrame(root, &fitter);
    const Header header = BuildHeader(safe, u, 24 * u);

    engine::GameObject* body = Child("Body", safe);
    Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40 * u}, {320 * u, 360 * u});
    // Decoration around the cup; it would cover the texts on a landscape tablet.
    engine::GameObject* sparkles = Child("Sparkles", body);
    Stretch(sparkles);
    // Offsets in layout units from the body's top centre. The cup is 140 wide, so it reaches 70 to
    // either side. The nearest star is at 80 with a half side of 9, so it ends at 71, just
    // outside. The lowest ends 179 down, above the description, which starts at 240.
    const std::array<engine::Vector2, 4> spots{{{-110, -40}, {110, -60}, {-80, -170}, {95, -150}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto* star = Icon(sparkles, "Star" + std::to_string(i), StarSprite(static_cast<int>(18 * u)), 18 * u,
                          {spots[i].x * u, spots[i].y * u});
        Themed(star, Key::tn_main);
    }
    auto* cup = Icon(body, "Cup", CupSprite(static_cast<int>(140 * u)), 140 * u, {0, -100 * u});
    Themed(cup, Key::tn_title);

    engine::GameObject* description = Child("Description", body);
    Band(description, false, 0, 120 * u);
    auto* label = Text(description, 20 * u, true, engine::TextAlignment::Top, Key::tn_header_color);
    label->SetEnableWordWrapping(true);
    label->SetRichText(true);

    auto [play, playText] = PlateButton(safe, "Play", u, Key::tn_main, std::nullopt);
    playText->SetText(TournamentsUiKit::Text("tournaments_play"));
    playText->gameObject()->AddComponent<ThemedColorTournaments>("tn_callout", true, playText);

    auto* setter = root->AddComponent<TournamentsCalibrationScreenParticleStateSetter>();
    // The stars share one parent so that this single entry hides all four.
    setter->_objectsToDisableInTabletLandscape.emplace_back(sparkles);
    auto* screen = root->AddComponent<TournamentsCalibrationScreenController>();
    screen->SetSafeArea(fitter);
    screen->_backBtn = header.back;
    screen->_helpBtn = header.help;
    screen->_description = label;
    screen->_actionBtn = play;
    screen->_actionBtnRect = engine::RectTransform::Of(play->transform());
    screen->_particleStateSetter = setter;
    return root;
}

// ---- tutorial --------------------------------------------------------------------------------

engine::GameObject* BuildTutorialSlide() {
    // The width must equal that of the tutorial popup, 327 units, so that one slide fills the
    // viewer and the next begins right at its edge.
    const float u = Unit();
    engine::GameObject* root = engine::GameObject::Create("TutorialSlide");
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({327 * u, 0});
    auto* configurator = root->AddComponent<TutorialSlideTextConfigurator>();
    auto* root_ = TournamentsController::Instance();
    // Without a controller instance the slide shows the star, so the template can be built before
    // the tournaments are running. With one, its settings choose between the star and the cup.
    const bool stars = !root_ || root_->Settings().TutorialIsStars();
    // The picture covers 12 to 108 units from the top, the title 120 to 150 and the text 154 to
    // 234. That fits the tutorial's viewer, which is 440 - 64 - 120 = 256 units high.
    auto* picture =
        Icon(root, "Picture", stars ? StarSprite(static_cast<int>(96 * u)) : CupSprite(static_cast<int>(96 * u)),
             96 * u, {0, -60 * u});
    Themed(picture, Key::tn_title);
    engine::GameObject* title = Child("Title", root);
    Band(title, true, -120 * u, 30 * u, 20 * u);
    auto* titleLabel = Text(title, 18 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    engine::GameObject* text = Child("Text", root);
    Band(text, true, -154 * u, 80 * u, 20 * u);
    auto* textLabel = Text(text, 15 * u, false, engine::TextAlignment::Top, Key::tn_description);
    textLabel->SetEnableWordWrapping(true);
    configurator->_title = titleLabel;
    configurator->_text = textLabel;
    configurator->_image = picture;
    configurator->_templateKey = "tournaments_tutorial_description_1";
    return root;
}

// Used for the first two dots and again by the popups' dot callbacks, so later dots match in size
// and shape. The key alone makes a dot the current page's or another's.
engine::GameObject* Dot(engine::GameObject* parent, float u, Key key) {
    engine::GameObject* object = Child("Dot", parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8 * u, 8 * u});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(8 * u), engine::Color::White()));
    image->SetRaycastTarget(false);
    Themed(image, key);
    return object;
}

// What a popup needs from BuildPager. These are plain pointers into the popup's tree: they own
// nothing and are valid as long as that tree exists.
struct Pager {
    engine::RectTransform* strip = nullptr;
    engine::ScrollRect* scroll = nullptr;
    uielements::DragListener* drag = nullptr;
    engine::GameObject* active = nullptr;
    engine::GameObject* inactive = nullptr;
};

// `top`, `bottom` and `dotsY` are in canvas units, already multiplied. The first two are the
// margins the viewer leaves inside the plate; `dotsY` is the height of the dots' centre above the
// plate's bottom edge. It should be below `bottom` by more than half the dots' 16 units, or the
// dots run into the slides.
Pager BuildPager(engine::GameObject* popup, float u, float top, float bottom, float dotsY) {
    Pager pager;
    engine::GameObject* viewer = Child("Viewer", popup);
    auto* viewerRect = Stretch(viewer);
    viewerRect->SetOffsetMin({0, bottom});
    viewerRect->SetOffsetMax({0, -top});
    ClearImage(viewer);
    viewer->AddComponent<engine::RectMask>();
    // On the same object as the scroll rect, so a drag across the slides reaches both. Popups
    // listen here to learn where a swipe ended.
    pager.drag = viewer->AddComponent<uielements::DragListener>();
    engine::GameObject* slides = Child("Slides", viewer);
    pager.strip = Rect(slides);
    pager.strip->SetAnchorMin({0, 0});
    pager.strip->SetAnchorMax({0, 1});
    pager.strip->SetPivot({0, 0.5f});
    pager.strip->SetSizeDelta({0, 0});
    auto* layout = slides->AddComponent<engine::HorizontalLayoutGroup>();
    // Slides keep the width they were built with, which the paging relies on, while the group
    // stretches them to the strip's height.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(true);
    pager.scroll = viewer->AddComponent<engine::ScrollRect>();
    pager.scroll->SetContent(pager.strip);
    pager.scroll->SetVertical(false);
    pager.scroll->SetInertia(false);
    // The strip's own rect starts with zero width, however many slides are laid out in it. Limits
    // taken from that rect wouldn't match the slides, so the position is left free and the popup's
    // paging has to keep it in range.
    pager.scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);

    engine::GameObject* dots = Child("Dots", popup);
    Place(dots, {0.5f, 0}, {0.5f, 0.5f}, {0, dotsY}, {328 * u, 16 * u});
    dots->AddComponent<ScalerPaginationElement>();
    engine::GameObject* row = Child("Row", dots);
    Stretch(row);
    auto* rowLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout->SetSpacing(8 * u);
    rowLayout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    // Dots keep their own 8 units and stand 16 apart from centre to centre, grouped in the middle.
    // The field of 328 units holds 21 of them: 21 dots and 20 gaps, 41 times 8.
    rowLayout->SetChildControlWidth(false);
    rowLayout->SetChildControlHeight(false);
    rowLayout->SetChildForceExpandWidth(false);
    // One dot of each kind is enough to start with; for more pages the popup makes further
    // inactive ones through its callback.
    pager.active = Dot(row, u, Key::tn_pagination_on);
    pager.inactive = Dot(row, u, Key::tn_pagination_off);
    return pager;
}

engine::GameObject* BuildTutorial() {
    const float u = Unit();
    engine::GameObject* root = Root("TournamentsTutorial");
    engine::GameObject* popup = PopupPlate(root, u, {327 * u, 440 * u});
    engine::GameObject* title = Child("Title", popup);
    Band(title, true, -20 * u, 40 * u, 24 * u);
    auto* titleLabel = Text(title, 22 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    // The slides start 64 units down, just below the title, which ends at 60. The dots cover 92 to
    // 108 units from the bottom, between the slides' end at 120 and the button's top at 74.
    const Pager pager = BuildPager(popup, u, 64 * u, 120 * u, 100 * u);
    auto [button, unused] = PlateButton(popup, "Button", u, Key::tn_main, std::nullopt, 279 * u);
    // The plate's own caption is switched off because this button has two, Next and Ok, in the
    // same place. Neither is hidden here; the popup gets both objects and has to show the one that
    // suits the page.
    unused->gameObject()->SetActive(false);
    auto* next = Caption(button->gameObject(), "Next", 18 * u, true, engine::TextAlignment::Center, Key::tn_callout);
    next->SetText(TournamentsUiKit::Text("tournaments_finished_btn_next"));
    auto* ok = Caption(button->gameObject(), "Ok", 18 * u, true, engine::TextAlignment::Center, Key::tn_callout);
    ok->SetText(TournamentsUiKit::Text("tournaments_ok"));

    auto* vc = root->AddComponent<TournamentsTutorialPopUpVc>();
    vc->_titleText = titleLabel;
    vc->_activeButton = button;
    vc->_activeButtonNextText = next->gameObject();
    vc->_activeButtonOkText = ok->gameObject();
    vc->_slidesContentLayoutRectTransform = pager.strip;
    vc->_dragListener = pager.drag;
    vc->_pageActiveDot = pager.active;
    vc->_notActiveDots.emplace_back(pager.inactive);
    // The popup keeps this callback beyond the builder's lifetime, so the unit is captured by
    // value.
    vc->_notActiveDotFactory = [u](engine::GameObject* parent) { return Dot(parent, u, Key::tn_pagination_off); };
    return root;
}

// ---- finish popups ---------------------------------------------------------------------------

template <class T>
engine::GameObject* BuildOneButtonPopUp(const std::string& name, bool cup) {
    // One layout for two popups that differ in controller type and picture. Down the 380 units of
    // the plate, the picture covers 35 to 145, the title 160 to 194, the description 200 to 290
    // and the button 306 to 356. The texts are left to the controller, which must have the four
    // fields set at the end.
    const float u = Unit();
    engine::GameObject* root = Root(name);
    engine::GameObject* popup = PopupPlate(root, u, {327 * u, 380 * u});
    auto* picture =
        Icon(popup, "Picture", cup ? CupSprite(static_cast<int>(110 * u)) : StarSprite(static_cast<int>(110 * u)),
             110 * u, {0, -90 * u});
    Themed(picture, Key::tn_title);
    engine::GameObject* title = Child("Title", popup);
    Band(title, true, -160 * u, 34 * u, 20 * u);
    auto* titleLabel = Text(title, 22 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    engine::GameObject* description = Child("Description", popup);
    Band(description, true, -200 * u, 90 * u, 24 * u);
    auto* descriptionLabel = Text(description, 16 * u, false, engine::TextAlignment::Top, Key::tn_description);
    descriptionLabel->SetEnableWordWrapping(true);
    auto [button, label] = PlateButton(popup, "Button", u, Key::tn_main, Key::tn_callout, 279 * u);
    auto* vc = root->AddComponent<T>();
    vc->_actionButton = button;
    vc->_title = titleLabel;
    vc->_description = descriptionLabel;
    vc->_buttonText = label;
    return root;
}

engine::GameObject* BuildPromotionPopUp() {
    const float u = Unit();
    engine::GameObject* root = Root(TournamentsWindowTemplates::AvatarsPromotionPopUp);
    engine::GameObject* popup = PopupPlate(root, u, {327 * u, 448 * u});
    Themed(popup->GetComponent<engine::Image>(), Key::tn_promotion_background);
    engine::GameObject* main = Child("Main", popup);
    // Title, avatar and countdown are grouped so that the layout component can handle them as one
    // block, apart from the description. In this block the title covers 24 to 58 units, the avatar
    // with its ring 72 to 228 and the pill 233 to 263.
    Band(main, true, 0, 300 * u);
    engine::GameObject* title = Child("Title", main);
    Band(title, true, -24 * u, 34 * u, 20 * u);
    auto* titleLabel = Text(title, 22 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    titleLabel->SetEnableWordWrapping(true);
    // The avatar on offer in a ring, the loader until it arrives.
    engine::GameObject* shadow = Child("AvatarShadow", main);
    Place(shadow, {0.5f, 1}, {0.5f, 0.5f}, {0, -150 * u}, {156 * u, 156 * u});
    auto* shade = shadow->AddComponent<engine::Image>();
    shade->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(156 * u), engine::Color::White()));
    shade->SetRaycastTarget(false);
    Themed(shade, Key::tn_promotion_avatar_shadow);
    engine::GameObject* frame = Child("Avatar", shadow);
    // The avatar is three nested squares: the outer disc of 156 units, this one 16 smaller at 140,
    // and the picture 12 smaller again at 128. That shows rims of 8 and 6 units. The disc sprites
    // are drawn for these sizes, so a changed inset needs a changed sprite size.
    Stretch(frame)->SetSizeDelta({-16 * u, -16 * u});
    auto* back = frame->AddComponent<engine::Image>();
    back->SetSprite(engine::SpriteFactory::Circle(static_cast<int>(140 * u), engine::Color::White()));
    back->SetRaycastTarget(false);
    Themed(back, Key::tn_player_avatar_background);
    engine::GameObject* imageObject = Child("Image", frame);
    Stretch(imageObject)->SetSizeDelta({-12 * u, -12 * u});
    auto* image = imageObject->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    engine::GameObject* loaderObject = Child("Loader", frame);
    Place(loaderObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48 * u, 48 * u});
    auto* loader = loaderObject->AddComponent<engine::Image>();
    loader->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(48 * u), 5 * u, engine::Color::White()));
    loader->SetRaycastTarget(false);
    Themed(loader, Key::tn_loader_color);
    // The picture starts off and the loader stays on. The popup receives both objects and swaps
    // them once the avatar is there.
    imageObject->SetActive(false);
    // The countdown in a pill under the avatar.
    engine::GameObject* pill = Child("Timer", main);
    Place(pill, {0.5f, 1}, {0.5f, 0.5f}, {0, -248 * u}, {150 * u, 30 * u});
    // The radius is half the height of 30, which turns the ends into half circles.
    Rounded(pill, 15 * u, Key::tn_main);
    engine::GameObject* timerObject = Child("Text", pill);
    Place(timerObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130 * u, 30 * u});
    auto* timerLabel = Text(timerObject, 15 * u, true, engine::TextAlignment::Center, std::nullopt);
    timerLabel->SetColor(engine::Color::White());
    engine::GameObject* description = Child("Description", popup);
    Band(description, true, -276 * u, 70 * u, 24 * u);
    auto* descriptionLabel = Text(description, 16 * u, false, engine::TextAlignment::Center, Key::tn_description);
    descriptionLabel->SetEnableWordWrapping(true);
    auto [button, label] = PlateButton(popup, "Ok", u, Key::tn_main, std::nullopt, 279 * u);
    label->SetText(TournamentsUiKit::Text("tournaments_ok"));
    // Shares the three labels with the popup: the popup fills them, and this component arranges
    // them. It works on canvas units, so it needs the unit this tree was built with.
    auto* layout = root->AddComponent<TournamentsAvatarsPromotionPopupLayoutConfigurator>();
    layout->_unit = u;
    layout->_root = Rect(root);
    layout->_content = Rect(popup);
    layout->_mainContent = Rect(main);
    layout->_description = descriptionLabel;
    layout->_title = titleLabel;
    layout->_timer = timerLabel;
    auto* vc = root->AddComponent<TournamentsAvatarsPromotionPopup>();
    vc->_okButton = button;
    vc->_description = descriptionLabel;
    vc->_title = titleLabel;
    vc->_timer = timerLabel;
    vc->_loader = loaderObject;
    vc->_avatarContainer = imageObject;
    vc->_avatarImage = image;
    vc->_layout = layout;
    return root;
}

engine::GameObject* BuildAwardPage(bool avatar) {
    // One page in the strip of the awards popup, as wide as that popup's 327 units. The avatar and
    // the medal page share the whole layout and differ in the view added at the end.
    const float u = Unit();
    engine::GameObject* root = engine::GameObject::Create(avatar ? "AwardPageAvatar" : "AwardPage");
    auto* rect = Rect(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({327 * u, 0});
    engine::GameObject* stars = Child("Stars", root);
    Stretch(stars);
    // Measured from the page's middle, so y goes up here. The award reaches 75 units from the
    // middle; the stars at the sides begin at 90 and the one on top at 85, so none of them covers
    // it.
    const std::array<engine::Vector2, 3> spots{{{-100, 20}, {100, 30}, {0, 95}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto* star = Icon(stars, "Star" + std::to_string(i), StarSprite(static_cast<int>(20 * u)), 20 * u,
                          {spots[i].x * u, spots[i].y * u}, {0.5f, 0.5f});
        Themed(star, Key::tn_main);
    }
    engine::GameObject* loaderObject = Child("Loader", root);
    Place(loaderObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48 * u, 48 * u});
    auto* loader = loaderObject->AddComponent<engine::Image>();
    loader->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(48 * u), 5 * u, engine::Color::White()));
    Themed(loader, Key::tn_loader_color);
    engine::GameObject* imageObject = Child("Award", root);
    Place(imageObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150 * u, 150 * u});
    auto* image = imageObject->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    if (avatar) {
        // The avatar view also takes the picture's object, so it can act on the whole object and
        // not just on the image. The other three fields are the same as in the medal view.
        auto* page = root->AddComponent<TournamentsAwardPageAvatarView>();
        page->_awardImage = image;
        page->_loader = loaderObject;
        page->_starsContainer = stars;
        page->_avatarContent = imageObject;
        return root;
    }
    auto* page = root->AddComponent<TournamentsAwardPageMedalView>();
    page->_awardImage = image;
    page->_loader = loaderObject;
    page->_starsContainer = stars;
    return root;
}

engine::GameObject* BuildFinishAwards() {
    const float u = Unit();
    engine::GameObject* root = Root("TournamentsFinishAwards");
    engine::GameObject* popup = PopupPlate(root, u, {327 * u, 458 * u});
    engine::GameObject* title = Child("Title", popup);
    Band(title, true, -20 * u, 40 * u, 20 * u);
    auto* titleLabel = Text(title, 22 * u, true, engine::TextAlignment::Center, Key::tn_header_color);
    // Measured from the bottom of the plate, the button covers 24 to 74 units, the description 96
    // to 156, the dots 164 to 180, and the slides start at 190. That leaves 458 - 60 - 190 = 208
    // units for the slides.
    const Pager pager = BuildPager(popup, u, 60 * u, 190 * u, 172 * u);
    engine::GameObject* description = Child("Description", popup);
    Band(description, false, 96 * u, 60 * u, 20 * u);
    auto* descriptionLabel = Text(description, 16 * u, false, engine::TextAlignment::Center, Key::tn_description);
    descriptionLabel->SetEnableWordWrapping(true);
    auto [button, label] = PlateButton(popup, "Button", u, Key::tn_main, Key::tn_callout, 279 * u);
    auto* vc = root->AddComponent<TournamentsFinishedWithMedals>();
    vc->_mainButton = button;
    vc->_mainButtonText = label;
    vc->_title = titleLabel;
    vc->_description = descriptionLabel;
    vc->_slideContent = pager.strip;
    vc->_scrollArea = pager.scroll;
    vc->_dragListener = pager.drag;
    vc->_activeDot = pager.active;
    vc->_inactiveDots.emplace_back(pager.inactive);
    vc->_dotFactory = [u](engine::GameObject* parent) { return Dot(parent, u, Key::tn_pagination_off); };
    return root;
}

// Ties a window's name, as the bundle writes it, to the key its type is registered under.
struct KnownWindow {
    const char* typeName;
    base::TypeKey type;
};

// The names must match the bundle's spelling exactly, and a window missing from this list can't be
// opened through the bundle's settings. Building the list also registers the types, and that
// happens again on each call. Slides, rows and award pages aren't windows and don't belong here.
std::vector<KnownWindow> KnownWindows() {
    return {
        {"TournamentsLeaderboardsScreenController",
         ui::WindowTypes::Register<TournamentsLeaderboardsScreenController>()},
        {"TournamentsLeaderboardsModalScreenController",
         ui::WindowTypes::Register<TournamentsLeaderboardsModalScreenController>()},
        {"TournamentsCalibrationScreenController", ui::WindowTypes::Register<TournamentsCalibrationScreenController>()},
        {"TournamentsTutorialPopUpVc", ui::WindowTypes::Register<TournamentsTutorialPopUpVc>()},
        {"TournamentsCalibrationFinishedPopUpVc", ui::WindowTypes::Register<TournamentsCalibrationFinishedPopUpVc>()},
        {"TournamentsNextTimePopUpVc", ui::WindowTypes::Register<TournamentsNextTimePopUpVc>()},
        {"TournamentsFinishedWithMedals", ui::WindowTypes::Register<TournamentsFinishedWithMedals>()},
        {"TournamentsAvatarsPromotionPopup", ui::WindowTypes::Register<TournamentsAvatarsPromotionPopup>()}};
}

}  // namespace

// A player without a trophy gets a fully clear disc, not a null sprite, so callers can use the
// result without a check.
std::shared_ptr<engine::Sprite> TournamentsWindowTemplates::RankSprite(TrophyType type, int side) {
    engine::Color fill = engine::Color::Clear();
    switch (type) {
        case TrophyType::Gold: fill = engine::Color(0.98f, 0.77f, 0.19f, 1); break;
        case TrophyType::Silver: fill = engine::Color(0.75f, 0.78f, 0.82f, 1); break;
        case TrophyType::Bronze: fill = engine::Color(0.82f, 0.54f, 0.31f, 1); break;
        case TrophyType::Copper: fill = engine::Color(0.66f, 0.40f, 0.28f, 1); break;
        case TrophyType::None: break;
    }
    return engine::SpriteFactory::Circle(side, fill);
}

// The silver disc is so light that a white number would hardly show on it; the other trophies are
// dark enough for white.
engine::Color TournamentsWindowTemplates::RankNumberColor(TrophyType type) {
    return type == TrophyType::Silver ? engine::Color(0.2f, 0.22f, 0.26f, 1) : engine::Color::White();
}

// Stores builders under names and builds nothing yet, so the device's unit is read when a builder
// runs. The builders take no arguments, so the lambdas fix what varies: the controller type, the
// picture, or the modal and avatar flags.
void TournamentsWindowTemplates::RegisterBuilders() {
    using R = engine::Resources;
    R::RegisterTemplate(PlayerEntry, BuildPlayerEntry);
    R::RegisterTemplate(LeaderboardView, BuildLeaderboardView);
    R::RegisterTemplate(LeaderboardsScreen, [] {
        return BuildLeaderboards<TournamentsLeaderboardsScreenController>(LeaderboardsScreen, false);
    });
    R::RegisterTemplate(LeaderboardsModalScreen, [] {
        return BuildLeaderboards<TournamentsLeaderboardsModalScreenController>(LeaderboardsModalScreen, true);
    });
    R::RegisterTemplate(CalibrationScreen, BuildCalibration);
    R::RegisterTemplate(TutorialPopUp, BuildTutorial);
    R::RegisterTemplate(TutorialSlide, BuildTutorialSlide);
    R::RegisterTemplate(CalibrationFinishedPopUp, [] {
        return BuildOneButtonPopUp<TournamentsCalibrationFinishedPopUpVc>(CalibrationFinishedPopUp, true);
    });
    R::RegisterTemplate(NextTimePopUp,
                        [] { return BuildOneButtonPopUp<TournamentsNextTimePopUpVc>(NextTimePopUp, false); });
    R::RegisterTemplate(FinishAwards, BuildFinishAwards);
    R::RegisterTemplate(AwardPage, [] { return BuildAwardPage(false); });
    R::RegisterTemplate(AwardPageAvatar, [] { return BuildAwardPage(true); });
    R::RegisterTemplate(AvatarsPromotionPopUp, BuildPromotionPopUp);
    // The windows depend on these too: the podium, the players' gifts and the flying gift are
    // named in the builders above but registered there.
    TournamentsWidgetTemplates::RegisterBuilders();
}

// Fills the phone and the tablet list, whichever device is running. For example, a "Phone" entry
// that maps "TournamentsTutorialPopUpVc" to a template name adds that name with the popup's type
// key to the phone list. The name is taken over unchecked, so it has to be one that is registered.
// Without screen settings the result is an empty object, never null.
std::shared_ptr<ui::UiSceneSettings> TournamentsWindowTemplates::SceneSettingsFor(const TournamentsBundleData& bundle) {
    auto settings = std::make_shared<ui::UiSceneSettings>();
    if (!bundle.UiScreenSettings) return settings;
    const auto known = KnownWindows();
    for (const auto& [device, windows] : *bundle.UiScreenSettings) {
        // Other device names are skipped, and the comparison is exact: "phone" wouldn't count. The
        // check must come before the next line, which would otherwise treat every other name as a
        // tablet.
        if (device != "Phone" && device != "Tablet") continue;
        ui::DeviceTemplates& list = device == "Phone" ? settings->Phone() : settings->Tablet();
        for (const auto& [typeName, templateName] : windows)
            for (const auto& window : known)
                if (typeName == window.typeName) list.ViewControllers.push_back({templateName, window.type});
    }
    return settings;
}

}  // namespace tournaments
