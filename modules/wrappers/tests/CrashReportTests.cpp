/*
 * Follows errors from the log and the frame loop through ZellCrashlytics, which filters repeats,
 * to a logger that sends them on. Some tests install a recording logger to see what passes the
 * filter; others use the platform's own logger and read the Java exceptions that arrive at the
 * desktop analytics host. The engine, the Java hosts and the reporter are static state, so the
 * fixture resets them around each test. Several tests end by counting local Java references, which
 * must return to zero on the failing paths too.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Exceptions.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/JavaBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "modules/wrappers/Firebase/ZellCrashlytics.hpp"
#include "modules/wrappers/Firebase/ZellExceptionLoggerAndroid.hpp"

namespace wrappers {
namespace {

using engine::android::DesktopAnalyticsHost;
using Frame = ZellExceptionLoggerAndroid::Frame;

// Keeps what would have been sent. The arguments are views, so they are copied into strings that
// can be read after the call has returned.
class RecordingLogger : public IZellExceptionLogger {
public:
    void LogException(std::string_view message, std::string_view stacktrace) override {
        reports.emplace_back(message, stacktrace);
    }
    std::vector<std::pair<std::string, std::string>> reports;
};

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::android::JavaHosts::Reset();
        DesktopAnalyticsHost::Clear();
        ZellCrashlytics::Reset();
        // Keeps the deliberate errors out of the output. SetSink returns the previous sink, which
        // TearDown puts back.
        sink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        logger = std::make_shared<RecordingLogger>();
    }
    void TearDown() override {
        ZellCrashlytics::Reset();
        engine::Debug::SetSink(std::move(sink_));
        engine::Engine::Reset();
        engine::android::JavaHosts::Reset();
    }

    // A started reporter component with these settings.
    void StartReporter(int spamCount, bool errorAsNonFatal) {
        // The component reads its settings when it starts, in the first frame. They must therefore
        // be written between AddComponent and Frame, or the reporter would subscribe with its
        // defaults.
        auto* reporter = engine::GameObject::Create("crashlytics")->AddComponent<ZellCrashlytics>();
        reporter->_spamCount = spamCount;
        reporter->_errorAsNonFatal = errorAsNonFatal;
        ZellCrashlytics::SetImplementation(logger);
        engine::Engine::Frame(1.0f / 60.0f);
    }

    std::shared_ptr<RecordingLogger> logger;

private:
    engine::Debug::Sink sink_;
};

TEST_F(CrashReportTest, RepeatsAreMarkedOnceAndThenDropped) {
    ZellCrashlytics::SetImplementation(logger);
    // No component sets a count here, so the default applies: the first report passes unchanged,
    // the second gets the "[spam]" mark and the third is dropped.
    for (int i = 0; i < 3; ++i) ZellCrashlytics::LogException("E: boom", "A.B ()");
    ASSERT_EQ(logger->reports.size(), 2u);
    EXPECT_EQ(logger->reports[0].first, "E: boom");
    EXPECT_EQ(logger->reports[1].first, "[spam] E: boom");

    // Traces that differ only after their 100th character are one error.
    const std::string head(100, 'x');
    // Both traces are 101 characters long and differ only in the last one, so the second counts as
    // a repeat of the first.
    ZellCrashlytics::LogException("F", head + "1");
    ZellCrashlytics::LogException("F", head + "2");
    ASSERT_EQ(logger->reports.size(), 4u);
    EXPECT_EQ(logger->reports[3].first, "[spam] F");
}

TEST_F(CrashReportTest, TheFirstComponentSubscribesWithItsSettings) {
    StartReporter(1, false);
    EXPECT_TRUE(ZellCrashlytics::IsInitialized());
    EXPECT_EQ(ZellCrashlytics::SpamCount(), 1);
    // A second component changes nothing.
    engine::GameObject::Create("second")->AddComponent<ZellCrashlytics>()->_spamCount = 5;
    // This frame lets the second component start; its count of 5 must not replace the 1 already in
    // force.
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(ZellCrashlytics::SpamCount(), 1);

    engine::Debug::LogError("logged error");
    engine::Debug::LogWarning("warning");
    engine::Debug::LogException(base::InvalidOperationException("bad"), "X.Y ()");
    engine::Debug::LogException(base::InvalidOperationException("bad"), "X.Y ()");
    ASSERT_EQ(logger->reports.size(), 1u);  // errors are off, and with 1 only the first counts
    // The reporter receives the exception's type name, a colon and its message as one text, with
    // the trace apart.
    EXPECT_EQ(logger->reports[0], (std::pair<std::string, std::string>{"InvalidOperationException: bad", "X.Y ()"}));
}

TEST_F(CrashReportTest, ErrorsAsNonFatalFollowTheSameRepeatRule) {
    StartReporter(2, true);
    // Errors count like exceptions: sent, marked, then dropped. The plain log line after them is
    // not reported at all.
    for (int i = 0; i < 3; ++i) engine::Debug::LogError("disk full");
    engine::Debug::Log("plain");
    ASSERT_EQ(logger->reports.size(), 2u);
    EXPECT_EQ(logger->reports[1].first, "[spam] disk full");
}

class ThrowingComponent : public engine::Component {
protected:
    // Throws a standard exception and gives no trace, so both the type name and the frames in the
    // report have to come from the engine's frame loop.
    void Update() override { throw std::logic_error("broken rule"); }
};

TEST_F(CrashReportTest, AnErrorTheFrameLoopCatchesReachesTheNativeReporterAsAJavaException) {
    StartReporter(2, false);
    // StartReporter has just installed the recording logger, so this has to follow it.
    ZellCrashlytics::SetImplementation(nullptr);  // the platform's own logger
    engine::GameObject::Create("thrower")->AddComponent<ThrowingComponent>();
    engine::Engine::Frame(1.0f / 60.0f);

    const auto exceptions = DesktopAnalyticsHost::EngineExceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message,
              "std.logic_error : broken rule. wrappers.anonymous.ThrowingComponent.Update ()\n"
              "engine.Engine.Frame ()");
    // These frames carry no source position, so the class name stands in for the file and the line
    // is 0.
    EXPECT_EQ(exceptions[0].frames,
              (std::vector<DesktopAnalyticsHost::Frame>{
                  {"wrappers.anonymous.ThrowingComponent", "Update", "wrappers.anonymous.ThrowingComponent", 0},
                  {"engine.Engine", "Frame", "engine.Engine", 0}}));
    // Every reference made for the report was deleted.
    EXPECT_EQ(engine::android::JavaEnv::LocalReferenceCount(), 0);
}

TEST_F(CrashReportTest, TheJavaTextSplitsTheMessageAtItsFirstColon) {
    struct Case {
        const char* message;
        const char* text;
    };
    // The part before the first colon becomes the type and the rest the message, each trimmed, so
    // "  Type  :  a: b  " gives "Type : a: b" and the later colon stays. Without a colon the type
    // is "Exception". The trace follows after a full stop.
    const Case cases[] = {
        {"NullReferenceException: Object reference not set", "NullReferenceException : Object reference not set. T"},
        {"  Type  :  a: b  ", "Type : a: b. T"},
        {"no colon at all", "Exception : no colon at all. T"},
        {"", "Exception : . T"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZellExceptionLoggerAndroid::ExceptionText(c.message, "T"), c.text);
}

TEST_F(CrashReportTest, TracesParseByThePatternOfTheirFirstLine) {
    struct Case {
        std::string trace;
        std::vector<Frame> frames;
    };
    // The first line decides whether frames are read with a source position or without one. In the
    // first row it has one, so later lines lacking it are skipped, and paths are cut to the file
    // name. In the second row it has none, so the position on the next line is ignored. An unknown
    // file name gives way to the class name, and a first line that matches nothing yields no
    // frames, even when a valid line follows.
    const Case cases[] = {
        {"Shop.Cart.Add (System.Int32 count) (at Assets/Scripts/Cart.cs:42)\n"
         "Shop.Main.Run () (at C:\\Game\\Main.cs:7)\n"
         "not a frame\n"
         "Shop.Cart.Add (System.Int32 count)",
         {{"Shop.Cart", "Add", "Cart.cs", "42"}, {"Shop.Main", "Run", "Main.cs", "7"}}},
        {"Shop.Cart.Add (System.Int32 count)\nLib.Io.Read () (at <filename unknown>:0)",
         {{"Shop.Cart", "Add", "Shop.Cart", "0"}, {"Lib.Io", "Read", "Lib.Io", "0"}}},
        {"Shop.Cart.Add () (at /a/<filename unknown>:0)", {{"Shop.Cart", "Add", "Shop.Cart", "0"}}},
        {"garbage first line\nShop.Cart.Add ()", {}},
        {"", {}},
        {std::string(5000, 'a') + ".b ()", {}},
    };
    // Only the start of the trace is printed on failure, as one row is over 5000 characters long.
    for (const Case& c : cases)
        EXPECT_EQ(ZellExceptionLoggerAndroid::ParseStackTraceString(c.trace), c.frames) << c.trace.substr(0, 80);
}

TEST_F(CrashReportTest, AnUnparsableTraceIsSentWithAnEmptyStackAndAFailingReporterDoesNotRaiseIntoTheLog) {
    // Calls the Android logger directly. The exception must still arrive when no frame can be
    // read, only with an empty stack.
    ZellExceptionLoggerAndroid().LogException("E: x", "first line matches nothing");
    auto exceptions = DesktopAnalyticsHost::EngineExceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_TRUE(exceptions[0].frames.empty());
    EXPECT_EQ(engine::android::JavaEnv::LocalReferenceCount(), 0);

    // Errors are switched on as non-fatal reports, so that the LogError below reaches the failing
    // Java call.
    StartReporter(2, true);
    ZellCrashlytics::SetImplementation(nullptr);
    engine::android::JavaHosts::Get("com.quorvanta.wrappers.Crashlytics")
        ->SetFailure("LogEngineException", "native crash reporter is gone");
    // The failure happens inside the reporter while it handles a log line. It must stop there,
    // because code that merely logs an error does not expect an exception.
    EXPECT_NO_THROW(engine::Debug::LogError("still logged"));
    EXPECT_EQ(engine::android::JavaEnv::LocalReferenceCount(), 0);
}

TEST_F(CrashReportTest, TheBridgeBuildsObjectsByConstructorSignature) {
    using namespace engine::android;
    const JavaClass exceptionClass("java/lang/Exception");
    // java.lang.Exception has no constructor that takes an int, so the signature finds none.
    EXPECT_THROW(exceptionClass.NewObject("(I)V", 1), JavaException);
    const JavaObject exception = exceptionClass.NewObject("(Ljava/lang/String;)V", "text");
    EXPECT_EQ(exception.Call<std::string>("getMessage"), "text");

    // One slot, left null. Setting it as a stack trace fails for that reason, and index 1 is
    // already past its end.
    auto array = JavaEnv::NewObjectArray(1, "java/lang/StackTraceElement");
    EXPECT_THROW(exception.Call("setStackTrace", array), JavaException);  // a null element
    EXPECT_THROW(JavaEnv::SetObjectArrayElement(array, 1, exception), JavaException);
    EXPECT_THROW(JavaEnv::SetObjectArrayElement(nullptr, 0, exception), JavaException);
    EXPECT_THROW(JavaEnv::NewObjectArray(-1, "x"), JavaException);
    // Only the array is still counted: neither the exception object nor the failed calls above add
    // a local reference.
    EXPECT_EQ(JavaEnv::LocalReferenceCount(), 1);
    JavaEnv::DeleteLocalRef(JavaValue(array));
    // Deleting an empty value is allowed and changes nothing, whereas deleting the array a second
    // time, below, raises.
    JavaEnv::DeleteLocalRef(JavaValue());
    EXPECT_EQ(JavaEnv::LocalReferenceCount(), 0);
    EXPECT_THROW(JavaEnv::DeleteLocalRef(JavaValue(array)), JavaException);
}

}  // namespace
}  // namespace wrappers
