/*
 * Feeds pointer events into a running match until the board is full, then checks what the result
 * page shows, covers and sends. PlayAMove reads the right number of each cell from the grid and
 * DragOnto turns each placement into a finger gesture. The moreModeServices hook replaces the
 * level provider, the analytics and the scene loader of the mode. Because ModeLog serves as both
 * of the latter, the test can check their order in one list. The interstitial has to be shown and
 * closed by hand before the page's buttons are clicked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Input.hpp"
#include "game/Game/Levels/LevelsProviders.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Hand/RealtimeClock.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenTemplates.hpp"
#include "game/tests/GameWindowFixture.hpp"

namespace gametest {
namespace {

// Analytics and scene loads share one list because the test checks the order across both: the
// button's action, the start of the match, then the load.
class ModeLog final : public game::IGameModeAnalytics, public game::ISceneLoader {
public:
    std::vector<std::string> sent;
    void SendStart(std::string_view placement, const game::LevelKey&) override {
        sent.push_back("g_game_start " + std::string(placement));
    }
    // Continues, quits and completed matches leave no entry, so positions in the list count only
    // the noted calls.
    void SendContinue(std::string_view, const game::LevelKey&) override {}
    void SendFinish(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {
        sent.push_back("g_game_finish");
    }
    void SendQuit(const game::GameInstance&, const game::GameInstanceAnalyticsData*) override {}
    void SendScreenAction(std::string_view screen, std::string_view action) override {
        sent.push_back("g_screen_action " + std::string(screen) + " " + std::string(action));
    }
    void TryToSendMatchCompleted() override {}
    void LoadScene(game::ProjectScenes scene) override { sent.push_back("load " + SceneName(scene)); }
    // Noted just like a direct load, so the test does not depend on which of the two the mode
    // uses.
    void LoadSceneAsync(game::ProjectScenes scene) override { LoadScene(scene); }
    // Anything but Game and Menu comes out as "Bootstrap".
    static std::string SceneName(game::ProjectScenes scene) {
        return scene == game::ProjectScenes::Game ? "Game" : scene == game::ProjectScenes::Menu ? "Menu" : "Bootstrap";
    }
};

// A match on the real game window played only through drags and the submit button, to its end on
// the result page, then on through the page's own buttons.
class ResultThroughTheRealButtons : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // The page joins the game window's settings before the test calls OpenWindow, so the end
        // of the match can open it in the same manager.
        game::WinScreenTemplates::Register(settings);
        // Only stored here. It reads levels, saves and modeLog when it is called, so those have to
        // be ready by then, not at this point.
        moreModeServices = [this](game::GameModeServices& services) {
            auto catalogs = std::make_shared<game::LevelsFromCatalogProvider>(levels.Storage, *levels.Catalogs,
                                                                              saves->LevelsProgress());
            services.LevelsProvider =
                std::make_shared<game::LevelsFromBlockProvider>(catalogs, saves->DifficultyBlocks());
            services.Analytics = modeLog;
            services.Scenes = modeLog;
        };
    }

    game::SubmitButton* Submit() const { return view->_widgets.Submit.Get(); }
    bool PageOpen() const { return root.Manager()->IsOpened<game::WinScreenController>(); }

    // Drags the tile with the finger until it floats over the cell, and lets go.
    void DragOnto(game::DraggableNumber& tile, Cell cell) {
        // The drag handler takes its time from the test's clock, so the hold below needs no real
        // waiting.
        tile.DragHandler().SetClock(clock);
        const engine::Vector2 from = ScreenOf(tile.WorldPosition());
        const engine::Vector2 over = ScreenOf(Slot(cell.first, cell.second).transform()->position());
        const engine::Transform* place = tile.HandContainer();
        // The tile floats 100 units of its hand container above the finger. The difference of two
        // converted points gives that height in pixels: at a scale of 0.5 it is 50, so a cell at
        // height 900 needs the finger at 850.
        const float lift =
            ScreenOf(place->TransformPoint({0, 100, 0})).y - ScreenOf(place->TransformPoint({0, 0, 0})).y;
        const engine::Vector2 finger{over.x, over.y - lift};
        engine::InputFeed::PointerDown(from);
        Step();
        // Ten moves with a frame after each, so the drag passes through points on the way. From x
        // 100 to x 300 the first move lands on 120 and the tenth exactly on 300.
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            engine::InputFeed::PointerMove({from.x + (finger.x - from.x) * t, from.y + (finger.y - from.y) * t});
            Step();
        }
        // Frames do not move this clock; the 0.6 s between the last move and the release come from
        // here.
        clock->Advance(0.6f);
        engine::InputFeed::PointerUp(finger);
        // Lets the released tile come to rest before the next drag or the click on Submit.
        Step(40);
    }

    // Every tile that has a right open cell goes there; then Submit (or Pass).
    void PlayAMove() {
        for (game::DraggableNumber* tile : Tiles()) {
            // Letter 0 marks a place without a number, and a tile already in a slot must not be
            // dragged again.
            if (tile->Letter() == 0 || tile->IsPlacedInSlot()) continue;
            // Takes the first fitting cell, row by row. The placed flag ends both loops; without
            // it the search would go on and drag the same tile a second time.
            for (int y = 0, placed = 0; y < 9 && !placed; ++y)
                for (int x = 0; x < 9 && !placed; ++x) {
                    const game::GridCell& cell = match->Grid().Item(x, y);
                    if (cell.IsFilled() || !Slot(x, y).IsAvailable() || cell.CorrectNumber() != tile->Letter())
                        continue;
                    DragOnto(*tile, {x, y});
                    placed = 1;
                }
        }
        ASSERT_TRUE(driver.Click(Submit()->_button->gameObject()));
        // Waits while the match is locked or unsettled, at most 1200 frames. An open page ends the
        // wait at once, since the match need not become interactive again after its end. Running
        // out of frames is no failure here; the test asserts the open page itself.
        for (int i = 0; i < 1200 && !PageOpen() &&
                        (match->InteractivityLocker().IsLocked() || !match->GameStateMonitor().IsStable());
             ++i)
            Step();
    }

    std::shared_ptr<ModeLog> modeLog = std::make_shared<ModeLog>();
    std::shared_ptr<game::SteppedRealtimeClock> clock = std::make_shared<game::SteppedRealtimeClock>();
};

TEST_F(ResultThroughTheRealButtons, AMatchEndsOnTheResultPageAndNextGameStartsANewMatch) {
    OpenWindow({.open = ScatteredOpenCells(8, 3)});
    WaitUntilInteractive();
    // Stops at the first move that opens the page. The loop after it gives the page up to 600 more
    // frames to appear.
    for (int move = 0; move < 12 && !PageOpen(); ++move) PlayAMove();
    for (int i = 0; i < 600 && !PageOpen(); ++i) Step();
    ASSERT_TRUE(PageOpen()) << "the match did not end on the result page";
    // A full board shows that the match was played to its end and was not cut short in some other
    // way.
    EXPECT_EQ(match->Grid().OpenedCellsLeft(), 0);

    auto* page = root.Manager()->GetController<game::WinScreenController>();
    EXPECT_EQ(root.Manager()->GetTop(), page);
    EXPECT_EQ(page->Settings().UserScore, match->ScoreController().GetScore(game::PlayerType::User));
    // Read from the page, because the id depends on who won; the log entries below have to carry
    // the same one.
    const std::string screen = page->ScreenId();
    auto* resultView = page->GetView()->GetComponent<game::WinScreenView>();
    // The desktop ads show the "game_win" interstitial first; the page waits until it closes.
    Step(10);
    ASSERT_TRUE(resultView->IsWaitingForInterstitial());
    EXPECT_NE(std::find(adsProvider->calls.begin(), adsProvider->calls.end(), "ShowInterstitial(game_win)"),
              adsProvider->calls.end());
    // The ads double closes nothing by itself, so without these two events the page would go on
    // waiting.
    adsProvider->SendInterstitial(wrappers::AdState::shown);
    adsProvider->SendInterstitial(wrappers::AdState::closed);
    Step(90);
    EXPECT_FALSE(resultView->IsWaitingForInterstitial());
    EXPECT_FLOAT_EQ(resultView->_mainCanvasGroup->alpha(), 1.0f);

    // The page covers the finished board it stands over.
    {
        // The backend lives only for this block. The old picture is removed first, so a file from
        // an earlier run cannot pass for a new one.
        engine::HeadlessBackend backend;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath("result-over-board-1080x1920.png");
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }

    // The back key leaves the page where it is.
    driver.Back();
    Step(5);
    EXPECT_EQ(root.Manager()->GetTop(), page);

    // Drops the entries of the match just played, so that index 0 is the first thing the click
    // causes.
    modeLog->sent.clear();
    ASSERT_TRUE(driver.Click(resultView->_button1->gameObject()));
    Step(2);
    ASSERT_GE(modeLog->sent.size(), 3u);
    EXPECT_EQ(modeLog->sent[0], "g_screen_action " + screen + " new_game");
    // The new match starts (after its interstitial step) and its game scene loads.
    EXPECT_EQ(modeLog->sent[1], "g_game_start " + screen);
    EXPECT_EQ(modeLog->sent[2], "load Game");
    const game::BaseGameModeStrategy* strategy = modes->GameStrategy();
    // A level has been chosen and no entry data goes with it, as for a new match and not a
    // continued one.
    ASSERT_TRUE(strategy->LevelData().has_value());
    EXPECT_FALSE(strategy->EntryData().HasEntryData);

    // The scene loader only notes loads, so the page is still there and its other button can be
    // tried too. The checks count from the end, as the log still holds the entries of the first
    // click.
    ASSERT_TRUE(driver.Click(resultView->_button3->gameObject()));
    EXPECT_EQ(modeLog->sent.back(), "load Menu");
    EXPECT_EQ(modeLog->sent[modeLog->sent.size() - 2], "g_screen_action " + screen + " main_screen");
}

}  // namespace
}  // namespace gametest
