/*
 * Drives the in-game swap button and the row of hand tiles through a built HUD, and checks what
 * taps, popup events and elapsed time leave behind in the match, the save data and the tiles. The
 * swap tests share one path: BuildHud, a tap through TapSwap, a raised popup event, then
 * StepSeconds to let delayed work run. They mostly talk to a recording popup, reached through
 * Popup(), that counts calls and keeps the values it was given; one test clicks the shipped view
 * instead. The first tap makes the popup, so Popup() is asked for after it. The hand tests at the
 * end check tile binding, redrawing and placement without opening a popup.
 */
#include <gtest/gtest.h>

#include "engine/testing/UiTestDriver.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapPopupViewAdapter.hpp"
#include "game/tests/HudBehaviourFixture.hpp"

namespace gametest {
namespace {

class SwapButton : public HudBehaviourTest {
protected:
    // Returned by value, so a copy taken before a swap keeps the old numbers while the match
    // changes its hand.
    std::vector<std::uint8_t> UserHand() { return Hand(game::PlayerType::User); }
    // Whether the move routine has run past the user's move (the interstitial step logs itself).
    bool UserMoveProcessed() const {
        // A prefix match anywhere in the log is enough, and an empty log gives false.
        return std::any_of(MatchTest::events.begin(), MatchTest::events.end(),
                           [](const std::string& entry) { return StartsWith(entry, "gsinter"); });
    }
    // Opens the popup by a tap and asks it for a swap of `indexes`.
    void RequestSwap(const std::vector<int>& indexes, bool isPass) {
        TapSwap();
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // checks.
        ASSERT_NE(Popup(), nullptr);
        ASSERT_TRUE(Popup()->shown);
        (isPass ? Popup()->SwapAndPassRequested : Popup()->SwapRequested).Raise(indexes);
    }
};

// Ten open cells are exactly both hands: nothing is left in the bag.
TEST_F(SwapButton, StaysOffWhileTheBagIsEmpty) {
    struct Case {
        std::set<Cell> open;
        bool interactable;
    };
    // Two cells for each of 1 to 5 give 5 x 2 = 10 numbers, five for each hand.
    const std::set<Cell> bothHands =
        Union({FirstCellsOf(1, 2), FirstCellsOf(2, 2), FirstCellsOf(3, 2), FirstCellsOf(4, 2), FirstCellsOf(5, 2)});
    BuildHud({.open = bothHands});
    // The premise is checked first: with a number left in the bag, the refusals below would prove
    // nothing.
    ASSERT_TRUE(match->LetterBank().AvailableLettersNotInHands().empty());
    // Asking for the button is not enough: the empty bag outweighs the request, and a tap opens
    // nothing.
    swap->SetButtonActive(true);
    EXPECT_FALSE(swap->SwapButton()->interactable());
    TapSwap();
    EXPECT_FALSE(swap->IsSwapPopupShown());
    // The two faces are separate canvas groups, so both alphas are read, after time to settle at
    // opposite ends.
    StepSeconds(0.4f);
    const auto alpha = [&](const char* path) {
        return swapObject->FindChild(path)->GetComponent<engine::CanvasGroup>()->alpha();
    };
    EXPECT_FLOAT_EQ(alpha("Active"), 0);
    EXPECT_FLOAT_EQ(alpha("Inactive"), 1);
}

TEST_F(SwapButton, TurnsOnWithTheMatchWhenTheBagHoldsANumber) {
    BuildHud();
    ASSERT_FALSE(match->LetterBank().AvailableLettersNotInHands().empty());
    EXPECT_TRUE(swap->SwapButton()->interactable());
    // Switching off works even with numbers in the bag, and switching on again brings the active
    // face back in full.
    swap->SetButtonActive(false);
    EXPECT_FALSE(swap->SwapButton()->interactable());
    swap->SetButtonActive(true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(swapObject->FindChild("Active")->GetComponent<engine::CanvasGroup>()->alpha(), 1);
}

TEST_F(SwapButton, OpeningThePopupCallsTheTilesHomeAndHoldsTheHintButton) {
    // One hint in stock lets the last TapHint succeed, so the refusal while the popup is open is
    // not due to an empty stock.
    BuildHud({.hintsInStock = 1});
    HudTile& laid = *hudTiles[3];
    const auto [cx, cy] = *OpenCellsOf({4}).begin();
    // One tile lies in a cell and another is in mid-drag, so both must be called back; tile 0
    // never left and must get no return call.
    laid.PlaceInSlot(Slot(cx, cy), true);
    HudTile& lifted = *hudTiles[4];
    lifted.StartDrag();

    TapSwap();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(swap->IsSwapPopupShown());
    // The popup gets the full hand of five, although two of the tiles were away when the tap came.
    EXPECT_EQ(Popup()->shownLetters, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Popup()->initializations, 1);
    EXPECT_EQ(laid.returns, std::vector<game::HandReturnAnimationType>{game::HandReturnAnimationType::Fly});
    EXPECT_EQ(lifted.returns, std::vector<game::HandReturnAnimationType>{game::HandReturnAnimationType::Fly});
    EXPECT_TRUE(hudTiles[0]->returns.empty());
    EXPECT_FALSE(match->GameStateMonitor().IsStable());
    // The hint button is off its tap while the popup is open.
    TapHint();
    EXPECT_FALSE(match->Hints().IsHintActive());

    Popup()->CloseRequested.Raise();
    EXPECT_FALSE(swap->IsSwapPopupShown());
    EXPECT_FALSE(Popup()->shown);
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
    TapHint();
    EXPECT_TRUE(match->Hints().IsHintActive());
    // The popup is made once and kept.
    TapSwap();
    EXPECT_EQ(Popup()->initializations, 1);
    EXPECT_TRUE(Popup()->shown);
}

// The game screen offers the back key to the swap button first: the popup takes it while shown.
TEST_F(SwapButton, TheBackKeyIsThePopupsWhileItIsShown) {
    BuildHud();
    EXPECT_FALSE(swap->Back()) << "no popup yet";
    TapSwap();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(swap->Back());
    EXPECT_EQ(Popup()->backs, 1);
    Popup()->CloseRequested.Raise();
    EXPECT_FALSE(swap->Back()) << "hidden again";
    // Still one: the hidden popup is kept alive but no longer receives the key.
    EXPECT_EQ(Popup()->backs, 1);
}

TEST_F(SwapButton, ATapWhileThePopupAnimatesIsIgnored) {
    BuildHud();
    TapSwap();
    Popup()->CloseRequested.Raise();
    // The popup is already closed here, so the flag plays the part of a hide animation that has
    // not ended.
    Popup()->animating = true;
    TapSwap();
    EXPECT_FALSE(swap->IsSwapPopupShown());
    Popup()->animating = false;
    TapSwap();
    EXPECT_TRUE(swap->IsSwapPopupShown());
}

// One row of the SwapKinds table: how the swap is asked for, then the ad keys and the two saved
// counters expected after it. An empty adKeys means that no ad is requested.
struct SwapCase {
    const char* name;
    bool isPass;
    bool rewardedEnabled;
    std::vector<std::string> adKeys;
    int swaps;
    int rewardedSwaps;
};

class SwapKinds : public SwapButton, public ::testing::WithParamInterface<SwapCase> {};

// Swaps hand slots 0 and 2 under each row's settings. The plain swap with rewarded ads on waits
// for an ad and counts as a rewarded swap; the other two rows go through without one and count as
// ordinary swaps.
TEST_P(SwapKinds, EachKindPaysAndCountsAsItShould) {
    const SwapCase c = GetParam();
    BuildHud();
    ads->rewardedEnabled = c.rewardedEnabled;
    const auto before = UserHand();
    const int savesBefore = saver->saves;
    RequestSwap({0, 2}, c.isPass);
    EXPECT_EQ(rewarded->keys, c.adKeys);
    if (rewarded->Pending()) {
        // Nothing changes before the ad is watched.
        EXPECT_EQ(UserHand(), before);
        rewarded->Finish(true);
        // The ad row gets 0.45 s for the swap to go through; the rows without an ad are checked
        // with no step at all.
        StepSeconds(0.45f);
    }
    EXPECT_EQ(saver->data.Swaps, c.swaps);
    EXPECT_EQ(saver->data.RewardedSwaps, c.rewardedSwaps);
    EXPECT_GT(saver->saves, savesBefore);
    EXPECT_TRUE(match->InteractivityLocker().IsLocked());
    const auto after = UserHand();
    // Slots 0 and 2 are not compared, since nothing here requires a drawn number to differ from
    // the old one.
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(TileLetters(), after);
    EXPECT_TRUE(BagConsistent(*match, true));
    ASSERT_FALSE(Popup()->setLetters.empty());
    // The popup is handed the whole hand of five again, not just the two new numbers.
    EXPECT_EQ(Popup()->setLetters.back().size(), 5u);
    StepSeconds(1.6f);
    EXPECT_FALSE(Popup()->shown);
    // Progress is switched on once and off once, with no repeats.
    EXPECT_EQ(Popup()->inProgress, (std::vector<bool>{true, false}));
    EXPECT_EQ(UserMoveProcessed(), c.isPass);
}

// The names become part of the test names, so gtest needs them unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(PlainOrPass, SwapKinds,
                         ::testing::Values(SwapCase{"PassWithRewardedOn", true, true, {}, 1, 0},
                                           SwapCase{"PlainWithRewardedOn", false, true, {"game_swap"}, 0, 1},
                                           SwapCase{"PlainWithRewardedOff", false, false, {}, 1, 0}),
                         [](const ::testing::TestParamInfo<SwapCase>& param) { return std::string(param.param.name); });

TEST_F(SwapButton, ASwapAndPassHandsTheTurnOverOneAndAHalfSecondsAfterTheRequest) {
    BuildHud();
    RequestSwap({1}, true);
    EXPECT_TRUE(rewarded->keys.empty());
    EXPECT_TRUE(swap->IsSwapRunning());
    // The steps add up to 1.15, 1.25, 1.45 and 1.55 s after the request: the popup hides between
    // the first two, and the turn passes between the last two.
    StepSeconds(1.15f);
    EXPECT_TRUE(Popup()->shown);
    StepSeconds(0.1f);
    EXPECT_FALSE(Popup()->shown);
    StepSeconds(0.2f);
    EXPECT_FALSE(UserMoveProcessed());
    StepSeconds(0.1f);
    EXPECT_TRUE(UserMoveProcessed());
    EXPECT_FALSE(swap->IsSwapRunning());
}

TEST_F(SwapButton, ADeclinedAdChangesNothingAndKeepsThePopupOpen) {
    BuildHud();
    const auto before = UserHand();
    const int savesBefore = saver->saves;
    RequestSwap({0, 1, 2}, false);
    rewarded->Finish(false);
    // Two seconds outlast a whole swap and pass, so a late effect of the refused swap would show
    // up here.
    StepSeconds(2);

    EXPECT_EQ(UserHand(), before);
    EXPECT_EQ(TileLetters(), before);
    EXPECT_EQ(saver->data.Swaps, 0);
    EXPECT_EQ(saver->data.RewardedSwaps, 0);
    EXPECT_EQ(saver->saves, savesBefore);
    EXPECT_TRUE(Popup()->shown);
    EXPECT_TRUE(Popup()->setLetters.empty());
    // The request switches progress on and the refusal switches it off again, which leaves the
    // popup usable.
    EXPECT_EQ(Popup()->inProgress, (std::vector<bool>{true, false}));
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_FALSE(swap->IsSwapRunning());
    // Only the open popup still holds the match.
    Popup()->CloseRequested.Raise();
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
}

TEST_F(SwapButton, ASwapEndsTheHintAndTakesOnlyHandSlots) {
    BuildHud();
    // Without an ad to finish, the swap goes through within RequestSwap itself.
    ads->rewardedEnabled = false;
    TapHint();
    ASSERT_TRUE(match->Hints().IsHintActive());
    const auto before = UserHand();
    // Slots off the hand and repeats are the popup's mistakes; they swap nothing more.
    RequestSwap({4, 9, -1, 4}, false);
    EXPECT_FALSE(match->Hints().IsHintActive());
    EXPECT_TRUE(Marked().empty());
    const auto after = UserHand();
    // Of {4, 9, -1, 4} just the first 4 counts: 9 and -1 lie outside slots 0 to 4 and the second 4
    // is a repeat. Slots 0 to 3 keep their numbers and one swap is saved.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(saver->data.Swaps, 1);
    StepSeconds(2);
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
}

TEST_F(SwapButton, TwoTilesSwappedThroughTheShippedPopupByTaps) {
    BuildHud({.realPopup = true});
    ads->rewardedEnabled = false;
    const auto before = UserHand();
    TapSwap();
    // The cast gives null for any other kind of popup, so it is asserted before the view behind
    // the adapter is used.
    auto* adapter = dynamic_cast<game::SwapPopupViewAdapter*>(swap->SwapPopup());
    ASSERT_NE(adapter, nullptr);
    game::SwapPopupView& popupView = *adapter->View();
    engine::UiTestDriver driver{1.0f / 60};
    // The popup must finish opening before it is clicked, as it does not act on its buttons while
    // it slides in.
    driver.StepSeconds(0.6f);
    ASSERT_FALSE(popupView.IsAnimating());
    ASSERT_TRUE(driver.Click(popupView._letterButtons[1]->gameObject()));
    ASSERT_TRUE(driver.Click(popupView._letterButtons[3]->gameObject()));
    ASSERT_TRUE(driver.Click(popupView._swapButton->gameObject()));
    EXPECT_TRUE(popupView.IsSwapInProgress());
    // The swap is booked at the click: the counter and the hand have changed while the popup is
    // still showing progress.
    EXPECT_EQ(saver->data.Swaps, 1);
    const auto after = UserHand();
    // Tiles 1 and 3 were picked, so slots 0, 2 and 4 must keep their numbers.
    for (int i : {0, 2, 4}) EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
    EXPECT_EQ(TileLetters(), after);
    EXPECT_TRUE(BagConsistent(*match, true));
    // No close is requested here: within 2.5 s the popup shows the new numbers, closes by itself
    // and releases the match.
    driver.StepSeconds(2.5f);
    EXPECT_FALSE(swap->IsSwapPopupShown());
    EXPECT_FALSE(popupView.IsSwapInProgress());
    EXPECT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
}

class HandOfTiles : public HudBehaviourTest {};

TEST_F(HandOfTiles, BindsOneTilePerSlotAndRedrawsFromTheHand) {
    // Two spares make seven tiles for a hand of five, so tiles 5 and 6 must be switched off.
    BuildHud({.spareTiles = 2});
    ASSERT_EQ(hand->HandNumbers().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hudTiles[i]->deckIndex, i);
        EXPECT_TRUE(hudTiles[i]->gameObject()->activeSelf());
    }
    EXPECT_FALSE(hudTiles[5]->gameObject()->activeSelf());
    EXPECT_FALSE(hudTiles[6]->gameObject()->activeSelf());
    EXPECT_EQ(TileLetters(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(hand->Numbers().size(), 5u);

    int updates = 0;
    auto connection = hand->OnHandUpdate.Connect([&] { ++updates; });
    auto& userHand = game::MatchRules::Hand(*match, game::PlayerType::User);
    // A 0 means an empty slot, whose tile hides. Together with the 6 in slot 3, one redraw covers
    // an emptied slot and a changed one.
    userHand.SetItem(1, 0);
    userHand.SetItem(3, 6);
    const int writesBefore = hudTiles[0]->letterWrites;
    // With false the hand is drawn as it stands, so slot 1 stays empty. Listeners hear of it once,
    // although two tiles changed.
    hand->UpdateUserHand(false);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(hudTiles[1]->hidden);
    EXPECT_EQ(hudTiles[3]->letter, 6);
    // A tile that already shows its number is left alone.
    EXPECT_EQ(hudTiles[0]->letterWrites, writesBefore);

    // With true the empty slot is filled before the redraw, so tile 1 returns with whatever number
    // was drawn.
    hand->UpdateUserHand(true);
    EXPECT_NE(userHand.Item(1), 0);
    EXPECT_FALSE(hudTiles[1]->hidden);
    EXPECT_EQ(hudTiles[1]->letter, userHand.Item(1));
    EXPECT_EQ(updates, 2);
}

TEST_F(HandOfTiles, TilesRestOnTheirLayoutRectanglesAndLaidTilesComeHome) {
    BuildHud({.realHand = true});
    // Three rectangles for five tiles: the last two tiles get no place, and the third rectangle
    // differs in size and height so that both must be taken into account.
    const std::vector<engine::Rect> rects = {{100, 400, 168, 168}, {300, 400, 168, 168}, {500, 420, 150, 150}};
    hand->SetRects(rects);
    // Sent home without an animation, the tiles can be measured straight away.
    for (game::IHandNumber* number : hand->HandNumbers())
        number->ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
    const auto canvasCorners = canvas->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const float scale = canvas->transform()->lossyScale().x;
    const auto centre = [](const std::array<engine::Vector3, 4>& corners) {
        return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Rect& r = rects[i];
        // The rectangles are in canvas units from corner 0, and y names the top edge, so the
        // centre lies half a height below it. The first gives x = 100 + 84 = 184 and y = 400 - 84
        // = 316, which scale then turns into world units.
        const engine::Vector2 expected{canvasCorners[0].x + (r.x + r.width / 2) * scale,
                                       canvasCorners[0].y + (r.y - r.height / 2) * scale};
        // The container and the tile are measured apart: the layout must move the one, and the
        // other must come home to it.
        const auto place = centre(RealTile(i)->HandContainer()->GetWorldCorners());
        EXPECT_NEAR(place.x, expected.x, 1e-3f);
        EXPECT_NEAR(place.y, expected.y, 1e-3f);
        const auto tile = centre(RealTile(i)->RectTransform()->GetWorldCorners());
        EXPECT_NEAR(tile.x, expected.x, 1e-3f);
        EXPECT_NEAR(tile.y, expected.y, 1e-3f);
    }
    // Only the places the layout names move.
    EXPECT_NE(centre(RealTile(3)->HandContainer()->GetWorldCorners()).y, canvasCorners[0].y + (400 - 84) * scale);

    const auto [cx, cy] = *OpenCellsOf({1}).begin();
    RealTile(0)->PlaceInSlot(Slot(cx, cy), false);
    ASSERT_EQ(Slot(cx, cy).CurrentNumber(), RealTile(0));
    // The link is cut on both sides at once: the slot and the tile forget each other with no step
    // in between, whatever the fade still has to play.
    hand->ReturnAllLettersToHand(game::HandReturnAnimationType::Fade);
    EXPECT_EQ(Slot(cx, cy).CurrentNumber(), nullptr);
    EXPECT_EQ(RealTile(0)->CurrentSlot(), nullptr);
}

}  // namespace
}  // namespace gametest
