/*
 * Renders a camera into a texture that a raw image shows. `StartRender` first has `Initialize` fit
 * the texture to the image, then activates the objects and renders once; `StopRender` deactivates
 * them but leaves the texture in place. The timed form stops through a routine.
 */
#include "modules/ui/Utils/RawImageUtils.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace ui {

std::shared_ptr<engine::Texture> RawImageUtils::CreateTexture(int width, int height) {
    return engine::Texture::Create(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192));
}

bool RawImageUtils::Initialize() {
    // Written as a negated comparison so that a NaN factor is refused too.
    if (!(_textureScaleFactor > 0) || !_rawImage || !_targetCamera) return false;
    const engine::Rect rect = _rawImage->rectTransform()->rect();
    const float fw = rect.width * _textureScaleFactor, fh = rect.height * _textureScaleFactor;
    // Converting a float that is not finite to int is undefined, so this check has to precede the
    // casts.
    if (!std::isfinite(fw) || !std::isfinite(fh) || fw <= 3 || fh <= 3) return false;
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);
    // A side of 3.5 passes the float check but is cut to 3, and is refused here.
    if (w <= 3 || h <= 3) return false;
    const auto& current = _targetCamera->targetTexture();
    if (!current || current->width() != w || current->height() != h) {
        auto texture = CreateTexture(w, h);
        _rawImage->SetTexture(texture);
        // The move comes last because the image needs its copy of the same pointer first.
        _targetCamera->SetTargetTexture(std::move(texture));
    }
    _targetCamera->SetBackgroundColor(_targetCamera->backgroundColor().WithAlpha(0));
    return true;
}

void RawImageUtils::StartRender() {
    if (!Initialize()) return;
    _rawImage->gameObject()->SetActive(true);
    if (_targetCameraRoot) _targetCameraRoot->SetActive(true);
    _targetCamera->Render();
}

void RawImageUtils::StopRender() {
    if (_rawImage) _rawImage->gameObject()->SetActive(false);
    if (_targetCameraRoot) _targetCameraRoot->SetActive(false);
}

void RawImageUtils::RenderOneFrame() {
    StartRender();
    StopRender();
}

void RawImageUtils::RenderForSeconds(float seconds, bool isRealtime) {
    StartRender();
    // Ends the earlier countdown: without this, a 5-second call made 4 seconds into another would
    // be stopped after 1 second.
    StopAllRoutines();
    StartRoutine(StopAfter(seconds, isRealtime));
}

engine::Routine RawImageUtils::StopAfter(float seconds, bool isRealtime) {
    if (isRealtime) co_await engine::WaitSecondsRealtime(seconds);
    else co_await engine::WaitSeconds(seconds);
    StopRender();
}

}  // namespace ui
