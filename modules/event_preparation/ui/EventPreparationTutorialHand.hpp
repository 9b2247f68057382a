#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace event_preparation {

// The pointing hand that loops a tap over the play button until the screen goes away.
class EventPreparationTutorialHand : public engine::Component {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float PressDuration = 0.3f;
    static constexpr float PressScale = 0.8f;
    static constexpr float HideDuration = 0.3f;
    static constexpr float EndDelay = 2.0f;
    static constexpr float StartPositionX = 26.0f;
    static constexpr float StartPositionY = -24.0f;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _image;

    // Draws above the window whose sorting order is given.
    void ConfigureSortingOrder(int sortingOrder);
    // Starts the gesture loop over `parent` after `delay` seconds; nothing while one runs.
    void StartAnimation(engine::RectTransform* parent, float delay);
    void StopAnimation();
    void Reset();
    bool IsRunning() const { return _tutorialHandSequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::Sequence _tutorialHandSequence;
};

}  // namespace event_preparation
