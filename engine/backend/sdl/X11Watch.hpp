#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine::x11 {

// Watches the X11 window and display of the live SDL window. Xlib's own answer to a window
// destroyed by another client, or to a display that went away, is to print and exit the process
// in the middle of a frame, with the game's threads still running; here both only raise a flag,
// which the frame loop reads to end the run as a close does. Windows of other video drivers are
// not watched. Main thread only.
class Watch {
public:
    Watch() = delete;

    // Starts watching `window`, forgetting what an earlier window lost.
    static void Start(SDL_Window* window);
    // Stops watching and gives Xlib back the handlers it had before Start; after a loss the watch's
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
