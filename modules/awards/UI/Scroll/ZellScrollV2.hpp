#pragma once

#include <cstdint>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "modules/awards/UI/Scroll/AScrollerRowItem.hpp"
#include "modules/awards/UI/Scroll/IScrollerDataProvider.hpp"
#include "modules/awards/UI/Scroll/IScrollerFactory.hpp"
#include "modules/awards/UI/Scroll/ZellScrollRectV2.hpp"

namespace awards {

// A recycling vertical list: only the rows within the view and 100 units above and below it are
// live; the others are back in their pools or not made yet. The content stacks its children top
// to bottom (a vertical layout on the content); the list only orders them and sets heights, with
// a top and a bottom padder standing in for the space above and below the live rows. The content
// height is always both paddings plus the rows from row 0 to the last live one.
//
// The provider and the factory are not owned: the caller keeps them alive until `Release`.
class ZellScrollV2 : public ZellScrollRectV2 {
public:
    static constexpr float _AdditionalOffset = 100;

    // With the list's own paddings.
    void UpdateScroll(IScrollerDataProvider* scrollerDataProvider, IScrollerFactory* scrollerFactory);
    // Gives back every shown row, then fills again at the current offset and raises ScrollUpdated.
    void UpdateScroll(IScrollerDataProvider* scrollerDataProvider, IScrollerFactory* scrollerFactory,
                      std::int32_t topPadderHeight, std::int32_t bottomPadderHeight);
    // Stops the movement and gives every row back.
    void Release();
    // Back to the top and filled again from row 0 (after an earlier UpdateScroll).
    void ResetScrollPosition();
    float GetContentHeight() const;
    void SetContentAnchoredPosition(engine::Vector2 position) override;
    virtual void OnScrollUpdated();

    // Raised with ScrollIndex after each UpdateScroll.
    base::Event<std::int32_t> ScrollUpdated;

    // The list's paddings: its settings, replaced by those given to UpdateScroll, and used by the
    // two-argument form.
    std::int32_t TopPadderHeight() const noexcept { return _topPadderHeight; }
    std::int32_t BottomPadderHeight() const noexcept { return _bottomPadderHeight; }
    void SetPadders(std::int32_t top, std::int32_t bottom) {
        _topPadderHeight = top;
        _bottomPadderHeight = bottom;
    }

    // The live window, first and last row inclusive; -1 for both while no row is live.
    std::int32_t CurrentTopIndex() const noexcept { return HasLiveRows() ? _currentTopIndex : -1; }
    std::int32_t CurrentBottomIndex() const noexcept { return HasLiveRows() ? _currentBottomIndex : -1; }
    // The row shown for `index`, or null when it is not live.
    AScrollerRowItem* LiveRow(std::int32_t index) const;
    engine::RectTransform* TopPadder() const { return _topPadder.Get(); }
    engine::RectTransform* BottomPadder() const { return _bottomPadder.Get(); }

private:
    bool HasLiveRows() const noexcept;
    AScrollerRowItem* Slot(std::int32_t index) const;
    void ReleaseAllSlots();
    void SetupPadders();
    void SetPadderHeight(engine::RectTransform* padder, float height);
    void SetContentHeight(float height);
    void FirstFill();
    void FillStep();
    bool HideTopRows();
    bool HideBottomRows();
    // False when the factory gave no row.
    bool ShowAtBottom();
    bool ShowAtTop();
    void HideAtTop();
    void HideAtBottom();

    std::int32_t _topPadderHeight = 0;
    std::int32_t _bottomPadderHeight = 0;
    std::vector<engine::Ref<AScrollerRowItem>> _objects;
    engine::Ref<engine::RectTransform> _topPadder;
    engine::Ref<engine::RectTransform> _bottomPadder;
    float _viewHeight = 0;
    std::int32_t _totalCount = 0;
    float _oldPos = 0;
    float _pos = 0;
    float _topPosition = 0;
    float _bottomPosition = 0;
    std::int32_t _currentTopIndex = 0;
    std::int32_t _currentBottomIndex = 0;
    IScrollerDataProvider* _scrollerDataProvider = nullptr;
    IScrollerFactory* _scrollerFactory = nullptr;
    bool filled_ = false;  // a fill ran since the last release
};

}  // namespace awards
