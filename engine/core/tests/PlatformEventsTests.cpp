/*
 * Checks the process-wide events and settings offered by Application, Debug and UrlOpener. The
 * fixture listens to the log event and copies what it hears into logged, so a test logs something
 * or steps a frame and then reads the entries back in order. Other tests raise focus, pause, quit
 * or signal changes by hand and compare what listeners and query methods report. Since this state
 * is shared by the whole process, TearDown resets the lifecycle, and the tests that change signal
 * handling, the profile folder, the identifier or the opener undo that themselves.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>
#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/UrlOpener.hpp"
#include "engine/core/tests/EngineFixture.hpp"

namespace engine::testing {
namespace {

// One received log event. It owns its strings, because the handler is handed references and keeps
// the text past the call.
struct Logged {
    std::string message;
    std::string trace;
    LogType type;
};

class PlatformEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler captures this, so the connection must end before the fixture does.
        connection_ = Debug::LogMessageReceived().Connect(
            [this](const std::string& message, const std::string& trace, LogType type) {
                logged.push_back({message, trace, type});
            });
    }
    void TearDown() override {
        // The listener goes first, so nothing logged during the rest of the teardown is recorded.
        connection_.Disconnect();
        Application::ResetLifecycle();
        EngineTest::TearDown();
    }

    std::vector<Logged> logged;

private:
    base::ScopedConnection connection_;
};

class ThrowsInUpdate : public Component {
protected:
    void Update() override { throw base::InvalidOperationException("score went negative"); }
};

class ThrowsInStart : public Component {
protected:
    void Start() override { throw std::runtime_error("no board"); }
};

TEST_F(PlatformEventsTest, ErrorsTheFrameLoopCatchesNameTheirTypeComponentAndStep) {
    GameObject::Create("a")->AddComponent<ThrowsInUpdate>();
    GameObject::Create("b")->AddComponent<ThrowsInStart>();
    Step();

    // Start runs ahead of the updates in a frame, so ThrowsInStart is reported first although its
    // object was created second.
    ASSERT_EQ(logged.size(), 2u);
    // The message is the exception's type, a colon and its text. A std type keeps its namespace,
    // written with a dot, while the base exception further down appears without one.
    EXPECT_EQ(logged[0].message, "std.runtime_error: no board");
    // The first trace line is the component's type, with dots between namespaces and "anonymous"
    // for the unnamed one, followed by the step that threw. The second line is the frame loop.
    EXPECT_EQ(logged[0].trace, "engine.testing.anonymous.ThrowsInStart.Start ()\nengine.Engine.Frame ()");
    EXPECT_EQ(logged[0].type, LogType::Exception);
    EXPECT_EQ(logged[1].message, "InvalidOperationException: score went negative");
    EXPECT_EQ(logged[1].trace, "engine.testing.anonymous.ThrowsInUpdate.Update ()\nengine.Engine.Frame ()");
    // The sink still gets the plain text.
    EXPECT_EQ(errors.at(1), "score went negative");
}

TEST_F(PlatformEventsTest, LoggedErrorsAreRaisedAndThoseOfOtherThreadsWaitForTheNextFrame) {
    Debug::LogError("disk full");
    // The trace handed in by the caller is passed on unchanged; LogError above yields an empty
    // one.
    Debug::LogException(base::ArgumentException("bad", "x"), "Caller.Method ()");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].message, "disk full");
    EXPECT_EQ(logged[0].trace, "");
    EXPECT_EQ(logged[0].type, LogType::Error);
    EXPECT_EQ(logged[1].message, "ArgumentException: bad");
    EXPECT_EQ(logged[1].trace, "Caller.Method ()");

    // Joining first makes sure the warning has been logged before the count is checked. The count
    // stays at 2 because the entry is held back until Step.
    std::thread worker([] { Debug::LogWarning("from a worker"); });
    worker.join();
    EXPECT_EQ(logged.size(), 2u);
    Step();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[2].message, "from a worker");
    EXPECT_EQ(logged[2].type, LogType::Warning);
}

TEST_F(PlatformEventsTest, FocusChangesAndQuittingAreRaisedOncePerChange) {
    std::vector<bool> focus;
    int quitting = 0;
    // Both connections are declared after the vector and the counter their handlers capture, so
    // they are destroyed before them.
    auto a = Application::FocusChanged().Connect([&](bool hasFocus) { focus.push_back(hasFocus); });
    auto b = Application::Quitting().Connect([&] { ++quitting; });
    EXPECT_TRUE(Application::HasFocus());
    Application::RaiseFocusChanged(true);  // already focused
    Application::RaiseFocusChanged(false);
    Application::RaiseFocusChanged(false);
    Application::RaiseFocusChanged(true);
    // Of the four calls, the first repeats the initial state and the third repeats the second,
    // which leaves one event for false and one for true.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    Application::RaiseQuitting();
    Application::RaiseQuitting();
    EXPECT_EQ(quitting, 1);
}

TEST_F(PlatformEventsTest, PauseAndResumeAreRaisedOncePerChangeAndResetRunsAgain) {
    std::vector<bool> paused;
    auto a = Application::PauseChanged().Connect([&](bool value) { paused.push_back(value); });
    EXPECT_FALSE(Application::IsPaused());
    Application::RaisePauseChanged(false);  // already running
    Application::RaisePauseChanged(true);
    Application::RaisePauseChanged(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::RaisePauseChanged(false);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    // The reset needs a paused state to clear; from a running one the last check would pass
    // without it.
    Application::RaisePauseChanged(true);
    Application::ResetLifecycle();
    EXPECT_FALSE(Application::IsPaused());
}

// The terminal's hang-up, an interrupt and a termination each request the quit; a signal the
// process was started ignoring (as under nohup) stays ignored.
TEST_F(PlatformEventsTest, HangUpInterruptAndTerminationRequestTheQuitUnlessIgnored) {
    const std::array signals{SIGHUP, SIGINT, SIGTERM};
    std::array<struct sigaction, signals.size()> before{};
    for (std::size_t i = 0; i < signals.size(); ++i) {
        // A null new action makes sigaction report the current handling without changing it, so
        // the closing loop can put it back.
        sigaction(signals[i], nullptr, &before[i]);
        // A fixed starting point makes the result independent of how the test runner was launched.
        std::signal(signals[i], signals[i] == SIGHUP ? SIG_IGN : SIG_DFL);
    }
    Application::QuitOnSignals();
    std::raise(SIGHUP);
    EXPECT_FALSE(Application::IsQuitRequested());
    // raise returns after the handler has run, so the request can be checked at once. Without a
    // handler, the default action would end the test process here. Clearing the request on each
    // pass keeps SIGTERM from passing on what SIGINT left behind.
    for (const int signal : {SIGINT, SIGTERM}) {
        Application::ResetQuitRequest();
        std::raise(signal);
        EXPECT_TRUE(Application::IsQuitRequested()) << strsignal(signal);
    }

    // Once SIGHUP is no longer ignored, a second QuitOnSignals takes it over, so the decision
    // follows the handling found at the time of the call.
    std::signal(SIGHUP, SIG_DFL);
    Application::QuitOnSignals();
    Application::ResetQuitRequest();
    std::raise(SIGHUP);
    EXPECT_TRUE(Application::IsQuitRequested());

    for (std::size_t i = 0; i < signals.size(); ++i) sigaction(signals[i], &before[i], nullptr);
    Application::ResetQuitRequest();
}

TEST_F(PlatformEventsTest, ThePersistentFolderKnowsWhenItWasMade) {
    const auto previous = Application::ProfileDirectory();
    // The process id keeps simultaneous runs out of each other's folder.
    const auto profile = std::filesystem::temp_directory_path() / ("duel-birth-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    Application::SetProfileDirectory(profile);
    // A folder that does not exist yet gives an empty optional rather than an error.
    EXPECT_FALSE(Application::PersistentDataCreationTime().has_value());

    // Two seconds of slack on either side allow for file times coarser than the system clock.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
    std::filesystem::create_directories(Application::PersistentDataPath());
    const auto made = Application::PersistentDataCreationTime();
    ASSERT_TRUE(made.has_value());
    EXPECT_GE(*made, before);
    EXPECT_LE(*made, std::chrono::system_clock::now() + std::chrono::seconds(2));

    Application::SetProfileDirectory(previous);
    std::filesystem::remove_all(profile);
}

TEST_F(PlatformEventsTest, TheAppIdentifierIsASetting) {
    const std::string previous = Application::Identifier();
    EXPECT_FALSE(previous.empty());
    Application::SetIdentifier("com.example.duel");
    EXPECT_EQ(Application::Identifier(), "com.example.duel");
    Application::SetIdentifier(previous);
}

// Every request is recorded; only web pages reach the browser, and only once one is set.
TEST_F(PlatformEventsTest, OnlyWebAddressesReachTheBrowserOpener) {
    Application::OpenURL("https://example.test/before");
    std::vector<std::string> opened;
    UrlOpener::Set([&opened](const std::string& url) { opened.push_back(url); });
    // Counted after the first request, so the 10 expected below are the nine in the loop and the
    // one after it.
    const std::size_t recorded = Application::OpenedUrls().size();
    for (const char* url :
         {"https://example.test/licenses", "HTTP://example.test/a?b=1", "file:///etc/passwd", "javascript:alert(1)",
          "duel://store", "https://", "https://example.test/a b", "https://example.test/\nx", ""})
        Application::OpenURL(url);
    // The opener refers to the local vector, so it has to be taken out before the test ends.
    UrlOpener::Set(nullptr);
    Application::OpenURL("https://example.test/after");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/licenses", "HTTP://example.test/a?b=1"}));
    EXPECT_EQ(Application::OpenedUrls().size(), recorded + 10) << "each is still recorded";
}

}  // namespace
}  // namespace engine::testing
