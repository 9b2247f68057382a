#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/UI/Windows/GameWindow/Components/ScoreView.hpp"

namespace game {

// Both players' scores side by side. Every change swells the number, flashes it (in the fail
// colour when it drops) and counts it to its new value; the panel keeps the totals it was given,
// apart from the match's score model, which it only starts from.
class ScorePanel : public engine::Component {
public:
    static constexpr float PopScale = 1.2f;
    static constexpr float PopDuration = 0.1f;
    static constexpr float PopHold = 0.6f;
    static constexpr float FlashDuration = 0.1f;
    static constexpr float FlashHold = 0.4f;
    static constexpr float CountDelay = 0.1f;
    static constexpr float CountDuration = 0.3f;

    engine::Ref<ScoreView> _playerScoreView;
    engine::Ref<ScoreView> _opponentScoreView;
    // Theme key of the colour a dropping score flashes in.
    std::string _failColor;

    // The match's handle on the panel: it reaches the panel while it exists.
    std::shared_ptr<IScorePanel> ForMatch();

    void Initialize(GameInstance& gameInstance);
    int GetScore(PlayerType playerType);
    void SetScore(PlayerType playerType, int score, bool immediately);
    void AddScore(PlayerType playerType, int score, bool immediately);
    void HighlightPlayer(PlayerType targetPlayer);
    const std::map<PlayerType, engine::Ref<ScoreView>>& ScoreViewsByPlayerType();
    // The world position of the user's score label, z set to 0.
    engine::Vector3 UserScoreLabelPosition();

private:
    struct Running {
        engine::Tween popUp, popDown, flash, flashBack, count;
        // True when one of them was still playing.
        bool Kill();
    };
    std::map<PlayerType, int>& CurrentScore();

    std::map<PlayerType, engine::Ref<ScoreView>> scoreViewsByPlayerType_;
    std::map<PlayerType, int> currentScore_;
    std::map<PlayerType, Running> running_;
};

}  // namespace game
