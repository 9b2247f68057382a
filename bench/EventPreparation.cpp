// What one flag change of a preparation event's packages record costs on the main thread: the
// whole record, with a 200-level balance of five ids per list, is serialized and its write
// queued. The write itself runs on a worker and is waited for outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "modules/event_preparation/Data/EventPreparationDataControllers.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace {

using namespace event_preparation;

// Names are built from kind, level and index: FiveIds(7, "hide") gives hide_7_0 to hide_7_4.
ItemIds FiveIds(int level, const char* kind) {
    // ItemIds can be empty as a whole, so it is given a vector first; the arrow below would have
    // nothing to point to otherwise.
    ItemIds ids = std::vector<std::optional<std::string>>{};
    for (int i = 0; i < 5; ++i)
        ids->push_back(std::string(kind) + "_" + std::to_string(level) + "_" + std::to_string(i));
    return ids;
}

void BM_PreparationFlagChange(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path profile = fs::temp_directory_path() / ("bench-event-preparation-" + std::to_string(getpid()));
    // The library may call this function more than once with growing iteration counts, so each
    // call starts from an empty folder.
    fs::remove_all(profile);
    engine::Application::SetProfileDirectory(profile);
    // Work posted to this scheduler waits until RunPending is called, which lets the benchmark
    // choose when main-thread callbacks run.
    auto main = std::make_shared<base::ManualScheduler>();
    localdatastorage::LocalStorageEnvironment environment;
    environment.mainThreadScheduler = main;
    environment.persistentDataPath = profile.string();
    auto storage = std::make_shared<localdatastorage::LocalStorage>(
        localdatastorage::LocalStorageConfig::Create(2), std::make_shared<wrappers::testing::FakeZellUtils>(),
        std::move(environment));
    auto packages = EventPackagesDataController::GetOrCreateController(*storage, 1);
    SegmentBalance segment;
    // The balance list is optional and must exist before levels are added.
    segment.balance.emplace();
    // 200 levels with three lists of five ids make 3,000 ids in the record.
    for (int level = 0; level < 200; ++level) {
        LevelBalance balance;
        balance.levelId = "level_" + std::to_string(level);
        balance.hideItemIds = FiveIds(level, "hide");
        balance.showItemIds = FiveIds(level, "show");
        balance.finalHideItemIds = FiveIds(level, "final");
        segment.balance->push_back(std::move(balance));
    }
    // The full balance is set and saved before the loop, so the first timed change does not pay
    // for it.
    packages->SetBalance(EventBalance{}, std::move(segment));
    (void)packages->SaveAsync().Result();
    bool on = false;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The flag flips on each pass, so the call always brings a new value.
        on = !on;
        packages->SetNeedUpdateBalance(on);
        // The write is waited for and its callbacks are run while the timer stands still, so no
        // work piles up from one iteration to the next.
        state.PauseTiming();
        (void)packages->SaveAsync().Result();
        main->RunPending();
        state.ResumeTiming();
    }
    // The controller was made for id 1, so its record is looked up by the prefix "1_"; the first
    // match gives the size, and no match leaves 0.
    for (const auto& entry : fs::recursive_directory_iterator(profile))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with("1_")) {
            bytes = static_cast<std::size_t>(entry.file_size());
            break;
        }
    state.counters["bytes_per_write"] = static_cast<double>(bytes);
    // The controllers are dropped while the storage they were made from is still alive; callbacks
    // still queued then run before the folder goes.
    ResetEventPreparationDataControllersForTests();
    main->RunPending();
    fs::remove_all(profile);
}
BENCHMARK(BM_PreparationFlagChange)->Unit(benchmark::kMicrosecond);

}  // namespace
