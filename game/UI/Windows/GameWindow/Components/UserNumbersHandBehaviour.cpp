/*
 * Keeps the user's tiles on screen in step with the hand data of the match. Bind supplies the
 * containers and tiles, Initialize picks as many tiles as the hand has slots, and UpdateUserHand
 * then compares tile and slot by index and changes what differs. The match talks to the component
 * through a handle, and Of turns that handle back into the component for other parts of the game
 * screen.
 */
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"

#include <algorithm>

#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

namespace game {

namespace {

class HandHandle final : public IUserNumbersHand {
public:
    explicit HandHandle(UserNumbersHandBehaviour* hand) : hand_(hand) {}
    UserNumbersHandBehaviour* Get() const { return hand_.Get(); }
    void Initialize(GameInstance& gameInstance) override {
        if (auto* hand = hand_.Get()) hand->Initialize(gameInstance);
    }
    std::vector<IDraggableNumber*> Numbers() override {
        auto* hand = hand_.Get();
        return hand ? hand->Numbers() : std::vector<IDraggableNumber*>{};
    }
    void UpdateUserHand(bool refillEmptyLetters) override {
        if (auto* hand = hand_.Get()) hand->UpdateUserHand(refillEmptyLetters);
    }

private:
    engine::Ref<UserNumbersHandBehaviour> hand_;
};

}  // namespace

std::shared_ptr<IUserNumbersHand> UserNumbersHandBehaviour::ForMatch() { return std::make_shared<HandHandle>(this); }

// The handle is tried first because it is not the component itself. The result is also null when
// the handle's component no longer exists or when hand is null.
UserNumbersHandBehaviour* UserNumbersHandBehaviour::Of(IUserNumbersHand* hand) {
    if (auto* handle = dynamic_cast<HandHandle*>(hand)) return handle->Get();
    return dynamic_cast<UserNumbersHandBehaviour*>(hand);
}

void UserNumbersHandBehaviour::Bind(std::vector<engine::RectTransform*> containers,
                                    std::vector<IHandNumber*> draggableNumbers) {
    // Containers are held through Refs, tiles as plain pointers, so the tiles have to stay alive
    // as long as this hand uses them.
    _numberContainersRectTransforms.assign(containers.begin(), containers.end());
    _draggableNumbers = std::move(draggableNumbers);
}

void UserNumbersHandBehaviour::Initialize(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    const LetterHandData& hand = MatchRules::Hand(gameInstance, PlayerType::User);
    const int handSize = hand.Length();
    // Cleared so that a second Initialize does not append to the tiles of the first.
    _numbers.clear();
    for (int i = 0; i < static_cast<int>(_draggableNumbers.size()); ++i) {
        IHandNumber* number = _draggableNumbers[static_cast<std::size_t>(i)];
        // With 8 tiles and a hand of 7, tiles 0 to 6 take slots 0 to 6 and tile 7 is switched off.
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
    // The refill comes before the slots are read, so the loop already sees the newly drawn
    // numbers.
    if (refillEmptyLetters) _gameInstance->RefillEmptyLetterInHand(PlayerType::User);
    const LetterHandData& hand = MatchRules::Hand(*_gameInstance, PlayerType::User);
    for (int i = 0; i < static_cast<int>(_numbers.size()); ++i) {
        IHandNumber* number = _numbers[static_cast<std::size_t>(i)];
        const std::uint8_t n = hand.Item(i);
        if (!IsLetterEmpty(n)) {
            if (number->GetLetter() != n) number->SetLetter(n, true);
            // Checked apart from the number: a tile hidden while its slot was empty has to
            // reappear even if the same number came back.
            if (number->IsHidden()) number->Draggable().Appear();
        } else {
            number->Draggable().Hide();
        }
    }
    // Raised last, so listeners find the tiles up to date; the swap button uses it to check the
    // bag again.
    OnHandUpdate.Raise();
}

void UserNumbersHandBehaviour::SetRects(std::span<const engine::Rect> rects) {
    // Surplus rects or containers are ignored; 5 rects for 7 containers move the first 5 and leave
    // the other two where they are.
    const std::size_t count = std::min(rects.size(), _numberContainersRectTransforms.size());
    for (std::size_t i = 0; i < count; ++i)
        LayoutRectTransformExtensions::SetRect(_numberContainersRectTransforms[i].Get(), rects[i]);
}

void UserNumbersHandBehaviour::ReturnAllLettersToHand(HandReturnAnimationType animationType) {
    // Tiles that are not in a slot, including one still being dragged outside a slot, are left
    // alone.
    for (IHandNumber* number : _numbers)
        if (number->Draggable().IsPlacedInSlot()) number->ReturnToHandContainer(animationType);
}

}  // namespace game
