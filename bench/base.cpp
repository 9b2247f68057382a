/*
 * Measures two small costs of the base library, raising an event with four handlers and testing an
 * object's type through a type key, and prints both.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include "base/Event.hpp"
#include "base/TypeKey.hpp"

namespace {

void RaiseEventWithFourHandlers(benchmark::State& state) {
    base::Event<int> event;
    int sum = 0;
    // Each handler adds 1, so one raise adds 4 to the sum.
    for (int i = 0; i < 4; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event(1);
        // Makes the sum count as used, so the compiler can't drop the work.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RaiseEventWithFourHandlers);

class IService : public virtual base::Object {};
class Service : public IService {};

void InstanceTestThroughTypeKey(benchmark::State& state) {
    auto obj = std::make_shared<Service>();
    const base::TypeKey key = base::TypeKey::Of<IService>();
    for (auto _ : state) benchmark::DoNotOptimize(key.IsInstance(obj.get()));
}
BENCHMARK(InstanceTestThroughTypeKey);

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto event = r.Time("RaiseEventWithFourHandlers"), key = r.Time("InstanceTestThroughTypeKey");
        // The line needs both figures, so a filtered run prints nothing.
        if (!event || !key) return;
        std::printf("An event raised to four handlers %.1f ns; an instance test through a type key %.1f ns\n", *event,
                    *key);
    });
}
