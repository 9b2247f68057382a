/*
 * Sizes and places root canvases, gathers the graphics below a canvas, and draws them or tests
 * them for hits. CollectGraphics feeds both Emit and the raycaster: it walks the hierarchy parent
 * first and gives each graphic the alpha, flags and clip it inherits. Emit goes through that list
 * forwards and Raycast backwards, so what is drawn last is hit first. The scaler's Apply stores a
 * scale factor that UpdatePlacement reads, so a new factor shows at the next placement.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// A missing first rectangle means no limit, so the second one is returned as it is.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    // Rectangles that don't meet give a size of 0 rather than no value, which would read as
    // unclipped. For x spans 0 to 10 and 20 to 30, the result starts at 20 with width max(0, 10 -
    // 20) = 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Transforms all four corners and takes their extremes, because rotation can make any corner the
// outermost. The result is an upright box: a square of side 100 turned by 45 degrees gives one
// about 141 wide.
Rect ScreenBounds(const RectTransform& rt, const Matrix2D& worldToScreen) {
    const Matrix2D m = worldToScreen * rt.localToWorldMatrix();
    const Rect r = rt.rect();
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                                m.Apply({r.xMax(), r.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a node hands down to its children. Walk takes it by value, so changes made in one branch
// don't leak into its siblings. An empty clip means unclipped.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

// Nested groups multiply their alpha (0.5 inside 0.5 gives 0.25) and a flag stays true only if
// every group agrees. A group that ignores its parents replaces what came from above, but leaves
// the clip alone.
void ApplyGroup(const CanvasGroup& group, WalkState& state) {
    if (group.ignoreParentGroups()) {
        state.alpha = group.alpha();
        state.blocks = group.blocksRaycasts();
        state.interactable = group.interactable();
    } else {
        state.alpha *= group.alpha();
        state.blocks = state.blocks && group.blocksRaycasts();
        state.interactable = state.interactable && group.interactable();
    }
}

// Appends graphics in draw order, a node before its children and siblings by index. The passes
// over the components are separate because component order must not matter: nested canvases are
// looked for first, then groups are applied, then masks, and graphics are added last with the
// finished state.
void Walk(const GameObject& node, const Canvas& owner, WalkState state, const Matrix2D& worldToScreen,
          std::vector<CanvasGraphic>& out) {
    if (!node.activeInHierarchy()) return;
    const auto& components = node.components();
    // One cast per component; what each one is comes from its cached roles.
    UIBehaviour* behaviours[16];
    std::size_t count = 0;
    bool overflow = false;
    for (const auto& component : components) {
        UIBehaviour* ui = UIBehaviour::Of(component.get());
        if (!ui) continue;
        if (count < 16) behaviours[count++] = ui;
        else overflow = true;
    }
    std::vector<UIBehaviour*> more;
    // Up to 16 behaviours fit in the local array without a heap allocation. With a 17th, the list
    // is built again from the start in a vector, so the passes below see one unbroken list either
    // way.
    if (overflow) {
        for (const auto& component : components)
            if (UIBehaviour* ui = UIBehaviour::Of(component.get())) more.push_back(ui);
    }
    UIBehaviour* const* list = overflow ? more.data() : behaviours;
    const std::size_t n = overflow ? more.size() : count;
    for (std::size_t i = 0; i < n; ++i) {
        const Canvas* nested = list[i]->roles().canvas;
        // A nested canvas that draws on its own gathers this branch itself, so the walk leaves
        // before adding anything; otherwise its graphics would be listed twice.
        if (nested && nested != &owner && nested->isActiveAndEnabled() && nested->drawsOnItsOwn()) return;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (CanvasGroup* group = list[i]->roles().group; group && group->enabled()) ApplyGroup(*group, state);
    // Kept apart from state.clip because a mask limits its children, not the graphic on its own
    // node.
    std::optional<Rect> childClip = state.clip;
    bool hideGraphic = false;
    const auto* rt = RectTransform::Of(node.transform());
    for (std::size_t i = 0; i < n; ++i) {
        const UIBehaviour::Roles& roles = list[i]->roles();
        if ((!roles.mask && !roles.rectMask) || !list[i]->enabled() || !rt) continue;
        // Intersecting with the inherited clip means a mask can narrow the visible area but not
        // widen it.
        childClip = Intersect(childClip, ScreenBounds(*rt, worldToScreen));
        if (roles.mask) hideGraphic = !static_cast<const Mask*>(list[i])->showMaskGraphic();
    }
    // Hiding the mask's graphic skips just this node's entries; the children are still walked and
    // clipped.
    if (!hideGraphic)
        for (std::size_t i = 0; i < n; ++i)
            if (Graphic* graphic = list[i]->roles().graphic; graphic && graphic->enabled())
                out.push_back({graphic, state.alpha, state.blocks, state.interactable, state.clip});
    state.clip = childClip;
    for (std::size_t i = 0; i < node.childCount(); ++i) Walk(*node.GetChild(i), owner, state, worldToScreen, out);
}

}  // namespace

// ---- Canvas ------------------------------------------------------------------------------------

void Canvas::Awake() {
    // Size and placement go through the RectTransform, so one is added if the object came without
    // it.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::EnsureInstalled(); }

// A nested canvas reports its root's factor and its own stored one has no effect meanwhile. The
// recursion is one level deep, as the root has no enabled canvas above it.
float Canvas::scaleFactor() const {
    if (!isRootCanvas())
        if (const Canvas* root = const_cast<Canvas*>(this)->rootCanvas(); root && root != this)
            return root->scaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison also catches NaN, and the second test infinity. UpdatePlacement
    // divides the screen size by this value, so neither may get in.
    if (!(factor > 0) || !std::isfinite(factor))
        throw base::ArgumentOutOfRangeException("the scale factor must be positive", "factor");
    scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* up = gameObject()->parent(); up; up = up->parent())
        if (auto* canvas = up->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Climbs to the very top and keeps the last enabled canvas it meets; disabled ones are passed
    // over without ending the search.
    Canvas* root = this;
    for (const GameObject* up = gameObject()->parent(); up; up = up->parent())
        if (auto* canvas = up->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    return root;
}

// The root's mode and camera count, whatever a nested canvas has set for itself. Null is a normal
// answer: overlay has no camera, and callers then treat canvas coordinates as screen pixels.
const Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera_.Get();
        case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

Matrix2D Canvas::worldToScreen() const {
    const Camera* camera = eventCamera();
    return camera ? camera->worldToScreenMatrix() : Matrix2D{};
}

// Makes a root canvas cover the screen: its size is the screen divided by the factor, and its
// scale multiplies that back. A 1920 by 1080 screen with factor 2 gives a 960 by 540 canvas at
// scale 2. Values are compared before most writes, so an unchanged screen leaves the rectangle
// alone in overlay mode.
void Canvas::UpdatePlacement() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = scaleFactor_;
    const Vector2 size{w / s, h / s};
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    // Camera mode without a camera is placed like an overlay, in pixels, which matches the space
    // Entry picks for it.
    if (!camera) {
        if (rt->localRotationZ() != 0) rt->SetLocalRotationZ(0);
        if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
        if (rt->anchoredPosition() != Vector2{w / 2, h / 2}) rt->SetAnchoredPosition({w / 2, h / 2});
        return;
    }
    // In front of the camera, scaled so the canvas covers exactly its view.
    const Rect pixels = camera->pixelRect();
    // Twice the orthographic size is the height of the view in world units. With size 5 and 1000
    // pixels, one pixel is 0.01 units; at factor 2 the canvas is 500 high and scaled by 0.02,
    // which gives the 10 units of the view.
    const float unitsPerPixel = pixels.height > 0 ? 2 * camera->orthographicSize() / pixels.height : 1;
    const float k = unitsPerPixel * s;
    const Vector3 eye = camera->transform()->position();
    rt->SetLocalRotationZ(camera->transform()->rotationZ());
    rt->SetLocalScale({k, k, 1});
    const Vector3 centre =
        camera->ScreenToWorldPoint({pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, eye.z + planeDistance_});
    // Just x and y come from the converted point; the depth is set directly, at the plane distance
    // from the camera.
    rt->SetPosition({centre.x, centre.y, eye.z + planeDistance_});
}

void Canvas::CollectGraphics(std::vector<CanvasGraphic>& out) const {
    WalkState state;
    // Groups above a canvas that draws on its own still apply to it.
    std::vector<const CanvasGroup*> above;
    // Starts at the parent because Walk applies the groups on the canvas's own node; starting here
    // would count them twice.
    for (const GameObject* up = gameObject()->parent(); up; up = up->parent())
        if (auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled()) above.push_back(group);
    // The list was gathered from the inside out, so it is applied in reverse. Order matters when a
    // group ignores its parents: with alphas 0.5, 0.8 (ignoring) and 0.5 from the outside in, the
    // result is 0.8 * 0.5 = 0.4.
    for (auto it = above.rbegin(); it != above.rend(); ++it) ApplyGroup(**it, state);
    Walk(*gameObject(), *this, state, worldToScreen(), out);
}

void Canvas::Emit(DrawList& list, const Matrix2D& toScreen) {
    // CollectGraphics appends, so the list is emptied first. Being a member, the vector can keep
    // its memory from one frame to the next.
    scratch_.clear();
    CollectGraphics(scratch_);
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const CanvasGraphic& entry : scratch_) {
        if (entry.alpha <= 0) continue;
        // Graphics wholly outside their clip (a long scrolled list) or the screen cost nothing.
        if (const RectTransform* rt = entry.graphic->rectTransform()) {
            // The clips were computed with worldToScreen() and are compared here with bounds from
            // toScreen, so the caller has to pass a matrix into the same space.
            const Rect bounds = ScreenBounds(*rt, toScreen);
            const Rect visible = entry.clip ? *Intersect(entry.clip, screen) : screen;
            // The comparisons are strict, so a graphic that just touches the edge is still drawn.
            if (bounds.xMax() < visible.x || bounds.x > visible.xMax() || bounds.yMax() < visible.y ||
                bounds.y > visible.yMax())
                continue;
        }
        list.SetClip(entry.clip);
        entry.graphic->Draw(list, toScreen, entry.alpha);
    }
    // Takes the last graphic's clip off again, so it doesn't carry over to whatever is added to
    // the list next.
    list.SetClip(std::nullopt);
}

// The space comes from the root canvas, while layer, order and depth are this canvas's own; a
// nested canvas can thus be sorted apart from its root but not drawn in another space.
DrawEntry Canvas::Entry() {
    DrawEntry entry;
    entry.item = this;
    const Canvas* root = rootCanvas();
    const Camera* camera = eventCamera();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay ||
        (root->renderMode_ == RenderMode::ScreenSpaceCamera && !camera))
        entry.space = DrawEntry::Space::Overlay;
    else if (root->renderMode_ == RenderMode::ScreenSpaceCamera) {
        entry.space = DrawEntry::Space::Camera;
        entry.camera = camera;
    } else {
        entry.space = DrawEntry::Space::World;
    }
    entry.layer = entry.subLayer = SortingLayer::GetLayerValueFromName(sortingLayerName_);
    entry.order = entry.subOrder = sortingOrder_;
    entry.depth = transform()->position().z;
    return entry;
}

std::vector<Canvas*> Canvas::AllCanvases() { return FindObjectsOfType<Canvas>(); }

// ---- CanvasGroup -------------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? mathf::Clamp01(alpha) : 0; }

// Climbs from the object to the top, and the first enabled group that isn't interactable decides.
// That test comes before the one for ignoring parents, so such a group can still block by itself;
// if it doesn't, groups higher up are not asked. A null object is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* node = object; node; node = node->parent()) {
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

// ---- CanvasScaler ------------------------------------------------------------------------------

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Also refuses NaN. ScaleFor divides by both sides.
    if (!(resolution.x > 0) || !(resolution.y > 0))
        throw base::ArgumentOutOfRangeException("the reference resolution must be positive", "resolution");
    referenceResolution_ = resolution;
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0) || !std::isfinite(factor))
        throw base::ArgumentOutOfRangeException("the scale factor must be positive", "factor");
    constantScale_ = factor;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (!(screen.x > 0) || !(screen.y > 0)) return 1;
    // For a 1600 by 900 screen and an 800 by 600 reference these are 2 and 1.5. Expand takes 1.5,
    // so the canvas is at least the reference size both ways (about 1067 by 600); Shrink takes 2,
    // so it is at most that (800 by 450).
    const float byWidth = screen.x / referenceResolution_.x, byHeight = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending in log space keeps a half-way match symmetric: 2x wider and 2x shorter gives 1.
            return std::pow(2.0f, mathf::Lerp(std::log2(byWidth), std::log2(byHeight), match_));
    }
    return 1;
}

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    const float factor = ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // SetScaleFactor throws on such values, so an unusable result is dropped here and the canvas
    // keeps its previous factor.
    if (factor > 0 && std::isfinite(factor)) canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

// ---- GraphicRaycaster --------------------------------------------------------------------------

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    std::vector<CanvasGraphic> graphics;
    canvas->CollectGraphics(graphics);
    const Camera* camera = canvas->eventCamera();
    // Backwards through the draw order, so hits are appended front to back. Earlier contents of
    // results are kept, which lets several raycasters fill one list.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const CanvasGraphic& entry = *it;
        // Alpha plays no part here: a graphic faded to 0 is skipped by Emit but can still be hit,
        // unless its group stops blocking raycasts.
        if (!entry.blocksRaycasts || !entry.graphic->raycastTarget() || !entry.graphic->isActiveAndEnabled()) continue;
        if (entry.clip && !entry.clip->Contains(screenPoint)) continue;
        if (!entry.graphic->Raycast(screenPoint, camera)) continue;
        RaycastResult hit;
        hit.gameObject = entry.graphic->gameObject();
        hit.graphic = entry.graphic;
        hit.canvas = canvas;
        hit.screenPosition = screenPoint;
        results.push_back(hit);
    }
}

}  // namespace engine
