/*
 * Steps the engine without a window: input calls feed the engine's input queue, Step runs one
 * frame, and Run repeats it until the count is reached or a quit is requested. Once an off-screen
 * target exists, Step sizes it to the screen before the frame and takes a requested screenshot
 * after it.
 */
#include "engine/backend/headless/HeadlessBackend.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend() { Engine::SetRunning(true); }
HeadlessBackend::~HeadlessBackend() {
    // Clears the global target only if it is still this one, before the member that owns it is
    // freed.
    if (target_ && RenderSystem::target() == target_.get()) RenderSystem::SetTarget(nullptr);
    Engine::SetRunning(false);
}

void HeadlessBackend::EnableOffscreenRendering() {
    if (!target_) target_ = DrawTarget::CreateOffscreen(Screen::width(), Screen::height());
    RenderSystem::SetTarget(target_.get());
}

base::Result<void> HeadlessBackend::SaveScreenshot(const std::filesystem::path& path) const {
    if (!target_) return base::Fail("nothing was drawn: off-screen rendering is off");
    return target_->SavePng(path);
}

void HeadlessBackend::RequestScreenshot(std::filesystem::path path, int frame) {
    EnableOffscreenRendering();
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
    // Forgets the previous outcome, so an old success cannot pass for the new request's.
    screenshotResult_.reset();
}

bool HeadlessBackend::Step(float delta) {
    if (target_) {
        target_->Resize(Screen::width(), Screen::height());
        // An engine reset drops the draw hook; setting the target again installs it.
        RenderSystem::SetTarget(target_.get());
    }
    const std::uint64_t drawnBefore = RenderSystem::framesDrawn();
    Engine::Frame(delta);
    const bool drew = RenderSystem::framesDrawn() != drawnBefore;
    // Matches the exact number after the frame has run; a request for a frame already past stays
    // pending.
    if (screenshotPath_ && Time::frameCount() == screenshotFrame_) {
        screenshotResult_ = SaveScreenshot(*screenshotPath_);
        screenshotPath_.reset();
    }
    // Queued after the frame, so game code sees the press for one whole frame and the release in
    // the next.
    if (releasePending_) {
        releasePending_ = false;
        InputFeed::PointerUp(releaseAt_);
    }
    return drew;
}

int HeadlessBackend::Run(int frames, float delta) {
    int ran = 0;
    for (; ran < frames && !Application::IsQuitRequested(); ++ran) Step(delta);
    // Also reached when the quit came before the first step, in which case zero is returned.
    if (Application::IsQuitRequested()) Application::RaiseQuitting();
    return ran;
}

void HeadlessBackend::PointerDown(float x, float y) { InputFeed::PointerDown({x, y}); }
void HeadlessBackend::PointerMove(float x, float y) { InputFeed::PointerMove({x, y}); }
void HeadlessBackend::PointerUp(float x, float y) { InputFeed::PointerUp({x, y}); }

void HeadlessBackend::Click(float x, float y) {
    InputFeed::PointerDown({x, y});
    releasePending_ = true;
    releaseAt_ = {x, y};
}

void HeadlessBackend::KeyDown(Key key) { InputFeed::KeyDown(key); }

}  // namespace engine
