/*
 * Runs the hint button from tap to marked cells. Initialize ties the button to the match's
 * HintData, whose events refresh the counter and the visuals, and Subscribe connects the tap and
 * the hand tiles. A tap starts HintRoutine, which pays with a stocked hint or an ad and then calls
 * ApplyHint. While the hint is active, changes in the hand run UpdateHintState again, until
 * ResetHints clears the marks and the active flag.
 */
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"

#include <array>
#include <string>

#include "engine/tween/TweenShortcuts.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Windows/GameWindow/Components/IHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"

namespace game {

namespace {

// Calls reach the component through a Ref and are dropped once it is gone. Get lets Of find the
// component behind the handle.
class HintHandle final : public IHintBehaviour {
public:
    explicit HintHandle(HintBehaviour* hint) : hint_(hint) {}
    HintBehaviour* Get() const { return hint_.Get(); }
    void Initialize(GameInstance& gameInstance) override {
        if (auto* hint = hint_.Get()) hint->Initialize(gameInstance);
    }
    void SetButtonActive(bool value) override {
        if (auto* hint = hint_.Get()) hint->SetButtonActive(value);
    }
    void ResetHints() override {
        if (auto* hint = hint_.Get()) hint->ResetHints();
    }

private:
    engine::Ref<HintBehaviour> hint_;
};

}  // namespace

std::shared_ptr<IHintBehaviour> HintBehaviour::ForMatch() { return std::make_shared<HintHandle>(this); }

HintBehaviour* HintBehaviour::Of(IHintBehaviour* hint) {
    // A handle whose component has been destroyed gives null here, the same as an unknown
    // implementation.
    if (auto* handle = dynamic_cast<HintHandle*>(hint)) return handle->Get();
    return dynamic_cast<HintBehaviour*>(hint);
}

void HintBehaviour::Bind(const Visuals& visuals) {
    _hintButton = visuals.HintButton;
    _hintButtonActiveVisual = visuals.ActiveVisual;
    _hintButtonInactiveVisual = visuals.InactiveVisual;
    _hintsCounterText = visuals.CounterText;
    _hintsCounterTextCanvasGroup = visuals.CounterTextCanvasGroup;
    _hintsAdText = visuals.AdText;
    _hintsAdTextCanvasGroup = visuals.AdTextCanvasGroup;
    _buttonStroke = visuals.ButtonStroke;
    _counterBack = visuals.CounterBack;
    _counterObjects.assign(visuals.CounterObjects.begin(), visuals.CounterObjects.end());
}

void HintBehaviour::Initialize(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    // SetServices has to come earlier, since this fills in what it left out, and the save data is
    // read just below.
    _services.FillFromProjectContext();
    SetButtonActive(false);
    HintData& hints = gameInstance.Hints();
    if (_services.SaveData) hints.SetHintsLeft(_services.SaveData->ConsumableItems().Hints());
    // The listener is connected further down, so the first count is shown by a direct call.
    OnHintsLeftChanged(hints.HintsLeft());
    for (const auto& object : _counterObjects)
        if (auto* counter = object.Get()) counter->SetActive(true);
    _hintsLeftChanged = hints.OnHintsLeftChanged.Connect([this](int count) { OnHintsLeftChanged(count); });
    _hintActiveChanged = hints.OnHintActiveChanged.Connect([this](bool) { UpdateVisual(); });
}

void HintBehaviour::OnDestroy() {
    // The button and the tiles may outlive this component, and their handlers capture it.
    Unsubscribe();
    _hintsLeftChanged.Disconnect();
    _hintActiveChanged.Disconnect();
    for (engine::Tween& tween : _updateVisual) tween.Kill();
    _updateVisual.clear();
}

void HintBehaviour::SetButtonActive(bool value) {
    const bool hintActive = _gameInstance != nullptr && _gameInstance->Hints().IsHintActive();
    // An active hint overrides the request: SetButtonActive(true) leaves the button off until it
    // is called again after the hint has ended.
    if (auto* button = _hintButton.Get()) button->SetInteractable(value && !hintActive);
    UpdateVisual();
}

void HintBehaviour::OnHintsLeftChanged(int count) {
    auto* counter = _hintsCounterText.Get();
    auto* adText = _hintsAdText.Get();
    // With a count of 0 the number is emptied and the ad label takes its place; with 3 the text is
    // "3" and the ad label is off.
    if (count < 1) {
        if (counter) counter->SetText("");
        if (adText) adText->SetEnabled(true);
    } else {
        if (counter) counter->SetText(std::to_string(count));
        if (adText) adText->SetEnabled(false);
    }
}

void HintBehaviour::FadeTo(engine::CanvasGroup* group, float alpha) {
    if (group == nullptr) return;
    Track(engine::DOFade(group, alpha, VisualFadeSeconds)
              .SetEase(DesignConstants::MainCurve_25_01_25_1())
              .SetLink(gameObject()));
}

void HintBehaviour::UpdateVisual() {
    // The last fades are killed first, or they would pull the same groups towards the old targets.
    for (engine::Tween& tween : _updateVisual) tween.Kill();
    _updateVisual.clear();
    const bool hintActive = _gameInstance != nullptr && _gameInstance->Hints().IsHintActive();
    auto* button = _hintButton.Get();
    if (button)
        button->SetTransition(hintActive ? engine::Selectable::Transition::None
                                         : engine::Selectable::Transition::ColorTint);
    // Read from the button itself, so SetButtonActive has to change the button before it calls
    // this. Without a button the inactive visual is shown.
    const bool interactable = button != nullptr && button->interactable();
    FadeTo(_hintButtonActiveVisual.Get(), interactable ? 1.0f : 0.0f);
    FadeTo(_hintButtonInactiveVisual.Get(), interactable ? 0.0f : 1.0f);
    FadeTo(_buttonStroke.Get(), hintActive ? 1.0f : 0.0f);
    const float counterAlpha = hintActive ? 0.0f : 1.0f;
    FadeTo(_hintsCounterTextCanvasGroup.Get(), counterAlpha);
    // Both labels fade alike; OnHintsLeftChanged decides which of them has something to show.
    FadeTo(_hintsAdTextCanvasGroup.Get(), counterAlpha);
    FadeTo(_counterBack.Get(), counterAlpha);
}

// Empty before Initialize or when the match has no hand of the expected type, so the loops over it
// simply do nothing.
std::span<IHandNumber* const> HintBehaviour::HandNumbers() const {
    if (_gameInstance == nullptr) return {};
    auto* hand = UserNumbersHandBehaviour::Of(_gameInstance->UiDependencies().UserHand.get());
    return hand ? hand->HandNumbers() : std::span<IHandNumber* const>{};
}

void HintBehaviour::Subscribe() {
    // Guards against connecting twice. Call this after Initialize and once the hand has its tiles:
    // the tiles are read only here, and later calls return early until Unsubscribe.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* button = _hintButton.Get()) _clickToken = button->onClick.Add([this] { OnButtonClick(); });
    for (IHandNumber* number : HandNumbers()) {
        _tileConnections.push_back(number->SlotChanged().Connect([this] { UpdateHintState(); }));
        // A tile picked up keeps the marks as they are; they follow where it lands.
        _tileConnections.push_back(number->DragStatusChanged().Connect([this, number] {
            if (!number->IsDragging()) UpdateHintState();
        }));
    }
}

void HintBehaviour::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* button = _hintButton.Get()) button->onClick.Remove(_clickToken);
    // Dropping the scoped connections disconnects the tiles.
    _tileConnections.clear();
}

void HintBehaviour::OnButtonClick() {
    if (_gameInstance == nullptr) return;
    if (const auto& ads = _gameInstance->Services().AdsManager;
        ads && (ads->IsRewardedShown() || ads->IsInterstitialShown()))
        return;
    // The routine keeps running while an ad is shown, so a second tap must not start another one.
    if (_hintRoutine.IsRunning()) return;
    _hintRoutine = StartRoutine(HintRoutine());
}

engine::Routine HintBehaviour::HintRoutine() {
    GameInstance& match = *_gameInstance;
    HintData& hints = match.Hints();
    // UpdateVisual does not change whether the button is interactable, so a tap can still arrive
    // while a hint is active. It must not cost a second hint.
    if (hints.IsHintActive()) co_return;
    if (_services.Sound) _services.Sound->PlayButtonSwitch();
    // The match is marked unstable with the hint data as the key, and RevertToStable is called
    // with the same key on both the stock path and the ad path.
    match.GameStateMonitor().MakeUnstable(&hints);
    if (hints.HintsLeft() >= 1) {
        match.GameStateMonitor().RevertToStable(&hints);
        // The stock path has no wait: with 3 hints left the count goes to 2 and the cells are
        // marked at once.
        hints.SetHintsLeft(hints.HintsLeft() - 1);
        ApplyHint();
        co_return;
    }
    const LevelKey& levelKey = match.Setup().LevelData.LevelKey;
    if (_services.Analytics) _services.Analytics->Hint.SendNeeded(levelKey);
    auto command =
        ShowRewardedCommand::Create(match.Services().RewardedFacade, match.WindowsManagerPtr(), RewardKey, nullptr);
    co_await ShowRewardedCommand::ExecuteAsync(command);
    co_await engine::WaitSeconds(AfterAdSeconds);
    // An ad that was not completed gives no hint, but the line after this block still takes the
    // unstable mark back. An ad hint leaves the stock as it was.
    if (command->WasAdCompleted()) {
        if (_services.Analytics) _services.Analytics->Hint.SendAdd(levelKey, "ad");
        ApplyHint();
    }
    match.GameStateMonitor().RevertToStable(&hints);
}

void HintBehaviour::ApplyHint() {
    GameInstance& match = *_gameInstance;
    if (GameInstanceAnalyticsData* data = match.AnalyticsData()) ++data->Hints;
    // Has to come before UpdateHintState, which returns at once while no hint is active.
    match.Hints().SetIsHintActive(true);
    if (_services.Analytics) _services.Analytics->Hint.SendUse(match.Setup().LevelData.LevelKey);
    UpdateHintState();
    if (_services.SaveData) {
        TutorialProgressDataManager& tutorial = _services.SaveData->TutorialProgress();
        // The hint move of the tutorial is shown for the first hint only. The flag is set even
        // when there is no tutorial view to show it.
        if (!tutorial.WasHintTutorialCompleted()) {
            if (const auto& view = match.UiDependencies().TutorialView) view->ShowHintMove();
            tutorial.SetWasHintTutorialCompleted(true);
        }
    }
    match.Save();
}

// Gathers the slots that have a cell, row by row. The others are left out because UpdateHintState
// reads the cell of each slot in the list.
void HintBehaviour::CollectSlots() {
    _slots.clear();
    IGameGridView* view = _gameInstance->GridView();
    if (view == nullptr) return;
    const auto size = _gameInstance->Setup().CellsCount;
    _slots.reserve(static_cast<std::size_t>(size.x * size.y));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (auto* slot = dynamic_cast<NumberSlot*>(
                    view->GetCell(GridPosition(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y))));
                slot != nullptr && slot->HasCell())
                _slots.emplace_back(slot);
}

void HintBehaviour::UpdateHintState() {
    if (_gameInstance == nullptr || !_gameInstance->Hints().IsHintActive()) return;
    // The first slot stands for the whole list: if it is gone, or nothing was gathered yet, the
    // grid is read again.
    if (_slots.empty() || !_slots.front()) CollectSlots();
    // Indexed by number, with 1 to 9 in use; index 0 stays false because a tile with letter 0 is
    // skipped. With free tiles 3 and 7, open cells whose correct number is 3 or 7 are marked. Once
    // the only 3 is placed, the marks for 3 go away.
    std::array<bool, 10> free{};
    for (IHandNumber* number : HandNumbers()) {
        if (number->Draggable().IsPlacedInSlot() || number->IsDragging()) continue;
        const std::uint8_t letter = number->GetLetter();
        if (letter > 0 && letter < free.size()) free[letter] = true;
    }
    for (const engine::Ref<NumberSlot>& ref : _slots) {
        NumberSlot* slot = ref.Get();
        if (slot == nullptr) continue;
        const std::uint8_t correct = slot->Cell().CorrectNumber();
        // Written for both outcomes, so a mark that no longer holds is removed in the same pass.
        slot->SetIsHint(slot->CanPlaceLetter() && correct < free.size() && free[correct]);
    }
}

void HintBehaviour::ResetHints() {
    if (_gameInstance == nullptr) return;
    if (_slots.empty() || !_slots.front()) CollectSlots();
    // The marks are cleared by hand because UpdateHintState does nothing once the flag is off.
    // Turning the flag off then refreshes the button's visuals through the event connected in
    // Initialize.
    for (const engine::Ref<NumberSlot>& ref : _slots)
        if (NumberSlot* slot = ref.Get()) slot->SetIsHint(false);
    _gameInstance->Hints().SetIsHintActive(false);
}

}  // namespace game
