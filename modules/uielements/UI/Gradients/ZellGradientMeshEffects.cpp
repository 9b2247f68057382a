/*
 * Rebuilds a UI mesh as a colour gradient, either as a strip of bands along x or y or as
 * concentric rings around the graphic's centre. Both ModifyMesh overrides fetch their stops
 * through GetGradientData, leave the mesh untouched when there are fewer than two, and otherwise
 * clear it and emit new vertices. For theme-keyed effects the stops come from ThemedGradientStops,
 * which turns colour keys into colours, caches the result and resolves it again once the theme
 * index has changed. Waking subscribes to theme changes and destroying ends that subscription.
 */
#include "modules/uielements/UI/Gradients/ZellGradientMeshEffects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

namespace {

engine::Vertex MakeVertex(float x, float y, engine::Color color, float u, float v) {
    engine::Vertex vertex;
    vertex.position = {x, y};
    vertex.color = color;
    vertex.uv = {u, v};
    return vertex;
}

// A quad of four existing vertices, as two triangles (0, 1, 2) and (2, 3, 0).
void AddIndexQuad(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // When d repeats a, the second triangle has no area. The innermost ring relies on this: it
    // passes the centre as both a and d and gets a plain fan triangle.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, c, d, a});
}

}  // namespace

// ---- strip -------------------------------------------------------------------------------------

void ZellBaseGradientMeshEffect::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActive()) return;
    const std::vector<ZellGradientPoint>* data = GetGradientData();
    if (!data || data->size() < 2) return;
    CreateLinearGradient(mesh, *data, GetGradientType());
}

void ZellBaseGradientMeshEffect::CreateLinearGradient(engine::Mesh& mesh, const std::vector<ZellGradientPoint>& data,
                                                      ZellGradientType type) const {
    // The check comes before the mesh is read or cleared, so a bad type throws with the graphic's
    // own geometry still intact.
    if (type != ZellGradientType::HorizontalLinear && type != ZellGradientType::VerticalLinear)
        throw base::ArgumentOutOfRangeException("type", "Specified argument was out of the range of valid values.");
    const engine::Rect r = GraphicRect();
    // The texture range comes from the old vertices, so this scan has to run before Clear. New
    // vertices then stay inside the same part of the texture: with u running from 0.2 to 0.6, a
    // stop at 0.25 gets u = 0.3.
    float uMin = std::numeric_limits<float>::max(), uMax = -std::numeric_limits<float>::max();
    float vMin = uMin, vMax = uMax;
    for (const engine::Vertex& v : mesh.vertices) {
        uMin = std::min(uMin, v.uv.x);
        uMax = std::max(uMax, v.uv.x);
        vMin = std::min(vMin, v.uv.y);
        vMax = std::max(vMax, v.uv.y);
    }
    mesh.Clear();
    engine::Vertex previousA, previousB;
    for (std::size_t k = 0; k < data.size(); ++k) {
        // With r.x = 10 and r.width = 200, a stop at 0.25 lands at x = 60. Ascending stops cover
        // just the span between the first and the last, so 0.25 and 0.75 fill the middle half.
        const float t = std::clamp(data[k].Position, 0.0f, 1.0f);
        const engine::Color c = GradientColor::To8Bit(data[k].Color);
        engine::Vertex a, b;
        if (type == ZellGradientType::HorizontalLinear) {
            const float u = uMin + (uMax - uMin) * t;
            a = MakeVertex(r.x + r.width * t, r.y, c, u, vMin);
            b = MakeVertex(r.x + r.width * t, r.y + r.height, c, u, vMax);
        } else {
            const float v = vMin + (vMax - vMin) * t;
            a = MakeVertex(r.x, r.y + r.height * t, c, uMin, v);
            b = MakeVertex(r.x + r.width, r.y + r.height * t, c, uMax, v);
        }
        // The corners follow the band's outline, forwards along the previous edge and backwards
        // along the current one; passing a before b here would cross the quad. Three stops give
        // two quads.
        if (k >= 1) mesh.AddQuad(previousA, previousB, b, a);
        previousA = a;
        previousB = b;
    }
}

// ---- theme-keyed stops ---------------------------------------------------------------------------

void ThemedGradientStops::Subscribe() {
    // Repeated calls keep the existing connection instead of making another.
    if (subscription_.Connected()) return;
    subscription_ = themes::ThemeManager::OnThemeChanged().Connect([this] { UpdateData(); });
}

void ThemedGradientStops::Unsubscribe() { subscription_.Disconnect(); }

void ThemedGradientStops::Initialize() {
    // Outside a running loop the flag stays false, so a later call can still do the work.
    if (!engine::Engine::IsRunning() || isInitialized_) return;
    OnInitialize();
    isInitialized_ = true;
}

void ThemedGradientStops::UpdateData() {
    if (!isInitialized_) Initialize();
    const int theme = themes::ThemeManager::ThemeStatic();
    // theme_ starts at -1 and is stored after OnUpdateData, so an override still sees the previous
    // index through ThemeIndex.
    if (theme_ != theme) {
        OnUpdateData();
        theme_ = theme;
    }
}

void ThemedGradientStops::OnUpdateData() {
    UpdateGradientPointsList();
    RequestRebuild();
}

void ThemedGradientStops::UpdateGradientPointsList() {
    const std::vector<ZellThemedGradientPoint>* themed = ThemedPoints();
    // Without an asset the stops resolved earlier stay as they are; they do not become an empty
    // list.
    if (!themed) return;
    std::vector<ZellGradientPoint> points;
    points.reserve(themed->size());
    for (const ZellThemedGradientPoint& stop : *themed) {
        themes::Color color = engine::Color::Clear();
        // A stop with an unknown key keeps its position but turns transparent. The reset discards
        // whatever the failed lookup may have left in color.
        if (!themes::ThemeManager::GetColorStatic(stop.ColorKey, color)) color = engine::Color::Clear();
        points.emplace_back(stop.Position, color);
    }
    points_ = std::move(points);
}

void ThemedGradientStops::WakeThemed() {
    if (!engine::Engine::IsRunning() || ManualInitialize) return;
    Subscribe();
    UpdateData();
    // UpdateData requests a rebuild just when the theme index differs, so waking requests one in
    // its own right.
    RequestRebuild();
}

void ThemedGradientStops::DestroyThemed() {
    // Always let go of the theme event: a handler left behind would outlive the component.
    Unsubscribe();
}

const std::vector<ZellGradientPoint>* ThemedGradientStops::ResolvedData() {
    // Resolves on demand when the mesh is built before anything else has initialised the stops.
    // Once initialised, this does no further lookup. A null result makes ModifyMesh leave the mesh
    // alone.
    if (!points_) Initialize();
    return points_ ? &*points_ : nullptr;
}

ZellThemedGradientMeshEffect::ZellThemedGradientMeshEffect(std::shared_ptr<ZellThemedGradientAsset> asset,
                                                           bool manualInitialize)
    : dataAsset_(std::move(asset)) {
    // ManualInitialize belongs to a base class, so it cannot be set in the initialiser list.
    ManualInitialize = manualInitialize;
}

void ZellThemedGradientMeshEffect::SetDataAsset(std::shared_ptr<ZellThemedGradientAsset> asset) {
    dataAsset_ = std::move(asset);
    UpdateData();
}

void ZellThemedGradientMeshEffect::Awake() { WakeThemed(); }
void ZellThemedGradientMeshEffect::OnDestroy() { DestroyThemed(); }

// ---- radial --------------------------------------------------------------------------------------

void ZellBaseRadialGradientMeshEffect::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActive()) return;
    const std::vector<ZellGradientPoint>* data = GetGradientData();
    if (!data || data->size() < 2) return;
    const std::int32_t count = GetPointsCount();
    // Read as unsigned, as the gate always did: a negative count passes and builds nothing.
    if (static_cast<std::uint32_t>(count) < 3) return;
    CreateLinearGradient(mesh, *data, count);
}

void ZellBaseRadialGradientMeshEffect::CreateLinearGradient(engine::Mesh& mesh,
                                                            const std::vector<ZellGradientPoint>& data,
                                                            std::int32_t pointsCount) const {
    const engine::Rect r = GraphicRect();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const float a = r.width / 2, b = r.height / 2;
    mesh.Clear();
    const int n = pointsCount;
    // A count of zero or less gives step 0, and the ring loop below then adds no vertices.
    const float step = n > 0 ? 360.0f / static_cast<float>(n) : 0.0f;
    // The first stop supplies the centre colour; its Position is not read.
    mesh.vertices.push_back(MakeVertex(cx, cy, GradientColor::To8Bit(data[0].Color), 0, 0));
    const std::uint32_t centre = 0;
    for (std::size_t k = 1; k < data.size(); ++k) {
        const float radius = std::clamp(data[k].Position, 0.0f, 1.0f);
        const engine::Color color = GradientColor::To8Bit(data[k].Color);
        const auto ringStart = static_cast<std::uint32_t>(mesh.vertices.size());
        // For the first ring this subtraction wraps around, but that ring joins to the centre and
        // does not use the value. After that it is valid: with n = 4 the rings start at 1, 5 and
        // 9.
        const std::uint32_t previousRing = ringStart - static_cast<std::uint32_t>(n);
        for (int j = 0; j < n; ++j) {
            const float theta = static_cast<float>(j) * step * std::numbers::pi_v<float> / 180.0f;
            // Corrects the angle so that the point lies on the ray at theta even when the ellipse
            // is not a circle. For a = 100, b = 50 and theta = 45 degrees, phi is about 63.4
            // degrees and the point about (44.7, 44.7).
            const float phi = std::atan2(a * std::sin(theta), b * std::cos(theta));
            mesh.vertices.push_back(
                MakeVertex(cx + radius * a * std::cos(phi), cy + radius * b * std::sin(phi), color, 0, 0));
            const std::uint32_t current = ringStart + static_cast<std::uint32_t>(j);
            // Joins this point to its predecessor. With n = 4, in the second ring at j = 1, the
            // quad is (2, 6, 5, 1).
            if (j >= 1) {
                if (k == 1) AddIndexQuad(mesh, centre, current, current - 1, centre);
                else AddIndexQuad(mesh, previousRing + j, current, current - 1, previousRing + j - 1);
            }
            // The last point also closes the ring back to its first. In the same example that quad
            // is (1, 5, 8, 4).
            if (j == n - 1) {
                const std::uint32_t last = ringStart + static_cast<std::uint32_t>(n - 1);
                if (k == 1) AddIndexQuad(mesh, centre, ringStart, last, centre);
                else
                    AddIndexQuad(mesh, previousRing, ringStart, last, previousRing + static_cast<std::uint32_t>(n - 1));
            }
        }
    }
}

ZellThemedRadialGradientMeshEffect::ZellThemedRadialGradientMeshEffect(
    std::shared_ptr<ZellThemesRadialGradientAsset> asset, bool manualInitialize)
    : Asset(std::move(asset)) {
    ManualInitialize = manualInitialize;
}

void ZellThemedRadialGradientMeshEffect::Awake() { WakeThemed(); }
void ZellThemedRadialGradientMeshEffect::OnDestroy() { DestroyThemed(); }

}  // namespace uielements
