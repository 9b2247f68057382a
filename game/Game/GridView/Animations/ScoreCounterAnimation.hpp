/*
 * Declares a reusable counter that shows a signed score on a coloured back and then flies away.
 * Bind supplies the parts and both colours and comes before PlayAnimation; each later play takes
 * its own settings and replaces a run still going.
 */
#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldLabel.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/Game/GridView/Animations/ScoreCounterSettings.hpp"

namespace game {

class GameInstance;

// A small "+3" that pops up over the board and flies to the user's score.
class ScoreCounterAnimation final : public engine::Component {
public:
    // Added on both sides of the text, so the back is 0.08 wider than the text before its scale is
    // allowed for.
    static constexpr float CounterBackgroundHorizontalMargin_ = 0.04f;
    static constexpr float CounterShowDuration_ = 0.4f;
    // With no delay and no hold, a run lasts 0.4 + 0.4 = 0.8 s.
    static constexpr float CounterMoveDuration_ = 0.4f;

    void Bind(engine::SpriteRenderer* counterBack, engine::WorldLabel* counterText, engine::Transform* counterTransform,
              engine::Color positiveScoreColor, engine::Color negativeScoreColor) {
        _counterBackSprite = counterBack;
        _counterText = counterText;
        _counterTransform = counterTransform;
        _positiveScoreColor = positiveScoreColor;
        _negativeScoreColor = negativeScoreColor;
    }

    // Without a flyTarget the counter fades where it stands, without a gameInstance no score is
    // added, and onComplete may be empty.
    void PlayAnimation(GameInstance* gameInstance, const ScoreCounterSettings& settings, engine::Transform* flyTarget,
                       std::function<void()> onComplete);

    engine::SpriteRenderer* CounterBack() const { return _counterBackSprite.Get(); }
    engine::WorldLabel* CounterText() const { return _counterText.Get(); }
    engine::Transform* CounterTransform() const { return _counterTransform.Get(); }
    const engine::Sequence& AnimationSequence() const noexcept { return _animationSequence; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::SpriteRenderer> _counterBackSprite;
    engine::Ref<engine::WorldLabel> _counterText;
    engine::Ref<engine::Transform> _counterTransform;
    engine::Color _positiveScoreColor;
    engine::Color _negativeScoreColor;
    engine::Sequence _animationSequence;
};

}  // namespace game
