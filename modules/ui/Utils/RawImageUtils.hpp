#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Camera;
class RawImage;
class Texture;
}  // namespace engine

namespace ui {

// Shows in a raw image what a camera films off screen, rendering on demand: the camera's target
// texture follows the raw image's size times `_textureScaleFactor`.
class RawImageUtils : public engine::Component {
public:
    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::Camera> _targetCamera;
    engine::Ref<engine::GameObject> _targetCameraRoot;
    float _textureScaleFactor = 1;

    virtual void RenderOneFrame();
    virtual void StartRender();
    virtual void StopRender();
    // False, changing nothing, for a factor at or below 0 or a scaled side of 3 pixels or less.
    virtual bool Initialize();

    void RenderForSeconds(float seconds, bool isRealtime);
    // RGBA, no depth, of the given size.
    static std::shared_ptr<engine::Texture> CreateTexture(int width, int height);

private:
    engine::Routine StopAfter(float seconds, bool isRealtime);
};

}  // namespace ui
