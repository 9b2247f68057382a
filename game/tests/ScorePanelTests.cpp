/*
 * Puts the score panel and the submit button through simulated time and checks text, colour, scale
 * and alpha at chosen instants. Both fixtures fill the texts and register the templates before
 * they build a widget on a canvas, then run a step before the test body starts. From there a test
 * calls the widget, moves the clock with Advance and reads the inner labels and canvas groups
 * directly. The expected values therefore depend on the delays and durations of the animations,
 * and a changed timing moves the instants at which these tests look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/Windows/GameWindow/Components/PanelTemplates.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/tests/KitFixture.hpp"

namespace gametest {
namespace {

using game::PlayerType;
using game::SubmitButtonState;

// The panel's texts in English, as the shipped language file has them.
void AddPanelTexts(MemoryTexts& texts) {
    texts.texts[game::PanelTemplates::SubmitKey] = "Submit";
    texts.texts[game::PanelTemplates::PassKey] = "Pass";
    texts.texts[game::PanelTemplates::UserNameKey] = "You";
    texts.texts[game::PanelTemplates::OpponentNameKey] = "Bot";
    texts.texts[game::PanelTemplates::VersusKey] = "vs";
}

// Compares channel by channel, alpha included, and each difference must be strictly below the
// tolerance. The default of 0.01 absorbs the rounding a colour fade can leave, so a finished fade
// still counts as equal.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.01f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
           std::abs(a.a - b.a) < tolerance;
}

std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Gives each test a new panel, so scores and running animations do not carry over between tests.
// Within one test they do, which matters where a loop reuses the panel.
class ScorePanelTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AddPanelTexts(*texts);
        game::PanelTemplates::Register();
        canvas = MakeCanvas();
        panel = Make<game::ScorePanel>(game::PanelTemplates::ScorePanel, canvas);
        Step();
    }

    // Reaches through the panel to the label on the given side, so it may be called only while the
    // panel exists. The tests that destroy the panel stop using it from that point.
    engine::Label* Label(PlayerType player) {
        return (player == PlayerType::User ? panel->_playerScoreView : panel->_opponentScoreView)->ScoreLabel();
    }
    game::ScoreView* View(PlayerType player) {
        return (player == PlayerType::User ? panel->_playerScoreView : panel->_opponentScoreView).Get();
    }

    engine::GameObject* canvas = nullptr;
    // A plain pointer that the fixture does not clear or delete. After engine::Destroy on its
    // object it must not be followed.
    game::ScorePanel* panel = nullptr;
};

// The clamp and the flash are tested together because the flash depends on the clamped result: 0 +
// -2 stays 0, so a negative delta that takes nothing away shows no fail colour.
TEST_F(ScorePanelTest, AddingNeverGoesBelowZeroAndFlashesTheFailColourOnlyWhenTheScoreDrops) {
    struct Case {
        int start;
        int delta;
        int expected;
        bool fails;
    };
    // Looked up from the current theme by name, so the test holds no fixed colour values.
    const engine::Color fail = game::ScoreView::ThemeColor("ZellRed");
    for (const Case& c : {Case{3, -5, 0, true}, Case{3, -1, 2, true}, Case{3, 4, 7, false}, Case{3, 0, 3, false},
                          Case{0, -2, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
        // The immediate set puts the label at rest on the start value, so that only the following
        // AddScore animates.
        panel->SetScore(PlayerType::User, c.start, true);
        panel->AddScore(PlayerType::User, c.delta, false);
        EXPECT_EQ(panel->GetScore(PlayerType::User), c.expected);
        const engine::Color normal = View(PlayerType::User)->TextColor();
        // If the two colours were alike, the checks below would pass whichever one the label
        // showed.
        ASSERT_FALSE(Near(fail, normal));
        // At 0.1 s the flash and the pulse are both at their peak. The pulse to 1.2 is expected in
        // every case, even for a delta of 0; only the colour tells a drop from the rest.
        Advance(0.1f);
        EXPECT_TRUE(Near(Label(PlayerType::User)->color(), c.fails ? fail : normal))
            << Describe(Label(PlayerType::User)->color());
        EXPECT_NEAR(Label(PlayerType::User)->rectTransform()->localScale().x, 1.2f, 0.01f);
        // 0.8 s after the change everything has to be back at rest, which also leaves the label
        // ready for the next case in the loop.
        Advance(0.7f);
        EXPECT_TRUE(Near(Label(PlayerType::User)->color(), normal)) << Describe(Label(PlayerType::User)->color());
        EXPECT_NEAR(Label(PlayerType::User)->rectTransform()->localScale().x, 1.0f, 0.001f);
        EXPECT_EQ(Label(PlayerType::User)->text(), std::to_string(c.expected));
        EXPECT_EQ(Label(PlayerType::Opponent)->text(), "0") << "the other side is left alone";
    }
}

// An immediate set changes the text and nothing else, whether the label was at rest or a change
// was still playing (a restored match sets its scores at once): that change stops where it is
// and leaves the label at rest.
TEST_F(ScorePanelTest, AnImmediateSetChangesOnlyTheText) {
    // The second pass starts from what the first one left behind, so the immediate set to 9 has to
    // bring the label to a known start both times.
    for (bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "while a change plays" : "at rest");
        panel->SetScore(PlayerType::Opponent, 9, true);
        panel->SetScore(PlayerType::Opponent, 2, false);
        Advance(cutShort ? 0.15f : 1.0f);
        // Proves that the change is really under way. Without it, a shorter animation would turn
        // this pass into a second run of the case at rest.
        if (cutShort) { ASSERT_GT(Label(PlayerType::Opponent)->rectTransform()->localScale().x, 1.1f); }
        panel->SetScore(PlayerType::Opponent, 4, true);
        EXPECT_EQ(Label(PlayerType::Opponent)->text(), "4");
        // Tweens are looked up by their target, so the label and its rectTransform are asked
        // separately; one could be idle while the other still runs.
        EXPECT_FALSE(engine::Tweens::IsTweening(Label(PlayerType::Opponent)));
        EXPECT_FALSE(engine::Tweens::IsTweening(Label(PlayerType::Opponent)->rectTransform()));
        // Compared exactly: the scale has to be put back to 1, not merely be on its way there.
        EXPECT_EQ(Label(PlayerType::Opponent)->rectTransform()->localScale().x, 1.0f);
        EXPECT_TRUE(Near(Label(PlayerType::Opponent)->color(), View(PlayerType::Opponent)->TextColor()));
        // 0.5 s is longer than the 0.4 s of delay and count together, so a count that had survived
        // would have overwritten the 4 by now.
        Advance(0.5f);
        EXPECT_EQ(Label(PlayerType::Opponent)->text(), "4") << "no count runs after it";
        EXPECT_EQ(Label(PlayerType::Opponent)->rectTransform()->localScale().x, 1.0f);
    }
}

// The count waits 0.1 s, then runs linearly over 0.3 s showing the value rounded up; a second
// change counts on from whatever the label shows at that moment, not from the last target.
TEST_F(ScorePanelTest, TheCountRoundsUpAndASecondSetCountsFromTheShownText) {
    panel->SetScore(PlayerType::User, 10, false);
    Advance(0.05f);
    EXPECT_EQ(Label(PlayerType::User)->text(), "0") << "still in its delay";
    // 10 / 6 is about 1.67, which is shown as 2; rounding to the lower number would show 1.
    Advance(0.1f);  // 0.05 s into the count: 10 * 1/6
    EXPECT_EQ(Label(PlayerType::User)->text(), "2");
    Advance(0.1f);  // 0.15 s: 5
    EXPECT_EQ(Label(PlayerType::User)->text(), "5");

    panel->SetScore(PlayerType::User, 20, false);
    // The stored score takes the new target at once, while the label still has to count up to it.
    EXPECT_EQ(panel->GetScore(PlayerType::User), 20);
    // 5 + 15 / 2 = 12.5, shown as 13. Had the count started from the previous target of 10, the
    // label would read 15 here.
    Advance(0.25f);  // 0.15 s into the second count: halfway from 5 to 20
    EXPECT_EQ(Label(PlayerType::User)->text(), "13");
    Advance(0.5f);
    EXPECT_EQ(Label(PlayerType::User)->text(), "20");
}

// The count takes its start from the label's text, so text that is no number needs a fallback.
// From 0, halfway through the 0.3 s count to 6, the label shows 3.
TEST_F(ScorePanelTest, AnUnreadableLabelCountsFromZero) {
    Label(PlayerType::User)->SetText("--");
    panel->SetScore(PlayerType::User, 6, false);
    Advance(0.25f);
    EXPECT_EQ(Label(PlayerType::User)->text(), "3");
}

TEST_F(ScorePanelTest, TheHighlightMovesToThePlayerToMoveAndFollowsTheTheme) {
    // Checks both sides, since a highlight that moves has to switch one on and the other off.
    // Colours are looked up again on each call, so the same check serves after a theme change.
    const auto expectActive = [&](PlayerType active) {
        for (PlayerType player : {PlayerType::User, PlayerType::Opponent}) {
            game::ScoreView* view = View(player);
            const bool on = player == active;
            EXPECT_EQ(view->IsVisuallyActive(), on);
            EXPECT_TRUE(
                Near(view->_highlightImage->color(),
                     game::ScoreView::ThemeColor(on ? view->_activeHighlightColor : view->_inactiveHighlightColor)))
                << static_cast<int>(player);
            EXPECT_TRUE(Near(view->ScoreLabel()->color(), view->TextColor()));
            EXPECT_TRUE(Near(view->TextColor(), game::ScoreView::ThemeColor(on ? view->_activeScoreTextColor
                                                                               : view->_inactiveScoreTextColor)));
            EXPECT_TRUE(Near(view->_playerNameLabel->color(),
                             game::ScoreView::ThemeColor(on ? view->_activeNameColor : view->_inactiveNameColor)));
        }
    };
    panel->HighlightPlayer(PlayerType::User);
    Advance(0.15f);
    // Arrives 0.15 s after the first highlight. Both sides must still end on the colours of this
    // later call, so nothing left from the earlier one may win.
    panel->HighlightPlayer(PlayerType::Opponent);
    Advance(0.31f);
    expectActive(PlayerType::Opponent);
    // Only one step follows before the colours are checked, so they have to take the new theme
    // without a wait for a fade.
    themeManager->SetTheme(1);
    Step();
    expectActive(PlayerType::Opponent);
    // Names the colour outright. The check above reads the names from the view itself and would
    // agree with whatever name stood there.
    EXPECT_TRUE(Near(View(PlayerType::User)->TextColor(), game::ScoreView::ThemeColor("Label2")));
}

// The panel goes while both sides are 0.2 s into their change, halfway between the end of the
// delay and the end of the count. The full second afterwards runs past the end of both, so an
// animation still holding a label would touch it there.
TEST_F(ScorePanelTest, APanelDestroyedWhileCountingIsLeftAlone) {
    panel->AddScore(PlayerType::User, 8, false);
    panel->AddScore(PlayerType::Opponent, -3, false);
    Advance(0.2f);
    engine::Destroy(panel->gameObject());
    Advance(1);
    EXPECT_EQ(engine::UiTestDriver::Find(game::PanelTemplates::ScorePanel), nullptr);
}

// The handle outlives the panel it came from. Afterwards its calls must do nothing, and the
// position it returns falls back to zero.
TEST_F(ScorePanelTest, TheMatchHandleGoesQuietOnceThePanelIsGone) {
    auto handle = panel->ForMatch();
    handle->AddScore(PlayerType::Opponent, 2, true);
    EXPECT_EQ(Label(PlayerType::Opponent)->text(), "2");
    const engine::Vector3 position = handle->UserScoreLabelPosition();
    const engine::Vector3 label = Label(PlayerType::User)->rectTransform()->position();
    EXPECT_FLOAT_EQ(position.x, label.x);
    EXPECT_FLOAT_EQ(position.y, label.y);
    EXPECT_EQ(position.z, 0);
    engine::Destroy(panel->gameObject());
    // Lets a step pass after Destroy before the handle is used again.
    Step();
    handle->AddScore(PlayerType::Opponent, 2, false);
    handle->HighlightPlayer(PlayerType::User);
    EXPECT_EQ(handle->UserScoreLabelPosition().x, 0);
}

class SubmitButtonTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        AddPanelTexts(*texts);
        game::PanelTemplates::Register();
        canvas = MakeCanvas();
        button = Make<game::SubmitButton>(game::PanelTemplates::SubmitButton, canvas);
        Step();
    }

    // Alphas of Submit active, Submit inactive, Pass active, Pass inactive.
    std::vector<float> Alphas() const {
        // The order matters to callers: indexes 0 and 2 are the two active looks, which the
        // switching test compares, and the tables of expected values follow the same order.
        return {button->_submitState._activeCanvasGroup->alpha(), button->_submitState._inactiveCanvasGroup->alpha(),
                button->_passState._activeCanvasGroup->alpha(), button->_passState._inactiveCanvasGroup->alpha()};
    }

    engine::GameObject* canvas = nullptr;
    game::SubmitButton* button = nullptr;
};

// A case replays its steps on a new button and compares all four alphas once the fades are over.
// The case without steps fixes the start: no group visible, yet interactable.
TEST_F(SubmitButtonTest, EachStateAndInteractivityShowsExactlyOneGroup) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, SubmitButtonState>> steps;  // interactable, then state
        std::vector<float> alphas;
    };
    const std::vector<Case> cases = {
        {"never set", {}, {0, 0, 0, 0}},
        {"submit", {{true, SubmitButtonState::Submit}}, {1, 0, 0, 0}},
        {"submit, locked", {{false, SubmitButtonState::Submit}}, {0, 1, 0, 0}},
        {"pass", {{true, SubmitButtonState::Pass}}, {0, 0, 1, 0}},
        {"pass, then locked", {{true, SubmitButtonState::Pass}, {false, SubmitButtonState::Pass}}, {0, 0, 0, 1}},
        {"submit to pass while locked",
         {{false, SubmitButtonState::Submit}, {false, SubmitButtonState::Pass}},
         {0, 0, 0, 1}},
        {"pass to submit, unlocked",
         {{false, SubmitButtonState::Pass}, {true, SubmitButtonState::Submit}},
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed at once, so the old button is gone before its replacement is built on the same
        // canvas. Reusing it would carry the last state into the next case.
        engine::DestroyImmediate(button->gameObject());
        button = Make<game::SubmitButton>(game::PanelTemplates::SubmitButton, canvas);
        Step();
        for (const auto& [interactable, state] : c.steps) {
            // Interactivity is set before the state, so a step that changes both passes through a
            // look in between. Unlocking Pass and then going to Submit asks for active Pass first,
            // and only Submit may remain.
            button->SetIsInteractable(interactable);
            button->SetState(state);
            Advance(0.15f);
        }
        Advance(0.31f);
        const std::vector<float> alphas = Alphas();
        for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], c.alphas[i], 0.001f) << "group " << i;
        EXPECT_EQ(button->IsInteractable(), c.steps.empty() ? true : c.steps.back().first);
    }
}

// A switch between Submit and Pass lets the leaving label go before the coming one shows: at no
// frame do both stand over each other, and each switch still ends on the one look.
TEST_F(SubmitButtonTest, TheTwoLabelsNeverShowTogetherWhileSwitching) {
    // Settles on a full Submit look, so that the first switch in the loop starts from a finished
    // one.
    button->SetIsInteractable(true);
    button->SetState(SubmitButtonState::Submit);
    Advance(0.5f);
    for (const SubmitButtonState state :
         {SubmitButtonState::Pass, SubmitButtonState::Submit, SubmitButtonState::Pass}) {
        SCOPED_TRACE(state == SubmitButtonState::Pass ? "to pass" : "to submit");
        button->SetState(state);
        float both = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Advance(1.0f / 60);
            const auto a = Alphas();
            // The smaller of the two alphas is above zero only while both labels show, and the
            // maximum keeps the worst frame. Alphas of 0.6 and 0.3 in one frame would give 0.3 and
            // fail.
            both = std::max(both, std::min(a[0], a[2]));
        }
        EXPECT_LT(both, 0.02f) << "the labels overlapped";
        const bool pass = state == SubmitButtonState::Pass;
        // Exact equality on purpose: after 30 frames, half a second, the fades must have landed on
        // 0 and 1.
        EXPECT_EQ(Alphas(), (std::vector<float>{pass ? 0.0f : 1.0f, 0, pass ? 1.0f : 0.0f, 0}));
    }
}

TEST_F(SubmitButtonTest, SettingTheSameStateStartsNoFade) {
    button->SetIsInteractable(true);
    button->SetState(SubmitButtonState::Pass);
    Advance(0.1f);
    // Kept to compare with after the repeated call; equal lists mean that the same tweens are
    // still in place.
    const std::vector<engine::Tween> fades = button->_passState.Tweens();
    ASSERT_EQ(fades.size(), 2u);
    button->SetState(SubmitButtonState::Pass);
    EXPECT_EQ(button->_passState.Tweens(), fades) << "the running fades are kept, none is started";
    EXPECT_TRUE(fades[0].IsActive());
    // 0.4 s after the first call the fades have ended. Repeating the state now must not start new
    // ones either, which is a different case from repeating it while they run.
    Advance(0.3f);
    button->SetState(SubmitButtonState::Pass);
    EXPECT_FALSE(engine::Tweens::IsTweening(button->_passState._activeCanvasGroup.Get()));
    EXPECT_FALSE(engine::Tweens::IsTweening(button->_submitState._activeCanvasGroup.Get()));
}

TEST_F(SubmitButtonTest, ATapInEitherLookReachesTheSameHandlersOnlyWhileInteractable) {
    int taps = 0;
    // Held in a variable because Unsubscribe needs the same handler that was subscribed.
    const auto onClick = game::MakeButtonAction([&taps] { ++taps; });
    button->Subscribe(onClick);
    engine::UiTestDriver driver;
    button->SetIsInteractable(true);
    for (SubmitButtonState state : {SubmitButtonState::Submit, SubmitButtonState::Pass}) {
        button->SetState(state);
        Advance(0.3f);
        ASSERT_TRUE(driver.Click(button->gameObject()));
    }
    EXPECT_EQ(taps, 2);
    // While locked, the result of the click is ignored and only the tap count is judged.
    button->SetIsInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    (void)driver.Click(button->gameObject());
    EXPECT_EQ(taps, 2);
    // Unlocked again before unsubscribing, so the last click does reach the button. The count
    // staying at 2 is then due to the removed handler and not to the lock.
    button->SetIsInteractable(true);
    button->Unsubscribe(onClick);
    ASSERT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace gametest
