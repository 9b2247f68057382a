#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenId.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace engine {

namespace detail {
class TweenCore;
}  // namespace detail

class GameObject;
class Sequence;

// A handle to a tween or a sequence; copies share the same tween. Tweens play as soon as they are
// made, advance in the engine's tween step after the routines (by the frame's scaled time, or
// its unscaled time when set independent, times the global tween time scale) and, unless told
// otherwise, are killed when they complete.
//
// Callbacks: start (the first time it plays, after its delay), play (whenever it starts or
// resumes playing), pause, update (after every step), step complete (after each loop), complete
// (when it finishes, once) and kill (whenever it ends: finished, killed, or its linked object
// destroyed). In a step they run in the order update, step complete, complete, kill. A callback
// that throws is logged and the tween goes on.
//
// A tween inside a sequence is driven by the sequence: it cannot be controlled on its own (an
// invalid operation), and kill and completion of the sequence reach it. An empty handle reads as
// inactive; controlling one is a null-reference error. Controls of a killed tween do nothing.
class TweenBase {
public:
    TweenBase() = default;

    explicit operator bool() const noexcept { return core_ != nullptr; }
    friend bool operator==(const TweenBase& a, const TweenBase& b) noexcept { return a.core_ == b.core_; }

    // Alive: neither killed nor dead with its linked object.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, or every loop (infinity when endless); without the delay.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay, in the current loop or in all of them.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    // Ends the tween, running its kill callback; with `complete` it first jumps to its end and
    // runs its completion (an endless tween has no end: it is only stopped).
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion, once; endless tweens are left alone.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing, keeping the captured start values.
    void Restart(bool includeDelay = true);
    // Back to the start values and paused.
    void Rewind(bool includeDelay = true);
    // Jumps to `time` seconds after the delay, running no callbacks, and pauses unless `andPlay`;
    // landing on the end finishes the tween (completion, and the kill when auto-kill is on).
    void Goto(float time, bool andPlay = false);

protected:
    explicit TweenBase(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    detail::TweenCore& Core() const;
    detail::TweenCore& RootCore(const char* operation) const;

    std::shared_ptr<detail::TweenCore> core_;

    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    friend struct TweenCoreAccess;
};

namespace detail {
void SetEase(TweenCore& core, Ease ease, float overshootOrAmplitude, float period);
void SetEase(TweenCore& core, const AnimationCurve& curve);
void SetDelay(TweenCore& core, float seconds);
void SetLoops(TweenCore& core, int loops, LoopType loopType);
void SetUpdate(TweenCore& core, UpdateType type, bool isIndependentUpdate);
void SetId(TweenCore& core, TweenId id);
void SetLink(TweenCore& core, const GameObject* gameObject);
void SetAutoKill(TweenCore& core, bool autoKill);
void SetCallback(TweenCore& core, TweenCallback slot, std::function<void()> callback);
}  // namespace detail

// The settings every kind of tween shares; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenBase {
public:
    // Back and Elastic read the overshoot or amplitude and the period (see EvaluateEase).
    Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) {
        detail::SetEase(Core(), ease, overshootOrAmplitude, period);
        return self();
    }
    // The curve's span of key times is stretched over each loop.
    Self& SetEase(const AnimationCurve& curve) {
        detail::SetEase(Core(), curve);
        return self();
    }
    // Seconds before the first loop; negative counts as 0, a non-finite value is refused.
    Self& SetDelay(float seconds) {
        detail::SetDelay(Core(), seconds);
        return self();
    }
    // -1 (or any negative count) loops for ever; 0 counts as 1.
    Self& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        detail::SetLoops(Core(), loops, loopType);
        return self();
    }
    // True: unscaled time, so the tween runs at any engine time scale.
    Self& SetUpdate(bool isIndependentUpdate) {
        detail::SetUpdate(Core(), UpdateType::Normal, isIndependentUpdate);
        return self();
    }
    Self& SetUpdate(UpdateType type, bool isIndependentUpdate = false) {
        detail::SetUpdate(Core(), type, isIndependentUpdate);
        return self();
    }
    // Any object or value to find the tween by (global kill, complete, is-tweening).
    Self& SetId(TweenId id) {
        detail::SetId(Core(), std::move(id));
        return self();
    }
    // The tween dies with the object: when it is destroyed the tween is killed without
    // completing. Null removes the link.
    Self& SetLink(const GameObject* gameObject) {
        detail::SetLink(Core(), gameObject);
        return self();
    }
    Self& SetAutoKill(bool autoKill = true) {
        detail::SetAutoKill(Core(), autoKill);
        return self();
    }
    Self& OnStart(std::function<void()> callback) { return On(TweenCallback::Start, std::move(callback)); }
    Self& OnPlay(std::function<void()> callback) { return On(TweenCallback::Play, std::move(callback)); }
    Self& OnPause(std::function<void()> callback) { return On(TweenCallback::Pause, std::move(callback)); }
    Self& OnUpdate(std::function<void()> callback) { return On(TweenCallback::Update, std::move(callback)); }
    Self& OnStepComplete(std::function<void()> callback) {
        return On(TweenCallback::StepComplete, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) { return On(TweenCallback::Complete, std::move(callback)); }
    Self& OnKill(std::function<void()> callback) { return On(TweenCallback::Kill, std::move(callback)); }

protected:
    TweenOptions() = default;
    explicit TweenOptions(std::shared_ptr<detail::TweenCore> core) : TweenBase(std::move(core)) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& On(TweenCallback slot, std::function<void()> callback) {
        detail::SetCallback(Core(), slot, std::move(callback));
        return self();
    }
};

// Any tween or sequence.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}
    Tween(const TweenBase& other) : TweenOptions<Tween>(other.core_) {}

private:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenOptions<Tween>(std::move(core)) {}
    friend struct TweenCoreAccess;
};

// For the library's own factories: wraps and unwraps cores.
struct TweenCoreAccess {
    static const std::shared_ptr<detail::TweenCore>& CoreOf(const TweenBase& tween) { return tween.core_; }
    template <class Handle>
    static Handle Wrap(std::shared_ptr<detail::TweenCore> core) {
        return Handle(std::move(core));
    }
};

}  // namespace engine
