// The daily-challenge calendar rebuilt from the progress store, as on every date change: 72
// months that already have their records, so nothing is written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/BenchSummary.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"

namespace {

using namespace dailychallenge;

// Sets up a data controller over a fresh folder, builds the calendar once, then times
// UpdateAllData alone. The first build happens in Initialize, outside the timing, so the loop sees
// only the repeated case.
void BM_UpdateAllData72Months(benchmark::State& state) {
    using namespace std::chrono;
    // 2025-12-15 12:00: the calendar runs from January 2020, 72 months.
    const auto now = sys_days(year(2025) / December / 15) + hours(12);
    // The test clock must be in place before the controllers are initialized, because the number
    // of months depends on the current date.
    core::QTime::ScopedTestClock clock(core::QTime::UtcTime(duration_cast<core::QTime::Ticks>(now.time_since_epoch())));
    // The process id keeps two runs at the same time out of each other's folder. Clearing it first
    // matters because the library may call this function several times in one process.
    const auto folder = std::filesystem::temp_directory_path() / ("bench-dc-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto settings = std::make_shared<DailyChallengeSettings>();
    settings->UseStaticData = true;
    settings->InstallDateYear = 2020;
    settings->InstallDateMonth = 1;
    auto provider = std::make_unique<DailyChallengeDataProvider>(folder);
    // The controller takes ownership of the provider below, so a plain pointer is kept to read its
    // write count; it stays valid while data lives.
    DailyChallengeDataProvider* files = provider.get();
    DailyChallengeDataController data(settings, std::move(provider));
    data.Initialize();
    DailyChallengeCalendarDataController calendar;
    calendar.Initialize(data, nullptr);
    // A calendar of another size would give a time that cannot be held against the bound, so the
    // run ends with an error.
    if (calendar.GetMonthsData().size() != 72) {
        state.SkipWithError("the calendar does not hold 72 months");
        return;
    }
    // Setup may have written files; the counter below reports just the writes made after this
    // point.
    const auto before = files->WriteCount();
    for (auto _ : state) {
        calendar.UpdateAllData();
        benchmark::DoNotOptimize(calendar.GetMonthsData().data());
    }
    // This is the total over all iterations, not an average, so even a single write shows up.
    state.counters["writes"] = static_cast<double>(files->WriteCount() - before);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UpdateAllData72Months)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto t = r.Time("BM_UpdateAllData72Months");
        const auto writes = r.Counter("BM_UpdateAllData72Months", "writes");
        if (!t || !writes) return;
        // Both conditions must hold: 0.8 ms with no write passes, while 0.8 ms with one write
        // prints OVER.
        const bool ok = *t < 1 && *writes == 0;
        std::printf("Calendar of 72 months rebuilt in %.3f ms with %.0f file writes (bound 1 ms, no write)%s\n", *t,
                    *writes, ok ? "" : ": OVER");
    });
}
