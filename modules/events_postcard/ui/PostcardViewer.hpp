#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenCreateSettings.hpp"
#include "modules/events_postcard/ui/PostcardStageView.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace events_postcard {

class PostcardController;
class PostcardEvent;
class PostcardLevelView;

// The row of postcard cards, one per stage, one centred at a time: paged by a drag, the play
// button or the paginator, with the cards that are not centred dimmed.
class PostcardViewer : public engine::Component {
public:
    static constexpr float _MoveDuration = 0.33f;

    engine::Ref<engine::RectTransform> _contentParent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<uielements::DragListener> dragListener;
    bool _AlphaForSlides = true;
    bool _AlphaForSlidesCounters = false;
    float _cardSpacePhone = 10;
    float _cardSpaceTablet = 56;

    // (selected index, animated), raised when a move asks to notify.
    base::Event<std::int32_t, bool> OnMove;

    void Open(std::function<void()> soundClick, const PostcardEventScreenCreateSettings& screenSettings);
    // Replaces the cards with one per stage of the event and returns the cell to select.
    PostcardLevelView* Show(std::int32_t stagesCount, PostcardController& eventsController, PostcardEvent& liveOpsEvent,
                            std::function<void(PostcardLevelView*)> onLevelClick,
                            std::function<void()> onStageMissClick, float cardSize);
    PostcardLevelView* Show(std::int32_t stagesCount, const PostcardCardsSource& source,
                            std::function<void(PostcardLevelView*)> onLevelClick,
                            std::function<void()> onStageMissClick, float cardSize);
    // `clamped` holds the target to the last card, else it wraps (−1 is the last card).
    void MoveContentToSlideIndex(std::int32_t targetSlideIndex, bool withAnimation, float duration, bool withNotify,
                                 bool clamped, std::function<void()> onComplete = {});
    void Subscribe();
    void Unsubscribe();
    void OnOrientationChanged(float cardSize);
    // Stops a running move where it is.
    void Hide();

    void SetPlayableCardIndex(std::int32_t index) { _playableCardIndex = index; }
    std::int32_t PlayableCardIndex() const noexcept { return _playableCardIndex; }
    std::int32_t SelectedSlideIndex() const noexcept { return _selectedSlideIndex; }
    std::vector<PostcardStageView*> StageViews() const;
    float CardSpace() const;
    float CardSize() const noexcept { return _cardSize; }
    bool IsMoving() const { return _scrollAnimation.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void Layout();
    void OnDragStarted();
    void OnDragEnded();

    std::function<void()> _soundClick;
    bool _dragStarted = false;
    std::int32_t _count = 0;
    float _cardSize = 0;
    std::int32_t _playableCardIndex = 0;
    std::int32_t _selectedSlideIndex = 0;
    engine::Vector2 _contentStartPosition{};
    std::vector<engine::Ref<engine::RectTransform>> _slides;
    std::vector<engine::Ref<PostcardStageView>> _stageViews;
    engine::Tween _scrollAnimation;
    PostcardEventScreenCreateSettings _screenSettings;
    base::ScopedConnection dragStartedConnection_;
    base::ScopedConnection dragEndedConnection_;
};

}  // namespace events_postcard
