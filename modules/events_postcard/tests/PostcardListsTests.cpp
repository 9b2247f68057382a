// The postcard providers, the module lists and the event-type controller over a real storage.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/Packages/PostcardPackageAssets.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/tests/PostcardTestSupport.hpp"
#include "modules/events_postcard/ui/PostcardSubControllerUi.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_postcard {
namespace {

namespace fs = std::filesystem;
using events_core::MasterConfigEvent;

// A complete configuration that passes validation: one award and one package of each type from 1
// to 4. Package ids are id * 10 + type, so event 1 gets 11 to 14 and event 2 gets 21 to 24, and
// those of different events do not meet.
MasterConfigEvent Config(std::uint32_t id, std::uint32_t duration = 600) {
    MasterConfigEvent config;
    config.Meta.EventType = 107;
    config.Meta.EventId = id;
    config.Meta.AnalyticsId = "pc_" + std::to_string(id);
    config.Meta.DurationSec = duration;
    config.Awards = std::vector<events_core::MasterConfigEventAward>{{5, 1}};
    config.Packages.emplace();
    for (std::uint32_t type = 1; type <= 4; ++type)
        config.Packages->push_back({type, id * 10 + type, 1, 10, "p/" + std::to_string(type), 0});
    return config;
}

// The lists, providers and storage are real and only their surroundings are simulated, so a test
// can write, call Restart and see what survived on disk. Time is the member now, and work queued
// on mainQueue waits until the queue is told to run.
class PostcardLists : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: a late background write of one test never lands in the next one's.
        static int serial = 0;
        // The process id keeps test runs going on side by side apart, and the serial does the same
        // for the tests of one process.
        profile_ = fs::temp_directory_path() /
                   ("events-postcard-lists-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        Restart();
    }
    void TearDown() override {
        // The lists work on the storage and the shared providers, so they go first and the storage
        // last. The queue is then run once more while the fixture's members still exist.
        lists.reset();
        ResetPostcardProvidersForTests();
        storage.reset();
        mainQueue->RunPending();
        // Queued background writes may still be finishing their temporary files.
        std::error_code error;
        // Removal counts as done once the folder is found absent three times running, 5 ms apart;
        // a late write that recreates it sets the count back to 0. After 100 rounds, about half a
        // second, the loop gives up rather than hang. The error_code overloads keep file system
        // errors from throwing here.
        for (int quiet = 0, attempt = 0; quiet < 3 && attempt < 100; ++attempt) {
            quiet = fs::exists(profile_, error) ? 0 : quiet + 1;
            fs::remove_all(profile_, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A new storage and lists, as after a restart of the app.
    void Restart() {
        // The providers are shared through GetOrCreate, so they are reset along with the lists;
        // otherwise the new lists would get the old records from memory instead of reading the
        // files. Nothing is flushed here: a test that wants its last changes kept calls Flush
        // first.
        lists.reset();
        ResetPostcardProvidersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        lists = std::make_unique<SubControllerCommonData>([this] { return now; });
        // Starts as true so that the check below proves Initialize set it to false.
        bool clear = true;
        lists->Initialize(*storage, app, clear);
        EXPECT_FALSE(clear);
    }
    // Waits for the queued writes.
    void Flush() {
        // Work run in one round may queue more, hence the repeated rounds. The two direct writes
        // then put the current common and finished records on disk whatever the queue did; the
        // progress of single events is not covered.
        for (int i = 0; i < 50; ++i) mainQueue->RunPending();
        (void)PostcardCommonDataProvider::GetOrCreate(*storage, app)->Write();
        (void)PostcardFinishDataProvider::GetOrCreate(*storage, app)->Write();
    }
    // The list must be present, even if it has no entries, because it is dereferenced without a
    // check.
    std::vector<std::uint32_t> Ids(const std::optional<serializer::List<PostcardEventMetaData>>& list) const {
        std::vector<std::uint32_t> ids;
        for (const auto& meta : *list) ids.push_back(meta.EventId);
        return ids;
    }
    std::vector<std::uint32_t> Cached() { return Ids(lists->CommonData().CachedEvents); }
    std::vector<std::uint32_t> PreRemoved() { return Ids(lists->CommonData().PreRemovedEvents); }
    std::vector<std::uint32_t> Finished() { return Ids(lists->FinishData().FinishedEvents); }
    static fs::path Folder() { return PostcardFiles::Folder(); }

    // Declared before world, which is built from it; members are initialised in this order. The
    // lists' clock reads it at each call, so a test moves time by assigning to it.
    std::uint32_t now = 5000;
    // The events the controller makes run their timers on the app clock.
    testing::PostcardClockAndEngine world{now};
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::unique_ptr<SubControllerCommonData> lists;

private:
    fs::path profile_;
};

TEST_F(PostcardLists, FirstStartIsEmptyNewAndSilent) {
    EXPECT_TRUE(Cached().empty());
    EXPECT_TRUE(PreRemoved().empty());
    EXPECT_TRUE(Finished().empty());
    EXPECT_TRUE(PostcardCommonDataProvider::GetOrCreate(*storage, app)->IsNew());
    auto event = PostcardEventDataProvider::GetOrCreate(*storage, 9, app);
    ASSERT_TRUE(event->Data().ProgressData);
    EXPECT_FALSE(event->Data().ProgressData->LevelsProgress);
    // A missing file is a normal first start, unlike an unreadable one, which is reported. Asking
    // for the records also creates nothing on disk.
    EXPECT_TRUE(analytics.capture->sent.empty());
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(PostcardLists, RecordsMoveBetweenTheListsAsTheConfigurationChanges) {
    // GetMetaData finds the record by event id or adds one filled from the configuration; IsNew
    // tells the two apart.
    auto first = lists->GetMetaData(Config(1));
    EXPECT_TRUE(first.IsNew);
    EXPECT_EQ(*first.Meta->AnalyticsId, "pc_1");
    EXPECT_EQ(first.Meta->PackagesData->Current->size(), 4u);
    (void)lists->GetMetaData(Config(2));
    (void)lists->GetMetaData(Config(3));
    EXPECT_FALSE(lists->GetMetaData(Config(2)).IsNew);
    // Index 2 is event 3, as records are kept in the order they were added.
    lists->GetCachedEvents()[2].SetFlag(PostcardEventFlags::AppearedFromSync);

    // Event 1 and 2 leave; 3 came from a sync and stays.
    now = 6000;
    // An empty list means the configuration arrived with no events, so the unsynced records move
    // and event 3 stays. An absent list, used further down, takes event 3 as well.
    lists->SetRemoved(std::vector<MasterConfigEvent>{});
    EXPECT_EQ(Cached(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(PreRemoved(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(lists->CommonData().PreRemovedEvents->at(0).MarkedFinishedDate, 6000u);
    EXPECT_EQ(analytics.capture->Named("lo_state").size(), 2u);
    EXPECT_EQ(analytics.capture->Named("lo_state")[0].params.at("state"), "disappeared");

    // Event 2 comes back before the next start: to the end of the current list, as it was.
    lists->RestoreRemoved(Config(2));
    EXPECT_EQ(Cached(), (std::vector<std::uint32_t>{3, 2}));
    const PostcardEventMetaData* back = lists->FindMeta(2);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->HasFlag(PostcardEventFlags::RemovedFromConfig));
    EXPECT_EQ(back->MarkedFinishedDate, 0u);

    // An absent list removes every record, synced ones too.
    lists->SetRemoved(std::nullopt);
    EXPECT_TRUE(Cached().empty());
    EXPECT_EQ(PreRemoved(), (std::vector<std::uint32_t>{1, 3, 2}));

    // The next start moves them to the finished list and hands back every package.
    Flush();
    Restart();
    // Three events with four packages each give the 12. Flush has to come before Restart, as the
    // moved records are read back from disk.
    const auto packages = lists->TerminateEvents();
    EXPECT_EQ(packages.size(), 12u);
    EXPECT_TRUE(PreRemoved().empty());
    EXPECT_EQ(Finished(), (std::vector<std::uint32_t>{1, 3, 2}));

    // Finished by removal: comes back; the finished list loses it.
    const auto again = lists->IsFinished(Config(1));
    // ByRemove separates an event that left the configuration from one that was played out;
    // RestoreRemoved brings back just the former.
    EXPECT_TRUE(again.Finished && again.ByRemove && again.Fully);
    lists->RestoreRemoved(Config(1));
    EXPECT_EQ(Cached(), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Finished(), (std::vector<std::uint32_t>{3, 2}));
}

TEST_F(PostcardLists, FinishedCountsAndDuplicates) {
    struct Row {
        std::uint32_t id;
        PostcardGeneralState state;
        PostcardFinishReason reason;
        bool removed;
        int list;  // 0 cached, 1 pre-removed, 2 finished
    };
    // With duplicates counted once, events 1, 2 and 3 are finished, the first because it left
    // while Idle and the third although it still sits in the cached list; 4 is running. That gives
    // 3. Asked with true, the count takes event 2 alone, the one with reason Complete, and gives
    // 1.
    const std::vector<Row> rows{
        {1, PostcardGeneralState::Idle, PostcardFinishReason::None, true, 1},           // left while Idle
        {2, PostcardGeneralState::Finished, PostcardFinishReason::Complete, false, 2},  // won
        {3, PostcardGeneralState::Finished, PostcardFinishReason::Timeout, false, 0},
        {4, PostcardGeneralState::Active, PostcardFinishReason::None, false, 0},        // running
        {2, PostcardGeneralState::Finished, PostcardFinishReason::Complete, false, 1},  // a duplicate
    };
    // The accessors give const references; the casts let the rows go straight into the three lists
    // without passing through GetMetaData or SetRemoved.
    auto& common = const_cast<PostcardCommonData&>(lists->CommonData());
    auto& finish = const_cast<PostcardFinishData&>(lists->FinishData());
    for (const Row& row : rows) {
        PostcardEventMetaData meta;
        meta.EventId = row.id;
        meta.SetGeneralStateEnum(row.state);
        meta.SetFinishReasonEnum(row.reason);
        if (row.removed) meta.SetFlag(PostcardEventFlags::RemovedFromConfig);
        meta.PackagesData.emplace();
        (row.list == 0   ? *common.CachedEvents
         : row.list == 1 ? *common.PreRemovedEvents
                         : *finish.FinishedEvents)
            .push_back(meta);
    }
    EXPECT_EQ(lists->GetFinishedCount(false), 3u);
    EXPECT_EQ(lists->GetFinishedCount(true), 1u);

    // Terminating an event that already has a finished copy keeps one copy.
    lists->TerminateEvent(common.PreRemovedEvents->back());
    EXPECT_EQ(Finished(), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(PreRemoved(), (std::vector<std::uint32_t>{1}));
    // Finished by finishing: stays finished when configured again.
    lists->RestoreRemoved(Config(2));
    EXPECT_EQ(Finished(), (std::vector<std::uint32_t>{2}));
    const auto done = lists->IsFinished(Config(2));
    EXPECT_TRUE(done.Finished && done.Fully && !done.ByRemove);
}

TEST_F(PostcardLists, TerminatingOverAStaleFinishedCopyKeepsOneCopyOfTheNewerRecord) {
    // A copy an older session left among the finished ones, marked removed from the configuration.
    auto& finish = const_cast<PostcardFinishData&>(lists->FinishData());
    PostcardEventMetaData stale;
    stale.EventId = 7;
    stale.SetGeneralStateEnum(PostcardGeneralState::Finished);
    stale.SetFlag(PostcardEventFlags::RemovedFromConfig);
    stale.PackagesData.emplace();
    finish.FinishedEvents->push_back(stale);
    // The live record ends won.
    PostcardEventMetaData live = *lists->GetMetaData(Config(7)).Meta;
    // This is a copy, so the record in the cached list does not change. TerminateEvent has to use
    // the state and reason handed to it.
    live.SetGeneralStateEnum(PostcardGeneralState::Finished);
    live.SetFinishReasonEnum(PostcardFinishReason::Complete);
    lists->TerminateEvent(live);
    ASSERT_EQ(Finished(), std::vector<std::uint32_t>{7});
    // The stale copy had no finish reason, so Complete here and a count of 1 below show that the
    // newer record replaced it rather than being dropped as a duplicate.
    EXPECT_EQ(lists->FinishData().FinishedEvents->front().FinishReasonEnum(), PostcardFinishReason::Complete);
    EXPECT_EQ(lists->GetFinishedCount(true), 1u);
    // Configured again, it stays finished for good instead of coming back as a removed one.
    const auto done = lists->IsFinished(Config(7));
    EXPECT_TRUE(done.Finished && done.Fully && !done.ByRemove);
    Flush();
    Restart();
    EXPECT_EQ(Finished(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(lists->FinishData().FinishedEvents->front().FinishReasonEnum(), PostcardFinishReason::Complete);
}

TEST_F(PostcardLists, OldRecordsAreRepairedAndCompletedFromTheConfiguration) {
    // An older record is imitated by leaving AnalyticsId unset and writing the serialized bytes by
    // hand under the name the storage reads.
    PostcardCommonData old;
    old.CachedEvents.emplace();
    PostcardEventMetaData meta;
    meta.EventId = 7;
    meta.PackagesData.emplace();
    old.CachedEvents->push_back(meta);
    auto bytes = PostcardCommonDataSerializer::TrySerialize(old).Bytes;
    fs::create_directories(Folder());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // Restart reads it.
    std::ofstream(Folder() / "common_data_back00", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Restart();
    ASSERT_EQ(Cached(), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(lists->FindMeta(7)->AnalyticsId, std::optional<std::string>(""));
    // Loading gave the id a value in place of the absent one; the configuration now fills in pc_7
    // and the four packages. The record still counts as known, so IsNew is false.
    const auto got = lists->GetMetaData(Config(7));
    EXPECT_FALSE(got.IsNew);
    EXPECT_EQ(*got.Meta->AnalyticsId, "pc_7");
    EXPECT_EQ(got.Meta->PackagesData->Current->size(), 4u);
}

TEST_F(PostcardLists, UnreadableFileIsReportedWithItsReasonAndAFreshRecord) {
    fs::create_directories(Folder());
    std::ofstream(Folder() / "finish_data_back00", std::ios::binary) << "garbage";
    Restart();
    EXPECT_TRUE(Finished().empty());
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params.at("module"), "postcard");
    EXPECT_EQ(reports[0].params.at("reason"), "read_exception");
    EXPECT_EQ(reports[0].params.at("object"), "Quorvanta.Events.Postcard.PostcardFinishData");
    const std::string source = reports[0].params.at("source");
    // rfind with position 0 tests for a prefix. The source names the folder by a placeholder in
    // front, not by its real path.
    EXPECT_EQ(source.rfind("_persistentDataPath", 0), 0u) << source;
    EXPECT_FALSE(reports[0].params.at("message").get<std::string>().empty());
}

TEST_F(PostcardLists, StopWritesEachSavedProviderAtOnceAndAFailedSerializeKeepsTheGoodCopy) {
    (void)lists->GetMetaData(Config(1));
    lists->SaveCommon();
    Flush();
    // Changed and saved again, but the queue never ran: the stop writes the last image itself.
    (void)lists->GetMetaData(Config(2));
    // The save only queues its write. No Flush follows, so event 2 can reach the disk solely
    // through the session change; without that, Restart would bring back event 1 alone.
    lists->SaveCommon();
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::may_stop);
    // A never-loaded event provider writes nothing.
    (void)PostcardEventDataProvider::GetOrCreate(*storage, 44, app);
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped);
    EXPECT_FALSE(fs::exists(Folder() / PostcardFiles::ProgressesFolder / "44_back00"));
    Restart();
    EXPECT_EQ(Cached(), (std::vector<std::uint32_t>{1, 2}));

    // A record that cannot be written leaves the last good copy on disk.
    const_cast<PostcardCommonData&>(lists->CommonData()).CachedEvents->at(0).PackagesData.reset();
    // Without PackagesData the record cannot be serialized. The write fails and leaves the file as
    // it was, so the restart finds events 1 and 2 again.
    auto common = PostcardCommonDataProvider::GetOrCreate(*storage, app);
    EXPECT_FALSE(common->Write().IsSuccess());
    mainQueue->RunPending();
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().params.at("reason"), "write_exception");
    EXPECT_EQ(reports.back().params.at("message"), "DataIsEmpty");
    Restart();
    EXPECT_EQ(Cached(), (std::vector<std::uint32_t>{1, 2}));
}

// --- The event-type controller ---

class PostcardControllerTest : public PostcardLists {
protected:
    // The fixture's own lists are dropped first so that the controller makes its own from the same
    // storage; what a test flushed before is what the controller reads. Without a value the key is
    // left unset, which differs from setting it to 0.
    std::shared_ptr<PostcardController> Make(std::optional<nlohmann::json> enabled) {
        lists.reset();
        ResetPostcardProvidersForTests();
        auto config = std::make_shared<wrappers::testing::FakeConfigController>();
        if (enabled) config->SetValue(PostcardController::EnabledKey, *enabled);
        PostcardControllerInitializationData data;
        data.ConfigController = config;
        data.AppController = app;
        data.LocalStorage = storage;
        auto controller = std::make_shared<PostcardController>(std::move(data), [this] { return now; });
        bool clear = true;
        controller->Initialize(events_core::EventInitializationData{}, clear);
        EXPECT_FALSE(clear);
        return controller;
    }
};

TEST_F(PostcardControllerTest, RemoteSwitchDecides) {
    struct Case {
        std::optional<nlohmann::json> value;
        bool enabled;
    };
    // Of these values, absent and 1 enable the type; 2 does not, so the switch is not a test for
    // non-zero. Instance must follow the newest controller, as each row makes one.
    for (const Case& c : std::vector<Case>{{std::nullopt, true}, {1, true}, {0, false}, {2, false}}) {
        auto controller = Make(c.value);
        EXPECT_EQ(controller->IsEnabled(), c.enabled) << (c.value ? c.value->dump() : "absent");
        EXPECT_EQ(PostcardController::Instance(), controller.get());
    }
}

TEST_F(PostcardControllerTest, DisabledTypeReadsNoRecord) {
    fs::create_directories(Folder());
    // The file is a probe: reading it would send game_handled_exception, as the unreadable file
    // test shows, so finding no such report proves that it was not read.
    std::ofstream(Folder() / "common_data_back00", std::ios::binary) << "garbage";
    auto controller = Make(0);
    EXPECT_FALSE(controller->CommonData().IsInitialized());
    controller->SetEvents(std::vector<MasterConfigEvent>{Config(1)});
    EXPECT_EQ(controller->GetCachedEvents(), std::vector<std::uint32_t>{});
    EXPECT_TRUE(analytics.capture->Named("game_handled_exception").empty());
}

TEST_F(PostcardControllerTest, PreRemovedEventsAreTerminatedAtStart) {
    lists->GetMetaData(Config(1));
    lists->GetMetaData(Config(2));
    // SetRemovedAll takes the place of a configuration without events. Terminating is not asked
    // for here: the controller does it itself while being initialised in Make.
    lists->SetRemovedAll();
    Flush();
    auto controller = Make(std::nullopt);
    EXPECT_TRUE(controller->CommonData().CommonData().PreRemovedEvents->empty());
    EXPECT_EQ(controller->CommonData().FinishData().FinishedEvents->size(), 2u);
}

TEST_F(PostcardControllerTest, SetEventsCreatesUpdatesAndListsCachedEvents) {
    auto controller = Make(std::nullopt);
    controller->SetEvents(std::vector<MasterConfigEvent>{Config(1), Config(2), Config(3)});
    ASSERT_EQ(controller->Processor().Events().size(), 3u);
    std::size_t created = 0;
    for (const auto& sent : analytics.capture->Named("lo_state")) created += sent.params.at("state") == "new";
    EXPECT_EQ(created, 3u);
    // A record from a sync without a live event is listed last; a plain one never.
    PostcardEventMetaData synced;
    synced.EventId = 40;
    synced.SetFlag(PostcardEventFlags::AppearedFromSync);
    synced.PackagesData.emplace();
    controller->CommonData().GetCachedEvents().push_back(synced);
    PostcardEventMetaData plain = synced;
    plain.EventId = 41;
    plain.Flags = 0;
    controller->CommonData().GetCachedEvents().push_back(plain);
    // The order matters: live events first, then the synced record 40. Record 41 has neither a
    // live event nor the flag and is left out.
    EXPECT_EQ(controller->GetCachedEvents(), (std::vector<std::uint32_t>{1, 2, 3, 40}));

    // An identical configuration saves nothing; a longer one moves an Idle event's finish only.
    auto ev = controller->Processor().GetEvent(1);
    ASSERT_TRUE(ev);
    // With no start condition configured, each event started at once.
    EXPECT_EQ(ev->MetaData().StartDate, now);
    // From 5000 the 600 seconds end at 5600, and the longer configuration moves this to 5900.
    // Event 2 gets the same change while Active and keeps 5600, so a running event does not change
    // its finish.
    EXPECT_EQ(ev->FinishDate(), now + 600u);
    ev->UpdateConfig(Config(1));
    EXPECT_EQ(ev->FinishDate(), now + 600u);
    ev->UpdateConfig(Config(1, 900));
    EXPECT_EQ(ev->FinishDate(), now + 900u);
    auto active = controller->Processor().GetEvent(2);
    active->MetaData().SetGeneralStateEnum(PostcardGeneralState::Active);
    active->UpdateConfig(Config(2, 900));
    EXPECT_EQ(active->FinishDate(), now + 600u);
}

TEST_F(PostcardControllerTest, InvalidConfigurationsAreReportedPerMissingKind) {
    auto config = Config(12);
    // Types 3 and 4 go, and each missing kind gets its own report, in the order of the types.
    std::erase_if(*config.Packages, [](const auto& p) { return p.PackageType >= 3; });
    EXPECT_FALSE(MasterConfigEventExt::ValidatePostcard(&config));
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].params.at("message"), "Localization package null. ev id: 12");
    EXPECT_EQ(reports[1].params.at("message"), "Levels package null. ev id: 12");
    for (const auto& r : reports) {
        EXPECT_EQ(r.params.at("source"), "config");
        EXPECT_EQ(r.params.at("reason"), "invalid_value");
        EXPECT_EQ(r.params.at("object"), "packages");
    }
    struct Case {
        std::function<void(MasterConfigEvent&)> change;
        std::string message;
    };
    const std::vector<Case> cases{
        {[](auto& c) { c.Awards.reset(); }, "awards are null. ev id: 5"},
        {[](auto& c) { c.Awards->clear(); }, "awards are empty. ev id: 5"},
        {[](auto& c) { c.Packages.reset(); }, "packages are null. ev id: 5"},
        {[](auto& c) { c.Packages->clear(); }, "packages are empty. ev id: 5"},
    };
    for (const Case& c : cases) {
        analytics.capture->sent.clear();
        auto bad = Config(5);
        c.change(bad);
        EXPECT_FALSE(MasterConfigEventExt::ValidatePostcard(&bad));
        ASSERT_EQ(analytics.capture->sent.size(), 1u) << c.message;
        EXPECT_EQ(analytics.capture->sent[0].params.at("message"), c.message);
    }
    EXPECT_FALSE(MasterConfigEventExt::ValidatePostcard(nullptr));
    auto good = Config(5);
    EXPECT_TRUE(MasterConfigEventExt::ValidatePostcard(&good));
}

TEST(PostcardSettings, ReadsTheAssetAndChecksIt) {
    PostcardSettingsAsset asset;
    asset.Data =
        nlohmann::json::parse(R"({"ClickSoundId": "ButtonClick", "UseOpenFade": false, "PostcardWinDelay": 0.3})");
    EXPECT_EQ(asset.ClickSoundId(), "ButtonClick");
    EXPECT_FALSE(asset.UseOpenFade());
    EXPECT_FLOAT_EQ(asset.PostcardWinDelay(), 0.3f);
    std::string error;
    EXPECT_TRUE(asset.IsValid(error));
    EXPECT_EQ(error, "");
    // UseOpenFade is now missing and reads as true. Both faults are gathered into one text, joined
    // by a comma, rather than stopping at the first.
    asset.Data = nlohmann::json::parse(R"({"ClickSoundId": 5, "PostcardWinDelay": -1})");
    EXPECT_TRUE(asset.UseOpenFade());
    EXPECT_FALSE(asset.IsValid(error));
    EXPECT_EQ(error, "ClickSoundId didn't setted up, PostcardWinDelay less than 0");
    // Past float's range a delay would be infinite: it reads as absent, as a text does.
    for (const char* delay : {R"({"PostcardWinDelay": 1e39})", R"({"PostcardWinDelay": "0.3"})"}) {
        // A float ends near 3.4e38, so 1e39 does not fit; a number in quotes is not converted
        // either. Both read as 0.
        asset.Data = nlohmann::json::parse(delay);
        EXPECT_EQ(asset.PostcardWinDelay(), 0.0f) << delay;
    }
}

// A reward type or award quality past 32 bits, negative or a fraction names nothing, and its
// entry is skipped as one with no number: cut to 32 bits, 4294967298 would name type 2.
TEST(PostcardSettings, EntriesWhoseNumberTheFieldCannotHoldAreSkipped) {
    const nlohmann::json numbers = nlohmann::json::parse("[2, 4294967298, 18446744073709551615, -1, 2.5, 1e39, \"2\"]");
    qvr::SettingsAsset pages{
        "pages", PostcardEventRewardsSliderPagesAsset::AssetType, {{"Rewards", nlohmann::json::array()}}};
    qvr::SettingsAsset sprites{"sprites", PostcardSpritesAsset::AssetType, {{"Awards", nlohmann::json::array()}}};
    for (const auto& number : numbers) {
        // The page and sprite carry the number as dumped, so a surviving entry tells where it came
        // from: the text "2" dumps with its quotes and could not pass for the plain 2.
        pages.data["Rewards"].push_back({{"Type", number}, {"Page", number.dump()}});
        sprites.data["Awards"].push_back({{"Quality", number}, {"Sprite", number.dump()}});
    }
    const auto rewards = PostcardEventRewardsSliderPagesAsset::FromAsset(pages);
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->Rewards, (std::vector<std::pair<std::uint32_t, std::string>>{{2, "2"}}));
    const auto awards = PostcardSpritesAsset::FromAsset(sprites);
    ASSERT_TRUE(awards);
    ASSERT_EQ(awards->Awards.size(), 1u);
    EXPECT_EQ(awards->Awards[0].Quality, 2u);
    EXPECT_EQ(awards->Awards[0].Sprite, "2");
}

}  // namespace
}  // namespace events_postcard
