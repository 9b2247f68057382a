/*
 * Renders UI scenes through the headless backend and checks single pixels of the result. Each test
 * builds canvases with the fixture's helpers, steps the backend so that layout and drawing run,
 * and then reads colours back from the offscreen target. Pixel coordinates match the boxes' own,
 * with y growing upward, so an expected colour follows from the numbers given to a box. Screen,
 * time scale and clear colour are static settings, so tests set what they depend on.
 */
#include <unistd.h>
#include <filesystem>
#include <limits>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Time.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/HoleOverlay.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// Compares colour only and ignores alpha. The default tolerance is about 5 steps of an 8-bit
// channel, which leaves room for rounding in blending.
bool Close(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Moves every vertex right by a fixed amount and paints them green.
class ShiftGreen : public UIBehaviour, public IMeshModifier {
public:
    void ModifyMesh(Mesh& mesh) override {
        for (Vertex& v : mesh.vertices) {
            v.position.x += 50;
            v.color = {0, 1, 0, 1};
        }
    }
};

// Gives each test a 400 by 300 screen cleared to black, so an uncovered pixel reads as black and
// blended values are easy to work out.
class DrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetResolution(400, 300);
        backend_ = std::make_unique<HeadlessBackend>();
        // Pixel reads from the target this call provides.
        backend_->EnableOffscreenRendering();
        RenderSystem::SetClearColor(Color::Black());
    }
    void TearDown() override {
        // The backend goes before the base fixture is torn down, and the static clear colour is
        // set back because it would outlast this test.
        backend_.reset();
        RenderSystem::SetClearColor(Color::Rgba(24, 26, 33));
        UiTest::TearDown();
    }
    Color Pixel(int x, int y) const { return backend_->offscreenTarget()->ReadPixel(x, y); }
    std::unique_ptr<HeadlessBackend> backend_;
};

TEST_F(DrawTest, CanvasesDrawInOrderWithGroupAlphaClippingAndModifiers) {
    Canvas* canvas = MakeCanvas();
    ImageBox("Red", canvas->gameObject(), {0, 0, 100, 100})->SetColor({1, 0, 0, 1});
    Image* faded = ImageBox("Faded", canvas->gameObject(), {100, 0, 100, 100});
    // White at alpha 0.5 over black gives 0.5 in each channel.
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* clip = Box("Clip", canvas->gameObject(), {200, 0, 50, 100});
    clip->gameObject()->AddComponent<RectMask>();
    // Reaches from x = 200 to 350, while its parent's mask ends at 250. The pixel at 270 is
    // therefore inside this image but must stay black.
    ImageBox("Wide", clip->gameObject(), {0, 0, 150, 100})->SetColor({0, 0, 1, 1});
    Image* shifted = ImageBox("Shifted", canvas->gameObject(), {0, 150, 50, 50});
    // The box covers x from 0 to 50 and the modifier moves its vertices to 50 to 100, so the pixel
    // at 75 turns green and the one at 25 is left empty.
    shifted->gameObject()->AddComponent<ShiftGreen>();
    Image* tinted = ImageBox("Tinted", canvas->gameObject(), {300, 150, 50, 50});
    auto material = std::make_shared<Material>("Dim");
    // Multiplied with the image's white, this gives mid grey without touching the image's own
    // colour.
    material->SetColor(Material::kTint, {0.5f, 0.5f, 0.5f, 1});
    tinted->SetMaterial(material);
    // Its small box lies wholly over the red one, so the yellow pixel at (55, 55) proves the
    // canvas order.
    Canvas* top = MakeCanvas("Top", 1);
    ImageBox("Over", top->gameObject(), {50, 50, 10, 10})->SetColor({1, 1, 0, 1});
    backend_->Step();

    EXPECT_TRUE(Close(Pixel(20, 20), {1, 0, 0, 1}));
    EXPECT_TRUE(Close(Pixel(150, 20), {0.5f, 0.5f, 0.5f, 1})) << "white at half alpha over black";
    EXPECT_TRUE(Close(Pixel(220, 20), {0, 0, 1, 1}));
    EXPECT_TRUE(Close(Pixel(270, 20), {0, 0, 0, 1})) << "clipped by the mask";
    EXPECT_TRUE(Close(Pixel(75, 175), {0, 1, 0, 1})) << "the modifier moved and recoloured the geometry";
    EXPECT_TRUE(Close(Pixel(25, 175), {0, 0, 0, 1}));
    EXPECT_TRUE(Close(Pixel(325, 175), {0.5f, 0.5f, 0.5f, 1})) << "the material's tint";
    EXPECT_TRUE(Close(Pixel(55, 55), {1, 1, 0, 1})) << "the higher-order canvas is on top";

    // A cross-fade steps on the frame clock; scaled time stands still at time scale 0.
    faded->GetComponent<CanvasGroup>()->SetAlpha(1);
    Time::SetTimeScale(0);
    // The last argument chooses unscaled time. With false the fade gets no time at scale 0, and
    // the image must still be fully white after 10 frames.
    faded->CrossFadeAlpha(0, 0.5f, false);
    backend_->Run(10);
    EXPECT_TRUE(Close(Pixel(150, 20), {1, 1, 1, 1}));
    faded->CrossFadeAlpha(0, 0.5f, true);
    backend_->Run(15);
    // 15 frames are half of the 0.5 second fade, so one frame changes alpha by about 1/30, or
    // 0.033. The wider tolerance allows for being one frame off, which the default 0.02 would not.
    EXPECT_TRUE(Close(Pixel(150, 20), {0.5f, 0.5f, 0.5f, 1}, 0.04f)) << "half way through an unscaled fade";
    // 35 frames in total, past the end of the fade, so the alpha must have settled at 0.
    backend_->Run(20);
    EXPECT_TRUE(Close(Pixel(150, 20), {0, 0, 0, 1}));
    // The time scale is static and would otherwise stay at 0 for later tests.
    Time::SetTimeScale(1);
}

TEST_F(DrawTest, FilledImagesCoverTheirFraction) {
    Canvas* canvas = MakeCanvas();
    Image* bar = ImageBox("Bar", canvas->gameObject(), {0, 0, 200, 50});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillOrigin(Image::kOriginRight);
    // A quarter of 200 is 50, filled from the right: x from 150 to 200 is lit, so 190 is white and
    // 140 black.
    bar->SetFillAmount(0.25f);
    Image* pie = ImageBox("Pie", canvas->gameObject(), {200, 100, 100, 100});
    pie->SetType(Image::Type::Filled);
    pie->SetFillOrigin(Image::kRadialTop);
    // The pie's centre is (250, 150). Of the three sampled points, just (280, 180) is both right
    // of it and above it; the other two lie in the top-left and bottom-right quarters.
    pie->SetFillAmount(0.25f);  // clockwise from the top: the top-right quarter
    backend_->Step();
    EXPECT_TRUE(Close(Pixel(190, 25), {1, 1, 1, 1}));
    EXPECT_TRUE(Close(Pixel(140, 25), {0, 0, 0, 1}));
    EXPECT_TRUE(Close(Pixel(280, 180), {1, 1, 1, 1}));
    EXPECT_TRUE(Close(Pixel(220, 180), {0, 0, 0, 1}));
    EXPECT_TRUE(Close(Pixel(280, 120), {0, 0, 0, 1}));
}

// A ring drawn in any of its ways reaches as far on each side of its centre, across and down.
TEST_F(DrawTest, RingsReachEquallyFarOnEverySideOfTheirCentre) {
    struct Case {
        const char* name;
        int spritePixels;
        float side;
        Image::Type type;
    };
    const Case cases[] = {
        {"native size", 100, 100, Image::Type::Simple},
        {"drawn smaller", 160, 100, Image::Type::Simple},
        {"drawn larger", 60, 100, Image::Type::Simple},
        {"odd sizes", 77, 93, Image::Type::Simple},
        {"filled, native size", 100, 100, Image::Type::Filled},
        {"filled, drawn smaller", 160, 100, Image::Type::Filled},
        {"filled, odd sizes", 77, 93, Image::Type::Filled},
        {"filled, drawn larger", 60, 100, Image::Type::Filled},
        {"large, drawn larger", 256, 280, Image::Type::Simple},
        {"large, filled, drawn larger", 256, 280, Image::Type::Filled},
        {"large, drawn a little larger", 256, 300, Image::Type::Simple},
        {"large, filled, drawn a little larger", 256, 300, Image::Type::Filled},
    };
    // The largest ring ends at x = 400 and y = 360, and the scan goes 4 pixels further, so the
    // fixture's default screen would be too small.
    Screen::SetResolution(500, 420);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas();
        const Rect at{100, 60, c.side, c.side};
        Image* ring = ImageBox("Ring", canvas->gameObject(), at);
        // The ring's thickness grows with the sprite, an eighth of its pixel size, so the cases
        // differ in scaling and not in proportions.
        ring->SetSprite(SpriteFactory::Ring(c.spritePixels, static_cast<float>(c.spritePixels) / 8, Color::White()));
        ring->SetType(c.type);
        ring->SetFillAmount(1);
        backend_->Step();
        auto lit = [&](int x, int y) { return Pixel(x, y).r > 0.5f; };
        // On every row and column through the ring's middle half, its outer edge lies as far from
        // the box's centre on one side as on the other: a shifted or clipped ring fails near its
        // edges, where the rows run flat.
        const float middleX = at.x + c.side / 2, middleY = at.y + c.side / 2;
        // The scan starts 4 pixels outside the box on each side, so a ring that spills over its
        // box is measured as well. For side 100 it runs from 96 to 204.
        const int from = static_cast<int>(at.x) - 4, to = static_cast<int>(at.xMax()) + 4;
        float widest = 0, tallest = 0;
        // For side 100 this is rows and columns 25 to 74 of the box. Closer to the box's edges a
        // row may miss the round outline altogether.
        for (int k = static_cast<int>(c.side / 4); k < static_cast<int>(c.side * 3 / 4); ++k) {
            const int y = static_cast<int>(at.y) + k, x = static_cast<int>(at.x) + k;
            int left = -1, right = -1, bottom = -1, top = -1;
            for (int i = from; i <= to; ++i) {
                if (lit(i, y)) {
                    if (left < 0) left = i;
                    right = i;
                }
                // The same scan step moved to the vertical axis: it starts 4 pixels below the box
                // when i starts 4 pixels left of it.
                const int j = i - from + static_cast<int>(at.y) - 4;
                if (lit(x, j)) {
                    if (bottom < 0) bottom = j;
                    top = j;
                }
            }
            // A row with no lit pixel would leave -1 in both ends and make the distances below
            // meaningless, so the test stops here.
            ASSERT_GE(left, 0) << "row " << y;
            ASSERT_GE(bottom, 0) << "column " << x;
            // Measured to pixel edges.
            const float toLeft = middleX - static_cast<float>(left), toRight = static_cast<float>(right + 1) - middleX;
            const float toBottom = middleY - static_cast<float>(bottom), toTop = static_cast<float>(top + 1) - middleY;
            // One pixel of difference is allowed for rounding, plus a little for float error.
            EXPECT_NEAR(toLeft, toRight, 1.01f) << "row " << y;
            EXPECT_NEAR(toBottom, toTop, 1.01f) << "column " << x;
            widest = std::max(widest, toLeft + toRight);
            tallest = std::max(tallest, toBottom + toTop);
        }
        EXPECT_NEAR(widest, tallest, 1.01f);
        // Symmetry alone would accept a ring that is evenly too small; this allows one pixel of
        // loss or excess at each end.
        EXPECT_NEAR(widest, c.side, 2.01f) << "the ring fills its box";
        // Without this the ring would still be drawn along with the next case's and blur its
        // measurements. The step lets a frame pass without it.
        DestroyImmediate(canvas->gameObject());
        backend_->Step();
    }
}

TEST_F(DrawTest, TheDemonstrationSceneDrawsOffScreenAndItsButtonsWork) {
    Screen::SetResolution(540, 960);
    DemoScene::Build();
    // The process id keeps test processes running at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("ui-demo-test-" + std::to_string(::getpid()) + ".png");
    // The frame is requested ahead of time, and Run(2) below is what reaches it.
    backend_->RequestScreenshot(path, Time::frameCount() + 2);
    backend_->Run(2);
    // Two separate questions: whether the screenshot was attempted at all, and whether it
    // succeeded.
    ASSERT_TRUE(backend_->screenshotResult().has_value());
    ASSERT_TRUE(*backend_->screenshotResult()) << backend_->screenshotResult()->error().message;
    auto shot = Texture::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ((*shot)->width(), 540);
    EXPECT_EQ((*shot)->height(), 960);

    GameObject* play = UiTestDriver::Find("Canvas/Panel/Buttons/Play");
    ASSERT_NE(play, nullptr);
    const auto centre = UiTestDriver::ScreenPointOf(play);
    ASSERT_TRUE(centre.has_value());
    // The image's rows run from the top while screen y runs from the bottom, so y is flipped with
    // 959, the last row of 960. Sampling 60 pixels left of the centre keeps away from anything
    // drawn in the middle of the button.
    const Color drawn = (*shot)->GetPixel(static_cast<int>(centre->x) - 60, 959 - static_cast<int>(centre->y));
    EXPECT_TRUE(Close(drawn, Color::Rgba(78, 131, 246), 0.05f)) << "the Play button's fill is where its rectangle is";

    int clicks = 0;
    play->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(driver.Click("Canvas/Panel/Buttons/Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(driver.Click("Hard"));
    EXPECT_TRUE(UiTestDriver::Find("Hard")->GetComponent<Toggle>()->isOn());
    // Turning one toggle on has to turn the other off, although just one was clicked.
    EXPECT_FALSE(UiTestDriver::Find("Normal")->GetComponent<Toggle>()->isOn());
    std::filesystem::remove(path);
    // The message is evaluated only if the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The overlay darkens its rectangle at the general opacity and lets each slot's hole through by the
// slot's strength; the mask is worked out again only when the uploaded data change.
TEST_F(DrawTest, TheHoleOverlayCutsSoftHolesFromItsDataTexture) {
    Canvas* canvas = MakeCanvas();
    ImageBox("White", canvas->gameObject(), {0, 0, 400, 300})->SetColor(Color::White());
    auto* overlay = Box("Overlay", canvas->gameObject(), {0, 0, 400, 300})->gameObject()->AddComponent<HoleOverlay>();
    overlay->SetColor(Color::Black());
    auto material = std::make_shared<Material>("Blackout");
    auto data = FloatTexture::Create(64, 2);
    data->SetFilterMode(FilterMode::Point);
    material->SetTexture(HoleOverlay::kDataTexture, data);
    material->SetFloat(HoleOverlay::kGeneralOpacity, 1);
    overlay->SetMaterial(material);

    // A rounded rectangle at full strength, a circle at half strength, a third slot left unused.
    data->SetPixel(0, 0, {100, 150, 120, 80});
    // Row 1 holds the corner radius first, the shape third (0 for a rectangle, 1 for a circle) and
    // the strength last.
    data->SetPixel(0, 1, {20, 1, 0, 1});
    data->SetPixel(1, 0, {300, 150, 60, 100});
    data->SetPixel(1, 1, {0, 1, 1, 0.5f});
    data->SetPixel(2, 0, {200, 50, 50, 50});
    data->SetPixel(2, 1, {0, 1, 0, 1});
    data->Apply();
    // The third slot is fully filled in, so only this count keeps it from being drawn.
    material->SetInt(HoleOverlay::kShapeCount, 2);
    backend_->Step();

    EXPECT_TRUE(Close(Pixel(100, 150), Color::White())) << "inside the rectangle";
    // With radius 20 the nearest corner's arc is centred on (60, 130). This pixel is about 24 away
    // and outside it; the next one is about 14 from the arc centre (140, 170) and inside.
    EXPECT_TRUE(Close(Pixel(43, 113), Color::Black())) << "the rounded corner stays dark";
    EXPECT_TRUE(Close(Pixel(150, 180), Color::White())) << "inside the corner's rounding";
    EXPECT_TRUE(Close(Pixel(300, 150), {0.5f, 0.5f, 0.5f, 1})) << "the circle at half strength";
    // The pixel is 45 above the centre: within the slot's height of 100, but beyond the radius of
    // 30 taken from its width of 60.
    EXPECT_TRUE(Close(Pixel(300, 195), Color::Black())) << "a circle fits the smaller side (radius 30)";
    EXPECT_TRUE(Close(Pixel(200, 50), Color::Black())) << "slots past the shape count are not drawn";
    EXPECT_EQ(overlay->maskBuilds(), 1u);

    // Fading the whole overlay or staging texels without an upload keeps the mask.
    material->SetFloat(HoleOverlay::kGeneralOpacity, 0.5f);
    // Changes the strength to 0 in the staged data only. Until Apply the rectangle must stay fully
    // cut out, which the white pixel below confirms.
    data->SetPixel(0, 1, {20, 1, 0, 0});
    backend_->Step();
    EXPECT_EQ(overlay->maskBuilds(), 1u);
    EXPECT_TRUE(Close(Pixel(10, 10), {0.5f, 0.5f, 0.5f, 1})) << "half the darkening";
    EXPECT_TRUE(Close(Pixel(100, 150), Color::White()));

    data->Apply();
    backend_->Step();
    EXPECT_EQ(overlay->maskBuilds(), 2u);
    // With the hole gone, the pixel is darkened by the general opacity of 0.5 like the rest.
    EXPECT_TRUE(Close(Pixel(100, 150), {0.5f, 0.5f, 0.5f, 1})) << "the rectangle's strength went to 0";

    material->SetFloat(HoleOverlay::kGeneralOpacity, 0);
    backend_->Step();
    EXPECT_TRUE(Close(Pixel(10, 10), Color::White())) << "no overlay at opacity 0";
}

// Hostile slot values (huge, negative, not a number, a count past the texture) draw no hole and
// never reach outside the mask.
TEST_F(DrawTest, TheHoleOverlayIgnoresSlotsThatMakeNoHole) {
    Canvas* canvas = MakeCanvas();
    auto* overlay = Box("Overlay", canvas->gameObject(), {0, 0, 400, 300})->gameObject()->AddComponent<HoleOverlay>();
    // White over the black clear colour with no image behind it, so a hole cut by mistake would
    // show as black.
    overlay->SetColor(Color::White());
    auto material = std::make_shared<Material>("Blackout");
    auto data = FloatTexture::Create(4, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    data->SetPixel(0, 0, {nan, 10, 50, 50});
    data->SetPixel(0, 1, {0, 1, 0, 1});
    data->SetPixel(1, 0, {1e30f, -1e30f, 1e30f, 1e30f});
    data->SetPixel(1, 1, {inf, nan, 7, 1});
    // A negative width on an otherwise valid slot. Its centre (100, 100) is one of the pixels
    // checked below.
    data->SetPixel(2, 0, {100, 100, -20, 40});
    data->SetPixel(2, 1, {0, 1, 0, 1});
    data->SetPixel(3, 0, {350, 250, 20, 20});
    // Valid place and size but a strength that is not a number, checked at its centre (350, 250).
    data->SetPixel(3, 1, {0, 1, 0, nan});
    data->Apply();
    material->SetTexture(HoleOverlay::kDataTexture, data);
    material->SetFloat(HoleOverlay::kGeneralOpacity, 1);
    // Far more slots than the 4 texels the texture is wide.
    material->SetInt(HoleOverlay::kShapeCount, 1000);
    overlay->SetMaterial(material);
    backend_->Step();
    EXPECT_TRUE(Close(Pixel(100, 100), Color::White()));
    EXPECT_TRUE(Close(Pixel(350, 250), Color::White()));
}

}  // namespace
}  // namespace engine::uitest
