// One whole frame of the main menu at 1080 x 1920 in the software renderer, as the headless
// pictures and a window without an accelerated renderer draw it: the game started as its
// executable starts, a profile past the guided match, the menu settled, then frame after frame
// collected, emitted and drawn in full. Bound: 8 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/HostCallbacks.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"

namespace {

constexpr double kBoundMilliseconds = 8;

void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        (void)engine::android::DesktopMessaging::WaitForIdle();
        engine::Engine::Frame(1.0f / 60);
    }
}

bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
}

bool Shown(const char* name) {
    const engine::GameObject* object = engine::UiTestDriver::Find(name);
    return object && object->activeInHierarchy();
}

void BM_MainMenuFrame(benchmark::State& state) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("duel-menu-frame-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    const std::vector<std::string> args{"--headless", "--frames",       "1000000", "--seed", "5",
                                        "--data-dir", profile.string(), "--width", "1080",   "--height",
                                        "1920",       "--dpi",          "420"};
    const std::vector<std::string_view> views(args.begin(), args.end());
    auto options = engine::LaunchOptions::Parse(views);
    if (!options) {
        state.SkipWithError(options.error().message.c_str());
        return;
    }
    auto started = app::StartGame(*options);
    if (!started) {
        state.SkipWithError(started.error().message.c_str());
        return;
    }
    {
        engine::HeadlessBackend backend;
        // Past the guided match, the splash leads to the menu.
        const bool menu =
            StepUntil([] { return app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized(); }, 600) &&
            (app::PlayScenes::Saves()->TutorialProgress().SetWasTutorialCompleted(true),
             StepUntil([] { return Shown("NewGameButton"); }, 1200));
        if (!menu) {
            state.SkipWithError("the main menu did not open");
        } else {
            Step(240);  // the entrance animations end
            backend.EnableOffscreenRendering();
            Step(2);
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                engine::RenderSystem::DrawFrame();
                const auto stop = std::chrono::steady_clock::now();
                state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
            }
        }
    }
    app::StopGame(*started);
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_MainMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    // The plugins' callback threads end once, at the process's end: stopped after a repetition,
    // they would leave the next start waiting for its services for good.
    const int status = RunWithSummary(argc, argv, [](const SummaryReporter& reporter) {
        if (const auto t = reporter.Time("BM_MainMenuFrame/iterations:60/manual_time"))
            std::printf("Main menu frame, 1080x1920 software renderer: %.2f ms (bound %.0f ms)%s\n", *t,
                        kBoundMilliseconds, *t < kBoundMilliseconds ? "" : ": OVER");
    });
    engine::android::StopHostCallbacks();
    return status;
}
