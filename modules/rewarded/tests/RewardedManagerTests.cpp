/*
 * Follows reward requests from the call to the last report, with fakes in place of the ads, the
 * configuration and the popup. A test asks the manager for a reward, feeds ad states through the
 * fake provider, and compares what the caller's callback heard, which analytics events were sent
 * and which popups the adapter was asked to open. The manager binds itself to a shared context
 * that accepts one at a time, so fixtures and tests must release that binding before another can
 * start. Further tests cover the parsing of the settings, and the last ones run the manager
 * against the desktop ad host, whose answers have to be waited for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/Manager/RewardedManagerContext.hpp"
#include "modules/rewarded/tests/RewardedTestSupport.hpp"

namespace rewarded {
namespace {

using testing::H;
using testing::Heard;
using wrappers::AdState;

// The items start as copies of `hint` and change just what their case needs, so a value not set
// again is the hint's. Their order counts: `shadow` must come after `hint`, and the special
// grant's test reaches `offer` by its index 4.
RewardedManagerSettings Settings() {
    RewardedManagerSettings settings;
    RewardedItem hint;
    hint.Key = "game_hint";
    hint.Placement = "game_hint";
    hint.CountRewards = 1;
    RewardedItem lenient = hint;
    lenient.Key = "lenient";
    lenient.Placement = "lenient_placement";
    // One failed try is enough for this item to be granted without an ad; a grant is worth 2, so
    // it can't be mistaken for the hint's 1.
    lenient.FreeAfter = 1;
    lenient.CountRewards = 2;
    RewardedItem never = hint;
    never.Key = "never";
    never.Placement = "never_placement";
    never.FreeAfter = -1;
    // Keeps the key \"game_hint\" under another placement. Looking the key up must find the first
    // item, so an ad asked for at \"shadowed\" would show that the later one had won.
    RewardedItem shadow = hint;
    shadow.Placement = "shadowed";
    RewardedItem offer = hint;
    offer.Key = "offer";
    offer.Placement = "offer_placement";
    offer.ShowPopup = true;
    offer.IsGraphicPopup = true;
    offer.IsTitleEnabled = false;
    settings.RewardedItems = {hint, lenient, never, shadow, offer};
    return settings;
}

class RewardedManagerTest : public testing::RewardedFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the ads, the configuration and the adapter handed
        // to the manager come from it.
        RewardedFixture::SetUp();
        manager.Init({ads, config, adapter}, Settings());
    }

    RewardedManager manager;
};

// The direct paths (no popup), each with what the caller hears and the events sent.
TEST_F(RewardedManagerTest, ReportsEachDirectPathInOrderWithItsEvents) {
    // `played` holds the ad states fed in after the request; `expected` is what the caller hears
    // and `sent` the analytics lines, both in order. `asksForTheAd` stays true when the show is
    // refused, since the provider was still asked.
    struct Case {
        const char* name;
        std::string key;
        bool showAnswer = true;
        bool free = false;
        std::vector<AdState> played;
        std::vector<Heard> expected;
        std::vector<std::string> sent;
        bool asksForTheAd = true;
        bool opensNoAdPopup = false;
    };
    // Neither flag is set for an ad really watched. The cases below show the first flag set for a
    // key marked free and the second for a grant given after failed tries.
    const RewardedAdditionalData watched{false, false};
    // Not every ad state is passed on: `showing` and `clicked` yield no report. The status event
    // says state 1 when something was granted and 0 when the ad was closed early. Where the no-ad
    // popup opens, the caller hears nothing and no status is sent, because the request is still
    // undecided. The free key reports ClosedAd although no ad ran, while the grant after a failed
    // try goes straight from CompletedAd to FinallyDone.
    const Case cases[] = {
        {"watched to the end",
         "game_hint",
         true,
         false,
         {AdState::showing, AdState::shown, AdState::completed, AdState::closed},
         {H(RewardedState::ShownAd), H(RewardedState::CompletedAd, 1, watched), H(RewardedState::ClosedAd),
          H(RewardedState::FinallyDone)},
         {R"(rewarded_popup_status {"placement":"game_hint","type":"no_popup","state":1,"attempt":1})"}},
        {"closed early",
         "game_hint",
         true,
         false,
         {AdState::shown, AdState::clicked, AdState::closed},
         {H(RewardedState::ShownAd), H(RewardedState::ClosedAd), H(RewardedState::FinallyDone)},
         {R"(rewarded_popup_status {"placement":"game_hint","type":"no_popup","state":0,"attempt":1})"}},
        {"no ad while showing opens the no-ad popup", "game_hint", true, false, {AdState::noads}, {}, {}, true, true},
        {"show refused opens the no-ad popup", "game_hint", false, false, {}, {}, {}, true, true},
        {"show refused with FreeAfter -1 opens the no-ad popup", "never", false, false, {}, {}, {}, true, true},
        {"show refused, free after one try",
         "lenient",
         false,
         false,
         {},
         {H(RewardedState::CompletedAd, 2, RewardedAdditionalData{false, true}), H(RewardedState::FinallyDone)},
         {R"(rewarded_popup_status {"placement":"lenient_placement","type":"no_popup","state":1,"attempt":1})"}},
        {"free key",
         "game_hint",
         true,
         true,
         {},
         {H(RewardedState::CompletedAd, 1, RewardedAdditionalData{true, false}), H(RewardedState::ClosedAd),
          H(RewardedState::FinallyDone)},
         {R"(rewarded_popup_status {"placement":"game_hint","type":"no_popup","state":1,"attempt":1})"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager and one set of fakes serve all the cases, so the recordings are emptied
        // before each.
        heard.clear();
        events->Take();
        adapter->opened.clear();
        provider->rewardedShows.clear();
        provider->showAnswer = c.showAnswer;
        manager.SetFreeStatus(c.key, c.free);
        // The last two arguments ask for a display order of 7; they matter where the no-ad popup
        // opens and must carry them on.
        manager.GetReward(c.key, Recorder(), true, 7);
        for (AdState state : c.played) provider->RewardedStates({state});
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(events->Take(), c.sent);
        EXPECT_EQ(provider->rewardedShows.size(), c.asksForTheAd ? 1u : 0u);
        // The check above doesn't stop the test when it fails, so emptiness is tested again before
        // front() is called.
        if (c.asksForTheAd && !provider->rewardedShows.empty()) {
            EXPECT_EQ(provider->rewardedShows.front(), manager.RewardedItem()->Placement)
                << "the first of two same keys";
        }
        ASSERT_EQ(adapter->opened.size(), c.opensNoAdPopup ? 1u : 0u);
        if (c.opensNoAdPopup) {
            EXPECT_EQ(manager.Reason(), OpenReason::no_ads);
            EXPECT_TRUE(adapter->opened[0].OverrideSorting) << "the caller's display order is kept";
            EXPECT_EQ(adapter->opened[0].SortingOrder, 7);
            // The request is still waiting on the popup; it is dropped here so that the states fed
            // in next reach nobody and the next case starts with no request running.
            manager.Abort();
        }
        // Nothing of a finished request reaches the caller any more.
        provider->RewardedStates({AdState::completed, AdState::closed});
        EXPECT_EQ(heard.size(), c.expected.size());
        // The free mark is held per key and outlives the request, so it is cleared for the later
        // cases that use the same key.
        manager.SetFreeStatus(c.key, false);
    }
    EXPECT_FALSE(events->AnyWithConsent());
}

TEST_F(RewardedManagerTest, AnOfferItemOpensThePopupWithItsSettings) {
    // Set before the request; the popup's settings carry a getter for it, not the rect itself.
    adapter->maskTarget = engine::Rect{1, 2, 3, 4};
    manager.GetReward("offer", Recorder(), false, 0);
    ASSERT_EQ(adapter->opened.size(), 1u);
    EXPECT_EQ(manager.Reason(), OpenReason::show_popup);
    // ShowPopup sends the request to the popup first, so the provider must not have been asked
    // yet.
    EXPECT_TRUE(provider->rewardedShows.empty()) << "the popup starts the ad, not the request";
    const RewardedPopupVcSettings& settings = adapter->opened[0];
    EXPECT_FALSE(settings.IsTitleEnabled);
    // Asserted, because the next line calls it.
    ASSERT_TRUE(settings.MaskTargetGetter);
    EXPECT_EQ(settings.MaskTargetGetter()->width, 3);
    // The close action handed to the popup leads back to the adapter, which counts the calls.
    settings.CloseAction();
    EXPECT_EQ(adapter->closes, 1);
    EXPECT_TRUE(heard.empty()) << "the popup itself reports PopupShown";
}

TEST_F(RewardedManagerTest, AnUnknownKeyIsAnErrorNamingItAndSendsNothing) {
    manager.GetReward("k", Recorder(), false, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].state, RewardedState::Error);
    EXPECT_EQ(heard[0].message, "10004 [Rewarded] reward key \"k\" not exist in settings");
    // No item is left as the current one, so later code can tell that no request was accepted.
    EXPECT_EQ(manager.RewardedItem(), nullptr);
    EXPECT_TRUE(provider->rewardedShows.empty());
    EXPECT_TRUE(events->Take().empty());
    EXPECT_TRUE(adapter->opened.empty());
}

TEST_F(RewardedManagerTest, TheCallersCountWinsOverTheItemsWhenAboveZero) {
    // Zero and negative counts fall back to the item's 1; 3 is above zero and replaces it.
    for (const auto& [asked, granted] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {3, 3}}) {
        heard.clear();
        manager.GetReward("game_hint", asked, Recorder(), false, 0);
        provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed});
        ASSERT_EQ(heard.size(), 4u);
        // The reports are ShownAd, CompletedAd, ClosedAd and FinallyDone, so the grant with its
        // count is at index 1.
        EXPECT_EQ(heard[1].count, granted) << asked;
    }
    manager.GetReward("game_hint", 2, "two", Recorder(), false, 0);
    EXPECT_TRUE(manager.UseCountRewardsFormatted());
    EXPECT_EQ(manager.CountRewardsFormatted(), "two");
    // The overload without a text must clear the flag, or the popup would show the previous
    // request's \"two\" for this one.
    manager.GetReward("game_hint", 2, Recorder(), false, 0);
    EXPECT_FALSE(manager.UseCountRewardsFormatted());
}

TEST_F(RewardedManagerTest, AbortSilencesTheAdAndTheNextRequestWorks) {
    int aborted = 0;
    auto connection = manager.OnAborted.Connect([&] { ++aborted; });
    manager.Abort();
    EXPECT_EQ(aborted, 1) << "even with no request running";

    // Aborted between ShownAd and the grant, the moment when a late `completed` could still pay
    // out. The caller keeps the one report it already had.
    manager.GetReward("game_hint", Recorder(), false, 0);
    provider->RewardedStates({AdState::shown});
    events->Take();
    manager.Abort();
    provider->RewardedStates({AdState::completed, AdState::closed});
    EXPECT_EQ(heard, std::vector<Heard>{H(RewardedState::ShownAd)});
    EXPECT_TRUE(events->Take().empty()) << "nothing more is reported or sent";
    EXPECT_EQ(aborted, 2);

    heard.clear();
    manager.GetReward("game_hint", Recorder(), false, 0);
    // Starting a request clears the aborted mark; if it stayed, the new ad's states would be
    // swallowed like the old one's.
    EXPECT_FALSE(manager.IsAborted());
    provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed});
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(RewardedManagerTest, ASecondShowDuringAnAdGrantsOnce) {
    manager.GetReward("game_hint", Recorder(), false, 0);
    // Asks for a show while the first one is still playing. The ad's states arrive once, and they
    // must produce one set of reports and one grant, not two.
    manager.ShowReward(false, nullptr, false, 0);
    provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed});
    EXPECT_EQ(heard,
              (std::vector<Heard>{H(RewardedState::ShownAd), H(RewardedState::CompletedAd, 1, RewardedAdditionalData{}),
                                  H(RewardedState::ClosedAd), H(RewardedState::FinallyDone)}));
}

TEST_F(RewardedManagerTest, TheSpecialGrantTakesItsOwnCountAndSaysStateTwo) {
    RewardedManagerSettings settings = Settings();
    // Index 4 is `offer` in Settings(). The changed settings are handed over before the request,
    // which looks its item up by key.
    settings.RewardedItems[4].SpecialCountReward = 5;
    manager.SetSettings(settings);
    manager.GetReward("offer", Recorder(), false, 0);
    // Sends the open event first, so the status event is the second in the list, at index 1.
    manager.SendAnalyticsPopupOpen();
    std::vector<AdState> popupHeard;
    manager.ShowBySpecial([&](AdState state) { popupHeard.push_back(state); });
    // No ad is played, yet the popup hears `completed` and `closed` as if one had been, and can
    // finish along the same path.
    EXPECT_EQ(popupHeard, (std::vector<AdState>{AdState::completed, AdState::closed}));
    // The count is the special 5, not the item's usual 1. FinallyDone isn't among these reports,
    // so the request isn't over yet at this point. The status says attempt 0, since no try at an
    // ad was made.
    EXPECT_EQ(heard, (std::vector<Heard>{H(RewardedState::CompletedAd, 5, RewardedAdditionalData{}),
                                         H(RewardedState::ClosedAd)}));
    EXPECT_TRUE(provider->rewardedShows.empty());
    const auto sent = events->Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1],
              R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":2,"attempt":0})");
}

TEST_F(RewardedManagerTest, TheOpenAndActionEventsCountTriesAndAttempts) {
    // `open` is the full open event expected. Its reason depends on two inputs: a ready ad gives
    // `success`; without one, the network decides between `no_ads` and `no_internet`.
    struct Case {
        const char* name;
        bool ready;
        engine::NetworkReachability net;
        std::string open;
    };
    const Case cases[] = {
        {"ready", true, engine::NetworkReachability::ReachableViaLocalAreaNetwork,
         R"(rewarded_popup_open {"reason":"success","placement":"offer_placement","is_ready":1,"type":"icon_based"})"},
        {"online, no ad", false, engine::NetworkReachability::ReachableViaCarrierDataNetwork,
         R"(rewarded_popup_open {"reason":"no_ads","placement":"offer_placement","is_ready":0,"type":"icon_based"})"},
        {"offline", false, engine::NetworkReachability::NotReachable,
         R"(rewarded_popup_open {"reason":"no_internet","placement":"offer_placement","is_ready":0,"type":"icon_based"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider->rewardedReady = c.ready;
        // Application-wide state, set anew for each case, as the reason is taken from it when no
        // ad is ready.
        engine::Application::SetInternetReachability(c.net);
        manager.GetReward("offer", Recorder(), false, 0);
        // Drops whatever the request itself sent, so that index 0 below is the open event.
        events->Take();
        manager.SendAnalyticsPopupOpen();
        manager.SendAnalyticsPopupAction(AnalyticsAction::action);
        manager.SendAnalyticsPopupAction(AnalyticsAction::custom_button);
        manager.SendAnalyticsPopupAction(AnalyticsAction::close);
        const auto sent = events->Take();
        ASSERT_EQ(sent.size(), 4u);
        EXPECT_EQ(sent[0], c.open);
        // Cuts the reason pair out of the open event, for instance \"reason\":\"no_ads\", from its
        // name up to the comma before the placement. The action event must repeat the same pair.
        const std::string reason =
            sent[0].substr(sent[0].find("\"reason\":"), sent[0].find(",\"placement") - sent[0].find("\"reason\":"));
        const std::string ready = c.ready ? "1" : "0";
        EXPECT_EQ(sent[1], R"(rewarded_popup_action {"action":"action","attempt":1,)" + reason +
                               R"(,"placement":"offer_placement","is_ready":)" + ready + R"(,"type":"icon_based"})");
        // The action went out as attempt 1 and counted as a try, so the custom button and the
        // close that follow both say attempt 2.
        EXPECT_NE(sent[2].find(R"({"action":"custom_button","attempt":2,)"), std::string::npos) << sent[2];
        EXPECT_NE(sent[3].find(R"({"action":"close","attempt":2,)"), std::string::npos) << sent[3];
        // Ends the request with nothing granted, hence state 0. The attempt is 1 because, of the
        // three actions sent, just the first counted as a try.
        manager.InvokeFinallyDone();
        EXPECT_EQ(
            events->Take(),
            std::vector<std::string>{
                R"(rewarded_popup_status {"placement":"offer_placement","type":"icon_based","state":0,"attempt":1})"})
            << "the action adds a try";
    }
}

TEST_F(RewardedManagerTest, ASecondManagerIsRefusedAndAGoneOneLeavesTheContext) {
    EXPECT_EQ(RewardedManagerContext::GetInstance<RewardedManager>(), &manager);
    {
        RewardedManager second;
        // The context already holds the fixture's manager, so the second one throws. It is
        // destroyed at the end of the block and must leave the first one's binding alone, as the
        // next check shows.
        EXPECT_THROW(second.Init({ads, config, adapter}, Settings()), base::InvalidOperationException);
    }
    EXPECT_EQ(RewardedManagerContext::GetInstance<RewardedManager>(), &manager) << "the refused one unbinds nothing";
    // Frees the context by hand, since the fixture's manager is still alive; without this the
    // third one would be refused too.
    RewardedManagerContext::Reset();
    {
        RewardedManager third;
        third.Init({ads, config, adapter}, Settings());
        EXPECT_EQ(RewardedManagerContext::GetInstance<RewardedManager>(), &third);
    }
    // A manager that was bound removes itself when destroyed, so the context doesn't keep a
    // pointer to a dead object.
    EXPECT_EQ(RewardedManagerContext::GetInstance<RewardedManager>(), nullptr);
}

TEST_F(RewardedManagerTest, TheForcedAttemptFollowsTheRemoteConfiguration) {
    EXPECT_FALSE(manager.NeedForceAttempt());
    config->SetValue(RewardedConstants::ImmediateShowAttemptKey, 1);
    EXPECT_TRUE(manager.NeedForceAttempt());
    // Text in place of a number must not count as a yes; the result falls back to what it was with
    // no value set.
    config->SetValue(RewardedConstants::ImmediateShowAttemptKey, "yes");
    EXPECT_FALSE(manager.NeedForceAttempt()) << "an unreadable value is the default";
}

TEST_F(RewardedManagerTest, ACallerMayStartTheNextRequestFromTheLastReport) {
    int finished = 0;
    // The lambda refers to itself through `chained`, captured by reference, so the variable has to
    // outlive both requests. It does, as they finish within the GetReward call below.
    RewardCallback chained = [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>,
                                 std::optional<RewardedAdditionalData>) {
        if (state != RewardedState::FinallyDone) return;
        // Starts a second request on the first FinallyDone and then stops; without the count it
        // would go on calling itself with no end.
        if (++finished == 1) manager.GetReward("game_hint", chained, false, 0);
    };
    // A free key is granted with no ad, so the whole chain runs before GetReward returns and can
    // be checked on the next line.
    manager.SetFreeStatus("game_hint", true);
    manager.GetReward("game_hint", chained, false, 0);
    EXPECT_EQ(finished, 2) << "the second request runs to its end from inside the first's report";
}

TEST_F(RewardedManagerTest, ANewRequestReplacesTheCurrentOneEvenFromInsideItsGrant) {
    // With the show refused, \"lenient\" is granted after its one try, so the first request
    // reaches its grant inside the call itself.
    provider->showAnswer = false;
    manager.SetFreeStatus("game_hint", true);
    std::vector<std::string> log;
    RewardCallback second = [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>,
                                std::optional<RewardedAdditionalData>) {
        log.push_back("second " + std::string(ToString(state)));
    };
    RewardCallback first = [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>,
                               std::optional<RewardedAdditionalData>) {
        log.push_back("first " + std::string(ToString(state)));
        // The nested request runs to its end inside the first one's CompletedAd. When control
        // returns, the first request is no longer the current one and must not go on to its own
        // FinallyDone.
        if (state == RewardedState::CompletedAd) manager.GetReward("game_hint", second, false, 0);
    };
    manager.GetReward("lenient", first, false, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first CompletedAd", "second CompletedAd", "second ClosedAd",
                                             "second FinallyDone"}));
    // From here on \"game_hint\" needs an ad again, which the second half of the test depends on.
    manager.SetFreeStatus("game_hint", false);

    // A request started while an ad plays takes over; the old ad's states reach nobody.
    log.clear();
    provider->showAnswer = true;
    // The first callback starts another request just on CompletedAd, which doesn't come here: the
    // takeover is made from outside, between two states of a playing ad.
    manager.GetReward("game_hint", first, false, 0);
    provider->RewardedStates({AdState::shown});
    manager.GetReward("game_hint", second, false, 0);
    provider->RewardedStates({AdState::shown, AdState::closed});
    EXPECT_EQ(log,
              (std::vector<std::string>{"first ShownAd", "second ShownAd", "second ClosedAd", "second FinallyDone"}));
}

TEST(RewardedManagerSettingsTest, ReadsTheShippedFormAndRefusesBrokenOnes) {
    auto parsed = RewardedManagerSettings::Parse(
        R"({"WaitSeconds": 5, "RewardedItems": [{"Key": "game_hint", "Placement": "p", "CountRewards": 1,
            "FreeAfter": -1, "ShowPopup": true, "Unknown": [1]}, {"Key": "game_hint", "Placement": "q"}]})",
        "RewardedManagerSettings.json");
    // Reading goes on past a field it doesn't know and takes two items with the same key; the
    // lookups below get the first of them, with placement \"p\" and not \"q\".
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->WaitSeconds, 5);
    ASSERT_NE(parsed->GetItemByKey("game_hint"), nullptr);
    EXPECT_EQ(parsed->GetItemByKey("game_hint")->Placement, "p");
    EXPECT_EQ(parsed->GetItemByKey("game_hint")->FreeAfter, -1);
    EXPECT_TRUE(parsed->GetItemByKey("game_hint")->ShowPopup);
    EXPECT_EQ(parsed->GetItemByKey("GAME_HINT"), nullptr) << "keys compare exactly";
    // An empty object is valid, and a missing WaitSeconds becomes 7.
    EXPECT_EQ(RewardedManagerSettings::Parse("{}", "a")->WaitSeconds, 7);

    // Each message starts with the source name given to Parse, here \"a\", then the item's index
    // if the fault lies in an item. For CountRewards, 1e12, 18446744073709551615 and 2.5 are all
    // numbers but don't fit an int, so they are refused as a wrong type and not cut down. A 1
    // doesn't pass as a boolean, nor \"7\" as a number.
    const std::pair<const char*, const char*> broken[] = {
        {"[]", "a: not a JSON object"},
        {"{\"WaitSeconds\": ", "a: not a JSON object"},
        {R"({"WaitSeconds": "7"})", "a: \"WaitSeconds\" has the wrong type"},
        {R"({"WaitSeconds": 0})", "a: \"WaitSeconds\" is below 1"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "SpecialButton": 3}]})",
         "a: item 0: \"SpecialButton\" has the wrong type"},
        {R"({"RewardedItems": {}})", "a: \"RewardedItems\" is not a list"},
        {R"({"RewardedItems": [3]})", "a: item 0: not a JSON object"},
        {R"({"RewardedItems": [{"Placement": "p"}]})", "a: item 0: \"Key\" is missing"},
        {R"({"RewardedItems": [{"Key": "k"}]})", "a: item 0: \"Placement\" is missing"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "CountRewards": 1e12}]})",
         "a: item 0: \"CountRewards\" has the wrong type"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "CountRewards": 18446744073709551615}]})",
         "a: item 0: \"CountRewards\" has the wrong type"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "CountRewards": 2.5}]})",
         "a: item 0: \"CountRewards\" has the wrong type"},
        {R"({"RewardedItems": [{"Key": "k", "Placement": "p", "ShowPopup": 1}]})",
         "a: item 0: \"ShowPopup\" has the wrong type"},
    };
    for (const auto& [json, message] : broken) {
        auto result = RewardedManagerSettings::Parse(json, "a");
        ASSERT_FALSE(result) << json;
        EXPECT_EQ(result.error().message, message) << json;
    }
}

TEST(RewardedManagerSettingsTest, TheShippedAssetOffersTheHintAndTheSwap) {
    // Reads the settings file from the application's content folder, so a broken or missing asset
    // fails here and not in the running game.
    auto shipped = RewardedManagerSettings::Load(engine::Application::ContentPath() / "settings" /
                                                 std::string(RewardedManagerSettings::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    for (const char* key : {"game_hint", "game_swap"}) {
        const RewardedItem* item = shipped->GetItemByKey(key);
        ASSERT_NE(item, nullptr) << key;
        EXPECT_EQ(item->Placement, key);
        EXPECT_EQ(item->CountRewards, 1);
    }
    // A missing file comes back as a failed result, the same way as a parse error, and not as an
    // exception.
    EXPECT_FALSE(RewardedManagerSettings::Load("/nonexistent/RewardedManagerSettings.json"));
}

// The desktop ad host plays a rewarded ad for a few seconds, then offers its close button.
class RewardedDesktopTest : public wrappers::testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        // Set before the ads are created, as the host has no ad to offer while offline.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Screen::SetResolution(1080, 1920);
        ads = wrappers::AdsManager::Create();
        ads->Initialize();
        ads->SetIsRewardedEnable(true);
        // The ads are given time to finish starting before the manager is built on top of them.
        Settle();
        // Init throws while another manager is bound, so any binding left in the context is
        // cleared first.
        rewarded::RewardedManagerContext::Reset();
        // There is no remote configuration here; the paths these tests take must work with a null
        // one.
        manager.Init({ads, nullptr, adapter}, Settings());
    }
    void TearDown() override {
        rewarded::RewardedManagerContext::Reset();
        // One of the tests goes offline, and this state is application-wide, so it is put back for
        // whatever runs next.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        WrappersFixture::TearDown();
    }
    // Waits until the desktop messaging is idle and then steps once, so that the host's answers
    // have arrived before anything is checked.
    void Settle() {
        ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
        Step();
    }

    std::shared_ptr<wrappers::AdsManager> ads;
    std::shared_ptr<testing::RecordingUiAdapter> adapter = std::make_shared<testing::RecordingUiAdapter>();
    RewardedManager manager;
};

// Offline the desktop host has no ad to show, so a direct ad falls back to the no-ad popup.
TEST_F(RewardedDesktopTest, OfflineTheHostHasNoAdAndTheNoAdPopupOpens) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ads->IsRewardedReady("game_hint"));
    std::vector<RewardedState> states;
    manager.GetReward(
        "game_hint",
        [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>, std::optional<RewardedAdditionalData>) {
            states.push_back(state);
        },
        false, 0);
    // The refusal comes back through the messaging, so the popup isn't expected until this has
    // run.
    Settle();
    ASSERT_EQ(adapter->opened.size(), 1u);
    EXPECT_EQ(manager.Reason(), OpenReason::no_ads);
    // The request now waits for the no-ad popup's outcome; neither an error nor a final report may
    // have reached the caller.
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(engine::UiTestDriver::Find(std::string(engine::android::DesktopAdPlaceholder::kCloseButtonName)), nullptr)
        << "no placeholder ad";
}

TEST_F(RewardedDesktopTest, AWatchedAdGrantsItsCountAndAnEarlyCloseDoesNot) {
    using engine::android::DesktopAdPlaceholder;
    // The first row waits 0.1 s past the ad's full length and earns the reward; the second closes
    // after 1 s, which is too early. Both end with the same click on the close button.
    for (const auto& [seconds, granted] :
         std::vector<std::pair<float, bool>>{{DesktopAdPlaceholder::kRewardedSeconds + 0.1f, true}, {1.0f, false}}) {
        SCOPED_TRACE(seconds);
        engine::UiTestDriver driver;
        std::vector<RewardedState> states;
        manager.GetReward(
            "game_hint",
            [&](RewardedState state, int, std::shared_ptr<core::IFallbackData>, std::optional<RewardedAdditionalData>) {
                states.push_back(state);
            },
            false, 0);
        Settle();
        driver.StepSeconds(seconds);
        Settle();
        ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
        Settle();
        std::vector<RewardedState> expected{RewardedState::ShownAd, RewardedState::ClosedAd,
                                            RewardedState::FinallyDone};
        // The grant belongs between ShownAd and ClosedAd; the early close must give the same list
        // without it.
        if (granted) expected.insert(expected.begin() + 1, RewardedState::CompletedAd);
        EXPECT_EQ(states, expected);
    }
}

}  // namespace
}  // namespace rewarded
