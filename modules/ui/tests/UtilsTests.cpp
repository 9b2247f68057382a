/*
 * Builds small element trees under a UI fixture, drives the layout and rendering helpers on them,
 * and checks the resulting positions, meshes and textures. The expected numbers follow from the
 * sizes and anchors set in each test, so changing a setup value means recomputing the checks after
 * it. Step lets pending updates run, while checks made without a Step show what a setter or call
 * does at once.
 */
#include <gmock/gmock.h>

#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "modules/ui/Utils/CenterRectTransform.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/ui/Utils/PercentOfParentHeight.hpp"
#include "modules/ui/Utils/RawImageUtils.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

// Leaves anchors and pivot at their defaults, so a test that depends on them sets them itself
// afterwards.
engine::RectTransform* UtilsElement(const std::string& name, engine::GameObject* parent, engine::Vector2 size) {
    auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

class LayoutUtilsTest : public WindowsFixture {};

TEST_F(LayoutUtilsTest, PercentOfParentHeightSitsAboveTheBottomBarAndFollowsTheTurn) {
    engine::Screen::SetResolution(1080, 2340);
    // The area starts 34 above the bottom and ends at 2306, which leaves 34 of the 2340 free at
    // each end.
    safeArea->area = {0, 34, 1080, 2306 - 34};
    // Under the manager, so the orientation reaches it.
    auto* parent = UtilsElement("Parent", root, {1080, 1000});
    // With both anchors on one point the parent's height is its size delta, so it stays 1000 when
    // the resolution changes.
    parent->SetAnchorMin({0.5f, 0.5f});
    parent->SetAnchorMax({0.5f, 0.5f});
    auto* rect = UtilsElement("Marker", parent->gameObject(), {100, 100});
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});

    auto* full = UtilsElement("Full", nullptr, {1080, 2340});
    auto* bar = UtilsElement("Bottom", full->gameObject(), {0, 0});
    auto* borders = full->gameObject()->AddComponent<SafeAreaBorders>();
    // Automatic applying is off so that the bar stays at height 0 until ApplyForce; the first
    // expectation depends on that.
    borders->SetAutoApply(false);
    borders->SetBars(nullptr, bar, nullptr, nullptr);
    borders->SetFullScreen(full);

    auto* percent = rect->gameObject()->AddComponent<PercentOfParentHeight>();
    percent->SetSafeArea(borders);
    percent->SetPercent(50);
    // 50 percent of 1000 is 500, plus a bar height of 0.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 500) << "the bar is not measured yet";
    borders->ApplyForce();
    EXPECT_FLOAT_EQ(bar->rect().height, 34);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 534) << "recalculated when the safe area applied";

    percent->SetPercentOnLandscape(20);
    percent->SetChangeOnLandscape(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 534) << "still portrait";
    engine::Screen::SetResolution(2340, 1080);
    // The bottom inset stays 34 after the turn, so only the percentage changes the result.
    safeArea->area = {0, 34, 2340, 1046};
    Step();
    ASSERT_EQ(manager->Orientation(), ZellScreenOrientation::Landscape);
    // 20 percent of 1000 is 200, plus the bar's 34.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 234);

    // Clearing the switch recalculates without a Step: the screen is still landscape, yet the 50
    // percent applies again, 500 + 34.
    percent->SetChangeOnLandscape(false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 534);
    // The marker goes before the turn back to portrait, so the last Step reports a turn that it
    // must no longer receive.
    engine::DestroyImmediate(rect->gameObject());
    engine::Screen::SetResolution(1080, 2340);
    Step();  // the destroyed marker heard nothing
}

TEST_F(LayoutUtilsTest, CenterRectTransformCentresBetweenItsBordersWhenTheyMove) {
    auto* parent = UtilsElement("Parent", nullptr, {1000, 1000});
    auto* top = UtilsElement("Top", parent->gameObject(), {1000, 100});
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    auto* bottom = UtilsElement("Bottom", parent->gameObject(), {1000, 200});
    bottom->SetAnchorMin({0, 0});
    bottom->SetAnchorMax({1, 0});
    bottom->SetPivot({0.5f, 0});
    auto* rect = UtilsElement("Centre", parent->gameObject(), {100, 100});
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    auto* centre = rect->gameObject()->AddComponent<CenterRectTransform>();
    // The centre is the midpoint of the two border lines, (1000 + 200) / 2 = 600.
    centre->SetBorders(top, bottom);
    Step();
    // Top line: 0 + 1000 - 100 * (1 - 1) = 1000; bottom line: 0 + 0 + 200 * (1 - 0) = 200.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 600);

    bottom->SetAnchoredPosition({0, 0.005f});
    // Resetting the position to 0 makes a recalculation visible, since one would move it back to
    // about 600.
    rect->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0) << "a move under 0.01 is ignored";
    bottom->SetAnchoredPosition({0, 100});
    Step();
    // The bottom line is now 100 + 200 = 300, so the midpoint is (1000 + 300) / 2 = 650.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 650);
}

TEST_F(LayoutUtilsTest, EmptyGraphicDrawsNothingAndStillTakesTouches) {
    auto* object = engine::GameObject::Create("Hit", root);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    auto* graphic = object->AddComponent<EmptyGraphic>();
    Step();
    engine::Mesh mesh;
    graphic->BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    // The hit succeeds although the mesh has no vertices, so touch does not depend on drawn
    // geometry.
    EXPECT_TRUE(graphic->Raycast({540, 960}, nullptr));
}

TEST_F(LayoutUtilsTest, RawImageUtilsFilmsAtTheScaledSizeAndRefusesTinyOrUnscaledTextures) {
    auto* display = engine::GameObject::Create("Display", root);
    display->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
    auto* raw = display->AddComponent<engine::RawImage>();
    auto* cameraRoot = engine::GameObject::Create("CameraRoot");
    auto* camera = cameraRoot->AddComponent<engine::Camera>();
    // Alpha starts at 1 so that the later check for 0 shows that Initialize cleared it.
    camera->SetBackgroundColor(engine::Color{1, 0, 0, 1});
    // The component sits on root, which stays active while the display and the camera root are
    // switched off.
    auto* utils = root->AddComponent<RawImageUtils>();
    utils->_rawImage = raw;
    utils->_targetCamera = camera;
    utils->_targetCameraRoot = cameraRoot;
    struct Case {
        float factor;
        engine::Vector2 size;
        int width;  // 0: refused
    };
    // The width is the display width times the factor: 100 * 0.1 = 10 and 100 * 2 = 200. A factor
    // of 0.04 would give 4 by 2 and is refused, as is a height of 3.9 at full scale.
    const Case cases[] = {{0, {100, 50}, 0},     {-1, {100, 50}, 0},  {0.04f, {100, 50}, 0},
                          {0.1f, {100, 50}, 10}, {2, {100, 50}, 200}, {1, {100, 3.9f}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // Without this reset a refused case would still find the texture of an earlier accepted
        // one.
        camera->SetTargetTexture(nullptr);
        display->GetComponent<engine::RectTransform>()->SetSizeDelta(c.size);
        utils->_textureScaleFactor = c.factor;
        EXPECT_EQ(utils->Initialize(), c.width > 0);
        if (c.width == 0) {
            EXPECT_EQ(camera->targetTexture(), nullptr);
            continue;
        }
        const auto texture = camera->targetTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(raw->texture(), texture);
        EXPECT_FLOAT_EQ(camera->backgroundColor().a, 0);
        EXPECT_TRUE(utils->Initialize());
        EXPECT_EQ(camera->targetTexture(), texture) << "same size: kept";
    }
    // A timed render shows both and hides them again; a refused one shows nothing.
    utils->_textureScaleFactor = 1;
    display->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
    // Both objects start hidden, so finding them active afterwards proves that the call showed
    // them.
    display->SetActive(false);
    cameraRoot->SetActive(false);
    utils->RenderForSeconds(0.5f, false);
    EXPECT_TRUE(display->activeSelf());
    EXPECT_TRUE(cameraRoot->activeSelf());
    // No Step has run yet, so the frame was rendered inside the call. The pixel is the red
    // background with its alpha cleared.
    EXPECT_EQ(camera->targetTexture()->GetPixel(3, 3), (engine::Color{1, 0, 0, 0}));
    // The steps have to outlast the half second asked for above.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FALSE(display->activeSelf());
    EXPECT_FALSE(cameraRoot->activeSelf());
    utils->_textureScaleFactor = 0;
    utils->RenderOneFrame();
    EXPECT_FALSE(display->activeSelf());
}

}  // namespace
}  // namespace ui::testing
