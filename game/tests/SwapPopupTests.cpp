/*
 * Checks the swap popup by itself: its tile row, its opening and closing, picking by tap or swipe,
 * the change of numbers and the fitting of its two action buttons. MakePopup builds a canvas, a
 * match and a view from the phone or tablet template, and ShowAndSettle plays the opening to its
 * end, after which the tests click through the driver, advance time and compare positions, alphas
 * and colours. The timing tests stop just before and just after each expected start, so their
 * Advance values belong together. The button fitting test needs no popup and builds a bare row
 * with captions of a set need. Tests that build several popups clear the old scene between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "game/Game/Match/MatchRules.hpp"
#include "game/UI/Windows/Swap/SwapButtonsResizer.hpp"
#include "game/UI/Windows/Swap/SwapLabelResizers.hpp"
#include "game/UI/Windows/Swap/SwapPopupTemplates.hpp"
#include "game/UI/Windows/Swap/SwapPopupView.hpp"
#include "game/tests/HudFixture.hpp"
#include "game/tests/ScreenChecks.hpp"

namespace gametest {
namespace {

using game::SwapPopupLetterButton;
using game::SwapPopupView;

// Adds up the differences of all four channels, alpha included, and allows 1e-4 for the sum, so a
// colour at the end of a fade need not match bit for bit.
bool ColorNear(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-4f;
}

// Keeps the canvas and the view as bare pointers that MakePopup overwrites, so a test that calls
// it again must be done with the earlier popup.
class SwapPopupTest : public HudTest {
protected:
    // The templates are registered before Make asks for one by its key, and the view gets its
    // match through Initialize before a test shows it.
    SwapPopupView* MakePopup(bool tablet = false) {
        game::SwapPopupTemplates::Register();
        canvas = MakeCanvas(tablet);
        BuildMatch(FirstCells(30));
        view = Make<SwapPopupView>(tablet ? game::SwapPopupTemplates::ViewTablet : game::SwapPopupTemplates::ViewPhone,
                                   canvas);
        view->Initialize(*match);
        Step();
        return view;
    }

    // Gives the hand in slot order, so index i in the popup stands for hand slot i.
    std::vector<std::string> HandTexts() {
        std::vector<std::string> letters;
        for (std::uint8_t n : game::MatchRules::Hand(*match, game::PlayerType::User))
            letters.push_back(std::to_string(n));
        return letters;
    }

    // The opening is over by 0.55 s, so 0.6 s leaves a margin. The assert guards the callers,
    // whose clicks would otherwise come too early, though a failure leaves only this helper.
    void ShowAndSettle(std::vector<std::string> letters) {
        view->Show(letters);
        Advance(0.6f);
        ASSERT_FALSE(view->IsAnimating());
    }

    SwapPopupLetterButton& Button(int index) { return *view->_letterButtons[static_cast<std::size_t>(index)]; }
    // The height is relative to the tile's anchor, so tests compare it with a value read at rest:
    // a picked tile stands 64 higher.
    float Y(int index) { return RectOf(&Button(index))->anchoredPosition().y; }
    engine::RectTransform* Panel() { return view->_animator->_bottomPanelRectTransform.Get(); }

    engine::UiTestDriver driver{0.01f};
    engine::GameObject* canvas = nullptr;
    SwapPopupView* view = nullptr;
};

TEST_F(SwapPopupTest, TheRowHasOneTileAndSlotPerNumberAndTighterSpacingFromSix) {
    // The hand holds five numbers, but the view takes any list it is shown, so a row of six can be
    // tested here as well as short rows of three and one.
    const struct {
        int letters;
        float spacing;
    } cases[] = {{5, 32}, {6, 16}, {3, 32}, {1, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        MakePopup();
        std::vector<std::string> letters;
        for (int i = 0; i < c.letters; ++i) letters.push_back(std::to_string(i + 1));
        ShowAndSettle(letters);
        EXPECT_EQ(view->_gridLayout->spacing().x, c.spacing);
        EXPECT_EQ(view->_gridLayout->constraintCount(), c.letters);
        EXPECT_EQ(view->_descriptionText->text(), "Swap your tiles for new ones from the bag?");
        EXPECT_TRUE(view->_swapButtonWithAds->activeSelf()) << "the face with the rewarded-ad mark shows";
        EXPECT_FALSE(view->_swapButtonWithoutAds->activeSelf());
        // Goes through every tile the template has, so that the surplus ones are checked to be
        // off, along with their empty cells.
        for (int i = 0; i < game::SwapPopupTemplates::LetterButtons; ++i) {
            const bool used = i < c.letters;
            EXPECT_EQ(Button(i).gameObject()->activeInHierarchy(), used) << i;
            EXPECT_EQ(view->_emptyCells[static_cast<std::size_t>(i)]->activeSelf(), used) << i;
            if (used) { EXPECT_EQ(Button(i)._text->text(), std::to_string(i + 1)); }
        }
        // Neighbouring tiles stand a tile and a gap apart, and the row is centred.
        const engine::Rect first = ScreenRectOf(view->_emptyCells[0].Get());
        const engine::Rect last = ScreenRectOf(view->_emptyCells[static_cast<std::size_t>(c.letters - 1)].Get());
        if (c.letters > 1) {
            // Tiles are 160 wide. Five stand 4 x (160 + 32) = 768 apart from first to last, six
            // stand 5 x (160 + 16) = 880 apart. At a spacing of 32 a row of six would be 1120
            // wide, more than the 1080 of the screen; at 16 it is 1040.
            EXPECT_NEAR(last.x - first.x, static_cast<float>(c.letters - 1) * (160 + c.spacing), 0.5f);
        }
        // 540 is the middle of the 1080 wide screen; it must hold for a single tile too, where
        // first and last are the same cell.
        EXPECT_NEAR((first.x + last.xMax()) / 2, 540, 0.5f);
        // The next round builds a new canvas, so the old one goes first, and the step lets the
        // removal take effect.
        engine::Destroy(canvas);
        Step();
    }
}

TEST_F(SwapPopupTest, ShowingHoldsTheScreensBackAndTakesTapsAndTheBackKeyOnlyOnceIn) {
    MakePopup();
    int closes = 0;
    view->OnCloseButtonClicked.Add([&] { ++closes; });
    view->Show(HandTexts());
    EXPECT_TRUE(view->IsAnimating());
    // The lock is held from the very start of Show and is released at the start of Hide, not at
    // the end of either animation.
    EXPECT_TRUE(match->BackButtonLocker().IsLocked());
    Advance(0.2f);
    view->_closeButton->Press();
    view->Back();
    EXPECT_EQ(closes, 0) << "not subscribed while it slides in";
    // 0.2 + 0.35 = 0.55 s after Show the opening has ended, and from here on taps and the back key
    // count.
    Advance(0.35f);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_TRUE(view->_canvasGroup->blocksRaycasts());
    ASSERT_TRUE(driver.Click(view->_closeButton->gameObject()));
    EXPECT_EQ(closes, 1);
    // The back key asks to close as the close button does.
    view->Back();
    EXPECT_EQ(closes, 2);
    view->Hide();
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_FALSE(match->BackButtonLocker().IsLocked());
    // Input is cut off as soon as hiding begins, while the fade still has up to 0.45 s to run.
    EXPECT_FALSE(view->_canvasGroup->blocksRaycasts());
    Advance(0.45f);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(view->_canvasGroup->alpha(), 0);
    view->_closeButton->Press();
    view->Back();
    // A hidden popup has let go of its button and ignores the back key, so the count stays at two.
    EXPECT_EQ(closes, 2);
}

TEST_F(SwapPopupTest, TheShowSlidesThePanelUpAndFadesTheDimmingAtTwiceItsDelay) {
    MakePopup();
    // Read before Show, because Show first drops the panel by its own height and then slides it
    // back to this place.
    const engine::Vector2 rest = Panel()->anchoredPosition();
    view->Show(HandTexts());
    // The checks fall at 0.04, 0.09, 0.14 and 0.54 s: before the slide starts at 0.05, between
    // that and the dimming at 0.1, after both have started, and after both have ended.
    Advance(0.04f);
    EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, rest.y - Panel()->rect().height) << "the slide waits 0.05 s";
    EXPECT_GT(view->_animator->_scorePanelEdgeCanvasGroup->alpha(), 0) << "the edge fades in at once";
    Advance(0.05f);
    EXPECT_EQ(view->_animator->_fadeoutCanvasGroup->alpha(), 0) << "the dimming starts at 0.1 s";
    EXPECT_GT(Panel()->anchoredPosition().y, rest.y - Panel()->rect().height);
    Advance(0.05f);
    EXPECT_GT(view->_animator->_fadeoutCanvasGroup->alpha(), 0);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, rest.y);
    EXPECT_FLOAT_EQ(view->_animator->_fadeoutCanvasGroup->alpha(), 1);
}

TEST_F(SwapPopupTest, ATapPicksATileAndOnlyPickedTilesCanBeSwapped) {
    MakePopup();
    std::vector<std::vector<int>> swaps, passes;
    view->OnSwapButtonClicked.Add([&](std::vector<int> indexes) { swaps.push_back(indexes); });
    view->OnSwapAndPassButtonClicked.Add([&](std::vector<int> indexes) { passes.push_back(indexes); });
    ShowAndSettle(HandTexts());
    const float rest = Y(2);
    // The click does land, so the assert holds, but with nothing picked it raises no event.
    ASSERT_TRUE(driver.Click(view->_swapButton->gameObject()));
    EXPECT_TRUE(swaps.empty()) << "nothing picked";
    // Without a tint the button gives no sign of being pressed while there is nothing to swap;
    // ColorTint comes back with the first pick.
    EXPECT_EQ(view->_swapButton->transition(), engine::Selectable::Transition::None);

    auto& animator = *view->_animator;
    EXPECT_EQ(animator._swapAndPassActiveBackgroundCanvasGroup->alpha(), 0);
    EXPECT_TRUE(ColorNear(animator._swapButtonBackground->color(), animator._swapButtonInactiveBackgroundColor));
    ASSERT_TRUE(driver.Click(Button(2).gameObject()));
    ASSERT_TRUE(driver.Click(Button(4).gameObject()));
    // Long enough for the picked tiles to rise and for the colours of the action buttons to finish
    // their fade.
    Advance(0.35f);
    EXPECT_FLOAT_EQ(Y(2), rest + 64);
    // The actions light up once something is picked.
    EXPECT_FLOAT_EQ(animator._swapAndPassActiveBackgroundCanvasGroup->alpha(), 1);
    EXPECT_TRUE(ColorNear(animator._swapButtonBackground->color(), animator._swapButtonActiveBackgroundColor));
    EXPECT_TRUE(ColorNear(animator._swapAndPassButtonText->color(), animator._swapAndPassButtonActiveTextColor));
    EXPECT_FLOAT_EQ(animator._swapButtonShadow->color().a, animator._swapButtonShadowColor.a);
    EXPECT_TRUE(view->CanSwap());
    EXPECT_EQ(view->_swapButton->transition(), engine::Selectable::Transition::ColorTint);
    ASSERT_TRUE(driver.Click(view->_swapButton->gameObject()));
    // The listeners here start no swap, so the selection outlives the first click and the second
    // button sends the same {2, 4}.
    ASSERT_TRUE(driver.Click(view->_swapAndPassButton->gameObject()));
    EXPECT_EQ(swaps, (std::vector<std::vector<int>>{{2, 4}}));
    EXPECT_EQ(passes, (std::vector<std::vector<int>>{{2, 4}}));

    // While a swap runs, tiles and actions rest.
    view->SetIsSwapInProgress(true);
    // Tiles 2 and 4 are still picked, so it is the running swap alone that blocks the action.
    EXPECT_FALSE(view->CanSwap());
    view->_swapButton->Press();
    EXPECT_EQ(swaps.size(), 1u);
    EXPECT_FALSE(Button(0)._button->interactable());
    // Ending the swap without new letters keeps the selection, which is why the taps below have to
    // put 2 and 4 back one by one.
    view->SetIsSwapInProgress(false);
    ASSERT_TRUE(driver.Click(Button(2).gameObject()));
    Advance(0.25f);
    EXPECT_FLOAT_EQ(Y(2), rest);
    EXPECT_EQ(view->SelectedIndexes(), std::vector<int>{4});
    // The buttons stay lit as long as one tile is picked; putting back the last one dims them.
    ASSERT_TRUE(driver.Click(Button(4).gameObject()));
    Advance(0.35f);
    EXPECT_FLOAT_EQ(animator._swapAndPassActiveBackgroundCanvasGroup->alpha(), 0);
    EXPECT_TRUE(ColorNear(animator._swapButtonBackground->color(), animator._swapButtonInactiveBackgroundColor));
    EXPECT_FLOAT_EQ(animator._swapButtonShadow->color().a, 0);
}

TEST_F(SwapPopupTest, TheActionButtonsFollowTheTheme) {
    MakePopup();
    ShowAndSettle(HandTexts());
    auto& animator = *view->_animator;
    // Theme 0 comes second, so it too is reached by a switch and not just by being there at the
    // start.
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        themeManager->SetTheme(theme);
        Advance(0.35f);
        engine::Color gray, text;
        // The expected colours are looked up by name after the switch, so they belong to the theme
        // now in force. With nothing picked, the swap button shows its inactive pair.
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("ZellGray5"), gray));
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("ZellGray1"), text));
        EXPECT_TRUE(ColorNear(animator._swapButtonBackground->color(), gray));
        EXPECT_TRUE(ColorNear(animator._swapButtonText->color(), text));
    }
}

// The swipe is measured from where the finger went down, in screen pixels.
TEST_F(SwapPopupTest, ASwipeOfMoreThanFifteenPixelsPicksOrPutsBack) {
    // The limit itself does not count: 15 pixels change nothing, 16 do. Direction matters as well:
    // an upward swipe never puts a picked tile back, and a downward one never picks. The rows with
    // 15 also show that a short drag is not taken for a tap, which would have toggled the tile.
    const struct {
        bool pickedBefore;
        float dy;
        bool pickedAfter;
    } cases[] = {{false, 15, false}, {false, 16, true},  {false, -16, false}, {false, 40, true},
                 {true, -15, true},  {true, -16, false}, {true, 16, true}};
    MakePopup();
    ShowAndSettle(HandTexts());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        // The row before may have left the tile either way, so a tap brings it to the state this
        // row starts from.
        if (Button(1).IsSelected() != c.pickedBefore) { ASSERT_TRUE(driver.Click(Button(1).gameObject())); }
        // Lets the tile finish its move, so that the drag starts from a tile at rest.
        Advance(0.25f);
        ASSERT_EQ(Button(1).IsSelected(), c.pickedBefore);
        ASSERT_TRUE(driver.DragBy(Button(1).gameObject(), {0, c.dy}, 8));
        EXPECT_EQ(Button(1).IsSelected(), c.pickedAfter);
        Advance(0.25f);
    }
}

// Closing with picked tiles: they slide down over 0.2 s, then the panel slides and, 0.2 s later,
// everything fades. With none picked the panel goes at once.
TEST_F(SwapPopupTest, ClosingWithPickedTilesWaitsForThemToSettle) {
    for (bool picked : {true, false}) {
        SCOPED_TRACE(picked);
        MakePopup();
        ShowAndSettle(HandTexts());
        // Both resting places are read before anything is picked, since picking lifts the tile and
        // hiding moves the panel.
        const float tileRest = Y(0);
        const engine::Vector2 panelRest = Panel()->anchoredPosition();
        if (picked) {
            ASSERT_TRUE(driver.Click(Button(0).gameObject()));
            ASSERT_TRUE(driver.Click(Button(3).gameObject()));
            Advance(0.25f);
        }
        auto* dimming = view->_animator->_fadeoutCanvasGroup.Get();
        view->Hide();
        // Checks fall at 0.1, 0.35, 0.65 and 1.05 s with picked tiles, and at 0.1, 0.15, 0.25 and
        // 0.65 s without. Either way the second comes before the fades begin (at 0.4 or 0.2 s),
        // the third while they run and the last after the end.
        const float delay = picked ? 0.2f : 0;
        Advance(0.1f);
        if (picked) {
            EXPECT_GT(Y(0), tileRest);
            // Between rest and 64 above it: the tile is on its way down, and the panel has not
            // moved yet.
            EXPECT_LT(Y(0), tileRest + 64);
            EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, panelRest.y);
        } else {
            EXPECT_LT(Panel()->anchoredPosition().y, panelRest.y);
        }
        Advance(delay + 0.05f);
        EXPECT_FLOAT_EQ(Y(0), tileRest);
        if (picked) {
            EXPECT_LT(Panel()->anchoredPosition().y, panelRest.y) << "the panel goes from 0.2 s";
            EXPECT_FLOAT_EQ(dimming->alpha(), 1) << "the fades start at 0.4 s";
        }
        Advance(delay + 0.1f);
        EXPECT_LT(dimming->alpha(), 1);
        EXPECT_TRUE(view->IsAnimating());
        Advance(0.4f);
        EXPECT_FALSE(view->IsAnimating());
        EXPECT_FLOAT_EQ(dimming->alpha(), 0);
        // The closed panel rests a full height below its place, which is also where the next Show
        // starts it.
        EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, panelRest.y - Panel()->rect().height);
        engine::Destroy(canvas);
        Step();
    }
}

// After a swap the picked tiles shrink and half fade, take their new numbers at their resting
// places and grow back; the others keep theirs.
TEST_F(SwapPopupTest, PickedTilesShrinkAndGrowBackWithTheirNewNumbers) {
    MakePopup();
    ShowAndSettle({"1", "2", "3", "4", "5"});
    const float rest = Y(1);
    ASSERT_TRUE(driver.Click(Button(1).gameObject()));
    ASSERT_TRUE(driver.Click(Button(3).gameObject()));
    Advance(0.25f);
    view->SetIsSwapInProgress(true);
    // Just slots 1 and 3 have new numbers, the same two that are picked; the others get the texts
    // they already show.
    view->SetLetters({"1", "7", "3", "9", "5"});
    auto scale = [&](int i) { return Button(i).transform()->localScale().x; };
    auto alpha = [&](int i) { return Button(i)._canvasGroup->alpha(); };
    // The shrink winds up before it goes (its curve dips below its start), so it is followed
    // frame by frame: the number changes when the tile is at its smallest and half faded.
    float minAlpha = 1, scaleAtChange = -1;
    // 62 frames of 0.01 s cover the shrinking half of the animation, up to and past the change of
    // number.
    for (int frame = 0; frame < 62; ++frame) {
        Step(1, 0.01f);
        // As long as the old number shows, the lowest alpha is recorded and the tile must refuse
        // taps.
        if (Button(1)._text->text() == "2") {
            minAlpha = std::min(minAlpha, alpha(1));
            EXPECT_FALSE(Button(1)._button->interactable());
        } else if (scaleAtChange < 0) {
            scaleAtChange = scale(1);
            EXPECT_FLOAT_EQ(Y(1), rest) << "the new number shows at the resting place";
        }
        // Checked on each frame, so that even a brief shrink of an unpicked tile would be caught.
        EXPECT_FLOAT_EQ(scale(0), 1);
    }
    // A value still at -1 would mean that the number never changed within the 62 frames.
    EXPECT_GE(scaleAtChange, 0);
    EXPECT_LT(scaleAtChange, 0.15f);
    // The alpha is sampled once a frame, so the lowest value seen may lie a little off the exact
    // half.
    EXPECT_NEAR(minAlpha, 0.5f, 0.06f);
    EXPECT_EQ(Button(1)._text->text(), "7");
    EXPECT_EQ(Button(3)._text->text(), "9");
    Advance(0.62f);
    EXPECT_FLOAT_EQ(scale(1), 1);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_TRUE(Button(1)._button->interactable());
    for (int i : {0, 2, 4}) {
        EXPECT_EQ(Button(i)._text->text(), std::to_string(i + 1));
        EXPECT_FLOAT_EQ(scale(i), 1);
    }
    // Nobody tapped the tiles again: taking the new numbers has cleared the selection.
    EXPECT_TRUE(view->SelectedIndexes().empty());
}

// A caption resizer with a fixed caption: it needs `need` more than it has until widened or
// given margin.
class FixedCaption : public game::SwapLabelResizerBase {
public:
    // need is the width missing at the start; widened and margin add up what has been granted
    // since, and both cut the shortage one for one.
    float need = 0, padding = 40, widened = 0, margin = 0;
    // Never below zero: a need of 30 with 22 widened and 8 of margin leaves 0.
    float AdditionalRequiredWidth() const override { return std::max(0.0f, need - widened - margin); }
    // Padding is per side, so width taken from both sides costs each one half of it: 8 taken from
    // a padding of 20 leaves 16.
    float PaddingWidth() const override { return padding - margin / 2; }
    void IncreaseButtonWidth(float width) override {
        widened += width;
        // The base call resizes the real button as well, which the test reads back through
        // ButtonWidth.
        SwapLabelResizerBase::IncreaseButtonWidth(width);
    }
    void DecreasePaddingsWidth(float width) override { margin += width; }
};

// The resizer has four sources, used in order: free room in the row, the paddings down to 16 a
// side, the gap between the buttons down to 8, and auto-sized text if a caption is still short.
TEST(SwapButtonsFitting, EachStepTakesWhatTheOneBeforeLeft) {
    struct Case {
        const char* what;
        // Free room is the row less 2 x 16, both buttons and the gap: 880 - 32 - 800 - 24 = 24. A
        // row of 856 has none, and one of 800 is 56 short, which must not turn into a negative
        // widening.
        float rowWidth, spacing, swapNeed, passNeed, padding;
        // In the third row the room of 24 is split 22 and 2, which leaves both captions 8 short,
        // and a padding of 20 yields 2 x (20 - 16) = 8 each. With a padding of 18 the margins
        // yield 4 each, so the last 4 each come from the gap: 24 - 8 = 16.
        float swapWidened, passWidened, swapMargin, passMargin, spacingAfter;
        // In the fifth row the paddings have nothing to give and the gap yields 24 - 8 = 16, which
        // is 8 for each button. Both captions still lack 92, so their text is sized to fit.
        bool autoSized;
    };
    // The buttons are 400 wide; the row keeps 16 free on each side.
    const Case cases[] = {
        {"captions that fit", 880, 24, 0, 0, 40, 0, 0, 0, 0, 24, false},
        {"room to spare", 1000, 24, 30, 10, 40, 30, 10, 0, 0, 24, false},
        {"24 of room, then the margins", 880, 24, 30, 10, 20, 22, 2, 8, 8, 24, false},
        {"24 of room, the margins, then the gap", 880, 24, 30, 10, 18, 26, 6, 4, 4, 16, false},
        {"nothing is enough", 856, 24, 100, 100, 16, 8, 8, 0, 0, 8, true},
        {"a row already too narrow", 800, 24, 20, 0, 40, 0, 0, 20, 0, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain TEST has no fixture to run the engine, so each row resets and starts it, which
        // also gives it an empty scene.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        auto* row = engine::GameObject::Create("Row");
        auto* rowRect = row->AddComponent<engine::RectTransform>();
        rowRect->SetSizeDelta({c.rowWidth, 144});
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetSpacing(c.spacing);
        // Builds a button 400 wide with its caption on a child object, and returns the resizer so
        // that the test can read what it was granted.
        auto button = [&](const char* name, float need) {
            auto* object = engine::GameObject::Create(name, row);
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({400, 144});
            auto* caption = engine::GameObject::Create("Caption", object);
            caption->AddComponent<engine::RectTransform>();
            auto* resizer = object->AddComponent<FixedCaption>();
            resizer->_buttonRectTransform = rect;
            resizer->_label = caption->AddComponent<engine::Label>();
            resizer->need = need;
            resizer->padding = c.padding;
            return resizer;
        };
        FixedCaption* swap = button("Swap", c.swapNeed);
        FixedCaption* pass = button("Pass", c.passNeed);
        auto* resizer = row->AddComponent<game::SwapButtonsResizer>();
        resizer->_swapButtonWithAdsResizer = swap;
        resizer->_swapAndPassButtonResizer = pass;
        resizer->_buttonsLayout = layout;
        resizer->_buttonsLayoutRectTransform = rowRect;
        resizer->ResizeButtons();
        resizer->ResizeButtons();  // the second run does nothing
        EXPECT_FLOAT_EQ(swap->widened, c.swapWidened);
        EXPECT_FLOAT_EQ(pass->widened, c.passWidened);
        EXPECT_FLOAT_EQ(swap->ButtonWidth(), 400 + c.swapWidened);
        EXPECT_FLOAT_EQ(swap->margin, c.swapMargin);
        EXPECT_FLOAT_EQ(pass->margin, c.passMargin);
        EXPECT_FLOAT_EQ(layout->spacing(), c.spacingAfter);
        EXPECT_GE(layout->spacing(), game::SwapButtonsResizer::_LayoutMinSpace);
        EXPECT_EQ(swap->_label->enableAutoSizing(), c.autoSized);
        EXPECT_EQ(pass->_label->enableAutoSizing(), c.autoSized);
        // This holds for captions that fit from the start too: it tells that the fitting has run,
        // not that a width has changed.
        EXPECT_TRUE(resizer->HasPerformedResizing());
    }
    // Leaves the engine stopped and empty for the tests that follow.
    engine::Engine::Reset();
    engine::Engine::SetRunning(false);
}

TEST_F(SwapPopupTest, WritesPicturesOfThePopupAndFitsASmallPhone) {
    struct Case {
        int width, height;
        bool tablet;
        const char* file;
    };
    // The last size is the small phone: it goes through the same layout checks but saves no
    // picture.
    for (const Case& c : {Case{1080, 1920, false, "swap-popup-1080x1920.png"},
                          Case{1536, 2048, true, "swap-popup-1536x2048.png"}, Case{720, 1280, false, nullptr}}) {
        SCOPED_TRACE(c.width);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        // The resolution is set before the popup is built, so that the layout is worked out for
        // this screen.
        engine::Screen::SetResolution(c.width, c.height);
        engine::HeadlessBackend backend;
        MakePopup(c.tablet);
        ShowAndSettle(HandTexts());
        // The buttons have been fitted by the time the opening ends, so the rectangles below are
        // the final ones.
        ASSERT_TRUE(view->_animator->_swapButtonsResizer->HasPerformedResizing());
        ASSERT_TRUE(driver.Click(Button(1).gameObject()));
        ASSERT_TRUE(driver.Click(Button(3).gameObject()));
        // The checks run with two tiles raised, so the row is measured at its tallest.
        Advance(0.4f);
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_EQ(ScreenProblems(view->gameObject(), screen), std::vector<std::string>{});
        // The two action buttons sit side by side inside the screen.
        const engine::Rect pass = ScreenRectOf(view->_swapAndPassButton->gameObject());
        const engine::Rect swap = ScreenRectOf(view->_swapButton->gameObject());
        // Swap and pass stands on the left; the two may touch but not overlap.
        EXPECT_LE(pass.xMax(), swap.x) << pass.x << " " << pass.width << " " << swap.x << " " << swap.width;
        EXPECT_GE(pass.x, 0);
        EXPECT_LE(swap.xMax(), static_cast<float>(c.width));
        if (c.file) {
            // Rendering is needed only for rounds that save a picture, and the backend step that
            // follows draws the frame to be saved.
            backend.EnableOffscreenRendering();
            backend.Step();
            const auto path = OutputPath(c.file);
            // A picture from an earlier run is removed first, so that it cannot be mistaken for
            // the result of a save that failed.
            std::filesystem::remove(path);
            const auto saved = backend.SaveScreenshot(path);
            ASSERT_TRUE(saved) << saved.error().message;
        }
        // The match is dropped before the next round resets the engine and MakePopup builds
        // another.
        match.reset();
    }
}

}  // namespace
}  // namespace gametest
