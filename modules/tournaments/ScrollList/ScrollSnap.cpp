/*
 * Turns sideways drags on a board into whole-page moves of the pager around it. InnerScrollRect
 * decides at the start of a gesture who owns it and, for a sideways one, forwards the events to
 * the outer scroll view and to ScrollSnap. ScrollSnap compares the content's x at the start and
 * the end of the drag, picks the neighbouring page and tweens the content there. Page n rests at x
 * = -n * Width(), and one tween at a time moves the content.
 */
#include "modules/tournaments/ScrollList/ScrollSnap.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "modules/tournaments/ScrollList/InnerScrollRect.hpp"

namespace tournaments {

engine::RectTransform* ScrollSnap::Content() const { return _scroll ? _scroll->content() : nullptr; }

float ScrollSnap::Width() const { return _scrollRt ? _scrollRt->rect().width : 0; }

void ScrollSnap::OnDestroy() {
    // The tween's completion handler captures `this`, so the tween must not outlive the component.
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    engine::Component::OnDestroy();
}

void ScrollSnap::OnBeginDrag() {
    // Read before the kill below, which would make the answer false. It records that the drag
    // caught the content between two pages, so that OnEndDrag knows it may have to bring it back.
    _isAborted = _scrollAnimation && _scrollAnimation.IsActive() && _scrollAnimation.IsPlaying();
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    _scrollAnimation = {};
    if (auto* content = Content()) _slideContentStartPosition = content->anchoredPosition();
}

// Any net movement turns the page; there is no minimum distance. With pages 400 wide, a drag from
// x = -400 to -520 gives dx = -120 and goes to the next page, while a positive dx goes to the
// previous one. With dx = 0 a move is needed only if the drag interrupted a slide.
void ScrollSnap::OnEndDrag() {
    auto* content = Content();
    if (!content) return;
    const float dx = content->anchoredPosition().x - _slideContentStartPosition.x;
    if (dx > 0) MoveToPreviousSlide();
    else if (dx < 0) MoveToNextSlide();
    else if (_isAborted) ReturnToCurrentSlide();
    _slideContentStartPosition = {0, 0};
}

void ScrollSnap::MoveToPreviousSlide() {
    if (_currentSlideIndex - 1 >= 0) {
        --_currentSlideIndex;
        MoveContentToSlideIndex(_currentSlideIndex);
        // Listeners are told as the slide begins, not when it ends, and CurrentSlideIndex()
        // already returns the new page.
        OnPageSwiped.Raise(_currentSlideIndex);
    } else if (_isAborted) {
        ReturnToCurrentSlide();
    }
}

void ScrollSnap::MoveToNextSlide() {
    if (_currentSlideIndex + 1 < _slidesCount) {
        ++_currentSlideIndex;
        MoveContentToSlideIndex(_currentSlideIndex);
        // At the last page the index stays put and no event is raised; only an interrupted slide
        // is led back to its page.
        OnPageSwiped.Raise(_currentSlideIndex);
    } else if (_isAborted) {
        ReturnToCurrentSlide();
    }
}

void ScrollSnap::ReturnToCurrentSlide() { MoveContentToSlideIndex(_currentSlideIndex); }

// Slides from wherever the content is now, so it also works from the middle of a page. For page 2
// at width 400 the target is x = -800. The scroll view's own movement is stopped first, because it
// would compete with the tween for the same position.
void ScrollSnap::MoveContentToSlideIndex(int targetSlideIndex) {
    auto* content = Content();
    if (!content) return;
    if (_scroll) _scroll->StopMovement();
    const engine::Vector2 start = content->anchoredPosition();
    const engine::Vector2 end{-static_cast<float>(targetSlideIndex) * Width(), 0};
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    engine::Ref<engine::RectTransform> ref(content);
    _scrollAnimation = engine::Tweens::VirtualFloat(0, 1, PageSeconds,
                                                    [ref, start, end](float value) {
                                                        // The content may be destroyed while the tween runs;
                                                        // the reference then tests false and the step does
                                                        // nothing.
                                                        if (!ref) return;
                                                        const float t = std::clamp(value, 0.0f, 1.0f);
                                                        ref->SetAnchoredPosition(start + (end - start) * t);
                                                    })
                           .SetEase(engine::Ease::OutQuad)
                           .SetLink(gameObject())
                           .OnComplete([this] { _scrollAnimation = {}; });
}

void ScrollSnap::ChangePage(int page, bool animated) {
    // The page is stored as given, so callers must pass one from 0 to SlidesCount() - 1. Unlike a
    // swipe, this raises no OnPageSwiped.
    _currentSlideIndex = page;
    if (animated) {
        MoveContentToSlideIndex(page);
        return;
    }
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    _scrollAnimation = {};
    if (_scroll) _scroll->StopMovement();
    if (auto* content = Content()) content->SetAnchoredPosition({-Width() * static_cast<float>(page), 0});
}

// Page offsets depend on the width, so the current page is placed again without animation: page 2
// moves from x = -800 to -1400 when the width grows from 400 to 700. The scroll view is disabled
// meanwhile so that it does not react to the jump.
void ScrollSnap::OnOrientationChanged() {
    if (_scroll) _scroll->SetEnabled(false);
    ChangePage(_currentSlideIndex, false);
    if (_scroll) _scroll->SetEnabled(true);
}

// ---- inner scroll ----------------------------------------------------------------------------

void InnerScrollRect::InitOuterScroll(engine::ScrollRect* parentScroll, ScrollSnap* parentScrollSnap) {
    _parentScroll = parentScroll;
    _parentScrollSnap = parentScrollSnap;
    // Only the outer scroll view is required. Without it, sideways drags stay with the board.
    _isInited = parentScroll != nullptr;
}

void InnerScrollRect::OnBeginDrag(engine::PointerEventData& data) {
    const engine::Vector2 d = data.position - data.pressPosition;
    // Decided once per gesture and kept until it ends, so a drag that bends later does not change
    // hands. An offset of (30, -10) goes to the pager; (10, 10) is a tie and stays with the board.
    _isHorizontal = _isInited && std::abs(d.x) > std::abs(d.y);
    if (_isHorizontal) {
        if (auto* outer = _parentScroll.Get()) outer->OnBeginDrag(data);
        if (auto* snap = _parentScrollSnap.Get()) snap->OnBeginDrag();
        return;
    }
    engine::ScrollRect::OnBeginDrag(data);
    OnVerticalMove.Raise();
}

void InnerScrollRect::OnDrag(engine::PointerEventData& data) {
    if (_isHorizontal && _isInited) {
        if (auto* outer = _parentScroll.Get()) outer->OnDrag(data);
        return;
    }
    engine::ScrollRect::OnDrag(data);
    OnVerticalMove.Raise();
}

void InnerScrollRect::OnEndDrag(engine::PointerEventData& data) {
    if (_isHorizontal && _isInited) {
        if (auto* outer = _parentScroll.Get()) outer->OnEndDrag(data);
        // The snap comes after the outer view has handled the release, so its StopMovement also
        // ends any movement that release started.
        if (auto* snap = _parentScrollSnap.Get()) snap->OnEndDrag();
        _isHorizontal = false;
        return;
    }
    engine::ScrollRect::OnEndDrag(data);
}

}  // namespace tournaments
