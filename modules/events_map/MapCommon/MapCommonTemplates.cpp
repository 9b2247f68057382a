/*
 * Draws the map's views in code: each Build function assembles one tree of game objects, adds the
 * view component and fills its fields with the parts just made. Register binds these builders to
 * template names, and CreateMapView registers them and then instantiates the whole map view.
 * DefaultScrollSettingsJson is the other half: it names the same templates and sprites and repeats
 * their slot positions and heights as data. SlotPosition and the height constants feed both
 * halves, so the dots drawn in a node and the levels laid out from the settings meet at the same
 * points. Sprites are generated on first request and then shared by name.
 */
#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"

#include <cmath>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_map/MapCommon/MapScrollPooled.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_map {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Json = nlohmann::json;

// The pixels a map unit is drawn with: sprites stay sharp on a 3x phone.
constexpr int kDensity = 3;

// Takes the theme's colour when the key is known and the fallback otherwise. The value is read
// while a template is being built and handed on as a plain colour, so a view keeps the colour it
// was built with unless other code sets it again.
Color Theme(const char* key, Color fallback) {
    themes::Color color;
    return themes::ThemeManager::GetColorStatic(key, color) ? color : fallback;
}

// Base of the placing helpers. Where the two anchors agree on an axis, size is the plain extent;
// where they span the parent, size is added to the parent's extent, so 0 means exactly as wide or
// high as the parent. A null parent makes the root of a template.
GameObject* Node(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 position, Vector2 size) {
    GameObject* object = uielements::template_parts::Child(name, parent);
    uielements::template_parts::Span(object, anchorMin, anchorMax, pivot, position, size);
    return object;
}

// The position is the offset from the parent's centre to the object's own centre.
GameObject* Centered(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Zero offset and zero extra size over full anchors: the object follows its parent's rectangle
// when that is resized.
GameObject* Stretched(const char* name, GameObject* parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Adds a picture that takes no touches, so the graphics meant for touch must be added separately.
// The sprite may be null; then the border test is skipped and the image keeps its default type.
engine::Image* Picture(GameObject* object, const MapSprite& sprite, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // A sprite with borders is drawn sliced, which keeps its rounded corners unstretched at other
    // sizes. Callers wanting another type set it after this call.
    if (sprite && !sprite->border().IsZero()) image->SetType(engine::Image::Type::Sliced);
    return image;
}

// Shorthand for wiring view fields, which hold rect transforms rather than game objects.
RectTransform* Rt(GameObject* object) { return RectTransform::Of(object->transform()); }

// ---- sprites ---------------------------------------------------------------------------------

MapSprite MakeSprite(const std::string& name) {
    // White is the neutral base for tinting: an image's colour multiplies the sprite, so one white
    // shape serves several colours. The medals, the hill and the back picture carry their own
    // colours instead.
    const Color white = Color::White();
    // Converts map units to whole pixels, rounding to the nearest: 64 units become 192 pixels.
    // Stroke widths and corner radii stay floats and are multiplied by the density directly.
    auto px = [](float units) { return static_cast<int>(std::lround(units * kDensity)); };
    // Stays null when no name below matches, which is how an unknown name is reported to the
    // caller.
    MapSprite sprite;
    if (name == "map_level") sprite = engine::SpriteFactory::Circle(px(64), white);
    else if (name == "map_level_ring") sprite = engine::SpriteFactory::Ring(px(64), 3.0f * kDensity, white);
    else if (name == "map_level_progress") sprite = engine::SpriteFactory::Ring(px(76), 4.0f * kDensity, white);
    else if (name == "map_dot") sprite = engine::SpriteFactory::Circle(px(12), white);
    else if (name == "map_lock_small")
        sprite = engine::SpriteFactory::RoundedRect(px(20), px(16), 3.0f * kDensity, white);
    else if (name == "map_medal_1" || name == "map_medal_2" || name == "map_medal_3")
        sprite = engine::SpriteFactory::Circle(px(26), name == "map_medal_1"   ? Color::Rgba(0xF5, 0xC2, 0x2B)
                                                       : name == "map_medal_2" ? Color::Rgba(0xC9, 0xD1, 0xD9)
                                                                               : Color::Rgba(0xD0, 0x8A, 0x4E));
    else if (name == "map_medal_shadow") sprite = engine::SpriteFactory::Circle(px(30), white);
    else if (name == "map_tree") sprite = engine::SpriteFactory::RoundedRect(px(44), px(64), 20.0f * kDensity, white);
    else if (name == "map_bush") sprite = engine::SpriteFactory::RoundedRect(px(56), px(34), 16.0f * kDensity, white);
    else if (name == "map_rock") sprite = engine::SpriteFactory::RoundedRect(px(40), px(26), 10.0f * kDensity, white);
    else if (name == "map_hill")
        sprite = engine::SpriteFactory::VerticalGradient(px(32), px(32), Color::Rgba(0x8C, 0xC8, 0x6A),
                                                         Color::Rgba(0x5E, 0x9E, 0x4A));
    else if (name == "map_back")
        sprite = engine::SpriteFactory::VerticalGradient(px(60), px(120), Color::Rgba(0xBF, 0xE6, 0xF5),
                                                         Color::Rgba(0xE8, 0xF4, 0xD8));
    // The sprite carries the name it was asked for; an unknown name leaves nothing to label.
    if (sprite) sprite->SetName(name);
    return sprite;
}

// ---- the default content's geometry ----------------------------------------------------------

constexpr float kSlotSpacing = 70;
// These three heights are used twice, for the template's own rectangle and for the "Height" in the
// default settings. Keeping them as constants stops the drawn object and the space laid out for it
// from drifting apart.
constexpr float kBridgeHeight = 150;
constexpr float kBeforeStartHeight = 180;
constexpr float kAfterFinishHeight = 200;

// Levels snake up the path: centre, right, centre, left.
Vector2 SlotPosition(int index) {
    // The pattern repeats after four slots. Slots 0 to 3 stand at (0, 50), (80, 120), (0, 190) and
    // (-80, 260); slot 4 is back at x = 0, y = 330. The index must not be negative, as it selects
    // an array element.
    static constexpr float xs[] = {0, 80, 0, -80};
    return {xs[index % 4], kSlotSpacing * static_cast<float>(index) + 50};
}

// Describes one node for the settings. The capacity must equal the one its template is registered
// with, because BuildNode draws the dots through the same slots. With capacity 4 the height is
// 280, the levels stand at y = 50 to 260 and the removal order is 3, 2, 1, 0.
Json NodeJson(const char* templateName, int capacity, bool withBottom) {
    Json levels = Json::array();
    Json removeOrder = Json::array();
    for (int i = 0; i < capacity; ++i) {
        const Vector2 p = SlotPosition(i);
        levels.push_back({{"Position", {p.x, p.y}}, {"Positioning", "Middle"}});
        // A short node drops its top slots first, so its levels keep to the path's start.
        removeOrder.push_back(capacity - 1 - i);
    }
    // Places for decorations beside the path. Offsets on the right are the negatives of those on
    // the left, so both sides keep the same distance on each kind of screen.
    Json backs = Json::array();
    backs.push_back({{"Position", {0, 30}},
                     {"Height", 64},
                     {"Positioning", "Left"},
                     {"PointsPhone", 6},
                     {"PointsTablet", 40},
                     {"PointsTabletLandscape", 140}});
    // The second place is at y = 230, which fits a four-slot node of height 280 but would lie
    // above a two-slot node, whose height is 140.
    if (capacity > 2)
        backs.push_back({{"Position", {0, 230}},
                         {"Height", 64},
                         {"Positioning", "Right"},
                         {"PointsPhone", -6},
                         {"PointsTablet", -40},
                         {"PointsTabletLandscape", -140}});
    if (withBottom)
        backs.push_back(
            {{"Position", {0, 0}}, {"Height", 40}, {"Positioning", "Bottom"}, {"UseDifferentOffsets", false}});
    // The height is a whole number of slot spacings, so the next node continues the rhythm: after
    // a node of 280 its first level is at 280 + 50 = 330, one spacing above the last level at 260.
    return {{"NodeTemplate", templateName},
            {"NodeSettings",
             {{"Height", kSlotSpacing * static_cast<float>(capacity)},
              {"Levels", levels},
              {"RemoveIndexesOrder", removeOrder},
              {"Backgrounds", backs}}}};
}

// ---- templates -------------------------------------------------------------------------------

GameObject* BuildLevelNumber() {
    // A template of its own because the level settings refer to it by name as "TextTemplate". It
    // is stretched, so the number is centred in whatever parent receives it.
    auto* root = Stretched("LevelNumber", nullptr);
    auto* label = root->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontStyle(engine::kFontBold);
    label->SetFontSize(24);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetColor(Color::White());
    label->SetRaycastTarget(false);
    return root;
}

// Builds a level as three layers: the state pictures, the progress ring around them and the badge.
// Siblings made later are drawn over earlier ones, so the order of these blocks is also the
// drawing order.
GameObject* BuildLevel() {
    auto* root = Node("Level", nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {72, 72});
    auto* view = root->AddComponent<MapLevelPooledVc>();
    view->_rt = Rt(root);
    // The pictures below refuse touches, so the root gets its own graphic for the button to use as
    // its target.
    auto* hit = root->AddComponent<MapMultiGraphicButton>();
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    view->_button = button;

    // The pieces that change with the level's state are gathered under one parent, apart from the
    // progress ring and the badge, so they can be moved or scaled together.
    auto* states = Stretched("States", root);
    view->_statesParent = Rt(states);
    auto* content = Centered("Content", states, {0, 0}, {64, 64});
    view->_contentImage = Picture(content, MapCommonTemplates::Sprite("map_level"), Color::White());
    // These three holders start empty. They are made in the order inner, inner sub, text, which
    // puts the number above both inner pictures and all of them above the content.
    view->_innerImageHolder = Rt(Stretched("Inner", states));
    view->_innerSubImageHolder = Rt(Stretched("InnerSub", states));
    view->_textParent = Rt(Stretched("Text", states));

    // At 76 units the ring is wider than the 72-unit root and runs outside the largest default
    // state, which is 66.
    auto* progress = Centered("Progress", root, {0, 0}, {76, 76});
    auto* bar = progress->AddComponent<MapLevelPooledProgressBar>();
    bar->_background =
        Picture(Stretched("Track", progress), MapCommonTemplates::Sprite("map_level_progress"), Color{1, 1, 1, 0.45f});
    // Uses the same ring sprite and rectangle as the track, so the filled part covers the track
    // exactly.
    auto* fill = Picture(Stretched("Fill", progress), MapCommonTemplates::Sprite("map_level_progress"),
                         Theme("ZellGreen", Color::Rgba(0x34, 0xC7, 0x59)));
    // Set after Picture, which may have chosen the sliced type. The fill starts at the top and
    // runs clockwise, the place where both dots stand before their pivots are turned.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::kRadialTop);
    fill->SetFillClockwise(true);
    bar->_loadingBar = fill;
    // Each dot hangs on a pivot that fills the ring, so turning the pivot carries the dot along
    // the stroke. The offset 36 is the middle of the stroke: half of 76 is 38, less half of the
    // 4-unit width.
    for (auto [name, target] : {std::pair{"DotStatic", &bar->_dotStatic}, {"DotDynamic", &bar->_dotDynamic}}) {
        auto* pivot = Stretched(name, progress);
        Picture(Centered("Dot", pivot, {0, 36}, {8, 8}), MapCommonTemplates::Sprite("map_dot"),
                Theme("ZellGreen", Color::Rgba(0x34, 0xC7, 0x59)));
        *target = Rt(pivot);
    }
    // A new level shows no progress until the ring is switched on.
    progress->SetActive(false);
    view->_progressBar = bar;

    // The badge hangs under the level: its bottom edge is 33 units below the root's, and with a
    // height of 26 its top is still 7 units below. It is shifted 14 units to the right.
    auto* badge = Node("Badge", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {14, -33}, {26, 26});
    // The controller sits on the root rather than on the badge, so switching the badge object off
    // does not switch off the object that carries its controller.
    auto* badgeController = root->AddComponent<MapLevelPooledBadgeController>();
    badgeController->_badge = badge;
    badgeController->_rt = Rt(badge);
    // Shadow and icon are bare objects here, with no picture yet. Their sizes, 30 and 26, match
    // the units the medal shadow and medal sprites are generated for.
    badgeController->_shadow = Centered("Shadow", badge, {0, -1}, {30, 30});
    badgeController->_icon = Centered("Icon", badge, {0, 0}, {26, 26});
    badge->SetActive(false);
    view->_badge = badgeController;
    return root;
}

// A node draws its stretch of the path: dots from slot to slot, and on to where the next node's
// first level stands.
GameObject* BuildNode(int capacity) {
    // As wide as its parent and as high as its slots, 70 units each, with the pivot on the bottom
    // edge so positions inside are measured upwards from there.
    auto* root =
        Node("Node", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kSlotSpacing * static_cast<float>(capacity)});
    auto* view = root->AddComponent<MapNodePooledVc>();
    view->_rt = Rt(root);
    const MapSprite dot = MapCommonTemplates::Sprite("map_dot");
    for (int i = 0; i < capacity; ++i) {
        const Vector2 from = SlotPosition(i);
        // The last slot has no follower in this node, so its dots aim at the first slot of the
        // next one, at x = 0. For capacity 4 they run from (-80, 260) to (0, 330), for capacity 2
        // from (80, 120) to (0, 190).
        const Vector2 to =
            i + 1 < capacity ? SlotPosition(i + 1) : Vector2{0, kSlotSpacing * static_cast<float>(capacity) + 50};
        // Four dots divide each gap into fifths; steps 0 and 5 are left out because levels stand
        // there. Between slots 0 and 1, from (0, 50) to (80, 120), the first dot is at (16, 64). A
        // node of capacity 4 gets 16 dots.
        for (int step = 1; step < 5; ++step) {
            const float t = static_cast<float>(step) / 5;
            auto* d = Node("PathDot", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, from + (to - from) * t, {9, 9});
            // The dots are white and listed in the view so they can be tinted together;
            // MapPool::GetNode passes the path colour when it makes the node.
            view->_mapPathImages.emplace_back(Picture(d, dot, Color::White()));
        }
    }
    return root;
}

// Stacks deck, clouds and lock in that order, so the clouds cover the deck and the lock stays
// visible on top of the clouds.
GameObject* BuildBridge() {
    auto* root = Node("StageBridge", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBridgeHeight});
    auto* view = root->AddComponent<MapStageBridgePooledVc>();
    view->_rt = Rt(root);
    const Color wood = Theme("ZellOrange", Color::Rgba(0xC8, 0x8A, 0x4A));
    // One sprite serves both the deck and its planks. It is made directly, not through Sprite, so
    // settings cannot refer to it by name.
    const auto plank = engine::SpriteFactory::RoundedRect(60, 30, 12, Color::White());
    auto* deck = Centered("Deck", root, {0, 0}, {150, 120});
    // The deck is the plank colour at 80 percent brightness with its alpha kept, so it shows as
    // darker gaps between the planks.
    Picture(deck, plank, wood * Color{0.8f, 0.8f, 0.8f, 1});
    // Four planks stand at y = -45, -15, 15 and 45. Each is 22 high in a step of 30, which leaves
    // gaps of 8 and keeps the row within the deck's height of 120.
    for (int i = 0; i < 4; ++i)
        Picture(Centered("Plank", deck, {0, -45.0f + 30 * static_cast<float>(i)}, {140, 22}), plank, wood);

    // The clouds stand on both sides and meet over the deck while the stage is locked.
    auto* cloudsObject = Stretched("Clouds", root);
    auto* clouds = cloudsObject->AddComponent<MapStageBridgePooledClouds>();
    const MapSprite puff = MapCommonTemplates::Sprite("map_level");
    // Each bank is pinned by its inner edge, which reaches 140 units past the centre. The left one
    // covers x = -200 to 140 and the right one -140 to 200, so together they hide the 150-unit
    // deck.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        auto* cloud = Node(side == 0 ? "CloudsLeft" : "CloudsRight", cloudsObject, {0.5f, 0.5f}, {0.5f, 0.5f},
                           {side == 0 ? 1.0f : 0.0f, 0.5f}, {sign * 140, 0}, {340, kBridgeHeight});
        (side == 0 ? clouds->_cloudsLeft : clouds->_cloudsRight) = Rt(cloud);
        // Offsets from the bank's inner edge, heights and diameters of the seven puffs, written
        // for the left side. The sign mirrors x for the right side: -40 becomes 40. The three
        // arrays are read with one index and must stay equal in length.
        const float xs[] = {-40, -100, -165, -235, -300, -70, -200};
        const float ys[] = {0, 18, -10, 14, -6, -30, 28};
        const float ds[] = {96, 88, 92, 96, 90, 70, 74};
        for (int i = 0; i < 7; ++i) {
            // The haze is the same puff 14 units larger, moved 8 up and 8 towards the inner edge,
            // so it shows as a rim around the solid one. The first puff, 96 wide, gets a haze of
            // 110.
            auto* back = Node("Haze", cloud, {side == 0 ? 1.0f : 0.0f, 0.5f}, {side == 0 ? 1.0f : 0.0f, 0.5f},
                              {0.5f, 0.5f}, {sign * (xs[i] + 8), ys[i] + 8}, {ds[i] + 14, ds[i] + 14});
            clouds->_transparentClouds.emplace_back(Picture(back, puff, Color::White()));
        }
        // A second loop, so that the solid puffs of a bank are drawn over all of its haze; in a
        // single loop later haze would cover earlier puffs. The two kinds are listed separately
        // because the settings give them different colours.
        for (int i = 0; i < 7; ++i) {
            auto* front = Node("Puff", cloud, {side == 0 ? 1.0f : 0.0f, 0.5f}, {side == 0 ? 1.0f : 0.0f, 0.5f},
                               {0.5f, 0.5f}, {sign * xs[i], ys[i]}, {ds[i], ds[i]});
            clouds->_solidClouds.emplace_back(Picture(front, puff, Color::White()));
        }
    }
    view->_cloudsController = clouds;

    auto* lockObject = Centered("Locker", root, {0, -6}, {64, 84});
    auto* locker = lockObject->AddComponent<MapStageBridgePooledLocker>();
    // A canvas group on the lock's root lets arc, body and text fade as one.
    locker->_lockerCG = lockObject->AddComponent<engine::CanvasGroup>();
    const Color metal = Theme("ZellGray", Color::Rgba(0x8E, 0x8E, 0x93));
    // The arc spans y = 4 to 44 and the body below it -34 to 14. The body is made later and covers
    // the arc's lowest 10 units, so the ring looks like a shackle set into the lock.
    auto* arc = Node("Arc", lockObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 24}, {40, 40});
    Picture(arc, engine::SpriteFactory::Ring(120, 21, Color::White()), metal);
    locker->_lockerArc = Rt(arc);
    auto* body = Centered("Body", lockObject, {0, -10}, {60, 48});
    Picture(body, engine::SpriteFactory::RoundedRect(60, 48, 12, Color::White()),
            Theme("MainColor", Color::Rgba(0x00, 0x7A, 0xFF)));
    auto* text = Stretched("Text", body)->AddComponent<engine::Label>();
    text->SetFont(engine::Font::Default());
    text->SetFontStyle(engine::kFontBold);
    text->SetFontSize(18);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);
    locker->_lockerText = text;
    view->_lockerController = locker;
    return root;
}

// The root's height is the constant the default settings also give, so the first node starts where
// this object ends.
GameObject* BuildBeforeStart() {
    auto* root = Node("BeforeStart", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBeforeStartHeight});
    auto* view = root->AddComponent<MapObjectBeforeStartPooledVc>();
    view->_rt = Rt(root);
    // A hill the path starts from, over the ground.
    view->_imageBottom =
        Picture(Node("Ground", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 70}), nullptr, Color::White());
    // The hill is drawn over the ground and reaches y = 220, which is 40 above the root's height
    // of 180. It may rise behind the first node because the map view draws this layer below the
    // path.
    view->_imageTop = Picture(Node("Hill", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {420, 200}),
                              MapCommonTemplates::Sprite("map_level"), Color::White());
    return root;
}

// A flag on a pole standing in a cup, built upwards from the bottom centre. The view gets its rect
// transform and no other part, as the decoration is not restyled later.
GameObject* BuildAfterFinish() {
    auto* root = Node("AfterFinish", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kAfterFinishHeight});
    auto* view = root->AddComponent<MapObjectAfterFinishPooledVc>();
    view->_rt = Rt(root);
    const Color gold = Color::Rgba(0xF5, 0xC2, 0x2B);
    // The pole runs from y = 20 to 150. Its foot is hidden by the cup, which is made last and
    // covers y = 0 to 44.
    Picture(Node("Pole", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {6, 130}), nullptr,
            Theme("Label2", Color::Rgba(0x55, 0x55, 0x5A)));
    // Pinned by its top left corner at x = 3, half the pole's width of 6, so the flag starts at
    // the pole's right edge and level with its top.
    Picture(Node("Flag", root, {0.5f, 0}, {0.5f, 0}, {0, 1}, {3, 150}, {54, 34}),
            engine::SpriteFactory::RoundedRect(54, 34, 6, Color::White()),
            Theme("ZellRed", Color::Rgba(0xFF, 0x3B, 0x30)));
    Picture(Node("Cup", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {64, 44}),
            engine::SpriteFactory::RoundedRect(64, 44, 14, Color::White()), gold);
    return root;
}

// The picture sits on the root itself and has no sprite yet; the view keeps the image so that one
// pooled object can show different decorations.
GameObject* BuildBackgroundObject() {
    auto* root = Node("BackgroundObject", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {56, 72});
    auto* view = root->AddComponent<MapBackgroundObjectPooledVc>();
    view->_rt = Rt(root);
    auto* image = Picture(root, nullptr, Color::Rgba(0x6F, 0xB0, 0x5A));
    // The decoration sprites differ in shape, such as 44 by 64 for the tree and 56 by 34 for the
    // bush, so the picture must keep its proportions inside the frame.
    image->SetPreserveAspect(true);
    view->_img = image;
    return root;
}

// Builds the static frame of the map: a background, a clipped viewport with the scrolled content,
// the holders for pooled views and the pool's parking place. No level or node is made here; the
// holders start empty.
GameObject* BuildMapView() {
    auto* root = Stretched("MapView", nullptr);
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // Clamped movement stops the map at its ends instead of letting it be pulled past them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);

    // Made before the viewport, so it is drawn behind the map. It is also outside the scroll
    // content, so scrolling does not carry it along by itself.
    auto* backObject = Stretched("Background", root);
    auto* background = backObject->AddComponent<MapBackgroundController>();
    background->_backColor = Picture(backObject, nullptr, Color::White());
    background->_gradient = backObject->AddComponent<uielements::UIGradient>();
    background->_gradient->m_angle = 0;
    // The height is 0 because the fitter below derives it from the width. With the default aspect
    // of 0.5, the picture becomes twice as high as it is wide, growing up from the bottom edge.
    auto* backImage = Node("BackImage", backObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    background->_backImage = Picture(backImage, nullptr, Color::White());
    background->_backImage->SetPreserveAspect(true);
    auto* fitter = backImage->AddComponent<engine::AspectRatioFitter>();
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    background->_backImageRatioFitter = fitter;
    background->_applicationsParent = Rt(Stretched("Applications", backObject));

    auto* viewport = Stretched("Viewport", root);
    // Clips the content to the visible area; without it, views beyond the edges would be drawn
    // outside the map.
    viewport->AddComponent<engine::RectMask>();
    // Takes the finger anywhere on the map, so a drag between levels scrolls it.
    viewport->AddComponent<ui::EmptyGraphic>();
    // Pinned to the bottom edge with no height yet, so the map grows upwards from its start once a
    // height is set.
    auto* contentObject = Node("Content", viewport, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    scroll->SetViewport(Rt(viewport));
    scroll->SetContent(Rt(contentObject));
    // The background controller gets both rectangles, so it can relate the visible area to the
    // whole length of the map.
    background->_viewRt = Rt(viewport);
    background->_contentRt = Rt(contentObject);

    auto* holder = Node("Holder", contentObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    auto* controller = root->AddComponent<MapScrollControllerPooled>();
    controller->_scroll = scroll;
    controller->_holdersRoot = Rt(holder);
    // Makes a holder that fills its parent. Siblings are drawn in the order they are made, so the
    // calls below must keep their order.
    auto full = [&](const char* name, GameObject* parent) { return Rt(Stretched(name, parent)); };
    // Drawing order: background objects, the before-start hill, the path, levels, bridges, the finish.
    controller->_holderBackgrounds = full("Backgrounds", holder);
    controller->_holderObjectsBeforeStart = full("BeforeStart", holder);
    // The path column has a fixed width of 324, the same as "PathMaxWidth" in the default
    // settings, and follows the holder's height. Nodes and levels share this column, so their x
    // offsets have the same centre; the other layers use the full width.
    auto* dynamic = Node("Path", holder, {0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0, 0}, {324, 0});
    controller->_holderDynamic = Rt(dynamic);
    controller->_holderNodes = full("Nodes", dynamic);
    controller->_holderLevels = full("Levels", dynamic);
    controller->_holderStageBridges = full("Bridges", holder);
    controller->_holderObjectsAfterFinish = full("AfterFinish", holder);
    // The parking place is inactive, so views moved under it are hidden without being switched off
    // one by one.
    auto* pool = Stretched("Pool", root);
    pool->SetActive(false);
    controller->_poolRt = Rt(pool);

    // Placed on the root, where CreateMapView looks for it, and added last because it refers to
    // the background, the scroll and the controller made above.
    auto* content = root->AddComponent<MapScrollContentPooled>();
    content->_holder = Rt(holder);
    content->_background = background;
    content->_scrollRect = scroll;
    content->_scrollController = controller;
    return root;
}

}  // namespace

// Makes a sprite on its first request and returns the same one afterwards. The map is allocated
// once and not deleted, so the sprites it holds stay alive for the whole run.
MapSprite MapCommonTemplates::Sprite(const std::string& name) {
    static auto* cache = new std::map<std::string, MapSprite>();
    auto found = cache->find(name);
    if (found != cache->end()) return found->second;
    MapSprite sprite = MakeSprite(name);
    // An unknown name is not stored, so asking again goes through the lookup again and returns
    // null again.
    if (sprite) cache->emplace(name, sprite);
    return sprite;
}

// Wraps Sprite in the form the settings reader takes. The function captures nothing, so it can be
// kept for any length of time.
MapSpriteResolver MapCommonTemplates::Sprites() {
    return [](const std::string& name) { return Sprite(name); };
}

void MapCommonTemplates::Register() {
    engine::Resources::RegisterTemplate(MapView, BuildMapView);
    engine::Resources::RegisterTemplate(Level, BuildLevel);
    engine::Resources::RegisterTemplate(LevelNumber, BuildLevelNumber);
    // The numbers are slot capacities and must match those given to NodeJson for the same template
    // names; otherwise the dots would not run through the places where the levels are put.
    engine::Resources::RegisterTemplate(NodeStart, [] { return BuildNode(4); });
    engine::Resources::RegisterTemplate(NodeMiddle, [] { return BuildNode(4); });
    engine::Resources::RegisterTemplate(NodeFinishSmall, [] { return BuildNode(2); });
    engine::Resources::RegisterTemplate(NodeFinishLarge, [] { return BuildNode(4); });
    engine::Resources::RegisterTemplate(StageBridge, BuildBridge);
    engine::Resources::RegisterTemplate(BeforeStart, BuildBeforeStart);
    engine::Resources::RegisterTemplate(AfterFinish, BuildAfterFinish);
    engine::Resources::RegisterTemplate(BackgroundObject, BuildBackgroundObject);
}

// Registration comes first because Instantiate looks the view up by name. Repeating it for each
// map view is harmless.
MapScrollContentPooled* MapCommonTemplates::CreateMapView(engine::GameObject* parent) {
    Register();
    engine::GameObject* view = engine::Resources::Instantiate(MapView, parent);
    return view->GetComponent<MapScrollContentPooled>();
}

// Builds the settings in the JSON form MapSettingsReader parses. The reader keeps its defaults for
// absent fields, so a misspelled key goes unnoticed, whereas a value of the wrong kind is reported
// with its path.
Json MapCommonTemplates::DefaultScrollSettingsJson() {
    auto look = [](const char* color, Vector2 size, bool text, const char* inner, const char* innerColor,
                   Vector2 innerSize) {
        Json j = {{"ContentSprite", "map_level"},
                  {"ContentSize", {size.x, size.y}},
                  {"ContentColor", color},
                  {"HasText", text}};
        // Without an inner sprite the inner fields are left out altogether and the reader's
        // defaults stand.
        if (inner) {
            j["HasInner"] = true;
            j["InnerSprite"] = inner;
            j["InnerColor"] = innerColor;
            j["InnerSize"] = {innerSize.x, innerSize.y};
        }
        return j;
    };
    Json locked = look("#B7C2CB", {56, 56}, false, "map_lock_small", "#7D8A96", {20, 16});
    // The current level is the largest of the three and the one that shows its number. Its ring
    // has the same size as the disc, 66, and so runs along the disc's rim.
    Json current = look("#FF9F1C", {66, 66}, true, "map_level_ring", "#FFFFFF", {66, 66});
    Json done = look("#3FAE5A", {58, 58}, false, "map_dot", "#FFFFFF", {18, 18});
    // The second inner picture is added by hand, as the helper covers one. A ring of 46 fits
    // between the disc of 58 and the dot of 18.
    done["HasInnerSub"] = true;
    done["InnerSubSprite"] = "map_level_ring";
    done["InnerSubColor"] = "#FFFFFFB0";
    done["InnerSubSize"] = {46, 46};
    // Template values are the names given to Register; MapPool makes no view for a name that is
    // not registered. The order of "FinishNodes" matters because finish nodes are chosen by index:
    // 0 is the two-slot node, 1 the four-slot one.
    Json builder = {
        {"EventVisualSettings",
         {{"MapType", "WithBackObjects"},
          {"PathColor", "#FFFFFFD0"},
          {"BackgroundBottomObject", "map_hill"},
          {"BackgroundObjectsLeft", Json::array({"map_tree", "map_bush"})},
          {"BackgroundObjectsRight", Json::array({"map_bush", "map_rock", "map_tree"})},
          {"GradientTop", "#9ED8F0"},
          {"GradientBottom", "#CDEBC0"},
          {"BottomObjectTop", "#8CC86A"},
          {"BottomObjectBottom", "#5E9E4A"},
          {"SingleBackColor", "#CDEBC0"},
          {"SingleBack", "map_back"},
          {"SingleBackAspect", 0.5}}},
        {"BeforeStartTemplate", BeforeStart},
        {"BeforeStartSettings", {{"Height", kBeforeStartHeight}}},
        {"AfterFinishTemplate", AfterFinish},
        {"AfterFinishSettings", {{"Height", kAfterFinishHeight}}},
        {"StartNode", NodeJson(NodeStart, 4, false)},
        {"MiddleNode", NodeJson(NodeMiddle, 4, false)},
        {"FinishNodes", Json::array({NodeJson(NodeFinishSmall, 2, false), NodeJson(NodeFinishLarge, 4, false)})},
        {"BackgroundTemplate", BackgroundObject},
        {"StageBridgeTemplate", StageBridge},
        {"StageBridgeSettings",
         {{"Height", kBridgeHeight},
          {"CloudsSettings", {{"SolidColor", "#FFFFFF"}, {"TransparentColor", "#FFFFFF99"}}}}},
        {"LevelTemplate", Level},
        {"LevelSettings",
         {{"StateLocked", locked},
          {"StateCurrent", current},
          {"StateDone", done},
          {"BadgeSettings", {{"MedalsBadgeShadow", "map_medal_shadow"}, {"MedalsBadgeShadowColor", "#00000040"}}},
          {"TextTemplate", LevelNumber}}},
        {"MedalsBadgeIcons", Json::array({"map_medal_3", "map_medal_2", "map_medal_1"})},
        {"PathMinIndent", 16},
        {"PathMaxWidth", 324}};
    // The builder's part is nested, so it can also be read alone with ReadBuilderSettings, while
    // ReadScrollSettings takes the whole object.
    return {{"BuilderSettings", builder}, {"BridgeVerticalOffset", 30}};
}

}  // namespace events_map
