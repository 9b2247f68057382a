/*
 * Builds a line's triangles from its points and hands them to a draw list. The setters clean and
 * clamp what they are given, so baking can rely on finite positions and on finite widths of at
 * least 0. Emit drops lines that would show nothing, then has BakeMesh rebuild the mesh from the
 * current points. Baking lays down the strip first, because the caps reuse its end vertices by
 * index.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "base/Exceptions.hpp"
#include "engine/render/WorldMatrix.hpp"

namespace engine {
namespace {

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
Vector3 Finite(Vector3 v) { return {Finite(v.x), Finite(v.y), Finite(v.z)}; }

// The unit vector between two points, or nothing when they are closer than a millionth of a unit.
// The negated comparison also turns away a length that is not a number.
std::optional<Vector2> Direction(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    if (!(length > 1e-6f)) return std::nullopt;
    return d / length;
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPositions)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw base::ArgumentOutOfRangeException("index");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) throw base::ArgumentOutOfRangeException("index");
    positions_[static_cast<std::size_t>(index)] = Finite(position);
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.clear();
    const std::size_t count = std::min(positions.size(), static_cast<std::size_t>(kMaxPositions));
    for (std::size_t i = 0; i < count; ++i) positions_.push_back(Finite(positions[i]));
}

// Finite runs first, so the comparison in max never sees a value that is not a number.
void LineRenderer::SetStartWidth(float width) { startWidth_ = std::max(Finite(width), 0.0f); }
void LineRenderer::SetEndWidth(float width) { endWidth_ = std::max(Finite(width), 0.0f); }
void LineRenderer::SetWidth(float width) {
    SetStartWidth(width);
    SetEndWidth(width);
}
void LineRenderer::SetNumCapVertices(int count) { numCapVertices_ = std::clamp(count, 0, kMaxCapVertices); }

void LineRenderer::BakeMesh(Mesh& mesh) const {
    mesh.Clear();
    const std::size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector2> points(n);
    // Only x and y shape the line; z is dropped.
    for (std::size_t i = 0; i < n; ++i) points[i] = {positions_[i].x, positions_[i].y};

    // Segment directions; a zero-length segment borrows its neighbour's, and a line that never
    // moves (a dot) runs along x.
    std::vector<std::optional<Vector2>> segments(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) segments[i] = Direction(points[i], points[i + 1]);
    // Copies the last known direction into the gaps after it. Going forward, {none, A, none, B}
    // becomes {none, A, A, B}; the backward pass then fills the leading gap from A. Gaps remain
    // only when no segment has a direction.
    const auto fillGaps = [](auto first, auto last) {
        std::optional<Vector2> known;
        for (; first != last; ++first) {
            if (*first) known = *first;
            else *first = known;
        }
    };
    fillGaps(segments.begin(), segments.end());
    fillGaps(segments.rbegin(), segments.rend());
    for (auto& s : segments)
        if (!s) s = Vector2{1, 0};

    // Where each point lies along the line, from 0 to 1, for its width and colour.
    std::vector<float> along(n, 0);
    // Running distance, then divided by the total: points at x = 0, 3 and 4 give 0, 0.75 and 1.
    // When the total is 0 the point's index is used instead, which avoids dividing by zero and
    // still reaches both end values.
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (points[i] - points[i - 1]).Magnitude();
    const float total = along.back();
    for (std::size_t i = 0; i < n; ++i)
        along[i] = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);

    // An inner point's tangent halves the angle between its two segments, as the sum of two unit
    // vectors does. When the line doubles straight back the sum is zero, so the incoming direction
    // is kept.
    std::vector<Vector2> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0) tangents[i] = *segments[0];
        else if (i == n - 1) tangents[i] = *segments[n - 2];
        else tangents[i] = Direction({0, 0}, *segments[i - 1] + *segments[i]).value_or(*segments[i - 1]);
    }

    std::vector<float> halfWidths(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent turned a quarter turn counterclockwise: a line running along +x has its left
        // side at +y.
        const Vector2 normal{-tangents[i].y, tangents[i].x};
        halfWidths[i] = mathf::Lerp(startWidth_, endWidth_, along[i]) / 2;
        const Color color = Color::Lerp(startColor_, endColor_, along[i]);
        mesh.vertices.push_back({points[i] + normal * halfWidths[i], color, {}});
        mesh.vertices.push_back({points[i] - normal * halfWidths[i], color, {}});
    }
    // Two triangles per segment. The first segment uses vertices 0 to 3, as 0, 1, 3 and 0, 3, 2.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t left = 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        mesh.indices.insert(mesh.indices.end(), {left, right, nextRight, left, nextRight, nextLeft});
    }

    // Each cap is a half circle from the end's left vertex round the outside to its right one,
    // fanned from the left vertex.
    const int caps = numCapVertices_;
    if (caps == 0) return;
    const auto addCap = [&](std::size_t point, float outward) {
        // `outward` flips the tangent only. The normal stays as the strip had it, so angle 0 is
        // the left vertex at both ends.
        const Vector2 t = tangents[point] * outward, normal{-tangents[point].y, tangents[point].x};
        const auto left = static_cast<std::uint32_t>(2 * point), right = left + 1;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        const Color color = mesh.vertices[left].color;
        for (int k = 0; k < caps; ++k) {
            // Splits the half circle into caps + 1 equal steps and skips both ends, which the
            // strip already has. One cap vertex sits at 90 degrees, on the tip; two sit at 60 and
            // 120.
            const float angle = std::numbers::pi_v<float> * static_cast<float>(k + 1) / static_cast<float>(caps + 1);
            const Vector2 offset = normal * std::cos(angle) + t * std::sin(angle);
            mesh.vertices.push_back({points[point] + offset * halfWidths[point], color, {}});
        }
        for (int k = 0; k < caps; ++k) {
            // The last triangle closes on the strip's right vertex, so the fan has as many
            // triangles as cap vertices.
            const std::uint32_t next = k + 1 < caps ? first + static_cast<std::uint32_t>(k) + 1 : right;
            mesh.indices.insert(mesh.indices.end(), {left, first + static_cast<std::uint32_t>(k), next});
        }
    };
    addCap(0, -1);
    addCap(n - 1, 1);
}

void LineRenderer::Emit(DrawList& list, const Matrix2D& worldToScreen) {
    const Color tint = MaterialTint();
    if (positions_.size() < 2 || std::max(startWidth_, endWidth_) <= 0 || tint.a <= 0 ||
        (startColor_.a <= 0 && endColor_.a <= 0))
        return;
    BakeMesh(mesh_);
    list.SetTexture(nullptr);
    mesh_.AppendTo(list, useWorldSpace_ ? worldToScreen : worldToScreen * WorldMatrix(transform()), tint);
}

}  // namespace engine
