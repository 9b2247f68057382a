/*
 * Builds the rects, pictures, labels and popup frame that UI templates are assembled from, working
 * straight on the object or rect passed in and handing back the component it set up. The rect
 * helpers funnel into Span, which writes anchors, pivot, size and position, except for the Stretch
 * pair, which write them directly. Picture helpers draw white sprites so that the image's colour
 * can tint them. RegisterLooks stores one closure for the phone and one for the tablet, and
 * BuildPopupShell joins the rest with callbacks from the caller into a wired popup. Nothing is
 * shared between calls.
 */
#include "modules/uielements/Templates/TemplateParts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace uielements::template_parts {

// With the anchors on opposite corners, the size delta is added to the parent's size, so the inset
// is taken off twice: inset 48 in a parent 1080 wide gives 1080 - 96 = 984. Position zero with a
// centred pivot keeps the margins equal on both sides, and a negative inset grows the rect past
// its parent.
engine::RectTransform* Stretch(engine::RectTransform* rect, float inset) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

engine::RectTransform* Stretch(engine::GameObject* object, float inset) { return Stretch(Rect(object), inset); }

// The upper-right offset has to be negative to move inwards: {4, 0} and {-4, 0} leave 4 units free
// at the left and right and none above or below.
engine::RectTransform* Stretch(engine::RectTransform* rect, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

engine::RectTransform* Stretch(engine::GameObject* object, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    return Stretch(Rect(object), offsetMin, offsetMax);
}

// Giving Span the same point for both anchors leaves no distance between them, so the size delta
// is the size itself and does not change with the parent.
engine::RectTransform* Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 pivot,
                             engine::Vector2 position, engine::Vector2 size) {
    return Span(rect, anchor, anchor, pivot, position, size);
}

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 pivot,
                             engine::Vector2 position, engine::Vector2 size) {
    return Span(Rect(object), anchor, anchor, pivot, position, size);
}

engine::RectTransform* Span(engine::RectTransform* rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 sizeDelta) {
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Span(engine::GameObject* object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 sizeDelta) {
    return Span(Rect(object), anchorMin, anchorMax, pivot, position, sizeDelta);
}

// The chosen edge sets the height of both anchors and of the pivot, so `y` moves the band's own
// edge against the parent's. Height 56 with inset 10 becomes the size delta {-20, 56}: 20 narrower
// than the parent and 56 high. A top band needs a negative `y` to move down into the parent.
engine::RectTransform* Band(engine::RectTransform* rect, bool top, float y, float height, float inset) {
    const float edge = top ? 1.0f : 0.0f;
    return Span(rect, {0, edge}, {1, edge}, {0.5f, edge}, {0, y}, {-2 * inset, height});
}

engine::RectTransform* Band(engine::GameObject* object, bool top, float y, float height, float inset) {
    return Band(Rect(object), top, y, height, inset);
}

// The anchors shrink the rect by the same factor that the scale enlarges it. At 3 units a point in
// a parent 300 wide, the rect is 300 / 3 = 100 wide and is drawn 300 wide. The pivot sits in the
// lower-left corner, where the rect is anchored, so scaling grows it back over the parent instead
// of past its edges. `unitsPerPoint` divides, so it must not be zero.
engine::GameObject* Points(engine::GameObject* parent, float unitsPerPoint) {
    engine::GameObject* points = Child("Points", parent);
    Span(points, {0, 0}, {1 / unitsPerPoint, 1 / unitsPerPoint}, {0, 0}, {0, 0}, {0, 0});
    Rect(points)->SetLocalScale({unitsPerPoint, unitsPerPoint, 1});
    return points;
}

std::string LookName(std::string_view name, bool tablet) { return std::string(name) + (tablet ? "-tablet" : ""); }

// The closure holds its own copies of the look, the name and the builder, because `element` and
// `build` are references that may be gone by the time a template is built. The name passed to the
// builder is the registered one, with the tablet's suffix included.
void RegisterLooks(std::string_view element, float phoneScale, float tabletScale, const LookBuilder& build) {
    for (const bool tablet : {false, true}) {
        const Look look{tablet, tablet ? tabletScale : phoneScale};
        std::string name = LookName(element, tablet);
        engine::Resources::RegisterTemplate(name, [look, name, build] { return build(look, name); });
    }
}

engine::Image* SpriteImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, bool sliced) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

// The sprite is just large enough for its corners and a strip of 4 pixels for slicing to stretch:
// radius 20 gives 20 * 2 + 4 = 44 pixels a side. The cast drops fractions. Touches are left at the
// image's default here, unlike in SpriteImage and the Dense helpers.
engine::Image* RoundedImage(engine::GameObject* object, float radius) {
    auto* image = object->AddComponent<engine::Image>();
    const int side = static_cast<int>(radius * 2 + 4);
    image->SetSprite(engine::SpriteFactory::RoundedRect(side, side, radius, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// The sprite is drawn larger by `pixelsPerPoint`, and the image's multiplier brings the corners
// back to size. Radius 16 at 3 pixels a point gives (32 + 2) * 3 = 102 pixels a side with corners
// of 48; without the multiplier those corners would show as 48 units instead of 16.
engine::Image* DenseRounded(engine::GameObject* object, float radius, engine::Color color, float pixelsPerPoint) {
    auto* image = object->AddComponent<engine::Image>();
    const int side = static_cast<int>((radius * 2 + 2) * pixelsPerPoint);
    image->SetSprite(engine::SpriteFactory::RoundedRect(side, side, radius * pixelsPerPoint, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(pixelsPerPoint);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The diameter sets just the sprite's resolution, 18 points at 3 giving 54 pixels. The size on
// screen comes from the object's rect, so that has to be square for the disc to look round.
engine::Image* DenseDisc(engine::GameObject* object, float diameter, engine::Color color, float pixelsPerPoint) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(
        engine::SpriteFactory::Circle(static_cast<int>(diameter * pixelsPerPoint), engine::Color::White()));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Diameter and thickness are scaled alike: 20 and 3 points at 3 pixels a point make a ring 60
// pixels across with a band of 9. The colour is left to the caller.
engine::Image* DenseRing(engine::GameObject* object, float diameter, float thickness, float pixelsPerPoint) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(diameter * pixelsPerPoint),
                                                 thickness * pixelsPerPoint, engine::Color::White()));
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* ClearImage(engine::GameObject* object) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(engine::Color::Clear());
    return image;
}

engine::Image* RoundPicture(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                            float side, engine::Vector2 position) {
    engine::GameObject* object = Child(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {side, side});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Coverage becomes alpha: the star is laid out as a polygon in pixel coordinates, then every pixel
// counts how many of its sample points fall inside. `samples` must be at least 1, since its square
// divides the count.
std::shared_ptr<engine::Sprite> StarSprite(int side, const std::string& name, StarShape shape) {
    // Zero, negative and tiny sides are raised to 8, so the texture has a usable size whatever is
    // asked for.
    side = std::max(side, 8);
    // Ten corners, outer and inner in turn, the first pointing up.
    std::array<engine::Vector2, 10> corners{};
    // For side 100 and the default shape, the centre is 50, the outer radius 49 and the inner
    // about 22. A star reaches further up than down, 49 against about 40, so the drop of 3 pixels
    // evens out the space above and below it.
    const float centre = static_cast<float>(side) / 2.0f;
    const float outer = centre * shape.outer, inner = outer * 0.45f;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting at 90. The sine is subtracted because y grows
        // downwards here, which is also why adding the drop lowers the star.
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 ? inner : outer;
        corners[static_cast<std::size_t>(i)] = {centre + radius * std::cos(angle),
                                                centre - radius * std::sin(angle) + centre * shape.drop};
    }
    // An even-odd test: a ray from the point flips `in` at each side it crosses. `j` trails `i`
    // and starts at the last corner, which closes the outline. The first condition lets through
    // sides whose ends differ in y, so the division after it cannot be by zero.
    const auto inside = [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto& a = corners[i];
            const auto& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    auto texture = engine::Texture::Create(side, side);
    const int samples = shape.samples;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Samples sit in the middle of their cells, with 4 a side at 0.125, 0.375, 0.625 and
            // 0.875 of the pixel. Of those 16 looks, 8 hits give alpha 0.5. The colour stays white
            // even at alpha 0, so tinted edges do not darken.
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples),
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples));
            texture->SetPixel(x, y,
                              engine::Color::White().WithAlpha(static_cast<float>(hits) /
                                                               static_cast<float>(samples * samples)));
        }
    texture->SetName(name);
    return engine::Sprite::Create(std::move(texture));
}

engine::Label* PlainLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                          bool wrap) {
    auto* label = object->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size);
    label->SetFontStyle(bold ? engine::kFontBold : engine::kFontNormal);
    label->SetAlignment(alignment);
    label->SetEnableWordWrapping(wrap);
    label->SetRaycastTarget(false);
    return label;
}

// The size asked for is also the upper bound: 42 gives a range of 21 to 42, so short texts do not
// grow beyond it.
engine::Label* FittedLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                           bool wrap) {
    engine::Label* label = PlainLabel(object, size, bold, alignment, wrap);
    label->SetFontSizeMax(size);
    label->SetFontSizeMin(size * 0.5f);
    return label;
}

localization::LocalizedLabelFont* TemplateFont(engine::GameObject* object, localization::ProjectFontStyle style,
                                               bool unmirror) {
    auto* font = object->AddComponent<localization::LocalizedLabelFont>();
    font->FontStyle = style;
    // The templates size their texts themselves: the language's font changes only the face.
    font->NeedUpdateFontStyleSettings = false;
    font->NeedArabicScaleInverse = unmirror;
    return font;
}

// The plate is made before the text, so the caption draws over it. The button sits on the root and
// takes the child plate as its target graphic; with no transition it leaves the plate's colour
// alone. "Text" comes back without a label for the caller to add, and the root's size is the
// caller's too.
PlateButtonParts PlateButton(engine::GameObject* root, std::shared_ptr<engine::Sprite> plate) {
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    auto* image = background->AddComponent<engine::Image>();
    image->SetSprite(std::move(plate));
    image->SetType(engine::Image::Type::Sliced);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    engine::GameObject* text = Child("Text", root);
    Stretch(text);
    return {button, image, text};
}

// `pixels` sets the sprite's sharpness and `side` its size in the layout, independently of each
// other. As the anchor is also the pivot, {1, 1} with position {-8, -8} puts the plate's top-right
// corner 8 units in from the parent's.
engine::Image* RoundPlate(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position, float side,
                          int pixels) {
    Place(object, anchor, anchor, position, {side, side});
    auto* plate = object->AddComponent<engine::Image>();
    plate->SetSprite(engine::SpriteFactory::Circle(pixels, engine::Color::White()));
    return plate;
}

namespace {

// Children fill the column's width but keep their preferred heights, and spare height is not
// shared out among them.
engine::VerticalLayoutGroup* Column(engine::GameObject* object, float spacing) {
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    return layout;
}

}  // namespace

// The three callbacks in `parts` must be set, as calling an empty std::function throws. They run
// while the tree is being built, on objects already parented but not yet laid out.
engine::GameObject* BuildPopupShell(const std::string& name, const PopupShellLook& look, const PopupShellParts& parts) {
    engine::GameObject* root = Root(name);
    Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();

    // The dimmed screen behind takes every touch, so nothing below can be hit. Fixed, not themed:
    // the show animation fades it in to this alpha.
    engine::GameObject* back = Child("Back", root);
    Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor({0, 0, 0, 0.45f});

    engine::GameObject* parent = Child("Parent", root);
    Stretch(parent, look.margin);

    engine::GameObject* content = Child("Content", parent);
    // The height of 600 is a starting value: the fitter below replaces it with what the column
    // needs. On the phone that is the title, text and buttons plus 2 * 56 of padding and two gaps
    // of 32.
    Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {look.width, 600});
    auto* group = content->AddComponent<engine::CanvasGroup>();
    parts.panel(content);
    auto* layout = Column(content, 32);
    layout->SetPadding({look.padding, look.padding, look.padding, look.padding});
    auto* element = content->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(look.width);
    element->SetMinWidth(look.minWidth);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* title = parts.label(Child("Title", content), look.titleSize, true, parts.titleKey,
                              localization::ProjectFontStyle::Title2Bold);
    auto* text = parts.label(Child("Text", content), look.textSize, false, parts.textKey,
                             localization::ProjectFontStyle::BodyDefault);

    engine::GameObject* buttons = Child("Buttons", content);
    Column(buttons, 24);
    ZellAnimatedButton* button1 = parts.button("Button1", buttons, true);
    // The second button gets a container of its own, which the view also holds, so the button and
    // its place in the column can be switched off together.
    engine::GameObject* container = Child("Button2Container", buttons);
    Column(container, 0);
    ZellAnimatedButton* button2 = parts.button("Button2", container, false);

    // The view and the animation come last, once every component they point to exists.
    auto* view = root->AddComponent<ZellPopupView>();
    view->_button1 = button1;
    view->_button2 = button2;
    view->_rootCanvas = canvas;
    view->Title = title;
    view->Text = text;
    view->Button2Container = container;
    view->ParentRect = Rect(parent);
    view->ContentSizeFitter = fitter;
    view->ContentLayoutElement = element;
    view->ContentLayoutGroup = layout;
    auto* animation = root->AddComponent<ZellPopupAnimation>();
    animation->_back = backImage;
    animation->_content = group;
    return root;
}

}  // namespace uielements::template_parts
