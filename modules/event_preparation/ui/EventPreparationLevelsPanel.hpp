#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelData.hpp"
#include "modules/event_preparation/ui/EventPreparationLevelItem.hpp"

namespace event_preparation {

// The horizontal strip of reward groups under the field. Only the items the viewport can show
// exist; released items wait in a pool and are reused, last released first.
class EventPreparationLevelsPanel : public engine::Component {
public:
    // Makes one level item under `parent` (the item template); `_templateWidth` is the template
    // rectangle's width.
    using ItemTemplate = std::function<EventPreparationLevelItem*(engine::GameObject* parent)>;
    using OnItemClick = std::function<void(EventPreparationLevelItem*)>;

    // Wiring of the view.
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ScrollRect> ScrollRect;
    ItemTemplate _template;
    float _templateWidth = 0;
    engine::Ref<engine::RectTransform> _viewportTransform;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::RectTransform> _strip;

    void Configure(std::uint32_t eventId, EventPreparationLevelsData levelsData, bool needUpdateProgress,
                   OnItemClick onItemClick, bool resetScroll);
    void ForceScrollToIndex(int index);
    void RunScrollToAnimation(int index, float duration = 0.4f);
    // Scroll in (0.6 s), fill the ring (0.4 s), pop the gift (0.3 s); `onComplete` runs at the end,
    // at once when no item stands at `index`.
    void RunStartAnimation(int index, std::function<void()> onComplete);
    void UpdateLevelsDataWithAnimation(EventPreparationLevelsData levelsData);
    // Completes the strip's tween (its end actions run) and every item's state animation.
    void StopAnimations();
    void SetItemsInteractable(bool value);
    bool ItemsInteractable() const noexcept { return _itemsInteractable; }
    void SetGiftScale(float scale);
    EventPreparationLevelItem* GetItem(int index) const;
    void OnOrientationChanged();

    // Normalized scroll position that centres item `index` (0 for a strip of one or none).
    float GetNormalizedPosForIndex(int index) const;
    bool CanAnimateScrollToIndex(int index) const;
    void UpdateItemsInTheList(bool updateAllVisibleItems);

    int CurrentLeftIndex() const noexcept { return _currentLeftIndex; }
    int CurrentRightIndex() const noexcept { return _currentRightIndex; }
    std::size_t PlacedItemsCount() const;
    std::size_t PooledItemsCount() const noexcept { return _pooledItems.size(); }
    std::size_t CreatedItemsCount() const noexcept { return createdItems_; }
    float ContentOffset() const noexcept { return _contentOffset; }
    float ItemWidth() const noexcept { return _itemWidth; }
    bool IsAnimating() const { return _tween && _tween->IsActive(); }

protected:
    void Start() override;

private:
    void EnsureCreated();
    void ResizeContent();
    void CreateItemAtIndex(int index);
    void DestroyItemsBetweenIndices(int from, int to);
    void UpdateItemContentsBetweenIndices(int from, int to);
    void PlaceAt(EventPreparationLevelItem* item, int index) const;

    bool created_ = false;
    std::vector<EventPreparationLevelItem*> _items;  // by index; null where none is placed
    std::vector<EventPreparationLevelItem*> _pooledItems;
    std::size_t createdItems_ = 0;
    std::uint32_t _eventId = 0;
    EventPreparationLevelsData _levelsData;
    OnItemClick _onItemClick;
    float _itemWidth = 0, _viewportWidth = 0, _contentOffset = 0;
    int _currentLeftIndex = -1, _currentRightIndex = -1;
    bool _itemsInteractable = true;
    std::optional<engine::Sequence> _tween;
    base::ScopedConnection scrollConnection_;
};

}  // namespace event_preparation
