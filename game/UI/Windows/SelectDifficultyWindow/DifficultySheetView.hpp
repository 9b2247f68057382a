#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace game {

// The difficulty popup's look and motion, shared by both of its forms: on a phone a bottom sheet
// that slides up over a dimmed overlay, on a tablet a card that fades in at the top edge of the
// button it was opened from.
class DifficultySheetView : public ui::AbstractWindowView,
                            public virtual ui::IShowAnimation,
                            public virtual ui::IHideAnimation {
public:
    // Template settings.
    std::vector<engine::Ref<ZellButton>> _cancelButtons;
    engine::Ref<engine::RectTransform> _animatedContentTransform;
    // Its height decides how far down the sheet hides.
    engine::Ref<engine::RectTransform> _contentSizeProviderTransform;
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    // Optional.
    engine::Ref<engine::Image> _backOverlay;
    float _showAnimationDuration = 0.3f;
    float _hideAnimationDuration = 0.3f;
    engine::Vector2 _animationOffset{0, -10};

    // The anchor on a tablet, from the open data.
    engine::Ref<engine::RectTransform> TargetRect;

    void Init() override;
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
    void OnOrientationChanged(ui::ZellScreenOrientation orientation) override;

    // The running show or hide, if any.
    const engine::Sequence& AnimationSequence() const { return _animationSequence; }
    // Where the phone sheet waits below the screen.
    engine::Vector2 HiddenPosition() const;

protected:
    void ShowLogic(ui::Action onComplete) override;
    void OnUnload() override;

    // Whether this device shows the tablet form.
    static bool IsTablet();

private:
    void BindContentToRect(engine::RectTransform* rect);
    void KillSequence(bool complete);
    engine::Routine RebindAtEndOfFrame();

    float _overlayAlphaCache = 1;
    engine::Vector2 _contentPositionCache{};
    engine::AnimationCurve _defaultCurve;
    engine::AnimationCurve _tabletShowCurve;
    engine::Sequence _animationSequence;
    engine::RoutineHandle _orientationChangeRoutine;
};

}  // namespace game
