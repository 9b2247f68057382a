/*
 * Exercises the tutorial blackout, an overlay with shaped holes. Shapes live in a table of 64
 * slots, are uploaded into a small float texture and fade in and out as engine frames pass.
 * MakeWrapper builds the overlay on the fixture's material, Wait runs the frames, and the tests
 * read the results from the material, the uploaded pixels and the slots. The last test enters
 * through the controller, which turns layout rectangles into those shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/FloatTexture.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace {

using engine::HoleOverlay;
using game::BlackoutMaterialWrapper;
using game::ShapeInfo;
using game::ShapeType;

class BlackoutTest : public ::testing::Test {
protected:
    // Clear comes last, so that events sent while analytics starts do not count in the test that
    // expects exactly one.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
    }
    // The device info is global. One test replaces it with a device lacking float textures, which
    // would carry over into later tests if it were not reset here.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::GraphicsDeviceInfo::SetCurrent({});
    }

    // The overlay wakes once complete, as a template instance does.
    BlackoutMaterialWrapper* MakeWrapper(bool withMaterial = true) {
        engine::GameObject* root = engine::GameObject::Create("Blackout");
        // The root stays inactive until _image is set below. The wrapper initializes when it
        // wakes, and waking during AddComponent would find no image.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        auto* image = root->AddComponent<HoleOverlay>();
        if (withMaterial) image->SetMaterial(material);
        auto* wrapper = root->AddComponent<BlackoutMaterialWrapper>();
        wrapper->_image = engine::MakeRef(image);
        root->SetActive(true);
        return wrapper;
    }

    // Runs whole frames of 1/60 s until the time is reached, so Wait(0.35f) is about 21 frames.
    // That is just past a 0.3 s fade, while Wait(0.1f) stops well inside one.
    static void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) engine::Engine::Frame(1.0f / 60.0f);
    }

    // Only x varies, so a slot can be recognised by its position. The rest is a 30 by 40 rectangle
    // at y 20 with radius 5 and smoothness 1.
    static ShapeInfo Shape(float x) { return {{x, 20}, {30, 40}, 5, 1, ShapeType::Rect}; }

    // Wrappers built in the same test write to this one material.
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Blackout");
};

TEST_F(BlackoutTest, SlotsAreWrittenAsTwoTexelsAndFadeIn) {
    BlackoutMaterialWrapper* wrapper = MakeWrapper();
    ASSERT_TRUE(wrapper->IsInitialized());
    const auto& texture = material->GetTexture(HoleOverlay::kDataTexture);
    ASSERT_TRUE(texture);
    // One column per slot. Row 0 holds position and size; row 1 holds corner radius, smoothness,
    // shape type and opacity. Point filtering keeps a read from blending neighbouring slots.
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 0);

    EXPECT_EQ(wrapper->AddShape(Shape(10)), 0);
    EXPECT_EQ(wrapper->AddShape({{50, 60}, {20, 20}, 0, 2, ShapeType::Circle}), 1);
    EXPECT_EQ(material->GetInt(HoleOverlay::kShapeCount), 2);
    EXPECT_EQ(texture->UploadedPixel(1, 0), (engine::Vector4{50, 60, 20, 20}));
    // The circle's second texel reads as radius 0, smoothness 2, type 1 and opacity 0. Only the
    // last value changes during the fade and is 1 after the wait below.
    EXPECT_EQ(texture->UploadedPixel(1, 1), (engine::Vector4{0, 2, 1, 0})) << "opacity starts at 0";

    Wait(0.35f);
    EXPECT_EQ(texture->UploadedPixel(0, 0), (engine::Vector4{10, 20, 30, 40}));
    EXPECT_EQ(texture->UploadedPixel(0, 1), (engine::Vector4{5, 1, 0, 1}));
    EXPECT_EQ(texture->UploadedPixel(1, 1).w, 1);
}

TEST_F(BlackoutTest, AFreedSlotIsReusedOnlyAfterItsFadeOutAndOnlyOnce) {
    BlackoutMaterialWrapper* wrapper = MakeWrapper();
    // Slot i gets x = i and the indices come out in order, which fills the table from 0 to 63.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(wrapper->AddShape(Shape(static_cast<float>(i))), i);
    EXPECT_EQ(wrapper->AddShape(Shape(99)), -1) << "the table is full";

    wrapper->RemoveShape(7);
    wrapper->RemoveShape(7);  // a second removal while fading out is ignored
    wrapper->RemoveShape(-1);
    wrapper->RemoveShape(64);
    Wait(0.1f);
    EXPECT_EQ(wrapper->AddShape(Shape(99)), -1) << "still fading out";
    Wait(0.3f);
    EXPECT_EQ(wrapper->Slot(7).Size, (engine::Vector4{})) << "a freed slot is cleared";
    // Slot 7 is free while 8 to 63 are still in use. The count therefore covers the highest slot
    // ever used and does not drop to 63.
    EXPECT_EQ(material->GetInt(HoleOverlay::kShapeCount), 64) << "freed slots still count";
    wrapper->RemoveShape(7);  // already free: ignored

    // Slot 3 is freed after slot 7, so the reuse order must be 7, then 3: first freed, first
    // reused, not lowest index first. The -1 after them shows that the repeated removals of 7
    // queued it only once.
    wrapper->RemoveShape(3);
    Wait(0.4f);
    EXPECT_EQ(wrapper->AddShape(Shape(99)), 7) << "the oldest freed index first";
    EXPECT_EQ(wrapper->AddShape(Shape(98)), 3);
    EXPECT_EQ(wrapper->AddShape(Shape(97)), -1) << "no index was queued twice";
    EXPECT_EQ(wrapper->Slot(7).Position.x, 99);
}

TEST_F(BlackoutTest, ShowAndHideFadeTheOverlayAndAShowOutlivesAnEarlierHide) {
    BlackoutMaterialWrapper* wrapper = MakeWrapper();
    wrapper->Show(0.3f);
    Wait(0.35f);
    EXPECT_FLOAT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 1);
    wrapper->Hide(0.3f);
    Wait(0.35f);
    EXPECT_FLOAT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 0);
    // A finished Hide deactivates the object, so the Show that follows has to activate it again
    // before it can fade.
    EXPECT_FALSE(wrapper->gameObject()->activeSelf());

    wrapper->Show(0.3f);
    Wait(0.35f);
    wrapper->Hide(0.3f);
    // Stops about a third of the way into the hide. The new Show must cancel the deactivation
    // still due 0.2 s later, and the 0.5 s wait runs past both that moment and the end of the new
    // fade.
    Wait(0.1f);
    wrapper->Show(0.3f);
    Wait(0.5f);
    EXPECT_TRUE(wrapper->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 1);
}

TEST_F(BlackoutTest, WithoutAMaterialOrAFloatTextureNothingIsDrawnAndTheFailureIsReportedOnce) {
    BlackoutMaterialWrapper* bare = MakeWrapper(false);
    EXPECT_FALSE(bare->IsInitialized());
    EXPECT_EQ(bare->AddShape(Shape(1)), -1);
    EXPECT_TRUE(engine::android::DesktopAnalyticsHost::Events().empty()) << "no material is not a failure";

    engine::GraphicsDeviceInfo weak;
    weak.deviceType = "OpenGLES2";
    weak.deviceVersion = "OpenGL ES 2.0";
    weak.supportsFloatTextures = false;
    // Has to be set before MakeWrapper, because float texture support matters while the wrapper
    // wakes.
    engine::GraphicsDeviceInfo::SetCurrent(weak);
    BlackoutMaterialWrapper* failed = MakeWrapper();
    EXPECT_FALSE(failed->IsInitialized());
    EXPECT_EQ(failed->AddShape(Shape(1)), -1);
    // Calls on a wrapper that failed to initialize must be harmless: no crash, no opacity change
    // and no further report.
    failed->RemoveShape(0);
    failed->Show(0.3f);
    Wait(0.4f);
    EXPECT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 0);

    const auto events = engine::android::DesktopAnalyticsHost::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "game_handled_exception");
    EXPECT_NE(events[0].json.find("BlackoutMaterialWrapper"), std::string::npos) << events[0].json;
    // The message contains line breaks, which JSON stores as a backslash and an n, so the expected
    // text needs the doubled backslash.
    EXPECT_NE(events[0].json.find("Graphics Type: OpenGLES2, \\nGraphics Version: OpenGL ES 2.0, \\n"),
              std::string::npos)
        << events[0].json;
}

// Layout rectangles (top-left corner, y upward, in the safe area) become centred screen shapes;
// radius and smoothness pass through unchanged.
TEST_F(BlackoutTest, TheControllerPlacesLayoutRectanglesOnScreen) {
    BlackoutMaterialWrapper* wrapper = MakeWrapper();
    engine::GameObject* safe = engine::GameObject::Create("SafeArea");
    auto* area = safe->AddComponent<engine::RectTransform>();
    // With anchors and pivot at the bottom-left, the anchored position is the area's own corner,
    // which keeps the expected numbers below simple.
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({0, 0});
    area->SetPivot({0, 0});
    area->SetSizeDelta({540, 860});
    area->SetAnchoredPosition({0, 100});
    area->SetLocalScale({2, 2, 1});  // a canvas scale of 2: layout units are two pixels
    auto* controller = engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialBlackoutController>();
    controller->_materialWrapper = engine::MakeRef(wrapper);
    controller->Init(area, nullptr);

    EXPECT_EQ(controller->AddShape({{50, 300, 100, 40}, ShapeType::Circle, 25, 1}), 0);
    const game::MaterialShapeData& slot = wrapper->Slot(0);
    // In x, the left edge 50 plus half the width of 100 is 100 layout units, or 200 pixels at
    // scale 2. The size doubles likewise, from 100 by 40 to 200 by 80.
    EXPECT_EQ(slot.Position, (engine::Vector4{200, 660, 0, 0})) << "top edge at 100 + 600, centre 40 px lower";
    EXPECT_EQ(slot.Size, (engine::Vector4{200, 80, 0, 0}));
    EXPECT_EQ(slot.CornerRadius, 25);
    EXPECT_EQ(slot.Smoothness, 1);
    EXPECT_EQ(slot.ShapeType, 1);

    controller->ShowBlackout();
    Wait(0.35f);
    EXPECT_FLOAT_EQ(material->GetFloat(HoleOverlay::kGeneralOpacity), 1);
    EXPECT_FALSE(controller->HideBlackout()) << "the fade is the overlay's own";
    controller->RemoveShape(0);
    Wait(0.35f);
    // The slot's fade-out ran while the overlay was hiding, and the slot must still have been
    // released. The new shape gets index 0 again rather than the unused index 1.
    EXPECT_EQ(wrapper->AddShape(Shape(1)), 0);
}

}  // namespace
