#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Score/MoveResult.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"

namespace localization {
class LocalizationControllerBase;
}

namespace game {

class EmojiWrapper;
class GameInstance;

// The empty-hand bonus: a move that lays the whole hand with every tile right shows the bonus
// emoji with its points, and the points reach the user's score panel 0.3 s after the emoji has
// appeared, before the tiles' own verdicts.
class DeckBonusAnimationController final : public engine::Component {
public:
    static constexpr float AdditionalScoreChangeDelay_ = 0.3f;
    static constexpr int EmojiId = 7;
    static constexpr const char* TextKey = "game_screen_animation_empty_hand";

    void Bind(engine::RectTransform* deckBonusContainer) { _deckBonusContainer = deckBonusContainer; }
    void Init(GameInstance& gameInstance);
    // Tests set their own; Init takes the project context's when none is set.
    void SetSoundManager(std::shared_ptr<SoundManager> soundManager) { _soundManager = std::move(soundManager); }
    void SetLocalizationController(localization::LocalizationControllerBase* controller) {
        _localizationController = controller;
    }

    engine::Routine Execute(std::vector<MoveResult> movesResult);
    engine::Routine ShowDeckBonusAnimations(std::function<void()> emojiAnimationCallback);
    // `emojiStartCallback` runs once the emoji has appeared (plus the extra delay), `callback` when
    // its play has ended; without an emoji both run at once, so the bonus is never lost.
    void Show(std::function<void()> callback, std::function<void()> emojiStartCallback);

private:
    static engine::Routine ShowRoutine(engine::Ref<DeckBonusAnimationController> self,
                                       std::function<void()> emojiAnimationCallback);

    engine::Ref<engine::RectTransform> _deckBonusContainer;
    GameInstance* _gameInstance = nullptr;
    std::shared_ptr<SoundManager> _soundManager;
    localization::LocalizationControllerBase* _localizationController = nullptr;
    engine::Ref<EmojiWrapper> _emojiWrapper;
    int _deckBonusScore = 0;
};

}  // namespace game
