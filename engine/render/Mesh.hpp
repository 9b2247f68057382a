#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

class Sprite;

// Geometry in a drawable's own space before it is placed on screen: what mesh modifiers rewrite.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Spare texture channels 1 to 3 for shaders that read them: empty unless a modifier fills
    // them, then one entry per vertex. The built-in drawing ignores them.
    std::vector<Vector4> uv1, uv2, uv3;

    void Clear() {
        vertices.clear();
        indices.clear();
        uv1.clear();
        uv2.clear();
        uv3.clear();
    }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    // An axis-aligned quad over `rect` with texture coordinates from uvMin (bottom-left) to uvMax (top-right).
    void AddRect(Rect rect, Color color, Vector2 uvMin, Vector2 uvMax);

    // The sprite stretched over the rect.
    void AddSprite(const Sprite& sprite, Rect rect, Color color);
    // Nine patches: the sprite's borders keep their size (times `borderScale`, shrunk to fit a
    // small rect), the middle stretches.
    void AddSlicedSprite(const Sprite& sprite, Rect rect, Color color, float borderScale);
    // Whether the centre patch is drawn (a frame without a middle leaves it out).
    bool fillCenter = true;

    // Places every vertex through `m`, multiplies colours by `tint`, and appends to the list.
    void AppendTo(DrawList& list, const Matrix2D& m, Color tint = Color::White()) const;
};

}  // namespace engine
