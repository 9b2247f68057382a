/*
 * Declares the views that put the awards tabs on screen, along with the drag and paging pieces one
 * of them is built on. A shared base keeps the manager, the tab list, the current index and the
 * tabs already made, and leaves layout and per-tab setup to two concrete viewers through pure
 * virtual methods. The paged viewer works through PagesViewer, which has its own link to a drag
 * listener; the island viewer switches with a tween sequence instead. Requests come in through
 * Initialize, ShowLogic and Select, and tab changes go back out through the two events on the
 * base.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/UI/Scroll/IAwardsDragListener.hpp"
#include "modules/awards/UI/Tabs/AwardsTabs.hpp"

namespace ui {
class SafeAreaContent;
}

namespace awards {

class AwardsManager;

// Reports the start and end of drags as screen vectors from the press, mirrored in right-to-left
// languages; the direction is settled once, at the start.
class AwardsDragListener : public engine::UIBehaviour,
                           public IAwardsDragListener,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    base::Event<engine::Vector2> DragStarted;
    base::Event<engine::Vector2> DragEnded;

    // Reads false before the first drag, the same answer as for a vertical one, so it means
    // something only from DragStarted onwards.
    bool IsHorizontal() const noexcept { return _isHorizontal; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    // Static because the vector comes from the event data alone: the listener keeps no press
    // position of its own.
    static engine::Vector2 Delta(const engine::PointerEventData& data);
    bool _isHorizontal = false;
};

// The strip of pages: lays them side by side and turns to a page when a horizontal drag of at
// least `_trashHold` screen pixels ends.
class PagesViewer : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _contentRoot;
    engine::Ref<AwardsDragListener> _dragListener;
    float _trashHold = 5;
    float _animationDuration = 0.33f;
    engine::Ease _animationEase = engine::Ease::OutQuad;

    base::Event<std::int32_t> PageChanged;

    void Show(const std::vector<engine::RectTransform*>& pages, float pageWidth, std::int32_t currentIndex);
    void Subscribe();
    void Unsubscribe();
    void MoveToNextPage(bool silent);
    void MoveToPreviousPage(bool silent);

    std::int32_t CurrentIndex() const noexcept { return _currentIndex; }
    std::int32_t PagesCount() const noexcept { return _pagesCount; }
    // The tween is tested first because an empty one converts to false, so before the first
    // animated move this is false without asking for a play state.
    bool IsAnimating() const { return _scrollAnimation && _scrollAnimation.IsPlaying(); }

protected:
    void OnDestroy() override;

private:
    void MoveContentToPageIndex(std::int32_t index, bool animated);
    void OnDragStarted(engine::Vector2 delta);
    void OnDragEnded(engine::Vector2 delta);

    std::vector<engine::Ref<engine::RectTransform>> _activePages;
    std::int32_t _pagesCount = 0;
    std::int32_t _currentIndex = 0;
    float _pageWidth = 0;
    bool _isAborted = false;
    engine::Tween _scrollAnimation;
    engine::Vector2 _startPosition{};
    // Members are destroyed in reverse order, so these connections go before the tween and the
    // page list declared above them.
    base::ScopedConnection started_, ended_;
};

// The screen's header: a back button for pages opened from another page, else a done button.
class AwardsHeaderPanel : public engine::UIBehaviour {
public:
    engine::Ref<engine::GameObject> _backButton;
    engine::Ref<engine::GameObject> _doneButton;

    void Setup(bool useBackButton);
};

// Makes the tabs from their templates, once per viewer, shows the current one and reports tab
// changes made by swipes.
class AwardsTabsViewerBase : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _rootRt;
    engine::Ref<engine::Transform> _parent;
    std::string _tabChallenges;
    std::string _tabEvents;

    std::vector<engine::Ref<AwardsTabAbstract>> Tabs;
    // Null until Initialize runs. It is a plain pointer that is not owned here, so the manager has
    // to outlive the viewer's use of it.
    AwardsManager* Manager = nullptr;
    std::int32_t CurrentIndex = 0;
    bool WithSegmented = false;
    base::Event<std::int32_t> TabChanged;
    base::Event<std::int32_t> TabActivated;

    // An override has to call this version or set Manager itself, or the pointer stays null.
    virtual void Initialize(AwardsManager* awardManager) { Manager = awardManager; }
    virtual void ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex, bool withSegmented);
    virtual void ShowTabsRects(const std::vector<engine::Ref<AwardsTabAbstract>>& tabs) = 0;
    virtual std::vector<engine::Ref<AwardsTabAbstract>> PrepareTabs(const std::vector<AwardsTabType>& tabs);
    // This and ConfigureTab are pure, so each concrete viewer must define both; BeforeTabCreated
    // has an empty body and is optional.
    virtual void ConfigureTabCreated(AwardsTabAbstract& tab) = 0;
    virtual void ConfigureTab(AwardsTabAbstract& tab) = 0;
    virtual void HideLogic();
    // Empty by default. The island viewer does not override this pair, so calling them on it does
    // nothing; its connections go through SubscribeInternal and UnsubscribeInternal.
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    virtual void OnOrientationChanged();
    virtual void Select(std::int32_t index);
    virtual void ResetCurrentScroller();

    // This and InvokeChanged only raise their event. CurrentIndex is left as it is, so a caller
    // must update it first if listeners are to read the new value.
    void InvokeActivated(std::int32_t index) { TabActivated(index); }
    void InvokeChanged(std::int32_t index) { TabChanged(index); }
    AwardsTabAbstract* TabAt(std::int32_t index) const;
    AwardsTabAbstract* Created(AwardsTabType type) const;

protected:
    virtual void BeforeTabCreated(AwardsTabAbstract&) {}

private:
    // Keyed by type, so there is at most one tab for each type, however often that type is asked
    // for.
    std::map<AwardsTabType, engine::Ref<AwardsTabAbstract>> _instantiatedTabs;
};

// Tabs as pages of a horizontal strip, turned by the segmented control and by swipes.
class AwardsTabsViewer : public AwardsTabsViewerBase {
public:
    engine::Ref<PagesViewer> _pagesViewer;
    bool _isSwipesEnabled = true;
    engine::Ref<engine::ScrollRect> _scrollRect;
    // This viewer keeps a connection for the start of a drag only; the end of a drag is handled in
    // PagesViewer, which has a listener reference of its own.
    engine::Ref<AwardsDragListener> _dragListener;
    engine::Ref<ui::SafeAreaContent> _safeArea;

    void ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex, bool withSegmented) override;
    void ShowTabsRects(const std::vector<engine::Ref<AwardsTabAbstract>>& tabs) override;
    void ConfigureTabCreated(AwardsTabAbstract& tab) override;
    void ConfigureTab(AwardsTabAbstract& tab) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Select(std::int32_t index) override;
    void OnOrientationChanged() override;

    // Reports the private flag, not `_isSwipesEnabled`. The two start out different, false here
    // and true there, so the public setting alone does not tell whether swipes are in use.
    bool UseSwipes() const noexcept { return _useSwipes; }

private:
    void OnDragStarted(engine::Vector2 delta);
    void OnPageChanged(std::int32_t index);
    void ShowNeighbour(std::int32_t index);

    bool _useSwipes = false;
    base::ScopedConnection pageChanged_, dragStarted_;
};

// The island viewer: tabs stacked in one place, cross-faded on a switch, over a panel that
// follows the current list's height.
class AwardsTabsViewerInnerTablet : public AwardsTabsViewerBase {
public:
    engine::Ref<engine::Image> _background;
    float _offsetWithSegmented = 0;
    float _additionalOffset = 0;
    float _bottomScrollsOffset = 24;

    void ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex, bool withSegmented) override;
    void ShowTabsRects(const std::vector<engine::Ref<AwardsTabAbstract>>& tabs) override;
    void ConfigureTabCreated(AwardsTabAbstract& tab) override;
    void ConfigureTab(AwardsTabAbstract& tab) override;
    void HideLogic() override;
    void Select(std::int32_t index) override;
    void OnOrientationChanged() override;

    // Takes an index so that the height can be asked for a tab other than the current one. It is
    // const, so asking leaves the viewer unchanged.
    float IslandHeight(std::int32_t index) const;
    // Holding a sequence is not enough: one that is held but not playing does not count as a
    // switch.
    bool IsSwitching() const { return _sequence && _sequence.IsPlaying(); }

protected:
    void BeforeTabCreated(AwardsTabAbstract& tab) override;
    void OnDestroy() override;

private:
    void SizeIsland();
    void SubscribeInternal();
    void UnsubscribeInternal();
    void ScrollerOnScrollUpdated(std::int32_t tabIndex);
    void KillSequence();

    engine::Sequence _sequence;
    bool _isSubscribedInternal = false;
    std::vector<base::ScopedConnection> scrollConnections_;
};

}  // namespace awards
