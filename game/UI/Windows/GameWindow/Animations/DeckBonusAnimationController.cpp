/*
 * Plays the bonus for an emptied hand as a routine the caller can wait on. Init must come first,
 * since Execute ends at once without a match. Execute checks the moves and supplies the step that
 * adds points to the user's panel; ShowRoutine turns Show's end callback into a wait; Show runs
 * the emoji, the sound and both callbacks.
 */
#include "game/UI/Windows/GameWindow/Animations/DeckBonusAnimationController.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Score/MoveResultExtensions.hpp"
#include "game/UI/Windows/GameWindow/Animations/EmojiWrapper.hpp"
#include "game/UI/Windows/GameWindow/Animations/MoveAnimationSupport.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace game {

void DeckBonusAnimationController::Init(GameInstance& gameInstance) {
    _gameInstance = &gameInstance;
    _emojiWrapper = gameInstance.UiDependencies().EmojiWrapper;
    // This copy is for the emoji's text; Execute asks the match again when the points are added.
    _deckBonusScore = gameInstance.ScoreController().DeckBonusScore();
    if (!_soundManager) _soundManager = move_animation::FindSoundManager();
    if (_localizationController == nullptr)
        _localizationController = localization::LocalizationControllerBase::Instance();
}

engine::Routine DeckBonusAnimationController::Execute(std::vector<MoveResult> movesResult) {
    if (_gameInstance == nullptr || !MoveResultExtensions::IsEligibleForDeckBonus(movesResult, *_gameInstance))
        return []() -> engine::Routine { co_return; }();
    // The callback holds a plain pointer to the match, so the match must live until the animation
    // has ended.
    GameInstance* match = _gameInstance;
    return ShowDeckBonusAnimations([match] {
        if (const auto& panel = match->UiDependencies().ScorePanel)
            panel->AddScore(PlayerType::User, match->ScoreController().DeckBonusScore(), false);
    });
}

engine::Routine DeckBonusAnimationController::ShowDeckBonusAnimations(std::function<void()> emojiAnimationCallback) {
    return ShowRoutine(this, std::move(emojiAnimationCallback));
}

// Static, with its arguments taken by value: they are kept in the coroutine's own frame and so
// outlast the caller's copies across the wait.
engine::Routine DeckBonusAnimationController::ShowRoutine(engine::Ref<DeckBonusAnimationController> self,
                                                          std::function<void()> emojiAnimationCallback) {
    auto shown = std::make_shared<bool>(false);
    self->Show([shown] { *shown = true; }, std::move(emojiAnimationCallback));
    // Without an emoji, Show has already run the callback by now, and the wait is skipped.
    if (!*shown) co_await engine::WaitUntil([shown] { return *shown; });
}

void DeckBonusAnimationController::Show(std::function<void()> callback, std::function<void()> emojiStartCallback) {
    // Each runs once, whether the emoji's play completes or is cut short.
    auto scoreOnce = std::make_shared<std::function<void()>>(std::move(emojiStartCallback));
    auto doneOnce = std::make_shared<std::function<void()>>(std::move(callback));
    const auto run = [](const std::shared_ptr<std::function<void()>>& slot) {
        if (!*slot) return;
        // The slot is emptied before the action runs, so a second call, even one made from inside
        // the action, finds nothing to do.
        std::function<void()> action = std::exchange(*slot, nullptr);
        action();
    };

    // With no localization controller the key itself is shown. A bonus of 50 reads "+50" below it.
    const std::string text = _localizationController ? _localizationController->GetValueByKey(TextKey) : TextKey;
    const std::string subText = "+" + std::to_string(_deckBonusScore);
    const float width = _deckBonusContainer ? EmojiWrapper::ToElementUnits(_deckBonusContainer->rect().width) : 0.0f;
    auto data = std::make_shared<uielements::ZellEmojiData>(EmojiId, false, text, subText, engine::Vector2{width, 0},
                                                            true, false, true);
    EmojiWrapper* wrapper = _emojiWrapper.Get();
    const bool hasEmoji = wrapper != nullptr && wrapper->Initialize(std::move(data));
    if (_soundManager) _soundManager->PlaySound(SoundType::DeckBonus);
    if (!hasEmoji) {
        run(scoreOnce);
        run(doneOnce);
        return;
    }
    engine::Sequence sequence = wrapper->PlayAnimation(nullptr);
    // With an emoji Duration of 0.5 the points arrive 0.8 s into the sequence.
    sequence.InsertCallback(wrapper->BaseEmoji()->Duration + AdditionalScoreChangeDelay_,
                            [scoreOnce, run] { run(scoreOnce); });
    // If the play is cut before that moment, the points are added here first and only then is the
    // end reported, so the waiting routine never resumes ahead of the score.
    sequence.OnKill([scoreOnce, doneOnce, run] {
        run(scoreOnce);
        run(doneOnce);
    });
}

}  // namespace game
