#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DrawTarget;

// The desktop window standing for the phone's screen. The window size is the screen size
// (Screen::SetResolution follows resizes, so the orientation follows the shape); the mouse is
// pointer 0 with y flipped to a bottom-left origin; Escape is the back key. Frames run in real
// time at 60 per second until the window closes or Application::Quit is requested.
class SdlBackend {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Number Tile Duel";
        // Clear colour of every frame, before the Draw hooks.
        unsigned char clearR = 24, clearG = 26, clearB = 33;
    };

    // Fails (rather than throwing) when SDL cannot open a window. One backend at a time.
    [[nodiscard]] static base::Result<std::unique_ptr<SdlBackend>> Create(const Options& options);
    explicit SdlBackend(PassKey);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Runs until the window closes, Quit is requested, or `maxFrames` frames have run; returns
    // the number of frames run.
    int Run(std::optional<int> maxFrames = std::nullopt);
    // One frame: polls events, runs Engine::Frame with the real elapsed time, presents what it
    // drew (a frame that would look like the one shown is not drawn), then waits for the next
    // frame's time, or for input when nothing was drawn. False once the window was closed or Quit
    // was requested.
    [[nodiscard]] bool StepOnce();

    // Saves the frame numbered `frame` (Time::frameCount) as a PNG before it is shown; the outcome
    // is kept.
    void RequestScreenshot(std::filesystem::path path, int frame);
    const std::optional<base::Result<void>>& screenshotResult() const noexcept { return screenshotResult_; }

    // Called once the game is stopped and its state is on disk: a display lost from here on, while
    // the window is torn down included, ends the process at once with `status`, as the close would
    // have ended it.
    void ExitOnLostDisplay(int status);

    SDL_Window* window() const noexcept { return window_; }
    SDL_Renderer* renderer() const noexcept { return renderer_; }

private:
    void PollEvents();
    void SyncScreenSize();
    Vector2 ToScreen(int x, int y) const;

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closed_ = false;
    bool initialised_ = false;
    bool running_ = false;
    unsigned long long lastCounter_ = 0;
    unsigned long long deadline_ = 0;
    std::unique_ptr<DrawTarget> target_;  // the scene's drawing goes to the window's renderer
    std::optional<std::filesystem::path> screenshotPath_;
    int screenshotFrame_ = 0;
    std::optional<base::Result<void>> screenshotResult_;
};

namespace sdl {
// The renderer of the live SDL backend, for drawing code in Draw hooks; null when none is open.
SDL_Renderer* Renderer();
}  // namespace sdl

}  // namespace engine
