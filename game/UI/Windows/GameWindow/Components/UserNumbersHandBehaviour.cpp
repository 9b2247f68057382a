#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"

#include <algorithm>

#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"

namespace game {

namespace {

// A layout rectangle (bottom-left origin, y its top edge) on a rect anchored at the parent's
// bottom-left corner.
void PlaceOnLayout(engine::RectTransform& rectTransform, const engine::Rect& rect) {
    rectTransform.SetAnchorMin({0, 0});
    rectTransform.SetAnchorMax({0, 0});
    rectTransform.SetPivot({0.5f, 0.5f});
    rectTransform.SetSizeDelta({rect.width, rect.height});
    rectTransform.SetAnchoredPosition({rect.x + rect.width / 2, rect.y - rect.height / 2});
}

}  // namespace

void UserNumbersHandBehaviour::Bind(std::vector<engine::RectTransform*> containers,
                                    std::vector<IHandNumber*> draggableNumbers) {
    _numberContainersRectTransforms.assign(containers.begin(), containers.end());
    _draggableNumbers = std::move(draggableNumbers);
}

void UserNumbersHandBehaviour::Initialize(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    const LetterHandData& hand = MatchRules::Hand(gameInstance, PlayerType::User);
    const int handSize = hand.Length();
    _numbers.clear();
    for (int i = 0; i < static_cast<int>(_draggableNumbers.size()); ++i) {
        IHandNumber* number = _draggableNumbers[static_cast<std::size_t>(i)];
        if (i < handSize) {
            number->Init(i, gameInstance);
            number->Draggable().SetInteractable(true);
            number->SetLetter(hand.Item(i), true);
            _numbers.push_back(number);
        } else {
            number->SetObjectActive(false);
        }
    }
}

std::vector<IDraggableNumber*> UserNumbersHandBehaviour::Numbers() {
    std::vector<IDraggableNumber*> numbers;
    numbers.reserve(_numbers.size());
    for (IHandNumber* number : _numbers) numbers.push_back(&number->Draggable());
    return numbers;
}

void UserNumbersHandBehaviour::UpdateUserHand(bool refillEmptyLetters) {
    if (_gameInstance == nullptr) return;
    if (refillEmptyLetters) _gameInstance->RefillEmptyLetterInHand(PlayerType::User);
    const LetterHandData& hand = MatchRules::Hand(*_gameInstance, PlayerType::User);
    for (int i = 0; i < static_cast<int>(_numbers.size()); ++i) {
        IHandNumber* number = _numbers[static_cast<std::size_t>(i)];
        const std::uint8_t n = hand.Item(i);
        if (!IsLetterEmpty(n)) {
            if (number->GetLetter() != n) number->SetLetter(n, true);
            if (number->IsHidden()) number->Draggable().Appear();
        } else {
            number->Draggable().Hide();
        }
    }
    OnHandUpdate.Raise();
}

void UserNumbersHandBehaviour::SetRects(std::span<const engine::Rect> rects) {
    const std::size_t count = std::min(rects.size(), _numberContainersRectTransforms.size());
    for (std::size_t i = 0; i < count; ++i)
        if (auto* container = _numberContainersRectTransforms[i].Get()) PlaceOnLayout(*container, rects[i]);
}

void UserNumbersHandBehaviour::ReturnAllLettersToHand(HandReturnAnimationType animationType) {
    for (IHandNumber* number : _numbers)
        if (number->Draggable().IsPlacedInSlot()) number->ReturnToHandContainer(animationType);
}

}  // namespace game
