/*
 * Builds the tutorials' interface objects in code and registers each builder under its template
 * name. The builders share one scheme: make a root, switch it off, add children and components,
 * fill in the component's references and switch the root on, except for the screen locker, which
 * stays off. Small helpers supply the sorting layer, the rounded images and the phone or tablet
 * sizes. The view's builder instantiates the screen locker by name and hands the view just the
 * names of the other shared elements, so those are made later. `Register` must therefore have run
 * before a view is instantiated.
 */
#include "game/Game/Tutorial/TutorialTemplates.hpp"

#include <memory>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "game/Game/Tutorial/Elements/TutorialCombinationHighlight.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"

namespace game {

namespace {

// Each element draws on its own tutorial layer above the game screen.
void OnLayer(engine::GameObject* object, SortingElement element, bool takesTouches) {
    // The canvas overrides sorting so that the element is ordered by its own layer instead of its
    // place in the parent's canvas. A raycaster is added on request, and only the screen locker
    // asks for one; the other elements are there to be seen, not touched.
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    if (takesTouches) object->AddComponent<engine::GraphicRaycaster>();
    object->AddComponent<CanvasSortingComponent>(element);
}

// Makes an image that can be resized without distorting its rounded corners. The generated texture
// is wrapped in a second sprite whose slice margins cover radius plus border on every side. With
// size 64, radius 12 and border 6 the margins are 18, which leaves a middle of 28 to stretch. A
// margin smaller than that sum would pull part of the curve into the stretched area.
engine::Image* SlicedImage(engine::GameObject* object, int size, float radius, engine::Color fill,
                           float borderWidth = 0, engine::Color border = engine::Color::Clear()) {
    auto* image = object->AddComponent<engine::Image>();
    auto sprite = engine::SpriteFactory::RoundedRect(size, size, radius, fill, borderWidth, border);
    const float slice = radius + borderWidth;
    image->SetSprite(engine::Sprite::Create(sprite->texture(), 100, {slice, slice, slice, slice}));
    image->SetType(engine::Image::Type::Sliced);
    // Decoration must not catch touches meant for what lies under it.
    image->SetRaycastTarget(false);
    return image;
}

// For a sprite shown whole, without slicing; like the sliced kind it ignores touches.
engine::Image* SpriteImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// Sizes that differ between phone and tablet. `MetricsFor` fills them by position, so a field
// added or moved here must be added or moved in both of its lists too.
struct Metrics {
    float pointerWidth;
    float tooltipFont;
    float tooltipWidth;
    float tooltipLift;
    float labelFont;
};

Metrics MetricsFor(bool tablet) {
    // Tablets show the column narrower on a taller canvas: larger type, wider bubbles.
    return tablet ? Metrics{150, 40, 700, 20, 56} : Metrics{128, 40, 640, 16, 52};
}

// A pointing hand: a fingertip ring over a rounded palm with a raised finger; the fingertip is at
// the rectangle's top-left corner, where the pointer stands.
engine::GameObject* BuildPointer(bool tablet) {
    const Metrics m = MetricsFor(tablet);
    auto* root = GameUiKit::Child(tablet ? TutorialTemplates::PointerTablet : TutorialTemplates::PointerPhone, nullptr);
    // The root stays off until the controller's references are set below, so nothing that runs on
    // activation meets an unset one.
    root->SetActive(false);
    auto* rect = GameUiKit::Rect(root);
    rect->SetSizeDelta({50, 50});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The hand lies over the tiles and cells it points at, so touches have to pass through it.
    group->SetBlocksRaycasts(false);
    OnLayer(root, SortingElement::TutorialElements, false);

    auto* visual = GameUiKit::Child("Visual", root);
    auto* visualRect = GameUiKit::Rect(visual);
    // The visual hangs from the root's top-left corner by its own point (0.2, 0.95), which is the
    // fingertip. On a phone it is 128 by 166.4, so it reaches 25.6 to the left of that corner and
    // 8.32 above it, and the rest lies to the right and below. Changing this pivot moves the
    // fingertip off the pointed spot unless the ring and finger anchors change with it.
    visualRect->SetAnchorMin({0, 1});
    visualRect->SetAnchorMax({0, 1});
    visualRect->SetPivot({0.2f, 0.95f});
    visualRect->SetSizeDelta({m.pointerWidth, m.pointerWidth * 1.3f});
    visualRect->SetAnchoredPosition({0, 0});

    // An extra level between the visual and the drawn parts. The controller receives both
    // rectangles, so it can transform the parts as a group without disturbing the visual's own
    // placement.
    auto* mirror = GameUiKit::Child("Mirror", visual);
    GameUiKit::Stretch(mirror);

    const float w = m.pointerWidth;
    auto* ring = GameUiKit::Child("Tap", mirror);
    auto* ringRect = GameUiKit::Rect(ring);
    // Same fractions as the visual's pivot, which ties the ring to the fingertip whatever the
    // pointer's width. It is created before the finger and the palm and so is drawn beneath them.
    ringRect->SetAnchorMin({0.2f, 0.95f});
    ringRect->SetAnchorMax({0.2f, 0.95f});
    ringRect->SetSizeDelta({w * 0.55f, w * 0.55f});
    GameUiKit::Themed(SpriteImage(ring, engine::SpriteFactory::Ring(96, 10, engine::Color::White())),
                      "game_tutorial_pointer_ring");

    auto* finger = GameUiKit::Child("Finger", mirror);
    auto* fingerRect = GameUiKit::Rect(finger);
    fingerRect->SetAnchorMin({0.2f, 0.95f});
    fingerRect->SetAnchorMax({0.2f, 0.95f});
    // The pivot sits a tenth below the finger's top, so the rounded end reaches slightly past the
    // pointed spot. On a phone the finger is 33.28 by 89.6, with 8.96 of its height above the
    // spot.
    fingerRect->SetPivot({0.5f, 0.9f});
    fingerRect->SetSizeDelta({w * 0.26f, w * 0.7f});
    GameUiKit::Themed(SlicedImage(finger, 64, 30, engine::Color::White(), 4, engine::Color::Black()),
                      "game_tutorial_pointer");

    auto* palm = GameUiKit::Child("Palm", mirror);
    auto* palmRect = GameUiKit::Rect(palm);
    // Anchored to the whole bottom edge, so the width is the parent's plus a negative delta. On a
    // phone that is 128 - 12.8 = 115.2, and the shift of 6.4 makes it span from 12.8 to 128, flush
    // with the right side. Its height of 96 reaches up over the finger's lower end, and as the
    // later sibling it covers the joint.
    palmRect->SetAnchorMin({0, 0});
    palmRect->SetAnchorMax({1, 0});
    palmRect->SetPivot({0.5f, 0});
    palmRect->SetSizeDelta({-w * 0.1f, w * 0.75f});
    palmRect->SetAnchoredPosition({w * 0.05f, 0});
    GameUiKit::Themed(SlicedImage(palm, 96, 40, engine::Color::White(), 4, engine::Color::Black()),
                      "game_tutorial_pointer");

    // The controller works only through these four references, so a change to the hierarchy above
    // must keep them pointing at the same levels.
    auto* pointer = root->AddComponent<TutorialPointerController>();
    pointer->_canvasGroup = group;
    pointer->_rectTransform = rect;
    pointer->_visualRectTransform = visualRect;
    pointer->_mirrorRectTransform = engine::RectTransform::Of(mirror->transform());
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildTooltip(bool tablet) {
    const Metrics m = MetricsFor(tablet);
    auto* root = GameUiKit::Child(tablet ? TutorialTemplates::TooltipTablet : TutorialTemplates::TooltipPhone, nullptr);
    root->SetActive(false);
    auto* rect = GameUiKit::Rect(root);
    rect->SetSizeDelta({100, 100});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // Starts invisible, because the object itself is switched on at the end of this builder.
    group->SetAlpha(0);
    OnLayer(root, SortingElement::TutorialElements, false);

    // The content stands on the target's top edge; the bubble grows upward from it.
    auto* content = GameUiKit::Child("Content", root);
    auto* contentRect = GameUiKit::Rect(content);
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    contentRect->SetPivot({0.5f, 0});
    // A content of zero size acts as a single point, so the bubble's position doesn't depend on
    // any content width.
    contentRect->SetSizeDelta({0, 0});

    auto* bubble = GameUiKit::Child("Bubble", content);
    auto* bubbleRect = GameUiKit::Rect(bubble);
    bubbleRect->SetAnchorMin({0.5f, 0});
    bubbleRect->SetAnchorMax({0.5f, 0});
    bubbleRect->SetPivot({0.5f, 0});
    bubbleRect->SetSizeDelta({m.tooltipWidth, 120});
    GameUiKit::Themed(SlicedImage(bubble, 96, 32, engine::Color::White()), "game_tutorial_tooltip_background");

    auto* text = GameUiKit::Child("Text", bubble);
    // Insets the text by 32 on the left and right. A phone bubble of 640 leaves 576 for a line,
    // and longer text wraps.
    GameUiKit::Stretch(text)->SetOffsetMin({32, 0});
    GameUiKit::Rect(text)->SetOffsetMax({-32, 0});
    auto* label =
        GameUiKit::MakeLabel(text, m.tooltipFont, true, engine::TextAlignment::Center, "game_tutorial_tooltip_text");
    label->SetEnableWordWrapping(true);

    auto* tooltip = root->AddComponent<TutorialTooltip>();
    tooltip->_label = label;
    tooltip->_contentRectTransform = contentRect;
    tooltip->_bubbleRectTransform = bubbleRect;
    tooltip->_canvasGroup = group;
    const float lift = m.tooltipLift;
    const float w = m.tooltipWidth;
    // One entry per tooltip type, pairing it with its text key, bubble width and lift. On a phone
    // the usual entry is 640 wide with a lift of 16, while the hint button's is 512 wide with a
    // lift of 76; on a tablet those are 700 and 20 against 560 and 80. A new tooltip type needs an
    // entry here to have a text and a size.
    tooltip->_states = {
        {TutorialTooltipType::GameplayStep1, "game_screen_tutorial_tooltip_1", w, {0, lift}, 0},
        {TutorialTooltipType::GameplayStep2, "game_screen_tutorial_tooltip_2", w, {0, lift}, 0},
        {TutorialTooltipType::GameplayStep3, "game_screen_tutorial_tooltip_3", w, {0, lift}, 0},
        {TutorialTooltipType::GameplayStepSubmit, "game_screen_tutorial_tooltip_4", w, {0, lift}, 0},
        // The hint button sits at the screen's edge: the bubble leans inward.
        {TutorialTooltipType::HintButton, "game_screen_tutorial_tooltip_hint_1", w * 0.8f, {0, lift + 60}, 0},
        {TutorialTooltipType::HintMove, "game_screen_tutorial_tooltip_hint_2", w, {0, lift}, 0},
    };
    root->SetActive(true);
    return root;
}

// Wires a chain of three: the controller drives the wrapper, and the wrapper holds the overlay
// that draws the darkening.
engine::GameObject* BuildBlackout() {
    auto* root = GameUiKit::Child(TutorialTemplates::Blackout, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    OnLayer(root, SortingElement::TutorialBlackout, false);
    auto* overlay = root->AddComponent<engine::HoleOverlay>();
    // Every blackout gets a material of its own, so values set on it can't leak into another
    // object's drawing.
    overlay->SetMaterial(std::make_shared<engine::Material>("TutorialBlackout"));
    // The darkening is only a picture and lets touches through; blocking them is the screen
    // locker's task.
    overlay->SetRaycastTarget(false);
    GameUiKit::Themed(overlay, "game_tutorial_blackout");
    auto* wrapper = root->AddComponent<BlackoutMaterialWrapper>();
    wrapper->_image = engine::MakeRef(overlay);
    auto* controller = root->AddComponent<TutorialBlackoutController>();
    controller->_materialWrapper = engine::MakeRef(wrapper);
    root->SetActive(true);
    return root;
}

// Two stretched images in one group, a fill and an outline above it, both following the root's
// rectangle.
engine::GameObject* BuildHighlight() {
    auto* root = GameUiKit::Child(TutorialTemplates::CombinationHighlight, nullptr);
    root->SetActive(false);
    auto* rect = GameUiKit::Rect(root);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    OnLayer(root, SortingElement::TutorialCombinationHighlight, false);
    auto* background = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(background);
    // White sprites take on a tint exactly as given. No theme colour is attached here, unlike in
    // the other builders, and both images are handed to the highlight component.
    auto* backgroundImage = SlicedImage(background, 64, 12, engine::Color::White());
    auto* border = GameUiKit::Child("Border", root);
    GameUiKit::Stretch(border);
    // A clear fill leaves just the outline, so the background's colour shows through it untouched.
    auto* borderImage = SlicedImage(border, 64, 12, engine::Color::Clear(), 6, engine::Color::White());
    auto* highlight = root->AddComponent<TutorialCombinationHighlight>();
    highlight->_rectTransform = rect;
    highlight->_backgroundImage = backgroundImage;
    highlight->_borderImage = borderImage;
    highlight->_canvasGroup = group;
    root->SetActive(true);
    return root;
}

// Swallows every touch while active.
engine::GameObject* BuildScreenLocker() {
    auto* root = GameUiKit::Child(TutorialTemplates::ScreenLocker, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    // This is the one element whose layer takes touches. The raycaster added here and the raycast
    // target below are both needed, as a graphic without a raycaster on its canvas isn't hit.
    OnLayer(root, SortingElement::TutorialScreenLocker, true);
    auto* area = root->AddComponent<ui::EmptyGraphic>();
    area->SetRaycastTarget(true);
    // Returned switched off, unlike the other templates: an active locker would block the screen
    // as soon as the view was built.
    return root;
}

engine::GameObject* BuildInfoLabel(bool tablet) {
    auto* root =
        GameUiKit::Child(tablet ? TutorialTemplates::InfoLabelTablet : TutorialTemplates::InfoLabelPhone, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    OnLayer(root, SortingElement::TutorialLabel, false);
    auto* label = GameUiKit::MakeLabel(root, MetricsFor(tablet).labelFont, true, engine::TextAlignment::Center,
                                       "game_tutorial_label_text");
    // The text stays on one line and shrinks to fit instead of wrapping. Its size runs from 28 up
    // to 52 on phones or 56 on tablets.
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(28);
    label->SetFontSizeMax(MetricsFor(tablet).labelFont);
    auto* text = root->AddComponent<localization::LocalizedLabelTextFieldV2>();
    text->NeedUpdateFontStyleSettings = false;
    text->SetKey(TutorialTemplates::InfoLabelKey);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildView(bool tablet) {
    auto* root = GameUiKit::Child(tablet ? TutorialTemplates::ViewTablet : TutorialTemplates::ViewPhone, nullptr);
    root->SetActive(false);
    auto* rect = GameUiKit::Stretch(root);
    auto* container = GameUiKit::Child("BlackoutContainer", root);
    auto* containerRect = GameUiKit::Stretch(container);
    // Looks the locker up by name while the view is being built, so its template has to be
    // registered by then. It is created after the blackout container and is the one shared element
    // that exists from the start.
    auto* locker = engine::Resources::Instantiate(TutorialTemplates::ScreenLocker, root);
    auto* view = root->AddComponent<TutorialView>();
    // Template names rather than objects: the view instantiates these when a tutorial first asks
    // for them, so an unused element costs nothing.
    view->_blackoutTemplate = TutorialTemplates::Blackout;
    view->_pointerTemplate = TutorialTemplates::Pointer(tablet);
    view->_tooltipTemplate = TutorialTemplates::Tooltip(tablet);
    view->_blackoutContainer = engine::MakeRef(containerRect);
    // The view's own stretched rectangle doubles as the safe area, which is why its parent must
    // span that area.
    view->_safeAreaRectTransform = engine::MakeRef(rect);
    view->_screenLocker = engine::MakeRef(locker);
    view->_combinationHighlightTemplate = TutorialTemplates::CombinationHighlight;
    root->SetActive(true);
    return root;
}

}  // namespace

void TutorialTemplates::Register() {
    // The builders take their objects, labels and theme colours from this kit, so it is set up
    // first.
    GameUiKit::Register();
    for (bool tablet : {false, true}) {
        // The flag is captured by value, so each builder keeps its own variant after the loop has
        // moved on.
        engine::Resources::RegisterTemplate(Pointer(tablet), [tablet] { return BuildPointer(tablet); });
        engine::Resources::RegisterTemplate(Tooltip(tablet), [tablet] { return BuildTooltip(tablet); });
        engine::Resources::RegisterTemplate(InfoLabel(tablet), [tablet] { return BuildInfoLabel(tablet); });
        engine::Resources::RegisterTemplate(View(tablet), [tablet] { return BuildView(tablet); });
    }
    // These three have a single form for phones and tablets and are registered once, outside the
    // loop.
    engine::Resources::RegisterTemplate(Blackout, [] { return BuildBlackout(); });
    engine::Resources::RegisterTemplate(CombinationHighlight, [] { return BuildHighlight(); });
    engine::Resources::RegisterTemplate(ScreenLocker, [] { return BuildScreenLocker(); });
}

}  // namespace game
