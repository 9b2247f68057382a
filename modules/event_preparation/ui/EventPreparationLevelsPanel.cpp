/*
 * Lays out the reward groups in a scrolling strip and keeps items placed just for the window of
 * indices the viewport reaches. Scrolling, by hand or by tween, leads to UpdateItemsInTheList,
 * which works out the window, releases items that left it to the pool, places new ones and
 * configures them from _levelsData. EnsureCreated has to run first, because the sizes and the
 * scroll connection come from it. Configure and the two tween runners also complete running
 * animations before they change anything. _items and _levelsData keep the same length, so one
 * index serves both.
 */
#include "modules/event_preparation/ui/EventPreparationLevelsPanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace event_preparation {

void EventPreparationLevelsPanel::Start() { EnsureCreated(); }

void EventPreparationLevelsPanel::EnsureCreated() {
    if (created_) return;
    created_ = true;
    _itemWidth = _templateWidth;
    _viewportWidth = _viewportTransform ? _viewportTransform->rect().width : 0;
    // Margin that centres the first item at scroll 0: a viewport 700 wide with items 100 wide
    // gives 300 on each side.
    _contentOffset = (_viewportWidth - _itemWidth) / 2;
    if (ScrollRect)
        scrollConnection_ =
            ScrollRect->onValueChanged.Connect([this](engine::Vector2) { UpdateItemsInTheList(false); });
}

std::size_t EventPreparationLevelsPanel::PlacedItemsCount() const {
    return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](auto* i) { return i != nullptr; }));
}

void EventPreparationLevelsPanel::ResizeContent() {
    const float count = static_cast<float>(_levelsData.size());
    // Margins on both sides plus the items: with offset 300, width 100 and 5 items, 600 + 500 =
    // 1100. The strip below is reduced by 700, which equals the viewport width.
    if (_contentTransform) _contentTransform->SetSizeDelta({2 * _contentOffset + _itemWidth * count, 0});
    if (_strip) _strip->SetSizeDelta({-(2 * _contentOffset + _itemWidth), 5});
}

void EventPreparationLevelsPanel::Configure(std::uint32_t eventId, EventPreparationLevelsData levelsData,
                                            bool needUpdateProgress, OnItemClick onItemClick, bool resetScroll) {
    EnsureCreated();
    // Done before the new data goes in, since the end actions of a running tween still place items
    // from the old list.
    StopAnimations();
    _eventId = eventId;
    if (levelsData.size() != _items.size()) {
        // Items are released while the old window and slots still stand; clearing _items first
        // would lose the placed ones. With an equal count they stay placed and are only configured
        // again.
        if (_currentLeftIndex != -1) DestroyItemsBetweenIndices(_currentLeftIndex, _currentRightIndex);
        _currentLeftIndex = _currentRightIndex = -1;
        _items.assign(levelsData.size(), nullptr);
    }
    _levelsData = std::move(levelsData);
    _onItemClick = std::move(onItemClick);
    ResizeContent();
    UpdateItemsInTheList(true);
    if (needUpdateProgress)
        for (auto* item : _items)
            if (item) item->UpdateProgress();
    if (resetScroll && ScrollRect) ScrollRect->SetNormalizedPosition({0, 0});
}

float EventPreparationLevelsPanel::GetNormalizedPosForIndex(int index) const {
    const float count = static_cast<float>(_levelsData.size());
    // One group (or none) fits the viewport: there is nothing to scroll.
    if (count <= 1 || !(_itemWidth > 0)) return 0;
    // As the offset is half of viewport minus item width, the bracket divided by the width is 1,
    // so this is index / (count - 1): index 2 of 5 gives 0.5. The result is not clamped: index 5
    // of 5 would give 1.25.
    const float x = static_cast<float>(index) / (count - (_viewportWidth - 2 * _contentOffset) / _itemWidth);
    return std::isfinite(x) ? x : 0;
}

bool EventPreparationLevelsPanel::CanAnimateScrollToIndex(int index) const {
    if (!ScrollRect) return false;
    return std::abs(GetNormalizedPosForIndex(index) - ScrollRect->horizontalNormalizedPosition()) > 0.001f;
}

void EventPreparationLevelsPanel::ForceScrollToIndex(int index) {
    EnsureCreated();
    if (ScrollRect) ScrollRect->SetNormalizedPosition({GetNormalizedPosForIndex(index), 0});
    UpdateItemsInTheList(false);
}

void EventPreparationLevelsPanel::PlaceAt(EventPreparationLevelItem* item, int index) const {
    if (auto* rt = item->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPosition({_contentOffset + _itemWidth * static_cast<float>(index), 0});
}

void EventPreparationLevelsPanel::CreateItemAtIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size() || _items[static_cast<std::size_t>(index)])
        return;
    EventPreparationLevelItem* item = nullptr;
    if (!_pooledItems.empty()) {
        item = _pooledItems.back();
        _pooledItems.pop_back();
        item->gameObject()->SetActive(true);
    } else {
        if (!_template || !_contentTransform) return;
        item = _template(_contentTransform->gameObject());
        if (!item) return;
        ++createdItems_;
        if (auto* button = item->Button()) button->SetInteractable(_itemsInteractable);
        // The item keeps the callback of this moment through every reuse.
        item->Subscribe(_onItemClick);
    }
    PlaceAt(item, index);
    _items[static_cast<std::size_t>(index)] = item;
}

void EventPreparationLevelsPanel::DestroyItemsBetweenIndices(int from, int to) {
    for (int i = std::max(from, 0); i <= to && static_cast<std::size_t>(i) < _items.size(); ++i) {
        EventPreparationLevelItem*& item = _items[static_cast<std::size_t>(i)];
        if (!item) continue;
        item->gameObject()->SetActive(false);
        _pooledItems.push_back(item);
        item = nullptr;
    }
}

void EventPreparationLevelsPanel::UpdateItemContentsBetweenIndices(int from, int to) {
    for (int i = std::max(from, 0); i <= to && static_cast<std::size_t>(i) < _items.size(); ++i) {
        EventPreparationLevelItem* item = _items[static_cast<std::size_t>(i)];
        if (!item) continue;
        item->Position = i;
        // Placed anew each time because an orientation change moves the offset under items that
        // stay in the window.
        PlaceAt(item, i);
        item->Configure(_eventId, _levelsData[static_cast<std::size_t>(i)]);
        // An unchanged record is the same pointer, so UpdateView skips the redraw while scrolling.
        item->UpdateView();
    }
}

void EventPreparationLevelsPanel::UpdateItemsInTheList(bool updateAllVisibleItems) {
    if (!(_viewportWidth > 0) || !_contentTransform || !(_itemWidth > 0)) return;
    const int count = static_cast<int>(_levelsData.size());
    if (count == 0) {
        if (_currentLeftIndex != -1) DestroyItemsBetweenIndices(_currentLeftIndex, _currentRightIndex);
        _currentLeftIndex = _currentRightIndex = -1;
        return;
    }
    // x is where item 0 starts, counted from the viewport's left edge. With viewport 700, width
    // 100, offset 300 and content at -450, x = -150, left = trunc(1.5) = 1 and right = trunc(8.5)
    // = 8, cut to the last index.
    const float x = _contentTransform->anchoredPosition().x + _contentOffset;
    const int left = std::max(static_cast<int>(std::trunc(-x / _itemWidth)), 0);
    const int right = std::min(static_cast<int>(std::trunc((_viewportWidth - x) / _itemWidth)), count - 1);
    if (left > right) {
        // Scrolled past every item: nothing to show.
        if (_currentLeftIndex != -1) DestroyItemsBetweenIndices(_currentLeftIndex, _currentRightIndex);
        _currentLeftIndex = _currentRightIndex = -1;
        return;
    }
    if (_currentLeftIndex == -1) {
        for (int i = left; i <= right; ++i) CreateItemAtIndex(i);
    } else if (left > _currentRightIndex || right < _currentLeftIndex) {
        DestroyItemsBetweenIndices(_currentLeftIndex, _currentRightIndex);
        for (int i = left; i <= right; ++i) CreateItemAtIndex(i);
    } else {
        // The windows overlap: going from 2..6 to 4..8 releases 2 and 3, keeps 4 to 6 and places 7
        // and 8. Releasing comes first so those two are taken from the pool instead of being made.
        DestroyItemsBetweenIndices(_currentLeftIndex, left - 1);
        DestroyItemsBetweenIndices(right + 1, _currentRightIndex);
        for (int i = left; i < _currentLeftIndex; ++i) {
            CreateItemAtIndex(i);
            if (!updateAllVisibleItems) UpdateItemContentsBetweenIndices(i, i);
        }
        for (int i = _currentRightIndex + 1; i <= right; ++i) {
            CreateItemAtIndex(i);
            if (!updateAllVisibleItems) UpdateItemContentsBetweenIndices(i, i);
        }
    }
    _currentLeftIndex = left;
    _currentRightIndex = right;
    UpdateItemContentsBetweenIndices(left, right);
}

void EventPreparationLevelsPanel::StopAnimations() {
    if (_tween) {
        // Taken out of _tween first: Kill(true) runs the end action, which may call the caller's
        // onComplete, and a nested call into this panel must not find the same sequence again.
        auto running = std::move(*_tween);
        _tween.reset();
        if (running.IsActive()) running.Kill(true);
    }
    for (auto* item : _items)
        if (item) item->StopAnimation();
    // Released items can still be in a fade, as releasing does not call StopAnimation; pooled
    // pointers are never null.
    for (auto* item : _pooledItems) item->StopAnimation();
    if (ScrollRect) ScrollRect->StopMovement();
}

void EventPreparationLevelsPanel::RunScrollToAnimation(int index, float duration) {
    EnsureCreated();
    StopAnimations();
    // Nothing moves when no item is placed at the index or the scroll is already within 0.001 of
    // the target. Checked after StopAnimations, which may itself have moved the scroll.
    if (!GetItem(index) || !CanAnimateScrollToIndex(index)) return;
    const float target = GetNormalizedPosForIndex(index);
    engine::Ref<engine::ScrollRect> scroll(ScrollRect.Get());
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::To([scroll] { return scroll ? scroll->horizontalNormalizedPosition() : 0.0f; },
                                       [this, scroll](float v) {
                                           if (scroll) scroll->SetHorizontalNormalizedPosition(v);
                                           UpdateItemsInTheList(false);
                                       },
                                       target, duration));
    sequence.OnComplete([this, scroll, target] {
        if (scroll) scroll->SetHorizontalNormalizedPosition(target);
        UpdateItemsInTheList(false);
    });
    sequence.SetLink(gameObject());
    _tween = std::move(sequence);
}

void EventPreparationLevelsPanel::RunStartAnimation(int index, std::function<void()> onComplete) {
    EnsureCreated();
    StopAnimations();
    EventPreparationLevelItem* item = GetItem(index);
    if (!item) {
        if (onComplete) onComplete();
        return;
    }
    // An empty target means the strip already stands there: the timeline then has no scroll part,
    // and the end action leaves the position alone.
    std::optional<float> target;
    if (CanAnimateScrollToIndex(index)) target = GetNormalizedPosForIndex(index);
    engine::Ref<engine::ScrollRect> scroll(ScrollRect.Get());
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Scrolling is switched off while the timeline runs so that dragging cannot fight the tween;
    // the end action switches it back on, also when StopAnimations cuts it short.
    sequence.AppendCallback([scroll] {
        if (scroll) scroll->SetEnabled(false);
    });
    if (target)
        sequence.Append(engine::Tweens::To([scroll] { return scroll ? scroll->horizontalNormalizedPosition() : 0.0f; },
                                           [this, scroll](float v) {
                                               if (scroll) scroll->SetHorizontalNormalizedPosition(v);
                                               UpdateItemsInTheList(false);
                                           },
                                           *target, 0.6f));
    if (auto fill = item->GetChangeProgressSequence()) sequence.Append(*fill);
    sequence.Append(item->GetShowGiftSequence());
    sequence.OnComplete([this, scroll, target, done = std::move(onComplete)] {
        // Every placed gift goes to full size, not only the animated one, as SetGiftScale may have
        // shrunk them all.
        for (auto* placed : _items)
            if (placed) placed->UpdateGiftScale(1);
        if (scroll) {
            scroll->SetEnabled(true);
            if (target) scroll->SetHorizontalNormalizedPosition(*target);
        }
        if (done) done();
    });
    sequence.SetLink(gameObject());
    _tween = std::move(sequence);
}

void EventPreparationLevelsPanel::UpdateLevelsDataWithAnimation(EventPreparationLevelsData levelsData) {
    EnsureCreated();
    if (levelsData.size() != _levelsData.size()) {
        // Built for another segment: start the strip afresh rather than index past the list.
        Configure(_eventId, std::move(levelsData), true, _onItemClick, false);
        return;
    }
    _levelsData = std::move(levelsData);
    ResizeContent();
    for (auto* item : _items) {
        if (!item || item->Position < 0 || static_cast<std::size_t>(item->Position) >= _levelsData.size()) continue;
        // Only placed items are touched; the rest take the new records when scrolling places them.
        item->Configure(_eventId, _levelsData[static_cast<std::size_t>(item->Position)]);
        item->UpdateProgress();
        item->UpdateViewWithAnimation();
    }
}

void EventPreparationLevelsPanel::SetItemsInteractable(bool value) {
    // Kept for items made later; pooled ones are set below because reuse does not set the flag
    // again.
    _itemsInteractable = value;
    for (auto* item : _items)
        if (item && item->Button()) item->Button()->SetInteractable(value);
    for (auto* item : _pooledItems)
        if (item->Button()) item->Button()->SetInteractable(value);
}

void EventPreparationLevelsPanel::SetGiftScale(float scale) {
    for (auto* item : _items)
        if (item) item->UpdateGiftScale(scale);
}

EventPreparationLevelItem* EventPreparationLevelsPanel::GetItem(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return nullptr;
    return _items[static_cast<std::size_t>(index)];
}

void EventPreparationLevelsPanel::OnOrientationChanged() {
    EnsureCreated();
    _viewportWidth = _viewportTransform ? _viewportTransform->rect().width : 0;
    _contentOffset = (_viewportWidth - _itemWidth) / 2;
    // The list and callback are passed by value, so Configure moves copies and not the members.
    // The count is the same, so placed items still in the window are kept and moved to the new
    // offset.
    Configure(_eventId, _levelsData, false, _onItemClick, false);
}

}  // namespace event_preparation
