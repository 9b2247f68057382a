/*
 * Runs the SDL backend on a real SDL video driver, by default the dummy one, and checks its frame
 * loop, camera textures, orientation reports and wheel input from the outside. Each test creates
 * its own backend, since only one may be open, and drives it with Run and a small frame limit.
 * Window resizes and pushed SDL events stand for the user, and their effects are read from Screen,
 * Input, a Java handler or the renderer's pixels. The backend is a local of the test, so it is
 * gone before TearDown resets the engine.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/android/JavaBridge.hpp"
#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never open a real window from a test.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || !*driver) setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        // A quit request makes Run return without a frame, as the first test shows, so one left
        // behind would stop the next test's frames.
        Application::ResetQuitRequest();
    }
};

TEST_F(SdlBackendTest, RunsFramesAndDrawsThroughTheRenderer) {
    auto backend = SdlBackend::Create({.width = 320, .height = 480});
    ASSERT_TRUE(backend) << backend.error().message;
    EXPECT_TRUE(Engine::IsRunning());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 480);

    int draws = 0;
    bool rendererSeen = true;
    // The hook refers to locals of this test, so no frame may run after they are gone. One frame
    // with the wrong renderer keeps rendererSeen false for good.
    Engine::AddPhaseHook(Phase::Draw, [&] {
        ++draws;
        rendererSeen = rendererSeen && sdl::Renderer() == (*backend)->renderer() && sdl::Renderer() != nullptr;
    });
    EXPECT_EQ((*backend)->Run(3), 3);
    EXPECT_EQ(draws, 3);
    EXPECT_TRUE(rendererSeen);
    EXPECT_EQ(Time::frameCount(), 3);

    // A second window at the same time is refused rather than fighting over SDL.
    EXPECT_FALSE(SdlBackend::Create({}));

    Application::Quit();
    EXPECT_EQ((*backend)->Run(), 0);
    // This resets the unique_ptr held inside the Result, which destroys the backend and closes the
    // window while the test goes on.
    backend->reset();
    EXPECT_FALSE(Engine::IsRunning());
    EXPECT_EQ(sdl::Renderer(), nullptr);
}

TEST_F(SdlBackendTest, AFilmedTextureIsShownByTheWindowsRenderer) {
    auto backend = SdlBackend::Create({.width = 200, .height = 100});
    ASSERT_TRUE(backend) << backend.error().message;
    auto* screen = GameObject::Create("Screen")->AddComponent<Camera>();
    screen->SetOrthographicSize(1);
    screen->SetBackgroundColor(Color::Black());
    // Far off, a green square filmed into a texture by its own camera...
    auto* film = GameObject::Create("Film")->AddComponent<Camera>();
    // The film camera sees heights 99 to 101 and the screen camera -1 to 1, so the square reaches
    // the window only through the texture.
    film->transform()->SetLocalPosition({0, 100, 0});
    film->SetOrthographicSize(1);
    film->SetBackgroundColor(Color{0, 0, 0, 0});
    auto texture = Texture::Create(20, 20);
    film->SetTargetTexture(texture);
    auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    square->transform()->SetLocalPosition({0, 100, 0});
    square->SetSprite(Sprite::White());
    square->SetSize({4, 4});
    square->SetColor({0, 1, 0, 1});
    // ...and that texture shown on the screen on the left half of a 1 x 1 unit square.
    auto* shown = GameObject::Create("Shown")->AddComponent<SpriteRenderer>();
    // The 100 pixel high view spans 2 units, so a unit is 50 pixels and x = -1 falls on pixel 100
    // - 50 = 50. The sprite covers columns 25 to 75: the read at 50 hits it, the one at 150
    // misses.
    shown->transform()->SetLocalPosition({-1, 0, 0});
    shown->SetSprite(Sprite::Create(texture, 20));
    shown->SetSize({1, 1});
    ASSERT_EQ((*backend)->Run(2), 2);
    EXPECT_EQ(texture->GetPixel(10, 10), (Color{0, 1, 0, 1}));
    std::uint8_t pixel[4] = {};
    const SDL_Rect at{50, 50, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels((*backend)->renderer(), &at, SDL_PIXELFORMAT_RGBA32, pixel, 4), 0) << SDL_GetError();
    EXPECT_EQ(pixel[1], 255) << "the window draws the filmed green";
    EXPECT_EQ(pixel[0], 0);
    const SDL_Rect off{150, 50, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels((*backend)->renderer(), &off, SDL_PIXELFORMAT_RGBA32, pixel, 4), 0);
    EXPECT_EQ(pixel[1], 0) << "the screen camera's black elsewhere";
}

// Stands for the app's orientation handler: records what the plugin reported and from where.
class RecordingHandler : public android::JavaProxy {
public:
    RecordingHandler() : JavaProxy(std::string(android::kOrientationHandlerInterface)) {}
    android::JavaValue Invoke(std::string_view method, android::JavaArgs args) override {
        if (method == "OnOrientationChanged") {
            // A call without arguments gives -1, which matches neither the 0 of no report nor the
            // orientations 1 and 2 the test expects.
            last = args.empty() ? -1 : args[0].template As<std::int32_t>();
            offMainThread = std::this_thread::get_id() != mainThread;
        }
        return {};
    }
    // Atomic because the plugin calls Invoke on another thread while the test reads these on its
    // own.
    std::atomic<int> last{0};
    std::atomic<bool> offMainThread{false};
    // Taken at construction, so the handler has to be made on the test's thread for offMainThread
    // to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(SdlBackendTest, TurningTheWindowTurnsThePhone) {
    auto backend = SdlBackend::Create({.width = 320, .height = 480});
    ASSERT_TRUE(backend) << backend.error().message;
    auto handler = std::make_shared<RecordingHandler>();
    android::JavaClass(std::string(android::kOrientationListenerClass)).CallStatic<void>("SetHandler", handler);

    SDL_SetWindowSize((*backend)->window(), 480, 320);
    (*backend)->Run(2);
    EXPECT_EQ(Screen::deviceOrientation(), ScreenOrientation::LandscapeLeft);
    // Nothing waits here: the report, though made on another thread, must have arrived by the time
    // Run returns.
    EXPECT_EQ(handler->last.load(), 2);
    EXPECT_TRUE(handler->offMainThread.load());

    SDL_SetWindowSize((*backend)->window(), 400, 600);
    (*backend)->Run(2);
    EXPECT_EQ(handler->last.load(), 1);

    // A resize that keeps the shape is no turn.
    handler->last = 0;
    // Both 400 by 600 and 420 by 640 are portrait, so the 0 just stored must survive; any report
    // would overwrite it.
    SDL_SetWindowSize((*backend)->window(), 420, 640);
    (*backend)->Run(2);
    EXPECT_EQ(handler->last.load(), 0);

    android::JavaClass(std::string(android::kOrientationListenerClass)).CallStatic<void>("RemoveHandler");
}

TEST_F(SdlBackendTest, TheMouseWheelReachesTheInputInNotches) {
    auto backend = SdlBackend::Create({.width = 320, .height = 480});
    ASSERT_TRUE(backend) << backend.error().message;
    const auto wheel = [](float x, float y, SDL_MouseWheelDirection direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // The whole-number fields lose the fraction (1.5 becomes 1, 0.5 becomes 0), so the sums
        // below come out right only if the precise fields are read.
        event.wheel.x = static_cast<Sint32>(x);
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.preciseX = x;
        event.wheel.preciseY = y;
        event.wheel.direction = static_cast<Uint32>(direction);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    wheel(0, -2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1.5f, 0.5f, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling reports it the other way
    (*backend)->Run(1);
    // The two events of one frame add up, the flipped one negated: x is 0 - 1.5 = -1.5 and y is -2
    // - 0.5 = -2.5.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, -1.5f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -2.5f);
    (*backend)->Run(1);
    // The delta belongs to a single frame; with no new event the next one starts from zero.
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
}

}  // namespace
}  // namespace engine
