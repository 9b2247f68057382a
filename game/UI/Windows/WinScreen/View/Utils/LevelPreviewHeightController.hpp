#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/DeviceSpecificLayoutSizeComponent.hpp"

namespace game {

// The grid preview's height: the device's value, but never so tall that the preview, kept at its
// ratio, would come closer than the padding to the safe area's sides.
class LevelPreviewHeightController : public DeviceSpecificLayoutSizeComponent {
public:
    engine::Ref<engine::RectTransform> _safeArea;
    float _minPadding = 70;
    engine::Ref<engine::AspectRatioFitter> _previewRatioFitter;

    // Without a safe area, a fitter or a positive ratio, the device's value alone.
    float GetSize(const LayoutSizeValue& value) override;
};

}  // namespace game
