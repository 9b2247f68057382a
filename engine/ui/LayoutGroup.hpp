/*
 * Declares the components that decide the sizes and places of UI elements: row, column and grid
 * groups, per-element size overrides, and a fitter that sizes its own element. A group works in
 * two steps per axis: a CalculateLayoutInput call is its turn to work out the totals behind its
 * size getters, then a SetLayout call places the children. The layout rebuild runs these as
 * horizontal input, horizontal placement, vertical input, vertical placement, so heights can build
 * on widths already set. Two-element arrays hold horizontal at index 0 and vertical at 1, matching
 * the `axis` arguments. Hooks for enabling, child and size changes lead to SetDirty.
 */
#pragma once

#include <vector>

#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {

// The enumerators run row by row, so value / 3 is the row and value % 3 the column: MiddleRight is
// 5, which gives row 1 and column 2. Reordering them changes that mapping.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays its active children out (those that do not ignore layout) and reports the sizes they
// need, so groups nest.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    Padding padding() const noexcept { return padding_; }
    void SetPadding(Padding padding);
    ChildAlignment childAlignment() const noexcept { return alignment_; }
    void SetChildAlignment(ChildAlignment alignment);

    // These getters only return stored totals, so they are as fresh as the last calculation for
    // that axis. Before the first one they give 0, which counts as a real size and not as "no
    // opinion", because only values below 0 are skipped.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;

    void SetDirty();
    // RectTransform::Refresh calls this when the size differs from the one it last reported; a
    // plain move does not get here.
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    // The pointers do not own the children and say nothing about their lifetime, so the list must
    // be current before it is used for placing.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Places a child from the parent's top-left along an axis, with or without a new size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    // Padding is handed out and taken by value, so editing a returned copy changes nothing until
    // it goes back through SetPadding.
    Padding padding_;
    ChildAlignment alignment_ = ChildAlignment::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing);
    bool childControlWidth() const noexcept { return control_[0]; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const noexcept { return control_[1]; }
    void SetChildControlHeight(bool value);
    bool childForceExpandWidth() const noexcept { return expand_[0]; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const noexcept { return expand_[1]; }
    void SetChildForceExpandHeight(bool value);
    bool reverseArrangement() const noexcept { return reverse_; }
    void SetReverseArrangement(bool value);

protected:
    // `axis` is the axis being worked on and `isVertical` the direction of the stack. The two
    // agree along the stack (axis 1 in a column, axis 0 in a row) and differ across it, as in a
    // row's heights, which are axis 1 with isVertical false.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    // Index 0 is width and index 1 height, for both this array and the next, so code working on an
    // axis can index them directly.
    bool control_[2]{true, true};
    bool expand_[2]{true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    // Placement runs once per axis, and the height calculation falls between the two calls, so the
    // horizontal call must not count on fresh heights.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    // For a column the horizontal pass is the one across the stack, and the vertical pass below
    // runs along it.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filling rows from the top-left (or columns, by `startAxis`).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };
    // The corner the first cell sits in.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

    Vector2 cellSize() const noexcept { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const noexcept { return spacing_; }
    void SetSpacing(Vector2 spacing);
    Corner startCorner() const noexcept { return startCorner_; }
    void SetStartCorner(Corner corner);
    StartAxis startAxis() const noexcept { return startAxis_; }
    void SetStartAxis(StartAxis axis);
    Constraint constraint() const noexcept { return constraint_; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const noexcept { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // Called with 0 and then with 1 in the same rebuild, the second time after the vertical sizes
    // have been calculated.
    void SetCells(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    StartAxis startAxis_ = StartAxis::Horizontal;
    Corner startCorner_ = Corner::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Overrides the sizes an element offers to layout groups (values below 0 leave them alone).
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    // While this is true on an active, enabled component, LayoutUtility also reports 0 for the
    // element's min, preferred and flexible sizes, whatever the fields below hold.
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v);
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int priority);

private:
    void SetDirty();
    bool ignoreLayout_ = false;
    // The -1 defaults mean "no opinion", so a fresh component changes no size. Setting 0 is
    // different: it is a real value that can override another component's size with nothing.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1, flexibleWidth_ = -1,
          flexibleHeight_ = -1;
    // One above the interface's default of 0, so a value set here beats that of a group on the
    // same object. If the group prefers a width of 300 and this offers 120, the result is 120;
    // left at -1, the 300 stands.
    int priority_ = 1;
};

// Sizes its own element to what its content asks for (min or preferred), per axis.
class ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const noexcept { return fit_[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const noexcept { return fit_[1]; }
    void SetVerticalFit(FitMode mode);

    // Runs before the groups on the same object, so a group there places its children inside the
    // width already fitted. The vertical fit comes after heights have been calculated from the new
    // widths.
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();
    // Both axes start out unconstrained; each has its own mode, so a width can stay fixed while
    // the height follows the content.
    FitMode fit_[2]{FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
