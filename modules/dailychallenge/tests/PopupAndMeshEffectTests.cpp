/*
 * Checks the generated geometry of two graphics and the timing of the popup animation. The mesh
 * tests call the builders directly and compare vertices or covered area with ellipse formulas,
 * without running a frame. The popup tests assemble a small object tree by hand and step the
 * engine in fixed frames. Engine state is global, so the fixtures that create objects reset it
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "modules/dailychallenge/UI/DailyChallengeAnimationInvertedMask.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCircleMeshEffect.hpp"
#include "modules/dailychallenge/UI/PopupDefaultAnimation.hpp"

namespace {

using namespace dailychallenge;

// The two colours differ in red and blue, so either channel shows how far a vertex lies between
// bottom and top.
const engine::Color kTop{1, 0, 0, 1};
const engine::Color kBottom{0, 0, 1, 1};

TEST(DcCircleMeshEffect, TheStripFollowsTheEllipseAndItsHeightLimit) {
    struct Case {
        int points;
        float verticalMaximum;
        std::size_t vertices, indices;
    };
    // Centred on the origin with half-axes 100 and 50, so a point of the ellipse satisfies y² =
    // 2500 · (1 − (x/100)²).
    const engine::Rect rect{-100, -50, 200, 100};
    // Vertices come in pairs, and each neighbouring two pairs form a quad of six indices: 72
    // points give 36 pairs and 35 quads. The last case sets the height limit to -50 + 100 · 0.5 =
    // 0.
    for (const Case c : {Case{72, 1, 72, 35 * 6}, Case{4, 1, 4, 6}, Case{0, 1, 0, 0}, Case{72, 0.5f, 72, 35 * 6}}) {
        SCOPED_TRACE(c.points);
        engine::Mesh mesh;
        // The mesh starts with the graphic's own four vertices. The counts below thus show that
        // the strip replaces them, and that a count of 0 leaves nothing.
        mesh.AddRect(rect, engine::Color::White(), {0, 0}, {1, 1});
        DailyChallengeCircleMeshEffect::BuildStrip(mesh, rect, c.points, c.verticalMaximum, kTop, kBottom);
        ASSERT_EQ(mesh.vertices.size(), c.vertices);
        ASSERT_EQ(mesh.indices.size(), c.indices);
        if (c.points == 0) continue;
        const float limit = rect.y + rect.height * c.verticalMaximum;
        for (std::size_t k = 0; k < mesh.vertices.size() / 2; ++k) {
            const engine::Vertex& upper = mesh.vertices[2 * k];
            const engine::Vertex& lower = mesh.vertices[2 * k + 1];
            // Both stand on the ellipse, at the ray's angle, before the limit.
            const double theta = static_cast<double>(k) * 360.0 / c.points * std::numbers::pi / 180.0;
            // Recovers the height before the limit from x alone, as the limit changes only y. The
            // max() keeps a rounding error near the ellipse's end from putting a negative number
            // under the root.
            const float u = upper.position.x / 100;
            const float unlimitedUpper = std::sqrt(std::max(0.0f, 2500 * (1 - u * u)));
            EXPECT_NEAR(upper.position.y, std::min(unlimitedUpper, limit), 0.05f);
            EXPECT_NEAR(lower.position.y, std::min(-unlimitedUpper, limit), 0.05f);
            if (k > 0) {
                // The angle is that of the ray from the centre, not the ellipse's parameter. With
                // 72 points pair 1 stands at 5°, with 4 points at 90°.
                EXPECT_NEAR(std::atan2(static_cast<double>(unlimitedUpper), static_cast<double>(upper.position.x)),
                            theta, 1e-3);
            }
            // The colour follows the unlimited height.
            const float t = (unlimitedUpper + 50) / 100;
            // At the top of the rectangle t is 1 and the vertex is fully red, at the centre it is
            // 0.5. A vertex lowered by the limit keeps the colour of its former height.
            EXPECT_NEAR(upper.color.r, t, 1e-3f);
            EXPECT_NEAR(upper.color.b, 1 - t, 1e-3f);
        }
        // With the default count the last pair stands at 175°, left of the centre and a little above it.
        if (c.points == 72) {
            // Vertex 70 is the upper one of pair 35, and 35 · 5° is 175°. Its height is checked
            // only without a limit, because a limit of 0 would flatten it to 0.
            EXPECT_LT(mesh.vertices[70].position.x, -98);
            if (c.verticalMaximum == 1) { EXPECT_GT(mesh.vertices[70].position.y, 0); }
        }
        // The first quad: upper 0, lower 0, lower 1, upper 1.
        EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
                  (std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}));
    }
    // A count that is not a multiple of 4 keeps the graphic's own mesh.
    engine::Mesh own;
    own.AddRect(rect, engine::Color::White(), {0, 0}, {1, 1});
    DailyChallengeCircleMeshEffect::BuildStrip(own, rect, 70, 1, kTop, kBottom);
    EXPECT_EQ(own.vertices.size(), 4u);
    // White has full green while both strip colours have none, so this shows that the original
    // vertices were kept.
    EXPECT_EQ(own.vertices[0].color.g, 1);
}

// The area the triangles cover.
float Area(const engine::Mesh& mesh) {
    // Takes the absolute area of each triangle, so the winding does not matter. Overlapping
    // triangles are counted twice, which would push the sum above the expected area.
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]].position;
        const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
        const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class DcInvertedMask : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(DcInvertedMask, CoversEverythingButItsHole) {
    struct Case {
        const char* name;
        engine::Vector2 position, size;
        float expected;
    };
    constexpr float pi = std::numbers::pi_v<float>;
    const float whole = 1000 * 2000;
    // The expected area is the 1000 by 2000 cover minus π times the hole's half-axes: a hole of
    // 200 by 100 takes away about 15708. The 4000-wide hole has a radius of 2000 and swallows even
    // the corners, which lie about 1118 from the centre.
    for (const Case c :
         {Case{"no hole", {0, 0}, {0, 0}, whole}, Case{"centred", {0, 0}, {200, 100}, whole - pi * 100 * 50},
          Case{"off centre", {300, -700}, {100, 100}, whole - pi * 50 * 50},
          Case{"past the edges", {0, 0}, {4000, 4000}, 0}, Case{"off the cover", {3000, 0}, {100, 100}, whole}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* root = engine::GameObject::Create("Cover");
        auto* rect = root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        rect->SetSizeDelta({1000, 2000});
        engine::GameObject* holeObject = engine::GameObject::Create("Hole", root);
        auto* hole = holeObject->AddComponent<engine::RectTransform>();
        hole->SetAnchoredPosition(c.position);
        hole->SetSizeDelta(c.size);
        auto* cover = root->AddComponent<DailyChallengeInvertedMaskGraphic>();
        cover->Hole = hole;
        engine::Mesh mesh;
        cover->BuildMesh(mesh);
        // The outline is a polygon of 64 sides: a little short of the ellipse.
        EXPECT_NEAR(Area(mesh), c.expected, whole * 0.002f);
        engine::DestroyImmediate(root);
    }
}

class DcPopupAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("Popup");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        background = root->AddComponent<engine::Image>();
        background->SetColor(engine::Color::Black());
        engine::GameObject* content = engine::GameObject::Create("Content", root);
        content->AddComponent<engine::RectTransform>();
        animation = root->AddComponent<PopupDefaultAnimation>();
        // The animation's references are set by hand here, and they must be in place before a test
        // plays anything.
        animation->_background = background;
        animation->_contentCanvasGroup = content->AddComponent<engine::CanvasGroup>();
        animation->_contentTransform = engine::RectTransform::Of(content->transform());
    }
    // The screencast flag and the time scale are global and would carry over into the next test if
    // they were not put back.
    void TearDown() override {
        DailyChallengeScreencastSettings::IsScreencast = false;
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0f / 60);
    }

    engine::GameObject* root = nullptr;
    engine::Image* background = nullptr;
    PopupDefaultAnimation* animation = nullptr;
};

TEST_F(DcPopupAnimation, ShowsAndHidesInUnscaledTimeEvenWhenTheGameIsPaused) {
    // A scale of 0 stops scaled time, so any progress below must come from unscaled time.
    engine::Time::SetTimeScale(0);
    int shown = 0, completed = 0, hidden = 0;
    animation->PlayShow([&] { ++shown; }, [&] { ++completed; });
    EXPECT_EQ(shown, 1) << "the window shows at once";
    EXPECT_EQ(animation->_contentTransform->localScale().x, 0.8f);
    EXPECT_EQ(background->color().a, 0);
    // Nine frames are 0.15 s: the content is more than half visible, but the scaling still runs
    // and the show is not complete.
    Frames(9);
    EXPECT_GT(animation->_contentCanvasGroup->alpha(), 0.5f);
    EXPECT_EQ(completed, 0);
    // Now 29 frames, about 0.48 s, have passed, which is beyond the 0.4 s of the scale.
    Frames(20);
    EXPECT_EQ(completed, 1) << "ends with the 0.4 s scale";
    EXPECT_NEAR(background->color().a, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(animation->_contentCanvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(animation->_contentTransform->localScale().x, 1);
    // The show curve overshoots on its way.
    EXPECT_GT(animation->ShowCurve().Evaluate(0.5f), 1);

    animation->PlayHide([&] { ++hidden; },
                        [&] {
                            // Checked inside the callback, since the order of the two calls cannot
                            // be seen from their counts afterwards.
                            EXPECT_EQ(hidden, 1) << "hide logic first";
                            ++completed;
                        });
    // After about 0.23 s the content is already gone, but the background is still fading, so the
    // hide callback must wait. Six more frames bring the total to about 0.33 s.
    Frames(14);
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(animation->_contentCanvasGroup->alpha(), 0);
    EXPECT_FLOAT_EQ(animation->_contentTransform->localScale().x, 0.8f);
    Frames(6);
    EXPECT_EQ(hidden, 1) << "ends with the 0.3 s background fade";
    // The counter is shared: one completion comes from the show and one from the hide.
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(background->color().a, 0, 1e-4f);
}

TEST_F(DcPopupAnimation, AScreencastSkipsTheAnimation) {
    DailyChallengeScreencastSettings::IsScreencast = true;
    std::string calls;
    animation->PlayShow([&] { calls += "show "; }, [&] { calls += "shown "; });
    animation->PlayHide([&] { calls += "hide "; }, [&] { calls += "hidden"; });
    // No frame is run, so all four callbacks must have been called inside PlayShow and PlayHide
    // themselves, in this order.
    EXPECT_EQ(calls, "show shown hide hidden");
}

}  // namespace
