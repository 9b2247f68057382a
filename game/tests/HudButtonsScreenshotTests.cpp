/*
 * Draws the hint and swap buttons off screen, saves one picture per theme and compares sampled
 * pixels with the theme's own colours. Place and Counter force a look by setting alphas directly,
 * so no match or button behaviour is needed. Each theme gets a freshly reset engine, and the order
 * matters: theme and templates first, then the canvas and buttons, then the drawn frame, and only
 * then the pixel reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/GameWindow/Components/HudTemplates.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace gametest {
namespace {

using game::GameUiKit;

// The hint and swap buttons in each of their looks, drawn off screen in both themes:
// build/game/hud-buttons-<theme>.png.
class HudButtonsLooks : public KitTest {
protected:
    // One button at `x` of a row, in the look the behaviour fades to.
    engine::GameObject* Place(const char* name, float x, float y, bool enabled) {
        engine::GameObject* button = engine::Resources::Instantiate(name, canvas);
        GameUiKit::Rect(button)->SetAnchoredPosition({x, y});
        // Both looks are present in the object and take opposite alphas, so exactly one shows: an
        // enabled button has Active at 1 and Inactive at 0.
        button->FindChild("Active")->GetComponent<engine::CanvasGroup>()->SetAlpha(enabled ? 1.0f : 0.0f);
        button->FindChild("Inactive")->GetComponent<engine::CanvasGroup>()->SetAlpha(enabled ? 0.0f : 1.0f);
        return button;
    }
    static void Counter(engine::GameObject* hint, const std::string& count, bool adMark, bool hintActive) {
        hint->FindChild("Counter")->SetActive(true);
        hint->FindChild("Counter/CounterText")->GetComponent<engine::Label>()->SetText(count);
        hint->FindChild("Counter/AdText")->GetComponent<engine::Label>()->SetEnabled(adMark);
        // The counter and the stroke exclude each other: with a hint on, the three counter parts
        // go to 0 and the stroke to 1. The Counter object itself stays active, so its rectangle
        // can still be sampled.
        const float counterAlpha = hintActive ? 0.0f : 1.0f;
        for (const char* part : {"Counter/CounterBack", "Counter/CounterText", "Counter/AdText"})
            hint->FindChild(part)->GetComponent<engine::CanvasGroup>()->SetAlpha(counterAlpha);
        hint->FindChild("Stroke")->GetComponent<engine::CanvasGroup>()->SetAlpha(hintActive ? 1.0f : 0.0f);
    }
    // Sums the differences of red, green and blue and ignores alpha. Channels off by 0.05, 0 and
    // 0.04 give 0.09, which just passes a limit of 0.1.
    static float Distance(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(HudButtonsLooks, EachLookDrawsInItsThemeColours) {
    for (int theme : {0, 1}) {
        const std::string name = std::string("hud-buttons-") + (theme == 0 ? "light" : "dark") + ".png";
        SCOPED_TRACE(name);
        // Clears what the previous theme's pass built; canvas is assigned anew below, and the
        // backend lives for one pass only.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(1080, 1920);
        themeManager->SetTheme(theme);
        game::HudTemplates::Register();
        engine::HeadlessBackend backend;
        canvas = MakeCanvas();
        auto* page = GameUiKit::Child("Page", canvas);
        GameUiKit::Stretch(page);
        GameUiKit::Themed(page->AddComponent<engine::Image>(), "Background2");

        // Top row, the hint: a count, the ad mark, on, and off.
        auto* counted = Place(game::HudTemplates::HintButton, -360, 200, true);
        Counter(counted, "2", false, false);
        auto* paidByAd = Place(game::HudTemplates::HintButton, -120, 200, true);
        Counter(paidByAd, "", true, false);
        auto* active = Place(game::HudTemplates::HintButton, 120, 200, true);
        Counter(active, "1", false, true);
        auto* off = Place(game::HudTemplates::HintButton, 360, 200, false);
        Counter(off, "2", false, false);
        // Bottom row, the swap: on and off.
        auto* swapOn = Place(game::HudTemplates::SwapButton, -120, -200, true);
        auto* swapOff = Place(game::HudTemplates::SwapButton, 120, -200, false);
        Step(3);

        // Has to come before the step, so that the frame is drawn into the target that the pixel
        // reads use.
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(name);
        // An old picture is removed first, so a file found after a failed save cannot be mistaken
        // for this run's.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;

        // Looked up after SetTheme, so the expected colours follow the theme of this pass.
        engine::Color ink, inkOff, badge, face;
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("ZellBlue"), ink));
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("button_disabled_text"), inkOff));
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("ZellRed"), badge));
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("button_tonal_background"), face));
        // Offsets are in screen pixels from the middle of the object's rectangle. For a rectangle
        // at x 100 and 40 wide, dx of -20 reads column 100.
        const auto pixel = [&](const engine::GameObject* object, float dx, float dy) {
            const engine::Rect r = ScreenRectOf(object);
            return backend.offscreenTarget()->ReadPixel(static_cast<int>(r.x + r.width / 2 + dx),
                                                        static_cast<int>(r.y + r.height / 2 + dy));
        };
        // The bulb's glass sits a little above the middle, in the look's ink.
        EXPECT_LT(Distance(pixel(counted, 0, 14), ink), 0.1f);
        EXPECT_LT(Distance(pixel(off, 0, 14), inkOff), 0.1f);
        // Away from the icon, down and to the left, the button's plain face should show.
        EXPECT_LT(Distance(pixel(counted, -60, -60), face), 0.1f);
        // The counter's back at the top-right corner, gone while a hint is on.
        EXPECT_LT(Distance(pixel(counted->FindChild("Counter"), -20, 0), badge), 0.1f);
        // The limit is 0.3 rather than 0.1, so the badge colour has to be clearly absent, not
        // merely a little off.
        EXPECT_GT(Distance(pixel(active->FindChild("Counter"), -20, 0), badge), 0.3f);
        // The arrows are drawn: some pixel across the middle takes the ink.
        int inked = 0, inkedOff = 0;
        // Takes 121 samples, one per pixel from -60 to 60. Asking for more than 10 hits avoids
        // tying the test to the exact place of the arrows, while a stray pixel or two is not
        // enough to pass.
        for (float dx = -60; dx <= 60; dx += 1) {
            inked += Distance(pixel(swapOn, dx, 0), ink) < 0.15f ? 1 : 0;
            inkedOff += Distance(pixel(swapOff, dx, 0), inkOff) < 0.15f ? 1 : 0;
        }
        EXPECT_GT(inked, 10);
        EXPECT_GT(inkedOff, 10);
    }
}

}  // namespace
}  // namespace gametest
