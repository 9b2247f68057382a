#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/LevelPreviewHeightController.hpp"
#include "game/UI/Windows/WinScreen/WinGameFieldRoot.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

// The finished grid's picture: it shrinks and fades as the content scrolls past it.
class WinScreenLevelPreview {
public:
    engine::Ref<engine::RectTransform> _contentParent;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _minScale = 0.65f;
    float _minAlpha = 0.25f;
    float _downscaleOffsetMin = 130;
    float _downscaleOffsetMax = 230;
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
    engine::Ref<LevelPreviewHeightController> _heightController;

    void OnScrollValueChanged(const engine::ScrollRect* scrollRect);
    // Between the two offsets the picture goes from full size and opacity down to the minimums.
    void UpdateView(float offset);
    // Keeps the picture at the grid's width-to-height ratio; a grid without a height is left alone.
    void ApplyRatioOfContent(const IWinGameFieldRoot* gameFieldRoot);
};

}  // namespace game
