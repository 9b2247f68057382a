/*
 * Taps the hint button of a match HUD and checks the results together: stock, analytics events,
 * saved data, ad requests, looks and marked cells. Each fixture test calls BuildHud first, with
 * the stock and kind of hand it needs. A tap uses a hint from the stock or, when there is none,
 * asks for a rewarded ad and waits for its result. An active hint marks the open cells of the
 * numbers still free in the hand, and the marks follow the tiles until the hint is reset or the
 * move is submitted. One later fixture runs the real rewarded facade in place of the double.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "game/tests/HudBehaviourFixture.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "modules/rewarded/Testing/ScriptedAdsProvider.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/wrappers/Ads/AdsManager.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace gametest {
namespace {

using game::HintBehaviour;

class HintButton : public HudBehaviourTest {
protected:
    // Gives the parameters of the first event sent under this id. An id that was not sent gives a
    // null value, on which value() throws, so the tests check SentIds first.
    nlohmann::json ParamsOf(const std::string& id) const {
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == id) return nlohmann::json::parse(event.json);
        return {};
    }
    engine::Label* CounterText() const {
        // The number and the ad label take turns: a stock of 1 shows "1" with the ad label off, a
        // stock of 0 shows an empty text with the ad label on.
        return hintObject->FindChild("Counter/CounterText")->GetComponent<engine::Label>();
    }
    engine::Label* AdText() const { return hintObject->FindChild("Counter/AdText")->GetComponent<engine::Label>(); }
};

TEST_F(HintButton, AHintFromTheStockSendsOnlyItsUseAndMarksTheFreeNumbersCells) {
    BuildHud({.hintsInStock = 1});
    EXPECT_TRUE(hintObject->FindChild("Counter")->activeSelf());
    EXPECT_EQ(CounterText()->text(), "1");
    EXPECT_FALSE(AdText()->enabled());
    ASSERT_TRUE(hint->HintButton()->interactable());

    TapHint();

    // A hint from the stock was neither asked for nor added, so the "needed" and "add" events must
    // be missing.
    EXPECT_EQ(SentIds(), std::vector<std::string>{"g_hint_use"});
    EXPECT_TRUE(rewarded->keys.empty());
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
    EXPECT_EQ(CounterText()->text(), "");
    EXPECT_TRUE(AdText()->enabled());
    EXPECT_TRUE(match->Hints().IsHintActive());
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
    // The saved value counts hints used, not hints left: it rises to 1 here while HintsLeft falls
    // from 1 to 0.
    EXPECT_EQ(saver->data.Hints, 1);
    EXPECT_GE(saver->saves, 1);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    // While a hint is on, taps do nothing and the button gives no press feedback; when the match
    // turns it on again, it stays off.
    EXPECT_EQ(hint->HintButton()->transition(), engine::Selectable::Transition::None);
    TapHint();
    EXPECT_EQ(SentIds(), std::vector<std::string>{"g_hint_use"});
    EXPECT_EQ(saver->data.Hints, 1);
    hint->SetButtonActive(true);
    EXPECT_FALSE(hint->HintButton()->interactable());
}

TEST_F(HintButton, WithNoStockACompletedAdPaysForTheHintAndTheCountStaysAtZero) {
    BuildHud({.hintsInStock = 0});
    EXPECT_TRUE(AdText()->enabled());

    TapHint();
    ASSERT_EQ(rewarded->keys, std::vector<std::string>{"game_hint"});
    // The match stays busy from the tap until the ad has its result and the hint has been applied.
    EXPECT_FALSE(match->GameStateMonitor().IsStable());
    EXPECT_EQ(SentIds(), std::vector<std::string>{"g_hint_needed"});
    rewarded->Finish(true);
    // Stops at 0.2 s, before the hint is due; the second step brings the total to 0.5 s, past the
    // 0.4 s mark.
    StepSeconds(0.2f);
    // The hint comes 0.4 s after the ad.
    EXPECT_FALSE(match->Hints().IsHintActive());
    StepSeconds(0.3f);

    EXPECT_EQ(SentIds(), (std::vector<std::string>{"g_hint_needed", "g_hint_add", "g_hint_use"}));
    EXPECT_EQ(ParamsOf("g_hint_add").value("reason", ""), "ad");
    // The ad adds one hint and the same request uses it, so the stock goes 0, 1, 0.
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
    EXPECT_TRUE(match->Hints().IsHintActive());
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
    EXPECT_EQ(saver->data.Hints, 1);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
}

TEST_F(HintButton, ADeclinedAdAppliesNothingAndLeavesTheMatchAtRest) {
    BuildHud({.hintsInStock = 0});
    // Compared with the count from before the tap, since building the HUD may already have saved.
    const int savesBefore = saver->saves;
    TapHint();
    rewarded->Finish(false);
    // Longer than the 0.4 s after which a paid hint arrives, so a hint given by mistake would show
    // up here.
    StepSeconds(0.5f);

    EXPECT_EQ(SentIds(), std::vector<std::string>{"g_hint_needed"});
    EXPECT_FALSE(match->Hints().IsHintActive());
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
    EXPECT_FALSE(hint->IsHintRoutineRunning());
    EXPECT_EQ(saver->data.Hints, 0);
    EXPECT_EQ(saver->saves, savesBefore);
    EXPECT_TRUE(Marked().empty());
    // The button asks again on the next tap.
    TapHint();
    EXPECT_EQ(rewarded->keys.size(), 2u);
}

// The stock at the start, then the ad requests and hints left expected after three taps.
struct QuickTapsCase {
    int stock;
    std::size_t adRequests;
    int hintsLeft;
};

class HintButtonQuickTaps : public HintButton, public ::testing::WithParamInterface<QuickTapsCase> {};

// From a stock of 0 the second tap falls while the ad is pending; from a stock of 2 the first hint
// is already on. The third tap finds an active hint either way, so one hint is used: {0, 1, 0}
// pays for it by one ad, {2, 0, 1} leaves one in stock.
TEST_P(HintButtonQuickTaps, TwoQuickTapsRunOneRequest) {
    const QuickTapsCase c = GetParam();
    BuildHud({.hintsInStock = c.stock});
    TapHint();
    TapHint();
    // Only the run without stock has an ad waiting to be finished.
    if (rewarded->Pending()) rewarded->Finish(true);
    StepSeconds(0.5f);
    TapHint();
    EXPECT_EQ(rewarded->keys.size(), c.adRequests);
    EXPECT_EQ(match->Hints().HintsLeft(), c.hintsLeft);
    EXPECT_EQ(saver->data.Hints, 1);
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
}

INSTANTIATE_TEST_SUITE_P(PaidByAdOrFromStock, HintButtonQuickTaps,
                         ::testing::Values(QuickTapsCase{0, 1, 0}, QuickTapsCase{2, 0, 1}));

// The parameter picks the ad on screen: true for the interstitial, false for the rewarded one.
class HintButtonDuringAds : public HintButton, public ::testing::WithParamInterface<bool> {};

TEST_P(HintButtonDuringAds, TapsWhileAnAdIsOnScreenAreIgnored) {
    BuildHud({.hintsInStock = 1});
    (GetParam() ? ads->interstitialShown : ads->rewardedShown) = true;
    TapHint();
    EXPECT_FALSE(match->Hints().IsHintActive());
    EXPECT_EQ(match->Hints().HintsLeft(), 1);
    EXPECT_TRUE(SentIds().empty());
}

INSTANTIATE_TEST_SUITE_P(RewardedOrInterstitial, HintButtonDuringAds, ::testing::Bool());

TEST_F(HintButton, MarksFollowTheTilesBetweenHandAndCells) {
    BuildHud();
    TapHint();
    ASSERT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    HudTile& one = *hudTiles[0];
    ASSERT_EQ(one.letter, 1);

    // Lifted from the hand: nothing changes until it lands.
    one.StartDrag();
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    // The hand holds no 6, so this cell is unmarked from the start and laying the 1 there changes
    // the marks of the 1 alone.
    const auto [cx, cy] = *OpenCellsOf({6}).begin();
    one.PlaceInSlot(Slot(cx, cy), true);
    EXPECT_EQ(Marked(), OpenCellsOf({2, 3, 4, 5}));

    // Back in the hand, its number counts again.
    one.StartDrag();
    one.ReturnToHandContainer(game::HandReturnAnimationType::Fly);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));

    // A tile laid on a cell of its own number leaves that cell unmarked as well.
    HudTile& two = *hudTiles[1];
    const auto [tx, ty] = *OpenCellsOf({2}).begin();
    two.StartDrag();
    two.PlaceInSlot(Slot(tx, ty), true);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 3, 4, 5}));

    // The move is submitted: the hint ends and every mark goes.
    hint->ResetHints();
    EXPECT_TRUE(Marked().empty());
    EXPECT_FALSE(match->Hints().IsHintActive());
    // A tile coming home after the hint has ended must not bring its marks back.
    two.ReturnToHandContainer(game::HandReturnAnimationType::Fly);
    EXPECT_TRUE(Marked().empty());
}

TEST_F(HintButton, ASubmittedMoveEndsTheHintAndTheButtonComesBack) {
    BuildHud();
    TapHint();
    ASSERT_FALSE(Marked().empty());
    const auto [cx, cy] = *OpenCellsOf({1}).begin();
    // The 1 goes into a cell of its own number, so the submitted move is a correct one.
    hudTiles[0]->PlaceInSlot(Slot(cx, cy), true);
    match->GameplayController().StartUserMoveProcessing(false);
    EXPECT_FALSE(match->Hints().IsHintActive());
    EXPECT_TRUE(Marked().empty());
    // Lets the move processing finish and release the interactivity lock, which is checked before
    // the button is tried.
    StepSeconds(3);
    ASSERT_FALSE(match->InteractivityLocker().IsLocked());
    EXPECT_TRUE(hint->HintButton()->interactable());
    TapHint();
    EXPECT_TRUE(match->Hints().IsHintActive());
    // No ad is finished in this test, so both hints came from the stock, which is now empty.
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
}

TEST_F(HintButton, OnlyTheFirstHintEverShowsTheHintMoveTutorial) {
    BuildHud({.hintsInStock = 2});
    TapHint();
    EXPECT_EQ(tutorial->hintMoves, 1);
    // The completion is written to the saves, which is what keeps the second hint from showing the
    // tutorial again.
    EXPECT_TRUE(saves.saves->TutorialProgress().WasHintTutorialCompleted());
    hint->ResetHints();
    // The button stays off for as long as a hint is on, so it has to be switched on again after
    // the reset for the next tap to count.
    hint->SetButtonActive(true);
    TapHint();
    EXPECT_TRUE(match->Hints().IsHintActive());
    EXPECT_EQ(tutorial->hintMoves, 1);
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
}

// Active and Inactive follow the button, while Stroke appears and the counter's parts vanish with
// the hint. Each check comes 0.4 s after a change so that the fades are over.
TEST_F(HintButton, TheLooksFollowTheButtonAndTheHint) {
    BuildHud({.hintsInStock = 1});
    const auto alpha = [&](const char* path) {
        return hintObject->FindChild(path)->GetComponent<engine::CanvasGroup>()->alpha();
    };
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(alpha("Active"), 1);
    EXPECT_FLOAT_EQ(alpha("Inactive"), 0);
    EXPECT_FLOAT_EQ(alpha("Stroke"), 0);
    EXPECT_FLOAT_EQ(alpha("Counter/CounterBack"), 1);
    TapHint();
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(alpha("Stroke"), 1);
    EXPECT_FLOAT_EQ(alpha("Counter/CounterBack"), 0);
    EXPECT_FLOAT_EQ(alpha("Counter/CounterText"), 0);
    EXPECT_FLOAT_EQ(alpha("Counter/AdText"), 0);
    // Switching the button on during a hint must still leave the inactive look.
    hint->SetButtonActive(true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(alpha("Active"), 0);
    EXPECT_FLOAT_EQ(alpha("Inactive"), 1);
    // The reset has to come first: as the step above shows, switching the button on has no effect
    // while the hint lasts.
    hint->ResetHints();
    hint->SetButtonActive(true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(alpha("Stroke"), 0);
    EXPECT_FLOAT_EQ(alpha("Active"), 1);
    EXPECT_FLOAT_EQ(alpha("Counter/CounterBack"), 1);
}

TEST_F(HintButton, MarksFollowARealDragAndDropByPointer) {
    BuildHud({.realHand = true});
    TapHint();
    ASSERT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    game::DraggableNumber& one = *RealTile(0);
    const auto [cx, cy] = *OpenCellsOf({6}).begin();
    game::NumberSlot& target = Slot(cx, cy);

    const engine::Vector2 from = ScreenOfTile(one);
    Press(from);
    // The finger is aimed so that the lifted tile, not the finger itself, ends up over the target
    // cell.
    DragTo(from, FingerFor(target, one));
    ASSERT_TRUE(one.DragHandler().IsDragging());
    // Still in the air, the 1 counts as a number of the hand, so its marks stay until the drop.
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    Release(FingerFor(target, one));
    ASSERT_EQ(one.CurrentSlot(), &target);
    EXPECT_EQ(Marked(), OpenCellsOf({2, 3, 4, 5}));

    // Once it has settled, a tap on the laid tile sends it home, where it counts again.
    StepSeconds(1);
    Tap(ScreenOfTile(one));
    EXPECT_EQ(one.CurrentSlot(), nullptr);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
}

TEST_F(HintButton, TheShippedHandTilesDriveTheMarks) {
    BuildHud({.realHand = true});
    ASSERT_EQ(hand->HandNumbers().size(), 5u);
    EXPECT_EQ(RealTile(2)->LetterText()->text(), "3");
    TapHint();
    ASSERT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));

    game::DraggableNumber& one = *RealTile(0);
    // Calls the tile's own methods instead of moving a pointer, so the marks are tested apart from
    // the input handling.
    one.DragHandler().SetIsDragging(true);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));
    const auto [cx, cy] = *OpenCellsOf({6}).begin();
    one.PlaceInSlot(Slot(cx, cy), false);
    EXPECT_EQ(Marked(), OpenCellsOf({2, 3, 4, 5}));
    one.ReturnToHandContainer(game::HandReturnAnimationType::Immediate);
    EXPECT_EQ(Marked(), OpenCellsOf({1, 2, 3, 4, 5}));

    // A redraw gives the real tile its new number and text.
    game::MatchRules::Hand(*match, game::PlayerType::User).SetItem(4, 6);
    hand->UpdateUserHand(false);
    EXPECT_EQ(RealTile(4)->GetLetter(), 6);
    EXPECT_EQ(RealTile(4)->LetterText()->text(), "6");
}

// The shipped rewarded settings and facade over the ads manager, whose native side the test plays.
class HintButtonThroughTheFacade : public HintButton {
protected:
    // The context is cleared before the ads manager is created, and the provider reports ready
    // before the facade starts. A failed load of the settings stops here, and the test body is
    // then skipped.
    void SetUp() override {
        HintButton::SetUp();
        wrappers::WrapperContext::Reset();
        adsManager = wrappers::AdsManager::Create(provider);
        adsManager->Initialize();
        provider->Ready();
        auto rewardedSettings = rewarded::RewardedManagerSettings::Load(engine::Application::ContentPath() /
                                                                        "settings/RewardedManagerSettings.json");
        ASSERT_TRUE(rewardedSettings);
        // The hint's ad at once: its offer popup has tests of its own, through the game window.
        for (rewarded::RewardedItem& item : rewardedSettings->RewardedItems) item.ShowPopup = false;
        facade = std::make_shared<game::RewardedFacade>(*rewardedSettings, adsManager,
                                                        std::make_shared<game::SoundManager>(),
                                                        std::make_shared<wrappers::testing::FakeConfigController>());
        facade->Initialize();
    }
    void TearDown() override {
        // Goes from user to used: first the HUD, which was given the facade, then the facade, then
        // the ads manager it was built on, and last the shared context.
        HintButton::TearDown();
        facade.reset();
        adsManager.reset();
        wrappers::WrapperContext::Reset();
    }
    std::shared_ptr<rewarded::testing::ScriptedAdsProvider> provider =
        std::make_shared<rewarded::testing::ScriptedAdsProvider>();
    std::shared_ptr<wrappers::AdsManager> adsManager;
    std::shared_ptr<game::RewardedFacade> facade;
};

TEST_F(HintButtonThroughTheFacade, AWatchedAdPaysAndAnAdClosedEarlyDoesNot) {
    BuildHud({.hintsInStock = 0, .rewardedFacade = facade});
    TapHint();
    EXPECT_EQ(provider->rewardedShows, std::vector<std::string>{"game_hint"});
    // Closed without completed means the ad was left early, so no hint may come even after the 0.4
    // s wait.
    provider->RewardedStates({wrappers::AdState::shown, wrappers::AdState::closed});
    StepSeconds(0.5f);
    EXPECT_FALSE(match->Hints().IsHintActive());
    EXPECT_TRUE(match->GameStateMonitor().IsStable());

    TapHint();
    // Completed arrives before closed, and this is the only difference from the first try.
    provider->RewardedStates({wrappers::AdState::shown, wrappers::AdState::completed, wrappers::AdState::closed});
    StepSeconds(0.5f);
    EXPECT_TRUE(match->Hints().IsHintActive());
    EXPECT_EQ(match->Hints().HintsLeft(), 0);
    // Each of the two taps sends "needed" and each ad reports a popup status, but only the
    // completed one goes on to "add" and "use".
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"g_hint_needed", "rewarded_popup_status", "g_hint_needed",
                                                   "rewarded_popup_status", "g_hint_add", "g_hint_use"}));
    EXPECT_TRUE(match->GameStateMonitor().IsStable());
}

// Every colour the hand, hint and swap templates draw with is a key of both shipped themes.
TEST(HudTemplatesLooks, EveryThemeKeyIsInBothThemes) {
    // There is no fixture here to clean up, so the test resets the engine itself at the start and
    // at the end.
    engine::Engine::Reset();
    game::HudTemplates::Register();
    // Gathers the keys of a theme file from the common colours and from each settings group. A
    // missing section or broken JSON throws, so a damaged theme fails the test instead of giving a
    // smaller set.
    const auto keysOf = [](const char* theme) {
        std::ifstream file(engine::Application::ContentPath() / "themes" / theme);
        const nlohmann::json json = nlohmann::json::parse(file);
        std::set<std::string> keys;
        for (const auto& [key, value] : json.at("CommonColors").items()) keys.insert(key);
        for (const auto& group : json.at("Settings"))
            for (const auto& [key, value] : group.at("Colors").items()) keys.insert(key);
        return keys;
    };
    const std::set<std::string> light = keysOf("light.json");
    const std::set<std::string> dark = keysOf("dark.json");
    for (const char* name :
         {game::HudTemplates::HintButton, game::HudTemplates::SwapButton, game::HudTemplates::UserHand}) {
        SCOPED_TRACE(name);
        engine::GameObject* object = engine::Resources::Instantiate(name);
        const auto themed = object->GetComponentsInChildren<themes::ThemedColorBase>(true);
        // Without this, a template that had lost its themed parts would pass, since the loop below
        // would have nothing to check.
        EXPECT_FALSE(themed.empty());
        for (const themes::ThemedColorBase* color : themed) {
            EXPECT_TRUE(light.contains(color->Key())) << color->Key() << " in the light theme";
            EXPECT_TRUE(dark.contains(color->Key())) << color->Key() << " in the dark theme";
        }
    }
    engine::Engine::Reset();
}

}  // namespace
}  // namespace gametest
