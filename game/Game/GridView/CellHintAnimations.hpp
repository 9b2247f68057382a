#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

class CellHighlightView;
class CellHighlightPool;
class GameViewPoolsContainer;

// The hint part of a cell view: a tinted back while the cell is hinted, and a pulse when the
// hint appears.
class CellHintAnimations final : public engine::Component {
public:
    void SetHintBackColor(engine::Color color) { _hintBackColor = color; }
    void Init(GameViewPoolsContainer& poolsContainer, engine::Vector2 size);
    // A new cell size; the hint's back shown now takes it at once, its tint and fade kept.
    void Resize(engine::Vector2 size);

    bool IsHint() const noexcept { return _isHint; }
    // Setting the value it has does nothing.
    void SetIsHint(bool value);
    void AppearAsHint(bool silent);
    void ShowHintBackSilent();
    void HideHintVisual();
    // Hides at once: both views go back to the pool; the flag keeps its value.
    void Clear();

    CellHighlightView* HintBack() const { return _hintBack.Get(); }
    CellHighlightView* HintBackEffect() const { return _hintBackEffect.Get(); }
    std::size_t RunningTweens() const;

private:
    void StopTweens();
    void FadeInHintBack();
    void PlayEffect();
    CellHighlightView* TakeView();
    void ReleaseView(engine::Ref<CellHighlightView>& view);
    void Track(engine::Tween tween) { _animationTweens.push_back(std::move(tween)); }

    engine::Color _hintBackColor;
    std::vector<engine::Tween> _animationTweens;
    engine::Ref<CellHighlightPool> _cellHighlightPool;
    engine::Ref<CellHighlightView> _hintBack;
    engine::Ref<CellHighlightView> _hintBackEffect;
    bool _isHint = false;
    engine::Vector2 _size;
};

}  // namespace game
