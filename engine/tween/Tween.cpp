/*
 * Puts a handle-based API over shared tween cores. A factory creates a core, registers it with the
 * single TweenManager and wraps it in a handle; settings and controls then reach that core through
 * the handle. Settings on a killed core do nothing, while playback controls and most timing
 * settings are refused once the core sits inside a sequence. A sequence takes children only while
 * it is active and unlocked, so it has to be built before it starts or is placed in another. The
 * global operations walk the manager's root list, and callbacks may change that list during the
 * walk.
 */
#include "engine/tween/Tween.hpp"

#include <cmath>
#include <limits>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/ValueTween.hpp"
#include "engine/tween/detail/TweenCore.hpp"
#include "engine/tween/detail/TweenManager.hpp"

namespace engine {
namespace detail {
namespace {

// NaN and infinity throw under the caller's parameter name, while a negative time is quietly
// raised to zero: -2 gives 0.0 and 1.5 gives 1.5.
double CheckedSeconds(float seconds, const char* name) {
    if (!std::isfinite(seconds))
        throw base::ArgumentOutOfRangeException(name, "a tween time must be a finite number of seconds");
    return seconds < 0 ? 0.0 : static_cast<double>(seconds);
}

// The setters call this after their active test, so a killed tween is ignored rather than
// reported, even if it was nested.
void CheckNotNested(const TweenCore& core, const char* setting) {
    if (!core.IsRoot())
        throw base::InvalidOperationException(
            std::string(setting) + " of a tween inside a sequence cannot change: set it before placing the tween");
}

}  // namespace

// Looks at startupDone alone and not at active, so a caller that wants killed tweens ignored must
// test for that first.
void CheckNotStarted(const TweenCore& core, const char* setting) {
    if (core.startupDone)
        throw base::InvalidOperationException(std::string(setting) + " must be set before the tween starts");
}

// The duration is checked before the core is added, so a refused value throws without leaving a
// half-made tween in the manager.
void Register(const std::shared_ptr<TweenCore>& core, float duration) {
    core->duration = CheckedSeconds(duration, "duration");
    TweenManager::Instance().Add(core);
}

// The null at the end drops a curve set earlier, so the latest SetEase call decides which kind of
// easing is in force.
void SetEase(TweenCore& core, Ease ease, float overshootOrAmplitude, float period) {
    if (!core.active) return;
    core.ease = EaseSpec{ease, overshootOrAmplitude, period, nullptr};
}

// The tween keeps its own copy of the curve, so later edits to the caller's curve do not reach it.
// The named ease and its parameters stay stored beside it.
void SetEase(TweenCore& core, const AnimationCurve& curve) {
    if (!core.active) return;
    core.ease.curve = std::make_shared<const AnimationCurve>(curve);
}

// The value is checked before the active test, so a non-finite delay throws even on a killed
// tween. A nested tween throws too, and keeps its old delay.
void SetDelay(TweenCore& core, float seconds) {
    const double checked = CheckedSeconds(seconds, "delay");
    if (!core.active) return;
    CheckNotNested(core, "The delay");
    core.delay = checked;
}

void SetLoops(TweenCore& core, int loops, LoopType loopType) {
    if (!core.active) return;
    CheckNotNested(core, "The loops");
    // Folds the count into -1 or a positive number: -3 becomes -1, 0 becomes 1 and 5 stays 5.
    // Other code can then test for an endless tween with loops < 0.
    core.loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    core.loopType = loopType;
}

void SetUpdate(TweenCore& core, UpdateType type, bool isIndependentUpdate) {
    if (!core.active) return;
    CheckNotNested(core, "The update");
    core.updateType = type;
    core.independentUpdate = isIndependentUpdate;
}

void SetId(TweenCore& core, TweenId id) {
    if (!core.active) return;
    core.id = std::move(id);
}

// Holds the object's life token instead of the object pointer, so the core never has to touch the
// object later to learn that it is gone.
void SetLink(TweenCore& core, const GameObject* gameObject) {
    if (!core.active) return;
    core.link = gameObject ? gameObject->LifeToken() : nullptr;
}

void SetAutoKill(TweenCore& core, bool autoKill) {
    if (!core.active) return;
    CheckNotNested(core, "Auto-kill");
    core.autoKill = autoKill;
}

// Allowed on nested tweens, unlike the timing settings. Setting a slot again goes through the same
// call, with the callback moved in.
void SetCallback(TweenCore& core, TweenCallback slot, std::function<void()> callback) {
    if (!core.active) return;
    core.SetCallback(slot, std::move(callback));
}

}  // namespace detail

// ---- TweenBase -------------------------------------------------------------------------------

detail::TweenCore& TweenBase::Core() const {
    if (!core_) throw base::NullReferenceException("the tween handle is empty");
    return *core_;
}

// Only an active nested tween is refused. A killed one passes whether nested or not, so its
// controls go on to the core rather than throwing here. The operation name is used for the message
// alone.
detail::TweenCore& TweenBase::RootCore(const char* operation) const {
    detail::TweenCore& core = Core();
    if (core.active && !core.IsRoot())
        throw base::InvalidOperationException(std::string(operation) +
                                              ": a tween inside a sequence is controlled through its sequence");
    return core;
}

bool TweenBase::IsActive() const { return core_ && core_->active; }

// Playing is read from the root, so a tween inside a sequence reports whether its outermost
// sequence is playing.
bool TweenBase::IsPlaying() const { return core_ && core_->active && core_->Root().playing; }

// Does not look at active, so a tween that finished and was then killed can still answer true.
bool TweenBase::IsComplete() const { return core_ && core_->complete; }

float TweenBase::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->duration);
}

// With loops included, the finished loops are added to the position in the current one: a duration
// of 2, loop 3 and position 0.5 give 6.5. The product is taken in double and narrowed to float
// last.
float TweenBase::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    const double inLoop = core_->pos;
    return static_cast<float>(includeLoops ? static_cast<double>(core_->loop) * core_->duration + inLoop : inLoop);
}

float TweenBase::Delay() const { return core_ ? static_cast<float>(core_->delay) : 0; }

int TweenBase::Loops() const { return core_ ? core_->loops : 0; }

// The loop index counts the loops before the current one, so completion adds the last: index 2
// gives 2 while running and 3 once complete. The sum is 64-bit and capped at the largest int,
// because an endless tween can run past it.
int TweenBase::CompletedLoops() const {
    if (!core_) return 0;
    const auto done = core_->loop + (core_->complete ? 1 : 0);
    return static_cast<int>(std::min<std::int64_t>(done, std::numeric_limits<int>::max()));
}

// The controls share one gate: an empty handle throws in Core and an active nested tween throws in
// RootCore, before the core's own method runs.
void TweenBase::Kill(bool complete) { RootCore("Kill").Kill(complete); }
void TweenBase::Complete() { RootCore("Complete").Complete(); }
void TweenBase::Pause() { RootCore("Pause").Pause(); }
void TweenBase::Play() { RootCore("Play").Play(); }
void TweenBase::Restart(bool includeDelay) { RootCore("Restart").Restart(includeDelay); }
void TweenBase::Rewind(bool includeDelay) { RootCore("Rewind").Rewind(includeDelay); }
void TweenBase::Goto(float time, bool andPlay) { RootCore("Goto").Goto(time, andPlay); }

// ---- Sequence --------------------------------------------------------------------------------

namespace {

// The cast is unchecked, so this may be called only with the core of a Sequence handle, as the
// builder methods do. It runs first in each of them, so a closed sequence is reported before a bad
// argument.
detail::SequenceCore& OpenSequence(detail::TweenCore& core) {
    if (!core.active) throw base::InvalidOperationException("a killed sequence cannot be changed");
    if (core.locked)
        throw base::InvalidOperationException(
            "a sequence cannot be changed once it has started or been placed in another");
    return static_cast<detail::SequenceCore&>(core);
}

// Checks everything about the child before the sequence is touched, so a refused tween leaves both
// as they were. A child must be alive, unplaced and not yet started, and the sequence gets its own
// shared reference to it.
std::shared_ptr<detail::TweenCore> Placeable(const detail::TweenCore& sequence, const TweenBase& tween) {
    const std::shared_ptr<detail::TweenCore>& child = TweenCoreAccess::CoreOf(tween);
    if (!child) throw base::ArgumentNullException("tween");
    if (child.get() == &sequence) throw base::ArgumentException("a sequence cannot contain itself", "tween");
    if (!child->active) throw base::InvalidOperationException("a killed tween cannot be placed in a sequence");
    if (!child->IsRoot()) throw base::InvalidOperationException("the tween already belongs to a sequence");
    if (child->locked) throw base::InvalidOperationException("a tween that has started cannot be placed in a sequence");
    return child;
}

// Stricter than CheckedSeconds: a negative position is refused, not raised to zero.
double CheckedPosition(float at, const char* name) {
    if (!std::isfinite(at) || at < 0)
        throw base::ArgumentOutOfRangeException(name,
                                                "a position in a sequence must be a finite number of seconds from 0");
    return at;
}

}  // namespace

// The sequence's present duration is its end, so the child starts where everything placed so far
// stops.
Sequence& Sequence::Append(const TweenBase& tween) {
    auto& core = OpenSequence(Core());
    core.Place(core.duration, Placeable(core, tween));
    return *this;
}

// Starts the child at lastPlaced instead of the end, so it runs alongside the tween placed before
// it.
Sequence& Sequence::Join(const TweenBase& tween) {
    auto& core = OpenSequence(Core());
    core.Place(core.lastPlaced, Placeable(core, tween));
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenBase& tween) {
    auto& core = OpenSequence(Core());
    const double at = CheckedPosition(atPosition, "atPosition");
    core.Place(at, Placeable(core, tween));
    return *this;
}

Sequence& Sequence::Prepend(const TweenBase& tween) {
    auto& core = OpenSequence(Core());
    core.PlacePrepended(Placeable(core, tween));
    return *this;
}

// A negative interval throws here, although a negative delay on a tween counts as zero.
Sequence& Sequence::AppendInterval(float seconds) {
    auto& core = OpenSequence(Core());
    core.AppendInterval(CheckedPosition(seconds, "interval"));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto& core = OpenSequence(Core());
    core.PrependInterval(CheckedPosition(seconds, "interval"));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& core = OpenSequence(Core());
    core.PlaceCallback(core.duration, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    auto& core = OpenSequence(Core());
    core.PrependCallback(std::move(callback));
    return *this;
}

// A position past the present end is accepted here; only negative and non-finite ones are refused.
Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    auto& core = OpenSequence(Core());
    core.PlaceCallback(CheckedPosition(atPosition, "atPosition"), std::move(callback));
    return *this;
}

// ---- Tweens ----------------------------------------------------------------------------------

ValueTween<float> Tweens::ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                                  float duration, RotateMode mode) {
    auto core = std::make_shared<detail::AngleCore>(std::move(getter), std::move(setter), endDegrees, mode);
    detail::Register(core, duration);
    return TweenCoreAccess::Wrap<ValueTween<float>>(std::move(core));
}

Sequence Tweens::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // A sequence starts with no length of its own; its duration comes from what is placed in it.
    detail::Register(core, 0);
    return TweenCoreAccess::Wrap<::engine::Sequence>(std::move(core));
}

// The start is a fixed number captured by the getter, so no object is read. An empty onUpdate is
// tested for because calling an empty std::function throws.
ValueTween<float> Tweens::VirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return To([from] { return from; },
              [onUpdate = std::move(onUpdate)](float value) {
                  if (onUpdate) onUpdate(value);
              },
              to, duration);
}

// A sequence holding one interval with the callback at its end: a delay of 2 places the callback
// at 2, and a negative delay places it at 0. The delay is checked first, so a bad one throws
// before anything is registered.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    const double wait = detail::CheckedSeconds(delay, "delay");
    auto core = std::make_shared<detail::SequenceCore>();
    detail::Register(core, 0);
    core->AppendInterval(wait);
    core->PlaceCallback(wait, std::move(callback));
    core->independentUpdate = ignoreTimeScale;
    return TweenCoreAccess::Wrap<Tween>(std::move(core));
}

namespace {

// An empty key is turned away first, since it would otherwise equal the id of every tween that was
// given none. Nested tweens are skipped, as their sequence controls them. A key that names an
// object also matches the tween's target, so a tween can be found without SetId.
bool Matches(const detail::TweenCore& tween, const TweenId& key) {
    if (key.empty() || !tween.active || !tween.IsRoot()) return false;
    if (tween.id == key) return true;
    const void* object = key.object();
    return object && object == tween.target;
}

template <class F>
int ForMatching(const TweenId& key, F&& f) {
    auto& roots = detail::TweenManager::Instance().roots;
    int count = 0;
    // Tweens made by the callbacks on the way are left alone.
    const std::size_t size = roots.size();
    // The second bound matters if a callback shortens the list during the walk.
    for (std::size_t i = 0; i < size && i < roots.size(); ++i) {
        // Copying the pointer keeps the core alive and the reference valid while f runs callbacks
        // that may grow or change the list.
        const std::shared_ptr<detail::TweenCore> tween = roots[i];
        if (Matches(*tween, key) && f(*tween)) ++count;
    }
    return count;
}

}  // namespace

int Tweens::Kill(const TweenId& idOrTarget, bool complete) {
    return ForMatching(idOrTarget, [complete](detail::TweenCore& tween) {
        tween.Kill(complete);
        return true;
    });
}

// Endless and already complete tweens return false, so the result counts only the tweens this call
// finished.
int Tweens::Complete(const TweenId& idOrTarget) {
    return ForMatching(idOrTarget, [](detail::TweenCore& tween) {
        if (tween.loops < 0 || tween.complete) return false;
        tween.Complete();
        return true;
    });
}

// A paused tween counts as tweening unless alsoCheckIfIsPlaying is set.
bool Tweens::IsTweening(const TweenId& idOrTarget, bool alsoCheckIfIsPlaying) {
    for (const auto& tween : detail::TweenManager::Instance().roots)
        if (Matches(*tween, idOrTarget) && (!alsoCheckIfIsPlaying || tween->playing)) return true;
    return false;
}

// Walks the list with the same precautions as ForMatching but needs no key, so tweens without an
// id or target are reached too.
int Tweens::KillAll(bool complete) {
    auto& roots = detail::TweenManager::Instance().roots;
    int count = 0;
    const std::size_t size = roots.size();
    for (std::size_t i = 0; i < size && i < roots.size(); ++i) {
        const std::shared_ptr<detail::TweenCore> tween = roots[i];
        if (!tween->active || !tween->IsRoot()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

float Tweens::timeScale() { return detail::TweenManager::Instance().timeScale; }

// Negative and NaN scales become 0, so time in the tween step cannot run backwards or turn into
// NaN through this value.
void Tweens::SetTimeScale(float scale) {
    detail::TweenManager::Instance().timeScale = std::isnan(scale) || scale < 0 ? 0 : scale;
}

}  // namespace engine
