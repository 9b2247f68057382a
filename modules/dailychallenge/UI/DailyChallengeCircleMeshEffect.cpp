/*
 * Swaps a graphic's own mesh for a strip of upper and lower vertex pairs that sweeps an ellipse
 * from right to left. ModifyMesh takes the rectangle from the transform and passes it with the
 * public fields to BuildStrip, which keeps no state of its own. A changed field therefore shows
 * once SetVerticesDirty has made the graphic rebuild.
 */
#include "modules/dailychallenge/UI/DailyChallengeCircleMeshEffect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dailychallenge {

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void DailyChallengeCircleMeshEffect::BuildStrip(engine::Mesh& mesh, const engine::Rect& rect, int pointsCount,
                                                float verticalMaximum, engine::Color top, engine::Color bottom) {
    // A count that does not fit returns before Clear and so keeps the existing mesh, while 0
    // passes and leaves an empty one.
    if (pointsCount < 0 || pointsCount % 4 != 0) return;
    mesh.Clear();
    if (pointsCount == 0) return;
    const float x0 = rect.x, y0 = rect.y, w = rect.width, h = rect.height;
    const float cx = x0 + w / 2, cy = y0 + h / 2, a = w / 2, b = h / 2;
    const float limit = y0 + h * verticalMaximum;
    auto colorAt = [&](float y) {
        // A flat rectangle would divide by zero here, so it takes the bottom colour.
        const float t = h != 0 ? std::clamp((y - y0) / h, 0.0f, 1.0f) : 0.0f;
        return Lerp(bottom, top, t);
    };
    // Each step adds two vertices: 72 points give 36 pairs, 5 degrees apart.
    const int pairs = pointsCount / 2;
    for (int k = 0; k < pairs; ++k) {
        const double theta = static_cast<double>(k) * 360.0 / pointsCount * std::numbers::pi / 180.0;
        // The ellipse point on the ray at angle theta from the centre.
        const double t = std::atan2(static_cast<double>(a) * std::sin(theta), static_cast<double>(b) * std::cos(theta));
        const float x = cx + a * static_cast<float>(std::cos(t));
        const float upper = cy + b * static_cast<float>(std::sin(t));
        const float lower = cy - b * static_cast<float>(std::sin(t));
        mesh.vertices.push_back({{x, std::min(upper, limit)}, colorAt(upper), {0, 0}});
        mesh.vertices.push_back({{x, std::min(lower, limit)}, colorAt(lower), {0, 0}});
        // The first pair has nothing to join to; k = 1 gives the triangles 0, 1, 3 and 0, 3, 2.
        if (k == 0) continue;
        const auto up0 = static_cast<std::uint32_t>(2 * (k - 1)), low0 = up0 + 1, low1 = up0 + 3, up1 = up0 + 2;
        mesh.indices.insert(mesh.indices.end(), {up0, low0, low1, up0, low1, up1});
    }
}

void DailyChallengeCircleMeshEffect::ModifyMesh(engine::Mesh& mesh) {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    BuildStrip(mesh, rt->rect(), PointsCount, VerticalMaximum, TopColor, BottomColor);
}

void DailyChallengeCircleMeshEffect::SetVerticesDirty() {
    if (auto* graphic = gameObject()->GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace dailychallenge
