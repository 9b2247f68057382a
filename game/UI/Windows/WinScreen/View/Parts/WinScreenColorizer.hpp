#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/UI/Windows/WinScreen/Config/WinScreenColorsConfig.hpp"

namespace game {

class ExtendedZellButton;

// Paints a configured result screen from its colour set: overlays, the background gradient's
// material and the buttons.
class WinScreenColorizer {
public:
    static constexpr std::string_view ShaderTopColorKey = "_ColorTop";
    static constexpr std::string_view ShaderMiddleColorKey = "_ColorMiddle";
    static constexpr std::string_view ShaderBottomColorKey = "_ColorBottom";
    static constexpr std::string_view ShaderCenterPosKey = "_Middle";

    std::vector<engine::Ref<engine::Graphic>> _topOverlay;
    std::vector<engine::Ref<engine::Graphic>> _bottomOverlay;
    std::shared_ptr<engine::Material> _materialBack;

    // Overlays take their colours whole, alpha included.
    void ApplyColorsSettings(const WinScreenColorsConfig& config);
    void SetBackgroundGradientCenterPosition(float position);
    // The fill from the set; the text from the theme's button text colour (transparent black
    // when the theme has none).
    void ColorizeButton(const WinScreenColorsConfig& config, ExtendedZellButton* button);
};

}  // namespace game
