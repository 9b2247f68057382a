/*
 * Fills a scroll rect with a horizontal strip of cards and slides the strip so that one card fills
 * the viewport. Open stores the template name that Show reads, so it has to come first. Show
 * builds the cards and Layout places them, but the selected index stays as it was until
 * MoveContentToSlideIndex runs. Drags heard between Subscribe and Unsubscribe, like orientation
 * changes, end in that same move, which also updates the look of the cards and can raise OnMove.
 */
#include "modules/events_postcard/ui/PostcardViewer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_postcard/ui/PostcardLevelView.hpp"
#include "modules/events_postcard/ui/PostcardStageCounter.hpp"
#include "modules/events_postcard/ui/PostcardTweenUtils.hpp"

namespace events_postcard {

void PostcardViewer::Open(std::function<void()> soundClick, const PostcardEventScreenCreateSettings& screenSettings) {
    _soundClick = std::move(soundClick);
    _screenSettings = screenSettings;
}

float PostcardViewer::CardSpace() const { return core::ScreenUtils::IsTablet() ? _cardSpaceTablet : _cardSpacePhone; }

// Empty refs are skipped, so a position in the result can differ from the slide index once a card
// is gone.
std::vector<PostcardStageView*> PostcardViewer::StageViews() const {
    std::vector<PostcardStageView*> views;
    views.reserve(_stageViews.size());
    for (const auto& view : _stageViews)
        if (view) views.push_back(view.Get());
    return views;
}

PostcardLevelView* PostcardViewer::Show(std::int32_t stagesCount, PostcardController& eventsController,
                                        PostcardEvent& liveOpsEvent,
                                        std::function<void(PostcardLevelView*)> onLevelClick,
                                        std::function<void()> onStageMissClick, float cardSize) {
    return Show(stagesCount, PostcardCardsSource::Of(eventsController, liveOpsEvent), std::move(onLevelClick),
                std::move(onStageMissClick), cardSize);
}

// Returns the first non-null cell that a card's Initialize gives; later cards learn through
// `result != nullptr` that one is already chosen. Null means that no card offered a cell or that
// no card could be built.
PostcardLevelView* PostcardViewer::Show(std::int32_t stagesCount, const PostcardCardsSource& source,
                                        std::function<void(PostcardLevelView*)> onLevelClick,
                                        std::function<void()> onStageMissClick, float cardSize) {
    KillTween(_scrollAnimation);
    _slides.clear();
    _stageViews.clear();
    _count = std::max(stagesCount, 0);
    _cardSize = std::max(cardSize, 0.0f);
    if (!_contentParent) return nullptr;
    // Old cards go now, not at the end of the frame, so they never take a tap meant for the new.
    for (std::size_t i = _contentParent->gameObject()->childCount(); i-- > 0;)
        engine::DestroyImmediate(_contentParent->gameObject()->GetChild(i));
    const std::string& cardTemplate = _screenSettings.PostcardStageViewTemplate;
    PostcardLevelView* result = nullptr;
    if (!engine::Resources::HasTemplate(cardTemplate)) _count = 0;
    for (std::int32_t stage = 0; stage < _count; ++stage) {
        engine::GameObject* card = engine::Resources::Instantiate(cardTemplate, _contentParent->gameObject());
        auto* view = card ? card->GetComponent<PostcardStageView>() : nullptr;
        if (!view) {
            if (card) engine::DestroyImmediate(card);
            // The row ends at the first card that can't be built, and the count shrinks with it so
            // that Layout sizes the content for the real cards: with 5 stages and a failure at
            // stage 2, two cards remain.
            _count = stage;
            break;
        }
        const auto number = static_cast<std::uint32_t>(stage);
        // The callbacks go in without std::move because the cards after this one need them too.
        PostcardLevelView* cell = view->Initialize(
            source, source.StageLevels ? source.StageLevels(number) : std::vector<PostcardLevelProgressData>{}, number,
            onLevelClick, onStageMissClick, result != nullptr, _cardSize, _screenSettings);
        if (!result) result = cell;
        _stageViews.emplace_back(view);
        _slides.emplace_back(card->GetComponent<engine::RectTransform>());
    }
    Layout();
    return result;
}

// The viewport is one card wide and gaps lie only between cards. With a card size of 300, a space
// of 10 and 3 cards, the content is 300 * 3 + 20 = 920 wide and the slides start at 0, 310 and
// 620.
void PostcardViewer::Layout() {
    const float space = CardSpace();
    if (_scrollRect)
        if (engine::RectTransform* viewport = _scrollRect->viewport())
            viewport->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _cardSize);
    if (_contentParent) {
        const float gaps = _count > 1 ? space * static_cast<float>(_count - 1) : 0.0f;
        _contentParent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                  _cardSize * static_cast<float>(_count) + gaps);
    }
    for (std::size_t i = 0; i < _slides.size(); ++i) {
        engine::RectTransform* slide = _slides[i].Get();
        // A missing slide leaves its place empty, since positions come from the index and the
        // others must still match the offsets used by a move.
        if (!slide) continue;
        slide->SetAnchorMin({0, 0.5f});
        slide->SetAnchorMax({0, 0.5f});
        slide->SetPivot({0, 0.5f});
        slide->SetSizeDelta({_cardSize, _cardSize});
        slide->SetAnchoredPosition({(_cardSize + space) * static_cast<float>(i), 0});
    }
    for (const auto& view : _stageViews)
        if (view) view->Resize(_cardSize);
}

void PostcardViewer::MoveContentToSlideIndex(std::int32_t targetSlideIndex, bool withAnimation, float duration,
                                             bool withNotify, bool clamped, std::function<void()> onComplete) {
    if (!_scrollRect || !_contentParent) return;
    KillTween(_scrollAnimation, true);
    const auto count = static_cast<std::int32_t>(_stageViews.size());
    // Without clamping the index wraps both ways. The extra `+ count` is needed because % keeps
    // the sign in C++: with 3 cards, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
    if (clamped) targetSlideIndex = std::clamp(targetSlideIndex, 0, std::max(count - 1, 0));
    else if (count > 0) targetSlideIndex = ((targetSlideIndex % count) + count) % count;
    _selectedSlideIndex = targetSlideIndex;
    // An empty row has nothing to move, so neither onComplete nor OnMove runs.
    if (count == 0) return;
    for (std::int32_t i = 0; i < count; ++i) {
        PostcardStageView* view = _stageViews[static_cast<std::size_t>(i)].Get();
        if (!view) continue;
        // The look of the cards changes as the move starts, not when it arrives.
        const bool shown = i == _selectedSlideIndex;
        if (_AlphaForSlides) view->SetUpAlpha(shown);
        if (_AlphaForSlidesCounters) view->SetupAlphaToCounter(shown, withAnimation);
        view->SetupAnimation(shown);
    }
    // Mirrors the slide positions set in Layout: index 2 with cards of 300 and a space of 10 puts
    // the content at -620.
    const float x = -static_cast<float>(_selectedSlideIndex) * (_cardSize + CardSpace());
    // Speed left over from a drag would otherwise keep shifting the content away from the target.
    _scrollRect->StopMovement();
    if (withAnimation) {
        // Scrolling is off while the tween runs, so that a drag and the tween don't both move the
        // content.
        _scrollRect->SetEnabled(false);
        _scrollAnimation = engine::DOAnchorPosX(_contentParent.Get(), x, duration)
                               .SetEase(engine::Ease::OutQuad)
                               .SetUpdate(true)
                               .OnComplete([this, onComplete = std::move(onComplete)] {
                                   // The handle is cleared before the callback, which may start
                                   // another move; clearing it afterwards would lose the new
                                   // tween.
                                   _scrollAnimation = {};
                                   if (_scrollRect) _scrollRect->SetEnabled(true);
                                   if (onComplete) onComplete();
                               });
    } else {
        _contentParent->SetAnchoredPosition({x, _contentParent->anchoredPosition().y});
        if (onComplete) onComplete();
    }
    // For an animated move this is raised while the tween is still under way; for an instant one,
    // after onComplete.
    if (withNotify) OnMove.Raise(_selectedSlideIndex, withAnimation);
}

void PostcardViewer::Subscribe() {
    if (_scrollRect) _scrollRect->SetEnabled(true);
    if (!dragListener) return;
    dragStartedConnection_ = dragListener->DragStarted.Connect([this] { OnDragStarted(); });
    dragEndedConnection_ = dragListener->DragEnded.Connect([this] { OnDragEnded(); });
}

// Also forgets a drag in progress, so that its end can't turn a page after a later Subscribe.
void PostcardViewer::Unsubscribe() {
    if (_scrollRect) _scrollRect->SetEnabled(false);
    dragStartedConnection_ = {};
    dragEndedConnection_ = {};
    _dragStarted = false;
}

void PostcardViewer::OnDragStarted() {
    // A drag begun during a move is ignored as a whole: _dragStarted stays false, so OnDragEnded
    // returns early too.
    if (_scrollAnimation.IsActive() || !_contentParent) return;
    _contentStartPosition = _contentParent->anchoredPosition();
    _dragStarted = true;
}

void PostcardViewer::OnDragEnded() {
    if (!_dragStarted || !_contentParent) return;
    _dragStarted = false;
    // Only the direction counts, not the distance. From -310 to -350 the difference is -40, which
    // selects the next card; a positive one selects the previous card.
    const float difference = _contentParent->anchoredPosition().x - _contentStartPosition.x;
    _contentStartPosition = {};
    const auto count = static_cast<std::int32_t>(_stageViews.size());
    if (difference > 0) {
        if (_selectedSlideIndex > 0) {
            if (_soundClick) _soundClick();
            --_selectedSlideIndex;
        }
    } else if (difference < 0) {
        if (_selectedSlideIndex + 1 < count) {
            if (_soundClick) _soundClick();
            ++_selectedSlideIndex;
        }
    } else {
        return;
    }
    // At either end of the row the index is unchanged and no click sounds, but the move still runs
    // to bring the content back to its card.
    MoveContentToSlideIndex(_selectedSlideIndex, true, _MoveDuration, true, false);
}

void PostcardViewer::OnOrientationChanged(float cardSize) {
    _cardSize = std::max(cardSize, 0.0f);
    // The layout comes first, as the cards must have their new size and place before the content
    // jumps to the offset computed from them.
    Layout();
    MoveContentToSlideIndex(_selectedSlideIndex, false, 0, true, false);
}

void PostcardViewer::Hide() { KillTween(_scrollAnimation); }

void PostcardViewer::OnDestroy() { KillTween(_scrollAnimation); }

}  // namespace events_postcard
