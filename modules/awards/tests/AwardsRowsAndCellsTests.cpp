/*
 * Tests rows of award cells and the progress bar, with KitSprites standing in for the image cache.
 * A row's SetData sizes its cells, makes or reuses them and hands each an award; the cell then
 * asks KitSprites for an image, and the request waits until the test answers it. Holding the
 * answers back lets a test recycle or destroy a cell while its image is still on the way. Images
 * given back are counted, so the tests can check that a cell returns an image exactly once and
 * keeps the one it shows.
 */
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFactory.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"
#include "modules/awards/UI/Rows/AwardsCellAbstract.hpp"
#include "modules/awards/UI/Rows/AwardsRowAbstract.hpp"
#include "modules/awards/UI/Rows/ProgressBar.hpp"
#include "modules/awards/tests/AwardsUiTestKit.hpp"

namespace awards::uitest {
namespace {

using SpritePtr = IAwardSpriteProvider::SpritePtr;

// The manager's image cache as a cell sees it: requests wait until the test answers them; every
// use given back is counted per image.
class KitSprites final : public IAwardSpriteProvider {
public:
    struct Pending {
        std::shared_ptr<AbstractAwardModel> award;
        SpriteCallback callback;
    };
    void RequestThumbnail(const std::shared_ptr<AbstractAwardModel>& award, SpriteCallback callback) override {
        pending.push_back({award, std::move(callback)});
    }
    // Counted by address. The tests hold their own pointers to the images, so an address cannot
    // pass to another image while its count is being checked.
    void ReleaseSprite(const SpritePtr& sprite) override { ++released[sprite.get()]; }

    // Answers the oldest request for `award`.
    void Answer(const std::shared_ptr<AbstractAwardModel>& award, SpritePtr sprite) {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->award == award) {
                // Moved out and erased before the callback runs. A callback that asked for another
                // image would append to pending and invalidate the iterator.
                Pending request = std::move(*it);
                pending.erase(it);
                request.callback(request.award, std::move(sprite));
                return;
            }
        // Not fatal: the test goes on, and its later checks show what state the cell was in.
        ADD_FAILURE() << "no request for that award";
    }

    std::vector<Pending> pending;
    std::map<const engine::Sprite*, int> released;
};

class KitCell : public AwardsCellAbstract<AwardChallengeModel> {
public:
    // The row calls this for a cell it has just made and SetNewData for one it reuses. Separate
    // counters let the tests tell the two apart.
    void SetData(const std::shared_ptr<AwardChallengeModel>& data) override {
        ++freshFills;
        Show(data);
    }
    void SetNewData(const std::shared_ptr<AwardChallengeModel>& data) override {
        ++refills;
        Show(data);
    }
    void AfterSetSprite() override {
        // The image is switched on here, once a sprite has been set, so an enabled icon in a test
        // means that an image arrived. The call is counted even when there is no icon.
        if (engine::Image* icon = _icon.Get()) icon->SetEnabled(true);
        ++shown;
    }
    void Deactivate() override {
        AwardsCellAbstract::Deactivate();
        ++deactivations;
    }
    int freshFills = 0, refills = 0, shown = 0, deactivations = 0;

private:
    void Show(const std::shared_ptr<AwardChallengeModel>& data) {
        // The award has to be set first, because RequestSprite takes no argument and works from
        // the cell's current award.
        SetAward(data);
        RequestSprite();
    }
};

class KitCellsRow : public AwardsRowAbstract<KitCell, AwardChallengeModel> {};

// The template function takes no arguments, so new cells get their provider through this variable.
// It is read when a cell is built, not when the template is registered, so it must be set before
// the first SetData.
inline std::shared_ptr<IAwardSpriteProvider> kitSprites;

void RegisterCellTemplates() {
    engine::Resources::RegisterTemplate("AwardsKitCell", [] {
        engine::GameObject* root = engine::GameObject::Create("Cell");
        root->AddComponent<engine::RectTransform>();
        auto* cell = root->AddComponent<KitCell>();
        engine::GameObject* icon = engine::GameObject::Create("Icon", root);
        icon->AddComponent<engine::RectTransform>();
        cell->_icon = icon->AddComponent<engine::Image>();
        engine::GameObject* stubs = engine::GameObject::Create("Skeletons", root);
        stubs->AddComponent<engine::RectTransform>();
        cell->_skeletons = stubs->AddComponent<SkeletonsCellController>();
        cell->Manager = kitSprites;
        return root;
    });
}

class CellsTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        sprites = std::make_shared<KitSprites>();
        kitSprites = sprites;
        RegisterCellTemplates();
        engine::GameObject* rowObject = engine::GameObject::Create("Row", content->gameObject());
        rowObject->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 260});
        row = rowObject->AddComponent<KitCellsRow>();
        row->_cellTemplate = "AwardsKitCell";
        row->_height = 260;
    }
    void TearDown() override {
        // The fixture's own pointer still keeps the provider alive, so cells that are destroyed in
        // the base TearDown can give their images back.
        kitSprites.reset();
        ListTest::TearDown();
    }

    static std::shared_ptr<AwardChallengeModel> MakeAward(std::uint32_t id) {
        auto award = std::make_shared<AwardChallengeModel>();
        award->SetAwardId(id);
        return award;
    }
    // The count per row is passed separately from the awards, so a test can make a short row, such
    // as two awards in a row of four, or one that claims no cells at all.
    static ChallengeRowData RowOf(std::int32_t countInRow, std::vector<std::shared_ptr<AwardChallengeModel>> awards) {
        ChallengeRowData data;
        data.CountInRow = countInRow;
        data.Awards = std::move(awards);
        return data;
    }
    static SpritePtr MakeSprite() { return engine::SpriteFactory::RoundedRect(8, 8, 2, engine::Color::White()); }

    std::shared_ptr<KitSprites> sprites;
    KitCellsRow* row = nullptr;
};

TEST_F(CellsTest, ARowLaysOutFullRowWidthsAndReusesItsCells) {
    const auto a = MakeAward(1), b = MakeAward(2), c = MakeAward(3), d = MakeAward(4), e = MakeAward(5);
    row->SetData(RowOf(4, {a, b}), 1000, {20, 40}, 10);
    EXPECT_FLOAT_EQ(row->Height, 260);
    ASSERT_EQ(row->CellCount(), 2u);
    // That is 910 / 4 = 227.5, so the second cell starts at 20 + 10 + 227.5 = 257.5.
    const float width = (1000 - 20 - 40 - 10 * 3) / 4.0f;  // a full row's cell, though two are shown
    for (std::size_t i = 0; i < 2; ++i) {
        engine::RectTransform* rect = row->Cell(i)->rectTransform();
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, width) << i;
        // No extra height, together with anchors from 0 to 1 vertically, makes the cell exactly as
        // tall as its row.
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, 0);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20 + (10 + width) * static_cast<float>(i));
        EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(rect->anchorMax(), (engine::Vector2{0, 1}));
        EXPECT_EQ(row->Cell(i)->freshFills, 1);
    }

    row->SetData(RowOf(4, {c, d, e}), 1000, {20, 40}, 10);
    ASSERT_EQ(row->CellCount(), 3u) << "only the missing cell is made";
    EXPECT_EQ(row->Cell(0)->refills, 1);
    EXPECT_EQ(row->Cell(1)->refills, 1);
    EXPECT_EQ(row->Cell(2)->freshFills, 1);
    EXPECT_EQ(row->Cell(0)->Award(), c);

    // Two of the three cells now have no award. They stay in the row, where the checks below still
    // reach them by index, and are ready for a longer row later.
    row->SetData(RowOf(4, {a}), 1000, {20, 40}, 10);
    EXPECT_EQ(row->Cell(0)->deactivations, 0);
    EXPECT_EQ(row->Cell(1)->deactivations, 1) << "surplus cells are deactivated";
    EXPECT_EQ(row->Cell(2)->deactivations, 1);
    EXPECT_EQ(row->Cell(1)->_skeletons->State(), StubCellState::None);

    row->OnRelease();
    EXPECT_FALSE(row->gameObject()->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(row->Cell(i)->deactivations, 1) << i;

    // A row that claims no cells per row lays out as one rather than dividing by zero.
    row->OnCollect();
    // A single cell has no gaps beside it, so the spacing of 10 does not count and the cell gets
    // the full 1000.
    row->SetData(RowOf(0, {a}), 1000, {0, 0}, 10);
    EXPECT_FLOAT_EQ(row->Cell(0)->rectTransform()->sizeDelta().x, 1000);
}

TEST_F(CellsTest, ALateImageForARecycledCellGoesStraightBackAndTheOwnOneShows) {
    const auto a = MakeAward(1), b = MakeAward(2), c = MakeAward(3);
    row->SetData(RowOf(3, {a}), 900, {0, 0}, 0);
    KitCell* cell = row->Cell(0);
    EXPECT_EQ(cell->_skeletons->State(), StubCellState::Loading);
    EXPECT_FALSE(cell->_icon->enabled());

    row->SetData(RowOf(3, {b}), 900, {0, 0}, 0);  // recycled for b before a's image came
    const SpritePtr late = MakeSprite(), own = MakeSprite(), next = MakeSprite();
    // The refill for b did not withdraw the request for a. When its image comes, the cell must
    // compare the award with its own, give the image back and go on waiting for b.
    sprites->Answer(a, late);
    EXPECT_EQ(sprites->released[late.get()], 1) << "handed back at once";
    EXPECT_EQ(cell->_skeletons->State(), StubCellState::Loading);
    EXPECT_EQ(cell->_icon->sprite(), nullptr);
    EXPECT_FALSE(cell->IsSpriteSet);

    sprites->Answer(b, own);
    EXPECT_EQ(cell->_icon->sprite(), own);
    EXPECT_TRUE(cell->_icon->enabled());
    EXPECT_TRUE(cell->_icon->preserveAspect());
    EXPECT_EQ(cell->_icon->type(), engine::Image::Type::Simple);
    EXPECT_EQ(cell->_skeletons->State(), StubCellState::Off);
    EXPECT_TRUE(cell->IsSpriteSet);
    EXPECT_EQ(cell->shown, 1);
    // An image on show is still in use, so it must not be given back yet.
    EXPECT_EQ(sprites->released[own.get()], 0);

    row->SetData(RowOf(3, {c}), 900, {0, 0}, 0);
    sprites->Answer(c, next);
    EXPECT_EQ(sprites->released[own.get()], 1) << "the previous image goes back when the next shows";
    EXPECT_EQ(cell->_icon->sprite(), next);

    // The first request for a was answered and erased above, so Answer finds the new one. The null
    // sprite stands for the failed load.
    row->SetData(RowOf(3, {a}), 900, {0, 0}, 0);
    sprites->Answer(a, nullptr);
    EXPECT_EQ(cell->_skeletons->State(), StubCellState::NoWifi) << "a failed load shows the no-network look";
}

TEST_F(CellsTest, ADestroyedCellGivesItsImageBackOnceAndNoLateImageLeaks) {
    const auto a = MakeAward(1), b = MakeAward(2);
    row->SetData(RowOf(2, {a, b}), 800, {0, 0}, 0);
    const SpritePtr shown = MakeSprite(), late = MakeSprite();
    sprites->Answer(a, shown);
    // Cell(1) is still b's cell afterwards, because destroyed cells stay in the row's list until
    // its next SetData.
    engine::DestroyImmediate(row->Cell(0)->gameObject());
    EXPECT_EQ(sprites->released[shown.get()], 1);
    engine::DestroyImmediate(row->Cell(1)->gameObject());  // b's request still waits
    // The callback outlives its cell, so it has to find out that the cell is gone before touching
    // it, and still return the image.
    sprites->Answer(b, late);
    EXPECT_EQ(sprites->released[late.get()], 1) << "the cell is gone, its image goes back";
    EXPECT_TRUE(errors.empty());

    // The row drops its destroyed cells and makes new ones.
    row->SetData(RowOf(2, {a}), 800, {0, 0}, 0);
    // Two destroyed cells out and one made for the single award leaves 1; a destroyed cell kept in
    // the list would raise the count.
    EXPECT_EQ(row->CellCount(), 1u);
}

TEST_F(CellsTest, TheProgressBarFollowsItsShareOfTheParent) {
    engine::GameObject* barObject = engine::GameObject::Create("Progress", content->gameObject());
    auto* parent = barObject->AddComponent<engine::RectTransform>();
    parent->SetSizeDelta({400, 20});
    auto* bar = barObject->AddComponent<ProgressBar>();
    bar->_parent = parent;
    bar->_background = barObject->AddComponent<engine::Image>();
    engine::GameObject* lineObject = engine::GameObject::Create("Line", barObject);
    auto* lineRect = lineObject->AddComponent<engine::RectTransform>();
    // A width that none of the progress values below can produce, so the first case shows that
    // hiding the line leaves its size alone.
    lineRect->SetSizeDelta({77, 5});
    bar->_progressLine = lineObject->AddComponent<engine::Image>();
    bar->_minimalSize = 12;

    struct Case {
        float progress;
        bool showZero;
        bool enabled;
        float width;  // the line's width afterwards
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases share one line, so a hidden case keeps the width of the case before it: NaN shows
    // 12 because -0.4 left 12. The parent is 400 wide, so 0.5 gives 200, while 0.001 gives 0.4 and
    // is raised to the minimum of 12. A negative value is still shown at the minimum; zero and NaN
    // are hidden unless zero is to be shown.
    const Case cases[] = {
        {0, false, false, 77},                                                         // hidden, width left as it was
        {0, true, true, 12},                                                           // shown at its smallest
        {0.5f, false, true, 200},  {1.7f, false, true, 400},                           // above 1 fills
        {0.001f, false, true, 12}, {-0.4f, false, true, 12}, {nan, false, false, 12},  // a broken value counts as none
        {1, true, true, 400},
    };
    for (const Case& c : cases) {
        bar->SetProgress(c.progress, c.showZero);
        EXPECT_EQ(bar->_progressLine->enabled(), c.enabled) << c.progress << " " << c.showZero;
        EXPECT_FLOAT_EQ(lineRect->sizeDelta().x, c.width) << c.progress << " " << c.showZero;
        // The height is checked just for a visible line, since a hidden one may still have the 5
        // it started with.
        if (c.enabled) { EXPECT_FLOAT_EQ(lineRect->sizeDelta().y, 0); }
    }

    // Changing the palette alone does not recolour the bar; UpdateColors has to be called to copy
    // the two colours onto its images.
    Palette::awards_dc_progress_background = {0.1f, 0.2f, 0.3f, 1};
    Palette::awards_dc_progress_bar = {0.9f, 0.8f, 0.7f, 1};
    bar->UpdateColors();
    EXPECT_EQ(bar->_background->color(), Palette::awards_dc_progress_background);
    EXPECT_EQ(bar->_progressLine->color(), Palette::awards_dc_progress_bar);
    Palette::ResetStatic();
}

}  // namespace
}  // namespace awards::uitest
