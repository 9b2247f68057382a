/*
 * Drives the popup as a player would and checks what the caller hears, which analytics events go
 * out and how the popup looks. A test sets up items with Init, requests a reward with Recorder as
 * the callback, lets the popup settle and taps its buttons through the driver. The scripted
 * provider decides whether an ad can show and plays back its states. The results collect in heard,
 * in events, which Take empties, and in the provider's list of requested shows. Settings of the
 * provider and config have to come after SetUp, since it replaces those doubles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/rewarded/Themes/ThemeSettingRewarded.hpp"
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"
#include "modules/rewarded/tests/RewardedPopupFixture.hpp"

namespace rewarded {
namespace {

using testing::H;
using testing::Heard;
using wrappers::AdState;
using S = RewardedState;

// The case lambdas below take this type to reach the fixture's members.
class RewardedPopupTest : public testing::RewardedPopupFixture {};

// Every popup path, driven through the popup's own buttons: what the caller hears and the
// events sent, in order.
TEST_F(RewardedPopupTest, ReportsEachPopupPathInOrderWithItsEvents) {
    // One row is one complete visit: item builds the offer, before changes the world between Init
    // and the request, and act does the tapping. The rest is what must be found afterwards.
    struct Case {
        const char* name;
        std::function<RewardedItem()> item;
        // May be null when a case needs no preparation.
        std::function<void(RewardedPopupTest&)> before;
        std::function<void(RewardedPopupTest&)> act;
        std::vector<Heard> expected;
        std::vector<std::string> sent;
        // Counts the shows requested from the provider, including those it refuses.
        std::size_t adsAsked;
    };
    // The opening event shared by the cases where an ad is ready and the item shows its popup.
    const std::string open =
        R"(rewarded_popup_open {"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})";
    // Taps the ad button, lets the provider report the given states and waits for the popup to
    // react. The assertion leaves just this lambda when the tap fails, not the whole test.
    auto watch = [](RewardedPopupTest& t, std::initializer_list<AdState> states) {
        ASSERT_TRUE(t.ClickAd());
        t.provider->RewardedStates(states);
        t.Settle();
    };
    const Case cases[] = {
        {"ad completed",
         [] { return Offer(); },
         nullptr,
         [&](RewardedPopupTest& t) {
             // The completed state brings the reward and the closed state ends the visit, so the
             // caller hears CompletedAd, ClosedAd, ClosedPopup and FinallyDone in that order.
             watch(t, {AdState::shown, AdState::completed, AdState::closed});
         },
         {H(S::PopupShown), H(S::ShownAd), H(S::CompletedAd, 1, RewardedAdditionalData{}), H(S::ClosedAd),
          H(S::ClosedPopup), H(S::FinallyDone)},
         {open,
          R"(rewarded_popup_action {"action":"action","attempt":1,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":1,"attempt":1})"},
         1},
        {"closed early, then watched",
         [] { return Offer(); },
         nullptr,
         [&](RewardedPopupTest& t) {
             // Closed without completed gives no reward. The popup stays, and the next tap is sent
             // as attempt 2, which is also the number in the final status.
             watch(t, {AdState::shown, AdState::closed});
             ASSERT_TRUE(t.PopupOpen()) << "an early close leaves the offer open";
             watch(t, {AdState::shown, AdState::completed, AdState::closed});
         },
         {H(S::PopupShown), H(S::ShownAd), H(S::ClosedAd), H(S::ShownAd),
          H(S::CompletedAd, 1, RewardedAdditionalData{}), H(S::ClosedAd), H(S::ClosedPopup), H(S::FinallyDone)},
         {open,
          R"(rewarded_popup_action {"action":"action","attempt":1,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_action {"action":"action","attempt":2,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":1,"attempt":2})"},
         2},
        {"free key",
         [] { return Offer(); },
         [](RewardedPopupTest& t) { t.manager.SetFreeStatus("offer", true); },
         [](RewardedPopupTest& t) {
             // A free key grants at the tap: there is no ShownAd, the provider is not asked, and
             // the first flag of the additional data is set.
             ASSERT_TRUE(t.ClickAd());
             t.Settle();
         },
         {H(S::PopupShown), H(S::CompletedAd, 1, RewardedAdditionalData{true, false}), H(S::ClosedAd),
          H(S::ClosedPopup), H(S::FinallyDone)},
         {open,
          R"(rewarded_popup_action {"action":"action","attempt":1,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":1,"attempt":1})"},
         0},
        {"special button",
         [] {
             RewardedItem item = Offer();
             // The sample button grants SpecialCountReward, so the caller hears a count of 3 and
             // not the usual 1. The status carries state 2 and attempt 0, as the ad button was not
             // used.
             item.SpecialButton.Name = std::string(RewardedTemplates::SpecialButtonSample);
             item.SpecialCountReward = 3;
             item.SpecialPrice = 20;
             return item;
         },
         nullptr,
         [](RewardedPopupTest& t) {
             auto* special = dynamic_cast<RewardedSpecialButtonSample*>(t.Popup()->SpecialButton());
             ASSERT_NE(special, nullptr);
             EXPECT_EQ(special->_label->text(), "Price: 20 for 3");
             ASSERT_TRUE(t.driver.Click(special->_button->gameObject()));
             t.Settle();
         },
         {H(S::PopupShown), H(S::CompletedAd, 3, RewardedAdditionalData{}), H(S::ClosedAd), H(S::ClosedPopup),
          H(S::FinallyDone)},
         {open,
          R"(rewarded_popup_action {"action":"custom_button","attempt":1,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":2,"attempt":0})"},
         0},
        {"tries used up",
         [] {
             RewardedItem item = Offer();
             // One try is enough here. The tap finds no ready ad and uses it, and when the wait
             // runs out the reward is granted with the second flag set and without ShownAd or
             // ClosedAd.
             item.FreeAfter = 1;
             return item;
         },
         [](RewardedPopupTest& t) { t.provider->rewardedReady = false; },
         [](RewardedPopupTest& t) {
             ASSERT_TRUE(t.ClickAd());
             // Init waits 3 seconds by default, so 3.2 is just past the end of the countdown.
             t.driver.StepSeconds(3.2f);
             t.Settle();
         },
         {H(S::PopupShown), H(S::CompletedAd, 1, RewardedAdditionalData{false, true}), H(S::ClosedPopup),
          H(S::FinallyDone)},
         {R"(rewarded_popup_open {"reason":"no_ads","placement":"offer_placement","is_ready":0,"type":"icon_based"})",
          R"(rewarded_popup_action {"action":"action","attempt":1,"reason":"no_ads","placement":"offer_placement","is_ready":0,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":1,"attempt":1})"},
         0},
        {"cancelled",
         [] { return Offer(); },
         nullptr,
         [](RewardedPopupTest& t) {
             // Cancelling without any try gives state 0 and attempt 0 in the status.
             ASSERT_TRUE(t.ClickCancel());
             t.Settle();
         },
         {H(S::PopupShown), H(S::ClosedPopup), H(S::FinallyDone)},
         {open,
          R"(rewarded_popup_action {"action":"close","attempt":0,"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":0,"attempt":0})"},
         0},
        {"no ad for a direct item, then cancelled",
         [] {
             RewardedItem item = Offer();
             // A direct item asks for the ad at once. The refusal opens the no-ad popup, and that
             // failed request is why one ad was asked for and the status already says attempt 1.
             item.ShowPopup = false;
             return item;
         },
         [](RewardedPopupTest& t) {
             // The provider both refuses to show and reports nothing ready, so the direct request
             // fails and the event has is_ready 0.
             t.provider->showAnswer = false;
             t.provider->rewardedReady = false;
         },
         [](RewardedPopupTest& t) {
             ASSERT_EQ(t.Popup()->Reason(), OpenReason::no_ads);
             ASSERT_TRUE(t.ClickCancel());
             t.Settle();
         },
         {H(S::PopupShown), H(S::ClosedPopup), H(S::FinallyDone)},
         {R"(rewarded_popup_open {"reason":"no_ads","placement":"offer_placement","is_ready":0,"type":"no_ads"})",
          R"(rewarded_popup_action {"action":"close","attempt":0,"reason":"no_ads","placement":"offer_placement","is_ready":0,"type":"no_ads"})",
          R"(rewarded_popup_status {"placement":"offer_placement","type":"no_ads","state":0,"attempt":1})"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Init({c.item()});
        // Calling an empty std::function would throw, so the rows with null are passed over.
        if (c.before) c.before(*this);
        manager.GetReward("offer", Recorder(), false, 0);
        Settle();
        // Stops here when nothing opened, since the act functions use the popup's buttons.
        ASSERT_TRUE(PopupOpen());
        c.act(*this);
        // Each path in the table ends with the popup closed, including the one that needs two ads.
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(events->Take(), c.sent);
        EXPECT_EQ(provider->rewardedShows.size(), c.adsAsked);
    }
}

// Follows the values of Offer into the built popup. The count of 2 passed with the request
// replaces the item's own CountRewards of 1 and reaches the counter through the mask "x{0}" as
// "x2".
TEST_F(RewardedPopupTest, TheOfferShowsItsTitleSpriteCounterAndButtonTexts) {
    Init({Offer()});
    manager.GetReward("offer", 2, Recorder(), false, 0);
    Settle();
    RewardedPopupVc* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_title->text(), "Out of hints");
    auto* composite = dynamic_cast<RewardedPopupContentComposite*>(popup->ContentItem());
    ASSERT_NE(composite, nullptr);
    // The order is fixed: the picture part comes first and the description second, and the casts
    // below rely on it.
    ASSERT_EQ(composite->_parts.size(), 2u);
    auto* sprite = dynamic_cast<RewardedPopupContentPartSprite*>(composite->_parts[0].Get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->_icon->sprite(), nullptr);
    EXPECT_TRUE(sprite->_counterRoot->gameObject()->activeSelf());
    // The sprite part has a second counter for the bottom popup, which stays hidden in a centred
    // one.
    EXPECT_FALSE(sprite->_counterRootBottomContent->gameObject()->activeSelf());
    EXPECT_EQ(sprite->_counterText->text(), "x2");
    auto* text = dynamic_cast<RewardedPopupContentPartText*>(composite->_parts[1].Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->_text->text(), "Watch a video for a hint.");
    EXPECT_EQ(AdButton()->_buttonText->text(), "Watch");
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::good);
    EXPECT_TRUE(AdButton()->_adsObject->gameObject()->activeSelf());
    EXPECT_EQ(popup->CancelButton()->_text->text(), "No, thanks");
    // This offer is neither docked nor has a special button, so the bottom cross and the special
    // button's decorations are off.
    EXPECT_FALSE(popup->_cancelButtonBottom->gameObject()->activeSelf());
    for (const auto& decoration : popup->_specialButtonObjects) EXPECT_FALSE(decoration->activeSelf());

    // A caller's own count text is shown in place of the mask.
    ASSERT_TRUE(ClickCancel());
    Settle();
    manager.GetReward("offer", 2, "two hints", Recorder(), false, 0);
    Settle();
    // The request opened the popup again, so its content is looked up anew instead of using the
    // earlier pointer.
    composite = dynamic_cast<RewardedPopupContentComposite*>(Popup()->ContentItem());
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(dynamic_cast<RewardedPopupContentPartSprite*>(composite->_parts[0].Get())->_counterText->text(),
              "two hints");
}

// The no-ad popup starts with one try used by the failed direct request, and the end of the
// countdown adds a second. FreeAfter 2 is then reached and grants the reward; with 3 the count of
// 2 falls short, and -1 does not grant.
TEST_F(RewardedPopupTest, TheNoAdTimerCountsDownEachSecondAndTheTriesDecideTheGrant) {
    struct Case {
        int freeAfter;
        bool grants;
    };
    for (const Case c : {Case{-1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.freeAfter);
        TearDown();
        SetUp();
        RewardedItem item = Offer();
        item.ShowPopup = false;
        item.FreeAfter = c.freeAfter;
        Init({item}, 3);
        provider->showAnswer = false;
        provider->rewardedReady = false;
        manager.GetReward("offer", Recorder(), false, 0);
        // A single frame opens the popup while the label still reads 3. Settle would already use
        // up 0.6 s of the countdown.
        driver.Step();
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(Popup()->_title->text(), "No video now");
        EXPECT_EQ(Popup()->TriesUsed(), 1) << "the no-ad popup starts with one try used";
        RewardedAdButton* button = AdButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->State(), RewardedButtonAdState::loading_no_ad);
        EXPECT_EQ(button->_buttonText->text(), "Loading video");
        // Takes the starting value before the loop, so three seconds give four readings: 3, 2, 1,
        // 0.
        std::vector<std::string> shown{button->_spinnerTimerText->text()};
        for (int second = 0; second < 3; ++second) {
            driver.StepSeconds(1.0f);
            // The button may be gone if the popup has closed; a missing reading then shows up in
            // the comparison below.
            if (AdButton()) shown.push_back(AdButton()->_spinnerTimerText->text());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
        // Gives a granted popup the frames to finish closing.
        Settle();
        if (c.grants) {
            EXPECT_FALSE(PopupOpen());
            EXPECT_EQ(heard,
                      (std::vector<Heard>{H(S::PopupShown), H(S::CompletedAd, 1, RewardedAdditionalData{false, true}),
                                          H(S::ClosedPopup), H(S::FinallyDone)}));
        } else {
            // Without a grant the popup stays and its button is usable again with another text.
            // The countdown has been counted as the second try.
            ASSERT_TRUE(PopupOpen());
            EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::good) << "the button offers to try again";
            EXPECT_EQ(AdButton()->_buttonText->text(), "Try again");
            EXPECT_EQ(Popup()->TriesUsed(), 2);
        }
    }
}

// With the config value at 1 the no-ad popup makes an attempt of its own without a tap. The
// provider then sees two requests, the direct one and this one; with 0 it sees just the first.
TEST_F(RewardedPopupTest, WithTheImmediateAttemptTheNoAdButtonTriesOnceSubscribed) {
    for (const int attempt : {0, 1}) {
        SCOPED_TRACE(attempt);
        TearDown();
        SetUp();
        // SetUp makes a new config object, so the value is set after it and before Init hands the
        // config over.
        config->SetValue(RewardedConstants::ImmediateShowAttemptKey, attempt);
        RewardedItem item = Offer();
        item.ShowPopup = false;
        Init({item});
        provider->showAnswer = false;
        manager.GetReward("offer", Recorder(), false, 0);
        // The refusal above turns the direct request into the no-ad popup. From here the provider
        // accepts, so the automatic attempt meets a working ad.
        provider->showAnswer = true;
        Settle();
        EXPECT_EQ(provider->rewardedShows.size(), attempt == 1 ? 2u : 1u);
        // The one event is the opening of the popup. The automatic attempt sends no action and
        // plays no click sound, unlike a tap by the player.
        EXPECT_EQ(events->Take().size(), 1u) << "a click by itself sends no action";
        EXPECT_EQ(soundsPlayed, 0);
    }
}

TEST_F(RewardedPopupTest, OfflineTheButtonWaitsForTheNetworkPollingEachSecond) {
    RewardedItem item = Offer();
    item.ShowPopup = false;
    Init({item});
    // Taken offline before the request, so the popup opens with the no_internet reason instead of
    // no_ads.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    provider->showAnswer = false;
    provider->rewardedReady = false;
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::no_wifi);
    EXPECT_FALSE(AdButton()->_button->interactable());
    EXPECT_TRUE(AdButton()->_wifiIcon->gameObject()->activeSelf());
    EXPECT_EQ(
        events->Take().front(),
        R"(rewarded_popup_open {"reason":"no_internet","placement":"offer_placement","is_ready":0,"type":"no_ads"})");
    // Two more polls pass without a change of state while the network is still away.
    driver.StepSeconds(2.0f);
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::no_wifi);
    // Mobile data counts as a connection just as the local network does.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Polls come a second apart. By now 0.6 + 2.0 + 0.3 = 2.9 s have passed, short of the third
    // poll, so the button still shows the old state.
    driver.StepSeconds(0.3f);
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::no_wifi) << "noticed at the next poll only";
    // This reaches 3.7 s, past the poll at about 3 s, and the button becomes usable.
    driver.StepSeconds(0.8f);
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::good);
    EXPECT_TRUE(AdButton()->_button->interactable());
}

// Puts the button into each of its five states by hand, in both themes, and compares visible parts
// and colours with a table.
TEST_F(RewardedPopupTest, TheAdButtonsFiveLooksTakeTheirThemeKeys) {
    struct Look {
        RewardedButtonAdState state;
        bool wifi, spinner, badge, shadow, interactable;
        RewardedThemeColorsKey background, ink;
    };
    using K = RewardedThemeColorsKey;
    // Two pairs are easily confused: good_stub looks like good but cannot be tapped, and
    // loading_no_ad has the spinner of loading but no shadow and the disabled colours.
    const Look looks[] = {
        {RewardedButtonAdState::good, false, false, true, true, true, K::rw_main, K::rw_callout},
        {RewardedButtonAdState::good_stub, false, false, true, true, false, K::rw_main, K::rw_callout},
        {RewardedButtonAdState::no_wifi, true, false, false, false, false, K::rw_main_disabled, K::rw_callout_disabled},
        {RewardedButtonAdState::loading, false, true, false, true, false, K::rw_main, K::rw_callout},
        {RewardedButtonAdState::loading_no_ad, false, true, false, false, false, K::rw_main_disabled,
         K::rw_callout_disabled},
    };
    Init({Offer()});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    for (const int theme : {0, 1}) {
        // The theme changes while the popup is open, and setting the state afterwards must bring
        // the new theme's colours.
        themeManager->SetTheme(theme);
        for (const Look& look : looks) {
            // Joins theme and state in one number for the failure message: state 3 in theme 1 is
            // traced as 13.
            SCOPED_TRACE(static_cast<int>(look.state) + 10 * theme);
            RewardedAdButton* button = AdButton();
            button->SetButtonState(look.state);
            EXPECT_EQ(button->_wifiIcon->gameObject()->activeSelf(), look.wifi);
            EXPECT_EQ(button->_spinnerObject->activeSelf(), look.spinner);
            EXPECT_EQ(button->_adsObject->gameObject()->activeSelf(), look.badge);
            EXPECT_EQ(button->_buttonShadow->gameObject()->activeSelf(), look.shadow);
            EXPECT_EQ(button->_button->interactable(), look.interactable);
            EXPECT_EQ(button->_buttonBg->color(), RewardedColor(look.background));
            EXPECT_EQ(button->_buttonText->color(), RewardedColor(look.ink));
            // Shadow and timer colours are compared just in the states that show these parts.
            if (look.shadow) { EXPECT_EQ(button->_buttonShadow->color(), RewardedColor(K::rw_btn_ok_shadow)); }
            if (look.spinner) { EXPECT_EQ(button->_spinnerTimerText->color(), RewardedColor(look.ink)); }
        }
    }
    // Both sides of the colour checks come from the same lookup, so they could agree on an absent
    // key as well. This makes sure that the main colour is a real one.
    EXPECT_NE(RewardedColor(K::rw_main), engine::Color::Clear()) << "the themes carry the keys";
    // A free key shows no ad badge.
    manager.SetFreeStatus("offer", true);
    // Closes the popup and requests again, so the badge is checked on a popup opened with the key
    // already free.
    ASSERT_TRUE(ClickCancel());
    Settle();
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    EXPECT_FALSE(AdButton()->_adsObject->gameObject()->activeSelf());
}

// Abort ends the visit in the middle of an ad: the popup closes, and neither the caller nor the
// analytics hear anything more.
TEST_F(RewardedPopupTest, AbortDuringAnAdClosesThePopupAndSilencesTheRest) {
    Init({Offer()});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    ASSERT_TRUE(ClickAd());
    // Reports just the start, so the ad is still running when Abort comes.
    provider->RewardedStates({AdState::shown});
    // While the ad is up the button keeps its normal look but takes no taps.
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::good_stub);
    // Empties the opening and action events, so the last check sees just what follows the abort.
    events->Take();
    manager.Abort();
    Settle();
    EXPECT_FALSE(PopupOpen());
    // The ad ends after the abort. Its completed state must not bring a reward, as that visit is
    // over.
    provider->RewardedStates({AdState::completed, AdState::closed});
    Settle();
    // Even ClosedPopup and FinallyDone are absent, so a caller that aborts must not wait for them.
    EXPECT_EQ(heard, (std::vector<Heard>{H(S::PopupShown), H(S::ShownAd)}));
    EXPECT_TRUE(events->Take().empty());
}

// A docked popup uses its own cross in place of the usual cancel button. The caller hears the same
// states as for a cancel, and the host's cross action runs once.
TEST_F(RewardedPopupTest, TheBottomPopupsCrossClosesAndThenRunsTheCrossAction) {
    RewardedItem item = Offer();
    item.IsBottomPopup = true;
    Init({item});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    RewardedPopupVc* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_cancelButtonBottom->gameObject()->activeSelf());
    // CancelButton returns the cross here, so code that locks or taps the cancel button works for
    // both kinds of popup.
    EXPECT_EQ(popup->CancelButton(), popup->_cancelButtonBottom.Get());
    EXPECT_EQ(popup->_cancelButtonParent->gameObject()->GetComponentInChildren<RewardedCancelButton>(true), nullptr)
        << "no cancel button in its slot";
    // Docked: the panel rests on the safe area's bottom edge plus its offset.
    EXPECT_NEAR(popup->_uiConfigurator->_contentRectTransform->anchoredPosition().y,
                core::ScreenUtils::ScaledSafeArea(*popup->_animation->_fullRt).y +
                    popup->_animation->_bottomOffsetForBottomContent,
                0.01f);
    // With the pivot at the bottom centre, the anchored y is the panel's lower edge, which is why
    // the check above can compare it with the safe area directly.
    EXPECT_EQ(popup->_uiConfigurator->_contentRectTransform->pivot(), (engine::Vector2{0.5f, 0}));
    ASSERT_TRUE(driver.Click(popup->_cancelButtonBottom->_button->gameObject()));
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(windowsAdapter->crosses, 1);
    EXPECT_EQ(heard, (std::vector<Heard>{H(S::PopupShown), H(S::ClosedPopup), H(S::FinallyDone)}));
}

// Tries the back key first and the background second on the same open popup, once with closing by
// background allowed and once without.
TEST_F(RewardedPopupTest, TheBackgroundClosesOnlyWhenTheItemSaysSoAndTheBackKeyRunsTheBackAction) {
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes);
        TearDown();
        SetUp();
        RewardedItem item = Offer();
        item.CloseByBackgroundClick = closes;
        Init({item});
        manager.GetReward("offer", Recorder(), false, 0);
        Settle();
        // Removes the opening event, so that what is taken later belongs to the back key and the
        // background tap.
        events->Take();
        driver.Back();
        Settle();
        EXPECT_EQ(windowsAdapter->backs, 1);
        ASSERT_TRUE(PopupOpen()) << "the host's back action keeps the popup";
        // A point near the screen's corner, outside the panel on the 1080x1920 screen.
        driver.ClickAt({40, 40});
        Settle();
        EXPECT_EQ(PopupOpen(), !closes);
        // Neither the back key nor the background plays the click sound; that belongs to button
        // taps.
        EXPECT_EQ(soundsPlayed, 0);
        const auto sent = events->Take();
        if (closes) {
            ASSERT_EQ(sent.size(), 1u) << "no action event, only the status";
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // test for a prefix.
            EXPECT_EQ(sent[0].rfind("rewarded_popup_status", 0), 0u);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(RewardedPopupTest, ButtonTapsPlayTheClickSound) {
    Init({Offer()});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    ASSERT_TRUE(ClickCancel());
    Settle();
    // Exactly one request for the tap, and none from opening or closing the popup.
    EXPECT_EQ(soundsPlayed, 1);
}

// The refusal comes while the popup is open. The buttons must be usable again at once, which is
// why no frames are stepped between the tap and the checks.
TEST_F(RewardedPopupTest, AnAdThatCannotShowFromTheOfferGivesTheButtonsBack) {
    RewardedItem item = Offer();
    item.SpecialButton.Name = std::string(RewardedTemplates::SpecialButtonSample);
    Init({item});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    // Changed after the popup opened normally, so it is the tap's request that gets refused.
    provider->showAnswer = false;
    ASSERT_TRUE(ClickAd());
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(AdButton()->State(), RewardedButtonAdState::good);
    EXPECT_TRUE(Popup()->CancelButton()->_button->interactable());
    auto* special = dynamic_cast<RewardedSpecialButtonSample*>(Popup()->SpecialButton());
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->_button->interactable()) << "unlocked again";
    // With a special button in place its decorations are shown, the opposite of the plain offer.
    for (const auto& decoration : Popup()->_specialButtonObjects) EXPECT_TRUE(decoration->activeSelf());
    // The caller is not told of the failed show, just that the popup opened.
    EXPECT_EQ(heard, std::vector<Heard>{H(S::PopupShown)});
}

// A special button may ask the popup to lock its other buttons while it works.
class LockingSpecialButton final : public RewardedSpecialButtonBase {
public:
    // The overrides are empty because this button exists to send lock requests and has no
    // behaviour of its own.
    void OnShow() override {}
    void OnSubscribe() override {}
    void OnUnsubscribe() override {}
    void SetLockState(bool) override {}
    // Lets a test send the request directly; the first flag is for the ad button, the second for
    // the cancel button.
    void Ask(bool ads, bool cancel) { InvokeRequestLock(ads, cancel); }
};

TEST_F(RewardedPopupTest, ASpecialButtonsLockRequestsReachTheAdAndCancelButtons) {
    // The popup finds a special button by template name, so the template must be registered before
    // the request and its name must equal the one in the item.
    engine::Resources::RegisterTemplate("LockingSpecialButton", [] {
        auto* made = engine::GameObject::Create("LockingSpecialButton");
        made->AddComponent<engine::RectTransform>();
        made->AddComponent<LockingSpecialButton>();
        return made;
    });
    RewardedItem item = Offer();
    item.SpecialButton.Name = "LockingSpecialButton";
    Init({item});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    auto* special = dynamic_cast<LockingSpecialButton*>(Popup()->SpecialButton());
    ASSERT_NE(special, nullptr);
    special->Ask(true, true);
    EXPECT_FALSE(AdButton()->_button->interactable());
    EXPECT_FALSE(Popup()->CancelButton()->_button->interactable());
    // False unlocks again, so a request states the wanted lock and does not toggle it.
    special->Ask(false, false);
    EXPECT_TRUE(AdButton()->_button->interactable());
    EXPECT_TRUE(Popup()->CancelButton()->_button->interactable());
}

// Passes a display order of 42 with the request and checks that the popup's canvas overrides its
// sorting with it. The same request covers the mask of a docked popup, whose target comes from the
// host's adapter.
TEST_F(RewardedPopupTest, TheCallersDisplayOrderAndTheBottomMaskTargetAreApplied) {
    RewardedItem item = Offer();
    item.IsBottomPopup = true;
    Init({item});
    // In place before the request, so the mask has a width of 100 when it first appears.
    windowsAdapter->maskTarget = engine::Rect{0, 0, 100, 100};
    manager.GetReward("offer", Recorder(), true, 42);
    // One frame instead of Settle, so the first width is read before the mask asks for its target
    // again.
    driver.Step();
    RewardedPopupVc* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_canvas->overrideSorting());
    EXPECT_EQ(popup->_canvas->sortingOrder(), 42);
    EXPECT_TRUE(popup->_mask->_maskImagePart->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->_mask->_maskImagePart->rect().width, 100);
    // The target moved while the screens settled: the mask follows it three frames on.
    windowsAdapter->maskTarget = engine::Rect{0, 0, 240, 100};
    // Four frames take the popup past the third, when the moved target is read and the width
    // becomes 240.
    driver.Step(4);
    EXPECT_FLOAT_EQ(popup->_mask->_maskImagePart->rect().width, 240);
}

// Checks the manager's text lookup in English first and in Arabic after a switch at run time. A
// mask gets its argument put in before the text is shaped.
TEST_F(RewardedPopupTest, TextsAreShapedForRightToLeftLanguagesAndMasksFilled) {
    Init({Offer()});
    manager.GetReward("offer", Recorder(), false, 0);
    EXPECT_EQ(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::rewarded_rewards_count_mask, 4), "x4");
    EXPECT_EQ(RewardedManager::GetTextLocalized("t_ok"), "Watch");
    // An unknown key gives an empty text, not the key itself.
    EXPECT_EQ(RewardedManager::GetTextLocalized("missing"), "");
    // Arabic is added after SetUp, which supplies English alone, and before SetLanguage selects
    // it.
    languages->texts["ar"] = {{"t_ok", "شاهد"}, {"rewarded_rewards_count_mask", "{0} ×"}};
    localization->SetLanguage("ar");
    ASSERT_TRUE(RewardedManager::IsArabic());
    EXPECT_EQ(RewardedManager::GetTextLocalized("t_ok"), localization::ArabicFixer::Fix("شاهد", false, false));
    // The check before compares with the fixer's own output; this one proves that the fixer really
    // changed the word.
    EXPECT_NE(RewardedManager::GetTextLocalized("t_ok"), "شاهد") << "shaped";
    // The argument "{1}" takes the place of {0} and gives "{1} ×". Its braces must survive, so the
    // filled text is not searched for placeholders again.
    EXPECT_EQ(RewardedManager::GetTextLocalized(RewardedLocalizationKeys::rewarded_rewards_count_mask, "{1}"),
              localization::ArabicFixer::Fix("{1} ×", false, false))
        << "an argument is never read as a mask";
}

// An item's custom content takes the built-in one's place; the ready-made ones size themselves.
TEST_F(RewardedPopupTest, ACustomContentReplacesTheBuiltInOneAndCountsAsCustom) {
    struct Case {
        std::string_view content;
        float height;  // authored units; 0: the text's own
    };
    // Two sprite contents have a fixed height of 189 authored units, scaled by PhoneScale. The
    // text content depends on its text, so its 0 skips that comparison.
    for (const Case c : {Case{RewardedTemplates::ContentSpriteCounted, 189},
                         Case{RewardedTemplates::ContentSprite, 189}, Case{RewardedTemplates::ContentText, 0}}) {
        SCOPED_TRACE(std::string(c.content));
        TearDown();
        SetUp();
        RewardedItem item = Offer();
        item.IsCustomContent = true;
        item.CustomContent.Name = std::string(c.content);
        Init({item});
        manager.GetReward("offer", 5, Recorder(), false, 0);
        Settle();
        RewardedPopupContentBase* content = Popup()->ContentItem();
        ASSERT_NE(content, nullptr);
        // The built-in content is the composite, so a failed cast shows that the custom one stands
        // in its place.
        EXPECT_EQ(dynamic_cast<RewardedPopupContentComposite*>(content), nullptr);
        if (c.height > 0) { EXPECT_FLOAT_EQ(content->GetHeight(), c.height * RewardedTemplates::PhoneScale); }
        // The casts pick the extra checks that suit the content at hand; the other contents pass
        // over them.
        if (auto* counted = dynamic_cast<RewardedPopupContentSpriteCounted*>(content)) {
            EXPECT_EQ(counted->_counterText->text(), "x5");
            // A short text like "x5" must not shrink the counter below its minimum width.
            EXPECT_GE(counted->_counterRoot->rect().width, counted->_minWidth);
        }
        if (auto* text = dynamic_cast<RewardedPopupContentText*>(content)) {
            EXPECT_EQ(text->_text->text(), "Watch a video for a hint.");
            // More than the two offsets together, so the text itself adds to the height.
            EXPECT_GT(content->GetHeight(), text->_offsetTop + text->_offsetBottom);
        }
        // The reported height must also be the real one, or the space reserved for the content
        // would differ from what it fills.
        EXPECT_FLOAT_EQ(content->Rt()->rect().height, content->GetHeight());
        const auto sent = events->Take();
        ASSERT_FALSE(sent.empty());
        // The opening event says custom here, where the built-in picture content of the other
        // tests says icon_based.
        EXPECT_NE(sent[0].find(R"("type":"custom")"), std::string::npos) << sent[0];
    }
}

// Needs neither Init nor an open popup, as SetUp already loads the catalog and registers the
// templates. The list of keys comes from AllRewardedThemeColorsKeys, so a key added to it must be
// given a colour in both themes.
TEST_F(RewardedPopupTest, BothShippedThemesCarryEveryColourKeyAndThePopupBackground) {
    for (const int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        themeManager->SetTheme(theme);
        for (const RewardedThemeColorsKey key : AllRewardedThemeColorsKeys()) {
            themes::Color color;
            EXPECT_TRUE(themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) << ToString(key);
        }
        // Declared inside the loop, so a sprite found in the first theme cannot satisfy the check
        // for the second.
        themes::SpritePtr sprite;
        EXPECT_TRUE(themes::ThemeManager::GetSpriteStatic("rw_popup_bg", sprite) && sprite)
            << "installed with the templates";
    }
}

// The manager keeps no queue: a request while the popup is open replaces the current one, and
// the open popup keeps the item it was opened for.
TEST_F(RewardedPopupTest, ARequestForAnUnknownKeyWhileThePopupIsOpenLeavesThePopupWhole) {
    RewardedItem item = Offer();
    item.IsBottomPopup = true;
    Init({item});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    manager.GetReward("nothing", Recorder(), false, 0);
    // The unknown key leaves the manager without a current item, while the popup still works from
    // its own.
    EXPECT_EQ(manager.RewardedItem(), nullptr);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->CancelButton(), Popup()->_cancelButtonBottom.Get()) << "still the bottom popup";
    // The cross has to close the popup even though the manager has no item to consult any more.
    ASSERT_TRUE(driver.Click(Popup()->_cancelButtonBottom->_button->gameObject()));
    Settle();
    EXPECT_FALSE(PopupOpen());
}

// Turned to landscape, the offer no longer has the height it had: the panel is sized again and
// shrunk into the screen.
TEST_F(RewardedPopupTest, ATurnedScreenSizesThePanelAgainToFitIt) {
    Init({Offer()});
    manager.GetReward("offer", Recorder(), false, 0);
    Settle();
    RewardedPopupVc* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // In portrait the panel fits without shrinking, so a smaller scale later comes from the turn
    // alone.
    EXPECT_FLOAT_EQ(popup->_uiConfigurator->_fitRectTransform->localScale().x, 1);
    engine::Screen::SetResolution(1920, 1080);
    // Gives the layout a few frames to notice the new resolution and size the panel.
    driver.Step(3);
    const float rootHeight = popup->_uiConfigurator->_rootRectTransform->rect().height;
    const float panelHeight = popup->_uiConfigurator->_contentRectTransform->rect().height;
    const float scale = popup->_uiConfigurator->_fitRectTransform->localScale().x;
    // Without this the check below could pass with no shrinking at all.
    ASSERT_GT(panelHeight, rootHeight) << "the case needs a panel taller than the turned screen";
    // A panel of 1500 on a root of 1080 would need a scale of 0.72 or less.
    EXPECT_LE(panelHeight * scale, rootHeight);
}

}  // namespace
}  // namespace rewarded
