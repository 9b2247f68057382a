/*
 * Runs the stages of a turn by awaiting the animation components one after another. The match
 * talks to a MatchAnimationsHandle, which forwards to GameWindowAnimations while that component
 * lives; the public methods there start static coroutines that hold a Ref to it. Bind supplies the
 * components and Initialize passes the match on to them, so both come before the first stage. A
 * component that was not bound drops out of its stage without stopping the rest.
 */
#include "game/UI/Windows/GameWindow/Animations/GameWindowAnimations.hpp"

#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"
#include "game/UI/Windows/GameWindow/Animations/DeckBonusAnimationController.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameEndAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/GridCompletionAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"
#include "game/UI/Windows/GameWindow/Animations/OpponentMoveAnimation.hpp"
#include "game/UI/Windows/GameWindow/Animations/UserSeparatedLettersMoveAnimation.hpp"

namespace game {

namespace {

// Finishes at once. It gives callers a real routine to await when the window is gone, so they need
// no null check.
engine::Routine Nothing() { co_return; }

// The match holds its conductor by shared pointer; the component belongs to the window.
class MatchAnimationsHandle final : public IGameWindowAnimations {
public:
    // Only a Ref is kept: the match may hold this handle longer than the window exists, and
    // sharing ownership of the component would clash with its game object owning it.
    explicit MatchAnimationsHandle(GameWindowAnimations* animations) : _animations(animations) {}
    void Initialize(GameInstance& gameInstance) override {
        if (auto* live = _animations.Get()) live->Initialize(gameInstance);
    }
    engine::Routine PlayUserMoveAnimations(std::vector<MoveResult> results) override {
        auto* live = _animations.Get();
        return live ? live->PlayUserMoveAnimations(std::move(results)) : Nothing();
    }
    engine::Routine PlayOpponentMoveAnimations(std::vector<MoveResult> botResults, int scoreDelta) override {
        auto* live = _animations.Get();
        return live ? live->PlayOpponentMoveAnimations(std::move(botResults), scoreDelta) : Nothing();
    }
    engine::Routine ShowGameEndingAnimation() override {
        auto* live = _animations.Get();
        return live ? live->ShowGameEndingAnimation() : Nothing();
    }
    engine::Routine PlayTurnDelayAnimation() override {
        auto* live = _animations.Get();
        return live ? live->PlayTurnDelayAnimation() : Nothing();
    }

private:
    engine::Ref<GameWindowAnimations> _animations;
};

}  // namespace

void GameWindowAnimations::Bind(const References& references) {
    _lettersMoveAnimation = references.LettersMoveAnimation;
    _deckBonusAnimation = references.DeckBonusAnimation;
    _opponentMoveAnimation = references.OpponentMoveAnimation;
    _gridCompletionAnimation = references.GridCompletionAnimation;
    _gameEndAnimation = references.GameEndAnimation;
}

std::shared_ptr<IGameWindowAnimations> GameWindowAnimations::ForMatch() {
    return std::make_shared<MatchAnimationsHandle>(this);
}

// Each bound animation gets the same match, whose address is stored and not owned, so the match
// has to outlive the stages that use it. A sound manager that is already set is kept.
void GameWindowAnimations::Initialize(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    if (!_soundManager) _soundManager = move_animation::FindSoundManager();
    if (auto* letters = _lettersMoveAnimation.Get()) letters->Init(gameInstance);
    if (auto* opponent = _opponentMoveAnimation.Get()) opponent->Init(gameInstance);
    if (auto* completion = _gridCompletionAnimation.Get()) completion->Init(gameInstance);
    if (auto* ending = _gameEndAnimation.Get()) ending->Init(gameInstance);
    if (auto* bonus = _deckBonusAnimation.Get()) bonus->Init(gameInstance);
}

// The coroutine is a static function taking a Ref, because a member coroutine would keep a raw
// this across its waits and could not tell that the component had been destroyed.
engine::Routine GameWindowAnimations::PlayUserMoveAnimations(std::vector<MoveResult> results) {
    return UserMoveRoutine(this, std::move(results));
}

engine::Routine GameWindowAnimations::PlayOpponentMoveAnimations(std::vector<MoveResult> botResults, int scoreDelta) {
    return OpponentMoveRoutine(this, std::move(botResults), scoreDelta);
}

engine::Routine GameWindowAnimations::ShowGameEndingAnimation() { return GameEndRoutine(this); }

engine::Routine GameWindowAnimations::PlayTurnDelayAnimation() {
    // The lambda captures nothing on purpose: the closure is a temporary that dies at the end of
    // this statement, while the coroutine goes on. TurnDelaySeconds can be read without a capture.
    return []() -> engine::Routine { co_await WaitForTweenSeconds(TurnDelaySeconds); }();
}

// The order is deck bonus, letters, then completed lines, each awaited to its end. The results are
// moved only into the last call, since the two before it still need them whole.
engine::Routine GameWindowAnimations::UserMoveRoutine(engine::Ref<GameWindowAnimations> self,
                                                      std::vector<MoveResult> results) {
    if (!self) co_return;
    if (auto* bonus = self->_deckBonusAnimation.Get()) co_await bonus->Execute(results);
    // The window can close during any of the awaits, so the Ref is tested again after each one
    // before the next field is read.
    if (!self) co_return;
    if (auto* letters = self->_lettersMoveAnimation.Get()) co_await letters->Execute(results);
    if (!self) co_return;
    if (auto* completion = self->_gridCompletionAnimation.Get()) co_await completion->Execute(std::move(results));
}

engine::Routine GameWindowAnimations::OpponentMoveRoutine(engine::Ref<GameWindowAnimations> self,
                                                          std::vector<MoveResult> botResults, int scoreDelta) {
    if (!self) co_return;
    if (auto* opponent = self->_opponentMoveAnimation.Get())
        co_await opponent->Execute(std::move(botResults), scoreDelta);
}

// The sound starts together with the animation, and the win screen is called for after the
// animation has ended. With no ending animation bound, the win screen follows at once; if the
// component or its match is missing by then, it is not called from here.
engine::Routine GameWindowAnimations::GameEndRoutine(engine::Ref<GameWindowAnimations> self) {
    if (!self) co_return;
    if (self->_soundManager) self->_soundManager->PlaySound(SoundType::LevelComplete);
    if (auto* ending = self->_gameEndAnimation.Get()) co_await ending->Animate();
    if (!self || self->_gameInstance == nullptr) co_return;
    self->_gameInstance->Callbacks().InvokeWinScreen();
}

}  // namespace game
