/*
 * Times two costs of the resource cache: a burst of parallel reads, and a query made while a large
 * write is under way. Each benchmark builds one CacheBench, which sets up the global engine, a
 * profile folder and the cache. Requests answer through callbacks that reach the main thread, so
 * the code steps engine frames until the outcomes it waits for are recorded. As the engine state
 * is global, two CacheBench objects must not be alive together.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/Cache/CacheController.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A headless engine with the dispatcher and a cache in a profile of its own.
struct CacheBench {
    // The process id keeps parallel runs in separate folders, and a leftover folder of the same
    // name is emptied first. The cache comes last, once the profile, the dispatcher hook, the
    // scene and one frame are in place.
    CacheBench() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        profile = fs::temp_directory_path() / ("qgas-bench-" + std::to_string(::getpid()));
        fs::remove_all(profile);
        fs::create_directories(profile);
        engine::Application::SetProfileDirectory(profile);
        core::EngineMainThreadDispatcher::InstallStartupHook();
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        engine::Engine::Frame(1.0f / 60.0f);
        cache = std::make_unique<qgas::CacheController>(std::make_shared<core::EngineJsonProvider>());
    }
    // The cache goes first, while the engine and its folder still exist.
    ~CacheBench() {
        cache.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        fs::remove_all(profile);
    }
    // Has no time limit: done must become true through the frames stepped here or through work on
    // other threads.
    template <class F>
    void RunUntil(F done) {
        while (!done()) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::yield();
        }
    }
    bool Store(const std::string& id, Bytes bytes) {
        // Computed before the bytes are moved into the call below.
        const std::uint32_t crc = core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(bytes));
        // Empty means no answer yet, which false could not tell apart from a failed write.
        std::optional<bool> result;
        cache->CacheResource(id, std::move(bytes), {"etag", 0, std::nullopt, crc}, [&](bool ok) { result = ok; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }

    fs::path profile;
    std::unique_ptr<qgas::CacheController> cache;
};

// 50 cached 4 KB resources read back at once, a reader thread each, CRC checked, until the last
// outcome has reached the main thread.
void BatchReadOf50Cached4KB(benchmark::State& state) {
    CacheBench bench;
    std::vector<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        ids.push_back("batch/resource_" + std::to_string(i));
        if (!bench.Store(ids.back(), Bytes(4096, static_cast<std::uint8_t>(i)))) state.SkipWithError("write failed");
    }
    for (auto _ : state) {
        // The callbacks hold references to these locals, so the iteration may not end before all
        // 50 outcomes are in.
        int outcomes = 0, read = 0;
        for (const auto& id : ids)
            bench.cache->ProvideResourceAsBytesArray(
                id, 0,
                [&](const Bytes&) {
                    ++read;
                    ++outcomes;
                },
                [&] { ++outcomes; });
        // Failures count as outcomes too, so a failed read ends the wait and shows up in the check
        // of read instead.
        bench.RunUntil([&] { return outcomes == 50; });
        if (read != 50) state.SkipWithError("a read failed");
    }
}
BENCHMARK(BatchReadOf50Cached4KB)->Unit(benchmark::kMillisecond)->UseRealTime();

// How long the main thread waits in IsCachingResource while a 10 MB write holds the lock.
void IsCachingResourceDuring10MBWrite(benchmark::State& state) {
    CacheBench bench;
    const Bytes content(10u << 20, 0x5a);
    for (auto _ : state) {
        std::optional<bool> result;
        bench.cache->CacheResource("large", content, {"etag", 0, std::nullopt, 0}, [&](bool ok) { result = ok; });
        // Give the writer a moment to take the lock, as a caller asking right after would.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.cache->IsCachingResource("large"));
        // Only the query is timed; the sleep before it and the wait for the write after it stay
        // out of the result.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Lets the write finish before result goes out of scope and the next iteration starts
        // another.
        bench.RunUntil([&] { return result.has_value(); });
    }
}
BENCHMARK(IsCachingResourceDuring10MBWrite)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        if (const auto batch = r.Time("BatchReadOf50Cached4KB"))
            std::printf("batch read of 50 cached 4 KB resources: %.2f ms (goal: under 20 ms)%s\n", *batch,
                        *batch < 20 ? "" : "  OVER THE GOAL");
        if (const auto wait = r.Time("IsCachingResourceDuring10MBWrite"))
            std::printf("main thread's wait in IsCachingResource during a 10 MB write: %.2f ms\n", *wait);
    });
}
