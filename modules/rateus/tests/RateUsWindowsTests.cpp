/*
 * Drives the two rate prompt windows, the plain one (mode 1) and the star one (mode 2), through a
 * headless UI and checks what a player's tap or a screen change leads to. OpenPrompt builds a
 * controller from a small JSON configuration, makes the prompt due and shows it; the tests then
 * click by button name, step frames and read back the top window, the stored record, the native
 * calls and the analytics. The record on disk, the native call log, the desk and the analytics
 * outlive a loop pass, so table tests clear what they compare before opening the next window.
 * LayoutButtons and the theme colour table are tested without opening a window.
 */
#include <filesystem>

#include "modules/rateus/Themes/RateUsTheme.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rateus/UI/RateUsWindow.hpp"
#include "modules/rateus/tests/RateUsUiTestSupport.hpp"

namespace rateus::testing {
namespace {

using Placement = RateUsAnalytics::Placement;
using NoButtonMode = RateUsConfig::RateUsNoButtonMode;

// Adds to the shared fixture a way to open either window and typed access to its view. The frame
// step is fixed at 1/60 s, so step counts below are times: Step(30) is half a second and Step(40)
// two thirds of one.
class Windows : public RateUsUiFixture {
protected:
    // Opens the rate window (mode 1) or the star window (mode 2) through a due prompt.
    void OpenPrompt(int mode, NoButtonMode noButton = NoButtonMode::Default, std::int32_t sortingOrder = 10) {
        // Only the two settings the tests vary are changed here; the window itself is picked by
        // rate_us_custom_ui in the JSON. With mode 2 the text is
        // {"rate_us_impression":"1","rate_us_custom_ui":2}.
        RateUsConfig defaults;
        defaults.CustomSortingOrder = sortingOrder;
        defaults.NoButtonMode = noButton;
        Controller(("{\"rate_us_impression\":\"1\",\"rate_us_custom_ui\":" + std::to_string(mode) + "}").c_str(),
                   defaults);
        // The win has to be counted before the dialog is asked for: the JSON sets the impression
        // to "1", and ShowRateDialog must return true.
        Win();
        // A failed ASSERT returns from the method it stands in, which is why OpenPrompt returns
        // void. It does not end the calling test.
        ASSERT_TRUE(controller->ShowRateDialog(Placement::liveops));
        driver.Step(2);
        // Events sent while opening are dropped, so that later checks see only what the tap itself
        // sent.
        analytics->events.clear();
    }
    RateUsFilteredWindowView* Filtered() { return manager->GetView<RateUsFilteredWindowView>(); }
    RateUsWindowView* Rate() { return manager->GetView<RateUsWindowView>(); }

    engine::UiTestDriver driver{1.0f / 60.0f};
};

// The key must neither close the window nor count as a "no" or a "close": after ten frames the
// same id is on top and no event has gone out.
TEST_F(Windows, TheBackKeyLeavesEitherWindowOpen) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove_all(RecordFolder());
        MakeScreen(1080, 1920, false);
        OpenPrompt(mode);
        const std::string id = TopId();
        ASSERT_EQ(id, mode == 1 ? "rate_us" : "rate_us_filtered");
        driver.Back();
        driver.Step(10);
        EXPECT_EQ(TopId(), id);
        EXPECT_TRUE(analytics->events.empty());
    }
}

// Both buttons close the window and send exactly one action event, but only "yes" marks the player
// as having rated and opens the store.
TEST_F(Windows, TheRateWindowsButtons) {
    struct Case {
        const char* button;
        const char* action;
        bool rated;
        std::size_t storeCalls;
    };
    const Case cases[] = {{"YesButton", "yes", true, 1}, {"NoButton", "no", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The "yes" case stores IsAlreadyRated, so without a fresh folder the "no" case would
        // start from a rated player.
        std::filesystem::remove_all(RecordFolder());
        // Clears the native call log, so that the store call of the "yes" case is not counted
        // again in the "no" case, which expects 0.
        engine::android::JavaHosts::Reset();
        MakeScreen(1080, 1920, false);
        OpenPrompt(1);
        ASSERT_TRUE(driver.Click(c.button));
        driver.Step(30);
        EXPECT_EQ(TopId(), "");
        // The flag is checked twice: in the live controller and in the record read back through
        // Stored().
        EXPECT_EQ(controller->Controller()->AlreadyRated(), c.rated);
        EXPECT_EQ(Stored().IsAlreadyRated, c.rated);
        EXPECT_EQ(NativeCalls("OpenAppInPlayStore"), c.storeCalls);
        const auto actions = analytics->Named("rate_us_action");
        ASSERT_EQ(actions.size(), 1u);
        // The whole text is compared, so a missing, extra or reordered parameter fails too, not
        // just a wrong value.
        EXPECT_EQ(actions[0].params.dump(), std::string(R"({"game_number_complete":"1","type":"custom","action":")") +
                                                c.action + R"(","placement":"liveops","module_ver":"1.10.1"})");
    }
}

// Five stars count as rated and bring up the native dialog; one to four stars follow the no-button
// mode to a feedback window, a support request or nothing. The close button and a tap on the
// background must be reported alike, as "close".
TEST_F(Windows, TheStarWindowsButtons) {
    struct Case {
        const char* name;
        const char* button;  // empty: a tap beside the card
        NoButtonMode mode;
        const char* action;
        bool scenario;
        bool rated;
        std::size_t dialogs;
        std::vector<std::string> desk;
        const char* top = "";  // the window left open
    };
    // Rows that leave out the last value expect no window on top at the end. The scenario flag is
    // set for all three 1-4 star rows, whatever the no-button mode does afterwards.
    const Case cases[] = {
        {"5 stars", "Button2", NoButtonMode::OpenFeedbackPopup, "5 stars", false, true, 1, {}},
        {"1-4 stars, feedback",
         "Button1",
         NoButtonMode::OpenFeedbackPopup,
         "1-4 stars",
         true,
         false,
         0,
         {},
         "rate_us_feedback"},
        {"1-4 stars, support desk",
         "Button1",
         NoButtonMode::OpenZendesk,
         "1-4 stars",
         true,
         false,
         0,
         {"StartNewRequest 0"}},
        {"1-4 stars, nothing more", "Button1", NoButtonMode::Default, "1-4 stars", true, false, 0, {}},
        {"close", "Close", NoButtonMode::OpenFeedbackPopup, "close", false, false, 0, {}},
        {"background", "", NoButtonMode::OpenFeedbackPopup, "close", false, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(RecordFolder());
        engine::android::JavaHosts::Reset();
        // The desk belongs to the fixture and keeps its calls between passes; the support desk row
        // would otherwise leave "StartNewRequest 0" for the next one.
        desk->calls.clear();
        MakeScreen(1080, 1920, false);
        OpenPrompt(2, c.mode);
        if (*c.button) {
            ASSERT_TRUE(driver.Click(c.button));
        } else {
            driver.ClickAt({20, 20});
            driver.Step();
        }
        driver.Step(40);
        EXPECT_EQ(TopId(), c.top);
        EXPECT_EQ(controller->Controller()->AlreadyRated(), c.rated);
        EXPECT_EQ(NativeCalls("ShowRateUsDialog"), c.dialogs);
        EXPECT_EQ(desk->calls, c.desk);
        const auto actions = analytics->Named("rate_us_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].params["type"], "filtred");
        EXPECT_EQ(actions[0].params["action"], c.action);
        EXPECT_EQ(actions[0].params["placement"], "liveops");
        EXPECT_EQ(actions[0].params.contains("scenario"), c.scenario);
        // The parameter is read only where it is expected, since its absence has just been checked
        // for the other rows.
        if (c.scenario) { EXPECT_EQ(actions[0].params["scenario"], "feedback"); }
    }
}

// With the desk failing no request is recorded, yet the window must close and the tap must still
// be reported once.
TEST_F(Windows, ASupportDeskThatIsNotReadyStillClosesTheWindow) {
    desk->failing = true;
    OpenPrompt(2, NoButtonMode::OpenZendesk);
    ASSERT_TRUE(driver.Click("Button1"));
    driver.Step(30);
    EXPECT_EQ(TopId(), "");
    EXPECT_TRUE(desk->calls.empty());
    EXPECT_EQ(analytics->Named("rate_us_action").size(), 1u);
}

TEST_F(Windows, TheContentWidthAndTheStarsFollowTheRootWidth) {
    struct Case {
        float unitScale;  // 1080 canvas units over this gives the root width
        float content, star, gap;
    };
    // The root is 1080 / 3.0 = 360 units wide in the first row and 1080 / 3.6 = 300 in the second,
    // where the stars shrink from 50 to 44 and lose their gap.
    const Case cases[] = {{3.0f, 327, 50, 1}, {3.6f, 288, 44, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitScale);
        std::filesystem::remove_all(RecordFolder());
        MakeScreen(1080, 1920, false);
        OpenPrompt(2);
        RateUsFilteredWindowView* view = Filtered();
        ASSERT_NE(view, nullptr);
        // The screen keeps its size, so the resize handler is called by hand to lay the window out
        // with the new scale.
        view->UnitScale = c.unitScale;
        view->OnRootResized();
        EXPECT_NEAR(view->ContentRect->rect().width, c.content, 0.01f);
        ASSERT_EQ(view->StarsRects.size(), 5u);
        EXPECT_NEAR(view->StarsRects[0]->rect().width, c.star, 0.01f);
        EXPECT_NEAR(view->StarsRects[1]->anchoredPosition().x - view->StarsRects[0]->anchoredPosition().x,
                    c.star + c.gap, 0.01f);
        // The row holds five gaps, not four: 5 * (50 + 1) = 255, and 5 * 44 = 220 without gaps.
        EXPECT_NEAR(view->StarsRect->rect().width, 5 * (c.star + c.gap), 0.01f);
        // The content is never shorter than its minimum, and the texts follow one another.
        EXPECT_GE(view->ContentRect->rect().height, 338.0f);
        driver.Step();
    }
}

TEST_F(Windows, TheButtonsShareTheRowByTheirCaptions) {
    struct Case {
        float w1, w2, b1, b2, space;
        bool autoSize;
    };
    // In each row the two widths and the space add up to 279, which is 48 less than the 327 passed
    // in: 131.5 + 131.5 + 16, 152.75 + 118.25 + 8, 135.5 + 135.5 + 8. A caption of 99.5 still
    // keeps the wide space and 102 already brings the narrow one; only 140 beside 100 gives uneven
    // buttons and auto-sized text. Empty captions share the row evenly.
    const Case cases[] = {
        {60, 70, 131.5f, 131.5f, 16, false},       {140, 100, 152.75f, 118.25f, 8, true},
        {99.5f, 99.5f, 131.5f, 131.5f, 16, false}, {102, 40, 135.5f, 135.5f, 8, false},
        {0, 0, 131.5f, 131.5f, 16, false},
    };
    const RateUsFilteredWindowView::Layout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w1) + " " + std::to_string(c.w2));
        const auto out = RateUsFilteredWindowView::LayoutButtons(layout, 327, c.w1, c.w2);
        EXPECT_FLOAT_EQ(out.Button1Width, c.b1);
        EXPECT_FLOAT_EQ(out.Button2Width, c.b2);
        EXPECT_FLOAT_EQ(out.Space, c.space);
        EXPECT_EQ(out.AutoSize, c.autoSize);
    }
}

TEST_F(Windows, TheSortingOrderOverridesTheCanvasOnlyWhenSet) {
    for (std::int32_t order : {10, 0}) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(std::to_string(order) + " " + std::to_string(mode));
            std::filesystem::remove_all(RecordFolder());
            MakeScreen(1080, 1920, false);
            OpenPrompt(mode, NoButtonMode::Default, order);
            engine::Canvas* canvas = mode == 1 ? Rate()->_canvas.Get() : Filtered()->Canvas.Get();
            ASSERT_NE(canvas, nullptr);
            // An order of 0 means "not set": the canvas must then keep its own sorting, so only
            // the flag is checked and not the number.
            EXPECT_EQ(canvas->overrideSorting(), order != 0);
            if (order) { EXPECT_EQ(canvas->sortingOrder(), order); }
        }
    }
}

TEST_F(Windows, TheNoButtonsPressedColourFollowsTheTheme) {
    // The window is opened once, before the loop, so the colour has to change on a window already
    // on screen, to theme 1 and back to 0.
    OpenPrompt(1);
    for (int theme : {1, 0}) {
        themeManager->SetTheme(theme);
        driver.Step();
        themes::Color expected;
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic("image_button_no_pressed", expected));
        const engine::Color pressed = Rate()->_noButton->colors().pressedColor;
        EXPECT_NEAR(pressed.r, expected.r, 1e-4f);
        EXPECT_NEAR(pressed.g, expected.g, 1e-4f);
        EXPECT_NEAR(pressed.b, expected.b, 1e-4f);
    }
}

// The lookup returns false for a name the current theme lacks, so a key added to only one theme
// fails here with its theme and name printed.
TEST_F(Windows, EveryThemeColourExistsInBothThemes) {
    for (int theme : {0, 1}) {
        themeManager->SetTheme(theme);
        for (RateThemeColorsKey key : AllRateThemeColorsKeys()) {
            themes::Color color;
            EXPECT_TRUE(themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color))
                << theme << " " << ToString(key);
        }
    }
}

// Both windows drawn on a phone and a tablet in both themes; each card stays on screen, also on a
// small phone.
TEST_F(Windows, ScreenshotsOfBothWindows) {
    struct Screen {
        int width, height;
        bool tablet, saved;
    };
    // The small phone is checked for fit but not saved: twelve passes give eight pictures, named
    // like "rate-us-1080x1920-light".
    const Screen screens[] = {{1080, 1920, false, true}, {1536, 2048, true, true}, {720, 1280, false, false}};
    for (const Screen& s : screens)
        for (int theme : {0, 1})
            for (int mode : {1, 2}) {
                const std::string name = std::string(mode == 1 ? "rate-us" : "rate-us-filtered") + "-" +
                                         std::to_string(s.width) + "x" + std::to_string(s.height) + "-" +
                                         (theme ? "dark" : "light");
                SCOPED_TRACE(name);
                std::filesystem::remove_all(RecordFolder());
                engine::HeadlessBackend backend;
                MakeScreen(s.width, s.height, s.tablet);
                backend.EnableOffscreenRendering();
                themeManager->SetTheme(theme);
                OpenPrompt(mode);
                backend.Run(40);
                // The rate window's card is reached as the parent of its "yes" button, so moving
                // that button in the hierarchy changes what is measured here.
                engine::RectTransform* card = mode == 1
                                                  ? engine::RectTransform::Of(Rate()->_yesButton->transform()->parent())
                                                  : Filtered()->ContentRect.Get();
                ASSERT_NE(card, nullptr);
                for (const auto& corner : card->GetWorldCorners()) {
                    EXPECT_GE(corner.x, 0);
                    EXPECT_LE(corner.x, static_cast<float>(s.width));
                    EXPECT_GE(corner.y, 0);
                    EXPECT_LE(corner.y, static_cast<float>(s.height));
                }
                if (s.saved) {
                    const auto path = std::filesystem::path(RATEUS_TEST_OUTPUT) / (name + ".png");
                    auto saved = backend.SaveScreenshot(path);
                    ASSERT_TRUE(saved) << saved.error().message;
                }
                // The controller is dropped while this pass's backend, a local of the loop body,
                // still exists.
                controller.reset();
            }
}

}  // namespace
}  // namespace rateus::testing
