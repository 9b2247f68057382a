/*
 * Checks that a frame is drawn only when something on screen has changed. The fixture runs a small
 * screen on a headless backend that renders off screen and whose Step returns whether it drew.
 * Tests make one change, count the drawn steps and, where the picture matters, compare sampled
 * pixels. Set-up ends on a screen proven still, so the counts belong to the test's own changes.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// A countdown label that ticks each real second, the way the game's timers show time left.
class Countdown : public Component {
public:
    Label* label = nullptr;
    // Counts down in the routine itself, so it must be set before Start runs. The text is built
    // for single digits.
    int left = 0;

protected:
    void Start() override { StartRoutine(Tick()); }

private:
    Routine Tick() {
        // Zero is shown too: starting from 5 gives six texts, one second apart.
        for (; left >= 0; --left) {
            label->SetText("0:0" + std::to_string(left));
            co_await WaitSecondsRealtime(1);
        }
    }
};

// A screen of a background, a button and a label, drawn off screen; each step says whether it drew.
class RedrawTest : public UiTest {
protected:
    // The resolution and off-screen target come before the content, and the first frame is drawn
    // here so that it does not count in any test.
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetResolution(400, 300);
        backend_ = std::make_unique<HeadlessBackend>();
        backend_->EnableOffscreenRendering();
        canvas_ = MakeCanvas();
        ImageBox("Background", canvas_->gameObject(), {0, 0, 400, 300})->SetColor({0.1f, 0.2f, 0.3f, 1});
        button_ = ImageBox("Button", canvas_->gameObject(), {20, 20, 160, 60});
        ColorBlock colors;
        colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};
        colors.fadeDuration = 0.1f;
        button_->gameObject()->AddComponent<Button>()->SetColors(colors);
        label_ = Box("Label", canvas_->gameObject(), {200, 200, 180, 60})->gameObject()->AddComponent<Label>();
        label_->SetText("ready");
        ASSERT_TRUE(backend_->Step()) << "the first frame is drawn";
        ASSERT_EQ(Drawn(10), 0) << "a still screen draws nothing";
    }
    // The backend is released before the base fixture takes down what it was drawing.
    void TearDown() override {
        backend_.reset();
        UiTest::TearDown();
    }

    // How many of the next `frames` steps drew.
    int Drawn(int frames, float delta = 1.0f / 60) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) drawn += backend_->Step(delta) ? 1 : 0;
        return drawn;
    }
    // Samples every seventh pixel in both directions, 58 by 43 points at 400 by 300, using the
    // current screen size.
    std::vector<Color> Pixels() const {
        std::vector<Color> pixels;
        for (int y = 0; y < Screen::height(); y += 7)
            for (int x = 0; x < Screen::width(); x += 7) pixels.push_back(backend_->offscreenTarget()->ReadPixel(x, y));
        return pixels;
    }

    std::unique_ptr<HeadlessBackend> backend_;
    Canvas* canvas_ = nullptr;
    Image* button_ = nullptr;
    Label* label_ = nullptr;
};

TEST_F(RedrawTest, ARunningTweenDrawsEachOfItsFramesAndNothingAfter) {
    DOAnchorPosX(label_->rectTransform(), 100, 0.5f);
    // Half a second is 30 steps at 60 a second; one step of slack is allowed at the ends.
    const int during = Drawn(30);
    EXPECT_GE(during, 29) << "every step of the move is drawn";
    EXPECT_EQ(Drawn(30), 0) << "the finished tween leaves a still screen";
}

TEST_F(RedrawTest, APointerDrawsOnlyWhatItChanges) {
    InputFeed::PointerMove({300, 50});
    EXPECT_EQ(Drawn(10), 0) << "a pointer over the background changes nothing";
    // The button spans 20 to 180 across and 20 to 80 up, so this point is inside it and the
    // previous one outside.
    InputFeed::PointerMove({100, 50});
    const int fading = Drawn(10);
    // A fade of 0.1 s lasts about 6 steps, and the bounds leave room for its first and last.
    EXPECT_GE(fading, 5) << "the button's highlight fades in over its 0.1 s";
    EXPECT_LE(fading, 8) << "and is still once there";
    InputFeed::PointerMove({110, 55});
    EXPECT_EQ(Drawn(10), 0) << "moving within the highlighted button changes nothing";
    InputFeed::PointerMove({300, 50});
    EXPECT_GE(Drawn(10), 5) << "leaving fades it back";
}

TEST_F(RedrawTest, ATimerTextDrawsOncePerSecond) {
    auto* countdown = label_->gameObject()->AddComponent<Countdown>();
    // The fields can be filled in after AddComponent because Start runs only with the next step.
    countdown->label = label_;
    countdown->left = 5;
    EXPECT_EQ(Drawn(1), 1) << "the timer's first text";
    // 180 steps make three seconds, in which the text changes to 4, 3 and 2.
    EXPECT_EQ(Drawn(180), 3) << "one frame a second, as the text changes";
}

TEST_F(RedrawTest, WhatTheTargetShowsIsKeptOrDrawnAgainWhenItIsLost) {
    const std::vector<Color> still = Pixels();
    // Draws the whole screen regardless of changes, as the reference for the picture that was left
    // standing.
    RenderSystem::DrawFrame();
    EXPECT_EQ(Pixels(), still) << "the frames not drawn left the same picture a full draw gives";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    auto texture = Texture::Create(4, 4);
    const std::vector<Case> cases = {
        {"a texture's pixels changed", [&] { texture->MarkChanged(); }},
        {"the target was cleared", [&] { backend_->offscreenTarget()->Clear(Color::Black()); }},
        {"the screen was resized", [&] { Screen::SetResolution(300, 400); }},
        {"a redraw was asked for", [] { RenderSystem::RequestRedraw(); }},
        {"the clear colour changed", [] { RenderSystem::SetClearColor(Color::Rgba(1, 2, 3)); }},
    };
    // The texture has to be on screen for a change in its pixels to matter. The step after this
    // uses up the redraw the new sprite causes.
    button_->SetSprite(Sprite::Create(texture, 100));
    ASSERT_TRUE(backend_->Step());
    for (const Case& c : cases) {
        // Three still steps show that the previous case's redraw is finished, so the next drawn
        // frame can only come from this change.
        ASSERT_EQ(Drawn(3), 0) << c.what;
        c.change();
        EXPECT_TRUE(backend_->Step()) << c.what;
    }
    // The clear colour is set on RenderSystem, not on the fixture, so it is set again here for the
    // tests that follow.
    RenderSystem::SetClearColor(Color::Rgba(24, 26, 33));
}

}  // namespace
}  // namespace engine::uitest
