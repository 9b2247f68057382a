/*
 * Plays both sides of the game's rewarded-ad facade: the caller that asks for a reward and the ad
 * provider that sends states such as shown, completed and closed. A request answers in two steps,
 * first an ad callback with a count, then a completion record that ends it. The fixture stores
 * both kinds of answer in vectors, so a missing or repeated call shows up as a wrong size. The
 * tests take the watched, abandoned, refused and aborted paths, then run the match command over
 * the same facade. The last one uses the desktop ad placeholder, where messages must be pumped
 * between steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Match/MatchCommands.hpp"
#include "game/ModulesImplementation/Rewarded/RewardedFacade.hpp"
#include "game/tests/MatchTestDoubles.hpp"
#include "modules/rewarded/Testing/ScriptedAdsProvider.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace {

using wrappers::AdState;

// The key doubles as the placement, so the shows logged by the provider can be compared directly
// with the key that was requested. "game_coins" must stay out of this list, because a test uses it
// as the unknown key.
rewarded::RewardedManagerSettings Settings() {
    rewarded::RewardedManagerSettings settings;
    for (const char* key : {"game_hint", "game_swap"}) {
        rewarded::RewardedItem item;
        item.Key = key;
        item.Placement = key;
        item.CountRewards = 1;
        settings.RewardedItems.push_back(item);
    }
    return settings;
}

// The facade over the wrappers' ads manager, whose native side the test plays.
class RewardedFacadeTest : public wrappers::testing::WrappersFixture {
protected:
    // The provider reports ready after the manager is initialized and before the facade is built
    // on it, so a test body starts with an ad that can be shown at once.
    void SetUp() override {
        WrappersFixture::SetUp();
        ads = wrappers::AdsManager::Create(provider);
        ads->Initialize();
        provider->Ready();
        facade = std::make_shared<game::RewardedFacade>(Settings(), ads, std::make_shared<game::SoundManager>(),
                                                        std::make_shared<wrappers::testing::FakeConfigController>());
        facade->Initialize();
    }

    // Starts a request that records what it hears.
    bool Request(const std::string& key) {
        // True means the request was accepted, not that it was rewarded. The callbacks append to
        // the fixture's vectors, so a test that makes several requests sees their answers pile up
        // unless it clears them.
        return facade->GetReward(
            key,
            [this](int count, std::optional<rewarded::RewardedAdditionalData> data) {
                adCompleted.push_back(count);
                lastData = data;
            },
            [this](game::RewardRequestCompletionData data) { completed.push_back(std::move(data)); });
    }
    // Order matters: completed triggers the ad callback and closed ends the request, so a caller
    // hears both answers within this one call.
    void WatchToTheEnd() { provider->RewardedStates({AdState::shown, AdState::completed, AdState::closed}); }

    // Created with the fixture, so it exists when SetUp hands it to the manager. The tests keep
    // this pointer to feed states in afterwards.
    std::shared_ptr<rewarded::testing::ScriptedAdsProvider> provider =
        std::make_shared<rewarded::testing::ScriptedAdsProvider>();
    std::shared_ptr<wrappers::AdsManager> ads;
    std::shared_ptr<game::RewardedFacade> facade;
    // One entry for each ad reported as watched, holding its reward count.
    std::vector<int> adCompleted;
    std::optional<rewarded::RewardedAdditionalData> lastData;
    // One entry for each request that has ended, whatever the outcome.
    std::vector<game::RewardRequestCompletionData> completed;
};

// The playback is split after completed to pin down the timing: the reward is reported while the
// ad is still up, and the record arrives when it closes.
TEST_F(RewardedFacadeTest, AWatchedAdIsReportedThenTheRequestEndsWithTheWholeRecord) {
    ASSERT_TRUE(facade->IsInitialized());
    ASSERT_TRUE(Request("game_hint"));
    EXPECT_TRUE(facade->IsProcessingRequest());
    EXPECT_EQ(provider->rewardedShows, std::vector<std::string>{"game_hint"});
    provider->RewardedStates({AdState::shown, AdState::completed});
    EXPECT_EQ(adCompleted, std::vector<int>{1});
    EXPECT_TRUE(completed.empty()) << "the ad is still on screen";
    provider->RewardedStates({AdState::closed});
    // An assertion that stops the test, since the lines below index the first record.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].AdCompleted);
    EXPECT_EQ(completed[0].FinishState, game::RewardedState::FinallyDone);
    EXPECT_EQ(completed[0].RewardsCount, 1);
    ASSERT_TRUE(completed[0].AdditionalData);
    // The outer parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    EXPECT_EQ(*completed[0].AdditionalData, (rewarded::RewardedAdditionalData{false, false}));
    EXPECT_EQ(completed[0].FallbackData, nullptr);
    EXPECT_FALSE(facade->IsProcessingRequest());
}

TEST_F(RewardedFacadeTest, RequestsThatEndWithoutAWatchedAdCarryNoReward) {
    // What the provider is told, what it plays and how the request should end. The end state and
    // the fallback flag tell an unknown key from an ad that was merely not watched.
    struct Case {
        const char* name;
        std::string key;
        bool ready;
        std::vector<AdState> played;
        game::RewardedState end;
        bool fallback;
    };
    for (const Case& c : {Case{"closed early",
                               "game_swap",
                               true,
                               {AdState::shown, AdState::closed},
                               game::RewardedState::FinallyDone,
                               false},
                          Case{"no ad", "game_swap", false, {}, game::RewardedState::FinallyDone, false},
                          Case{"unknown key", "game_coins", true, {}, game::RewardedState::Error, true}}) {
        SCOPED_TRACE(c.name);
        // The vector outlives a round, so without this the second case would find two records. The
        // list of watched ads needs no clearing, as it has to stay empty throughout.
        completed.clear();
        provider->rewardedReady = c.ready;
        // No ad to show: the offer popup would open, and without a window it ends the request.
        provider->showAnswer = c.ready;
        // Accepted in all three cases, even where nothing can be shown. With no ad or an unknown
        // key there are no states to play, so the record must already be there when this call
        // returns.
        ASSERT_TRUE(Request(c.key));
        for (AdState state : c.played) provider->RewardedStates({state});
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_FALSE(completed[0].AdCompleted);
        EXPECT_EQ(completed[0].FinishState, c.end);
        EXPECT_EQ(completed[0].RewardsCount, 0);
        EXPECT_FALSE(completed[0].AdditionalData);
        EXPECT_EQ(completed[0].FallbackData != nullptr, c.fallback);
        EXPECT_TRUE(adCompleted.empty());
        EXPECT_FALSE(facade->IsProcessingRequest()) << "the next request is accepted";
    }
}

TEST_F(RewardedFacadeTest, ARequestWhileOneRunsIsRefusedAndAnsweredOnceWithoutDisturbingTheFirst) {
    ASSERT_TRUE(Request("game_hint"));
    int refusedAds = 0;
    std::vector<game::RewardRequestCompletionData> refused;
    // Called directly with its own callbacks rather than through the helper, so that the answers
    // to the two callers cannot be mixed up.
    EXPECT_FALSE(facade->GetReward(
        "game_hint", [&](int, std::optional<rewarded::RewardedAdditionalData>) { ++refusedAds; },
        [&](game::RewardRequestCompletionData data) { refused.push_back(std::move(data)); }));
    // A refused caller gets false and also its completion callback, before the call returns. Code
    // that waits for the callback alone is therefore never left hanging.
    ASSERT_EQ(refused.size(), 1u) << "answered at once";
    EXPECT_FALSE(refused[0].AdCompleted);
    EXPECT_EQ(refused[0].FinishState, game::RewardedState::Error);
    EXPECT_EQ(refused[0].RewardsCount, 0);
    EXPECT_TRUE(facade->IsProcessingRequest()) << "the first request still runs";
    EXPECT_EQ(provider->rewardedShows.size(), 1u) << "no second ad";

    WatchToTheEnd();
    EXPECT_EQ(refusedAds, 0) << "the refused caller never hears of the first one's ad";
    EXPECT_EQ(refused.size(), 1u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].AdCompleted);
}

TEST_F(RewardedFacadeTest, AfterAbortTheOldRequestIsSilentAndANewOneIsAcceptedAtOnce) {
    ASSERT_TRUE(Request("game_hint"));
    provider->RewardedStates({AdState::shown});
    facade->Abort();
    EXPECT_FALSE(facade->IsProcessingRequest());
    // The ad outlives the abort, so its remaining states still arrive. The facade has to drop
    // them: neither the reward nor the completion may reach the old caller.
    provider->RewardedStates({AdState::completed, AdState::closed});
    EXPECT_TRUE(adCompleted.empty());
    EXPECT_TRUE(completed.empty());

    ASSERT_TRUE(Request("game_swap"));
    WatchToTheEnd();
    // Exactly one entry here and one record below show that the new request was paid once and
    // nothing from the aborted one leaked in.
    EXPECT_EQ(adCompleted, std::vector<int>{1});
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].AdCompleted);
}

TEST_F(RewardedFacadeTest, OnlyTheClickHasASoundAndOtherPlacementsAreIgnored) {
    // Both calls go through the manager's sound request, and the test passes when neither throws.
    EXPECT_NO_THROW(facade->Manager().InvokeSoundRequested(rewarded::SoundPlacement::click));
    EXPECT_NO_THROW(facade->Manager().InvokeSoundRequested(static_cast<rewarded::SoundPlacement>(3)));
}

TEST_F(RewardedFacadeTest, InitializationNamesAMissingAdsManager) {
    // SetUp has already created an ads manager, and a facade built without one looks in this
    // context. Clearing it first is what makes the lookup come up empty.
    wrappers::WrapperContext::Reset();
    auto orphan = std::make_shared<game::RewardedFacade>(Settings());
    try {
        orphan->Initialize();
        FAIL() << "initialized without ads";
    } catch (const base::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "RewardedFacade: no AdsManager");
    }
}

// The match's rewarded command over the real facade: it completes exactly once, whether its
// request runs or is refused, and gives Back back.
TEST_F(RewardedFacadeTest, TheRewardedCommandCompletesExactlyOnce) {
    // The watch flag is read only when the facade is not busy, because a refused command has no ad
    // of its own to play.
    struct Case {
        const char* name;
        bool busy;
        bool watch;
        std::vector<bool> expected;
    };
    for (const Case& c : {Case{"watched", false, true, {true}}, Case{"closed early", false, false, {false}},
                          Case{"refused while another runs", true, false, {false}}}) {
        SCOPED_TRACE(c.name);
        // Occupies the facade with another request, so the command below is refused.
        if (c.busy) { ASSERT_TRUE(Request("game_swap")); }
        auto windows = std::make_shared<gametest::FakeWindows>();
        int backs = 0;
        // Must be set before the command runs: the command takes this handler's place while its ad
        // is up and puts it back on completion. The counter tells which of the two is in force.
        windows->escape = [&] { ++backs; };
        std::vector<bool> results;
        auto command = game::ShowRewardedCommand::Create(facade, windows, "game_hint",
                                                         [&](bool watched) { results.push_back(watched); });
        command->Execute();
        // When refused, the command has completed inside Execute and Back is already restored, so
        // there is no running phase to check.
        if (!c.busy) {
            windows->escape();
            EXPECT_EQ(backs, 0) << "Back is off while the ad runs";
            if (c.watch) {
                WatchToTheEnd();
            } else {
                provider->RewardedStates({AdState::shown, AdState::closed});
            }
        }
        EXPECT_EQ(results, c.expected);
        EXPECT_TRUE(command->IsCompleted());
        windows->escape();
        EXPECT_EQ(backs, 1) << "Back is given back";
        // Finishes the request that was blocking the facade. The command must not hear of that ad,
        // so its results stay at the single false, and the facade ends up free.
        if (c.busy) WatchToTheEnd();
        EXPECT_EQ(results, c.expected) << "nothing more later";
        EXPECT_FALSE(facade->IsProcessingRequest());
    }
}

// The facade over the desktop ad host, as the game runs on the desktop: a swap (a direct ad) paid
// by an ad.
class RewardedFacadeDesktopTest : public wrappers::testing::WrappersFixture {};

TEST_F(RewardedFacadeDesktopTest, AnAdWatchedToItsEndPaysOnceItsCloseButtonIsPressed) {
    using engine::android::DesktopAdPlaceholder;
    // Connection and screen size are global engine state, set here before the ads manager is
    // created.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Screen::SetResolution(1080, 1920);
    auto ads = wrappers::AdsManager::Create();
    ads->Initialize();
    ads->SetIsRewardedEnable(true);
    // The ad host answers through messages, so here and below the test waits for the queue to go
    // idle and then steps once before looking at the result.
    ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
    Step();
    auto settings = rewarded::RewardedManagerSettings::Load(engine::Application::ContentPath() / "settings" /
                                                            std::string(rewarded::RewardedManagerSettings::AssetName));
    // Checked before the settings are moved out below, which needs a loaded value.
    ASSERT_TRUE(settings) << settings.error().message;
    // The null ads argument makes the facade look for a manager itself during initialization.
    auto facade =
        std::make_shared<game::RewardedFacade>(std::move(*settings), nullptr, std::make_shared<game::SoundManager>(),
                                               std::make_shared<wrappers::testing::FakeConfigController>());
    facade->Initialize();  // finds the ads in the wrappers' context

    int paid = 0;
    std::optional<game::RewardRequestCompletionData> done;
    ASSERT_TRUE(facade->GetReward(
        "game_swap", [&](int count, std::optional<rewarded::RewardedAdditionalData>) { paid += count; },
        [&](game::RewardRequestCompletionData data) { done = std::move(data); }));
    engine::UiTestDriver driver;
    ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
    Step();
    // Runs a tenth of a second past the ad's full length, so its end has been reached before the
    // close button is tried.
    driver.StepSeconds(DesktopAdPlaceholder::kRewardedSeconds + 0.1f);
    ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
    Step();
    EXPECT_FALSE(done) << "the ad is still on screen";
    ASSERT_TRUE(driver.Click(std::string(DesktopAdPlaceholder::kCloseButtonName)));
    ASSERT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
    Step();
    // The callback adds up counts, so an ad reported twice would give 2.
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->AdCompleted);
    EXPECT_EQ(done->FinishState, game::RewardedState::FinallyDone);
    EXPECT_FALSE(facade->IsProcessingRequest());
}

}  // namespace
