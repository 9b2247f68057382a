#pragma once

// The shapes a player's device gives the game (phones and tablets, held upright or turned) and
// what a player checks on every screen at each: the controls that take taps do not overlap, lie
// inside the safe area and really take a tap at their centre. The screen turns mid-run as the
// desktop window's resize turns it: a new size and, when tall became wide, the device's call.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/game/tests/PlayGame.hpp"
#include "engine/android/JavaBridge.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Matrix2D.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace playtest {

// The screen turned (or resized) while the game runs, as the desktop window's resize does it.
inline void Resize(int width, int height) {
    const engine::ScreenOrientation before = engine::Screen::deviceOrientation();
    engine::Screen::SetResolution(width, height);
    if (engine::Screen::deviceOrientation() != before)
        engine::android::DesktopCorePlugin::SimulateOrientationChange(
            engine::Screen::deviceOrientation() == engine::ScreenOrientation::Portrait ? 1 : 2);
}

// A status bar at the top (and the navigation band the game keeps at the bottom), so that the
// safe area is smaller than the screen on every shape.
inline void GiveTheScreenAStatusBar() {
    engine::android::DesktopCorePlugin::SetStatusBarHeight(engine::android::DesktopCorePlugin::PointsToPixels(24));
}

inline std::string NameOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (const engine::GameObject* up = object->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

// The bounds of the points `place` puts each of `items` at; empty for no items.
template <typename Items, typename Place>
engine::Rect BoundsOf(const Items& items, Place place) {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto& item : items) {
        const engine::Vector2 c = place(item);
        minX = first ? c.x : std::min(minX, c.x);
        maxX = first ? c.x : std::max(maxX, c.x);
        minY = first ? c.y : std::min(minY, c.y);
        maxY = first ? c.y : std::max(maxY, c.y);
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// An element's rectangle in screen pixels (y up), through its canvas's camera.
inline engine::Rect ScreenRect(const engine::GameObject* object) {
    const auto* rect = engine::RectTransform::Of(object->transform());
    if (!rect) return {};
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    const engine::Matrix2D toScreen = canvas ? canvas->worldToScreen() : engine::Matrix2D{};
    return BoundsOf(rect->GetWorldCorners(), [&](const auto& corner) { return toScreen.Apply({corner.x, corner.y}); });
}

// What a graphic draws, in screen pixels (y up): the bounds of its geometry, which is smaller
// than its rectangle for a picture that keeps its proportions.
inline engine::Rect DrawnRect(engine::Graphic& graphic) {
    const engine::RectTransform* rect = graphic.rectTransform();
    const engine::Canvas* canvas = graphic.gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect) return {};
    engine::Mesh mesh;
    graphic.BuildMesh(mesh);
    if (mesh.vertices.empty()) return {};
    const engine::Matrix2D toScreen =
        (canvas ? canvas->worldToScreen() : engine::Matrix2D{}) * rect->localToWorldMatrix();
    return BoundsOf(mesh.vertices, [&](const engine::Vertex& vertex) { return toScreen.Apply(vertex.position); });
}

inline std::optional<engine::Rect> Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    if (xMax - x < 1 || yMax - y < 1) return std::nullopt;
    return engine::Rect{x, y, xMax - x, yMax - y};
}

// One control that takes taps, with the part of it that its masks and the screen leave visible.
struct TapTarget {
    engine::GameObject* object = nullptr;
    engine::Rect visible{};
    // Partly scrolled out of its list: what shows is a sliver, as in any list.
    bool clipped = false;
    bool selectable = false;
};

inline bool BlocksRaycasts(const engine::GameObject* object) {
    for (const engine::GameObject* node = object; node; node = node->parent()) {
        for (const auto* group : node->GetComponents<engine::CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->blocksRaycasts()) return false;
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

// The graphic through which `node` takes taps now, when it is a control that does: a selectable
// that is interactable, or anything else that answers a press or a click (a toggle, a carousel),
// enabled, not made click-through and allowed by the canvas groups above it.
inline engine::Graphic* TapGraphicOf(engine::GameObject* node) {
    if (!BlocksRaycasts(node) || !engine::CanvasGroup::AllowsInteraction(node)) return nullptr;
    engine::Graphic* graphic = nullptr;
    if (auto* selectable = node->GetComponent<engine::Selectable>()) {
        if (!selectable->enabled() || !selectable->IsInteractable()) return nullptr;
        graphic = selectable->targetGraphic();
    } else {
        bool answers = false;
        for (const auto& component : node->components())
            answers =
                answers || (component->enabled() && (dynamic_cast<engine::IPointerDownHandler*>(component.get()) ||
                                                     dynamic_cast<engine::IPointerClickHandler*>(component.get())));
        if (!answers) return nullptr;
    }
    if (!graphic) graphic = node->GetComponent<engine::Graphic>();
    return graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled() ? graphic : nullptr;
}

// The controls of `root` that take taps now: buttons, toggles, tabs and the like, active,
// interactable and not made click-through, cut to what their masks and the screen show; the ones
// scrolled wholly out of sight are left out.
inline std::vector<TapTarget> TapTargets(engine::GameObject* root) {
    std::vector<TapTarget> targets;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    const auto visit = [&](const auto& self, engine::GameObject* node, std::optional<engine::Rect> clip) -> void {
        if (!node->activeInHierarchy()) return;
        if (node->GetComponent<engine::RectMask>() || node->GetComponent<engine::Mask>()) {
            const engine::Rect own = ScreenRect(node);
            clip = clip ? Intersection(*clip, own) : Intersection(screen, own);
            if (!clip) return;
        }
        if (engine::Graphic* graphic = TapGraphicOf(node)) {
            const engine::Rect whole = ScreenRect(graphic->gameObject());
            const auto visible = Intersection(clip.value_or(screen), whole);
            if (visible)
                targets.push_back({node, *visible,
                                   visible->width < whole.width - 1 || visible->height < whole.height - 1,
                                   node->GetComponent<engine::Selectable>() != nullptr});
        }
        for (engine::GameObject* child : node->children()) self(self, child, clip);
    };
    if (root) visit(visit, root, std::nullopt);
    return targets;
}

inline bool IsWithin(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (const engine::GameObject* node = object; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// What is wrong with the controls of the window on top, one line each: two that overlap (more
// than a pixel each way), one that reaches out of the safe area, one too small to hit or one that
// a tap at its centre does not reach. Empty when all is well.
inline std::vector<std::string> TapTargetProblems(engine::GameObject* root, float minimumSide = 24) {
    std::vector<std::string> problems;
    const engine::Rect safe = core::ScreenUtils::SafeArea();
    const std::vector<TapTarget> targets = TapTargets(root);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const TapTarget& a = targets[i];
        const engine::Rect& r = a.visible;
        if (r.x < safe.x - 1 || r.y < safe.y - 1 || r.xMax() > safe.xMax() + 1 || r.yMax() > safe.yMax() + 1)
            problems.push_back(NameOf(a.object) + " reaches out of the safe area");
        if (!a.clipped && std::min(r.width, r.height) < minimumSide)
            problems.push_back(NameOf(a.object) + " is only " + std::to_string(static_cast<int>(r.width)) + "x" +
                               std::to_string(static_cast<int>(r.height)) + " pixels");
        // A button or a toggle answers a tap at its centre; a list's or a carousel's touch area
        // hands taps on to what it holds.
        const engine::RaycastResult hit = engine::UiTestDriver::TopAt({r.x + r.width / 2, r.y + r.height / 2});
        if (a.selectable && !a.clipped && (!hit.gameObject || !IsWithin(hit.gameObject, a.object)))
            problems.push_back(NameOf(a.object) + " does not take a tap at its centre" +
                               (hit.gameObject ? " (" + NameOf(hit.gameObject) + " does)" : std::string()));
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const TapTarget& b = targets[j];
            // A control inside another (a tab inside its bar's hit area) is one target.
            if (IsWithin(a.object, b.object) || IsWithin(b.object, a.object)) continue;
            if (Intersection(a.visible, b.visible))
                problems.push_back(NameOf(a.object) + " overlaps " + NameOf(b.object));
        }
    }
    return problems;
}

}  // namespace playtest
