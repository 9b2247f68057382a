/*
 * Checks how device turns travel from the Java plugin to the app, and how the orientation manager
 * decides which turns are allowed. A change is reported on a plugin thread, queued to the
 * main-thread dispatcher and passed to handlers once the screen height differs from the recorded
 * one, so tests set the resolution, simulate the report and then step frames. The manager tests
 * need no plugin reports: they change settings, device class and lockers, and then read the static
 * screen state. Screen, plugin and handler list are static and shared between the helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/CoreDeviceOrientationManager.hpp"
#include "modules/core/Screen/DeviceSettings.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/core/tests/ScreenUtilsTestFixture.hpp"

namespace core {
namespace {

using engine::Screen;
using engine::ScreenOrientation;
using engine::android::DesktopCorePlugin;
using engine::android::JavaException;
using engine::android::JavaHosts;

// A running app on a portrait phone whose dispatcher is up; orientation handlers record what
// they get and on which thread.
class OrientationTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetDpi(420);
        // The dispatcher appears at the end of the frame that loads the scene. The extra step
        // gives it a first frame of its own before a test begins.
        LoadFirstScene();
        Step();
    }

    // Adds a recording handler and returns its token. Tests that ignore the token leave the
    // handler subscribed. Once a call arrives on a wrong thread, onMainThread stays false for the
    // rest of the test.
    base::EventToken Record() {
        return ScreenUtils::OrientationChanged.Add([this](ScreenOrientation orientation) {
            received.push_back(orientation);
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
    }

    // The device turns and the engine resizes the screen before the plugin reports it.
    static void TurnAfterResize(int width, int height, int code) {
        Screen::SetResolution(width, height);
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_TRUE(DesktopCorePlugin::SimulateOrientationChange(code));
    }

    std::vector<ScreenOrientation> received;
    bool onMainThread = true;
    // Taken when the fixture is constructed, on the thread that also steps the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// The plugin subscription follows the number of handlers: going from none to one installs it,
// going back to none removes it, and changes in between leave it alone.
TEST_F(OrientationTest, TheFirstHandlerSubscribesToThePluginAndTheLastOneLeaves) {
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr);
    base::EventToken first = Record();
    auto handler = DesktopCorePlugin::OrientationHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->InterfaceName(), "com.quorvanta.core.IOrientationChangedHandler");

    base::EventToken second = Record();
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), handler) << "subscribed once";
    EXPECT_TRUE(ScreenUtils::OrientationChanged.Remove(first));
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), handler);
    // Removing a token twice reports false and must not count as a departure, or the plugin would
    // be dropped while the second handler still listens.
    EXPECT_FALSE(ScreenUtils::OrientationChanged.Remove(first));
    EXPECT_TRUE(ScreenUtils::OrientationChanged.Remove(second));
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr);

    {
        // A scoped connection counts like any other handler, and leaving the block unsubscribes
        // it.
        base::ScopedConnection connection = ScreenUtils::OrientationChanged.Connect([](ScreenOrientation) {});
        EXPECT_NE(DesktopCorePlugin::OrientationHandler(), nullptr);
    }
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr);
}

TEST_F(OrientationTest, AChangeFromThePluginsThreadReachesHandlersOnTheMainThread) {
    Record();
    TurnAfterResize(1920, 1080, 3);
    EXPECT_TRUE(received.empty()) << "handed to the main thread, not run on the plugin's";
    // The log line is written when the report comes in, before the frame that delivers the change.
    EXPECT_TRUE(Logged("Orientation changed to: LandscapeLeft"));

    Step();
    EXPECT_EQ(received, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_TRUE(onMainThread);
}

// The recorded height starts at 1920. The first turn makes it 1080 and is passed on, and the
// second brings it back to 1920. If the record still said 1920 by then, the second turn would look
// like a screen that had not been resized, and would wait.
TEST_F(OrientationTest, TwoResizedChangesInARowArePassedOnAtOnceEach) {
    Record();
    TurnAfterResize(1920, 1080, 3);
    Step();
    TurnAfterResize(1080, 1920, 1);
    Step();
    EXPECT_EQ(received, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}))
        << "the recorded height must follow each change";
}

TEST_F(OrientationTest, AChangeBeforeTheResizeWaitsForTheNewScreenSize) {
    Record();
    // The report arrives while the screen is still 1080 by 1920, so the height equals the recorded
    // one and the change is held back, here for five frames.
    ASSERT_TRUE(DesktopCorePlugin::SimulateOrientationChange(3));
    Step(5);
    EXPECT_TRUE(received.empty()) << "the screen has not turned yet";

    Screen::SetResolution(1920, 1080);
    Step();
    EXPECT_EQ(received, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_TRUE(onMainThread);

    // The height was recorded when the wait ended, so the next resized change passes at once.
    TurnAfterResize(1080, 1920, 1);
    Step();
    EXPECT_EQ(received.back(), ScreenOrientation::Portrait);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(OrientationTest, EveryCodeButPortraitReadsAsLandscapeLeft) {
    struct Case {
        int code;
        const char* logged;
        ScreenOrientation orientation;
    };
    // The log names the reported code, or prints the bare number if it has no name, while the
    // handlers see one of two orientations. Code 2, for example, is logged as PortraitUpsideDown
    // but delivered as LandscapeLeft.
    const Case cases[] = {
        {1, "Portrait", ScreenOrientation::Portrait},
        {2, "PortraitUpsideDown", ScreenOrientation::LandscapeLeft},
        {4, "LandscapeRight", ScreenOrientation::LandscapeLeft},
        {0, "Unknown", ScreenOrientation::LandscapeLeft},
        {42, "42", ScreenOrientation::LandscapeLeft},
    };
    Record();
    int height = 1920;
    for (const Case& c : cases) {
        // The heights run 1930, 1940 and so on up to 1970, so none equals the one recorded before
        // it.
        height += 10;  // a resized screen each time, so each change passes at once
        TurnAfterResize(1080, height, c.code);
        Step();
        EXPECT_EQ(received.back(), c.orientation) << c.code;
        EXPECT_TRUE(Logged(std::string("Orientation changed to: ") + c.logged)) << c.code;
    }
}

TEST_F(OrientationTest, AChangeQueuedAfterTheLastHandlerLeftReachesNoOne) {
    base::EventToken token = Record();
    auto handler = DesktopCorePlugin::OrientationHandler();
    // Resized first, so the change does not have to wait for the screen. An empty list at the end
    // then really means that the handler was gone.
    Screen::SetResolution(1920, 1080);
    // The plugin already had the change under way when the app let go of it.
    const engine::android::JavaValue code[] = {engine::android::JavaValue(3)};
    // Invoked and joined on a thread of its own, so the change is in the queue before the handler
    // is removed. The local pointer keeps the plugin's handler usable.
    std::thread([&] { handler->Invoke("OnOrientationChanged", code); }).join();
    // Handlers are looked up when the queued change runs, not when it was queued, so a removal in
    // between takes effect.
    ScreenUtils::OrientationChanged.Remove(token);
    Step();
    EXPECT_TRUE(received.empty());
}

TEST_F(OrientationTest, AMissingPluginFailsTheFirstSubscriptionAndLeavesNothingBehind) {
    // Without the class the plugin cannot be reached, so adding the first handler raises. The
    // failed handler must not stay in the list: the next one would then no longer be the first and
    // would never subscribe to the plugin.
    JavaHosts::Unregister(engine::android::kOrientationListenerClass);
    try {
        Record();
        ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.Message(), "class not found: com.quorvanta.core.OrientationListener");
    }
    EXPECT_EQ(ScreenUtils::OrientationChanged.Count(), 0u);

    // Brings the class back, after which a new first handler subscribes and receives changes as
    // usual.
    JavaHosts::Reset();
    Record();
    EXPECT_EQ(ScreenUtils::OrientationChanged.Count(), 1u);
    TurnAfterResize(1920, 1080, 3);
    Step();
    EXPECT_EQ(received.size(), 1u);
}

TEST(DeviceSettingsTest, CountsRotationsAndPrintsItsFlags) {
    EXPECT_FALSE(DeviceSettings{}.IsAnyRotations());
    // One permitted orientation is not a rotation, as there is nothing to turn to; two are.
    EXPECT_FALSE((DeviceSettings{true, false, false, false}.IsAnyRotations()));
    EXPECT_TRUE((DeviceSettings{false, false, true, true}.IsAnyRotations()));
    EXPECT_EQ((DeviceSettings{true, false, true, false}.ToString()), R"({"p":True,"pud":False,"le":True,"lr":False})");
}

// A manager on a phone that may only stand upright and a tablet that may turn every way but
// upside down.
class OrientationManagerTest : public testing::EngineFixture {
protected:
    // The settings are assigned before the first step, because the manager applies them when it
    // starts in that frame. The tests therefore step once before they look at the screen.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        Screen::SetDpi(420);
        Screen::SetOrientation(ScreenOrientation::Portrait);
        manager = engine::GameObject::Create("Orientation")->AddComponent<CoreDeviceOrientationManager>();
        manager->PhoneSettings = DeviceSettings{true, false, false, false};
        manager->TabletSettings = DeviceSettings{true, false, true, true};
        manager->OrientationLocked.Add([this](bool locked) { lockEvents.push_back(locked); });
    }

    // Lists the screen's flags in the field order of DeviceSettings: portrait, upside down,
    // landscape left, landscape right. Settings and screen can so be compared by position.
    static std::vector<bool> Permissions() {
        return {Screen::autorotateToPortrait, Screen::autorotateToPortraitUpsideDown, Screen::autorotateToLandscapeLeft,
                Screen::autorotateToLandscapeRight};
    }

    CoreDeviceOrientationManager* manager = nullptr;
    std::vector<bool> lockEvents;
};

TEST_F(OrientationManagerTest, AppliesTheSettingsOfTheDeviceClassWhenItStarts) {
    Step();
    EXPECT_EQ(Permissions(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait) << "one orientation: not touched";
    // The screen of 1080 by 1920 at 420 dpi has a diagonal of about 5.2 inches and is classed as a
    // phone.
    EXPECT_EQ(manager->CurrentSettings(), manager->PhoneSettings);

    // Writes through to the settings of the current device class and applies them at once, without
    // a frame. With two orientations allowed the screen changes to auto-rotation.
    manager->SetCurrentSettings(DeviceSettings{true, true, false, false});
    EXPECT_EQ(manager->PhoneSettings, (DeviceSettings{true, true, false, false}));
    EXPECT_EQ(Permissions(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
}

TEST_F(OrientationManagerTest, ADeviceClassChangeAppliesTheOtherSettingsUnlessLocked) {
    Step();
    // Both detectors ignore the measured value and return a fixed class, so a test can switch the
    // class without touching the screen.
    class TabletDetector : public IDeviceTypeDetector {
        TypeOfMobileDevice GetDeviceType(float) override { return TypeOfMobileDevice::Tablet; }
    };
    class PhoneDetector : public IDeviceTypeDetector {
        TypeOfMobileDevice GetDeviceType(float) override { return TypeOfMobileDevice::Phone; }
    };
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<TabletDetector>());
    EXPECT_EQ(Permissions(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);

    // A locker is known by its address alone; its value plays no part.
    int locker = 0;
    manager->LockOrientation(&locker);
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<PhoneDetector>());
    EXPECT_EQ(Permissions(), (std::vector<bool>{true, false, true, true})) << "locked: not applied";

    engine::Destroy(manager->gameObject());
    // Destroy takes effect during the frame, so the manager is gone before the next class change
    // is raised.
    Step();
    // A subscription left behind would call into the destroyed manager here.
    ScreenUtils::SetDeviceTypeDetector(std::make_shared<TabletDetector>());  // no longer subscribed
}

TEST_F(OrientationManagerTest, TheSameLockerTwiceIsReleasedByOneUnlock) {
    Step();
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // Width above height means landscape, which is what the lock has to pin in place of
    // auto-rotation.
    Screen::SetResolution(1920, 1080);
    int popup = 0;
    manager->LockOrientation(&popup);
    // Lockers form a set and not a counter, so the second call neither raises another event nor
    // requires a second unlock.
    manager->LockOrientation(&popup);
    EXPECT_TRUE(manager->IsOrientationLocked());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft) << "pinned to the way the device is held";
    EXPECT_EQ(lockEvents, std::vector<bool>{true});

    manager->UnlockOrientation(&popup);
    EXPECT_FALSE(manager->IsOrientationLocked());
    EXPECT_EQ(lockEvents, (std::vector<bool>{true, false}));
}

TEST_F(OrientationManagerTest, TheLockHoldsUntilTheLastLockerLetsGo) {
    Step();
    int tutorial = 0, window = 0, stranger = 0;
    manager->LockOrientation(&tutorial);
    manager->LockOrientation(&window);
    // One locker is still left, so the lock stays and no event is raised.
    manager->UnlockOrientation(&tutorial);
    EXPECT_TRUE(manager->IsOrientationLocked());
    EXPECT_EQ(lockEvents, std::vector<bool>{true});

    manager->UnlockOrientation(&window);
    EXPECT_EQ(lockEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(Permissions(), (std::vector<bool>{true, false, false, false})) << "the settings come back";

    manager->UnlockOrientation(&stranger);  // never locked: still reports the unlock
    // The event follows an unlock call that leaves no locker, not a change of state. Listeners
    // have to cope with false arriving twice in a row.
    EXPECT_EQ(lockEvents, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace core
