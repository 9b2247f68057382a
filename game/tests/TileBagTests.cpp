/*
 * Checks the tile bag's two faces: the button that counts the tiles left and the popup that lists
 * them by number. The fixture registers the templates first, then creates the button or the UI
 * root from them, and builds a match whose letter bank supplies the expected counts. A button is
 * handed to the match while the match is being built, whereas the popup is opened through the
 * root's manager with a pointer to a match that must already exist. Several tests run a table of
 * cases in one body, so they clear the engine and the UI settings between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "game/UI/Windows/TileBag/TileBagTemplates.hpp"
#include "game/tests/HudFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"

namespace gametest {
namespace {

using game::BagRemainingTiles;
using game::TileBagPopupController;
using game::TileBagPopupView;

// Gives the UI root a fixed answer, so a test picks phone or tablet itself.
class Device : public core::IDeviceTypeProvider {
public:
    explicit Device(bool tablet) : tablet_(tablet) {}
    bool IsTablet() override { return tablet_; }

private:
    bool tablet_;
};

// Members are destroyed in reverse order of declaration, so the root goes first, while the
// settings it holds a pointer to and the listener are still alive.
class TileBagTest : public HudTest {
protected:
    // The bag button on a canvas, made the match's bag button.
    BagRemainingTiles* MakeButton() {
        game::TileBagTemplates::RegisterBagButton();
        // The canvas is kept in a member because destroying it is how the tests get rid of the
        // button.
        canvas = MakeCanvas();
        return Make<BagRemainingTiles>(game::TileBagTemplates::BagButton, canvas);
    }

    // Must run before Open and View, which go through the root's manager. The templates are put
    // into the settings before the root is created with their address.
    void MakeRoot(bool tablet = false) {
        game::TileBagTemplates::Register(settings);
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        root = ui::UiRoot::Create(
            {.device = std::make_shared<Device>(tablet), .localization = listener, .settings = {&settings}});
    }

    // Needs both MakeRoot and BuildMatch to have run. The result is null if the manager returns
    // some other controller, and the thirty steps give the popup time to finish opening before a
    // test looks at it.
    TileBagPopupController* Open() {
        auto* controller = dynamic_cast<TileBagPopupController*>(
            root.Manager()->Open<TileBagPopupController>(game::TileBagPopupSettings(match.get()), true));
        Step(30);
        return controller;
    }

    // Returns null when the popup is not open, has no view object, or the object lacks the view
    // component, so callers assert on the result before using it.
    TileBagPopupView* View() {
        auto* controller = root.Manager()->GetController<TileBagPopupController>();
        auto* object = controller ? controller->GetView() : nullptr;
        return object ? object->GetComponent<TileBagPopupView>() : nullptr;
    }

    engine::UiTestDriver driver;
    engine::GameObject* canvas = nullptr;
    ui::UiSceneSettings settings;
    std::shared_ptr<localization::LocalizationListener> listener;
    ui::UiRoot root;
};

// Ten tiles are in the hands; every further open cell is a tile in the bag.
TEST_F(TileBagTest, TheButtonCountsTheBagWithTheSingularTextForOneTile) {
    // The expected number is the open cells less the ten tiles in the hands: 11 gives 1 and the
    // singular text, 10 gives 0, which takes the plural.
    const struct {
        int openCells;
        std::string text;
    } cases[] = {{11, "1 tile left"}, {12, "2 tiles left"}, {10, "0 tiles left"}, {40, "30 tiles left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openCells);
        BagRemainingTiles* button = MakeButton();
        BuildMatch(FirstCells(c.openCells), BagRemainingTiles::Share(button));
        EXPECT_EQ(button->_label->text(), c.text);
        EXPECT_EQ(TextThatDoesNotFit(button->gameObject()), std::vector<std::string>{});
        // The subtraction is clamped before the cast, since a negative int would turn into a huge
        // size. 40 open cells give 30 letters, 10 give none.
        EXPECT_EQ(match->LetterBank().AvailableLettersNotInHands().size(),
                  static_cast<std::size_t>(std::max(0, c.openCells - 10)));
        // The button hangs below the canvas and goes with it. The step lets the destruction finish
        // before the next case makes a new one.
        engine::Destroy(canvas);
        Step();
    }
}

TEST_F(TileBagTest, TheButtonFollowsTheMatchsInteractivityAndOpensWhatItIsGiven) {
    BagRemainingTiles* button = MakeButton();
    BuildMatch(FirstCells(20), BagRemainingTiles::Share(button));
    int opened = 0;
    button->Subscribe([&] { ++opened; });
    // The test object itself is the key of the lock, so the same pointer has to be given to
    // Unlock.
    match->InteractivityLocker().Lock(this);
    EXPECT_FALSE(button->IsInteractable());
    (void)driver.Click(button->gameObject());
    EXPECT_EQ(opened, 0);
    match->InteractivityLocker().Unlock(this);
    EXPECT_TRUE(button->IsInteractable());
    ASSERT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(opened, 1);
    // The click below still reaches the button, but with no subscriber the count stays at 1.
    button->Unsubscribe();
    ASSERT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(opened, 1);
    button->Hide();
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

TEST_F(TileBagTest, TheMatchsHandleOutlivesTheButtonHarmlessly) {
    BagRemainingTiles* button = MakeButton();
    // The test keeps its own copy of the handle, so the handle is still there to be called after
    // the button is destroyed.
    auto shared = BagRemainingTiles::Share(button);
    BuildMatch(FirstCells(20), shared);
    engine::Destroy(canvas);
    Step();
    EXPECT_NO_THROW(shared->UpdateLabel());
    EXPECT_NO_THROW(shared->SetIsInteractable(false));
}

TEST_F(TileBagTest, ThePopupListsEveryNumberAndDimsTheSpentOnes) {
    // Open cells (column, row): the solution's numbers there decide what the bag holds.
    const struct {
        // With 8 open cells there are fewer cells than the ten tiles of the hands, and the total
        // must read 0 rather than -2.
        int openCells;
        std::string total;
    } cases[] = {
        {11, "1 tile is left in the bag"}, {25, "15 tiles are left in the bag"}, {8, "0 tiles are left in the bag"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openCells);
        MakeRoot();
        BuildMatch(FirstCells(c.openCells));
        ASSERT_NE(Open(), nullptr);
        TileBagPopupView* view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->_remainingTilesCountLabel->text(), c.total);
        const game::LetterCounts bag = match->LetterBank().AvailableLettersNotInHandsDictionary();
        // Asserted rather than expected, because the loop below indexes nine cells without a
        // further check.
        ASSERT_EQ(view->_numberTiles.size(), 9u);
        for (int number = 1; number <= 9; ++number) {
            const auto& cell = *view->_numberTiles[static_cast<std::size_t>(number - 1)];
            const int count = bag.Count(static_cast<std::uint8_t>(number));
            EXPECT_EQ(cell._numberLabel->text(), std::to_string(number));
            EXPECT_EQ(cell._numbersCountLabel->text(), std::to_string(count));
            // A number with no tile left in the bag is drawn at 0.4 opacity, one with at least one
            // tile at full opacity.
            EXPECT_FLOAT_EQ(cell._numberTileCanvasGroup->alpha(), count == 0 ? 0.4f : 1.0f) << number;
        }
        // The next case needs a clean start: after the reset the engine is set running again, and
        // the settings are emptied so that MakeRoot registers the templates anew.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
    }
}

// On a screen narrower than the card and its margins the card takes what there is and the side
// columns close in by half the difference; the middle column stays.
TEST_F(TileBagTest, OnANarrowScreenTheCardShrinksAndTheSidesCloseIn) {
    // The card wants 920 and keeps 80 free in all, so it first shrinks below a width of 1000. At
    // 960 it gets 880, which is 40 less, and each side column moves by 20; at 800 it gets 720 and
    // the shift is 100.
    struct Case {
        float screenWidth;
        float cardWidth;
        float shift;
    };
    for (const Case& c : {Case{1080, 920, 0}, Case{1000, 920, 0}, Case{960, 880, 20}, Case{800, 720, 100}}) {
        SCOPED_TRACE(c.screenWidth);
        game::TileBagTemplates::Register(settings);
        auto* parent = game::GameUiKit::Child("Screen", MakeCanvas());
        game::GameUiKit::Rect(parent)->SetSizeDelta({c.screenWidth, 1920});
        auto* view = Make<TileBagPopupView>(game::TileBagTemplates::ViewPhone, parent);
        ASSERT_NE(view, nullptr);
        std::vector<float> before;
        // The positions are read before Init and ApplyContentSize, as the shift is measured from
        // where the template puts the cells.
        for (const auto& cell : view->_numberTiles) before.push_back(RectOf(cell.Get())->anchoredPosition().x);
        view->Init();
        view->ApplyContentSize();
        EXPECT_FLOAT_EQ(view->_contentTransform->sizeDelta().x, c.cardWidth);
        for (std::size_t i = 0; i < 9; ++i) {
            // The remainder by 3 is the column: 0 moves right, 2 moves left, 1 stays. At a width
            // of 960 cell 3 moves by 20 and cell 5 by -20.
            const float expected = before[i] + (i % 3 == 0 ? c.shift : i % 3 == 2 ? -c.shift : 0);
            EXPECT_FLOAT_EQ(RectOf(view->_numberTiles[i].Get())->anchoredPosition().x, expected) << i;
        }
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
    }
}

TEST_F(TileBagTest, EachCloseButtonReportsTheCloseAndGoesBack) {
    for (const char* closer : {"CloseButton", "Blackout"}) {
        SCOPED_TRACE(closer);
        MakeRoot();
        BuildMatch(FirstCells(20));
        auto* controller = Open();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->ScreenId(), "tile_bag");
        // Events sent while the popup opened are thrown away, so the single event counted below
        // can only come from the close.
        engine::android::DesktopAnalyticsHost::Clear();
        // The dimming layer is tapped beside the card, in a corner of the screen.
        if (std::string(closer) == "Blackout") driver.ClickAt({8, 8});
        else ASSERT_TRUE(driver.Click(engine::UiTestDriver::Find(closer)));
        Step(30);
        EXPECT_FALSE(root.Manager()->IsOpened<TileBagPopupController>());
        const auto sent = engine::android::DesktopAnalyticsHost::Events();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].eventId, "g_screen_action");
        const auto params = nlohmann::json::parse(sent[0].json);
        EXPECT_EQ(params.value("screen", ""), "tile_bag");
        EXPECT_EQ(params.value("action", ""), "close");
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
    }
}

TEST_F(TileBagTest, WritesPicturesOfThePopupAndFitsASmallPhoneAndATurnedTablet) {
    // A case without a file name checks the layout only and saves no picture.
    struct Case {
        int width, height;
        bool tablet;
        const char* file;
    };
    for (const Case& c : {Case{1080, 1920, false, "tile-bag-1080x1920.png"},
                          Case{1536, 2048, true, "tile-bag-1536x2048.png"}, Case{720, 1280, false, nullptr},
                          Case{2048, 1536, true, "tile-bag-2048x1536.png"}, Case{1024, 768, true, nullptr}}) {
        SCOPED_TRACE(c.width);
        // The size is set before the backend and the root are created, so both start out with it.
        engine::Screen::SetResolution(c.width, c.height);
        engine::HeadlessBackend backend;
        MakeRoot(c.tablet);
        BuildMatch(FirstCells(25));
        Open();
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(
            ScreenProblems(View()->gameObject(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}),
            std::vector<std::string>{});
        if (c.file) {
            backend.EnableOffscreenRendering();
            backend.Step();
            const auto path = OutputPath(c.file);
            // An old picture is removed first, so one left by an earlier run cannot pass for the
            // new one.
            std::filesystem::remove(path);
            const auto saved = backend.SaveScreenshot(path);
            ASSERT_TRUE(saved) << saved.error().message;
        }
        // The match is released while the engine its objects belong to is still up.
        match.reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
    }
}

}  // namespace
}  // namespace gametest
