// The game screen's objects placed on the computed layout: every control, the hand, the emoji
// host, the bag band, the banner area and one landing target per cell, as the game window lays
// out its screen when a match opens.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenDynamicLayout.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenStaticLayout.hpp"
#include "game/tests/MatchTestDoubles.hpp"

namespace {

using engine::Rect;
using gametest::MatchTest;

// Slack for rectangles read back from world corners, where the sums on the way can leave a small
// float error against the layout's own number.
constexpr float kEps = 0.01f;

// A hand that only remembers where it was put.
class RecordingHand final : public engine::Component, public game::IUserHandLayoutTarget {
public:
    // A span owns nothing, so the rectangles are copied; the tests read them after Rebuild has
    // returned. A second call replaces the first list instead of adding to it.
    void SetRects(std::span<const Rect> rects) override { placed.assign(rects.begin(), rects.end()); }
    std::vector<Rect> placed;
};

// Where an object sits in layout terms: its top-left corner and size, read back from the world.
Rect Placed(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // A layout rectangle's y is its top edge and y grows upward, so the top-left corner gives x
    // and y while the height is top minus bottom. Corners (20, 560), (20, 600), (120, 600) read
    // back as {20, 600, 100, 40}. This holds for objects that are not rotated.
    return {corners[1].x, corners[1].y, corners[2].x - corners[1].x, corners[1].y - corners[0].y};
}

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    // All four numbers must agree. Returning an AssertionResult lets the calling EXPECT_TRUE print
    // both rectangles and add its own object name or cell index.
    if (std::abs(actual.x - expected.x) < kEps && std::abs(actual.y - expected.y) < kEps &&
        std::abs(actual.width - expected.width) < kEps && std::abs(actual.height - expected.height) < kEps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") instead of (" << expected.x << ", " << expected.y
                                         << ", " << expected.width << ", " << expected.height << ")";
}

class LayoutPlacement : public MatchTest {
protected:
    void SetUp() override {
        // The base set-up and Build come first, because the lines below already use match.
        MatchTest::SetUp();
        engine::Screen::SetResolution(375, 700);
        Build({});
        safeArea = Panel("SafeArea", nullptr);
        // With both anchors on one point the size delta is the size itself, so the safe area
        // measures 375 by 700, the same as the screen. The builder needs it set before it is asked
        // to build.
        safeArea->SetSizeDelta({375, 700});
        auto* builder = safeArea->gameObject()->AddComponent<game::GameScreenLayoutBuilder>();
        builder->SetSafeArea(safeArea);
        // The layout is shared with the match, so the pointer the match hands back can be compared
        // with this one. The 5 is the number of hand tiles and false means no guided match.
        data = std::make_shared<game::GameScreenLayoutData>(
            builder->Build({9, 9}, game::GameScreenLayoutType::Default, 5, false));
        match->SetLayoutData(data);

        staticLayout = safeArea->gameObject()->AddComponent<game::GameScreenStaticLayout>();
        dynamicLayout = safeArea->gameObject()->AddComponent<game::GameScreenDynamicLayout>();
        cellsParent = Panel("Cells", safeArea);
        // Anchors at opposite corners with a zero size delta make the cells' parent exactly as
        // large as the safe area. It therefore follows when a test resizes the safe area, and cell
        // rectangles can be used under it without an offset.
        cellsParent->SetAnchorMin({0, 0});
        cellsParent->SetAnchorMax({1, 1});
        cellsParent->SetSizeDelta({0, 0});
        hand = Panel("Hand", safeArea)->gameObject()->AddComponent<RecordingHand>();

        // These names are the keys used for the wiring below and for the expected table. Indexing
        // the map with an unknown name inserts a null pointer, so a new object must be listed here
        // before it is wired.
        for (const char* name : {"Title", "Vs", "Grid", "Scores", "Back", "Settings", "Player", "Opponent", "Shine",
                                 "Swap", "Submit", "Hint", "Emoji", "Bag", "BannerContainer", "Banner", "Info"})
            objects[name] = Panel(name, safeArea);
        staticLayout->SetGameTitle(objects["Title"]);
        staticLayout->SetVsText(objects["Vs"]);
        staticLayout->SetGridContent(objects["Grid"]);
        staticLayout->SetScorePanel(objects["Scores"]);
        dynamicLayout->SetBackButton(objects["Back"]);
        dynamicLayout->SetSettingsButton(objects["Settings"]);
        dynamicLayout->SetPlayerScorePanel(objects["Player"]);
        dynamicLayout->SetOpponentScorePanel(objects["Opponent"]);
        dynamicLayout->SetGameEndShineRoot(objects["Shine"]);
        dynamicLayout->SetSwapButton(objects["Swap"]);
        dynamicLayout->SetSubmitButton(objects["Submit"]);
        dynamicLayout->SetHintButton(objects["Hint"]);
        dynamicLayout->SetEmojiWrapper(objects["Emoji"]);
        dynamicLayout->SetBagRemainingTilesContainer(objects["Bag"]);
        dynamicLayout->SetCellsParent(cellsParent->gameObject());
        dynamicLayout->SetUserHand(hand);
        // Taken by reference, so the three assignments below reach the match's own record; the
        // layout components have no setter for these objects and are given the match instead.
        game::GameInstanceUiDependencies& ui = match->UiDependencies();
        ui.BannerContainer = objects["BannerContainer"];
        ui.BannerTransform = objects["Banner"];
        ui.TutorialInfoLabelContainerTransform = objects["Info"];
    }

    // Anchors and pivot at the bottom-left make the starting geometry plain: the size delta is the
    // size, and positions count from the parent's lower left corner. The 1 by 1 start differs from
    // the layout's rectangles, so an object that was never placed shows up.
    static engine::RectTransform* Panel(const char* name, engine::RectTransform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent ? parent->gameObject() : nullptr);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({1, 1});
        return rect;
    }

    // Both components get the same layout and match. The static one holds the title, the "vs"
    // text, the grid and the score panel; the dynamic one holds the other controls, the hand and
    // the cells.
    void Rebuild() {
        staticLayout->Rebuild(*data, *match);
        dynamicLayout->Rebuild(*data, *match);
    }

    engine::RectTransform* safeArea = nullptr;
    engine::RectTransform* cellsParent = nullptr;
    RecordingHand* hand = nullptr;
    std::shared_ptr<game::GameScreenLayoutData> data;
    game::GameScreenStaticLayout* staticLayout = nullptr;
    game::GameScreenDynamicLayout* dynamicLayout = nullptr;
    std::map<std::string, engine::RectTransform*> objects;
};

TEST_F(LayoutPlacement, EveryObjectSitsOnItsRectangle) {
    Rebuild();
    ASSERT_EQ(match->LayoutData(), data.get());
    // The emoji host is expected on the grid's own rectangle, since it has none of its own in the
    // layout data.
    const std::pair<const char*, Rect> expected[] = {
        {"Title", data->GameTitleRect()},    {"Vs", data->VsTextRect()},
        {"Grid", data->GridRect()},          {"Scores", data->ScorePanelRect()},
        {"Back", data->BackButtonRect()},    {"Settings", data->SettingsButtonRect()},
        {"Player", data->PlayerScoreRect()}, {"Opponent", data->OpponentScoreRect()},
        {"Swap", data->SwapButtonRect()},    {"Submit", data->SubmitButtonRect()},
        {"Hint", data->HintButtonRect()},    {"Emoji", data->GridRect()},
        {"Bag", data->BagTilesLeftRect()},   {"BannerContainer", data->BannerContainerRect()},
        {"Banner", data->BannerRect()},      {"Info", data->TutorialInfoLabelRect()},
    };
    for (const auto& [name, rect] : expected) EXPECT_TRUE(SameRect(Placed(*objects[name]), rect)) << name;

    // The end-of-game glow: the grid grown by 15 on every side, so 30 wider and taller, centred.
    const Rect grid = data->GridRect();
    // The y grows by 15 because it is the top edge, while width and height take both sides. A grid
    // at x 4 and 367 wide gives a glow at x -11 that is 397 wide, so it may reach past the
    // screen's edge.
    EXPECT_TRUE(SameRect(Placed(*objects["Shine"]), {grid.x - 15, grid.y + 15, grid.width + 30, grid.height + 30}));

    // The count is asserted first because the lines below index the list. The hand receives plain
    // rectangles and no transform is read back, so exact equality can be asked for.
    ASSERT_EQ(hand->placed.size(), 5u);
    EXPECT_EQ(hand->placed[0], data->UserHandLetterRects()[0]);
    EXPECT_EQ(hand->placed[4], data->UserHandLetterRects()[4]);
}

// Follows one set of targets through three layouts: the first makes them, a turned one of equal
// cell count moves them, and one with fewer cells replaces them.
TEST_F(LayoutPlacement, OneActiveLandingTargetPerCell) {
    Rebuild();
    const auto& targets = dynamicLayout->CellsTargetRects();
    ASSERT_EQ(targets.size(), 81u);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        game::CellUiTarget* target = targets[i].Get();
        ASSERT_NE(target, nullptr) << i;
        EXPECT_TRUE(target->gameObject()->activeInHierarchy()) << i;
        EXPECT_EQ(target->transform()->parent(), cellsParent) << i;
        EXPECT_TRUE(SameRect(Placed(*target->RectTransform()), data->CellRects()[i])) << "cell " << i;
        // A tile lying on the cell is sized by the centre, which spans the cell.
        ASSERT_NE(target->CenterTransform(), nullptr);
        EXPECT_NEAR(target->CenterTransform()->rect().width, data->CellRects()[i].width, kEps);
    }
    EXPECT_EQ(cellsParent->gameObject()->childCount(), 81u);

    // Laid out again for a turned screen, the targets stay (what lies on them stays with them)
    // and move to the new cells; no second set piles up.
    const std::vector<engine::Ref<game::CellUiTarget>> before = targets;
    auto* turned = safeArea->gameObject()->GetComponent<game::GameScreenLayoutBuilder>();
    // The builder measures the safe area when Build is called, so swapping its sides is enough to
    // get the turned layout.
    safeArea->SetSizeDelta({700, 375});
    const game::GameScreenLayoutData wide = turned->Build({9, 9}, game::GameScreenLayoutType::Default, 5, false);
    // Without a real difference between the two layouts, the checks below would pass even if no
    // target had moved.
    ASSERT_NE(wide.CellRects()[80], data->CellRects()[80]);
    dynamicLayout->Rebuild(wide, *match);
    // One frame runs before the counting, so a removal that waits for the frame shows in the child
    // count too.
    engine::Engine::Frame(0.01f);
    ASSERT_EQ(dynamicLayout->CellsTargetRects().size(), 81u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(dynamicLayout->CellsTargetRects()[i].Get(), before[i].Get()) << i;
        EXPECT_TRUE(SameRect(Placed(*before[i]->RectTransform()), wide.CellRects()[i])) << "cell " << i;
        EXPECT_NEAR(before[i]->CenterTransform()->rect().width, wide.CellRects()[i].width, kEps) << i;
    }
    EXPECT_EQ(cellsParent->gameObject()->childCount(), 81u);

    // Another number of cells is another board: the targets are made anew.
    const game::GameScreenLayoutData small = turned->Build({3, 3}, game::GameScreenLayoutType::Default, 5, false);
    dynamicLayout->Rebuild(small, *match);
    engine::Engine::Frame(0.01f);
    // The copied reference does not keep its target alive: it reads null once the old target has
    // been destroyed.
    EXPECT_EQ(before[0].Get(), nullptr);
    EXPECT_EQ(dynamicLayout->CellsTargetRects().size(), 9u);
    EXPECT_EQ(cellsParent->gameObject()->childCount(), 9u);
}

// The counter shows that the template runs once for each of the 9 x 9 cells. The 5 by 5 size it
// gives must not survive, so cell 40, the middle one at column 4 and row 4, is compared with the
// layout.
TEST_F(LayoutPlacement, CellTargetsComeFromTheTemplate) {
    int made = 0;
    dynamicLayout->SetCellTemplate([&made](engine::GameObject* parent) {
        ++made;
        return game::CellUiTarget::Create(parent, "Templated", {5, 5});
    });
    Rebuild();
    EXPECT_EQ(made, 81);
    EXPECT_TRUE(SameRect(Placed(*dynamicLayout->CellsTargetRects()[40]->RectTransform()), data->CellRects()[40]));

    // A template that makes nothing is a fault as soon as targets are made.
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<game::GameScreenDynamicLayout>();
    fresh->SetCellTemplate([](engine::GameObject*) -> game::CellUiTarget* { return nullptr; });
    EXPECT_THROW(fresh->Rebuild(*data, *match), base::InvalidOperationException);
}

TEST_F(LayoutPlacement, GridScreenRectangleAsFractionsOfTheScreen) {
    Rebuild();
    // The safe area spans the 375 x 700 screen of an overlay canvas.
    const Rect grid = data->GridRect();
    // The result's x and y name the rectangle's centre, counted from the bottom-left of the
    // screen, not the top-left corner used in layout data. Hence half the width is added and half
    // the height taken away before dividing.
    const Rect normalized = staticLayout->GetGridScreenRect(nullptr);
    EXPECT_NEAR(normalized.x, (grid.x + grid.width / 2) / 375, 1e-4f);
    EXPECT_NEAR(normalized.y, (grid.y - grid.height / 2) / 700, 1e-4f);
    EXPECT_NEAR(normalized.width, grid.width / 375, 1e-4f);
    EXPECT_NEAR(normalized.height, grid.height / 700, 1e-4f);
    auto* unwired = engine::GameObject::Create("Unwired")->AddComponent<game::GameScreenStaticLayout>();
    // With no grid wired there is nothing to measure, and the answer is an empty rectangle instead
    // of an error.
    EXPECT_EQ(unwired->GetGridScreenRect(nullptr), Rect{});
}

TEST_F(LayoutPlacement, MissingObjectsAreSkipped) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<game::GameScreenDynamicLayout>();
    auto* bareStatic = engine::GameObject::Create("BareStatic")->AddComponent<game::GameScreenStaticLayout>();
    // Only the container is cleared; the banner and the info label stay wired, so a gap among the
    // match's objects is covered as well as components with nothing set.
    match->UiDependencies().BannerContainer.Reset();
    bareStatic->Rebuild(*data, *match);
    bare->Rebuild(*data, *match);
    // Targets are made even with no parent set for the cells, one for each cell of the layout.
    EXPECT_EQ(bare->CellsTargetRects().size(), 81u);
}

}  // namespace
