// What the preparation event type costs on the main thread when the framework hands it its list:
// the first list of a run over 20 configured events (5 more cached ones vanished while the app was
// closed and are cleaned up), and the reminders over those 20 events. File work on the workers is
// counted (reads, writes, removals per event) and waited for outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using namespace event_preparation;
namespace fs = std::filesystem;

// The machine's file system, counting what the storage asks of it.
class CountingFileSystem final : public localdatastorage::IFileSystem {
public:
    // Atomic because the storage does its file work on worker threads while the benchmark reads
    // the counts on its own.
    std::atomic<int> reads{0}, writes{0}, removals{0};

    std::vector<localdatastorage::DirectoryEntry> ListEntries(const std::string& d) override {
        return real_.ListEntries(d);
    }
    bool DirectoryExists(const std::string& d) override { return real_.DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { real_.CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return real_.FileExists(p); }
    localdatastorage::Bytes ReadFile(const std::string& p, std::size_t max) override {
        // Counted before the call is passed on, so a read that throws is counted too; writes and
        // removals follow the same order.
        ++reads;
        return real_.ReadFile(p, max);
    }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> b) override {
        ++writes;
        real_.WriteFile(p, b);
    }
    void SyncFile(const std::string& p) override { real_.SyncFile(p); }
    void SyncDirectory(const std::string& d) override { real_.SyncDirectory(d); }
    void Link(const std::string& f, const std::string& t) override { real_.Link(f, t); }
    void Rename(const std::string& f, const std::string& t) override { real_.Rename(f, t); }
    void Remove(const std::string& p) override {
        ++removals;
        real_.Remove(p);
    }
    // Clears the counters one after another, not as one step, so call it when no file work is
    // running.
    void Reset() { reads = writes = removals = 0; }

private:
    localdatastorage::RealFileSystem real_;
};

// Makes one event that is already running: with `now` at the current time, its start lies an hour
// back and its length is 14 days. UpdatedAtUnix is the same in every list, so an event sent a
// second time carries an unchanged stamp.
events_core::MasterConfigEvent Config(std::uint32_t id, std::uint32_t now) {
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 101;
    config.Meta.EventId = id;
    config.Meta.UpdatedAtUnix = 1;
    config.Meta.AnalyticsId = "holiday_" + std::to_string(id);
    config.Meta.DurationSec = 14 * 86400;
    config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, now - 3600}};
    config.Packages = std::vector<events_core::MasterConfigEventPackage>{};
    // The package type becomes the last digit of the id, which keeps ids distinct between events:
    // event 3 gets 31, 32 and 34, event 12 gets 121, 122 and 124.
    for (std::uint32_t type : {1u, 2u, 4u}) config.Packages->push_back({type, id * 10 + type, 1, 0, "p", 0});
    config.Awards = std::vector<events_core::MasterConfigEventAward>{{2003, 1}};
    config.SpecificConfigData = serializer::GeneratedContainerV1<PreparationEventSpecificConfig>::SerializeContainer(
        PreparationEventSpecificConfig{});
    return config;
}

// A write still queued on a worker may land while the folder goes: try again until it is gone.
void RemoveFolder(const fs::path& folder) {
    // Gives up silently after 100 attempts with 5 ms between them, about half a second. A folder
    // that does not exist is no error for remove_all, so that case returns on the first attempt.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code error;
        fs::remove_all(folder, error);
        if (!error && !fs::exists(folder)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One simulated installation of the app. Start may be called repeatedly to play a restart over the
// same profile folder, while the scheduler, the counting file system and `core` carry over from
// one start to the next.
struct Run {
    // The process id keeps two benchmark processes running at once out of each other's files.
    fs::path profile = fs::temp_directory_path() / ("bench-preparation-events-" + std::to_string(getpid()));
    // Work posted to the main thread waits here until Settle calls RunPending, so the benchmark
    // decides when it runs.
    std::shared_ptr<base::ManualScheduler> main = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<CountingFileSystem> files = std::make_shared<CountingFileSystem>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<EventPreparationController> controller;
    events_core::EventInitializationData core;

    Run() {
        // A folder left by an earlier process with the same id would otherwise hand its cached
        // events to this run.
        RemoveFolder(profile);
        engine::Application::SetProfileDirectory(profile);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        // One frame, so that the scene just requested gets loaded before a controller exists.
        engine::Engine::Frame(1.0f / 60.0f);
        core.StartConditions = std::make_shared<events_core::SubControllerStartConditions>();
        core.StartConditions->Initialize(nullptr, nullptr, nullptr);
        core.Client = std::make_shared<events_core::SubControllerClient>();
    }
    ~Run() {
        // The controller goes first, then its outstanding file work is finished while `storage`
        // still exists. The data controllers, the engine and the folder follow once nothing should
        // be writing any more.
        controller.reset();
        Settle();
        ResetEventPreparationDataControllersForTests();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        RemoveFolder(profile);
    }
    // A new start of the app over the same files.
    void Start() {
        controller.reset();
        // Finishes the previous start's writes through the old storage, so that the new one finds
        // complete files. On the first start `storage` is still null and Settle only runs the
        // scheduler.
        Settle();
        // These data controllers live outside the controller object and would survive its reset.
        // Without this call the new start would find the previous one's data in memory instead of
        // reading it from the files.
        ResetEventPreparationDataControllersForTests();
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = main;
        environment.persistentDataPath = profile.string();
        // The same file system object serves every start, so its counts keep growing until Reset
        // is called.
        environment.fileSystem = files;
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        EventPreparationControllerInitializationData data;
        data.LocalStorage = storage;
        controller = CreateEventPreparationController(std::move(data));
        bool clear = false;
        // `core` is handed over here, so anything a benchmark adds to it, such as Packages, must
        // be set before Start.
        controller->Initialize(core, clear);
    }
    // Every queued file operation done, and what it handed back to the main thread (which may
    // queue more).
    void Settle() {
        // A fixed number of rounds, not a test for completion. A finished read may post a callback
        // that queues a write, and that write is only reached in a later round; 20 rounds leave
        // room for such chains and cost at least 40 ms.
        for (int i = 0; i < 20; ++i) {
            main->RunPending();
            if (storage) storage->FinishPendingWrites();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Writes out the data of each event and of the processor, so that the next Start finds them on
    // disk. Needs a started controller, and covers only the events it holds at that moment.
    void Flush() {
        for (const auto& ev : controller->Events()) {
            ev->EventData().Save();
            ev->Packages().Data().Save();
            EventConfigDataController::GetOrCreateController(*storage, ev->EventId())->Save();
        }
        controller->Processor()->Data()->Save();
        Settle();
    }
};

std::vector<events_core::MasterConfigEvent> Configs(std::uint32_t from, std::uint32_t count) {
    // Read once, so the events of one list share the same start time.
    const std::uint32_t now = events_core::DateTimeExt::ToUnixTimestamp(core::QTime::Now());
    std::vector<events_core::MasterConfigEvent> list;
    for (std::uint32_t id = from; id < from + count; ++id) list.push_back(Config(id, now));
    return list;
}

// Each iteration first plays an earlier session with events 1 to 25 and restarts over its files;
// then the list of 1 to 20 is timed, which leaves 21 to 25 to be cleaned up.
void BM_PreparationFirstSetEvents(benchmark::State& state) {
    Run run;
    const auto twenty = Configs(1, 20);
    int reads = 0, writes = 0, removals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last run left 25 events; 5 of them are gone from this list.
        ResetEventPreparationDataControllersForTests();
        RemoveFolder(run.profile);
        run.Start();
        run.controller->SetEvents(Configs(1, 25));
        run.Flush();
        // The restart makes the next SetEvents the first of its run, with cached files to work
        // from; on the controller used above it would be a second call.
        run.Start();
        // Drops the counts of the preparing session, leaving those of the measured call and the
        // work it sets off.
        run.files->Reset();
        state.ResumeTiming();
        run.controller->SetEvents(twenty);
        state.PauseTiming();
        // The queued file work is waited for with the clock stopped, yet before the counters are
        // read, so it shows in the counts and not in the time.
        run.Settle();
        // Overwritten in each iteration: the reported counts are those of the last one, not an
        // average.
        reads = run.files->reads;
        writes = run.files->writes;
        removals = run.files->removals;
        state.ResumeTiming();
    }
    // Divided by the 20 listed events, also for removals, which concern the vanished ones: 10
    // files removed show as 0.5.
    state.counters["file_reads_per_event"] = reads / 20.0;
    state.counters["file_writes_per_event"] = writes / 20.0;
    state.counters["file_removals_per_event"] = removals / 20.0;
}
// An iteration settles four times at 40 ms or more, so 20 of them already spend over 3 seconds
// outside the timing.
BENCHMARK(BM_PreparationFirstSetEvents)->Unit(benchmark::kMillisecond)->Iterations(20);

// The served event's packages put in the package cache as a download leaves them, for `count`
// events, and the package service over that cache (offline: nothing is fetched).
std::shared_ptr<events_core::SubControllerPackages> CachedPackages(
    const std::vector<events_core::MasterConfigEvent>& events) {
    const fs::path served = devserver::DevServer::DefaultContentDirectory() / "cdn" / "liveops" / "preparation";
    events_core::PackagesCachingControllerData registry;
    registry.Registry.emplace();
    registry.ToUpdate.emplace();
    for (const auto& ev : events)
        for (const auto& package : *ev.Packages) {
            // Types other than 1 and 2 fall through to the levels file; Config makes only 1, 2 and
            // 4.
            const char* name = package.PackageType == 1   ? "banner.qvr"
                               : package.PackageType == 2 ? "resources.qvr"
                                                          : "levels.qvr";
            const fs::path target =
                events_core::PackagesUtils::GetPackagePathSaveFull(package.PackageType, package.PackageId);
            fs::create_directories(target.parent_path());
            // Overwriting lets the cache be filled again over old files. If the served file is
            // missing this overload throws, which ends the run instead of measuring an incomplete
            // cache.
            fs::copy_file(served / name, target, fs::copy_options::overwrite_existing);
            // The entry repeats the stamp from the event's own package config, so the registry and
            // the event list agree on the version.
            registry.Registry->push_back({package.PackageType, package.PackageId, package.UpdatedAtUnix});
        }
    // The registry is saved before the package service is created and initialized below, so the
    // service starts over a filled cache.
    const auto bytes = events_core::PackagesCachingControllerDataGeneratedContainer::SerializeContainer(registry);
    events_core::PathFilesUtils::Error failure;
    (void)events_core::PathFilesUtils::TrySaveFileDownloadable(
        std::string(events_core::Constants::Path::PackagesRegistryFile), bytes, failure);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto types = std::make_shared<events_core::livetest::LiveEventTypes>();
    auto net = std::make_shared<events_core::SubControllerNetwork>(types);
    net->Initialize(std::make_shared<network::QNetwork>(),
                    std::make_shared<events_core::EventCoreSettingsNetworkAsset>(),
                    std::make_shared<events_core::livetest::LiveAppController>(),
                    std::make_shared<events_core::livetest::LiveAbController>(),
                    std::make_shared<events_core::livetest::LiveBannerType>());
    auto packages = std::make_shared<events_core::SubControllerPackages>(net);
    packages->Initialize(std::make_shared<events_core::livetest::LiveAppController>(),
                         std::make_shared<wrappers::testing::FakeZellUtils>());
    return packages;
}

void BM_PreparationGetNotifications(benchmark::State& state) {
    Run run;
    // The banner view's builder, which the event screens register.
    engine::Resources::RegisterTemplate("event_preparation.banner",
                                        [] { return engine::GameObject::Create("banner"); });
    const auto list = Configs(1, 20);
    // Set before Start, which passes `core` to the new controller. Run's constructor has already
    // set the profile directory by then.
    run.core.Packages = CachedPackages(list);
    run.Start();
    run.controller->SetEvents(list);
    // Lets the file work begun by SetEvents finish, so the loop below measures events in their
    // settled state.
    run.Settle();
    auto feature = run.controller->GetFeature<events_core::IEventTypeFeatureNotifications>();
    std::size_t made = 0;
    for (auto _ : state) {
        auto reminders = feature->GetNotifications();
        // A null result counts as no reminders. The value comes from the last iteration.
        made = reminders ? reminders->size() : 0;
        benchmark::DoNotOptimize(reminders);
    }
    state.counters["reminders"] = static_cast<double>(made);
    // Events whose packages can carry reminders: the others are passed over at once.
    int ready = 0;
    for (const auto& ev : run.controller->Events())
        if (ev->IsBalancePrepared() && ev->Packages().AreResourcesAndLevelsLoaded()) ++ready;
    // Read this next to the time: below 20, some events were passed over and the measured call did
    // less work.
    state.counters["events_ready"] = ready;
    // The controller is released before the package service it was given. Run's destructor resets
    // it again, which does nothing on an empty pointer.
    run.controller.reset();
    run.core.Packages.reset();
}
BENCHMARK(BM_PreparationGetNotifications)->Unit(benchmark::kMicrosecond);

}  // namespace
