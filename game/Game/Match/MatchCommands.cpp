#include "game/Game/Match/MatchCommands.hpp"

#include <utility>

#include "game/Game/Constants.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"

namespace game {

void SubmitUserMoveCommand::Execute() { _result = DetermineUserMove(GetUserMovesFromCurrentState()); }

std::vector<LetterMove> SubmitUserMoveCommand::GetUserMovesFromCurrentState() const {
    std::vector<LetterMove> moves;
    const GameInstanceUiDependencies& ui = _gameInstance->UiDependencies();
    if (!ui.UserHand) return moves;
    const LetterHandData& hand = MatchRules::Hand(*_gameInstance, PlayerType::User);
    const std::vector<IDraggableNumber*> numbers = ui.UserHand->Numbers();
    for (int slot = 0; slot < static_cast<int>(numbers.size()); ++slot) {
        const INumberSlot* cell = numbers[slot]->CurrentSlot();
        // An empty slot has no tile to play, whatever its view was left lying on.
        if (cell == nullptr || hand.Item(slot) == Constants::Game::EmptyNumber) continue;
        moves.push_back({hand.Item(slot), slot, cell->Position()});
    }
    return moves;
}

std::vector<MoveResult> SubmitUserMoveCommand::DetermineUserMove(const std::vector<LetterMove>& moves) {
    std::vector<MoveResult> results = _gameInstance->SubmitLetterOnGrid(moves);
    const int total = MoveResultExtensions::GetTotalScoreWithDeckBonus(results, *_gameInstance);
    LetterHandData& hand = MatchRules::Hand(*_gameInstance, PlayerType::User);
    for (const MoveResult& result : results)
        if (result.CellScore() > 0) hand.SetItem(result.Move().NumberIndexInHand, Constants::Game::EmptyNumber);
    if (_gameInstance->WasOnboardingCompleted()) _gameInstance->RefillEmptyLetterInHand(PlayerType::User);
    _gameInstance->ScoreController().AddScore(PlayerType::User, total);
    return results;
}

ShowInterstitialCommand::ShowInterstitialCommand(std::shared_ptr<IAdsManager> adsManager,
                                                 std::shared_ptr<IMatchProgress> progress, std::string placement,
                                                 std::function<void()> onComplete,
                                                 std::function<void(AdState)> onStatusChanged)
    : _placement(std::move(placement)),
      _onComplete(std::move(onComplete)),
      _onStatusChanged(std::move(onStatusChanged)),
      _adsManager(std::move(adsManager)),
      _progress(std::move(progress)) {}

std::shared_ptr<ShowInterstitialCommand> ShowInterstitialCommand::ShowInterstitial(
    std::shared_ptr<IAdsManager> adsManager, std::shared_ptr<IMatchProgress> progress, std::string placement,
    std::function<void()> onComplete, std::function<void(AdState)> onStatusChanged) {
    std::shared_ptr<ShowInterstitialCommand> command(
        new ShowInterstitialCommand(std::move(adsManager), std::move(progress), std::move(placement),
                                    std::move(onComplete), std::move(onStatusChanged)));
    command->Execute();
    return command;
}

void ShowInterstitialCommand::Execute() {
    const bool onboardingCompleted = !_progress || _progress->WasOnboardingCompleted();
    if (!_adsManager) {
        StatusChanged(AdState::noads);
        return;
    }
    if (onboardingCompleted && _adsManager->IsInterstitialReady(_placement)) {
        // The subscription owns the command until the ad ends, and the command lets go of the ads
        // manager, so an ad that never reports leaves no cycle behind.
        const std::shared_ptr<IAdsManager> adsManager = std::move(_adsManager);
        _subscription = adsManager->InterstitialStateChanged.Connect(
            [self = shared_from_this()](AdState state) { self->StatusChanged(state); });
        if (!adsManager->ShowInterstitial(_placement)) StatusChanged(AdState::noads);
        return;
    }
    if (onboardingCompleted) {
        // Asked anyway, so the ads layer can count the missed opportunity under its own name.
        _adsManager->ShowInterstitial(_placement == Constants::AdsPlacements::GameOnProgress
                                          ? std::string(Constants::AdsPlacements::GameOnProgressIsReadyFalse)
                                          : _placement);
    }
    StatusChanged(AdState::noads);
}

void ShowInterstitialCommand::StatusChanged(AdState state) {
    if (_isCompleted) return;
    if (_onStatusChanged) _onStatusChanged(state);
    if (state != AdState::closed && state != AdState::noads) return;
    _isCompleted = true;
    // A raise holds its handlers until it ends, so the command outlives this call.
    _subscription.Disconnect();
    if (_onComplete) _onComplete();
}

ShowRewardedCommand::ShowRewardedCommand(std::shared_ptr<IRewardedFacade> rewardedFacade,
                                         std::shared_ptr<IWindowsManager> windowsManager, std::string rewardKey,
                                         std::function<void(bool)> onComplete)
    : _rewardKey(std::move(rewardKey)),
      _onComplete(std::move(onComplete)),
      _rewardedFacade(std::move(rewardedFacade)),
      _windowsManager(std::move(windowsManager)) {}

std::shared_ptr<ShowRewardedCommand> ShowRewardedCommand::Create(std::shared_ptr<IRewardedFacade> rewardedFacade,
                                                                 std::shared_ptr<IWindowsManager> windowsManager,
                                                                 std::string rewardKey,
                                                                 std::function<void(bool)> onComplete) {
    return std::shared_ptr<ShowRewardedCommand>(new ShowRewardedCommand(
        std::move(rewardedFacade), std::move(windowsManager), std::move(rewardKey), std::move(onComplete)));
}

void ShowRewardedCommand::Execute() {
    if (_windowsManager) {
        _backAction = _windowsManager->OnEscape();
        _windowsManager->SetOnEscape([] {});
    }
    // The pending request owns the command, so a caller that lets go of it still gets Back
    // restored, and a request the facade drops unanswered frees it. The command lets go of the
    // facade, so the two never hold each other.
    const std::shared_ptr<IRewardedFacade> facade = std::move(_rewardedFacade);
    const bool accepted = facade && facade->GetReward(
                                        _rewardKey, [] {},
                                        [self = shared_from_this()](RewardRequestCompletionData data) {
                                            self->Complete(data.AdCompleted);
                                        });
    // A refused request completes as an ad not watched, so Back and input are never left locked;
    // the facade answers it too, and a command completes only once.
    if (!accepted) Complete(false);
}

void ShowRewardedCommand::Complete(bool adCompleted) {
    if (_isCompleted) return;
    _isCompleted = true;
    _wasAdCompleted = adCompleted;
    if (_onComplete) _onComplete(_wasAdCompleted);
    if (_windowsManager) _windowsManager->SetOnEscape(std::move(_backAction));
}

engine::Routine ShowRewardedCommand::ExecuteAsync(std::shared_ptr<ShowRewardedCommand> command) {
    command->Execute();
    while (!command->IsCompleted()) co_await engine::NextFrame();
}

}  // namespace game
