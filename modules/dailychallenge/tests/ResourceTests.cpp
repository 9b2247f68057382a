/*
 * Runs the month-pack pipeline of the daily challenge end to end over real loopback HTTP. The main
 * fixture starts two development servers, and its Start() wires data controller, cache, provider,
 * back-end API and manager together, with signal handlers that fill counters. Tests step the
 * engine by hand until those counters or the manager's downloading flag show the work has ended,
 * then compare level texts, files on disk, request logs and analytics events. A derived fixture
 * adds packs shipped in a content folder, for starts without a network. The plain tests near the
 * end call parsing, date and popup helpers directly, without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/dailychallenge/Backend/DailyChallengeBackendApi.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/network/QNetwork.hpp"
#include "tools/dailychallenge/DailyChallengeLevels.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;
namespace fs = std::filesystem;

// Month comes before year, both zero-padded: (2026, 5) gives "template_dc_05_2026". That is 19
// characters, well inside the buffer, and snprintf would cut a longer name instead of overrunning
// it.
std::string LevelsAsset(int year, int month) {
    char name[32];
    std::snprintf(name, sizeof name, "template_dc_%02d_%04d", month, year);
    return name;
}

// The path as a server sees it, with its leading slash. Hosts are configured as a base address
// plus "/cdn/", so the same string selects a pack's knobs and its logged requests on either
// server.
std::string PackUrlPath(int year, int month) {
    return "/cdn/" + devserver::DailyChallengeService::PackPath(year, month);
}

// The pack pipeline against the loopback back-end with the clock pinned to 2026-05-17 (UTC+2):
// the module's first month is February, so four months are asked for.
class DcPacks : public dc_test::DcFixture {
protected:
    void SetUp() override {
        DcFixture::SetUp();
        // Reachability and the quit flag are set through static calls and outlive a test. The
        // offline tests below leave the network marked unreachable, so each set-up has to put both
        // back.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        network::QNetwork::SetIsQuit(false);
        service->Install(server);
        // A fatal failure here makes googletest skip the test body but still run TearDown, so
        // TearDown has to cope with the services not having been built yet.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(otherHost.Start());
        queue = std::make_shared<network::QNetwork>();
        settings = std::make_shared<DailyChallengeSettings>();
        settings->Url = server.BaseUrl() + "/dailychallenge/";
    }
    void TearDown() override {
        // The manager was built from plain references to the API, the cache and the data
        // controller, so it has to go before them. The servers stop last, when no client object is
        // left to talk to them.
        manager.reset();
        api.reset();
        cache.reset();
        data.reset();
        queue.reset();
        server.Stop();
        otherHost.Stop();
        DcFixture::TearDown();
    }

    // A fresh start of the pack services, as the module root builds them.
    void Start(std::optional<DailyChallengeLocalContentSettings> local = std::nullopt) {
        // The old manager goes first because the objects it was given references to are replaced
        // below. Neither the disk nor the server logs are cleared here, so a second call in one
        // test acts as a restart of the app with its earlier packs in place.
        manager.reset();
        outcomes.clear();
        errorCount = updateCount = invalidations = 0;
        data = std::make_shared<DailyChallengeDataController>(settings);
        data->Initialize();
        cache = std::make_shared<DailyChallengeCacheManager>(*data);
        // The cache needs the controller to be built and the controller needs the cache to tell
        // whether a pack is on disk, so this second link is made afterwards. The lambda holds a
        // bare pointer and does not keep the cache alive.
        data->SetFileExists([c = cache.get()](const DailyChallengeBackendFileModel& f) { return c->IsFileExists(f); });
        provider = std::make_shared<DailyChallengeResourcesProvider>(*data, *cache);
        api = std::make_shared<DailyChallengeBackendApi>(settings, nullptr, nullptr, queue);
        manager = std::make_shared<DailyChallengeResourceManager>(settings, *api, *data, *cache, std::move(local));
        // The four signals are connected before Initialize, so nothing it raises goes uncounted.
        // The provider does not know the manager: this handler is the link that turns a damaged
        // pack found while reading into a new download.
        invalidated = provider->FileInvalidated.Connect([this](const DailyChallengeBackendFileModel& file) {
            ++invalidations;
            manager->OnFileInvalidated(file);
        });
        downloaded = manager->OnQvrDownloaded.Connect(
            [this](const DailyChallengeBackendFileModel& file, bool ok) { outcomes.emplace_back(file.FileId, ok); });
        errors =
            manager->OnDownloadError.Connect([this](const DailyChallengeZellPopupData&,
                                                    const DailyChallengeResourceManager::Payload&) { ++errorCount; });
        updates = manager->OnContentUpdated.Connect([this] { ++updateCount; });
        manager->Initialize(dateChanged);
    }

    // Steps 1/60 s frames and sleeps 1 ms after each one, so the loopback traffic gets real time
    // to arrive. The limit of 4000 frames is at least 4 s of real time and about 67 s of engine
    // time. The condition is tested before the first frame, so one that already holds runs none. A
    // timeout fails the test but returns only from this helper, and the caller carries on.
    void PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Every download of the current update has ended.
    void PumpUntilSettled(std::size_t outcomesExpected) {
        // The flag alone could be false before the downloads have begun, so the number of ended
        // packs is awaited as well. More outcomes than expected also satisfy it, so a test that
        // needs an exact count checks the size itself. With 0 only the flag counts.
        PumpUntil([&] { return outcomes.size() >= outcomesExpected && !manager->IsDownloadingContent(); });
        // A few extra frames let late signals arrive before the test reads its counters.
        for (int i = 0; i < 5; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }

    // The date selects the pack and the name selects the text inside it. Both are built from the
    // same month here, so a month that plays another month's pack has to be read through the
    // provider directly.
    std::optional<std::string> Levels(int year, int month) {
        return provider->GetResourceString(DateTime::FromFields(year, month, 3), LevelsAsset(year, month));
    }
    static std::string Expected(int year, int month) { return dailychallenge_tools::MonthLevelsJson(year, month); }
    // Months are identified by the timestamp of their first day, the form used for the Date of a
    // content record and for the keys of the months waiting for a new pack.
    static std::uint32_t Key(int year, int month) { return DT::ToUnixTimestamp(DateTime::FromFields(year, month, 1)); }
    // A cached pack is named by its id in decimal. The cache supplies the folder, so the tests do
    // not depend on where it lies.
    fs::path PackFile(int year, int month) const {
        return cache->GetPath(std::to_string(dailychallenge_tools::MonthPackId(year, month)));
    }
    // Adds 1 for each successful outcome with this month's id. Repeats are counted too, so a
    // result of 1 also shows that the pack was not fetched twice.
    int SuccessesOf(int year, int month) const {
        int n = 0;
        for (auto [id, ok] : outcomes) n += ok && id == dailychallenge_tools::MonthPackId(year, month);
        return n;
    }

    static constexpr std::int64_t kServerNow = 1779027780;  // 2026-05-17 14:23 UTC
    std::shared_ptr<devserver::DailyChallengeService> service =
        std::make_shared<devserver::DailyChallengeService>([] { return kServerNow; });
    devserver::DevServer server;
    devserver::DevServer otherHost;
    std::shared_ptr<network::QNetwork> queue;
    std::shared_ptr<DailyChallengeSettings> settings;
    std::shared_ptr<DailyChallengeDataController> data;
    std::shared_ptr<DailyChallengeCacheManager> cache;
    std::shared_ptr<DailyChallengeResourcesProvider> provider;
    std::shared_ptr<DailyChallengeBackendApi> api;
    std::shared_ptr<DailyChallengeResourceManager> manager;
    base::Event<> dateChanged;
    base::ScopedConnection invalidated, downloaded, errors, updates;
    // File id and success, in the order the packs ended. A pack gets one entry when it finally
    // succeeds or fails, not one for each host tried.
    std::vector<std::pair<std::uint32_t, bool>> outcomes;
    int errorCount = 0, updateCount = 0, invalidations = 0;
};

TEST_F(DcPacks, AFreshStartFetchesEveryMonthAndReadsItsLevels) {
    Start();
    PumpUntilSettled(4);
    // The update signal is raised once for the whole set, not once for each of the four packs.
    EXPECT_EQ(updateCount, 1);
    EXPECT_EQ(errorCount, 0);
    for (int month = 2; month <= 5; ++month) {
        EXPECT_EQ(SuccessesOf(2026, month), 1) << month;
        EXPECT_EQ(Levels(2026, month), Expected(2026, month)) << month;
    }
    EXPECT_EQ(analytics->Named("dc_download_pack_start").size(), 4u);
    // An unknown asset is an empty text; a month without a pack is none.
    EXPECT_EQ(provider->GetResourceString(DateTime::FromFields(2026, 5, 3), "no such asset"), std::string());
    EXPECT_EQ(Levels(2025, 1), std::nullopt);
    // Nothing is left under a temporary name.
    for (const auto& entry : fs::directory_iterator(cache->Folder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);

    // A restart finds every pack and downloads nothing again.
    const auto packRequests = server.Requests().size();
    outcomes.clear();
    Start();
    // No pack should end here, so there is no outcome to wait for, and the update signal marks the
    // end of the content request instead.
    PumpUntil([&] { return updateCount == 1; });
    // Thirty more frames give an unwanted download the chance to start and show up in the checks
    // below.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(server.Requests().size(), packRequests + 1);  // the content request only
    EXPECT_EQ(Levels(2026, 4), Expected(2026, 4));
}

TEST_F(DcPacks, HostsAreTriedInOrderUntilOneGivesAVerifiedPack) {
    service->SetOptions({.cdnBefore = {otherHost.BaseUrl() + "/cdn/"}});
    // Two different kinds of failure at the first host: May is answered with bytes that fail
    // verification, April with an error status. Both must lead on to the next host.
    otherHost.SetKnobs(PackUrlPath(2026, 5), {.body = std::string("these are not the pack's bytes")});
    otherHost.SetKnobs(PackUrlPath(2026, 4), {.statuses = {422}});
    Start();
    PumpUntilSettled(4);
    EXPECT_EQ(errorCount, 0);
    // Six tries were made but only four outcomes are raised, because a failure at one host does
    // not end the pack while another host remains.
    EXPECT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(SuccessesOf(2026, 5), 1);
    EXPECT_EQ(SuccessesOf(2026, 4), 1);
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
    // The good first host answered two months; the next host only the two it failed.
    EXPECT_EQ(server.RequestsTo(PackUrlPath(2026, 5)).size(), 1u);
    EXPECT_EQ(server.RequestsTo(PackUrlPath(2026, 3)).size(), 0u);
    // Finish events count tries, not packs: four at the first host and two more at the next make
    // six.
    EXPECT_EQ(analytics->Named("dc_download_pack_finish").size(), 6u);
    EXPECT_EQ(analytics->Named("game_handled_exception").size(), 1u);
}

TEST_F(DcPacks, WhenEveryHostFailsThePackFailsOnceAndAGoodPackSurvives) {
    Start();
    PumpUntilSettled(4);
    const auto good = dc_test::DcFixture::ReadFile(PackFile(2026, 5));
    ASSERT_FALSE(good.empty());

    // A forced update against hosts that fail or send wrong bytes leaves the pack as it was.
    service->SetOptions({.cdnBefore = {otherHost.BaseUrl() + "/cdn/"}});
    // Starts again so that the manager gets the new host list from a fresh content request. The
    // packs are already on disk, so the update itself has nothing to fetch.
    Start();
    PumpUntil([&] { return updateCount == 1; });
    otherHost.SetKnobs(PackUrlPath(2026, 5), {.statuses = {422}});
    // The false body is exactly as long as the real pack, so comparing sizes would not reveal it
    // and the content itself has to be verified.
    server.SetKnobs(PackUrlPath(2026, 5), {.body = std::string(good.size(), 'x')});
    PumpUntil([&] { return !manager->IsDownloadingContent(); });
    manager->ForceUpdateContentForMonth(DateTime::FromFields(2026, 5, 9));
    // The flag must be up as soon as the call returns, before any frame runs. Otherwise the next
    // wait would end at once and the comparison after it would prove nothing.
    EXPECT_TRUE(manager->IsDownloadingContent());
    PumpUntil([&] { return !manager->IsDownloadingContent(); });
    // Byte equality shows that a downloaded body is verified before it takes the place of a cached
    // pack.
    EXPECT_EQ(dc_test::DcFixture::ReadFile(PackFile(2026, 5)), good);
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));

    // A pack nobody has is reported once, after the last host.
    cache->DeleteFile(*data->GetFileByDate(DateTime::FromFields(2026, 5, 1)));
    outcomes.clear();
    errorCount = 0;
    // Both hosts still have their failing knobs, and with the file deleted May is the one pack to
    // fetch. That gives exactly one failed outcome.
    manager->DownloadContent();
    PumpUntilSettled(1);
    EXPECT_EQ(outcomes,
              (std::vector<std::pair<std::uint32_t, bool>>{{dailychallenge_tools::MonthPackId(2026, 5), false}}));
    EXPECT_EQ(errorCount, 1);
    ASSERT_TRUE(manager->LastErrorPopupData());
    EXPECT_EQ(manager->LastErrorPopupData()->ScreenId, "dc_download_error");
    // The last host sent bytes that did not verify: the storage payload.
    ASSERT_TRUE(manager->LastErrorFallbackData());
    EXPECT_EQ(manager->LastErrorFallbackData()->Code(), 10001);
}

TEST_F(DcPacks, AMonthMovedToANewPackPlaysItsOldPackUntilTheNewIsWritten) {
    Start();
    PumpUntilSettled(4);
    // March now uses January's pack; its own pack is no longer listed by the server.
    service->SetOptions({.moved = {{2026, 3, 2026, 1, 2}}});
    // Refusing January's pack holds the move half done: the new list is known, but the pack it
    // names cannot be fetched.
    server.SetKnobs(PackUrlPath(2026, 1), {.statuses = {422}});
    outcomes.clear();
    Start();
    PumpUntilSettled(1);
    EXPECT_EQ(outcomes.front().second, false);
    EXPECT_EQ(Levels(2026, 3), Expected(2026, 3));
    EXPECT_TRUE(fs::exists(PackFile(2026, 3)));
    // March stays listed as waiting for its new pack, and this entry goes away only once that pack
    // has been written.
    EXPECT_EQ(data->CacheManagerData().CachedContentToUpdate->count(Key(2026, 3)), 1u);

    // Removes the refusal, so the same request can now succeed.
    server.ClearKnobs();
    outcomes.clear();
    manager->DownloadContent();
    PumpUntilSettled(1);
    EXPECT_EQ(SuccessesOf(2026, 1), 1);
    // The date is in March but the asset name is January's, because the pack that March now uses
    // holds January's levels.
    EXPECT_EQ(provider->GetResourceString(DateTime::FromFields(2026, 3, 3), LevelsAsset(2026, 1)), Expected(2026, 1));
    EXPECT_TRUE(data->CacheManagerData().CachedContentToUpdate->empty());

    // The old pack is used by nobody now and goes after the next successful request.
    manager->DownloadContent();
    // Nothing is left to download, so no outcome will come. The condition is tested before the
    // first frame, so this wait relies on DownloadContent having raised the flag by the time it
    // returns.
    PumpUntil([&] { return !manager->IsDownloadingContent(); });
    EXPECT_FALSE(fs::exists(PackFile(2026, 3)));
    EXPECT_FALSE(data->CacheManagerData().CachedFiles->contains(dailychallenge_tools::MonthPackId(2026, 3)));
}

TEST_F(DcPacks, APackDamagedAfterCachingIsDeletedAndFetchedAgain) {
    Start();
    PumpUntilSettled(4);
    {
        // Opening for both reading and writing edits the file in place. An output stream alone
        // would empty it first.
        std::fstream file(PackFile(2026, 5), std::ios::binary | std::ios::in | std::ios::out);
        file.seekg(40);
        // XOR with a non-zero value is certain to change the byte. The file keeps its length, so
        // the damage shows only in its content.
        const char byte = static_cast<char>(file.get() ^ 0x5a);
        // Reading moved the position to 41, so it is set back to overwrite the same byte. A file
        // stream also needs a seek between a read and a write. The end of the block closes the
        // file before the pack is read.
        file.seekp(40);
        file.put(byte);
    }
    const auto contentRequests = server.RequestsTo(devserver::DailyChallengeService::kContentPath).size();
    // Cleared before the read, because the read itself sets off the new download whose outcome is
    // awaited below.
    outcomes.clear();
    // The whole chain runs inside this call: the provider finds the damage, the file is deleted,
    // the signal is raised and the manager is told. That is why the next checks need no frame in
    // between.
    EXPECT_EQ(Levels(2026, 5), std::nullopt);
    EXPECT_EQ(invalidations, 1);
    EXPECT_FALSE(fs::exists(PackFile(2026, 5)));
    const auto reports = analytics->Named("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    // The report must not contain the path of the profile folder.
    EXPECT_EQ(reports[0].params.dump().find(profile_.string()), std::string::npos) << reports[0].params.dump();

    PumpUntilSettled(1);
    // The repair asks for the content list again before fetching the pack, so one more content
    // request is expected.
    EXPECT_EQ(server.RequestsTo(devserver::DailyChallengeService::kContentPath).size(), contentRequests + 1);
    EXPECT_EQ(SuccessesOf(2026, 5), 1);
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
}

// Damage in a pack's place would be neither read nor replaced: the next start takes it away and
// downloads the pack again, and its month plays.
TEST_F(DcPacks, APackThatCannotBeReadIsFetchedAgainAtTheNextStart) {
    for (const auto damage : engine::testing::kCacheDamages) {
        SCOPED_TRACE(engine::testing::NameOf(damage));
        Start();
        // The first pass downloads the packs while later passes find them on disk, so the number
        // of outcomes differs. Readable levels are a condition that holds for both.
        PumpUntil([&] { return Levels(2026, 5) == Expected(2026, 5); });
        PumpUntilSettled(0);
        // The running manager is dropped before the file is damaged, so the damage is first met by
        // the next start.
        manager.reset();
        ASSERT_TRUE(engine::testing::MakeDamaged(PackFile(2026, 5), damage, DailyChallengeCacheManager::MaxPackBytes));

        Start();
        PumpUntilSettled(1);
        EXPECT_EQ(SuccessesOf(2026, 5), 1) << "downloaded again";
        EXPECT_TRUE(fs::is_regular_file(PackFile(2026, 5)));
        EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
    }
}

TEST_F(DcPacks, HostileUrlsAndHostsCauseNoTraffic) {
    struct Case {
        devserver::DailyChallengeService::Options options;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{.fileUrl = std::string("../../save/ops/x")}, "a file path climbing out"},
        {{.fileUrl = std::string("/etc/passwd")}, "an absolute file path"},
    };
    for (const auto& c : cases) {
        service->SetOptions(c.options);
        outcomes.clear();
        errorCount = 0;
        // The log is emptied so that the single request counted below belongs to this start.
        server.ClearLog();
        Start();
        PumpUntilSettled(4);
        EXPECT_EQ(outcomes.size(), 4u) << c.why;
        for (auto [id, ok] : outcomes) EXPECT_FALSE(ok) << c.why;
        EXPECT_EQ(errorCount, 4) << c.why;
        EXPECT_EQ(server.Requests().size(), 1u) << c.why;  // the content request alone
        // No start event means that the file path was refused before a download was begun, not
        // after a host had failed.
        EXPECT_TRUE(analytics->Named("dc_download_pack_start").empty()) << c.why;
        auto* payload = dynamic_cast<PackageFallbackData*>(manager->LastErrorFallbackData().get());
        ASSERT_NE(payload, nullptr) << c.why;
        EXPECT_EQ(payload->Code(), 0);
        EXPECT_NE(payload->ToString().find("\"FileId\""), std::string::npos) << payload->ToString();
    }
    // A plain-http host off this machine is skipped for the next one.
    service->SetOptions({.cdnBefore = {"http://example.invalid/cdn/", "ftp://127.0.0.1/cdn/"}});
    // The new options leave fileUrl unset, so the packs have their usual paths again, and only the
    // two leading hosts stand in the way.
    outcomes.clear();
    errorCount = 0;
    Start();
    PumpUntilSettled(4);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
}

TEST_F(DcPacks, TodaysMonthComesFirstOnceTheNextMonthIsAskedFor) {
    // From the 20th the window reaches June; the stored months still start with today's.
    SetLocal(2026, 5, 20, 9, 0);
    Start();
    // Five packs, February to June, since June is now inside the window.
    PumpUntilSettled(5);
    const auto& content = *data->BackendData().Response.Content;
    ASSERT_EQ(content.size(), 5u);
    // The list is not simply newest first: May leads although June is later, and February, the
    // oldest month, ends it.
    EXPECT_EQ(content[0].Date, Key(2026, 5));
    EXPECT_EQ(content[1].Date, Key(2026, 6));
    EXPECT_EQ(content[4].Date, Key(2026, 2));
    EXPECT_EQ(Levels(2026, 6), Expected(2026, 6));
}

TEST_F(DcPacks, UseCustomQvrCopiesAndDownloadsNothing) {
    // Has to be set before Start, which hands the settings to the services.
    settings->UseCustomQvr = true;
    Start();
    PumpUntil([&] { return updateCount == 1; });
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(outcomes.empty());
    manager->ForceUpdateContentForMonth(DateTime::FromFields(2026, 5, 1));
    // Here a forced update does nothing, so the flag stays down even right after the call.
    EXPECT_FALSE(manager->IsDownloadingContent());
    // The content list is still requested, but no pack is.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Shipped packs in a content folder of this test.
class DcShippedPacks : public DcPacks {
protected:
    void SetUp() override {
        DcPacks::SetUp();
        // The content path is set through a static call and would carry over to later tests, so
        // the old one is kept and restored. The test's own folder lies under the profile folder,
        // so the base set-up must run first.
        previousContent = engine::Application::ContentPath();
        content = profile_ / "content";
        engine::Application::SetContentPath(content);
    }
    void TearDown() override {
        engine::Application::SetContentPath(previousContent);
        DcPacks::TearDown();
    }
    // Builds a shipped answer with a content record and a file record for each month and writes
    // the matching packs. Months in withoutFile are listed but get no file, which makes a pack
    // that is promised yet cannot be read.
    DailyChallengeLocalContentSettings Shipped(const std::vector<std::pair<int, int>>& months,
                                               const std::vector<std::pair<int, int>>& withoutFile = {}) {
        DailyChallengeLocalContentSettings local;
        local.Subfolder = "v1";
        local.Response.emplace();
        local.Response->Content.emplace();
        local.Response->Files.emplace();
        // The last folder has to equal the Subfolder set above, or the packs would not be found.
        const fs::path folder = content / "streaming/Quorvanta/com.quorvanta.dailychallenge/android/v1";
        fs::create_directories(folder);
        for (auto [year, month] : months) {
            const std::uint32_t id = dailychallenge_tools::MonthPackId(year, month);
            local.Response->Content->push_back({Key(year, month), id, 1, 1});
            auto pack = dailychallenge_tools::MonthPack(year, month);
            // The checksum is taken from the very bytes written below, so a shipped pack passes
            // verification. The file's Url is just its id as text.
            local.Response->Files->push_back({id, std::to_string(id), core::CrcCalculator::GetCrc(*pack), 1});
            if (std::find(withoutFile.begin(), withoutFile.end(), std::pair{year, month}) != withoutFile.end())
                continue;
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before anything reads it.
            std::ofstream(folder / std::to_string(id), std::ios::binary)
                .write(reinterpret_cast<const char*>(pack->data()), static_cast<std::streamsize>(pack->size()));
        }
        return local;
    }
    fs::path previousContent, content;
};

TEST_F(DcShippedPacks, AnOfflineFirstStartPlaysTodayFromTheShippedPack) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    server.Stop();
    // A month outside the window is not copied; an unreadable one is reported and skipped.
    Start(Shipped({{2026, 5}, {2026, 4}, {2026, 7}, {2026, 3}}, {{2026, 4}}));
    // The one error comes from the content request that cannot be made. The unreadable April pack
    // is reported to analytics and does not add to this count.
    PumpUntil([&] { return errorCount == 1; });
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
    EXPECT_EQ(Levels(2026, 3), Expected(2026, 3));
    // The clock is in mid-May, so the window ends with May, and July is left out although its pack
    // is there.
    EXPECT_EQ(Levels(2026, 7), std::nullopt);
    EXPECT_EQ(Levels(2026, 4), std::nullopt);
    const auto failures = analytics->Named("dc_error");
    ASSERT_EQ(failures.size(), 1u);
    const std::string message = failures[0].params["message"].get<std::string>();
    // Finding the text at position 0 means that the message begins with it. The path is therefore
    // given relative to the content and not as a full path on this machine.
    EXPECT_EQ(message.rfind("10:path=Quorvanta/", 0), 0u) << message;
    EXPECT_EQ(failures[0].params["type"], "dc_content_local");
    EXPECT_EQ(manager->LastErrorPopupData()->ScreenId, "dc_no_internet");
    // The fresh record now holds an empty answer with the shipped repeatable flag.
    ASSERT_TRUE(data->BackendData().Response.Content);
    EXPECT_TRUE(data->BackendData().Response.Content->empty());
}

TEST_F(DcShippedPacks, ShippedPacksAreCopiedBeforeTheFirstRequestAndOnlyOnce) {
    Start(Shipped({{2026, 5}}));
    // The copy happens in the routine's step, before the content request is sent.
    PumpUntil([&] { return fs::exists(PackFile(2026, 5)); });
    // Four months are wanted and May is already on disk, which leaves February, March and April to
    // download.
    PumpUntilSettled(3);
    EXPECT_EQ(server.RequestsTo(PackUrlPath(2026, 5)).size(), 0u);
    EXPECT_EQ(server.RequestsTo(PackUrlPath(2026, 4)).size(), 1u);
    EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
}

// The app's own shipped asset: one pack per calendar month, each listing that month of every
// shipped year, so any day of those years plays offline on a first start.
TEST_F(DcShippedPacks, TheAppsShippedPacksPlayEveryShippedYearOfflineAndAreCopiedOnceEach) {
    // Undoes the fixture's own content folder, because this test reads the assets that ship with
    // the app.
    engine::Application::SetContentPath(previousContent);
    auto shipped = DailyChallengeLocalContentSettings::Load(previousContent / "settings" /
                                                            std::string(DailyChallengeLocalContentSettings::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    ASSERT_TRUE(shipped->Response && shipped->Response->IsRepeatable);
    EXPECT_EQ(shipped->Response->Files->size(), 12u);
    // 16 years of 12 months make 192 month records, which share the 12 files checked above.
    EXPECT_EQ(shipped->Response->Content->size(), 16u * 12u);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    server.Stop();
    Start(*shipped);
    PumpUntil([&] { return errorCount == 1; });
    // Today's month, the first and the last shipped month, and a February from the years between.
    for (auto [year, month] : std::vector<std::pair<int, int>>{{2026, 5}, {2025, 1}, {2040, 12}, {2031, 2}}) {
        SCOPED_TRACE(year * 100 + month);
        EXPECT_EQ(Levels(year, month), Expected(year, month));
    }
    // A later January plays the repeated January pack, which has no levels for it.
    EXPECT_EQ(Levels(2041, 1).value_or("none"), "") << "no levels after the shipped years";
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(cache->Folder())) files += entry.is_regular_file();
    EXPECT_LE(files, 13u) << "twelve packs (and the index), never one copy per month";
    EXPECT_TRUE(analytics->Named("dc_error").empty()) << "every shipped pack was readable";
}

// The app's 192 shipped months are recorded in one step: each record is written once for it, and
// a save folder that refuses every write is reported a few times, with the system's reason, not
// twice for each month.
TEST_F(DcShippedPacks, TheShippedMonthsAreRecordedWithOneWriteOfEachFile) {
    engine::Application::SetContentPath(previousContent);
    auto shipped = DailyChallengeLocalContentSettings::Load(previousContent / "settings" /
                                                            std::string(DailyChallengeLocalContentSettings::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    server.Stop();
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "every write refused" : "writes succeed");
        // Without its saved records the second pass is a first start again, as the first pass was.
        fs::remove_all(SaveFolder());
        // The writer is set on the class, not on one provider, so it is already in force for the
        // records that Start writes.
        if (refused)
            DailyChallengeDataProvider::SetFileWriterForTests(
                [](const fs::path& path, std::span<const std::uint8_t>) -> base::Status {
                    return base::Fail("cannot write '" + path.string() + "': Permission denied");
                });
        analytics->Clear();
        Start(*shipped);
        // Read after Start, so that the writes made while the services are built do not count
        // towards the step measured below.
        const std::uint64_t before = data->DataProvider().WriteCount();
        PumpUntil([&] { return errorCount == 1; });
        // Restores the normal writer for later tests. It is reached even after a timeout, because
        // the failed assertion leaves only PumpUntil.
        DailyChallengeDataProvider::SetFileWriterForTests({});
        // Refused records do not stop play: the month is still readable in this run.
        EXPECT_EQ(Levels(2026, 5), Expected(2026, 5));
        // The step's own records: the months and packs, the content state, the calendar's record.
        EXPECT_LE(data->DataProvider().WriteCount() - before, 3u);
        const auto reports = analytics->Named("game_handled_exception");
        if (!refused) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        EXPECT_FALSE(reports.empty());
        // The first start's three records, then the step's: each write and its retry.
        EXPECT_LE(reports.size(), 2u * 6u);
        for (const auto& report : reports) {
            EXPECT_EQ(report.params.value("reason", ""), "write_exception");
            EXPECT_NE(report.params.value("message", "").find("Permission denied"), std::string::npos)
                << report.params.dump();
        }
    }
}

// A shipped asset that is no answer fails naming what is wrong, and never half-loads.
TEST(DcShippedSettings, BadAssetsFailWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each text is wrong in one place, and the error has to name it. The checksum 4294967296 is
    // one above the largest unsigned 32-bit value, 0xFFFFFFFF, which the round trip below must
    // keep.
    for (const Case& c : std::vector<Case>{
             {"[]", "not a JSON object"},
             {"{\"Platform\": 7}", "Platform"},
             {"{\"Subfolder\": 3}", "Subfolder"},
             {"{\"Response\": {\"Content\": {}}}", "\"Content\" is not an array"},
             {"{\"Response\": {\"Content\": [{\"Date\": -1, \"FileId\": 1, \"AwardId\": 0, \"UpdatedAt\": 0}]}}",
              "Content[0] has no unsigned 32-bit \"Date\""},
             {"{\"Response\": {\"Files\": [{\"FileId\": 1, \"Crc\": 4294967296, \"UpdatedAt\": 0, \"Url\": \"1\"}]}}",
              "\"Crc\""},
             {"{\"Response\": {\"Files\": [{\"FileId\": 1, \"Crc\": 1, \"UpdatedAt\": 0}]}}", "\"Url\""},
             {"{\"Response\": {\"Cdn\": [1]}}", "Cdn"},
             {"{\"Response\": {\"IsRepeatable\": \"yes\"}}", "IsRepeatable"},
         }) {
        const auto parsed = DailyChallengeLocalContentSettings::Parse(c.json);
        ASSERT_FALSE(parsed) << c.json;
        EXPECT_NE(parsed.error().message.find(c.reason), std::string::npos) << parsed.error().message;
    }
    DailyChallengeLocalContentSettings settings;
    settings.Subfolder = "v2";
    settings.Platform = DailyChallengeBackendPlatform::ios;
    settings.Response.emplace();
    // The four fields get different values, so two of them swapped in writing or reading would
    // make the comparison fail.
    settings.Response->Content = std::vector<DailyChallengeBackendContentModel>{{1, 2, 3, 4}};
    settings.Response->Files = std::vector<DailyChallengeBackendFileModel>{{2, "a/2", 0xFFFFFFFFu, 5}};
    settings.Response->IsRepeatable = true;
    // Written to JSON and parsed back: what was set must return unchanged, and the Cdn list that
    // was never set must not come back as an empty one.
    const auto back = DailyChallengeLocalContentSettings::Parse(settings.ToJson());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->Subfolder, "v2");
    EXPECT_EQ(back->Platform, DailyChallengeBackendPlatform::ios);
    EXPECT_EQ(back->Response->Content, settings.Response->Content);
    EXPECT_EQ(back->Response->Files, settings.Response->Files);
    EXPECT_FALSE(back->Response->Cdn) << "a missing list stays missing";
    EXPECT_TRUE(back->Response->IsRepeatable);
}

TEST(DcStreamingAssets, PathsOutsideTheFolderAreRefused) {
    // A climb at the start, an absolute path, a climb after a step down, an empty path and
    // backslashes. The last would resolve to a plain "b" inside the folder, yet it is refused as
    // well.
    for (const char* path : {"../settings/x.json", "/etc/passwd", "a/../../b", "", "a\\..\\b"})
        EXPECT_FALSE(engine::ContentFile::ReadStreamingAsset(path, 1024)) << path;
}

TEST(DcRequestWindow, TheWindowReachesTheNextMonthFromThe20th) {
    struct Case {
        DateTime today;
        DateTime to;
    };
    const DateTime first = DateTime::FromFields(2025, 11, 1);
    // The dates lie on both sides of the limit: the 19th ends the window with the current month,
    // the 20th with the next. In December the next month is January of the following year.
    for (const Case& c : std::vector<Case>{{DateTime::FromFields(2026, 5, 19), DateTime::FromFields(2026, 5, 1)},
                                           {DateTime::FromFields(2026, 5, 20), DateTime::FromFields(2026, 6, 1)},
                                           {DateTime::FromFields(2026, 12, 19), DateTime::FromFields(2026, 12, 1)},
                                           {DateTime::FromFields(2026, 12, 20), DateTime::FromFields(2027, 1, 1)}}) {
        const auto [from, to] = DailyChallengeResourceManager::GetDatesForContentPacks(first, c.today);
        EXPECT_EQ(from, first);
        EXPECT_EQ(to, c.to) << c.today.Day();
        // The header holds the month without a leading zero, then the year: 1 January 2027 gives
        // "1_2027".
        EXPECT_EQ(DailyChallengeBackendApi::MonthHeader(DT::ToUnixTimestamp(to)),
                  std::to_string(c.to.Month()) + "_" + std::to_string(c.to.Year()));
    }
}

TEST(DcServerTime, OnlyAKnownServerTimeInAnotherMonthIsWrongTime) {
    struct Case {
        std::uint32_t serverTime;
        DateTime today;
        bool wrong;
    };
    // Midnight of the date plus whole hours in seconds: hour 22 adds 79200. The server's time is
    // in UTC, while today is the player's local date.
    const auto at = [](int y, int m, int d, int h) {
        return DT::ToUnixTimestamp(DateTime::FromFields(y, m, d)) + static_cast<std::uint32_t>(h * 3600);
    };
    // Zero stands for a server time that is not known and is never an error. In the last row both
    // dates are in May but a year apart, so comparing month numbers alone would miss it.
    for (const Case& c : std::vector<Case>{
             {0, DateTime::FromFields(2026, 5, 17), false},
             {at(2026, 5, 17, 12), DateTime::FromFields(2026, 5, 17), false},
             // Local 1 June 01:00 at UTC+3 is 31 May 22:00 UTC: the months differ.
             {at(2026, 5, 31, 22), DateTime::FromFields(2026, 6, 1), true},
             // Local 31 May 21:00 at UTC-5 is 1 June 02:00 UTC.
             {at(2026, 6, 1, 2), DateTime::FromFields(2026, 5, 31), true},
             {at(2025, 5, 17, 12), DateTime::FromFields(2026, 5, 17), true},
         })
        EXPECT_EQ(DailyChallengeResourceManager::CheckForServerTimeError(c.serverTime, c.today), c.wrong)
            << c.serverTime;
}

TEST(DcPopupData, TheThreeErrorPopups) {
    struct Case {
        DailyChallengeZellPopupData data;
        const char* screen;
        PopupReason reason;
        // Null means that the text key is not checked for this popup. It must still have a first
        // button.
        const char* button;
    };
    for (const Case& c : std::vector<Case>{
             {DailyChallengePopupDataProvider::NoInternet(), "dc_no_internet", PopupReason::no_internet, nullptr},
             {DailyChallengePopupDataProvider::WrongTime(), "dc_wrong_time", PopupReason::incorrect_date, nullptr},
             {DailyChallengePopupDataProvider::SomethingWrong(), "dc_download_error", PopupReason::no_content,
              "um_smth_wrong_popup_button"},
         }) {
        EXPECT_EQ(c.data.ScreenId, c.screen);
        EXPECT_EQ(c.data.Reason, c.reason);
        // Fatal, because the button is dereferenced on the next line.
        ASSERT_TRUE(c.data.Button1Data);
        if (c.button) { EXPECT_EQ(c.data.Button1Data->ButtonTextKey, c.button); }
    }
}

}  // namespace
