/*
 * Renders particles and a capped line into an offscreen target for one frame, then checks single
 * pixels whose colours follow from the geometry. The fixture resets the engine around the test and
 * fixes the resolution, so world units map to known pixels. The picture is finally saved as a PNG
 * and read back through Texture::Load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Beside the test executable, in the build tree.
std::filesystem::path BuildTreeFile(const char* name) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error code overload keeps a failed link read from throwing. The temp folder is used
    // instead.
    return (error ? std::filesystem::temp_directory_path() : exe.parent_path()) / name;
}

bool Near(Color a, Color b) {
    // 0.02 is about 5 steps of 255, enough for rounding in 8-bit blending. Alpha is not compared.
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

class EffectsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetResolution(200, 100);
    }
    void TearDown() override {
        // The target belongs to the test body, so RenderSystem must not keep its pointer for the
        // next test.
        RenderSystem::SetTarget(nullptr);
        Engine::Reset();
    }

    // Three still particles on one spot, drawn as one square of `size` units.
    static ParticleSystem* Puff(Vector3 at, Color color, float size) {
        GameObject* object = GameObject::Create("Puff");
        object->transform()->SetLocalPosition(at);
        auto* system = object->AddComponent<ParticleSystem>();
        system->SetRateOverTime(0);
        // One burst of 3 at time 0. With no rate, no speed and a lifetime of 10, the count and
        // place stay fixed for the frame.
        system->SetBursts({{0, 3}});
        system->SetStartSpeed(0);
        system->SetStartLifetime(10);
        system->SetStartSize(size);
        system->SetStartColor(color);
        system->SetRandomSeed(3);
        system->Play();
        return system;
    }
};

TEST_F(EffectsScreenshotTest, ParticlesAndACappedLineAreDrawnOffScreen) {
    auto target = DrawTarget::CreateOffscreen(200, 100);
    RenderSystem::SetTarget(target.get());
    // 4 x 2 units on 200 x 100 pixels: 50 pixels a unit, the origin in the middle.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor(Color::Black());

    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-1.5f, -0.5f, 0});
    line->SetPosition(1, {-0.5f, -0.5f, 0});
    line->SetWidth(0.4f);  // 20 pixels: x 25..75, y 15..35, and a round cap to x 85
    line->SetStartColor({0, 0, 1, 1});
    line->SetEndColor({0, 0, 1, 1});
    line->SetNumCapVertices(8);

    // On top of the line by its sorting order; the second puff fades its own copy of the
    // material they share.
    const auto shared = std::make_shared<Material>("Sprites/Default");
    // Centred on pixel (50, 25) and 20 pixels wide, so it covers x 40..60 and leaves the line
    // visible at x 32.
    ParticleSystem* over = Puff({-1, -0.5f, 0}, {1, 0, 0, 1}, 0.4f);
    over->renderer()->SetSharedMaterial(shared);
    over->renderer()->SetSortingOrder(1);
    ParticleSystem* faded = Puff({1, 0.5f, 0}, {0, 1, 0, 1}, 0.4f);
    faded->renderer()->SetSharedMaterial(shared);
    // material() has to come after SetSharedMaterial, as the copy is taken from the material
    // assigned by then.
    faded->renderer()->material()->SetColor(Material::kTint, {1, 1, 1, 0.5f});

    Engine::Frame(1.0f / 60);
    EXPECT_EQ(over->particleCount(), 3);
    EXPECT_TRUE(Near(target->ReadPixel(50, 25), {1, 0, 0, 1})) << "the particles cover the line";
    EXPECT_TRUE(Near(target->ReadPixel(32, 25), {0, 0, 1, 1})) << "the line beside them";
    // The cap is centred on (75, 25) with radius 10. This pixel is 7 away, while (83, 33) below is
    // about 11.3 away and stays black.
    EXPECT_TRUE(Near(target->ReadPixel(82, 25), {0, 0, 1, 1})) << "the round cap past the end";
    EXPECT_TRUE(Near(target->ReadPixel(83, 33), Color::Black())) << "a square cap would reach here";
    EXPECT_TRUE(Near(target->ReadPixel(50, 40), Color::Black())) << "above the line";
    // Three half-faded particles blended over black: 1 - 0.5^3.
    EXPECT_TRUE(Near(target->ReadPixel(150, 75), {0, 0.875f, 0, 1})) << "faded by its own material";
    // The faded puff spans x 140..160, so this is just past its edge.
    EXPECT_TRUE(Near(target->ReadPixel(163, 75), Color::Black()));
    EXPECT_FALSE(shared->HasProperty(Material::kTint)) << "the shared material is untouched";

    const auto path = BuildTreeFile("effects-screenshot.png");
    ASSERT_TRUE(target->SavePng(path));
    // Reading the file back shows that it decodes, and the width confirms the target's size.
    auto shot = Texture::Load(path);
    ASSERT_TRUE(shot) << shot.error().message;
    EXPECT_EQ((*shot)->width(), 200);
}

}  // namespace
}  // namespace engine
