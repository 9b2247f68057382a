#pragma once

#include <functional>

#include "engine/tween/Tween.hpp"

namespace engine {

// A timeline of tweens, waits and callbacks, played as one tween (its own ease, Linear unless
// set, warps the whole timeline). Placement:
//   Append   starts when everything placed so far has ended, plus the tween's own delay;
//   Join     starts where the step placed just before started, plus its own delay (so the delays
//            of joined tweens add up);
//   Insert   starts at the given time, plus its own delay;
//   Prepend  starts at 0 and moves everything else later by its length.
// A nested sequence's delay is a wait inside it and moves nothing. Intervals and callbacks are
// placed steps too (a Join right after an AppendInterval starts where the wait began). The
// sequence lasts until its latest step ends. Where two steps drive one value at once, the one that
// started later (on equal starts, the one added later) decides.
//
// A placed tween's endless loops play once. A sequence is built before it starts: changing one
// that has started or that sits in another sequence is an invalid operation, as is placing a
// tween that has started, was killed or already belongs to a sequence.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(const TweenBase& tween);
    Sequence& Join(const TweenBase& tween);
    Sequence& Insert(float atPosition, const TweenBase& tween);
    Sequence& Prepend(const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    // A callback past the current end lengthens the sequence.
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenOptions<Sequence>(std::move(core)) {}
    friend struct TweenCoreAccess;
};

}  // namespace engine
