/*
 * These tests follow the path between native code and the wrappers in both directions. Messages
 * posted by a desktop host pass through the proxy handed over by ZellDispatcher and fan out to its
 * listeners, while AndroidInvoker turns module values and method names into Java calls that the
 * hosts record. Hosts, dispatcher and analytics are all static state, so the fixture resets them
 * around each test. The last group checks the threading rules: delivery happens on the callback
 * thread, and registration is serialized with the fan-out.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/Utf.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Dispatchers/DispatcherAndroid.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"
#include "modules/wrappers/_Dispatchers/ZellMultipleInstanceException.hpp"
#include "modules/wrappers/_Invokers/AndroidInvoker.hpp"

namespace wrappers {
namespace {

// Undeclared is a valid value of the type that is left out of both tables below, so the tests can
// pass a member without a name.
enum class PluginMethods { GetModuleVersion = 0, Ping = 1, Undeclared = 2 };

}  // namespace
}  // namespace wrappers

// A specialization has to be declared in a namespace that encloses its template, so the wrappers
// namespaces are closed above and reopened below. It also has to come before the first use that
// would instantiate it.
template <>
struct core::EnumValues<wrappers::PluginMethods> {
    static constexpr std::array values{wrappers::PluginMethods::GetModuleVersion, wrappers::PluginMethods::Ping};
};
template <>
struct core::EnumNames<wrappers::PluginMethods> {
    // Names and values are listed in the same order: position 1 is Ping in both. A new member
    // needs an entry in each array.
    static constexpr std::array names{std::string_view("GetModuleVersion"), std::string_view("Ping")};
};

namespace wrappers {
namespace {

using namespace std::chrono_literals;
using engine::android::DesktopHost;
using engine::android::DesktopMessaging;
namespace classes = engine::android::native_classes;

// Keeps the events the wrappers send, in place of the native analytics.
class CapturedAnalytics : public IAnalytics {
public:
    struct Event {
        std::string id;
        nlohmann::json params;
    };
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // Reports can come from callback threads, hence the lock. Parsing throws on malformed text, an
    // empty one included, so a stored event is proof that its payload was valid JSON.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(eventId), nlohmann::json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
    std::vector<Event> Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::android::JavaHosts::Reset();
        ZellDispatcher::Reset();
        analytics = std::make_shared<CapturedAnalytics>();
        QuorvantaAnalytics::SetImplementation(analytics);
    }
    // The dispatcher lets go of its listeners before the hosts are reset, and the analytics are
    // detached last so that later code does not report into this test's capture.
    void TearDown() override {
        ZellDispatcher::Reset();
        engine::android::JavaHosts::Reset();
        QuorvantaAnalytics::SetImplementation(nullptr);
    }

    static std::shared_ptr<DesktopHost> Host(std::string_view name) { return DesktopMessaging::Host(name); }

    // A listener that records what it gets.
    struct Recorder {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> got;
        // The callback captures this, so a Recorder has to stay in place and outlive the messages
        // sent to it. Its mutex already makes it impossible to copy or move, and tests that post
        // through a host wait for it to be idle before the recorder leaves scope.
        ZellMessageListener listener = MakeZellMessageListener([this](const std::string& m, const std::string& d) {
            std::lock_guard lock(mutex);
            got.emplace_back(m, d);
        });
        std::size_t Count() {
            std::lock_guard lock(mutex);
            return got.size();
        }
    };

    std::shared_ptr<CapturedAnalytics> analytics;
};

TEST_F(BridgeTest, TheFirstRegistrationHandsTheProxyOverOnceWithLoggingOff) {
    Recorder first, second;
    ZellDispatcher::RegisterListener(first.listener);
    ZellDispatcher::RegisterListener(second.listener);
    // Registering twice and asking for the version may cost only one native GetModuleVersion call
    // in total, as the count below checks.
    EXPECT_EQ(ZellDispatcher::ModuleVersion(), "3.4.2");

    EXPECT_EQ(Host(classes::EnginePlugin)->CallCount("GetModuleVersion"), 1u);
    auto wrapper = Host(classes::WrapperAndroid);
    ASSERT_EQ(wrapper->CallCount("SetEngineMessageHandler"), 1u);
    const auto call = wrapper->Calls().front();
    ASSERT_EQ(call.args.size(), 2u);
    // The argument is fixed character for character, including the capital F, and its length of 14
    // rules out stray characters around it.
    EXPECT_EQ(call.args[0].As<std::string>(), "{\"logs\":False}");
    EXPECT_EQ(call.args[0].As<std::string>().size(), 14u);
    EXPECT_EQ(call.args[1].As<std::shared_ptr<engine::android::JavaProxy>>()->InterfaceName(),
              "com.quorvanta.engine.JavaMessageHandler");

    // The native side now reaches both listeners through the proxy.
    Host(classes::Lifecycle)->Post("QSomething", "{}");
    ASSERT_TRUE(Host(classes::Lifecycle)->WaitForIdle());
    EXPECT_EQ(first.Count(), 1u);
    EXPECT_EQ(second.Count(), 1u);
}

TEST_F(BridgeTest, AFailedHandOverIsTriedAgainByTheNextRegistration) {
    auto wrapper = Host(classes::WrapperAndroid);
    // Makes the Java call throw. The registration has to pass the exception on and must not keep
    // the listener, so the count stays at 0.
    wrapper->SetFailure("SetEngineMessageHandler", "bridge not ready");
    Recorder recorder;
    EXPECT_THROW(ZellDispatcher::RegisterListener(recorder.listener), engine::android::JavaException);
    EXPECT_EQ(ZellDispatcher::ListenerCount(), 0u);

    wrapper->ClearFailures();
    ZellDispatcher::RegisterListener(recorder.listener);
    // The failed attempt is counted as well, so two calls mean exactly one retry.
    EXPECT_EQ(wrapper->CallCount("SetEngineMessageHandler"), 2u);
    EXPECT_NE(DesktopMessaging::Handler(), nullptr);
    Host(classes::Ab)->Post("QABTestUpdated", "{}");
    ASSERT_TRUE(Host(classes::Ab)->WaitForIdle());
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(BridgeTest, ListenersAreToldApartByIdentity) {
    Recorder recorder;
    ZellDispatcher::RegisterListener(recorder.listener);
    ZellDispatcher::RegisterListener(recorder.listener);
    // Registering the same handle again adds nothing; otherwise each message would reach the
    // recorder twice.
    EXPECT_EQ(ZellDispatcher::ListenerCount(), 1u);

    // An equal callback in another handle is another listener.
    auto copy = MakeZellMessageListener(*recorder.listener);
    ZellDispatcher::RegisterListener(copy);
    // A null listener is ignored. The message below therefore arrives twice, once for the original
    // handle and once for the copy.
    ZellDispatcher::RegisterListener(nullptr);
    ZellDispatcher::OnMessage("QUnknownToEveryone", "x");
    EXPECT_EQ(recorder.Count(), 2u);

    // Removes the copy only. The original handle holds an equal callback but stays registered,
    // which brings the count from 2 to 3 with the next message.
    ZellDispatcher::UnregisterListener(copy);
    ZellDispatcher::OnMessage("QUnknownToEveryone", "y");
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(recorder.got.back(), (std::pair<std::string, std::string>{"QUnknownToEveryone", "y"}));
}

TEST_F(BridgeTest, AThrowingListenerIsReportedAndTheOthersStillGetTheMessage) {
    Recorder before, after;
    // Long enough to force a cut: the type name, the separator and "bad state " take 37
    // characters, so the full text would be 237, while the report may hold 128 UTF-16 units.
    const std::string longText(200, 'x');
    auto throwing = MakeZellMessageListener([&](const std::string&, const std::string&) {
        throw base::InvalidOperationException("bad state " + longText);
    });
    // An int is not derived from any exception class and has no message to read, so it is reported
    // as "unknown error".
    auto throwingOther = MakeZellMessageListener([](const std::string&, const std::string&) { throw 42; });
    ZellDispatcher::RegisterListener(before.listener);
    ZellDispatcher::RegisterListener(throwing);
    ZellDispatcher::RegisterListener(throwingOther);
    ZellDispatcher::RegisterListener(after.listener);

    // Called directly, so the fan-out runs on this thread and is complete on return, with no host
    // to wait for.
    ZellDispatcher::OnMessage("QConsent", R"({"consent":true})");
    EXPECT_EQ(before.Count(), 1u);
    EXPECT_EQ(after.Count(), 1u);

    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 2u);
    // Reports follow the order of registration, so the first one belongs to the listener with the
    // long message.
    const auto& report = events[0].params;
    EXPECT_EQ(events[0].id, "game_handled_exception");
    EXPECT_EQ(report["module"], "wrapper");
    EXPECT_EQ(report["source"], "ZellDispatcher");
    EXPECT_EQ(report["reason"], "invalid_value");
    EXPECT_EQ(report["object"], "QConsent");
    EXPECT_EQ(report["version"], "2.11.0");
    const std::string message = report["message"];
    EXPECT_EQ(base::Utf16Length(message), 128u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(message.rfind("InvalidOperationException: bad state xxx", 0), 0u) << message;
    EXPECT_EQ(events[1].params["message"], "unknown error");
}

TEST_F(BridgeTest, ModuleVersionsAreCutToTheirNumber) {
    struct Case {
        const char* answer;
        const char* version;
    };
    // The first number takes at most two digits and the third at most three. "v1.2.3456" therefore
    // ends at "1.2.345", and in "123.4" a match from the 1 fails because a 3 stands where the dot
    // is needed, so it starts at the 2 and gives "23.4". A text without a version, or an empty
    // one, comes back unchanged.
    const Case cases[] = {
        {"4.20.1-release", "4.20.1"}, {"build 12.3", "12.3"}, {"no number here", "no number here"},
        {"v1.2.3456", "1.2.345"},     {"123.4", "23.4"},      {"", ""},
    };
    auto host = Host(classes::Ads);
    for (const Case& c : cases) {
        // The answer changes on every pass, so the invoker has to ask the native side each time
        // rather than keep the first version.
        host->SetAnswer("GetModuleVersion", c.answer);
        EXPECT_EQ(AndroidInvoker::GetModuleVersion(AndroidModule::Ads), c.version) << c.answer;
    }
}

TEST_F(BridgeTest, MethodsNamedByEnumerationMembersCallTheDeclaredNames) {
    auto host = Host(classes::Stability);
    host->SetAnswer("Ping", true);
    // The tag stays on this side: the recorded arguments hold only "a" and 3, the latter as a
    // 32-bit integer.
    EXPECT_TRUE(AndroidInvoker::CallStatic<bool>(AndroidModule::Stability, PluginMethods::Ping, "[tag]", "a", 3));
    const auto calls = host->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "Ping");
    EXPECT_EQ(calls[0].args, (std::vector<engine::android::JavaValue>{"a", std::int32_t{3}}));

    // A plain call returns the host's answer whole. Only AndroidInvoker::GetModuleVersion cuts off
    // a suffix such as "-desktop".
    EXPECT_EQ(AndroidInvoker::CallStatic<std::string>(AndroidModule::Stability, PluginMethods::GetModuleVersion, ""),
              "1.0.0-desktop");
    // Without a name in the table there is nothing to call, so the value is refused before it
    // reaches Java.
    EXPECT_THROW(AndroidInvoker::CallStatic(AndroidModule::Stability, PluginMethods::Undeclared, ""),
                 base::ArgumentException);
}

TEST_F(BridgeTest, ModuleValuesOutsideTheTableAreRefusedWithTheirName) {
    struct Case {
        int value;
        const char* message;
    };
    for (const Case& c : {Case{19, "Wrong android module type: 19"}, Case{-1, "Wrong android module type: -1"}}) {
        try {
            AndroidInvoker::GetNativeClass(static_cast<AndroidModule>(c.value));
            ADD_FAILURE() << c.value;
        } catch (const base::ArgumentException& e) { EXPECT_EQ(e.Message(), c.message); }
    }
    // 6 and 13 lie inside the range but have no native class, and 19 is just past its end. The
    // name lookup and the class lookup refuse all three, each with its own exception type.
    for (int value : {6, 13, 19}) {
        EXPECT_THROW(AndroidInvoker::GetNativeClassName(static_cast<AndroidModule>(value)),
                     base::ArgumentOutOfRangeException)
            << value;
        EXPECT_THROW(AndroidInvoker::GetNativeClass(static_cast<AndroidModule>(value)), base::ArgumentException)
            << value;
    }
    // Every module with a class is answered by a seeded desktop host.
    for (int value = 0; value <= 18; ++value) {
        if (value == 6 || value == 13) continue;
        const auto module = static_cast<AndroidModule>(value);
        EXPECT_NE(Host(AndroidInvoker::GetNativeClassName(module)), nullptr) << value;
        EXPECT_NO_THROW(AndroidInvoker::CallStatic<std::string>(module, "GetModuleVersion", "")) << value;
    }
    // A failing Java call reaches the caller.
    EXPECT_THROW(AndroidInvoker::CallStatic(AndroidModule::Rate, "NoSuchMethod", ""), engine::android::JavaException);
}

TEST_F(BridgeTest, AMultipleInstanceErrorNamesTheTypeShortly) {
    const ZellMultipleInstanceException error(base::TypeKey::Of<DispatcherAndroid>());
    // The type lives in the wrappers namespace, but the message keeps only the last part of its
    // name.
    EXPECT_EQ(error.Message(), "DispatcherAndroid");
    EXPECT_EQ(error.TypeName(), "ZellMultipleInstanceException");
}

// ---- threads ----

TEST_F(BridgeTest, MessagesReachListenersOnTheCallbackThreadBeforeTheDeliveryEnds) {
    auto lifecycle = Host(classes::Lifecycle);
    std::mutex mutex;
    std::vector<std::size_t> deliveredAtCall;
    std::vector<std::thread::id> threads;
    auto listener = MakeZellMessageListener([&](const std::string&, const std::string&) {
        std::lock_guard lock(mutex);
        // Counts the deliveries already completed when the listener runs. It must be 0 for the
        // first message and 1 for the second; a listener called later, from a queue, could see
        // higher numbers.
        deliveredAtCall.push_back(lifecycle->DeliveredMessages().size());
        threads.push_back(std::this_thread::get_id());
    });
    ZellDispatcher::RegisterListener(listener);
    lifecycle->Post("QLSessionStateChanged", R"({"state":"may_stop","id":1})");
    lifecycle->Post("QLSessionStateChanged", R"({"state":"stopped","id":1})");
    ASSERT_TRUE(lifecycle->WaitForIdle());

    std::lock_guard lock(mutex);
    // Each message had reached the listener while its own delivery was still under way.
    EXPECT_EQ(deliveredAtCall, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    // Both messages of one host arrive on the same thread, which is what keeps them in order.
    EXPECT_EQ(threads[0], threads[1]);
}

TEST_F(BridgeTest, AListenerRegisteredDuringAFanOutOnItsThreadGetsThatMessage) {
    Recorder late;
    std::atomic<int> calls{0};
    auto first = MakeZellMessageListener([&](const std::string& message, const std::string&) {
        // Registers from inside a fan-out, which must not deadlock on the thread that is already
        // delivering. The running fan-out also has to notice the new listener, so going over a
        // copy of the list made at its start would miss it. The counter limits this to the first
        // call.
        if (calls.fetch_add(1) == 0) ZellDispatcher::RegisterListener(late.listener);
        (void)message;
    });
    ZellDispatcher::RegisterListener(first);
    auto consent = Host(classes::Consent);
    consent->Post("QConsent", R"({"consent":true})");
    ASSERT_TRUE(consent->WaitForIdle());
    EXPECT_EQ(late.Count(), 1u);
    EXPECT_EQ(late.got[0].first, "QConsent");
}

TEST_F(BridgeTest, ARegistrationFromAnotherThreadWaitsForTheFanOutToEnd) {
    std::mutex mutex;
    std::condition_variable changed;
    bool inFanOut = false, release = false;
    std::atomic<bool> fanOutDone{false};
    auto blocking = MakeZellMessageListener([&](const std::string&, const std::string&) {
        std::unique_lock lock(mutex);
        inFanOut = true;
        changed.notify_all();
        // Waiting releases this test's mutex but keeps the listener from returning, so the fan-out
        // stays open until release is set.
        changed.wait(lock, [&] { return release; });
        fanOutDone = true;
    });
    ZellDispatcher::RegisterListener(blocking);
    Recorder other;

    auto host = Host(classes::Config);
    host->Post("QConfigReceived", "{}");
    {
        // The registrar may start only once the listener is known to be inside the fan-out;
        // otherwise it could register before the message and the test would prove nothing.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inFanOut; });
    }
    std::atomic<bool> doneAfterFanOut{false};
    std::thread registrar([&] {
        ZellDispatcher::RegisterListener(other.listener);
        // Read right after the registration returns. It is true only if RegisterListener was held
        // back until the blocking listener had finished.
        doneAfterFanOut = fanOutDone.load();
    });
    std::this_thread::sleep_for(10ms);  // gives the registrar the time to reach the lock
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    registrar.join();
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_TRUE(doneAfterFanOut);
    EXPECT_EQ(other.Count(), 0u);  // it came after the message
}

TEST_F(BridgeTest, ManyHostsDeliverWhileListenersComeAndGo) {
    Recorder recorder;
    ZellDispatcher::RegisterListener(recorder.listener);
    std::vector<std::shared_ptr<DesktopHost>> hosts = {Host(classes::Lifecycle), Host(classes::Consent),
                                                       Host(classes::Config), Host(classes::Ab)};
    std::atomic<bool> stop{false};
    // Changes the listener list continuously while four host threads deliver, so an unguarded list
    // would be modified during a fan-out.
    std::thread churn([&] {
        while (!stop) {
            auto transient = MakeZellMessageListener([](const std::string&, const std::string&) {});
            ZellDispatcher::RegisterListener(transient);
            ZellDispatcher::UnregisterListener(transient);
        }
    });
    for (int i = 0; i < 100; ++i)
        for (auto& host : hosts) host->Post("QTick", std::to_string(i));
    // The churn is stopped only after all hosts are idle, so it overlaps the deliveries to the
    // end.
    for (auto& host : hosts) ASSERT_TRUE(host->WaitForIdle());
    stop = true;
    churn.join();
    // 100 rounds on 4 hosts give 400 messages. The recorder stays registered throughout, so a
    // smaller count means a lost message and a larger one a repeated delivery.
    EXPECT_EQ(recorder.Count(), 400u);
}

}  // namespace
}  // namespace wrappers
