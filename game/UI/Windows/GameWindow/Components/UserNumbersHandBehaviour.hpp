#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandReturnAnimationType.hpp"
#include "game/UI/Windows/GameWindow/Layout/IUserHandLayoutTarget.hpp"

namespace game {

// The user's hand on the game screen: one tile per hand slot, placed in its container, redrawn
// from the hand data after a move or a swap.
class UserNumbersHandBehaviour final : public engine::Component, public IUserNumbersHand, public IUserHandLayoutTarget {
public:
    // Raised at the end of every UpdateUserHand.
    base::Event<> OnHandUpdate;

    // The template's wiring: one container per hand position and at least a hand's worth of tiles.
    void Bind(std::vector<engine::RectTransform*> containers, std::vector<IHandNumber*> draggableNumbers);

    // The hand as the match holds it: it reaches this component only while it exists.
    std::shared_ptr<IUserNumbersHand> ForMatch();
    // The component behind what the match holds (itself or its handle); null for anything else.
    static UserNumbersHandBehaviour* Of(IUserNumbersHand* hand);

    // IUserNumbersHand.
    void Initialize(GameInstance& gameInstance) override;
    std::vector<IDraggableNumber*> Numbers() override;
    void UpdateUserHand(bool refillEmptyLetters) override;

    // The tiles in use: index i is hand slot i.
    std::span<IHandNumber* const> HandNumbers() const { return _numbers; }
    // Places container i at rects[i], in the safe area's units (origin bottom-left, y the top edge);
    // the hand's object spans the safe area.
    void SetRects(std::span<const engine::Rect> rects) override;
    void ReturnAllLettersToHand(HandReturnAnimationType animationType);
    static bool IsLetterEmpty(std::uint8_t letterInHand) { return letterInHand == 0; }

private:
    std::vector<engine::Ref<engine::RectTransform>> _numberContainersRectTransforms;
    std::vector<IHandNumber*> _draggableNumbers;
    std::vector<IHandNumber*> _numbers;
    GameInstance* _gameInstance = nullptr;
};

}  // namespace game
