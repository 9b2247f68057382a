/*
 * Checks how calls made through JavaClass, JavaObject and JavaProxy find the hosts that answer
 * them, and how failures come back as JavaException. A class name is looked up in JavaHosts when
 * the JavaClass is made, and members are looked up by name after that. The desktop core plugin and
 * player keep process-wide state that tests change from outside, so the fixture resets the hosts
 * before and after each test.
 */
#include "engine/android/JavaBridge.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Screen.hpp"

namespace engine::android {
namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaHosts::Reset();
        // The dpi belongs to Screen and not to a host, so it is saved here and put back by hand.
        savedDpi_ = Screen::dpi();
    }
    void TearDown() override {
        JavaHosts::Reset();
        Screen::SetDpi(savedDpi_);
    }

private:
    float savedDpi_ = 0;
};

// Gives the message of the JavaException that fn raises. If fn returns normally, the fixed text
// matches none of the expected messages, so the comparison fails. Exceptions of other types pass
// through to the test.
template <class F>
std::string BridgeError(F&& fn) {
    try {
        fn();
    } catch (const JavaException& e) { return e.Message(); }
    return "(no error)";
}

TEST_F(JavaBridgeTest, MissingClassesAndMembersRaiseNamedErrors) {
    EXPECT_EQ(BridgeError([] { JavaClass("com.example.Missing"); }), "class not found: com.example.Missing");

    JavaClass utils(kCoreEngineUtilsClass);
    EXPECT_EQ(BridgeError([&] { utils.CallStatic<int>("GetNavigationBarHeight"); }),
              "method not found: com.quorvanta.core.CoreEngineUtils.GetNavigationBarHeight");
    // The lookup itself fails, before any call is made, and the signature does not appear in the
    // message.
    EXPECT_EQ(BridgeError([&] { utils.GetStaticMethodID("Nope", "()I"); }),
              "method not found: com.quorvanta.core.CoreEngineUtils.Nope");
    EXPECT_EQ(BridgeError([&] { utils.GetStatic<int>("density"); }),
              "field not found: com.quorvanta.core.CoreEngineUtils.density");

    // A plain JavaProxy implements no method, so any name ends in this error. The handlers in
    // these tests pass unknown names on to it.
    JavaProxy proxy("com.example.IListener");
    EXPECT_EQ(BridgeError([&] { proxy.Invoke("OnEvent", {}); }), "method not found: com.example.IListener.OnEvent");

    EXPECT_EQ(BridgeError([] { JavaObject().Call("run"); }), "null object: run");

    // A bridge error is one of the program's errors, so generic handlers catch it too.
    EXPECT_THROW(JavaClass("com.example.Missing"), base::Exception);
}

TEST_F(JavaBridgeTest, ValuesOfTheWrongKindRaise) {
    JavaClass utils(kCoreEngineUtilsClass);
    // Three mismatches: an int result read as a string, a string given where a number is needed,
    // and an argument left out.
    EXPECT_THROW(utils.CallStatic<std::string>("GetStatusBarHeight"), JavaException);
    EXPECT_THROW(utils.CallStatic<int>("PointsToPixels", "sixteen"), JavaException);
    EXPECT_THROW(utils.CallStatic<int>("PointsToPixels"), JavaException);
    // Widening, as the Java side would do it, is allowed.
    EXPECT_EQ(utils.CallStatic<std::int64_t>("GetStatusBarHeight"), 0);
    EXPECT_EQ(JavaValue(1.5f).As<double>(), 1.5);
    // An empty value reads as a null object, not as an error.
    EXPECT_TRUE(JavaValue().As<JavaObject>().IsNull());
}

TEST_F(JavaBridgeTest, HostsToldToFailRaiseUntilCleared) {
    JavaClass utils(kCoreEngineUtilsClass);
    auto host = JavaHosts::Get(kCoreEngineUtilsClass);
    host->SetFailure("GetKeyboardHeight", "plugin crashed");
    EXPECT_EQ(BridgeError([&] { utils.CallStatic<int>("GetKeyboardHeight"); }), "plugin crashed");
    EXPECT_EQ(utils.CallStatic<int>("GetStatusBarHeight"), 0);  // other members still answer
    host->ClearFailure("GetKeyboardHeight");
    EXPECT_EQ(utils.CallStatic<int>("GetKeyboardHeight"), 0);
}

TEST_F(JavaBridgeTest, RegisteredHostsAnswerUntilRemovedAndResetRestoresTheDesktopHosts) {
    auto host = std::make_shared<JavaHost>("com.example.Echo");
    host->DefineMethod("Join", [](JavaArgs args) -> JavaValue {
        return args[0].As<std::string>() + std::to_string(args[1].As<int>());
    });
    JavaHosts::Register("com.example.Echo", host);
    EXPECT_EQ(JavaClass("com.example.Echo").CallStatic<std::string>("Join", "level", 7), "level7");

    // Registering a null host has the effect of removing the class: the next lookup fails.
    JavaHosts::Register("com.example.Echo", nullptr);
    EXPECT_THROW(JavaClass("com.example.Echo"), JavaException);

    JavaHosts::Unregister(kCoreEngineUtilsClass);
    // The braces matter: with parentheses, the statement would declare a variable named
    // kCoreEngineUtilsClass instead of looking the class up.
    EXPECT_THROW(JavaClass{kCoreEngineUtilsClass}, JavaException);
    JavaHosts::Reset();
    EXPECT_NO_THROW(JavaClass{kCoreEngineUtilsClass});
}

TEST_F(JavaBridgeTest, CorePluginAnswersSettableHeights) {
    JavaClass utils(kCoreEngineUtilsClass);
    EXPECT_EQ(utils.CallStatic<int>("GetStatusBarHeight"), 0);
    EXPECT_EQ(utils.CallStatic<int>("GetKeyboardHeight"), 0);
    DesktopCorePlugin::SetStatusBarHeight(72);
    DesktopCorePlugin::SetKeyboardHeight(640);
    // A member can be called through its looked-up id as well as by name. In JNI notation "()I"
    // means no arguments and an int result.
    EXPECT_EQ(utils.CallStatic<int>(utils.GetStaticMethodID("GetStatusBarHeight", "()I")), 72);
    EXPECT_EQ(utils.CallStatic<int>("GetKeyboardHeight"), 640);
    JavaHosts::Reset();
    EXPECT_EQ(JavaClass(kCoreEngineUtilsClass).CallStatic<int>("GetStatusBarHeight"), 0);
}

TEST_F(JavaBridgeTest, PointsToPixelsScalesByDpiAndRounds) {
    struct Case {
        float dpi;
        int points;
        int pixels;
    };
    // Pixels are points * dpi / 160, rounded to the nearest whole number: 10 points at 420 dpi
    // give 4200 / 160 = 26.25, so 26.
    const Case cases[] = {
        {160, 16, 16},
        {420, 16, 42},
        {440, 16, 44},
        {420, 10, 26} /* 26.25 */,
        {420, 3, 8} /* 7.875 */,
        {240, 1, 2} /* 1.5 rounds up */,
        {420, 0, 0},
    };
    JavaClass utils(kCoreEngineUtilsClass);
    for (const Case& c : cases) {
        // The same handle serves every case, so the dpi has to be read at each call and not kept
        // from the first.
        Screen::SetDpi(c.dpi);
        EXPECT_EQ(utils.CallStatic<int>("PointsToPixels", c.points), c.pixels) << c.points << " pt at " << c.dpi;
    }
}

TEST_F(JavaBridgeTest, PlayerActivityRecordsBeingSentToTheBackground) {
    JavaObject activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(DesktopPlayer::BackgroundRequests(), 0);
    EXPECT_TRUE(activity.Call<bool>("moveTaskToBack", true));
    EXPECT_EQ(DesktopPlayer::BackgroundRequests(), 1);
    // Without its argument the call fails before the request is counted, so the count stays at 1.
    EXPECT_THROW(activity.Call<bool>("moveTaskToBack"), JavaException);
    EXPECT_EQ(DesktopPlayer::BackgroundRequests(), 1);
}

// Has no lock, unlike a handler for queued messages: SimulateOrientationChange returns only after
// Invoke has finished on the other thread, so the test reads the fields when nothing writes them.
class OrientationHandler : public JavaProxy {
public:
    OrientationHandler() : JavaProxy(std::string(kOrientationHandlerInterface)) {}

    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        if (method != "OnOrientationChanged") return JavaProxy::Invoke(method, args);
        if (fail) throw JavaException("handler failed");
        thread = std::this_thread::get_id();
        values.push_back(args[0].As<int>());
        return {};
    }

    bool fail = false;
    std::thread::id thread;
    std::vector<int> values;
};

TEST_F(JavaBridgeTest, OrientationChangesReachTheHandlerOnAnotherThread) {
    JavaClass listener(kOrientationListenerClass);
    EXPECT_FALSE(DesktopCorePlugin::SimulateOrientationChange(1)) << "no handler yet";

    auto handler = std::make_shared<OrientationHandler>();
    listener.CallStatic("SetHandler", handler);
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), handler);

    EXPECT_TRUE(DesktopCorePlugin::SimulateOrientationChange(3));
    EXPECT_TRUE(DesktopCorePlugin::SimulateOrientationChange(1));
    EXPECT_EQ(handler->values, (std::vector<int>{3, 1}));
    // A default id stands for no thread, so this shows the handler ran and recorded one; the next
    // check shows it was not the test's own.
    EXPECT_NE(handler->thread, std::thread::id());
    EXPECT_NE(handler->thread, std::this_thread::get_id());

    handler->fail = true;
    // The exception is raised on the other thread and carried back to the caller.
    EXPECT_THROW(DesktopCorePlugin::SimulateOrientationChange(1), JavaException);

    listener.CallStatic("RemoveHandler");
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr);
    EXPECT_FALSE(DesktopCorePlugin::SimulateOrientationChange(3));
}

TEST_F(JavaBridgeTest, OrientationListenerRefusesAProxyOfAnotherInterface) {
    auto other = std::make_shared<JavaProxy>("com.example.IOther");
    EXPECT_THROW(JavaClass(kOrientationListenerClass).CallStatic("SetHandler", other), JavaException);
    // A refused proxy leaves nothing behind as the handler.
    EXPECT_EQ(DesktopCorePlugin::OrientationHandler(), nullptr);
}

TEST_F(JavaBridgeTest, CallsFromManyThreadsWhileHostsChange) {
    constexpr int kCalls = 500;
    std::atomic<int> answered = 0;
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i) {
                int height = JavaClass(kCoreEngineUtilsClass).CallStatic<int>("GetStatusBarHeight");
                // Only 0 and 50 are ever set, so any other height would be a broken read and leave
                // the final count short of 4 * 500 = 2000. An exception in one of these threads
                // would end the whole program.
                if (height == 0 || height == 50) ++answered;
            }
        });
    }
    for (int i = 0; i < 1000; ++i) {
        DesktopCorePlugin::SetStatusBarHeight(i % 2 ? 50 : 0);
        // Three names used in turn, so hosts are replaced as well as added while the other threads
        // look classes up.
        JavaHosts::Register("com.example.Temp" + std::to_string(i % 3), std::make_shared<JavaHost>("Temp"));
        JavaHosts::Find("com.example.Temp0");
    }
    // The threads use local variables by reference, so they must finish before the count is read
    // and the test returns.
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(answered.load(), 4 * kCalls);
}

}  // namespace
}  // namespace engine::android
