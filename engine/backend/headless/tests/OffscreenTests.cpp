/*
 * Checks off-screen drawing through its results: a saved PNG is loaded back for its size and a
 * pixel, and the render target must be cleared when its backend goes. The fixture sets a small 64
 * by 32 screen after each engine reset.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetResolution(64, 32);
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(OffscreenTest, FramesAreDrawnOffScreenAtTheScreenSizeAndSavedOnRequest) {
    HeadlessBackend backend;
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png")) << "nothing is drawn unless asked";
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 1, 0, 1});
    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("offscreen-test-" + std::to_string(::getpid()) + ".png");
    backend.RequestScreenshot(path, 2);
    backend.Step();
    EXPECT_FALSE(backend.screenshotResult().has_value()) << "frame 1 is not the one asked for";
    // Resized between the two steps: Step fits the target to the screen before drawing, so frame 2
    // is saved at 80 by 40, not 64 by 32.
    Screen::SetResolution(80, 40);
    backend.Step();
    ASSERT_TRUE(backend.screenshotResult().has_value());
    ASSERT_TRUE(*backend.screenshotResult());
    auto shot = Texture::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ((*shot)->width(), 80) << "the surface follows the screen";
    // The scene holds only a camera, so any pixel shows its green background.
    EXPECT_EQ((*shot)->GetPixel(5, 5), (Color{0, 1, 0, 1}));
    std::filesystem::remove(path);

    backend.RequestScreenshot("/no/such/folder/shot.png", 3);
    backend.Step();
    // A failed save still fills in the result, so having a value means the attempt was made, not
    // that it worked.
    ASSERT_TRUE(backend.screenshotResult().has_value());
    EXPECT_FALSE(*backend.screenshotResult()) << "an unwritable path is an error, not a crash";
}

TEST_F(OffscreenTest, TheBackendLetsGoOfItsTarget) {
    {
        HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        EXPECT_EQ(RenderSystem::target(), backend.offscreenTarget());
    }
    EXPECT_EQ(RenderSystem::target(), nullptr);
    Engine::Frame(1.0f / 60);  // draws nowhere, and does not touch the freed target
}

}  // namespace
}  // namespace engine
