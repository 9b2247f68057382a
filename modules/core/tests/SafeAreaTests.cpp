#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/SafeAreaDetectorAndroid.hpp"
#include "modules/core/Screen/SafeAreaDetectorEngine.hpp"
#include "modules/core/Screen/SafeAreaDetectorIos.hpp"
#include "modules/core/Screen/SafeAreaMinSizeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using engine::Rect;
using engine::Screen;
using engine::android::DesktopCorePlugin;
using engine::android::JavaException;
using engine::android::JavaHosts;
using engine::android::kCoreEngineUtilsClass;

// A phone: 1080x1920 at 420 dpi (16 points are 42 pixels), a 72-pixel status bar.
class SafeAreaTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetDpi(420);
        DesktopCorePlugin::SetStatusBarHeight(72);
    }
};

TEST_F(SafeAreaTest, AndroidAreaLeavesTheStatusBarAndABottomBand) {
    SafeAreaDetectorAndroid detector(16, 60);
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 42, 1080, 1920 - 72 - 42}));

    DesktopCorePlugin::SetKeyboardHeight(700);
    EXPECT_EQ(detector.SafeAreaWithoutKeyboard(), (Rect{0, 700, 1080, 1920 - 72 - 700}));
}

TEST_F(SafeAreaTest, AndroidAreaRefreshesAfterTheIntervalOrWhenTheHeightChanges) {
    SafeAreaDetectorAndroid detector(16, 60);
    Step();
    detector.SafeArea(false);

    DesktopCorePlugin::SetStatusBarHeight(100);
    Screen::SetDpi(480);  // the bottom band is only asked for again with a new height
    Step(60);
    EXPECT_EQ(detector.SafeArea(false).height, 1920 - 72 - 42) << "60 frames are not more than the interval";
    Step();
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 42, 1080, 1920 - 100 - 42}));

    Screen::SetResolution(1080, 2000);
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 48, 1080, 2000 - 100 - 48})) << "a new height refreshes at once";
}

TEST_F(SafeAreaTest, PausedUpdatesKeepTheLastValuesUntilForced) {
    SafeAreaDetectorAndroid detector(16, 60);
    detector.SafeArea(false);
    detector.SetPauseSafeAreaUpdate(true);
    EXPECT_TRUE(detector.PauseSafeAreaUpdate());

    DesktopCorePlugin::SetStatusBarHeight(100);
    Screen::SetResolution(1080, 2000);
    Step(100);
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 42, 1080, 2000 - 72 - 42})) << "old insets on the current screen";
    DesktopCorePlugin::SetKeyboardHeight(500);
    EXPECT_EQ(detector.SafeAreaWithoutKeyboard(), (Rect{0, 500, 1080, 2000 - 100 - 500})) << "never paused";

    EXPECT_EQ(detector.SafeArea(true), (Rect{0, 42, 1080, 2000 - 100 - 42}));
    EXPECT_EQ(detector.SafeArea(false).height, 2000 - 100 - 42);
}

TEST_F(SafeAreaTest, AFailedRefreshRecordsNothingAndTheNextQueryAsksAgain) {
    SafeAreaDetectorAndroid detector(16, 60);
    detector.SafeArea(false);
    auto host = JavaHosts::Get(kCoreEngineUtilsClass);

    host->SetFailure("PointsToPixels", "plugin crashed");
    DesktopCorePlugin::SetStatusBarHeight(100);
    Screen::SetResolution(1080, 2000);
    EXPECT_THROW(detector.SafeArea(false), JavaException);

    host->ClearFailures();
    Screen::SetDpi(480);
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 48, 1080, 2000 - 100 - 48}))
        << "the height still counts as new, so the bottom band is asked for again";
}

TEST_F(SafeAreaTest, AMissingPluginRaisesTheBridgeError) {
    JavaHosts::Unregister(kCoreEngineUtilsClass);
    try {
        SafeAreaDetectorAndroid detector(16, 60);
        ADD_FAILURE() << "no error";
    } catch (const JavaException& e) { EXPECT_EQ(e.Message(), "class not found: com.quorvanta.core.CoreEngineUtils"); }
    EXPECT_THROW(ScreenUtils::SafeArea(), JavaException);

    // A plugin without the keyboard query fails at construction, naming the method.
    auto partial = std::make_shared<engine::android::JavaHost>(std::string(kCoreEngineUtilsClass));
    partial->DefineMethod("GetStatusBarHeight", [](auto) { return engine::android::JavaValue(0); });
    partial->DefineMethod("PointsToPixels", [](auto) { return engine::android::JavaValue(0); });
    JavaHosts::Register(std::string(kCoreEngineUtilsClass), partial);
    try {
        SafeAreaDetectorAndroid detector(16, 60);
        ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.Message(), "method not found: com.quorvanta.core.CoreEngineUtils.GetKeyboardHeight");
    }

    JavaHosts::Reset();
    DesktopCorePlugin::SetStatusBarHeight(72);
    EXPECT_EQ(ScreenUtils::SafeArea(), (Rect{0, 42, 1080, 1920 - 72 - 42})) << "the chain is made once it can be";
}

// Answers a scripted list of areas, the last one for ever.
class ScriptedDetector : public ISafeAreaDetector {
public:
    bool PauseSafeAreaUpdate() const override { return paused; }
    void SetPauseSafeAreaUpdate(bool pause) override { paused = pause; }
    Rect SafeArea(bool force) override {
        lastForce = force;
        Rect area = answers.front();
        if (answers.size() > 1) answers.pop_front();
        return area;
    }
    Rect SafeAreaWithoutKeyboard() override { return Rect{1, 2, 3, 4}; }

    std::deque<Rect> answers;
    bool paused = false;
    bool lastForce = false;
};

TEST_F(SafeAreaTest, MinSizeFilterKeepsTheLowestAreaThatMatchesTheScreenOrientation) {
    auto scripted = std::make_shared<ScriptedDetector>();
    SafeAreaMinSizeDetector filter(scripted);
    const Rect wrongWay{0, 0, 1920, 1000};  // a landscape answer on a portrait screen, mid-rotation

    scripted->answers = {wrongWay,
                         Rect{0, 40, 1080, 1800},
                         wrongWay,
                         Rect{0, 40, 1080, 1850},
                         Rect{0, 40, 1080, 1700},
                         Rect{0, 40, 1080, 1800}};
    EXPECT_EQ(filter.SafeArea(false), wrongWay) << "nothing stored yet: passed on, not stored";
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 40, 1080, 1800}));
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 40, 1080, 1800})) << "invalid: the stored one instead";
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 40, 1080, 1800})) << "higher: the stored one instead";
    EXPECT_EQ(filter.SafeArea(true), (Rect{0, 40, 1080, 1700})) << "lower and valid: stored";
    EXPECT_TRUE(scripted->lastForce);
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 40, 1080, 1700}));

    // Each screen size keeps its own; on a wider screen an area must be wider than high.
    Screen::SetResolution(1920, 1080);
    scripted->answers = {Rect{0, 0, 1000, 1000}, Rect{0, 0, 1920, 1000}, Rect{0, 40, 1080, 1800}};
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 0, 1000, 1000}));
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 0, 1920, 1000}));
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 0, 1920, 1000}));
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(filter.SafeArea(false), (Rect{0, 40, 1080, 1700}));
}

TEST_F(SafeAreaTest, MinSizeFilterPassesPauseAndKeyboardQueriesThrough) {
    auto scripted = std::make_shared<ScriptedDetector>();
    SafeAreaMinSizeDetector filter(scripted);
    filter.SetPauseSafeAreaUpdate(true);
    EXPECT_TRUE(scripted->paused);
    EXPECT_TRUE(filter.PauseSafeAreaUpdate());
    EXPECT_EQ(filter.SafeAreaWithoutKeyboard(), (Rect{1, 2, 3, 4}));
    EXPECT_THROW(SafeAreaMinSizeDetector(nullptr), base::ArgumentNullException);
}

TEST_F(SafeAreaTest, TheDefaultChainFiltersThePluginAndTheBottomBandReplacesIt) {
    auto chain = ScreenUtils::SafeAreaDetector();
    EXPECT_NE(std::dynamic_pointer_cast<SafeAreaMinSizeDetector>(chain), nullptr);
    EXPECT_EQ(ScreenUtils::SafeAreaDetector(), chain);
    EXPECT_EQ(ScreenUtils::SafeArea(), (Rect{0, 42, 1080, 1920 - 72 - 42}));

    ScreenUtils::SetAndroidBottomSafeArea(32);
    EXPECT_NE(std::dynamic_pointer_cast<SafeAreaDetectorAndroid>(ScreenUtils::SafeAreaDetector()), nullptr);
    EXPECT_EQ(ScreenUtils::SafeArea(), (Rect{0, 84, 1080, 1920 - 72 - 84}));

    ScreenUtils::SetSafeAreaDetector(std::make_shared<SafeAreaDetectorEngine>());
    Screen::SetSafeArea(Rect{0, 10, 1080, 1800});
    EXPECT_EQ(ScreenUtils::SafeArea(), (Rect{0, 10, 1080, 1800}));
    EXPECT_EQ(ScreenUtils::SafeAreaWithoutKeyboard(), (Rect{0, 10, 1080, 1800}));

    ScreenUtils::SetSafeAreaDetector(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SafeAreaMinSizeDetector>(ScreenUtils::SafeAreaDetector()), nullptr);
}

TEST_F(SafeAreaTest, IosAreaFollowsTheEngineAndGivesShortScreensATopBand) {
    struct Case {
        int width, height;
        Rect engineArea;
        Rect expected;
    };
    const Case cases[] = {
        {640, 1136, Rect{0, 0, 640, 1136}, Rect{0, 0, 640, 1136 - 32}},  // short, reported full
        {640, 1136, Rect{0, 0, 640, 1096}, Rect{0, 0, 640, 1096}},       // short, reported inset
        {1125, 2436, Rect{0, 102, 1125, 2202}, Rect{0, 102, 1125, 2202}},
        {1242, 2208, Rect{0, 0, 1242, 2208}, Rect{0, 0, 1242, 2208}},  // tall, reported full
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        Screen::SetSafeArea(c.engineArea);
        SafeAreaDetectorIos detector;
        EXPECT_EQ(detector.SafeArea(false), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(detector.SafeAreaWithoutKeyboard(), c.expected);
    }
}

TEST_F(SafeAreaTest, IosAreaIsCachedUntilTheWidthChangesOrTheIntervalPasses) {
    Screen::SetResolution(1125, 2436);
    Screen::SetSafeArea(Rect{0, 102, 1125, 2202});
    SafeAreaDetectorIos detector(10);
    Step();
    detector.SafeArea(false);

    Screen::SetSafeArea(Rect{0, 90, 1125, 2250});
    Step(10);
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 102, 1125, 2202}));
    Step();
    EXPECT_EQ(detector.SafeArea(false), (Rect{0, 90, 1125, 2250}));

    Screen::SetResolution(2436, 1125);
    Screen::SetSafeArea(Rect{132, 63, 2172, 1062});
    EXPECT_EQ(detector.SafeArea(false), (Rect{132, 63, 2172, 1062}));
}

}  // namespace
}  // namespace core
