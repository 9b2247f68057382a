/*
 * Gives wrapper tests a clean process-wide state and a way to see reported errors. SetUp resets
 * the engine, hosts, dispatcher and wrapper context, and swaps in its own profile folder, debug
 * sink and analytics; TearDown resets again and puts the saved folder and sink back. In between a
 * test calls Step to run frames, which is when queued main-thread work happens, and Reports to
 * read what was sent.
 */
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers::testing {

// One handled-exception report as the analytics module received it.
struct HandledReport {
    std::string source, reason;
    // Without a value when the event lacks the key, which stays distinct from an empty text;
    // source and reason fall back to an empty text instead.
    std::optional<std::string> object, message;
};

// Keeps what the analytics sender hands to the platform. Thread-safe.
class RecordingAnalytics final : public IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        std::lock_guard lock(mutex_);
        // Parsing runs with exceptions off: malformed text is stored as a discarded value, which
        // Reports skips because it is not an object.
        events_.emplace_back(std::string(eventId), nlohmann::json::parse(json, nullptr, false));
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // Builds a new list from the stored events on each call, so the result stays valid while
    // further events arrive.
    std::vector<HandledReport> Reports() const {
        std::lock_guard lock(mutex_);
        std::vector<HandledReport> reports;
        for (const auto& [id, json] : events_) {
            if (id != "game_handled_exception" || !json.is_object()) continue;
            HandledReport report{json.value("source", ""), json.value("reason", ""), std::nullopt, std::nullopt};
            // The key must hold a string when present; get raises a type error for another kind.
            if (json.contains("object")) report.object = json["object"].get<std::string>();
            if (json.contains("message")) report.message = json["message"].get<std::string>();
            reports.push_back(std::move(report));
        }
        return reports;
    }

private:
    // Mutable so that the const Reports can lock it.
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, nlohmann::json>> events_;
};

// A fresh engine with a running frame loop and a loaded first scene (so the main-thread queue
// drains and routines run), a fresh wrapper context, fresh plugin hosts, a profile folder of its
// own and recorded analytics.
class WrappersFixture : public ::testing::Test {
protected:
    // A derived fixture calls this before its own preparation, since the resets here discard
    // earlier state.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::android::JavaHosts::Reset();
        ZellDispatcher::Reset();
        WrapperContext::Reset();
        // Read before the folder is replaced below, for TearDown to restore.
        savedProfile_ = engine::Application::ProfileDirectory();
        // The process id keeps test processes running side by side apart, the test name the tests
        // within one process.
        profile_ = std::filesystem::temp_directory_path() /
                   ("wrappers-test-" + std::to_string(::getpid()) + "-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run with the same process id and test name may have left.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        QuorvantaAnalytics::SetImplementation(analytics);
        // Silences debug output during the test; the sink it replaces is kept for TearDown.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        // Installed before the scene loads, so the hook is in place when the first scene starts.
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        Step();
    }

    void TearDown() override {
        engine::Application::ResetLifecycle();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::android::JavaHosts::Reset();
        ZellDispatcher::Reset();
        WrapperContext::Reset();
        // Ends the recording, so later events no longer reach this fixture's object.
        QuorvantaAnalytics::SetImplementation(nullptr);
        engine::Debug::SetSink(std::move(previousSink_));
        engine::Application::SetProfileDirectory(savedProfile_);
        // Deleted last, once the application points at its former folder again.
        std::filesystem::remove_all(profile_);
    }

    // Runs frames synchronously on the calling thread; Step(3) advances three frames of 1/60 s,
    // 0.05 s in total.
    static void Step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(delta);
    }

    std::vector<HandledReport> Reports() const { return analytics->Reports(); }

    // Created with the fixture object, so a test starts without reports; shared because the
    // analytics sender is given it too.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::filesystem::path profile_;

private:
    std::filesystem::path savedProfile_;
    engine::Debug::Sink previousSink_;
};

}  // namespace wrappers::testing
