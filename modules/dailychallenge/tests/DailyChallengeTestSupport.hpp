/*
 * Gives the module's tests a repeatable world: an empty profile folder, a freshly reset engine, a
 * clock that stands where the test puts it, and an analytics sink that can be read back. SetUp
 * builds these before each test and TearDown undoes them, since the engine, the analytics sender
 * and the module's context are reached through static calls and would otherwise carry state from
 * one test into the next. Tests move time with SetLocal, look at saved bytes through SaveFolder
 * and ReadFile, and query the reports in the captured analytics.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataProvider.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace dc_test {

// Keeps what the analytics sender hands the platform.
class DcCapturedAnalytics : public wrappers::IAnalytics {
public:
    struct Event {
        std::string id;
        nlohmann::ordered_json params;
    };
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // The payload is parsed at once, so a sender that passes malformed JSON makes parse throw
    // here, inside the call that sent it.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(eventId), nlohmann::ordered_json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
    std::vector<Event> Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<Event> Named(const std::string& id) {
        std::vector<Event> named;
        // Events() takes the lock and returns a copy, so the filter runs unlocked. Locking here as
        // well would lock the non-recursive mutex twice on one thread.
        for (auto& e : Events())
            if (e.id == id) named.push_back(e);
        return named;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

// Local wall-clock fields as a UTC instant for the test clock with the given zone offset.
inline core::QTime::UtcTime LocalInstant(int year, int month, int day, int hour, int minute, int second,
                                         std::chrono::seconds offset) {
    using namespace std::chrono;
    const auto date = sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                               std::chrono::day(static_cast<unsigned>(day)));
    const auto local = date + hours(hour) + minutes(minute) + seconds(second);
    // The offset is subtracted because local time is UTC plus offset: 14:23 at +2 h becomes 12:23
    // UTC.
    return core::QTime::UtcTime(duration_cast<core::QTime::Ticks>(local.time_since_epoch() - offset));
}

// A fresh engine scene, a profile folder of this process, a pinned clock and captured analytics.
class DcFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kOffset{2 * 3600};

    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // The process id keeps parallel test processes apart, and the test name keeps tests within
        // one process apart. The folder is emptied first, because a crashed run may have left one
        // under the same name.
        profile_ =
            std::filesystem::temp_directory_path() / ("dc-tests-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(profile_);
        std::filesystem::create_directories(profile_);
        engine::Application::SetProfileDirectory(profile_);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        analytics = std::make_shared<DcCapturedAnalytics>();
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
        dailychallenge::DailyChallengeContext::ResetForTests();
        SetLocal(2026, 5, 17, 14, 23, 0);
    }

    void TearDown() override {
        dailychallenge::DailyChallengeDataProvider::SetFileWriterForTests({});
        dailychallenge::DailyChallengeContext::ResetForTests();
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        clock.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail a test that has already finished.
        std::error_code ignored;
        std::filesystem::remove_all(profile_, ignored);
    }

    void SetLocal(int year, int month, int day, int hour, int minute, int second = 0,
                  std::chrono::seconds offset = kOffset) {
        const auto instant = LocalInstant(year, month, day, hour, minute, second, offset);
        // The scoped clock is created once and then only moved, so a test may call this repeatedly
        // to let days pass. TearDown drops it.
        if (!clock) clock.emplace(instant, offset);
        clock->SetUtcOffset(offset);
        clock->Set(instant);
    }

    std::filesystem::path SaveFolder() const;
    // A missing or unopenable file yields an empty vector, the same as an empty file, so tests
    // check the size before indexing.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::shared_ptr<DcCapturedAnalytics> analytics;
    std::optional<core::QTime::ScopedTestClock> clock;
    std::filesystem::path profile_;
};

inline std::filesystem::path DcFixture::SaveFolder() const {
    return engine::Application::PersistentDataPath() / "save/ops/com.quorvanta.dailychallenge";
}

}  // namespace dc_test
