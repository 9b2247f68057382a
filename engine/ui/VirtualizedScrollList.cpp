/*
 * Keeps a small set of cells matched to the elements in view of a long list. LayoutContent sizes
 * the scroll content, Position and SetPosition turn its anchored position into one offset that
 * grows toward the list's end on either axis, and Refresh compares that offset with visible_,
 * sending leavers to pool_ and filling newcomers from there or from the factory. Data changes,
 * jumps, scroll events and LateUpdate lead to Refresh, which does nothing until Setup has supplied
 * a scroll view with content and a factory.
 */
#include "engine/ui/VirtualizedScrollList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void VirtualizedScrollList::Setup(ScrollRect* scroll, Axis axis, CellFactory factory, CellBinder binder) {
    // Raises CellHidden while the cells still exist; created_ then covers visible and pooled cells
    // alike for destruction.
    ReleaseAll();
    for (auto& cell : created_)
        if (auto* object = cell.Get()) Destroy(object);
    created_.clear();
    pool_.clear();
    scroll_ = scroll;
    axis_ = axis;
    factory_ = std::move(factory);
    binder_ = std::move(binder);
    valueChanged_ = {};
    if (!scroll) return;
    scroll->SetHorizontal(axis == Axis::Horizontal);
    scroll->SetVertical(axis == Axis::Vertical);
    // Change events during a jump are skipped, as Update refreshes after each step itself.
    valueChanged_ = scroll->onValueChanged.Connect([this](Vector2) {
        if (!jumping_) Refresh(false);
    });
    LayoutContent();
}

void VirtualizedScrollList::SetElementSize(float size) {
    elementSize_ = size;
    LayoutContent();
    Refresh(false);
}

float VirtualizedScrollList::ElementSize() const {
    if (elementSize_ > 0) return elementSize_;
    const float viewport = ViewportLength();
    // Never 0, because Refresh divides by the stride.
    return viewport > 0 ? viewport : 1;
}

void VirtualizedScrollList::SetSpacing(float spacing) {
    spacing_ = std::max(0.0f, spacing);
    LayoutContent();
    Refresh(false);
}

float VirtualizedScrollList::ViewportLength() const {
    ScrollRect* scroll = scroll_.Get();
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!view) return 0;
    const Rect r = view->rect();
    return axis_ == Axis::Horizontal ? r.width : r.height;
}

void VirtualizedScrollList::LayoutContent() {
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // No gap follows the last element: 3 elements of 100 with spacing 10 make 3 * 110 - 10 = 320.
    const float length = count_ == 0 ? 0 : static_cast<float>(count_) * Stride() - spacing_;
    // Read before the anchors and pivot change, since the anchored position is measured against
    // them; SetPosition then clamps it to the new length.
    const float position = Position();
    if (axis_ == Axis::Horizontal) {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({length, 0});
    } else {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, length});
    }
    SetPosition(position);
}

float VirtualizedScrollList::Position() const {
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return 0;
    // Scrolling forward moves the content left or up, so an offset of 250 is x = -250 or y = 250.
    return axis_ == Axis::Horizontal ? -content->anchoredPosition().x : content->anchoredPosition().y;
}

void VirtualizedScrollList::SetPosition(float position) {
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    // A NaN would pass through clamp unchanged.
    if (!std::isfinite(position)) position = 0;
    position = std::clamp(position, 0.0f, ScrollSize());
    content->SetAnchoredPosition(axis_ == Axis::Horizontal ? Vector2{-position, 0} : Vector2{0, position});
}

float VirtualizedScrollList::ScrollSize() const {
    const float length = count_ == 0 ? 0 : static_cast<float>(count_) * Stride() - spacing_;
    return std::max(0.0f, length - ViewportLength());
}

void VirtualizedScrollList::SetData(std::size_t count, float normalizedPosition, bool clearCells) {
    // A running jump is dropped without JumpCompleted or its callback.
    jumping_ = false;
    jumpDone_ = nullptr;
    if (clearCells) ReleaseAll();
    count_ = count;
    // Cells of elements that no longer exist go back to the pool.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it->first < count_) {
            ++it;
            continue;
        }
        if (GameObject* cell = it->second.Get()) {
            CellHidden.Raise(it->first, cell);
            cell->SetActive(false);
            pool_.push_back(it->second);
        }
        it = visible_.erase(it);
    }
    LayoutContent();
    if (!std::isfinite(normalizedPosition)) normalizedPosition = 0;
    SetPosition(std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize());
    // Leftover inertia would carry the content away from the position just set.
    if (ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
    Refresh(clearCells);
}

void VirtualizedScrollList::Reload(float normalizedPosition) {
    LayoutContent();
    if (!std::isfinite(normalizedPosition)) normalizedPosition = 0;
    SetPosition(std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize());
    Refresh(true);
}

void VirtualizedScrollList::JumpToIndex(std::size_t index, float seconds, std::function<void()> onComplete) {
    if (count_ == 0) index = 0;
    else index = std::min(index, count_ - 1);
    if (ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
    jumpFrom_ = Position();
    // Elements near the end stop at the scroll limit: with 10 elements of stride 110, spacing 10
    // and a viewport of 300, index 9 starts at 990 but the jump ends at 1090 - 300 = 790.
    jumpTo_ = std::clamp(static_cast<float>(index) * Stride(), 0.0f, ScrollSize());
    jumpSeconds_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0;
    jumpElapsed_ = 0;
    jumpDone_ = std::move(onComplete);
    jumping_ = true;
    // An immediate jump finishes, callbacks included, before this call returns.
    if (jumpSeconds_ == 0) Update();
}

void VirtualizedScrollList::Update() {
    if (!jumping_) return;
    jumpElapsed_ += Time::deltaTime();
    const float t = jumpSeconds_ <= 0 ? 1 : std::min(1.0f, jumpElapsed_ / jumpSeconds_);
    SetPosition(jumpFrom_ + (jumpTo_ - jumpFrom_) * t);
    if (ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
    Refresh(false);
    if (t < 1) return;
    jumping_ = false;
    // Moved out and cleared before anything is called, so a handler can start a new jump without
    // its callback being overwritten or run here.
    auto done = std::move(jumpDone_);
    jumpDone_ = nullptr;
    JumpCompleted.Raise();
    if (done) done();
}

// Catches what no scroll event reports, such as a resized viewport or a cell destroyed elsewhere.
void VirtualizedScrollList::LateUpdate() { Refresh(false); }

// The connected handler captures this, so it must not outlive the list.
void VirtualizedScrollList::OnDestroy() { valueChanged_ = {}; }

void VirtualizedScrollList::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    if (ScrollRect* scroll = scroll_.Get()) {
        scroll->SetEnabled(enabled);
        if (!enabled) scroll->StopMovement();
    }
}

GameObject* VirtualizedScrollList::CellAt(std::size_t index) const {
    const auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second.Get();
}

std::size_t VirtualizedScrollList::CreatedCells() const {
    return static_cast<std::size_t>(
        std::count_if(created_.begin(), created_.end(), [](const auto& c) { return c.Get(); }));
}

void VirtualizedScrollList::Place(GameObject* cell, std::size_t index) const {
    auto* rt = RectTransform::Of(cell->transform());
    if (!rt) return;
    const float start = static_cast<float>(index) * Stride();
    if (axis_ == Axis::Horizontal) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({ElementSize(), 0});
        rt->SetAnchoredPosition({start, 0});
    } else {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, ElementSize()});
        // Negative because y points up while the list runs down from the content's top.
        rt->SetAnchoredPosition({0, -start});
    }
}

void VirtualizedScrollList::Refresh(bool rebind) {
    ScrollRect* scroll = scroll_.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !factory_) return;
    // The elements in view, one more on each side so a drag never shows an empty edge.
    std::size_t first = 0, last = 0;
    const bool any = count_ > 0;
    if (any) {
        const float stride = Stride();
        const float position = Position();
        const float begin = std::floor(position / stride) - 1;
        // The small subtraction leaves out an element that starts exactly at the far edge. With
        // stride 110, viewport 300 and position 250, begin is 2 - 1 = 1 and end is floor(549.999 /
        // 110) + 1 = 5; without it, end would be 6.
        const float end = std::floor((position + ViewportLength() - 0.001f) / stride) + 1;
        // Clamped before the cast, since converting a negative float to an unsigned type is
        // undefined.
        first = static_cast<std::size_t>(std::max(0.0f, begin));
        last = std::min(count_ - 1, static_cast<std::size_t>(std::max(0.0f, end)));
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        GameObject* cell = it->second.Get();
        if (cell && any && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (cell) {
            CellHidden.Raise(it->first, cell);
            cell->SetActive(false);
            pool_.push_back(it->second);
        }
        it = visible_.erase(it);
    }
    // Checked after the loop above, so an emptied list still hides its cells.
    if (!any) return;
    for (std::size_t index = first; index <= last; ++index) {
        auto found = visible_.find(index);
        GameObject* cell = found == visible_.end() ? nullptr : found->second.Get();
        const bool fresh = cell == nullptr;
        // Pooled cells may have been destroyed meanwhile; dead references are discarded until a
        // live one turns up.
        while (!cell && !pool_.empty()) {
            cell = pool_.back().Get();
            pool_.pop_back();
        }
        if (!cell) {
            cell = factory_(content);
            // Ends this pass; the next Refresh tries the missing elements again.
            if (!cell) return;
            created_.emplace_back(cell);
        }
        cell->SetActive(true);
        // Cells that stay are placed too, so a new element size or spacing moves them. Binder and
        // CellShown run after this and find the cell active and in position.
        Place(cell, index);
        if (fresh) {
            visible_[index] = Ref<GameObject>(cell);
            if (binder_) binder_(cell, index);
            CellShown.Raise(index, cell);
        } else if (rebind) {
            if (binder_) binder_(cell, index);
        }
    }
}

void VirtualizedScrollList::ReleaseAll() {
    for (auto& [index, ref] : visible_)
        if (GameObject* cell = ref.Get()) {
            CellHidden.Raise(index, cell);
            // Hidden rather than destroyed, so the next Refresh can reuse it.
            cell->SetActive(false);
            pool_.push_back(ref);
        }
    visible_.clear();
}

}  // namespace engine
