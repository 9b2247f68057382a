// The live events' hot paths: reading a large master configuration and comparing it with a
// reordered copy, an update pass of the timer host, and one level-finish analytics event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Timers/EventsTimerBehaviour.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace {

using namespace events_core;

// Builds 300 events with ids 1 to 300, each with four packages, two awards and 64 config bytes.
// Package ids are `id * 10 + type`; as the type stays below 10 they never collide: event 1 has 11
// to 14, event 2 has 21 to 24. Unique ids make the reversed copy below a real reordering.
MasterConfig LargeConfig() {
    MasterConfig config;
    config.Success = true;
    config.Content.emplace();
    for (std::uint32_t id = 1; id <= 300; ++id) {
        MasterConfigEvent ev;
        ev.Meta = {108,        id,
                   1700000000, "map_event_" + std::to_string(id),
                   14 * 86400, std::map<std::uint32_t, std::uint32_t>{{1, 1700000000}, {3, 10}, {6, 2}}};
        // `Packages` has to hold a list before `->` can append to it, as `Content` does above.
        ev.Packages.emplace();
        for (std::uint32_t type = 1; type <= 4; ++type)
            ev.Packages->push_back({type, id * 10 + type, 1700000000, 100000 + id,
                                    "liveops/map/" + std::to_string(id) + "/" + std::to_string(type) + ".qvr",
                                    0x1234567u + id});
        ev.Awards = std::vector<MasterConfigEventAward>{{id, 1}, {id + 1000, 2}};
        // The cast keeps the low eight bits of the id, so the fill wraps: event 255 is filled with
        // 255, event 256 with 0 and event 300 with 44.
        ev.SpecificConfigData = std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(id));
        config.Content->push_back(std::move(ev));
    }
    return config;
}

void BM_DecodeAndCompareMasterConfig(benchmark::State& state) {
    const MasterConfig config = LargeConfig();
    // Serialized once, before the clock starts; the timed loop only decodes these bytes and
    // compares the result.
    const auto bytes = MasterConfigGeneratedContainer::SerializeContainer(config);
    MasterConfig reordered = config;
    std::reverse(reordered.Content->begin(), reordered.Content->end());
    // Both levels are turned round: events run 300 to 1 and each event's packages 4 to 1. The
    // comparison has to match entries whatever their position; a position-by-position one would
    // fail on the first event. Awards keep their order.
    for (auto& ev : *reordered.Content) std::reverse(ev.Packages->begin(), ev.Packages->end());
    for (auto _ : state) {
        const MasterConfig read = MasterConfigGeneratedContainer::DeserializeContainer(bytes);
        const bool same = MasterConfigExt::IsEquals(&read, &reordered);
        if (!same) state.SkipWithError("the copies differ");
        benchmark::DoNotOptimize(same);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeAndCompareMasterConfig)->Unit(benchmark::kMillisecond);

// Starts from a reset engine with one empty scene and one frame run before the timer host is asked
// for. Only `UpdatePass` is timed.
void BM_TimerHostUpdatePassOver100Timers(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Engine::SetRunning(true);
    engine::SceneManager::Register("Bench", [] {});
    engine::SceneManager::LoadScene("Bench");
    engine::Engine::Frame(1.0f / 60.0f);
    auto* host = EventsTimerBehaviour::Instance();
    // One distinct address per timer, passed as its owner. The vector gets its full size at once,
    // so the addresses stay put while the timers exist.
    std::vector<int> owners(100);
    // Due times run from 1 hour (i = 0) to 100 hours (i = 99) ahead, so none falls due during the
    // run and each pass meets the same 100 timers.
    for (int i = 0; i < 100; ++i)
        host->SetupTimer(
            core::QTime::Now() + std::chrono::hours(1 + i), [] {}, &owners[static_cast<std::size_t>(i)]);
    for (auto _ : state) host->UpdatePass();
    if (host->TimersCount() != 100) state.SkipWithError("timers were lost");
    // The engine state is static, so it is put back for whatever benchmark runs next.
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
}
BENCHMARK(BM_TimerHostUpdatePassOver100Timers)->Unit(benchmark::kMicrosecond);

class NothingAnalytics final : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // Takes the finished event and drops it, so the measured time is the building and handing
    // over. Marking both pointers as used keeps the compiler from discarding the work behind them.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        benchmark::DoNotOptimize(eventId.data());
        benchmark::DoNotOptimize(json.data());
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
};

void BM_LevelFinishEvent(benchmark::State& state) {
    wrappers::QuorvantaAnalytics::SetImplementation(std::make_shared<NothingAnalytics>());
    const AnalyticsEventMeta meta(std::string("map_spring"), 42, std::string("map"), std::string("1.2.2"));
    EventPlayRequest request;
    request.EventType = 108;
    request.EventId = 42;
    request.EventAnalyticsId = "map_spring";
    request.LevelNum = 7;
    request.LevelId = "level_7";
    request.Difficulty = 2;
    const OrderedDictionary<std::string> boosters{{"hint", "2"}, {"swap", "0"}};
    for (auto _ : state) EventsCoreAnalytics::LevelFinish(request, meta, 3, 1, &boosters, 95);
    // The sink was installed through a static call, so it is taken out again once the loop ends.
    wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
}
BENCHMARK(BM_LevelFinishEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

// The summary finds its times by the registered names, so renaming a benchmark means changing its
// string here. The divisors repeat the bounds in the text: a decode of 2.5 ms prints as 0.50 of 5
// ms.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto decode = reporter.Time("BM_DecodeAndCompareMasterConfig");
        const auto pass = reporter.Time("BM_TimerHostUpdatePassOver100Timers");
        const auto finish = reporter.Time("BM_LevelFinishEvent");
        // A filtered run leaves some times missing; the whole line is then dropped, since it needs
        // all three.
        if (!decode || !pass || !finish) return;
        std::printf(
            "300-event configuration decoded and compared %.3f ms (bound 5 ms, %.2f of it); update pass over 100 "
            "timers %.2f us (bound 50 us, %.2f of it); lo_level_finish built and sent %.3f us (bound 5 us, %.2f of "
            "it)\n",
            *decode, *decode / 5.0, *pass, *pass / 50.0, *finish, *finish / 5.0);
    });
}
