/*
 * Drives the match clock with an endlessly looping one-second tween that raises the tick event.
 */
#include "game/Game/Match/GameInstanceTimer.hpp"

#include <utility>

#include "engine/tween/Tweens.hpp"

namespace game {

bool GameInstanceTimer::IsRunning() const { return _secondsTimer && _secondsTimer.IsActive(); }

void GameInstanceTimer::Start() {
    Stop();
    _secondsTimer = engine::Tweens::Sequence();
    _secondsTimer.InsertCallback(1.0f, [this] { OnSecondElapsed.Raise(); }).SetLoops(-1).SetUpdate(true);
    OnSecondElapsed.Raise();
}

void GameInstanceTimer::Stop() {
    // The member is emptied before the kill, so the clock already counts as stopped while the
    // tween is being killed.
    engine::Sequence timer = std::exchange(_secondsTimer, engine::Sequence());
    if (timer && timer.IsActive()) timer.Kill();
}

void GameInstanceTimer::Dispose() {
    Stop();
    OnSecondElapsed.Clear();
}

}  // namespace game
