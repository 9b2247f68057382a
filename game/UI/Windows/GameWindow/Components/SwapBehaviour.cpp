/*
 * Drives the swap button from the tap to the finished swap. A tap calls the hand's tiles home and
 * shows the popup, whose requests come back as events that close it or start the swap routine.
 * That routine may show an ad first, then changes and saves the match, redraws tiles and popup,
 * and for a swap-and-pass starts the processing of the user's move. A tap has an effect only after
 * Initialize has stored the match and Subscribe has attached the click. While the popup is shown
 * or a swap runs, the match's state monitor is told that the state is unstable.
 */
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapPopupViewAdapter.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"

namespace game {

namespace {

// The match may keep its shared pointer longer than the scene keeps the button, so the pointer
// owns this small handle and not the component.
class SwapHandle final : public ISwapBehaviour {
public:
    explicit SwapHandle(SwapBehaviour* swap) : swap_(swap) {}
    void Initialize(GameInstance& gameInstance) override {
        if (auto* swap = swap_.Get()) swap->Initialize(gameInstance);
    }
    void SetButtonActive(bool value) override {
        if (auto* swap = swap_.Get()) swap->SetButtonActive(value);
    }

private:
    engine::Ref<SwapBehaviour> swap_;
};

}  // namespace

std::shared_ptr<ISwapBehaviour> SwapBehaviour::ForMatch() { return std::make_shared<SwapHandle>(this); }

void SwapBehaviour::Bind(engine::Button* swapButton, engine::CanvasGroup* activeVisual,
                         engine::CanvasGroup* inactiveVisual, std::string swapPopupTemplate,
                         engine::Transform* popupContainer) {
    _swapButton = swapButton;
    _buttonActiveVisual = activeVisual;
    _buttonInactiveVisual = inactiveVisual;
    _swapPopupTemplate = std::move(swapPopupTemplate);
    _popupContainer = popupContainer;
}

void SwapBehaviour::Initialize(GameInstance& gameInstance) {
    // Stored first, because Hand() below returns null without it. The match is held as a plain
    // pointer and has to outlive its use here.
    _gameInstance = &gameInstance;
    _services.FillFromProjectContext();
    // The button starts disabled, even with a full bag, until SetButtonActive(true) arrives.
    _isActive = false;
    UpdateButtonActivity();
    if (UserNumbersHandBehaviour* hand = Hand())
        _handUpdated = hand->OnHandUpdate.Connect([this] { UpdateButtonActivity(); });
}

void SwapBehaviour::OnDestroy() {
    // The click, hand and popup callbacks capture this component, so they are detached before it
    // goes.
    Unsubscribe();
    _handUpdated.Disconnect();
    _popupConnections.clear();
    for (engine::Tween& tween : _visualTweens) tween.Kill();
    _visualTweens.clear();
}

UserNumbersHandBehaviour* SwapBehaviour::Hand() const {
    if (_gameInstance == nullptr) return nullptr;
    return UserNumbersHandBehaviour::Of(_gameInstance->UiDependencies().UserHand.get());
}

HintBehaviour* SwapBehaviour::Hint() const {
    if (_gameInstance == nullptr) return nullptr;
    return HintBehaviour::Of(_gameInstance->UiDependencies().HintBehaviour.get());
}

void SwapBehaviour::SetButtonActive(bool value) {
    _isActive = value;
    UpdateButtonActivity();
}

void SwapBehaviour::FadeTo(engine::CanvasGroup* group, float alpha) {
    if (group == nullptr) return;
    _visualTweens.push_back(engine::DOFade(group, alpha, VisualFadeSeconds)
                                .SetEase(DesignConstants::MainCurve_25_01_25_1())
                                .SetLink(gameObject()));
}

// The button needs both the match's consent in _isActive and a number left in the bag outside the
// hands. It is worked out again after a hand update, since a draw can empty the bag. With
// _isActive true and an empty bag the button is off, the active look fades to 0 and the inactive
// one to 1.
void SwapBehaviour::UpdateButtonActivity() {
    const bool bagHasNumbers =
        _gameInstance != nullptr && !_gameInstance->LetterBank().AvailableLettersNotInHands().empty();
    auto* button = _swapButton.Get();
    if (button) button->SetInteractable(_isActive && bagHasNumbers);
    const bool interactable = button != nullptr && button->interactable();
    // Fades from the previous call are stopped, or two of them could pull the same group towards
    // different alphas.
    for (engine::Tween& tween : _visualTweens) tween.Kill();
    _visualTweens.clear();
    FadeTo(_buttonActiveVisual.Get(), interactable ? 1.0f : 0.0f);
    FadeTo(_buttonInactiveVisual.Get(), interactable ? 0.0f : 1.0f);
}

void SwapBehaviour::Subscribe() {
    // Repeated calls must not add a second listener: _clickToken remembers just one, so the other
    // could not be removed.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* button = _swapButton.Get()) _clickToken = button->onClick.Add([this] { OnButtonClick(); });
}

void SwapBehaviour::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* button = _swapButton.Get()) button->onClick.Remove(_clickToken);
}

// A component that is itself an ISwapPopup is preferred; failing that, a SwapPopupView gets an
// adapter. The result is cached in a Ref, so a popup that has been destroyed is built anew on the
// next call.
ISwapPopup* SwapBehaviour::SwapPopup() {
    if (ISwapPopup* popup = _swapPopup.Get()) return popup;
    if (_gameInstance == nullptr || _swapPopupTemplate.empty()) return nullptr;
    engine::Transform* container = _popupContainer.Get();
    engine::GameObject* object =
        engine::Resources::Instantiate(_swapPopupTemplate, container ? container->gameObject() : nullptr);
    if (object == nullptr) return nullptr;
    ISwapPopup* popup = object->GetComponentInChildren<ISwapPopup>(true);
    if (popup == nullptr)
        if (auto* view = object->GetComponentInChildren<SwapPopupView>(true))
            popup = SwapPopupViewAdapter::Attach(*view);
    if (popup == nullptr) return nullptr;
    _swapPopup = popup;
    _popupConnections.clear();
    _popupConnections.push_back(popup->CloseRequested.Connect([this] { HidePopup(); }));
    _popupConnections.push_back(
        popup->SwapRequested.Connect([this](const std::vector<int>& indexes) { OnSwapRequested(indexes, false); }));
    _popupConnections.push_back(popup->SwapAndPassRequested.Connect(
        [this](const std::vector<int>& indexes) { OnSwapRequested(indexes, true); }));
    popup->Initialize(*_gameInstance);
    return popup;
}

std::vector<std::string> SwapBehaviour::HandTexts() const {
    std::vector<std::string> texts;
    if (_gameInstance == nullptr) return texts;
    for (std::uint8_t number : MatchRules::Hand(*_gameInstance, PlayerType::User))
        texts.push_back(std::to_string(number));
    return texts;
}

void SwapBehaviour::OnButtonClick() {
    if (_gameInstance == nullptr) return;
    if (ISwapPopup* existing = _swapPopup.Get(); existing && existing->IsAnimating()) return;
    // A popup already open or a swap under way is not opened over again.
    if (_isSwapPopupShown || _swapRoutine.IsRunning()) return;
    if (_services.Sound) _services.Sound->PlayButtonClick();
    // Tiles lying on the board or being dragged are sent back to the hand before the popup offers
    // the hand for swapping.
    if (UserNumbersHandBehaviour* hand = Hand())
        for (IHandNumber* number : hand->HandNumbers())
            if (number->Draggable().IsPlacedInSlot() || number->IsDragging())
                number->ReturnToHandContainer(HandReturnAnimationType::Fly);
    ShowPopup();
}

void SwapBehaviour::ShowPopup() {
    ISwapPopup* popup = SwapPopup();
    if (popup == nullptr) return;
    _isSwapPopupShown = true;
    if (HintBehaviour* hint = Hint()) hint->Unsubscribe();
    popup->Show(HandTexts());
    // The popup pointer is the key of this mark; HidePopup reverts it with the same pointer.
    _gameInstance->GameStateMonitor().MakeUnstable(popup);
}

void SwapBehaviour::HidePopup() {
    ISwapPopup* popup = _swapPopup.Get();
    // The close request and the end of a swap both lead here. The flag lets the first one through,
    // so the monitor is reverted and the hint subscribed again once for each showing.
    if (popup == nullptr || !_isSwapPopupShown) return;
    _isSwapPopupShown = false;
    popup->Hide();
    _gameInstance->GameStateMonitor().RevertToStable(popup);
    if (HintBehaviour* hint = Hint()) hint->Subscribe();
}

bool SwapBehaviour::Back() {
    if (!_isSwapPopupShown) return false;
    if (ISwapPopup* popup = _swapPopup.Get()) popup->Back();
    return true;
}

void SwapBehaviour::OnSwapRequested(const std::vector<int>& indexes, bool isPass) {
    // A request that arrives during a swap is dropped, not queued.
    if (_swapRoutine.IsRunning() || indexes.empty()) return;
    _swapRoutine = StartRoutine(SwapRoutine(indexes, isPass));
}

// Wraps Swap so that its early exits, an ad not completed or no valid slot, also clear the popup's
// progress state and the monitor's mark. The indexes are taken by value because the routine can
// outlast the vector the event passed. The popup is fetched again after the wait, as it may be
// gone by then.
engine::Routine SwapBehaviour::SwapRoutine(std::vector<int> indexes, bool isPass) {
    GameInstance& match = *_gameInstance;
    match.GameStateMonitor().MakeUnstable(this);
    if (ISwapPopup* popup = _swapPopup.Get()) popup->SetIsSwapInProgress(true);
    co_await Swap(std::move(indexes), isPass);
    if (ISwapPopup* popup = _swapPopup.Get()) popup->SetIsSwapInProgress(false);
    match.GameStateMonitor().RevertToStable(this);
}

engine::Routine SwapBehaviour::Swap(std::vector<int> indexes, bool isPass) {
    GameInstance& match = *_gameInstance;
    const auto& ads = match.Services().AdsManager;
    const bool rewardedEnabled = ads && ads->IsRewardedEnable();
    if (!isPass && rewardedEnabled) {
        auto command =
            ShowRewardedCommand::Create(match.Services().RewardedFacade, match.WindowsManagerPtr(), RewardKey, nullptr);
        co_await ShowRewardedCommand::ExecuteAsync(command);
        co_await engine::WaitSeconds(AfterAdSeconds);
        // Leaving before the hand is touched means an ad that was not completed costs the user
        // nothing and changes nothing in the match.
        if (!command->WasAdCompleted()) co_return;
    }
    // Only slots of the hand are swapped, each once, whatever the popup sent.
    const int handSize = MatchRules::Hand(match, PlayerType::User).Length();
    std::vector<int> valid;
    // With a hand of 7, the request {2, 2, 9, -1} becomes {2}: the repeat, the index past the end
    // and the negative one are left out.
    for (int index : indexes)
        if (index >= 0 && index < handSize && std::find(valid.begin(), valid.end(), index) == valid.end())
            valid.push_back(index);
    if (valid.empty()) co_return;
    match.SwapLettersInHand(PlayerType::User, valid);
    // Hint() is null when what the match holds does not lead to a HintBehaviour; the reset then
    // goes through the match's own interface.
    if (HintBehaviour* hint = Hint()) hint->ResetHints();
    else if (const auto& hintBehaviour = match.UiDependencies().HintBehaviour) hintBehaviour->ResetHints();
    if (GameInstanceAnalyticsData* data = match.AnalyticsData()) {
        // A swap-and-pass shows no ad, so it counts as a plain swap even while rewarded ads are
        // enabled.
        if (isPass || !rewardedEnabled) ++data->Swaps;
        else ++data->RewardedSwaps;
    }
    // Saved before the waits below, so the new hand is already handed to the save if the user
    // leaves during them.
    match.Save();
    // Held across the three waits that follow, 0.2 + 1.0 + 0.3 = 1.5 seconds, and released with
    // the same key after the popup is hidden.
    match.InteractivityLocker().Lock(this);
    if (UserNumbersHandBehaviour* hand = Hand()) {
        const auto numbers = hand->HandNumbers();
        for (IHandNumber* number : numbers) number->ReturnToHandContainer(HandReturnAnimationType::Immediate);
        // UpdateUserHand skips a tile that already shows its slot's number. Setting the swapped
        // tiles to 0 makes them differ, so a slot that held 5 and draws 5 again is still redrawn.
        for (int index : valid)
            if (index < static_cast<int>(numbers.size())) numbers[static_cast<std::size_t>(index)]->SetLetter(0, true);
    }
    if (const auto& hand = match.UiDependencies().UserHand) hand->UpdateUserHand(true);
    if (ISwapPopup* popup = _swapPopup.Get()) popup->SetLetters(HandTexts());
    co_await engine::WaitSeconds(BeforeSoundSeconds);
    if (_services.Sound) _services.Sound->PlayCheckerMove();
    co_await engine::WaitSeconds(AfterSoundSeconds);
    match.UpdateSubmitButtonState();
    HidePopup();
    co_await engine::WaitSeconds(AfterHideSeconds);
    match.InteractivityLocker().Unlock(this);
    // The turn moves on last, once the popup is hidden and the input lock is released.
    if (isPass) match.GameplayController().StartUserMoveProcessing(false);
}

}  // namespace game
