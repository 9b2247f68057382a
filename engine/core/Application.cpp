/*
 * Holds the process-wide settings and lifecycle state behind static functions, so callers need no
 * instance. Nearly all of it lives in one state object made on first use: a mutex guards its
 * paths, strings, URL list and opener, while flags polled often are atomics read without the lock.
 * Focus, pause and quitting each pair such a flag with an event that is raised only when the flag
 * really changes. A quit request is separate from the quitting event: a signal or a caller merely
 * sets a flag, which stays set until it is reset.
 */
#include "engine/core/Application.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "engine/core/Debug.hpp"
#include "engine/core/UrlOpener.hpp"

#ifndef DUEL_SOURCE_CONTENT_DIR
// A build that defines no folder falls back to a relative path, which is resolved against the
// working directory.
#define DUEL_SOURCE_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// The mutex guards the plain members; the atomics are used without it. It is not recursive, so no
// function here may call another one that locks it while holding it.
struct ApplicationState {
    std::mutex mutex;
    // Empty means not chosen yet: ProfileDirectory then fills in the default.
    std::filesystem::path profile;
    std::filesystem::path content = DUEL_SOURCE_CONTENT_DIR;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;
    std::optional<std::string> serverUrl;
    std::atomic<NetworkReachability> reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
    std::string identifier = "com.pendra.numbertileduel";
    std::atomic<bool> hasFocus{true};
    std::atomic<bool> paused{false};
    std::atomic<bool> quitting{false};
};

// Made on the first call, which the language makes safe between threads.
ApplicationState& TheApplicationState() {
    static ApplicationState state;
    return state;
}

// Outside the state, constant-initialised and lock-free, so that a signal handler may set it at any
// moment, even before the state is first made.
constinit std::atomic<bool> quitRequested{false};
// A handler that interrupts a thread holding an atomic's hidden lock would wait for it forever.
static_assert(std::atomic<bool>::is_always_lock_free);

void QuitOnSignal(int) { quitRequested.store(true); }

}  // namespace

std::filesystem::path Application::DefaultProfileDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path root;
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (xdg && *xdg) {
        root = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        root = std::filesystem::path(home) / ".local" / "share";
    } else {
        root = std::filesystem::temp_directory_path();
    }
    return root / "number-tile-duel";
}

void Application::SetProfileDirectory(const std::filesystem::path& profile) {
    std::lock_guard lock(TheApplicationState().mutex);
    // Made absolute once, so a later change of working directory does not move the profile. With
    // "/home/u" as working directory, "a/../b" is kept as "/home/u/b".
    TheApplicationState().profile = std::filesystem::absolute(profile).lexically_normal();
}

std::filesystem::path Application::ProfileDirectory() {
    {
        // The lock must end with this block, since SetProfileDirectory takes the same mutex and
        // would deadlock.
        std::lock_guard lock(TheApplicationState().mutex);
        if (!TheApplicationState().profile.empty()) return TheApplicationState().profile;
    }
    SetProfileDirectory(DefaultProfileDirectory());
    std::lock_guard lock(TheApplicationState().mutex);
    return TheApplicationState().profile;
}

std::filesystem::path Application::PersistentDataPath() { return ProfileDirectory() / "files"; }

std::filesystem::path Application::ContentPath() {
    std::lock_guard lock(TheApplicationState().mutex);
    return TheApplicationState().content;
}

void Application::SetContentPath(const std::filesystem::path& path) {
    std::lock_guard lock(TheApplicationState().mutex);
    TheApplicationState().content = path;
}

std::optional<std::string> Application::ServerUrl() {
    std::lock_guard lock(TheApplicationState().mutex);
    return TheApplicationState().serverUrl;
}

void Application::SetServerUrl(std::optional<std::string> url) {
    std::lock_guard lock(TheApplicationState().mutex);
    TheApplicationState().serverUrl = std::move(url);
}

NetworkReachability Application::InternetReachability() { return TheApplicationState().reachability.load(); }
void Application::SetInternetReachability(NetworkReachability reachability) {
    TheApplicationState().reachability.store(reachability);
}

std::string Application::Version() { return "1.0.0"; }

namespace {
// Read by the window's pacing, set from the start-up's thread: atomic.
std::atomic<int>& TargetFrameRateSlot() {
    // A value of zero or below stands for no target, so EffectiveFrameRate gives 60 for -1 or 0,
    // but 30 for 30.
    static std::atomic<int> rate{-1};
    return rate;
}
}  // namespace

int Application::targetFrameRate() { return TargetFrameRateSlot().load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { TargetFrameRateSlot().store(framesPerSecond); }
int Application::EffectiveFrameRate() {
    const int rate = targetFrameRate();
    return rate > 0 ? rate : 60;
}

std::int64_t Application::SystemMemorySizeMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot tell; the caller then gets 0 as the size.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the product is 64-bit even where long is not. 2097152 pages
    // of 4096 bytes give 8192.
    return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

std::optional<std::chrono::system_clock::time_point> Application::PersistentDataCreationTime() {
    const std::string path = PersistentDataPath().string();
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME, &info) != 0) return std::nullopt;
    // Not every file system records a birth time; the last status change is the nearest.
    const statx_timestamp stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

std::string Application::Identifier() {
    std::lock_guard lock(TheApplicationState().mutex);
    return TheApplicationState().identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(TheApplicationState().mutex);
    TheApplicationState().identifier = std::move(identifier);
}

base::SharedEvent<bool>& Application::FocusChanged() {
    static base::SharedEvent<bool> event;
    return event;
}

bool Application::HasFocus() { return TheApplicationState().hasFocus.load(); }

void Application::RaiseFocusChanged(bool hasFocus) {
    // Storing and comparing are one atomic step, so two threads reporting the same change raise it
    // once. The flag is already new when the handlers run, so HasFocus agrees with the event's
    // argument.
    if (TheApplicationState().hasFocus.exchange(hasFocus) == hasFocus) return;
    FocusChanged().Raise(hasFocus);
}

base::SharedEvent<bool>& Application::PauseChanged() {
    static base::SharedEvent<bool> event;
    return event;
}

bool Application::IsPaused() { return TheApplicationState().paused.load(); }

void Application::RaisePauseChanged(bool paused) {
    if (TheApplicationState().paused.exchange(paused) == paused) return;
    PauseChanged().Raise(paused);
}

base::SharedEvent<>& Application::Quitting() {
    static base::SharedEvent<> event;
    return event;
}

void Application::RaiseQuitting() {
    // The exchange gives back the old value: the first call gets false and raises, later ones get
    // true and stop until ResetLifecycle.
    if (TheApplicationState().quitting.exchange(true)) return;
    Quitting().Raise();
}

// Sets the flags without raising any event, and leaves subscribers and the quit request as they
// are.
void Application::ResetLifecycle() {
    TheApplicationState().hasFocus.store(true);
    TheApplicationState().paused.store(false);
    TheApplicationState().quitting.store(false);
}

void Application::Quit() { quitRequested.store(true); }
bool Application::IsQuitRequested() { return quitRequested.load(); }
void Application::ResetQuitRequest() { quitRequested.store(false); }

void Application::QuitOnSignals() {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        struct sigaction current {};
        // With no new action given, this call only reads the current one. SA_SIGINFO is tested
        // first because sa_handler is meaningful only without it. Anything but the default action
        // is kept, so a second call finds QuitOnSignal in place and changes nothing.
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
            current.sa_handler != SIG_DFL)
            continue;
        struct sigaction quit {};
        quit.sa_handler = QuitOnSignal;
        sigemptyset(&quit.sa_mask);
        // The threads' waits and reads go on: the frame loop reads the request at its next frame.
        quit.sa_flags = SA_RESTART;
        sigaction(signal, &quit, nullptr);
    }
}

// Each URL is recorded and logged, even one that is then refused or has no opener to go to.
void Application::OpenURL(const std::string& url) {
    std::function<void(const std::string&)> opener;
    {
        std::lock_guard lock(TheApplicationState().mutex);
        TheApplicationState().openedUrls.push_back(url);
        // Copied so that the log and the opener run after the lock is released; either may then
        // call back into functions that take it.
        opener = TheApplicationState().urlOpener;
    }
    Debug::Log("OpenURL: " + url);
    // Only web pages go to the browser: a link read from content or the network could name a file
    // or another program.
    const auto web = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses blanks, control characters and DEL; bytes above 0x7F, as in UTF-8 text, pass.
        return u > 0x20 && u != 0x7F;
    });
    if (opener && printable && (web("https://") || web("http://"))) opener(url);
}

// Shares the state's mutex with OpenURL, which works on its own copy, so a call already under way
// may still use the previous opener.
void UrlOpener::Set(Opener opener) {
    std::lock_guard lock(TheApplicationState().mutex);
    TheApplicationState().urlOpener = std::move(opener);
}

std::vector<std::string> Application::OpenedUrls() {
    std::lock_guard lock(TheApplicationState().mutex);
    return TheApplicationState().openedUrls;
}

}  // namespace engine
