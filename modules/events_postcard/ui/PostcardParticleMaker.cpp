/*
 * Runs the off-screen effect: Initialize sizes a texture and ties it to the camera and the raw
 * image, StartRender shows both and renders, StopRender hides them. The timed calls start at once
 * and leave the stop to a routine whose handle is kept. The reference rectangle and the camera
 * must be set first, or nothing is rendered.
 */
#include "modules/events_postcard/ui/PostcardParticleMaker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace events_postcard {

void PostcardParticleMaker::SetupRawImageAndReferenceRect(engine::RawImage* rawImage,
                                                          engine::RectTransform* reference) {
    _rawImage = rawImage;
    _referenceRect = reference;
}

std::shared_ptr<engine::Texture> PostcardParticleMaker::CreateTexture(int width, int height) {
    return engine::Texture::Create(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192));
}

bool PostcardParticleMaker::Initialize() {
    // The negated test also refuses a factor that is NaN.
    if (!(_textureFactor > 0) || !_referenceRect || !_targetCamera) return false;
    const engine::Rect reference = _referenceRect->rect();
    float width = reference.width, height = reference.height;
    if (core::ScreenUtils::IsTablet()) {
        width = height = std::max(width, height);
        // The raw image takes the same square, so the square texture is not stretched on it.
        if (_rawImage) _rawImage->rectTransform()->SetSizeDelta({width, height});
    }
    // A factor below 1 enlarges: 360 by 640 at the default 0.5 gives 720 by 1280.
    const float fw = width / _textureFactor, fh = height / _textureFactor;
    if (!std::isfinite(fw) || !std::isfinite(fh) || fw < 4 || fh < 4) return false;
    // Capped before the cast, since converting a float too large for an int is undefined.
    const int w = static_cast<int>(std::min(fw, 8192.0f)), h = static_cast<int>(std::min(fh, 8192.0f));
    if (w <= 3 || h <= 3) return false;
    const auto& current = _targetCamera->targetTexture();
    // A new texture is made only when the size changes; otherwise the raw image is just pointed at
    // the camera's current one.
    if (!current || current->width() != w || current->height() != h) {
        auto texture = CreateTexture(w, h);
        if (_rawImage) _rawImage->SetTexture(texture);
        _targetCamera->SetTargetTexture(std::move(texture));
    } else if (_rawImage && _rawImage->texture() != current) {
        _rawImage->SetTexture(current);
    }
    _targetCamera->SetBackgroundColor(_targetCamera->backgroundColor().WithAlpha(0));
    return true;
}

void PostcardParticleMaker::StartRender() {
    if (!Initialize()) return;
    if (_rawImage) _rawImage->gameObject()->SetActive(true);
    if (_targetCameraRoot) _targetCameraRoot->SetActive(true);
    // A one-shot effect that has played out starts over with each showing.
    if (_particleSystem && !_particleSystem->isPlaying()) {
        _particleSystem->Clear();
        _particleSystem->Play();
    }
    _targetCamera->Render();
}

void PostcardParticleMaker::StopRender() {
    if (_rawImage) _rawImage->gameObject()->SetActive(false);
    if (_targetCameraRoot) _targetCameraRoot->SetActive(false);
}

void PostcardParticleMaker::RenderOneFrame() {
    StartRender();
    StopRender();
}

void PostcardParticleMaker::RenderForSeconds(float seconds, bool isRealtime) {
    StartRender();
    // A stop still pending from an earlier call would otherwise cut this showing short.
    if (stopRoutine_) StopRoutine(stopRoutine_);
    stopRoutine_ = StartRoutine(StopAfter(seconds, isRealtime));
}

void PostcardParticleMaker::RenderForSecondsFromParticles(bool isRealtime) {
    // Leaves time for a particle born at the very end: a duration of 2 and a lifetime of 1 give 3
    // seconds.
    const float seconds = _particleSystem ? _particleSystem->duration() + _particleSystem->startLifetime() : 0.0f;
    RenderForSeconds(seconds, isRealtime);
}

engine::Routine PostcardParticleMaker::StopAfter(float seconds, bool isRealtime) {
    if (isRealtime) co_await engine::WaitSecondsRealtime(seconds);
    else co_await engine::WaitSeconds(seconds);
    StopRender();
}

}  // namespace events_postcard
