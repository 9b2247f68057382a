#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/BenchSummary.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "modules/soundengine/PlaybackController.hpp"

// A play is one lookup by id, one count and one random pick on a pooled source: its cost must not
// grow with the number of sounds registered or with the plays made before.
static void BM_PlayAndStopPooled(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<soundengine::SoundModel> sounds;
    const auto clip = engine::AudioClip::CreateSilent("clip", 0.2f);
    for (int i = 0; i < state.range(0); ++i) {
        soundengine::SoundModel model;
        model.Id = "sound" + std::to_string(i);
        model.AudioClipModels = {{clip, 0.9f, 1.1f, 1}};
        sounds.push_back(std::move(model));
    }
    auto set = std::make_shared<soundengine::SoundEngineSettingsDynamic>(
        std::move(sounds), std::vector<soundengine::MusicPlaylist>{}, 127);
    soundengine::PlaybackController::AddSettings(set);
    const std::string id = "sound" + std::to_string(state.range(0) / 2);
    for (auto _ : state) {
        soundengine::PlaybackController::PlaySound(id);
        soundengine::PlaybackController::StopLastSound(id);
    }
    benchmark::DoNotOptimize(soundengine::PlaybackController::GetPlayingSounds(id));
    soundengine::PlaybackController::RemoveSettings(set);
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayAndStopPooled)->Arg(10)->Arg(1000);

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        const auto few = r.Time("BM_PlayAndStopPooled/10"), many = r.Time("BM_PlayAndStopPooled/1000");
        if (!few || !many) return;
        std::printf("A play among 1,000 sounds costs %.2fx one among 10 (bound: no growth)\n", *many / *few);
    });
}
