// The game screen's layout: the bands from the top of the safe area down, the grid and its cells,
// the queries the tutorials use, and the rectangle helpers that put objects on the layout.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Layout/Calculators/GridCalculator.hpp"
#include "game/UI/Windows/GameWindow/Layout/DefaultGameScreenLayoutBuildStrategy.hpp"
#include "game/UI/Windows/GameWindow/Layout/DeviceAndScreenSpecificValue.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"

namespace {

using engine::Rect;
using game::GameScreenLayoutData;
using game::GridPosition;

// Slack for positions that come from dividing the free height into shares, such as 95 / 7, which
// floats cannot hold exactly.
constexpr float kLayoutEps = 0.01f;

// Runs the build strategy directly, with no engine objects or device detection, so a test can ask
// for any size. The grid is fixed at 9 by 9. Initialize comes before Build.
GameScreenLayoutData Layout(float width, float height, bool tablet = false, bool tutorial = false, int hand = 5) {
    game::GameScreenLayoutBuildStrategySetup setup;
    setup.GridSize = {9, 9};
    setup.LayoutWidth = width;
    setup.LayoutHeight = height;
    setup.LetterHandSize = hand;
    setup.IsTutorial = tutorial;
    setup.IsTablet = tablet;
    game::DefaultGameScreenLayoutBuildStrategy strategy(setup);
    strategy.Initialize();
    return strategy.Build();
}

// Layout rectangles name their top edge and y grows upward, so the lower edge is y minus height:
// {4, 599, 367, 367} ends at 232.
float Bottom(const Rect& r) { return r.y - r.height; }

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height) + ")";
}

// ---- the bands ------------------------------------------------------------------------------

// The worked phone example and the edge cases of narrow screens, tablets and the guided match.
struct BandsCase {
    // Also becomes the test's name, where GoogleTest accepts only letters, digits and underscores.
    const char* name;
    float width, height;
    bool tablet, tutorial;
    // Larger than gridSide by 2, because the grid is inset by 1 on every side of its band: 369
    // gives 367.
    float gridBand;  // the grid band's height
    // The height left over by the fixed bands and the grid is split into seven equal shares. On
    // the 375 x 700 phone that is 95 / 7, about 13.57.
    float unit;      // one flexible share
    float gridX, gridY, gridSide;
    // The panels stand 4 away from the "vs" text, which is 65 wide and centred. At 375 it starts
    // at 155, so the player's 140 wide panel starts at 155 - 4 - 140 = 11. On narrow screens the
    // start stops at 0.
    float playerPanelX, opponentPanelX;
    // Swap, submit and hint are 50, 180 and 50 wide with gaps of 20, together 320. At 375 that
    // leaves 27.5 on either side, and submit starts at 27.5 + 50 + 20 = 97.5.
    float swapX, submitX, submitWidth;
    // Five tiles of 50 with four gaps of 14 take 306, so on a 375 wide screen the row starts at
    // (375 - 306) / 2 = 34.5.
    float handX;
};

class LayoutBands : public testing::TestWithParam<BandsCase> {};

// Walks down the screen, taking each band's top from the one above it. The expected values are
// computed from the case's unit and grid band, so one wrong height shows in every band below it.
TEST_P(LayoutBands, PlacesEveryBand) {
    const BandsCase& c = GetParam();
    const GameScreenLayoutData data = Layout(c.width, c.height, c.tablet, c.tutorial);
    // Tablets get a taller banner, which leaves less height to share out above it.
    const float banner = c.tablet ? 90.0f : 59.0f;

    EXPECT_EQ(data.LayoutRect(), (Rect{0, 0, c.width, c.height}));
    EXPECT_EQ(data.BackButtonRect(), (Rect{0, c.height, 44, 44}));
    EXPECT_EQ(data.SettingsButtonRect(), (Rect{c.width - 44, c.height, 44, 44}));
    EXPECT_EQ(data.GameTitleRect(), (Rect{c.width / 2 - 45, c.height, 90, 44}));

    // The navigation row takes 44 and one share follows. For 375 x 700 this is 700 - 44 - 13.57 =
    // 642.43.
    const float scoreTop = c.height - 44 - c.unit;
    EXPECT_NEAR(data.ScorePanelRect().y, scoreTop, kLayoutEps);
    EXPECT_NEAR(data.PlayerScoreRect().x, c.playerPanelX, kLayoutEps);
    EXPECT_EQ(data.PlayerScoreRect().width, 140);
    EXPECT_NEAR(data.OpponentScoreRect().x, c.opponentPanelX, kLayoutEps);
    EXPECT_NEAR(data.VsTextRect().x, c.width / 2 - 32.5f, kLayoutEps);

    EXPECT_NEAR(data.GridRect().x, c.gridX, kLayoutEps);
    EXPECT_NEAR(data.GridRect().y, c.gridY, kLayoutEps);
    EXPECT_NEAR(data.GridRect().width, c.gridSide, kLayoutEps);
    EXPECT_NEAR(data.GridRect().height, c.gridSide, kLayoutEps);
    ASSERT_EQ(data.CellRects().size(), 81u);
    EXPECT_NEAR(data.CellRects()[0].width, c.gridSide / 9, kLayoutEps);
    // The last cell must end on the grid's right and lower edges, which shows that no width is
    // lost or added over nine columns and rows.
    EXPECT_NEAR(data.CellRects()[80].x + data.CellRects()[80].width, c.gridX + c.gridSide, kLayoutEps);
    EXPECT_NEAR(Bottom(data.CellRects()[80]), Bottom(data.GridRect()), kLayoutEps);

    // Below the grid band: the bag band takes one share on the guided match and two otherwise.
    const float gridBandBottom = scoreTop - 28 - c.unit - c.gridBand;
    // Traced for 375 x 700: the grid band ends at 231.86, two shares are 27.14, and the hand
    // starts at 204.71. On the guided match one share is 13.57, so the hand starts at 218.29 and
    // the buttons move up with it.
    const float bag = (c.tutorial ? 1 : 2) * c.unit;
    EXPECT_NEAR(data.BagTilesLeftRect().y, gridBandBottom, kLayoutEps);
    EXPECT_NEAR(data.BagTilesLeftRect().height, bag, kLayoutEps);
    const float handTop = gridBandBottom - bag;
    EXPECT_NEAR(data.UserHandRect().y, handTop, kLayoutEps);
    ASSERT_EQ(data.UserHandLetterRects().size(), 5u);
    EXPECT_NEAR(data.UserHandLetterRects()[0].x, c.handX, kLayoutEps);
    // Neighbouring tiles start 64 apart, 50 for the tile and 14 for the gap, whatever the screen
    // width.
    EXPECT_NEAR(data.UserHandLetterRects()[4].x - data.UserHandLetterRects()[0].x, 4 * 64, kLayoutEps);

    // The hand is 50 high and two shares separate it from the buttons: 204.71 - 50 - 27.14 =
    // 127.57 on the 375 x 700 phone.
    const float buttonsTop = handTop - 50 - 2 * c.unit;
    EXPECT_NEAR(data.SwapButtonRect().x, c.swapX, kLayoutEps);
    EXPECT_NEAR(data.SwapButtonRect().y, buttonsTop, kLayoutEps);
    EXPECT_NEAR(data.SubmitButtonRect().x, c.submitX, kLayoutEps);
    EXPECT_NEAR(data.SubmitButtonRect().width, c.submitWidth, kLayoutEps);
    // The hint button mirrors the swap button, so its x is found from the right edge: 375 - 27.5 -
    // 50 = 297.5.
    EXPECT_NEAR(data.HintButtonRect().x, c.width - c.swapX - 50, kLayoutEps);
    EXPECT_NEAR(data.TutorialInfoLabelRect().y, buttonsTop, kLayoutEps);
    // The info label marks a place at the buttons' top edge but takes no height, so it pushes
    // nothing down.
    EXPECT_EQ(data.TutorialInfoLabelRect().height, 0);

    EXPECT_NEAR(data.BannerContainerRect().height, banner + 5, kLayoutEps);
    // The container is 5 higher than the banner and the banner hangs below that strip, so both end
    // at the same lower edge.
    EXPECT_NEAR(data.BannerRect().y, data.BannerContainerRect().y - 5, kLayoutEps);
    EXPECT_NEAR(data.BannerRect().height, banner, kLayoutEps);
    // The bands fill the height exactly.
    EXPECT_NEAR(Bottom(data.BannerRect()), 0, kLayoutEps);

    // The offsets are distances from the layout's edges: y from the bottom up to the grid, w from
    // the top down to it. For the 375 x 700 phone they are 232.86 and 100.14. The x stays 3 for
    // all these sizes, even where the grid starts further in.
    EXPECT_NEAR(data.LayoutZoomMaskOffset().x, 3, kLayoutEps);
    EXPECT_NEAR(data.LayoutZoomMaskOffset().y, Bottom(data.GridRect()), kLayoutEps);
    EXPECT_NEAR(data.LayoutZoomMaskOffset().w, c.height - data.GridRect().y, kLayoutEps);
    // Nothing this game computes goes there.
    EXPECT_EQ(data.UserAvatar(), Rect{});
    EXPECT_EQ(data.OpponentAvatar(), Rect{});
    EXPECT_EQ(data.ButtonsLineRect(), Rect{});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutBands,
    testing::Values(
        // The worked example: F = 464, G = min(369, 390), u = 95 / 7.
        BandsCase{"phone375x700", 375, 700, false, false, 369, 95.0f / 7, 4, 599.857f, 367, 11, 224, 27.5f, 97.5f, 180,
                  34.5f},
        // The guided match trades the third and fifth gap; nothing else moves.
        BandsCase{"phone375x700Tutorial", 375, 700, false, true, 369, 95.0f / 7, 4, 599.857f, 367, 11, 224, 27.5f,
                  97.5f, 180, 34.5f},
        // Below 345 the score panels slide over the "vs" text; below 350 the buttons keep 15 at the
        // sides and the submit button is W - 170 wide.
        BandsCase{"phone320x568", 320, 568, false, false, 258, 74.0f / 7, 32, 473.857f, 256, 0, 180, 15, 85, 150, 7},
        BandsCase{"phone340x568", 340, 568, false, false, 258, 74.0f / 7, 42, 473.857f, 256, 0, 200, 15, 85, 170, 17},
        // Tablets: the grid is 0.62 of the height above the banner container.
        BandsCase{"tablet768x1024", 768, 1024, true, false, 575.98f, 25.86f, 97.01f, 899.28f, 573.98f, 207.5f, 420.5f,
                  224, 294, 180, 231},
        // A short tablet: 0.62 of the height would not leave room for the lower bands, so the
        // free space caps the grid and the bands still end at the bottom.
        BandsCase{"tablet1024x600", 1024, 600, true, false, 259, 74.0f / 7, 383.5f, 505.857f, 257, 335.5f, 548.5f, 352,
                  422, 180, 359}),
    [](const testing::TestParamInfo<BandsCase>& param) { return std::string(param.param.name); });

// Every size from a small phone to a large tablet, upright and, for tablets, sideways: everything
// stays on the layout, the bands never overlap and the bands end at the bottom.
TEST(LayoutSweep, EveryRectangleInsideAndBandsApart) {
    struct Shape {
        bool tablet;
        bool landscape;
    };
    int checked = 0;
    // There is no sideways phone in the list; tablets are taken both ways.
    for (Shape shape : {Shape{false, false}, Shape{true, false}, Shape{true, true}}) {
        for (int shortSide = 320; shortSide <= 1536; shortSide += 16) {
            for (int longSide = 480; longSide <= 2048; longSide += 16) {
                // This skips only phones. For tablets the two loops keep pairs where longSide is
                // the smaller number, so the names are not a promise about which side is longer.
                if (!shape.tablet && longSide < shortSide) continue;  // phones held upright
                const float w = static_cast<float>(shape.landscape ? longSide : shortSide);
                const float h = static_cast<float>(shape.landscape ? shortSide : longSide);
                for (bool tutorial : {false, true}) {
                    const GameScreenLayoutData d = Layout(w, h, shape.tablet, tutorial);
                    const std::string where = std::to_string(static_cast<int>(w)) + "x" +
                                              std::to_string(static_cast<int>(h)) +
                                              (shape.tablet ? " tablet" : " phone") + (tutorial ? " tutorial" : "");
                    // Records a failure with the size and the rectangle's name, and also returns
                    // the result so that the caller can stop after this size. The y test uses the
                    // top edge against h and the lower edge against 0.
                    auto inside = [&](const Rect& r, const char* what) {
                        const bool ok = r.width >= 0 && r.height >= 0 && r.x >= -kLayoutEps && r.x + r.width <= w + kLayoutEps &&
                                        r.y <= h + kLayoutEps && r.y - r.height >= -kLayoutEps;
                        EXPECT_TRUE(ok) << where << ": " << what << " " << Describe(r);
                        return ok;
                    };
                    bool ok = true;
                    const std::array<std::pair<const char*, Rect>, 17> named{{
                        {"back", d.BackButtonRect()},
                        {"title", d.GameTitleRect()},
                        {"settings", d.SettingsButtonRect()},
                        {"scores", d.ScorePanelRect()},
                        {"player", d.PlayerScoreRect()},
                        {"vs", d.VsTextRect()},
                        {"opponent", d.OpponentScoreRect()},
                        {"grid", d.GridRect()},
                        {"bag", d.BagTilesLeftRect()},
                        {"hand", d.UserHandRect()},
                        {"info", d.TutorialInfoLabelRect()},
                        {"swap", d.SwapButtonRect()},
                        {"submit", d.SubmitButtonRect()},
                        {"hint", d.HintButtonRect()},
                        {"bannerContainer", d.BannerContainerRect()},
                        {"banner", d.BannerRect()},
                        {"buttonsLine", d.ButtonsLineRect()},
                    }};
                    // With &= the call to inside runs even when ok is already false, so all bad
                    // rectangles of one size are reported together, not just the first.
                    for (const auto& [what, r] : named) ok &= inside(r, what);
                    for (const Rect& r : d.CellRects()) ok &= inside(r, "cell");
                    for (const Rect& r : d.UserHandLetterRects()) ok &= inside(r, "hand tile");

                    // Top to bottom, each band ends where or above the next begins.
                    const std::array<std::pair<const char*, Rect>, 7> bands{{
                        {"navigation", d.BackButtonRect()},
                        {"scores", d.ScorePanelRect()},
                        {"grid", d.GridRect()},
                        {"bag", d.BagTilesLeftRect()},
                        {"hand", d.UserHandRect()},
                        {"buttons", d.SubmitButtonRect()},
                        {"banner", d.BannerContainerRect()},
                    }};
                    // Starts at 1 because each band is compared with the one before it. The
                    // array's order is therefore part of the check: a new band must be put in at
                    // its height on the screen.
                    for (std::size_t i = 1; i < bands.size(); ++i) {
                        const bool apart = Bottom(bands[i - 1].second) >= bands[i].second.y - kLayoutEps;
                        EXPECT_TRUE(apart) << where << ": " << bands[i - 1].first << " over " << bands[i].first;
                        ok &= apart;
                    }
                    // Side by side in the buttons band.
                    ok &= d.SwapButtonRect().x + d.SwapButtonRect().width <= d.SubmitButtonRect().x + kLayoutEps;
                    ok &= d.SubmitButtonRect().x + d.SubmitButtonRect().width <= d.HintButtonRect().x + kLayoutEps;

                    // One flexible share, read back from the bag band, which holds one of them on
                    // the guided match and two otherwise.
                    const float unit = d.BagTilesLeftRect().height / (tutorial ? 1.0f : 2.0f);
                    // The lower edge is compared with 0 only where some free height was shared
                    // out. The slack is wider here than kLayoutEps, since this number ends a long
                    // chain of subtractions.
                    if (unit > 0) {
                        const bool atZero = std::abs(Bottom(d.BannerRect())) < 0.05f;
                        EXPECT_TRUE(atZero) << where << ": the bands end at " << Bottom(d.BannerRect());
                        ok &= atZero;
                    }
                    ++checked;
                    if (!ok) return;  // one broken size is enough to read
                }
            }
        }
    }
    // Makes sure the loops really covered the range, so that a changed bound or step cannot empty
    // the test unnoticed. There are 77 short sides and 99 long ones, and the two tablet shapes
    // with both match kinds alone give 77 x 99 x 4 = 30492.
    EXPECT_GT(checked, 10000);
}

// ---- the grid -------------------------------------------------------------------------------

TEST(GridCalculator, FitInParentCentresTheBoxAndInsetsIt) {
    struct Case {
        Rect parent;
        // Width divided by height: 0.5 asks for a box half as wide as it is high.
        float aspect;
        // Taken off all four sides after the box has been fitted, so width and height each lose
        // twice this number.
        int margin;
        Rect expected;
    };
    // The third case traced: a parent 200 by 100 with aspect 0.5 gives a box 50 by 100, centred at
    // x 75. The margin of 2 moves the corner to (77, 98) and leaves 46 by 96. The y goes down
    // because it is the top edge.
    const Case cases[] = {
        // Wider than the shape: as high as the parent, centred across.
        {{0, 600, 375, 369}, 1, 1, {4, 599, 367, 367}},
        // Taller than the shape: as wide as the parent, centred from the top edge down.
        {{10, 500, 100, 300}, 1, 0, {10, 400, 100, 100}},
        {{0, 100, 200, 100}, 0.5f, 2, {77, 98, 46, 96}},
    };
    for (const Case& c : cases) {
        const Rect r = game::GridCalculator::FitInParent(c.parent, c.aspect, c.margin);
        EXPECT_NEAR(r.x, c.expected.x, kLayoutEps) << Describe(c.parent);
        EXPECT_NEAR(r.y, c.expected.y, kLayoutEps) << Describe(c.parent);
        EXPECT_NEAR(r.width, c.expected.width, kLayoutEps) << Describe(c.parent);
        EXPECT_NEAR(r.height, c.expected.height, kLayoutEps) << Describe(c.parent);
    }
}

// The order matters to other code that finds a cell by row x columns + column. Index 1 is one step
// to the right, index 9 is one row down with a smaller y, and index 80 is the lower right corner.
// In the last check, 4 columns and 2 rows in 100 by 50 give cells of 25.
TEST(GridCalculator, CellsGoRowByRowFromTheTopLeft) {
    const std::vector<Rect> cells = game::GridCalculator::CalculateGridCells({10, 200, 90, 90}, 9, 9);
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[0], (Rect{10, 200, 10, 10}));
    EXPECT_EQ(cells[1], (Rect{20, 200, 10, 10}));
    EXPECT_EQ(cells[9], (Rect{10, 190, 10, 10}));
    EXPECT_EQ(cells[80], (Rect{90, 120, 10, 10}));
    // A grid that is not square keeps square cells, as large as the tighter side allows.
    EXPECT_EQ(game::GridCalculator::CalculateGridCells({0, 50, 100, 50}, 4, 2)[5], (Rect{25, 25, 25, 25}));
}

// ---- queries ----------------------------------------------------------------------------------

class LayoutQueries : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one gets its own layout of the 375 x
    // 700 phone with five hand tiles.
    GameScreenLayoutData data = Layout(375, 700);
};

TEST_F(LayoutQueries, CellRectanglesOnLayoutAndOnGrid) {
    const Rect cell = data.GetCellRectOnLayout(GridPosition(3, 2));
    // The position is column first, then row, while the list runs row by row: (3, 2) is entry 2 x
    // 9 + 3 = 21.
    EXPECT_EQ(cell, data.CellRects()[2 * 9 + 3]);
    const Rect onGrid = data.GetCellRectOnGrid(GridPosition(3, 2));
    EXPECT_NEAR(onGrid.x, cell.x - data.GridRect().x, kLayoutEps);
    // On the grid, y is still the cell's top edge but is counted from the grid's lower edge. The
    // top row has the grid's full height as its y, and row 2 lies two cells below that.
    EXPECT_NEAR(onGrid.y, data.GridRect().height - 2 * cell.height, kLayoutEps);
    EXPECT_EQ(onGrid.width, cell.width);
}

TEST_F(LayoutQueries, ACellOffTheGridIsRefused) {
    // One step past the last column, one past the last row, far outside both, and the value that
    // stands for no position.
    for (GridPosition position :
         {GridPosition(9, 0), GridPosition(0, 9), GridPosition(200, 200), GridPosition::Invalid}) {
        // Caught by hand instead of with EXPECT_THROW, because the parameter name and message are
        // checked too. ADD_FAILURE reports the case where nothing was thrown.
        try {
            (void)data.GetCellRectOnLayout(position);
            ADD_FAILURE() << "no error for " << position.Encoded();
        } catch (const base::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "position");
            EXPECT_EQ(e.Message(), "Invalid grid position.");
        }
        // The first cell is valid, so this shows that one bad position makes the whole list fail
        // instead of being left out.
        const GridPosition word[] = {GridPosition(0, 0), position};
        EXPECT_THROW((void)data.GetRectForGridPositions(word), base::ArgumentOutOfRangeException);
    }
    // An empty record has no cells at all.
    EXPECT_THROW((void)GameScreenLayoutData{}.GetCellRectOnLayout(GridPosition(0, 0)),
                 base::ArgumentOutOfRangeException);
}

TEST_F(LayoutQueries, RectanglesOverWordsOfCells) {
    // An empty list is a normal question with an empty rectangle as its answer, unlike a position
    // off the grid, which throws.
    EXPECT_EQ(data.GetRectForGridPositions({}), Rect{});
    EXPECT_EQ(data.GetRectForBlackoutForGridPositions({}), Rect{});

    const Rect top = data.GetCellRectOnLayout(GridPosition(4, 2));
    const float c = top.width;
    const GridPosition vertical[] = {GridPosition(4, 2), GridPosition(4, 3), GridPosition(4, 4)};
    // Both queries give the same x, width and height for a word but differ in y: this one returns
    // the lowest cell's top edge, the blackout one the highest cell's. For this word of three
    // cells they lie 2c apart, so one cannot replace the other.
    const Rect span = data.GetRectForGridPositions(vertical);
    EXPECT_NEAR(span.x, top.x, kLayoutEps);
    EXPECT_NEAR(span.y, top.y - 2 * c, kLayoutEps);  // the lowest cell's top
    EXPECT_NEAR(span.width, c, kLayoutEps);
    EXPECT_NEAR(span.height, 3 * c, kLayoutEps);
    const Rect blackout = data.GetRectForBlackoutForGridPositions(vertical);
    EXPECT_NEAR(blackout.y, top.y, kLayoutEps);
    EXPECT_NEAR(blackout.height, 3 * c, kLayoutEps);
    EXPECT_NEAR(blackout.width, c, kLayoutEps);

    // A horizontal word, given out of order.
    const GridPosition horizontal[] = {GridPosition(6, 0), GridPosition(2, 0)};
    // The extent comes from the smallest and largest column, not from the list's order or length:
    // columns 2 and 6 cover 5 cells although only two are named.
    const Rect row = data.GetRectForBlackoutForGridPositions(horizontal);
    EXPECT_NEAR(row.x, data.GetCellRectOnLayout(GridPosition(2, 0)).x, kLayoutEps);
    EXPECT_NEAR(row.width, 5 * c, kLayoutEps);
    EXPECT_NEAR(row.y, data.GridRect().y, kLayoutEps);
    EXPECT_NEAR(row.height, c, kLayoutEps);
}

// Both indexes are included, so 1 to 3 covers three tiles of 50 and the two gaps of 14 between
// them, 178 in all, and equal indexes give a single tile.
TEST_F(LayoutQueries, HandRectangleForTheTutorial) {
    const Rect r = data.GetLettersHandRectForTutorial(1, 3);
    EXPECT_NEAR(r.x, data.UserHandLetterRects()[1].x, kLayoutEps);
    EXPECT_NEAR(r.width, 3 * 50 + 2 * 14, kLayoutEps);
    EXPECT_NEAR(r.y, data.UserHandRect().y, kLayoutEps);
    EXPECT_NEAR(r.height, 50, kLayoutEps);
    EXPECT_EQ(data.GetLettersHandRectForTutorial(2, 2), data.UserHandLetterRects()[2]);
    // The three refused ranges are a start below 0, an end past the last index, which is 4 for
    // five tiles, and a start after the end.
    EXPECT_THROW((void)data.GetLettersHandRectForTutorial(-1, 2), base::ArgumentOutOfRangeException);
    EXPECT_THROW((void)data.GetLettersHandRectForTutorial(3, 5), base::ArgumentOutOfRangeException);
    EXPECT_THROW((void)data.GetLettersHandRectForTutorial(3, 2), base::ArgumentOutOfRangeException);
    // With no tiles in the hand the answer is an empty rectangle, even though index 4 would not
    // exist; the range is not refused in that case.
    EXPECT_EQ(Layout(375, 700, false, false, 0).GetLettersHandRectForTutorial(0, 4), Rect{});
}

TEST(LayoutDataBuilder, CarriesTheScorePanelsNotTheScoreNumbers) {
    GameScreenLayoutData::Builder builder;
    // The two kinds of score rectangle get different numbers, so it shows which one ends up in the
    // record. The 9s must not appear: only the panel rectangles are carried over.
    builder.SetUserScorePanelRect({1, 2, 3, 4})
        .SetUserScoreRect({9, 9, 9, 9})
        .SetOpponentScorePanelRect({5, 6, 7, 8})
        .SetOpponentScoreRect({9, 9, 9, 9})
        .SetCellRects({Rect{1, 1, 1, 1}});
    const GameScreenLayoutData first = builder.Build();
    EXPECT_EQ(first.PlayerScoreRect(), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(first.OpponentScoreRect(), (Rect{5, 6, 7, 8}));
    // The builder keeps its values for another record.
    EXPECT_EQ(builder.Build().CellRects().size(), 1u);
}

// ---- the builder component --------------------------------------------------------------------

class FixedDevice : public core::IDeviceTypeDetector {
public:
    explicit FixedDevice(core::TypeOfMobileDevice type) : type_(type) {}
    // The float argument is ignored, so the device kind depends on the test alone and not on the
    // screen it sets.
    core::TypeOfMobileDevice GetDeviceType(float) override { return type_; }

private:
    core::TypeOfMobileDevice type_;
};

// For tests that touch engine objects, the project context or the screen helpers. These keep state
// outside the fixture, so it is cleared before each test as well as after it, and nothing leaks in
// from or out to other tests.
class LayoutEngine : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        core::ScreenUtils::ResetForTests();
    }
    // Sets screen and device kind together, because code that chooses by device looks at both. The
    // detector has to be set again after a Reset.
    static void SetDevice(bool tablet, int width, int height) {
        engine::Screen::SetResolution(width, height);
        core::ScreenUtils::SetDeviceTypeDetector(
            std::make_shared<FixedDevice>(tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone));
    }
    // The pivot, both anchors and the position are all at the parent's lower left corner, so world
    // corners can be read directly as layout numbers when the parent is at the origin.
    static engine::RectTransform* Panel(const char* name, float width, float height,
                                        engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({width, height});
        return rect;
    }
};

TEST_F(LayoutEngine, BuilderMeasuresTheSafeAreaAndKnowsTheDevice) {
    for (bool tablet : {false, true}) {
        // The screen sizes are far from 375 x 700 on purpose: the layout must come out in the safe
        // area's units, not in screen pixels.
        SetDevice(tablet, tablet ? 1536 : 1080, tablet ? 2048 : 1920);
        engine::RectTransform* safeArea = Panel("SafeArea", 375, 700);
        game::GameScreenLayoutBuilder* builder =
            engine::GameObject::Create("Layout")->AddComponent<game::GameScreenLayoutBuilder>();
        builder->SetSafeArea(safeArea);
        const GameScreenLayoutData data = builder->Build({9, 9}, game::GameScreenLayoutType::Default, 5, false);
        EXPECT_EQ(data.LayoutRect(), (Rect{0, 0, 375, 700}));
        EXPECT_EQ(data.BannerRect().height, tablet ? 90 : 59);
        // The component must give the same grid as the strategy run directly, which ties it to the
        // band tests above and shows that it passed the tablet flag on.
        EXPECT_EQ(data.GridRect(), Layout(375, 700, tablet).GridRect());
        EXPECT_NE(builder->BuildStrategy(), nullptr);
        // TearDown runs only once, after the loop, so the first round's objects and detector are
        // cleared here before the second.
        Reset();
    }
}

TEST_F(LayoutEngine, OnlyTheDefaultLayoutHasAStrategy) {
    game::GameScreenLayoutBuilder* builder =
        engine::GameObject::Create("Layout")->AddComponent<game::GameScreenLayoutBuilder>();
    builder->SetSafeArea(Panel("SafeArea", 375, 700));
    // The 7 is cast in as a value the switch over known layouts cannot name. The message is then
    // expected to show the number, and the name where there is one.
    for (auto type : {game::GameScreenLayoutType::Multiplayer, static_cast<game::GameScreenLayoutType>(7)}) {
        try {
            (void)builder->Build({9, 9}, type, 5, false);
            ADD_FAILURE() << "no error";
        } catch (const base::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "type");
            EXPECT_NE(e.Message().find(type == game::GameScreenLayoutType::Multiplayer ? "Multiplayer" : "7"),
                      std::string::npos);
        }
    }
}

// ---- placing objects on the layout ------------------------------------------------------------

TEST_F(LayoutEngine, SetRectPutsTheTopLeftCornerOnTheLayoutPoint) {
    engine::RectTransform* layout = Panel("Layout", 375, 700);
    engine::RectTransform* child = Panel("Child", 1, 1, layout->gameObject());
    // The rectangle's y is its top edge: top-left at (20, 600), lower right at (120, 560).
    game::LayoutRectTransformExtensions::SetRect(child, {20, 600, 100, 40});
    auto corners = child->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    EXPECT_NEAR(corners[1].x, 20, kLayoutEps);
    EXPECT_NEAR(corners[1].y, 600, kLayoutEps);
    EXPECT_NEAR(corners[3].x, 120, kLayoutEps);
    EXPECT_NEAR(corners[3].y, 560, kLayoutEps);

    // Margins: positive shrink, negative grow (the end-of-game glow is the grid grown by 15).
    game::LayoutRectTransformExtensions::SetRect(child, {20, 600, 100, 40}, -15, -15, -15, -15);
    // Negative margins move the corner outward, from (20, 600) to (5, 615), and add 15 twice to
    // each side length: 130 by 70.
    corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 5, kLayoutEps);
    EXPECT_NEAR(corners[1].y, 615, kLayoutEps);
    EXPECT_NEAR(child->rect().width, 130, kLayoutEps);
    EXPECT_NEAR(child->rect().height, 70, kLayoutEps);
    // Four different numbers reveal the order of the margins: left, right, top, bottom. The x
    // moves by 1 and the top by 3, while the width loses 1 + 2 and the height 3 + 4.
    game::LayoutRectTransformExtensions::SetRect(child, {20, 600, 100, 40}, 1, 2, 3, 4);
    corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 21, kLayoutEps);
    EXPECT_NEAR(corners[1].y, 597, kLayoutEps);
    EXPECT_NEAR(child->rect().width, 97, kLayoutEps);
    EXPECT_NEAR(child->rect().height, 33, kLayoutEps);

    // A null object is passed over without an error in both forms, so callers need not test for
    // objects that a screen lacks.
    game::LayoutRectTransformExtensions::SetRect(nullptr, {1, 2, 3, 4});  // ignored
    game::LayoutRectTransformExtensions::SetRect(nullptr, {1, 2, 3, 4}, 1, 1, 1, 1);
}

TEST_F(LayoutEngine, SetRectsOnlyPairsListsOfOneLength) {
    engine::RectTransform* layout = Panel("Layout", 375, 700);
    engine::RectTransform* a = Panel("A", 1, 1, layout->gameObject());
    engine::RectTransform* b = Panel("B", 1, 1, layout->gameObject());
    engine::RectTransform* both[] = {a, b};
    const Rect one[] = {Rect{5, 5, 5, 5}};
    // Two objects and one rectangle: nothing is placed, not even the first pair, so the object
    // keeps its width of 1.
    game::LayoutRectTransformExtensions::SetRects(both, one);
    EXPECT_EQ(a->rect().width, 1);
    const Rect two[] = {Rect{5, 50, 10, 10}, Rect{50, 50, 20, 20}};
    game::LayoutRectTransformExtensions::SetRects(both, two);
    EXPECT_EQ(a->rect().width, 10);
    EXPECT_EQ(b->rect().width, 20);
}

TEST_F(LayoutEngine, ScreenRectanglesOfAnOverlayElement) {
    engine::Screen::SetResolution(400, 800);
    engine::RectTransform* layout = Panel("Layout", 400, 800);
    engine::RectTransform* grid = Panel("Grid", 1, 1, layout->gameObject());
    game::LayoutRectTransformExtensions::SetRect(grid, {100, 600, 200, 300});
    // The result's x and y are the centre as a share of the screen: (100 + 200 / 2) / 400 = 0.5
    // across, and (600 - 300 / 2) / 800 = 0.5625 up.
    const Rect normalized = game::LayoutRectTransformExtensions::RectTransformToNormalizedScreenRect(*grid, nullptr);
    EXPECT_NEAR(normalized.x, 0.5f, 1e-4f);
    EXPECT_NEAR(normalized.y, 450.0f / 800, 1e-4f);
    EXPECT_NEAR(normalized.width, 0.5f, 1e-4f);
    EXPECT_NEAR(normalized.height, 300.0f / 800, 1e-4f);

    // The local rectangle is counted from the grid's lower left corner, which is at (100, 300)
    // because its top is 600 and its height 300. Adding (20, 30) gives (120, 330), and the size
    // stays in pixels.
    const Rect screen = game::LayoutRectTransformExtensions::LocalToScreenRect(*grid, nullptr, {20, 30, 40, 50});
    EXPECT_EQ(screen, (Rect{120, 330, 40, 50}));
}

// ---- values by device and width ---------------------------------------------------------------

TEST_F(LayoutEngine, ValuesByDeviceAndScreenWidth) {
    // The four values are for a narrow phone, a wide phone, an upright tablet and a sideways
    // tablet, in that order.
    const game::DeviceAndScreenSpecificValue<int> value(1, 2, 3, 4);
    struct Case {
        bool tablet;
        int screenWidth, screenHeight;
        float layoutWidth;
        int expected;
    };
    // On phones the layout's width decides, and 360 already counts as wide. On tablets that width
    // changes nothing; the screen's own shape does, as 2048 x 1536 gives 4 even at a layout width
    // of 359.
    const Case cases[] = {
        {false, 1080, 1920, 359, 1}, {false, 1080, 1920, 360, 2}, {false, 1080, 1920, 1000, 2},
        {true, 1536, 2048, 359, 3},  {true, 1536, 2048, 1000, 3}, {true, 2048, 1536, 359, 4},
    };
    for (const Case& c : cases) {
        SetDevice(c.tablet, c.screenWidth, c.screenHeight);
        EXPECT_EQ(value.GetValue(c.layoutWidth), c.expected)
            << (c.tablet ? "tablet " : "phone ") << c.screenWidth << "x" << c.screenHeight << " at " << c.layoutWidth;
        Reset();
    }
}

TEST_F(LayoutEngine, LayoutElementSizedByItsRootsWidth) {
    SetDevice(false, 1080, 1920);
    uielements::LayoutElementSettings narrow;
    narrow.minWidth = 10;
    narrow.preferredHeight = 20;
    narrow.layoutPriority = 2;
    uielements::LayoutElementSettings wide;
    wide.minWidth = 30;
    wide.flexibleHeight = 1;
    // The three other slots share the wide settings, so the values change only if the narrow phone
    // slot is left.
    auto settings = std::make_shared<game::DeviceAndScreenSpecificLayoutElementSettings>(narrow, wide, wide, wide);

    engine::RectTransform* root = Panel("Root", 359, 100);
    // Built asleep and woken once wired, as a template is.
    engine::GameObject* host = engine::GameObject::Create("Host", root->gameObject());
    // Switched off before any component is added, so the component wakes only after its settings
    // and root are set.
    host->SetActive(false);
    host->AddComponent<engine::RectTransform>();
    auto* element = host->AddComponent<engine::LayoutElement>();
    auto* component = host->AddComponent<game::DeviceAndScreenSpecificLayoutElementComponent>();
    component->SetSettings(settings);
    component->SetRoot(root);
    host->SetActive(true);
    // Apply has not been called by the test at this point, so waking the object is what filled in
    // the element.
    EXPECT_EQ(element->minWidth(), 10);
    EXPECT_EQ(element->preferredHeight(), 20);
    EXPECT_EQ(element->layoutPriority(), 2);

    root->SetSizeDelta({360, 100});
    // The test asks for a new choice itself after resizing the root across the limit of 360.
    component->Apply();
    EXPECT_EQ(element->minWidth(), 30);
    // The wide settings never set a preferred height, so the old 20 must go back to -1, the value
    // for unset. Settings replace the element's values as a whole and are not merged; the priority
    // falls back to 0 in the same way.
    EXPECT_EQ(element->preferredHeight(), -1);
    EXPECT_EQ(element->flexibleHeight(), 1);
    EXPECT_EQ(element->layoutPriority(), 0);

    settings->Apply(359, nullptr);  // no element: ignored
}

// The project's window manager reports turns; the component picks the value for the new shape.
class ManagerContext : public core::ProjectContext {
public:
    // Static because the context is made inside a template function, where a test has no object to
    // hand the manager to. It must be set before the context is initialised.
    static inline ui::WindowsManager* manager = nullptr;

protected:
    void InitContainer() override {
        // This shared pointer is built on an empty one, so it points to the manager without owning
        // it and will not delete it. The manager must therefore outlive the use of the binding.
        Bind<ui::WindowsManager>(std::shared_ptr<ui::WindowsManager>(std::shared_ptr<void>(), manager));
    }
};

TEST_F(LayoutEngine, LayoutElementFollowsTheTurnsTheManagerReports) {
    SetDevice(true, 1536, 2048);
    ManagerContext::manager = ui::UiRoot::Create({.name = "Root"}).Manager();
    // The context is created from a template found under this name, so the registration has to
    // come before InitializeStatic.
    engine::Resources::RegisterTemplate("ProjectContext", [] {
        auto* object = engine::GameObject::Create("ProjectContext");
        object->AddComponent<ManagerContext>();
        return object;
    });
    core::ProjectContext::InitializeStatic();

    uielements::LayoutElementSettings portrait, landscape;
    portrait.preferredWidth = 300;
    landscape.preferredWidth = 500;
    // The phone slots hold default settings, so 300 and 500 can only have come from the upright
    // and the sideways tablet slots.
    auto settings = std::make_shared<game::DeviceAndScreenSpecificLayoutElementSettings>(
        uielements::LayoutElementSettings{}, uielements::LayoutElementSettings{}, portrait, landscape);
    engine::RectTransform* root = Panel("Root", 768, 1024);
    engine::GameObject* host = engine::GameObject::Create("Host", root->gameObject());
    host->SetActive(false);
    host->AddComponent<engine::RectTransform>();
    auto* element = host->AddComponent<engine::LayoutElement>();
    auto* component = host->AddComponent<game::DeviceAndScreenSpecificLayoutElementComponent>();
    component->SetSettings(settings);
    component->SetRoot(root);
    host->SetActive(true);
    EXPECT_EQ(element->preferredWidth(), 300);

    // The screen is turned before the event is raised, because the value is chosen from the
    // screen's shape at that moment. The root keeps its size, so the change is due to the turn
    // alone.
    engine::Screen::SetResolution(2048, 1536);
    ManagerContext::manager->OrientationChanged.Raise(ui::ZellScreenOrientation::Landscape);
    EXPECT_EQ(element->preferredWidth(), 500);
    // The pointer outlives the test as a static, so it is cleared before the engine reset can
    // leave it pointing to a destroyed manager.
    ManagerContext::manager = nullptr;
}

}  // namespace
