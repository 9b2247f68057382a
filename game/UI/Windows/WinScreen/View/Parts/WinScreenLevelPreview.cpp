/*
 * Turns a scroll offset into the scale and opacity of the grid picture, and sets the picture's
 * aspect ratio from the grid's content size.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenLevelPreview.hpp"

#include <algorithm>

#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"

namespace game {

void WinScreenLevelPreview::OnScrollValueChanged(const engine::ScrollRect* scrollRect) {
    UpdateView(WinScreenScrollUtils::GetScrollOffset(scrollRect));
}

void WinScreenLevelPreview::UpdateView(float offset) {
    float progress = 0;
    // Equal offsets would divide by zero; progress then stays 0 and the picture keeps its full
    // size.
    if (_downscaleOffsetMin != _downscaleOffsetMax)
        progress = std::clamp((offset - _downscaleOffsetMin) / (_downscaleOffsetMax - _downscaleOffsetMin), 0.0f, 1.0f);
    // With the default limits, an offset of 180 is halfway: scale 1 - 0.35 * 0.5 = 0.825 and alpha
    // 1 - 0.75 * 0.5 = 0.625.
    const float scale = 1 - (1 - _minScale) * progress;
    if (engine::RectTransform* content = _contentParent.Get()) content->SetLocalScale({scale, scale, 1});
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1 - (1 - _minAlpha) * progress);
}

void WinScreenLevelPreview::ApplyRatioOfContent(const IWinGameFieldRoot* gameFieldRoot) {
    engine::AspectRatioFitter* fitter = _aspectRatioFitter.Get();
    if (!gameFieldRoot || !fitter) return;
    const engine::Vector2 size = gameFieldRoot->ContentSize();
    // Written as a negated comparison so that a NaN height is rejected along with zero and
    // negative ones.
    if (!(size.y > 0)) return;
    fitter->SetAspectRatio(size.x / size.y);
}

}  // namespace game
