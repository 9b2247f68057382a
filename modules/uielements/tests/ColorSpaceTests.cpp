/*
 * Checks how points, lines, a colour cube and a tetrahedron show colours as places in space, where
 * red, green and blue times a scale give x, y and z. The tests build shapes through static
 * creators and read positions, colours and widths back from the line renderers. Where a test moves
 * a transform it runs a frame before looking, because the renderers take over new places during a
 * frame. The engine is reset around the tests, since points are found by name and a second cube or
 * tetrahedron is refused.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "modules/uielements/Utils/EditorUtils/ColorSpace.hpp"

namespace uielements::editor {
namespace {

class ColorSpaceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frame() { engine::Engine::Frame(0.01f); }
};

bool Near(engine::Color a, engine::Color b) {
    // A channel passes within 1e-5, far less than one 8-bit step of about 0.004, so float rounding
    // is forgiven but a wrong colour is not.
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
           std::abs(a.a - b.a) < 1e-5f;
}

TEST_F(ColorSpaceTest, APointIsADotAtItsColourAndItsColourFollowsItsPlace) {
    auto* object = DrawUtils::CreatePoint(engine::Color{1, 0.5f, 0, 1}, 2, nullptr, 10);
    EXPECT_EQ(object->name(), "Point_(1, 0.5, 0)");
    auto* point = object->GetComponent<ColorPoint>();
    engine::LineRenderer* renderer = point->Renderer();
    // Both positions are the same, so the line has no length and its rounded caps alone draw the
    // dot.
    EXPECT_EQ(renderer->positionCount(), 2);
    EXPECT_EQ(renderer->numCapVertices(), 8);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Sprites/Default");
    EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{10, 5, 0}));
    EXPECT_EQ(renderer->GetPosition(0), (engine::Vector3{10, 5, 0}));
    EXPECT_EQ(renderer->GetPosition(1), (engine::Vector3{10, 5, 0}));
    EXPECT_FLOAT_EQ(renderer->startWidth(), 2);
    EXPECT_TRUE(Near(renderer->startColor(), {1, 0.5f, 0, 1}));

    // Dividing by the scale of 10 gives the new colour: (2, 4, 8) becomes (0.2, 0.4, 0.8), with
    // alpha at 1.
    object->transform()->SetLocalPosition({2, 4, 8});
    Frame();
    EXPECT_EQ(renderer->GetPosition(0), (engine::Vector3{2, 4, 8}));
    EXPECT_EQ(renderer->GetPosition(1), (engine::Vector3{2, 4, 8}));
    EXPECT_TRUE(Near(renderer->startColor(), {0.2f, 0.4f, 0.8f, 1}));
    EXPECT_TRUE(Near(renderer->endColor(), {0.2f, 0.4f, 0.8f, 1}));

    // An unmoved point keeps a colour set by hand.
    point->SetColor({0, 0, 0, 1});
    // The colour is worked out from the place only after a move, so this frame must leave the
    // black alone; recomputing would bring back (0.2, 0.4, 0.8).
    Frame();
    EXPECT_TRUE(Near(renderer->startColor(), {0, 0, 0, 1}));
}

TEST_F(ColorSpaceTest, ALineIsShadedBetweenItsEndsAndFollowsThemWhenTheyMove) {
    auto* a = DrawUtils::CreatePointObject({1, 0, 0}, nullptr, 10);
    auto* b = DrawUtils::CreatePointObject({0, 0, 1}, nullptr, 10, std::string("Blue"));
    EXPECT_EQ(a->name(), "Point [1,0,0]");
    auto* object = DrawUtils::CreateLine(a->transform(), b->transform(), nullptr, 10, 0.5f);
    EXPECT_EQ(object->name(), "Line Point [1,0,0]-Blue");
    EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{10, 0, 0}));
    auto* line = object->GetComponent<ColorLine>();
    engine::LineRenderer* renderer = line->Renderer();
    EXPECT_EQ(renderer->GetPosition(0), (engine::Vector3{10, 0, 0}));
    EXPECT_EQ(renderer->GetPosition(1), (engine::Vector3{0, 0, 10}));
    EXPECT_TRUE(Near(renderer->startColor(), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(renderer->endColor(), {0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(renderer->endWidth(), 0.5f);

    // Only the second end moves, so the first must keep its red, while (0, 5, 5) / 10 gives (0,
    // 0.5, 0.5) at the other end.
    b->transform()->SetLocalPosition({0, 5, 5});
    Frame();
    EXPECT_EQ(renderer->GetPosition(1), (engine::Vector3{0, 5, 5}));
    EXPECT_TRUE(Near(renderer->endColor(), {0, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(renderer->startColor(), {1, 0, 0, 1}));

    line->SetLineWidth(3);
    EXPECT_FLOAT_EQ(renderer->startWidth(), 3);
}

TEST_F(ColorSpaceTest, ALineBetweenTwoColoursMakesItsOwnEnds) {
    // Given colours instead of transforms, the line creates its end points itself, and (0, 1, 1)
    // times 10 puts the second at (0, 10, 10).
    auto* object = DrawUtils::CreateLine(engine::Color{1, 1, 0, 1}, engine::Color{0, 1, 1, 1}, nullptr, 10, 1);
    EXPECT_EQ(object->name(), "Line RGBA(1.000, 1.000, 0.000, 1.000)-RGBA(0.000, 1.000, 1.000, 1.000)");
    auto* line = object->GetComponent<ColorLine>();
    ASSERT_NE(line->Point1(), nullptr);
    EXPECT_EQ(line->Point1()->gameObject()->name(), "Point1");
    EXPECT_EQ(line->Point2()->localPosition(), (engine::Vector3{0, 10, 10}));
    EXPECT_EQ(line->Renderer()->GetPosition(0), (engine::Vector3{10, 10, 0}));
    EXPECT_TRUE(Near(line->Renderer()->endColor(), {0, 1, 1, 1}));
}

TEST_F(ColorSpaceTest, TheColourCubeHasEightCornersAndTwelveEdgesAndIsMadeOnce) {
    auto* cube = DrawUtils::CreateColorCube(10, 0.2f);
    ASSERT_NE(cube, nullptr);
    int corners = 0, edges = 0;
    for (engine::GameObject* child : cube->children()) {
        if (auto* line = child->GetComponent<ColorLine>()) {
            ++edges;
            // Every edge joins corners one channel apart.
            const engine::Vector3 d = line->Point1()->localPosition() - line->Point2()->localPosition();
            // An edge changes one channel by 10, so the sum is 10; a face diagonal would give 20
            // and a space diagonal 30.
            EXPECT_FLOAT_EQ(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 10);
        } else {
            ++corners;
        }
    }
    EXPECT_EQ(corners, 8);
    EXPECT_EQ(edges, 12);
    EXPECT_NE(engine::GameObject::Find("Point [1,1,1]"), nullptr);
    EXPECT_EQ(DrawUtils::CreateColorCube(10, 0.2f), nullptr);
}

TEST_F(ColorSpaceTest, ATetrahedronReportsItsCornersMovingOnceAFrame) {
    // Three colours are refused with null, and the refused call must leave nothing behind that
    // would block the valid one after it.
    EXPECT_EQ(Tetrahedron::CreateTetrahedron({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, 10, 0.2f), nullptr);
    auto* object = Tetrahedron::CreateTetrahedron({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}, 10, 0.2f);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Tetrahedron::CreateTetrahedron({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}, 10, 0.2f),
              nullptr);
    auto* shape = object->GetComponent<Tetrahedron>();
    int lines = 0;
    // Four corners joined in pairs make 4 x 3 / 2 = 6 lines.
    for (engine::GameObject* child : object->children()) lines += child->GetComponent<ColorLine>() ? 1 : 0;
    EXPECT_EQ(lines, 6);
    EXPECT_EQ(shape->GetVertex(3), (engine::Vector3{10, 10, 10}));

    int changes = 0;
    shape->ChangeEvent.Add([&] { ++changes; });
    Frame();
    EXPECT_EQ(changes, 0);
    // Two corners move before a single frame, so the event must fire once, not once per corner.
    engine::GameObject::Find("Point [1,0,0]")->transform()->SetLocalPosition({5, 0, 0});
    engine::GameObject::Find("Point [0,1,0]")->transform()->SetLocalPosition({0, 5, 0});
    Frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shape->GetVertex(0), (engine::Vector3{5, 0, 0}));
    // Writing through the shape moves the corner's transform and also updates the remembered
    // place, so the next frame finds no difference to report.
    shape->SetVertex(2, {1, 2, 3});
    EXPECT_EQ(engine::GameObject::Find("Point [0,0,1]")->transform()->position(), (engine::Vector3{1, 2, 3}));
    Frame();
    EXPECT_EQ(changes, 1);  // set through the shape: the vertex already knows

    try {
        // Valid indices are 0 to 3, and 4 is the first one past the end. The catch, unlike
        // EXPECT_THROW, lets the message be compared as well.
        shape->GetVertex(4);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Index is out of valid range. Must be in range [0, 4)");
    }
    EXPECT_THROW(shape->SetVertex(-1, {}), base::ArgumentException);
    try {
        shape->SetTransforms({object->transform()});
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Expected 4 transforms, but got 1");
        EXPECT_EQ(e.ParamName(), "transforms");
    }
}

}  // namespace
}  // namespace uielements::editor
