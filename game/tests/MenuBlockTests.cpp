/*
 * Checks how a settings block stacks its rows, sizes itself and reports height changes, and how a
 * text fitter grows a label and the container around it. The fixtures build small object trees by
 * hand, keep them inactive until their fields are assigned, and then record events in vectors and
 * counters the tests compare. TextFitTest extends the block fixture to reuse its canvas. Two
 * further tests cover font size conversion and the number on the level label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/Game/Levels/LevelKey.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "game/UI/Elements/TextFitter.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/MenuBlockFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"

namespace gametest {
namespace {

using game::GameUiKit;

class MenuBlockTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        canvas = MakeCanvas();
    }

    // Rows of fixed heights (no text container), with dividers, in a block with 8, 8 and 2.
    ListedMenuBlock* Block(const std::vector<float>& heights) {
        // The object stays inactive while its settings and rows are put in place, so activation
        // finds them complete. The caller still has to call Initialize, which produces the first
        // layout.
        auto* object = GameUiKit::Child("Block", canvas);
        object->SetActive(false);
        auto* rect = GameUiKit::Rect(object);
        rect->SetSizeDelta({600, 10});
        auto* block = object->AddComponent<ListedMenuBlock>();
        block->_containerSettings = {8, 8, 2};
        for (std::size_t i = 0; i < heights.size(); ++i) {
            auto* rowObject = GameUiKit::Child("Row" + std::to_string(i), object);
            auto* rowRect = GameUiKit::Rect(rowObject);
            // Anchored to the top edge with the pivot at the top, a row's y is the distance of its
            // upper edge below the block's top, as a negative number. Its width follows the block
            // and its height is the size delta itself.
            rowRect->SetAnchorMin({0, 1});
            rowRect->SetAnchorMax({1, 1});
            rowRect->SetPivot({0.5f, 1});
            rowRect->SetSizeDelta({0, heights[i]});
            auto* divider = GameUiKit::Child("Divider", rowObject);
            auto* row = rowObject->AddComponent<game::SettingsMenuItem>();
            row->_itemTransform = rowRect;
            row->_separatorObject = divider;
            block->rows.push_back(row);
        }
        object->SetActive(true);
        // Subscribed after activation, so the list begins with what the test itself triggers.
        // Blocks built in the same test all report into this one list.
        block->MenuBlockSizeChanged.Add([this](game::ItemsMenuBlock*, float height) { heights_.push_back(height); });
        return block;
    }

    // Reads the rows currently shown, so a hidden row drops out and the list gets shorter.
    static std::vector<float> RowYs(ListedMenuBlock* block) {
        std::vector<float> ys;
        for (const auto& row : block->ActiveItems) ys.push_back(row->ItemTransform()->anchoredPosition().y);
        return ys;
    }
    // Reads all rows, hidden ones included, so the result has a fixed length. It reports the
    // divider's own flag, which does not depend on whether its row is shown.
    static std::vector<bool> Dividers(ListedMenuBlock* block) {
        std::vector<bool> shown;
        for (auto* row : block->rows) shown.push_back(row->_separatorObject->activeSelf());
        return shown;
    }
    static float Height(ListedMenuBlock* block) { return block->SelfTransform()->rect().height; }

    engine::GameObject* canvas = nullptr;
    std::vector<float> heights_;
};

TEST_F(MenuBlockTest, TheBlockStacksItsRowsAndSizesItselfToThem) {
    auto* block = Block({40, 60, 40});
    block->Initialize();
    // The sum is 8 + 40 + 2 + 60 + 2 + 40 + 8 = 160. Each row starts below the previous one plus
    // the spacing: -8, then -8 - 40 - 2 = -50, then -50 - 60 - 2 = -112.
    EXPECT_FLOAT_EQ(Height(block), 160);
    EXPECT_EQ(RowYs(block), (std::vector<float>{-8, -50, -112}));
    EXPECT_EQ(Dividers(block), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(heights_, std::vector<float>{160});

    block->SetActive(block->rows[1], false, true);
    // Without the middle row its height and one spacing go: 8 + 40 + 2 + 40 + 8 = 98.
    EXPECT_FLOAT_EQ(Height(block), 98);
    EXPECT_EQ(RowYs(block), (std::vector<float>{-8, -50}));
    EXPECT_FALSE(block->rows[1]->gameObject()->activeSelf());

    block->SetActive(block->rows[1], true, true);
    EXPECT_EQ(RowYs(block), (std::vector<float>{-8, -50, -112})) << "back between the two";
    EXPECT_EQ(block->ActiveItems[1].Get(), block->rows[1]);
    EXPECT_EQ(heights_, (std::vector<float>{160, 98, 160}));

    block->Initialize();
    EXPECT_EQ(heights_.size(), 3u) << "a second initialization does nothing";
}

TEST_F(MenuBlockTest, OnlyTheLastShownRowHidesItsDivider) {
    auto* block = Block({40, 60, 40});
    block->Initialize();
    block->SetActive(block->rows[2], false, true);
    // The second row is now the last one shown and loses its divider. The hidden third row reads
    // false because its divider was already off as the former last row.
    EXPECT_EQ(Dividers(block), (std::vector<bool>{true, false, false}));
    block->SetActive(block->rows[2], true, true);
    EXPECT_EQ(Dividers(block), (std::vector<bool>{true, true, false}));
    // Without the divider update the dividers stay as they were.
    block->SetActive(block->rows[2], false, false);
    EXPECT_EQ(Dividers(block), (std::vector<bool>{true, true, false}));
}

TEST_F(MenuBlockTest, NothingHappensWhenNothingChanges) {
    auto* block = Block({40, 60, 40});
    block->Initialize();
    block->SetActive(block->rows[1], false, true);
    // Drops the events of the setup, so that whatever appears afterwards comes from the repeated
    // call.
    heights_.clear();
    block->SetActive(block->rows[1], false, true);
    EXPECT_TRUE(heights_.empty()) << "hiding a hidden row";
    // A row resized back to its own height: the block's height holds, so no event.
    block->rows[0]->InvokeSizeChanged({600, 40});
    EXPECT_TRUE(heights_.empty());
    // A row that grows moves the rows below it.
    block->rows[0]->ItemTransform()->SetSizeDelta({0, 70});
    // The rect was changed directly, so the test raises the row's size event itself to make the
    // block lay out again.
    block->rows[0]->InvokeSizeChanged({600, 70});
    // With the second row hidden the sum is 8 + 70 + 2 + 40 + 8 = 128, and the last row starts at
    // -8 - 70 - 2 = -80.
    EXPECT_EQ(heights_, std::vector<float>{128});
    EXPECT_EQ(RowYs(block), (std::vector<float>{-8, -80}));
}

TEST_F(MenuBlockTest, TheOnlyRowHiddenLeavesTheInsets) {
    auto* block = Block({40});
    block->Initialize();
    block->SetActive(block->rows[0], false, true);
    // Only the two insets of 8 remain. Spacing belongs between rows, so with none shown it must
    // not be added or subtracted.
    EXPECT_FLOAT_EQ(Height(block), 16);
    EXPECT_TRUE(block->ActiveItems.empty());
}

TEST_F(MenuBlockTest, ARowOfAnotherBlockIsRefused) {
    auto* block = Block({40});
    auto* other = Block({40});
    block->Initialize();
    other->Initialize();
    EXPECT_THROW(block->SetActive(other->rows[0], false, true), base::ArgumentException);
    EXPECT_THROW(block->SetActive(nullptr, false, true), base::ArgumentException);
    // Both refusals leave the block's own list as it was.
    EXPECT_EQ(block->ActiveItems.size(), 1u);
}

// ---- text fitting -------------------------------------------------------------------------

class TextFitTest : public MenuBlockTest {
protected:
    // A label 200 wide in a container 300 wide, with a vertical fitter and a container of insets
    // 12 and 12 and minimum height 56.
    void Build(const std::string& text) {
        // Everything is wired while the holder is inactive, because the fitter needs its label and
        // the container its listener before they become active. The two handlers are attached
        // last, so they miss anything raised by the activation.
        auto* holder = GameUiKit::Child("Holder", canvas);
        holder->SetActive(false);
        auto* holderRect = GameUiKit::Rect(holder);
        holderRect->SetSizeDelta({300, 56});
        auto* labelObject = GameUiKit::Child("Label", holder);
        auto* labelRect = GameUiKit::Rect(labelObject);
        labelRect->SetSizeDelta({200, 20});
        label = labelObject->AddComponent<engine::Label>();
        label->SetFont(engine::Font::Default());
        label->SetFontSize(16);
        label->SetEnableWordWrapping(true);
        label->SetText(text);
        fitter = labelObject->AddComponent<game::TextFitter>();
        fitter->_text = label;
        fitter->_fitMode = game::FitMode::Vertical;
        container = holder->AddComponent<game::TextFitContainer>();
        container->_listener = fitter;
        container->_verticalDependency = true;
        container->_minHeight = 56;
        container->_containerSettings = {12, 12, 0, 0};
        holder->SetActive(true);
        container->ContainerSizeChanged.Add(
            [this](game::TextFitContainer*, engine::Vector2 size) { reported.push_back(size); });
        fitter->OnDimensionsChange.Add([this](engine::RectTransform*) { ++computations; });
    }
    // Measures the label's current text at width 200, so it equals one line only while the text
    // fits on one.
    float LineHeight() const { return label->GetPreferredValues(200, 0).y; }

    engine::Label* label = nullptr;
    game::TextFitter* fitter = nullptr;
    game::TextFitContainer* container = nullptr;
    std::vector<engine::Vector2> reported;
    int computations = 0;
};

TEST_F(TextFitTest, AThreeLineTextGrowsTheLabelAndItsContainer) {
    Build("one");
    // Taken before the text is replaced, since the same measurement afterwards gives the height of
    // the wrapped text.
    const float line = LineHeight();
    Step();  // the container starts
    label->SetText("a text long enough to need three lines at this width, surely");
    const float needed = label->GetPreferredValues(200, 0).y;
    // Guards the test's premise: if the default font let the text fit on fewer lines, the checks
    // below would prove little. The factor 2.5 lies between two lines and three.
    ASSERT_GT(needed, line * 2.5f) << "three lines";
    fitter->OnTextChanged();
    EXPECT_NEAR(label->rectTransform()->rect().height, needed, 0.01f);
    // The label's height plus the two insets of 12, which here exceeds the minimum of 56.
    EXPECT_NEAR(container->Size().y, needed + 24, 0.01f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, needed + 24, 0.01f);
    EXPECT_NEAR(reported.back().x, 300, 0.01f) << "an axis without dependency keeps its size";
    // The fitter changes the very rect whose changes it listens to. A count of 1 shows that its
    // own resize did not start another pass, and the next check that processing was switched on
    // again afterwards.
    EXPECT_EQ(computations, 1) << "setting the size from inside did not compute again";
    EXPECT_TRUE(fitter->AllowChangesProcessing);
}

TEST_F(TextFitTest, AOneLineTextKeepsTheMinimumWithoutAnEvent) {
    Build("one line");
    Step();
    reported.clear();
    fitter->OnTextChanged();
    // Confirms that one line and its insets stay below 56, so the minimum decides the height. The
    // holder already has that height, hence no event.
    EXPECT_LT(LineHeight() + 24, 56);
    EXPECT_NEAR(container->Size().y, 56, 0.01f);
    EXPECT_TRUE(reported.empty());
}

TEST_F(TextFitTest, ARectResizedFromOutsideComputesAgain) {
    Build("a text long enough to need a few lines at a narrow width");
    Step();
    // Clears the count so that only the resize below is measured.
    computations = 0;
    // Nothing calls the fitter here; the change of width alone must trigger one computation, which
    // fits the height to the text wrapped at 120.
    label->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 120);
    EXPECT_EQ(computations, 1);
    EXPECT_NEAR(label->rectTransform()->rect().height, label->GetPreferredValues(120, 0).y, 0.01f);
    fitter->AllowChangesProcessing = false;
    label->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 200);
    EXPECT_EQ(computations, 1) << "ignored while processing is off";
    // The value 9 is no valid mode. Processing is still off at this point, so the exception also
    // shows that a direct Compute gets as far as the mode check regardless of that flag.
    fitter->_fitMode = static_cast<game::FitMode>(9);
    EXPECT_THROW(fitter->Compute(), base::ArgumentOutOfRangeException);
}

// Runs without a fixture, so it builds its own canvas and resets the engine at the end. The checks
// are EXPECTs, which let the reset run even when one fails.
TEST(FontSizeConverterTest, ConvertsBothWays) {
    auto* object = engine::GameObject::Create("Canvas");
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(2);
    const float world = game::FontSizeConverter::UIToWorldSpace(40, canvas);
    EXPECT_NEAR(world, 5.405792f, 1e-4f);
    // Going back through the same canvas scale must restore the 40 that went in.
    EXPECT_NEAR(game::FontSizeConverter::WorldSpaceToUI(world, canvas), 40, 1e-4f);
    engine::Engine::Reset();
}

// ---- level label --------------------------------------------------------------------------

TEST_F(MenuBlockTest, TheLevelLabelShowsTheNextPuzzlesNumber) {
    SavesFixture saves;
    auto* level = Make<game::LevelIndexLabel>(GameUiKit::LevelLabel, canvas);
    level->Setup(saves.saves, localization.get());
    EXPECT_EQ(level->_label->text(), "Puzzle 1");
    // Twelve completions are spread over only five levels, three each for the first two and two
    // each for the others. The label must read 13, so it counts completions and not distinct
    // levels, which would give 6.
    for (int i = 0; i < 12; ++i)
        saves.saves->LevelsProgress().IncrementLevelCompletionsCount(
            game::LevelKey(i % 5, game::LevelDifficulty::Easy));
    level->Refresh();
    EXPECT_EQ(level->_label->text(), "Puzzle 13");
    // A translated text whose braces are data is filled, never formatted.
    texts->texts["common_puzzle"] = "{1} #{0} {x}";
    level->Refresh();
    // {0} takes the number, {1} has no value and vanishes, and {x} stays as written.
    EXPECT_EQ(level->_label->text(), " #13 {x}");
}

}  // namespace
}  // namespace gametest
