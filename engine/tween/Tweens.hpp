#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/ValueTween.hpp"

namespace engine {

namespace detail {
// Registers a new root with the frame loop and hands back its handle's core.
void Register(const std::shared_ptr<TweenCore>& core, float duration);
}  // namespace detail

// Makes tweens and controls them all. Main thread only, like the rest of the engine. Engine::Reset
// drops every tween (running nothing) and puts the time scale back to 1.
class Tweens {
public:
    // A tween of any value through a getter and a setter; the value type follows `endValue`.
    // A negative duration counts as 0; a non-finite one is an argument error.
    template <Tweenable T, class Getter, class Setter>
        requires std::convertible_to<std::invoke_result_t<Getter&>, T> && std::invocable<Setter&, T>
    static ValueTween<T> To(Getter getter, Setter setter, T endValue, float duration) {
        auto core = std::make_shared<detail::LerpCore<T>>(
            std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), std::move(endValue));
        detail::Register(core, duration);
        return TweenCoreAccess::Wrap<ValueTween<T>>(std::move(core));
    }

    // An angle in degrees, turning the short way round (Fast) or through the whole difference.
    static ValueTween<float> ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                                     float duration, RotateMode mode = RotateMode::Fast);

    // An empty sequence, playing.
    static ::engine::Sequence Sequence();

    // A float from `from` to `to` handed to `onUpdate` at every step; nothing else is touched.
    static ValueTween<float> VirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate);

    // Runs `callback` after `delay` seconds (as the end of each loop, when looped); inside a
    // sequence the wait is its length, so delayed calls joined together all count from the join.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    // Root tweens whose id, or whose target, is `idOrTarget`. Tweens inside sequences are reached
    // through their sequences. Each returns how many tweens it acted on.
    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int Complete(const TweenId& idOrTarget);
    static bool IsTweening(const TweenId& idOrTarget, bool alsoCheckIfIsPlaying = false);
    static int KillAll(bool complete = false);

    // Multiplies the step of every tween, scaled or not. Negative or not-a-number counts as 0.
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
