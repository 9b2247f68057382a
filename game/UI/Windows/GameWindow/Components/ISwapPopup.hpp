#pragma once

#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace game {

class GameInstance;

// The swap popup as the swap button drives it: shown with the hand's numbers as texts ("0" for
// an empty slot), it asks to close, to swap or to swap and pass the picked hand indexes.
class ISwapPopup : public virtual base::Object {
public:
    base::Event<> CloseRequested;
    base::Event<const std::vector<int>&> SwapRequested;
    base::Event<const std::vector<int>&> SwapAndPassRequested;

    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual bool IsAnimating() const = 0;
    virtual void Show(const std::vector<std::string>& letters) = 0;
    virtual void Hide() = 0;
    virtual void SetLetters(const std::vector<std::string>& letters) = 0;
    virtual void SetIsSwapInProgress(bool value) = 0;
    // The back key while it is shown: what its close button does, once it takes taps.
    virtual void Back() = 0;
};

}  // namespace game
