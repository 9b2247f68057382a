#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {
using Axis = RectTransform::Axis;
Axis AxisOf(int axis) { return axis == 0 ? Axis::Horizontal : Axis::Vertical; }
float Size(const RectTransform& rt, int axis) {
    const Rect r = rt.rect();
    return axis == 0 ? r.width : r.height;
}
float Finite(float v) { return std::isfinite(v) ? v : 0; }
}  // namespace

// ---- LayoutGroup -------------------------------------------------------------------------------

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform(); rt && isActiveAndEnabled()) {
        UiSystem::EnsureInstalled();
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

void LayoutGroup::SetPadding(Padding padding) {
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(ChildAlignment alignment) {
    alignment_ = alignment;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (GameObject* child : gameObject()->children()) {
        if (!child->activeInHierarchy()) continue;
        auto* rt = RectTransform::Of(child->transform());
        if (rt && !LayoutUtility::IsIgnored(*rt)) children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom);
    const float surplus = Size(*rectTransform(), axis) - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child.sizeDelta().x : child.sizeDelta().y);
}

// ---- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = Finite(spacing);
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    control_[0] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    control_[1] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    expand_[0] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    expand_[1] = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    reverse_ = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    if (control_[axis]) {
        const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child, AxisOf(axis));
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    } else {
        min = preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        flexible = 0;
    }
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const Padding p = padding();
    const float combinedPadding = axis == 0 ? p.left + p.right : p.top + p.bottom;
    const bool alongOther = isVertical ^ (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    const auto& children = rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOther) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Size(*rectTransform(), axis);
    const Padding p = padding();
    const bool alongOther = isVertical ^ (axis == 1);
    std::vector<RectTransform*> children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    if (alongOther) {
        const float inner = size - (axis == 0 ? p.left + p.right : p.top + p.bottom);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            const float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * GetAlignmentOnAxis(axis));
            }
        }
        return;
    }
    float pos = axis == 0 ? p.left : p.top;
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? p.left + p.right : p.top + p.bottom));
        else flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    const float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
    const float minMaxLerp =
        totalMin != totalPreferred ? mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * GetAlignmentOnAxis(axis));
        }
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// ---- GridLayoutGroup ---------------------------------------------------------------------------

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = {std::max(Finite(size.x), 0.0f), std::max(Finite(size.y), 0.0f)};
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = {Finite(spacing.x), Finite(spacing.y)};
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis) {
    startAxis_ = axis;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    startCorner_ = corner;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    constraint_ = constraint;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    constraintCount_ = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = (count + constraintCount_ - 1) / constraintCount_;
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const Padding p = padding();
    auto width = [&](int columns) {
        return p.left + p.right + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
               (columns > 0 ? spacing_.x : 0);
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const Padding p = padding();
    int columns;
    if (constraint_ == Constraint::FixedColumnCount) columns = constraintCount_;
    else if (constraint_ == Constraint::FixedRowCount) columns = (count + constraintCount_ - 1) / constraintCount_;
    else {
        const float inner = rectTransform()->rect().width - p.left - p.right;
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
    }
    columns = std::max(columns, 1);
    const int rows = (count + columns - 1) / columns;
    const float height =
        p.top + p.bottom + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - (rows > 0 ? spacing_.y : 0);
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCells(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Padding p = padding();
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = (count + cellsY - 1) / cellsY;
    } else {
        cellsX = std::max(1, static_cast<int>(std::floor((r.width - p.left - p.right + spacing_.x + 0.001f) /
                                                         (cellSize_.x + spacing_.x))));
        cellsY = std::max(1, static_cast<int>(std::floor((r.height - p.top - p.bottom + spacing_.y + 0.001f) /
                                                         (cellSize_.y + spacing_.y))));
    }
    int perLine, lines;
    if (startAxis_ == StartAxis::Horizontal) {
        perLine = std::min(cellsX, count);
        lines = std::min(cellsY, (count + perLine - 1) / perLine);
    } else {
        perLine = std::min(cellsY, count);
        lines = std::min(cellsX, (count + perLine - 1) / perLine);
    }
    const int actualX = startAxis_ == StartAxis::Horizontal ? perLine : lines;
    const int actualY = startAxis_ == StartAxis::Horizontal ? lines : perLine;
    const float requiredX = static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
    const float requiredY = static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int x = startAxis_ == StartAxis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis_ == StartAxis::Horizontal ? i / perLine : i % perLine;
        if (startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight) x = actualX - 1 - x;
        if (startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight) y = actualY - 1 - y;
        if (axis == 0) {
            SetChildAlongAxis(*children[i], 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                              cellSize_.x);
        } else {
            SetChildAlongAxis(*children[i], 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                              cellSize_.y);
        }
    }
}

// ---- LayoutElement -----------------------------------------------------------------------------

void LayoutElement::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout_ = value;
    SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    minWidth_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetMinHeight(float v) {
    minHeight_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
    preferredWidth_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    preferredHeight_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    flexibleWidth_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    flexibleHeight_ = Finite(v);
    SetDirty();
}
void LayoutElement::SetLayoutPriority(int priority) {
    priority_ = priority;
    SetDirty();
}

// ---- ContentSizeFitter -------------------------------------------------------------------------

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = rectTransform(); rt && isActiveAndEnabled()) {
        UiSystem::EnsureInstalled();
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}
void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    fit_[0] = mode;
    SetDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, AxisOf(axis))
                                                      : LayoutUtility::GetPreferredSize(*rt, AxisOf(axis));
    rt->SetSizeWithCurrentAnchors(AxisOf(axis), size);
}

}  // namespace engine
