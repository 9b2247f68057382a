/*
 * Turns a sprite, its colour and its size into textured geometry in the draw list, rebuilding the
 * mesh on each Emit so that setters need no invalidation.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/render/WorldMatrix.hpp"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (sizeSet_ || !sprite_) return size_;
    return sprite_->bounds();
}

void SpriteRenderer::SetSize(Vector2 size) {
    // NaN or infinity becomes 0 and so cannot reach the vertices.
    size_ = {std::isfinite(size.x) ? size.x : 0, std::isfinite(size.y) ? size.y : 0};
    sizeSet_ = true;
}

Rect SpriteRenderer::localBounds() const {
    const Vector2 s = size();
    const Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    // Puts the pivot at the origin: size 2 by 1 with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::Emit(DrawList& list, const Matrix2D& worldToScreen) {
    const Color tint = MaterialTint();
    if (!sprite_ || color_.a <= 0 || tint.a <= 0) return;
    mesh_.Clear();
    const Rect r = localBounds();
    if (drawMode_ == DrawMode::Sliced) mesh_.AddSlicedSprite(*sprite_, r, color_, 1.0f / sprite_->pixelsPerUnit());
    else mesh_.AddSprite(*sprite_, r, color_);
    Matrix2D m = worldToScreen * WorldMatrix(transform());
    // Multiplied on the right, the flip acts in object space and mirrors about the pivot.
    if (flipX_ || flipY_) m = m * Matrix2D::Scale({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f});
    list.SetTexture(sprite_->texture().get());
    mesh_.AppendTo(list, m, tint);
}

}  // namespace engine
