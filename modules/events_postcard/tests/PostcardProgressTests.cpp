// Level results moving a postcard event through its stages, and what each step earns.
#include <gtest/gtest.h>

#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Progress/PostcardEventProgressController.hpp"
#include "modules/events_postcard/tests/support/PostcardTestPackages.hpp"

namespace events_postcard {
namespace {

namespace tp = testpackages;

// Collects what is claimed, in order. Refusing to show anything but hints does not stop other
// rewards from being claimed: the coins in the first test arrive here as well.
class ProgressRewardsAdapter final : public events_core::IEventsAdapterRewards {
public:
    bool CanShowReward(events_core::EventsRewardType type) override {
        return type == events_core::EventsRewardType::Hints;
    }
    void ClaimRewards(const std::vector<events_core::EventsReward>& rewards) override {
        for (const auto& reward : rewards) claimed.push_back(reward);
    }
    std::vector<events_core::EventsReward> claimed;
};

// `data` plays the saved record. It belongs to the fixture and not to the controller, so calling
// Make again over it acts as the next start of the app.
class PostcardProgress : public ::testing::Test {
protected:
    void SetUp() override { rewards->Initialize(adapter); }

    // A controller over `data` with the balance applied.
    std::unique_ptr<PostcardEventProgressController> Make(const PostcardEventBalanceData& balance, bool force = false) {
        PostcardProgressContext context;
        // The context refers to fixture members by reference or by pointer, so a controller must
        // not outlive the fixture. Reading `data` through a function also means a later reset of
        // it is seen.
        context.EventData = [this]() -> PostcardEventData& { return data; };
        context.Save = [this] {
            ++saves;
            // Notes for each save whether the record held an unwatched step at that moment, which
            // shows the order of changes and saves and not just the final state. A record without
            // progress data counts as false.
            savedUnwatched.push_back(data.ProgressData && data.ProgressData->HasUnwatchedStep);
        };
        context.Meta = [this]() -> const PostcardEventMetaData& { return meta; };
        context.AnalyticsMeta = events_core::AnalyticsEventMeta("pc5", 5, "postcard", "1.2.0");
        context.Rewards = rewards;
        context.Awards = &awards;
        context.Avatars = &avatars;
        context.NowLocal = [] { return 1000u; };
        auto controller = std::make_unique<PostcardEventProgressController>(std::move(context));
        completes = 0;
        // Connected before the balance is applied, because applying one can finish a stage by
        // itself, and a completion raised there has to be counted too.
        connection = controller->Complete.Connect([this] { ++completes; });
        controller->ApplyBalance(balance, force);
        return controller;
    }
    static events_core::EventPlayRequest Request(const std::string& id, float progress = 1) {
        events_core::EventPlayRequest request;
        request.LevelId = id;
        request.Progress = progress;
        return request;
    }
    // Completes the levels of the open stage, in order, from `from`.
    static void CompleteStage(PostcardEventProgressController& p, std::uint32_t stage, std::uint32_t count,
                              std::uint32_t from = 0) {
        // Level ids are built from zero-based indices: stage 0, count 1, from 8 sends just
        // "s0_l8". Each level is reported with a time of 30, the value the stage finish events are
        // checked against.
        for (std::uint32_t l = from; l < from + count; ++l)
            p.LevelCompleted(Request("s" + std::to_string(stage) + "_l" + std::to_string(l)), 30);
    }
    // Values come back as JSON text, so a string keeps its quotes ("\"award:100\"") while a number
    // is bare ("30").
    std::vector<std::string> Sent(const char* name, const char* key) const {
        std::vector<std::string> values;
        for (const auto& sent : analytics.capture->Named(name)) values.push_back(sent.params.at(key).dump());
        return values;
    }

    events_core::livetest::LiveScopedAnalytics analytics;
    PostcardEventData data;
    PostcardEventMetaData meta;
    std::shared_ptr<ProgressRewardsAdapter> adapter = std::make_shared<ProgressRewardsAdapter>();
    std::shared_ptr<events_core::SubControllerRewards> rewards = std::make_shared<events_core::SubControllerRewards>();
    // Award ids 100 + value, for values 0 to 2.
    PostcardEventAwardsController awards{
        nullptr, std::vector<events_core::MasterConfigEventAward>{{100, 0}, {101, 1}, {102, 2}}};
    PostcardEventAvatarsController avatars{std::nullopt};
    int saves = 0;
    std::vector<bool> savedUnwatched;
    int completes = 0;
    base::ScopedConnection connection;
};

// Walks one event from its first level to completion. The steps build on each other, so a change
// to an early one shifts the counters and claims expected later.
TEST_F(PostcardProgress, StagesAdvanceAndEachStepClaimsWhatItEarned) {
    auto balance = tp::Balance({9, 16, 25});
    // As the assertions below bear out, the three numbers are reward type, level and amount: 3
    // hints, 50 coins and 2 more hints, all at level 10.
    balance.Rewards = std::vector<PostcardEventBalanceReward>{{1, 10, 3}, {2, 10, 50}, {1, 10, 2}};
    auto p = Make(balance);
    EXPECT_EQ(p->LevelsTotal, 50u);
    // The global zero-based index of each stage's last level: 9 - 1 = 8, 9 + 16 - 1 = 24, 50 - 1 =
    // 49.
    EXPECT_EQ(p->MedalsByLevels, (std::vector<std::uint32_t>{8, 24, 49}));
    EXPECT_EQ(data.ProgressData->LevelsTotalCached, 50u);

    CompleteStage(*p, 0, 8);
    EXPECT_EQ(p->CurrentStageCompletedCounter(), 8u);
    EXPECT_FALSE(p->IsUnwatchedAward);
    EXPECT_TRUE(Sent("lo_stage_finish", "stage").empty());
    EXPECT_TRUE(Sent("lo_reward_claim", "message").empty()) << "steps that earn nothing report nothing";

    // The ninth level closes the stage, so the index moves to 1 and the counter restarts at 0.
    // Stage 0 earns the award with value 0, which is id 100.
    CompleteStage(*p, 0, 1, 8);
    EXPECT_EQ(Sent("lo_stage_finish", "stage"), std::vector<std::string>{"0"}) << "counted from 0";
    // The time of the level that closed the stage, not the sum of the nine, which would be 270.
    EXPECT_EQ(Sent("lo_stage_finish", "time_1s"), std::vector<std::string>{"30"});
    EXPECT_EQ(p->CurrentStageIndex(), 1u);
    EXPECT_EQ(p->CurrentStageCompletedCounter(), 0u);
    EXPECT_TRUE(p->IsUnwatchedStageChange);
    EXPECT_TRUE(p->IsUnwatchedAward);
    EXPECT_EQ(p->UnwatchedAward, 100u);
    EXPECT_EQ(Sent("lo_reward_claim", "message"), std::vector<std::string>{"\"award:100\""});
    // An award is reported and marked unwatched but does not pass through the rewards adapter.
    EXPECT_TRUE(adapter->claimed.empty());

    // The rewards at level 10: the first level of the second stage, and no other.
    p->LevelCompleted(Request("s1_l0"), 12);
    // Nine levels of stage 0 plus this one make ten. The adapter receives the three balance
    // entries one by one, while the analytics message merges them by type: 3 + 2 = 5 hints.
    ASSERT_EQ(adapter->claimed.size(), 3u);
    EXPECT_EQ(adapter->claimed[0].RewardType, events_core::EventsRewardType::Hints);
    EXPECT_EQ(adapter->claimed[1].Amount, 50u);
    EXPECT_TRUE(p->IsUnwatchedReward);
    // The unwatched flags describe the latest step, so the stage change from the previous level is
    // gone although nothing marked it as watched.
    EXPECT_FALSE(p->IsUnwatchedStageChange);
    EXPECT_EQ(Sent("lo_reward_claim", "message").back(), "\"Hints:5,Coins:50\"") << "one entry per type";

    // Completing a complete level again changes no counter and claims nothing.
    const auto claims = Sent("lo_reward_claim", "message").size();
    p->LevelCompleted(Request("s1_l0"), 12);
    EXPECT_EQ(p->CurrentLevelIndexGlobal(), 10u);
    EXPECT_EQ(p->CurrentStageCompletedCounter(), 1u);
    EXPECT_EQ(adapter->claimed.size(), 3u);
    EXPECT_EQ(Sent("lo_reward_claim", "message").size(), claims);

    CompleteStage(*p, 1, 15, 1);
    EXPECT_EQ(p->CurrentStageIndex(), 2u);
    EXPECT_EQ(p->UnwatchedAward, 101u);

    // The last level of the last stage: the stage's award, Complete, the open stage stays.
    CompleteStage(*p, 2, 24);
    // Emptied so that what follows covers just the saves made by the finishing level.
    savedUnwatched.clear();
    CompleteStage(*p, 2, 1, 24);
    EXPECT_TRUE(p->IsComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(p->CurrentStageIndex(), 2u);
    EXPECT_EQ(p->UnwatchedAward, 102u);
    EXPECT_EQ(Sent("lo_reward_claim", "message").back(), "\"award:102\"");
    EXPECT_EQ(Sent("lo_stage_finish", "stage").back(), "2");
    ASSERT_FALSE(savedUnwatched.empty());
    EXPECT_TRUE(savedUnwatched.back()) << "the finishing save already holds the unwatched step";
    // Nothing more after completion.
    p->LevelCompleted(Request("s2_l0"), 1);
    EXPECT_EQ(completes, 1);
}

// Plays two starts over one record: the first controller completes some levels, and the second
// applies a balance that may differ.
TEST_F(PostcardProgress, ApplyingBalancesRelinksRecountsAndRestoresTheUnwatchedStep) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> first;
        std::uint32_t completeInFirst;  // levels completed in stage 0 before the second balance
        bool watch;
        std::vector<std::uint32_t> second;
        bool force;
        std::uint32_t stageAfter, counterAfter;
        // Expected times from both starts together, as the analytics are not cleared between them.
        std::vector<std::string> stageFinishTimes;
        bool unwatchedAward;
    };
    // In the second case the first start closes the stage with time 30, and the next one restores
    // the unwatched award without reporting the finish again. In the third, 9 of 16 levels are
    // done when the stage shrinks to 9, so applying the balance closes it, with time 0 because no
    // level was played.
    const std::vector<Case> cases{
        {"same balance again", {9, 16}, 4, true, {9, 16}, false, 0, 4, {}, false},
        {"same balance, step unwatched", {9, 16}, 9, false, {9, 16}, false, 1, 0, {"30"}, true},
        {"a smaller open stage finishes at once", {16, 16}, 9, true, {9, 16}, false, 1, 0, {"0"}, true},
        {"forced, nothing to finish", {9, 16}, 4, true, {9, 16}, true, 0, 4, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data = {};
        analytics.capture->sent.clear();
        {
            // The inner scope destroys the first controller before the second is made, so what the
            // second knows comes from `data`.
            auto p = Make(tp::Balance(c.first));
            CompleteStage(*p, 0, c.completeInFirst);
            if (c.watch) p->ApplyWatchedStep();
        }
        // The next start: a fresh controller over the saved record.
        auto p = Make(tp::Balance(c.second), c.force);
        EXPECT_EQ(p->CurrentStageIndex(), c.stageAfter);
        EXPECT_EQ(p->CurrentStageCompletedCounter(), c.counterAfter);
        EXPECT_EQ(Sent("lo_stage_finish", "time_1s"), c.stageFinishTimes);
        EXPECT_EQ(p->IsUnwatchedAward, c.unwatchedAward);
        EXPECT_EQ(p->ProgressHasUnwatchedStep(), c.unwatchedAward);
    }
}

TEST_F(PostcardProgress, LevelRecordsPlayRequestsAndLocations) {
    auto balance = tp::Balance({9, 16});
    auto p = Make(balance);
    const auto stage0 = p->GetStageLevelProgressDatas(0);
    ASSERT_EQ(stage0.size(), 9u);
    EXPECT_EQ(*stage0[4].LevelId, "s0_l4");
    EXPECT_EQ(stage0[4].State(), PostcardLevelState::Unlocked);
    // Nine levels of stage 0 come first, so index 2 of stage 1 is 9 + 2 = 11.
    EXPECT_EQ(p->GetStageLevelProgressDatas(1)[2].GlobalLevelIndex, 11u);
    EXPECT_EQ(data.ProgressData->LevelsProgress->size(), 25u);
    EXPECT_EQ(p->GetStageLevelProgressDatas(0).size(), 9u);
    EXPECT_EQ(data.ProgressData->LevelsProgress->size(), 25u) << "made once";

    // Column, then row, both from 1, on a square grid as wide as the root of the stage's level
    // count. Level 5 of 9 gives 5 % 3 + 1 = 3 and 5 / 3 + 1 = 2. Level 7 of 16 gives 7 % 4 + 1 = 4
    // and 7 / 4 + 1 = 2. An unknown id gives zeros.
    EXPECT_EQ(p->GetLevelAnalyticsLoc("s0_l4"), "2, 2");
    EXPECT_EQ(p->GetLevelAnalyticsLoc("s0_l5"), "3, 2");
    EXPECT_EQ(p->GetLevelAnalyticsLoc("s1_l7"), "4, 2");
    EXPECT_EQ(p->GetLevelAnalyticsLoc("nope"), "0, 0");

    // The second argument picks the stage and the third the level within it, both from 0, while
    // LevelNum counts from 1. An index out of range yields an empty result, so dereferencing is
    // right just for levels known to exist.
    auto request = *p->GetPlayRequest(3, 0, 3);
    EXPECT_EQ(request.LevelMode, events_core::EventLevelMode::Self);
    EXPECT_EQ(request.LevelNum, 4u);
    EXPECT_EQ(*request.LevelId, "s0_l3");
    EXPECT_EQ(request.Difficulty, 1u);
    EXPECT_FALSE(p->GetPlayRequest(0, 2, 0)) << "no such stage";
    EXPECT_FALSE(p->GetPlayRequest(0, 0, 9)) << "no such level";

    // Progress: clamped, stored once, read back by the next request.
    const int before = saves;
    p->LevelProgressChanged(Request("s0_l3"), 1.7f);
    EXPECT_FLOAT_EQ(p->GetPlayRequest(3, 0, 3)->Progress, 1.0f);
    const int after = saves;
    EXPECT_GT(after, before);
    p->LevelProgressChanged(Request("s0_l3"), 1.0f);
    EXPECT_EQ(saves, after) << "no change, no save";
    // Leaves level 3 partly played, so that the clearing below has progress to remove, while
    // completed level 1 must keep its state and its progress of 1.
    p->LevelProgressChanged(Request("s0_l3"), 0.4f);
    p->LevelFailed(Request("s0_l2"));
    p->LevelCompleted(Request("s0_l1"), 3);
    p->ClearLevelsProgress(true);
    for (const auto& record : *data.ProgressData->LevelsProgress) {
        if (record.LevelId == "s0_l3") { EXPECT_EQ(record.LevelProgress, 0) << "played levels start over"; }
        if (record.LevelId == "s0_l1") {
            EXPECT_EQ(record.State(), PostcardLevelState::Complete);
            EXPECT_EQ(record.LevelProgress, 1);
        }
    }

    auto universal = balance;
    universal.Meta.IsUniversal = true;
    // Applied over the same record, with only the universal flag changed: the level mode follows
    // the balance and is not kept from the earlier controller.
    auto u = Make(universal, true);
    EXPECT_EQ(u->GetPlayRequest(0, 0, 0)->LevelMode, events_core::EventLevelMode::Universal);
}

TEST_F(PostcardProgress, EarlierStagesShowCompleteAndAZeroAwardIsReportedButNotShown) {
    // Stage 0 earns the award with value 0, but the configured list now holds just value 1. The id
    // therefore falls back to 0, and the step is still flagged and reported as "award:0".
    awards.UseNewAwards(std::vector<events_core::MasterConfigEventAward>{{101, 1}});
    auto p = Make(tp::Balance({9, 16}));
    CompleteStage(*p, 0, 9);
    EXPECT_TRUE(p->IsUnwatchedAward) << "a matched balance award counts, even with no configured award";
    EXPECT_EQ(p->UnwatchedAward, 0u);
    EXPECT_EQ(Sent("lo_reward_claim", "message"), std::vector<std::string>{"\"award:0\""});
    // Watching clears the controller's flag and the one in the saved record, so the next start
    // does not restore the step.
    p->ApplyWatchedStep();
    EXPECT_FALSE(p->IsUnwatchedAward);
    EXPECT_FALSE(p->ProgressHasUnwatchedStep());
    // A record of the finished stage that is not complete is shown complete.
    (*data.ProgressData->LevelsProgress)[0].SetState(PostcardLevelState::Played);
    EXPECT_EQ(p->GetStageLevelProgressDatas(0)[0].State(), PostcardLevelState::Complete);
}

// Calls come in and out of order, and those that would not move the general step or the tutorial
// page forward must be neither stored nor reported.
TEST(PostcardOnboarding, StepsMoveForwardOnlyAndAreStoredAndReported) {
    events_core::livetest::LiveScopedAnalytics analytics;
    std::vector<std::uint32_t> stored;
    // The starting value packs a welcome step of 1 in the second byte and a general step of 0 in
    // the lowest. The welcome byte must survive each later store.
    PostcardEventOnboarding onboarding(events_core::AnalyticsEventMeta("pc5", 5, "postcard", "1.2.0"), 0x0100,
                                       [&](std::uint32_t value) { stored.push_back(value); });
    onboarding.OpenEventScreen();  // needs the banner first
    onboarding.BannerClick();
    onboarding.BannerClick();
    onboarding.OpenEventScreen();
    onboarding.OpenTutorial();
    onboarding.ChangeTutorialSlide(0);
    // Slides count from 0 and pages from 1, so slide 2 is reported as "3.3". Skipping slide 1 is
    // allowed, and going back to it afterwards reports nothing.
    onboarding.ChangeTutorialSlide(2);
    onboarding.ChangeTutorialSlide(1);  // back: no change
    onboarding.LevelStarted();
    onboarding.ChangeTutorialSlide(3);  // no longer on the tutorial step
    onboarding.LevelFinished();
    onboarding.LevelStarted();
    // The same call that gave step 2 after the banner click gives step 6 now that a level is
    // finished, so its meaning depends on the step reached. The second level start just before it
    // changes nothing, as step 5 is already past step 4.
    onboarding.OpenEventScreen();
    std::vector<std::string> steps;
    for (const auto& sent : analytics.capture->Named("lo_onboarding")) {
        steps.push_back(sent.params.at("step").get<std::string>());
        EXPECT_EQ(sent.params.at("total_steps"), 6);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "3.1", "3.3", "4", "5", "6"}));
    ASSERT_FALSE(stored.empty());
    // From the third byte down: 03 for the page, 01 for the welcome step, 06 for the general step.
    // The page stays stored after the tutorial is left.
    EXPECT_EQ(stored.back(), 0x00030106u) << "tutorial page 3, welcome step kept, general step 6";
    EXPECT_EQ(onboarding.WelcomeStep(), 1);
}

}  // namespace
}  // namespace events_postcard
