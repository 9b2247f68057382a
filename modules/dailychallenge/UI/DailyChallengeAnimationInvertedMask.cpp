/*
 * Builds the mesh of a cover with an elliptic hole in it, and shows or hides the star fly objects
 * through the active flag of their game objects. The mesh is worked out around the hole's centre:
 * rays are cast at sorted angles, each giving one vertex on the hole's outline and one on the
 * cover's edge, and neighbouring rays are joined by two triangles. The hole's rectangle is read
 * anew at each build, so a change of its size shows once the mesh is built again.
 */
#include "modules/dailychallenge/UI/DailyChallengeAnimationInvertedMask.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"

namespace dailychallenge {

void DailyChallengeAnimationBehaviour::SetShown(bool shown) { gameObject()->SetActive(shown); }
bool DailyChallengeAnimationBehaviour::Shown() const { return gameObject()->activeSelf(); }

void DailyChallengeAnimationInvertedMask::SetShown(bool shown) { gameObject()->SetActive(shown); }
bool DailyChallengeAnimationInvertedMask::Shown() const { return gameObject()->activeSelf(); }

void DailyChallengeInvertedMaskGraphic::OnPopulateMesh(engine::Mesh& mesh) {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    const engine::Color c = color();
    const engine::Vector2 uv = engine::Sprite::White()->Uv({0.5f, 0.5f});
    const engine::RectTransform* hole = Hole.Get();
    if (!hole) {
        mesh.AddSprite(*engine::Sprite::White(), r, c);
        return;
    }
    const auto world = hole->GetWorldCorners();
    const engine::Vector3 p0 = rt->InverseTransformPoint(world[0]);
    const engine::Vector3 p2 = rt->InverseTransformPoint(world[2]);
    const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
    const float a = std::abs(p2.x - p0.x) / 2, b = std::abs(p2.y - p0.y) / 2;
    const bool centreInside = cx > r.x && cx < r.xMax() && cy > r.y && cy < r.yMax();
    // Written as !(a > 0) rather than a <= 0 so that a NaN size also ends here instead of reaching
    // the divisions below.
    if (!centreInside || !(a > 0) || !(b > 0)) {
        // An empty hole, or one centred off the cover, leaves it whole.
        mesh.AddSprite(*engine::Sprite::White(), r, c);
        return;
    }
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    std::vector<float> angles;
    angles.reserve(Segments + 4);
    for (int k = 0; k < Segments; ++k) angles.push_back(tau * static_cast<float>(k) / Segments);
    // The rectangle's corners, so its edges between two rays stay straight and whole.
    for (const engine::Vector2 corner : {engine::Vector2{r.x, r.y}, engine::Vector2{r.xMax(), r.y},
                                         engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.x, r.yMax()}}) {
        float angle = std::atan2(corner.y - cy, corner.x - cx);
        if (angle < 0) angle += tau;
        angles.push_back(angle);
    }
    std::sort(angles.begin(), angles.end());
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const float angle : angles) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Distance to the rectangle's edge along the ray.
        float outer = std::numeric_limits<float>::infinity();
        // (dx, dy) has length 1, so at least one of the four tests passes and the distance ends
        // finite.
        if (dx > 1e-6f) outer = std::min(outer, (r.xMax() - cx) / dx);
        if (dx < -1e-6f) outer = std::min(outer, (r.x - cx) / dx);
        if (dy > 1e-6f) outer = std::min(outer, (r.yMax() - cy) / dy);
        if (dy < -1e-6f) outer = std::min(outer, (r.y - cy) / dy);
        // Radius of the ellipse along the ray: with a = 30 and b = 10 it is 30 at angle 0 and 10
        // at a quarter turn. The edge distance caps it below, so where the hole has grown past the
        // cover the triangles have no area instead of being drawn outside.
        const float ellipse = 1 / std::sqrt((dx / a) * (dx / a) + (dy / b) * (dy / b));
        const float inner = std::min(ellipse, outer);
        mesh.vertices.push_back({{cx + dx * inner, cy + dy * inner}, c, uv});
        mesh.vertices.push_back({{cx + dx * outer, cy + dy * outer}, c, uv});
    }
    const auto n = static_cast<std::uint32_t>(angles.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // The last ray joins the first, closing the ring.
        const std::uint32_t j = (i + 1) % n;
        const std::uint32_t in0 = base + 2 * i, out0 = in0 + 1, in1 = base + 2 * j, out1 = in1 + 1;
        mesh.indices.insert(mesh.indices.end(), {in0, out0, out1, in0, out1, in1});
    }
}

}  // namespace dailychallenge
