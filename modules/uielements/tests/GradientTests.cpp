/*
 * Checks how gradient effects rewrite a graphic's mesh: strips, radial rings, two-colour tints,
 * four-colour texture coordinates, theme-keyed stops and angled gradients with several stops. The
 * fixture tests add an effect beside an image, build the mesh and compare it with values worked
 * out for a rect that is 200 x 100 unless resized. Effects run as part of BuildMesh, which also
 * clears the image's dirty flag, so a test builds once before it looks for a new rebuild request.
 * Themed effects turn keys into colours of the current theme and ask for a rebuild when it
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Exceptions.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"
#include "modules/uielements/UI/Gradients/ZellGradientMeshEffects.hpp"
#include "modules/uielements/UI/Gradients/ZellLinearGradient.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace uielements::testing {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// An image 200 x 100 whose rect runs from (0, 0) to (200, 100) in its own space.
class GradientTest : public ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        object = engine::GameObject::Create("Graphic");
        auto* rect = object->AddComponent<engine::RectTransform>();
        // A pivot at the corner makes local coordinates start at 0, so a stop at 0.2 of the width
        // lies at x = 40; a centred pivot would shift the expected positions by (-100, -50).
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 100});
        image = object->AddComponent<engine::Image>();
    }
    engine::Mesh Build() {
        engine::Mesh mesh;
        image->BuildMesh(mesh);
        return mesh;
    }
    static std::shared_ptr<ZellGradientAsset> Strip(ZellGradientType type, std::vector<ZellGradientPoint> points) {
        auto asset = std::make_shared<ZellGradientAsset>();
        asset->Type = type;
        asset->Points = std::move(points);
        return asset;
    }
    void Resize(float width, float height) {
        object->GetComponent<engine::RectTransform>()->SetSizeDelta({width, height});
    }

    engine::GameObject* object = nullptr;
    engine::Image* image = nullptr;
};

// Colours are compared to 1e-6, much finer than a step of 1/255, so an expected colour must
// already be rounded the way the effects round theirs; hence values such as 128 / 255 and the
// calls to To8Bit.
void ExpectVertex(const engine::Vertex& v, float x, float y, engine::Color color) {
    EXPECT_NEAR(v.position.x, x, 1e-3f);
    EXPECT_NEAR(v.position.y, y, 1e-3f);
    EXPECT_TRUE(SameColor(v.color, color, 1e-6f))
        << v.color.r << " " << v.color.g << " " << v.color.b << " " << v.color.a;
}

TEST(GradientColorTest, ChannelsClampScaleAndRoundHalvesToEven) {
    // 0.5 x 255 = 127.5 goes to the even 128, and 0.25 x 255 = 63.75 to 64. Values outside 0..1
    // are clamped, and not-a-number must give 0.
    struct Case {
        float channel;
        int byte;
    } cases[] = {{0.5f, 128}, {0.25f, 64}, {-1, 0}, {2, 255}, {1, 255}, {0, 0}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(GradientColor::Byte(c.channel), c.byte) << c.channel;
    // 0.5 / 255 is exactly half a step: it goes to the even 0, and 1.5 / 255 to 2.
    EXPECT_EQ(GradientColor::Byte(0.5f / 255.0f), 0);
    EXPECT_EQ(GradientColor::Byte(1.5f / 255.0f), 2);
}

// ---- strip -------------------------------------------------------------------------------------

TEST_F(GradientTest, AHorizontalStripDrawsOnlyBetweenItsStopsWithTheirColours) {
    // The stops lie at 0.2 x 200 = 40 and 0.8 x 200 = 160. The parts outside them get no geometry,
    // rather than being filled with the nearest colour. The alpha of 0.5 becomes 127.5 and rounds
    // to 128.
    object->AddComponent<ZellGradientMeshEffect>(
        Strip(ZellGradientType::HorizontalLinear, {{0.2f, kRed}, {0.8f, {0, 0, 1, 0.5f}}}));
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // A(0), B(0), B(1), A(1): the band from 40 to 160 of the width, full height.
    ExpectVertex(mesh.vertices[0], 40, 0, kRed);
    ExpectVertex(mesh.vertices[1], 40, 100, kRed);
    ExpectVertex(mesh.vertices[2], 160, 100, {0, 0, 1, 128 / 255.0f});
    ExpectVertex(mesh.vertices[3], 160, 0, {0, 0, 1, 128 / 255.0f});
    // Texture coordinates follow the stops across the sprite's own range (0..1 for the white one).
    EXPECT_NEAR(mesh.vertices[0].uv.x, 0.2f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.8f, 1e-5f);
}

TEST_F(GradientTest, AVerticalStripMakesOneQuadPerPairOfStopsClampedToTheRect) {
    // Positions -1 and 3 are clamped to 0 and 1, so the stops lie at y = 0, 50 and 100. Three
    // stops make two quads with corners of their own: 2 x 4 vertices and 2 x 6 indices.
    object->AddComponent<ZellGradientMeshEffect>(
        Strip(ZellGradientType::VerticalLinear, {{-1, kRed}, {0.5f, kGreen}, {3, kBlue}}));
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    ExpectVertex(mesh.vertices[0], 0, 0, kRed);
    ExpectVertex(mesh.vertices[1], 200, 0, kRed);
    ExpectVertex(mesh.vertices[2], 200, 50, kGreen);
    ExpectVertex(mesh.vertices[3], 0, 50, kGreen);
    ExpectVertex(mesh.vertices[6], 200, 100, kBlue);
}

TEST_F(GradientTest, StripsWithTooFewStopsNoAssetOrAnOffComponentLeaveTheGraphicAlone) {
    image->SetColor(kGreen);
    auto* effect = object->AddComponent<ZellGradientMeshEffect>(Strip(ZellGradientType::HorizontalLinear, {{0, kRed}}));
    // Builds afresh on each call, so each change to the effect is tried on a new mesh. A failed
    // ASSERT inside leaves the lambda only, not the test.
    auto expectPlain = [&] {
        const engine::Mesh mesh = Build();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        ExpectVertex(mesh.vertices[0], 0, 0, kGreen);
    };
    expectPlain();
    effect->Asset = nullptr;
    expectPlain();
    effect->Asset = Strip(ZellGradientType::HorizontalLinear, {{0, kRed}, {1, kBlue}});
    effect->SetEnabled(false);
    expectPlain();
}

TEST_F(GradientTest, AStripOfAnUnknownTypeIsAnArgumentOutOfRangeError) {
    // The cast gives a value without an enumerator. Adding the effect must still succeed; the
    // error comes when the mesh is built. Two stops are given so that the case is not one of too
    // few.
    object->AddComponent<ZellGradientMeshEffect>(Strip(static_cast<ZellGradientType>(7), {{0, kRed}, {1, kBlue}}));
    EXPECT_THROW(Build(), base::ArgumentOutOfRangeException);
}

TEST_F(GradientTest, TurningAnEffectOnOrOffAsksTheGraphicForARebuild) {
    // The first build clears the flag; otherwise the later checks could pass on a request left
    // from creating the image.
    Build();
    EXPECT_FALSE(image->verticesDirty());
    auto* effect = object->AddComponent<ZellGradientMeshEffect>();
    EXPECT_TRUE(image->verticesDirty());
    Build();
    effect->SetEnabled(false);
    EXPECT_TRUE(image->verticesDirty());
}

// ---- radial ------------------------------------------------------------------------------------

TEST_F(GradientTest, ARadialGradientHasACentreAndOneRingPerFurtherStop) {
    auto asset = std::make_shared<ZellRadialGradientAsset>();
    // One centre plus two rings of 72 vertices makes 145, and each ring has 72 quads of six
    // indices. The green stop's 0.5 puts ring 1 at half of the radii 100 and 50.
    asset->Points = {{0.5f, kRed}, {0.5f, kGreen}, {1, kBlue}};
    object->AddComponent<ZellRadialGradientMeshEffect>(asset);
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 145u);
    EXPECT_EQ(mesh.indices.size(), 144u * 6);
    // The centre ignores its stop's position.
    ExpectVertex(mesh.vertices[0], 100, 50, kRed);
    // Ring 1 at half the radii: its first vertex on the x axis, vertex 18 of 72 on the y axis.
    ExpectVertex(mesh.vertices[1], 150, 50, kGreen);
    // Each step is 360 / 72 = 5 degrees, so 18 steps reach 90 degrees: (100, 50 + 25). In ring 2,
    // which starts at vertex 73, 36 steps reach 180 degrees: (100 - 100, 50).
    ExpectVertex(mesh.vertices[1 + 18], 100, 75, kGreen);
    ExpectVertex(mesh.vertices[73], 200, 50, kBlue);
    ExpectVertex(mesh.vertices[73 + 36], 0, 50, kBlue);
    for (const engine::Vertex& v : mesh.vertices) EXPECT_EQ(v.uv, (engine::Vector2{0, 0}));
    // The first quad of ring 1 fans from the centre; the last closes the ring.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 2, 1, 1, 0, 0}));
    // Quad 71 is the last of ring 1 and joins vertex 72 back to vertex 1, not on to 73, which
    // belongs to ring 2. Its second triangle (72, 0, 0) has no area, like (1, 0, 0) in the first
    // quad.
    const std::size_t closing = 71 * 6;
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin() + closing, mesh.indices.begin() + closing + 6),
              (std::vector<std::uint32_t>{0, 1, 72, 72, 0, 0}));
    // Ring 2's quads join it to ring 1.
    const std::size_t ring2 = 72 * 6;
    // Here both triangles have an area: (2, 74, 73) and (73, 1, 2), between vertices 1 and 2 of
    // ring 1 and 73 and 74 of ring 2.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin() + ring2, mesh.indices.begin() + ring2 + 6),
              (std::vector<std::uint32_t>{2, 74, 73, 73, 1, 2}));
}

TEST_F(GradientTest, TheRadialCountGate) {
    // Counts of 0 and 2 make no ring, so the image's own quad remains. From 3 upwards there are 1
    // + count vertices and count x 6 indices: 5 gives 6 and 30. Read as unsigned 32 bits, -1 is
    // 4294967295 and lies above the lower limit.
    struct Case {
        std::int32_t count;
        std::size_t vertices, indices;
    } cases[] = {{2, 4, 6}, {3, 1 + 3, 3 * 6}, {5, 1 + 5, 5 * 6}, {-1, 1, 0}, {0, 4, 6}};
    auto asset = std::make_shared<ZellRadialGradientAsset>();
    asset->Points = {{0, kRed}, {1, kBlue}};
    auto* effect = object->AddComponent<ZellRadialGradientMeshEffect>(asset);
    for (const Case& c : cases) {
        asset->PointsCount = c.count;
        const engine::Mesh mesh = Build();
        if (c.count == -1) {
            // A negative count passes the gate (read unsigned) and builds no ring: only the centre.
            EXPECT_LE(mesh.vertices.size(), 1u);
            EXPECT_TRUE(mesh.indices.empty());
        } else {
            EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.count;
            EXPECT_EQ(mesh.indices.size(), c.indices) << c.count;
        }
    }
    effect->Asset = nullptr;
    EXPECT_EQ(Build().vertices.size(), 4u);
}

// ---- two-colour angled tint ----------------------------------------------------------------------

TEST_F(GradientTest, UIGradientMultipliesTheTwoColoursAlongItsAngle) {
    // Six vertices: the rect's quad and one white triangle through its middle and beyond its edges.
    struct Extra : engine::Component, engine::IMeshModifier {
        void ModifyMesh(engine::Mesh& mesh) override {
            const engine::Color white = engine::Color::White();
            mesh.vertices.push_back({{100, 50}, white, {}});
            mesh.vertices.push_back({{0, -40}, white, {}});
            mesh.vertices.push_back({{0, 140}, white, {}});
            mesh.indices.insert(mesh.indices.end(), {4, 5, 6});
        }
    };
    object->AddComponent<Extra>();
    auto* gradient = object->AddComponent<UIGradient>();
    gradient->m_color1 = kRed;
    gradient->m_color2 = kBlue;

    engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 7u);
    ExpectVertex(mesh.vertices[0], 0, 0, kBlue);   // bottom: colour 2
    ExpectVertex(mesh.vertices[1], 0, 100, kRed);  // top: colour 1
    // Halfway up, red and blue each weigh 0.5, and 127.5 rounds to 128.
    ExpectVertex(mesh.vertices[4], 100, 50, {128 / 255.0f, 0, 128 / 255.0f, 1});
    ExpectVertex(mesh.vertices[5], 0, -40, kBlue);  // below and above the rect: clamped
    ExpectVertex(mesh.vertices[6], 0, 140, kRed);

    gradient->m_angle = 90;
    mesh = Build();
    ExpectVertex(mesh.vertices[0], 0, 0, kBlue);   // left: colour 2
    ExpectVertex(mesh.vertices[3], 200, 0, kRed);  // right: colour 1

    // The graphic's own colour is multiplied, not replaced.
    image->SetColor({0.5f, 1, 1, 1});
    gradient->m_angle = 0;
    mesh = Build();
    ExpectVertex(mesh.vertices[1], 0, 100, {128 / 255.0f, 0, 0, 1});

    gradient->m_color1 = gradient->m_color2 = engine::Color::White();
    mesh = Build();
    ExpectVertex(mesh.vertices[1], 0, 100, {128 / 255.0f, 1, 1, 1});
}

TEST_F(GradientTest, UIGradientLeavesARectWithoutAreaAlone) {
    auto* gradient = object->AddComponent<UIGradient>();
    gradient->m_color1 = kRed;
    gradient->m_color2 = kBlue;
    gradient->m_ignoreRatio = false;
    for (auto [w, h] : {std::pair{0.0f, 100.0f}, std::pair{200.0f, 0.0f}}) {
        Resize(w, h);
        const engine::Mesh mesh = Build();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        for (const engine::Vertex& v : mesh.vertices) EXPECT_TRUE(SameColor(v.color, engine::Color::White()));
    }
}

TEST(UIGradientUtilsTest, AspectCompensationAndTheLocalMatrix) {
    const engine::Rect rect{0, 0, 200, 100};
    // At 45 degrees both parts are 0.7071; x is halved to 0.3536, and dividing by the length
    // 0.7906 gives (0.447, 0.894).
    const engine::Vector2 dir = UIGradientUtils::CompensateAspectRatio(rect, UIGradientUtils::RotationDir(45));
    // (cos 45 * 100 / 200, sin 45) normalised.
    EXPECT_NEAR(dir.x, 1 / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(dir.y, 2 / std::sqrt(5.0f), 1e-5f);
    // A zero direction has no length to divide by and must come back as zero, not as not-a-number.
    const engine::Vector2 none = UIGradientUtils::CompensateAspectRatio(rect, {0, 0});
    EXPECT_EQ(none, (engine::Vector2{0, 0}));
    const Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, {1, 0});
    // The second row maps the top edge's y to 1 and the bottom's to 0 at angle 0.
    EXPECT_NEAR(m.m10 * 50 + m.m11 * 100 + m.m12, 1.0f, 1e-5f);
    EXPECT_NEAR(m.m10 * 50 + m.m11 * 0 + m.m12, 0.0f, 1e-5f);
}

TEST_F(GradientTest, TheImageEffectPassesFourColoursAndRebuildsOnlyOnARealChange) {
    auto* effect = object->AddComponent<UIGradientImageEffect>();
    // The first three colours travel in x, y and z of uv1, uv2 and uv3. The fourth has no set of
    // its own: its red, green and blue go into the three w parts, and its alpha is in none of
    // them.
    engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.uv1.size(), 4u);
    EXPECT_EQ(mesh.uv1[0], (engine::Vector4{1, 0, 0, 1}));
    EXPECT_EQ(mesh.uv2[0], (engine::Vector4{0, 1, 0, 1}));
    EXPECT_EQ(mesh.uv3[0], (engine::Vector4{0, 0, 1, 1}));

    effect->SetImageColor2(effect->ImageColor2());
    EXPECT_FALSE(image->verticesDirty());
    // A difference of 5e-6 counts as equal, so writing the same colour with rounding noise costs
    // no rebuild.
    effect->SetImageColor2({0, 1 - 5e-6f, 0, 1});
    EXPECT_FALSE(image->verticesDirty());
    effect->SetImageColor4({0.25f, 0.5f, 0.75f, 0});
    EXPECT_TRUE(image->verticesDirty());
    mesh = Build();
    EXPECT_EQ(mesh.uv1[3], (engine::Vector4{1, 0, 0, 0.25f}));
    EXPECT_EQ(mesh.uv2[3], (engine::Vector4{0, 1, 0, 0.5f}));
    EXPECT_EQ(mesh.uv3[3], (engine::Vector4{0, 0, 1, 0.75f}));
}

// ---- theme-keyed stops -------------------------------------------------------------------------

TEST_F(GradientTest, ThemedStripsResolveTheirKeysPerThemeAndFollowThemeChanges) {
    auto asset = std::make_shared<ZellThemedGradientAsset>();
    asset->Type = ZellGradientType::HorizontalLinear;
    asset->Points = {{0, "MainColor"}, {1, "no_such_key"}};
    auto* effect = object->AddComponent<ZellThemedGradientMeshEffect>(asset, false);
    // The last argument, false, lets the effect subscribe by itself; true leaves that to an owner,
    // as in the next test.
    EXPECT_TRUE(effect->IsSubscribed());
    EXPECT_EQ(effect->ThemeIndex(), 0);
    engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ExpectVertex(mesh.vertices[0], 0, 0, GradientColor::To8Bit(ThemeColor("MainColor")));
    ExpectVertex(mesh.vertices[3], 200, 0, engine::Color::Clear());

    const engine::Color light = ThemeColor("MainColor");
    themeManager->SetTheme(1);
    const engine::Color dark = ThemeColor("MainColor");
    // If both themes had the same MainColor, the checks after this one would prove nothing, so the
    // test ends here.
    ASSERT_FALSE(SameColor(light, dark));
    EXPECT_EQ(effect->ThemeIndex(), 1);
    EXPECT_TRUE(image->verticesDirty());
    ExpectVertex(Build().vertices[0], 0, 0, GradientColor::To8Bit(dark));

    // A new asset is read at once only when the theme moved since the last update.
    auto other = std::make_shared<ZellThemedGradientAsset>();
    other->Points = {{0, "ZellRed"}, {1, "ZellRed"}};
    // The effect keeps the colours it looked up for theme 1, so the new asset shows no change yet.
    // Going back to theme 0 makes the index differ, the keys are read again and ZellRed appears.
    effect->SetDataAsset(other);
    ExpectVertex(Build().vertices[0], 0, 0, GradientColor::To8Bit(dark));
    themeManager->SetTheme(0);
    ExpectVertex(Build().vertices[0], 0, 0, GradientColor::To8Bit(ThemeColor("ZellRed")));

    // Destroys at once, so the subscription must be gone before the theme changes on the next
    // line.
    engine::DestroyImmediate(object);
    themeManager->SetTheme(1);  // the destroyed effect is no longer called
}

TEST_F(GradientTest, ManuallyInitialisedThemedEffectsWaitForTheirOwnerAndStillResolveLazily) {
    auto asset = std::make_shared<ZellThemesRadialGradientAsset>();
    asset->PointsCount = 4;
    asset->Points = {{0, "ZellRed"}, {1, "ZellBlue"}};
    auto* effect = object->AddComponent<ZellThemedRadialGradientMeshEffect>(asset, true);
    EXPECT_FALSE(effect->IsSubscribed());
    EXPECT_FALSE(effect->IsInitialized());
    // The build itself resolves the keys, so an effect whose owner has not initialised it still
    // draws its theme colours and counts as initialised afterwards.
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 5u);
    ExpectVertex(mesh.vertices[0], 100, 50, GradientColor::To8Bit(ThemeColor("ZellRed")));
    ExpectVertex(mesh.vertices[1], 200, 50, GradientColor::To8Bit(ThemeColor("ZellBlue")));
    EXPECT_TRUE(effect->IsInitialized());
}

TEST_F(GradientTest, ThemedStopsOutsideARunningLoopLeaveTheGraphicAlone) {
    // With the loop marked as not running, the keys are not resolved: Points gives no value and
    // the mesh keeps the image's green.
    engine::Engine::SetRunning(false);
    auto asset = std::make_shared<ZellThemedGradientAsset>();
    asset->Points = {{0, "ZellRed"}, {1, "ZellBlue"}};
    object->AddComponent<ZellThemedGradientMeshEffect>(asset, false);
    auto* linear = engine::GameObject::Create("Linear");
    auto data = std::make_shared<ZellThemedLinearGradientDataAsset>();
    data->Data.SetThemePoints({{0, "ZellRed"}, {1, "ZellBlue"}});
    EXPECT_FALSE(data->Data.Points().has_value());
    image->SetColor(kGreen);
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ExpectVertex(mesh.vertices[0], 0, 0, kGreen);
    engine::DestroyImmediate(linear);
}

// ---- angled multi-stop gradient ------------------------------------------------------------------

class LinearGradientTest : public GradientTest {
protected:
    ZellLinearGradient* Add(float angle, std::vector<ZellGradientPoint> points) {
        auto* gradient = object->AddComponent<ZellLinearGradient>();
        gradient->Data.SetAngle(angle);
        gradient->Data.SetPoints(std::move(points));
        return gradient;
    }
};

TEST_F(LinearGradientTest, AQuadAtAngleZeroIsNotCutAndRunsFromBottomToTop) {
    Add(0, {{0, kRed}, {1, kBlue}});
    const engine::Mesh mesh = Build();
    // The effect gives each triangle three vertices of its own, so two triangles make six,
    // numbered in order. With shared vertices, one triangle could not be cut without touching its
    // neighbour.
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // The image's triangles (bl, tl, tr) and (bl, tr, br) as a plain stream.
    ExpectVertex(mesh.vertices[0], 0, 0, kRed);
    ExpectVertex(mesh.vertices[1], 0, 100, kBlue);
    ExpectVertex(mesh.vertices[2], 200, 100, kBlue);
    ExpectVertex(mesh.vertices[5], 200, 0, kRed);
}

TEST_F(LinearGradientTest, AMiddleStopCutsBothTrianglesAlongItsLine) {
    Add(0, {{0, kRed}, {0.5f, kGreen}, {1, kBlue}});
    const engine::Mesh mesh = Build();
    // Each triangle is crossed on two edges and becomes four.
    ASSERT_EQ(mesh.vertices.size(), 8u * 3);
    const engine::Color green = kGreen;
    // First triangle (bl, tl, tr): cut at (0, 50) on its left edge, then at (100, 50) on the diagonal.
    ExpectVertex(mesh.vertices[0], 0, 0, kRed);
    ExpectVertex(mesh.vertices[1], 0, 50, green);
    ExpectVertex(mesh.vertices[2], 200, 100, kBlue);
    ExpectVertex(mesh.vertices[3], 0, 50, green);
    ExpectVertex(mesh.vertices[4], 0, 100, kBlue);
    ExpectVertex(mesh.vertices[5], 200, 100, kBlue);
    // The first cut left (bl, left cut, tr) and added the triangle above it. The second cut adds
    // the two halves of the one that was left, without removing it, so vertices 0 to 2 cover the
    // same ground as 6 to 11.
    ExpectVertex(mesh.vertices[6], 200, 100, kBlue);
    ExpectVertex(mesh.vertices[7], 100, 50, green);
    ExpectVertex(mesh.vertices[8], 0, 50, green);
    ExpectVertex(mesh.vertices[9], 100, 50, green);
    ExpectVertex(mesh.vertices[10], 0, 0, kRed);
    ExpectVertex(mesh.vertices[11], 0, 50, green);
    // Second triangle (bl, tr, br): cut on the diagonal, then on the right edge at (200, 50).
    ExpectVertex(mesh.vertices[12], 0, 0, kRed);
    ExpectVertex(mesh.vertices[13], 100, 50, green);
    ExpectVertex(mesh.vertices[14], 200, 0, kRed);
    ExpectVertex(mesh.vertices[19], 200, 50, green);
    for (const engine::Vertex& v : mesh.vertices) {
        // Vertices lie at y = 0, 50 or 100, so the limits 25 and 75 sort them despite rounding.
        const engine::Color expected = v.position.y < 25 ? kRed : v.position.y < 75 ? green : kBlue;
        EXPECT_TRUE(SameColor(v.color, expected)) << v.position.x << "," << v.position.y;
    }
    // The cut vertex on the left edge is halfway along the texture too.
    EXPECT_NEAR(mesh.vertices[1].uv.y, 0.5f, 1e-5f);
}

TEST(LinearGradientSlopeTest, AnglesNearTheAxesMoveByAFifthOfADegree) {
    auto tanDeg = [](float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 180.0f); };
    // The slope is a tangent, which has no finite value at 90 degrees. Moving 90 to 90.2 gives
    // about -286, and 89.9 to 89.7 about 191; this change of sign turns the direction round. 180
    // and 180.1 are not moved, but 179.9 is.
    struct Case {
        float angle, used;
    } cases[] = {{0, 0},        {45, 45},         {90, 90.2f},      {89.9f, 89.7f}, {-90, -90.2f},
                 {270, 270.2f}, {180.1f, 180.1f}, {179.9f, 179.7f}, {180, 180},     {-45, -45}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ZellLinearGradientBase::CalculateK(c.angle), tanDeg(c.used)) << c.angle;
}

TEST_F(LinearGradientTest, AnglesSetTheDirection) {
    // Colour at each corner: bl, tl, tr, br, from the stream of two triangles.
    struct Case {
        float angle;
        engine::Color bl, tl, tr, br;
    } cases[] = {
        {90, kRed, kRed, kBlue, kBlue},     // 90.2: left to right
        {89.9f, kBlue, kBlue, kRed, kRed},  // 89.7: right to left
    };
    // Colour follows y minus slope times x, and the first stop takes the smallest value. At 90 the
    // slope of about -286 puts that at the left; at 89.9 the slope of about 191 puts it at the
    // right.
    auto* gradient = Add(0, {{0, kRed}, {1, kBlue}});
    for (const Case& c : cases) {
        gradient->Data.SetAngle(c.angle);
        const engine::Mesh mesh = Build();
        for (const engine::Vertex& v : mesh.vertices) {
            if (v.position.x == 0 && (v.position.y == 0 || v.position.y == 100)) {
                // The colour lines lean a little, so corners do not lie exactly on a stop: at 90
                // the top left is about 0.002 of the way along, which the tolerance of 0.01
                // covers.
                EXPECT_TRUE(SameColor(v.color, v.position.y == 0 ? c.bl : c.tl, 0.01f)) << c.angle;
            }
            if (v.position.x == 200 && (v.position.y == 0 || v.position.y == 100)) {
                EXPECT_TRUE(SameColor(v.color, v.position.y == 0 ? c.br : c.tr, 0.01f)) << c.angle;
            }
        }
    }
    // 45: from the bottom-right corner (first stop) to the top-left (last).
    Resize(100, 100);
    // On a square a slope of 1 makes y - x run from -100 at the bottom right to 100 at the top
    // left.
    gradient->Data.SetAngle(45);
    for (const engine::Vertex& v : Build().vertices) {
        if (v.position.x == 100 && v.position.y == 0) { EXPECT_TRUE(SameColor(v.color, kRed)); }
        if (v.position.x == 0 && v.position.y == 100) { EXPECT_TRUE(SameColor(v.color, kBlue)); }
    }
}

TEST_F(LinearGradientTest, AStopOutsideTheRectCutsNothingButStillShadesTheBand) {
    // The first stop's line lies at y = -50, below the rect, so the bottom edge is 50 / 150 = 1/3
    // of the way to the line at y = 100.
    Add(0, {{-0.5f, kRed}, {1, kBlue}});
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The bottom edge lies a third of the way from the first stop's line to the second's.
    const engine::Color third = GradientColor::To8Bit({2 / 3.0f, 0, 1 / 3.0f, 1});
    ExpectVertex(mesh.vertices[0], 0, 0, third);
    ExpectVertex(mesh.vertices[1], 0, 100, kBlue);
}

TEST_F(LinearGradientTest, ASlicedSpriteKeepsItsOutlineAndEveryBandBoundaryLiesOnVertices) {
    image->SetSprite(engine::SpriteFactory::RoundedRect(40, 40, 16, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    engine::Mesh plain = Build();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vertex& v : plain.vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    Add(30, {{0, kRed}, {0.3f, kGreen}, {0.7f, kBlue}, {1, kRed}});
    const engine::Mesh mesh = Build();
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    EXPECT_GT(mesh.vertices.size(), plain.indices.size());
    // The cut triangles cover the same area as the sprite's nine patches, inside the same outline.
    auto area = [](const engine::Mesh& m, bool stream) {
        // Half the cross product is a triangle's area, and the absolute value makes the winding
        // irrelevant. A stream reads vertices in sequence, the plain mesh goes through its
        // indices.
        double total = 0;
        const std::size_t n = stream ? m.vertices.size() : m.indices.size();
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            auto at = [&](std::size_t j) { return m.vertices[stream ? j : m.indices[j]].position; };
            const engine::Vector2 a = at(i), b = at(i + 1), c = at(i + 2);
            total += static_cast<double>(std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2);
        }
        return total;
    };
    // The earlier far triangle of a doubly cut triangle stays under the two that cover it, so the
    // stream's area is at least the outline's.
    EXPECT_GE(area(mesh, true), area(plain, false) - 1e-2);
    // The value y - k * x is constant along a line of slope k, so it tells how far across the
    // bands a vertex lies. Its smallest and largest values over the mesh stand for positions 0 and
    // 1, and a stop at 0.3 lies 30 percent of the way between them.
    const float k = ZellLinearGradientBase::CalculateK(30);
    float bMin = 1e9f, bMax = -1e9f;
    for (const engine::Vertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, minX - 1e-3f);
        EXPECT_LE(v.position.x, maxX + 1e-3f);
        EXPECT_GE(v.position.y, minY - 1e-3f);
        EXPECT_LE(v.position.y, maxY + 1e-3f);
        bMin = std::min(bMin, v.position.y - k * v.position.x);
        bMax = std::max(bMax, v.position.y - k * v.position.x);
    }
    // Both inner stops' lines pass through vertices that carry exactly their colours.
    for (auto [position, color] : {std::pair{0.3f, kGreen}, std::pair{0.7f, kBlue}}) {
        const float line = bMin + (bMax - bMin) * position;
        int onLine = 0;
        for (const engine::Vertex& v : mesh.vertices)
            if (std::abs(v.position.y - k * v.position.x - line) < 0.01f) {
                ++onLine;
                EXPECT_TRUE(SameColor(v.color, color, 1.5f / 255));
            }
        // A line through the shape enters and leaves it, so a cut yields at least two vertices on
        // it.
        EXPECT_GE(onLine, 2) << position;
    }
}

TEST_F(LinearGradientTest, NoDataOrTooFewStopsLeaveTheGeometry) {
    image->SetColor(kGreen);
    auto* gradient = Add(0, {{0, kRed}});
    EXPECT_EQ(Build().vertices.size(), 4u);
    auto* assetBased = object->AddComponent<ZellLinearGradientAssetBased>();
    // Both components sit on one object; with the first switched off, only the one without data is
    // tested here.
    gradient->SetEnabled(false);
    EXPECT_EQ(Build().vertices.size(), 4u);
    auto asset = std::make_shared<ZellLinearGradientDataAsset>();
    asset->Data.SetPoints({{0, kRed}, {1, kBlue}});
    // Clears the dirty flag, so the request seen next can only come from SetDataAsset.
    Build();
    assetBased->SetDataAsset(asset);
    EXPECT_TRUE(image->verticesDirty());
    EXPECT_EQ(Build().vertices.size(), 6u);
}

TEST_F(LinearGradientTest, ThemedStopsAreLookedUpOnEveryRebuildAndTheThemeAsksForOne) {
    auto asset = std::make_shared<ZellThemedLinearGradientDataAsset>();
    asset->Data.SetThemePoints({{0, "ZellRed"}, {0.5f, "unknown_key"}, {1, "ZellBlue"}});
    auto* gradient = object->AddComponent<ZellThemedLinearGradientAssetBased>(asset, false);
    EXPECT_TRUE(gradient->IsSubscribed());
    EXPECT_EQ(gradient->ThemeIndex(), 0);
    engine::Mesh mesh = Build();
    // The unknown key is a stop at 0 in transparent black, so the bottom takes the first stop
    // found at or above it in list order.
    ExpectVertex(mesh.vertices[0], 0, 0, GradientColor::To8Bit(ThemeColor("ZellRed")));
    ExpectVertex(mesh.vertices[1], 0, 100, GradientColor::To8Bit(ThemeColor("ZellBlue")));
    themeManager->SetTheme(1);
    EXPECT_EQ(gradient->ThemeIndex(), 1);
    EXPECT_TRUE(image->verticesDirty());
    ExpectVertex(Build().vertices[1], 0, 100, GradientColor::To8Bit(ThemeColor("ZellBlue")));

    // The index stays at -1 until UpdateData is called by hand, which then takes the current
    // theme, 1.
    auto* manual = engine::GameObject::Create("Manual")->AddComponent<ZellThemedLinearGradientAssetBased>(asset, true);
    EXPECT_FALSE(manual->IsSubscribed());
    EXPECT_EQ(manual->ThemeIndex(), -1);
    manual->UpdateData();
    EXPECT_EQ(manual->ThemeIndex(), 1);
}

}  // namespace
}  // namespace uielements::testing
