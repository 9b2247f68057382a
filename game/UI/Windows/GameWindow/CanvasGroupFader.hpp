#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace game {

// A cover that fades on its canvas group: the game screen's loading cover, hidden once the
// match has started. At alpha 0 it stops taking touches.
class CanvasGroupFader : public engine::Component, public ICanvasGroupFader {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    std::shared_ptr<ICanvasGroupFader> ForMatch();

    void SetAlpha(float alpha) override;
    void Fade(float alpha, float duration) override;

private:
    void ApplyRaycasts(float alpha);
    engine::Tween fade_;
};

}  // namespace game
