/*
 * Tests the feedback window: how it opens, what typing and its buttons do, and how its layout
 * follows the screen, the keyboard and the language. Most tests go through Open, which plays a
 * win, shows the filtered prompt and clicks its low button, as a player would. Input is fed to the
 * engine and then a frame is stepped, because it takes effect during the frame. The stored record
 * and the keyboard height outlast a window, so they are reset between rounds or at teardown.
 */
#include <filesystem>

#include "engine/android/JavaBridge.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/rateus/UI/FeedbackWindow.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/rateus/tests/RateUsUiTestSupport.hpp"

namespace rateus::testing {
namespace {

using NoButtonMode = RateUsConfig::RateUsNoButtonMode;

// Adds the feedback texts and a driver that clicks and types to the shared fixture.
class Feedback : public RateUsUiFixture {
protected:
    void SetUp() override {
        RateUsUiFixture::SetUp();
        texts->texts["en"]["rate_us_feedback_title"] = "What should we improve?";
        texts->texts["en"]["rate_us_feedback_send"] = "Send";
        texts->texts["en"]["rate_us_feedback_cancel"] = "Cancel";
        texts->texts["en"]["rate_us_feedback_placeholder"] = "Write what you would change…";
        // Thai and Arabic start as copies of the English texts, so they must be made after those
        // are filled in. Thai keeps a placeholder text here, which means that an empty placeholder
        // in the window is the window's choice and not a missing text.
        texts->texts["th"] = texts->texts["en"];
        texts->texts["ar"] = texts->texts["en"];
        texts->texts["ar"]["rate_us_feedback_placeholder"] = "اكتب ما الذي تود تغييره";
    }
    void TearDown() override {
        // The height is static, so a test that stops halfway must not leave a keyboard open for
        // the next one.
        engine::android::DesktopCorePlugin::SetKeyboardHeight(0);
        RateUsUiFixture::TearDown();
    }

    // The star window's low button, through a due prompt, opens the feedback window.
    FeedbackWindowView* Open(bool tablet = false, int width = 1080, int height = 1920) {
        // Returns null when the prompt is refused or its button is not found, so callers assert on
        // the result. A record with an earlier show would cause such a refusal; loops therefore
        // delete the record folder before calling again.
        MakeScreen(width, height, tablet);
        RateUsConfig defaults;
        defaults.CustomSortingOrder = 10;
        defaults.NoButtonMode = NoButtonMode::OpenFeedbackPopup;
        Controller(R"({"rate_us_impression":"1","rate_us_custom_ui":2})", defaults);
        Win();
        if (!controller->ShowRateDialog(RateUsAnalytics::Placement::core)) return nullptr;
        driver.Step(2);
        if (!driver.Click("Button1")) return nullptr;
        // At 60 frames a second, 40 frames give the windows about two thirds of a second to change
        // over.
        driver.Step(40);
        // The window's own display event is dropped here as well. A test that wants to see it has
        // to open the window by hand.
        analytics->events.clear();
        return manager->GetView<FeedbackWindowView>();
    }
    void Type(std::string_view text) {
        // Text and keys are queued first; the step that follows lets the field read them.
        engine::InputFeed::Text(text);
        driver.Step();
    }
    void Key(engine::Key key) {
        engine::InputFeed::KeyDown(key);
        driver.Step();
    }
    static std::string Typed(FeedbackWindowView* view) { return view->_inputField->Text(); }

    engine::UiTestDriver driver{1.0f / 60.0f};
};

// Opens the window without the helper, because Open clears the display event this test checks.
TEST_F(Feedback, OpensWithItsDisplayEventAndSendsTheTypedLinesAsOneTicket) {
    MakeScreen(1080, 1920, false);
    RateUsConfig defaults;
    defaults.NoButtonMode = NoButtonMode::OpenFeedbackPopup;
    Controller(R"({"rate_us_impression":"1","rate_us_custom_ui":2})", defaults);
    Win();
    ASSERT_TRUE(controller->ShowRateDialog(RateUsAnalytics::Placement::core));
    driver.Step(2);
    // Removes the event of the star prompt, leaving the feedback window's as the one display
    // event.
    analytics->events.clear();
    ASSERT_TRUE(driver.Click("Button1"));
    driver.Step(40);
    ASSERT_EQ(TopId(), "rate_us_feedback");
    const auto display = analytics->Named("rate_us_display");
    ASSERT_EQ(display.size(), 1u);
    EXPECT_EQ(display[0].params["type"], "feedback");
    EXPECT_EQ(display[0].params["placement"], "filter");
    EXPECT_EQ(display[0].params["reason"], "planned");
    EXPECT_TRUE(desk->calls.empty());

    FeedbackWindowView* view = manager->GetView<FeedbackWindowView>();
    ASSERT_NE(view, nullptr);
    // With nothing typed the button is off and the blocker object covers it; the first text swaps
    // the two.
    EXPECT_FALSE(view->_sendButton->interactable());
    EXPECT_TRUE(view->_sendButtonSelectionBlocker->activeSelf());
    // The back key leaves the window open.
    engine::InputFeed::KeyDown(engine::Key::Escape);
    driver.Step(5);
    EXPECT_EQ(TopId(), "rate_us_feedback");

    // The double space is deliberate: it has to reach the ticket unchanged.
    Type("Too  hard");
    EXPECT_TRUE(view->_sendButton->interactable());
    EXPECT_FALSE(view->_sendButtonSelectionBlocker->activeSelf());
    Key(engine::Key::Return);
    Type("ذ");  // Arabic and Thai letters are refused where they are typed
    Type("ก");
    Key(engine::Key::Return);
    Type("more tiles!x");
    Key(engine::Key::Backspace);
    // The two line breaks stand next to each other, which shows that the letters typed between
    // them left nothing behind.
    EXPECT_EQ(Typed(view), "Too  hard\n\nmore tiles!");
    // Deleting everything disables sending again.
    for (int i = 0; i < 40; ++i) engine::InputFeed::KeyDown(engine::Key::Backspace), driver.Step();
    // Forty presses are more than the 22 characters in the field, so some of them meet an empty
    // field.
    EXPECT_EQ(Typed(view), "");
    EXPECT_FALSE(view->_sendButton->interactable());
    Type("Too  hard");
    Key(engine::Key::Return);
    Key(engine::Key::Return);
    Type("more tiles!");

    analytics->events.clear();
    ASSERT_TRUE(driver.Click(view->_sendButton->gameObject()));
    driver.Step(40);
    // Line breaks become spaces in the ticket: the two after "hard" arrive as two spaces, next to
    // the double space that was typed.
    EXPECT_EQ(desk->calls, std::vector<std::string>{"SendTicketWithoutUI 0 Too  hard  more tiles!"});
    EXPECT_EQ(TopId(), "");
    const auto actions = analytics->Named("rate_us_action");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].params["type"], "feedback");
    EXPECT_EQ(actions[0].params["action"], "send");
    EXPECT_EQ(actions[0].params["placement"], "filter");
    EXPECT_EQ(actions[0].params["scenario"], "feedback");
}

// Both buttons are tried with text in the field, so the test also shows that typed text is not
// sent on cancel.
TEST_F(Feedback, CancelAndCloseBothSendCancel) {
    for (const char* button : {"CancelButton", "Close"}) {
        SCOPED_TRACE(button);
        desk->calls.clear();
        // The show in the first round would keep the prompt from being due in the second.
        std::filesystem::remove_all(RecordFolder());
        ASSERT_NE(Open(), nullptr);
        Type("not sent");
        ASSERT_TRUE(driver.Click(button));
        driver.Step(40);
        EXPECT_EQ(TopId(), "");
        EXPECT_TRUE(desk->calls.empty());
        const auto actions = analytics->Named("rate_us_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].params["action"], "cancel");
        EXPECT_EQ(actions[0].params["type"], "feedback");
    }
}

TEST_F(Feedback, ASupportDeskThatIsNotReadyStillClosesTheWindow) {
    ASSERT_NE(Open(), nullptr);
    // Switched on after opening, so the send step is the one that meets the failing desk.
    desk->failing = true;
    Type("hello");
    ASSERT_TRUE(driver.Click("SendButton"));
    driver.Step(40);
    EXPECT_EQ(TopId(), "");
    EXPECT_TRUE(desk->calls.empty());
}

TEST_F(Feedback, ThePopupHeightFollowsTheWindowHeight) {
    struct Case {
        float parent, title;
        // The popup is 395 points high unless the parent is too low; then it is the parent less
        // 32. So 427 still gives 395, and 328 gives 296. The title starts at 44, or 32 in the
        // tight layout; 328 itself keeps the wide one. The input's bottom is two edge gaps plus
        // the 48 of the buttons: 96 or 80.
        float height, before, inputBottom;
    };
    // Below 328 points the title and the buttons sit closer to the edges.
    const Case cases[] = {
        {700, 28, 395, 44, 2 * 24 + 48}, {427, 28, 395, 44, 2 * 24 + 48}, {328, 40, 296, 44, 2 * 24 + 48},
        {320, 28, 288, 32, 2 * 16 + 48}, {100, 28, 68, 32, 2 * 16 + 48},
    };
    FeedbackWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    FeedbackWindowScaler& scaler = view->_scaler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        scaler.ConfigureHeight(c.parent, c.title);
        EXPECT_FLOAT_EQ(scaler.Height, c.height);
        EXPECT_FLOAT_EQ(view->_contentRectTransform->rect().height, c.height);
        // Negative, because the title hangs down from the top.
        EXPECT_FLOAT_EQ(scaler._titleRt->anchoredPosition().y, -c.before);
        EXPECT_FLOAT_EQ(scaler._titleRt->rect().height, c.title);
        EXPECT_FLOAT_EQ(scaler._inputFieldRt->offsetMin().y, c.inputBottom);
        // The input starts 16 below the title: with 44 and 28 its top edge is at -88.
        EXPECT_FLOAT_EQ(scaler._inputFieldRt->offsetMax().y, -(c.before + c.title + 16));
    }
    // A scaler with no window to measure falls back to the same 327.
    FeedbackWindowScaler loose;
    loose.ConfigureWidth(nullptr);
    EXPECT_FLOAT_EQ(loose.Width, 327);
    // 360 less 32 leaves 328, so the expected 327 acts as an upper limit here.
    scaler.ConfigureWidth(view->_rectTransform.Get());
    EXPECT_FLOAT_EQ(scaler.Width, 327);  // 360 points wide, less 2 x 16
}

TEST_F(Feedback, ThePopupFollowsTheKeyboardOnPhonesAndTablets) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        std::filesystem::remove_all(RecordFolder());
        FeedbackWindowView* view = Open(tablet, tablet ? 1536 : 1080, tablet ? 2048 : 1920);
        ASSERT_NE(view, nullptr);
        engine::RectTransform* window = view->_rectTransform.Get();
        engine::RectTransform* popup = view->_contentRectTransform.Get();
        const float rootHeight = window->rect().height;
        // Without a keyboard the popup is centred in the window.
        EXPECT_FLOAT_EQ(popup->anchoredPosition().y, rootHeight / 2);
        // A keyboard a third of the screen tall shrinks the safe area: the popup sits above it.
        engine::android::DesktopCorePlugin::SetKeyboardHeight(tablet ? 700 : 640);
        driver.Step(3);
        const engine::Rect area = core::ScreenUtils::ScaledSafeAreaWithoutKeyboard(*window);
        // Proves that the keyboard really took space; otherwise the checks below could pass on the
        // unchanged layout.
        ASSERT_LT(area.height, rootHeight - 1);
        const float height = popup->rect().height;
        EXPECT_FLOAT_EQ(height, std::min(395.0f, area.height - 32));
        // A tablet centres the popup in the free area, while a phone rests it 16 above the area's
        // bottom. The two agree when the area limits the height: 400 free gives a height of 368,
        // and 368 / 2 + 16 = 200 is also the middle.
        EXPECT_FLOAT_EQ(popup->anchoredPosition().y, tablet ? area.y + area.height / 2 : area.y + height / 2 + 16);
        // The keyboard goes: the layout is back as it opened.
        engine::android::DesktopCorePlugin::SetKeyboardHeight(0);
        driver.Step(3);
        EXPECT_FLOAT_EQ(popup->anchoredPosition().y, rootHeight / 2);
        EXPECT_FLOAT_EQ(popup->rect().height, 395);
        ASSERT_TRUE(driver.Click("CancelButton"));
        driver.Step(40);
    }
}

// Arabic is compared with the fixer's output, since the text is reshaped before it is displayed.
// Thai expects an empty placeholder although a text exists for it.
TEST_F(Feedback, ThePlaceholderPerLanguage) {
    struct Case {
        const char* code;
        std::string placeholder;
        bool mirrored;
    };
    const Case cases[] = {
        {"en", "Write what you would change…", false},
        {"th", "", false},
        {"ar", localization::ArabicFixer::Fix("اكتب ما الذي تود تغييره", false, false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::filesystem::remove_all(RecordFolder());
        // Set before opening, so the window starts in this language instead of switching to it.
        localizationController->SetLanguage(c.code);
        FeedbackWindowView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->_inputField->_placeholder->text(), c.placeholder);
        // The local scale is the field's own, so mirroring applied to its parents does not count.
        EXPECT_EQ(view->_inputField->transform()->localScale().x, c.mirrored ? -1.0f : 1.0f);
        ASSERT_TRUE(driver.Click("CancelButton"));
        driver.Step(40);
    }
}

TEST_F(Feedback, RefusedCharactersAndTheInputFont) {
    // The values sit on both edges of the refused ranges and just outside them: 0x0600 and 0x06FF
    // are refused, 0x05FF and 0x0700 are not. Accented Latin letters, the line break and an emoji
    // must pass.
    const std::pair<char32_t, bool> characters[] = {
        {U'a', false},  {U'é', false},   {U'ß', false},   {U'\n', false},   {0x05FF, false}, {0x0600, true},
        {0x06FF, true}, {0x0700, false}, {0x0750, true},  {0x077F, true},   {0x08A0, true},  {0x08FF, true},
        {0x0E00, true}, {0x0E7F, true},  {0x0E80, false}, {0xFB50, true},   {0xFDFF, true},  {0xFE00, false},
        {0xFE70, true}, {0xFEFF, true},  {0xFF00, false}, {0x1F600, false},
    };
    for (const auto& [character, refused] : characters)
        EXPECT_EQ(FeedbackWindowInputField::IsRefused(character), refused) << std::hex << static_cast<int>(character);
    using Names = std::vector<std::string>;
    // The order of preference is shown step by step: Roboto wins even when listed last, then
    // NotoSans, then another Noto font. With none of these the first name is taken, and an empty
    // list gives an empty name.
    EXPECT_EQ(FeedbackWindowInputField::ChooseFont({"DejaVuSans", "NotoSans-Regular", "Roboto-Regular"}),
              "Roboto-Regular");
    EXPECT_EQ(FeedbackWindowInputField::ChooseFont({"DejaVuSans", "NotoKufiArabic-Bold", "NotoSans-Regular"}),
              "NotoSans-Regular");
    EXPECT_EQ(FeedbackWindowInputField::ChooseFont({"DejaVuSans", "NotoSerif-Bold"}), "NotoSerif-Bold");
    EXPECT_EQ(FeedbackWindowInputField::ChooseFont({"DejaVuSans", "FreeSerif"}), "DejaVuSans");
    EXPECT_EQ(FeedbackWindowInputField::ChooseFont(Names{}), "");
}

// The scroll position is 0 at the bottom and 1 at the top. A fade shows on the side where lines
// are hidden, so it must change sides when the caret goes from the last line to the first.
TEST_F(Feedback, TheCaretsLineStaysInViewWithFadesWhereTextIsHidden) {
    FeedbackWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    FeedbackWindowInputField& input = *view->_inputField;
    // No lines yet: nothing to scroll, no fades, and no division by the line count.
    driver.Step(2);
    EXPECT_FALSE(input._topFade->activeSelf());
    EXPECT_FALSE(input._bottomFade->activeSelf());
    // Twenty lines and the last one make 21, which must be more than fit; the checks on the
    // visible count confirm it.
    for (int i = 0; i < 20; ++i) {
        Type("line " + std::to_string(i));
        Key(engine::Key::Return);
    }
    Type("last");
    driver.Step(2);
    EXPECT_GT(input._maxVisibleLinesCount, 0);
    EXPECT_LT(input._maxVisibleLinesCount, 21);
    EXPECT_GT(input._rectTransform->rect().height, input._scrollRectRectTransform->rect().height);
    EXPECT_NEAR(input._scrollRect->verticalNormalizedPosition(), 0, 1e-3);
    EXPECT_TRUE(input._topFade->activeSelf());
    EXPECT_FALSE(input._bottomFade->activeSelf());

    // Moves the caret without changing the text, so the view has to follow the caret itself.
    input._inputField->SetCaretPosition(0);
    driver.Step(2);
    EXPECT_NEAR(input._scrollRect->verticalNormalizedPosition(), 1, 1e-3);
    EXPECT_FALSE(input._topFade->activeSelf());
    EXPECT_TRUE(input._bottomFade->activeSelf());
}

TEST_F(Feedback, TheTypedTextSurvivesAPauseAndChangesWhileTheKeyboardIsHidden) {
    FeedbackWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    Type("kept");
    engine::Application::RaisePauseChanged(true);
    driver.Step();
    // Pausing lets go of the field, and with it the keyboard.
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
    // With the keyboard hidden, a change to the inner field must not replace what the player
    // typed, neither now nor after the pause ends.
    view->_inputField->_inputField->SetText("changed behind the player's back");
    EXPECT_EQ(Typed(view), "kept");
    engine::Application::RaisePauseChanged(false);
    driver.Step();
    EXPECT_EQ(Typed(view), "kept");
    EXPECT_TRUE(view->_sendButton->interactable());
}

// Opens the window at three screen sizes in both themes and checks that the popup stays on the
// screen. Pictures are saved for two of the sizes; the smallest is there for the bounds check.
TEST_F(Feedback, Screenshots) {
    struct Screen {
        int width, height;
        bool tablet, saved;
    };
    const Screen screens[] = {{1080, 1920, false, true}, {1536, 2048, true, true}, {720, 1280, false, false}};
    for (const Screen& s : screens)
        for (int theme : {0, 1}) {
            const std::string name = "rate-us-feedback-" + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                     "-" + (theme ? "dark" : "light");
            SCOPED_TRACE(name);
            std::filesystem::remove_all(RecordFolder());
            engine::HeadlessBackend backend;
            themeManager->SetTheme(theme);
            FeedbackWindowView* view = Open(s.tablet, s.width, s.height);
            ASSERT_NE(view, nullptr);
            backend.EnableOffscreenRendering();
            Type("The bot plays too fast.");
            Key(engine::Key::Return);
            Type("More tiles, please!");
            // Lets the typed text and the layout settle and be drawn before corners are measured
            // and the picture is taken.
            backend.Run(20);
            // The corners are compared with the screen size in pixels, so a popup sticking out on
            // one side fails.
            for (const auto& corner : view->_contentRectTransform->GetWorldCorners()) {
                EXPECT_GE(corner.x, 0);
                EXPECT_LE(corner.x, static_cast<float>(s.width));
                EXPECT_GE(corner.y, 0);
                EXPECT_LE(corner.y, static_cast<float>(s.height));
            }
            if (s.saved) {
                auto saved = backend.SaveScreenshot(std::filesystem::path(RATEUS_TEST_OUTPUT) / (name + ".png"));
                ASSERT_TRUE(saved) << saved.error().message;
            }
            // Destroyed here because the backend is local to the loop and would otherwise be gone
            // before the controller.
            controller.reset();
        }
}

}  // namespace
}  // namespace rateus::testing
