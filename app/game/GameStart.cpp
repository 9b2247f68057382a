#include "app/game/GameStart.hpp"

#include "app/game/PlayScenes.hpp"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "base/BrokenPipe.hpp"
#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/HostCallbacks.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/backend/sdl/SdlUrlOpener.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ModulesImplementation/Sound/SoundEngineContext.hpp"
#include "game/SceneContexts/BootstrapSceneController.hpp"
#include "game/SceneContexts/GameProjectContext.hpp"
#include "game/SceneContexts/QgasContext.hpp"
#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/soundengine/PlaybackController.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"

namespace app {
namespace {

// The game's sounds play by name from its settings set (the sound engine context registers it); a
// set that cannot be read leaves the game silent, not stopped.
std::shared_ptr<const soundengine::ISoundEngineSettings> LoadSounds() {
    auto settings = soundengine::SoundEngineSettingsAsset::Load(game::SoundEngineContext::SettingsAssetPath);
    if (!settings) {
        std::fprintf(stderr, "game: no sounds: %s\n", settings.error().message.c_str());
        return nullptr;
    }
    return std::move(*settings);
}

// The speakers, in the window only (headless runs never need a sound device), opened by the first
// sound to be heard: while the game's sound channel is muted for good none is opened at all.
// --mute keeps them closed: the game plays on, silently.
struct Speakers {
    explicit Speakers(bool mute) {
        engine::AudioSystem::SetMasterMute(mute);
        if (mute) return;
        engine::AudioSystem::SetOutputOnDemand([] {
            if (auto opened = engine::AudioSystem::OpenMixer(); !opened)
                std::fprintf(stderr, "game: no sound: %s\n", opened.error().message.c_str());
        });
    }
    ~Speakers() {
        engine::AudioSystem::SetOutputOnDemand(nullptr);
        engine::AudioSystem::SetOutput(nullptr);
    }
};

// A requested screenshot that was not written is a failed run.
int ReportScreenshot(const std::optional<base::Result<void>>& result, bool requested) {
    if (!requested) return 0;
    if (!result) {
        std::fprintf(stderr, "game: no screenshot: the run ended before its last frame\n");
        return 1;
    }
    if (!*result) {
        std::fprintf(stderr, "game: %s\n", result->error().message.c_str());
        return 1;
    }
    return 0;
}

// Headless frames for a screenshot keep real time, so the picture of frame N is the window's at
// frame N: what the game hands to other threads (files, the native plugins' answers) is as far
// along as it would be. Frames that draw nothing cost next to nothing, and unpaced they would race
// ahead of that work and picture an earlier moment of the start.
void RunHeadless(engine::HeadlessBackend& backend, int frames, bool realTime) {
    if (!realTime) {
        backend.Run(frames);
        return;
    }
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(engine::HeadlessBackend::kDefaultDelta));
    auto next = std::chrono::steady_clock::now();
    for (int ran = 0; ran < frames && !engine::Application::IsQuitRequested(); ++ran) {
        if (ran > 0) std::this_thread::sleep_until(next);
        next += period;
        backend.Step();
    }
}

}  // namespace

base::Result<StartedGame> StartGame(const engine::LaunchOptions& options) {
    options.Apply();

    // The desktop plugins keep the device's identifiers, install date and session count with
    // the profile, and their audio streams follow --mute.
    engine::android::DesktopDevice::Install(engine::Application::ProfileDirectory());
    auto device = engine::android::DesktopDevice::CurrentSettings();
    device.streamsMuted = options.mute;
    engine::android::DesktopDevice::SetSettings(std::move(device));

    // Every screen is text: without a font that can be read the game cannot be played.
    if (auto font = engine::Font::LoadDefault(engine::Font::DefaultFontFiles()); !font)
        return base::Fail(font.error().message);

    core::EngineMainThreadDispatcher::InstallStartupHook();

    // The desktop hosts of the native plugins write what the game sends (analytics events,
    // metrics, crash reports) as JSON lines into the profile folder.
    engine::android::DesktopJsonLines::Install(engine::Application::ProfileDirectory());

    // The bootstrap scene makes the project context, which binds every service; the splash
    // follows, then the guided match for a fresh profile, else the menu.
    StartedGame started;
    started.sounds = LoadSounds();
    // The scenes' build order: Bootstrap, Menu, Game.
    game::BootstrapSceneController::RegisterScene();
    if (auto installed = PlayScenes::Install(); !installed) return base::Fail(installed.error().message);
    auto registered = game::GameProjectContext::RegisterTemplate(
        engine::Application::ContentPath(),
        {.makers = {}, .sceneLoader = nullptr, .sounds = started.sounds, .configure = {}});
    if (!registered) {
        PlayScenes::Remove();
        return base::Fail(registered.error().message);
    }
    engine::SceneManager::LoadScene(game::BootstrapSceneController::SceneName);
    return started;
}

void StopGame(const StartedGame& started) {
    // Kept past the teardown: what the scenes and services write as they go must reach the disk
    // before the stop returns, not after the process (or a test) has moved on.
    const auto storage = core::ProjectContext::FindInstance<localdatastorage::LocalStorage>();
    PlayScenes::Remove();
    backend::ServerSettings::Reset();
    if (started.sounds) soundengine::PlaybackController::RemoveSettings(started.sounds);
    engine::android::DesktopJsonLines::Install({});
    engine::Engine::Reset();
    if (storage) storage->FinishPendingWrites();
}

int RunGame(int argc, char** argv) {
    // Before anything starts: a hang-up, an interrupt or a termination at any moment ends the run
    // as a close does, and a write to a peer that is gone (the X server, a closed pipe) fails
    // where it is made.
    engine::Application::QuitOnSignals();
    base::HandleBrokenPipes();
    try {
        const auto options = engine::LaunchOptions::Parse(argc, argv);
        if (!options) {
            std::fprintf(stderr, "game: %s\n%s", options.error().message.c_str(),
                         engine::LaunchOptions::Usage().c_str());
            return 2;
        }
        auto started = StartGame(*options);
        if (!started) {
            std::fprintf(stderr, "game: %s\n", started.error().message.c_str());
            return 1;
        }
        // The scene and the services go before the statics do, whichever way the run ends, and the
        // plugins' callback threads before them: a delivery running on while the services are
        // torn down (a session's start, on a stop early in the start-up) reached destroyed ones.
        struct Stop {
            const StartedGame& game;
            bool done = false;
            void Now() {
                if (std::exchange(done, true)) return;
                engine::android::StopHostCallbacks();
                StopGame(game);
            }
            ~Stop() { Now(); }
        } stop{*started};

        if (options->headless) {
            engine::HeadlessBackend backend;
            if (options->screenshot) backend.RequestScreenshot(*options->screenshot, *options->frames);
            RunHeadless(backend, *options->frames, options->screenshot.has_value());
            engine::Application::RaiseQuitting();
            return ReportScreenshot(backend.screenshotResult(), options->screenshot.has_value());
        }
        const Speakers speakers(options->mute);
        auto backend = engine::SdlBackend::Create({.width = options->width, .height = options->height});
        if (!backend) {
            std::fprintf(stderr, "game: %s\n", backend.error().message.c_str());
            return 1;
        }
        if (options->screenshot) (*backend)->RequestScreenshot(*options->screenshot, *options->frames);
        // Only the window opens pages in the desktop's browser; headless runs and tests never do.
        struct Browser {
            Browser() { engine::SdlUrlOpener::Install(); }
            ~Browser() { engine::SdlUrlOpener::Remove(); }
        } const browser;
        (*backend)->Run(options->frames);
        engine::Application::RaiseQuitting();
        const int status = ReportScreenshot((*backend)->screenshotResult(), options->screenshot.has_value());
        // The game stops before the window goes: a display lost while SDL tears the window down (as
        // at the end of a desktop session) can then end the process there with nothing left to save.
        stop.Now();
        (*backend)->ExitOnLostDisplay(status);
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game: error: %s\n", error.what());
        return 1;
    }
}

}  // namespace app
