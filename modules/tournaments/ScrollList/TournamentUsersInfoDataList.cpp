/*
 * Shows a long leaderboard with few row views by drawing the rows near the viewport and recycling
 * the others through a pool. _itemViews has a slot for each data row, null where the row is not
 * drawn, and _currentTopIndex to _currentBottomIndex is the drawn range, with a top of -1 for
 * none. Scrolling, new data and tweens all end in UpdateItemsInTheList, which turns the content
 * offset into a new range. Initialize must come before SetData, since it creates the pool and sets
 * the row height that the layout is computed from.
 */
#include "modules/tournaments/ScrollList/TournamentUsersInfoDataList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "modules/tournaments/ScrollList/InnerScrollRect.hpp"

namespace tournaments {

// ---- pool ------------------------------------------------------------------------------------

LeaderboardPlayerEntryView* TournamentUsersInfoDataListPool::InstantiateItem(engine::GameObject* parent) {
    if (!_rowTemplate) return nullptr;
    LeaderboardPlayerEntryView* view = _rowTemplate(parent);
    // Counts views built, including the copies made by CreateCopyOfEntry, not views in use.
    if (view) ++created_;
    return view;
}

// Takes the most recently returned view first and builds one only when the pool is empty. A reused
// view keeps its old parent and old content, so `parent` matters only for new ones and the caller
// has to fill the row again.
LeaderboardPlayerEntryView* TournamentUsersInfoDataListPool::SpawnItem(engine::GameObject* parent, float posY) {
    LeaderboardPlayerEntryView* view = nullptr;
    if (!_pooledViews.empty()) {
        view = _pooledViews.back();
        _pooledViews.pop_back();
        view->gameObject()->SetActive(true);
    } else {
        view = InstantiateItem(parent);
    }
    if (view)
        if (auto* rect = view->Rt()) rect->SetAnchoredPosition({0, posY});
    return view;
}

void TournamentUsersInfoDataListPool::DespawnItem(LeaderboardPlayerEntryView* item) {
    if (!item) return;
    item->gameObject()->SetActive(false);
    _pooledViews.push_back(item);
}

// ---- list ------------------------------------------------------------------------------------

void TournamentUsersInfoDataList::Initialize(const PlayerEntryConfig* config) {
    _config = config;
    // A second Initialize keeps the existing pool along with the views in it.
    if (!_pool) _pool = std::make_unique<TournamentUsersInfoDataListPool>(rowTemplate);
    // The fallback to 1 keeps the division below, and those in the index calculations, away from
    // zero.
    _itemHeight = rowHeight > 0 ? rowHeight : 1;
    _1OverItemHeight = 1.0f / _itemHeight;
    ReadViewportHeight();
    if (auto* scroll = _scrollRect.Get()) {
        scrolled_ = scroll->onValueChanged.Connect([this](engine::Vector2) {
            // Set while AnimateScrollToIndex writes the position. The tween decides itself whether
            // rows are refreshed, so an event raised by that write must not refresh them too.
            if (_updatingFromTween) return;
            UpdateItemsInTheList(false);
            // A row's gift popover closes as its row moves away under it.
            for (int i = _currentTopIndex; i >= 0 && i <= _currentBottomIndex; ++i)
                if (auto* view = ItemView(i)) view->OnScrollChanged();
        });
        // Only the nested scroll view separates vertical drags from sideways ones; with a plain
        // ScrollRect, OnVerticalMove is not raised from here.
        if (auto* inner = dynamic_cast<InnerScrollRect*>(scroll))
            vertical_ = inner->OnVerticalMove.Connect([this] { OnVerticalMove.Raise(); });
    }
}

void TournamentUsersInfoDataList::OnDestroy() {
    // Both handlers capture `this`, so they are detached before the component goes away.
    scrolled_.Disconnect();
    vertical_.Disconnect();
    engine::Component::OnDestroy();
}

void TournamentUsersInfoDataList::ReadViewportHeight() {
    // Cached, so it has to be read again after each change of the viewport's size. Without a
    // viewport it is 0, and UpdateItemsInTheList then draws nothing.
    _viewportHeight = _viewportTransform ? _viewportTransform->rect().height : 0;
}

float TournamentUsersInfoDataList::ContentHeight() const {
    return _contentTransform ? _contentTransform->sizeDelta().y : 0;
}

void TournamentUsersInfoDataList::SetData(const std::vector<LeaderboardUserData>* content, bool resetScroll) {
    static const std::vector<LeaderboardUserData> empty;
    // Only the pointer is kept: the caller's vector must outlive its use here, and SetData or
    // OnDataUpdated must follow a change to it. Null stands for an empty list, so _data is
    // non-null from here on.
    _data = content ? content : &empty;
    OnDataUpdated();
    if (resetScroll) {
        // Moving to the top comes after OnDataUpdated because the scrollable distance depends on
        // the new content height.
        SetNormalizedY(1);
        UpdateItemsInTheList(false);
    }
}

void TournamentUsersInfoDataList::OnDataUpdated() {
    const int count = Count();
    if (auto* content = _contentTransform.Get())
        content->SetSizeDelta({0, std::max(1.0f, _itemHeight * static_cast<float>(count) + 8)});
    // Rows past the new end go back to the pool first.
    for (int i = static_cast<int>(_itemViews.size()) - 1; i >= count; --i) ReturnItem(i);
    // The slots only grow. After a shrink the surplus ones stay behind as nulls, which ItemView
    // reports as not drawn.
    if (_itemViews.size() < static_cast<std::size_t>(count))
        _itemViews.resize(static_cast<std::size_t>(count), nullptr);
    // Fits the drawn range to the new count. With rows 5 to 9 drawn, a count of 7 leaves 5 to 6,
    // while a count of 3 gives a bottom of 2 below the top of 5, so the range becomes none and the
    // update below starts afresh.
    if (_currentBottomIndex >= count) _currentBottomIndex = count - 1;
    if (_currentTopIndex > _currentBottomIndex) _currentTopIndex = -1;
    UpdateItemsInTheList(true);
}

LeaderboardPlayerEntryView* TournamentUsersInfoDataList::ItemView(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _itemViews.size()) return nullptr;
    return _itemViews[static_cast<std::size_t>(index)];
}

std::size_t TournamentUsersInfoDataList::DrawnCount() const {
    if (_currentTopIndex < 0) return 0;
    std::size_t n = 0;
    for (int i = _currentTopIndex; i <= _currentBottomIndex; ++i) n += ItemView(i) != nullptr;
    return n;
}

// Does nothing for a row already drawn. The index must be below the slot count, which
// OnDataUpdated raises before it asks for rows. Rows hang downwards from the content's top: at
// height 100, row 3 sits at y = -300.
void TournamentUsersInfoDataList::CreateItemAtIndex(int index) {
    if (ItemView(index) || !_pool || !_contentTransform) return;
    LeaderboardPlayerEntryView* view =
        _pool->SpawnItem(_contentTransform->gameObject(), -_itemHeight * static_cast<float>(index));
    if (!view) return;
    _itemViews[static_cast<std::size_t>(index)] = view;
}

void TournamentUsersInfoDataList::ReturnItem(int index) {
    LeaderboardPlayerEntryView* view = ItemView(index);
    if (!view) return;
    // The slot is emptied as the view goes back, so a repeated call for the same index cannot put
    // one view into the pool twice.
    _itemViews[static_cast<std::size_t>(index)] = nullptr;
    if (_pool) _pool->DespawnItem(view);
}

// Offset of a row while another row moves from _fromIndex to _toIndex. The distance d grows from 0
// to a full row as _animatedHeight falls to 0. At height 100 and halfway, a move from 5 to 2
// pushes rows 2, 3 and 4 down by 50, and a move from 2 to 5 lifts rows 3, 4 and 5 by 50. The
// moving row itself gets no offset.
float TournamentUsersInfoDataList::Shift(int index) const {
    if (!_animatingEntryReplacement) return 0;
    const float d = _itemHeight - _animatedHeight;
    if (_toIndex < _fromIndex) return index >= _toIndex && index < _fromIndex ? -d : 0;
    return index > _fromIndex && index <= _toIndex ? d : 0;
}

void TournamentUsersInfoDataList::FillItem(int index) {
    LeaderboardPlayerEntryView* view = ItemView(index);
    if (!view || !_data) return;
    view->Position = index;
    // Placed again here because the view was spawned without the shift of a running replacement.
    if (auto* rect = view->Rt()) rect->SetAnchoredPosition({0, Shift(index) - _itemHeight * static_cast<float>(index)});
    const LeaderboardUserData& row = (*_data)[static_cast<std::size_t>(index)];
    view->SetConfig(_config);
    // No divider under the player's own row, nor under the row just before PlayerPosFinal: with
    // PlayerPosFinal 8, the row whose Pos is 7 has none.
    const bool hasDivider = !row.IsPlayer() && row.Pos + 1 != PlayerPosFinal;
    view->ConfigureEntryView(row.Pos, row, hasDivider);
}

void TournamentUsersInfoDataList::HidePopovers() {
    for (int i = _currentTopIndex; i >= 0 && i <= _currentBottomIndex; ++i)
        if (auto* view = ItemView(i)) view->HidePopover();
}

// Brings the drawn rows in line with the scroll offset. With `updateAllVisibleItems` each visible
// row is filled again, as new data requires; without it only rows that have just come into view
// are filled, which keeps scrolling cheap.
void TournamentUsersInfoDataList::UpdateItemsInTheList(bool updateAllVisibleItems) {
    if (_viewportHeight <= 0) return;
    const int count = Count();
    if (count == 0) {
        for (int i = 0; i < static_cast<int>(_itemViews.size()); ++i) ReturnItem(i);
        _currentTopIndex = _currentBottomIndex = -1;
        return;
    }
    float p = _contentTransform ? _contentTransform->anchoredPosition().y : 0;
    // During a replacement the rows are drawn shifted, so the offset is moved by the same
    // distance. Otherwise rows sliding into view at an edge would be created too late.
    if (_animatingEntryReplacement) {
        const float d = _itemHeight - _animatedHeight;
        p += _toIndex > _fromIndex ? d : -d;
    }
    // _Delta widens the window at both ends so that rows exist before they show. With row height
    // 100, viewport 500, offset 250 and a _Delta of 50, top is floor(200 / 100) = 2 and bottom is
    // floor(800 / 100) = 8, limited to the last row.
    const int top = std::max(static_cast<int>(std::floor((p - _Delta) * _1OverItemHeight)), 0);
    const int bottom = std::min(
        static_cast<int>(std::floor((std::max(0.0f, p) + _viewportHeight + _Delta) * _1OverItemHeight)), count - 1);
    // An offset beyond the last row yields no range; the rows already drawn are left as they are.
    if (top > bottom) return;
    // The old and new ranges share no row, as after a jump: all old rows are returned before new
    // ones are made, so their views can be reused at once.
    if (_currentTopIndex == -1 || top > _currentBottomIndex || bottom < _currentTopIndex) {
        if (_currentTopIndex != -1)
            for (int i = _currentTopIndex; i <= _currentBottomIndex; ++i) ReturnItem(i);
        for (int i = top; i <= bottom; ++i) {
            CreateItemAtIndex(i);
            // Skipped on a full update, because the last loop fills these rows and would otherwise
            // repeat the work.
            if (!updateAllVisibleItems) FillItem(i);
        }
    } else {
        // The ranges overlap, so only the edges change. Going from 2 to 8 to 4 to 10 returns rows
        // 2 and 3, keeps 4 to 8 and creates 9 and 10, which can take the two returned views.
        for (int i = _currentTopIndex; i < top; ++i) ReturnItem(i);
        for (int i = bottom + 1; i <= _currentBottomIndex; ++i) ReturnItem(i);
        for (int i = top; i < _currentTopIndex; ++i) {
            CreateItemAtIndex(i);
            if (!updateAllVisibleItems) FillItem(i);
        }
        for (int i = _currentBottomIndex + 1; i <= bottom; ++i) {
            CreateItemAtIndex(i);
            if (!updateAllVisibleItems) FillItem(i);
        }
        if (_animatingEntryReplacement && !updateAllVisibleItems) {
            // Rows between the two places only slide: their y changes, their content does not.
            for (int i = top; i <= bottom; ++i)
                if (auto* view = ItemView(i))
                    if (auto* rect = view->Rt())
                        rect->SetAnchoredPosition({0, Shift(i) - _itemHeight * static_cast<float>(i)});
        }
    }
    // Stored only now, since the loops above still need the previous range.
    _currentTopIndex = top;
    _currentBottomIndex = bottom;
    if (updateAllVisibleItems)
        for (int i = top; i <= bottom; ++i) FillItem(i);
}

void TournamentUsersInfoDataList::OnOrientationChanged() {
    // Read first, because the visible range is computed from this height.
    ReadViewportHeight();
    UpdateItemsInTheList(true);
}

void TournamentUsersInfoDataList::OnHide() {
    for (int i = _currentTopIndex; i >= 0 && i <= _currentBottomIndex; ++i)
        if (auto* view = ItemView(i)) view->OnHide();
}

void TournamentUsersInfoDataList::StopScroll() {
    if (auto* scroll = _scrollRect.Get()) scroll->StopMovement();
}

// Whole rows in half the viewport: height 500 with rows of 100 gives 2. Subtracting this from an
// index gives the row to put at the top so that the wanted one sits near the middle.
int TournamentUsersInfoDataList::EntriesShiftToCenter() const {
    return static_cast<int>(std::floor(_viewportHeight / (2 * _itemHeight)));
}

int TournamentUsersInfoDataList::EntriesAmountInViewport() const {
    // The extra one allows for a row that is partly visible: heights of 500 and 550 with rows of
    // 100 both give 6.
    return static_cast<int>(std::floor(_viewportHeight / _itemHeight)) + 1;
}

// Scroll position that puts a row at the viewport's top, where 1 is the top of the list and 0 its
// end. With 1500 to scroll and rows of 100, index 3 gives 1 - 300 / 1500 = 0.8. Clamping lets the
// centring callers pass negative indices, which simply mean the top.
float TournamentUsersInfoDataList::GetNormalizedPosForIndex(int index) const {
    const float scrollable = ContentHeight() - _viewportHeight;
    // Content no taller than the viewport cannot scroll: it stays at the top.
    if (scrollable <= 0) return 1;
    return std::clamp(1 - _itemHeight * static_cast<float>(index) / scrollable, 0.0f, 1.0f);
}

float TournamentUsersInfoDataList::NormalizedY() const {
    const float scrollable = ContentHeight() - _viewportHeight;
    if (scrollable <= 0 || !_contentTransform) return 1;
    // Not clamped, so content pulled past an edge gives a value outside 0 to 1.
    return 1 - _contentTransform->anchoredPosition().y / scrollable;
}

void TournamentUsersInfoDataList::SetNormalizedY(float y) {
    auto* content = _contentTransform.Get();
    if (!content) return;
    const float scrollable = std::max(0.0f, ContentHeight() - _viewportHeight);
    // Inverse of NormalizedY: 0.8 with 1500 to scroll sets y to 300. The rows are not refreshed
    // here; callers do that when they need it.
    content->SetAnchoredPosition({content->anchoredPosition().x, (1 - y) * scrollable});
}

void TournamentUsersInfoDataList::ForceScrollToIndex(int index) {
    SetNormalizedY(GetNormalizedPosForIndex(index));
    UpdateItemsInTheList(false);
}

void TournamentUsersInfoDataList::ForceScrollToIndexCentered(int index) {
    ForceScrollToIndex(index - EntriesShiftToCenter());
}

engine::Tween TournamentUsersInfoDataList::AnimateScrollToIndex(int index, float time, bool withStepUpdate) {
    const float from = NormalizedY();
    // Both ends are fixed when the tween is created, so a later change of data or viewport does
    // not move its target.
    const float to = GetNormalizedPosForIndex(index);
    engine::Ref<TournamentUsersInfoDataList> self(this);
    return engine::Tweens::VirtualFloat(from, to, time,
                                        [self, withStepUpdate](float y) {
                                            auto* list = self.Get();
                                            if (!list) return;
                                            // Keeps the scroll handler quiet during the write, so
                                            // a step refreshes the rows once, or not at all when
                                            // the caller does it itself.
                                            list->_updatingFromTween = true;
                                            list->SetNormalizedY(y);
                                            list->_updatingFromTween = false;
                                            if (withStepUpdate) list->UpdateItemsInTheList(false);
                                        })
        .SetLink(gameObject());
}

engine::Tween TournamentUsersInfoDataList::AnimateScrollToIndexCentered(int index, float time) {
    return AnimateScrollToIndex(index - EntriesShiftToCenter(), time);
}

engine::Tween TournamentUsersInfoDataList::AnimateScrollToIndexBottomed(int index, float time) {
    // Puts the row near the lower edge: with 6 entries per viewport, index 10 scrolls row 4 to the
    // top.
    return AnimateScrollToIndex(index - EntriesAmountInViewport(), time);
}

bool TournamentUsersInfoDataList::CanAnimateScrollToIndexCentered(int index) const {
    // Differences up to 0.001 of the scroll range count as already there, so callers can leave out
    // a scroll that would not be noticed.
    return std::abs(GetNormalizedPosForIndex(index - EntriesShiftToCenter()) - NormalizedY()) > 0.001f;
}

// Where a row would stand relative to the viewport's top once centred, without scrolling there.
// With 20 rows of 100 and a viewport of 500, index 10 lies at -1000 in the content, the content
// would be scrolled by 800, and the result is -200. Index 1 cannot be centred: the scroll is
// clamped to 0 and the result is -100.
float TournamentUsersInfoDataList::GetAnchoredPositionForIndexCentered(int index) const {
    const int count = Count();
    const float rowY = -_itemHeight * static_cast<float>(std::clamp(index, 0, std::max(0, count - 1)));
    const int j = index - EntriesShiftToCenter();
    const float maxOffset = std::max(0.0f, _itemHeight * static_cast<float>(count) - _viewportHeight);
    const float contentOffset = -std::clamp(_itemHeight * static_cast<float>(j), 0.0f, maxOffset);
    return rowY - contentOffset;
}

void TournamentUsersInfoDataList::SetAnimating(bool isAnimating) {
    _animating = isAnimating;
    if (auto* scroll = _scrollRect.Get()) {
        // Movement is stopped before the view is disabled, and while disabled it cannot work
        // against the running animation.
        if (isAnimating) scroll->StopMovement();
        scroll->SetEnabled(!isAnimating);
    }
}

// Animates only the gap left by a row that changes place; the data keeps its order. The tween
// merely changes _animatedHeight, so something else must call UpdateItemsInTheList for the rows to
// move. An index out of range gives an empty tween and leaves the state alone.
engine::Tween TournamentUsersInfoDataList::AnimateEntryReplacement(int indexFrom, int indexTo, float time) {
    const int count = Count();
    if (indexFrom < 0 || indexTo < 0 || indexFrom >= count || indexTo >= count) return {};
    _fromIndex = indexFrom;
    _toIndex = indexTo;
    _animatingEntryReplacement = true;
    // Starting from a full row height makes the first shift 0, so nothing jumps before the first
    // step.
    _animatedHeight = _itemHeight;
    engine::Ref<TournamentUsersInfoDataList> self(this);
    return engine::Tweens::VirtualFloat(_itemHeight, 0, time,
                                        [self](float h) {
                                            if (auto* list = self.Get()) list->_animatedHeight = h;
                                        })
        .OnComplete([self] {
            if (auto* list = self.Get()) list->_animatingEntryReplacement = false;
        })
        .SetLink(gameObject());
}

engine::Sequence TournamentUsersInfoDataList::AnimateEntryMovement(int indexFrom, int indexTo, float time) {
    const int count = Count();
    if (indexFrom < 0 || indexTo < 0 || indexFrom >= count || indexTo >= count) return {};
    engine::Ref<TournamentUsersInfoDataList> self(this);
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Join(AnimateEntryReplacement(indexFrom, indexTo, time));
    // Runs alongside the replacement without refreshing rows itself; the sequence's update handler
    // does that once for both, using the scroll offset and the gap together.
    sequence.Join(AnimateScrollToIndex(indexTo - EntriesShiftToCenter(), time, false));
    sequence.OnUpdate([self] {
        if (auto* list = self.Get()) list->UpdateItemsInTheList(false);
    });
    sequence.SetLink(gameObject());
    return sequence;
}

// Makes a free-standing duplicate of a drawn row, or returns null if the row is not drawn. The
// copy comes straight from InstantiateItem and gets no slot in _itemViews, so the list neither
// recycles nor moves it; the caller has to look after it.
LeaderboardPlayerEntryView* TournamentUsersInfoDataList::CreateCopyOfEntry(int index, bool isWidget) {
    LeaderboardPlayerEntryView* drawn = ItemView(index);
    if (!drawn || !_pool || !_data) return nullptr;
    engine::GameObject* parent = drawn->gameObject()->parent();
    LeaderboardPlayerEntryView* copy = _pool->InstantiateItem(parent);
    if (!copy) return nullptr;
    copy->Position = drawn->Position;
    auto* copyRect = copy->Rt();
    // Placed over the original while both share a parent, so the world position read below is the
    // original's.
    if (copyRect && drawn->Rt()) copyRect->SetAnchoredPosition(drawn->Rt()->anchoredPosition());
    engine::GameObject* target = _viewportTransform ? _viewportTransform->gameObject() : nullptr;
    // For a widget the copy goes one level higher, beside the viewport instead of inside it,
    // provided such a parent exists.
    if (isWidget && target && target->parent()) target = target->parent();
    if (target && copyRect) {
        // The world position is saved and set again around the change of parent, so the copy stays
        // where the row is on screen.
        const engine::Vector3 world = copy->transform()->position();
        copy->gameObject()->SetParent(target);
        copy->transform()->SetPosition(world);
    }
    const LeaderboardUserData& row = (*_data)[static_cast<std::size_t>(index)];
    copy->SetConfig(_config);
    copy->ConfigureEntryView(row.Pos, row, !row.IsPlayer() && row.Pos + 1 != PlayerPosFinal);
    return copy;
}

void TournamentUsersInfoDataList::SetEntryEnabledAtIndex(int index, bool isEnabled) {
    // Affects only a row that is drawn at the moment; the setting is not remembered for rows
    // created later.
    if (auto* view = ItemView(index)) view->EnableItem(isEnabled);
}

void TournamentUsersInfoDataList::AddOffsetViewPort() {
    if (auto* viewport = _viewportTransform.Get()) viewport->SetOffsetMax({viewport->offsetMax().x, _Offset});
    // The viewport has just changed size, so the cached height is renewed. The drawn range follows
    // at the next UpdateItemsInTheList.
    ReadViewportHeight();
}

void TournamentUsersInfoDataList::AddOffsetToMask(bool isUp) {
    if (auto* viewport = _viewportTransform.Get()) {
        if (isUp) viewport->SetOffsetMax({viewport->offsetMax().x, _OffsetMaskUp});
        else viewport->SetOffsetMin({viewport->offsetMin().x, _OffsetMaskDown});
    }
    ReadViewportHeight();
}

}  // namespace tournaments
