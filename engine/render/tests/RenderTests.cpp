/*
 * Checks drawing from the sorting of renderers, through cameras, to the pixels of an offscreen
 * target or a texture, and then sliced sprite meshes and image files. The fixture fixes the screen
 * size and the sorting layers, so world positions translate to known pixels. A pixel test sets a
 * target, builds a camera and some unit squares, runs a frame and reads pixels back. The target
 * and the layers are shared state outside the fixture, so TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/WorldLabel.hpp"

namespace engine {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetResolution(200, 100);
        // Listed from back to front: a later name is drawn over an earlier one.
        SortingLayer::SetLayers({"Back", "Default", "Front"});
    }
    void TearDown() override {
        // The test body has ended and its own handle to the target is gone, so RenderSystem must
        // let go of the raw pointer before anything else happens.
        RenderSystem::SetTarget(nullptr);
        Engine::Reset();
        SortingLayer::SetLayers({});
    }
    // A camera showing 4x2 world units on the 200x100 screen: 50 pixels a unit, origin centred.
    Camera* MakeCamera() {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // The size is half the visible height: 1 gives 2 units over 100 pixels, and the 2 to 1
        // screen makes the width 4.
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color::Black());
        return camera;
    }
    SpriteRenderer* Square(const std::string& name, Vector3 at, Color color, const std::string& layer, int order) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetLocalPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::White());
        renderer->SetSize({1, 1});
        renderer->SetColor(color);
        renderer->SetSortingLayerName(layer);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        // The entry holds the item by its drawing interface, so a dynamic_cast crosses over to the
        // Component that knows the object. It would give null for an item that is no component;
        // the tests here draw components.
        for (const DrawEntry& e : RenderSystem::CollectSorted())
            names.push_back(dynamic_cast<Component*>(e.item)->gameObject()->name());
        return names;
    }
};

TEST_F(RenderTest, RenderersDrawByLayerThenOrderAndGroupsSortAsOneBlock) {
    MakeCamera();
    Square("FrontLow", {}, Color::White(), "Front", -5);
    Square("BackHigh", {}, Color::White(), "Back", 100);
    Square("DefaultTwo", {}, Color::White(), "Default", 2);
    Square("DefaultOne", {}, Color::White(), "Default", 1);
    Square("Unknown", {}, Color::White(), "NoSuchLayer", 0);
    // The layer outranks the order: FrontLow comes last in spite of -5, and BackHigh first in
    // spite of 100. An unknown layer name counts as Default, where order 0 puts it ahead of 1 and
    // 2.
    EXPECT_EQ(Order(), (std::vector<std::string>{"BackHigh", "Unknown", "DefaultOne", "DefaultTwo", "FrontLow"}));

    // A group on "Back" pulls its members below everything else, sorted among themselves.
    GameObject* group = GameObject::Create("Group");
    // The order of the group is left at its default, which sorts before BackHigh's 100, so the
    // whole block comes first.
    group->AddComponent<SortingGroup>()->SetSortingLayerName("Back");
    SpriteRenderer* a = Square("GroupedTop", {}, Color::White(), "Front", 9);
    SpriteRenderer* b = Square("GroupedBottom", {}, Color::White(), "Front", 1);
    a->gameObject()->SetParent(group);
    b->gameObject()->SetParent(group);
    const auto order = Order();
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"GroupedBottom", "GroupedTop", "BackHigh"}));
}

TEST_F(RenderTest, TheSoftwareTargetDrawsTheFrameWithoutAWindow) {
    auto target = DrawTarget::CreateOffscreen(200, 100);
    RenderSystem::SetTarget(target.get());
    MakeCamera();
    Square("Red", {-1, 0, 0}, {1, 0, 0, 1}, "Default", 0);
    Square("Blue", {-0.5f, 0, 0}, {0, 0, 1, 1}, "Default", 1);  // overlaps the red one's right half
    Engine::Frame(1.0f / 60);
    // Red covers x 25..75 pixels, blue 50..100; blue is drawn later.
    EXPECT_EQ(target->ReadPixel(30, 50), (Color{1, 0, 0, 1}));
    EXPECT_EQ(target->ReadPixel(60, 50), (Color{0, 0, 1, 1}));
    EXPECT_EQ(target->ReadPixel(150, 50), Color::Black()) << "the camera's background";
    // The square is centred on y = 50 and covers 25 to 75, so row 90 lies outside it.
    EXPECT_EQ(target->ReadPixel(30, 90), Color::Black()) << "a unit square is 50 pixels tall";

    // A renderer's own material tint multiplies what it draws.
    auto* blue = GameObject::Find("Blue")->GetComponent<SpriteRenderer>();
    blue->material()->SetColor(Material::kTint, {1, 1, 1, 0});
    Engine::Frame(1.0f / 60);
    // Pixel 60 lies in both squares. With the blue one at alpha 0 the red beneath shows through,
    // which also proves that the tint did not reach the red square.
    EXPECT_EQ(target->ReadPixel(60, 50), (Color{1, 0, 0, 1})) << "the blue square faded out";
}

TEST_F(RenderTest, ACameraWithATargetTextureFilmsIntoItAndLeavesTheScreenToTheOthers) {
    auto target = DrawTarget::CreateOffscreen(200, 100);
    RenderSystem::SetTarget(target.get());
    Camera* screen = MakeCamera();
    Square("Red", {-1, 0, 0}, {1, 0, 0, 1}, "Default", 0);
    // A second camera far off, filming a green square into a 40 x 20 texture.
    auto* film = GameObject::Create("Film")->AddComponent<Camera>();
    // A hundred units up is far outside the 2 unit high view of the screen camera, so neither
    // camera sees the other's square.
    film->transform()->SetLocalPosition({0, 100, 0});
    film->SetOrthographicSize(1);
    film->SetBackgroundColor(Color{0, 0, 1, 0});
    Square("Green", {1, 100, 0}, {0, 1, 0, 1}, "Default", 0);
    film->Render();  // no texture yet: nothing happens
    auto texture = Texture::Create(40, 20, Color::White());
    film->SetTargetTexture(texture);
    // Leaves the filming camera as the one enabled camera, the case in which it could be mistaken
    // for the main one.
    screen->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a filming camera never stands for the screen";
    screen->SetEnabled(true);
    EXPECT_FLOAT_EQ(film->pixelRect().width, 40);
    EXPECT_FLOAT_EQ(film->aspect(), 2);
    // Read before the frame, so that a rise can only come from the filming.
    const std::uint64_t version = texture->version();
    Engine::Frame(1.0f / 60);
    // The frame filmed the texture too: cleared to the background (alpha 0), the square at
    // x 25..35 of 40 (one unit is 10 texels), and the texture marked changed for the uploads.
    EXPECT_GT(texture->version(), version);
    EXPECT_EQ(texture->GetPixel(5, 10), (Color{0, 0, 1, 0}));
    EXPECT_EQ(texture->GetPixel(30, 10), (Color{0, 1, 0, 1}));
    // The screen is still the first camera's: its background, not the film's.
    EXPECT_EQ(target->ReadPixel(30, 50), (Color{1, 0, 0, 1}));
    EXPECT_EQ(target->ReadPixel(150, 50), Color::Black());

    // On demand, without any screen target, and into a new texture of another size.
    RenderSystem::SetTarget(nullptr);
    auto bigger = Texture::Create(80, 40, Color::White());
    film->SetTargetTexture(bigger);
    film->Render();
    // One unit is now 20 texels and the view is centred on 40, so the square at x = 1 covers 50 to
    // 70.
    EXPECT_EQ(bigger->GetPixel(60, 20), (Color{0, 1, 0, 1}));
    EXPECT_EQ(bigger->GetPixel(10, 20), (Color{0, 0, 1, 0}));
    film->SetTargetTexture(nullptr);
    // Without a texture the camera goes back to the size of the screen.
    EXPECT_FLOAT_EQ(film->pixelRect().width, 200);
}

// A still film leaves its texture, and so every screen frame that shows it, unchanged; what it
// sees moving, its background, or someone writing the texture films it again.
TEST_F(RenderTest, AFilmingCameraRendersItsTextureOnlyWhenThePictureChanges) {
    auto target = DrawTarget::CreateOffscreen(200, 100);
    RenderSystem::SetTarget(target.get());
    MakeCamera();
    auto* film = GameObject::Create("Film")->AddComponent<Camera>();
    film->transform()->SetLocalPosition({0, 100, 0});
    film->SetOrthographicSize(1);
    auto texture = Texture::Create(40, 20, Color::White());
    film->SetTargetTexture(texture);
    SpriteRenderer* green = Square("Green", {1, 100, 0}, {0, 1, 0, 1}, "Default", 0);
    // Films the texture once, so that the first case starts from a picture that is already up to
    // date.
    Engine::Frame(1.0f / 60);
    struct Change {
        const char* what;
        std::function<void()> act;
        bool films;
    };
    // The order matters, as each case builds on the state the last one left. The still cases after
    // a change show that it films the texture once and not on every later frame.
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"nothing again", [] {}, false},
        {"the square moved", [&] { green->transform()->SetLocalPosition({0, 100, 0}); }, true},
        {"still after it", [] {}, false},
        {"another background", [&] { film->SetBackgroundColor(Color{0, 0, 1, 1}); }, true},
        {"the texture written by someone else",
         [&] {
             texture->SetPixel(0, 0, Color::White());
             texture->Apply();
         },
         true},
        {"still at the end", [] {}, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.act();
        // Taken after the change, because writing the texture may raise the version itself; the
        // comparison must see the filming alone.
        const std::uint64_t version = texture->version();
        Engine::Frame(1.0f / 60);
        EXPECT_EQ(texture->version() != version, change.films);
    }
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0, 0, 1, 1})) << "the write was filmed over";
    // The square was moved to the middle of the view, which is texel (20, 10).
    EXPECT_EQ(texture->GetPixel(20, 10), (Color{0, 1, 0, 1}));
}

TEST_F(RenderTest, WorldLabelsAreDrawnFromCachedGlyphs) {
    auto target = DrawTarget::CreateOffscreen(200, 100);
    RenderSystem::SetTarget(target.get());
    MakeCamera();
    auto* label = GameObject::Create("Label")->AddComponent<WorldLabel>();
    label->SetText("8");
    label->SetFontSize(1.5f);
    label->SetColor(Color::White());
    Engine::Frame(1.0f / 60);
    int lit = 0;
    // Counts bright pixels in the 50 columns around the centre. The text is white on black, so the
    // red channel alone tells them apart, and the limit of 0.5 leaves out faint edges.
    for (int y = 0; y < 100; ++y)
        for (int x = 75; x < 125; ++x) lit += target->ReadPixel(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(lit, 100) << "the digit is drawn around the centre";
    EXPECT_EQ(label->textInfo().characterCount, 1);
}

TEST_F(RenderTest, SlicedSpritesKeepTheirCornersAndShrinkThemToFit) {
    const auto sprite = SpriteFactory::RoundedRect(40, 40, 10, Color::White());
    ASSERT_FALSE(sprite->border().IsZero());
    const float border = sprite->border().left;
    Mesh mesh;
    mesh.AddSlicedSprite(*sprite, {0, 0, 200, 100}, Color::White(), 1);
    // A grid of three by three quads, each with four vertices of its own.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4);
    float minCornerWidth = 1e9f;
    for (std::size_t q = 0; q < 9; ++q) {
        // Vertices 0 and 2 of a quad are opposite corners, so their difference in x is its width.
        const float w = mesh.vertices[q * 4 + 2].position.x - mesh.vertices[q * 4].position.x;
        minCornerWidth = std::min(minCornerWidth, w);
    }
    EXPECT_FLOAT_EQ(minCornerWidth, border) << "corners keep their pixel size";

    mesh.Clear();
    // Two corners at full size would need twice this width, so they have to shrink to stay inside
    // the rectangle.
    mesh.AddSlicedSprite(*sprite, {0, 0, border, border}, Color::White(), 1);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_LE(v.position.x, border);
    }
    EXPECT_THROW(SpriteFactory::Circle(0, Color::White()), base::ArgumentException);
}

TEST_F(RenderTest, ImagesLoadFromPngAndBrokenFilesFailCleanly) {
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    const auto path =
        std::filesystem::temp_directory_path() / ("render-test-sprite-" + std::to_string(::getpid()) + ".png");
    auto texture = Texture::Create(3, 2, {0, 1, 0, 1});
    // One odd pixel in a corner reveals a flipped image: upside down it would land at (2, 0),
    // mirrored at (0, 1).
    texture->SetPixel(2, 1, {1, 0, 0, 1});
    ASSERT_TRUE(texture->SavePng(path));
    auto loaded = Texture::Load(path);
    // Must stop the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ((*loaded)->width(), 3);
    EXPECT_EQ((*loaded)->GetPixel(2, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ((*loaded)->GetPixel(0, 0), (Color{0, 1, 0, 1}));

    // Starts like a PNG but has no valid content, so the failure comes from decoding, not from
    // opening the file. The temporary stream is closed at the end of this statement, before the
    // load reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x89PNG garbage";
    auto broken = Texture::Load(path);
    ASSERT_FALSE(broken);
    // The error has to name the file, so that a broken image can be found from the message.
    EXPECT_NE(broken.error().message.find(path.filename().string()), std::string::npos);
    EXPECT_FALSE(Texture::Load("/no/such/file.png"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
