// The map event's stored records: where they live, how they read back, migrate and fail, and the
// save the app's stop triggers on the native thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_map {
namespace {

namespace fs = std::filesystem;

// Each test runs in a profile folder of its own, emptied before and after it. Restart() swaps the
// storage and forgets the opened providers but leaves the files alone, so whatever a test reads
// after it has come from disk. Work for the main thread waits in mainQueue until a test calls
// RunPending(), and error reports are read back from the analytics capture.
class MapRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is cleared here as well as in TearDown(), since a run that died midway leaves
        // files that the next one would read as stored records.
        profile_ = engine::testing::TestFolderPath("events-map-records");
        fs::remove_all(profile_);
        // Restart() hands the same path to the storage as its data path. The two must agree,
        // because tests put files under Folder() and expect the storage to find them.
        engine::Application::SetProfileDirectory(profile_);
        Restart();
    }
    void TearDown() override {
        ResetMapSimpleProvidersForTests();
        // Tasks still queued run while the folder exists, before it is removed.
        mainQueue->RunPending();
        fs::remove_all(profile_);
    }
    // A new storage and no opened providers, as after a restart of the app.
    void Restart() {
        // GetOrCreate returns a provider that is already open, with its data in memory. Without
        // this reset the read-back checks would pass without touching the disk.
        ResetMapSimpleProvidersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
    }
    static fs::path Folder() { return MapSimpleFiles::Folder(); }
    // Creates missing parent folders and writes the bytes as they are. The stream is a temporary,
    // so it is flushed and closed when the statement ends and a provider opened next sees the
    // whole file.
    static void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        // A folder not yet created counts as empty; directory_iterator would throw on it.
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // The iteration order of a directory is unspecified, so the names are sorted to compare
        // with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Start 1000 and duration 500 give the finish date 1500 that the read-back test expects.
    // Terminated stays unset so that a flag query can mix a set bit with a clear one.
    static MapSimpleEventMetaData Meta(std::uint32_t id, std::optional<std::string> analyticsId) {
        MapSimpleEventMetaData meta;
        meta.EventId = id;
        meta.StartDate = 1000;
        meta.Duration = 500;
        meta.SetGeneralStateEnum(MapSimpleGeneralState::Active);
        meta.Flags = MapSimpleEventFlags::ConditionsPassed | MapSimpleEventFlags::BannerShown;
        meta.AnalyticsId = std::move(analyticsId);
        meta.PackagesData.Current = std::vector<events_core::MasterConfigEventPackage>{{1, 17, 99, 2048, "p/17", 5}};
        return meta;
    }

    // Declared before the storage and the app, so it is destroyed after them and still stands
    // while they go down.
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();

private:
    fs::path profile_;
};

TEST_F(MapRecords, AFirstStartHasEmptyRecordsAndWritesNothingUntilAsked) {
    auto common = MapSimpleCommonDataProvider::GetOrCreate(*storage, app);
    auto finish = MapSimpleFinishDataProvider::GetOrCreate(*storage, app);
    auto event = MapSimpleEventDataProvider::GetOrCreate(*storage, 123, app);
    // The lists must be present and empty, not absent: the tests push into them without creating
    // them first.
    ASSERT_TRUE(common->Data().CachedEvents && common->Data().PreRemovedEvents);
    EXPECT_TRUE(common->Data().CachedEvents->empty());
    EXPECT_TRUE(common->Data().PreRemovedEvents->empty());
    EXPECT_EQ(common->Data().Flags, 0u);
    ASSERT_TRUE(finish->Data().FinishedEvents);
    EXPECT_TRUE(finish->Data().FinishedEvents->empty());
    const MapSimpleEventProgressData& progress = event->Data().ProgressData;
    EXPECT_FALSE(progress.IsCompleted);
    EXPECT_FALSE(progress.LevelsByStages.has_value());
    // The three indexes are unsigned, so no negative value can cancel another in the sum.
    EXPECT_EQ(progress.CurrentLevelGlobalIndex + progress.CurrentStageIndex + progress.CurrentLevelLocalIndex, 0u);
    EXPECT_EQ(event->Data().Onboarding, 0u);
    // Opening the providers and reading their data leaves no file behind.
    EXPECT_TRUE(Names(Folder()).empty());
    EXPECT_EQ(MapSimpleEventDataProvider::GetOrCreate(*storage, 123, app), event) << "one provider per event";
}

TEST_F(MapRecords, RecordsReadBackFromTheirRotatingCopiesWithAbsentAnalyticsIdsAsEmpty) {
    auto common = MapSimpleCommonDataProvider::GetOrCreate(*storage, app);
    // The missing analytics id goes in as nullopt here and comes back as an empty string below.
    common->Data().CachedEvents->push_back(Meta(5, std::nullopt));
    common->Data().PreRemovedEvents->push_back(Meta(6, "map_6"));
    common->Data().Flags = MapSimpleCommonFlags::TutorialShown;
    // The result arrives without RunPending(), so the write must not depend on the main thread's
    // queue.
    ASSERT_TRUE(common->WriteAsync().Result().IsSuccess());
    auto event = MapSimpleEventDataProvider::GetOrCreate(*storage, 123, app);
    event->Data().ProgressData.LevelsByStages = std::vector<std::uint32_t>{3, 4};
    event->Data().ProgressData.CurrentLevelProgress = 0.25f;
    event->SetOnboarding(0b101);
    ASSERT_TRUE(event->Write().IsSuccess());

    // An event's copies carry its id as the name's prefix and lie in a subfolder, apart from the
    // common record.
    EXPECT_EQ(Names(Folder() / "progresses"), (std::vector<std::string>{"123_back00", "123_back01"}));
    Restart();
    auto commonAgain = MapSimpleCommonDataProvider::GetOrCreate(*storage, app);
    ASSERT_EQ(commonAgain->Data().CachedEvents->size(), 1u);
    const MapSimpleEventMetaData& read = commonAgain->Data().CachedEvents->front();
    // After a load, absent and empty ids can no longer be told apart, so code that looks for a
    // missing id has to test for emptiness too.
    EXPECT_EQ(read.AnalyticsId, std::optional<std::string>(""));
    EXPECT_TRUE(read.HasFlag(MapSimpleEventFlags::ConditionsPassed | MapSimpleEventFlags::BannerShown));
    // HasFlag wants every given bit: BannerShown is set but Terminated is not, so the pair gives
    // false.
    EXPECT_FALSE(read.HasFlag(MapSimpleEventFlags::Terminated | MapSimpleEventFlags::BannerShown));
    EXPECT_EQ(read.FinishDate(), 1500u);
    ASSERT_TRUE(read.PackagesData.Current && read.PackagesData.Current->size() == 1);
    EXPECT_EQ(read.PackagesData.Current->front().PackageId, 17u);
    EXPECT_EQ(commonAgain->Data().PreRemovedEvents->front().AnalyticsId, std::optional<std::string>("map_6"));
    EXPECT_EQ(commonAgain->Data().Flags, MapSimpleCommonFlags::TutorialShown);
    auto eventAgain = MapSimpleEventDataProvider::GetOrCreate(*storage, 123, app);
    EXPECT_EQ(eventAgain->Data().Onboarding, 0b101u);
    EXPECT_EQ(eventAgain->Data().ProgressData.LevelsByStages, (std::vector<std::uint32_t>{3, 4}));
    EXPECT_FLOAT_EQ(eventAgain->Data().ProgressData.CurrentLevelProgress, 0.25f);
}

TEST_F(MapRecords, ALegacyPlainCommonFileIsMigratedBeforeItIsRead) {
    MapSimpleCommonData legacy;
    legacy.CachedEvents.emplace();
    legacy.CachedEvents->push_back(Meta(41, "old"));
    // The name without a copy suffix is what makes this the legacy form; the bytes come from the
    // same serializer as the current ones.
    Put(Folder() / "common_data", serializer::GeneratedContainerV2<MapSimpleCommonData>::SerializeContainer(legacy));
    auto common = MapSimpleCommonDataProvider::GetOrCreate(*storage, app);
    ASSERT_EQ(common->Data().CachedEvents->size(), 1u);
    EXPECT_EQ(common->Data().CachedEvents->front().EventId, 41u);
    // Opening the provider is enough to migrate: the plain file is gone and one rotating copy has
    // taken its place, with no write asked for by the test.
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"common_data_back00"}));
}

TEST_F(MapRecords, AnUnreadableCommonRecordIsReportedAndReplacedByAFreshOne) {
    MapSimpleCommonData stored;
    stored.CachedEvents.emplace();
    stored.CachedEvents->push_back(Meta(8, "eight"));
    std::vector<std::uint8_t> bytes = serializer::GeneratedContainerV2<MapSimpleCommonData>::SerializeContainer(stored);
    // The root record's class marker follows the header and the descriptions: it is the last 10
    // before the fields, so the finish record's id 11 there names the wrong record.
    std::optional<MapSimpleCommonData> probe;
    std::optional<base::Error> error;
    std::size_t marker = bytes.size();
    // The marker's offset is found by trial. Each byte equal to 10 is changed to 11 in a fresh
    // copy, and the first change that fails with the marker error is the one wanted; changes that
    // fail otherwise, or not at all, are passed over.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 10) continue;
        std::vector<std::uint8_t> changed = bytes;
        changed[i] = 11;
        if (!serializer::GeneratedContainerV2<MapSimpleCommonData>::DeserializeContainerSafe(changed, probe, error) &&
            error && error->message.find("wrong marker") != std::string::npos) {
            marker = i;
            break;
        }
    }
    // If no byte qualified, marker still equals the size, and stopping here keeps the next line
    // from writing past the end.
    ASSERT_LT(marker, bytes.size());
    bytes[marker] = 11;
    // Stored under a rotating copy's name, so the bytes are read directly and not by way of the
    // migration.
    Put(Folder() / "common_data_back00", bytes);

    auto common = MapSimpleCommonDataProvider::GetOrCreate(*storage, app);
    EXPECT_TRUE(common->Data().CachedEvents->empty()) << "a fresh record";
    EXPECT_EQ(common->LastDeserializeError(),
              "MapSimpleCommonDataGeneratedContainer. DeserializeContent. wrong marker. has: 11, wait: 10");
    // The queue runs before the reports are gathered, as one still waiting for the main thread
    // would not be captured yet.
    mainQueue->RunPending();
    std::vector<events_core::livetest::LiveCapturedAnalytics::Sent> reports;
    // The event name does not belong to the map alone, so the reports are narrowed by module. A
    // parameter left out reads as an empty string and fails its comparison instead of throwing.
    for (const auto& sent : analytics.capture->Named("game_handled_exception"))
        if (sent.params.value("module", "") == "map") reports.push_back(sent);
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports.front();
    EXPECT_EQ(report.params.value("version", ""), "1.2.2");
    EXPECT_EQ(report.params.value("reason", ""), "read_exception");
    EXPECT_EQ(report.params.value("object", ""), "Quorvanta.Events.MapSimple.MapSimpleCommonData");
    // The source is the record's plain path, although the damaged bytes lay in its _back00 copy.
    EXPECT_EQ(report.params.value("source", ""), (Folder() / "common_data").string());
    EXPECT_EQ(report.params.value("message", ""),
              "MapSimpleCommonDataGeneratedContainer. DeserializeContent. wrong marker. has: 11, wait: 10");
}

// The stop arrives on the native thread while the main thread keeps changing and saving the
// record: the last saved state is on disk, and a provider never loaded writes nothing.
TEST_F(MapRecords, TheStopSavesTheLastSavedStateFromTheNativeThread) {
    auto event = MapSimpleEventDataProvider::GetOrCreate(*storage, 9, app);
    // Opened but never asked for Data(), unlike event 9, so this provider has nothing loaded when
    // the stop arrives.
    auto untouched = MapSimpleEventDataProvider::GetOrCreate(*storage, 10, app);
    std::atomic<bool> running{true};
    std::thread native([&] {
        while (running.load()) {
            app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop);
            std::this_thread::yield();
        }
        // Raised once the loop has ended, hence after all 40 saves were requested, so this last
        // stop must not leave an older level on disk.
        app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped);
    });
    std::vector<base::Task<localdatastorage::WriteResult>> saves;
    for (std::uint32_t level = 1; level <= 40; ++level) {
        // The level changes before each save, so every save asks for a different state and an
        // outdated one would show in the final read.
        event->Data().ProgressData.CurrentLevelGlobalIndex = level;
        saves.push_back(event->WriteAsync());
    }
    running.store(false);
    // The thread uses locals by reference and must be joined before they go. No ASSERT stands
    // earlier, since its return would destroy a joinable thread and end the process.
    native.join();
    for (auto& save : saves) EXPECT_TRUE(save.Result().IsSuccess());
    mainQueue->RunPending();

    for (const std::string& name : Names(Folder() / "progresses"))
        EXPECT_TRUE(name.starts_with("9_")) << name << ": event 10 was never loaded, nothing of it is written";
    Restart();
    // Read by a new provider on a new storage, so 40 can only come from the file.
    EXPECT_EQ(MapSimpleEventDataProvider::GetOrCreate(*storage, 9, app)->Data().ProgressData.CurrentLevelGlobalIndex,
              40u);
    EXPECT_TRUE(analytics.capture->Named("game_handled_exception").empty());
    (void)untouched;
}

}  // namespace
}  // namespace events_map
