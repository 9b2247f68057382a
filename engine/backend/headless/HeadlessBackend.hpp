#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "base/Result.hpp"
#include "engine/core/Input.hpp"

namespace engine {

class DrawTarget;

// Drives the frame loop without a window, for tests and headless runs. It draws nothing unless
// asked to render off screen: then every frame is drawn by a software renderer on a surface the
// size of the screen, so a test or a person without a display can look at it. The loop counts as
// running (Engine::IsRunning) while a backend exists.
class HeadlessBackend {
public:
    static constexpr float kDefaultDelta = 1.0f / 60.0f;

    HeadlessBackend();
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // One Engine::Frame with this unscaled delta. True when it drew: off screen, a frame is drawn
    // only when it would look different from the last one (the picture stays as it was).
    bool Step(float delta = kDefaultDelta);
    // Up to `frames` frames, stopping early when Application::Quit was requested; returns how
    // many ran.
    int Run(int frames, float delta = kDefaultDelta);

    // Input for the next step, in screen pixels from the bottom-left corner.
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // Pressed in the next step, released in the one after.
    void Click(float x, float y);
    void KeyDown(Key key);

    // Draws every following frame off screen (at the screen's size, following resizes).
    void EnableOffscreenRendering();
    DrawTarget* offscreenTarget() const noexcept { return target_.get(); }
    // The last drawn frame as a PNG; fails when off-screen rendering is off or the file cannot be
    // written.
    [[nodiscard]] base::Result<void> SaveScreenshot(const std::filesystem::path& path) const;
    // Saves the frame numbered `frame` (Time::frameCount) once it is drawn; the outcome is kept.
    void RequestScreenshot(std::filesystem::path path, int frame);
    const std::optional<base::Result<void>>& screenshotResult() const noexcept { return screenshotResult_; }

private:
    bool releasePending_ = false;  // a click's release, queued after the step that pressed
    Vector2 releaseAt_{};
    std::unique_ptr<DrawTarget> target_;
    std::optional<std::filesystem::path> screenshotPath_;
    int screenshotFrame_ = 0;
    std::optional<base::Result<void>> screenshotResult_;
};

}  // namespace engine
