#pragma once

#include <functional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/UI/LeaderboardPlayerEntryView.hpp"

namespace tournaments {

class InnerScrollRect;

// Inactive rows kept for re-use, so scrolling builds nothing once a screenful exists.
class TournamentUsersInfoDataListPool {
public:
    using RowBuilder = std::function<LeaderboardPlayerEntryView*(engine::GameObject* parent)>;

    explicit TournamentUsersInfoDataListPool(RowBuilder rowTemplate) : _rowTemplate(std::move(rowTemplate)) {}

    LeaderboardPlayerEntryView* SpawnItem(engine::GameObject* parent, float posY);
    void DespawnItem(LeaderboardPlayerEntryView* item);
    // A new row (never from the stack) under `parent`.
    LeaderboardPlayerEntryView* InstantiateItem(engine::GameObject* parent);
    std::size_t PooledCount() const noexcept { return _pooledViews.size(); }
    std::size_t CreatedCount() const noexcept { return created_; }

private:
    std::vector<LeaderboardPlayerEntryView*> _pooledViews;
    RowBuilder _rowTemplate;
    std::size_t created_ = 0;
};

// A board's rows as a virtualized vertical list: views only for the rows inside the viewport
// (plus a small margin), recycled through a stack pool, with the scroll and row-movement
// animations the rank change is made of.
class TournamentUsersInfoDataList : public engine::Component {
public:
    static constexpr float _Delta = 5.0f;
    static constexpr float _Offset = -8.0f;
    static constexpr float _OffsetMaskUp = -52.0f;
    static constexpr float _OffsetMaskDown = 51.0f;

    TournamentUsersInfoDataListPool::RowBuilder rowTemplate;
    // The template's height.
    float rowHeight = 0;
    engine::Ref<engine::RectTransform> _viewportTransform;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::ScrollRect> _scrollRect;

    base::Event<> OnVerticalMove;

    void Initialize(const PlayerEntryConfig* config);
    // Null content is an empty board. The list keeps the pointer: the owner keeps the rows alive.
    void SetData(const std::vector<LeaderboardUserData>* content, bool resetScroll);
    void OnDataUpdated();
    void UpdateItemsInTheList(bool updateAllVisibleItems);
    void TryUpdateView() { UpdateItemsInTheList(true); }
    void OnOrientationChanged();
    void OnHide();
    // Closes the gift popover of every drawn row.
    void HidePopovers();

    void StopScroll();
    void ForceScrollToIndex(int index);
    void ForceScrollToIndexCentered(int index);
    engine::Tween AnimateScrollToIndex(int index, float time, bool withStepUpdate = true);
    engine::Tween AnimateScrollToIndexCentered(int index, float time);
    engine::Tween AnimateScrollToIndexBottomed(int index, float time);
    bool CanAnimateScrollToIndexCentered(int index) const;
    // Row `index` at the top edge; 1 (the top) when nothing can scroll.
    float GetNormalizedPosForIndex(int index) const;
    int EntriesShiftToCenter() const;
    int EntriesAmountInViewport() const;
    float GetAnchoredPositionForIndexCentered(int index) const;

    void SetAnimating(bool isAnimating);
    bool Animating() const noexcept { return _animating; }
    // Null when an index is outside the rows.
    engine::Sequence AnimateEntryMovement(int indexFrom, int indexTo, float time);
    engine::Tween AnimateEntryReplacement(int indexFrom, int indexTo, float time);
    // A copy of drawn row `index` above the content, which does not scroll; null when not drawn.
    LeaderboardPlayerEntryView* CreateCopyOfEntry(int index, bool isWidget);
    void SetEntryEnabledAtIndex(int index, bool isEnabled);
    void AddOffsetViewPort();
    void AddOffsetToMask(bool isUp);

    int PlayerPos = -1;
    int PlayerPosFinal = -1;
    int CurrentTopIndex() const noexcept { return _currentTopIndex; }
    int CurrentBottomIndex() const noexcept { return _currentBottomIndex; }
    // The drawn row at `index`, or null.
    LeaderboardPlayerEntryView* ItemView(int index) const;
    std::size_t DrawnCount() const;
    float ItemHeight() const noexcept { return _itemHeight; }
    float ViewportHeight() const noexcept { return _viewportHeight; }
    float ContentHeight() const;
    float NormalizedY() const;
    int Count() const noexcept { return _data ? static_cast<int>(_data->size()) : 0; }
    const TournamentUsersInfoDataListPool* Pool() const noexcept { return _pool.get(); }

protected:
    void OnDestroy() override;

private:
    void ReadViewportHeight();
    void CreateItemAtIndex(int index);
    void ReturnItem(int index);
    void FillItem(int index);
    float Shift(int index) const;
    void SetNormalizedY(float y);

    std::unique_ptr<TournamentUsersInfoDataListPool> _pool;
    const PlayerEntryConfig* _config = nullptr;
    const std::vector<LeaderboardUserData>* _data = nullptr;
    // Drawn rows by row index; null where none.
    std::vector<LeaderboardPlayerEntryView*> _itemViews;
    int _currentTopIndex = -1;
    int _currentBottomIndex = -1;
    int _fromIndex = -1, _toIndex = -1;
    float _animatedHeight = 0;
    bool _animatingEntryReplacement = false;
    float _itemHeight = 1, _1OverItemHeight = 1, _viewportHeight = 0;
    bool _animating = false;
    bool _updatingFromTween = false;
    base::ScopedConnection scrolled_;
    base::ScopedConnection vertical_;
};

}  // namespace tournaments
