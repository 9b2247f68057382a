/*
 * Caps the device-specific preview height at what the width between the side paddings allows.
 */
#include "game/UI/Windows/WinScreen/View/Utils/LevelPreviewHeightController.hpp"

#include <algorithm>

namespace game {

float LevelPreviewHeightController::GetSize(const LayoutSizeValue& value) {
    const float size = DeviceSpecificLayoutSizeComponent::GetSize(value);
    engine::RectTransform* safeArea = _safeArea.Get();
    engine::AspectRatioFitter* fitter = _previewRatioFitter.Get();
    if (!safeArea || !fitter || !(fitter->aspectRatio() > 0)) return size;
    // With a safe area 1080 wide, padding 70 and ratio 0.8, the limit is 940 / 0.8 = 1175.
    const float fitting = (safeArea->rect().width - 2 * _minPadding) / fitter->aspectRatio();
    return std::min(size, std::max(fitting, 0.0f));
}

}  // namespace game
