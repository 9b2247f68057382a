/*
 * Takes a counter from the pool for each settings entry, plays it toward the fly target and
 * returns it when its run completes. Init comes first, as it places the target and supplies the
 * game that receives the score.
 */
#include "game/Game/GridView/Animations/ScoreCounterAnimationController.hpp"

#include "game/Game/GridView/GameViewPoolsContainer.hpp"

namespace game {

void ScoreCounterAnimationController::Init(GameInstance* gameInstance, engine::Vector3 scoreLabelPosition) {
    _gameInstance = gameInstance;
    if (auto* target = _flyTarget.Get()) target->SetPosition(scoreLabelPosition);
}

void ScoreCounterAnimationController::PlayAnimation(const ScoreCounterSettings& counterSettings) {
    auto* pools = GetComponentInParent<GameViewPoolsContainer>();
    game::ScoreCounterAnimationsPool* pool = pools ? pools->ScoreCounterAnimationsPool() : nullptr;
    // The counter's own run adds the score, so without a pool none reaches the panel.
    if (pool == nullptr) return;
    ScoreCounterAnimation* animation = pool->Get(transform());
    // The callback runs later, when the pool may be gone, so it holds Refs instead of raw
    // pointers.
    engine::Ref<game::ScoreCounterAnimationsPool> poolRef(pool);
    engine::Ref<ScoreCounterAnimation> animationRef(animation);
    animation->PlayAnimation(_gameInstance, counterSettings, _flyTarget.Get(), [poolRef, animationRef] {
        if (auto* live = poolRef.Get()) live->Release(animationRef.Get());
    });
}

void ScoreCounterAnimationController::PlayAnimation(std::span<const ScoreCounterSettings> countersSettings) {
    // Nothing waits between entries; a stagger has to come from their AppearDelay values.
    for (const ScoreCounterSettings& settings : countersSettings) PlayAnimation(settings);
}

}  // namespace game
