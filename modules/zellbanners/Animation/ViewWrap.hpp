#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.hpp"
#include "engine/tween/Sequence.hpp"

namespace zellbanners {

// The two running sequences of one banner: its move, and its fade and scale. Reports when the
// last of them has ended.
class ViewWrap : public std::enable_shared_from_this<ViewWrap> {
public:
    ViewWrap() = default;
    ViewWrap(const ViewWrap&) = delete;
    ViewWrap& operator=(const ViewWrap&) = delete;
    ~ViewWrap() { SafeKillSequences(false); }

    engine::Sequence MoveSequence() const { return moveSequence_; }
    engine::Sequence AnimationSequence() const { return animationSequence_; }
    bool IsAnimated() const noexcept { return isAnimated_; }

    // Kill the sequence of the same kind (completing it first when asked), then keep this one.
    void Move(engine::Sequence sequence, bool completeOld);
    void Animate(engine::Sequence sequence, bool completeOld);
    // Kills both and reports the wrap complete if it was animating.
    void ForceKill(bool complete);
    void SafeKillSequences(bool complete);
    void Dispose() { SafeKillSequences(false); }
    void CheckIfStarted() { isAnimated_ = true; }
    void CheckIfCompleted();

    base::Event<ViewWrap*> AnimationCompleted;

private:
    void Register(engine::Sequence sequence, bool completeOld, bool move);

    engine::Sequence moveSequence_;
    engine::Sequence animationSequence_;
    // Which registration each kind's current sequence is: an old sequence's end clears nothing.
    std::uint64_t moveId_ = 0;
    std::uint64_t animationId_ = 0;
    std::uint64_t nextId_ = 0;
    bool isAnimated_ = false;
    bool isKillingSequences_ = false;
};

}  // namespace zellbanners
