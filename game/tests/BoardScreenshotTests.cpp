#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "game/tests/BoardFixture.hpp"

#ifndef DUEL_TEST_OUTPUT_DIR
#define DUEL_TEST_OUTPUT_DIR "."
#endif

namespace gametest {
namespace {

using game::NumberSlot;

// A board in the middle of a match, drawn off screen: filled and empty cells, the opponent's
// last numbers, a selected cell with its tints, tiles on the board and in the hand, a hint and
// a frame with its counter.
class BoardScreenshotTest : public BoardTest {};

TEST_F(BoardScreenshotTest, WritesAPictureOfABoardMidMatch) {
    game::GameInstanceEntryData entry;
    entry.HasEntryData = true;
    entry.UserHand = {3, 7, 1, 9, 4};
    entry.UserScore = 14;
    entry.OpponentScore = 11;
    entry.LastMovePlayer = game::PlayerType::Opponent;
    const std::set<Cell> open = ScatteredOpenCells(34, 11);
    for (int y = 0; y < 9 && entry.LastMove.size() < 3; ++y)
        for (int x = 0; x < 9 && entry.LastMove.size() < 3; ++x)
            if (!open.contains({x, y}) && (x + y) % 4 == 1) entry.LastMove.push_back(At(x, y));
    BuildBoard({.open = open, .entry = entry, .hand = {3, 7, 1, 9, 4}});

    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    // A tile laid by tapping an open cell and then the tile.
    const auto [ox, oy] = FirstOpen();
    Tap(ScreenOf(Slot(ox, oy)));
    Tap(tiles[0]->ScreenPoint());
    // A hinted cell.
    for (int y = 8; y >= 0; --y)
        for (int x = 8; x >= 0; --x)
            if (Slot(x, y).IsAvailable()) {
                Slot(x, y).SetIsHint(true);
                y = -1;
                break;
            }
    // The selection on a filled cell in the middle: its row, column, sector and same numbers.
    int sx = 4, sy = 4;
    while (!match->Grid().Item(sx, sy).IsFilled()) sx = (sx + 1) % 9;
    Tap(ScreenOf(Slot(sx, sy)));
    // A scored cell of the last move with its frame and counter.
    engine::Vector2 counter;
    game::SingleCellHighlightSettings frame(&Slot(entry.LastMove.front().X(), entry.LastMove.front().Y()), 1);
    view->Animations()->GridHighlightController()->HighlightCells(frame, counter);
    view->Animations()->ScoreCounterAnimationController()->PlayAnimation(
        game::ScoreCounterSettings(counter, 1, 1, false, 0));
    for (int i = 0; i < 20; ++i) backend.Step();

    const std::filesystem::path path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / "board-mid-match.png";
    std::filesystem::remove(path);
    const auto saved = backend.SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error().message;
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 10'000u);

    // The picture shows the board: a cell in the selected cell's row carries the row tint
    // (sampled off its centre, away from its number), and the camera's background is outside.
    const NumberSlot& inRow = Slot(sx == 0 ? 1 : sx - 1, sy);
    const engine::Vector2 at = ScreenOf(inRow);
    const float offset = inRow.Size().x * 0.3f * 1920 / (2 * kOrthographicSize);
    const engine::Color tint =
        backend.offscreenTarget()->ReadPixel(static_cast<int>(at.x + offset), static_cast<int>(at.y + offset));
    const engine::Color expected = game::GridViewTemplates::Palette().SectorSelected;
    EXPECT_NEAR(tint.r, expected.r, 0.03f);
    EXPECT_NEAR(tint.g, expected.g, 0.03f);
    EXPECT_NEAR(tint.b, expected.b, 0.03f);
    const engine::Color outside = backend.offscreenTarget()->ReadPixel(540, 1900);
    EXPECT_NEAR(outside.b, camera->backgroundColor().b, 0.03f);
}

}  // namespace
}  // namespace gametest
