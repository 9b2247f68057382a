#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

namespace game {

// Paints a scene's camera background with a theme colour; the scene's context calls `Apply`.
class CameraColorThemeSetter {
public:
    CameraColorThemeSetter() = default;
    CameraColorThemeSetter(engine::Camera* camera, std::string colorKey)
        : _camera(camera), _colorKey(std::move(colorKey)) {}

    // The current theme's colour for the key, transparent black when the theme has none.
    void Apply();

    engine::Ref<engine::Camera> _camera;
    std::string _colorKey;
};

}  // namespace game
