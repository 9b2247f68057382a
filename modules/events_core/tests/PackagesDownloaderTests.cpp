/*
 * Runs package downloads from request to stored file against a local test server, checking what
 * callers are told, what analytics report and what is left on disk. A typical test sets the
 * server's knobs, starts the app, waits for the list of CDN bases, asks for a package and pumps
 * frames until an answer arrives. The knobs for the list come before the start, because the list
 * is requested then, while those for a package file only have to be in place before the download.
 * A request outlives a failed round, so several tests raise a session start to set it going again
 * and then look at the same answers a second time.
 */
#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/tests/LiveDownloadsFixture.hpp"

namespace events_core {
namespace {

using livetest::LiveDownloads;
using Reason = PackageCallbackReason;

// Adds to the shared fixture one answer log per request and the paths where a package file can end
// up. Tests compare whole logs, so a repeated or missing call shows up as well as a wrong reason.
class PackageDownloads : public LiveDownloads {
protected:
    // Asks for the package and notes every answer.
    std::vector<Reason>& Ask(const MasterConfigEventPackage& package, bool useColdUpdate = false,
                             bool isOnNewSession = false) {
        // The callback keeps a reference to this new element and the test gets the same one, so
        // answers that arrive in later frames show up in the test's variable.
        auto& answers = answers_.emplace_back();
        packages->RequestDownloadPackage(
            &package, [&answers](Reason r) { answers.push_back(r); }, Meta(), useColdUpdate, isOnNewSession);
        return answers;
    }
    // Returns a copy of what has been reported so far, so call it again after running more frames.
    std::vector<livetest::LiveCapturedAnalytics::Sent> Errors() const {
        return analytics.capture->Named("lo_download_error");
    }
    // The current file of a package: type 4 with id 17 gives packages-save/4_17. The name has no
    // version in it, so every version of a package shares this path.
    std::filesystem::path Saved(const MasterConfigEventPackage& p) const {
        return Root() / "packages-save" / (std::to_string(p.PackageType) + "_" + std::to_string(p.PackageId));
    }
    // A downloaded update that is not current yet. The update time ends the name, so two versions
    // of one package get separate files here, unlike in Saved.
    std::filesystem::path Update(const MasterConfigEventPackage& p) const {
        return Root() / "packages-update" /
               (std::to_string(p.PackageType) + "_" + std::to_string(p.PackageId) + "_" +
                std::to_string(p.UpdatedAtUnix));
    }

    // Must be a container that keeps its elements in place: growing a std::list leaves references
    // to older elements valid, while a vector could move them and break the callbacks of earlier
    // requests.
    std::list<std::vector<Reason>> answers_;
};

TEST_F(PackageDownloads, FailingBasesAreTriedInTurnAndTheObserversAreToldOnce) {
    // The two failing bases come ahead of the working one in the list, so the download needs three
    // attempts: 404, 404, then success.
    liveops->SetCdnKnobs({.failingBases = 2});
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto package = Package(EventPackageType::Levels, 17);
    auto& answers = Ask(package);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    // RunUntil stops at the first answer. The extra frames give a second, unwanted answer the time
    // to appear before the log is compared.
    Frames(5);
    EXPECT_EQ(answers, std::vector<Reason>{Reason::Success});

    const auto errors = Errors();
    // Has to be an ASSERT, since the loop below indexes two entries. The failures are reported in
    // the order of the bases, so entry i belongs to failing base i.
    ASSERT_EQ(errors.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(errors[i].params["object"], "package_4_17");
        // The package's Url is relative: the full address is the base with that path appended,
        // which is how a report shows which base failed.
        EXPECT_EQ(errors[i].params["url"],
                  server.BaseUrl() + devserver::LiveopsService::FailingCdnPath(i) + *package.Url);
        EXPECT_EQ(errors[i].params["message"], "404");
        EXPECT_EQ(errors[i].params["id"], "test_loopback_1");
        EXPECT_EQ(errors[i].params["lo_type"], "test");
    }
    EXPECT_EQ(ReadFile(Saved(package)), Served(package)) << "the file is at packages-save/4_17";
    // With no earlier version on disk the file becomes current at once, so nothing is left among
    // the updates.
    EXPECT_FALSE(std::filesystem::exists(Update(package)));
    const auto success = analytics.capture->Named("lo_package_download_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].params["category"], "levels");
    EXPECT_EQ(success[0].params["update"], "false");
    // Names the base that delivered the file, not the first one tried.
    EXPECT_EQ(success[0].params["url"], server.BaseUrl() + "/cdn/" + *package.Url);
    EXPECT_TRUE(packages->IsPackageDownloaded(&package, true));
    EXPECT_TRUE(packages->Caching().Downloader().Requests().empty());
}

// Checks both sides of the limit: free space equal to the package size is enough, one byte less is
// not.
TEST_F(PackageDownloads, FreeSpaceIsCheckedBeforeEachAttempt) {
    struct Case {
        std::int64_t belowSize;
        std::vector<Reason> answers;
    };
    for (const auto& c : {Case{0, {Reason::Success}}, Case{1, {Reason::NoSpace}}}) {
        SCOPED_TRACE(c.belowSize);
        // Gives the case a new start, and the analytics and the server log are emptied after the
        // list has arrived, so the counts below cover this download alone.
        Restart();
        ASSERT_TRUE(CdnAnswered());
        analytics.capture->sent.clear();
        server.ClearLog();
        // The ids are 30 and 31, so the file stored by the first case cannot answer the second.
        const auto package = Package(EventPackageType::Resources, 30 + static_cast<std::uint32_t>(c.belowSize));
        utils->freeBytes = static_cast<std::int64_t>(package.SizeBytes) - c.belowSize;
        auto& answers = Ask(package);
        if (c.belowSize > 0) {
            // No frame has run since Ask, so the answer must have come before
            // RequestDownloadPackage returned.
            EXPECT_EQ(answers, c.answers) << "told inside the call";
            const auto errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].params["reason"], "NoSpace");
            EXPECT_EQ(errors[0].params["object"], "package_2_31");
            EXPECT_EQ(errors[0].params["message"], "Available space: '" + std::to_string(package.SizeBytes - 1) +
                                                       "'. Required: '" + std::to_string(package.SizeBytes) + "'");
            // The report carries the bare relative path, with no base in front of it.
            EXPECT_EQ(errors[0].params["url"], *package.Url);
            // Lack of space ends the attempt but not the request: it stays queued although the
            // server was not contacted.
            EXPECT_EQ(packages->Caching().Downloader().Requests().size(), 1u) << "the request waits";
            EXPECT_TRUE(server.RequestsTo(CdnFile(package)).empty());
        } else {
            ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
            EXPECT_EQ(answers, c.answers);
        }
    }
}

// Covers the size check and the CRC check on a finished file. A file that fails is deleted and the
// next base is tried, and the caller hears BadFile only when no base is left.
TEST_F(PackageDownloads, BadFilesFailEveryBaseAndAreDeleted) {
    const auto body = Served(Package(EventPackageType::Localization));
    const std::string text(body.begin(), body.end());
    struct Case {
        const char* name;
        devserver::Knobs knobs;
        bool crcZero;
        std::optional<std::string> message;
    };
    // For a body of 100 bytes the short case reports 97 against 100. The overlong case sends 5100
    // but reports 101, because the transfer is cut off as soon as it passes the expected size.
    // Altered bytes keep the right size, so only the CRC can reveal them, and the CRC found is not
    // predicted here, which is why no message is given.
    const std::vector<Case> cases = {
        {"short body", devserver::Knobs{.body = text.substr(0, text.size() - 3)}, false,
         "File has wrong size after download. has: " + std::to_string(text.size() - 3) + ". need " +
             std::to_string(text.size()) + ". remove"},
        {"overlong body stops one byte past the size", devserver::Knobs{.body = text + std::string(5000, 'x')}, false,
         "File has wrong size after download. has: " + std::to_string(text.size() + 1) + ". need " +
             std::to_string(text.size()) + ". remove"},
        {"altered bytes", devserver::Knobs{.alterBytes = true}, false, std::nullopt},
        {"altered bytes, CRC 0 is not checked", devserver::Knobs{.alterBytes = true}, true, std::nullopt},
    };
    std::uint32_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This base is added to the server's own, and both lead to the same path, so the knob set
        // on the file below spoils both attempts. That gives the two reports expected later.
        liveops->SetCdnKnobs({.bases = {server.BaseUrl() + "/cdn/"}});
        Restart();
        ASSERT_TRUE(CdnAnswered());
        analytics.capture->sent.clear();
        // A new id for each case, 41 to 44, so a file stored earlier cannot satisfy the request.
        auto package = Package(EventPackageType::Localization, ++id);
        // Changes only the config handed to the downloader. The server still sends altered bytes,
        // and they are accepted because a CRC of 0 turns that check off.
        if (c.crcZero) package.Crc = 0;
        server.SetKnobs(CdnFile(package), c.knobs);
        auto& answers = Ask(package);
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        server.ClearKnobs();
        if (c.crcZero) {
            EXPECT_EQ(answers, std::vector<Reason>{Reason::Success});
            EXPECT_TRUE(Errors().empty());
            continue;
        }
        EXPECT_EQ(answers, std::vector<Reason>{Reason::BadFile}) << "after the last of two bases";
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 2u);
        for (const auto& error : errors) {
            EXPECT_EQ(error.params["reason"], "Bad File");
            const std::string message = error.params["message"];
            if (c.message) {
                EXPECT_EQ(message, *c.message);
            } else {
                // rfind with position 0 can match only at the start, so this tests for a prefix
                // without fixing the CRC that was found.
                EXPECT_EQ(message.rfind("File has wrong crc after download. has: ", 0), 0u) << message;
            }
            if (!c.message) {
                EXPECT_NE(message.find(". need " + std::to_string(package.Crc) + ". remove"), std::string::npos);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(Update(package))) << "a bad file is removed";
        EXPECT_FALSE(std::filesystem::exists(Saved(package)));
        EXPECT_FALSE(packages->IsPackageDownloaded(&package, false));
    }
}

// A base that may not be used costs one attempt and one report, and then the next base gets its
// turn.
TEST_F(PackageDownloads, HostileBasesAreSkippedAsFailedAttempts) {
    struct Case {
        const char* name;
        std::vector<std::string> bases;
        std::size_t failingBases;
        std::vector<Reason> answers;
        std::size_t reports;
    };
    // In the first case three bases are refused and the server's own, last in the list, delivers:
    // three reports and Success. The third has the loopback host, so it is the scheme that rules
    // it out. In the second, 20 failing bases stand before the working one, and the cut at 16
    // drops it too, so the answer is Error after 16 reports.
    const std::vector<Case> cases = {
        {"empty, plain http to another host, another scheme",
         {"", "http://cdn.example/", "ftp://127.0.0.1/cdn/"},
         0,
         {Reason::Success},
         3},
        {"at most 16 bases are kept", {}, 20, {Reason::Error}, 16},
    };
    std::uint32_t id = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        liveops->SetCdnKnobs({.bases = c.bases, .failingBases = c.failingBases});
        Restart();
        ASSERT_TRUE(CdnAnswered());
        analytics.capture->sent.clear();
        const auto package = Package(EventPackageType::Banner, ++id);
        auto& answers = Ask(package);
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Errors().size(), c.reports);
    }
    // Bases are numbered from 0, so number 16 is the first one past the limit.
    EXPECT_EQ(server.RequestsTo("/cdn-fail-16/liveops/test/banner.qvr").size(), 0u) << "the 17th base is never tried";
}

// Walks through the ways in which the list request can fail. Each must be reported under the right
// event and must release the downloads waiting for the list with Error.
TEST_F(PackageDownloads, TheCdnListsFailuresAreReportedAndWaitingDownloadsToldError) {
    const auto asBody = [](const CdnResponse& response) {
        const auto bytes = CdnResponseGeneratedContainer::SerializeContainer(response);
        return std::string(bytes.begin(), bytes.end());
    };
    CdnResponse backend;
    // Several backend errors are joined with a comma and a space in the report, giving
    // "maintenance, retry".
    backend.Errors = std::vector<std::string>{"maintenance", "retry"};
    CdnResponse emptyErrors;
    CdnResponse emptyApi;
    emptyApi.Success = true;
    emptyApi.Content.Api = std::vector<std::string>{};
    struct Case {
        const char* name;
        devserver::Knobs knobs;
        const char* event;
        const char* reason;
        const char* message;
    };
    // HTTP failures and refusals by the backend are reported as download errors. A body that
    // cannot be parsed or holds no bases is reported as a handled exception. A null message means
    // that the text is not compared.
    const std::vector<Case> cases = {
        {"http error", devserver::Knobs{.statuses = {500}}, "lo_download_error", "MaxRetryAttemptsAchieved", "500"},
        {"not a container", devserver::Knobs{.body = std::string("<html>")}, "game_handled_exception", "parse_error",
         nullptr},
        {"backend errors", devserver::Knobs{.body = asBody(backend)}, "lo_download_error", "Backend",
         "maintenance, retry"},
        {"backend without errors", devserver::Knobs{.body = asBody(emptyErrors)}, "lo_download_error", "Backend",
         "unknown server errors (empty)"},
        // The container reads an empty list back as none.
        {"no bases", devserver::Knobs{.body = asBody(emptyApi)}, "game_handled_exception", "no_data",
         "Content.Api is null"},
    };
    std::uint32_t id = 80;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetKnobs(devserver::LiveopsService::kCdnPath, c.knobs);
        Restart();
        const auto package = Package(EventPackageType::Levels, ++id);
        // Asked before the wait for the list, unlike in most tests, so the request is still
        // pending when the list fails.
        auto& answers = Ask(package);
        ASSERT_TRUE(CdnAnswered());
        EXPECT_EQ(answers, std::vector<Reason>{Reason::Error}) << "the waiting download is told";
        const auto sent = analytics.capture->Named(c.event);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().params["object"], "cdn");
        EXPECT_EQ(sent.back().params["reason"], c.reason);
        if (c.message) { EXPECT_EQ(sent.back().params["message"], c.message); }
        if (std::string(c.event) == "lo_download_error") {
            // These fields tell a list error from a package error, which carries the package's own
            // lo_type, such as "test".
            EXPECT_EQ(sent.back().params["lo_type"], "events.core");
            EXPECT_EQ(sent.back().params["uid"], 0);
        } else {
            EXPECT_EQ(sent.back().params["source"], server.Url(devserver::LiveopsService::kCdnPath));
        }
        // A later good list starts it: asked again at the next session start.
        server.ClearKnobs();
        app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
        // The request kept its observer after the Error, so the same log grows from one entry to
        // two.
        ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
        EXPECT_EQ(answers.back(), Reason::Success);
        // Removes the reports of this case, because the next one looks at the last report with a
        // given name.
        analytics.capture->sent.clear();
    }
}

// Requests for the same version are merged, and one caller asking for a cold update is enough to
// make the shared download a cold one.
TEST_F(PackageDownloads, CallersOfOneVersionShareOneDownload) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    // An older version is current, so a cold update waits for the next start.
    const auto old = Package(EventPackageType::Levels, 7, 1);
    auto& first = Ask(old);
    ASSERT_TRUE(RunUntil([&] { return !first.empty(); }));
    analytics.capture->sent.clear();
    // Drops the download of version 1 from the log. The path on the server is the same for all
    // versions, so it would otherwise be counted below.
    server.ClearLog();

    const auto fresh = Package(EventPackageType::Levels, 7, 2);
    auto& a = Ask(fresh);
    auto& b = Ask(fresh, true);
    std::vector<std::string> order;
    packages->RequestDownloadPackage(
        &fresh, [&](Reason) { order.push_back("c"); }, Meta(), false, false);
    ASSERT_TRUE(RunUntil([&] { return !a.empty(); }));
    EXPECT_EQ(a, std::vector<Reason>{Reason::Success});
    // Checked without running more frames: the second caller is told in the same round as the
    // first.
    EXPECT_EQ(b, std::vector<Reason>{Reason::Success});
    EXPECT_EQ(server.RequestsTo(CdnFile(fresh)).size(), 1u) << "one download";
    const auto success = analytics.capture->Named("lo_package_download_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].params["update"], "true") << "the second caller made it a pending update";
    EXPECT_TRUE(std::filesystem::exists(Update(fresh)));
    EXPECT_TRUE(packages->IsPackageDownloaded(&old, true)) << "the old version stays current until the next start";
    EXPECT_TRUE(packages->IsPackageUpdateDownloaded(&fresh));

    // Another version is another download.
    auto& other = Ask(Package(EventPackageType::Levels, 7, 3));
    ASSERT_TRUE(RunUntil([&] { return !other.empty(); }));
    // Version 3 is fetched from the same path, so the count goes from 1 to 2.
    EXPECT_EQ(server.RequestsTo(CdnFile(fresh)).size(), 2u);
}

// Once all bases have failed, the request stays queued but idle. A new caller joins it without
// causing another attempt, and the next session start retries it for old and new observers alike.
TEST_F(PackageDownloads, AnExhaustedRequestWaitsForTheNextSessionWithItsNewObservers) {
    // Leaves a single base, which fails, so one attempt uses up the list.
    liveops->SetCdnKnobs({.failingBases = 1, .withoutOwnCdn = true});
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto package = Package(EventPackageType::Banner, 9);
    auto& first = Ask(package);
    ASSERT_TRUE(RunUntil([&] { return !first.empty(); }));
    EXPECT_EQ(first, std::vector<Reason>{Reason::Error});
    // Taken after the first failure as the baseline: an unchanged count 20 frames later proves
    // that the second caller caused no traffic.
    const auto tried = server.RequestsTo("/cdn-fail-0/" + *package.Url).size();
    auto& second = Ask(package);
    Frames(20);
    EXPECT_TRUE(second.empty()) << "not restarted by a new caller";
    EXPECT_EQ(server.RequestsTo("/cdn-fail-0/" + *package.Url).size(), tried);
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    ASSERT_TRUE(RunUntil([&] { return !second.empty(); }));
    // One Error from the first round and one from the retry.
    EXPECT_EQ(first.size(), 2u) << "the first observer is told again";
    EXPECT_EQ(second, std::vector<Reason>{Reason::Error});
}

// An observer may abort the request from inside its own callback. The effect depends on the
// result: after a failure the request is still queued and the abort cancels the calls still to
// come, while after a success it has already been removed and the abort changes nothing.
TEST_F(PackageDownloads, AbortingFromAnObserverStopsTheRemainingCalls) {
    liveops->SetCdnKnobs({.failingBases = 1, .withoutOwnCdn = true});
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto failing = Package(EventPackageType::Banner, 11);
    std::vector<std::string> told;
    packages->RequestDownloadPackage(
        &failing,
        [&](Reason) {
            told.push_back("first");
            packages->AbortDownloadPackage(&failing);
        },
        Meta(), false, false);
    packages->RequestDownloadPackage(
        &failing, [&](Reason) { told.push_back("second"); }, Meta(), false, false);
    ASSERT_TRUE(RunUntil([&] { return !told.empty(); }));
    // Gives the second observer time to be called, so that its absence from the log means
    // something.
    Frames(5);
    EXPECT_EQ(told, std::vector<std::string>{"first"});
    EXPECT_TRUE(packages->Caching().Downloader().Requests().empty());

    // During the success calls the request has left already: every observer is told.
    liveops->SetCdnKnobs({});
    Restart();
    ASSERT_TRUE(CdnAnswered());
    told.clear();
    const auto good = Package(EventPackageType::Banner, 12);
    packages->RequestDownloadPackage(
        &good,
        [&](Reason) {
            told.push_back("first");
            packages->AbortDownloadPackage(&good);
        },
        Meta(), false, false);
    packages->RequestDownloadPackage(
        &good, [&](Reason) { told.push_back("second"); }, Meta(), false, false);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
}

// A download cannot start without the list of bases. The arrival of the list starts whatever is
// waiting, even a request meant for the next session, and that flag delays a request only once the
// list is there.
TEST_F(PackageDownloads, ADownloadAskedBeforeTheListStartsWhenItArrivesOrAtTheNextSession) {
    // The list is valid but held back for 300 ms, so both requests below are made before it
    // arrives.
    server.SetKnobs(
        devserver::LiveopsService::kCdnPath,
        devserver::Knobs{.body = devserver::LiveopsService::CdnBody(server.BaseUrl() + "/cdn/"), .delayMs = 300});
    Start();
    const auto early = Package(EventPackageType::Resources, 13);
    auto& answers = Ask(early);
    const auto deferred = Package(EventPackageType::Resources, 14);
    auto& later = Ask(deferred, false, true);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<Reason>{Reason::Success});
    ASSERT_TRUE(RunUntil([&] { return !later.empty(); })) << "the list's arrival starts every waiting request";
    EXPECT_EQ(later, std::vector<Reason>{Reason::Success});

    // Once the list is correct, a request for the next session waits for that session.
    const auto nextSession = Package(EventPackageType::Resources, 15);
    auto& waiting = Ask(nextSession, false, true);
    Frames(20);
    // The bases are known and 20 frames have passed, so only the new-session flag can be holding
    // this request back.
    EXPECT_TRUE(waiting.empty());
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    ASSERT_TRUE(RunUntil([&] { return !waiting.empty(); }));
    // The session start raised above started the waiting download without fetching the list a
    // second time.
    EXPECT_EQ(server.RequestsTo(devserver::LiveopsService::kCdnPath).size(), 1u)
        << "a correct list is never asked again";
}

// A server that goes silent in the middle of a body must not hold a download forever. The caller
// is told plain Error, and the cause, TimeOut, appears only in the report.
TEST_F(PackageDownloads, AStalledBodyTimesOutOnEveryBase) {
    settings->_timeoutPackage = 1;
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto package = Package(EventPackageType::Levels, 19);
    // Ten bytes arrive and then nothing for 4000 ms. The stall has to outlast the package timeout,
    // or the body would simply continue.
    server.SetKnobs(CdnFile(package), devserver::Knobs{.stallAfterBytes = 10, .stallMs = 4000});
    auto& answers = Ask(package);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 20000));
    EXPECT_EQ(answers, std::vector<Reason>{Reason::Error});
    // The default list has one base, hence one report.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].params["reason"], "TimeOut");
    EXPECT_FALSE(std::filesystem::exists(Update(package))) << "an aborted transfer leaves no file";
}

TEST_F(PackageDownloads, OfflineEveryBaseFailsInsideTheCall) {
    liveops->SetCdnKnobs({.failingBases = 1});
    Start();
    ASSERT_TRUE(CdnAnswered());
    // Switched off only after the list has arrived, so it is the package download that meets the
    // missing network, not the list request.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto& answers = Ask(Package(EventPackageType::Levels, 20));
    EXPECT_EQ(answers, std::vector<Reason>{Reason::NoInternet});
    // One report for the failing base and one for the server's own. Being offline does not end the
    // round early, yet both attempts finish before Ask returns.
    EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
}  // namespace events_core

namespace events_core {
namespace {

// Its tests call the downloader directly and keep their answers in local variables.
class PackageDownloadsAborted : public livetest::LiveDownloads {};

// Aborting a running transfer is silent for the caller: RequestAborted fires, but the callback
// does not.
TEST_F(PackageDownloadsAborted, AnAbortedDownloadTellsNobodyAndLeavesNoFile) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto package = Package(EventPackageType::Levels, 23);
    // The stall keeps the transfer unfinished while the test aborts it. Without it the download
    // could complete first.
    server.SetKnobs(CdnFile(package), devserver::Knobs{.stallAfterBytes = 10, .stallMs = 3000});
    std::vector<PackageCallbackReason> answers;
    packages->RequestDownloadPackage(
        &package, [&](PackageCallbackReason r) { answers.push_back(r); }, Meta(), false, false);
    std::vector<std::uint32_t> aborted;
    auto connection = packages->Caching().Downloader().RequestAborted.Connect(
        [&](const std::shared_ptr<PackageRequest>& request) { aborted.push_back(request->Config.PackageId); });
    // Waits until the server has seen the request, so that the abort hits a transfer under way and
    // not one still queued.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo(CdnFile(package)).empty(); }));
    Frames(5);
    packages->AbortDownloadPackage(&package);
    packages->AbortDownloadPackage(&package);
    EXPECT_EQ(aborted, std::vector<std::uint32_t>{23}) << "once: the second finds nothing";
    // Leaves room for a late callback from the cancelled transfer before the log is checked.
    Frames(30);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(packages->Caching().Downloader().Requests().empty());
    EXPECT_FALSE(packages->IsPackageDownloaded(&package, false));
    // Null is accepted and does nothing that the test would notice as a failure.
    packages->AbortDownloadPackage(nullptr);
}

// After a failed list, a request for a new package is enough to fetch the list again. No session
// start is raised here, unlike for a request that was already waiting when the list failed.
TEST_F(PackageDownloadsAborted, AFailedListIsAskedAgainByTheNextNewDownload) {
    server.SetKnobs(devserver::LiveopsService::kCdnPath, devserver::Knobs{.statuses = {404}});
    Start();
    ASSERT_TRUE(CdnAnswered());
    EXPECT_FALSE(packages->Caching().Downloader().Cdn().IsCdnCorrect());
    EXPECT_FALSE(packages->Caching().Downloader().Cdn().GetApi().has_value());
    // Must come before the request, because the list is fetched again as a result of it and would
    // otherwise get the 404 knob once more.
    server.ClearKnobs();
    std::vector<PackageCallbackReason> answers;
    const auto package = Package(EventPackageType::Banner, 24);
    packages->RequestDownloadPackage(
        &package, [&](PackageCallbackReason r) { answers.push_back(r); }, Meta(), false, false);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<PackageCallbackReason>{PackageCallbackReason::Success});
    EXPECT_TRUE(packages->Caching().Downloader().Cdn().IsCdnCorrect());
}

}  // namespace
}  // namespace events_core
