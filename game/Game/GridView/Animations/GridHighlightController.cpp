/*
 * Takes a frame from the pool found among the parent components, starts its highlight and hands it
 * back on completion.
 */
#include "game/Game/GridView/Animations/GridHighlightController.hpp"

#include "engine/core/Ref.hpp"
#include "game/Game/GridView/GameViewPoolsContainer.hpp"

namespace game {

void GridHighlightController::HighlightCells(const IHighlightAnimationSettings& settings,
                                             engine::Vector2& counterPosition) {
    auto* pools = GetComponentInParent<GameViewPoolsContainer>();
    game::HighlightAnimationsPool* pool = pools ? pools->HighlightAnimationsPool() : nullptr;
    // Without a pool nothing plays and counterPosition keeps the caller's value.
    if (pool == nullptr) return;
    HighlightAnimation* animation = pool->Get(transform());
    engine::Ref<game::HighlightAnimationsPool> poolRef(pool);
    engine::Ref<HighlightAnimation> animationRef(animation);
    animation->HighlightCells(
        _gameInstance, settings,
        [poolRef, animationRef] {
            // Completion comes later, so the pool is looked up again through its reference in case
            // it was destroyed meanwhile.
            if (auto* live = poolRef.Get()) live->Release(animationRef.Get());
        },
        counterPosition);
}

}  // namespace game
