/*
 * Drives a cell's placeholders through the states off, loading and no connection. SetState
 * compares the old state with the new one and turns the skeletons and the icon on or off to match;
 * while loading, a single looping sequence moves all the shines. That sequence is held in
 * sequence_, and every path that stops or rebuilds the animation goes through KillSequence.
 */
#include "modules/awards/UI/Skeletons/SkeletonsCellController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"

namespace awards {

void SkeletonsCellController::Activate() { SetColors(); }

void SkeletonsCellController::SetColors() {
    if (engine::Image* icon = NoWifiIcon.Get()) icon->SetColor(Palette::awards_cell_no_wifi);
    for (const engine::Ref<AwardSkeletonAbstract>& ref : Skeletons) {
        AwardSkeletonAbstract* skeleton = ref.Get();
        if (!skeleton) continue;
        if (engine::Image* shape = skeleton->Background.Get()) shape->SetColor(Palette::awards_cell_skeleton);
        if (engine::Image* shine = skeleton->ImgMove.Get()) shine->SetColor(Palette::awards_cell_skeleton_light);
    }
}

bool SkeletonsCellController::IsShining() const { return sequence_ && sequence_->IsActive(); }

void SkeletonsCellController::SetState(StubCellState state) {
    // Asking for the current state again does nothing, so a running shine is not restarted from
    // its beginning.
    if (state == state_) return;
    const StubCellState from = state_;
    switch (state) {
        case StubCellState::Off:
            if (from == StubCellState::NoWifi) {
                // The shapes may still be visible here, because going from Loading to NoWifi stops
                // only their shine.
                DisableSkeletonsFull();
                ShowNoWifi(false);
            } else if (from == StubCellState::Loading) {
                DisableSkeletonsFull();
            }
            break;
        case StubCellState::Loading:
            if (from == StubCellState::NoWifi) ShowNoWifi(false);
            EnableSkeletons();
            break;
        case StubCellState::NoWifi:
            // The shapes stay on show beside the icon; only the movement and the shine end.
            if (from == StubCellState::Loading) DisableSkeletonsAnimation();
            ShowNoWifi(true);
            break;
        case StubCellState::None:
            DisableSkeletonsFull();
            if (from == StubCellState::NoWifi) ShowNoWifi(false);
            break;
    }
    // Stored last, after the branches have done their work from the old state.
    state_ = state;
}

void SkeletonsCellController::ShowNoWifi(bool visible) {
    if (engine::Image* icon = NoWifiIcon.Get()) icon->gameObject()->SetActive(visible);
}

void SkeletonsCellController::KillSequence() {
    if (sequence_) sequence_->Kill(false);
    sequence_.reset();
}

void SkeletonsCellController::EnableSkeletons() {
    if (Skeletons.empty()) return;
    // The old sequence must end before a new one is built, or two would move the same shines.
    KillSequence();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Loops without end, so it has to be killed; the link also ties it to this cell's game object.
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
    for (const engine::Ref<AwardSkeletonAbstract>& ref : Skeletons) {
        AwardSkeletonAbstract* skeleton = ref.Get();
        if (!skeleton) continue;
        skeleton->Activate();
        engine::Image* shine = skeleton->ImgMove.Get();
        engine::RectTransform* rect = shine ? shine->rectTransform() : nullptr;
        // A skeleton without a shine is still activated above; it just adds no movement.
        if (!rect) continue;
        sequence.Join(engine::DOAnchorPosX(rect, skeleton->To, skeleton->Duration)
                          .From(skeleton->From)
                          .SetDelay(skeleton->Delay));
    }
    sequence.Play();
    sequence_ = std::move(sequence);
}

void SkeletonsCellController::DisableSkeletonsAnimation() {
    KillSequence();
    for (const engine::Ref<AwardSkeletonAbstract>& ref : Skeletons)
        if (AwardSkeletonAbstract* skeleton = ref.Get()) skeleton->Deactivate(false);
}

void SkeletonsCellController::DisableSkeletonsFull() {
    KillSequence();
    for (const engine::Ref<AwardSkeletonAbstract>& ref : Skeletons)
        if (AwardSkeletonAbstract* skeleton = ref.Get()) skeleton->Deactivate(true);
}

// Ends the endless sequence with the cell, so it does not go on moving shines after it.
void SkeletonsCellController::OnDestroy() { KillSequence(); }

}  // namespace awards
