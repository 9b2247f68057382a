/*
 * Keeps a sliding window of live rows over a longer list. UpdateScroll and ResetScrollPosition
 * release every row, zero the window and fill it from row 0 through FirstFill; after that each
 * movement of the content enters by SetContentAnchoredPosition, whose FillStep hides rows on the
 * side being left and shows rows on the side being approached. The slots in _objects are indexed
 * by row, and the two current indexes name the first and last live ones. _topPosition and
 * _bottomPosition are running sums of row heights, changed only as rows come and go, so indexes,
 * slots and sums have to move together.
 */
#include "modules/awards/UI/Scroll/ZellScrollV2.hpp"

#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"

namespace awards {

void ZellScrollV2::UpdateScroll(IScrollerDataProvider* scrollerDataProvider, IScrollerFactory* scrollerFactory) {
    UpdateScroll(scrollerDataProvider, scrollerFactory, _topPadderHeight, _bottomPadderHeight);
}

void ZellScrollV2::UpdateScroll(IScrollerDataProvider* scrollerDataProvider, IScrollerFactory* scrollerFactory,
                                std::int32_t topPadderHeight, std::int32_t bottomPadderHeight) {
    // The checks come before any state changes, so a call that throws leaves the list as it was.
    if (!scrollerDataProvider) throw base::ArgumentNullException("scrollerDataProvider");
    if (!scrollerFactory) throw base::ArgumentNullException("scrollerFactory");
    engine::RectTransform* content = Content();
    if (!content) throw base::InvalidOperationException("the list has no content to fill");

    _scrollerFactory = scrollerFactory;
    _scrollerFactory->SetParent(content);
    StopMovement();
    _scrollerDataProvider = scrollerDataProvider;

    const engine::RectTransform* viewport = Viewport();
    // The view height and the row count are read here and kept; a viewport resized or a provider
    // grown later counts only from the next UpdateScroll.
    _viewHeight = viewport ? viewport->rect().height : 0;
    // A negative count is a broken provider; it shows nothing rather than failing later.
    _totalCount = std::max<std::int32_t>(0, _scrollerDataProvider->GetCount());
    _topPadderHeight = topPadderHeight;
    _bottomPadderHeight = bottomPadderHeight;

    ReleaseAllSlots();
    // One empty slot per row of the whole list, so a row index is also its slot index.
    _objects.assign(static_cast<std::size_t>(_totalCount), {});
    _topPosition = _bottomPosition = 0;
    _currentTopIndex = _currentBottomIndex = 0;

    SetupPadders();
    _bottomPosition = static_cast<float>(_topPadderHeight) + static_cast<float>(_bottomPadderHeight);
    SetContentHeight(_bottomPosition);
    FirstFill();
    OnScrollUpdated();
}

void ZellScrollV2::OnScrollUpdated() { ScrollUpdated(ScrollIndex); }

void ZellScrollV2::Release() {
    StopMovement();
    if (!_objects.empty()) {
        ReleaseAllSlots();
        _objects.clear();
    }
    filled_ = false;
}

// Uses the count and paddings already held, does not ask the provider again and does not raise
// ScrollUpdated.
void ZellScrollV2::ResetScrollPosition() {
    if (!_scrollerDataProvider || !_scrollerFactory || !Content()) return;
    StopMovement();
    ReleaseAllSlots();
    _objects.assign(static_cast<std::size_t>(_totalCount), {});
    // Both offsets go to zero before the fill: FirstFill measures its reach from _pos, and the
    // next FillStep compares against _oldPos.
    _oldPos = _pos = _topPosition = _bottomPosition = 0;
    _currentTopIndex = _currentBottomIndex = 0;
    SetupPadders();
    _bottomPosition = static_cast<float>(_topPadderHeight) + static_cast<float>(_bottomPadderHeight);
    SetContentHeight(_bottomPosition);
    // The base setter skips this class's override, which would run a FillStep while no row is
    // live.
    SetContentAnchoredPositionBase({Content()->anchoredPosition().x, 0});
    FirstFill();
}

float ZellScrollV2::GetContentHeight() const {
    const engine::RectTransform* content = Content();
    return content ? content->rect().height : 0;
}

// Larger y means further down the list. Rows are filled first, so the content height and the top
// padder already fit the new offset when the content is moved.
void ZellScrollV2::SetContentAnchoredPosition(engine::Vector2 position) {
    _pos = position.y;
    FillStep();
    SetContentAnchoredPositionBase(position);
}

AScrollerRowItem* ZellScrollV2::LiveRow(std::int32_t index) const {
    if (!HasLiveRows() || index < _currentTopIndex || index > _currentBottomIndex) return nullptr;
    return Slot(index);
}

// Tests the two end slots, not those between. The indexes alone can't tell an empty list, since
// both are 0 after a reset, just as when only row 0 is live.
bool ZellScrollV2::HasLiveRows() const noexcept {
    return filled_ && _currentTopIndex <= _currentBottomIndex &&
           static_cast<std::size_t>(_currentBottomIndex) < _objects.size() && Slot(_currentTopIndex) &&
           Slot(_currentBottomIndex);
}

AScrollerRowItem* ZellScrollV2::Slot(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _objects.size()) return nullptr;
    return _objects[static_cast<std::size_t>(index)].Get();
}

// Leaves the indexes and position sums alone; a caller that fills again must reset them itself.
// With filled_ false, FillStep does no more than record the offset.
void ZellScrollV2::ReleaseAllSlots() {
    for (engine::Ref<AScrollerRowItem>& slot : _objects) {
        if (AScrollerRowItem* row = slot.Get(); row && _scrollerFactory) _scrollerFactory->ReleaseItem(row);
        slot.Reset();
    }
    filled_ = false;
}

// Needs a content, which both callers check first. The padders are created once and reused, and
// they bracket the rows: one stays first among the siblings, the other last.
void ZellScrollV2::SetupPadders() {
    engine::RectTransform* content = Content();
    if (!_topPadder) {
        _topPadder =
            engine::GameObject::Create("TopPadder", content->gameObject())->AddComponent<engine::RectTransform>();
    }
    if (!_bottomPadder) {
        _bottomPadder =
            engine::GameObject::Create("BottomPadder", content->gameObject())->AddComponent<engine::RectTransform>();
    }
    _topPadder->SetSizeDelta({0, static_cast<float>(_topPadderHeight)});
    _topPadder->SetLocalScale({1, 1, 1});
    _topPadder->SetAsFirstSibling();
    _bottomPadder->SetLocalScale({1, 1, 1});
    _bottomPadder->SetSizeDelta({0, static_cast<float>(_bottomPadderHeight)});
    _bottomPadder->SetAsLastSibling();
}

void ZellScrollV2::SetPadderHeight(engine::RectTransform* padder, float height) {
    if (padder) padder->SetSizeDelta({padder->sizeDelta().x, height});
}

void ZellScrollV2::SetContentHeight(float height) {
    if (engine::RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Expects both indexes at 0 and _bottomPosition at its starting value. With no paddings, offset 0,
// a view of 400 and rows of 80, reach is 500: row 5 ends at 480, so row 6 is added, ends at 560
// and stops the loop.
void ZellScrollV2::FirstFill() {
    filled_ = false;
    if (_totalCount <= 0) return;
    if (!ShowAtBottom()) return;
    filled_ = true;
    const float reach = _pos + _viewHeight + _AdditionalOffset;
    while (Slot(_currentBottomIndex)->Bottom() < reach && _currentBottomIndex + 1 != _totalCount) {
        ++_currentBottomIndex;
        if (!ShowAtBottom()) {
            // The index steps back to the last row that did come, because HasLiveRows and the
            // loops read the slot it names. A later move down asks for the missing row again.
            --_currentBottomIndex;
            break;
        }
    }
}

// Hides rows at the top that fell more than the margin above the view. The last live row always
// stays, so the window never empties even for a move far past the rows shown so far.
bool ZellScrollV2::HideTopRows() {
    bool hid = false;
    while (_currentTopIndex < _currentBottomIndex && Slot(_currentTopIndex)->Bottom() < _pos - _AdditionalOffset &&
           _currentTopIndex + 1 != _totalCount) {
        HideAtTop();
        ++_currentTopIndex;
        hid = true;
    }
    return hid;
}

// The mirror of HideTopRows: with offset 0 and a view of 400, a row starting at 510 goes and one
// starting at 500 stays. The top live row is never hidden here.
bool ZellScrollV2::HideBottomRows() {
    bool hid = false;
    while (_currentBottomIndex > _currentTopIndex &&
           Slot(_currentBottomIndex)->Position > _pos + _viewHeight + _AdditionalOffset && _currentBottomIndex != 0) {
        HideAtBottom();
        --_currentBottomIndex;
        hid = true;
    }
    return hid;
}

void ZellScrollV2::FillStep() {
    // _oldPos is not updated on this exit, so tiny moves add up: after three steps of 0.004 the
    // difference is 0.012 and the fill runs.
    if (std::abs(_oldPos - _pos) < 0.01f) return;
    if (!HasLiveRows()) {
        _oldPos = _pos;
        return;
    }
    const bool later = _oldPos < _pos;
    // Rows left behind go back to the factory before new ones are asked for, so they can be used
    // again in the same step.
    if (later) HideTopRows();
    else HideBottomRows();

    // Only a move beyond every row live so far leaves rows to hide after one comes in: the ones
    // passed on the way, each shown and hidden in turn, so no more rows are out at once than the
    // window holds.
    if (_oldPos <= _pos) {
        while (Slot(_currentBottomIndex)->Bottom() < _pos + _viewHeight + _AdditionalOffset &&
               _currentBottomIndex + 1 != _totalCount) {
            ++_currentBottomIndex;
            if (!ShowAtBottom()) {
                --_currentBottomIndex;
                break;
            }
            HideTopRows();
        }
    } else {
        // With no paddings and an offset of 300, a top row starting at 240 is below the limit of
        // 200, so the row before it is shown; at 80 high it starts at 160 and the loop ends.
        while (Slot(_currentTopIndex)->Position > _pos - _AdditionalOffset && _currentTopIndex != 0) {
            --_currentTopIndex;
            if (!ShowAtTop()) {
                ++_currentTopIndex;
                break;
            }
            HideBottomRows();
        }
    }
    _oldPos = _pos;
}

// The caller moves _currentBottomIndex to the wanted row first. When the factory gives none,
// nothing here has changed and the caller only has to put the index back.
bool ZellScrollV2::ShowAtBottom() {
    AScrollerRowItem* row = _scrollerFactory->GetItem(_currentBottomIndex);
    if (!row) return false;
    _objects[static_cast<std::size_t>(_currentBottomIndex)] = row;
    row->Position = _bottomPosition;
    _bottomPosition += row->Height;
    SetContentHeight(_bottomPosition);
    row->gameObject()->SetAsLastSibling();
    // The new row has just become the last sibling, so the padder must be moved behind it again.
    _bottomPadder->SetAsLastSibling();
    return true;
}

bool ZellScrollV2::ShowAtTop() {
    AScrollerRowItem* row = _scrollerFactory->GetItem(_currentTopIndex);
    if (!row) return false;
    _objects[static_cast<std::size_t>(_currentTopIndex)] = row;
    // Index 0 belongs to the top padder, so 1 is the place just above the rows already live.
    row->gameObject()->SetSiblingIndex(1);
    // The padder gives up exactly the height the row takes, so the rows below don't shift. This
    // relies on a row having the same Height when it returns as when HideAtTop added it.
    _topPosition -= row->Height;
    row->Position = _topPosition;
    SetPadderHeight(_topPadder.Get(), _topPosition);
    return true;
}

// A hidden row's slot is cleared, so no later release can reach a row that went on to serve
// another index.
void ZellScrollV2::HideAtTop() {
    engine::Ref<AScrollerRowItem>& slot = _objects[static_cast<std::size_t>(_currentTopIndex)];
    AScrollerRowItem* row = slot.Get();
    // The height is read before the release, after which the row may already serve another index.
    _topPosition += row->Height;
    _scrollerFactory->ReleaseItem(row);
    slot.Reset();
    SetPadderHeight(_topPadder.Get(), _topPosition);
}

void ZellScrollV2::HideAtBottom() {
    engine::Ref<AScrollerRowItem>& slot = _objects[static_cast<std::size_t>(_currentBottomIndex)];
    AScrollerRowItem* row = slot.Get();
    // Takes back what ShowAtBottom added, so the next row shown at the bottom starts where this
    // one did. The caller lowers the index afterwards.
    _bottomPosition -= row->Height;
    SetContentHeight(_bottomPosition);
    _scrollerFactory->ReleaseItem(row);
    slot.Reset();
}

}  // namespace awards
