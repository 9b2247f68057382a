// The player's walk over a map event's balance, the rewards and awards it grants, the onboarding
// steps, and the road of a level between the event and the game.
#include "modules/events_map/tests/MapSimpleTestFixture.hpp"

namespace events_map::maptest {
namespace {

class MapProgress : public MapEventFixture {
protected:
    // The base set-up has to run first, because it provides the controller used here. The event is
    // left without packages, so each test can register the balance it needs.
    void SetUp() override {
        MapEventFixture::SetUp();
        controller->SetEvents(std::vector{Config(42)});
        ev = Event(42);
    }
    // Type and id are enough for the controller to find the event, so the helpers leave the other
    // fields at their defaults.
    events_core::EventPlayRequest Request() const {
        events_core::EventPlayRequest request;
        request.EventType = 108;
        request.EventId = 42;
        return request;
    }
    // A win goes through the controller as the game would report it, so the claims, the reports
    // and the end of the event follow from it as well as the new position.
    void Win(std::uint32_t timeSec = 20) { controller->Levels().EventLevelCompleted(Request(), timeSec, std::nullopt); }
    std::vector<std::string> Claims() const {
        std::vector<std::string> claims;
        for (const auto& sent : analytics.capture->Named("lo_reward_claim")) claims.push_back(sent.params.dump());
        return claims;
    }
    // Must be fetched again after Restart and SetEvents, since this pointer would otherwise still
    // hold the event of the previous run.
    std::shared_ptr<MapSimpleEvent> ev;
};

TEST_F(MapProgress, AWalkOverThreeStagesChangesStagesClaimsAtTheWinAndCompletes) {
    using R = events_core::EventsRewardType;
    // Stages of 2, 1 and 2 levels. A reward is given as type, level counted from 1, and amount, so
    // level 1 pays 50 Coins and level 2 pays one Hint and 5 Coins.
    RegisterAll(*ev, Balance({2, 1, 2}, {{static_cast<std::uint8_t>(R::Coins), 1, 50},
                                         {static_cast<std::uint8_t>(R::Hints), 2, 1},
                                         {static_cast<std::uint8_t>(R::Coins), 2, 5}}));
    auto& progress = ev->Progress();
    // Zero-based positions of the last level of each stage: the stages end after 2, 3 and 5
    // levels, which gives 1, 2 and 4.
    EXPECT_EQ(progress.MedalsByLevels(), (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(progress.LevelsTotal(), 5u);
    EXPECT_EQ(progress.LevelsByStages(), (std::vector<std::uint32_t>{2, 1, 2}));
    int completes = 0;
    base::ScopedConnection onComplete = progress.Complete.Connect([&] { ++completes; });

    const auto request = progress.GetPlayRequest();
    // The request counts levels from 1, while the indices in the progress count from 0.
    EXPECT_EQ(request.LevelNum, 1u);
    EXPECT_EQ(request.LevelId, "level_1");
    EXPECT_EQ(request.Difficulty, 10u);

    Win();
    EXPECT_EQ(rewards->claimed.size(), 1u) << "the reward of level 1 at its win";
    EXPECT_TRUE(progress.IsUnwatchedReward());
    EXPECT_FALSE(progress.IsUnwatchedStageChange());
    EXPECT_FALSE(progress.IsUnwatchedAward());
    EXPECT_TRUE(analytics.capture->Named("lo_stage_finish").empty());

    Win();  // the end of stage 0: two rewards of level 2 and the award of value 1
    EXPECT_EQ(rewards->claimed.size(), 3u);
    // The position moves on at the win itself, before the player has seen the change. The
    // unwatched step remembers what is still to be shown.
    EXPECT_EQ(progress.CurrentStageIndex(), 1u);
    EXPECT_EQ(progress.CurrentLevelIndexLocal(), 0u);
    EXPECT_TRUE(progress.IsUnwatchedStageChange());
    EXPECT_EQ(progress.UnwatchedAward(), 501u);
    auto stages = analytics.capture->Named("lo_stage_finish");
    ASSERT_EQ(stages.size(), 1u);
    // The report names the stage just finished, 0, although the position is already in stage 1.
    EXPECT_EQ(stages[0].params["stage"], 0) << stages[0].params.dump();
    EXPECT_TRUE(progress.ProgressHasUnwatchedStep());
    // Marks the whole step as seen at once: reward, stage change and award. Later checks start
    // from a clean step.
    progress.ApplyWatchedStep();
    EXPECT_FALSE(progress.ProgressHasUnwatchedStep());
    EXPECT_FALSE(progress.IsUnwatchedAward());

    Win();
    Win();
    EXPECT_EQ(progress.CurrentStageIndex(), 2u);
    EXPECT_EQ(completes, 0);
    // The fifth win completes the event. The global index becomes 5, the number of levels, while
    // stage and local index stay on the last level, so they still point at something that exists.
    Win();
    EXPECT_TRUE(progress.IsComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(progress.CurrentStageIndex(), 2u) << "stays on the last level";
    EXPECT_EQ(progress.CurrentLevelIndexLocal(), 1u);
    EXPECT_EQ(progress.UnwatchedAward(), 503u);
    EXPECT_EQ(analytics.capture->Named("lo_stage_finish").size(), 3u);
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Finished);
    EXPECT_EQ(ev->MetaData().FinishReasonEnum(), MapSimpleFinishReason::Complete);

    // Two coin rewards at level 2 are both claimed; the claim report adds them into one entry.
    std::vector<std::string> claims;
    for (const auto& sent : analytics.capture->Named("lo_reward_claim"))
        claims.push_back(sent.params.value("message", ""));
    // Five wins make four reports. Level 4 has no reward and ends no stage, so it sends nothing,
    // and level 2 puts its award and both rewards into one message.
    EXPECT_EQ(claims, (std::vector<std::string>{"Coins:50", "award:501,Hints:1,Coins:5", "award:502", "award:503"}));

    Win();
    EXPECT_EQ(progress.CurrentLevelIndexGlobal(), 5u) << "a win after the completion is ignored";
}

TEST_F(MapProgress, ABalanceShorterThanTheStoredPositionCompletesAtOnceAndClaimsOnlyNewAwards) {
    RegisterAll(*ev, Balance({3, 3}));
    // Four wins over stages of three levels end in stage 1 at local index 1, with the award of the
    // first stage already claimed.
    for (int i = 0; i < 4; ++i) Win();
    ASSERT_EQ(ev->Progress().CurrentLevelIndexGlobal(), 4u);
    Restart();
    controller->SetEvents(std::vector{Config(42)});
    ev = Event(42);
    // Drops the claims made under the old balance, so the check for no claims speaks only of the
    // new one.
    analytics.capture->sent.clear();
    RegisterAll(*ev, Balance({2, 1}));  // awards at 2 and 3, both at or below the old position
    auto& progress = ev->Progress();
    EXPECT_TRUE(progress.IsComplete());
    // The new balance has three levels, so the old position 4 doesn't fit. It is pulled back to
    // the last level, which is global index 2 and the only level of stage 1.
    EXPECT_EQ(progress.CurrentLevelIndexGlobal(), 2u);
    EXPECT_EQ(progress.CurrentStageIndex(), 1u);
    EXPECT_EQ(progress.CurrentLevelIndexLocal(), 0u);
    EXPECT_TRUE(analytics.capture->Named("lo_reward_claim").empty()) << "awards under the old position stay unclaimed";
    EXPECT_EQ(ev->GeneralState(), MapSimpleGeneralState::Finished);
}

TEST_F(MapProgress, AStoredLocalIndexIsCarriedStageByStage) {
    RegisterAll(*ev, Balance({6}));
    for (int i = 0; i < 5; ++i) Win();
    Restart();
    controller->SetEvents(std::vector{Config(42)});
    ev = Event(42);
    RegisterAll(*ev, Balance({2, 2, 3}));
    // The stored position is stage 0, local index 5. Stage 0 now has 2 levels, leaving 3, and
    // stage 1 has 2, leaving 1, which fits into the three levels of stage 2.
    EXPECT_EQ(ev->Progress().CurrentStageIndex(), 2u);
    EXPECT_EQ(ev->Progress().CurrentLevelIndexLocal(), 1u);
    EXPECT_FALSE(ev->Progress().IsComplete());
}

TEST_F(MapProgress, LevelProgressIsClampedKeptAndClearedByALoss) {
    RegisterAll(*ev);
    struct Case {
        float given, stored;
    };
    // The value that needs no clamping comes last, because it is the one expected after the
    // restart below.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        controller->Levels().EventLevelProgressChanged(Request(), c.given);
        EXPECT_FLOAT_EQ(ev->Progress().CurrentLevelProgress(), c.stored) << c.given;
    }
    Restart();
    controller->SetEvents(std::vector{Config(42)});
    ev = Event(42);
    // No packages have been registered in this run, so the value comes from the stored data and
    // does not depend on the balance.
    EXPECT_FLOAT_EQ(ev->Progress().CurrentLevelProgress(), 0.25f) << "kept over a restart";
    controller->Levels().EventLevelLose(Request(), 15);
    EXPECT_FLOAT_EQ(ev->Progress().CurrentLevelProgress(), 0.0f);
    EXPECT_EQ(analytics.capture->Named("lo_level_lose").size(), 1u);
}

TEST_F(MapProgress, TheLevelRoadFromThePlayRequestToTheProgress) {
    levels->segment = 3;
    // The first call fixes the segment for the event. The game's later change to 4 must not reach
    // the play request, or a player could change balance in the middle of an event.
    EXPECT_EQ(ev->GetSegment(), 3);  // as the levels check does first
    levels->segment = 4;
    RegisterAll(*ev, Balance({2, 2}));
    std::vector<events_core::EventPlayRequest> asked;
    base::ScopedConnection onAsk = controller->ProviderLevels()->RequestLevelStart.Connect(
        [&](const events_core::EventPlayRequest& request) { asked.push_back(request); });
    // The event doesn't start a level itself. It sends a filled request through the levels
    // provider, and the game answers with the started and completed reports, using that same
    // request.
    ev->RequestStartLevel();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].EventType, 108u);
    EXPECT_EQ(asked[0].EventId, 42u);
    EXPECT_EQ(asked[0].EventAnalyticsId, "an42");
    EXPECT_EQ(asked[0].Segment, 3u) << "the segment is fixed at the first levels check";
    EXPECT_EQ(asked[0].LevelId, "level_1");

    controller->Levels().EventLevelStarted(asked[0]);
    events_core::Boosters boosters{{"hint", "2"}};
    controller->Levels().EventLevelCompleted(asked[0], 42, boosters);
    const auto starts = analytics.capture->Named("lo_level_start");
    const auto finishes = analytics.capture->Named("lo_level_finish");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    const std::string finish = finishes[0].params.dump();
    EXPECT_NE(finish.find("hint"), std::string::npos) << finish;
    EXPECT_NE(finish.find("42"), std::string::npos) << finish;
    EXPECT_EQ(ev->Progress().CurrentLevelIndexGlobal(), 1u);
    // Starting and finishing a level move the onboarding to step 5 even though the banner, screen
    // and tutorial steps were never taken here.
    EXPECT_EQ(ev->Onboarding().Steps().GeneralStep, 5);

    // Reports of another type or an unknown event change nothing.
    auto other = asked[0];
    other.EventId = 7;
    controller->Levels().EventLevelCompleted(other, 1, std::nullopt);
    other = asked[0];
    other.EventType = 107;
    controller->Levels().EventLevelCompleted(other, 1, std::nullopt);
    EXPECT_EQ(ev->Progress().CurrentLevelIndexGlobal(), 1u);
    EXPECT_EQ(controller->Levels().GetBytesFromLevelPack(7, 1), std::nullopt);
}

TEST_F(MapProgress, OnboardingStepsAdvanceInOrderAndPackIntoOneValue) {
    auto& onboarding = ev->Onboarding();
    onboarding.OpenTutorial();  // before the screen: nothing
    onboarding.BannerClick();
    onboarding.BannerClick();
    onboarding.OpenEventScreen();
    onboarding.OpenTutorial();
    // Only a slide further on than the last one counts. Of 0, 1, 1, 0 the first two are reported,
    // as "3.1" and "3.2", and the repeat and the step back are dropped.
    for (std::uint32_t slide : {0u, 1u, 1u, 0u}) onboarding.ChangeTutorialSlide(slide);
    std::vector<std::string> steps;
    for (const auto& sent : analytics.capture->Named("lo_onboarding")) steps.push_back(sent.params.value("step", ""));
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "3.1", "3.2"}));
    // The general step sits in the lowest part and the number of tutorial slides seen is
    // multiplied by 65536, so step 3 with two slides gives 131075. The same value is written to
    // the event's stored data.
    EXPECT_EQ(onboarding.Steps().Value(), 3u + 65536u * 2u);
    EXPECT_EQ(ev->DataProvider().Data().Onboarding, 3u + 65536u * 2u);
    onboarding.LevelStarted();
    onboarding.LevelFinished();
    onboarding.OpenEventScreen();
    // Opening the screen again counts as a new step only after a level has been finished. It moves
    // the step from 5 to 6, while the first opening gave 2.
    EXPECT_EQ(onboarding.Steps().GeneralStep, 6);
    // Unpacking reads one byte per part: 0x020105 is 2 * 65536 + 1 * 256 + 5, and the welcome step
    // is the middle byte, 1.
    EXPECT_EQ(MapSimpleEventOnboarding::OnboardingComboStruct::From(0x020105).WelcomeStep, 1);
}

TEST_F(MapProgress, TheRewardsPopupShowsTheStepOrMarksItWatched) {
    // The first stage has a single level, so the first win ends it and brings an award to show.
    // The second win lies inside stage 1.
    RegisterAll(*ev, Balance({1, 2}));
    Win();
    ASSERT_TRUE(ev->Progress().IsUnwatchedAward());
    bool closed = false;
    ev->ShowRewardsPopup([&] { closed = true; });
    EXPECT_FALSE(ev->Progress().ProgressHasUnwatchedStep());
    Win();  // no reward, no award at level 2
    ev->ShowRewardsPopup([&] { closed = true; });
    EXPECT_FALSE(ev->Progress().ProgressHasUnwatchedStep());
    // In both calls the step is marked as watched by the time ShowRewardsPopup returns, without
    // the close callback having run.
    EXPECT_FALSE(closed);
}

}  // namespace
}  // namespace events_map::maptest
