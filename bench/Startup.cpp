// The game's start, headless, from its launch options to its first frame: in-process through the
// game's own start (the code its executable runs), and as a whole process, spawned and waited for,
// with its peak memory. The summary prints both against their bounds.
//
// Measured by hand with the Release build on the shared 15-core machine (load about 10), the
// headless game to its first frame, `perf stat -r 20 game --headless --frames 1`:
//   before the sound and image libraries were loaded on first use: 19.6 ms, 17.0 MiB peak
//   (`/usr/bin/time -v`), 84 shared libraries, of which the sound mixer's and the image
//   reader's codecs (21 libraries) alone cost 6 ms and 4 MiB to map;
//   after they were loaded on first use: 12.5 ms, 13.8 MiB peak, 63 shared libraries; this
//   benchmark's rows: 4.3 ms in-process (6.4 ms drawn), 12.8 ms as a whole process.
// Later, with every screen in (RelWithDebInfo, under load): 35 ms of CPU, 27.0 MiB peak and 89
// shared libraries, of which libcurl's 25; after libcurl was opened on the first request, the
// sound clips read on their first play, the level settings read once and the relocations packed:
// 22 ms of CPU, 21.6 MiB peak, 64 libraries. Of that peak, 9.3 MiB is the game's own code paged
// in and about 3 MiB the sound, X11 and Wayland libraries SDL itself links. With the system's
// script fonts read on the first character the shipped font lacks (0.8 MiB of heap) and the C++
// runtime linked into the game (2 MiB of the shared one's relocated and touched pages): 17.8 MiB
// file by file, 18.5 MiB built in unity batches (18.0 MiB the release build, 16.4 ms).
// The game's own code paged in moves by up to a megabyte from one link to the next, as the code a
// start runs falls on fewer or more of the pages the kernel maps 64 KiB at a time.
//
// The game window's first frame gets its own row here once the game window exists
// ("StartUp/GameWindow/FirstFrame", in-process, beside the headless one).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameStart.hpp"
#include "bench/BenchSummary.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"

extern char** environ;

namespace {

// A profile folder of the benchmark's own, removed at exit.
const std::filesystem::path& DataDir() {
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("duel-startup-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

std::vector<std::string> HeadlessArguments() {
    return {"game", "--headless", "--frames", "1", "--seed", "1", "--data-dir", DataDir().string()};
}

// Launch options to the first frame stepped, as the game binary runs them headless.
void StartUpHeadless(benchmark::State& state, bool drawn) {
    const std::vector<std::string> arguments = HeadlessArguments();
    std::vector<const char*> argv;
    for (const auto& a : arguments) argv.push_back(a.c_str());
    for (auto _ : state) {
        const auto options = engine::LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data());
        if (!options) {
            state.SkipWithError(options.error().message.c_str());
            return;
        }
        auto started = app::StartGame(*options);
        if (!started) {
            state.SkipWithError(started.error().message.c_str());
            return;
        }
        engine::HeadlessBackend backend;
        // Drawn: by the software renderer off screen, as a screenshot run draws it.
        if (drawn) backend.EnableOffscreenRendering();
        backend.Run(1);
        state.PauseTiming();
        app::StopGame(*started);
        state.ResumeTiming();
    }
}
void FirstFrame(benchmark::State& state) { StartUpHeadless(state, false); }
void FirstDrawnFrame(benchmark::State& state) { StartUpHeadless(state, true); }
BENCHMARK(FirstFrame)->Name("StartUp/Headless/FirstFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDrawnFrame)->Name("StartUp/Headless/FirstDrawnFrame")->Unit(benchmark::kMillisecond);

// The whole process: spawned, run to its first frame, waited for.
void Process(benchmark::State& state) {
    const std::vector<std::string> arguments = HeadlessArguments();
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, DUEL_GAME_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the game binary could not be started");
            return;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run to its first frame");
            return;
        }
    }
}
BENCHMARK(Process)->Name("StartUp/Process/FirstFrame")->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's peak resident memory, in KiB, through /usr/bin/time: a child spawned from this
// (large) benchmark would count its parent's memory in its own peak, one spawned from the small
// time program does not. Nothing when time is missing.
std::optional<long> PeakKiB() {
    const std::filesystem::path report = DataDir() / "peak";
    std::vector<std::string> arguments = {"/usr/bin/time", "-f", "%M", "-o", report.string(), DUEL_GAME_BINARY};
    for (const auto& a : HeadlessArguments()) arguments.push_back(a);
    arguments.erase(arguments.begin() + 6);  // the program name, given by path above
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (!std::filesystem::exists(arguments[0]) ||
        posix_spawn(&pid, arguments[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    long kib = 0;
    if (FILE* file = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(file, "%ld", &kib) != 1) kib = 0;
        std::fclose(file);
    }
    return kib > 0 ? std::optional<long>(kib) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [&](const SummaryReporter& reporter) {
        const auto inProcess = reporter.Time("StartUp/Headless/FirstFrame");
        const auto drawn = reporter.Time("StartUp/Headless/FirstDrawnFrame");
        const auto process = reporter.Time("StartUp/Process/FirstFrame/real_time");
        std::printf("Start-up to the first frame, headless:\n");
        if (inProcess) std::printf("  in-process         %6.2f ms\n", *inProcess);
        if (drawn) std::printf("  in-process, drawn  %6.2f ms\n", *drawn);
        const auto peak = PeakKiB();
        if (process) std::printf("  whole process      %6.2f ms (bound 25 ms)\n", *process);
        if (peak) std::printf("  whole process peak %6.1f MiB (bound 20 MiB)\n", static_cast<double>(*peak) / 1024.0);
        else std::printf("  whole process peak not measured: /usr/bin/time is missing\n");
    });
}
