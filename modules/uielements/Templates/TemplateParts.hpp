#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"

namespace localization {
class LocalizedLabelFont;
}

namespace uielements {
class ZellAnimatedButton;
}

// The pieces every module's window and element templates are built from: rect placing, the
// device scale, labels and drawn pictures (rounded cards among them), and the shapes the windows
// repeat (the standard popup, the plate button, the round icon button). Colours come in as theme
// keys, texts as localization keys or strings: the modules keep only what is their own.
namespace uielements::template_parts {

// ---- rect placing ------------------------------------------------------------------------------

// The object's rect transform, added when it has none yet.
inline engine::RectTransform* Rect(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect : object->AddComponent<engine::RectTransform>();
}

// A UI child: a new object with a rect transform under `parent` (a root when null).
inline engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

// The first child of `parent` with that name, or null.
inline engine::GameObject* ChildNamed(engine::GameObject* parent, std::string_view name) {
    for (engine::GameObject* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

// A template's root: an object of its own with a rect transform.
inline engine::GameObject* Root(std::string_view name) { return Child(std::string(name), nullptr); }

// Over the whole parent, `inset` in from each edge, the pivot at the centre.
engine::RectTransform* Stretch(engine::RectTransform* rect, float inset = 0);
engine::RectTransform* Stretch(engine::GameObject* object, float inset = 0);
// Over the whole parent, the lower-left corner `offsetMin` and the upper-right `offsetMax` off
// the parent's.
engine::RectTransform* Stretch(engine::RectTransform* rect, engine::Vector2 offsetMin, engine::Vector2 offsetMax);
engine::RectTransform* Stretch(engine::GameObject* object, engine::Vector2 offsetMin, engine::Vector2 offsetMax);

// Anchored at one point of the parent (fractions), with this pivot, position and size.
engine::RectTransform* Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 pivot,
                             engine::Vector2 position, engine::Vector2 size);
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 pivot,
                             engine::Vector2 position, engine::Vector2 size);
// Anchored between two points of the parent, with this pivot, position and size delta.
engine::RectTransform* Span(engine::RectTransform* rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 sizeDelta);
engine::RectTransform* Span(engine::GameObject* object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                            engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 sizeDelta);
// Across the parent's width, hanging from its top edge (top) or standing on its bottom edge, `y`
// from that edge (up is positive), `height` high, `inset` in from each side.
engine::RectTransform* Band(engine::RectTransform* rect, bool top, float y, float height, float inset = 0);
engine::RectTransform* Band(engine::GameObject* object, bool top, float y, float height, float inset = 0);

// A child drawn `unitsPerPoint` times larger that covers its parent exactly: inside it, sizes are
// points.
engine::GameObject* Points(engine::GameObject* parent, float unitsPerPoint);

// ---- device scale ------------------------------------------------------------------------------

// The look a template is built for: the phone's or the tablet's, and the canvas units an authored
// unit takes there.
struct Look {
    bool tablet;
    float s;  // canvas units per authored unit
    float S(float value) const { return value * s; }
};

// The element's template name for a look: the phone's as it is, the tablet's with "-tablet".
std::string LookName(std::string_view name, bool tablet);
// Registers `build` as the element's template for the phone's look and for the tablet's, each
// under its LookName.
using LookBuilder = std::function<engine::GameObject*(const Look& look, const std::string& name)>;
void RegisterLooks(std::string_view element, float phoneScale, float tabletScale, const LookBuilder& build);

// ---- colours -----------------------------------------------------------------------------------

// Keeps `graphic` in the theme colour of `key`, alpha included. The component goes in with its key
// and graphic, so it applies the colour as soon as it is enabled.
template <class Component = themes::ThemedColorCommon>
Component* Themed(engine::Graphic* graphic, std::string key) {
    return graphic->gameObject()->AddComponent<Component>(std::move(key), true, graphic);
}

// ---- pictures ----------------------------------------------------------------------------------

// An image of `sprite` (sliced when asked) that takes no touches.
engine::Image* SpriteImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, bool sliced = false);
// A sliced rounded rectangle of corner `radius`, drawn at its size in pixels.
engine::Image* RoundedImage(engine::GameObject* object, float radius);
// Drawn shapes at `pixelsPerPoint` pixels a point, in `color`, that take no touches.
engine::Image* DenseRounded(engine::GameObject* object, float radius, engine::Color color, float pixelsPerPoint);
engine::Image* DenseDisc(engine::GameObject* object, float diameter, engine::Color color, float pixelsPerPoint);
engine::Image* DenseRing(engine::GameObject* object, float diameter, float thickness, float pixelsPerPoint);
// An image that is only there to take touches.
engine::Image* ClearImage(engine::GameObject* object);
// A child picture of a fixed side at `position` from the parent's centre, keeping its aspect;
// round sprites stay round because the rect is square.
engine::Image* RoundPicture(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                            float side, engine::Vector2 position = {0, 0});
// A white five-pointed star, smoothed by `samples` x `samples` looks a pixel, `side` pixels square:
// its points reach `outer` of the half side, and it sits `drop` of the half side low.
struct StarShape {
    float outer = 0.98f;
    float drop = 0.06f;
    int samples = 4;
};
std::shared_ptr<engine::Sprite> StarSprite(int side, const std::string& name, StarShape shape = {});

// ---- texts -------------------------------------------------------------------------------------

// A label in the default font that takes no touches.
engine::Label* PlainLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                          bool wrap);
// As PlainLabel, shrinking to half its size where the text does not fit.
engine::Label* FittedLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                           bool wrap);
// The language's face for a label the template sizes itself; in a window mirrored for
// right-to-left languages the text turns back to read.
localization::LocalizedLabelFont* TemplateFont(engine::GameObject* object, localization::ProjectFontStyle style,
                                               bool unmirror = true);

// ---- shapes ------------------------------------------------------------------------------------

// A button over a stretched plate: `root` takes the button, its child "Background" the plate
// (sliced `plate`, taking touches) and the child "Text" (stretched) the caption.
struct PlateButtonParts {
    engine::Button* button;
    engine::Image* plate;
    engine::GameObject* text;
};
PlateButtonParts PlateButton(engine::GameObject* root, std::shared_ptr<engine::Sprite> plate);

// A round button: a white circle of `pixels` pixels, `side` across, anchored and pivoted at
// `anchor` and placed at `position`; the caller colours the plate and puts the icon in it.
template <class ButtonType>
struct RoundButtonParts {
    engine::GameObject* object;
    engine::Image* plate;
    ButtonType* button;
};
engine::Image* RoundPlate(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position, float side,
                          int pixels);
template <class ButtonType = engine::Button>
RoundButtonParts<ButtonType> RoundIconButton(engine::GameObject* parent, const std::string& name,
                                             engine::Vector2 anchor, engine::Vector2 position, float side, int pixels) {
    engine::GameObject* object = Child(name, parent);
    engine::Image* plate = RoundPlate(object, anchor, position, side, pixels);
    auto* button = object->AddComponent<ButtonType>();
    button->SetTargetGraphic(plate);
    return {object, plate, button};
}

// The standard popup (uielements' ZellPopupView): a dimmed back, the panel kept `margin` free of the
// screen's edges, a title, a text and one or two buttons in a column. The module gives the panel's
// picture, its labels (with their theme keys) and its buttons.
struct PopupShellLook {
    float width;     // the body's authored width
    float minWidth;  // what it may shrink to on a narrow screen
    float margin;    // kept free around the body
    float padding;
    float titleSize;
    float textSize;
};
// Sizes in canvas units of the 1080 x 1920 reference screen.
inline constexpr PopupShellLook kPhonePopupShell{840, 600, 48, 56, 56, 42};
inline constexpr PopupShellLook kTabletPopupShell{760, 600, 96, 64, 52, 40};

struct PopupShellParts {
    // Draws the panel behind the column on the content object.
    std::function<void(engine::GameObject* content)> panel;
    // Makes a label of the column.
    std::function<engine::Label*(engine::GameObject* object, float size, bool bold, const std::string& colorKey,
                                 localization::ProjectFontStyle style)>
        label;
    // Makes a button of the column: the filled one for the answer offered, the other for the way out.
    std::function<ZellAnimatedButton*(const std::string& name, engine::GameObject* parent, bool filled)> button;
    std::string titleKey = "popup_title";
    std::string textKey = "popup_text";
};
engine::GameObject* BuildPopupShell(const std::string& name, const PopupShellLook& look, const PopupShellParts& parts);

}  // namespace uielements::template_parts
