#pragma once

#include <cstdint>

#include "engine/tween/AnimationCurve.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ui {

enum class ZellTransitionType : std::int32_t { Forward = 0, Back = 1 };
enum class ZellTransitionDirection : std::int32_t {
    FromLeftToRight = 0,
    FromRightToLeft = 1,
    UpToDown = 2,
    DownToUp = 3
};
enum class ModalOpenType : std::int32_t { New = 0, Change = 1 };
enum class QSwipeAnimationType : std::int32_t { FromLeftToRight = 0, FromRightToLeft = 1, Down = 2, DownUp = 3 };

// A window that a slide can drive.
class IAnimatedTransitionWindow {
public:
    virtual ~IAnimatedTransitionWindow() = default;
    virtual engine::RectTransform* GetContent() = 0;
    virtual void PlayContentBlackoutFade(ZellTransitionType type, float duration,
                                         const engine::AnimationCurve& curve) = 0;
    virtual void DisableBlackout() = 0;
};

// A window shown as a modal panel.
class IAnimatedModalWindow {
public:
    virtual ~IAnimatedModalWindow() = default;
    virtual engine::RectTransform* GetContent() = 0;
    virtual void PlayBackgroundFade(ZellTransitionType type, float duration, const engine::AnimationCurve& curve) = 0;
    virtual void DisableBackground() = 0;
    virtual void EnableBackground() = 0;
    virtual void PlayModalFullBlackout(ZellTransitionType type, float duration,
                                       const engine::AnimationCurve& curve) = 0;
    virtual void PlayModalContentBlackout(ZellTransitionType type, float duration,
                                          const engine::AnimationCurve& curve) = 0;
    virtual void SetMask(bool isOn) = 0;
};

// The rect that moves: the window's transition or modal content when it has one, else its own rect.
engine::RectTransform* WindowContent(engine::GameObject* window);

}  // namespace ui
