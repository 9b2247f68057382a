#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/DrawTarget.hpp"
#include "game/Game/GridView/CellHighlightView.hpp"
#include "game/Game/GridView/CellSelectionAnimation.hpp"
#include "game/Game/GridView/CellViewContent.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Tutorial/Elements/Blackout/BlackoutMaterialWrapper.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/GameplayOnboarding.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Windows/GameWindow/CanvasGroupFader.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/GameWindowButtonsContainer.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTitle.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/GameWindow/Hand/RealtimeClock.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenDynamicLayout.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "game/tests/GameWindowFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/core/Extensions/SystemEnumExt.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace gametest {
namespace {

using game::SubmitButtonState;

class GameWindowBehaviour : public GameWindowTest {
protected:
    game::SubmitButton* Submit() const { return view->_widgets.Submit.Get(); }

    static void Press(engine::Vector2 p) {
        engine::InputFeed::PointerDown(p);
        Step();
    }
    static void MoveTo(engine::Vector2 p) {
        engine::InputFeed::PointerMove(p);
        Step();
    }
    static void Release(engine::Vector2 p) {
        engine::InputFeed::PointerUp(p);
        Step();
    }

    // Drags the tile with the finger until it floats over the cell, and lets go.
    void DragOnto(game::DraggableNumber& tile, Cell cell) {
        tile.DragHandler().SetClock(clock);
        const engine::Vector2 from = ScreenOf(tile.WorldPosition());
        const engine::Vector2 over = ScreenOf(Slot(cell.first, cell.second).transform()->position());
        const engine::Transform* place = tile.HandContainer();
        const float lift =
            ScreenOf(place->TransformPoint({0, 100, 0})).y - ScreenOf(place->TransformPoint({0, 0, 0})).y;
        const engine::Vector2 finger{over.x, over.y - lift};
        Press(from);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            MoveTo({from.x + (finger.x - from.x) * t, from.y + (finger.y - from.y) * t});
        }
        clock->Advance(0.6f);
        Release(finger);
        Step(40);
    }

    // An open cell the tile's number belongs on.
    Cell RightCellFor(const game::DraggableNumber& tile) const {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const game::GridCell& cell = match->Grid().Item(x, y);
                if (!cell.IsFilled() && Slot(x, y).IsAvailable() && cell.CorrectNumber() == tile.Letter())
                    return {x, y};
            }
        return {-1, -1};
    }

    game::DraggableNumber* FirstTileWithNumber() const {
        for (game::DraggableNumber* tile : Tiles())
            if (tile->Letter() != 0) return tile;
        return nullptr;
    }

    std::shared_ptr<game::SteppedRealtimeClock> clock = std::make_shared<game::SteppedRealtimeClock>();
};

TEST_F(GameWindowBehaviour, TheViewGivesTheMatchEveryWidget) {
    OpenWindow();
    const game::GameInstanceUiDependencies& ui = match->UiDependencies();
    EXPECT_TRUE(ui.UserHand && ui.ScorePanel && ui.Animations && ui.OpponentView && ui.Title && ui.LoadingCanvasGroup &&
                ui.BagRemainingTiles && ui.SwapBehaviour && ui.HintBehaviour && ui.BackButton && ui.SettingsButton &&
                ui.SubmitButton && ui.InputStateMachine);
    EXPECT_TRUE(ui.EmojiWrapper && ui.BannerContainer && ui.BannerTransform && ui.BannerContainerCanvasGroup &&
                ui.TutorialInfoLabelContainerTransform && ui.PopupSafeArea && ui.ButtonsContainer &&
                ui.TopBarButtonsCanvasGroup && ui.BottomButtonsCanvasGroup);
    ASSERT_NE(match->LayoutData(), nullptr);
    EXPECT_EQ(ui.UserHand->Numbers().size(), 5u);
    // Every cell slot of the board got its landing target from the layout.
    for (game::NumberSlot* slot : board->NumberSlots()) EXPECT_NE(slot->UiCellTarget(), nullptr);
    EXPECT_EQ(view->_widgets.Title->_gameTitleText->text(), "Puzzle 1");
    EXPECT_EQ(view->CellsTargetRects().size(), 81u);
}

// The start routine's first step runs inside Open, before the window subscribes; when the
// window lets go of its own hold, the gameplay controller still holds the match until the loading
// cover is gone.
TEST_F(GameWindowBehaviour, TheMatchWaitsForTheCoverToFadeBeforeItTakesInput) {
    OpenWindow();
    auto* cover = view->_widgets.LoadingCover.Get();
    ASSERT_NE(cover, nullptr);
    auto* group = cover->_canvasGroup.Get();
    EXPECT_FALSE(controller->IsSubscribed());
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    for (game::DraggableNumber* tile : Tiles()) EXPECT_FALSE(tile->gameObject()->activeSelf());
    for (int i = 0; i < 60 && !controller->IsSubscribed(); ++i) Step();
    ASSERT_TRUE(controller->IsSubscribed());
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    bool unlockedUnderCover = false;
    for (int i = 0; i < 120 && match->InteractivityLocker().IsLocked(); ++i) {
        Step();
        if (!match->InteractivityLocker().IsLocked() && group->alpha() > 0.01f) unlockedUnderCover = true;
    }
    EXPECT_FALSE(unlockedUnderCover);
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_EQ(Submit()->State(), SubmitButtonState::Pass);
    EXPECT_TRUE(Submit()->IsInteractable());
}

class PlacementTurns : public GameWindowBehaviour, public ::testing::WithParamInterface<bool> {};

TEST_P(PlacementTurns, ADragOrATapOnACellThenOnATileTurnsPassIntoSubmit) {
    const bool byTaps = GetParam();
    {
        OpenWindow();
        WaitUntilInteractive();
        ASSERT_EQ(Submit()->State(), SubmitButtonState::Pass);
        game::DraggableNumber* tile = FirstTileWithNumber();
        ASSERT_NE(tile, nullptr);
        const Cell cell = RightCellFor(*tile);
        ASSERT_GE(cell.first, 0);
        if (byTaps) {
            const engine::Vector2 cellPoint = ScreenOf(Slot(cell.first, cell.second).transform()->position());
            Press(cellPoint);
            Release(cellPoint);
            const engine::Vector2 tilePoint = ScreenOf(tile->WorldPosition());
            Press(tilePoint);
            Release(tilePoint);
            Step(40);
        } else {
            DragOnto(*tile, cell);
        }
        ASSERT_EQ(tile->CurrentSlot(), &Slot(cell.first, cell.second));
        EXPECT_EQ(Submit()->State(), SubmitButtonState::Submit);
        // The tile's place is saved with the match before it is submitted.
        EXPECT_EQ(match->PreSubmitLettersData().LetterPositionsOnGrid()[static_cast<std::size_t>(tile->DeckIndex())],
                  At(cell.first, cell.second));
    }
}

INSTANTIATE_TEST_SUITE_P(DragAndTaps, PlacementTurns, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Taps" : "Drag"; });

// The saved record's positions of the tiles lying on the grid, as the window last saved them.
std::vector<std::uint16_t> SavedPreSubmit(game::SaveDataManager& saves) {
    const auto& saved = saves.GamesInProgress().Default().Data().PreSubmitLetters;
    return saved ? *saved : std::vector<std::uint16_t>{};
}

TEST_F(GameWindowBehaviour, SubmitPlaysATurnAndPassGivesTheTurnAway) {
    OpenWindow();
    WaitUntilInteractive();
    game::DraggableNumber* tile = FirstTileWithNumber();
    ASSERT_NE(tile, nullptr);
    const Cell cell = RightCellFor(*tile);
    DragOnto(*tile, cell);
    ASSERT_EQ(Submit()->State(), SubmitButtonState::Submit);
    const int openBefore = match->Grid().OpenedCellsLeft();
    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    ASSERT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(match->Grid().Item(cell.first, cell.second).IsFilled());
    // The bot answered with tiles of its own.
    EXPECT_LE(match->Grid().OpenedCellsLeft(), openBefore - 1);
    EXPECT_FALSE(match->LastMove().empty());
    EXPECT_EQ(Submit()->State(), SubmitButtonState::Pass);
    EXPECT_EQ(match->LastMovePlayer(), game::PlayerType::Opponent);

    // Pass: an empty move, the bot plays again.
    const int openBeforePass = match->Grid().OpenedCellsLeft();
    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    EXPECT_LE(match->Grid().OpenedCellsLeft(), openBeforePass);
    EXPECT_EQ(match->LastMovePlayer(), game::PlayerType::Opponent);
    EXPECT_EQ(Submit()->State(), SubmitButtonState::Pass);
}

TEST_F(GameWindowBehaviour, WhileTheTileBagIsOpenTheMatchWaitsAndTheBannerIsHidden) {
    OpenWindow();
    WaitUntilInteractive();
    EXPECT_FALSE(gameAds->BannerLocker().IsLocked());
    ASSERT_TRUE(driver.Click(view->_widgets.BagRemainingTiles->gameObject()));
    Step(40);
    EXPECT_TRUE(root.Manager()->IsOpened<game::TileBagPopupController>());
    EXPECT_FALSE(controller->IsSubscribed());
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(gameAds->BannerLocker().IsLocked());
    EXPECT_FALSE(Submit()->IsInteractable());
    EXPECT_EQ(log.entries, std::vector<std::string>{"click"});

    ASSERT_TRUE(driver.Click("CloseButton"));
    Step(60);
    EXPECT_FALSE(root.Manager()->IsOpened<game::TileBagPopupController>());
    EXPECT_TRUE(controller->IsSubscribed());
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_FALSE(gameAds->BannerLocker().IsLocked());
    EXPECT_TRUE(Submit()->IsInteractable());
}

TEST_F(GameWindowBehaviour, SlotChangesSaveThePositionsButLeaveTheButtonToAMoveInProgress) {
    OpenWindow();
    WaitUntilInteractive();
    std::vector<game::DraggableNumber*> tiles = Tiles();
    game::DraggableNumber* tile = FirstTileWithNumber();
    const Cell cell = RightCellFor(*tile);
    const auto index = static_cast<std::size_t>(tile->DeckIndex());

    // A move in progress: the button is the move routine's, the positions are still saved.
    const int requester = 0;
    match->GameStateMonitor().MakeUnstable(&requester);
    DragOnto(*tile, cell);
    EXPECT_EQ(Submit()->State(), SubmitButtonState::Pass);
    std::vector<std::uint16_t> saved = SavedPreSubmit(*saves);
    ASSERT_EQ(saved.size(), tiles.size());
    EXPECT_EQ(saved[index], At(cell.first, cell.second).Encoded());
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (i != index) { EXPECT_EQ(saved[i], 0xFFFF) << i; }
    // Back at rest the button catches up.
    match->GameStateMonitor().RevertToStable(&requester);
    EXPECT_EQ(Submit()->State(), SubmitButtonState::Submit);

    // Once the grid is complete a change is written to the match but no longer saved.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) match->Grid().Item(x, y).SetIsFilled(true);
    ASSERT_TRUE(match->Grid().IsGameCompleted());
    tile->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
    Step();
    EXPECT_EQ(match->PreSubmitLettersData().LetterPositionsOnGrid()[index], game::GridPosition::Invalid);
    EXPECT_EQ(SavedPreSubmit(*saves)[index], At(cell.first, cell.second).Encoded());
}

TEST_F(GameWindowBehaviour, BackDoesNothingWhileLockedElseLeavesForTheMenuInOrder) {
    OpenWindow();
    WaitUntilInteractive();
    const int holder = 0;
    match->BackButtonLocker().Lock(&holder);
    driver.Back();
    ASSERT_TRUE(driver.Click(view->_widgets.BackButton->gameObject()));
    Step(10);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_TRUE(controller->IsSubscribed());
    EXPECT_TRUE(controller->IsShown());

    match->BackButtonLocker().Unlock(&holder);
    // What the window looked like when the quit was reported.
    modeAnalytics->onQuit = [this] {
        log.Add(std::string(controller->IsSubscribed() ? "subscribed" : "unsubscribed") + ", " +
                (controller->IsShown() ? "shown" : "hidden"));
    };
    driver.Back();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"click", "unsubscribed, hidden", "g_game_quit", "load 1"}));
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(gameAds->BannerLocker().IsLocked());
}

struct SettingsCase {
    const char* name;
    bool tablet;
    // The game window stays on screen under a popup; a page takes its place.
    bool gameWindowShown;
};

class SettingsButton : public GameWindowBehaviour, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsButton, ReportsTheClickThenOpensSettings) {
    const SettingsCase& c = GetParam();
    OpenWindow({.tablet = c.tablet});
    WaitUntilInteractive();
    engine::android::DesktopAnalyticsHost::Clear();
    ASSERT_TRUE(driver.Click(view->_widgets.SettingsButton->gameObject()));
    EXPECT_EQ(Events("app_settings_click").size(), 1u);
    Step(60);
    EXPECT_EQ(log.entries.front(), "click");
    EXPECT_TRUE(root.Manager()->IsOpened<game::SettingsWindowController>());
    EXPECT_NE(dynamic_cast<game::SettingsWindowController*>(root.Manager()->GetTop()), nullptr);
    EXPECT_EQ(controller->IsShown(), c.gameWindowShown);
    EXPECT_FALSE(controller->IsSubscribed());
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SettingsButton,
                         ::testing::Values(SettingsCase{"Phone", false, false}, SettingsCase{"Tablet", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameWindowBehaviour, TheUnreadBadgeFollowsTheSupportDesk) {
    zendesk->count = 3;
    OpenWindow();
    const game::CounterBadge* badge = view->_zendeskBadge.Get();
    ASSERT_NE(badge, nullptr);
    // Shown: the count as it stood.
    EXPECT_EQ(badge->_text->text(), "3");
    zendesk->count = 4;
    for (int i = 0; i < 60 && !controller->IsSubscribed(); ++i) Step();
    // Subscribed: the count again, and a fresh one asked for.
    EXPECT_EQ(badge->_text->text(), "4");
    EXPECT_EQ(zendesk->requests, 1);
    zendesk->UpdateMessagesCount.Raise(6);
    EXPECT_EQ(badge->_text->text(), "6");
    zendesk->count = 2;
    zendesk->ZendeskClosed.Raise();
    EXPECT_EQ(badge->_text->text(), "2");
    zendesk->UpdateMessagesCount.Raise(0);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gametest
namespace gametest {
namespace {

// The game window on the screen as a player sees it, and the checks every shape of screen must
// pass.
class GameWindowOnScreen : public GameWindowBehaviour {
protected:
    void Shoot(const std::string& name) {
        engine::HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(name);
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_GT(std::filesystem::file_size(path), 10'000u);
        engine::Engine::SetRunning(true);
    }
    engine::Rect SafeAreaInWorld(int width, int height) const {
        const engine::Vector3 a = camera->ScreenToWorldPoint({0, 0, 0});
        const engine::Vector3 b =
            camera->ScreenToWorldPoint({static_cast<float>(width), static_cast<float>(height), 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // A cell of the board on screen, in pixels.
    engine::Rect CellOnScreen(const game::NumberSlot& slot) const {
        const engine::Vector3 c = slot.transform()->position();
        const engine::Vector2 a = ScreenOf({c.x - slot.Size().x / 2, c.y - slot.Size().y / 2, 0});
        const engine::Vector2 b = ScreenOf({c.x + slot.Size().x / 2, c.y + slot.Size().y / 2, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // A rect of the window's canvas on screen, in pixels.
    engine::Rect OnScreen(const engine::RectTransform& rect) const {
        const auto corners = rect.GetWorldCorners();
        const engine::Vector2 a = ScreenOf(corners[0]);
        const engine::Vector2 b = ScreenOf(corners[2]);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // What is wrong with the board at this screen size: the board and the window's cell targets
    // disagree, a cell is off the screen, not square, smaller than a hand tile on a tablet, or not
    // found under its centre; the board is not where the layout put the grid.
    std::vector<std::string> BoardProblems(int width, int height) const {
        std::vector<std::string> problems;
        const auto& targets = view->_dynamicCanvasLayout->CellsTargetRects();
        // A tile as drawn at rest in the hand, a little larger than its place.
        float tile = 0;
        for (const game::DraggableNumber* number : Tiles())
            if (!number->IsPlacedInSlot()) tile = std::max(tile, OnScreen(*number->RectTransform()).width);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const game::NumberSlot& slot = Slot(x, y);
                const engine::Rect cell = CellOnScreen(slot);
                const std::string name = "cell " + std::to_string(x) + "," + std::to_string(y);
                if (cell.x < -0.5f || cell.y < -0.5f || cell.xMax() > static_cast<float>(width) + 0.5f ||
                    cell.yMax() > static_cast<float>(height) + 0.5f)
                    problems.push_back(name + " is off the screen");
                if (std::abs(cell.width - cell.height) > 0.5f) problems.push_back(name + " is not square");
                if (cellsAsLargeAsTiles && cell.width + 0.5f < tile)
                    problems.push_back(name + " is smaller than a hand tile");
                const engine::Vector2 centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
                if (board->NumberSlotProvider().GetNumberSlot(centre) != &slot)
                    problems.push_back(name + " is not found under its centre");
                const std::size_t index = static_cast<std::size_t>(y * 9 + x);
                if (index < targets.size() && targets[index]) {
                    const engine::Rect target = OnScreen(*targets[index]->RectTransform());
                    if (std::abs(target.x - cell.x) > 1 || std::abs(target.y - cell.y) > 1 ||
                        std::abs(target.width - cell.width) > 1)
                        problems.push_back(name + " and its landing target are apart");
                }
            }
        // The board fills the grid's rect of the layout.
        const engine::Rect grid =
            OnScreen(*engine::RectTransform::Of(Find("SafeArea/Content/GridContent")->transform()));
        const engine::Rect first = CellOnScreen(Slot(0, 0)), last = CellOnScreen(Slot(8, 8));
        if (std::abs(first.x - grid.x) > 1 || std::abs(last.xMax() - grid.xMax()) > 1 ||
            std::abs(first.yMax() - grid.yMax()) > 1 || std::abs(last.y - grid.y) > 1)
            problems.push_back("the board is not on the layout's grid");
        return problems;
    }
    // The tiles in the hand sit on their places; a tile on the grid on its cell, at its size.
    std::vector<std::string> TileProblems() const {
        std::vector<std::string> problems;
        for (game::DraggableNumber* tile : Tiles()) {
            const engine::Rect at = OnScreen(*tile->RectTransform());
            const engine::Rect place =
                tile->IsPlacedInSlot() ? CellOnScreen(*tile->CurrentSlot()) : OnScreen(*tile->HandContainer());
            const std::string name = "tile " + std::to_string(tile->DeckIndex());
            if (std::abs(at.x + at.width / 2 - place.x - place.width / 2) > 1 ||
                std::abs(at.y + at.height / 2 - place.y - place.height / 2) > 1)
                problems.push_back(name + " is off its place");
            if (tile->IsPlacedInSlot() && std::abs(at.width - place.width) > 1)
                problems.push_back(name + " is not the size of its cell");
        }
        return problems;
    }

    // Set on a tablet: its cells are never smaller than the hand's tiles.
    bool cellsAsLargeAsTiles = false;
};

struct PictureCase {
    const char* name;
    int width, height;
    bool tablet;
};

// The game window mid-match as a player sees it, on two phones and on a tablet upright and
// turned: nothing overlaps or is cut off, every control lies in the safe area, the board fills
// the grid's place and, on a tablet, its cells are at least as large as the hand's tiles; a
// picture of each, and of the tile bag over the window.
class GameWindowPictures : public GameWindowOnScreen, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(GameWindowPictures, MidMatchNothingOverlapsOrIsCut) {
    const PictureCase& c = GetParam();
    cellsAsLargeAsTiles = c.tablet;
    OpenWindow({.tablet = c.tablet, .width = c.width, .height = c.height});
    WaitUntilInteractive();
    game::DraggableNumber* tile = FirstTileWithNumber();
    DragOnto(*tile, RightCellFor(*tile));
    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    // A second tile waits on the grid for Submit.
    tile = FirstTileWithNumber();
    DragOnto(*tile, RightCellFor(*tile));
    EXPECT_TRUE(tile->IsPlacedInSlot());
    EXPECT_EQ(ScreenProblems(Find("SafeArea"), SafeAreaInWorld(c.width, c.height)), std::vector<std::string>{});
    EXPECT_EQ(BoardProblems(c.width, c.height), std::vector<std::string>{});
    EXPECT_EQ(TileProblems(), std::vector<std::string>{});
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    Shoot("game-window-" + size + ".png");
    ASSERT_TRUE(driver.Click(view->_widgets.BagRemainingTiles->gameObject()));
    Step(60);
    Shoot("game-window-tile-bag-" + size + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, GameWindowPictures,
                         ::testing::Values(PictureCase{"Phone", 1080, 1920, false},
                                           PictureCase{"SmallPhone", 720, 1280, false},
                                           PictureCase{"Tablet", 1536, 2048, true},
                                           PictureCase{"TabletTurned", 2048, 1536, true},
                                           PictureCase{"SmallTabletTurned", 1024, 768, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct TurnCase {
    const char* name;
    int width, height;
};

// A match under way on a phone when the screen turns or is resized: the bands, the board, the
// tiles in the hand and on the grid and the selected cell take their new places, nothing of the
// match is lost, the move can be submitted; turned back, the screen is as it was.
class GameWindowTurns : public GameWindowOnScreen, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(GameWindowTurns, TheMatchFollowsTheScreenAndGoesOn) {
    const TurnCase& c = GetParam();
    OpenWindow();
    WaitUntilInteractive();
    game::DraggableNumber* tile = FirstTileWithNumber();
    DragOnto(*tile, RightCellFor(*tile));
    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    game::DraggableNumber* waiting = FirstTileWithNumber();
    const Cell waitingCell = RightCellFor(*waiting);
    DragOnto(*waiting, waitingCell);
    ASSERT_TRUE(waiting->IsPlacedInSlot());
    // A tap on a free cell selects it (with its row, column and sector).
    Cell selected{-1, -1};
    for (int y = 0; y < 9 && selected.first < 0; ++y)
        for (int x = 0; x < 9 && selected.first < 0; ++x)
            if (Slot(x, y).IsAvailable()) selected = {x, y};
    const engine::Rect selectedCell = CellOnScreen(Slot(selected.first, selected.second));
    Press({selectedCell.x + selectedCell.width / 2, selectedCell.y + selectedCell.height / 2});
    Release({selectedCell.x + selectedCell.width / 2, selectedCell.y + selectedCell.height / 2});
    Step(5);
    game::NumberSlot& selectedSlot = Slot(selected.first, selected.second);
    ASSERT_TRUE(core::SystemEnumExt::HasFlag(selectedSlot.Highlights(), game::CellHighlightType::Selected));

    const game::GameInstanceData savedBefore = saves->GamesInProgress().Default().Data();
    const game::GameScreenLayoutData before = *match->LayoutData();
    std::vector<engine::Vector3> cellsBefore;
    for (const game::NumberSlot* slot : board->NumberSlots()) cellsBefore.push_back(slot->transform()->position());

    engine::Screen::SetResolution(c.width, c.height);
    Step(2);
    // The fitter itself measures the new screen: the window's safe area is the screen's, no larger.
    const engine::Rect fitted = OnScreen(*engine::RectTransform::Of(Find("SafeArea")->transform()));
    const engine::Rect area = core::ScreenUtils::SafeArea();
    EXPECT_NEAR(fitted.x, area.x, 1);
    EXPECT_NEAR(fitted.y, area.y, 1);
    EXPECT_NEAR(fitted.width, area.width, 1);
    EXPECT_NEAR(fitted.height, area.height, 1);
    EXPECT_EQ(ScreenProblems(Find("SafeArea"), SafeAreaInWorld(c.width, c.height)), std::vector<std::string>{});
    EXPECT_EQ(BoardProblems(c.width, c.height), std::vector<std::string>{});
    EXPECT_EQ(TileProblems(), std::vector<std::string>{});
    EXPECT_EQ(waiting->CurrentSlot(), &Slot(waitingCell.first, waitingCell.second));
    ASSERT_TRUE(core::SystemEnumExt::HasFlag(selectedSlot.Highlights(), game::CellHighlightType::Selected));
    const game::CellHighlightView* tint = selectedSlot.Content()->SelectionAnimation()->SelectorInstance();
    ASSERT_NE(tint, nullptr);
    EXPECT_NEAR(tint->Renderer()->size().x, selectedSlot.Size().x, 1e-4f) << "the tint takes the cell's new size";
    EXPECT_EQ(saves->GamesInProgress().Default().Data(), savedBefore) << "the turn changes nothing of the match";
    Shoot(std::string("game-window-turned-") + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");

    // The waiting move is submitted on the turned screen.
    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    EXPECT_TRUE(match->Grid().Item(waitingCell.first, waitingCell.second).IsFilled());
    const auto& opened = saves->GamesInProgress().Default().Data().EncodedOpenedPositions;
    ASSERT_TRUE(opened.has_value());
    EXPECT_NE(std::find(opened->begin(), opened->end(), At(waitingCell.first, waitingCell.second).Encoded()),
              opened->end());

    // Turned back, the screen is laid out as it was.
    engine::Screen::SetResolution(1080, 1920);
    Step(2);
    const game::GameScreenLayoutData& after = *match->LayoutData();
    EXPECT_EQ(after.GridRect(), before.GridRect());
    EXPECT_TRUE(std::equal(after.UserHandLetterRects().begin(), after.UserHandLetterRects().end(),
                           before.UserHandLetterRects().begin(), before.UserHandLetterRects().end()));
    EXPECT_EQ(after.SubmitButtonRect(), before.SubmitButtonRect());
    for (std::size_t i = 0; i < cellsBefore.size(); ++i) {
        const engine::Vector3 p = board->NumberSlots()[i]->transform()->position();
        EXPECT_NEAR(p.x, cellsBefore[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, cellsBefore[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(BoardProblems(1080, 1920), std::vector<std::string>{});
    EXPECT_EQ(TileProblems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameWindowTurns,
                         ::testing::Values(TurnCase{"Landscape", 2048, 1536}, TurnCase{"SmallLandscape", 1024, 768},
                                           TurnCase{"WiderPortrait", 768, 1024}, TurnCase{"TallLandscape", 1920, 1080},
                                           TurnCase{"SmallPhone", 720, 1280}),
                         [](const auto& param) { return std::string(param.param.name); });

// A fresh player's first match on the real window: the window's own tutorial view guides it.
class GuidedWindow : public GameWindowPictures {
protected:
    void OpenGuided(WindowOptions options = {}) {
        completeTutorial = false;
        options.guided = true;
        OpenWindow(options);
        auto views = engine::FindObjectsOfType<game::TutorialView>();
        ASSERT_EQ(views.size(), 1u);
        tutorial = views[0];
        ASSERT_EQ(tutorial->transform()->parent(), Find("SafeArea/Content")->transform());
        for (int i = 0; i < 900 && !(tutorial->Onboarding() && tutorial->Onboarding()->IsShown()); ++i) Step();
        ASSERT_TRUE(tutorial->Onboarding() && tutorial->Onboarding()->IsShown());
        Step(60);
    }
    bool PointerShown() {
        game::TutorialPointerController* pointer = tutorial->Pointer();
        return pointer && pointer->gameObject()->activeInHierarchy();
    }
    std::string TooltipText() {
        game::TutorialTooltip* tooltip = tutorial->Tooltip();
        return tooltip && tooltip->CanvasGroup() && tooltip->CanvasGroup()->alpha() > 0.5f ? tooltip->Text() : "";
    }
    game::TutorialView* tutorial = nullptr;
};

// The shipped script: tile 0 (a 2) into (2, 1), tile 1 (a 6) into (4, 1), tile 4 (a 3) into (3, 2).
TEST_F(GuidedWindow, OnlyTheNamedTileGoesIntoItsCellAndThreeDropsThenSubmitMakeOneMove) {
    OpenGuided();
    EXPECT_TRUE(PointerShown());
    EXPECT_EQ(TooltipText(), "Drag the 2 into the cell that needs it");
    EXPECT_TRUE(Find("SafeArea/Content/TutorialInfoLabelContainer")->activeInHierarchy());
    EXPECT_FALSE(view->_widgets.BackButton->gameObject()->activeInHierarchy());
    std::vector<game::DraggableNumber*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 5u);

    // Another tile stays in the hand; the named tile dropped on another open cell goes home.
    DragOnto(*tiles[1], {2, 1});
    EXPECT_FALSE(tiles[1]->IsPlacedInSlot());
    DragOnto(*tiles[0], {5, 1});
    Step(30);
    EXPECT_FALSE(tiles[0]->IsPlacedInSlot());

    const std::vector<std::pair<std::size_t, Cell>> steps{{0, {2, 1}}, {1, {4, 1}}, {4, {3, 2}}};
    for (const auto& [index, cell] : steps) {
        DragOnto(*tiles[index], cell);
        EXPECT_EQ(tiles[index]->CurrentSlot(), &Slot(cell.first, cell.second)) << index;
        Step(120);
    }
    EXPECT_TRUE(saves->TutorialProgress().WasOnboardingCompleted());
    EXPECT_EQ(TooltipText(), "Tap Submit to play your move");
    for (const auto& [index, cell] : steps) EXPECT_TRUE(match->Grid().Item(cell.first, cell.second).IsNotFilled());

    ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
    for (int i = 0; i < 900 && (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable()); ++i)
        Step();
    Step(60);
    EXPECT_FALSE(tutorial->Onboarding()->IsShown());
    for (const auto& [index, cell] : steps) EXPECT_TRUE(match->Grid().Item(cell.first, cell.second).IsFilled());
    EXPECT_EQ(saves->TutorialProgress().TutorialMovesAmount(), 1) << "one move";
    EXPECT_EQ(match->LastMovePlayer(), game::PlayerType::Opponent);
    EXPECT_TRUE(match->BackButtonLocker().IsLocked()) << "held until the tutorial is completed";
}

// A guided step on screen: the overlay with its holes, the pointer and the tooltip.
TEST_P(GuidedWindow, WritesAPictureOfAGuidedStep) {
    const PictureCase& c = GetParam();
    OpenGuided({.tablet = c.tablet, .width = c.width, .height = c.height});
    EXPECT_TRUE(PointerShown());
    EXPECT_FALSE(TooltipText().empty());
    EXPECT_EQ(ScreenProblems(Find("SafeArea"), SafeAreaInWorld(c.width, c.height)), std::vector<std::string>{});
    Shoot("game-window-guided-step-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");

    // The hand's hole shows every tile, the last one too; the cells off the step stay dark.
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    backend.Step();
    const auto brightness = [&](engine::Vector2 p) {
        const engine::Color color = backend.offscreenTarget()->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return color.r + color.g + color.b;
    };
    const engine::Vector2 lastTile = ScreenOf(Tiles().back()->WorldPosition());
    // A little above the tile's middle, on its face rather than its number.
    const float above = 0.18f * OnScreen(*Tiles().back()->RectTransform()).height;
    const engine::Vector2 darkCell = ScreenOf(Slot(6, 6).transform()->position());
    EXPECT_GT(brightness({lastTile.x, lastTile.y + above}), brightness(darkCell) + 0.6f);
    engine::Engine::SetRunning(true);
}

// A tablet turned in the middle of the first guided step: the overlay's holes stand over the hand
// and the step's cell where they are now, the pointer starts its run from the named tile's new
// place and the tooltip stands on its cell of the new layout.
TEST_F(GuidedWindow, TurnedMidStepTheOverlayPointerAndTooltipFollowTheNewLayout) {
    OpenGuided({.tablet = true, .width = 1536, .height = 2048});
    const game::MoveTutorialSettings step = *match->Tutorial().FirstMoveTutorialSettings;
    const auto holesOver = [&](engine::Vector2 point) {
        const game::BlackoutMaterialWrapper* overlay = tutorial->BlackoutController()->_materialWrapper.Get();
        int count = 0;
        for (int i = 0; i < overlay->SlotCount(); ++i) {
            const game::MaterialShapeData& hole = overlay->Slot(i);
            if (hole.Opacity > 0.5f && std::abs(point.x - hole.Position.x) <= hole.Size.x / 2 &&
                std::abs(point.y - hole.Position.y) <= hole.Size.y / 2)
                ++count;
        }
        return count;
    };
    for (const engine::Vector2 screen : {engine::Vector2{2048, 1536}, engine::Vector2{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Step(5);
        for (game::DraggableNumber* tile : Tiles()) EXPECT_EQ(holesOver(ScreenOf(tile->WorldPosition())), 1);
        const game::GridPosition cell = step.TargetNumberPosition();
        EXPECT_EQ(holesOver(ScreenOf(Slot(cell.X(), cell.Y()).transform()->position())), 1);
        EXPECT_EQ(holesOver(ScreenOf(Slot(8, 8).transform()->position())), 0) << "a cell off the step stays dark";

        const game::GameScreenLayoutData& layout = *match->LayoutData();
        const engine::Rect tooltipCell = layout.GetCellRectOnLayout(step.TooltipPosition());
        const engine::RectTransform* tooltip = tutorial->Tooltip()->RectTransform();
        EXPECT_NEAR(tooltip->anchoredPosition().x, tooltipCell.x, 0.5f);
        EXPECT_NEAR(tooltip->anchoredPosition().y, tooltipCell.y, 0.5f);
        const engine::Rect from = layout.UserHandLetterRects()[static_cast<std::size_t>(step.NumberInHandIndex())];
        const engine::RectTransform* pointer = tutorial->Pointer()->RectTransform();
        EXPECT_NEAR(pointer->anchoredPosition().x, from.x, 0.5f);
        EXPECT_NEAR(pointer->anchoredPosition().y, from.y, 0.5f);
        Shoot("game-window-guided-step-turned-" + std::to_string(static_cast<int>(screen.x)) + "x" +
              std::to_string(static_cast<int>(screen.y)) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GuidedWindow,
                         ::testing::Values(PictureCase{"Phone", 1080, 1920, false},
                                           PictureCase{"Tablet", 1536, 2048, true},
                                           PictureCase{"SmallTabletTurned", 1024, 768, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace gametest
