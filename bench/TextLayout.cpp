// Rich-text parsing of a downloaded text at the decoder's length limit: plain letters, and the
// same length of '<' that never closes, which a parser looking for each tag's end to the end of
// the text turns quadratic. Both run in the same run; the summary prints their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "engine/render/TextLayout.hpp"

namespace {

constexpr std::size_t kLength = 65536;

void Parse(benchmark::State& state, char filler) {
    const std::string text(kLength, filler);
    engine::TextSettings settings;
    settings.richText = true;
    for (auto _ : state) {
        auto characters = engine::TextLayout::Parse(text, settings);
        benchmark::DoNotOptimize(characters.data());
    }
    state.counters["characters"] = static_cast<double>(engine::TextLayout::Parse(text, settings).size());
}

void ParsePlain(benchmark::State& state) { Parse(state, 'a'); }
void ParseOpenAngles(benchmark::State& state) { Parse(state, '<'); }

BENCHMARK(ParsePlain)->Name("RichText/Parse/Plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseOpenAngles)->Name("RichText/Parse/OpenAngles")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto plain = reporter.times.find("RichText/Parse/Plain");
        const auto angles = reporter.times.find("RichText/Parse/OpenAngles");
        if (plain == reporter.times.end() || angles == reporter.times.end()) return;
        std::printf("Rich text of %zu characters: plain %.1f us, all '<' %.1f us, ratio %.1fx\n", kLength,
                    plain->second, angles->second, angles->second / plain->second);
    });
}
