/*
 * Starts the tournaments module root over a temporary profile and a loopback service, then checks
 * when it turns on, which missing service it reports, what it saves and how it logs in; two
 * further groups cover word parsing and the statistics events. The root fixture owns the fakes,
 * storage and controller, and a test changes those members before Data() bundles them for
 * Initialize. Work queued on mainQueue runs when Flush() pumps it, so a check placed before a
 * flush sees synchronous effects alone. To imitate a second app run, a test destroys the
 * controller, flushes, and opens a new storage over the same folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "base/Task.hpp"
#include "engine/core/Application.hpp"
#include "modules/backend/ServerLinks/ServerSettings.hpp"
#include "modules/backend/ServerLinks/ServerSettingsAsset.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Constants.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/TournamentsHelper.hpp"
#include "modules/tournaments/TournamentsStatsEventsController.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"
#include "modules/tournaments/tests/TournamentsRootKit.hpp"
#include "modules/tournaments/tests/TournamentsTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "tools/devserver/TournamentsService.hpp"

namespace tournaments {
namespace {

namespace fs = std::filesystem;

// The app's side of the root: the shared doubles.
using RootAppState = testing::ModelAppState;
using RootUiAdapter = testing::ModelUiAdapter;
using RootSounds = testing::ModelSounds;
using RootAb = testing::ModelAb;
using RootDesk = testing::ModelDesk;
using RootStore = testing::ModelStore;

// A module root over a fresh profile, the loopback service behind the shared server settings.
class TournamentsControllerTest : public testing::TournamentsServerFixture {
protected:
    void SetUp() override {
        TournamentsServerFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side out of each
        // other's profile. The folder is still wiped first, because an aborted run may have left
        // one under a reused id.
        root = fs::temp_directory_path() / ("tournaments-root-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // This has to precede OpenStorage(), which takes its path from the persistent directory at
        // the moment it is called.
        engine::Application::SetProfileDirectory(root);
        service->Install(server);
        // The settings are static state shared by the whole process. The link from the base
        // fixture goes in here, a test may call Init again to replace it, and TearDown resets it
        // so the next test does not inherit it.
        backend::ServerSettings::Init(std::make_shared<backend::ServerSettingsAsset>(
            std::vector<std::shared_ptr<backend::BaseServerLink>>{link}));
        storage = OpenStorage();
    }
    void TearDown() override {
        // The controller goes first, while storage and the queue still exist, and the flush then
        // runs whatever its destruction left queued. The folder is removed last, after that work
        // has had its chance to write.
        controller.reset();
        Flush();
        backend::ServerSettings::Reset();
        TournamentsServerFixture::TearDown();
        fs::remove_all(root);
    }
    // Every call builds a separate storage object over the same folder. Tests use this both to
    // imitate a restart and to read back what another instance has written.
    std::shared_ptr<localdatastorage::LocalStorage> OpenStorage() {
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        // Worker jobs share the main queue, so they run on the test's own thread inside Flush()
        // and their order is repeatable.
        environment.workers = mainQueue;
        environment.persistentDataPath = core::ApplicationUtils::PersistentDirectory().string();
        return std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2), utils,
                                                                std::move(environment));
    }
    // A task may queue further tasks, so one pass is not enough; the loop ends when a pass runs
    // nothing. A task that always queued itself again would keep it from returning.
    void Flush() {
        while (mainQueue->RunPending() > 0) {}
    }
    // Reads the members as they are now, so config, store or storage must be replaced before the
    // call. Those are shared with the test by pointer, while the UI, sound, A/B and desk doubles
    // are new on each call.
    TournamentsInitializationData Data() {
        return TournamentsInitializationData(
            appState, std::make_shared<RootUiAdapter>(), std::make_shared<RootSounds>(), store, storage, provider,
            false, std::make_shared<RootAb>(), std::make_shared<base::Object>(), std::make_shared<base::Object>(), app,
            config, std::make_shared<RootDesk>(), nullptr, {}, false, std::nullopt);
    }
    // The existence test comes first because is_empty throws for a path that does not exist, and a
    // missing folder counts here as having no files.
    bool ModuleFolderHasFiles() const {
        const fs::path folder = TournamentsPaths::Directory();
        return fs::exists(folder) && !fs::is_empty(folder);
    }

    fs::path root;
    std::shared_ptr<devserver::TournamentsService> service = std::make_shared<devserver::TournamentsService>();
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<wrappers::testing::FakeZellUtils> utils = std::make_shared<wrappers::testing::FakeZellUtils>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<wrappers::testing::FakeZellAppController> app =
        std::make_shared<wrappers::testing::FakeZellAppController>();
    std::shared_ptr<wrappers::testing::FakeConfigController> config =
        std::make_shared<wrappers::testing::FakeConfigController>();
    std::shared_ptr<RootAppState> appState = std::make_shared<RootAppState>();
    std::shared_ptr<RootStore> store = std::make_shared<RootStore>();
    std::unique_ptr<TournamentsController> controller = std::make_unique<TournamentsController>();
};

TEST_F(TournamentsControllerTest, OnlyTheRemoteValueOneOrTheSettingsDefaultTurnsTheModuleOn) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> remote;
        bool settingsFlag;
        bool enabled;
    };
    // A readable remote number decides alone: 1 turns the module on even over a false default,
    // while 0, 2 and -1 turn it off even over a true one. With no value, or with text such as
    // "yes", the settings flag decides.
    const std::vector<Case> cases{
        {"remote 1", 1, true, true},
        {"remote 1 over a false default", 1, false, true},
        {"remote 0", 0, true, false},
        {"remote 2", 2, true, false},
        {"remote -1", -1, true, false},
        {"absent, default on", std::nullopt, true, true},
        {"absent, default off", std::nullopt, false, false},
        {"unreadable, default on", "yes", true, true},
        {"unreadable, default off", "yes", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An enabled case may leave files behind, and they would make the empty-folder check of a
        // later disabled case fail.
        fs::remove_all(TournamentsPaths::Directory());
        config = std::make_shared<wrappers::testing::FakeConfigController>();
        // A store of its own: an enabled case migrates (reads) the one before.
        store = std::make_shared<RootStore>();
        // The absent cases still load a config, an empty object, so what they test is a missing
        // key and not a missing config.
        if (c.remote) config->SetValue("tournaments_enabled", *c.remote);
        else config->SetConfigJson("{}");
        // On the first pass the fixture's own controller is still alive while this one is built,
        // and the assignment then destroys it. The Instance() check therefore also proves that
        // destroying the older controller does not unregister the newer one.
        controller = std::make_unique<TournamentsController>();
        EXPECT_EQ(TournamentsController::Instance(), controller.get());
        TournamentsSettings settings;
        settings.IsTournamentsEnabled = c.settingsFlag;
        controller->Initialize(Data(), settings);
        EXPECT_EQ(controller->IsEnabled(), c.enabled);
        EXPECT_EQ(controller->BackendController() != nullptr, c.enabled);
        EXPECT_EQ(controller->EventController() != nullptr, c.enabled);
        EXPECT_EQ(controller->Data().has_value(), c.enabled);
        // With the module off there is no backend or event controller behind these calls, so each
        // must answer with its neutral result and not reach for them.
        if (!c.enabled) {
            EXPECT_FALSE(controller->HasActiveAndVisibleTournament());
            EXPECT_FALSE(controller->OpenTournamentsScreenFromDeeplink("app://tournaments"));
            EXPECT_FALSE(controller->TryShowPendingPopUp(nullptr));
            EXPECT_EQ(controller->CurrentTournament(), nullptr);
            EXPECT_NO_THROW(controller->IsBannerActive(true));
            // Pending work runs before the folder is inspected; otherwise a write that was only
            // queued would go unnoticed.
            Flush();
            EXPECT_FALSE(ModuleFolderHasFiles()) << "a switched-off module opens no file";
            EXPECT_EQ(store->reads, 0) << "nor migrates the app's store";
        }
        // The controller is gone and its queue drained before the next case deletes the folder, so
        // no late work of this case lands in the next one.
        controller.reset();
        Flush();
    }
}

TEST_F(TournamentsControllerTest, AMissingServiceIsNamedInTheModulesOrder) {
    struct Case {
        const char* param;
        std::function<void(TournamentsInitializationData&)> drop;
    };
    // Each case drops one service and every service the module checks after it.
    const std::vector<std::string> order{"appStateSender", "uiAdapter",     "abController",     "soundsAdapter",
                                         "dataProvider",   "localStorage",  "requestsProvider", "resourcesProvider",
                                         "awardsManager",  "appController", "configController", "zendesk"};
    // The index given to keep() is a position in the list above, not an argument position. With
    // missingFrom = 2 the first two services stay and all later ones are null; the error must then
    // name abController, though the null soundsAdapter comes earlier among the arguments.
    const auto make = [this](std::size_t missingFrom) {
        const auto keep = [missingFrom](std::size_t index) { return index < missingFrom; };
        return TournamentsInitializationData(
            keep(0) ? appState : nullptr, keep(1) ? std::make_shared<RootUiAdapter>() : nullptr,
            keep(3) ? std::make_shared<RootSounds>() : nullptr, keep(4) ? store : nullptr, keep(5) ? storage : nullptr,
            keep(6) ? provider : nullptr, false, keep(2) ? std::make_shared<RootAb>() : nullptr,
            keep(7) ? std::make_shared<base::Object>() : nullptr, keep(8) ? std::make_shared<base::Object>() : nullptr,
            keep(9) ? app : nullptr, keep(10) ? config : nullptr, keep(11) ? std::make_shared<RootDesk>() : nullptr,
            nullptr, {}, false, std::nullopt);
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        try {
            // The next line is reached only if the constructor accepts the null. An exception of
            // another type is not caught here and fails the test through the framework.
            make(i);
            ADD_FAILURE() << "no error";
        } catch (const base::ArgumentNullException& error) { EXPECT_EQ(error.ParamName(), order[i]); }
    }
    // The optional ones may be none.
    EXPECT_NO_THROW(make(order.size()));
}

TEST_F(TournamentsControllerTest, TheVersionIsOnDiskAtOnceAndASecondStartChangesNothing) {
    // A record of an older version is there.
    {
        // The scope destroys this storage and its record before the module starts, so the old
        // version reaches the module through the saved file.
        auto old = OpenStorage();
        auto record = CommonPersistentDataWrapper::Create(*old);
        record->Data().ModuleVersion = std::string("2.0.0");
        ASSERT_TRUE(record->Write().IsSuccess());
    }
    config->SetValue("tournaments_enabled", 1);
    TournamentsSettings settings;
    settings._defaultBundleDataName = "weekly_bundle";
    settings._leaderboardsSwipeAndroid = true;
    controller->Initialize(Data(), settings);
    ASSERT_TRUE(controller->IsEnabled());
    EXPECT_EQ(controller->AppInfoProvider()->DefaultBundleDataName(), "weekly_bundle");
    EXPECT_TRUE(controller->AppInfoProvider()->UseSwipeForLeaderboards());
    EXPECT_EQ(controller->AppInfoProvider()->GetNameFont(true), nullptr);
    // No queued work has run: the record was written synchronously.
    auto other = OpenStorage();
    // Reading through another storage object compares what was saved, not the record the module
    // holds in memory. The 2.0.0 written above must have been replaced.
    EXPECT_EQ(TextOf(CommonPersistentDataWrapper::Create(*other)->Data().ModuleVersion), "2.4.2");

    const auto backend = controller->BackendController();
    const auto events = controller->EventController();
    // The second start differs in its storage and passes default settings, so accepting any part
    // of it would show up as a changed bundle name, controller pointer or storage.
    auto otherStorage = OpenStorage();
    auto second = Data();
    second.LocalStorage = otherStorage;
    controller->Initialize(std::move(second), {});
    EXPECT_EQ(controller->AppInfoProvider()->DefaultBundleDataName(), "weekly_bundle");
    EXPECT_EQ(controller->BackendController(), backend);
    EXPECT_EQ(controller->EventController(), events);
    EXPECT_EQ(controller->LocalStorage(), storage) << "the first data stays";
}

TEST_F(TournamentsControllerTest, AUserIdAtStartLogsInAndTheEventControllerKeepsTheAnswer) {
    app->SetQuid("player-1");
    config->SetValue("tournaments_enabled", 1);
    controller->Initialize(Data(), {});
    ASSERT_TRUE(controller->IsEnabled());
    // No flush has happened yet: the log-in is complete when Initialize returns, and only the
    // server's answer has to be waited for.
    EXPECT_TRUE(controller->BackendController()->IsLoggedIn());
    EXPECT_EQ(controller->EventController()->CurrentUser(), "player-1")
        << "the event controller heard the log-in made inside Initialize";
    // The predicate drains mainQueue on each try, because the wait would otherwise leave work
    // queued there untouched.
    ASSERT_TRUE(RunUntil([&] {
        Flush();
        return controller->EventController()->LastResponse().has_value();
    }));
    const auto posts = service->Posts();
    ASSERT_FALSE(posts.empty());
    // The log-in must be the very first request the service receives, ahead of any other action.
    EXPECT_EQ(posts.front().action, "session");
    EXPECT_EQ(posts.front().quid, "player-1");
    EXPECT_NE(controller->EventController()->LastResponse()->Tournament(), nullptr);

    // The next run without a user id logs the saved user out before anything else.
    controller.reset();
    Flush();
    app->SetQuid("");
    // A new storage over the same folder makes the second run find the user saved by the first,
    // without sharing the first run's storage object.
    storage = OpenStorage();
    controller = std::make_unique<TournamentsController>();
    int userChanges = 0;
    // The listener is connected before Initialize because the log-out is signalled from inside it;
    // connected afterwards, it would count 0.
    auto changed = controller->UserChanged.Connect([&] { ++userChanges; });
    controller->Initialize(Data(), {});
    EXPECT_EQ(userChanges, 1);
    EXPECT_FALSE(controller->BackendController()->IsLoggedIn());
    EXPECT_TRUE(controller->EventController()->CurrentUser().empty());
    EXPECT_FALSE(controller->EventController()->LastResponse().has_value());
}

TEST_F(TournamentsControllerTest, WithoutAServerLinkTheModuleStaysOff) {
    // Replaces the settings made in SetUp with an asset that holds no link. The remote value 1 set
    // next would otherwise turn the module on, so the missing link is the sole reason it stays
    // off.
    backend::ServerSettings::Init(std::make_shared<backend::ServerSettingsAsset>());
    config->SetValue("tournaments_enabled", 1);
    controller->Initialize(Data(), {});
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_EQ(controller->BackendController(), nullptr);
}

TEST(TournamentsHelperTest, WordsAndNumbersParseExactly) {
    struct Word {
        const char* text;
        TrophyType trophy;
        LeaderboardType board;
    };
    // Matching is exact: a capital letter or a trailing space is enough to give None. Each word
    // goes through both parsers, so "gold" must also be refused as a leaderboard and "max_score"
    // as a trophy.
    const std::vector<Word> words{
        {"gold", TrophyType::Gold, LeaderboardType::None},
        {"silver", TrophyType::Silver, LeaderboardType::None},
        {"bronze", TrophyType::Bronze, LeaderboardType::None},
        {"copper", TrophyType::Copper, LeaderboardType::None},
        {"Gold", TrophyType::None, LeaderboardType::None},
        {"gold ", TrophyType::None, LeaderboardType::None},
        {"total_score", TrophyType::None, LeaderboardType::total_score},
        {"max_score", TrophyType::None, LeaderboardType::max_score},
        {"Max_score", TrophyType::None, LeaderboardType::None},
        {"", TrophyType::None, LeaderboardType::None},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(w.text);
        EXPECT_EQ(TournamentsHelper::ParseTrophyType(w.text), w.trophy);
        EXPECT_EQ(TournamentsHelper::IsTrophyTypeValid(w.text), w.trophy != TrophyType::None);
        EXPECT_EQ(TournamentsHelper::ParseLeaderboardType(w.text), w.board);
        EXPECT_EQ(TournamentsHelper::IsLeaderboardTypeValid(w.text), w.board != LeaderboardType::None);
    }
    // Only 1 to 3 are valid; the rows for 0 and 4 pin both edges, and -1 shows that a negative
    // number is turned down and not cast.
    const std::vector<std::pair<int, TournamentsAvatarGiveType>> gives{
        {-1, TournamentsAvatarGiveType::None},      {0, TournamentsAvatarGiveType::None},
        {1, TournamentsAvatarGiveType::FirstPlace}, {2, TournamentsAvatarGiveType::PrizePlace},
        {3, TournamentsAvatarGiveType::MinScore},   {4, TournamentsAvatarGiveType::None},
    };
    for (const auto& [value, give] : gives) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TournamentsHelper::ParseAvatarGiveType(value), give);
        EXPECT_EQ(TournamentsHelper::IsAvatarGiveTypeValid(value), give != TournamentsAvatarGiveType::None);
    }
}

class TournamentsStatsEventsTest : public testing::TournamentModelStorage {};

TEST_F(TournamentsStatsEventsTest, ATournamentCountsOnceWhenVisibleCalibratedAndScored) {
    struct Case {
        const char* name;
        bool silent;
        int gamesLeft;
        bool points;
        bool counts;
    };
    // Each failing row differs from the "counted" row in one condition, so a failure points at the
    // check that broke.
    const std::vector<Case> cases{
        {"counted", false, 0, true, true},
        {"silent", true, 0, true, false},
        {"calibrating", false, 2, true, false},
        {"no points", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> participants;
        int finishes = 0;
        TournamentsStatsEventsController stats;
        stats.Initialize([&](const std::string& id) { participants.push_back(id); },
                         [&](const std::string&, std::int32_t) { ++finishes; });
        Flush();
        // All cases share one storage, so each tournament gets its own id, such as "week-silent";
        // a participation saved for one case cannot affect the next.
        const std::string id = std::string("week-") + c.name;
        auto t = testing::OpenTournament(id, 0, 1, c.gamesLeft);
        t.Info()->IsSilent = c.silent;
        t.Scores.emplace({testing::Row("me", c.points ? 5 : 0, 1, true)});
        TournamentEventHost host;
        // The host holds a plain pointer and does not own the storage. The fixture keeps the
        // storage alive for longer than the event that uses it.
        host.Storage = storage.get();
        TournamentEvent event(testing::ResponseWith(t), host);
        event.UpdateWithResponse(&t, true);
        // The same update is sent twice on purpose: a counted tournament must still give a list
        // with exactly one id.
        stats.ProceedTournamentUpdated(&event);
        stats.ProceedTournamentUpdated(&event);
        EXPECT_EQ(participants, c.counts ? std::vector<std::string>{id} : std::vector<std::string>{});
        EXPECT_EQ(event.Data().IsParticipant(), c.counts);
        // The player's place on the first board is reported when the tournament counts.
        stats.ProceedTournamentFinished(&event);
        EXPECT_EQ(finishes, c.counts ? 1 : 0);
    }
    // This controller never received its callbacks, so a null event has to be dropped before
    // either of them would be called.
    TournamentsStatsEventsController stats;
    EXPECT_NO_THROW(stats.ProceedTournamentUpdated(nullptr));
    EXPECT_NO_THROW(stats.ProceedTournamentFinished(nullptr));
}

}  // namespace
}  // namespace tournaments
