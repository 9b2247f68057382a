/*
 * Declares the splash view, which owns the icon's tween sequence, and its controller, which holds
 * the action to run once the show is over. The template fills the view's public fields before the
 * window is shown.
 */
#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace game {

// The first window of the app: the icon comes in, rests and fades out, then the window runs the
// action it was opened with.
class SplashWindowView : public ui::AbstractWindowView, public virtual ui::IShowAnimation {
public:
    // The icon starts 35% oversized and settles to its natural size while it fades in.
    static constexpr float _StartScale = 1.35f;
    static constexpr float _FinishScale = 1.0f;
    static constexpr float _IconStartDuration = 0.6f;
    static constexpr float _ShowDuration = 0.3f;
    static constexpr float _IconFadeOutDuration = 0.3f;

    // The group that is faded and scaled; when it is null, PlayShow skips the animation and
    // completes at once.
    engine::Ref<engine::CanvasGroup> _iconParent;
    bool _enableAnimation = true;

    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    // True through the rest between the two fades as well, since the pause is part of the same
    // sequence.
    bool IsAnimating() const { return _sequence.IsActive(); }

protected:
    void OnUnsubscribe() override {}
    void OnDestroy() override;

private:
    engine::Sequence _sequence;
};

class SplashWindowController : public ui::AbstractWindowController<SplashWindowView>,
                               public virtual ui::IOpen<ui::Action> {
public:
    static constexpr const char* Id = "splash_window";

    std::string ScreenId() const override { return Id; }
    // Only stores the action, so a second call before the show replaces the first.
    void Open(ui::Action value) override { _onShowPerformed = std::move(value); }

protected:
    void OnSubscribe() override {}
    void OnShow(bool playAnimation, ui::Action onComplete) override;

private:
    // May be empty. It is copied when shown and not cleared, so another show would run it again.
    ui::Action _onShowPerformed;
};

}  // namespace game
