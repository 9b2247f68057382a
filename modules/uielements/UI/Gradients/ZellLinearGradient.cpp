/*
 * Colours a graphic's triangles with a linear gradient at a chosen angle. The angle becomes a
 * slope k, and a point's place along the gradient is the offset b of the line y = k * x + b
 * through it. ModifyMesh copies the mesh, finds the range of b, turns the stops into offsets
 * within it, cuts triangles where stop lines cross their edges, and then colours the vertices by
 * their own b. Theme-keyed data looks its colours up during that rebuild, so a theme change just
 * has to mark the component dirty.
 */
#include "modules/uielements/UI/Gradients/ZellLinearGradient.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace uielements {

namespace {

// Shared by every instance: one mesh step runs at a time, on the main thread.
std::vector<std::uint32_t>& TempIndices() {
    // Static, so its capacity carries over between cuts. IntersectLine overwrites the contents on
    // entry, and nothing may keep a reference to them across calls.
    static std::vector<std::uint32_t> indices;
    return indices;
}

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// Compares x and y separately within the tolerance and ignores z.
bool EqualsXY(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) < ZellLinearGradientBase::Epsilon_ &&
           std::abs(a.y - b.y) < ZellLinearGradientBase::Epsilon_;
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

std::optional<std::vector<ZellGradientPoint>> ZellThemedLinearGradientData::Points() const {
    if (!engine::Engine::IsRunning()) return std::nullopt;
    std::vector<ZellGradientPoint> points(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
        themes::Color color;
        // A failed lookup leaves the default element in place, so the list keeps its length but
        // that stop loses its own position as well as its colour.
        if (themes::ThemeManager::GetColorStatic(_points[i].ColorKey, color)) points[i] = {_points[i].Position, color};
    }
    return points;
}

void ZellLinearGradientBase::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActive()) return;
    const IZellLinearGradientData* data = GetGradientData();
    if (!data) return;
    // Holds the stops for the whole call, because points below is a reference into this optional.
    const std::optional<std::vector<ZellGradientPoint>> read = data->Points();
    if (!read || read->size() < 2) return;
    const std::vector<ZellGradientPoint>& points = *read;

    // The copy has to be taken before Clear, which drops the source vertices and indices.
    VertexBuffer buffer = GetFromVertexBuffer(mesh);
    const int original = buffer.vertexCount;
    mesh.Clear();
    const float k = CalculateK(data->Angle());
    const auto [bMin, bMax] = GetAlphaTangents(buffer.vertices, original, k);
    std::vector<float> bCoefs(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The stop's Position picks an offset within the graphic's range: with bMin = -50, bMax =
        // 150 and Position 0.25 the line has b = 0. The next stop's line then works on the
        // triangles this one left behind.
        bCoefs[i] = bMin + (bMax - bMin) * points[i].Position;
        IntersectLine(k, bCoefs[i], buffer.vertices, buffer.indices, buffer.vertexCount);
    }
    // Colouring waits until the cuts are done, because the vertices they added need a colour too.
    // The loop ends at vertexCount since the vector may hold spare entries beyond it.
    for (int i = 0; i < buffer.vertexCount; ++i) {
        CutVertex& v = buffer.vertices[static_cast<std::size_t>(i)];
        v.color = GradientColor::To8Bit(GetColor(v.position.y - k * v.position.x, points, bCoefs));
    }
    // A plain triangle stream: every three vertices one triangle.
    mesh.vertices.reserve(buffer.indices.size());
    mesh.indices.reserve(buffer.indices.size());
    // Vertices are repeated for each index that uses them, so a quad with 4 vertices and 6 indices
    // comes out as 6 vertices with indices 0 to 5.
    for (std::uint32_t index : buffer.indices) {
        const CutVertex& v = buffer.vertices[index];
        engine::Vertex out;
        out.position = {v.position.x, v.position.y};
        out.color = v.color;
        out.uv = {v.uv0.x, v.uv0.y};
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
        mesh.vertices.push_back(out);
    }
}

// Returns the slope for an angle in degrees. The tangent has no finite value at 90 or 270, so
// angles there are moved 0.2 degrees further away: 90 becomes 90.2 with a slope of about -286, and
// 89.9 becomes 89.7 with about 191. Multiples of 180 stay as they are, since their slope is simply
// near zero.
float ZellLinearGradientBase::CalculateK(float angle) {
    const float a = std::abs(std::fmod(angle, 90.0f));
    if ((a < 0.2f || std::abs(a - 90.0f) < 0.2f) && std::abs(std::fmod(angle, 180.0f)) > 0.2f) {
        if (a < 0.2f) angle += 0.2f * Sign(angle);
        else angle -= 0.2f * Sign(angle);
    }
    return std::tan(angle * std::numbers::pi_v<float> / 180.0f);
}

ZellLinearGradientBase::VertexBuffer ZellLinearGradientBase::GetFromVertexBuffer(const engine::Mesh& mesh) {
    VertexBuffer buffer;
    const std::size_t n = mesh.vertices.size();
    // Leaves room for half as many cut vertices again, so 4 vertices get 6 slots. vertexCount, not
    // the vector's size, tells how many are in use.
    buffer.vertices.resize((n * 3 + 1) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vertex& v = mesh.vertices[i];
        buffer.vertices[i] = {{v.position.x, v.position.y, 0}, GradientColor::To8Bit(v.color), {v.uv.x, v.uv.y, 0, 0}};
    }
    buffer.vertexCount = static_cast<int>(n);
    buffer.indices.reserve(mesh.indices.size());
    buffer.indices = mesh.indices;
    return buffer;
}

// With a count of zero the pair comes back inverted, the minimum above the maximum.
std::pair<float, float> ZellLinearGradientBase::GetAlphaTangents(const std::vector<CutVertex>& vertices, int count,
                                                                 float k) {
    float bMin = std::numeric_limits<float>::max(), bMax = -std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const float b = GetLineOffset(vertices[static_cast<std::size_t>(i)], k);
        bMin = std::min(bMin, b);
        bMax = std::max(bMax, b);
    }
    return {bMin, bMax};
}

// Cuts triangles where the line y = k * x + b crosses an edge away from its ends, and rewrites
// indices as it goes. New vertices are appended, so existing indices keep their meaning. Triangles
// that share an edge do not share the vertex made on it.
void ZellLinearGradientBase::IntersectLine(float k, float b, std::vector<CutVertex>& vertices,
                                           std::vector<std::uint32_t>& indices, int& vertexCount) {
    std::vector<std::uint32_t>& source = TempIndices();
    source.assign(indices.begin(), indices.end());
    indices.clear();
    // An incomplete triangle at the end of the list is dropped.
    const std::size_t length = source.size() - source.size() % 3;
    for (std::size_t t = 0; t < length; t += 3) {
        for (int c = 0; c < 3; ++c) {
            triangleInd[c] = source[t + static_cast<std::size_t>(c)];
            // The corners are copied by value because growing the vertex vector below can move its
            // elements.
            triangle[c] = vertices[triangleInd[c]];
        }
        std::optional<std::uint32_t> first;
        for (int e = 0; e < 3; ++e) {
            const int endCorner = (e + 1) % 3;
            const std::uint32_t ind = triangleInd[e], ind2 = triangleInd[endCorner], ind3 = triangleInd[(e + 2) % 3];
            engine::Vector3 p;
            if (!CheckSegmentIntersection(triangle[e].position, triangle[endCorner].position, k, b, p)) continue;
            // A crossing at a corner needs no new vertex, and making one would produce a sliver
            // without area.
            if (EqualsXY(p, triangle[e].position) || EqualsXY(p, triangle[endCorner].position)) continue;

            const CutVertex& start = triangle[e];
            const CutVertex& end = triangle[endCorner];
            const float span = Distance(end.position, start.position);
            // The fraction along the edge also gives the texture coordinate: a cut a quarter of
            // the way from u = 0 to u = 0.8 gets u = 0.2.
            const float f = span > 0 ? Distance(p, start.position) / span : 0.0f;
            CutVertex made;
            made.position = {p.x, p.y, 0};
            // A placeholder; ModifyMesh recolours the vertex once the cuts are finished.
            made.color = engine::Color::White();
            made.uv0 = {start.uv0.x + (end.uv0.x - start.uv0.x) * f, start.uv0.y + (end.uv0.y - start.uv0.y) * f,
                        start.uv0.z + (end.uv0.z - start.uv0.z) * f, start.uv0.w + (end.uv0.w - start.uv0.w) * f};
            // Grows before the last slot is used. With 5 vertices in 6 slots the vector goes to
            // 10; the second argument of max covers very small counts.
            if (static_cast<std::size_t>(vertexCount) + 1 >= vertices.size())
                vertices.resize(std::max<std::size_t>(static_cast<std::size_t>(vertexCount) * 2, vertexCount + 2));
            vertices[static_cast<std::size_t>(vertexCount)] = made;
            const auto q = static_cast<std::uint32_t>(vertexCount);
            ++vertexCount;

            if (!first) {
                indices.insert(indices.end(), {ind, q, ind3, q, ind2, ind3});
                first = q;
            } else {
                indices.insert(indices.end(), {ind, q, *first, q, ind2, *first});
            }
        }
        // Triangles the line does not cut keep their three indices.
        if (!first) indices.insert(indices.end(), {triangleInd[0], triangleInd[1], triangleInd[2]});
    }
}

bool ZellLinearGradientBase::CheckSegmentIntersection(engine::Vector3 a, engine::Vector3 b, float k, float lineB,
                                                      engine::Vector3& point) {
    point = {0, 0, 0};
    // A vertical edge has no finite slope, so x is taken from the edge and y from the line.
    if (std::abs(a.x - b.x) < Epsilon_) {
        point = {a.x, k * a.x + lineB, 0};
        return std::min(a.y, b.y) <= point.y && point.y <= std::max(a.y, b.y);
    }
    const float m = (b.y - a.y) / (b.x - a.x);
    // Nearly parallel lines would divide by almost zero in the next step. An edge lying on the
    // stop line also counts as not crossed.
    if (std::abs(m - k) < Epsilon_) return false;
    // Solves m * x + c = k * x + lineB. The edge (0, 0) to (100, 100) against k = 0 and lineB = 25
    // gives the point (25, 25).
    point.x = (lineB - (a.y - a.x * m)) / (m - k);
    point.y = k * point.x + lineB;
    // The tolerance matters for a horizontal edge, whose lowest and highest y are equal, so
    // rounding alone would reject the point.
    return MoreOrEquals(point.x, std::min(a.x, b.x)) && LessOrEquals(point.x, std::max(a.x, b.x)) &&
           MoreOrEquals(point.y, std::min(a.y, b.y)) && LessOrEquals(point.y, std::max(a.y, b.y));
}

// Expects bCoefs in ascending order, one per point. Offsets up to the first stop take its colour
// and those past the last take the last colour. Two stops at one offset make a hard edge.
engine::Color ZellLinearGradientBase::GetColor(float coefB, const std::vector<ZellGradientPoint>& points,
                                               const std::vector<float>& bCoefs) {
    std::size_t i = 0;
    // A comparison with a NaN stops the search too.
    while (i < points.size() && bCoefs[i] < coefB) ++i;
    if (i == points.size()) return points.back().Color;
    if (i == 0) return points[0].Color;
    const std::size_t j = i - 1;
    // The search ensures bCoefs[j] < coefB <= bCoefs[i] for ordinary numbers, so the divisor is
    // not zero. With offsets 0, 50 and 150 and coefB = 75, j is 1, i is 2 and f is 0.25.
    const float f = (coefB - bCoefs[j]) / (bCoefs[i] - bCoefs[j]);
    const engine::Color from = points[j].Color, to = points[i].Color;
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
            from.a + (to.a - from.a) * f};
}

// ---- theme-keyed -------------------------------------------------------------------------------

void ZellThemedLinearGradientAssetBased::Awake() {
    if (!engine::Engine::IsRunning() || ManualInitialize) return;
    Subscribe();
    UpdateData();
    // UpdateData marks the component dirty just when the theme index changed, so waking does it as
    // well.
    SetDirty();
}

void ZellThemedLinearGradientAssetBased::OnDestroy() {
    // Always let go of the theme event: a handler left behind would outlive the component.
    Unsubscribe();
}

void ZellThemedLinearGradientAssetBased::Subscribe() {
    if (subscription_.Connected()) return;
    subscription_ = themes::ThemeManager::OnThemeChanged().Connect([this] { UpdateData(); });
}

void ZellThemedLinearGradientAssetBased::Unsubscribe() { subscription_.Disconnect(); }

void ZellThemedLinearGradientAssetBased::Initialize() {
    if (!engine::Engine::IsRunning() || _isInitialized) return;
    OnInitialize();
    _isInitialized = true;
}

void ZellThemedLinearGradientAssetBased::UpdateData() {
    if (!_isInitialized) Initialize();
    // _theme starts at -1, and OnUpdateData stores the new index itself.
    if (_theme != themes::ThemeManager::ThemeStatic()) OnUpdateData();
}

// No colours are cached here. Marking the component dirty is enough, because the rebuild calls
// Points, which reads the current theme.
void ZellThemedLinearGradientAssetBased::OnUpdateData() {
    _theme = themes::ThemeManager::ThemeStatic();
    SetDirty();
}

}  // namespace uielements
