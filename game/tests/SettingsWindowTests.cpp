/*
 * Drives the settings window, its support block and the about window, and checks what ends up on
 * screen, in the user profile and in the calls the fakes record. Apart from the badge test, which
 * works on a bare canvas, a test calls MakeRoot, opens settings and then acts through taps, the
 * back key, raised events or direct handler calls. Values that a window reads while it shows, such
 * as the region, the unread count or a switch, have to be set before it opens or be followed by
 * the event that makes it read again. The tests of opening and closing run once with the phone
 * flag and once with the tablet flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/tests/MenuWindowFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/ui/ZellUI/Animation/TransitionTypes.hpp"

namespace gametest {
namespace {

using game::SettingsWindowController;
using wrappers::ZellRegion;

// Three things must agree: the reference is set, the row's own flag is on and its object is active
// in the hierarchy. The short circuit keeps an unset reference from being followed, so a row that
// was never assigned counts as hidden.
bool Shown(const engine::Ref<game::ButtonMenuItem>& row) {
    return row && row->IsActive && row->gameObject()->activeInHierarchy();
}

// Adds nothing to the shared fixture. The separate class gives these tests a suite name of their
// own, which googletest ties to one fixture class.
class SettingsWindowTest : public MenuWindowTest {};

TEST_F(SettingsWindowTest, TheRegionDecidesBetweenPrivacyPreferencesAndDoNotSell) {
    MakeRoot(false);
    struct Case {
        ZellRegion region;
        bool preferences, doNotSell;
    };
    bool opened = false;
    // The order makes the two rows swap at every step: preferences, do-not-sell, preferences,
    // do-not-sell. A row left over from the step before therefore fails one of the two checks.
    for (const Case& c : {Case{ZellRegion::Other, true, false}, Case{ZellRegion::US_CA, false, true},
                          Case{ZellRegion::EU, true, false}, Case{ZellRegion::US_CA, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.region));
        app->region = c.region;
        // The first region is read when the window shows, the others when the app regains focus.
        if (!opened) ASSERT_NE(OpenSettings(), nullptr);
        else app->EngineFocusChanged.Raise(true);
        opened = true;
        EXPECT_EQ(Shown(Support()->_privacyPreferencesButtonItem), c.preferences);
        EXPECT_EQ(Shown(Support()->_privacyDoNotSellButtonItem), c.doNotSell);
        EXPECT_TRUE(Shown(Support()->_privacyRightsButtonItem));
        // The last shown row of the block carries no divider, the one above it does.
        const auto& last =
            c.doNotSell ? Support()->_privacyDoNotSellButtonItem : Support()->_privacyPreferencesButtonItem;
        EXPECT_FALSE(last->_separatorObject->activeSelf());
        EXPECT_TRUE(Support()->_privacyRightsButtonItem->_separatorObject->activeSelf());
    }

    // Losing focus reads nothing; the next show does.
    app->region = ZellRegion::Other;
    // The region is already Other, so a read at this moment would swap the rows. Do-not-sell still
    // being there shows that none took place.
    app->EngineFocusChanged.Raise(false);
    EXPECT_TRUE(Shown(Support()->_privacyDoNotSellButtonItem));
    driver.Back();
    Settle();
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_TRUE(Shown(Support()->_privacyPreferencesButtonItem));
    EXPECT_FALSE(Shown(Support()->_privacyDoNotSellButtonItem));

    // Both privacy rows ask the consent module for the preferences; rights asks for the rights.
    ASSERT_TRUE(Tap(Support()->_privacyPreferencesButtonItem));
    // Under Other the do-not-sell row is hidden and cannot be tapped, so the region has to change
    // and the focus has to return first.
    app->region = ZellRegion::US_CA;
    app->EngineFocusChanged.Raise(true);
    ASSERT_TRUE(Tap(Support()->_privacyDoNotSellButtonItem));
    ASSERT_TRUE(Tap(Support()->_privacyRightsButtonItem));
    EXPECT_EQ(app->calls,
              (std::vector<std::string>{"ShowPrivacyPreferences", "ShowPrivacyPreferences", "ShowPrivacyRights"}));
}

// The sound switch writes the profile before its click, so the click already follows the new
// setting; every other switch clicks first.
TEST_F(SettingsWindowTest, TheSoundSwitchWritesBeforeItsClickTheOthersAfter) {
    MakeRoot(false);
    auto* controller = OpenSettings();
    ASSERT_NE(controller, nullptr);
    // Pointers to members let one loop run all four switches. The last field is the number of
    // clicks already heard when the profile raises its change event: 0 if the write comes first, 1
    // if the click does.
    struct Case {
        const char* name;
        void (SettingsWindowController::*handler)(bool);
        base::Event<bool> game::UserProfileManager::*changed;
        bool (game::UserProfileManager::*read)();
        int clicksWhenWritten;
    };
    const Case cases[] = {
        {"sound", &SettingsWindowController::OnSoundToggle, &game::UserProfileManager::IsSoundChanged,
         &game::UserProfileManager::IsSound, 0},
        {"music", &SettingsWindowController::OnMusicToggle, &game::UserProfileManager::IsMusicChanged,
         &game::UserProfileManager::IsMusic, 1},
        {"auto-lock", &SettingsWindowController::OnAutolockToggle, &game::UserProfileManager::IsAutolockChanged,
         &game::UserProfileManager::IsAutolock, 1},
        {"vibration", &SettingsWindowController::OnVibrationToggle, &game::UserProfileManager::IsVibrationChanged,
         &game::UserProfileManager::IsVibration, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every switch has to start from zero clicks, since the checks expect 0 or 1 and not a
        // running total.
        soundengine::PlaybackController::StopAllSounds();
        std::vector<int> clicksAtWrite;
        // The count is sampled inside the change event, which gives one entry for each raise.
        // Comparing with a vector of one element checks the order of write and click and also that
        // the event came exactly once. The vector is declared first because the lambda refers to
        // it.
        auto connection = ((*profile).*c.changed).Connect([&](bool) { clicksAtWrite.push_back(Clicks()); });
        // The handler gets the opposite of the current value, so the write is a real change
        // whatever the profile starts with.
        const bool before = ((*profile).*c.read)();
        (controller->*c.handler)(!before);
        EXPECT_EQ(((*profile).*c.read)(), !before);
        EXPECT_EQ(clicksAtWrite, std::vector<int>{c.clicksWhenWritten});
        EXPECT_EQ(Clicks(), 1);
    }
}

TEST_F(SettingsWindowTest, OnlyTheAutoLockSwitchShowsAndItFollowsTheProfile) {
    profile->SetIsAutolock(true);
    MakeRoot(false);
    ASSERT_NE(OpenSettings(), nullptr);
    auto* tech = Tech();
    EXPECT_FALSE(tech->_soundToggleItem->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tech->_musicToggleItem->gameObject()->activeInHierarchy());
    EXPECT_FALSE(tech->_vibrationToggleItem->gameObject()->activeInHierarchy());
    ASSERT_TRUE(tech->_autoLockToggleItem->gameObject()->activeInHierarchy());
    auto* toggle = tech->_autoLockToggleItem->ToggleBase();
    EXPECT_TRUE(toggle->State()) << "the profile's value is shown";
    EXPECT_EQ(Clicks(), 0) << "showing the value calls no handler";

    // One tap runs the whole chain: the toggle flips, the profile is written and a single click is
    // heard.
    ASSERT_TRUE(Tap(toggle->gameObject()));
    EXPECT_FALSE(toggle->State());
    EXPECT_FALSE(profile->IsAutolock());
    EXPECT_EQ(Clicks(), 1);

    // The vibration row comes back when asked for, below auto-lock, which then shows its divider.
    SettingsView()->SetActiveHapticToggle(true);
    EXPECT_TRUE(tech->_vibrationToggleItem->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tech->_autoLockToggleItem->_separatorObject->activeSelf());
    // The y axis points up, so the lower row has the smaller value.
    EXPECT_LT(tech->_vibrationToggleItem->ItemTransform()->anchoredPosition().y,
              tech->_autoLockToggleItem->ItemTransform()->anchoredPosition().y);

    // A value changed elsewhere is shown at the next show.
    driver.Back();
    Settle();
    // The tap above left both the profile and the toggle off, so the toggle can only turn on by
    // reading the profile at the next show. The pointer from the first show is used again, which
    // needs the toggle to outlive the close.
    profile->SetIsAutolock(true);
    ASSERT_NE(OpenSettings(), nullptr);
    EXPECT_TRUE(toggle->State());
}

TEST_F(SettingsWindowTest, TheNewMessageRowAndItsBadgeFollowTheDesk) {
    // Set before the window opens, because the first step of the table does nothing and already
    // expects a badge of 2.
    desk->count = 2;
    MakeRoot(false);
    ASSERT_NE(OpenSettings(), nullptr);
    auto* support = Support();
    auto& badge = support->_counterBadge;
    EXPECT_NE(std::find(desk->calls.begin(), desk->calls.end(), "RequestUnreadMessagesCount"), desk->calls.end());
    // Both lambdas measure anew at each call: the position of a row below the message row, and the
    // height of the column that holds the rows.
    const auto about = [&] { return support->_aboutGameButtonItem->ItemTransform()->anchoredPosition().y; };
    const auto column = [&] { return SettingsView()->Content()->_contentParent->rect().height; };

    // One step of a running story: act changes the desk or the profile, the other fields say what
    // must hold afterwards. The steps build on each other, so their order matters. A count of 0
    // hides the row in the second step but not in the last, where the ticket flag is set.
    struct Change {
        const char* what;
        std::function<void()> act;
        bool rowShown;
        std::string badgeText;  // empty: hidden
    };
    const std::vector<Change> steps = {
        {"the count read at show", [] {}, true, "2"},
        {"no unread and never a ticket", [&] { desk->Answer(0); }, false, ""},
        {"a count arrives", [&] { desk->Answer(3); }, true, "3"},
        {"three digits", [&] { desk->Answer(128); }, true, "128"},
        {"read again when the desk closes",
         [&] {
             // Changing the field announces nothing by itself; the closed event is what makes the
             // block ask for the count again.
             desk->count = 0;
             desk->ZendeskClosed.Raise();
         },
         false, ""},
        {"a player with tickets keeps the row",
         [&] {
             // The flag goes first, so that the answer of 0 is judged with the ticket already
             // known.
             profile->SetHasAnyZendeskTickets(true);
             desk->Answer(0);
         },
         true, ""},
    };
    // The baseline is taken with the row on screen, as two messages were unread at show. After
    // that each step is compared with the one before it, not with the start.
    bool wasShown = true;
    float aboutY = about(), columnHeight = column();
    for (const Change& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Step(2);
        EXPECT_EQ(Shown(support->_zendeskNewMessageButtonItem), step.rowShown);
        auto* badgeObject = badge._counterBadge->gameObject();
        EXPECT_EQ(badgeObject->activeSelf(), !step.badgeText.empty());
        EXPECT_EQ(badge._counterText->text(), step.badgeText);
        // A hidden badge has no width worth checking. A visible one takes the larger of two
        // values: the text with padding on both sides, or the minimum size.
        if (!step.badgeText.empty()) {
            EXPECT_NEAR(
                badge._counterBadge->rect().width,
                std::max(badge._counterText->GetPreferredValues().x + 2 * badge._horizontalPaddings, badge._minSize),
                0.01f);
        }
        // The rows under it and the column make room for it, or close up.
        const float moved = step.rowShown == wasShown ? 0.0f : (step.rowShown ? -1.0f : 1.0f);
        // The factor moved is the direction of the shift. With a row 100 high, hiding it gives 1:
        // the rows below rise by 100 and the column shrinks by 100. Showing it gives -1 and the
        // reverse, and no change gives 0.
        const float rowHeight = support->_zendeskNewMessageButtonItem->ItemTransform()->rect().height;
        EXPECT_NEAR(about() - aboutY, moved * rowHeight, 0.5f);
        EXPECT_NEAR(column() - columnHeight, -moved * rowHeight, 0.5f);
        wasShown = step.rowShown;
        aboutY = about();
        columnHeight = column();
    }

    // The row can be tapped although nothing is unread, because the last step kept it through the
    // ticket flag.
    ASSERT_TRUE(Tap(support->_zendeskNewMessageButtonItem));
    ASSERT_TRUE(Tap(support->_helpButtonItem));
    // Read from the end of the list, since the requests for the count are recorded in it too.
    EXPECT_EQ(desk->calls.back(), "ShowHelpCenter 0");
    EXPECT_EQ(desk->calls[desk->calls.size() - 2], "ShowUserTickets 0");
}

// The badge is wired by hand, so its width and its check for a changed value are tried without the
// support block around it.
TEST_F(SettingsWindowTest, ABadgeIsTouchedOnlyWhenItsValueChanges) {
    auto* canvas = MakeCanvas();
    auto* object = game::GameUiKit::Child("Badge", canvas);
    auto* text = game::GameUiKit::Child("Count", object);
    game::SupportMenuBlock::CounterBadge badge;
    badge._counterBadge = game::GameUiKit::Rect(object);
    badge._counterText = game::GameUiKit::MakeLabel(text, 36, true, engine::TextAlignment::Center, "");
    badge._horizontalPaddings = 10;
    badge._minSize = 60;
    badge.SetValue(7);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(badge._counterText->text(), "7");
    EXPECT_NEAR(badge._counterBadge->rect().width, 60, 0.01f) << "never narrower than round";
    // The planted text is a marker: if the second SetValue(7) wrote the label, it would read "7"
    // again.
    badge._counterText->SetText("edited");
    badge.SetValue(7);
    EXPECT_EQ(badge._counterText->text(), "edited") << "the same value again is not touched";
    // Going from 0 to -3 is a change of value with no change on screen; a negative count must not
    // appear as a number.
    for (int hidden : {0, -3}) {
        badge.SetValue(hidden);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(badge._counterText->text(), "");
    }
    // Six digits with padding are wider than the minimum of 60, so the text decides the width now.
    // The 20 is the padding of 10 on each side.
    badge.SetValue(123456);
    EXPECT_GT(badge._counterBadge->rect().width, 60) << "wide enough for a long number";
    EXPECT_NEAR(badge._counterBadge->rect().width, badge._counterText->GetPreferredValues().x + 20, 0.01f);
}

// Opening and closing, on a phone and on a tablet.
class SettingsDeviceTest : public MenuWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Tablet() const { return GetParam(); }
    // Takes the first entry of the list, which therefore must not be empty.
    engine::Button* Done() { return SettingsView()->Content()->_doneButton.front().Get(); }
};

TEST_P(SettingsDeviceTest, OpensAsAPopupOnATabletAndAPageOnAPhone) {
    MakeRoot(Tablet());
    auto* controller = OpenSettings();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ScreenId(), "settings");
    EXPECT_EQ(Top(), controller);
    EXPECT_TRUE(controller->IsSubscribed());
    EXPECT_EQ(ui.Manager()->IsTopPopup(), Tablet());
    EXPECT_EQ(SettingsWindowController::OpenWindow(*ui.Manager()), nullptr) << "open already";
    Settle();
    // The two entries are the host and settings, so the refused second open has pushed nothing.
    ASSERT_EQ(ui.Manager()->Stack()->Count(), 2u);
    // A popup leaves the window below on screen; a page replaces it.
    EXPECT_EQ(host->IsShown(), Tablet());
    const engine::Rect screen = ScreenRectOf(ui.Object());
    const engine::Rect panel = ScreenRectOf(ui::WindowContent(SettingsView()->gameObject())->gameObject());
    if (Tablet()) {
        EXPECT_LT(panel.width, screen.width * 0.9f) << "a panel in the middle";
        // Compares the centres: on a screen 1000 wide, a panel 600 wide has to start at 200, as
        // 200 + 300 = 500.
        EXPECT_NEAR(panel.x + panel.width / 2, screen.width / 2, 1);
    } else {
        EXPECT_NEAR(panel.width, screen.width, 1) << "a page over the whole screen";
        EXPECT_NEAR(panel.y, screen.y, 1) << "slid all the way up";
    }
}

TEST_P(SettingsDeviceTest, TheBackKeyAndTheDoneButtonBothCloseIt) {
    MakeRoot(Tablet());
    // Both ways run on the same root, so the second pass also shows that settings opens again
    // after a close.
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "back key" : "done button");
        ASSERT_NE(OpenSettings(), nullptr);
        // Silenced after the opening, so that the one click expected below belongs to the close.
        soundengine::PlaybackController::StopAllSounds();
        if (key) {
            driver.Back();
            Settle();
        } else {
            ASSERT_TRUE(Tap(Done()->gameObject()));
        }
        EXPECT_EQ(Top(), host);
        EXPECT_FALSE(ui.Manager()->IsOpened<SettingsWindowController>());
        EXPECT_TRUE(host->IsShown());
        EXPECT_TRUE(host->IsSubscribed());
        EXPECT_EQ(Clicks(), 1);
    }
}

TEST_P(SettingsDeviceTest, ADoneButtonSwitchedOffWhenTheWindowSubscribedNeverClosesIt) {
    MakeRoot(Tablet());
    ASSERT_NE(OpenSettings(), nullptr);
    // The about window covers settings; meanwhile the done button goes off, and it comes back
    // only once settings has subscribed again.
    ASSERT_TRUE(Tap(Support()->_aboutGameButtonItem));
    engine::Button* done = Done();
    // This has to happen while about is on top. Settings subscribes again as soon as the back key
    // uncovers it, and the button's state at that moment is what counts.
    done->gameObject()->SetActive(false);
    driver.Back();
    Settle();
    ASSERT_EQ(Top(), ui.Manager()->GetController<SettingsWindowController>());
    // The button is active again but must have no effect. The result of the tap is dropped,
    // because only the window that stays on top matters.
    done->gameObject()->SetActive(true);
    (void)Tap(done->gameObject());
    EXPECT_EQ(Top(), ui.Manager()->GetController<SettingsWindowController>());
    driver.Back();
    Settle();
    EXPECT_EQ(Top(), host) << "the back key still closes it";
}

// About: back returns to settings, done closes both.
TEST_P(SettingsDeviceTest, AboutGoesBackToSettingsAndDoneClosesBoth) {
    MakeRoot(Tablet());
    auto* settingsWindow = OpenSettings();
    ASSERT_NE(settingsWindow, nullptr);
    // The done button has to come last. The first two ways leave settings open for the next pass,
    // while done closes it together with the about row that every pass taps first.
    for (const char* way : {"back key", "back button", "done button"}) {
        SCOPED_TRACE(way);
        // Emptied in each pass, so that exactly one event, from the tap on the about row, is
        // expected.
        analytics->sent.clear();
        ASSERT_TRUE(Tap(Support()->_aboutGameButtonItem));
        auto* about = ui.Manager()->GetController<game::AboutWindowController>();
        ASSERT_EQ(Top(), about);
        EXPECT_EQ(about->ScreenId(), "about");
        ASSERT_EQ(analytics->sent.size(), 1u);
        EXPECT_EQ(analytics->sent[0].id, "app_settings_about_click");
        EXPECT_TRUE(analytics->sent[0].withConsent);
        // A covered window stays on the stack but gives up its subscriptions, which is why they
        // are checked again after the return.
        EXPECT_FALSE(settingsWindow->IsSubscribed());
        soundengine::PlaybackController::StopAllSounds();
        // A std::string makes the comparisons below go by content; == on two char pointers would
        // compare addresses.
        const std::string w = way;
        if (w == "back key") {
            driver.Back();
            Settle();
        } else if (w == "back button") {
            ASSERT_TRUE(Tap(About()->_backButton->gameObject()));
        } else {
            ASSERT_TRUE(Tap(About()->_doneButton.front()->gameObject()));
        }
        EXPECT_EQ(Clicks(), 1);
        EXPECT_FALSE(ui.Manager()->IsOpened<game::AboutWindowController>());
        if (w == "done button") {
            EXPECT_EQ(Top(), host);
            EXPECT_FALSE(ui.Manager()->IsOpened<SettingsWindowController>());
            EXPECT_TRUE(host->IsSubscribed());
        } else {
            EXPECT_EQ(Top(), settingsWindow);
            EXPECT_TRUE(settingsWindow->IsSubscribed());
            EXPECT_TRUE(settingsWindow->IsShown());
        }
    }
}

// The lambda names the runs Phone and Tablet, where googletest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Devices, SettingsDeviceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Tablet" : "Phone"; });

}  // namespace
}  // namespace gametest
