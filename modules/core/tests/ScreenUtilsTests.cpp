#include "modules/core/Screen/ScreenUtils.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/SafeAreaAnchors.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using engine::Rect;
using engine::Screen;
using engine::android::DesktopCorePlugin;

// A phone whose safe area is 42 pixels up from the bottom and 72 short of the top.
class ScreenUtilsTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetDpi(420);
        DesktopCorePlugin::SetStatusBarHeight(72);
    }
};

TEST_F(ScreenUtilsTest, ShapeQueriesFollowTheCurrentScreen) {
    EXPECT_FALSE(ScreenUtils::IsLandscape());
    EXPECT_EQ(ScreenUtils::MinDimension(), 1080);
    EXPECT_EQ(ScreenUtils::MaxDimension(), 1920);
    Screen::SetResolution(2400, 1080);
    EXPECT_TRUE(ScreenUtils::IsLandscape());
    EXPECT_EQ(ScreenUtils::MinDimension(), 1080);
    EXPECT_EQ(ScreenUtils::MaxDimension(), 2400);
    Screen::SetResolution(1000, 1000);
    EXPECT_FALSE(ScreenUtils::IsLandscape()) << "a square screen is not landscape";
}

TEST_F(ScreenUtilsTest, ScaledSafeAreaIsTheSafeAreaInTheRectanglesCoordinates) {
    const Rect safe{0, 42, 1080, 1806};
    ASSERT_EQ(ScreenUtils::SafeArea(), safe);

    const Rect half{500, 500, 540, 960};  // its position plays no part
    EXPECT_EQ(ScreenUtils::ScaledSafeArea(half), (Rect{0, 21, 540, 903}));
    EXPECT_EQ(ScreenUtils::SmallestSafeArea(half), (Rect{0, 21, 540, 903}));

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* rt = canvas->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({2160, 3840});
    EXPECT_EQ(ScreenUtils::ScaledSafeArea(*rt), (Rect{0, 84, 2160, 3612}));

    DesktopCorePlugin::SetKeyboardHeight(600);
    EXPECT_EQ(ScreenUtils::ScaledSafeAreaWithoutKeyboard(half), (Rect{0, 300, 540, (1920 - 72 - 600) / 2.0f}));
    EXPECT_EQ(ScreenUtils::ScaledSafeAreaWithoutKeyboard(*rt), (Rect{0, 1200, 2160, (1920 - 72 - 600) * 2.0f}));
}

TEST_F(ScreenUtilsTest, ExpandModeScaleFitsTheLongerReferenceSide) {
    struct Case {
        engine::Vector2 reference;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f},            // the same shape: by width
        {{720, 1280}, 1.5f},             //
        {{1080, 2340}, 1920.0f / 2340},  // taller than the screen: by height
        {{1536, 2048}, 1080.0f / 1536},  // squarer: by width
        {{1920, 1080}, 1080.0f / 1920},  // a landscape reference compares by shape only
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenUtils::GetScaleForExpandMode(c.reference), c.scale)
            << c.reference.x << "x" << c.reference.y;
    EXPECT_THROW(ScreenUtils::GetScaleForExpandMode({0, 1920}), base::ArgumentException);
}

TEST_F(ScreenUtilsTest, ResetForTestsForgetsTheClassificationAndDetectors) {
    EXPECT_EQ(ScreenUtils::DeviceType(), TypeOfMobileDevice::Phone5);
    auto chain = ScreenUtils::SafeAreaDetector();
    int fired = 0;
    ScreenUtils::DeviceTypeChanged.Add([&](TypeOfMobileDevice) { ++fired; });

    ScreenUtils::ResetForTests();
    Screen::SetResolution(1536, 2048);
    EXPECT_EQ(ScreenUtils::DeviceType(), TypeOfMobileDevice::Tablet);
    EXPECT_NE(ScreenUtils::SafeAreaDetector(), chain);
    EXPECT_EQ(fired, 0) << "handlers are dropped too";
}

TEST_F(ScreenUtilsTest, SafeAreaAnchorsStretchTheirRectangleOverTheSafeBand) {
    engine::GameObject* panel = engine::GameObject::Create("SafePanel");
    auto* rt = panel->AddComponent<engine::RectTransform>();
    rt->SetAnchoredPosition({5, 5});
    rt->SetSizeDelta({300, 300});
    panel->AddComponent<SafeAreaAnchors>();
    Step();

    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0, 42.0f / 1920}));
    EXPECT_EQ(rt->anchorMax(), (engine::Vector2{1, (42.0f + 1806) / 1920}));
    EXPECT_EQ(ScreenUtils::OrientationChanged.Count(), 1u);
    EXPECT_NE(DesktopCorePlugin::OrientationHandler(), nullptr);

    engine::Destroy(panel);
    Step();
    EXPECT_EQ(ScreenUtils::OrientationChanged.Count(), 0u);
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr) << "the last handler gone, the plugin is let go";
}

TEST_F(ScreenUtilsTest, SafeAreaAnchorsWithoutARectTransformReportAnError) {
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    plain->AddComponent<SafeAreaAnchors>();
    Step();
    EXPECT_TRUE(Logged("SafeAreaAnchors needs a RectTransform"));
    EXPECT_EQ(ScreenUtils::OrientationChanged.Count(), 0u);
}

}  // namespace
}  // namespace core
