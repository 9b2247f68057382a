/*
 * Checks the geometry a LineRenderer produces, both baked into a mesh and emitted into a draw
 * list. The fixture resets the engine around each test and hands over one fresh line; a test sets
 * points, widths, colours and caps, then bakes or emits and compares the vertices. Two helpers
 * measure distance and summed triangle area, so tests can judge the shape as well as the counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/LineRenderer.hpp"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    }
    void TearDown() override { Engine::Reset(); }

    Mesh Baked() const {
        Mesh mesh;
        line->BakeMesh(mesh);
        return mesh;
    }

    LineRenderer* line = nullptr;
};

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// Sum of the triangles' unsigned areas: overlapping or missing triangles show up in it.
float CoveredArea(const Mesh& mesh) {
    float area = 0;
    // Stopping at i + 2 skips an incomplete last triple and gives an area of zero for an empty
    // mesh.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the absolute cross product of two edges. Dropping the sign keeps triangles of
        // opposite winding from cancelling out, so an overlap adds area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST_F(LineRendererTest, TheMeshHasTwoVerticesAPointAndEachCapItsOwn) {
    struct Case {
        int points, caps;
        std::size_t vertices, indices;
    };
    // Without caps, n points give 2n vertices and 6(n - 1) indices: 5 points make 10 and 24. The
    // cap count applies to both ends, and each cap vertex brings one triangle, so 8 add 16
    // vertices and 48 indices. Fewer than two points draw nothing even with caps, and a negative
    // cap count acts as zero.
    const Case cases[] = {
        {2, 0, 4, 6}, {3, 0, 6, 12}, {2, 8, 4 + 16, 6 + 2 * 8 * 3}, {5, 1, 10 + 2, 24 + 6}, {1, 8, 0, 0},
        {0, 8, 0, 0}, {2, -4, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.caps << " cap vertices");
        // One line serves all the cases, so going from 5 points to 1 must leave nothing of the
        // earlier mesh.
        line->SetPositionCount(c.points);
        for (int i = 0; i < c.points; ++i) line->SetPosition(i, {static_cast<float>(i), static_cast<float>(i % 2), 0});
        line->SetNumCapVertices(c.caps);
        const Mesh mesh = Baked();
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.indices);
        for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
    }
}

TEST_F(LineRendererTest, WidthsAndColoursRunAlongTheLineAndRoundCapsCloseItsEnds) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line->SetPositions(points);
    line->SetStartWidth(1);
    line->SetEndWidth(3);
    line->SetStartColor(Color::Black());
    line->SetEndColor(Color::White());
    line->SetNumCapVertices(3);
    const Mesh mesh = Baked();
    // Six body vertices come first, then the start cap at 6 to 8 and the end cap at 9 to 11. The
    // index ranges below depend on this order.
    ASSERT_EQ(mesh.vertices.size(), 6u + 6);

    // Point 1 lies a third of the way: width 1 + 2/3, a third grey; left above, right below.
    EXPECT_NEAR(mesh.vertices[2].position.y, (1 + 2.0f / 3) / 2, 1e-5f);
    EXPECT_NEAR(mesh.vertices[3].position.y, -(1 + 2.0f / 3) / 2, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].color.r, 1.0f / 3, 1e-5f);
    // Index 5 is the right-hand vertex of point 2, half the end width of 3 below the axis.
    EXPECT_EQ(mesh.vertices[5].position, (Vector2{3, -1.5f}));

    // Start cap: behind the first point, on its half circle; the middle vertex is the tip.
    for (std::size_t i = 6; i < 9; ++i) {
        EXPECT_NEAR(Distance(mesh.vertices[i].position, {0, 0}), 0.5f, 1e-5f);
        EXPECT_LT(mesh.vertices[i].position.x, 0);
        EXPECT_EQ(mesh.vertices[i].color, Color::Black());
    }
    EXPECT_NEAR(mesh.vertices[7].position.x, -0.5f, 1e-5f);
    // End cap: beyond the last point, as wide as the line's end.
    for (std::size_t i = 9; i < 12; ++i) {
        EXPECT_NEAR(Distance(mesh.vertices[i].position, {3, 0}), 1.5f, 1e-5f);
        EXPECT_GT(mesh.vertices[i].position.x, 3);
    }
    EXPECT_NEAR(mesh.vertices[10].position.x, 4.5f, 1e-5f);
}

TEST_F(LineRendererTest, TwoEqualPointsWithCapsDrawAFullDot) {
    line->SetPositionCount(2);
    line->SetPosition(0, {2, 1, 0});
    line->SetPosition(1, {2, 1, 0});
    line->SetWidth(1);
    line->SetNumCapVertices(8);
    const Mesh mesh = Baked();
    // Four body vertices plus 8 for each cap. The body has no length, so its four vertices fall on
    // two places, leaving 2 + 16 = 18 distinct ones on the rim.
    ASSERT_EQ(mesh.vertices.size(), 20u);
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(Distance(v.position, {2, 1}), 0.5f, 1e-5f);
    // The 18 rim vertices span a regular 18-gon, covered exactly once.
    const float polygon = 0.5f * 18 * 0.25f * std::sin(2 * std::numbers::pi_v<float> / 18);
    EXPECT_NEAR(CoveredArea(mesh), polygon, 1e-4f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndWorldPointsStayPut) {
    // Point 0 is not set here and must start at the origin, because the expected range begins at x
    // = 0.
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 0, 0});
    line->SetWidth(0.5f);
    line->transform()->SetLocalPosition({10, 0, 0});
    line->transform()->SetLocalScale({2, 2, 1});
    auto drawnXRange = [&] {
        DrawList list;
        line->Emit(list, Matrix2D{});
        float lo = 1e9f, hi = -1e9f, top = -1e9f;
        for (const Vertex& v : list.vertices()) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
            top = std::max(top, v.position.y);
        }
        return std::vector<float>{lo, hi, top};
    };
    EXPECT_EQ(drawnXRange(), (std::vector<float>{0, 1, 0.25f}));
    line->SetUseWorldSpace(false);
    // x = 0 and 1 are doubled and moved by 10, giving 10 and 12; the half width 0.25 doubles to
    // 0.5.
    EXPECT_EQ(drawnXRange(), (std::vector<float>{10, 12, 0.5f})) << "moved and scaled, widths too";
}

TEST_F(LineRendererTest, BadInputIsClampedOrRefusedAndNeverDrawsGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_THROW(line->GetPosition(0), base::ArgumentOutOfRangeException);
    EXPECT_THROW(line->SetPosition(-1, {}), base::ArgumentOutOfRangeException);
    line->SetPositionCount(1 << 30);
    EXPECT_EQ(line->positionCount(), LineRenderer::kMaxPositions);
    line->SetPositionCount(2);
    // The bad component alone becomes 0; y and z keep their values.
    line->SetPosition(0, {nan, 1, 0});
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 1, 0}));
    line->SetNumCapVertices(1000);
    EXPECT_EQ(line->numCapVertices(), LineRenderer::kMaxCapVertices);

    line->SetWidth(nan);
    EXPECT_EQ(line->startWidth(), 0);
    DrawList list;
    line->Emit(list, Matrix2D{});
    EXPECT_TRUE(list.vertices().empty()) << "a line of no width draws nothing";
    line->SetWidth(-2);
    EXPECT_EQ(line->endWidth(), 0);
}

}  // namespace
}  // namespace engine
