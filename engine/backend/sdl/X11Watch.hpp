#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine::x11 {

// Watches the X11 display and window of the SDL window, from SDL's first connection on. Xlib's own
// answer to a window destroyed by another client, or to a display that went away, is to print and
// exit the process wherever it is, with the game's threads and scene still live, and a driver left
// to go on with a dead connection crashes. While the window opens and after the game has stopped, a
// loss ends the process at once with a status of its own; while the game runs it only raises a
// flag, which the frame loop reads to end the run as a close does. Windows of other video drivers
// are not watched. Main thread only.
class Watch {
public:
    Watch() = delete;

    // Before SDL connects to the display: from here on a display lost ends the process at once,
    // with 1 and a line naming the display while no window is open (nothing to close, nothing to
    // save yet). Forgets what an earlier window lost.
    static void Open();
    // `window` is on screen, still being set up (its renderer, which SDL may make by making the
    // window again): a display lost from here on ends the process at once with 0, as a lost window
    // ends the run, and so does a crash of the process once its display is gone (a driver going
    // on with the dead connection).
    static void Opened(SDL_Window* window);
    // Starts watching `window`, set up: a loss from here on only marks it lost.
    static void Start(SDL_Window* window);
    // While the window opens: a step that failed because the display went, without Xlib's
    // knowing (a driver's own requests on the connection), ends the process as the loss does.
    static void ExitIfDisplayGone();
    // Stops watching and gives Xlib back the handlers it had before Open; after a loss the watch's
    // handlers stay, to take the requests SDL still makes on what is gone.
    static void Stop();

    // An SDL_SYSWMEVENT: the watched window's destruction marks it lost.
    static void OnSystemEvent(const SDL_Event& event);
    // Whether the watched window is gone: destroyed, or its display lost.
    static bool Lost();
    // Whether the connection to the display is gone, so no X call can reach it.
    static bool DisplayLost();
    // Waits until the X server has answered every request so far on the window's connection, so
    // that their errors reach the watch and not the handler SDL puts back as it quits.
    static void Drain();
    // Once the game is stopped and its state is on disk, what is left is SDL's teardown, which waits
    // for the server's answers: from here on a lost connection ends the process at once with
    // `status`, neither waiting on it for ever nor leaving the exit to Xlib, whose exit runs the
    // statics' destructors mid-teardown.
    static void ExitOnLoss(int status);
};

}  // namespace engine::x11
