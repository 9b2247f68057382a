/*
 * Tests a scrolling list that keeps rows live just for the view and a margin around it, takes them
 * from pools and lets a padder stand in for the rows hidden above. The tests fill the list from a
 * provider of row heights, move it directly or through pointer input, and compare it with
 * ExpectedWindow, a separate calculation from the heights. ExpectConsistent joins the checks of
 * live range, row count, child order, content height and padder height. Fill comes before the
 * moves, since it prepares the factory and hands the list its provider.
 */
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "modules/awards/tests/AwardsUiTestKit.hpp"

namespace awards::uitest {
namespace {

constexpr float kMargin = ZellScrollV2::_AdditionalOffset;

// Heights of several kinds, repeating: short spacers, headers and rows of cells.
std::vector<float> MixedHeights(std::size_t count) {
    // One round of seven rows is 1054 units tall. At offset 0 the rows must reach 1100 (view plus
    // margin), so row 7, which ends at 1054 + 48 = 1102, is the last live one.
    static constexpr float kPattern[] = {48, 260, 120, 260, 260, 16, 90};
    std::vector<float> heights(count);
    for (std::size_t i = 0; i < count; ++i) heights[i] = kPattern[i % std::size(kPattern)];
    return heights;
}

// What the live window must be at an offset, worked out from the heights alone (no paddings):
// the first row reaching the margin above the view and the first reaching the margin below it.
struct Window {
    std::int32_t top, bottom;
};
// Example with rows of 100 at offset 201, view 1000 and margin 100: the upper line is 101, so row
// 0 (ending at 100) is out and row 1 is the top; the lower line is 1301, so row 13 (ending at
// 1400) is the bottom.
Window ExpectedWindow(const std::vector<float>& heights, float pos, float view) {
    const auto last = static_cast<std::int32_t>(heights.size()) - 1;
    // Where no row reaches a line, the last row stands for it. Without rows the loop does not run
    // and both indexes are -1.
    Window window{last, last};
    float bottom = 0;
    bool topFound = false;
    for (std::int32_t i = 0; i <= last; ++i) {
        bottom += heights[static_cast<std::size_t>(i)];
        // Taken once, because the rows after the first match end lower still and would pass this
        // test too.
        if (!topFound && bottom >= pos - kMargin) {
            window.top = i;
            topFound = true;
        }
        if (bottom >= pos + view + kMargin) {
            window.bottom = i;
            break;
        }
    }
    return window;
}

// A range that ends before it starts adds up to 0. The padder check needs this when row 0 is live
// and it asks for rows 0 to -1.
float SumOf(const std::vector<float>& heights, std::int32_t from, std::int32_t toInclusive) {
    float sum = 0;
    for (std::int32_t i = from; i <= toInclusive; ++i) sum += heights[static_cast<std::size_t>(i)];
    return sum;
}

class RecyclingListTest : public ListTest {
protected:
    void Fill(KitProvider& provider, std::int32_t top = 0, std::int32_t bottom = 0) {
        factory.InitializeFactory(&provider);
        list->UpdateScroll(&provider, &factory, top, bottom);
    }

    // The live window, the pools, the padders, the sibling order and the content height agree
    // with the model at the current offset.
    void ExpectConsistent(const KitProvider& provider, const std::string& where) {
        SCOPED_TRACE(where);
        const std::vector<float>& heights = provider.heights;
        const Window expected = ExpectedWindow(heights, Offset(), kView);
        // These ASSERTs return from this helper and not from the test, so the tests that call it
        // in a loop look at HasFatalFailure afterwards.
        ASSERT_EQ(list->CurrentTopIndex(), expected.top);
        ASSERT_EQ(list->CurrentBottomIndex(), expected.bottom);

        std::vector<KitRow*> active = ActiveRows();
        ASSERT_EQ(active.size(), static_cast<std::size_t>(expected.bottom - expected.top + 1))
            << "only the live rows are taken from the pools";
        std::vector<std::string> order{"TopPadder"};
        for (std::int32_t i = expected.top; i <= expected.bottom; ++i) {
            // The row is looked up by data index and then asked for its own, so a reused row that
            // kept its former index is caught.
            KitRow* row = static_cast<KitRow*>(list->LiveRow(i));
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->index, i);
            EXPECT_TRUE(row->gameObject()->activeSelf());
            order.push_back("#" + std::to_string(i));
        }
        order.push_back("BottomPadder");
        EXPECT_EQ(ActiveChildren(), order);
        // The content ends at the last live row; rows further down add no height until they are
        // reached.
        EXPECT_FLOAT_EQ(list->GetContentHeight(), SumOf(heights, 0, expected.bottom));
        EXPECT_FLOAT_EQ(list->TopPadder()->rect().height, SumOf(heights, 0, expected.top - 1))
            << "the top padder stands in for the hidden rows";
    }

    // Zero while the content is shorter than the view, so the clamp in the random walk does not
    // get an upper limit below its lower one, which would be undefined.
    float MaxOffset() const { return std::max(0.0f, list->GetContentHeight() - kView); }
};

TEST_F(RecyclingListTest, OnlyRowsWithinTheViewAndItsMarginsAreLiveWhereverTheListMoves) {
    KitProvider provider(MixedHeights(400));
    Fill(provider);
    ExpectConsistent(provider, "first fill");

    // Moves of every size, as drags, flings and wheel ticks make them: always inside the content,
    // which grows as rows are reached.
    std::mt19937 random(7);
    for (int step = 0; step < 600; ++step) {
        // Each tenth step may move up to 1100 units, the others at most 180. Both ranges reach
        // further down than up, so the walk drifts into the list while it still turns back.
        std::uniform_real_distribution<float> spread(step % 10 == 0 ? -900.0f : -160.0f,
                                                     step % 10 == 0 ? 1100.0f : 180.0f);
        // The upper limit is read again for each step, because the content height changes with the
        // live rows.
        const float target = std::clamp(Offset() + spread(random), 0.0f, MaxOffset());
        MoveTo(target);
        ExpectConsistent(provider, "step " + std::to_string(step) + " at " + std::to_string(target));
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecyclingListTest, AMoveFarBeyondTheShownRowsStillLeavesExactlyTheWindowLive) {
    // Direct moves are not clamped: a jump past every row shown so far, down and back up.
    KitProvider provider(MixedHeights(300));
    Fill(provider);
    // The first fill ends at 1102 units, so 20000 lies far beyond the rows shown by then. The 300
    // rows add up to 45232, so 31000 is still inside the list.
    for (float target : {20000.0f, 45.0f, 31000.0f, 0.0f}) {
        MoveTo(target);
        ExpectConsistent(provider, "jump to " + std::to_string(target));
        if (HasFatalFailure()) return;
        // The rows passed on the way came and went one at a time: no more were ever out at once
        // than a window holds.
        EXPECT_LT(factory.PoolOf(kKitRowA)->Objects().size() + factory.PoolOf(kKitRowB)->Objects().size(), 30u);
    }
}

TEST_F(RecyclingListTest, AFastFlingHidesAndShowsManyRowsInOneStep) {
    KitProvider provider(std::vector<float>(1000, 20));
    Fill(provider);
    ASSERT_EQ(list->CurrentBottomIndex(), 54) << "1100 units of 20-unit rows";
    for (float y = 0; y < 6000; y += 90) MoveTo(y);
    MoveTo(6000);
    // The upper line is at 5900 and row 294 ends exactly there (295 * 20), so it is the top row.
    const Window deep = ExpectedWindow(provider.heights, 6000, kView);
    ASSERT_EQ(list->CurrentTopIndex(), deep.top);
    // One movement back up across about 250 rows: every row passed comes in or goes back in that
    // one step.
    const int fillsBefore = provider.fills;
    // The upper line moves to 903 and row 45 ends at 920, so rows 293 down to 45 are filled: 249
    // fills, which is 294 - 45. The new window ends at row 105 (2120, past the line at 2103), so
    // rows 293 to 106 also go back within this move.
    MoveTo(1003);  // off the rows' edges, where both ways of counting agree
    const Window shallow = ExpectedWindow(provider.heights, 1003, kView);
    EXPECT_EQ(list->CurrentTopIndex(), shallow.top);
    EXPECT_EQ(list->CurrentBottomIndex(), shallow.bottom);
    EXPECT_EQ(provider.fills - fillsBefore, deep.top - shallow.top);
    EXPECT_GT(deep.top - shallow.top, 200);
    ExpectConsistent(provider, "after the fling");
}

TEST_F(RecyclingListTest, ContentHeightIsBothPaddingsPlusRowsUpToTheLastLiveOne) {
    KitProvider provider(MixedHeights(200));
    Fill(provider, 30, 50);
    const auto expectHeight = [&](const char* where) {
        // The sum starts at row 0 whether that row is live or not, since hidden rows keep their
        // height in the top padder. The 80 is the two paddings, 30 + 50.
        EXPECT_FLOAT_EQ(list->GetContentHeight(), 80 + SumOf(provider.heights, 0, list->CurrentBottomIndex())) << where;
    };
    expectHeight("first fill");
    EXPECT_FLOAT_EQ(list->TopPadder()->rect().height, 30);
    EXPECT_FLOAT_EQ(list->BottomPadder()->rect().height, 50);
    EXPECT_FLOAT_EQ(list->LiveRow(0)->Position, 80) << "rows shown at the bottom count both paddings";

    for (float target : {400.0f, 900.0f, 1500.0f, 2600.0f}) {
        // Capped because the content ends at the last live row, so a target may lie beyond what
        // has been reached so far.
        MoveTo(std::min(target, MaxOffset()));
        expectHeight("down");
    }
    const float deepest = list->GetContentHeight();
    for (float target : {1800.0f, 700.0f, 0.0f}) {
        MoveTo(target);
        expectHeight("up");
    }
    EXPECT_LT(list->GetContentHeight(), deepest) << "rows hidden at the bottom shrink the content";
}

TEST_F(RecyclingListTest, AMoveUnderAHundredthChangesNothingAndTheSkippedPartStillCounts) {
    // Row 0 (100 tall) leaves once the offset passes 200.
    KitProvider provider({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    Fill(provider);
    // The upper line is at 99.995 and row 0 ends at 100, so the row stays.
    MoveTo(199.995f);
    ASSERT_EQ(list->CurrentTopIndex(), 0);
    // Now the line is at 100.004, past the end of row 0. A fill step would hide the row, so its
    // staying shows that none ran.
    MoveTo(200.004f);
    EXPECT_EQ(list->CurrentTopIndex(), 0) << "a move under 0.01 runs no fill step";
    EXPECT_NEAR(Offset(), 200.004f, 1e-4f) << "the content itself still moves";
    // Again just 0.009 from the last move, but 0.018 from the last fill step at 199.995, which is
    // enough to run one.
    MoveTo(200.013f);
    EXPECT_EQ(list->CurrentTopIndex(), 1) << "measured from where the last fill step ran";
    EXPECT_FLOAT_EQ(list->TopPadder()->rect().height, 100);
}

TEST_F(RecyclingListTest, ARowHiddenAtTheTopComesBackAsTheFirstRowAfterThePadder) {
    KitProvider provider(std::vector<float>(30, 100));
    Fill(provider);
    MoveTo(201);
    ASSERT_EQ(list->CurrentTopIndex(), 1);
    EXPECT_FLOAT_EQ(list->TopPadder()->rect().height, 100);
    MoveTo(199);  // row 1's top (100) is now above the margin line (99)
    EXPECT_EQ(list->CurrentTopIndex(), 0);
    // Child 0 is the top padder, so the returning row must be placed directly after it and not
    // behind the other rows.
    EXPECT_EQ(ActiveChildren()[1], "#0");
    EXPECT_FLOAT_EQ(list->TopPadder()->rect().height, 0);
}

TEST_F(RecyclingListTest, ASingleRowNeverChanges) {
    KitProvider provider({300});
    Fill(provider, 10, 20);
    // Kept so that the end of the test can show that the same object is still live and was filled
    // just once, through moves past both ends of the content.
    KitRow* row = static_cast<KitRow*>(list->LiveRow(0));
    ASSERT_NE(row, nullptr);
    for (float target : {500.0f, -200.0f, 0.3f, 0.0f}) MoveTo(target);
    driver.DragScreen({500, 300}, {500, 900}, 6);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(list->CurrentTopIndex(), 0);
    EXPECT_EQ(list->CurrentBottomIndex(), 0);
    EXPECT_EQ(list->LiveRow(0), row);
    EXPECT_EQ(provider.fills, 1);
    EXPECT_FLOAT_EQ(list->GetContentHeight(), 330);
    EXPECT_EQ(ActiveRows().size(), 1u);
}

TEST_F(RecyclingListTest, RebuildingWhileScrolledKeepsTheOffsetAndFillsFromRowZero) {
    KitProvider provider(MixedHeights(200));
    Fill(provider);
    MoveTo(1500);
    int updates = 0;
    std::int32_t updatedIndex = -1;
    list->ScrollIndex = 3;
    list->ScrollUpdated.Add([&](std::int32_t index) {
        ++updates;
        updatedIndex = index;
    });
    // Unlike the zeros passed next, so the checks show that paddings given to UpdateScroll win.
    // The second call gives none and keeps the list's own, zero by then, as ExpectConsistent
    // requires.
    list->SetPadders(7, 9);
    list->UpdateScroll(&provider, &factory, 0, 0);
    EXPECT_EQ(list->TopPadderHeight(), 0) << "the paddings given replace the list's own";
    EXPECT_EQ(list->BottomPadderHeight(), 0);
    list->UpdateScroll(&provider, &factory);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(updatedIndex, 3);
    EXPECT_NEAR(Offset(), 1500, 1e-3f);
    EXPECT_EQ(list->CurrentTopIndex(), 0) << "rows above the view stay until the next move down";
    // The lower line is at 2600 and row 17 ends at 2796, so rows 0 to 17 are live. At 1510 the
    // upper line is 1410 and row 9 ends at 1482, so that move takes out rows 0 to 8.
    EXPECT_EQ(list->CurrentBottomIndex(), ExpectedWindow(provider.heights, 1500, kView).bottom);
    EXPECT_EQ(ActiveRows().size(), static_cast<std::size_t>(list->CurrentBottomIndex() + 1)) << "old rows went back";
    MoveTo(1510);
    ExpectConsistent(provider, "the next move down");
}

TEST_F(RecyclingListTest, ResetScrollPositionRefillsFromTheTop) {
    KitProvider provider(MixedHeights(200));
    Fill(provider, 0, 40);
    MoveTo(2000);
    list->SetVelocity({0, 900});
    int updates = 0, moves = 0;
    // The handlers are added after the fill and the move, so the counters see the reset alone.
    list->ScrollUpdated.Add([&](std::int32_t) { ++updates; });
    list->ContentPositionUpdate.Add([&](std::int32_t) { ++moves; });
    list->ResetScrollPosition();
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_EQ(list->Velocity().y, 0);
    EXPECT_EQ(updates, 0) << "a reset raises no update";
    EXPECT_EQ(moves, 1) << "the content moved";
    EXPECT_EQ(list->CurrentTopIndex(), 0);
    // The bottom padding takes up part of the view, so the model gets a view 40 units shorter: the
    // line is at 1060 and row 7, ending at 1102, is the last live one.
    EXPECT_EQ(list->CurrentBottomIndex(), ExpectedWindow(provider.heights, 0, kView - 40).bottom);
    EXPECT_FLOAT_EQ(list->GetContentHeight(), 40 + SumOf(provider.heights, 0, list->CurrentBottomIndex()));
}

TEST_F(RecyclingListTest, AnEmptyProviderShowsNothingAndReleasedListsIgnoreMoves) {
    KitProvider empty({});
    Fill(empty, 12, 30);
    EXPECT_EQ(list->CurrentTopIndex(), -1);
    EXPECT_FLOAT_EQ(list->GetContentHeight(), 42) << "the two paddings alone";
    EXPECT_TRUE(ActiveRows().empty());
    // Down and back up, so that neither direction may reach for a row when there is none.
    MoveTo(300);
    MoveTo(0);
    list->ResetScrollPosition();
    EXPECT_TRUE(ActiveRows().empty());

    KitProvider provider(MixedHeights(50));
    Fill(provider);
    ASSERT_FALSE(ActiveRows().empty());
    list->Release();
    EXPECT_TRUE(ActiveRows().empty()) << "every row is back in its pool";
    EXPECT_EQ(list->CurrentTopIndex(), -1);
    MoveTo(800);
    // An offset of 10 keeps row 0 in the window, which holds up to 48 + 100 = 148, so the later
    // refill from row zero agrees with the model.
    MoveTo(10);
    list->Release();
    EXPECT_TRUE(ActiveRows().empty());
    list->UpdateScroll(&provider, &factory);
    ExpectConsistent(provider, "filled again after the release");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecyclingListTest, RowsAreReusedPerKindSoScrollingCreatesNothingOnceThePoolsAreWarm) {
    KitProvider provider(MixedHeights(600));
    Fill(provider);
    const auto made = [&] {
        return factory.PoolOf(kKitRowA)->Objects().size() + factory.PoolOf(kKitRowB)->Objects().size();
    };
    for (float y = 0; y < 8000; y += 150) MoveTo(y);
    for (float y = 8000; y > 0; y -= 150) MoveTo(y);
    const std::size_t warm = made();
    // Repeats the first way down move for move, so a larger count would mean that returned rows
    // were not reused.
    for (float y = 0; y < 8000; y += 150) MoveTo(y);
    EXPECT_EQ(made(), warm);
    for (std::string_view kind : {kKitRowA, kKitRowB})
        for (const auto& row : factory.PoolOf(kind)->Objects()) EXPECT_EQ(row->ObjectType, kind);
}

TEST_F(RecyclingListTest, TheListScrollsWithDragsAndTheWheelThroughItsFillStep) {
    KitProvider provider(MixedHeights(300));
    Fill(provider);
    driver.Step();
    driver.DragScreen({500, 300}, {500, 900}, 6);
    // The distance coasted need not be known: ExpectConsistent works out the window from whatever
    // offset the list has reached.
    driver.StepSeconds(2);
    EXPECT_GT(Offset(), 400) << "dragged and coasted";
    ExpectConsistent(provider, "after a drag and its coasting");
    engine::InputFeed::PointerMove({500, 500});
    engine::InputFeed::Scroll({0, -3});
    driver.Step();
    ExpectConsistent(provider, "after the wheel");
}

}  // namespace
}  // namespace awards::uitest
