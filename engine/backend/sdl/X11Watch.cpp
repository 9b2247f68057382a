// Xlib's headers define macros (None, Bool, Status...) that clash with the engine's names, so this
// file compiles on its own, outside the unity batches, and its header shows no X11 type.
#include "engine/backend/sdl/X11Watch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace engine::x11 {
namespace {

Display* watchedDisplay = nullptr;
Window watchedWindow = 0;
std::atomic<bool> windowLost{false};
std::atomic<bool> displayLost{false};
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;
bool installed = false;
std::atomic<bool> exitOnLoss{false};
std::atomic<int> exitStatus{0};

void MarkWindowLost() {
    if (!windowLost.exchange(true)) std::fprintf(stderr, "window: the window was destroyed\n");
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

// The connection is gone: no X call can succeed from here on, and none is made here.
void MarkDisplayLost() {
    if (!displayLost.exchange(true)) std::fprintf(stderr, "window: the connection to the display was lost\n");
}

// Any connection's loss comes here first, SDL's second one included, whose exit handler is Xlib's.
int OnIOError(Display*) {
    MarkDisplayLost();
    if (exitOnLoss.load()) _exit(exitStatus.load());
    return 0;
}

// Returning from here, instead of exiting as Xlib would, lets the failed call return to SDL; the
// frame loop then ends the run the way a close does.
void OnIOErrorExit(Display*, void*) { MarkDisplayLost(); }

}  // namespace

void Watch::Start(SDL_Window* window) {
    Stop();
    windowLost = false;
    displayLost = false;
    exitOnLoss = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    // Still in place after a window that was lost: what it replaced is kept.
    if (XErrorHandler before = XSetErrorHandler(OnError); before != OnError) previousErrorHandler = before;
    if (XIOErrorHandler before = XSetIOErrorHandler(OnIOError); before != OnIOError) previousIOErrorHandler = before;
    XSetIOErrorExitHandler(watchedDisplay, OnIOErrorExit, nullptr);
    installed = true;
    // The X server's notice of the window's destruction comes through SDL as a system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void Watch::Stop() {
    if (!installed) return;
    installed = false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // A lost window's handlers stay: SDL may still make a request on it after the backend is gone
    // (its wake-up of a waiting event loop), and Xlib's own handler would exit the process there.
    if (Lost()) return;
    // SDL puts back the handler it found as it quits; one set since then is left in place.
    if (XErrorHandler current = XSetErrorHandler(previousErrorHandler); current != OnError) XSetErrorHandler(current);
    if (XIOErrorHandler current = XSetIOErrorHandler(previousIOErrorHandler); current != OnIOError)
        XSetIOErrorHandler(current);
    watchedDisplay = nullptr;
    watchedWindow = 0;
}

void Watch::OnSystemEvent(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (!installed || !message || message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow) MarkWindowLost();
}

void Watch::ExitOnLoss(int status) {
    exitStatus = status;
    exitOnLoss = true;
}

bool Watch::Lost() { return windowLost.load() || displayLost.load(); }

bool Watch::DisplayLost() { return displayLost.load(); }

void Watch::Drain() {
    if (installed && !displayLost.load()) XSync(watchedDisplay, False);
}

}  // namespace engine::x11
