#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Camera;
class ParticleSystem;
class RawImage;
class RectTransform;
class Texture;
}  // namespace engine

namespace events_postcard {

// Films the celebration particles off screen into a texture shown by a raw image on the screen.
// The texture is the reference rectangle's size divided by `_textureFactor` (square on a tablet).
class PostcardParticleMaker : public engine::Component {
public:
    engine::Ref<engine::RawImage> _rawImage;
    engine::Ref<engine::RectTransform> _referenceRect;
    engine::Ref<engine::Camera> _targetCamera;
    engine::Ref<engine::GameObject> _targetCameraRoot;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _textureFactor = 0.5f;

    void SetupRawImageAndReferenceRect(engine::RawImage* rawImage, engine::RectTransform* reference);
    void StartRender();
    void StopRender();
    void RenderOneFrame();
    // Renders now and stops after `seconds` (real time or game time), also when nothing could
    // render.
    void RenderForSeconds(float seconds, bool isRealtime);
    // The particle system's duration plus its start lifetime.
    void RenderForSecondsFromParticles(bool isRealtime);
    // False for a factor at or below 0 or a texture side of 3 or less; else the camera has its
    // texture (reused at the same size) and clears to its background with alpha 0.
    bool Initialize();
    static std::shared_ptr<engine::Texture> CreateTexture(int width, int height);

private:
    engine::Routine StopAfter(float seconds, bool isRealtime);
    engine::RoutineHandle stopRoutine_;
};

}  // namespace events_postcard
