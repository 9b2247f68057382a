#include <benchmark/benchmark.h>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"

namespace {

void RaiseEventWithFourHandlers(benchmark::State& state) {
    base::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 4; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event(1);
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
