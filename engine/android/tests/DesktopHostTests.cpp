/*
 * Checks the desktop hosts that answer for the native classes, and the JSON-lines log writer used
 * beside them. A message posted on a host travels on that host's own thread to the handler given
 * to SetEngineMessageHandler, so tests call WaitForIdle before they read what arrived. Hosts,
 * their scripts and the handler are process-wide and JavaHosts::Reset replaces them, so a host
 * fetched before a reset has to be fetched again and the handler set again. The log tests each
 * write into a temporary folder of their own and uninstall it before it is deleted.
 */
#include "engine/android/DesktopHost.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/testing/DamagedEntries.hpp"

namespace engine::android {
namespace {

using namespace std::chrono_literals;

// The app's side of the callback channel: records every message and the thread it came on.
class RecordingHandler : public JavaProxy {
public:
    // The interface name has to be this one: SetEngineMessageHandler refuses a proxy of another
    // interface.
    RecordingHandler() : JavaProxy(std::string(native_classes::JavaMessageHandlerInterface)) {}

    // Runs on the thread of the host that delivers, and two hosts may deliver at once, so the
    // records are guarded by the mutex. The arguments are the message's name and then its data.
    JavaValue Invoke(std::string_view method, JavaArgs args) override {
        // The base class raises "method not found", so an unexpected callback shows up as a
        // delivery error instead of passing unnoticed.
        if (method != "onMessage") return JavaProxy::Invoke(method, args);
        const std::string name = args[0].As<std::string>();
        // Thrown before anything is recorded: a message refused here is missing from Received and
        // turns up in the host's DroppedMessages.
        if (name == failOn) throw JavaException("handler failed on " + name);
        std::lock_guard lock(mutex);
        // Both lists grow under the same lock, so threads[i] is the thread that brought
        // received[i].
        received.push_back({name, args[1].As<std::string>()});
        threads.push_back(std::this_thread::get_id());
        return {};
    }

    // Hands out a copy, which the test can compare at leisure while a host's thread may still be
    // adding messages.
    std::vector<NativeMessage> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }

    // Read on the delivery thread without the mutex, so a test sets it before it posts.
    std::string failOn;

private:
    std::mutex mutex;
    std::vector<NativeMessage> received;
    std::vector<std::thread::id> threads;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because it also drops the handler; the other way round the test
        // would start with none.
        JavaHosts::Reset();
        handler = std::make_shared<RecordingHandler>();
        JavaClass(native_classes::WrapperAndroid)
            .CallStatic("SetEngineMessageHandler", "{\"logs\":False}", std::shared_ptr<JavaProxy>(handler));
    }
    void TearDown() override { JavaHosts::Reset(); }

    // A non-void function cannot use ASSERT_NE, so a missing host is reported here and the null
    // pointer still goes back to the caller.
    static std::shared_ptr<DesktopHost> Host(std::string_view name) {
        auto host = DesktopMessaging::Host(name);
        EXPECT_NE(host, nullptr) << name;
        return host;
    }

    std::shared_ptr<RecordingHandler> handler;
};

TEST_F(DesktopHostTest, MessagesGoOutInOrderFromOneThreadOfTheHostsOwn) {
    auto host = Host(native_classes::Lifecycle);
    for (int i = 0; i < 50; ++i) host->Post("QL", std::to_string(i));
    // With nothing held, an automatic message queues behind the posted ones, so it must arrive as
    // the 51st.
    host->PostAutomatic("QConsent", R"({"consent":true})");
    ASSERT_TRUE(host->WaitForIdle());

    const auto received = handler->Received();
    ASSERT_EQ(received.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(received[static_cast<std::size_t>(i)].data, std::to_string(i));
    EXPECT_EQ(received.back(), (NativeMessage{"QConsent", R"({"consent":true})"}));

    // Every delivery is compared with the first one, which in turn must not have come on the
    // test's own thread.
    const auto threads = handler->Threads();
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    for (const auto& id : threads) EXPECT_EQ(id, threads.front());
    EXPECT_EQ(host->DeliveredMessages(), received);

    // Another class has a thread of its own.
    auto other = Host(native_classes::Config);
    // The first host is idle by now, so the last recorded thread can only belong to this message.
    other->Post("QConfigReceived", "{}");
    ASSERT_TRUE(other->WaitForIdle());
    EXPECT_NE(handler->Threads().back(), threads.front());
}

TEST_F(DesktopHostTest, HeldAutomaticMessagesWaitUntilReleasedOrDiscarded) {
    auto host = Host(native_classes::Consent);
    // The hold touches PostAutomatic alone; Post goes through as usual.
    host->HoldAutomaticMessages(true);
    host->PostAutomatic("QConsent", "1");
    host->PostAutomatic("QConsent", "2");
    host->Post("Scripted", "x");  // a test's own message is never held
    // Held messages do not count as pending work. If they did, this wait would fail with two of
    // them still held.
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_EQ(handler->Received(), (std::vector<NativeMessage>{{"Scripted", "x"}}));
    EXPECT_EQ(host->HeldMessages(), (std::vector<NativeMessage>{{"QConsent", "1"}, {"QConsent", "2"}}));

    // Releasing sends what is held at this moment and leaves the hold switched on. The handler
    // then has "x", "1" and "2", in that order, so index 2 is the last one released.
    host->ReleaseHeldMessages();
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_EQ(handler->Received().size(), 3u);
    EXPECT_EQ(handler->Received()[2], (NativeMessage{"QConsent", "2"}));
    EXPECT_TRUE(host->AutomaticMessagesHeld());

    // The hold is still on, so "3" is held and then discarded. Nothing is left for the later
    // release to send, and "4" goes straight out: "x", "1", "2" and "4" make four.
    host->PostAutomatic("QConsent", "3");
    host->DiscardHeldMessages();
    host->HoldAutomaticMessages(false);
    host->ReleaseHeldMessages();
    host->PostAutomatic("QConsent", "4");
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_EQ(handler->Received().back(), (NativeMessage{"QConsent", "4"}));
    EXPECT_EQ(handler->Received().size(), 4u);
}

TEST_F(DesktopHostTest, UndeliverableMessagesAreDroppedWithTheReasonAndLaterOnesStillGo) {
    auto host = Host(native_classes::Ab);
    handler->failOn = "Bad";
    host->Post("Bad", "{}");
    host->Post("Good", "{}");
    ASSERT_TRUE(host->WaitForIdle());
    // One failed delivery does not stop the host's thread: "Good" was queued behind "Bad" and
    // still arrives. The later success does not clear the error, which carries the exception's
    // type in front of its message.
    EXPECT_EQ(host->DroppedMessages(), (std::vector<NativeMessage>{{"Bad", "{}"}}));
    EXPECT_EQ(host->LastDeliveryError(), "JavaException: handler failed on Bad");
    EXPECT_EQ(handler->Received(), (std::vector<NativeMessage>{{"Good", "{}"}}));

    // Before the app hands over its handler, nothing can take the messages.
    JavaHosts::Reset();
    // The reset replaced the host and dropped the handler that SetUp had set, so this message
    // fails for want of a receiver, not because of failOn.
    auto fresh = Host(native_classes::Ab);
    fresh->Post("Early", "{}");
    ASSERT_TRUE(fresh->WaitForIdle());
    EXPECT_EQ(fresh->DroppedMessages().size(), 1u);
    EXPECT_EQ(fresh->LastDeliveryError(), "no message handler is set");
}

TEST_F(DesktopHostTest, ADelayedMessageKeepsTheHostBusyAndAResetDoesNotWaitForIt) {
    auto host = Host(native_classes::Rate);
    host->Post("Slow", "{}", 1h);
    // A message waiting out its delay counts as pending, so the wait gives up after 20 ms and
    // returns false.
    EXPECT_FALSE(host->WaitForIdle(20ms));
    EXPECT_TRUE(handler->Received().empty());
    JavaHosts::Reset();  // must not hang for the hour
    EXPECT_TRUE(handler->Received().empty());

    // The old host went with its undelivered message. Both the host and the handler have to be set
    // up anew before messages can flow again.
    auto fresh = Host(native_classes::Rate);
    JavaClass(native_classes::WrapperAndroid)
        .CallStatic("SetEngineMessageHandler", "{}", std::shared_ptr<JavaProxy>(handler));
    fresh->SetMessageDelay(1ms);
    fresh->Post("A", "");
    fresh->Post("B", "");
    // Delayed messages keep the host busy, so the wait covers both delays and the handler has the
    // two messages when it returns.
    ASSERT_TRUE(fresh->WaitForIdle());
    EXPECT_EQ(handler->Received().size(), 2u);
}

TEST_F(DesktopHostTest, EveryNativeClassIsSeededAndAResetGivesFreshHostsThatHandlesFollow) {
    for (std::string_view name : native_classes::All) {
        auto host = DesktopMessaging::Host(name);
        ASSERT_NE(host, nullptr) << name;
        EXPECT_TRUE(host->HasMethod("GetModuleVersion")) << name;
    }
    // A type known only to this test: a host keeps state of whatever type is asked for, starting
    // from its default value.
    struct Counter {
        int value = 0;
    };
    JavaClass config(native_classes::Config);
    auto before = Host(native_classes::Config);
    before->State<Counter>()->value = 7;
    before->SetAnswer("GetModuleVersion", "9.9");
    EXPECT_EQ(config.CallStatic<std::string>("GetModuleVersion"), "9.9");

    JavaHosts::Reset();
    auto after = Host(native_classes::Config);
    // Holding on to the old host keeps its address from being reused, so differing pointers really
    // mean a different object.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->State<Counter>()->value, 0);
    // The handle made before the reset answers from the fresh host, without the old script.
    EXPECT_EQ(config.CallStatic<std::string>("GetModuleVersion"), "1.0.0-desktop");
    // Only the call just made counts. The one that returned "9.9" was logged by the old host.
    EXPECT_EQ(after->CallCount("GetModuleVersion"), 1u);
    EXPECT_EQ(DesktopMessaging::Handler(), nullptr);
}

TEST_F(DesktopHostTest, ScriptedAnswersAndFailuresReplaceTheMembersAndCallsAreLogged) {
    JavaClass plugin(native_classes::EnginePlugin);
    auto host = Host(native_classes::EnginePlugin);
    EXPECT_EQ(plugin.CallStatic<std::string>("GetModuleVersion"), "engine-plugin 3.4.2 (desktop)");

    host->SetAnswer("GetModuleVersion", "7.1");
    // An answer can be scripted for a member the class does not have; the call then succeeds
    // whatever arguments it is given.
    host->SetAnswer("NotAMember", 42);
    EXPECT_EQ(plugin.CallStatic<std::string>("GetModuleVersion"), "7.1");
    EXPECT_EQ(plugin.CallStatic<int>("NotAMember", "x"), 42);

    // The answer "7.1" is still in place here, so this also shows that a failure wins over an
    // answer. Both have to be cleared before the built-in member answers again.
    host->SetFailure("GetModuleVersion", "plugin crashed");
    EXPECT_THROW(plugin.CallStatic<std::string>("GetModuleVersion"), JavaException);
    host->ClearFailures();
    host->ClearAnswers();
    EXPECT_EQ(plugin.CallStatic<std::string>("GetModuleVersion"), "engine-plugin 3.4.2 (desktop)");

    const auto calls = host->Calls();
    // The five calls are the built-in answer, "7.1", NotAMember, the one that threw and the
    // built-in answer again. A failing call is logged like the others, which leaves four for
    // GetModuleVersion.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].method, "NotAMember");
    EXPECT_EQ(calls[2].args, (std::vector<JavaValue>{JavaValue("x")}));
    EXPECT_EQ(host->CallCount("GetModuleVersion"), 4u);
}

TEST_F(DesktopHostTest, TheMessageHandlerMustBeTheCallbackInterface) {
    JavaClass wrapper(native_classes::WrapperAndroid);
    EXPECT_EQ(DesktopMessaging::HandlerSettings(), "{\"logs\":False}");
    // SetUp accounts for the one. The refused calls below must neither raise this count nor
    // replace the handler already set.
    EXPECT_EQ(DesktopMessaging::HandlerSetCount(), 1);
    // Three ways to be refused: a proxy of another interface, a null handler and a missing
    // argument.
    EXPECT_THROW(wrapper.CallStatic("SetEngineMessageHandler", "{}", std::make_shared<JavaProxy>("com.example.Other")),
                 JavaException);
    EXPECT_THROW(wrapper.CallStatic("SetEngineMessageHandler", "{}", nullptr), JavaException);
    EXPECT_THROW(wrapper.CallStatic("SetEngineMessageHandler", "{}"), JavaException);
    EXPECT_EQ(DesktopMessaging::Handler(), handler);
    EXPECT_EQ(DesktopMessaging::HandlerSetCount(), 1);
}

TEST_F(DesktopHostTest, WaitingForAllHostsCoversMessagesOneHostCausesInAnother) {
    // A consent message that makes the app call the config plugin, which answers with a message.
    auto config = Host(native_classes::Config);
    // The host stores this function, so it captures a plain pointer: a shared one would make the
    // host own itself and never be freed.
    config->DefineMethod("ConfigInit", [host = config.get()](JavaArgs) -> JavaValue {
        host->PostAutomatic("QConfigReceived", "{}");
        return {};
    });
    // Its Invoke runs on the consent host's thread, so ConfigInit is called from there and its
    // answer is delivered by the config host's thread.
    struct Chaining : RecordingHandler {
        // The consent is recorded before the config call: the config host's own thread may
        // deliver its answer before this call returns.
        JavaValue Invoke(std::string_view method, JavaArgs args) override {
            JavaValue result = RecordingHandler::Invoke(method, args);
            // Only the consent message sets off the config call. The answer, QConfigReceived,
            // comes back through this same method and would otherwise start another round without
            // end.
            if (args.size() == 2 && args[0].As<std::string>() == "QConsent")
                JavaClass(native_classes::Config).CallStatic("ConfigInit");
            return result;
        }
    };
    auto chaining = std::make_shared<Chaining>();
    JavaClass(native_classes::WrapperAndroid)
        .CallStatic("SetEngineMessageHandler", "{}", std::shared_ptr<JavaProxy>(chaining));
    // The delay makes sure the config host has nothing queued when the wait begins. Its work
    // appears only once the consent is delivered, so a wait that looked at each host just once
    // could return too early.
    Host(native_classes::Consent)->Post("QConsent", "{}", 5ms);
    ASSERT_TRUE(DesktopMessaging::WaitForIdle());
    EXPECT_EQ(chaining->Received(), (std::vector<NativeMessage>{{"QConsent", "{}"}, {"QConfigReceived", "{}"}}));
}

TEST_F(DesktopHostTest, AResetFromACallbackThreadIsRefused) {
    struct Resetting : JavaProxy {
        Resetting() : JavaProxy(std::string(native_classes::JavaMessageHandlerInterface)) {}
        JavaValue Invoke(std::string_view, JavaArgs) override {
            // The reset throws on the delivery thread, and the host treats that like any other
            // handler failure: the message is dropped, the text becomes the last error and the
            // host goes idle.
            JavaHosts::Reset();
            return {};
        }
    };
    JavaClass(native_classes::WrapperAndroid)
        .CallStatic("SetEngineMessageHandler", "{}", std::shared_ptr<JavaProxy>(std::make_shared<Resetting>()));
    auto host = Host(native_classes::Id);
    host->Post("Any", "");
    ASSERT_TRUE(host->WaitForIdle());
    EXPECT_EQ(host->LastDeliveryError(), "JavaException: the bridge cannot be reset from a native callback thread");
}

// The config module reads the shipped remote configuration; the ads module paces its
// interstitials by the values it read, not by a read of its own, until a reset reads afresh.
TEST_F(DesktopHostTest, TheAdsPaceTakesTheConfigModulesValuesUntilAReset) {
    const auto savedContent = Application::ContentPath();
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("duel-remote-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "platform");
    // The stream is a temporary, so the file is closed and complete at the end of the statement.
    // The 64-bit parameter lets the oversized count further down through uncut.
    const auto writeConfig = [&](std::int64_t minLevels) {
        std::ofstream(folder / "platform" / "remote_config.json")
            << R"({"gsinter_delay": 0, "gsinter_min_solved": )" << minLevels << "}";
    };
    writeConfig(5);
    // Set before ConfigInit, because the values from the first read are kept until a reset.
    Application::SetContentPath(folder);
    const auto savedReachability = Application::InternetReachability();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    JavaClass(native_classes::Config).CallStatic("ConfigInit");
    ASSERT_TRUE(Host(native_classes::Config)->WaitForIdle());
    ASSERT_FALSE(handler->Received().empty());
    EXPECT_EQ(handler->Received().back().name, "QConfigReceived");
    EXPECT_NE(handler->Received().back().data.find("gsinter_min_solved"), std::string::npos);
    // Changed after the config module's read: the ads module must not see this.
    writeConfig(0);
    const JavaClass ads(native_classes::Ads);
    const auto readyAt = [&](std::int32_t level) {
        ads.CallStatic("SetLevelAttempt", level);
        return ads.CallStatic<bool>("IsInterstitialReady", "menu");
    };
    ads.CallStatic("AdsInit", R"({"logs":False})");
    ads.CallStatic("EnableInterstitial");
    // With a minimum of 5, attempt 6 is the first with five levels behind it; attempt 5 has only
    // four. Had the ads module read the 0 written since, level 3 would already be ready.
    EXPECT_FALSE(readyAt(3));
    EXPECT_FALSE(readyAt(5));
    EXPECT_TRUE(readyAt(6));

    // The reset also drops what the ads module was told, so it is started and enabled again. Its
    // handle stays usable and reaches the fresh host. ConfigInit is not called this time, yet the
    // minimum of 0 takes effect.
    JavaHosts::Reset();
    ads.CallStatic("AdsInit", R"({"logs":False})");
    ads.CallStatic("EnableInterstitial");
    EXPECT_TRUE(readyAt(1)) << "a reset reads the file afresh";

    // A count past 32 bits is no count, as a missing one: cut to its low bits it would hold the
    // interstitials back for 5 levels.
    writeConfig(4294967301);
    JavaHosts::Reset();
    ads.CallStatic("AdsInit", R"({"logs":False})");
    ads.CallStatic("EnableInterstitial");
    // 4294967301 is 2^32 + 5, so its low 32 bits are 5 and level 3 would not be ready if the count
    // were cut.
    EXPECT_TRUE(readyAt(3));

    Application::SetInternetReachability(savedReachability);
    // Put back before the folder is deleted, so that the content path never names a folder that is
    // gone.
    Application::SetContentPath(savedContent);
    std::filesystem::remove_all(folder);
}

// ---- JSON lines ----

class JsonLinesTest : public ::testing::Test {
protected:
    // Clears leftovers but does not create the folder: the first test relies on its absence.
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("duel-jsonl-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    // Writing is switched off first, so that nothing can be appended to the folder once it is
    // removed.
    void TearDown() override {
        DesktopJsonLines::Install({});
        std::filesystem::remove_all(folder_);
    }
    // A line that is not whole, valid JSON makes parse throw and fails the test. A missing file
    // gives an empty list.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path folder_;
};

TEST_F(JsonLinesTest, NothingIsWrittenUntilAFolderIsInstalled) {
    // An entry appended with no folder installed is gone for good: it is not kept for later, which
    // is why the file below has two lines, not three.
    DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"type", "event"}});
    EXPECT_FALSE(std::filesystem::exists(folder_));
    DesktopJsonLines::Install(folder_);
    DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"type", "event"}, {"event", "a"}});
    // A bare value has no keys to put a time beside, so it is wrapped in an object under "value".
    DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, nlohmann::json("plain"));
    const auto lines = Lines(folder_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "a");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 24u);  // 2026-01-02T03:04:05.678Z
    EXPECT_EQ(lines[1]["value"], "plain");
}

TEST_F(JsonLinesTest, AFullFileIsRotatedOnceAndInvalidTextIsReplaced) {
    DesktopJsonLines::Install(folder_, 300);
    for (int i = 0; i < 20; ++i)
        DesktopJsonLines::Append(DesktopJsonLines::CrashesFile, {{"line", "entry " + std::to_string(i)}});
    const auto current = Lines(folder_ / "crashes.jsonl");
    const auto rotated = Lines(folder_ / "crashes.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.back()["line"], "entry 19");
    EXPECT_LE(std::filesystem::file_size(folder_ / "crashes.jsonl"), 300u);
    // The two files must join without a gap: if the current one holds the 5 entries 15 to 19, the
    // rotated one has to end with entry 14, which is 19 - 5.
    EXPECT_EQ(rotated.back()["line"].get<std::string>(), "entry " + std::to_string(19 - current.size()));
    // Rotation overwrites the previous ".1" file, so older lines are lost and at most two files
    // remain.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "crashes.jsonl.2"));

    // The byte 0xFF never occurs in UTF-8, and nlohmann::json raises on such text by default when
    // writing it out. The line must be kept, with U+FFFD in place of the byte.
    DesktopJsonLines::Append(DesktopJsonLines::CrashesFile, {{"line", std::string("bad \xff byte")}});
    EXPECT_EQ(Lines(folder_ / "crashes.jsonl").back()["line"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(DesktopJsonLines::LastError(), "");
}

TEST_F(JsonLinesTest, AnUnwritableFolderIsRememberedNotRaised) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "blocker") << "a file where a folder should be";
    // No folder can be made where a regular file stands, so the append fails whatever rights the
    // test runs with.
    DesktopJsonLines::Install(folder_ / "blocker");
    EXPECT_NO_THROW(DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"type", "event"}}));
    EXPECT_NE(DesktopJsonLines::LastError(), "");
}

// An entry that is not a file in a log's place would lose every line from then on: it goes aside,
// as it is, a new log starts, and the failure is named once on the error log. None of them waits.
TEST_F(JsonLinesTest, AnEntryThatIsNotALogGoesAsideAndANewLogStarts) {
    std::vector<std::string> errors;
    auto previous = Debug::SetSink([&](LogType, std::string_view line) { errors.emplace_back(line); });
    using testing::Damage;
    for (const Damage damage : {Damage::Folder, Damage::Fifo, Damage::Unreadable}) {
        SCOPED_TRACE(testing::NameOf(damage));
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(testing::MakeDamaged(folder_ / "analytics.jsonl", damage));
        errors.clear();
        DesktopJsonLines::Install(folder_);
        DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"event", "a"}});
        DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"event", "b"}});
        const auto lines = Lines(folder_ / "analytics.jsonl");
        // Both entries are there, so even the append that came upon the bad entry did not lose its
        // line.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1]["event"], "b");
        // A successful move counts as recovered: it is told once on the error log, not by each
        // append, and leaves no last error.
        EXPECT_EQ(DesktopJsonLines::LastError(), "");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("analytics.jsonl"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved to"), std::string::npos) << errors[0];
        // The folder's content must have moved along with it. For the other kinds symlink_status
        // looks at the entry itself without opening it, so a fifo or an unreadable file can be
        // checked too.
        if (damage == Damage::Folder)
            EXPECT_TRUE(std::filesystem::is_directory(folder_ / "analytics.jsonl.damaged" / "kept"));
        else EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / "analytics.jsonl.damaged")));
    }
    // A folder where a full log would be rotated to goes aside too.
    std::filesystem::remove_all(folder_);
    ASSERT_TRUE(testing::MakeDamaged(folder_ / "crashes.jsonl.1", Damage::Folder));
    // The small limit forces a rotation within five lines, which needs the place taken by the
    // folder.
    DesktopJsonLines::Install(folder_, 100);
    for (int i = 0; i < 5; ++i) DesktopJsonLines::Append(DesktopJsonLines::CrashesFile, {{"line", std::to_string(i)}});
    EXPECT_EQ(Lines(folder_ / "crashes.jsonl").back()["line"], "4");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "crashes.jsonl.1"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "crashes.jsonl.1.damaged" / "kept"));
    EXPECT_EQ(DesktopJsonLines::LastError(), "");
    // The sink writes into the local errors list, so it is replaced before that list goes away.
    Debug::SetSink(std::move(previous));
}

// A full disk loses the line, and says so, but never the lines before it.
TEST_F(JsonLinesTest, AFullDiskKeepsTheLinesWrittenBefore) {
    DesktopJsonLines::Install(folder_);
    DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"event", "kept"}});
    std::vector<std::string> errors;
    auto previous = Debug::SetSink([&](LogType, std::string_view line) { errors.emplace_back(line); });
    {
        // The limit equals the file's present size, so the next append has no room for a single
        // byte. It ends with the block, before the file is read back.
        testing::FileSizeLimit full(std::filesystem::file_size(folder_ / "analytics.jsonl"));
        ASSERT_TRUE(full.Active());
        DesktopJsonLines::Append(DesktopJsonLines::AnalyticsFile, {{"event", "lost"}});
    }
    Debug::SetSink(std::move(previous));
    EXPECT_NE(DesktopJsonLines::LastError(), "");
    EXPECT_EQ(errors.size(), 1u);
    const auto lines = Lines(folder_ / "analytics.jsonl");
    // More lines are not ruled out, but Lines parses each of them, so a torn piece of the lost
    // entry would fail the test.
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "kept");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "analytics.jsonl.damaged")) << "a full disk moves nothing aside";
}

}  // namespace
}  // namespace engine::android
