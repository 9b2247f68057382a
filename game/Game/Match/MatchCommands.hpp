#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Letters/LetterMove.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace game {

class GameInstance;

// Scores and commits the user's move as the hand view shows it.
class SubmitUserMoveCommand {
public:
    explicit SubmitUserMoveCommand(GameInstance& gameInstance) : _gameInstance(&gameInstance) {}

    void Execute();
    const std::vector<MoveResult>& Result() const { return _result; }

    // Hand tiles lying in grid cells, in hand-slot order: the slot order, not the order in which
    // they were laid, decides which tile earns a shared combo.
    std::vector<LetterMove> GetUserMovesFromCurrentState() const;
    std::vector<MoveResult> DetermineUserMove(const std::vector<LetterMove>& moves);

private:
    GameInstance* _gameInstance;
    std::vector<MoveResult> _result;
};

// Shows an interstitial and reports its states; completes on `closed` or `noads`.
class ShowInterstitialCommand : public std::enable_shared_from_this<ShowInterstitialCommand> {
public:
    static std::shared_ptr<ShowInterstitialCommand> ShowInterstitial(std::shared_ptr<IAdsManager> adsManager,
                                                                     std::shared_ptr<IMatchProgress> progress,
                                                                     std::string placement,
                                                                     std::function<void()> onComplete,
                                                                     std::function<void(AdState)> onStatusChanged = {});
    void Execute();
    bool IsCompleted() const { return _isCompleted; }

private:
    ShowInterstitialCommand(std::shared_ptr<IAdsManager> adsManager, std::shared_ptr<IMatchProgress> progress,
                            std::string placement, std::function<void()> onComplete,
                            std::function<void(AdState)> onStatusChanged);
    void StatusChanged(AdState state);

    std::string _placement;
    std::function<void()> _onComplete;
    std::function<void(AdState)> _onStatusChanged;
    std::shared_ptr<IAdsManager> _adsManager;
    std::shared_ptr<IMatchProgress> _progress;
    base::ScopedConnection _subscription;
    bool _isCompleted = false;
};

// Requests a rewarded ad with Back disabled while it runs.
class ShowRewardedCommand : public std::enable_shared_from_this<ShowRewardedCommand> {
public:
    static std::shared_ptr<ShowRewardedCommand> Create(std::shared_ptr<IRewardedFacade> rewardedFacade,
                                                       std::shared_ptr<IWindowsManager> windowsManager,
                                                       std::string rewardKey, std::function<void(bool)> onComplete);

    void Execute();
    // Runs `Execute` and waits frame by frame until the request has finished.
    static engine::Routine ExecuteAsync(std::shared_ptr<ShowRewardedCommand> command);

    bool IsCompleted() const { return _isCompleted; }
    bool WasAdCompleted() const { return _wasAdCompleted; }

private:
    ShowRewardedCommand(std::shared_ptr<IRewardedFacade> rewardedFacade,
                        std::shared_ptr<IWindowsManager> windowsManager, std::string rewardKey,
                        std::function<void(bool)> onComplete);
    void Complete(bool adCompleted);

    std::string _rewardKey;
    std::function<void(bool)> _onComplete;
    std::shared_ptr<IRewardedFacade> _rewardedFacade;
    std::shared_ptr<IWindowsManager> _windowsManager;
    std::function<void()> _backAction;
    bool _isCompleted = false;
    bool _wasAdCompleted = false;
};

}  // namespace game
