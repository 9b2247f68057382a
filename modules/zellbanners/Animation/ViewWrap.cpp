/*
 * Keeps at most one move and one animation sequence for a banner and turns their ends into one
 * completion report. Both kinds pass through `Register`, which kills the predecessor and ties the
 * new sequence's callbacks to an id. The wrap must be owned by a `shared_ptr`, or those callbacks
 * have nothing to lock.
 */
#include "modules/zellbanners/Animation/ViewWrap.hpp"

namespace zellbanners {
namespace {

void SafeKill(engine::Tween tween, bool complete) {
    if (tween && tween.IsActive()) tween.Kill(complete);
}

}  // namespace

void ViewWrap::Move(engine::Sequence sequence, bool completeOld) { Register(std::move(sequence), completeOld, true); }

void ViewWrap::Animate(engine::Sequence sequence, bool completeOld) {
    Register(std::move(sequence), completeOld, false);
}

void ViewWrap::Register(engine::Sequence sequence, bool completeOld, bool move) {
    SafeKill(move ? moveSequence_ : animationSequence_, completeOld);
    const std::uint64_t id = ++nextId_;
    std::weak_ptr<ViewWrap> weak = weak_from_this();
    sequence.PrependCallback([weak] {
        if (auto self = weak.lock()) self->CheckIfStarted();
    });
    // A sequence may outlive the wrap, so the callback holds it weakly; during the destructor the
    // lock already fails and no event is raised.
    sequence.OnKill([weak, id, move] {
        auto self = weak.lock();
        if (!self) return;
        std::uint64_t& current = move ? self->moveId_ : self->animationId_;
        // If move 1 was replaced by move 3, a late end of 1 finds 3 here and leaves the newer
        // sequence alone.
        if (current != id) return;
        current = 0;
        (move ? self->moveSequence_ : self->animationSequence_) = {};
        if (move ? self->animationSequence_ : self->moveSequence_) return;
        self->isAnimated_ = false;
        self->AnimationCompleted.Raise(self.get());
    });
    (move ? moveSequence_ : animationSequence_) = sequence;
    (move ? moveId_ : animationId_) = id;
}

void ViewWrap::SafeKillSequences(bool complete) {
    if (isKillingSequences_) return;
    isKillingSequences_ = true;
    // Each kill reports through the sequence's own end, so the last one reports the wrap done.
    SafeKill(animationSequence_, complete);
    animationSequence_ = {};
    animationId_ = 0;
    SafeKill(moveSequence_, complete);
    moveSequence_ = {};
    moveId_ = 0;
    isKillingSequences_ = false;
}

void ViewWrap::ForceKill(bool complete) {
    SafeKillSequences(complete);
    // Already clear if an end callback has reported, which keeps the completion from being raised
    // twice.
    if (!isAnimated_) return;
    isAnimated_ = false;
    AnimationCompleted.Raise(this);
}

void ViewWrap::CheckIfCompleted() {
    if (moveSequence_ || animationSequence_) return;
    isAnimated_ = false;
    AnimationCompleted.Raise(this);
}

}  // namespace zellbanners
