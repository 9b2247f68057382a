/*
 * Builds the event screen's field, its items, gift boxes, level strip and particle effects as
 * object trees, wiring each component's fields to the parts made for it. Objects whose number is
 * not known here are made later: the items container, the levels panel and the effects container
 * receive lambdas that call back into these builders. Pictures without a sprite yet are created
 * with null and wait for one. The pointers returned do not own the objects, which belong to the
 * tree under the given parent.
 */
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"

#include <string>

#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "modules/event_preparation/ui/EventPreparationGiftBoxAnimation.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace event_preparation {
namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using State = EventPreparationLevelState;
using namespace uielements::template_parts;

// Returns the rectangle instead of the object, since nearly every caller goes on to lay it out.
RectTransform* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

// Sets only size and position. Anchors and pivot stay as a new RectTransform has them, so a caller
// that needs others sets them afterwards, as the side pictures do with their pivots.
RectTransform* Centered(GameObject* parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
    RectTransform* rt = Child(parent, name);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

// `sprite` may be null, which callers use for pictures that come later and for plain rectangles.
// Touches are turned off, so nothing made through here blocks a button or a drag.
engine::Image* ImageOn(RectTransform* rt, std::shared_ptr<engine::Sprite> sprite, engine::Color color = {}) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// With `useAlpha` false the entry leaves the graphic's own alpha out of the theme. The calls in
// the builders below all rely on that default.
void Theme(events_core::CommonEventsThemedColorList* list, engine::Graphic* graphic, const char* key,
           bool useAlpha = false) {
    list->Add({graphic, useAlpha, key});
}

// Our own particle looks: soft round sparks, added to what lies below.
std::shared_ptr<engine::Sprite> Spark() {
    // Made on the first call and then shared by all the particle systems built here.
    static const auto sprite = engine::SpriteFactory::Circle(32, engine::Color::White());
    return sprite;
}

engine::ParticleSystem* System(GameObject* parent, const std::string& name, engine::Color color, int order) {
    auto* system = GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
    system->SetStartColor(color);
    system->renderer()->SetSprite(Spark());
    system->renderer()->SetSortingOrder(order);
    // Automatic seeding has to be off for the fixed seed to count; with it, a system scatters its
    // particles in the same pattern on each run.
    system->SetUseAutoRandomSeed(false);
    system->SetRandomSeed(51);
    return system;
}
}  // namespace

// Returns the field together with its items container, so the caller need not search the tree for
// either. The field fills its parent.
EventPreparationFieldView EventPreparationUiTemplates::BuildField(GameObject* parent) {
    RectTransform* root = Child(parent, "PreparationField");
    Stretch(root);
    auto* field = root->gameObject()->AddComponent<EventPreparationField>();
    field->_rectTransform = root;
    RectTransform* background = Child(root->gameObject(), "Background");
    Stretch(background);
    // The side pictures first: what stands on the centre picture (the items, the wide overlays
    // among them) draws over them too.
    RectTransform* left = Centered(background->gameObject(), "LeftSide", {0, 0});
    // The left picture is held by its right edge and the right one by its left edge, so each grows
    // outwards, away from the centre, once it is given a size.
    left->SetPivot({1, 0.5f});
    RectTransform* right = Centered(background->gameObject(), "RightSide", {0, 0});
    right->SetPivot({0, 0.5f});
    RectTransform* center = Centered(background->gameObject(), "Center", {100, 100});
    field->_centerImage = ImageOn(center, nullptr);
    field->_leftSideImage = ImageOn(left, nullptr);
    field->_rightSideImage = ImageOn(right, nullptr);
    // Items are laid out in the centre picture's pixels from its lower-left corner.
    RectTransform* itemsRoot = Child(center->gameObject(), "Items");
    // Fills the centre picture, so the items' area follows when that picture is resized from its
    // first 100 by 100.
    Stretch(itemsRoot);
    auto* items = itemsRoot->gameObject()->AddComponent<EventPreparationItemsContainer>();
    // The container gets the field and a way to make items; no item exists until it calls the
    // template.
    items->_field = field;
    items->_itemTemplate = [](GameObject* p) { return BuildItem(p); };
    items->_defaultLightingMaterial = DefaultLightingMaterial();
    return {field, items};
}

// The picture is a child of the item's root, so tweens can scale it without touching the root's
// own rectangle.
EventPreparationItem* EventPreparationUiTemplates::BuildItem(GameObject* parent) {
    RectTransform* root = Child(parent, "PreparationItem");
    auto* item = root->gameObject()->AddComponent<EventPreparationItem>();
    item->_rectTransform = root;
    RectTransform* picture = Child(root->gameObject(), "Image");
    // Centred, so the grow and shrink tweens scale the picture about its middle.
    picture->SetAnchorMin({0.5f, 0.5f});
    picture->SetAnchorMax({0.5f, 0.5f});
    item->_image = ImageOn(picture, nullptr);
    item->_imageRectTransform = picture;
    return item;
}

// `size` is the side of both the root and the box inside it. The component that shows the box and
// the one that animates it both sit on the root.
events_core::CommonEventsGiftBox* EventPreparationUiTemplates::BuildGiftBox(GameObject* parent, float size) {
    RectTransform* giftRoot = Centered(parent, "GiftBox", {size, size});
    auto* giftBox = giftRoot->gameObject()->AddComponent<events_core::CommonEventsGiftBox>();
    RectTransform* box = Centered(giftRoot->gameObject(), "Box", {size, size});
    auto* image = ImageOn(box, events_core::EventsCoreSprites::Gift(), engine::Color::Rgba(220, 60, 70));
    giftBox->_box = box;
    // What the box does when its group is won: the copy that flies onto the square.
    EventPreparationGiftBoxAnimation::RegisterClips();
    auto* animation = giftRoot->gameObject()->AddComponent<EventPreparationGiftBoxAnimation>();
    animation->_rectTransform = giftRoot;
    // The graphics the animation works on; the box has a single image.
    animation->_graphics = {image};
    animation->_animation = giftRoot->gameObject()->AddComponent<engine::ClipPlayer>();
    // Builds a complete second box of the same size, with its own animation and its own template.
    // This does not recurse without end, because the lambda runs only when a copy is asked for.
    // `size` is captured by copy since it outlives this call.
    animation->_copyTemplate = [size](GameObject* at) {
        auto* copy = BuildGiftBox(at, size);
        return copy ? copy->gameObject()->GetComponent<EventPreparationGiftBoxAnimation>() : nullptr;
    };
    return giftBox;
}

// Everything is sized from `width` and `height`, so the item scales as a whole; only the dots keep
// a fixed size. Parts are created from back to front: state backdrops, ring, gift box, number.
EventPreparationLevelItem* EventPreparationUiTemplates::BuildLevelItem(GameObject* parent, float width, float height) {
    RectTransform* root = Child(parent, "PreparationLevelItem");
    // Held by the middle of its left edge, so its x position is simply where the item begins along
    // the strip.
    root->SetAnchorMin({0, 0.5f});
    root->SetAnchorMax({0, 0.5f});
    root->SetPivot({0, 0.5f});
    root->SetSizeDelta({width, height});
    auto* item = root->gameObject()->AddComponent<EventPreparationLevelItem>();
    auto* themed = root->gameObject()->AddComponent<events_core::CommonEventsThemedColorList>();
    item->_commonEventsThemedColorList = themed;
    // The backdrop's diameter follows the shorter side. An item 168.3 wide and 187 high, as a
    // panel of height 220 makes it, gets about 104, and its ring 1.2 times that, about 125.
    const float d = std::min(width, height) * 0.62f;
    // The ring sits a little above the middle, which leaves room for the number below.
    const Vector2 ringAt{0, height * 0.08f};

    // State backdrops under everything else.
    auto* completed =
        ImageOn(Centered(root->gameObject(), "Completed", {d, d}, ringAt),
                engine::SpriteFactory::Circle(128, engine::Color::White()), engine::Color::Rgba(94, 170, 92));
    // Slightly larger than the completed and locked circles, so the current level stands out.
    auto* current =
        ImageOn(Centered(root->gameObject(), "Current", {d * 1.12f, d * 1.12f}, ringAt),
                engine::SpriteFactory::Circle(128, engine::Color::White()), engine::Color::Rgba(255, 214, 102));
    auto* locked =
        ImageOn(Centered(root->gameObject(), "Locked", {d, d}, ringAt),
                engine::SpriteFactory::Circle(128, engine::Color::White()), engine::Color::Rgba(150, 150, 160));
    // Created after the completed circle, so the star is drawn over it when both show. It has no
    // theme entry and keeps its own colour.
    auto* last = ImageOn(Centered(root->gameObject(), "CompletedLast", {d * 1.12f, d * 1.12f}, ringAt),
                         events_core::EventsCoreSprites::Star(), engine::Color::Rgba(255, 190, 60));
    Theme(themed, completed, "um_event_preparation_level_completed");
    Theme(themed, current, "um_event_preparation_level_current");
    Theme(themed, locked, "um_event_preparation_level_locked");
    // Lists which graphics belong to each state. The last completed level uses two, the star and
    // the ordinary completed circle behind it. A new backdrop has to be entered here, or no state
    // will refer to it.
    item->_statesData = {{State::Completed, {completed}},
                         {State::Current, {current}},
                         {State::Locked, {locked}},
                         {State::CompletedLast, {last, completed}}};

    // The ring: a background circle line and its filled part, with the start and end dots.
    RectTransform* ringRoot = Centered(root->gameObject(), "Ring", {d * 1.2f, d * 1.2f}, ringAt);
    auto* ring = ringRoot->gameObject()->AddComponent<RadialProgressBar>();
    // One sprite serves both the faint full circle and the filled part, so the two lines cover
    // each other exactly.
    auto ringSprite = engine::SpriteFactory::Ring(160, 14, engine::Color::White());
    ring->_background = ImageOn(Centered(ringRoot->gameObject(), "Back", {d * 1.2f, d * 1.2f}), ringSprite,
                                engine::Color::Rgba(255, 255, 255, 90));
    auto* fill = ImageOn(Centered(ringRoot->gameObject(), "Fill", {d * 1.2f, d * 1.2f}), ringSprite,
                         engine::Color::Rgba(255, 120, 60));
    // The fill starts at the top and runs clockwise, so an amount of 0.25 reaches from twelve to
    // three o'clock. It begins at 0, an empty ring.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::kRadialTop);
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0);
    ring->_loadingBar = fill;
    for (const char* name : {"DotStatic", "DotDynamic"}) {
        // A dot on the ring's top edge (its angle 0), turned about the ring's centre by its pivot
        // object.
        RectTransform* pivot = Centered(ringRoot->gameObject(), name, {d * 1.2f, d * 1.2f});
        // The ring's radius is 0.6 of `d`, and 7 moves the dot inwards onto the line. For `d` of
        // about 104.3 the dot stands 55.6 above the centre.
        auto* dot =
            ImageOn(Centered(pivot->gameObject(), "Dot", {18, 18}, {0, d * 0.6f - 7}),
                    engine::SpriteFactory::Circle(32, engine::Color::White()), engine::Color::Rgba(255, 120, 60));
        (void)dot;
        // The progress bar is given this clear image on the pivot and not the dot's own. Turning
        // it moves the dot, while a colour set on it would not reach the dot.
        auto* holder = pivot->gameObject()->AddComponent<engine::Image>();
        holder->SetColor(engine::Color::Clear());
        holder->SetRaycastTarget(false);
        (std::string(name) == "DotStatic" ? ring->_dotStatic : ring->_dotDynamic) = holder;
    }
    // Only the filled part follows the theme; the circle behind it and the dots keep the colours
    // given above.
    Theme(themed, fill, "um_event_preparation_level_ring");

    // The gift box above the ring.
    auto* giftBox = BuildGiftBox(root->gameObject(), d * 0.55f);
    // BuildGiftBox leaves the box in the item's middle. This moves it up and to the right of the
    // ring's centre by 0.38 of `d` each way, over the ring's upper right part.
    engine::RectTransform::Of(giftBox->transform())->SetAnchoredPosition({d * 0.38f, ringAt.y + d * 0.38f});
    item->_giftBox = giftBox;

    // The number under the ring.
    RectTransform* numberRoot = Centered(root->gameObject(), "Number", {width, height * 0.2f}, {0, -height * 0.38f});
    auto* number = numberRoot->gameObject()->AddComponent<engine::Label>();
    number->SetFont(engine::Font::Default());
    number->SetFontSize(height * 0.13f);
    number->SetFontStyle(engine::kFontBold);
    number->SetAlignment(engine::TextAlignment::Center);
    number->SetRaycastTarget(false);
    number->SetColor(engine::Color::Rgba(122, 46, 18));
    // The screen mirrors itself for right-to-left languages; the number turns back to read.
    numberRoot->gameObject()->AddComponent<localization::LocalizedLabelFont>()->NeedArabicScaleInverse = true;
    Theme(themed, number, "um_event_preparation_title");
    item->_number = number;
    item->_radialProgressBar = ring;
    return item;
}

// Sets up a horizontal scroller along the parent's bottom edge. The layers are the panel, a
// viewport that cuts off what sticks out, the content that moves, and the strip on it. Level items
// are not built here; the panel receives the means to make them.
EventPreparationLevelsPanel* EventPreparationUiTemplates::BuildLevelsPanel(GameObject* parent, float height) {
    RectTransform* root = Child(parent, "PreparationLevelsPanel");
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 0});
    root->SetPivot({0.5f, 0});
    root->SetSizeDelta({0, height});
    auto* panel = root->gameObject()->AddComponent<EventPreparationLevelsPanel>();
    panel->CanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* scroll = root->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Clamped stops the scroll at the first and last level instead of letting it swing past them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    RectTransform* viewport = Child(root->gameObject(), "Viewport");
    Stretch(viewport);
    // The mask cuts its children to the graphic on the same object, so the image below is needed
    // although it is not meant to be seen. Its alpha is 1 of 255.
    viewport->gameObject()->AddComponent<engine::Mask>();
    ImageOn(viewport, nullptr, engine::Color::Rgba(255, 255, 255, 1));
    RectTransform* content = Child(viewport->gameObject(), "Content");
    // The content hangs on the viewport's left edge at full height with no width. Its width has to
    // be set to cover the levels before there is anything to scroll.
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    RectTransform* strip = Child(content->gameObject(), "Strip");
    // Anchored to both ends of the content, so the strip grows with it.
    strip->SetAnchorMin({0, 0.5f});
    strip->SetAnchorMax({1, 0.5f});
    // The closing factor equals 1, so the strip lies 0.08 of the panel's height above the middle,
    // 17.6 for a height of 220.
    strip->SetAnchoredPosition({0, height * 0.08f * 220 / 220});
    ImageOn(strip, nullptr, engine::Color::Rgba(190, 120, 80, 200));
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    panel->ScrollRect = scroll;
    panel->_viewportTransform = viewport;
    panel->_contentTransform = content;
    panel->_strip = strip;
    // A panel of height 220 gives items 187 high and 168.3 wide.
    const float itemHeight = height * 0.85f, itemWidth = itemHeight * 0.9f;
    // Must be the width the template below really builds, as the panel learns it only from this
    // field. Both use `itemWidth` for that reason.
    panel->_templateWidth = itemWidth;
    panel->_template = [itemWidth, itemHeight](GameObject* p) { return BuildLevelItem(p, itemWidth, itemHeight); };
    return panel;
}

// Each kind gets one root with one or two particle systems under it, and the component holds them
// in a list. The "new" kinds share a case with the plain ones and differ in a single number. A
// system added to a case must also go into its list, or the component will not know of it.
EventPreparationComplexParticleSystem* EventPreparationUiTemplates::BuildEffect(GameObject* parent,
                                                                                EventPreparationEffectKind kind) {
    using Kind = EventPreparationEffectKind;
    // Indexed by the kind's value, so the names must stand in the order of the enumeration.
    static constexpr const char* kNames[] = {"GiftBoxEffect",  "NewGiftBoxEffect",  "ItemEffect", "NewItemEffect",
                                             "LightingEffect", "NewLightingEffect", "TrailEffect"};
    RectTransform* root = Child(parent, kNames[static_cast<int>(kind)]);
    auto* effect = root->gameObject()->AddComponent<EventPreparationComplexParticleSystem>();
    const engine::Color gold = engine::Color::Rgba(255, 214, 120), white = engine::Color::Rgba(255, 250, 235);
    // Makes a system fire once: with no steady rate, all `count` particles leave at time 0 from a
    // small circle, and the effect is over when they have lived for `life` seconds.
    auto burst = [&](engine::ParticleSystem* s, int count, float speed, float life) {
        s->SetLoop(false);
        s->SetDuration(0.3f);
        s->SetRateOverTime(0);
        s->SetBursts({{0, count}});
        s->SetStartSpeed(speed);
        s->SetStartLifetime(life);
        s->SetShapeType(engine::ParticleSystem::ShapeType::Circle);
        s->SetShapeRadius(0.3f);
    };
    switch (kind) {
        case Kind::GiftBox:
        case Kind::NewGiftBox: {
            auto* sparks = System(root->gameObject(), "Sparks", gold, 0);
            // The plain box throws 30 sparks and the new one 40; the glow is the same for both.
            burst(sparks, kind == Kind::GiftBox ? 30 : 40, 4, 0.8f);
            sparks->SetStartSize(0.25f);
            sparks->SetGravityModifier(0.2f);
            // A few large, slow particles with sorting order 1, drawn over the sparks at 0.
            auto* glow = System(root->gameObject(), "Glow", white, 1);
            burst(glow, 6, 1, 0.5f);
            glow->SetStartSize(0.8f);
            effect->_particleSystems = {sparks, glow};
            break;
        }
        case Kind::Item:
        case Kind::NewItem: {
            auto* sparks = System(root->gameObject(), "Sparks", white, 0);
            sparks->SetLoop(false);
            sparks->SetDuration(0.6f);
            sparks->SetStartSpeed(0.4f);
            sparks->SetStartLifetime(0.7f);
            // Here the two kinds differ in the size of the sparks and not in their number.
            sparks->SetStartSize(kind == Kind::Item ? 0.12f : 0.16f);
            // The emitter takes the item's picture (SetShape) when it is handed out.
            sparks->SetShapeType(engine::ParticleSystem::ShapeType::Sprite);
            effect->_particleSystems = {sparks};
            break;
        }
        case Kind::Lighting:
        case Kind::NewLighting: {
            auto* motes = System(root->gameObject(), "Motes", gold, 0);
            motes->SetLoop(false);
            motes->SetDuration(1);
            // Emission lasts one second, so about 30 motes appear, or 45 for the new kind. The
            // last ones fade 1.2 seconds later.
            motes->SetRateOverTime(kind == Kind::Lighting ? 30 : 45);
            motes->SetStartSpeed(0.6f);
            motes->SetStartLifetime(1.2f);
            motes->SetStartSize(0.14f);
            motes->SetShapeType(engine::ParticleSystem::ShapeType::Rectangle);
            motes->SetShapeSize({8, 12});
            effect->_particleSystems = {motes};
            break;
        }
        case Kind::Trail: {
            auto* trail = System(root->gameObject(), "Trail", gold, 0);
            // Particles come from movement alone, 12 for each unit travelled, so a trail at rest
            // emits nothing. Looping is not turned off as in the other kinds, because the length
            // of the flight is not known here.
            trail->SetRateOverTime(0);
            trail->SetRateOverDistance(12);
            trail->SetStartSpeed(0.1f);
            trail->SetStartLifetime(0.5f);
            trail->SetStartSize(0.2f);
            // Left behind as the trail flies, so it draws its path.
            trail->SetSimulationSpace(engine::ParticleSystem::SimulationSpace::World);
            effect->_particleSystems = {trail};
            break;
        }
    }
    return effect;
}

// Builds one effect of every kind at once under a root that fills the parent.
EventPreparationParticleSystemsContainer* EventPreparationUiTemplates::BuildParticleSystemsContainer(
    GameObject* parent) {
    using Kind = EventPreparationEffectKind;
    RectTransform* root = Child(parent, "PreparationEffects");
    Stretch(root);
    auto* container = root->gameObject()->AddComponent<EventPreparationParticleSystemsContainer>();
    GameObject* at = root->gameObject();
    container->_giftBoxParticleSystem = BuildEffect(at, Kind::GiftBox);
    container->_newGiftBoxParticleSystem = BuildEffect(at, Kind::NewGiftBox);
    container->_lightingParticleSystem = BuildEffect(at, Kind::Lighting);
    container->_newLightingParticleSystem = BuildEffect(at, Kind::NewLighting);
    container->_itemParticleSystem = BuildEffect(at, Kind::Item);
    container->_newItemParticleSystem = BuildEffect(at, Kind::NewItem);
    container->_trailParticleSystem = BuildEffect(at, Kind::Trail);
    // Item, new item and trail effects can also be made on demand, so that several may run at the
    // same time. The gift box and lighting kinds have only the one built above.
    container->_itemParticleSystemTemplate = [](GameObject* p) { return BuildEffect(p, Kind::Item); };
    container->_newItemParticleSystemTemplate = [](GameObject* p) { return BuildEffect(p, Kind::NewItem); };
    container->_trailParticleSystemTemplate = [](GameObject* p) { return BuildEffect(p, Kind::Trail); };
    return container;
}

// Makes a new material on each call, so changing one item's colours leaves the others alone. Apart
// from the name, it differs from DefaultLightingMaterial only in the alpha of the second colour, 1
// here and 0 there.
std::shared_ptr<engine::Material> EventPreparationUiTemplates::SelectedItemMaterial() {
    auto material = std::make_shared<engine::Material>("PreparationSelectedItem",
                                                       engine::Shader::Find(engine::Shader::kMultiplyThenOverlay));
    material->SetColor(engine::Shader::kColor1, engine::Color::Clear());
    material->SetColor(engine::Shader::kColor2, {0.5f, 0.5f, 0.5f, 1});
    material->SetColor(engine::Shader::kColor3, engine::Color::Clear());
    return material;
}

// BuildField calls this once and gives the result to the items container, so items that use the
// default share one material.
std::shared_ptr<engine::Material> EventPreparationUiTemplates::DefaultLightingMaterial() {
    auto material = std::make_shared<engine::Material>("PreparationLighting",
                                                       engine::Shader::Find(engine::Shader::kMultiplyThenOverlay));
    material->SetColor(engine::Shader::kColor1, engine::Color::Clear());
    material->SetColor(engine::Shader::kColor2, {0.5f, 0.5f, 0.5f, 0});
    material->SetColor(engine::Shader::kColor3, engine::Color::Clear());
    return material;
}

}  // namespace event_preparation
