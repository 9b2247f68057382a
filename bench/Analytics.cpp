// The platform services' hot paths: building and sending an analytics event, and fanning a
// native callback message out to the wrappers' listeners and on to the main thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/BenchSummary.hpp"
#include "engine/android/JavaBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/_Dispatchers/DispatcherAndroid.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

// Accepts every call and delivers nothing, so the benchmark measures the cost of making and
// handing over an event, not of a real backend.
class NothingAnalytics final : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        // Marks the pointers as used, so the compiler cannot drop the work that produced them.
        benchmark::DoNotOptimize(eventId.data());
        benchmark::DoNotOptimize(json.data());
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

void BM_EventOfSixParameters(benchmark::State& state) {
    wrappers::QuorvantaAnalytics::SetImplementation(std::make_shared<NothingAnalytics>());
    auto send = [](int i) {
        // The values mix integers, text, a bool and a double. The last one holds quotes and a tab,
        // which JSON requires to be escaped, so that work is part of the cost.
        wrappers::QuorvantaAnalytics::Create("g_level_won")
            .AddParam("level", i)
            .AddParam("mode", "classic")
            .AddParam("won", true)
            .AddParam("score", 1234.5)
            .AddParam("moves", 42u)
            .AddParam("player", "player \"one\"\t(tab)")
            .Send(false, "Bench");
    };
    send(0);  // the pool is warm
    // Taken after the warm-up event, so setup and first-use allocations stay out of the average.
    // The counter covers the whole program, so allocations from other threads would be included.
    const std::size_t before = allocations.load();
    int i = 0;
    for (auto _ : state) send(++i);
    // Read before the counters map is touched, because filling that map may allocate as well.
    const std::size_t made = allocations.load() - before;
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
}
BENCHMARK(BM_EventOfSixParameters);

constexpr int kBurst = 1000;

void BM_MessageFanOutToSixListenersAndTheMainThread(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts, and these
    // services keep state between calls. Resetting here and again at the end stops listeners from
    // piling up.
    engine::android::JavaHosts::Reset();
    wrappers::ZellDispatcher::Reset();
    engine::Engine::Reset();
    core::EngineMainThreadDispatcher::InstallStartupHook();
    engine::SceneManager::Register("Bench", [] {});
    engine::SceneManager::LoadScene("Bench");
    // One frame runs before timing starts, so its work is not charged to the first burst.
    engine::Engine::Frame(1.0f / 60.0f);

    // Six wrappers, each acting on its own message names, as the app's listeners do; the one
    // that knows the message hands it to the main thread.
    static std::atomic<int> handled{0};
    const char* names[] = {"QConsent",  "QConfigReceived",      "QABTestUpdated", "QRDialogStateChanged",
                           "QAdsState", "QLSessionStateChanged"};
    std::vector<wrappers::ZellMessageListener> listeners;
    for (const char* name : names) {
        listeners.push_back(
            wrappers::MakeZellMessageListener([name](const std::string& message, const std::string& data) {
                // A std::string on the left makes this compare text, not pointers. With the
                // message sent below, only the listener for the last name goes further.
                if (message != name) return;
                // The task runs in a later frame, so it copies the size and does not refer to
                // data. handled is static and needs no capture; the tasks can reach it whenever
                // they run.
                core::EngineMainThreadDispatcher::EnqueueStatic(
                    [size = data.size()] { handled += static_cast<int>(size); });
            }));
        wrappers::ZellDispatcher::RegisterListener(listeners.back());
    }
    // The native side calls the proxy it was given.
    auto proxy = std::make_shared<wrappers::DispatcherAndroid::JavaMessageHandler>();
    const engine::android::JavaValue args[] = {"QLSessionStateChanged", R"({"state":"started","id":3})"};

    for (auto _ : state) {
        // A whole burst is queued before the frame, so the measured time covers both posting and
        // draining 1000 messages.
        for (int i = 0; i < kBurst; ++i) proxy->Invoke("onMessage", args);
        engine::Engine::Frame(1.0f / 60.0f);  // the main thread drains the queue
    }
    // Iterations times kBurst is the number of messages; kIsRate divides it by the elapsed time
    // and kInvert turns that into time per message.
    state.counters["us_per_message"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBurst,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(handled.load());
    wrappers::ZellDispatcher::Reset();
    engine::Engine::Reset();
    engine::android::JavaHosts::Reset();
}
BENCHMARK(BM_MessageFanOutToSixListenersAndTheMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the benchmarks, then prints both results against their bounds. If either one is absent, for
// example because a filter left it out, nothing is printed.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto event = reporter.times.find("BM_EventOfSixParameters");
        const auto burst = reporter.times.find("BM_MessageFanOutToSixListenersAndTheMainThread");
        if (event == reporter.times.end() || burst == reporter.times.end()) return;
        // Times come in each benchmark's own unit: microseconds for the burst, the default
        // nanoseconds for the event. A burst of 2500 us is thus 2.5 us per message, or 0.50 of the
        // bound.
        const double perMessage = burst->second / kBurst;
        std::printf(
            "event of six parameters %.3f us (bound 1 us, %.2f of it); message fanned out and posted %.3f us "
            "(bound 5 us, %.2f of it)\n",
            event->second / 1000.0, event->second / 1000.0, perMessage, perMessage / 5.0);
    });
}
