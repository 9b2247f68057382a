#pragma once

#include "base/Event.hpp"

namespace game {

// The hint state of the game screen: hints owned and whether one is showing. Each setter
// raises its event only when the value changes.
class HintData {
public:
    base::Event<int> OnHintsLeftChanged;
    base::Event<bool> OnHintActiveChanged;

    int HintsLeft() const { return _hintsLeft; }
    void SetHintsLeft(int hintsLeft);

    bool IsHintActive() const { return _isHintActive; }
    void SetIsHintActive(bool isHintActive);

private:
    int _hintsLeft = 0;
    bool _isHintActive = false;
};

}  // namespace game
