// The module's record files: when they are written, how older files and damaged copies are
// taken over, and what the app's stop writes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace event_preparation {
namespace {

namespace fs = std::filesystem;

// A write still queued on a worker may land while the folder goes: try again until it is gone.
void RemoveProfileFolder(const fs::path& profile) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code error;
        fs::remove_all(profile, error);
        if (!error && !fs::exists(profile)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The machine's file system, counting the files written below the module folder.
class PreparationCountingFileSystem final : public localdatastorage::IFileSystem {
public:
    // Atomic because workers write while the test thread reads and resets the count.
    std::atomic<int> writes{0};

    std::vector<localdatastorage::DirectoryEntry> ListEntries(const std::string& d) override {
        return inner_.ListEntries(d);
    }
    bool DirectoryExists(const std::string& d) override { return inner_.DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { inner_.CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return inner_.FileExists(p); }
    localdatastorage::Bytes ReadFile(const std::string& p, std::size_t maxBytes) override {
        return inner_.ReadFile(p, maxBytes);
    }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> bytes) override {
        // Counts only paths that contain the module's folder name, and does so before the write,
        // so a failing write counts too. Links and renames are not counted, which lets one save
        // stand for one write in the tests.
        if (p.find(EventPreparationFiles::ModuleDirectory) != std::string::npos) ++writes;
        inner_.WriteFile(p, bytes);
    }
    void SyncFile(const std::string& p) override { inner_.SyncFile(p); }
    void SyncDirectory(const std::string& d) override { inner_.SyncDirectory(d); }
    void Link(const std::string& from, const std::string& to) override { inner_.Link(from, to); }
    void Rename(const std::string& from, const std::string& to) override { inner_.Rename(from, to); }
    void Remove(const std::string& p) override {
        // A slow disk: a deletion on a worker is still going when the main thread goes on.
        std::this_thread::sleep_for(std::chrono::milliseconds(removalDelayMs.load()));
        inner_.Remove(p);
    }
    // In milliseconds, zero unless a test sets it. `Remove` reads it anew on each call, so a test
    // can slow down some deletions and not others.
    std::atomic<int> removalDelayMs{0};

private:
    // The files are real, so what a test writes with `Put` or looks up with `fs::exists` is what
    // the storage sees.
    localdatastorage::RealFileSystem inner_;
};

// Drives the record controllers without an event controller. `Restart` renews the file system, the
// storage and the opened controllers, while `app`, `mainQueue` and the files on disk go on, so a
// test can save, restart and look at what was really stored.
class PreparationData : public ::testing::Test {
protected:
    // Waits for a write while running the main queue, where its completion may be posted: waiting
    // on the result alone can block the one thread that would deliver it.
    template <class T>
    void Await(const base::Task<T>& task) {
        while (!task.IsCompleted()) {
            mainQueue->RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("event-preparation-data");
        RemoveProfileFolder(profile_);
        engine::Application::SetProfileDirectory(profile_);
        // Session changes raised on `app` reach the record controllers through this; the tests of
        // the stop depend on it.
        SetEventPreparationAppController(app);
        Restart();
    }
    void TearDown() override {
        ResetEventPreparationDataControllersForTests();
        SetEventPreparationAppController(nullptr);
        mainQueue->RunPending();
        RemoveProfileFolder(profile_);
    }
    // A new storage and no opened controllers, as after a restart of the app.
    void Restart() {
        ResetEventPreparationDataControllersForTests();
        files = std::make_shared<PreparationCountingFileSystem>();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.fileSystem = files;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
    }
    // Writes counted after the queued ones have run.
    template <class C>
    int WritesAfter(const std::shared_ptr<C>& controller) {
        // Adds a save of its own, waits for it and takes it off again. After one setter that
        // saves, the counter stands at 2 and the result is 1; after one that does not, they are 1
        // and 0. This works because `SaveAsync` writes even when nothing has changed.
        Await(controller->SaveAsync());
        mainQueue->RunPending();
        // `exchange` clears the counter for the next check. The count covers all controllers of
        // the fixture, not only the one passed in.
        return files->writes.exchange(0) - 1;
    }
    static fs::path Folder() { return EventPreparationFiles::Folder(); }
    static void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        // Bypasses the storage, so call it before the controller for that record first reads its
        // file.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<PreparationCountingFileSystem> files;
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    fs::path profile_;
};

TEST_F(PreparationData, AFreshVersionReadStoresTheFirstVersion) {
    auto common = EventsDataController::GetOrCreateController(*storage);
    EXPECT_EQ(common.get(), EventsDataController::GetOrCreateController(*storage).get());
    EXPECT_EQ(common->Version(), "1.0.0");
    EXPECT_EQ(WritesAfter(common), 1) << "the first read of an empty version saves";
    Restart();
    auto again = EventsDataController::GetOrCreateController(*storage);
    // Looks at the raw field first: `Version()` would fill in an empty one itself and hide that
    // nothing had been stored.
    EXPECT_EQ(again->Data().version, "1.0.0");
    EXPECT_EQ(again->Version(), "1.0.0");
    EXPECT_EQ(WritesAfter(again), 0);
}

TEST_F(PreparationData, FieldSettersSaveOnChangeFlagSettersAlways) {
    auto event = EventDataController::GetOrCreateController(*storage, 12);
    struct Case {
        const char* name;
        std::function<void()> set;
        int writes;
    };
    // The rows run in order on one record: "same" holds because an earlier row or the fresh record
    // already has that value. Setting a win twice writes twice, while showing the banner twice
    // writes once.
    const std::vector<Case> cases = {
        {"banner shown, changed", [&] { event->SetIsBannerShown(true); }, 1},
        {"banner shown, same", [&] { event->SetIsBannerShown(true); }, 0},
        {"state, same", [&] { event->SetState(PreparationEventState::New); }, 0},
        {"state, changed", [&] { event->SetState(PreparationEventState::Active); }, 1},
        {"start time, same", [&] { event->SetStartTime(0); }, 0},
        {"win, changed", [&] { event->SetIsWin(true); }, 1},
        {"win, same", [&] { event->SetIsWin(true); }, 1},
        {"flags, same", [&] { event->SetAdditionalFlags(event->AdditionalFlags()); }, 1},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(WritesAfter(event), c.writes) << c.name;
    }
    EXPECT_TRUE(event->IsWin());
    // The win is a bit in the flags, so setting it shows up there and clearing it brings the flags
    // back to 0.
    EXPECT_EQ(event->AdditionalFlags(), PreparationEventFlags::IsWin);
    event->SetIsWin(false);
    EXPECT_EQ(event->AdditionalFlags(), 0u);
    EXPECT_EQ(WritesAfter(event), 1);

    auto packages = EventPackagesDataController::GetOrCreateController(*storage, 12);
    packages->SetBannerLoaded(false);
    EXPECT_EQ(WritesAfter(packages), 1);
    auto common = EventsDataController::GetOrCreateController(*storage);
    common->SetIsPlayButtonPressed(false);
    EXPECT_EQ(WritesAfter(common), 0);
}

TEST_F(PreparationData, TheStopWritesEveryInitializedControllerOnly) {
    auto saved = EventDataController::GetOrCreateController(*storage, 1);
    saved->SetStartTime(10);
    auto config = EventConfigDataController::GetOrCreateController(*storage, 1);
    config->SetConfig(events_core::MasterConfigEvent{});
    // Opening a controller does not load its record. Nothing reads or changes this one, so the
    // stop passes it by and no file appears for it.
    auto neverLoaded = EventDataController::GetOrCreateController(*storage, 2);
    EXPECT_EQ(WritesAfter(saved), 2);

    app->SessionStateChanged.Raise(wrappers::ZellSessionState::merged);
    EXPECT_EQ(files->writes.load(), 0) << "merged writes nothing";
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop);
    // Read straight after `Raise`, with no `Await`: the stop has to finish its writes before it
    // returns.
    EXPECT_EQ(files->writes.exchange(0), 2) << "the two saved records, not the one never loaded";
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped);
    EXPECT_EQ(files->writes.exchange(0), 2);
    EXPECT_FALSE(fs::exists(Folder() / "events" / "2"));

    // A deleted record stays deleted through a stop, until it is changed again.
    saved->Delete();
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop);
    // Only the configuration is left to write; a write of the deleted record would make this 2 and
    // bring its start time of 10 back after the restart.
    EXPECT_EQ(files->writes.exchange(0), 1);
    Restart();
    auto reread = EventDataController::GetOrCreateController(*storage, 1);
    EXPECT_EQ(reread->StartTime(), 0u);
}

TEST_F(PreparationData, ADeletionOnAWorkerComesBeforeWhatFollowsAndBeforeTheStop) {
    // Copies are named by the id and a suffix, as in "5_back00", so the underscore keeps "1" from
    // matching the files of event 12. A missing folder gives an empty list instead of an
    // exception.
    const auto filesOf = [](const std::string& id) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Folder() / "events", error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(id + "_")) names.push_back(name);
        }
        return names;
    };
    auto first = EventDataController::GetOrCreateController(*storage, 1);
    first->SetStartTime(10);
    auto second = EventDataController::GetOrCreateController(*storage, 2);
    second->SetStartTime(10);
    Await(first->SaveAsync());
    Await(second->SaveAsync());
    // If nothing had been stored, the empty list after the deletion would prove nothing.
    ASSERT_FALSE(filesOf("1").empty());
    // Set only after both saves; each removal now takes at least 30 ms, long enough for the test
    // to go on while it is still running.
    files->removalDelayMs = 30;

    // A stop while the files are still going waits for them: the record must not come back at
    // the next start.
    first->DeleteAsync();
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped);
    // No waiting in between: `Raise` itself must not return before the files are gone.
    EXPECT_EQ(filesOf("1"), std::vector<std::string>{});

    // A read right after the deletion finds nothing, and a change right after it is what stays.
    second->DeleteAsync();
    // The old 10 may still be on disk here, but the controller already answers as for a fresh
    // record.
    EXPECT_EQ(second->StartTime(), 0u);
    second->SetStartTime(20);
    // The save has to land after the deletion. The other way round, the removal would take the new
    // file too, and the restart below would read 0 instead of 20.
    Await(second->SaveAsync());
    files->removalDelayMs = 0;
    mainQueue->RunPending();
    Restart();
    EXPECT_EQ(EventDataController::GetOrCreateController(*storage, 1)->StartTime(), 0u);
    EXPECT_EQ(EventDataController::GetOrCreateController(*storage, 2)->StartTime(), 20u);
}

TEST_F(PreparationData, LegacyPlainFileIsMigratedFirst) {
    EventsPersistantData legacy;
    legacy.isTutorialPopUpShown = true;
    legacy.version = "2.1.0";
    Put(Folder() / "common_data", serializer::GeneratedContainerV2<EventsPersistantData>::SerializeContainer(legacy));
    auto common = EventsDataController::GetOrCreateController(*storage);
    EXPECT_TRUE(common->IsTutorialPopUpShown());
    // The stored version is taken over; only an empty one becomes "1.0.0".
    EXPECT_EQ(common->Version(), "2.1.0");
    EXPECT_TRUE(common->CachedEvents().empty());
}

TEST_F(PreparationData, AnEmptyFileIsReportedAndAFreshRecordFollows) {
    Put(Folder() / "events" / "5_back00", {});
    auto event = EventDataController::GetOrCreateController(*storage, 5);
    EXPECT_EQ(event->State(), PreparationEventState::New);
    EXPECT_EQ(event->Data().currentLevelIndex, -1);
    // The report may be waiting in the queue, so run it before looking at the capture.
    mainQueue->RunPending();
    std::vector<events_core::livetest::LiveCapturedAnalytics::Sent> reports;
    for (const auto& sent : analytics.capture->Named("game_handled_exception"))
        if (sent.params.value("module", "") == "holiday") reports.push_back(sent);
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports.front().params;
    EXPECT_EQ(report.value("module", ""), "holiday");
    EXPECT_EQ(report.value("version", ""), "2.2.0");
    EXPECT_EQ(report.value("reason", ""), "read_exception");
    EXPECT_EQ(report.value("object", ""), "Quorvanta.Event.Preparation.EventPersistantData");
    EXPECT_EQ(report.value("message", ""), "FileIsEmpty");
    // The path names the record without the copy suffix and begins with a placeholder instead of
    // the profile folder, so it reads the same on every machine.
    const std::string source = report.value("source", "");
    EXPECT_TRUE(source.starts_with("_persistentDataPath/")) << source;
    EXPECT_TRUE(source.ends_with("com.quorvanta.event.preparation/events/5")) << source;
}

TEST_F(PreparationData, CurrentAndLastAwardedLevelsResolveAgainstTheSegment) {
    SegmentBalance segment;
    segment.balance = std::vector<LevelBalance>(3);
    (*segment.balance)[0].levelId = "first";
    (*segment.balance)[2].levelId = "third";
    struct Case {
        const char* name;
        std::string storedId;
        const SegmentBalance* segment;
        std::int32_t index;
        std::string id;
        float progress;
    };
    // `GetCurrentLevelIndex` also changes what the next two getters return, so it is called first.
    // With no segment or no stored id the progress falls from 0.25 to 0, and with a segment an
    // empty id becomes that of level 0, "first". An unknown id gives -1 but keeps id and progress.
    const std::vector<Case> cases = {
        {"named level", "third", &segment, 2, "third", 0.25f},
        {"no segment", "third", nullptr, 0, "", 0},
        {"no stored id", "", &segment, 0, "first", 0},
        {"unknown id", "gone", &segment, -1, "gone", 0.25f},
    };
    std::uint32_t eventId = 100;
    for (const Case& c : cases) {
        auto event = EventDataController::GetOrCreateController(*storage, ++eventId);
        event->Data().currentLevelId = c.storedId;
        event->Data().currentLevelProgress = 0.25f;
        EXPECT_EQ(event->GetCurrentLevelIndex(c.segment), c.index) << c.name;
        EXPECT_EQ(event->CurrentLevelId(), c.id) << c.name;
        EXPECT_FLOAT_EQ(event->CurrentLevelProgress(), c.progress) << c.name;
    }
    auto event = EventDataController::GetOrCreateController(*storage, 1);
    event->Data().lastAwardedLevelId = "third";
    // Without a segment the last awarded level is -1, while the current level above falls back to
    // 0.
    EXPECT_EQ(event->GetLastAwardedLevelIndex(nullptr), -1);
    EXPECT_EQ(event->GetLastAwardedLevelIndex(&segment), 2);
}

TEST_F(PreparationData, OlderPackagesLayoutKeepsOnlyItsSegment) {
    EventPackagesPersistantData older;
    older.balance.segmentsBalance = std::vector<SegmentBalance>(3);
    for (std::size_t i = 0; i < 3; ++i) {
        LevelBalance level;
        level.levelId = "segment" + std::to_string(i);
        level.showItemIds = ItemIds{{"x"}};
        (*older.balance.segmentsBalance)[i].balance = std::vector<LevelBalance>{level};
    }
    Put(Folder() / "events" / "event_packages" / "3_back00",
        serializer::GeneratedContainerV2<EventPackagesPersistantData>::SerializeContainer(older));
    auto packages = EventPackagesDataController::GetOrCreateController(*storage, 3);
    // 5 lies outside the three stored segments, and the first one is returned. By then it is
    // prepared, the list of segments is empty and the change has cost one write, as the checks
    // below show.
    SegmentBalance* segment = packages->GetSegmentBalance(5);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->balance->front().levelId, "segment0");
    EXPECT_TRUE(segment->IsPrepared);
    EXPECT_EQ(segment->RewardsInfo.size(), 1u);
    EXPECT_TRUE(packages->Balance().segmentsBalance->empty());
    EXPECT_EQ(WritesAfter(packages), 1);
    Restart();
    auto reread = EventPackagesDataController::GetOrCreateController(*storage, 3);
    // Index 1 still gives "segment0": the choice was made at the migration, and only the chosen
    // segment was kept.
    EXPECT_EQ(reread->GetSegmentBalance(1)->balance->front().levelId, "segment0");

    // Deleted, it reads back empty through the same controller.
    reread->SetFlagsEnum(PreparationEventPackagesFlags::BalanceSet);
    // A flag has just been set, so the 0 read next comes from the deletion and is not merely the
    // start value.
    reread->Delete();
    EXPECT_EQ(reread->FlagsEnum(), 0u);
    EXPECT_EQ(reread->GetSegmentBalance(0), nullptr);
    EXPECT_TRUE(reread->PackagesCurrent().empty());
    EXPECT_TRUE(reread->Packages().empty());
}

TEST_F(PreparationData, CachedEventsAndConfigurationDeletion) {
    auto common = EventsDataController::GetOrCreateController(*storage);
    common->CreateOrUpdateCachedEvent(4, PreparationEventState::Active);
    common->CreateOrUpdateCachedEvent(5, PreparationEventState::Wait);
    // An id already in the list is updated in place, so two entries remain after three calls.
    common->CreateOrUpdateCachedEvent(4, PreparationEventState::Disappeared);
    ASSERT_EQ(common->CachedEvents().size(), 2u);
    EXPECT_TRUE(common->IsEventDisappeared(4));
    EXPECT_FALSE(common->IsEventDisappeared(5));
    EXPECT_FALSE(common->IsEventDisappeared(6));
    EXPECT_FALSE(common->GetEvent(6));

    auto config = EventConfigDataController::GetOrCreateController(*storage, 4);
    events_core::MasterConfigEvent event;
    event.Meta.EventId = 4;
    config->SetConfig(event);
    // Waits until the file has been written; otherwise the check that it is gone would prove
    // nothing.
    Await(config->SaveAsync());
    EventConfigDataController::DeleteControllerAndData(*storage, 4);
    EXPECT_FALSE(fs::exists(Folder() / "events" / "event_configs" / "4_back00"));
    // `config` still holds the old controller, so its address cannot be reused and a different
    // pointer really means a new one.
    EXPECT_NE(EventConfigDataController::GetOrCreateController(*storage, 4).get(), config.get());
}

}  // namespace
}  // namespace event_preparation
