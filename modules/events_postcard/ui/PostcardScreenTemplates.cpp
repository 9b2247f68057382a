/*
 * Builds in code the object trees of the event's cards, cells, progress rings and confetti, plus
 * the screen's card row and play button. RegisterBuilders hands four builders to engine::Resources
 * by name, while BuildViewer and BuildPlayButton are called directly with a parent. A builder
 * creates the objects, adds components and writes the parts into the fields of the main component,
 * which then works only through those references. White sprites come from one shared cache and get
 * their colour from the Image. Parts the event theme may recolour are also added to the
 * PostcardThemedColorList on the same root.
 */
#include "modules/events_postcard/ui/PostcardScreenTemplates.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_postcard/ui/PostcardLevelProgressBar.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardMultiTextButton.hpp"
#include "modules/events_postcard/ui/PostcardParticleMaker.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/events_postcard/ui/PostcardStageCounter.hpp"
#include "modules/events_postcard/ui/PostcardStageView.hpp"
#include "modules/events_postcard/ui/PostcardThemedColorList.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace events_postcard {
namespace {

using T = PostcardScreenTemplates;
using namespace uielements::template_parts;

// Text a little larger on a tablet, where the cards are.
float TextScale() { return core::ScreenUtils::IsTablet() ? 1.25f : 1.0f; }

// A null sprite is allowed: the card picture starts without one, and the dot pivots never get one
// here. Pass sliced for a rounded plate, so that its corners keep their shape when the rectangle
// is larger than the sprite.
engine::Image* Picture(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                       bool sliced = false) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    return image;
}

// The size is given for a phone and scaled here, so 16 becomes 20 on a tablet; callers must not
// scale it themselves. Raycasts are off so that a label lying over a button doesn't take its
// touches.
engine::Label* Text(engine::GameObject* object, float size, engine::Color color) {
    auto* label = object->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size * TextScale());
    label->SetFontStyle(engine::kFontBold);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetEnableWordWrapping(false);
    label->SetRaycastTarget(false);
    label->SetColor(color);
    return label;
}

// The graphic should already have its own colour, because that is what stays when the theme lacks
// the key.
void Themed(PostcardThemedColorList* list, engine::Graphic* graphic, const char* key, bool useAlpha = true) {
    list->Add({engine::Ref<engine::Graphic>(graphic), useAlpha, key});
}

const engine::Color kCardBackground = engine::Color::Rgba(255, 250, 240);
const engine::Color kLocked = engine::Color::Rgba(74, 84, 110);
const engine::Color kLockedIcon = engine::Color::Rgba(196, 204, 222);
// Alpha 220 of 255 leaves the plate about 86% opaque, so a little of the screen behind the counter
// shows through.
const engine::Color kCounterPlate = engine::Color::Rgba(255, 255, 255, 220);
const engine::Color kCounterText = engine::Color::Rgba(58, 46, 92);
const engine::Color kCellBorder = engine::Color::Rgba(255, 255, 255);

// White shapes drawn once and shared by every instance (a card row makes hundreds of cells).
std::shared_ptr<engine::Sprite> Shared(const std::string& key,
                                       const std::function<std::shared_ptr<engine::Sprite>()>& make) {
    // The map holds its own reference to each sprite, so they last until the program ends even
    // when no instance uses them. There is no lock: builders have to run on one thread. A make
    // that returns null is tried again on the next call.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto& sprite = cache[key];
    if (!sprite) sprite = make();
    return sprite;
}
std::shared_ptr<engine::Sprite> RingSprite(int diameter, float thickness) {
    // Every parameter that changes the drawing must be part of the key, or two different shapes
    // would share one sprite. RingSprite(160, 14) is stored as "ring160_14.000000", and the word
    // in front keeps it apart from circles and rounded plates.
    return Shared("ring" + std::to_string(diameter) + "_" + std::to_string(thickness),
                  [=] { return engine::SpriteFactory::Ring(diameter, thickness, engine::Color::White()); });
}
std::shared_ptr<engine::Sprite> CircleSprite(int diameter) {
    return Shared("circle" + std::to_string(diameter),
                  [=] { return engine::SpriteFactory::Circle(diameter, engine::Color::White()); });
}
// Keep the radius below half the side so that a straight middle part is left to stretch: side 64
// with radius 18 leaves 28 pixels, side 32 with radius 14 only 4.
std::shared_ptr<engine::Sprite> RoundedSprite(int side, float radius) {
    return Shared("rounded" + std::to_string(side) + "_" + std::to_string(radius),
                  [=] { return engine::SpriteFactory::RoundedRect(side, side, radius, engine::Color::White()); });
}

// A padlock drawn from a ring and a rounded body.
void Padlock(engine::GameObject* parent, float side, engine::Color color) {
    // All measures are fractions of side. At 72 the shackle spans -5.4 to 34.2 vertically and the
    // body -30.6 to 9, so they overlap and read as one lock. BuildStageView fetches these two
    // objects as children 0 and 1, so keep them as the parent's first direct children.
    engine::GameObject* shackle = Child("Shackle", parent);
    Place(shackle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, side * 0.2f}, {side * 0.55f, side * 0.55f});
    Picture(shackle, RingSprite(64, 10), color);
    engine::GameObject* body = Child("Body", parent);
    Place(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -side * 0.15f}, {side * 0.8f, side * 0.55f});
    Picture(body, RoundedSprite(40, 10), color, true);
}

// ---- card ------------------------------------------------------------------------------------

engine::GameObject* BuildStageView() {
    // The root has two branches: WinRoot with the card itself, and Counter beside it. Both looks
    // of the card, unlocked and locked, are built at once and switched by activating one or the
    // other.
    engine::GameObject* root = engine::GameObject::Create("PostcardStageView");
    Place(root, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 300});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* themed = root->AddComponent<PostcardThemedColorList>();
    auto* view = root->AddComponent<PostcardStageView>();
    view->_canvasGroup = group;

    // Whatever animates this object moves the card's whole face but leaves the counter still,
    // since the counter hangs under the root instead.
    engine::GameObject* win = Child("WinRoot", root);
    view->_winAnimationRoot = Stretch(win);

    engine::GameObject* background = Child("Background", win);
    Stretch(background);
    view->_background = Picture(background, RoundedSprite(64, 18), kCardBackground, true);
    Themed(themed, view->_background.Get(), T::KeyCardBackground);
    // This button gets the touches on the card that no cell takes; the picture and the locked
    // plate above it have raycasts off for that reason. It has no transition, so a press doesn't
    // tint the card background.
    auto* miss = background->AddComponent<engine::Button>();
    miss->SetTransition(engine::Selectable::Transition::None);
    view->_missClickButton = miss;

    engine::GameObject* unlocked = Child("Unlocked", win);
    // The inset of 8 keeps a rim of the card background visible around the picture and the grid.
    Stretch(unlocked, 8);
    view->cardUnlockedObject = unlocked;
    engine::GameObject* picture = Child("Picture", unlocked);
    Stretch(picture);
    view->levelImage = Picture(picture, nullptr, engine::Color::White());
    view->levelImage->SetRaycastTarget(false);
    // The sprite is set later and may not be square; preserving the aspect keeps it from being
    // stretched to the card.
    view->levelImage->SetPreserveAspect(true);
    engine::GameObject* grid = Child("Grid", unlocked);
    view->gridLayoutRectTransform = Stretch(grid);
    // Cells aren't made here. A cell size has to allow for the padding and spacing: a card of 300
    // is 284 wide inside its inset, so three columns would share 284 - 12 - 8 = 264, or 88 each.
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetPadding({6, 6, 6, 6});
    layout->SetSpacing({4, 4});
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    view->gridLayout = layout;

    engine::GameObject* locked = Child("Locked", win);
    Stretch(locked);
    auto* lockedPlate = Picture(locked, RoundedSprite(64, 18), kLocked, true);
    lockedPlate->SetRaycastTarget(false);
    Themed(themed, lockedPlate, T::KeyCardLocked);
    engine::GameObject* lockIcon = Child("LockIcon", locked);
    Place(lockIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
    Padlock(lockIcon, 72, kLockedIcon);
    // Padlock returns nothing, so its parts are found by index. A part added to it later needs
    // adding here too, or it will keep its built-in colour under a theme.
    for (engine::GameObject* part : {lockIcon->GetChild(0), lockIcon->GetChild(1)})
        Themed(themed, part->GetComponent<engine::Image>(), T::KeyCardLockedIcon);
    view->cardLockedObject = locked;
    // A new card starts in its unlocked look, so a locked stage has to be switched over
    // explicitly.
    locked->SetActive(false);

    // The counter sits in the card's header, above the card.
    engine::GameObject* counterRoot = Child("Counter", root);
    // Anchored to the card's top edge by its own bottom edge, the counter takes up the space from
    // 4 to 32 units above the card. The row needs that much headroom.
    Place(counterRoot, {0.5f, 1}, {0.5f, 0}, {0, 4}, {120, 28});
    auto* counterGroup = counterRoot->AddComponent<engine::CanvasGroup>();
    // Touches on the counter pass through to what lies behind it, so a drag can begin there.
    counterGroup->SetBlocksRaycasts(false);
    auto* counter = counterRoot->AddComponent<PostcardStageCounter>();
    counter->_counterCanvasGroup = counterGroup;
    engine::GameObject* panel = Child("Panel", counterRoot);
    Stretch(panel);
    auto* plate = Picture(panel, RoundedSprite(32, 14), kCounterPlate, true);
    Themed(themed, plate, T::KeyCounterPlate);
    engine::GameObject* count = Child("Count", panel);
    Stretch(count);
    counter->levelsCount = Text(count, 16, kCounterText);
    Themed(themed, counter->levelsCount.Get(), T::KeyCounterText);
    counter->levelsCountPanel = panel;
    view->_counter = counter;
    return root;
}

// ---- cell and ring -----------------------------------------------------------------------------

engine::GameObject* BuildLevelProgressBar() {
    engine::GameObject* root = engine::GameObject::Create("PostcardLevelProgressBar");
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto* bar = root->AddComponent<PostcardLevelProgressBar>();
    // Drawn at 160 pixels and shown at 80 units, the 14-pixel band becomes 7 units thick. The dot
    // offset below depends on that figure.
    const auto ring = RingSprite(160, 14);
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    bar->_background = Picture(background, ring, engine::Color::White());
    engine::GameObject* fill = Child("Fill", root);
    Stretch(fill);
    auto* fillImage = Picture(fill, ring, engine::Color::White());
    // The fill lies over an identical background ring and grows clockwise from the top, the same
    // place the dots start from. A quarter fill therefore ends at the right-hand side, where a dot
    // turned a quarter clockwise also sits.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    fillImage->SetFillOrigin(engine::Image::kRadialTop);
    fillImage->SetFillClockwise(true);
    bar->_loadingBar = fillImage;
    // Each dot turns about the ring's centre; at no turn it sits at the top of the ring.
    for (bool dynamicDot : {false, true}) {
        engine::GameObject* pivot = Child(dynamicDot ? "DotDynamic" : "DotStatic", root);
        Stretch(pivot);
        auto* hub = Picture(pivot, nullptr, engine::Color::White());
        hub->SetColor(engine::Color::White());
        engine::GameObject* dot = Child("Dot", pivot);
        // The dot's centre is 3.5 units below the top edge, the middle of the 7-unit band, and
        // 36.5 from the pivot's centre. The bar is given the dot's image, but it is the parent
        // pivot that must be turned: turning the dot itself would only spin a circle in place.
        Place(dot, {0.5f, 1}, {0.5f, 0.5f}, {0, -3.5f}, {8, 8});
        auto* dotImage = Picture(dot, CircleSprite(16), engine::Color::White());
        dotImage->SetRaycastTarget(false);
        // The hub is only what turns; the dot child is what shows.
        hub->SetColor(engine::Color::Clear());
        // A clear image can still catch touches, and this one covers the whole ring.
        hub->SetRaycastTarget(false);
        (dynamicDot ? bar->_dotDynamic : bar->_dotStatic) = dotImage;
    }
    // The ring is meant to lie over a cell, so none of its images may take the touch from the
    // cell's button.
    for (engine::Image* image : {bar->_background.Get(), fillImage}) image->SetRaycastTarget(false);
    return root;
}

// The root carries only the touch area and the logic; everything visible is under All, so the look
// can be hidden or scaled without changing the area that takes the tap.
engine::GameObject* BuildLevelView() {
    engine::GameObject* root = engine::GameObject::Create("PostcardLevelView");
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // The button needs a graphic to be hit. This invisible one makes the full 80 by 80 square
    // respond, including the corners outside the round cell.
    auto* hit = root->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    button->SetTransition(engine::Selectable::Transition::None);
    auto* view = root->AddComponent<PostcardLevelView>();
    view->_button = button;
    // The deleter does nothing because the default settings object isn't owned by the view. A
    // plain shared_ptr would try to delete it when the last cell goes away.
    view->_viewSettings = std::shared_ptr<const PostcardLevelViewSettings>(&PostcardLevelViewSettings::Default(),
                                                                           [](const PostcardLevelViewSettings*) {});
    // Only the name is kept, so the ring's builder must be registered before a cell asks for it.
    view->_progressBarTemplate = T::LevelProgressBar;

    engine::GameObject* all = Child("All", root);
    Place(all, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    view->_levelAllObject = all;
    engine::GameObject* ringParent = Child("Progress", all);
    view->_progressBarParent = Stretch(ringParent);
    engine::GameObject* background = Child("Background", all);
    // The insets fit the layers together in an 80-unit cell. The progress band ends at radius 33,
    // the border runs from 32 in to 29.5, and this disc has radius 31, so its edge is hidden
    // beneath the border.
    Stretch(background, 9);
    view->_backgroundImage = Picture(background, CircleSprite(128), engine::Color::White());
    view->_backgroundImage->SetRaycastTarget(false);
    engine::GameObject* icon = Child("Icon", all);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    view->_icon = Picture(icon, CircleSprite(64), engine::Color::White());
    view->_icon->SetRaycastTarget(false);
    engine::GameObject* border = Child("Border", all);
    Stretch(border, 8);
    auto* borderImage = Picture(border, RingSprite(128, 5), kCellBorder);
    borderImage->SetRaycastTarget(false);
    view->_border = border;
    return root;
}

// ---- celebration -------------------------------------------------------------------------------

engine::GameObject* BuildParticleMaker() {
    // The confetti has a camera of its own, and both sit under CameraRoot, so one switch turns the
    // whole effect on or off.
    engine::GameObject* root = engine::GameObject::Create("PostcardParticleMaker");
    auto* maker = root->AddComponent<PostcardParticleMaker>();
    engine::GameObject* cameraRoot = engine::GameObject::Create("CameraRoot", root);
    auto* camera = cameraRoot->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    // Zero alpha keeps the area around the confetti transparent.
    camera->SetBackgroundColor(engine::Color::Rgba(255, 255, 255, 0));
    camera->transform()->SetLocalPosition({0, 0, -10});
    maker->_targetCamera = camera;
    maker->_targetCameraRoot = cameraRoot;

    // Confetti in the game's colours: one burst per colour, thrown up and out, falling back.
    const engine::Color colours[] = {engine::Color::Rgba(255, 196, 64), engine::Color::Rgba(244, 96, 120),
                                     engine::Color::Rgba(84, 170, 255), engine::Color::Rgba(120, 214, 140),
                                     engine::Color::Rgba(190, 130, 255)};
    // Null only during the first pass, which is how the loop picks the parent and position. The
    // index then gives the five colours speeds of 4.2, 5.1, 6.0, 6.9 and 7.8.
    engine::ParticleSystem* main = nullptr;
    int index = 0;
    for (const engine::Color& colour : colours) {
        // The other colours hang under the first, so playing it plays them all.
        engine::GameObject* burst =
            engine::GameObject::Create("Confetti" + std::to_string(index), main ? main->gameObject() : cameraRoot);
        // The first burst is a child of the camera's object, which stands at z -10, so z 10 brings
        // it back to depth 0 in front of the camera. The rest share its position exactly.
        burst->transform()->SetLocalPosition(main ? engine::Vector3{0, 0, 0} : engine::Vector3{0, -0.5f, 10});
        auto* system = burst->AddComponent<engine::ParticleSystem>();
        system->SetLoop(false);
        system->SetDuration(1.0f);
        system->SetStartLifetime(1.6f);
        // Each colour flies at its own speed, so the burst fills out instead of making one ring.
        system->SetStartSpeed(4.2f + 0.9f * static_cast<float>(index));
        system->SetStartSize(0.22f);
        system->SetStartColor(colour);
        system->SetGravityModifier(0.9f);
        // Nothing is emitted continuously; the bursts give 28 + 12 = 40 pieces per colour, 200 in
        // all. The last ones start at 0.15 s and live 1.6 s, so the effect is over after about
        // 1.75 s.
        system->SetRateOverTime(0);
        system->SetBursts({{0, 28}, {0.15f, 12}});
        system->SetShapeType(engine::ParticleSystem::ShapeType::Circle);
        system->SetShapeRadius(0.6f);
        // Fixed seeds make the burst look the same each time, and a different one per colour keeps
        // the colours from flying in the same pattern.
        system->SetRandomSeed(1000u + static_cast<std::uint32_t>(index));
        if (!main) main = system;
        ++index;
    }
    maker->_particleSystem = main;
    // Left inactive so that the camera doesn't render until a celebration needs it. The maker is
    // on the root, outside the part switched off.
    cameraRoot->SetActive(false);
    return root;
}

}  // namespace

// Call this before anything instantiates a piece by name.
void PostcardScreenTemplates::RegisterBuilders() {
    engine::Resources::RegisterTemplate(StageView, &BuildStageView);
    engine::Resources::RegisterTemplate(LevelView, &BuildLevelView);
    engine::Resources::RegisterTemplate(LevelProgressBar, &BuildLevelProgressBar);
    engine::Resources::RegisterTemplate(ParticleMaker, &BuildParticleMaker);
}

PostcardViewer* PostcardScreenTemplates::BuildViewer(engine::GameObject* parent) {
    engine::GameObject* root = Child("Cards", parent);
    Stretch(root);
    engine::GameObject* viewport = Child("Viewport", root);
    // Place gives both anchors the same point, so the upper one is moved afterwards. The result is
    // a strip 300 wide whose height of 0 means as tall as the parent.
    Place(viewport, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {300, 0});
    Rect(viewport)->SetAnchorMax({0.5f, 1});
    // The whole band takes the finger, not only the centred card.
    auto* hit = root->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    engine::GameObject* content = Child("Content", viewport);
    // With its anchor and pivot on the left edge, the row grows to the right when it is widened
    // and the first card stays put.
    auto* contentRect = Span(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0});
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(Rect(viewport));
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Without inertia or limits the row stays exactly where the finger leaves it, even past the
    // ends. Settling on a card is up to the code that moves the content.
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    // The listener must be on the object with the touch image and the scroll view, since that is
    // where the drag arrives.
    auto* drag = root->AddComponent<uielements::DragListener>();
    auto* viewer = root->AddComponent<PostcardViewer>();
    viewer->_contentParent = contentRect;
    viewer->_scrollRect = scroll;
    viewer->dragListener = drag;
    return viewer;
}

// The keys are only stored here; the label has no text until a state is chosen.
PostcardPlayButton* PostcardScreenTemplates::BuildPlayButton(engine::GameObject* parent, const std::string& keyGoNext,
                                                             const std::string& keyCurrent,
                                                             const std::string& keyGoBack) {
    engine::GameObject* root = Child("PlayButton", parent);
    Place(root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {240, 50});
    // The plate is also the touch area, so its raycasts stay on. Unlike the cards and cells, this
    // button keeps its default press transition.
    auto* plate = Picture(root, RoundedSprite(64, 22), engine::Color::Rgba(86, 196, 92), true);
    auto* themed = root->AddComponent<PostcardThemedColorList>();
    Themed(themed, plate, T::KeyPlayButton);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    engine::GameObject* text = Child("Text", root);
    Stretch(text);
    auto* labels = text->AddComponent<PostcardMultiTextButtonThreeStates>();
    labels->_text = Text(text, 20, engine::Color::White());
    Themed(themed, labels->_text.Get(), T::KeyPlayButtonText);
    labels->_keyGoNext = keyGoNext;
    labels->_keyCurrent = keyCurrent;
    labels->_keyGoBack = keyGoBack;
    auto* play = root->AddComponent<PostcardPlayButton>();
    play->_button = button;
    play->_localizedButton = labels;
    return play;
}

}  // namespace events_postcard
