/*
 * Drives the two shared popups, the restart confirmation and the something-wrong notice, through a
 * real windows manager and checks texts, buttons, closing and layout. The fixture opens the world
 * first and then publishes its windows manager through an asset context, which is where the popups
 * look it up. Each opening helper returns whether the popup opened, after letting the interface
 * settle, so tests can inspect the view at once. Button actions leave a trace in a shared journal,
 * and the window left on top shows whether the popup closed. The last test repeats both popups
 * over several screens and themes and saves pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/Windows/PopUps/CommonPopups.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/core/Contexts/AssetContext.hpp"

namespace gametest {
namespace {

// The windows manager where the shared popups look for it.
class WindowsManagerContext final : public core::AssetContext {
public:
    explicit WindowsManagerContext(ui::WindowsManager* manager) : manager_(manager) {}

protected:
    // The aliasing constructor with an empty owner gives a pointer that has no control block:
    // get() returns the manager, use_count() is zero, and dropping the last copy deletes nothing.
    // The manager must therefore outlive this context.
    void InitContainer() override {
        // The manager is a scene component: the context refers to it, never owns it.
        Bind<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), manager_));
    }

private:
    ui::WindowsManager* manager_;
};

class CommonPopupsTest : public CommandsTest {
protected:
    // The order matters: the context takes the manager's pointer at creation, so the base class
    // has to open the world before it.
    void OpenWorld(bool tablet) {
        CommandsTest::OpenWorld(tablet);
        managerContext = core::AssetContext::Create<WindowsManagerContext>(ui.Manager());
        managerContext->Initialize();
    }
    // The context goes first because it holds a bare pointer into the world that the base class
    // then tears down. Resetting an empty pointer is harmless, so this also works when no world
    // was opened, as on the first pass of the picture test.
    void TearDown() override {
        managerContext.reset();
        CommandsTest::TearDown();
    }

    // The restart confirmation as the main menu opens it: each action closes it with Back.
    bool OpenRestart(bool withDecline) {
        auto accept = [this] {
            journal.push_back("accepted");
            ui.Manager()->Back(nullptr);
        };
        auto decline = [this] {
            journal.push_back("declined");
            ui.Manager()->Back(nullptr);
        };
        // The explicit std::function gives both branches of the conditional a common type; a bare
        // lambda and nullptr have none. Without a decline action the popup receives an empty
        // function.
        const bool opened = popups.OpenAreYouSurePopup(accept, withDecline ? std::function<void()>(decline) : nullptr);
        Settle();
        return opened;
    }
    bool OpenSmthWrong() {
        game::CommandError error;
        game::OpenSmthWrongPopUpCommand command(ui.Manager());
        const bool opened = static_cast<game::ICommand<>&>(command).Execute(nullptr, error);
        Settle();
        return opened;
    }
    uielements::ZellPopupView* PopupView() { return ui.Manager()->GetView<uielements::ZellPopupView>(); }
    // The visible button captions, in order.
    std::vector<std::string> Buttons() {
        std::vector<std::string> captions;
        auto* view = PopupView();
        for (auto* button : {view->_button1.Get(), view->_button2.Get()})
            if (button && button->gameObject()->activeInHierarchy()) captions.push_back(button->Text->text());
        return captions;
    }

    game::CommonPopups popups;
    std::shared_ptr<WindowsManagerContext> managerContext;
    std::vector<std::string> journal;
};

TEST_F(CommonPopupsTest, TheRestartPopupAsksWithTwoButtonsAndEachRunsOnlyItsAction) {
    OpenWorld(false);
    ASSERT_TRUE(OpenRestart(true));
    auto* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenId(), "are_you_sure_popup");
    EXPECT_TRUE(ui.Manager()->IsTopPopup());
    EXPECT_EQ(PopupView()->Title->text(), english.at("restart_popup_title"));
    EXPECT_EQ(PopupView()->Text->text(), english.at("restart_popup_body"));
    EXPECT_EQ(Buttons(),
              (std::vector<std::string>{english.at("common_button_restart_game"), english.at("common_cancel")}));
    ASSERT_TRUE(driver.Click(PopupView()->_button2->gameObject()));
    Settle();
    EXPECT_EQ(journal, std::vector<std::string>{"declined"});
    EXPECT_EQ(Top(), host) << "the caller's action closed it";

    // The second opening shows that the popup can be used again after closing. The journal is not
    // cleared between the two, so the expected list holds both entries in click order.
    ASSERT_TRUE(OpenRestart(true));
    ASSERT_TRUE(driver.Click(PopupView()->_button1->gameObject()));
    Settle();
    EXPECT_EQ(journal, (std::vector<std::string>{"declined", "accepted"}));
    EXPECT_EQ(Top(), host);
}

TEST_F(CommonPopupsTest, WithoutADeclineActionTheRestartPopupHasOneButton) {
    OpenWorld(true);
    ASSERT_TRUE(OpenRestart(false));
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_FALSE(TopPopup()->Data()->Button2Data);
    EXPECT_EQ(Buttons(), std::vector<std::string>{english.at("common_button_restart_game")});
}

// Neither action runs, so here the popup is closed by the back key itself and not by the Back call
// inside the actions. The journal carries over between the two passes, and an entry from the first
// would fail the second too.
TEST_F(CommonPopupsTest, BackClosesTheRestartPopupAndRunsNeitherAction) {
    OpenWorld(false);
    for (bool withDecline : {true, false}) {
        SCOPED_TRACE(withDecline ? "two buttons" : "one button");
        ASSERT_TRUE(OpenRestart(withDecline));
        ASSERT_NE(TopPopup(), nullptr);
        soundengine::PlaybackController::StopAllSounds();
        driver.Back();
        Settle();
        EXPECT_EQ(Top(), host);
        EXPECT_TRUE(host->IsSubscribed()) << "the window below is back";
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(analytics->sent.empty());
        EXPECT_EQ(Clicks(), 0);
    }
}

TEST_F(CommonPopupsTest, NothingOpensWithoutAWindowsManagerAndTheAcceptActionIsRequired) {
    OpenWorld(false);
    // Checked while the manager is still bound, so the exception can come from the missing accept
    // action alone. After the unload the lookup yields null and opening reports false instead of
    // throwing.
    EXPECT_THROW((void)popups.OpenAreYouSurePopup(nullptr, [] {}), base::ArgumentNullException);
    managerContext->Unload();
    EXPECT_EQ(popups.WindowsManager(), nullptr);
    EXPECT_FALSE(OpenRestart(true));
    EXPECT_EQ(Top(), host);
}

TEST_F(CommonPopupsTest, TheSmthWrongPopupHasOneButtonThatGoesBack) {
    OpenWorld(false);
    ASSERT_TRUE(OpenSmthWrong());
    auto* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenId(), "smth_wrong_popup");
    EXPECT_TRUE(ui.Manager()->IsTopPopup());
    // The keys in the popup data and the texts in the view are checked separately, which tells a
    // wrong key from a text that failed to reach its label.
    EXPECT_EQ(popup->Data()->TitleKey, "um_smth_wrong_popup_title");
    EXPECT_EQ(popup->Data()->TextKey, "um_smth_wrong_popup_text");
    EXPECT_EQ(PopupView()->Title->text(), english.at("um_smth_wrong_popup_title"));
    EXPECT_EQ(PopupView()->Text->text(), english.at("um_smth_wrong_popup_text"));
    EXPECT_EQ(Buttons(), std::vector<std::string>{english.at("common_ok")});
    ASSERT_TRUE(driver.Click(PopupView()->_button1->gameObject()));
    Settle();
    EXPECT_EQ(Top(), host);
    // The back key does what the button does.
    ASSERT_TRUE(OpenSmthWrong());
    driver.Back();
    Settle();
    EXPECT_EQ(Top(), host);
    // One entry is left after two rounds of opening and closing, so neither the button nor the
    // back key leaves a popup behind on the stack.
    EXPECT_EQ(ui.Manager()->Stack()->Count(), 1u);
}

// Both popups as the player sees them, in both themes on a phone and a tablet; on the small phone
// nothing may overlap or be cut.
TEST_F(CommonPopupsTest, WritesPicturesOfBothPopupsAndNothingOverlapsOrIsCut) {
    struct Case {
        int width, height;
        bool tablet;
        int theme;
        bool restart;
        const char* file;  // none: checked only
    };
    const Case cases[] = {
        {1080, 1920, false, 0, true, "restart-popup-1080x1920-light.png"},
        {1080, 1920, false, 1, true, "restart-popup-1080x1920-dark.png"},
        {1536, 2048, true, 0, true, "restart-popup-1536x2048-light.png"},
        {1536, 2048, true, 1, true, "restart-popup-1536x2048-dark.png"},
        {1080, 1920, false, 0, false, "smth-wrong-popup-1080x1920-light.png"},
        {1080, 1920, false, 1, false, "smth-wrong-popup-1080x1920-dark.png"},
        {1536, 2048, true, 0, false, "smth-wrong-popup-1536x2048-light.png"},
        {1536, 2048, true, 1, false, "smth-wrong-popup-1536x2048-dark.png"},
        {720, 1280, false, 0, true, nullptr},
        {720, 1280, false, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.restart ? " restart" : " wrong"));
        // The test framework runs SetUp and TearDown once per test, so each case rebuilds the
        // fixture by hand. The calls stay paired: this TearDown ends the previous SetUp, and the
        // framework's own ends the last one. Resolution and theme are set before the world opens.
        TearDown();
        SetUp();
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        engine::HeadlessBackend backend;
        OpenWorld(c.tablet);
        ASSERT_TRUE(c.restart ? OpenRestart(true) : OpenSmthWrong());
        Step(2);
        engine::GameObject* view = Top()->GetView();
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // problems found.
        EXPECT_EQ(ScreenProblems(view, screen), std::vector<std::string>{});
        // The panel stands whole on the screen.
        const engine::Rect panel = ScreenRectOf(PopupView()->ContentLayoutGroup->gameObject());
        // Half a pixel of tolerance absorbs rounding in the layout: a left edge at -0.3 passes,
        // one at -0.6 fails.
        EXPECT_GE(panel.x, -0.5f);
        EXPECT_GE(panel.y, -0.5f);
        EXPECT_LE(panel.xMax(), screen.xMax() + 0.5f);
        EXPECT_LE(panel.yMax(), screen.yMax() + 0.5f);
        if (!c.file) continue;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        // An old picture is removed first, so a failed save cannot leave one that looks like a
        // fresh result.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
