/*
 * Stores the new value before raising its event, so a listener that calls the getter already sees
 * the new state.
 */
#include "game/Game/Letters/HintData.hpp"

namespace game {

void HintData::SetHintsLeft(int hintsLeft) {
    if (hintsLeft == _hintsLeft) return;
    _hintsLeft = hintsLeft;
    OnHintsLeftChanged(hintsLeft);
}

void HintData::SetIsHintActive(bool isHintActive) {
    if (isHintActive == _isHintActive) return;
    _isHintActive = isHintActive;
    OnHintActiveChanged(isHintActive);
}

}  // namespace game
