// A level list read out of a 20 MB month pack, against the CRC-32 of that file alone: every read
// verifies the whole pack, so the read itself should cost little beyond the checksum.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "bench/BenchSummary.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace {

using namespace dailychallenge;

// 20 << 20 is 20,971,520 bytes.
constexpr std::size_t kPackBytes = std::size_t{20} << 20;

// A month pack on disk with the services that read it, built once and shared by both benchmarks.
// The constructor cannot return a failure, so it leaves ready false, and each benchmark checks
// that flag before it uses the rest.
struct PackFixture {
    PackFixture() {
        using namespace std::chrono;
        // The clock stands inside May 2026, the month of the pack made below.
        const auto now = sys_days(year(2026) / May / 17) + hours(12);
        clock.emplace(core::QTime::UtcTime(duration_cast<core::QTime::Ticks>(now.time_since_epoch())));
        // Set before the controllers exist, so what they store under the profile lands in the
        // temporary folder that the destructor removes.
        engine::Application::SetProfileDirectory(folder);
        settings = std::make_shared<DailyChallengeSettings>();
        data = std::make_unique<DailyChallengeDataController>(settings);
        data->Initialize();
        cache = std::make_unique<DailyChallengeCacheManager>(*data);
        // The lambda holds a plain pointer to the cache, so data must not ask about files once the
        // cache is gone.
        data->SetFileExists([c = cache.get()](const DailyChallengeBackendFileModel& f) { return c->IsFileExists(f); });
        provider = std::make_unique<DailyChallengeResourcesProvider>(*data, *cache);

        std::vector<qvr::QvrPackageWriter::Resource> resources(2);
        // This is the name the benchmark asks for; the tiny list sits beside a filler that brings
        // the pack to its size.
        resources[0].name = "template_dc_05_2026";
        const std::string levels = "[{\"id\":\"dc_2026_05_01\"}]";
        resources[0].bytes.assign(levels.begin(), levels.end());
        resources[1].name = "filler";
        resources[1].bytes.resize(kPackBytes);
        // Random bytes do not compress, and the fixed seed makes the same filler on each run.
        std::mt19937 random(7);
        for (auto& b : resources[1].bytes) b = static_cast<std::uint8_t>(random());
        auto pack = qvr::QvrPackageWriter::Write(resources, false);
        if (!pack) return;
        const std::uint32_t month = DateTimeExtensions::GetMonthUnixDate(core::DateTime::FromFields(2026, 5, 1));
        // The checksum is taken over the finished package, the same bytes that SaveFile gets, so a
        // later check of the file can match. The id 77 recurs in the cached entry below, which
        // ties the month to this file.
        file = {77, "dailychallenge/77.qvr", core::CrcCalculator::GetCrc(*pack), 1};
        ready = cache->SaveFile(*pack, file);
        cache->AddContentToCached({month, 77, 1, 1});
    }
    ~PackFixture() {
        // The services go in reverse order of construction: the provider was built on the cache
        // and the data, and the cache on the data.
        provider.reset();
        cache.reset();
        data.reset();
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(folder, ignored);
    }

    // Member initializers run before the constructor body, so the path is ready when the body uses
    // it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-dcpacks-" + std::to_string(::getpid()));
    // Optional because its time is computed in the constructor body. As a member it outlives the
    // services, which the destructor body resets first.
    std::optional<core::QTime::ScopedTestClock> clock;
    std::shared_ptr<DailyChallengeSettings> settings;
    std::unique_ptr<DailyChallengeDataController> data;
    std::unique_ptr<DailyChallengeCacheManager> cache;
    std::unique_ptr<DailyChallengeResourcesProvider> provider;
    DailyChallengeBackendFileModel file;
    bool ready = false;
};

PackFixture& Fixture() {
    // Built on the first call, by whichever benchmark runs first, and kept until the program
    // exits.
    static PackFixture fixture;
    return fixture;
}

void BM_PackCrcAlone(benchmark::State& state) {
    auto& f = Fixture();
    if (!f.ready) return state.SkipWithError("no pack");
    const auto path = f.cache->GetPath(f.file);
    // The path overload reads the file as well, so the baseline includes the cost of getting its
    // bytes.
    for (auto _ : state) benchmark::DoNotOptimize(core::CrcCalculator::GetCrc(path));
}
BENCHMARK(BM_PackCrcAlone)->Unit(benchmark::kMillisecond);

void BM_GetResourceString20MB(benchmark::State& state) {
    auto& f = Fixture();
    if (!f.ready) return state.SkipWithError("no pack");
    // The 3rd is not the date named in the level list; the pack is registered for the month, not
    // for one day.
    const core::DateTime day = core::DateTime::FromFields(2026, 5, 3);
    for (auto _ : state) {
        auto text = f.provider->GetResourceString(day, "template_dc_05_2026");
        // Checked on each pass, so a read that fails early cannot count as a fast one.
        if (!text || text->empty()) return state.SkipWithError("the level list was not read");
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(BM_GetResourceString20MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto crc = r.Time("BM_PackCrcAlone");
        const auto read = r.Time("BM_GetResourceString20MB");
        if (!crc || !read) return;
        // A read of 12 ms over a CRC of 10 ms gives 1.20x and passes; 14 ms gives 1.40x and prints
        // OVER.
        const double ratio = *read / *crc;
        std::printf("Level list out of a 20 MB pack in %.2f ms, %.2fx the file's CRC alone (%.2f ms; goal 1.3x)%s\n",
                    *read, ratio, *crc, ratio <= 1.3 ? "" : ": OVER");
    });
}
