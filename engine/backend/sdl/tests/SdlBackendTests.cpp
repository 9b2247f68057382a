#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"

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
    backend->reset();
    EXPECT_FALSE(Engine::IsRunning());
    EXPECT_EQ(sdl::Renderer(), nullptr);
}

}  // namespace
}  // namespace engine
