/*
 * Gives each test a profile folder under the temporary directory and builds the storage, the
 * preferences and the remote configuration that Logic() passes to a new controller. SetUp creates
 * the folder and makes it the profile directory before it reads the persistent path for the
 * storage. Time starts at a fixed moment, and main thread work waits in a manual queue until the
 * test or TearDown runs it. Stored() reads the record through a new wrapper, so tests compare what
 * was saved and not what a controller holds in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/rateus/Data/RateUsDataWrapper.hpp"
#include "modules/rateus/Logic/RateUsLogicController.hpp"
#include "modules/rateus/RateUsConstants.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace rateus::testing {

using core::QTime;

// Crash and ANR moments the test sets; the spans follow the test clock.
class FakeNativeProvider final : public INativeRateUsProvider {
public:
    // Left unset, a moment means that no such event is known.
    std::optional<QTime::UtcTime> lastCrash, lastAnr;

    QTime::Ticks GetLastAnrDateTime() override { return Since(lastAnr); }
    QTime::Ticks GetLastCrashDateTime() override { return Since(lastCrash); }
    void ShowRateDialog(int) override {}
    bool OpenAppInStore() override { return true; }

private:
    // Returns the time passed since the moment, not the moment itself: a crash set two days before
    // the test clock gives a span of two days. An unset moment gives zero, the same as one that is
    // exactly now.
    static QTime::Ticks Since(const std::optional<QTime::UtcTime>& moment) {
        return moment ? QTime::UtcNow() - *moment : QTime::Ticks::zero();
    }
};

// A profile folder of its own, the storage over it, a settings store, a remote configuration that
// has arrived empty, a device with internet and a test clock.
class RateUsFixture : public ::testing::Test {
protected:
    // Midday in UTC, twelve hours away from a change of date on either side.
    static constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) + std::chrono::hours(12);

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, and the suite and test names keep tests of one
        // process apart.
        root = std::filesystem::temp_directory_path() /
               ("rateus-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Process ids are reused, so a run that broke off may have left a folder of the same name.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Application::SetProfileDirectory(root);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        localdatastorage::LocalStorageEnvironment environment;
        // Work meant for the main thread runs only when the test calls RunPending(), which lets it
        // look at the state before and after.
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
        prefsStore = std::make_shared<core::FilePreferencesStore>(root / "prefs.json");
        prefs = std::make_shared<core::PrefsDataProvider>(json, prefsStore);
        config->SetConfigJson("{}");
    }

    void TearDown() override {
        // Queued work runs while the profile folder is still there.
        mainQueue->RunPending();
        // Reachability is static, so a test that switched it off would otherwise pass that on to
        // the next one.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(root);
    }

    std::shared_ptr<RateUsDataWrapper> Wrapper() { return RateUsDataWrapper::Create(*storage); }
    std::filesystem::path RecordFolder() const {
        return core::ApplicationUtils::OpsSaveDirectory() / std::string(Constants::RateUsSaveFolderName);
    }
    // Every stored copy of the record, whatever the storage names them.
    std::vector<std::filesystem::path> Copies() const {
        std::vector<std::filesystem::path> copies;
        // directory_iterator throws for a folder that does not exist; here that simply means there
        // are no copies yet.
        if (!std::filesystem::exists(RecordFolder())) return copies;
        for (const auto& entry : std::filesystem::directory_iterator(RecordFolder()))
            if (entry.path().filename().string().starts_with(Constants::RateUsDataFileName))
                copies.push_back(entry.path());
        return copies;
    }
    // A file that cannot be opened gives an empty vector, not an error.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content; truncation keeps an old, longer file from leaving its tail
    // behind.
    static void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Each call puts a new wrapper in the member and builds a new controller on it, while the
    // storage, preferences and configuration stay the same. Calling it twice therefore acts like a
    // second start of the app.
    std::unique_ptr<RateUsLogicController> Logic(RateUsConfig defaults = {}) {
        wrapper = Wrapper();
        return std::make_unique<RateUsLogicController>(prefs, config, native, std::move(defaults), json, wrapper);
    }
    // What a new run would read back from disk.
    RateUsData Stored() { return Wrapper()->Data(); }

    std::filesystem::path root;
    // Declared ahead of the services below, so the test clock is in force before they are
    // constructed and until they are destroyed.
    QTime::ScopedTestClock clock{kStart};
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    // Filled in SetUp, since the storage and the preferences file need the folder that is chosen
    // there.
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<core::LibraryJsonProvider> json = std::make_shared<core::LibraryJsonProvider>();
    std::shared_ptr<core::FilePreferencesStore> prefsStore;
    std::shared_ptr<core::PrefsDataProvider> prefs;
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<FakeNativeProvider> native = std::make_shared<FakeNativeProvider>();
    std::shared_ptr<RateUsDataWrapper> wrapper;
};

}  // namespace rateus::testing
