#pragma once

#include <memory>

#include "engine/render/Color.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A sprite in the world, centred on its pivot at the object's position.
class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    const std::shared_ptr<Sprite>& sprite() const noexcept { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const noexcept { return color_; }
    void SetColor(Color color) { color_ = color; }
    DrawMode drawMode() const noexcept { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    // World units. Simple sprites draw at the sprite's own size unless a size was set; sliced
    // ones always draw at `size`.
    Vector2 size() const;
    void SetSize(Vector2 size);
    bool flipX() const noexcept { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const noexcept { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The drawn rectangle in the object's own space.
    Rect localBounds() const;

    void Emit(DrawList& list, const Matrix2D& worldToScreen) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{1, 1};
    bool sizeSet_ = false;
    bool flipX_ = false, flipY_ = false;
    Mesh mesh_;
};

}  // namespace engine
