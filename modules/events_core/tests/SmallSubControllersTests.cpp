// The framework's small sub-controllers: rewards through the game, the player's segment, session
// states handed to every event type, and awards without a manager.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "modules/events_core/Core/_SubControllers/Awards/SubControllerAwards.hpp"
#include "modules/events_core/Core/_SubControllers/Client/SubControllerClient.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/Core/_SubControllers/SessionProcessor/SubControllerSessionProcessor.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"

namespace events_core {
namespace {

// Plays the game's side of rewards. One entry in claims stands for one call, so both the number of
// calls and the size of each list can be checked. Only Hints can be shown.
class RecordingRewards final : public IEventsAdapterRewards {
public:
    std::vector<std::vector<EventsReward>> claims;
    bool CanShowReward(EventsRewardType type) override { return type == EventsRewardType::Hints; }
    void ClaimRewards(const std::vector<EventsReward>& rewards) override { claims.push_back(rewards); }
};

// Fixed answers that differ from the default of 0. The parameter is the type plus one, so 109 for
// type 108 also proves that the argument was passed on.
class SegmentLevels final : public IEventsAdapterLevels {
public:
    std::uint32_t CompletedLevelsCount() const override { return 0; }
    int GetSegment() override { return 3; }
    int GetSegmentationParameter(std::uint32_t type) override { return static_cast<int>(type) + 1; }
    void RequestLevelStart(const EventPlayRequest&) override {}
};

// A type that counts the session states it heard, from whichever thread.
class SessionType final : public IEventTypeController {
public:
    explicit SessionType(bool enabled) : enabled_(enabled) {}
    // Atomic because one of the two states is raised from a second thread.
    std::atomic<int> stopped{0};
    std::atomic<int> started{0};

    std::optional<std::string> EventTypeName() const override { return "session"; }
    std::uint32_t EventTypeId() const override { return 120; }
    std::optional<std::string> Version() const override { return "1"; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void Initialize(const EventInitializationData&, bool& needClearConfig) override { needClearConfig = false; }
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return std::nullopt; }
    void OnSessionStateChanged(wrappers::ZellSessionState state) override {
        // Counts only these two states; others go by unrecorded.
        if (state == wrappers::ZellSessionState::stopped) ++stopped;
        if (state == wrappers::ZellSessionState::started) ++started;
    }

private:
    bool enabled_;
};

TEST(SmallSubControllers, RewardsGoToTheGameAsListsAndNothingIsShownOrGivenWithoutIt) {
    SubControllerRewards rewards;
    // Hints is the one type the game below agrees to show, so the false here is due to the missing
    // adapter alone.
    EXPECT_FALSE(rewards.CanShowReward(EventsRewardType::Hints));
    rewards.ClaimReward(EventsReward{EventsRewardType::Hints, 1, std::nullopt});  // no adapter: nothing, no crash

    auto game = std::make_shared<RecordingRewards>();
    rewards.Initialize(game);
    EXPECT_TRUE(rewards.CanShowReward(EventsRewardType::Hints));
    EXPECT_FALSE(rewards.CanShowReward(EventsRewardType::Coins));
    rewards.ClaimReward(EventsReward{EventsRewardType::Hints, 4, std::nullopt});
    rewards.ClaimReward(std::vector<EventsReward>{{EventsRewardType::Hints, 1, std::nullopt},
                                                  {EventsRewardType::Coins, 2, std::nullopt}});
    // Two, not three: the reward claimed before Initialize is dropped and not delivered later.
    ASSERT_EQ(game->claims.size(), 2u);
    ASSERT_EQ(game->claims[0].size(), 1u) << "one reward reaches the game as a list of one";
    EXPECT_EQ(game->claims[0][0].Amount, 4u);
    EXPECT_EQ(game->claims[1].size(), 2u);
}

TEST(SmallSubControllers, TheSegmentIsTheGamesAnswerAndZeroBeforeIt) {
    SubControllerClient client;
    // Zero stands for "no game yet" and is no error, so a caller cannot tell it from a real
    // segment 0.
    EXPECT_EQ(client.GetSegment(), 0);
    EXPECT_EQ(client.GetSegmentationParameter(108), 0);
    client.Initialize(std::make_shared<SegmentLevels>());
    EXPECT_EQ(client.GetSegment(), 3);
    EXPECT_EQ(client.GetSegmentationParameter(108), 109);
}

TEST(SmallSubControllers, EverySessionStateReachesEveryTypeEnabledOrNotOnItsOwnThread) {
    // The objects captured by the lambda below are declared before the processor and so are
    // destroyed after it.
    auto app = std::make_shared<livetest::LiveAppController>();
    auto enabled = std::make_shared<SessionType>(true);
    auto disabled = std::make_shared<SessionType>(false);
    SubControllerSessionProcessor processor;
    // The processor gets a function and not a list, and has to cope with a null entry in what it
    // returns.
    processor.Initialize(app, [&] {
        return std::vector<std::shared_ptr<IEventTypeController>>{enabled, nullptr, disabled};
    });
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    // Raises the second state from another thread, in the way a native callback might arrive.
    std::thread native([&] { app->SessionStateChanged.Raise(wrappers::ZellSessionState::stopped); });
    // Joined before the counters are read. No engine frame runs in between, so a processor that
    // put the state off until the next frame would fail here.
    native.join();
    for (const auto& type : {enabled, disabled}) {
        EXPECT_EQ(type->started.load(), 1);
        // Exactly one: the state is neither lost nor delivered twice, and a disabled type hears it
        // as well.
        EXPECT_EQ(type->stopped.load(), 1) << (type->IsEnabled() ? "enabled" : "disabled");
    }
}

TEST(SmallSubControllers, AwardsWithoutTheManagerDoNothingAndEveryPictureRequestFails) {
    SubControllerAwards awards;
    awards.CacheAward(3);
    // Calls both overloads, one with ids and one with an unset list of config awards. The
    // spelled-out optional types choose between them.
    awards.CacheAwards(std::optional<std::vector<std::uint32_t>>{{1, 2}});
    awards.CacheAwards(std::optional<std::vector<MasterConfigEventAward>>{});
    awards.ClaimAward(3, true);
    // Counts the answers, because a request that fails still owes its caller one call, and just
    // one.
    int answers = 0;
    // The lambda refers to a local and the count is read right after the call, so the failure has
    // to be reported before GetAwardSprite returns.
    awards.GetAwardSprite(3, [&](bool ok, std::shared_ptr<engine::Sprite> sprite) {
        ++answers;
        EXPECT_FALSE(ok);
        EXPECT_EQ(sprite, nullptr);
    });
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace events_core
