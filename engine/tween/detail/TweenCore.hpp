#pragma once

// Internal to engine_tween: the state machine behind the tween handles.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineObject.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenId.hpp"
#include "engine/tween/TweenTypes.hpp"
#include "engine/tween/TweenValue.hpp"

namespace engine::detail {

class SequenceCore;

struct EaseSpec {
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    std::shared_ptr<const AnimationCurve> curve;

    float Evaluate(float t) const;
};

// Logs an error raised by user code (a callback, getter or setter) so the tween goes on.
void LogTweenError(const char* where) noexcept;

// One tween or sequence. Roots are driven by the manager every frame; tweens inside a sequence
// are driven by it. All of it runs on the main thread.
//
// Re-entrancy: callbacks may control tweens freely. A control that would move a root while that
// root is already being moved (a Complete from inside its own update, say) is queued and runs as
// soon as the current move is over; a kill takes effect at once and every level of the move
// stops as soon as it sees it.
class TweenCore {
public:
    using Callback = std::function<void()>;

    explicit TweenCore(bool sequence) : isSequence(sequence) {
        if (sequence) ease.ease = Ease::Linear;
    }
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings ----------------------------------------------------------------------------
    double duration = 0;  // one loop, without the delay
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    EaseSpec ease;
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;
    bool autoKill = true;
    TweenId id;
    const void* target = nullptr;
    std::shared_ptr<const LifeState> link;
    std::shared_ptr<const LifeState> targetLife;
    static constexpr std::size_t kCallbackCount = static_cast<std::size_t>(TweenCallback::Count);
    Callback callbacks[kCallbackCount];  // indexed by TweenCallback
    const bool isSequence;

    // ---- state -------------------------------------------------------------------------------
    bool active = true;  // not killed
    bool playing = true;
    bool locked = false;  // driven at least once, or placed in a sequence
    bool delayDone = false;
    double elapsedDelay = 0;
    bool startupDone = false;
    bool played = false;  // a loop position has been applied
    bool complete = false;
    bool killNotified = false;
    std::int64_t loop = 0;
    double pos = 0;  // inside the current loop
    SequenceCore* parent = nullptr;
    double nestedDelay = 0;  // a nested sequence keeps its own delay as a wait inside its span

    // ---- queries -----------------------------------------------------------------------------
    bool Alive() const noexcept { return (!link || link->alive) && (!targetLife || targetLife->alive); }
    bool IsRoot() const noexcept { return parent == nullptr; }
    // Every loop, or infinity when endless.
    double FullDuration() const;
    // What it occupies inside a sequence: its own wait (sequences only) and its loops.
    double Span() const { return nestedDelay + duration * (loops < 0 ? 1 : loops); }
    bool AtStart() const noexcept { return loop == 0 && pos == 0 && !complete; }
    // The root whose update drives this one.
    const TweenCore& Root() const;

    // ---- controls of roots -------------------------------------------------------------------
    void Update(float delta);
    void Kill(bool withCompletion);
    void Complete();
    void Goto(double time, bool andPlay);
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    void Pause();
    void Play();

    // Sets a callback; replacing one that is running right now waits until it returns.
    void SetCallback(TweenCallback slot, Callback callback);

    // ---- driving (for sequences) -------------------------------------------------------------
    // Moves to `local` seconds after its place in the parent timeline began.
    void SeekLocal(double local, bool fireCallbacks);
    // Back to the start without callbacks, values first reset to their start.
    virtual void ResetState() = 0;
    // Marks this and everything inside inactive, then runs the kill callbacks not yet run
    // (inner tweens first).
    void NotifyKilled();
    // Dies with its linked or target object: killed, without completion.
    void DieNow();
    // Lets go of callbacks and inner tweens once nothing can run them any more.
    virtual void ReleaseCallbacks();
    // Marks this and everything inside inactive, running nothing.
    virtual void MarkInactive();
    virtual void FireKillCallbacks();

protected:
    // Captures start values: called once, when the tween first starts.
    virtual void Startup() {}
    // Shows the state at `position` seconds into loop `index`.
    virtual void ApplyCycle(std::int64_t index, double position, bool fireCallbacks) = 0;
    // A new loop begins (after the previous one was applied to its end).
    virtual void EnterLoop() {}

    void Fire(TweenCallback slot);
    // Runs a callback that cannot be replaced while it runs (a sequence's placed callbacks).
    static void FireCallback(const Callback& callback);

private:
    enum class Op { None, Complete, Goto, Restart, Rewind };
    struct Pending {
        Op op = Op::None;
        double time = 0;
        bool flag = false;
        bool killAfter = false;
    };

    template <class F>
    void Drive(F&& f);
    void Defer(Op op, double time, bool flag, bool killAfter);
    void RunPending();

    void KillNow();
    void UpdateBy(double delta);
    void CompleteNow();
    void GotoNow(double time, bool andPlay);
    void RestartNow(bool includeDelay);
    void RewindNow(bool includeDelay);
    // Back to the start of the first loop (and of the delay, if asked); false when the tween died.
    [[nodiscard]] bool ResetToStart(bool includeDelay);
    void Begin(bool fireCallbacks, bool firePlay);
    // Loop and position of `time` seconds after the start; `finished` when that is the end.
    void Locate(double time, std::int64_t& index, double& position, bool& finished) const;
    void MoveTo(std::int64_t index, double position, bool fireCallbacks, bool& stepped);
    void Finish(bool fireCallbacks, bool stepped, bool finished);

    bool updating_ = false;
    Pending pending_;
    unsigned firing_ = 0;  // a bit per slot whose callback is running
    unsigned deferredMask_ = 0;
    std::unique_ptr<Callback[]> deferred_;  // replacements waiting for their slot to return
};

// The tweens of values: the ease shapes the loop position, the value is whatever the kind makes
// of the eased fraction.
class ValueCoreBase : public TweenCore {
public:
    ValueCoreBase() : TweenCore(false) {}
    void ResetState() override;

protected:
    void ApplyCycle(std::int64_t index, double position, bool fireCallbacks) final;
    virtual void ApplyEased(float eased, std::int64_t index) = 0;
};

// A value moving from a start to an end through a getter and a setter.
template <Tweenable T>
class LerpCore : public ValueCoreBase {
public:
    enum class FromKind { None, Swap, Value };

    LerpCore(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), target_(std::move(endValue)) {}

    bool relative = false;

    // The tween goes from `from` (or, for Swap, from its end value) to where it would have
    // begun; `setNow` shows the start at once.
    void SetFrom(FromKind kind, const T& from, bool fromRelative, bool setNow) {
        from_ = kind;
        fromValue_ = from;
        fromRelative_ = fromRelative;
        if (setNow && Alive()) {
            Capture();
            setter_(start_);
        }
    }

    void ReleaseCallbacks() override {
        getter_ = nullptr;
        setter_ = nullptr;
        ValueCoreBase::ReleaseCallbacks();
    }

protected:
    void Startup() override {
        if (!captured_) Capture();
    }

    void ApplyEased(float eased, std::int64_t index) override {
        if (loopType == LoopType::Incremental && index > 0) {
            const T shift = TweenValue<T>::Scale(TweenValue<T>::Sub(end_, start_), static_cast<double>(index));
            setter_(TweenValue<T>::Lerp(TweenValue<T>::Add(start_, shift), TweenValue<T>::Add(end_, shift), eased));
        } else {
            setter_(Value(eased));
        }
    }

    virtual T Value(float eased) const { return TweenValue<T>::Lerp(start_, end_, eased); }
    // Lets a kind of tween adjust the captured ends (the short way round for angles).
    virtual void AdjustEnds() {}

    T start_{};
    T end_{};

private:
    void Capture() {
        const T current = getter_();
        switch (from_) {
            case FromKind::None:
                start_ = current;
                end_ = relative ? TweenValue<T>::Add(current, target_) : target_;
                break;
            case FromKind::Swap:
                start_ = relative || fromRelative_ ? TweenValue<T>::Add(current, target_) : target_;
                end_ = current;
                break;
            case FromKind::Value:
                start_ = fromRelative_ ? TweenValue<T>::Add(current, fromValue_) : fromValue_;
                end_ = relative ? TweenValue<T>::Add(current, target_) : target_;
                break;
        }
        captured_ = true;
        AdjustEnds();
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T target_;
    FromKind from_ = FromKind::None;
    T fromValue_{};
    bool fromRelative_ = false;
    bool captured_ = false;
};

// An angle in degrees, turning the short way round or through the whole difference.
class AngleCore final : public LerpCore<float> {
public:
    AngleCore(std::function<float()> getter, std::function<void(float)> setter, float endValue, RotateMode mode)
        : LerpCore<float>(std::move(getter), std::move(setter), endValue), mode_(mode) {}

protected:
    void AdjustEnds() override;
    float Value(float eased) const override;

private:
    RotateMode mode_;
    float exactEnd_ = 0;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        double end = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        Callback callback;
        bool passed = false;  // the play head is past this callback
    };

    SequenceCore() : TweenCore(true) {}

    // Placements; `at` is in seconds from the sequence's start. Checked by the handle.
    void Place(double at, std::shared_ptr<TweenCore> child);
    void PlacePrepended(std::shared_ptr<TweenCore> child);
    void PlaceCallback(double at, Callback callback);
    void PrependCallback(Callback callback);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    double lastPlaced = 0;  // where the step placed last started

    void ResetState() override;
    void ReleaseCallbacks() override;
    void MarkInactive() override;
    void FireKillCallbacks() override;

protected:
    void ApplyCycle(std::int64_t index, double position, bool fireCallbacks) override;
    void EnterLoop() override;

private:
    void Adopt(TweenCore& child);
    void Shift(double by);
    // Among steps that start together, a prepended one goes first and any other one last.
    void InsertSorted(Item item, bool first);
    void MoveChildren(double from, double to, bool fireCallbacks);
    void ResetChildren();

    std::vector<Item> items_;
    double head_ = 0;  // where the timeline shows, after the sequence's own ease
};

}  // namespace engine::detail
