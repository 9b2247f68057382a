/*
 * Converts points between the world, the screen and the viewport for an orthographic camera, and
 * renders the camera into its target texture when it has one. The conversions rest on pixelRect,
 * which measures the target texture or, without one, the screen. Rendering goes through a draw
 * target built at first use on the texture's surface and dropped when the texture is changed.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/WorldMatrix.hpp"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // Written as !(size > 0) so that NaN, for which the comparison is false, is refused as well;
    // isfinite stops infinity.
    if (!(size > 0) || !std::isfinite(size))
        throw base::ArgumentOutOfRangeException("the orthographic size must be positive", "size");
    orthographicSize_ = size;
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect pixels = pixelRect();
    // A viewport without height gives 1 instead of a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect))
        throw base::ArgumentOutOfRangeException("the aspect must be positive", "aspect");
    aspect_ = aspect;
    aspectSet_ = true;
}

void Camera::SetRect(Rect v) {
    // The edges are clamped, not the size, so a rectangle hanging out loses only the part outside:
    // x -0.25 with width 0.5 becomes x 0 with width 0.25.
    const float x0 = mathf::Clamp01(v.x), y0 = mathf::Clamp01(v.y);
    const float x1 = mathf::Clamp01(v.x + std::max(v.width, 0.0f)), y1 = mathf::Clamp01(v.y + std::max(v.height, 0.0f));
    viewport_ = {x0, y0, x1 - x0, y1 - y0};
}

// Both are defined here because the unique_ptr members need DrawTarget and FilmedFrame as complete
// types to delete them.
Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::SetTargetTexture(std::shared_ptr<Texture> texture) {
    if (texture == target_) return;
    // The draw target works on the old texture's pixels, so it goes before the reference that may
    // be keeping them alive.
    targetDraw_.reset();
    filmed_.reset();
    target_ = std::move(texture);
    RenderSystem::EnsureInstalled();
}

void Camera::Render() {
    if (!target_) return;
    if (!targetDraw_) targetDraw_ = DrawTarget::CreateOnSurface(target_->surface());
    RenderSystem::RenderCamera(*this, *targetDraw_);
    target_->MarkChanged();
    // This drawing did not go through the record that RenderIfChanged compares with, so the record
    // is dropped and the next comparison starts with a new one.
    filmed_.reset();
}

void Camera::RenderIfChanged() {
    if (!target_) return;
    if (!targetDraw_) targetDraw_ = DrawTarget::CreateOnSurface(target_->surface());
    if (!filmed_) filmed_ = std::make_unique<FilmedFrame>();
    RenderSystem::RenderCameraIfChanged(*this, *targetDraw_, *target_, *filmed_);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(target_ ? target_->width() : Screen::width()),
                h = static_cast<float>(target_ ? target_->height() : Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

Matrix2D Camera::worldToScreenMatrix() const {
    // World to the camera's own frame (its position and turn; a camera's scale changes nothing).
    const Vector3 position = transform()->position();
    const Matrix2D view =
        Matrix2D::Rotation(-transform()->rotationZ()) * Matrix2D::Translation({-position.x, -position.y});
    const Rect pixels = pixelRect();
    const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    // A viewport of 800x600 at 0,0 with size 5 and aspect 4/3 gets 800 / 13.33 = 60 pixels per
    // unit on both axes, and the camera's position lands on 400, 300. An explicit aspect that
    // differs from the viewport's stretches the picture.
    const Matrix2D project{pixels.width / (2 * halfW),  0, 0, pixels.height / (2 * halfH), pixels.x + pixels.width / 2,
                           pixels.y + pixels.height / 2};
    return project * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 p = worldToScreenMatrix().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 p = worldToScreenMatrix().Inverse().Apply({screen.x, screen.y});
    return {p.x, p.y, screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0,
            pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect pixels = pixelRect();
    return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Camera* Camera::main() {
    // A camera filming into a texture never stands for the screen.
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (!camera->targetTexture()) return camera;
    return nullptr;
}

}  // namespace engine
