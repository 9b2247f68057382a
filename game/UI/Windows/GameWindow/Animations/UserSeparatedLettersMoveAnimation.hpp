#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/Game/Score/MoveResult.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"

namespace game {

class GameInstance;

// The verdict on each tile of the user's move: its cell flashes right or wrong, a "+1"/"-1"
// counter flies off, the tile leaves its cell half a second later (a right one fades while the
// cell shows its number, a wrong one flies home) and the cell points reach the score panel.
class UserSeparatedLettersMoveAnimation final : public engine::Component {
public:
    static constexpr float TileReturnDelay = 0.5f;
    static constexpr float ScoreDelay = 0.85f;
    static constexpr float ScoreWait = 0.9f;

    void Init(GameInstance& gameInstance);
    // Null plays nothing; a test may set its own.
    void SetSoundManager(std::shared_ptr<SoundManager> soundManager) { _soundManager = std::move(soundManager); }

    engine::Routine Execute(std::vector<MoveResult> moveResults);
    engine::Routine AddScoreForPlayerAnimated(PlayerType playerType, int score);

private:
    static engine::Routine ExecuteRoutine(engine::Ref<UserSeparatedLettersMoveAnimation> self,
                                          std::vector<MoveResult> moveResults);
    static engine::Routine AddScoreRoutine(engine::Ref<UserSeparatedLettersMoveAnimation> self, PlayerType playerType,
                                           int score);
    void ShowVerdict(const MoveResult& result);

    std::shared_ptr<SoundManager> _soundManager;
    GameInstance* _gameInstance = nullptr;
};

}  // namespace game
