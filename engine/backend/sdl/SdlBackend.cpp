#include "engine/backend/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/android/JavaBridge.hpp"
#include "engine/backend/sdl/X11Watch.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/FloatTexture.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// A stalled window (dragged, or stopped in a debugger) must not make time leap.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;

SdlBackend* liveBackend = nullptr;

Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        default: return Key::None;
    }
}

}  // namespace

base::Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(const Options& options) {
    if (liveBackend) return base::Fail("an SDL window is already open");
    // From before SDL's first connection to the display: a display lost while the window opens ends
    // the process at once, before SDL or a driver can go on with the dead connection.
    x11::Watch::Open();
    auto backend = std::make_unique<SdlBackend>(PassKey{});
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        const char* display = std::getenv("DISPLAY");
        const std::string where = display && *display ? std::string(" on the display ") + display : "";
        return base::Fail("SDL could not start" + where + ": " + SDL_GetError());
    }
    backend->initialised_ = true;
    backend->options_ = options;
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), SDL_WINDOW_RESIZABLE);
    if (!backend->window_) {
        x11::Watch::ExitIfDisplayGone();
        return base::Fail(std::string("SDL could not open a window: ") + SDL_GetError());
    }
    x11::Watch::Opened(backend->window_);
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!backend->renderer_) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->renderer_) {
        x11::Watch::ExitIfDisplayGone();
        return base::Fail(std::string("SDL could not create a renderer: ") + SDL_GetError());
    }
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(backend->renderer_, &info) == 0) {
        SDL_version version{};
        SDL_GetVersion(&version);
        GraphicsDeviceInfo device;
        device.deviceType = info.name ? info.name : "SDL";
        device.deviceVersion = "SDL " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                               std::to_string(version.patch);
        GraphicsDeviceInfo::SetCurrent(std::move(device));
    }
    // Set up (the renderer may have made the window again): a window destroyed from outside, or a
    // display that goes away, ends the run as a close does.
    x11::Watch::Start(backend->window_);
    backend->SyncScreenSize();
    // SDL starts with text input on; a text field turns it on while it is focused.
    SDL_StopTextInput();
    TouchScreenKeyboard::SetTextInputHook([](bool on) {
        if (x11::Watch::Lost()) return;  // a text field of a run that is ending, on what is gone
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    });
    backend->target_ = std::make_unique<DrawTarget>(backend->renderer_);
    RenderSystem::SetTarget(backend->target_.get());
    RenderSystem::SetClearColor(Color::Rgba(options.clearR, options.clearG, options.clearB));
    backend->lastCounter_ = SDL_GetPerformanceCounter();
    backend->deadline_ = backend->lastCounter_;
    liveBackend = backend.get();
    Engine::SetRunning(true);
    backend->running_ = true;
    return backend;
}

SdlBackend::SdlBackend(PassKey) {}

SdlBackend::~SdlBackend() {
    if (target_ && RenderSystem::target() == target_.get()) RenderSystem::SetTarget(nullptr);
    target_.reset();  // its textures belong to the renderer, so they go first
    if (running_) Engine::SetRunning(false);
    TouchScreenKeyboard::SetTextInputHook(nullptr);
    if (liveBackend == this) liveBackend = nullptr;
    // With the window or its display gone, what is left of them goes with the process. SDL's
    // teardown would make requests on what is gone, and their errors can come back on its second
    // connection (its event-wait wake-ups) while it closes it, after it has put Xlib's handler back,
    // which exits the process mid-teardown.
    if (!x11::Watch::Lost()) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        x11::Watch::Drain();
        if (initialised_) SDL_QuitSubSystem(kSubsystems);
    }
    x11::Watch::Stop();
}

int SdlBackend::Run(std::optional<int> maxFrames) {
    int ran = 0;
    while (!maxFrames || ran < *maxFrames) {
        if (!StepOnce()) break;
        ++ran;
    }
    return ran;
}

bool SdlBackend::StepOnce() {
    // Lost during the last step (while presenting, say): SDL pumps no events from what is gone.
    if (x11::Watch::Lost()) closed_ = true;
    if (!closed_ && !Application::IsQuitRequested()) PollEvents();
    if (closed_ || Application::IsQuitRequested()) {
        Application::RaiseQuitting();
        return false;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double delta =
        std::clamp(static_cast<double>(start - lastCounter_) / static_cast<double>(frequency), 0.0, kMaxFrameSeconds);
    lastCounter_ = start;

    RenderSystem::SetTarget(target_.get());  // installs the draw hook again after an engine reset
    // A screenshot reads the back buffer, which holds nothing once a frame has been shown.
    if (screenshotPath_ && Time::frameCount() + 1 == screenshotFrame_) RenderSystem::RequestRedraw();
    const std::uint64_t drawnBefore = RenderSystem::framesDrawn();
    Engine::Frame(static_cast<float>(delta));
    // A frame that would look like the one on screen is neither drawn nor shown.
    const bool drew = RenderSystem::framesDrawn() != drawnBefore;
    if (screenshotPath_ && Time::frameCount() == screenshotFrame_) {
        // Read back before presenting: afterwards the back buffer's contents are undefined.
        screenshotResult_ = target_->SavePng(*screenshotPath_);
        screenshotPath_.reset();
    }
    // From the moment the connection is known lost no call goes to it: Xlib has declared it dead,
    // and the next step ends the run.
    if (x11::Watch::DisplayLost()) return true;
    // The desktop's screen saver stands for the phone's screen lock.
    const bool keepAwake = Screen::sleepTimeout() == SleepTimeout::NeverSleep;
    if (keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (keepAwake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    if (drew) SDL_RenderPresent(renderer_);
    if (x11::Watch::DisplayLost()) return true;

    // Pace against a deadline rather than trusting the renderer's vsync flag: some drivers claim it
    // without waiting, and a display faster than the target would otherwise run the game faster.
    // Frames keep their pace when nothing is drawn: updates, routines, timers and work handed to
    // the main thread run every frame whether or not the screen changes.
    const Uint64 period =
        static_cast<Uint64>(static_cast<double>(frequency) / static_cast<double>(Application::EffectiveFrameRate()));
    deadline_ += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < deadline_) {
        const auto wait =
            static_cast<Uint32>(static_cast<double>(deadline_ - now) * 1000.0 / static_cast<double>(frequency));
        if (drew) {
            SDL_Delay(wait);
        } else if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait)) == 1) {
            // A still screen sleeps until its next frame or the first input, whose frame runs at
            // once (the event stays queued for it).
            deadline_ = SDL_GetPerformanceCounter();
        }
    } else if (now - deadline_ > period) {
        deadline_ = now;  // fell behind: start over rather than rushing to catch up
    }
    return true;
}

void SdlBackend::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_SYSWMEVENT: x11::Watch::OnSystemEvent(event); break;
            case SDL_WINDOWEVENT:
                // The window's pixels are lost or stale: the next frame is drawn whatever changed.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                    RenderSystem::RequestRedraw();
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                    SyncScreenSize();
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::RaiseFocusChanged(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::RaiseFocusChanged(false);
                // A minimized window stands for the phone's app in the background.
                else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::RaisePauseChanged(true);
                else if (event.window.event == SDL_WINDOWEVENT_RESTORED) Application::RaisePauseChanged(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    InputFeed::PointerDown(ToScreen(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    InputFeed::PointerUp(ToScreen(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION: InputFeed::PointerMove(ToScreen(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEWHEEL: {
                // Precise values keep a touchpad's fractions of a notch; "natural" scrolling
                // systems report the wheel flipped.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                InputFeed::Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
                break;
            }
            case SDL_KEYDOWN:
                // A held deletion key repeats, as in any text field.
                if (const Key key = MapKey(event.key.keysym.sym);
                    key != Key::None && (!event.key.repeat || key == Key::Backspace))
                    InputFeed::KeyDown(key);
                break;
            case SDL_TEXTINPUT: InputFeed::Text(event.text.text); break;
            default: break;
        }
    }
    if (x11::Watch::Lost()) closed_ = true;
}

Vector2 SdlBackend::ToScreen(int x, int y) const {
    // Window coordinates run top-down and may differ from the drawable's pixels on high-density displays.
    int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH) != 0) {
        pixelsW = windowW;
        pixelsH = windowH;
    }
    const float scaleX = static_cast<float>(pixelsW) / static_cast<float>(std::max(1, windowW));
    const float scaleY = static_cast<float>(pixelsH) / static_cast<float>(std::max(1, windowH));
    return {static_cast<float>(x) * scaleX, static_cast<float>(pixelsH) - static_cast<float>(y) * scaleY};
}

void SdlBackend::SyncScreenSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0)
        SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0 || (width == Screen::width() && height == Screen::height())) return;
    const ScreenOrientation before = Screen::deviceOrientation();
    Screen::SetResolution(width, height);
    // A window turned from tall to wide is the phone turning: tell the core plugin, which calls
    // its orientation handler from its own thread as the device does (1 is portrait).
    if (Screen::deviceOrientation() != before)
        android::DesktopCorePlugin::SimulateOrientationChange(
            Screen::deviceOrientation() == ScreenOrientation::Portrait ? 1 : 2);
}

void SdlBackend::ExitOnLostDisplay(int status) { x11::Watch::ExitOnLoss(status); }

void SdlBackend::RequestScreenshot(std::filesystem::path path, int frame) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
    screenshotResult_.reset();
}

namespace sdl {
SDL_Renderer* Renderer() { return liveBackend ? liveBackend->renderer() : nullptr; }
}  // namespace sdl

}  // namespace engine
