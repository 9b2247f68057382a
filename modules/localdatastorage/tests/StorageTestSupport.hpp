/*
 * Builds a LocalStorage over an emptied scratch folder for each test and gives the test ways to
 * act on it and look at the result. Storage calls pass through the fault-injecting file system
 * unless Make is given another, while Put, Content and ReadText go straight to the real one.
 * Reports reach the analytics host by way of the main-thread queue, so Reports and ClearReports
 * drain that queue first. Make can be called again within a test: it swaps the storage and leaves
 * the folder as it is.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Task.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/localdatastorage/tests/support/FaultyFileSystem.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace localdatastorage::testing {

// Free space as the test says.
using FixedZellUtils = wrappers::testing::FakeZellUtils;

// One reported storage event, its parameters in order.
struct Report {
    std::vector<std::pair<std::string, std::string>> params;
    std::string Get(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        // A missing parameter gives this marker instead of an empty text, so a report that sent an
        // empty value can be told from one that sent none.
        return "<absent>";
    }
    bool Has(const std::string& key) const { return Get(key) != "<absent>"; }
};

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// Goes past the fault-injecting file system, so a check uses up no operation counted towards a
// scheduled fault.
inline std::string ReadText(const std::string& path) {
    return ToText(RealFileSystem().ReadFile(path, LocalStorageConstants::MaxRecordBytes));
}

// A storage over a fresh folder, its reports sent on a main-thread queue the test drains.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The analytics host and the event state outlive a test, so they are cleared before the
        // new storage can report; otherwise reports of an earlier test could be counted here.
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
        AnalyticEvents::ResetProcessStateForTests();
        root = engine::testing::TestFolderPath("lds");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        records = (root / "files").string();
        faulty = std::make_shared<FaultyFileSystem>(std::make_shared<RealFileSystem>());
        Make(2);
    }

    void TearDown() override {
        // The storage goes first, and what is left on the queue still runs before the folder is
        // removed. Drain uses mainQueue, so a test that resets the queue must put a new one back.
        storage.reset();
        Drain();
        std::filesystem::remove_all(root);
    }

    // A new storage keeping `backupsToKeep` older copies, over the fault-injecting file system.
    void Make(int backupsToKeep, std::shared_ptr<IFileSystem> fileSystem = nullptr) {
        LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.fileSystem = fileSystem ? fileSystem : faulty;
        environment.persistentDataPath = root.string();
        // Reads the member at each call, so a test may set config after the storage is made.
        environment.configSource = [this]() -> std::shared_ptr<wrappers::IConfigController> { return config; };
        storage =
            std::make_shared<LocalStorage>(LocalStorageConfig::Create(backupsToKeep), utils, std::move(environment));
    }

    IO& Io() { return *storage->GetIO(); }
    std::string Record(const std::string& name = "rec") const { return records + "/" + name; }

    // Runs the main-thread queue until nothing is left, waiting a little for workers that are
    // about to post.
    void Drain() {
        // Ends after three empty runs in a row, and a run that found work starts the count again:
        // runs of 2, 0, 1, 0, 0, 0 stop at the sixth.
        for (int idle = 0; idle < 3;) {
            if (mainQueue->RunPending() == 0) {
                ++idle;
                std::this_thread::yield();
            } else {
                idle = 0;
            }
        }
    }

    // The storage's reports sent so far (after draining the main-thread queue).
    std::vector<Report> Reports() {
        Drain();
        std::vector<Report> reports;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events()) {
            if (event.eventId != "game_handled_exception") continue;
            const auto json = nlohmann::ordered_json::parse(event.json);
            if (json.value("module", "") != "local_data_storage") continue;
            Report report;
            // The conversion raises on a value that is not text, so each parameter has to be sent
            // as a string; ordered_json keeps them in the order sent.
            for (const auto& [key, value] : json.items()) report.params.emplace_back(key, value.get<std::string>());
            reports.push_back(std::move(report));
        }
        return reports;
    }
    std::vector<std::string> Reasons() {
        std::vector<std::string> reasons;
        for (const auto& report : Reports()) reasons.push_back(report.Get("reason"));
        return reasons;
    }
    void ClearReports() {
        // Drained first, or a report still queued would arrive after the clearing and count as a
        // new one.
        Drain();
        engine::android::DesktopAnalyticsHost::Clear();
    }

    // Names of the files in the records folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(records)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(records))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Put(const std::string& name, std::string_view content) const {
        std::filesystem::create_directories(records);
        RealFileSystem().WriteFile(records + "/" + name, ToBytes(content));
    }
    std::string Content(const std::string& name) const { return ReadText(records + "/" + name); }

    Backups List(const std::string& name = "rec") {
        PathData pathData;
        EXPECT_TRUE(PathProcessor::TryCreatePathData(Record(name), pathData));
        // Works over `faulty` even when the storage was made over another file system, so
        // operations done here count towards a fault set with FailAt.
        return Backups(pathData, Io().SaveFilesCount(), faulty, storage->Analytics(),
                       DataRemover(faulty, storage->Analytics()));
    }
    // The contents of the record's copies, earliest first, as a listing orders them.
    std::vector<std::string> Copies(const std::string& name = "rec") {
        std::vector<std::string> copies;
        const Backups backups = List(name);
        for (const auto& path : backups.GetSortedBackups()) copies.push_back(ReadText(path));
        return copies;
    }

    std::filesystem::path root;
    std::string records;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<FixedZellUtils> utils = std::make_shared<FixedZellUtils>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config;  // none until a test makes one
    std::shared_ptr<FaultyFileSystem> faulty;
    std::shared_ptr<LocalStorage> storage;
};

}  // namespace localdatastorage::testing
