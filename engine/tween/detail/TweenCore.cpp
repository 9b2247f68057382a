/*
 * Turns elapsed time into a loop index and a position inside that loop, shows the value there and
 * fires the callbacks. A frame step goes from Update through Drive and UpdateBy to Locate, MoveTo,
 * ApplyCycle and Finish. A sequence takes the same path, but its ApplyCycle moves a play head and
 * sends children through SeekLocal into their own MoveTo and Finish. User code run on the way can
 * kill the tween, so active is read again after such steps. Complete, Goto, Restart and Rewind
 * called during a step wait in pending_ until that step is over.
 */
#include "engine/tween/detail/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Debug.hpp"
#include "engine/tween/detail/TweenManager.hpp"

namespace engine::detail {

// A curve takes precedence over the named ease. Its own time range is mapped onto 0 to 1, so with
// keys from 2 to 6 a t of 0.25 reads the curve at 3.
float EaseSpec::Evaluate(float t) const {
    if (curve) {
        const float first = curve->startTime();
        const float last = curve->endTime();
        return curve->Evaluate(first + (last - first) * std::clamp(t, 0.0f, 1.0f));
    }
    return EvaluateEase(ease, t, overshoot, period);
}

// Call it from inside a catch block: the bare throw picks up the exception being handled, and with
// none in flight it would end the program.
void LogTweenError(const char* where) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) { Debug::LogException(error); } catch (...) {
            Debug::LogError(std::string(where) + ": unknown error");
        }
    } catch (...) {
        // Logging itself failed; there is nothing left to tell.
    }
}

// ---- TweenCore -------------------------------------------------------------------------------

double TweenCore::FullDuration() const {
    // Infinity keeps the end test in Locate false for any finite time, so an endless tween does
    // not finish there.
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* at = this;
    while (at->parent) at = at->parent;
    return *at;
}

// Assigning over a callback while it runs would destroy the captures it is still using. A slot
// that is firing therefore keeps its new callback in deferred_ until Fire is done with the old
// one.
void TweenCore::SetCallback(TweenCallback slot, Callback callback) {
    const auto index = static_cast<std::size_t>(slot);
    const unsigned bit = 1u << index;
    if (firing_ & bit) {
        if (!deferred_) deferred_ = std::make_unique<Callback[]>(kCallbackCount);
        deferred_[index] = std::move(callback);
        deferredMask_ |= bit;
    } else {
        callbacks[index] = std::move(callback);
    }
}

void TweenCore::Fire(TweenCallback slot) {
    const auto index = static_cast<std::size_t>(slot);
    Callback& callback = callbacks[index];
    if (!callback) return;
    const unsigned bit = 1u << index;
    // A callback can cause its own slot to fire again. The outermost call alone clears the bit and
    // installs the replacement, since the old callback is still on the stack until then.
    const bool nested = firing_ & bit;
    firing_ |= bit;
    try {
        callback();
    } catch (...) { LogTweenError("tween callback"); }
    if (nested) return;
    firing_ &= ~bit;
    if (deferredMask_ & bit) {
        deferredMask_ &= ~bit;
        // The replacement may be empty, which clears the slot.
        callbacks[index] = std::move(deferred_[index]);
        deferred_[index] = nullptr;
    }
}

// For callbacks placed in a sequence, which have no slot and so need none of the firing_
// bookkeeping.
void TweenCore::FireCallback(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) { LogTweenError("tween callback"); }
}

template <class F>
void TweenCore::Drive(F&& f) {
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    };
    {
        // While this is set, controls called from callbacks are queued rather than run in the
        // middle of a step. The guard clears it even if f throws, and its scope closes before the
        // queue is run.
        updating_ = true;
        Reset reset{updating_};
        f();
    }
    RunPending();
}

// There is one place in the queue, so a later control replaces an earlier one: Goto followed by
// Restart leaves just the Restart. After Kill(true) nothing can replace it.
void TweenCore::Defer(Op op, double time, bool flag, bool killAfter) {
    // A queued kill stays the last word.
    if (pending_.killAfter) return;
    pending_ = Pending{op, time, flag, killAfter};
}

void TweenCore::RunPending() {
    // A queued control can fire callbacks that queue another, hence the loop. Rounds 0 to 63 run;
    // a control still waiting after those 64 is dropped, so a callback that always restarts its
    // tween cannot hang the frame.
    for (int round = 0; active && pending_.op != Op::None; ++round) {
        if (round == 64) {
            Debug::LogError("a tween kept queueing controls of itself from its own callbacks; the rest were dropped");
            pending_ = {};
            return;
        }
        // The slot is emptied before the control runs, so that one queued meanwhile is kept for
        // the next round.
        const Pending next = std::exchange(pending_, Pending{});
        {
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            };
            updating_ = true;
            Reset reset{updating_};
            switch (next.op) {
                case Op::Complete: CompleteNow(); break;
                case Op::Goto: GotoNow(next.time, next.flag); break;
                case Op::Restart: RestartNow(next.flag); break;
                case Op::Rewind: RewindNow(next.flag); break;
                case Op::None: break;
            }
        }
        if (next.killAfter) KillNow();
    }
}

void TweenCore::Update(float delta) {
    if (!active || !IsRoot()) return;
    // Checked before playing, so a paused tween is removed too once its target is gone.
    if (!Alive()) {
        KillNow();
        return;
    }
    if (!playing) return;
    locked = true;
    Drive([&] { UpdateBy(delta); });
}

void TweenCore::UpdateBy(double delta) {
    if (!delayDone) {
        elapsedDelay += delta;
        // With a delay of 0.5, 0.4 already waited and a step of 0.3, the wait reaches 0.7 and the
        // tween runs on by 0.2.
        if (elapsedDelay < delay) return;
        // What the frame had left after the delay runs the tween on.
        delta = elapsedDelay - delay;
        elapsedDelay = delay;
        // Once started, a step of zero, below zero or not-a-number changes nothing. Before the
        // start a zero step goes on, so that a tween without delay still begins and shows its
        // first value.
        delayDone = true;
    } else if (startupDone && !(delta > 0)) {
        return;
    }
    if (!startupDone) {
        Begin(true, true);
        if (!active) return;
    }
    bool stepped = false;
    bool finished = false;
    if (duration <= 0) {
        if (loops < 0) {
            // An endless tween of no length does one loop per frame.
            if (played) {
                ++loop;
                EnterLoop();
                if (!active) return;
            }
            ApplyCycle(loop, 0, true);
            played = true;
            stepped = true;
        } else {
            // All loops pass in one step, and the last index decides where the value rests: two
            // Yoyo loops end on index 1, an odd one, and so back at the start value.
            MoveTo(loops - 1, 0, true, stepped);
            finished = true;
        }
    } else {
        std::int64_t index = 0;
        double position = 0;
        // The time is counted over all loops. With a duration of 2, loop 1, position 1.5 and a
        // step of 1, the total is 4.5, which is loop 2 at 0.5.
        Locate(static_cast<double>(loop) * duration + pos + delta, index, position, finished);
        MoveTo(index, position, true, stepped);
    }
    if (!active) return;
    Finish(true, stepped, finished);
}

// Needs a duration above zero, as it divides by it; callers handle tweens of no length themselves.
// Zero, negative and not-a-number times land on the very start.
void TweenCore::Locate(double time, std::int64_t& index, double& position, bool& finished) const {
    finished = false;
    if (!(time > 0)) {
        index = 0;
        position = 0;
        return;
    }
    if (time >= FullDuration()) {
        // The end belongs to the last loop: three loops of 2 seconds at time 6 give loop 2 at
        // position 2, not loop 3 at 0.
        index = loops - 1;
        position = duration;
        finished = true;
        return;
    }
    const double loopsDone = std::floor(time / duration);
    // The cap keeps the value inside the range of a 64-bit integer, outside which the conversion
    // is undefined.
    index = static_cast<std::int64_t>(std::min(loopsDone, 1e18));
    position = std::clamp(time - loopsDone * duration, 0.0, duration);
}

// Sets stepped when the play head moves forward into another loop, and leaves it alone otherwise.
// It is a flag, not a count, so a step over several loops fires StepComplete once.
void TweenCore::MoveTo(std::int64_t index, double position, bool fireCallbacks, bool& stepped) {
    if (duration <= 0) {
        // No length: the loops are over as soon as they begin.
        loop = index;
        pos = 0;
        ApplyCycle(loop, 0, fireCallbacks);
        played = true;
        return;
    }
    if (index == loop) {
        pos = position;
        ApplyCycle(loop, position, fireCallbacks);
        played = true;
        return;
    }
    if (index > loop) {
        // The current loop ends first, then the play head enters the new one; loops jumped over
        // in between are not shown.
        ApplyCycle(loop, duration, fireCallbacks);
        if (!active) return;
        stepped = true;
        loop = index;
        pos = position;
        EnterLoop();
        if (!active) return;
        ApplyCycle(loop, position, fireCallbacks);
        played = true;
        return;
    }
    // Backwards over loops: start over and run forward quietly.
    ResetState();
    if (!active) return;
    loop = index;
    pos = position;
    // Passing false lets a sequence mark the callbacks it runs over as passed without calling
    // them.
    ApplyCycle(loop, position, false);
    played = true;
}

// The order is Update, StepComplete, Complete, then the automatic kill. A callback that kills the
// tween cuts off the rest.
void TweenCore::Finish(bool fireCallbacks, bool stepped, bool finished) {
    if (fireCallbacks) {
        Fire(TweenCallback::Update);
        if (!active) return;
    }
    // The end of the last loop counts as a step as well, though no new loop is entered.
    if (finished) stepped = true;
    if (stepped && fireCallbacks) {
        Fire(TweenCallback::StepComplete);
        if (!active) return;
    }
    // The complete flag keeps a finished tween from completing twice.
    if (!finished || complete) return;
    complete = true;
    if (IsRoot()) playing = false;
    if (fireCallbacks) {
        Fire(TweenCallback::Complete);
        if (!active) return;
    }
    // This runs before the queue does. With autoKill set, a Restart queued by the Complete
    // callback is dropped, because RunPending does nothing for an inactive tween.
    if (IsRoot() && autoKill && complete) KillNow();
}

void TweenCore::Begin(bool fireCallbacks, bool firePlay) {
    // Set before Startup runs, so a start that throws is logged and not tried again on the next
    // frame.
    startupDone = true;
    locked = true;
    if (!Alive()) {
        DieNow();
        return;
    }
    try {
        Startup();
    } catch (...) { LogTweenError("tween start"); }
    if (!fireCallbacks) return;
    Fire(TweenCallback::Start);
    if (!active) return;
    // Play follows Start when the tween is begun by its own frame update. CompleteNow and
    // SeekLocal begin it without Play.
    if (firePlay) Fire(TweenCallback::Play);
}

// Entry point for a sequence's children; local counts from the start of the child's item. For a
// child sequence with a delay of 1, local 0.5 gives -0.5, still waiting, and local 1.5 gives 0.5.
void TweenCore::SeekLocal(double local, bool fireCallbacks) {
    const double time = local - nestedDelay;
    if (time < 0) {
        // Back inside a nested sequence's own wait.
        if (startupDone && !AtStart()) ResetState();
        return;
    }
    if (!startupDone) {
        Begin(fireCallbacks, false);
        if (!active) return;
    }
    std::int64_t index = 0;
    double position = 0;
    bool finished = false;
    if (duration <= 0) {
        index = std::max(loops, 1) - 1;
        finished = true;
    } else {
        Locate(time, index, position, finished);
    }
    // A child already at its end fires nothing more. Moving it back before the end clears the
    // flag, so it can complete again on the next pass.
    if (finished && complete) return;
    if (!finished) complete = false;
    bool stepped = false;
    MoveTo(index, position, fireCallbacks, stepped);
    if (!active) return;
    Finish(fireCallbacks, stepped, finished);
}

void TweenCore::Kill(bool withCompletion) {
    if (!active) return;
    // An endless tween has no end to jump to: it is only stopped.
    if (withCompletion && loops >= 0 && !complete) {
        // Completing would run a second step inside the current one, so it is queued along with
        // the kill. A kill without completion takes effect at once.
        if (updating_) {
            Defer(Op::Complete, 0, false, true);
            return;
        }
        Drive([&] { CompleteNow(); });
        if (!active) return;
    }
    KillNow();
}

void TweenCore::KillNow() {
    if (!active) return;
    // Adopt has already reported a nested tween to the manager, so its removal is not noted again
    // here.
    const bool root = IsRoot();
    NotifyKilled();
    if (root) TweenManager::Instance().NoteRemoved();
}

void TweenCore::DieNow() { KillNow(); }

void TweenCore::MarkInactive() {
    active = false;
    playing = false;
}

void TweenCore::FireKillCallbacks() {
    // A child killed by itself is asked again when its sequence is killed; the flag keeps its Kill
    // callback to one call.
    if (killNotified) return;
    killNotified = true;
    Fire(TweenCallback::Kill);
}

void TweenCore::NotifyKilled() {
    // Everything reads as inactive before the first kill callback runs.
    MarkInactive();
    FireKillCallbacks();
}

void TweenCore::ReleaseCallbacks() {
    for (Callback& callback : callbacks) callback = nullptr;
    deferred_.reset();
    deferredMask_ = 0;
}

void TweenCore::Complete() {
    if (!active) return;
    if (updating_) {
        Defer(Op::Complete, 0, false, false);
        return;
    }
    Drive([&] { CompleteNow(); });
}

void TweenCore::CompleteNow() {
    // An endless tween has no end to jump to, so completing it does nothing.
    if (!active || complete || loops < 0) return;
    if (!Alive()) {
        KillNow();
        return;
    }
    locked = true;
    // Whatever is left of the delay is skipped.
    delayDone = true;
    elapsedDelay = delay;
    if (!startupDone) {
        Begin(true, false);
        if (!active) return;
    }
    bool stepped = false;
    MoveTo(loops - 1, duration, true, stepped);
    if (!active) return;
    Finish(true, stepped, true);
}

void TweenCore::Goto(double time, bool andPlay) {
    if (!active) return;
    if (updating_) {
        Defer(Op::Goto, time, andPlay, false);
        return;
    }
    Drive([&] { GotoNow(time, andPlay); });
}

// Jumps quietly: Start, Update and StepComplete stay silent, and Complete alone is fired if the
// time reaches the end. A Start skipped here is not made up later, because startupDone is then
// set.
void TweenCore::GotoNow(double time, bool andPlay) {
    if (!active) return;
    if (!Alive()) {
        KillNow();
        return;
    }
    locked = true;
    delayDone = true;
    elapsedDelay = delay;
    if (!startupDone) {
        Begin(false, false);
        if (!active) return;
    }
    // Written this way round so that not-a-number becomes 0 too.
    if (!(time > 0)) time = 0;
    std::int64_t index = 0;
    double position = 0;
    bool finished = false;
    if (duration <= 0) {
        index = loops < 0 ? loop : loops - 1;
        finished = loops >= 0;
    } else {
        Locate(time, index, position, finished);
    }
    complete = false;
    bool stepped = false;
    MoveTo(index, position, false, stepped);
    if (!active) return;
    if (finished) {
        // Landing on the end finishes the tween.
        complete = true;
        playing = false;
        Fire(TweenCallback::Complete);
        if (active && autoKill && complete) KillNow();
        return;
    }
    // Changes the state without firing Play or Pause.
    playing = andPlay;
}

void TweenCore::Restart(bool includeDelay) {
    if (!active) return;
    if (updating_) {
        Defer(Op::Restart, 0, includeDelay, false);
        return;
    }
    Drive([&] { RestartNow(includeDelay); });
}

// Puts the value back to its start and clears the progress, returning false if the tween is dead
// or dies on the way. Startup is not run again, so the ends captured the first time are kept.
// Without includeDelay, the time already waited stays as it is.
bool TweenCore::ResetToStart(bool includeDelay) {
    if (!active) return false;
    if (!Alive()) {
        KillNow();
        return false;
    }
    if (startupDone) {
        ResetState();
        if (!active) return false;
    }
    loop = 0;
    pos = 0;
    complete = false;
    played = false;
    if (includeDelay) {
        delayDone = false;
        elapsedDelay = 0;
    }
    return true;
}

void TweenCore::RestartNow(bool includeDelay) {
    if (!ResetToStart(includeDelay)) return;
    const bool wasPlaying = playing;
    playing = true;
    // Before the start no Play is fired here, since Begin fires it when the tween gets going.
    if (!wasPlaying && startupDone && delayDone) Fire(TweenCallback::Play);
}

void TweenCore::Rewind(bool includeDelay) {
    if (!active) return;
    if (updating_) {
        Defer(Op::Rewind, 0, includeDelay, false);
        return;
    }
    Drive([&] { RewindNow(includeDelay); });
}

void TweenCore::RewindNow(bool includeDelay) {
    if (ResetToStart(includeDelay)) playing = false;
}

// Pause and Play just flip a flag and fire a callback, so they take effect at once even during a
// step.
void TweenCore::Pause() {
    if (!active || !playing) return;
    playing = false;
    Fire(TweenCallback::Pause);
}

void TweenCore::Play() {
    // A completed tween must be restarted, rewound or moved back before it can play.
    if (!active || playing || complete) return;
    playing = true;
    if (startupDone && delayDone) Fire(TweenCallback::Play);
}

// ---- ValueCoreBase ---------------------------------------------------------------------------

void ValueCoreBase::ApplyCycle(std::int64_t index, double position, bool) {
    // The target may have gone during a callback just before.
    if (!Alive()) {
        DieNow();
        return;
    }
    double fraction = duration > 0 ? std::clamp(position / duration, 0.0, 1.0) : 1.0;
    // Odd loops run mirrored: at position 0.5 of 2 in loop 1 the fraction 0.25 becomes 0.75. The
    // ease comes after the mirroring, so the way back retraces the same values in reverse.
    if (loopType == LoopType::Yoyo && (index & 1)) fraction = 1 - fraction;
    const float eased = ease.Evaluate(static_cast<float>(fraction));
    try {
        ApplyEased(eased, index);
    } catch (...) { LogTweenError("tween setter"); }
}

void ValueCoreBase::ResetState() {
    loop = 0;
    pos = 0;
    complete = false;
    played = false;
    // A tween that has not started has written nothing, so there is no value to put back.
    if (startupDone) ApplyCycle(0, 0, false);
}

// ---- AngleCore -------------------------------------------------------------------------------

void AngleCore::AdjustEnds() {
    // Saved before end_ is changed. From 350 to 10 the difference of -340 has remainder 20, so the
    // tween runs to 370 and then shows 10.
    exactEnd_ = end_;
    if (mode_ == RotateMode::Fast) end_ = start_ + std::remainder(end_ - start_, 360.0f);
}

float AngleCore::Value(float eased) const {
    // The short way may end a full turn off the angle asked for; it lands on the asked one.
    return eased >= 1 ? exactEnd_ : TweenValue<float>::Lerp(start_, end_, eased);
}

// ---- SequenceCore ----------------------------------------------------------------------------

void SequenceCore::Adopt(TweenCore& child) {
    // An endless loop would never let the sequence end: inside one it plays once.
    if (child.loops < 0) child.loops = 1;
    // A plain tween's delay is already part of its item's start, so counting it here would apply
    // it twice.
    child.nestedDelay = child.isSequence ? child.delay : 0;
    child.parent = this;
    child.locked = true;
    // The child was a root until now; from here on its sequence drives it.
    TweenManager::Instance().NoteRemoved();
}

// Keeps items_ ordered by start, which MoveChildren relies on to stop early. Among equal starts a
// new item goes before the others when first is set and after them otherwise, and that order
// decides which write wins.
void SequenceCore::InsertSorted(Item item, bool first) {
    const auto at = first ? std::lower_bound(items_.begin(), items_.end(), item.start,
                                             [](const Item& i, double start) { return i.start < start; })
                          : std::upper_bound(items_.begin(), items_.end(), item.start,
                                             [](double start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Shift(double by) {
    for (Item& item : items_) {
        item.start += by;
        item.end += by;
    }
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> child) {
    // Comes first, as it settles the child's loops and nested delay before its span is taken.
    Adopt(*child);
    // A tween's own delay moves where it starts; a sequence's delay is a wait inside its span.
    const double start = at + (child->isSequence ? 0 : child->delay);
    const double end = start + child->Span();
    lastPlaced = start;
    duration = std::max(duration, end);
    InsertSorted(Item{start, end, std::move(child), nullptr, false}, false);
}

void SequenceCore::PlacePrepended(std::shared_ptr<TweenCore> child) {
    Adopt(*child);
    const double start = child->isSequence ? 0 : child->delay;
    const double end = start + child->Span();
    // The others move before the new item is inserted, or it would be shifted along with them. A
    // child with delay 1 and span 2 ends at 3, so everything already placed moves 3 later.
    Shift(end);
    duration += end;
    lastPlaced = start;
    InsertSorted(Item{start, end, std::move(child), nullptr, false}, true);
}

void SequenceCore::PlaceCallback(double at, Callback callback) {
    lastPlaced = at;
    duration = std::max(duration, at);
    InsertSorted(Item{at, at, nullptr, std::move(callback), false}, false);
}

void SequenceCore::PrependCallback(Callback callback) {
    lastPlaced = 0;
    // It takes no time, so nothing has to shift.
    InsertSorted(Item{0, 0, nullptr, std::move(callback), false}, true);
}

void SequenceCore::AppendInterval(double seconds) {
    // An interval adds no item: it marks the old end as the last placement and lengthens the
    // sequence.
    lastPlaced = duration;
    duration += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    Shift(seconds);
    duration += seconds;
    lastPlaced = 0;
}

void SequenceCore::ApplyCycle(std::int64_t index, double position, bool fireCallbacks) {
    const bool backwards = loopType == LoopType::Yoyo && (index & 1);
    double to;
    if (!ease.curve && ease.ease == Ease::Linear) {
        // Kept exact so that steps start on the very frame the play head reaches them.
        to = backwards ? duration - position : position;
    } else {
        double fraction = duration > 0 ? std::clamp(position / duration, 0.0, 1.0) : 1.0;
        if (backwards) fraction = 1 - fraction;
        // An overshooting ease can put the head before 0 or past the duration; MoveChildren limits
        // the time it hands to each child.
        to = static_cast<double>(ease.Evaluate(static_cast<float>(fraction))) * duration;
    }
    const double from = head_;
    head_ = to;
    MoveChildren(from, to, fireCallbacks);
}

void SequenceCore::MoveChildren(double from, double to, bool fireCallbacks) {
    // A head that has not moved counts as forward, so steps placed at 0 begin on a first update of
    // zero length.
    if (to >= from) {
        // Forward in placement order, so that of two steps moving one value the later decides.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (to < item.start) break;
            if (!item.tween) {
                if (item.passed) continue;
                // Set even on a quiet pass, so a callback jumped over does not run late. It is
                // cleared again when the head moves back before it or the children are reset.
                item.passed = true;
                if (fireCallbacks) {
                    FireCallback(item.callback);
                    if (!active) return;
                }
                continue;
            }
            TweenCore& child = *item.tween;
            if (!child.active) continue;
            if (!child.Alive()) {
                child.DieNow();
                continue;
            }
            if (child.complete && to >= item.end) continue;
            // The cap makes a child that was jumped over land on its end: one spanning 1 to 3 with
            // the head at 5 is sent to 2.
            child.SeekLocal(std::min(to, item.end) - item.start, fireCallbacks);
            if (!active) return;
        }
        return;
    }
    // Backward in reverse order, so the earliest step shows last.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween) {
            // Moving backwards readies the callback for the next forward pass but does not call
            // it.
            if (item.passed && to < item.start) item.passed = false;
            continue;
        }
        // The head has not come back into this child, so it keeps showing its end.
        if (to >= item.end) continue;
        TweenCore& child = *item.tween;
        if (!child.active || !child.startupDone) continue;
        if (!child.Alive()) {
            child.DieNow();
            continue;
        }
        if (to <= item.start && child.AtStart()) continue;
        // A head before the child's start gives 0, which shows the child's start value.
        child.SeekLocal(std::max(0.0, to - item.start), fireCallbacks);
        if (!active) return;
    }
}

void SequenceCore::ResetChildren() {
    // Later steps are undone first, so where several move one value, the earliest step's start
    // value is what remains.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween) {
            item.passed = false;
            continue;
        }
        TweenCore& child = *item.tween;
        if (!child.active || !child.startupDone) continue;
        child.ResetState();
        if (!active) return;
    }
    head_ = 0;
}

void SequenceCore::EnterLoop() {
    // A Yoyo loop turns round where the head stands, so its children must keep their state. The
    // other loop types play them afresh from the start.
    if (loopType != LoopType::Yoyo) ResetChildren();
}

void SequenceCore::ResetState() {
    ResetChildren();
    loop = 0;
    pos = 0;
    complete = false;
    played = false;
}

void SequenceCore::MarkInactive() {
    // The whole tree is marked before a kill callback runs, so a callback that looks at a sibling
    // already finds it inactive.
    TweenCore::MarkInactive();
    for (Item& item : items_)
        if (item.tween) item.tween->MarkInactive();
}

void SequenceCore::FireKillCallbacks() {
    // Children are told before the sequence itself.
    for (Item& item : items_)
        if (item.tween) item.tween->FireKillCallbacks();
    TweenCore::FireKillCallbacks();
}

void SequenceCore::ReleaseCallbacks() {
    for (Item& item : items_) {
        if (!item.tween) continue;
        item.tween->ReleaseCallbacks();
        // A child can outlive the sequence through another owner, and Root would then follow a
        // dangling pointer. It is cleared before items_ gives up its share of the child.
        item.tween->parent = nullptr;
    }
    items_.clear();
    TweenCore::ReleaseCallbacks();
}

}  // namespace engine::detail
