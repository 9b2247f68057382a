#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/Game/GridView/Animations/HighlightAnimationSettings.hpp"

namespace game {

class CellHighlightView;
class GameInstance;

// A coloured frame over a scored cell, or over a completed row, column or sector with a tinted
// back on each of its cells.
class HighlightAnimation final : public engine::Component {
public:
    static constexpr float BackgroundHighlightDelay_ = 0.04f;
    static constexpr float BackgroundHighlightDurationFast_ = 0.2f;
    static constexpr float BackgroundHighlightDurationSlow_ = 0.5f;
    static constexpr float BackgroundHideDuration_ = 0.3f;
    static constexpr float MultipleCellsBorderShowDuration_ = 0.5f;
    static constexpr float SingleCellBorderShowDuration_ = 0.3f;
    static constexpr float BorderHideDuration_ = 0.3f;
    static constexpr float AdditionalCounterOffset_ = 0.04f;

    void Bind(engine::SpriteRenderer* border, engine::Color positiveScoreColor, engine::Color negativeScoreColor,
              engine::Color highlightBackgroundColor) {
        _borderSpriteRenderer = border;
        _positiveScoreColor = positiveScoreColor;
        _negativeScoreColor = negativeScoreColor;
        _highlightBackgroundColor = highlightBackgroundColor;
    }

    // Plays the frame and gives where its score counter goes (world). Settings of another kind
    // are an invalid-cast error.
    void HighlightCells(const GameInstance* gameInstance, const IHighlightAnimationSettings& settings,
                        std::function<void()> onComplete, engine::Vector2& counterPosition);

    engine::SpriteRenderer* Border() const { return _borderSpriteRenderer.Get(); }
    const engine::Sequence& AnimationTween() const noexcept { return _animationTween; }

protected:
    void OnDestroy() override;

private:
    engine::Sequence SingleCell(const SingleCellHighlightSettings& settings, engine::Vector2& counterPosition);
    engine::Sequence MultipleCells(const MultipleCellsHighlightSettings& settings, engine::Vector2& counterPosition);

    engine::Ref<engine::SpriteRenderer> _borderSpriteRenderer;
    engine::Color _positiveScoreColor;
    engine::Color _negativeScoreColor;
    engine::Color _highlightBackgroundColor;
    engine::Sequence _animationTween;
};

}  // namespace game
