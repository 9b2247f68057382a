/*
 * Gives the module's tests byte and file helpers, server-side encoding, a headers fake and an
 * engine fixture. EngineTest starts each test with a reset engine, its own profile folder, a
 * reachable network and an empty analytics host. Requests and reports finish across frames and
 * worker threads, so a test first calls RunUntil or Settle and then reads the recorded events
 * through the filtering helpers. A derived fixture with its own setup calls the base SetUp first
 * and the base TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/qgas/Analytics.hpp"
#include "modules/qgas/Network/Headers.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace qgas::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as empty, so callers who care about the difference have to
// check that it exists.
inline Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// file is closed when the statement ends and can be read straight after the call.
inline void WriteBytes(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& file, const std::string& text) {
    WriteBytes(file, Bytes(text.begin(), text.end()));
}

inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A record as the server sends it.
template <class T>
std::string Encode(const T& record) {
    Bytes bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(QGASFacade().TrySerialize(record, bytes, error));
    return std::string(bytes.begin(), bytes.end());
}

// The coordinator's answer naming these content servers.
inline std::string CoordAnswer(std::vector<std::string> cdns) {
    // Encodes the whole answer, with the list nested inside Content, as the controller expects it
    // from the network.
    CoordResponseModelV2 answer;
    answer.Success = true;
    answer.Content.Cdns = std::move(cdns);
    return Encode(answer);
}

// Header values a test sets directly.
struct FakeHeadersProvider final : IRequestsHeadersProvider {
    // The getters read these fields at each call, so a test may change them after handing the
    // provider over. The user agent expected in the tests, "qaid-1/1.0.0", comes from qaid and
    // appVersion.
    std::string qaid = "qaid-1";
    std::string quid = "quid-1";
    std::int32_t ram = 4096;
    std::string platform = "android";
    std::string appVersion = "1.0.0";
    std::string screen = "1080x1920";
    std::string locale = "en";
    std::string status = "published";

    std::string QAID() override { return qaid; }
    std::string QUID() override { return quid; }
    std::int32_t RAM() override { return ram; }
    std::string Platform() override { return platform; }
    std::string AppVersion() override { return appVersion; }
    std::string ScreenResolution() override { return screen; }
    std::string Locale() override { return locale; }
    std::string Status() override { return status; }
};

// A headless engine with the main-thread dispatcher, a fresh profile folder and the analytics
// host cleared.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Silences log output for the test and keeps the previous sink so that TearDown can put it
        // back.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes that run at the same time apart. Leftovers from an
        // earlier process with the same id are removed next.
        profile = fs::temp_directory_path() / ("qgas-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(profile);
        fs::create_directories(profile);
        engine::Application::SetProfileDirectory(profile);
        // Reachability and the quit flag are static state, so they are set again here in case an
        // earlier test changed them.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
        Analytics::Reset();
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
    }

    void TearDown() override {
        Analytics::Reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        // The sink goes back only after the engine has been reset, so messages logged during the
        // reset stay silent too.
        engine::Debug::SetSink(std::move(previousSink_));
        fs::remove_all(profile);
    }

    // Has to match the place where the cache controller keeps its files, because tests write and
    // inspect them here directly.
    fs::path CacheFolder() const { return profile / "files" / "qgas_cache"; }

    // The delta is simulated time and is not slept, so Frame(30.0f) passes a 30 s wait
    // immediately.
    static void Frame(float delta = 1.0f / 60.0f) { engine::Engine::Frame(delta); }

    // Steps frames (with a short real pause for worker threads) until `done`.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        // The condition is tested before the first frame, so one that already holds costs no
        // simulated time. The default limit of 4000 frames takes at least 4 s of real time and
        // moves the engine clock by about 67 s, which is enough to pass a 30 s retry wait.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Lets posted reports reach the analytics host.
    static void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static std::vector<nlohmann::ordered_json> EventsNamed(const std::string& id) {
        std::vector<nlohmann::ordered_json> events;
        // ordered_json keeps the keys in the order they were written, which lets tests compare
        // dump() with a literal string. Events stay in the order the host recorded them.
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id) events.push_back(nlohmann::ordered_json::parse(event.json));
        return events;
    }

    static std::vector<nlohmann::ordered_json> Reports() {
        std::vector<nlohmann::ordered_json> reports;
        for (auto& event : EventsNamed("game_handled_exception"))
            if (event.value("module", "") == "QGAS") reports.push_back(std::move(event));
        return reports;
    }

    static bool HasReport(const std::string& reason, const std::string& object) {
        // A field missing from a report counts as empty, so passing "" as object matches a report
        // that has none.
        for (const auto& report : Reports())
            if (report.value("reason", "") == reason && report.value("object", "") == object) return true;
        return false;
    }

    static std::vector<std::string> States(const std::string& object) {
        // Repeated states are kept in recorded order, so a test can check the whole sequence for
        // one object.
        std::vector<std::string> states;
        for (const auto& event : EventsNamed("qgas_resource_state"))
            if (event.value("object", "") == object) states.push_back(event.value("state", ""));
        return states;
    }

    fs::path profile;

private:
    engine::Debug::Sink previousSink_;
};

}  // namespace qgas::testing
