#pragma once

#include "engine/tween/AnimationCurve.hpp"
#include "modules/ui/ZellUI/Animation/TransitionTypes.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace ui {

// The slide: on Forward the new window's content comes in from the direction's side, on Back the
// old one leaves toward it. Unscaled time, so it runs while the game is paused.
class ZellTransition : public IWindowTransition {
public:
    static constexpr float AnimationDuration = 0.3f;

    ZellTransition(ZellTransitionType type, ZellTransitionDirection direction);

    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override;

    ZellTransitionType Type() const noexcept { return _type; }
    ZellTransitionDirection Direction() const noexcept { return _direction; }
    const engine::AnimationCurve& Curve() const noexcept { return _curve; }

protected:
    ZellTransitionType _type;
    ZellTransitionDirection _direction;
    engine::AnimationCurve _curve;

private:
    void Forward(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete);
    void Back(engine::GameObject* oldWindow, Action onComplete);
};

// The slide with the window underneath darkening (Forward) or clearing (Back).
class ZellTransitionWithFading : public ZellTransition {
public:
    using ZellTransition::ZellTransition;
    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override;
};

// The tablet panel: opens from below over the screen or another panel (New) or sideways in place
// of the current one (Change), and closes the same ways.
class ModalWindowTransition : public IWindowTransition {
public:
    static constexpr float AnimationDuration = 0.3f;
    static constexpr float NavigationBarColorChangedDuration = 0.15f;
    static constexpr float NavigationBarColorChangedDelay = 0.15f;
    static constexpr float ScaleFactor = 0.95f;
    static constexpr float Offset = 12;

    ZellTransitionType Type;
    ModalOpenType OpenType;
    engine::AnimationCurve Curve;
    IAnimatedModalWindow* OldModal = nullptr;
    IAnimatedModalWindow* NewModal = nullptr;

    ModalWindowTransition(ZellTransitionType type, ModalOpenType openType);

    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override;

private:
    void OpenNew(engine::GameObject* oldWindow, Action onComplete);
    void OpenChange(engine::GameObject* newWindow, Action onComplete);
    void CloseNew(engine::GameObject* oldWindow, Action onComplete);
    void CloseChange(engine::GameObject* oldWindow, Action onComplete);
};

// Swipes of the windows' own rects with the out-quart ease, on the game's scaled time.
class WindowSwipeTransitionForward : public IWindowTransition {
public:
    WindowSwipeTransitionForward(QSwipeAnimationType animationType, float duration)
        : _animationType(animationType), _duration(duration) {}
    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override;

private:
    QSwipeAnimationType _animationType;
    float _duration;
};

class WindowSwipeTransitionBack : public IWindowTransition {
public:
    WindowSwipeTransitionBack(QSwipeAnimationType animationType, float duration)
        : _animationType(animationType), _duration(duration) {}
    void Transition(engine::GameObject* oldWindow, engine::GameObject* newWindow, Action onComplete) override;

private:
    QSwipeAnimationType _animationType;
    float _duration;
};

}  // namespace ui
