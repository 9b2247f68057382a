#pragma once

#include <vector>

#include "engine/core/Routine.hpp"
#include "game/Game/Match/MoveProcessor.hpp"

namespace game {

class GameInstance;

// Runs a match from its first frame to its end: the match start, then one routine per move that
// commits the user's move and the bot's answer at once and only then plays the animations, with
// input locked throughout. Routines run on the shared routine host.
class GameplayController {
public:
    explicit GameplayController(GameInstance& gameInstance);

    bool IsProcessingMove() const { return _isProcessingMove; }

    void StartGame();
    void StartUserMoveProcessing(bool ignoreUserMoveAnalytics);
    // Decided from the model, never from the view's slots.
    bool CheckEndGame() const;

    void StopRoutines();

private:
    static engine::Routine StartGameRoutine(GameplayController* self);
    static engine::Routine MoveRoutine(GameplayController* self, bool ignoreUserMoveAnalytics);
    void Run(engine::Routine routine);

    GameInstance* _gameInstance;
    MoveProcessor _moveProcessor;
    bool _isProcessingMove = false;
    std::vector<engine::RoutineHandle> _routines;
};

}  // namespace game
