/*
 * Measures CRC-32 throughput over 64 MiB and sets it against a plain sum of the same bytes. Both
 * benchmarks read one shared random buffer, filled on first use, and report bytes processed so
 * that rates can be compared. After the run, main prints both times and their ratio.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "modules/core/DataManagement/CrcCalculator.hpp"

namespace {

constexpr std::size_t kBytes = std::size_t{64} * 1024 * 1024;

const std::vector<std::uint8_t>& Buffer() {
    static const std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> bytes(kBytes);
        // The fixed seed gives the same bytes on each run; only the low 8 bits of each 64-bit draw
        // are kept.
        std::mt19937_64 generator(42);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
        return bytes;
    }();
    return buffer;
}

// CRC-32 of 64 MiB in memory; compare its bytes per second with the plain read below.
void Crc32Of64MiB(benchmark::State& state) {
    // Fetched before the loop, so filling the buffer on first use is not timed.
    const auto& buffer = Buffer();
    for (auto _ : state) benchmark::DoNotOptimize(core::CrcCalculator::GetCrc(buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(Crc32Of64MiB)->Unit(benchmark::kMillisecond);

// The memory bandwidth the CRC can at best reach: summing the same buffer in 64-bit words.
void PlainReadOf64MiB(benchmark::State& state) {
    const auto& buffer = Buffer();
    const auto* words = reinterpret_cast<const std::uint64_t*>(buffer.data());
    // 64 MiB / 8 gives 8,388,608 words. The uint64_t start value makes the sum 64-bit, and it
    // wraps on overflow.
    for (auto _ : state) benchmark::DoNotOptimize(std::accumulate(words, words + kBytes / 8, std::uint64_t{0}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(PlainReadOf64MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto crc = r.Time("Crc32Of64MiB"), plain = r.Time("PlainReadOf64MiB");
        if (!crc || !plain) return;
        // A CRC of 20 ms against a read of 5 ms prints 100 * 5 / 20 = 25%.
        std::printf("CRC-32 of 64 MiB %.2f ms, plain read %.2f ms: the CRC runs at %.0f%% of a plain read\n", *crc,
                    *plain, 100 * *plain / *crc);
    });
}
