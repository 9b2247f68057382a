/*
 * Builds a match from its setup and services and ties its parts together. The interactivity locker
 * drives SetInteractable, which switches the screen's controls and in turn holds or releases the
 * back button locker. Saving and progress are optional and have fallbacks when absent. Changes to
 * hands and grid are passed to MatchRules, which works on this instance as its host.
 */
#include "game/Game/Match/GameInstance.hpp"

#include "game/Game/Match/GameplayController.hpp"
#include "game/Game/Match/MatchRules.hpp"

namespace game {

namespace {

// Stands in when the app provides no interstitial between moves: never due.
class NoGsInterController final : public IGsInterController {
public:
    void Initialize(GameInstance&) override {}
    // The co_return makes this a coroutine that ends without showing anything, so callers can
    // treat it like a real controller's routine.
    engine::Routine ShowGsInter(int) override { co_return; }
    void Dispose() override {}
};

}  // namespace

// Members are built in the order the class declares them. The gameplay controller receives this
// instance before the hands, bag, scores and bot exist, so its constructor must not use them. The
// letter bank needs the grid and the hands container declared ahead of it, and the hands
// themselves are added only in the body.
GameInstance::GameInstance(GameInstanceSetup setup, std::shared_ptr<IGameGridView> gridView,
                           std::shared_ptr<IWindowsManager> windowsManager, MatchServices services)
    : _setup(std::move(setup)),
      _services(std::move(services)),
      _analytics(*this),
      _grid(_setup.CellsCount, _setup.SectorSize, _setup.LevelData.RevealedByDefaultValues,
            _setup.LevelData.TargetValues),
      _gridView(std::move(gridView)),
      _windowsManager(std::move(windowsManager)),
      _gameplayController(std::make_unique<game::GameplayController>(*this)),
      _letterBank(_grid, _letterHands),
      _scoreController(_setup.LetterHandSize),
      _moveScoreCalculator(_setup.BalanceConfig, _setup.SectorSize.x * _setup.SectorSize.y),
      _bot(_setup.BotConfig, _grid),
      _preSubmitLettersData(_setup.LetterHandSize) {
    _letterHands.emplace(PlayerType::User, LetterHandData(_setup.LetterHandSize));
    _letterHands.emplace(PlayerType::Opponent, LetterHandData(_setup.LetterHandSize));
    _gsInterController = _services.CreateGsInterController ? _services.CreateGsInterController() : nullptr;
    if (!_gsInterController) _gsInterController = std::make_shared<NoGsInterController>();
    _interactivityLocker.OnLock.Add([this] { SetInteractable(false); });
    _interactivityLocker.OnUnlock.Add([this] { SetInteractable(true); });
}

GameInstance::~GameInstance() { Dispose(); }

GameInstanceAnalyticsData* GameInstance::AnalyticsData() const {
    return _setup.InstanceSaver ? _setup.InstanceSaver->AnalyticsData() : nullptr;
}

void GameInstance::Save() {
    if (_setup.InstanceSaver) _setup.InstanceSaver->Save();
}

bool GameInstance::WasOnboardingCompleted() const {
    return _services.Progress ? _services.Progress->WasOnboardingCompleted() : true;
}

// Controls not yet supplied are skipped, so this may run before the UI dependencies are set. The
// back button locker is locked and unlocked with this instance as the owner, so both calls must
// pass the same one.
void GameInstance::SetInteractable(bool isInteractable) {
    GameInstanceUiDependencies& ui = _uiDependencies;
    if (ui.BackButton) ui.BackButton->SetIsInteractable(isInteractable);
    if (ui.SettingsButton) ui.SettingsButton->SetIsInteractable(isInteractable);
    if (ui.SubmitButton) ui.SubmitButton->SetIsInteractable(isInteractable);
    if (ui.BagRemainingTiles) ui.BagRemainingTiles->SetIsInteractable(isInteractable);
    // Without a progress service the tutorial counts as completed; otherwise hint and swap stay
    // off until it is, even while input is open.
    const bool tutorialCompleted = _services.Progress ? _services.Progress->WasTutorialCompleted() : true;
    if (ui.HintBehaviour) ui.HintBehaviour->SetButtonActive(isInteractable && tutorialCompleted);
    if (ui.SwapBehaviour) ui.SwapBehaviour->SetButtonActive(isInteractable && tutorialCompleted);
    if (ui.UserHand)
        for (IDraggableNumber* number : ui.UserHand->Numbers()) number->SetInteractable(isInteractable);
    if (isInteractable) {
        if (ui.InputStateMachine) ui.InputStateMachine->EnterWait();
        _backButtonLocker.Unlock(this);
    } else {
        if (ui.InputStateMachine) ui.InputStateMachine->EnterBlocked();
        _backButtonLocker.Lock(this);
    }
}

void GameInstance::UpdateSubmitButtonState() {
    if (!_uiDependencies.SubmitButton) return;
    bool anyOnGrid = false;
    if (_uiDependencies.UserHand)
        for (IDraggableNumber* number : _uiDependencies.UserHand->Numbers())
            anyOnGrid = anyOnGrid || number->IsPlacedInSlot();
    // Submit needs both conditions: the opponent moved last, so it is the user's turn, and at
    // least one tile lies on the grid. As the last mover starts out as User, a new match shows
    // Pass until that changes.
    _uiDependencies.SubmitButton->SetState(
        _lastMovePlayer == PlayerType::Opponent && anyOnGrid ? SubmitButtonState::Submit : SubmitButtonState::Pass);
}

// Runs again from the destructor after an explicit call, so each step here must tolerate being
// repeated. Routines are stopped first, before the timer and interstitial controller they could be
// using are disposed.
void GameInstance::Dispose() {
    if (_gameplayController) _gameplayController->StopRoutines();
    _timer.Dispose();
    if (_gsInterController) _gsInterController->Dispose();
}

void GameInstance::RefillEmptyLetterInHand(PlayerType playerType) {
    MatchRules::RefillEmptyLetterInHand(*this, playerType);
}

void GameInstance::SwapLettersInHand(PlayerType playerType, std::span<const int> indexes) {
    MatchRules::SwapLettersInHand(*this, playerType, indexes);
}

void GameInstance::SetPlayersHandsForTutorialInHand() { MatchRules::SetPlayersHandsForTutorialInHand(*this); }

std::vector<MoveResult> GameInstance::SubmitLetterOnGrid(std::span<const LetterMove> moves) {
    return MatchRules::SubmitLetterOnGrid(*this, moves);
}

}  // namespace game
