/*
 * Runs one check of the result page over a table of screen sizes, themes and scores, and saves a
 * picture for the cases that name a file. Each case starts the fixture anew and sets resolution,
 * theme and rate-us answer before MakeRoot, so the page is built under them. Three seconds of
 * frames pass before anything is measured.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "game/tests/WinScreenFixture.hpp"

namespace gametest {
namespace {

// The three results as the player sees them on a phone and a tablet in both themes; on the small
// phone nothing may overlap or be cut.
TEST_F(WinScreenTest, WritesPicturesOfTheResultsAndNothingOverlapsOrIsCut) {
    struct Case {
        int width, height;
        bool tablet;
        int theme;
        int user, opponent;
        const char* file;  // none: checked only
    };
    // The last row has three digits on both sides, to try wider scores on the small phone.
    const Case cases[] = {
        {1080, 1920, false, 0, 12, 7, "result-win-1080x1920-light.png"},
        {1080, 1920, false, 1, 12, 7, "result-win-1080x1920-dark.png"},
        {1080, 1920, false, 0, 5, 9, "result-lose-1080x1920-light.png"},
        {1080, 1920, false, 0, 7, 7, "result-tie-1080x1920-light.png"},
        {1536, 2048, true, 0, 12, 7, "result-win-1536x2048-light.png"},
        {1536, 2048, true, 1, 5, 9, "result-lose-1536x2048-dark.png"},
        {1536, 2048, true, 0, 7, 7, "result-tie-1536x2048-light.png"},
        {2048, 1536, true, 0, 12, 7, "result-win-2048x1536-light.png"},
        {720, 1280, false, 0, 12, 7, nullptr},
        {720, 1280, false, 0, 5, 9, nullptr},
        {720, 1280, false, 1, 107, 107, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.user) + ":" +
                     std::to_string(c.opponent));
        // Ends the start gtest made, or that of the previous case. The last SetUp is matched by
        // gtest's own TearDown.
        TearDown();
        SetUp();
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        rateUs->due = true;
        engine::HeadlessBackend backend;
        MakeRoot(c.tablet);
        ASSERT_NE(Open(c.user, c.opponent), nullptr);
        // The burst has fallen away and the rays have turned a little.
        Advance(3.0f);
        engine::GameObject* view = View()->gameObject();
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        // Comparing with an empty list makes a failure print the problems found.
        EXPECT_EQ(ScreenProblems(View()->_scrollView->content()->gameObject(), screen), std::vector<std::string>{});
        EXPECT_EQ(ScreenProblems(View()->_buttonsPanelRectTransform->gameObject(), screen), std::vector<std::string>{});
        EXPECT_EQ(TextThatDoesNotFit(view), std::vector<std::string>{});
        // The scores card stays clear of the buttons, which stay on the screen.
        const engine::Rect card = ScreenRectOf(View()->_scoresPanelCanvasGroup->gameObject());
        const engine::Rect primary = ScreenRectOf(View()->_button1->gameObject());
        const engine::Rect secondary = ScreenRectOf(View()->_button3->gameObject());
        // Heights grow upwards, so y is the lower edge and yMax the upper. A card starting at 700
        // is clear of a button reaching up to 500.
        EXPECT_GT(card.y, primary.yMax()) << "the card runs into the buttons";
        EXPECT_GT(primary.y, secondary.yMax());
        // Half a pixel of slack here and below allows for rounding in the layout.
        EXPECT_GE(secondary.y, -0.5f);
        EXPECT_LE(card.yMax(), screen.yMax() + 0.5f);
        // Cases without a file end here, after all checks but before anything is rendered.
        if (!c.file) continue;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
