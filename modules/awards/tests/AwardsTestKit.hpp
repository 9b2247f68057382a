/*
 * Gives awards tests a clean engine, a profile folder of their own and, in the second fixture, a
 * running local server. AwardsFixture resets the shared engine state, loads an empty scene and
 * opens a preferences store that can be reopened over the same file. AwardsServerFixture adds the
 * server, the request queue and a backend made on demand. Answers arrive while frames are stepped,
 * so a test starts a request and then calls RunUntil or Settle. TearDown undoes the set-up and
 * deletes the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/awards/Backend/AwardsBackendController.hpp"
#include "modules/awards/Data/AwardsDataManager.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "tools/devserver/DevServer.hpp"

namespace awards::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Returns no bytes for a file that cannot be opened, the same as for an empty one.
inline Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces old content. The stream is a temporary, so the file
// is flushed and closed when the statement ends.
inline void WriteFile(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FakeLanguage final : public IAwardsLanguage {
public:
    std::string code = "en";
    std::string GetActualFileCode() const override { return code; }
    // The code is changed before the event is raised, so a listener that asks for it gets the new
    // language.
    void Change(std::string next) {
        code = std::move(next);
        OnLanguageChange.Raise();
    }
};

// A profile folder of its own, the key-value store, analytics captured, and the engine stepping.
class AwardsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // Log output is silenced for the test, and the sink it replaces is kept for TearDown.
        previousSink_ = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders. Remains under the same name are removed next.
        profile = fs::temp_directory_path() / ("awards-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(profile);
        fs::create_directories(profile);
        engine::Application::SetProfileDirectory(profile);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The quit flag is shared by all queues, so one left set by an earlier test is cleared
        // here.
        network::QNetwork::SetIsQuit(false);
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        // Cleared after analytics has started, so events raised during that start are not counted
        // by a test.
        engine::android::DesktopAnalyticsHost::Clear();
        // Installed before the scene loads and the first frame runs, so both find the hook in
        // place.
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        // OpenStore hands json to the preferences provider, so it has to exist first.
        json = std::make_shared<core::LibraryJsonProvider>();
        OpenStore();
        app = std::make_shared<wrappers::testing::FakeZellAppController>();
        app->SetQuid("quid-1");
    }

    void TearDown() override {
        // The engine is reset before the profile folder is deleted, and the earlier sink comes
        // back once the reset has finished.
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        engine::Debug::SetSink(std::move(previousSink_));
        fs::remove_all(profile);
    }

    // A new store over the same file, as at the next start.
    void OpenStore() {
        // Saves the old store first, or the new one would miss values not yet written. An object
        // that still holds the earlier prefs pointer goes on using the old store, so tests make
        // their managers anew after this.
        if (store) store->Save();
        store = std::make_shared<core::FilePreferencesStore>(profile / "prefs.json");
        prefs = std::make_shared<core::PrefsDataProvider>(json, store);
    }

    // Pass false to get a manager on which Initialize has not been called.
    std::shared_ptr<AwardsDataManager> MakeDataManager(bool initialize = true) {
        auto manager = std::make_shared<AwardsDataManager>(prefs, json);
        if (initialize) manager->Initialize();
        return manager;
    }

    static fs::path ModuleFolder() { return core::ApplicationUtils::OpsResources() / "com.quorvanta.awards"; }

    // Collects the captured events with this id in the order they were recorded, with their JSON
    // parsed and its key order kept.
    static std::vector<nlohmann::ordered_json> Events(const std::string& id) {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id) events.push_back(nlohmann::ordered_json::parse(event.json));
        return events;
    }

    // (source, reason) of the module's handled failures, in order.
    static std::vector<std::pair<std::string, std::string>> Failures() {
        std::vector<std::pair<std::string, std::string>> out;
        // Events of other modules are skipped, and a missing source or reason is read as an empty
        // string.
        for (const auto& e : Events("game_handled_exception"))
            if (e.value("module", "") == "awards") out.emplace_back(e.value("source", ""), e.value("reason", ""));
        return out;
    }

    // Checks the condition before each frame and once more after the last. The sleep gives network
    // threads real time to work, since stepping frames only advances the engine's clock. 4000
    // frames are at least 4 seconds of real time and about 67 seconds of engine time.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Steps a fixed number of frames for checks that nothing more happens, where there is no
    // condition to wait for. The default of 30 gives half a second of engine time and at least 60
    // ms of real time.
    static void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    fs::path profile;
    std::shared_ptr<core::LibraryJsonProvider> json;
    std::shared_ptr<core::FilePreferencesStore> store;
    std::shared_ptr<core::PrefsDataProvider> prefs;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app;

private:
    // Taken in SetUp and moved back in TearDown.
    engine::Debug::Sink previousSink_;
};

// Adds the loopback server, the request queue and a backend pointed at it.
class AwardsServerFixture : public AwardsFixture {
protected:
    void SetUp() override {
        AwardsFixture::SetUp();
        ASSERT_TRUE(server.Start());
        queue = std::make_shared<network::QNetwork>(7);
        language = std::make_shared<FakeLanguage>();
    }
    // Users go before what they use: the backend holds the queue, and the queue talks to the
    // server. The base then resets the engine and removes the folder.
    void TearDown() override {
        backend.reset();
        queue.reset();
        server.Stop();
        AwardsFixture::TearDown();
    }

    // The paths after the host match the ones that AwardsServerSettings builds for a local server.
    AwardsServerSettings Servers() const {
        return {server.Url("/profile/api/v2/awards"), server.Url("/awards/api/v1/")};
    }

    // The backend is also kept in the fixture so that TearDown can release it in order. A second
    // call replaces the first backend, while the queue, language and app stay shared.
    std::shared_ptr<AwardsBackendController> MakeBackend(std::shared_ptr<AwardsDataManager> data) {
        backend = std::make_shared<AwardsBackendController>(queue, language, std::move(data), app, nullptr, Servers());
        return backend;
    }

    devserver::DevServer server;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<FakeLanguage> language;
    std::shared_ptr<AwardsBackendController> backend;
};

}  // namespace awards::testing
