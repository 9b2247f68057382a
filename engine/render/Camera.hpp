#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

class DrawTarget;
class Texture;
struct FilmedFrame;

// An orthographic camera looking down -z at the plane of its transform's x and y. It shows
// `orthographicSize` world units from its centre to the top of its viewport, and `aspect` times
// that to the side. Its viewport is a rectangle of the screen in fractions (0..1).
class Camera : public Component {
public:
    float orthographicSize() const noexcept { return orthographicSize_; }
    // Sizes at or below 0 are an argument error.
    void SetOrthographicSize(float size);
    // Width over height of the viewport in pixels, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }

    float depth() const noexcept { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color backgroundColor() const noexcept { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Fractions of the screen; clipped to it.
    Rect rect() const noexcept { return viewport_; }
    void SetRect(Rect viewport);
    // The viewport in screen pixels from the bottom-left corner.
    Rect pixelRect() const;

    // Points keep their z (the distance is irrelevant to an orthographic camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The map from the world plane to screen pixels.
    Matrix2D worldToScreenMatrix() const;

    // The first enabled camera filming the screen, in creation order; null when there is none.
    static Camera* main();

    // With a target texture the camera films into it instead of the screen: its viewport is the
    // texture (its `rect` applies to the texture's size), it is left out of the screen's frame,
    // and it renders on each drawn frame while enabled, or at once through `Render`. The
    // texture is cleared to the background colour first (alpha included) and drawn by the
    // software renderer, so the pixels are the same whichever backend shows them.
    const std::shared_ptr<Texture>& targetTexture() const noexcept { return target_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture);
    // Renders the world's items into the target texture now; nothing without one.
    void Render();
    // What each drawn frame runs: renders only when the picture would differ from what the texture
    // holds, so a still film leaves the texture, and every frame showing it, unchanged.
    void RenderIfChanged();

    Camera();
    ~Camera() override;

private:
    float orthographicSize_ = 5;
    float aspect_ = 1;
    bool aspectSet_ = false;
    float depth_ = 0;
    Color background_ = Color::Black();
    Rect viewport_{0, 0, 1, 1};
    std::shared_ptr<Texture> target_;
    std::unique_ptr<DrawTarget> targetDraw_;  // the software renderer on target_'s pixels
    std::unique_ptr<FilmedFrame> filmed_;     // what the texture holds, from RenderIfChanged
};

}  // namespace engine
