/*
 * Declares the pager component: its owner sets the page count with Configure, while drags reach it
 * through plain calls rather than through engine events.
 */
#pragma once

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace tournaments {

// Snaps the horizontal pager of boards to whole pages and reports the page a swipe lands on.
class ScrollSnap : public engine::Component {
public:
    // Duration of a slide, whatever distance is left to cover.
    static constexpr float PageSeconds = 0.33f;

    // The view whose content is moved; _scrollRt below supplies the page width, and without it the
    // width counts as 0.
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _scrollRt;

    base::Event<int> OnPageSwiped;

    void Configure(int leaderboardsCount) { _slidesCount = leaderboardsCount; }
    float Width() const;
    void ChangePage(int page, bool animated);
    void MoveToNextSlide();
    void MoveToPreviousSlide();
    void ReturnToCurrentSlide();
    void MoveContentToSlideIndex(int targetSlideIndex);
    void OnOrientationChanged();
    void OnBeginDrag();
    void OnEndDrag();

    int CurrentSlideIndex() const noexcept { return _currentSlideIndex; }
    int SlidesCount() const noexcept { return _slidesCount; }

protected:
    void OnDestroy() override;

private:
    engine::RectTransform* Content() const;

    // True when the latest drag began while a slide was still playing.
    bool _isAborted = false;
    int _slidesCount = 0;
    int _currentSlideIndex = 0;
    engine::Tween _scrollAnimation;
    // The content's position when the drag began; only its x decides the direction.
    engine::Vector2 _slideContentStartPosition{};
};

}  // namespace tournaments
