/*
 * Builds quads in a drawable's own space and places them into a draw list. Sprites and nine
 * patches come down to AddRect, and that to AddQuad, which is where vertices and indices are added
 * together. AppendTo transforms a copy, so the mesh keeps its own coordinates and can be placed
 * again.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>

#include "engine/render/Sprite.hpp"

namespace engine {

void Mesh::AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bl, tl, tr, br});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddRect(Rect r, Color color, Vector2 uvMin, Vector2 uvMax) {
    AddQuad({{r.x, r.y}, color, {uvMin.x, uvMin.y}}, {{r.x, r.yMax()}, color, {uvMin.x, uvMax.y}},
            {{r.xMax(), r.yMax()}, color, {uvMax.x, uvMax.y}}, {{r.xMax(), r.y}, color, {uvMax.x, uvMin.y}});
}

void Mesh::AddSprite(const Sprite& sprite, Rect rect, Color color) {
    AddRect(rect, color, sprite.Uv({0, 0}), sprite.Uv({1, 1}));
}

void Mesh::AddSlicedSprite(const Sprite& sprite, Rect rect, Color color, float borderScale) {
    const SpriteBorder b = sprite.border();
    const Rect sr = sprite.rect();
    // Without borders there is nothing to slice, and an empty sprite rect would make the divisions
    // below divide by zero.
    if (b.IsZero() || sr.width <= 0 || sr.height <= 0) {
        AddSprite(sprite, rect, color);
        return;
    }
    float left = b.left * borderScale, right = b.right * borderScale;
    float bottom = b.bottom * borderScale, top = b.top * borderScale;
    // Borders wider than the rect shrink in proportion, as a button drawn smaller than its corners would.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 10 and 30 in a rect 20 wide give k = 0.5, so they become 5 and 15 and meet
        // exactly.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    // Texture cuts use the sprite's own border sizes, not the scaled or shrunk ones, so a smaller
    // corner still shows its whole picture.
    const float fx[4] = {0, b.left / sr.width, 1 - b.right / sr.width, 1};
    const float fy[4] = {0, b.bottom / sr.height, 1 - b.top / sr.height, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips patches with no area, such as a missing border or a middle squeezed out by
            // shrunk borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, sprite.Uv({fx[i], fy[j]}),
                    sprite.Uv({fx[i + 1], fy[j + 1]}));
        }
}

void Mesh::AppendTo(DrawList& list, const Matrix2D& m, Color tint) const {
    if (vertices.empty()) return;
    // Scratch storage kept per thread, so repeated calls reuse its capacity.
    static thread_local std::vector<Vertex> placed;
    placed.resize(vertices.size());
    const bool tinted = !(tint == Color::White());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        placed[i] = vertices[i];
        placed[i].position = m.Apply(vertices[i].position);
        if (tinted) placed[i].color = vertices[i].color * tint;
    }
    list.AddTriangles(placed.data(), placed.size(), indices.data(), indices.size());
}

}  // namespace engine
