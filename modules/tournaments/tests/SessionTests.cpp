/*
 * Runs the tournaments session end to end against the dev server. A session test starts a
 * controller over storage in a temporary directory, raises a level completion or sends a request,
 * and runs frames until a counter or the request log shows the effect. It then checks what was
 * sent, saved and published. Storage work waits in a hand-driven queue, so the wait helpers have
 * to drain it as well as run frames. Storage outlives the session, which lets a test reset the
 * session and start another over the same saved data. The last test needs no server and checks
 * only the time zone conversion.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "modules/backend/ServerLinks/TournamentsServerLink.hpp"
#include "modules/backend/WebRequestProvider/EngineWebRequestProvider.hpp"
#include "modules/core/Threading/EngineMainThreadDispatcher.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/tournaments/ApiMigration/TournamentsApiMigration.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "modules/tournaments/TournamentsManager/TournamentsSession.hpp"
#include "modules/tournaments/tests/TournamentsTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace tournaments {
namespace {

namespace fs = std::filesystem;
using core::QTime;

// Tests finish a level by raising the inherited OnLevelCompleted on this object. Requests to play
// a level are ignored.
class FakeAppState final : public ITournamentsAppStateSender {
public:
    int ScoreGroup() override { return -1; }
    void PlayLevelRequested(engine::RectTransform*) override {}
};

// Builds a tournament that the session accepts. The start and end seconds fall in November 2023
// and March 2030, on either side of the fixture's clock in May 2026. It carries both a trophy and
// a row for "You", since answers without trophies or without a player row are expected to be
// refused.
TournamentsResponseTournamentData RunningTournament(const std::string& uuid) {
    TournamentsResponseTournamentData t;
    t.Uuid = uuid;
    TournamentsResponseTournamentInfoData info;
    info.Name = "Weekly";
    info.StartTime = 1'700'000'000;
    info.EndTime = 1'900'000'000;
    info.HasTotalScore = true;
    info.Trophies = std::vector<TournamentsResponseTournamentTrophyData>{{501, "total_score", "gold", 1}};
    t.SetInfo(info);
    t.Scores = std::vector<TournamentsResponseTournamentLeaderboardData>{{"You", true, 1, 1, 1, 1, 0}};
    return t;
}

// A tournaments service of a few lines: it answers every post with the tournament it is told,
// and logs what it was sent.
struct FakeService {
    // Held by both Answer and Posts, so a test can read the log while a request is being answered.
    std::mutex mutex;
    // Given out in each answer. Changing it after the first answer makes the next one disagree
    // with the tournament already saved.
    std::string uuid = "A";
    // While this is empty the update time header is left out altogether, rather than sent without
    // a value.
    std::string updateTime;
    std::vector<devserver::LoggedRequest> posts;

    // Logs the request before building the answer, so a test can see a post in the log before the
    // client has received its answer. A test that checks the effect of an answer must therefore
    // wait longer than for the log to grow.
    devserver::ServiceAnswer Answer(const devserver::LoggedRequest& request) {
        std::lock_guard lock(mutex);
        posts.push_back(request);
        TournamentsResponseData answer = TournamentsResponseData::Empty();
        answer.SetTournament(RunningTournament(uuid));
        const auto bytes = TournamentsSerializerFacade::Serialize(answer);
        devserver::ServiceAnswer out{200, std::string(bytes.begin(), bytes.end()), {{"X-Zell-State", "state-1"}}};
        if (!updateTime.empty()) out.headers.emplace_back("X-Zell-Update-Time", updateTime);
        return out;
    }
    // Returns a copy made under the lock. The caller can walk it freely while further posts are
    // added to the original.
    std::vector<devserver::LoggedRequest> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
};

// Everything the session works on belongs to the fixture and survives a reset of the session. That
// is how the tests imitate a restart: reset, then Start again with the same or another user id.
class TournamentsSessionTest : public testing::TournamentsServerFixture {
protected:
    void SetUp() override {
        TournamentsServerFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side out of each other's
        // files. Leftovers under the same name are removed first, so each test begins with no
        // saved user.
        root = fs::temp_directory_path() / ("tournaments-session-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // Comes before OpenStorage, which builds the storage on the application's persistent
        // directory.
        engine::Application::SetProfileDirectory(root);
        // The handler reads the service's fields on each request, so a change to uuid or
        // updateTime takes effect with the next answer.
        server.SetService("/tournaments/2.0", [this](const devserver::LoggedRequest& r) { return service.Answer(r); });
        OpenStorage();
    }
    void TearDown() override {
        // The order matters. The session holds a raw pointer to the storage and its handlers
        // capture the fixture, so it goes first. Flush then runs the file work still queued, and
        // the directory is deleted only after that.
        session.reset();
        Flush();
        TournamentsServerFixture::TearDown();
        fs::remove_all(root);
    }
    // The main thread scheduler and the workers are the same manual queue. File work therefore
    // runs on the test's own thread, at the moments when the test drains the queue, and not at a
    // time of its own choosing.
    void OpenStorage() {
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.workers = mainQueue;
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   utils, std::move(environment));
    }
    // Repeats until a pass finds nothing to run, because a task may queue another one while it
    // runs.
    void Flush() {
        while (mainQueue->RunPending() > 0) {}
    }
    // A session as the module makes it at start, for the app's current user id.
    TournamentsBackendController& Start(const std::string& quid) {
        // The user id is set before the controller exists, so the session sees the right user from
        // its first step.
        app->SetQuid(quid);
        TournamentsBackendSetup setup;
        setup.storage = storage.get();
        setup.provider = provider;
        setup.serverLink = link;
        setup.appInfo = std::make_shared<AppInfoProvider>(app, nullptr, config);
        setup.timeStamps = clock;
        setup.appState = appState;
        setup.appController = app;
        setup.persistent = CommonPersistentDataWrapper::Create(*storage);
        // Always picks the lower bound, which makes the drawn value the same on every run.
        setup.draw = [](int lo, int) { return lo; };
        // The right side is built before the assignment destroys an earlier controller. Tests that
        // start twice reset the session first, so that two controllers never share the storage and
        // the app state.
        session = std::make_unique<TournamentsBackendController>(std::move(setup));
        // The handlers are added before Initialize because it can already raise events: a saved
        // tournament is published, and a change of user is reported, inside that call. Added
        // later, they would miss both.
        session->OnResponseUpdated.Add([this](const TournamentsResponseData&) { ++published; });
        session->OnTournamentSingleUpdatedFailed.Add([this] { ++failures; });
        session->OnUserLogOut.Add([this] { ++logOuts; });
        session->Initialize();
        return *session;
    }
    // Also runs the storage's queued file work before every check.
    bool RunUntil(const std::function<bool()>& done, float delta = 1.0f / 60.0f) {
        // Without the drain, a condition that depends on queued file work would stay false until
        // the wait gave up.
        return TournamentsServerFixture::RunUntil(done, delta, [this] { Flush(); });
    }
    // Lets answers in flight arrive.
    void Settle() {
        // Runs one second of frame time over at least 120 ms of real time; the sleep leaves the
        // server room to answer. Used where a test must show that nothing more was sent, which no
        // condition can wait for.
        for (int i = 0; i < 60; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            Flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A body that cannot be read gives an empty list, the same as a request without games. The
    // tests therefore compare with a count of one or more, which an unreadable body cannot meet.
    static std::vector<std::int32_t> ScoresSent(const devserver::LoggedRequest& post) {
        const auto request = TournamentsSerializerFacade::TryDeserialize<TournamentsRequestData>(
            std::vector<std::uint8_t>(post.body.begin(), post.body.end()));
        std::vector<std::int32_t> scores;
        if (request)
            for (const auto& game : ItemsOf(request->Games)) scores.push_back(game.Score);
        return scores;
    }

    fs::path root;
    // Fixes the starting time at 09:00 on 17 May 2026, so results do not depend on the day of the
    // run. Tests move it on with Step.
    QTime::ScopedTestClock testClock{std::chrono::sys_days(std::chrono::year(2026) / 5 / 17) + std::chrono::hours(9)};
    FakeService service;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<TimeStampController> clock = std::make_shared<TimeStampController>();
    std::shared_ptr<FakeAppState> appState = std::make_shared<FakeAppState>();
    // Declared after the objects it uses, so it would also be destroyed before them.
    std::unique_ptr<TournamentsBackendController> session;
    // Totals for the whole test, not for one session. Start does not clear them, so a second
    // session that publishes once brings published to 2.
    int published = 0, failures = 0, logOuts = 0;
};

TEST_F(TournamentsSessionTest, ANewUserLogsInWithASessionRequestAndKeepsTheAnswer) {
    auto& s = Start("B");
    EXPECT_TRUE(s.IsLoggedIn());
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    const auto posts = service.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Header("X-Zell-Action"), "session");
    EXPECT_EQ(posts[0].Header("X-Zell-Quid"), "B");
    EXPECT_EQ(TextOf(s.Data().UserToken().Value), "B");
    ASSERT_NE(s.Data().SingleResponse().Tournament(), nullptr);
    EXPECT_TRUE(s.Data().SingleResponse().IsUpdatedFromServer);
    // The state header of the answer is kept with the last request.
    EXPECT_EQ(TextOf(s.Data().LastRequest().ServerState), "state-1");
    // With no earlier user saved, a first login does not count as a log-out.
    EXPECT_EQ(logOuts, 0);
}

TEST_F(TournamentsSessionTest, ASecondLevelWaitsForTheFirstRequestAndGoesWithTheNext) {
    clock->UpdateTimeStamp(TimeStampController::DeviceUtcSeconds());
    auto& s = Start("B");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    // Results are keyed by the clock's ticks: the test clock moves between the two levels.
    appState->OnLevelCompleted.Raise(1);
    testClock.Step(std::chrono::seconds(1));
    // No frame runs between the two levels, so the first request is still in flight here. This
    // level's own send is dropped, but its result is saved.
    appState->OnLevelCompleted.Raise(1);
    ASSERT_TRUE(RunUntil([&] { return published == 2; }));
    // The wait ends as soon as the second answer is published. Settling gives an unwanted third
    // post time to show up before the count is checked.
    Settle();
    auto posts = service.Posts();
    ASSERT_EQ(posts.size(), 2u) << "the second send was dropped while the first ran";
    EXPECT_EQ(posts[1].Header("X-Zell-Action"), "game");
    EXPECT_EQ(ScoresSent(posts[1]).size(), 1u);
    EXPECT_TRUE(s.Games().HasSavedGameResults()) << "the second result waits in the file";

    // The next request takes the waiting result with its own.
    testClock.Step(std::chrono::seconds(1));
    appState->OnLevelCompleted.Raise(1);
    ASSERT_TRUE(RunUntil([&] { return service.Posts().size() == 3u; }));
    // The third post is logged before its answer is back, and the saved results are checked after
    // that answer. Its two scores are the waiting result of the second level and that of the
    // third.
    Settle();
    EXPECT_EQ(ScoresSent(service.Posts()[2]).size(), 2u);
    EXPECT_FALSE(s.Games().HasSavedGameResults());
}

TEST_F(TournamentsSessionTest, AnotherUserLogsTheOldOneOutAndTheOldResultsGoUnderTheOldToken) {
    clock->UpdateTimeStamp(TimeStampController::DeviceUtcSeconds());
    Start("A");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    // A result of A is saved while the service is unreachable.
    server.SetKnobs("/tournaments/2.0", devserver::Knobs{.statuses = {503}});
    appState->OnLevelCompleted.Raise(1);
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    server.ClearKnobs();
    server.SetService("/tournaments/2.0", [this](const devserver::LoggedRequest& r) { return service.Answer(r); });
    // A's unsent result stays in the storage when the session goes. Flush finishes the queued work
    // before B's session looks for it.
    session.reset();
    Flush();

    Start("B");
    // Checked straight after Start, with no frame run: the saved user A is found to differ from B
    // during Initialize itself.
    EXPECT_EQ(logOuts, 1);
    // The refused post never reached the service's log: A's session, then A's old result and B's
    // session.
    ASSERT_TRUE(RunUntil([&] { return service.Posts().size() >= 3u; }));
    Settle();
    const auto posts = service.Posts();
    bool oldResultsUnderA = false, sessionOfB = false;
    // Starts at 1 to skip A's first session request. The other two are looked for at any position,
    // so the test does not depend on which of them arrives first.
    for (std::size_t i = 1; i < posts.size(); ++i) {
        if (posts[i].Header("X-Zell-Quid") == "A" && posts[i].Header("X-Zell-Action") == "game" &&
            ScoresSent(posts[i]).size() == 1u)
            oldResultsUnderA = true;
        if (posts[i].Header("X-Zell-Quid") == "B" && posts[i].Header("X-Zell-Action") == "session") sessionOfB = true;
    }
    EXPECT_TRUE(oldResultsUnderA);
    EXPECT_TRUE(sessionOfB);
}

TEST_F(TournamentsSessionTest, AnEmptyUserIdLogsOutAndSendsNothing) {
    Start("A");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    Flush();
    session.reset();
    const auto before = service.Posts().size();
    Start("");
    // An unwanted request would need time to arrive, so the unchanged count means something only
    // after this.
    Settle();
    EXPECT_EQ(logOuts, 1);
    EXPECT_FALSE(session->IsLoggedIn());
    EXPECT_EQ(service.Posts().size(), before);
    EXPECT_EQ(TextOf(session->Data().UserToken().Value), "");
    EXPECT_FALSE(session->Data().HasSavedBackendSingleResponse());
}

TEST_F(TournamentsSessionTest, AnAnswerForAnotherTournamentIsRefusedAndNothingIsPublished) {
    auto& s = Start("A");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    // The saved tournament is still A, so an answer naming Z does not match it. The refusal counts
    // as a failure, and the saved tournament stays as it was.
    service.uuid = "Z";
    s.TrySendRequestToServer(RequestReason::click);
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    EXPECT_EQ(published, 1);
    EXPECT_EQ(TextOf(s.Data().SingleResponse().Tournament()->Uuid), "A");
}

TEST_F(TournamentsSessionTest, TheSameUserSeesTheSavedTournamentAtOnceAsNotFresh) {
    Start("A");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    Flush();
    session.reset();
    const auto before = service.Posts().size();
    app->SetQuid("A");
    auto& s = Start("A");
    EXPECT_EQ(logOuts, 0);
    EXPECT_EQ(published, 2) << "published inside the start";
    // The saved copy counts as not fresh even though it first came from the server, because this
    // session has had no answer yet.
    EXPECT_FALSE(s.Data().SingleResponse().IsUpdatedFromServer);
    // Its assets loaded, the session request follows.
    s.OnTournamentAssetsLoaded(s.Data().SingleResponse());
    ASSERT_TRUE(RunUntil([&] { return service.Posts().size() == before + 1; }));
    EXPECT_EQ(service.Posts().back().Header("X-Zell-Action"), "session");
}

// An older version's tournament id for the service's migration lives until the first accepted
// answer (or a log-out); no request carries it, and the record is gone for the next start.
TEST_F(TournamentsSessionTest, ARecordedMigrationIdIsDroppedByTheFirstAnswerOrALogOut) {
    const auto record = [&](const char* id) {
        auto info = TournamentInfoDataWrapper::Create(*storage);
        info->Data().Id = id;
        ASSERT_TRUE(info->Write().IsSuccess());
    };
    // Builds a new reader on each call, so it reports what the storage holds and not what a
    // session remembers.
    const auto stored = [&] { return TournamentsApiMigration(*storage).GetTournamentIdToMigrate(); };

    record("");
    EXPECT_EQ(stored(), std::nullopt) << "an empty id is none";
    record("legacy-7");
    EXPECT_EQ(stored(), std::optional<std::string>("legacy-7"));
    auto& s = Start("A");
    EXPECT_EQ(s.TournamentIdToMigrate(), "legacy-7");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    EXPECT_EQ(s.TournamentIdToMigrate(), "");
    EXPECT_FALSE(TournamentInfoDataWrapper::Create(*storage)->IsExistsOnDisk());
    EXPECT_EQ(stored(), std::nullopt);
    // Covers the session request too, which went out while the session still held the recorded id.
    for (const auto& post : service.Posts()) EXPECT_EQ(post.Header("X-Zell-Tournament"), "");

    // A log-out before any answer drops it too.
    Flush();
    session.reset();
    record("legacy-8");
    // The empty user id sends no request, so no answer can have cleared the record; the log-out of
    // the saved user A did it.
    auto& other = Start("");
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(other.TournamentIdToMigrate(), "");
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(TournamentsSessionTest, TheNextUpdateGoesOutAtTheServersTimeInRealTime) {
    // Sets the next update ten minutes after the device's time.
    service.updateTime = std::to_string(TimeStampController::DeviceUtcSeconds() + 600);
    auto& s = Start("A");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    s.OnTournamentAssetsLoaded(s.Data().SingleResponse());
    EXPECT_TRUE(s.Scheduler().IsScheduled());
    const auto before = service.Posts().size();
    // Stops scaled time, so the update can go out only if its wait is counted in unscaled time.
    // The scale is global and is set back to 1 afterwards for the tests that follow.
    engine::Time::SetTimeScale(0);
    // Frames of 30 seconds cover the 600 second wait in about 20 frames instead of 36,000 at the
    // default step.
    ASSERT_TRUE(RunUntil([&] { return service.Posts().size() == before + 1; }, 30.0f));
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(service.Posts().back().Header("X-Zell-Action"), "") << "a scheduled update names no action";
}

// ---- against the loopback tournaments service ----

class TournamentsServiceTest : public TournamentsSessionTest {
protected:
    void SetUp() override {
        TournamentsSessionTest::SetUp();
        // Installed after the base SetUp has registered the scripted service, so that this one
        // answers instead. Tests here must read the posts from tournamentsService, not from
        // service.
        tournamentsService->Install(server);
        clock->UpdateTimeStamp(TimeStampController::DeviceUtcSeconds());
    }
    // Plays one level through to its accepted answer; a session must be running. The clock step
    // gives each result its own key. The wait needs both a new post and an empty result file,
    // since the post alone would be seen before the answer has cleared the result.
    void PlayLevel() {
        testClock.Step(std::chrono::seconds(30));
        const auto before = tournamentsService->Posts().size();
        appState->OnLevelCompleted.Raise(1);
        ASSERT_TRUE(RunUntil(
            [&] { return tournamentsService->Posts().size() > before && !session->Games().HasSavedGameResults(); }));
        Settle();
    }
    // Takes its time from the same device clock as the client, so both sides agree on the current
    // time.
    std::shared_ptr<devserver::TournamentsService> tournamentsService =
        std::make_shared<devserver::TournamentsService>([] { return TimeStampController::DeviceUtcSeconds(); });
};

TEST_F(TournamentsServiceTest, ThreeGamesCalibrateAndTheScoresAddUp) {
    auto& s = Start("B");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    const auto* t = s.Data().SingleResponse().Tournament();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GamesLeft, 3);
    EXPECT_EQ(ItemsOf(t->Scores).size(), 201u);
    for (int i = 0; i < 3; ++i) PlayLevel();
    // Fetched again because each accepted answer may replace the response that the earlier pointer
    // led into.
    t = s.Data().SingleResponse().Tournament();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GamesLeft, 0);
    const auto rows = ItemsOf(t->Scores);
    const auto you = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.P; });
    ASSERT_NE(you, rows.end());
    EXPECT_EQ(you->Ts, 3);
    EXPECT_EQ(you->Ms, 1);
    const auto posts = tournamentsService->Posts();
    EXPECT_EQ(posts.front().action, "session");
    EXPECT_EQ(posts.back().action, "game");
    ASSERT_TRUE(posts.back().body);
    // One game in the last post shows that the results of the first two levels were not sent
    // again.
    EXPECT_EQ(ItemsOf(posts.back().body->Games).size(), 1u);
}

TEST_F(TournamentsServiceTest, AnEndedTournamentBringsItsResultAndTheNextOne) {
    auto& s = Start("B");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    // Copied as text, since the saved response is replaced once the level has been played.
    const std::string first = TextOf(s.Data().SingleResponse().Tournament()->Uuid);
    // The answer to the next level then carries the result of the first tournament together with a
    // new one.
    tournamentsService->SetBehaviour({.endNow = true});
    PlayLevel();
    const auto& saved = s.Data().SingleResponse();
    ASSERT_NE(saved.TournamentResult(), nullptr);
    EXPECT_EQ(TextOf(saved.TournamentResult()->Uuid), first);
    EXPECT_NE(saved.TournamentResult()->Info(), nullptr) << "the saved info is kept with the result";
    ASSERT_NE(saved.Tournament(), nullptr) << "the next tournament comes with it";
    EXPECT_NE(TextOf(saved.Tournament()->Uuid), first);
    // Compares pointers: the actual response must be the result object itself, not an equal copy.
    EXPECT_EQ(saved.GetActualTournamentResponse(), saved.TournamentResult()) << "the result is shown first";
}

TEST_F(TournamentsServiceTest, HostileAnswersAreRefusedAndTheSavedTournamentStays) {
    auto& s = Start("B");
    ASSERT_TRUE(RunUntil([&] { return published == 1; }));
    struct Case {
        const char* name;
        devserver::TournamentsService::Behaviour behaviour;
    };
    const Case cases[] = {
        {"a result for another tournament", {.resultForAnother = true}},
        {"no player row", {.noPlayerRow = true}},
        {"no trophies", {.noTrophies = true}},
        {"not a container", {.badBody = true}},
        {"a server error", {.statuses = {503}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tournamentsService->SetBehaviour(c.behaviour);
        // The failures add up over the cases, so each case is measured from its own starting
        // count. The published count must stay at 1 throughout, which shows that no refused answer
        // got through.
        const int before = failures;
        s.TrySendRequestToServer(RequestReason::click);
        ASSERT_TRUE(RunUntil([&] { return failures == before + 1; }));
        ASSERT_NE(s.Data().SingleResponse().Tournament(), nullptr);
        EXPECT_EQ(published, 1);
    }
    // A later field the client does not know is stepped over.
    tournamentsService->SetBehaviour({.unknownFields = true});
    s.TrySendRequestToServer(RequestReason::click);
    ASSERT_TRUE(RunUntil([&] { return published == 2; }));
    // A withdrawn tournament is taken even without a match.
    tournamentsService->SetBehaviour({.forceKill = true});
    s.TrySendRequestToServer(RequestReason::click);
    ASSERT_TRUE(RunUntil([&] { return published == 3; }));
    EXPECT_TRUE(s.Data().SingleResponse().IsForceKill());
}

TEST(TournamentsTimeZone, TheBodysHoursTruncateTowardZeroWithinTwelve) {
    struct Case {
        std::chrono::minutes offset;
        std::int32_t hours;
    };
    // 330 minutes is 5.5 hours and gives 5. Minus 210 is -3.5 and gives -3, where rounding down
    // would give -4. 840 minutes is 14 hours and is held to 12, while -720 sits exactly on the
    // lower limit and stays -12.
    const Case cases[] = {{std::chrono::minutes(330), 5},
                          {std::chrono::minutes(-210), -3},
                          {std::chrono::minutes(840), 12},
                          {std::chrono::minutes(-720), -12},
                          {std::chrono::minutes(0), 0}};
    for (const Case& c : cases) {
        // A new clock for each case sets the offset to be read and ends with the loop body, so no
        // offset carries over to the next case.
        QTime::ScopedTestClock clock(std::chrono::sys_days(std::chrono::year(2026) / 5 / 17), c.offset);
        EXPECT_EQ(TournamentsRequestManager::CurrentTimeZoneHours(), c.hours) << c.offset.count();
    }
}

}  // namespace
}  // namespace tournaments
