#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// Process-level facts and requests of the platform: where the app keeps its data, whether the
// network is reachable, quitting and opening links. Set up once at start-up from the command line.
class Application {
public:
    // The profile folder given by `--data-dir`, else "$XDG_DATA_HOME/number-tile-duel" (or
    // "~/.local/share/number-tile-duel"). The persistent data path is its "files" sub-folder, so
    // everything the app derives from the persistent path's parent stays inside the profile.
    static std::filesystem::path DefaultProfileDirectory();
    static void SetProfileDirectory(const std::filesystem::path& profile);
    static std::filesystem::path ProfileDirectory();
    static std::filesystem::path PersistentDataPath();

    // The shipped content folder (`content/` of the source tree unless `--content-dir` says otherwise).
    static std::filesystem::path ContentPath();
    static void SetContentPath(const std::filesystem::path& path);

    // The back-end base address given by `--server` ("scheme://host[:port][/path]", no trailing
    // slash), or nothing: the shipped addresses are used.
    static std::optional<std::string> ServerUrl();
    static void SetServerUrl(std::optional<std::string> url);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static std::string Version();

    // The frame rate the app asks for; the window paces its frames to it. Zero or below asks for
    // the platform's default (60 on the desktop).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The pace the window keeps: the target, else the desktop's 60.
    static int EffectiveFrameRate();
    static std::int64_t SystemMemorySizeMb();

    // When the persistent data folder was made: its birth time where the file system keeps one,
    // else its last status change. Empty when the folder does not exist or cannot be read.
    static std::optional<std::chrono::system_clock::time_point> PersistentDataCreationTime();

    // The app's identifier (its package name on a phone); a setting of the desktop.
    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    // Safe to call from a signal handler.
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuitRequest();
    // From here on SIGHUP (the terminal that ran the game closed), SIGINT and SIGTERM request the
    // quit, so the run ends as a close does, its state saved, whether it runs headless, in the
    // window or is still starting. A signal the process was started ignoring (nohup, a shell's
    // background job) stays ignored.
    static void QuitOnSignals();

    // The window's focus, raised on the main thread when it changes (the window backend, or
    // tests). Starts focused; raising the focus it already has changes nothing.
    static base::SharedEvent<bool>& FocusChanged();
    static bool HasFocus();
    static void RaiseFocusChanged(bool hasFocus);

    // The app paused (sent to the background: the window minimized) and resumed, raised on the main
    // thread when it changes. Starts running; raising the state it already has changes nothing.
    static base::SharedEvent<bool>& PauseChanged();
    static bool IsPaused();
    static void RaisePauseChanged(bool paused);

    // Raised on the main thread when the app is about to end (the window closed or a quit was
    // requested); once per run.
    static base::SharedEvent<>& Quitting();
    static void RaiseQuitting();
    // For tests: focused and running again, and quitting may be raised again.
    static void ResetLifecycle();

    // Records the request (tests and the log read it) and hands web pages to the UrlOpener.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedUrls();
};

}  // namespace engine
