#pragma once

#include "base/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// Layout takes part through UI behaviours (components derived from UIBehaviour) that implement
// these interfaces.

// Sizes an element offers to layout groups and fitters. A value below 0 means "no opinion"; the
// component with the highest priority that has an opinion wins.
class ILayoutElement : public virtual base::Object {
public:
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Sets the rectangles of its element or its children: horizontally first, then vertically.
class ILayoutController : public virtual base::Object {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A layout controller that sets its children (a layout group), as opposed to its own rectangle.
class ILayoutGroup : public ILayoutController {};

// An element layout groups leave alone.
class ILayoutIgnorer : public virtual base::Object {
public:
    virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    // The three above in one walk over the element's components.
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    static Sizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, RectTransform::Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rect) {
        return GetPreferredSize(rect, RectTransform::Axis::Horizontal);
    }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, RectTransform::Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& rect) {
        return GetPreferredSize(rect, RectTransform::Axis::Vertical);
    }
    static bool IsIgnored(const RectTransform& rect);
};

// Layout runs in passes over a subtree: every element computes its sizes bottom-up, then every
// controller sets rectangles top-down, horizontally first, then the same vertically (heights of
// wrapped text depend on widths). Rebuilds are deferred to the layout phase of the frame, or run
// at once on request.
class LayoutRebuilder {
public:
    // Queues a rebuild of the outermost layout group above the element (or the element itself).
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Runs the queued rebuilds (the layout phase does).
    static void RebuildPending();
    static bool HasPending();
};

}  // namespace engine
