/*
 * Checks that an Image with the multiply-then-overlay material is drawn in the colours the
 * MultiplyThenOverlay function computes, both by a window's renderer and by the headless offscreen
 * one. The fixture makes the backend its bool parameter picks and lays a 64 by 48 picture over the
 * whole target, so a texel and the pixel read back share their coordinates. The tests swap the
 * image's material, draw through Frame with the fixture's step_ and compare pixels; a composition
 * counter then shows that the lit copy is reused.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/backend/sdl/SdlBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

constexpr int kW = 64, kH = 48;

// A picture with every channel running through its range and a translucent band, so a rule that
// touches any channel or the alpha shows.
std::shared_ptr<Sprite> TestPicture() {
    // Red climbs by 4 a column to 252, green by 5 a row to 235, and blue falls by 3 a column to
    // 66. Rows 0 to 11 have alpha 128, the rest are opaque.
    auto texture = Texture::Create(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            texture->SetPixel(x, y,
                              Color::Rgba(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                          static_cast<std::uint8_t>(255 - x * 3), y < 12 ? 128 : 255));
    return Sprite::Create(texture, 100);
}

using Pixels = std::vector<std::uint32_t>;

// Draws one frame of the scene on the target the backend installed and reads it back.
Pixels Frame(const std::function<void()>& step) {
    step();
    // SDL leaves the back buffer undefined once a frame is presented, which the step may have
    // done. Drawing the scene again gives the read below defined pixels.
    RenderSystem::DrawFrame();
    Pixels pixels(static_cast<std::size_t>(kW * kH));
    SDL_Renderer* renderer = RenderSystem::target()->renderer();
    const SDL_Rect area{0, 0, kW, kH};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4), 0)
        << SDL_GetError();
    return pixels;
}

Color At(const Pixels& pixels, int x, int y) {
    // RGBA32 names a byte order, so the bytes are red, green, blue, alpha on machines of either
    // endianness. Pixel (5, 30) is at index 30 * 64 + 5 = 1925.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(y * kW + x)]);
    return Color::Rgba(p[0], p[1], p[2], p[3]);
}

class LitImageTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || !*driver) setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::Reset();
        if (GetParam()) {
            auto made = SdlBackend::Create({.width = kW, .height = kH});
            ASSERT_TRUE(made) << made.error().message;
            sdl_ = std::move(*made);
            step_ = [this] { sdl_->Run(1); };
        } else {
            Screen::SetResolution(kW, kH);
            headless_ = std::make_unique<HeadlessBackend>();
            headless_->EnableOffscreenRendering();
            step_ = [this] { headless_->Step(); };
        }
        // A window's options carry a clear colour of their own; black for both renderers gives the
        // translucent band the same background in either run.
        RenderSystem::SetClearColor(Color::Black());
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto* rt = GameObject::Create("Picture", root)->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({kW, kH});
        image_ = rt->gameObject()->AddComponent<Image>();
        image_->SetSprite(TestPicture());
    }
    void TearDown() override {
        sdl_.reset();
        headless_.reset();
        Engine::Reset();
    }
    std::unique_ptr<SdlBackend> sdl_;
    std::unique_ptr<HeadlessBackend> headless_;
    std::function<void()> step_;
    Image* image_ = nullptr;
};

std::shared_ptr<Material> Lit(Color c1, Color c2, Color c3) {
    auto material = std::make_shared<Material>("Lit", Shader::Find(Shader::kMultiplyThenOverlay));
    material->SetColor(Shader::kColor1, c1);
    material->SetColor(Shader::kColor2, c2);
    material->SetColor(Shader::kColor3, c3);
    return material;
}

TEST_P(LitImageTest, NeutralColoursLeaveThePictureAsItIsPixelForPixel) {
    const Pixels plain = Frame(step_);
    image_->SetMaterial(Lit(Color::Clear(), {0.5f, 0.5f, 0.5f, 0}, Color::Clear()));
    const Pixels lit = Frame(step_);
    ASSERT_EQ(plain.size(), lit.size());
    int differing = 0;
    // Counting the differences keeps a failure down to one number out of 3072 pixels, where
    // comparing the vectors would print their contents.
    for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != lit[i];
    EXPECT_EQ(differing, 0);
    // Unset colour properties read as neutral too (an unset colour is white elsewhere).
    image_->SetMaterial(std::make_shared<Material>("Bare", Shader::Find(Shader::kMultiplyThenOverlay)));
    EXPECT_EQ(Frame(step_), plain);
}

TEST_P(LitImageTest, EachColourDoesItsPartAndTheCopyIsRemadeOnlyWhenAColourChanges) {
    struct Case {
        const char* what;
        Color c1, c2, c3;
    };
    const Case cases[] = {
        {"multiply", {1, 0.5f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 0}, Color::Clear()},
        {"half multiply", {0, 0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0}, Color::Clear()},
        {"overlay", Color::Clear(), {0.9f, 0.2f, 0.5f, 1}, Color::Clear()},
        {"added", Color::Clear(), {0.5f, 0.5f, 0.5f, 0}, {0.2f, 0.1f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image_->SetMaterial(Lit(c.c1, c.c2, c.c3));
        const Pixels pixels = Frame(step_);
        // The sampled rows are all past the translucent band, so no background is blended into the
        // colours compared.
        for (auto [x, y] : {std::pair{5, 30}, std::pair{40, 20}, std::pair{60, 45}}) {
            const Color base = image_->sprite()->texture()->GetPixel(x, y);
            // The expectation comes from the engine's own rule function, so this proves that the
            // drawing follows the rule, not that the rule itself is right.
            const Color expected = MultiplyThenOverlay(base, c.c1, c.c2, c.c3);
            // Opaque rows: the drawn pixel is the rule's colour, to the byte.
            const Color drawn = At(pixels, x, y);
            // The rule's result may leave 0 to 1, which a byte cannot hold, hence the clamp. The
            // tolerance of 1.5 steps of 255 lets rounding put a channel one step off.
            EXPECT_NEAR(drawn.r, std::clamp(expected.r, 0.0f, 1.0f), 1.5f / 255) << x << "," << y;
            EXPECT_NEAR(drawn.g, std::clamp(expected.g, 0.0f, 1.0f), 1.5f / 255) << x << "," << y;
            EXPECT_NEAR(drawn.b, std::clamp(expected.b, 0.0f, 1.0f), 1.5f / 255) << x << "," << y;
        }
    }
    // Taken after the last case was drawn, so its copy is already counted; only differences from
    // this number matter.
    const std::uint64_t made = Graphic::LitCompositions();
    Frame(step_);
    EXPECT_EQ(Graphic::LitCompositions(), made) << "nothing changed: the copy is reused";
    image_->material()->SetColor(Shader::kColor3, {0.2f, 0.1f, 0, 0.5f});
    Frame(step_);
    EXPECT_EQ(Graphic::LitCompositions(), made) << "the same value again is no change";
    // Red goes from 0.2 to 0.3, a real change: it costs one composition, however often Frame draws
    // the scene.
    image_->material()->SetColor(Shader::kColor3, {0.3f, 0.1f, 0, 0.5f});
    Frame(step_);
    EXPECT_EQ(Graphic::LitCompositions(), made + 1);
}

std::string RendererName(const ::testing::TestParamInfo<bool>& renderer) {
    return renderer.param ? "Window" : "Offscreen";
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, LitImageTest, ::testing::Values(false, true), RendererName);

}  // namespace
}  // namespace engine
