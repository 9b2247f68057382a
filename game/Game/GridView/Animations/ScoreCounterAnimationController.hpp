#pragma once

#include <span>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/GridView/Animations/ScoreCounterSettings.hpp"

namespace game {

class GameInstance;

// Plays pooled score counters that fly to the user's score label.
class ScoreCounterAnimationController final : public engine::Component {
public:
    void Bind(engine::Transform* flyTarget) { _flyTarget = flyTarget; }
    void Init(GameInstance* gameInstance, engine::Vector3 scoreLabelPosition);

    void PlayAnimation(const ScoreCounterSettings& counterSettings);
    // All at once, in order.
    void PlayAnimation(std::span<const ScoreCounterSettings> countersSettings);

    engine::Transform* FlyTarget() const { return _flyTarget.Get(); }

private:
    engine::Ref<engine::Transform> _flyTarget;
    GameInstance* _gameInstance = nullptr;
};

}  // namespace game
