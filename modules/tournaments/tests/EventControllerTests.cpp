/*
 * Takes the module from the first served answer through bundle loading, calibration and the end of
 * a tournament, and separately tests the timer for the next state change. The root tests call
 * Start() and then poll with Wait(), since answers and bundles arrive later; PlayLevel() leads to
 * the next answer. A finished tournament stays current until its popup has been handled, and
 * awards are claimed on that path. The timer test steps engine frames by hand, so elapsed time is
 * the sum of the frame lengths.
 */
#include "modules/tournaments/tests/TournamentsRootKit.hpp"

namespace tournaments {
namespace {

// The module root over the loopback service.
class TournamentsEventControllerTest : public testing::TournamentsRootFixture {};

TEST_F(TournamentsEventControllerTest, TheServedTournamentIsMadeOnceItsBundleLoads) {
    Start();
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->State() == TournamentState::Active; }));
    // Comparing the whole list also proves that the bundle was requested once and not again while
    // it loaded.
    EXPECT_EQ(bundles->asked, (std::vector<std::string>{"tournament_weekly"}));
    EXPECT_TRUE(controller->UiController()->CanShowUi());
    EXPECT_TRUE(controller->HasActiveAndVisibleTournament());
    EXPECT_FALSE(Current()->IsStateLocked());
    EXPECT_EQ(Current()->Leaderboards().size(), 2u);
    EXPECT_GT(Current()->CalibrationGamesLeft(), 0);
    // The bundle's texts are a source of the localization while it is current.
    const auto& texts = controller->LocalizationController()->CurrentProvider();
    ASSERT_NE(texts, nullptr);
    std::string value;
    EXPECT_TRUE(texts->TryGetValue("tournaments_title", value));
    EXPECT_EQ(value, "Weekly tournament");
    EXPECT_TRUE(texts->TryGetValue("tournaments_active_timer_d", value));
    // Clearing the loader must also detach the texts, or the localization would go on using a
    // provider whose bundle is gone.
    controller->EventController()->ResourcesLoader().ClearAllData();
    EXPECT_EQ(controller->LocalizationController()->CurrentProvider(), nullptr);
    const auto news = engine::android::DesktopAnalyticsHost::Events();
    // Other events may have been recorded too, so the test looks for one id and does not compare
    // the whole list.
    EXPECT_TRUE(std::any_of(news.begin(), news.end(), [](const auto& e) { return e.eventId == "tournaments_new"; }));
}

TEST_F(TournamentsEventControllerTest, ABundleThatFailsToLoadUnlocksAndTheNextAnswerTriesAgain) {
    // Spoils a single load and must be set before Start() triggers it; the second attempt then
    // gets a good bundle.
    bundles->corruptNext = 1;
    Start();
    // All three conditions are needed: the loader is also idle before the load begins, so idleness
    // alone could end the wait too early. The invalidated entry shows that the failure has been
    // dealt with.
    ASSERT_TRUE(Wait([&] {
        return Current() != nullptr && !controller->EventController()->ResourcesLoader().IsLoading() &&
               !bundles->invalidated.empty();
    }));
    EXPECT_FALSE(Current()->IsStateLocked()) << "a failed load leaves the state free";
    EXPECT_FALSE(controller->UiController()->CanShowUi());
    EXPECT_EQ(bundles->invalidated, (std::vector<std::string>{"tournament_weekly"}));
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return controller->UiController()->CanShowUi(); }));
    // One request is the failed load and the other the retry after the played level.
    EXPECT_EQ(bundles->asked.size(), 2u);
    EXPECT_GT(Current()->Leaderboards().size(), 0u);
}

TEST_F(TournamentsEventControllerTest, TheEndReachesTheAwardsOnceAndTheNextTournamentFollows) {
    Start();
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->State() == TournamentState::Active; }));
    // The id is copied because Current() later returns a different tournament, and the last checks
    // compare against this one.
    const std::string first = Current()->Id();
    // Out of calibration, with a best game no rival reaches.
    for (int i = 0; i < 4; ++i) PlayLevel(50);
    ASSERT_TRUE(Wait([&] { return Current() && Current()->IsCalibrated() && Current()->HasPoints(); }));
    // Calibrated while the tournament ran: the calibration-passed popup waits for the main menu.
    EXPECT_TRUE(controller->UiController()->IsShowPopUpRequested());
    EXPECT_EQ(controller->UiController()->RequestedPopUpType(), PopUpType::CalibrationPassed);

    std::vector<std::uint32_t> claimed;
    int rewards = 0;
    // Claims are recorded here by award id, and rewards are counted through the signal below, so
    // the two totals can be compared independently.
    controller->AwardsController()->ClaimOverride = [&](const awards::ClaimAwardModel& m) {
        claimed.push_back(m.AwardId());
    };
    auto rewardConnection = controller->ApplyReward.Connect([&](const awards::AwardEvent&) { ++rewards; });
    int shown = 0;
    controller->UiController()->SetPopUpHandler(PopUpType::EventEnded, [&](TournamentEvent& t, std::function<void()>) {
        ++shown;
        controller->EventController()->OnEventEndedPopUpShown();
        // The repeated call imitates a popup that is shown again; it must not claim anything a
        // second time.
        controller->EventController()->OnEventEndedPopUpShown();
        controller->EventController()->OnFinishPopUpClosed(&t);
        return true;
    });

    // The week ends while the player is in a match: no window manager, so the popup waits.
    service->SetBehaviour({.endNow = true});
    // Playing a level brings the answer that carries the end of the week.
    PlayLevel();
    ASSERT_TRUE(Wait([&] { return controller->UiController()->IsShowPopUpRequested(); }));
    EXPECT_EQ(controller->UiController()->RequestedPopUpType(), PopUpType::EventEnded);
    EXPECT_GE(ui->requests, 1);
    EXPECT_EQ(shown, 0);
    ASSERT_NE(Current(), nullptr);
    // The ended tournament is still the current one, because the popup needs its results.
    EXPECT_EQ(Current()->Id(), first);
    EXPECT_TRUE(Current()->IsFinished());
    ASSERT_FALSE(Current()->Achievements().empty());

    // The main menu's chain shows it.
    service->SetBehaviour({});
    // The service is back to normal before the popup runs, so the answer that follows holds a
    // running tournament, as the final check requires.
    controller->UiController()->ShowFinishPopUp();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(claimed.empty());
    EXPECT_EQ(rewards, static_cast<int>(claimed.size())) << "claimed once, however often the popup shows";
    // There is no wait before this check, so the result must already be gone when ShowFinishPopUp
    // returns.
    auto saved = TournamentsResponseDataWrapper::Create(*storage);
    EXPECT_EQ(saved->Data().TournamentResult(), nullptr) << "the result leaves the saved answer";
    ASSERT_TRUE(Wait([&] { return Current() != nullptr && Current()->Id() != first; }));
    EXPECT_FALSE(Current()->IsFinished());
}

}  // namespace
}  // namespace tournaments

namespace tournaments {
namespace {

// Gives the timer a running engine with a loaded scene. The engine is shared by the process, so it
// is reset on both sides of a test.
class TournamentsStateTimerTest : public testing::TournamentModelStorage {
protected:
    void SetUp() override {
        testing::TournamentModelStorage::SetUp();
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        // This frame passes before any timer is scheduled, so it does not count towards a delay.
        engine::Engine::Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        // The test leaves the time scale at 0, which would freeze game time for whatever runs
        // next.
        engine::Time::SetTimeScale(1.0f);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        testing::TournamentModelStorage::TearDown();
    }
};

TEST_F(TournamentsStateTimerTest, TheNextChangeFiresOneSecondPastItsTargetInRealTime) {
    constexpr std::int64_t kStart = 1'780'000'000, kFinish = kStart + 3600;
    Flush();
    TournamentEventHost host;
    host.Storage = storage.get();
    const TournamentEvent event(testing::ResponseWith(testing::OpenTournament("timer", kStart, kFinish)), host);
    struct Case {
        std::int64_t now;
        std::optional<std::int64_t> delay;
    };
    // The delay is target - now + 1: two seconds before the start it is 2 + 1 = 3, and one second
    // after the start it is 3599 + 1 = 3600, counted to the finish. At the start second itself the
    // start is still awaited, hence 1, but from the finish second on nothing is left to schedule.
    const Case cases[] = {{kStart - 2, 3},
                          {kStart, 1},
                          {kStart + 1, kFinish - kStart},
                          {kFinish - 1, 2},
                          {kFinish, std::nullopt},
                          {kFinish + 5, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(EventStateController::DelayOf(event, c.now), c.delay) << c.now - kStart;

    // Paused game time does not hold the tournament's clock.
    engine::Time::SetTimeScale(0.0f);
    EventStateController timer;
    int fired = 0;
    timer.TryScheduleStateChange(event, kStart - 2, [&] { ++fired; });
    for (int i = 0; i < 5; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 0) << "2.5 s of 3";
    // The sixth frame reaches 3.0 s and the seventh 3.5 s, so the timer is due by then and must
    // have fired just once.
    engine::Engine::Frame(0.5f);
    engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 1);
    // A new schedule replaces the running one; a stop drops it.
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 10; });
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 100; });
    // Eight frames make 4 s, well past the 3 s delay. The total goes from 1 to 101; 111 would mean
    // that the replaced schedule had run as well.
    for (int i = 0; i < 8; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 101);
    timer.TryScheduleStateChange(event, kStart - 2, [&] { fired += 1000; });
    timer.TryStopScheduledAction();
    // The same 4 s pass again, and a total of 1101 would show that the stopped action still fired.
    for (int i = 0; i < 8; ++i) engine::Engine::Frame(0.5f);
    EXPECT_EQ(fired, 101);
    EXPECT_FALSE(timer.IsScheduled());
}

}  // namespace
}  // namespace tournaments
