/*
 * Drives the two difficulty popups through real taps, back-key presses and simulated time, and
 * compares button text, click counts, window stack and screen rectangles with what each device
 * form should give. The fixture's OpenWorld has to come before a popup is opened, since it
 * registers the templates, fills the levels context and creates the anchor button. Popups are then
 * opened either by the action-sheet command or directly by controller type, and Settle lets the
 * animation finish before positions are read. Tests about a running animation use Advance with a
 * short time instead, to stop it halfway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Screen.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/UI/CommandsProvider/Commands.hpp"
#include "game/UI/CommandsProvider/CommandsProvider.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/ActionSheetWindow/ActionSheetWindowController.hpp"
#include "game/UI/Windows/ActionSheetWindow/ActionSheetWindowTemplates.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetTemplates.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyWindowController.hpp"
#include "game/tests/CommandsFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace gametest {
namespace {

using game::LevelDifficulty;

// The levels the difficulty list reads its difficulties from.
class LevelsContext final : public core::AssetContext {
public:
    explicit LevelsContext(std::vector<LevelDifficulty> difficulties) : difficulties_(std::move(difficulties)) {}

protected:
    void InitContainer() override {
        // The provider is built from the list alone, with null as its first argument. The list is
        // passed as an lvalue, so difficulties_ keeps its values after the binding.
        Bind<game::ILevelsProvider>(std::make_shared<game::LevelsProvider>(nullptr, difficulties_));
    }

private:
    std::vector<LevelDifficulty> difficulties_;
};

// Both difficulty popups with their shipped templates, over a host window that carries the
// button a tablet anchors them to.
class DifficultyWindowsTest : public CommandsTest {
protected:
    void OpenWorld(bool tablet,
                   std::vector<LevelDifficulty> difficulties = {LevelDifficulty::Easy, LevelDifficulty::Medium,
                                                                LevelDifficulty::Hard, LevelDifficulty::Expert}) {
        // The detector is static on ScreenUtils, so each world sets its own, and does so first:
        // whatever asks for the device type while the templates and the root are built already
        // gets the answer for this case.
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDeviceType>(tablet));
        game::SelectDifficultyWindowTemplates::Register(settings);
        game::ActionSheetWindowTemplates::Register(settings);
        uielements::UiElementsTemplates::Register(settings);
        game::CommonPopupsTemplates::Register(settings);
        levels = core::AssetContext::Create<LevelsContext>(std::move(difficulties));
        levels->Initialize();
        MakeRoot(tablet);
        // Where the menu's new-game button sits: low on the screen, in the middle.
        engine::GameObject* button = game::GameUiKit::Child("NewGame", host->GetView());
        anchor = game::GameUiKit::Rect(button);
        // Both anchors are the same point, so the button does not stretch with its parent and the
        // size delta is its whole size, 600 by 144.
        anchor->SetAnchorMin({0.5f, 0.25f});
        anchor->SetAnchorMax({0.5f, 0.25f});
        anchor->SetSizeDelta({600, 144});
        game::GameUiKit::RoundedImage(button, game::ButtonRounding::Around, "button_background");
        engine::GameObject* caption = game::GameUiKit::Child("Text", button);
        game::GameUiKit::Stretch(caption);
        game::GameUiKit::MakeLabel(caption, 48, true, engine::TextAlignment::Center, "button_text")
            ->SetText("New game");
        Step(2);
    }
    // Loop tests call this themselves before OpenWorld has run, when levels is still null; reset
    // on a null pointer does nothing, so that first call is harmless. The context is released
    // ahead of the base fixture's own teardown.
    void TearDown() override {
        levels.reset();
        CommandsTest::TearDown();
    }

    // As the main menu would: through the action-sheet command with its button.
    bool OpenByCommand() {
        // The provider lives for this one call and knows a single command. The returned flag lets
        // callers stop with ASSERT_TRUE, while an error is reported here with its message. Settle
        // runs before returning, so callers see the popup at the end of its show animation.
        game::CommandsProvider<game::MainMenuCommandType> provider;
        provider.AddCommand(game::MainMenuCommandType::SelectDifficulty,
                            std::make_shared<game::OpenActionSheetCommand>());
        game::CommandError error;
        const bool opened = provider.Execute(game::MainMenuCommandType::SelectDifficulty,
                                             game::OpenActionSheetCommandData(anchor, ui.Manager()), error);
        EXPECT_FALSE(error) << (error ? error->ErrorMsg() : "");
        Settle();
        return opened;
    }
    // Nothing in the game opens the four-button form; tests open it by its type.
    void OpenActionSheet() {
        ui.Manager()->Open<game::ActionSheetWindowController, game::ActionSheetSettings>(
            game::ActionSheetSettings(anchor), true);
        Settle();
    }
    game::SelectDifficultyWindowView* ListView() { return ui.Manager()->GetView<game::SelectDifficultyWindowView>(); }
    game::ActionSheetWindowView* SheetView() { return ui.Manager()->GetView<game::ActionSheetWindowView>(); }
    // Screen rectangles have y growing upwards, so the top edge is yMax and, in BottomCentre, the
    // bottom edge is y. A rectangle at (100, 200) that is 600 wide and 144 high has its top centre
    // at (400, 344) and its bottom centre at (400, 200).
    static engine::Vector2 TopCentre(const engine::GameObject* object) {
        const engine::Rect r = ScreenRectOf(object);
        return {r.x + r.width / 2, r.yMax()};
    }
    static engine::Vector2 BottomCentre(const engine::GameObject* object) {
        const engine::Rect r = ScreenRectOf(object);
        return {r.x + r.width / 2, r.y};
    }

    std::shared_ptr<LevelsContext> levels;
    // A plain pointer into the host window's objects. OpenWorld sets it and TearDown does not
    // clear it, so use it only between an OpenWorld and the next TearDown, and not after its
    // object has been destroyed.
    engine::RectTransform* anchor = nullptr;
};

// The order given does not follow hardness and leaves Hard out, so a list that sorted its entries
// or showed a fixed set would fail.
TEST_F(DifficultyWindowsTest, TheListNamesEachDifficultyInCapitalsInTheLevelsOrder) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        // gtest has already run SetUp before the body, so each pass first takes down the existing
        // fixture and then builds a new one. The last pass is taken down by gtest itself.
        TearDown();
        SetUp();
        OpenWorld(tablet,
                  {LevelDifficulty::Expert, LevelDifficulty::Easy, LevelDifficulty::Extreme, LevelDifficulty::Medium});
        ASSERT_TRUE(OpenByCommand());
        EXPECT_EQ(Top()->ScreenId(), "select_difficulty");
        std::vector<std::string> labels;
        for (const auto& button : ListView()->content->Buttons()) {
            labels.push_back(button->_label->text());
            EXPECT_EQ(button->gameObject()->parent(), ListView()->content->_buttonsRoot->gameObject());
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"EXPERT", "EASY", "EXTREME", "MEDIUM"}));
        EXPECT_EQ(ListView()->content->Buttons()[1]->Difficulty(), LevelDifficulty::Easy);
    }
    // A list whose button template is missing or makes no difficulty button stays empty.
    auto* content = ListView()->content.Get();
    // This works on the tablet world left by the loop's last pass, whose list still holds four
    // buttons. An empty result therefore also shows that CreateButtons drops the earlier buttons
    // even when it can make no new ones.
    for (const char* name : {"NoSuchTemplate", game::GameUiKit::Badge}) {
        SCOPED_TRACE(name);
        content->_buttonTemplate = name;
        content->CreateButtons({LevelDifficulty::Easy, LevelDifficulty::Hard});
        EXPECT_TRUE(content->Buttons().empty());
    }
}

// Choosing a difficulty only clicks and leaves the popup open; every way out clicks (but the back
// key) and goes back to the window below.
TEST_F(DifficultyWindowsTest, ChoosingClicksAndStaysWhileEveryCancelCloses) {
    struct Case {
        const char* name;
        bool tablet;
        bool actionSheet;
        int cancel;  // index into the cancel buttons; -1: the back key; -2: a tap beside the sheet
    };
    const Case cases[] = {
        {"phone list, cancel card", false, false, 1}, {"phone list, overlay", false, false, -2},
        {"phone list, back key", false, false, -1},   {"tablet list, beside the card", true, false, -2},
        {"phone sheet, cancel card", false, true, 1}, {"tablet sheet, beside the card", true, true, -2},
        {"tablet sheet, back key", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenWorld(c.tablet);
        // Both views are held through their common DifficultySheetView base, which carries the
        // cancel buttons, so the closing steps need no branch on the window kind.
        game::DifficultySheetView* view = nullptr;
        std::vector<engine::GameObject*> choices;
        if (c.actionSheet) {
            OpenActionSheet();
            view = SheetView();
            // The four-button form has a named field for each difficulty, whereas the list creates
            // its buttons at run time. Both are reduced to game objects so that the same taps
            // serve either window.
            for (auto* button : {SheetView()->_easyButton.Get(), SheetView()->_mediumButton.Get(),
                                 SheetView()->_hardButton.Get(), SheetView()->_expertButton.Get()})
                choices.push_back(button->gameObject());
        } else {
            ASSERT_TRUE(OpenByCommand());
            view = ListView();
            for (const auto& button : ListView()->content->Buttons()) choices.push_back(button->gameObject());
        }
        ASSERT_NE(view, nullptr);
        auto* popup = Top();
        ASSERT_EQ(choices.size(), 4u);
        // The baseline is read after opening, so earlier clicks do not count. From a baseline of
        // 3, four choices bring it to 7; a tap on a cancel card or beside the sheet then makes 8,
        // while the back key leaves it at 7.
        int clicks = Clicks();
        for (auto* choice : choices) {
            ASSERT_TRUE(Tap(choice));
            EXPECT_EQ(Clicks(), ++clicks);
            EXPECT_EQ(Top(), popup) << "a choice starts nothing and keeps the popup";
        }
        if (c.cancel == -1) {
            driver.Back();
            Settle();
        } else if (c.cancel == -2) {
            // On a screen 1920 high this is the point (40, 1672): 0.85 of the height is 1632, plus
            // 40. It lies close to the left edge, away from the centred card.
            driver.ClickAt({40, 40 + static_cast<float>(engine::Screen::height()) * 0.85f});
            Settle();
            ++clicks;
        } else {
            // The index is checked first, so a template with fewer cancel buttons fails the case
            // instead of being read past its end.
            ASSERT_LT(static_cast<std::size_t>(c.cancel), view->_cancelButtons.size());
            ASSERT_TRUE(Tap(view->_cancelButtons[static_cast<std::size_t>(c.cancel)]->gameObject()));
            ++clicks;
        }
        EXPECT_EQ(Top(), host);
        EXPECT_EQ(StackCount(), 1u);
        EXPECT_EQ(Clicks(), clicks);
    }
}

TEST_F(DifficultyWindowsTest, OnATabletTheCardMeetsTheTopCentreOfItsButton) {
    OpenWorld(true);
    ASSERT_TRUE(OpenByCommand());
    // This pointer is used again after the popup has been closed and reopened, so the test relies
    // on the window keeping its view between openings.
    const engine::GameObject* card = ListView()->_animatedContentTransform->gameObject();
    const auto button = TopCentre(anchor->gameObject());
    EXPECT_NEAR(BottomCentre(card).x, button.x, 0.5f);
    EXPECT_NEAR(BottomCentre(card).y, button.y, 0.5f);
    EXPECT_EQ(ListView()->_contentCanvasGroup->alpha(), 1);
    EXPECT_EQ(ListView()->_backOverlay.Get(), nullptr) << "a tablet does not dim the screen";

    // After a turn the card follows its button one frame later.
    ui.Manager()->Back(nullptr);
    Settle();
    ASSERT_TRUE(OpenByCommand());
    anchor->SetAnchoredPosition({-200, 100});
    engine::Screen::SetResolution(2048, 1536);
    // The button has moved and the screen has changed size. Two frames pass before either
    // rectangle is measured, so the card has had its one frame to catch up and both are read at
    // the same moment.
    Step(1);
    Step(1);
    const auto turned = TopCentre(anchor->gameObject());
    EXPECT_NEAR(BottomCentre(card).x, turned.x, 0.5f);
    EXPECT_NEAR(BottomCentre(card).y, turned.y, 0.5f);
}

// Covers the two ways a target can be missing: a reference that was never set, and one that
// pointed to a live button which was destroyed before the popup opened.
TEST_F(DifficultyWindowsTest, OnATabletWithoutItsButtonTheCardKeepsItsDesignedPlace) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed button" : "no button");
        TearDown();
        SetUp();
        OpenWorld(true);
        engine::Ref<engine::RectTransform> target;
        if (destroyed) {
            target = anchor;
            engine::Destroy(anchor->gameObject());
            // A frame passes so that the destruction is complete before the popup looks at its
            // target, even if it is put off to the end of the frame.
            Step(1);
        }
        ui.Manager()->Open<game::SelectDifficultyWindowController, game::SelectDifficultySettings>(
            game::SelectDifficultySettings(target), true);
        Settle();
        EXPECT_EQ(Top()->ScreenId(), "select_difficulty");
        EXPECT_EQ(ListView()->_animatedContentTransform->anchoredPosition(), (engine::Vector2{0, 0}));
    }
}

// The phone sheet rises from below the screen, its overlay fading in, and sinks back out of
// sight; the hiding distance counts the bottom inset of the safe area.
TEST_F(DifficultyWindowsTest, OnAPhoneTheSheetSlidesUpFromBelowTheSafeArea) {
    // Set before the world is built, so the first layout already sees it. The area starts 90 above
    // the bottom edge; on a screen 1920 high it ends at 1830, which leaves 90 at the top as well.
    engine::Screen::SetSafeArea({0, 90, 1080, 1740});
    OpenWorld(false);
    ASSERT_TRUE(OpenByCommand());
    auto* view = ListView();
    auto* sheet = view->_animatedContentTransform.Get();
    // SafeArea() gives a more general type, and the cast yields null if the view holds another
    // kind, hence the assertion before use.
    const auto* safeArea = dynamic_cast<ui::SafeAreaContent*>(view->SafeArea());
    ASSERT_NE(safeArea, nullptr);
    // With a zero inset the next check would pass even if HiddenPosition ignored the safe area.
    // With content 800 high and an inset of 90, the hidden position is y = -(800 + 90) = -890.
    EXPECT_GT(safeArea->BottomSafeAreaSize(), 0);
    EXPECT_EQ(view->HiddenPosition(), (engine::Vector2{0, -view->_contentSizeProviderTransform->rect().height -
                                                              safeArea->BottomSafeAreaSize()}));
    EXPECT_EQ(sheet->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(view->_backOverlay->color().a, 0.45f, 1e-4f);

    ui.Manager()->Back(nullptr);
    // Stops partway through the hide, where the sheet must lie strictly between its shown and
    // hidden positions. A jump straight to the end would fail here.
    Advance(0.15f);
    EXPECT_LT(sheet->anchoredPosition().y, 0);
    EXPECT_GT(sheet->anchoredPosition().y, view->HiddenPosition().y);
    Settle();
    EXPECT_EQ(sheet->anchoredPosition(), view->HiddenPosition());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Below the screen, whole: its top edge is under the screen's bottom.
    EXPECT_LE(ScreenRectOf(sheet->gameObject()).yMax(), 0.5f);

    // Shown again it starts hidden and ends where it was designed, the overlay as dark as before.
    ASSERT_TRUE(OpenByCommand());
    EXPECT_EQ(sheet->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(view->_backOverlay->color().a, 0.45f, 1e-4f);
    // The safe area is static state on Screen, so it is cleared here rather than left for the next
    // test.
    engine::Screen::ClearSafeArea();
}

// A template without an overlay: the phone's sheet still slides, and nothing else is touched.
TEST_F(DifficultyWindowsTest, WithoutAnOverlayThePhoneSheetOnlyMoves) {
    OpenWorld(false);
    ASSERT_TRUE(OpenByCommand());
    auto* view = ListView();
    // The image is kept through its own pointer because the view's reference is emptied next, and
    // the test still has to watch its colour.
    engine::Image* overlay = view->_backOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    view->_backOverlay = {};
    // An alpha of 0.2 is neither clear nor the 0.45 of the shown overlay, so a fade in either
    // direction would be noticed.
    overlay->SetColor({0, 0, 0, 0.2f});
    ui.Manager()->Back(nullptr);
    Settle();
    EXPECT_EQ(view->_animatedContentTransform->anchoredPosition(), view->HiddenPosition());
    ASSERT_TRUE(OpenByCommand());
    EXPECT_EQ(view->_animatedContentTransform->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_NEAR(overlay->color().a, 0.2f, 1e-4f);
}

// A show or hide that starts while another runs first completes the running one.
TEST_F(DifficultyWindowsTest, ANewShowOrHideCompletesTheRunningSequenceFirst) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        TearDown();
        SetUp();
        OpenWorld(tablet);
        ASSERT_TRUE(OpenByCommand());
        auto* view = ListView();
        // hideLogic counts PlayHide's first callback and hidden its second. The lambdas refer to
        // these locals, so the last sequence has to finish within the pass, which the Settle below
        // sees to.
        int shown = 0, hidden = 0, hideLogic = 0;
        view->PlayHide([&] { ++hideLogic; }, [&] { ++hidden; });
        Advance(0.1f);
        EXPECT_EQ(hidden, 0);
        // Both callbacks of the interrupted hide must have run by the time PlayShow returns, since
        // no time passes before the checks.
        view->PlayShow(nullptr, [&] { ++shown; });
        EXPECT_EQ(hideLogic, 1) << "the running hide ran its end at once";
        EXPECT_EQ(hidden, 1);
        Advance(0.1f);
        EXPECT_TRUE(view->AnimationSequence().IsActive());
        // This hide cuts the show short, which raises shown to 1 at once. Its own callback comes
        // only with Settle and takes hidden from 1 to 2, while shown stays at 1 because a
        // completed sequence does not report twice.
        view->PlayHide(nullptr, [&] { ++hidden; });
        EXPECT_EQ(shown, 1);
        Settle();
        EXPECT_EQ(hidden, 2);
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(view->AnimationSequence().IsActive());
    }
}

TEST_F(DifficultyWindowsTest, WritesPicturesOfThePopupAndNothingOverlapsOrIsCut) {
    struct Case {
        int width, height;
        bool tablet;
        // Index given to the theme manager: 0 is the light theme and 1 the dark one, as the file
        // names show.
        int theme;
        const char* file;  // none: checked only
    };
    const Case cases[] = {
        {1080, 1920, false, 0, "difficulty-sheet-1080x1920-light.png"},
        {1080, 1920, false, 1, "difficulty-sheet-1080x1920-dark.png"},
        {1536, 2048, true, 0, "difficulty-popup-1536x2048-light.png"},
        {1536, 2048, true, 1, "difficulty-popup-1536x2048-dark.png"},
        {720, 1280, false, 0, nullptr},
        {720, 1280, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TearDown();
        SetUp();
        // Size and theme are set after SetUp and before OpenWorld, so the popup is built with them
        // and does not have to adapt afterwards.
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        engine::HeadlessBackend backend;
        OpenWorld(c.tablet);
        ASSERT_TRUE(OpenByCommand());
        Step(2);
        engine::GameObject* view = Top()->GetView();
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the problems found.
        EXPECT_EQ(ScreenProblems(view, screen), std::vector<std::string>{});
        const engine::Rect sheet = ScreenRectOf(ListView()->_animatedContentTransform->gameObject());
        // Half a pixel of slack on each edge allows for rounding in the layout.
        EXPECT_GE(sheet.x, -0.5f);
        EXPECT_GE(sheet.y, -0.5f);
        EXPECT_LE(sheet.xMax(), screen.xMax() + 0.5f);
        EXPECT_LE(sheet.yMax(), screen.yMax() + 0.5f);
        EXPECT_EQ(ListView()->content->Buttons().size(), 4u);
        if (!c.file) continue;
        // Offscreen rendering is switched on only for cases that save a picture, and one frame is
        // drawn before the screenshot is taken.
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        // An older picture is removed first, so a failed save cannot leave it looking like a new
        // result. Removing a file that does not exist is not an error.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
