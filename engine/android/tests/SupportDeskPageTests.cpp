/*
 * Drives the support desk page through a headless backend and a UI test driver, checking its
 * layout, its hold on input, its focus events and its text. The fixture resets global engine state
 * around a test, records focus changes in `focus` and counts in `gameClicks` the clicks that reach
 * a game button below the page. The first test repeats one cycle of open, inspect, press and close
 * at several resolutions; the second opens one screen over another and closes twice. The last
 * needs no fixture and calls the text functions directly.
 */
#include "engine/android/DesktopSupportDeskPage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::android {
namespace {

// Field ids mapped to string values. The tests expect these four ids to be shown by name, for
// example 360021857331 as "Player id", with their values unchanged.
constexpr const char* kPayload =
    R"({"360021857311":"menu_v2,hint_b","360021857371":"2026-03-01T12:00:00.0000000Z","360021857331":"quid-42","360021857391":"123456789"})";

// The rectangle of an object in screen pixels: left, bottom, right, top.
struct ScreenRect {
    float left, bottom, right, top;
};
// Corners 0 and 2 are the lower left and upper right ends of the diagonal, which is enough for a
// rectangle that is not rotated.
ScreenRect RectOf(const GameObject* object) {
    const auto corners = RectTransform::Of(object->transform())->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

class SupportDeskPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Application::ResetLifecycle();
        // Connected after both resets, so nothing they raise can end up in `focus`.
        focus_ = Application::FocusChanged().Connect([this](bool hasFocus) { focus.push_back(hasFocus); });
    }
    void TearDown() override {
        // Disconnected before the resets, since the callback writes into this fixture. The
        // resolution outlives a test and the size loop leaves its last case in it, so it is put
        // back as well.
        focus_.Disconnect();
        Engine::Reset();
        Application::ResetLifecycle();
        Screen::SetResolution(1080, 1920);
    }

    // A game screen below the page: a full-screen button that counts its clicks.
    void GameScreenBelow() {
        auto* canvasObject = GameObject::Create("GameCanvas");
        canvasObject->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        auto* buttonObject = GameObject::Create("GameButton", canvasObject);
        auto* rect = buttonObject->AddComponent<RectTransform>();
        // Anchors from 0 to 1 with no size delta stretch the button over the whole canvas, so a
        // press that got past the page would be counted wherever it landed.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        buttonObject->AddComponent<Image>()->SetColor(Color::Rgba(200, 40, 40));
        buttonObject->AddComponent<Button>()->onClick.Add([this] { ++gameClicks; });
    }

    std::vector<bool> focus;
    int gameClicks = 0;

private:
    base::ScopedConnection focus_;
};

TEST_F(SupportDeskPageTest, ThePageFitsEveryScreenTakesTheInputAndItsCloseGivesFocusBack) {
    struct Case {
        int width, height;
        bool screenshot;
    };
    const Case cases[] = {
        {1080, 1920, true}, {1536, 2048, true}, {720, 1280, false}, {1920, 1080, false}, {480, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Reset();
        // Cleared after the reset, so the exact comparisons below see the focus changes of this
        // case alone.
        focus.clear();
        gameClicks = 0;
        Screen::SetResolution(c.width, c.height);
        HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        GameScreenBelow();
        UiTestDriver driver;
        driver.Step();

        DesktopSupportDeskPage::Open("ShowHelpCenter", std::string(kPayload));
        driver.Step(2);
        ASSERT_TRUE(DesktopSupportDeskPage::IsOpen());
        // Comparing the whole list catches a repeated notification as well as a missing one.
        EXPECT_EQ(focus, std::vector<bool>{false}) << "the app loses focus as the desk opens";

        const auto* title = UiTestDriver::Find(DesktopSupportDeskPage::TitleName);
        const auto* fields = UiTestDriver::Find(DesktopSupportDeskPage::FieldsName);
        const auto* close = UiTestDriver::Find(DesktopSupportDeskPage::CloseButtonName);
        ASSERT_TRUE(title && fields && close);
        EXPECT_EQ(title->GetComponent<Label>()->text(), "Help Center");
        EXPECT_NE(fields->GetComponent<Label>()->text().find("Player id: quid-42"), std::string::npos);
        // "36002185" begins all four ids in the payload, so even one id left untranslated would be
        // found.
        EXPECT_EQ(fields->GetComponent<Label>()->text().find("36002185"), std::string::npos) << "no raw field ids";
        // Everything that matters is on screen and the smallest text still reads at this size.
        for (const auto* object : {title, fields, close}) {
            const ScreenRect rect = RectOf(object);
            // Half a pixel of slack on each side allows for rounding in the scaled layout.
            EXPECT_GE(rect.left, -0.5f) << object->name();
            EXPECT_GE(rect.bottom, -0.5f) << object->name();
            EXPECT_LE(rect.right, static_cast<float>(c.width) + 0.5f) << object->name();
            EXPECT_LE(rect.top, static_cast<float>(c.height) + 0.5f) << object->name();
        }
        // The minimum font size is in canvas units and the scale turns it into screen pixels: 24
        // units at scale 0.5 would just pass with 12.
        const float scale = DesktopSupportDeskPage::Page()->GetComponent<Canvas>()->scaleFactor();
        // 12 pixels is the smallest text a small low-density phone shows legibly.
        EXPECT_GE(fields->GetComponent<Label>()->fontSizeMin() * scale, 12.0f) << "field text in screen pixels";
        const ScreenRect closeRect = RectOf(close);
        EXPECT_GE(closeRect.right - closeRect.left, 200.0f) << "a close button a finger can hit";

        if (c.screenshot) {
            const auto path =
                std::filesystem::path(ENGINE_ANDROID_TEST_OUTPUT) /
                ("support_desk_page_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
            auto saved = backend.SaveScreenshot(path);
            // A failed ASSERT returns from the whole test, so the remaining sizes are not run.
            ASSERT_TRUE(saved) << saved.error().message;
        }

        // A press outside the close button lands on the page, not on the game below.
        driver.ClickAt({static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
        EXPECT_EQ(gameClicks, 0);
        EXPECT_TRUE(DesktopSupportDeskPage::IsOpen());

        ASSERT_TRUE(driver.Click(std::string(DesktopSupportDeskPage::CloseButtonName)));
        driver.Step();
        EXPECT_FALSE(DesktopSupportDeskPage::IsOpen());
        EXPECT_EQ(UiTestDriver::Find(DesktopSupportDeskPage::PageName), nullptr);
        // One loss and one return for the whole cycle; the press in the middle of the page must
        // not have added an entry.
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        ASSERT_TRUE(driver.Click("GameButton"));
        EXPECT_EQ(gameClicks, 1) << "the game takes input again";
    }
}

TEST_F(SupportDeskPageTest, ASecondScreenReplacesTheOpenPageWithoutAnotherFocusChange) {
    HeadlessBackend backend;
    UiTestDriver driver;
    DesktopSupportDeskPage::Open("ShowHelpCenter", std::nullopt);
    driver.Step();
    // Opened while the first page is still up. The title must change, yet `focus` keeps its single
    // entry because the app had already lost focus.
    DesktopSupportDeskPage::Open("StartNewRequest", std::string(kPayload));
    driver.Step();
    EXPECT_EQ(UiTestDriver::Find(DesktopSupportDeskPage::TitleName)->GetComponent<Label>()->text(), "New request");
    EXPECT_EQ(focus, std::vector<bool>{false});
    DesktopSupportDeskPage::Close();
    DesktopSupportDeskPage::Close();
    EXPECT_EQ(focus, (std::vector<bool>{false, true})) << "a second close changes nothing";
}

TEST(SupportDeskPageText, TitlesAndFieldLinesForWhatTheAppSends) {
    EXPECT_EQ(DesktopSupportDeskPage::TitleFor("ShowUserTickets"), "Your tickets");
    EXPECT_EQ(DesktopSupportDeskPage::TitleFor("StartNewRequest"), "New request");
    EXPECT_EQ(DesktopSupportDeskPage::TitleFor("ShowHelpCenter"), "Help Center");
    // The shipped form's fields by name; an id the form does not know stays as it came.
    EXPECT_EQ(DesktopSupportDeskPage::FieldLines(std::string(kPayload)),
              "Ticket fields sent with this screen:\nA/B groups: menu_v2,hint_b\nInstall date: "
              "2026-03-01T12:00:00.0000000Z\nPlayer id: quid-42\nFree space (bytes): 123456789");
    EXPECT_EQ(DesktopSupportDeskPage::FieldName("360021857351"), "Language");
    EXPECT_EQ(DesktopSupportDeskPage::FieldName("999"), "999");
    struct Case {
        std::optional<std::string> payload;
        std::string expected;
    };
    // Fields keep the order of the payload (2, 1, 3), an empty value is spelled out and a number
    // appears without quotes. Text that is not a JSON object, whether broken or an array, is shown
    // as it came.
    const Case cases[] = {
        {std::nullopt, "No ticket fields were sent."},
        {"{}", "No ticket fields were sent."},
        {R"({"2":"b","1":"","3":7})", "Ticket fields sent with this screen:\n2: b\n1: (empty)\n3: 7"},
        {"not json", "Ticket fields: not json"},
        {"[1,2]", "Ticket fields: [1,2]"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopSupportDeskPage::FieldLines(c.payload), c.expected);
    // Hostile sizes are cut, never split inside a character.
    const std::string huge = "{\"1\":\"" + std::string(5000, 'x') + "\"}";
    EXPECT_LT(DesktopSupportDeskPage::FieldLines(huge).size(), 700u);
    std::string mixed;
    // A two-byte UTF-8 character repeated 1000 times, so a cut at an arbitrary byte could land
    // inside one.
    for (int i = 0; i < 1000; ++i) mixed += "\xC3\xA9";
    const std::string cut = DesktopSupportDeskPage::FieldLines("{\"1\":\"" + mixed + "\"}");
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    // Without the heading and the three bytes of the ellipsis only whole two-byte characters may
    // remain; an odd count would mean one was split.
    EXPECT_EQ((cut.size() - std::string("Ticket fields sent with this screen:\n1: ").size() - 3) % 2, 0u);
}

}  // namespace
}  // namespace engine::android
