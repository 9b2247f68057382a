/*
 * Tints a graphic's vertices with a two-colour gradient, and passes four colours to its shader
 * through texture channels. Both effects work during the mesh rebuild, so a changed colour shows
 * after the vertices are marked dirty.
 */
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modules/uielements/UI/Gradients/GradientData.hpp"

namespace uielements {

engine::Vector2 UIGradientUtils::RotationDir(float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// The width must not be zero, which ModifyMesh checks first. At 45 degrees in a 200 by 100 rect,
// (0.707, 0.707) becomes (0.354, 0.707), then (0.447, 0.894).
engine::Vector2 UIGradientUtils::CompensateAspectRatio(engine::Rect rect, engine::Vector2 dir) {
    const engine::Vector2 stretched{dir.x * rect.height / rect.width, dir.y};
    const float length = stretched.Magnitude();
    if (!(length > 1e-5f)) return {0, 0};
    return stretched / length;
}

Matrix2x3 UIGradientUtils::LocalPositionMatrix(engine::Rect rect, engine::Vector2 dir) {
    const float cos = dir.x, sin = dir.y;
    const float ax = rect.x / rect.width + 0.5f, ay = rect.y / rect.height + 0.5f;
    return {cos / rect.width, sin / rect.height, -(cos * ax - sin * ay - 0.5f),
            sin / rect.width, cos / rect.height, -(sin * ax + cos * ay - 0.5f)};
}

void UIGradient::ModifyMesh(engine::Mesh& mesh) {
    if (!enabled()) return;
    const engine::Rect r = GraphicRect();
    // A rect without area has no place along the gradient: the graphic stays as it is.
    if (!(r.width != 0) || !(r.height != 0)) return;
    engine::Vector2 dir = UIGradientUtils::RotationDir(m_angle);
    if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(r, dir);
    for (engine::Vertex& v : mesh.vertices) {
        // Position is measured from the rect's centre in fractions of its size. Angle 0 runs from
        // m_color2 at the bottom to m_color1 at the top, and angle 90 from left to right.
        // Uncompensated 45 degrees reaches 1.207 at a corner, hence the clamp.
        const float t = std::clamp(
            dir.y * ((v.position.x - r.x) / r.width - 0.5f) + dir.x * ((v.position.y - r.y) / r.height - 0.5f) + 0.5f,
            0.0f, 1.0f);
        const engine::Color g = m_color2 + (m_color1 + m_color2 * -1.0f) * t;
        v.color = GradientColor::To8Bit(GradientColor::To8Bit(v.color) * g);
    }
}

void UIGradientImageEffect::Store(engine::Color& field, engine::Color color) {
    const float dr = color.r - field.r, dg = color.g - field.g, db = color.b - field.b, da = color.a - field.a;
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    field = color;
    SetVerticesDirty();
}

void UIGradientImageEffect::ModifyMesh(engine::Mesh& mesh) {
    if (!enabled()) return;
    const engine::Color c1 = imageColor1, c2 = imageColor2, c3 = imageColor3, c4 = imageColor4;
    const std::size_t n = mesh.vertices.size();
    // The fourth colour is split over the w components of the three channels. No alpha is passed
    // on.
    mesh.uv1.assign(n, {c1.r, c1.g, c1.b, c4.r});
    mesh.uv2.assign(n, {c2.r, c2.g, c2.b, c4.g});
    mesh.uv3.assign(n, {c3.r, c3.g, c3.b, c4.b});
}

}  // namespace uielements
