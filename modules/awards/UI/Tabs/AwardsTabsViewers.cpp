/*
 * Switches between awards tabs in two layouts: a strip of side-by-side pages that can be swiped,
 * and an island whose tabs overlap, crossfade and resize a common background. Both create a tab
 * type once and reuse it, lay the tabs out, and only then fill the current one. In the strip, drag
 * signals reach the page viewer, which moves the strip and reports the new index to the tabs
 * viewer; each holds its own current index and the two must stay in step. In the island, scroll
 * signals from the current tab resize the background.
 */
#include "modules/awards/UI/Tabs/AwardsTabsViewers.hpp"

#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace awards {

// ---- drag listener ---------------------------------------------------------------------------

engine::Vector2 AwardsDragListener::Delta(const engine::PointerEventData& data) {
    // Measures from the press position, not from the last event. Arabic mirrors both axes, so a
    // positive x means "previous page" in either reading direction: a pull of 50 to the right
    // gives 50, or -50 in Arabic.
    engine::Vector2 delta{data.position.x - data.pressPosition.x, data.position.y - data.pressPosition.y};
    const AwardsManager* manager = AwardsManager::Instance();
    if (manager && manager->IsArabic()) delta = {-delta.x, -delta.y};
    return delta;
}

void AwardsDragListener::OnBeginDrag(engine::PointerEventData& data) {
    const engine::Vector2 raw{data.position.x - data.pressPosition.x, data.position.y - data.pressPosition.y};
    // Decided once, at the start of the drag, and set before the signal so that handlers can read
    // it. An exact diagonal counts as vertical.
    _isHorizontal = std::fabs(raw.x) > std::fabs(raw.y);
    DragStarted(Delta(data));
}

// Pages react to the start and end of a drag only; the strip isn't moved from here in between.
void AwardsDragListener::OnDrag(engine::PointerEventData&) {}

void AwardsDragListener::OnEndDrag(engine::PointerEventData& data) { DragEnded(Delta(data)); }

// ---- pages -----------------------------------------------------------------------------------

void PagesViewer::Show(const std::vector<engine::RectTransform*>& pages, float pageWidth, std::int32_t currentIndex) {
    _pageWidth = pageWidth;
    _pagesCount = static_cast<std::int32_t>(pages.size());
    _currentIndex = currentIndex;
    _activePages.clear();
    // A null page keeps its slot, because positions and the strip's width follow the index and the
    // full count. Three pages of width 400 sit at 0, 400 and 800 on a strip 1200 wide.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform* page = pages[i];
        if (!page) continue;
        _activePages.emplace_back(page);
        page->SetSizeDelta({pageWidth, page->sizeDelta().y});
        page->SetAnchoredPosition({pageWidth * static_cast<float>(i), page->anchoredPosition().y});
    }
    if (engine::RectTransform* strip = _contentRoot.Get())
        strip->SetSizeDelta({pageWidth * static_cast<float>(_pagesCount), strip->sizeDelta().y});
    // Placed without animation, so the viewer opens directly on the requested page.
    MoveContentToPageIndex(_currentIndex, false);
}

void PagesViewer::MoveContentToPageIndex(std::int32_t index, bool animated) {
    // An earlier move has to end first, or two tweens would write the strip's position at once.
    if (_scrollAnimation) _scrollAnimation.Kill();
    _scrollAnimation = {};
    engine::RectTransform* strip = _contentRoot.Get();
    if (!strip) return;
    // The strip moves against the page order: page 2 at width 400 needs x = -800.
    const float x = -static_cast<float>(index) * _pageWidth;
    if (!animated) {
        strip->SetAnchoredPosition({x, 0});
        return;
    }
    engine::Tween tween = engine::DOAnchorPosX(strip, x, _animationDuration);
    tween.SetEase(_animationEase).SetUpdate(true);
    // Dropping the handle lets OnDragStarted tell a finished move from an interrupted one. The Ref
    // covers a viewer that is gone by then.
    tween.OnComplete([self = engine::Ref<PagesViewer>(this)] {
        if (PagesViewer* viewer = self.Get()) viewer->_scrollAnimation = {};
    });
    _scrollAnimation = tween;
}

// Stops at the last page: with three pages, index 2 goes no further. There, a strip caught in
// mid-move is still sent back to its page. Listeners hear of the new index before the animation
// starts, unless silent is set.
void PagesViewer::MoveToNextPage(bool silent) {
    if (_currentIndex + 1 != _pagesCount && _pagesCount > 0) {
        ++_currentIndex;
        if (!silent) PageChanged(_currentIndex);
        MoveContentToPageIndex(_currentIndex, true);
    } else if (_isAborted) {
        MoveContentToPageIndex(_currentIndex, true);
    }
}

// Mirrors MoveToNextPage, with index 0 as the end stop.
void PagesViewer::MoveToPreviousPage(bool silent) {
    if (_currentIndex != 0) {
        --_currentIndex;
        if (!silent) PageChanged(_currentIndex);
        MoveContentToPageIndex(_currentIndex, true);
    } else if (_isAborted) {
        MoveContentToPageIndex(_currentIndex, true);
    }
}

void PagesViewer::Subscribe() {
    AwardsDragListener* listener = _dragListener.Get();
    if (!listener) return;
    // The handlers capture a bare this, so the connections must be ended before the viewer goes;
    // OnDestroy does that through Unsubscribe.
    started_ = listener->DragStarted.Connect([this](engine::Vector2 delta) { OnDragStarted(delta); });
    ended_ = listener->DragEnded.Connect([this](engine::Vector2 delta) { OnDragEnded(delta); });
}

void PagesViewer::Unsubscribe() {
    started_.Disconnect();
    ended_.Disconnect();
}

void PagesViewer::OnDragStarted(engine::Vector2) {
    if (_scrollAnimation) {
        // Has to be read before Kill, after which the tween would no longer count as playing. It
        // records that the strip was stopped between two pages.
        _isAborted = _scrollAnimation.IsPlaying();
        _scrollAnimation.Kill();
    } else {
        _isAborted = false;
    }
    _scrollAnimation = {};
    if (engine::RectTransform* strip = _contentRoot.Get()) _startPosition = strip->anchoredPosition();
}

// A vertical or short drag returns to the current page, which also completes a move the drag
// interrupted. With _trashHold at 50, a delta of 30 returns, 80 goes to the previous page and -80
// to the next.
void PagesViewer::OnDragEnded(engine::Vector2 delta) {
    const AwardsDragListener* listener = _dragListener.Get();
    if (!listener || !listener->IsHorizontal() || std::fabs(delta.x) < _trashHold)
        MoveContentToPageIndex(_currentIndex, true);
    else if (delta.x > 0) MoveToPreviousPage(false);
    else if (delta.x < 0) MoveToNextPage(false);
    else if (_isAborted) MoveContentToPageIndex(_currentIndex, true);
}

void PagesViewer::OnDestroy() {
    if (_scrollAnimation) _scrollAnimation.Kill();
    _scrollAnimation = {};
    Unsubscribe();
}

// ---- header ----------------------------------------------------------------------------------

void AwardsHeaderPanel::Setup(bool useBackButton) {
    // The two buttons exclude each other: back when asked for, done otherwise.
    if (engine::GameObject* back = _backButton.Get()) back->SetActive(useBackButton);
    if (engine::GameObject* done = _doneButton.Get()) done->SetActive(!useBackButton);
}

// ---- viewer base -----------------------------------------------------------------------------

AwardsTabAbstract* AwardsTabsViewerBase::TabAt(std::int32_t index) const {
    // The range check lets callers pass CurrentIndex - 1 or + 1 without testing for the ends. The
    // negative test must precede the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= Tabs.size()) return nullptr;
    return Tabs[static_cast<std::size_t>(index)].Get();
}

AwardsTabAbstract* AwardsTabsViewerBase::Created(AwardsTabType type) const {
    const auto found = _instantiatedTabs.find(type);
    // Null covers both a type not created yet and an empty reference; PrepareTabs creates a new
    // tab in either case.
    return found == _instantiatedTabs.end() ? nullptr : found->second.Get();
}

// Fills Tabs in the requested order, reusing tabs from earlier shows. A new tab goes through
// BeforeTabCreated and ConfigureTabCreated; a reused one only through ConfigureTab, so settings
// that can differ between shows belong in ConfigureTab.
std::vector<engine::Ref<AwardsTabAbstract>> AwardsTabsViewerBase::PrepareTabs(const std::vector<AwardsTabType>& tabs) {
    Tabs.assign(tabs.size(), {});
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        AwardsTabAbstract* tab = Created(tabs[i]);
        if (tab) {
            ConfigureTab(*tab);
        } else {
            const std::string& name = tabs[i] == AwardsTabType::Challenges ? _tabChallenges : _tabEvents;
            engine::Transform* parent = _parent ? _parent.Get() : transform();
            engine::GameObject* made = engine::Resources::Instantiate(name, parent->gameObject());
            tab = made->GetComponent<AwardsTabAbstract>();
            if (!tab) {
                // The object is removed before the throw, so no half-made tab stays in the scene,
                // and it was never recorded for reuse.
                engine::DestroyImmediate(made);
                throw base::InvalidOperationException("tab template " + name + " has no tab component");
            }
            BeforeTabCreated(*tab);
            ConfigureTabCreated(*tab);
            _instantiatedTabs[tabs[i]] = tab;
        }
        // Assigned on each show, since a reused tab may now stand at another position.
        tab->TabIndex = static_cast<std::int32_t>(i);
        if (ZellScrollV2* scroll = tab->Scroll()) scroll->ScrollIndex = static_cast<std::int32_t>(i);
        Tabs[i] = tab;
    }
    return Tabs;
}

void AwardsTabsViewerBase::ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex,
                                     bool withSegmented) {
    // Set before the layout step, because the page viewer opens on CurrentIndex.
    CurrentIndex = tabIndex;
    WithSegmented = withSegmented;
    // Layout comes before OnShow: tabs read their own width and height while building and filling
    // rows.
    ShowTabsRects(PrepareTabs(tabs));
    // Only the current tab is filled now; the others wait until they are selected or a drag brings
    // them near.
    if (AwardsTabAbstract* tab = TabAt(CurrentIndex)) tab->OnShow();
}

void AwardsTabsViewerBase::HideLogic() {
    for (const auto& ref : Tabs)
        if (AwardsTabAbstract* tab = ref.Get(); tab && tab->IsShowed) {
            // Movement is stopped before OnHide releases the list.
            if (ZellScrollV2* scroll = tab->Scroll()) scroll->StopMovement();
            tab->OnHide();
        }
}

void AwardsTabsViewerBase::OnOrientationChanged() {
    for (const auto& ref : Tabs)
        if (AwardsTabAbstract* tab = ref.Get(); tab && tab->IsShowed) {
            // Init refreshes the offsets that SetupScroller's rows depend on. Hidden tabs are
            // skipped because their next OnShow rebuilds them anyway.
            tab->Init();
            tab->SetupScroller();
        }
}

void AwardsTabsViewerBase::Select(std::int32_t index) {
    CurrentIndex = index;
    // If the tab is already showing, OnShow leaves its list as it is, so its scroll position isn't
    // reset here.
    if (AwardsTabAbstract* tab = TabAt(index)) tab->OnShow();
}

void AwardsTabsViewerBase::ResetCurrentScroller() {
    if (AwardsTabAbstract* tab = TabAt(CurrentIndex)) tab->ResetScroller();
}

// ---- page viewer -----------------------------------------------------------------------------

void AwardsTabsViewer::ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex, bool withSegmented) {
    // Swipes need the manager's setting and the viewer's own switch. Subscribe reads the result,
    // so it has to be called after ShowLogic.
    _useSwipes = Manager && Manager->Settings().EnabledSwipes && _isSwipesEnabled;
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(_useSwipes);
    AwardsTabsViewerBase::ShowLogic(tabs, tabIndex, withSegmented);
}

void AwardsTabsViewer::ShowTabsRects(const std::vector<engine::Ref<AwardsTabAbstract>>& tabs) {
    PagesViewer* pages = _pagesViewer.Get();
    if (!pages) return;
    std::vector<engine::RectTransform*> rects;
    for (const auto& tab : tabs)
        if (tab) rects.push_back(engine::RectTransform::Of(tab->transform()));
    const float width = _rootRt ? _rootRt->rect().width : 0;
    pages->Show(rects, width, CurrentIndex);
}

void AwardsTabsViewer::ConfigureTabCreated(AwardsTabAbstract& tab) {
    if (ZellScrollV2* scroll = tab.Scroll()) {
        scroll->UseParentsComponents = true;
        scroll->SetParentCompoments(_scrollRect.Get(), _dragListener.Get());
    }
    ConfigureTab(tab);
}

void AwardsTabsViewer::ConfigureTab(AwardsTabAbstract& tab) {
    // The bottom inset applies on phones only; on tablets the tab is told not to use it.
    tab.SetSafeAreaData(!core::ScreenUtils::IsTablet(), _safeArea.Get());
    tab.SetInnerMode(false);
}

void AwardsTabsViewer::Subscribe() {
    if (!_useSwipes) return;
    PagesViewer* pages = _pagesViewer.Get();
    if (pages) {
        pages->Subscribe();
        pageChanged_ = pages->PageChanged.Connect([this](std::int32_t index) { OnPageChanged(index); });
    }
    // A second listener beside the page viewer's: it fills the neighbouring tabs as soon as a drag
    // begins.
    if (AwardsDragListener* listener = _dragListener.Get())
        dragStarted_ = listener->DragStarted.Connect([this](engine::Vector2 delta) { OnDragStarted(delta); });
}

void AwardsTabsViewer::Unsubscribe() {
    if (!_useSwipes) return;
    if (PagesViewer* pages = _pagesViewer.Get()) pages->Unsubscribe();
    pageChanged_.Disconnect();
    dragStarted_.Disconnect();
}

void AwardsTabsViewer::Select(std::int32_t index) {
    if (PagesViewer* pages = _pagesViewer.Get()) {
        // The direction is taken from the old CurrentIndex, so this must run before the base call
        // overwrites it. The move is silent because PageChanged would otherwise come back through
        // OnPageChanged and announce the change a second time.
        if (CurrentIndex < index) pages->MoveToNextPage(true);
        else pages->MoveToPreviousPage(true);
    }
    AwardsTabsViewerBase::Select(index);
}

void AwardsTabsViewer::OnOrientationChanged() {
    // Pages get their new width first, since the tabs then rebuild rows that are sized by it.
    ShowTabsRects(Tabs);
    AwardsTabsViewerBase::OnOrientationChanged();
}

void AwardsTabsViewer::ShowNeighbour(std::int32_t index) {
    AwardsTabAbstract* tab = TabAt(index);
    if (!tab) return;
    // Fills a neighbour before it can slide into view. At either end TabAt gives null and nothing
    // happens.
    if (!tab->IsShowed) tab->OnShow();
    InvokeActivated(index);
}

void AwardsTabsViewer::OnDragStarted(engine::Vector2) {
    ShowNeighbour(CurrentIndex + 1);
    ShowNeighbour(CurrentIndex - 1);
}

void AwardsTabsViewer::OnPageChanged(std::int32_t index) {
    // No OnShow is needed here: the drag that led to this page already filled it through
    // ShowNeighbour.
    CurrentIndex = index;
    InvokeChanged(index);
}

// ---- island viewer ---------------------------------------------------------------------------

void AwardsTabsViewerInnerTablet::BeforeTabCreated(AwardsTabAbstract& tab) {
    tab.SetScrollViewportOffset(_bottomScrollsOffset);
}

void AwardsTabsViewerInnerTablet::ConfigureTabCreated(AwardsTabAbstract& tab) {
    if (ZellScrollV2* scroll = tab.Scroll()) {
        scroll->UseParentsComponents = false;
        scroll->SetParentCompomentsNull();
    }
    ConfigureTab(tab);
}

void AwardsTabsViewerInnerTablet::ConfigureTab(AwardsTabAbstract& tab) {
    tab.SetSafeAreaData(false, nullptr);
    tab.SetInnerMode(true);
}

void AwardsTabsViewerInnerTablet::ShowTabsRects(const std::vector<engine::Ref<AwardsTabAbstract>>& tabs) {
    for (const auto& ref : tabs) {
        AwardsTabAbstract* tab = ref.Get();
        if (!tab) continue;
        engine::RectTransform* rect = engine::RectTransform::Of(tab->transform());
        // Stretches the tab over its parent with the pivot on the top edge. With an offset of 40
        // in a parent 600 high, the tab is 560 high.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, -_bottomScrollsOffset});
        // Makes UpdateScroll use the tab's padders instead of the scroll view's. This has to be
        // set before OnShow, whose list update reads them.
        tab->OverridePadders = true;
        tab->BottomPadderHeight = static_cast<std::int32_t>(_bottomScrollsOffset);
        tab->SetScrollViewportOffset(_bottomScrollsOffset);
    }
}

namespace {

void SetGroup(engine::CanvasGroup* group, float alpha, bool active) {
    if (!group) return;
    // A negative alpha means "leave it alone", for callers that fade the group themselves.
    if (alpha >= 0) group->SetAlpha(alpha);
    group->SetInteractable(active);
    group->SetBlocksRaycasts(active);
}

}  // namespace

void AwardsTabsViewerInnerTablet::ShowLogic(const std::vector<AwardsTabType>& tabs, std::int32_t tabIndex,
                                            bool withSegmented) {
    AwardsTabsViewerBase::ShowLogic(tabs, tabIndex, withSegmented);
    // The tabs lie on top of each other, so all are hidden and made deaf to input before the
    // current one is switched on.
    for (const auto& ref : Tabs)
        if (AwardsTabAbstract* tab = ref.Get()) SetGroup(tab->CanvasGroup.Get(), 0, false);
    if (AwardsTabAbstract* current = TabAt(CurrentIndex)) SetGroup(current->CanvasGroup.Get(), 1, true);
    // Sized once the current tab has its content; from then on the scroll signals keep the height
    // up to date.
    SizeIsland();
    SubscribeInternal();
}

float AwardsTabsViewerInnerTablet::IslandHeight(std::int32_t index) const {
    const AwardsTabAbstract* tab = TabAt(index);
    if (!tab) return 0;
    const ZellScrollV2* scroll = tab->Scroll();
    const float offset = scroll && scroll->Content() ? scroll->Content()->anchoredPosition().y : 0;
    // The background covers the content still below the scroll offset. Content of 500, scrolled by
    // 100, with a bottom offset of 40 and a segmented extra of 60 gives 500 - 100 - 40 + 60 = 420.
    return tab->GetContentHeight() - offset - _bottomScrollsOffset + (WithSegmented ? _offsetWithSegmented : 0);
}

void AwardsTabsViewerInnerTablet::KillSequence() {
    if (_sequence) _sequence.Kill();
    _sequence = {};
}

void AwardsTabsViewerInnerTablet::SizeIsland() {
    // A running switch animation would go on overwriting the height set here. Ending it also runs
    // its settle step, so the crossfade jumps to its final alphas.
    KillSequence();
    if (engine::Image* background = _background.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(background->transform());
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, IslandHeight(CurrentIndex));
    }
}

void AwardsTabsViewerInnerTablet::SubscribeInternal() {
    // Repeated shows without a hide in between must not connect the same handlers twice.
    if (_isSubscribedInternal) return;
    _isSubscribedInternal = true;
    for (const auto& ref : Tabs) {
        ZellScrollV2* scroll = ref ? ref->Scroll() : nullptr;
        if (!scroll) continue;
        scrollConnections_.push_back(
            scroll->ScrollUpdated.Connect([this](std::int32_t index) { ScrollerOnScrollUpdated(index); }));
        scrollConnections_.push_back(
            scroll->ContentPositionUpdate.Connect([this](std::int32_t index) { ScrollerOnScrollUpdated(index); }));
    }
}

void AwardsTabsViewerInnerTablet::UnsubscribeInternal() {
    scrollConnections_.clear();
    // Allows the next ShowLogic to connect again.
    _isSubscribedInternal = false;
}

void AwardsTabsViewerInnerTablet::ScrollerOnScrollUpdated(std::int32_t tabIndex) {
    // Other tabs may report scrolling too, but the background follows the visible one.
    if (tabIndex == CurrentIndex) SizeIsland();
}

void AwardsTabsViewerInnerTablet::Select(std::int32_t index) {
    // Kept because the base call replaces CurrentIndex. That call also fills the new tab, which is
    // why the height is computed after it.
    const std::int32_t old = CurrentIndex;
    AwardsTabsViewerBase::Select(index);
    const float height = IslandHeight(index);
    engine::CanvasGroup* oldGroup = TabAt(old) ? TabAt(old)->CanvasGroup.Get() : nullptr;
    engine::CanvasGroup* newGroup = TabAt(index) ? TabAt(index)->CanvasGroup.Get() : nullptr;
    // Input changes hands at once, while the alphas are left to the tweens below.
    SetGroup(oldGroup, -1, false);
    SetGroup(newGroup, -1, true);
    // The previous sequence must settle before the new one is built. On a quick switch from A to B
    // and back, A is first set to 0 and B to 1, and the new fades start from there.
    KillSequence();
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetEase(engine::Ease::Linear).SetLink(gameObject());
    if (engine::Image* background = _background.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(background->transform());
        sequence.Append(
            engine::Tweens::To(
                [rect] { return rect->rect().height; },
                [rect](float value) { rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, value); },
                height, 0.3f)
                .SetEase(engine::Ease::InOutCubic));
    }
    // The height runs for the whole 0.3 seconds. The old tab fades out in the first 0.15 and the
    // new one, delayed by 0.15, fades in during the second half, so the two are not blended.
    if (oldGroup) sequence.Join(engine::DOFade(oldGroup, 0.0f, 0.15f).SetEase(engine::Ease::InOutCubic));
    if (newGroup)
        sequence.Join(engine::DOFade(newGroup, 1.0f, 0.15f).SetDelay(0.15f).SetEase(engine::Ease::InOutCubic));
    // Puts both groups at their end values even when the sequence is cut short, so no tab stays
    // half faded. Running it on both kill and completion does no harm, as it sets the same values.
    auto settle = [oldRef = engine::Ref<engine::CanvasGroup>(oldGroup),
                   newRef = engine::Ref<engine::CanvasGroup>(newGroup)] {
        if (engine::CanvasGroup* group = oldRef.Get()) group->SetAlpha(0);
        if (engine::CanvasGroup* group = newRef.Get()) group->SetAlpha(1);
    };
    sequence.OnKill(settle).OnComplete(settle);
    sequence.Play();
    _sequence = sequence;
}

void AwardsTabsViewerInnerTablet::HideLogic() {
    AwardsTabsViewerBase::HideLogic();
    // Comes after the tabs are hidden; a switch still in progress ends here with its final alphas.
    KillSequence();
    UnsubscribeInternal();
}

// Waits two frames before rebuilding, and checks through a Ref that the viewer still exists by
// then.
void AwardsTabsViewerInnerTablet::OnOrientationChanged() {
    core::EngineComponentExt::DelayFrames(
        this,
        [self = engine::Ref<AwardsTabsViewerInnerTablet>(this)] {
            if (AwardsTabsViewerInnerTablet* viewer = self.Get()) {
                // The qualified name matters: a plain virtual call would land in this override
                // again and schedule itself without end.
                viewer->AwardsTabsViewerBase::OnOrientationChanged();
                // The rebuilt rows change the content height, so the background is measured after
                // them.
                viewer->SizeIsland();
            }
        },
        2);
}

void AwardsTabsViewerInnerTablet::OnDestroy() {
    KillSequence();
    // The scroll handlers capture a bare this and must not remain connected once the viewer is
    // gone.
    UnsubscribeInternal();
}

}  // namespace awards
