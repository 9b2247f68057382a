// Xlib's headers define macros (None, Bool, Status...) that clash with the engine's names, so this
// file compiles on its own, outside the unity batches, and its header shows no X11 type.
#include "engine/backend/sdl/X11Watch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

// The display's internals, for its lock; last, as it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace engine::x11 {
namespace {

Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
// The watched connection's socket, for a signal handler to probe.
std::atomic<int> watchedSocket{-1};
std::atomic<bool> windowLost{false};
std::atomic<bool> displayLost{false};
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;
bool installed = false;  // the watch's handlers are Xlib's
bool watching = false;   // a window is watched, its system events on
std::atomic<bool> exitOnLoss{false};
std::atomic<int> exitStatus{0};
// What a loss prints, made beforehand so that a signal handler can write it as it is.
char lossLine[256] = "";

constexpr std::array kFaults{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kFaults.size()> previousFaults{};
bool faultsCaught = false;

void SetLossLine(const char* format, const char* display) {
    std::snprintf(lossLine, sizeof lossLine, format, display && *display ? display : "(unnamed)");
}

void MarkWindowLost() {
    if (!windowLost.exchange(true)) std::fprintf(stderr, "window: the window was destroyed\n");
}

// The connection is gone: no X call can succeed from here on, and none is made here.
void MarkDisplayLost() {
    if (displayLost.exchange(true)) return;
    const auto written = ::write(STDERR_FILENO, lossLine, std::strlen(lossLine));
    (void)written;  // with stderr gone there is no one to tell
}

// Errors arrive after the request that caused them, often from a later call. Once the window is gone
// every request SDL still makes on it (or on what belongs to it) fails; those are expected and
// silent. Any other error is reported and the game goes on: none is a reason to stop it mid-frame.
// SDL also reaches the window through a second connection of its own (to wake its event wait),
// so the window is recognised whichever connection reports it.
int OnError(Display* display, XErrorEvent* error) {
    if (windowLost.load() || (watchedWindow != 0 && error->resourceid == watchedWindow)) {
        MarkWindowLost();
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "window: X error ignored: %s (request %d.%d on 0x%lx)\n", text,
                 static_cast<int>(error->request_code), static_cast<int>(error->minor_code), error->resourceid);
    return 0;
}

// Any connection's loss comes here first, whichever of SDL's it is. Only the watched one returns to
// its caller once the window is set up: any other's exit is Xlib's, and while the window opens the
// caller may be a driver that would go on with what is gone.
int OnIOError(Display* display) {
    MarkDisplayLost();
    if (exitOnLoss.load() || display != watchedDisplay) _exit(exitStatus.load());
    return 0;
}

// Xlib reports a lost connection from inside the call that found it, holding the display's lock,
// and releases that lock before the handlers as if the exit handler never came back; the call
// then releases it again on its way out, a lock it no longer holds. Taking it here, only when it
// is free, gives that call what it releases. The lock is the first member of the display's
// threads record in every Xlib since threads came to it; one that keeps the lock held through
// the handlers finds it taken, and nothing changes.
void RetakeDisplayLock(Display* display) {
    if (!display->lock_fns || !display->lock) return;  // Xlib without threads: no lock at all
    if (pthread_mutex_t* lock = *reinterpret_cast<pthread_mutex_t**>(display->lock)) pthread_mutex_trylock(lock);
}

// Returning from here, instead of exiting as Xlib would, lets the failed call return to SDL; the
// frame loop then ends the run the way a close does, and no further call reaches the connection.
void OnIOErrorExit(Display* display, void*) {
    MarkDisplayLost();
    RetakeDisplayLock(display);
}

// Whether the watched connection is gone, Xlib told or not (a driver's own requests on it fail
// without Xlib's knowing). Safe in a signal handler.
bool ConnectionGone() {
    if (displayLost.load()) return true;
    const int socket = watchedSocket.load();
    if (socket < 0) return false;
    pollfd probe{.fd = socket, .events = POLLIN | POLLRDHUP, .revents = 0};
    return ::poll(&probe, 1, 0) == 1 && (probe.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

// A crash once the display is gone is a driver going on with the dead connection: it ends the
// process as the loss would have. Any other is the process's own and stays a crash, handled as it
// was before (a sanitizer's report, a core dump).
void OnFault(int signal, siginfo_t* info, void*) {
    if (ConnectionGone()) {
        MarkDisplayLost();
        _exit(exitStatus.load());
    }
    for (std::size_t i = 0; i < kFaults.size(); ++i)
        if (kFaults[i] == signal) sigaction(signal, &previousFaults[i], nullptr);
    // A faulting instruction faults again on the return; a signal that was sent is sent again.
    if (info->si_code <= 0) raise(signal);
}

void CatchFaults() {
    if (std::exchange(faultsCaught, true)) return;
    struct sigaction fault {};
    fault.sa_sigaction = OnFault;
    // On the thread's signal stack where it has one (a sanitizer's), as the handler it replaces was.
    fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&fault.sa_mask);
    for (std::size_t i = 0; i < kFaults.size(); ++i) sigaction(kFaults[i], &fault, &previousFaults[i]);
}

void ReleaseFaults() {
    if (!std::exchange(faultsCaught, false)) return;
    for (std::size_t i = 0; i < kFaults.size(); ++i) sigaction(kFaults[i], &previousFaults[i], nullptr);
}

void InstallHandlers() {
    if (installed) return;
    // Still in place after a window that was lost: what they replaced is kept.
    if (XErrorHandler before = XSetErrorHandler(OnError); before != OnError) previousErrorHandler = before;
    if (XIOErrorHandler before = XSetIOErrorHandler(OnIOError); before != OnIOError) previousIOErrorHandler = before;
    installed = true;
}

// The window's display and connection, or null for a window of another video driver.
Display* DisplayOf(SDL_Window* window, Window* id = nullptr) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    if (id) *id = info.info.x11.window;
    return info.info.x11.display;
}

}  // namespace

void Watch::Open() {
    Stop();
    windowLost = false;
    displayLost = false;
    exitStatus = 1;
    exitOnLoss = true;
    SetLossLine("window: the display %s was lost before the window opened\n", XDisplayName(nullptr));
    // Before SDL's connections are made, so that no moment of theirs is left to Xlib's handlers;
    // SDL's own error handler, set on top, hands every error on to these.
    InstallHandlers();
}

void Watch::Opened(SDL_Window* window) {
    Display* display = DisplayOf(window);
    if (!display) return;
    watchedDisplay = display;
    watchedSocket = ConnectionNumber(display);
    SetLossLine("window: the connection to the display %s was lost\n", DisplayString(display));
    CatchFaults();
    exitStatus = 0;
}

void Watch::Start(SDL_Window* window) {
    InstallHandlers();
    Window id = 0;
    if (Display* display = DisplayOf(window, &id)) {
        watchedDisplay = display;
        watchedWindow = id;
        watchedSocket = ConnectionNumber(display);
        // In place before the loss stops ending the process, so that no moment is left to Xlib's exit.
        XSetIOErrorExitHandler(display, OnIOErrorExit, nullptr);
        CatchFaults();
        watching = true;
        // The X server's notice of the window's destruction comes through SDL as a system event.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    exitStatus = 0;
    exitOnLoss = false;
}

void Watch::Stop() {
    if (std::exchange(watching, false)) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // A lost window's handlers stay: SDL may still make a request on it after the backend is gone
    // (its wake-up of a waiting event loop), and Xlib's own handler would exit the process there.
    if (!installed || Lost()) return;
    installed = false;
    // SDL puts back the handler it found as it quits; one set since then is left in place.
    if (XErrorHandler current = XSetErrorHandler(previousErrorHandler); current != OnError) XSetErrorHandler(current);
    if (XIOErrorHandler current = XSetIOErrorHandler(previousIOErrorHandler); current != OnIOError)
        XSetIOErrorHandler(current);
    ReleaseFaults();
    watchedDisplay = nullptr;
    watchedWindow = 0;
    watchedSocket = -1;
    exitOnLoss = false;
}

void Watch::OnSystemEvent(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (!watching || !message || message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow) MarkWindowLost();
}

void Watch::ExitIfDisplayGone() {
    if (exitOnLoss.load() && ConnectionGone()) {
        MarkDisplayLost();
        _exit(exitStatus.load());
    }
}

void Watch::ExitOnLoss(int status) {
    exitStatus = status;
    exitOnLoss = true;
}

bool Watch::Lost() { return windowLost.load() || displayLost.load(); }

bool Watch::DisplayLost() { return displayLost.load(); }

void Watch::Drain() {
    if (watchedDisplay && !displayLost.load()) XSync(watchedDisplay, False);
}

}  // namespace engine::x11
