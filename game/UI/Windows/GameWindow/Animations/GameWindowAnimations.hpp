#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"

namespace game {

class DeckBonusAnimationController;
class GameEndAnimation;
class GridCompletionAnimation;
class OpponentMoveAnimation;
class UserSeparatedLettersMoveAnimation;

// The game screen's conductor of a turn: each stage is a routine the gameplay controller runs to
// its end before the next. The model is already ahead when a stage starts; the stages only bring
// the screen up to it.
class GameWindowAnimations final : public engine::Component, public IGameWindowAnimations {
public:
    struct References {
        game::UserSeparatedLettersMoveAnimation* LettersMoveAnimation = nullptr;
        game::DeckBonusAnimationController* DeckBonusAnimation = nullptr;
        game::OpponentMoveAnimation* OpponentMoveAnimation = nullptr;
        game::GridCompletionAnimation* GridCompletionAnimation = nullptr;
        game::GameEndAnimation* GameEndAnimation = nullptr;
    };
    void Bind(const References& references);
    // Tests set their own; Initialize takes the project context's when none is set.
    void SetSoundManager(std::shared_ptr<SoundManager> soundManager) { _soundManager = std::move(soundManager); }

    // The conductor as the match holds it: it reaches this component only while it exists, and
    // its stages end at once afterwards.
    std::shared_ptr<IGameWindowAnimations> ForMatch();

    void Initialize(GameInstance& gameInstance) override;
    engine::Routine PlayUserMoveAnimations(std::vector<MoveResult> results) override;
    engine::Routine PlayOpponentMoveAnimations(std::vector<MoveResult> botResults, int scoreDelta) override;
    engine::Routine ShowGameEndingAnimation() override;
    engine::Routine PlayTurnDelayAnimation() override;

private:
    static engine::Routine UserMoveRoutine(engine::Ref<GameWindowAnimations> self, std::vector<MoveResult> results);
    static engine::Routine OpponentMoveRoutine(engine::Ref<GameWindowAnimations> self,
                                               std::vector<MoveResult> botResults, int scoreDelta);
    static engine::Routine GameEndRoutine(engine::Ref<GameWindowAnimations> self);

    engine::Ref<UserSeparatedLettersMoveAnimation> _lettersMoveAnimation;
    engine::Ref<DeckBonusAnimationController> _deckBonusAnimation;
    engine::Ref<game::OpponentMoveAnimation> _opponentMoveAnimation;
    engine::Ref<game::GridCompletionAnimation> _gridCompletionAnimation;
    engine::Ref<game::GameEndAnimation> _gameEndAnimation;
    GameInstance* _gameInstance = nullptr;
    std::shared_ptr<SoundManager> _soundManager;
};

}  // namespace game
