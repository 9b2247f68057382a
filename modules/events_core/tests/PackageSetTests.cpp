/*
 * Runs the start-time choice of event packages and the controller that downloads and validates a
 * set of them against a local CDN. The selector tests put packages on disk with real downloads,
 * call the static selector, and compare the lists it fills as short strings. The set tests drive
 * one controller object through Initialize, StartDownload and frame pumping, then read its flags,
 * events and files. Both kinds work over the fixture's `packages` object, so a file fetched by one
 * set is already present for the next set in the same test. Requests that need the network finish
 * while frames run, whereas refusals and packages already present are answered inside the call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesController.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Packages/CommonEventPackagesInitialSelector.hpp"
#include "modules/events_core/tests/LiveDownloadsFixture.hpp"

namespace events_core {
namespace {

using livetest::LiveDownloads;
using Reason = PackageCallbackReason;
using Packages = std::vector<MasterConfigEventPackage>;

// Starts the framework in SetUp, so each test here begins with a running controller. A fatal
// failure in SetUp makes gtest skip the test body.
class PackageSet : public LiveDownloads {
protected:
    void SetUp() override {
        LiveDownloads::SetUp();
        Start();
        ASSERT_TRUE(CdnAnswered());
    }
    // Puts a package on disk as a current file by a real download, with the cold update flag off.
    // The callback writes to a local variable, so the helper pumps frames until the answer has
    // come. A failing ASSERT returns from this helper alone, and the test that called it goes on
    // with a recorded failure.
    void Have(const MasterConfigEventPackage& package) {
        std::optional<Reason> answer;
        packages->RequestDownloadPackage(
            &package, [&](Reason r) { answer = r; }, Meta(), false, false);
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        ASSERT_EQ(*answer, Reason::Success);
    }
    // Gives type, id and version in one string: Levels with id 7 and version 2 becomes "4:7@2".
    // The version is the package's UpdatedAtUnix, so two versions of one id get different names.
    static std::string Name(const MasterConfigEventPackage& p) {
        return std::to_string(p.PackageType) + ":" + std::to_string(p.PackageId) + "@" +
               std::to_string(p.UpdatedAtUnix);
    }
    // An absent list and an empty one both give an empty vector, so a comparison through this
    // helper cannot tell them apart. A test that cares must ask has_value() itself.
    static std::vector<std::string> Names(const std::optional<Packages>& list) {
        std::vector<std::string> names;
        if (list)
            for (const auto& p : *list) names.push_back(Name(p));
        return names;
    }
};

// Covers the choice between the stored current package, its stored update and the configuration,
// with deletion left to the caller.
TEST_F(PackageSet, TheSelectorKeepsWhatIsOnDiskAndDownloadsNewerVersionsInTheBackground) {
    const auto L = [&](std::uint32_t id, std::uint32_t version) {
        return Package(EventPackageType::Levels, id, version);
    };
    // The first four data fields are the input: files on disk, the stored current and update
    // lists, and the new configuration. The last three are the expected output as names. What is
    // stored and what is on disk are set apart on purpose, because the selector has to cope with a
    // stored package whose file is gone.
    struct Case {
        const char* name;
        std::vector<MasterConfigEventPackage> onDisk;
        std::optional<Packages> current;
        std::optional<Packages> update;
        Packages config;
        std::vector<std::string> newCurrent;
        std::vector<std::string> newUpdate;
        std::vector<std::string> removed;
    };
    // Take the case with nothing on disk: current 7@1 and update 7@3 have no files and the
    // configuration wants 7@2. Nothing can be played meanwhile, so 7@2 becomes current and both
    // stored versions are listed as removed, the update before the current. With 7@1 on disk the
    // same input keeps 7@1 as current and makes 7@2 the update, so just 7@3 is removed.
    const std::vector<Case> cases = {
        {"nothing stored", {}, std::nullopt, std::nullopt, {L(7, 1)}, {"4:7@1"}, {}, {}},
        {"current equals the configuration and is on disk: its update is dropped",
         {L(7, 1)},
         Packages{L(7, 1)},
         Packages{L(7, 2)},
         {L(7, 1)},
         {"4:7@1"},
         {},
         {"4:7@2"}},
        {"a newer version of the same id: the old one plays, the new one downloads",
         {L(7, 1)},
         Packages{L(7, 1)},
         std::nullopt,
         {L(7, 2)},
         {"4:7@1"},
         {"4:7@2"},
         {}},
        {"the package id changed: the old current is removed",
         {L(7, 1)},
         Packages{L(7, 1)},
         std::nullopt,
         {L(8, 1)},
         {"4:8@1"},
         {},
         {"4:7@1"}},
        {"an update of the configuration's id not on disk is dropped; the current plays on",
         {L(7, 1)},
         Packages{L(7, 1)},
         Packages{L(7, 3)},
         {L(7, 2)},
         {"4:7@1"},
         {"4:7@2"},
         {"4:7@3"}},
        {"the same, with nothing on disk: the configuration becomes current",
         {},
         Packages{L(7, 1)},
         Packages{L(7, 3)},
         {L(7, 2)},
         {"4:7@2"},
         {},
         {"4:7@3", "4:7@1"}},
        {"current missing, its downloaded update of the same id becomes current",
         {L(7, 5)},
         Packages{L(7, 1)},
         Packages{L(7, 5)},
         {L(7, 1)},
         {"4:7@5"},
         {"4:7@1"},
         {}},
        {"the update equals the configuration",
         {L(7, 1)},
         Packages{L(7, 1)},
         Packages{L(7, 2)},
         {L(7, 2)},
         {"4:7@1"},
         {"4:7@2"},
         {}},
        {"a downloaded update of the same id replaces a differing current",
         {L(7, 2)},
         Packages{L(7, 1)},
         Packages{L(7, 2)},
         {L(7, 3)},
         {"4:7@2"},
         {"4:7@3"},
         {"4:7@1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a restarted framework, and the CDN must answer again before anything can
        // be fetched.
        Restart();
        ASSERT_TRUE(CdnAnswered());
        // Clears the files left by the case before. The registry needs no clearing of its own,
        // since an entry whose file is gone is dropped when its presence is checked.
        std::filesystem::remove_all(Root() / "packages-save");
        for (const auto& p : c.onDisk) Have(p);
        // Declared inside the loop, so no case sees the output of the one before.
        Packages newCurrent, newUpdate;
        std::optional<Packages> removed;
        // No type is ignored here, and the final false makes the selector report the packages to
        // remove instead of deleting them.
        CommonEventPackagesInitialSelector::SelectPackages(c.current, c.update, c.config, *packages, newCurrent,
                                                           newUpdate, removed, std::nullopt, false);
        // The vectors are compared in order, so the order in which the selector appends its
        // results is part of the expectation.
        EXPECT_EQ(Names(newCurrent), c.newCurrent);
        EXPECT_EQ(Names(newUpdate), c.newUpdate);
        EXPECT_EQ(Names(removed), c.removed);
    }
}

TEST_F(PackageSet, TheSelectorRemovesAtOnceAndKeepsIgnoredTypes) {
    const auto old = Package(EventPackageType::Levels, 7, 1);
    Have(old);
    Packages newCurrent, newUpdate;
    std::optional<Packages> removed;
    // The final true deletes the outdated package within the call. Id 7 is replaced by id 8, so
    // 7@1 goes, and the removed list stays unset because nothing is left for the caller to delete.
    CommonEventPackagesInitialSelector::SelectPackages(Packages{old}, std::nullopt,
                                                       {Package(EventPackageType::Levels, 8, 1)}, *packages, newCurrent,
                                                       newUpdate, removed, std::nullopt, true);
    EXPECT_FALSE(removed.has_value());
    // The version check is off, so this demands that no version of Levels 7 is present.
    EXPECT_FALSE(packages->IsPackageDownloaded(&old, false)) << "removed at once";

    const auto bannerPackage = Package(EventPackageType::Banner, 3, 1);
    // Both types in the configuration are ignored here. Banner keeps 3@1 although its file was
    // never downloaded and the configuration names 4@1, and Levels 9@1 is not taken up. The output
    // variables still come from the first call, so the exact lists below also show that the
    // selector starts them afresh.
    CommonEventPackagesInitialSelector::SelectPackages(
        Packages{bannerPackage}, Packages{Package(EventPackageType::Banner, 3, 2)},
        {Package(EventPackageType::Banner, 4, 1), Package(EventPackageType::Levels, 9, 1)}, *packages, newCurrent,
        newUpdate, removed, std::vector<EventPackageType>{EventPackageType::Banner, EventPackageType::Levels}, false);
    EXPECT_EQ(Names(newCurrent), std::vector<std::string>{"1:3@1"}) << "ignored types keep what they had";
    EXPECT_TRUE(newUpdate.empty());
    // Being ignored protects the current package but not its pending update, which is still handed
    // back for removal.
    EXPECT_EQ(Names(removed), std::vector<std::string>{"1:3@2"});
}

// A validator whose verdict the test sets; it notes each validation.
class FakeValidator final : public ICommonEventPackageValidator, public ICommonEventCrossValidator {
public:
    // One object can stand in for either a package validator or a cross validator, because it
    // answers both interfaces from the same two flags.
    explicit FakeValidator(bool valid = true) : valid_(valid) {}
    bool IsPackageValidated() const override { return validated_; }
    // False until Validate has run, even with a good verdict, so "not valid" alone does not mean
    // "failed". IsPackageValidated tells the two apart.
    bool IsPackageValid() const override { return validated_ && valid_; }
    bool IsValidated() const override { return validated_; }
    bool IsValid() const override { return validated_ && valid_; }
    // The flag is set before the events are raised, so a handler that asks back already sees a
    // finished validation. Both bases have a member called Fail, which is why each one is named
    // with its interface.
    void Validate() override {
        ++validations;
        validated_ = true;
        if (!valid_) {
            ICommonEventPackageValidator::Fail.Raise();
            ICommonEventCrossValidator::Fail.Raise();
        }
    }
    // Forgets that a validation took place but keeps the verdict and the count, so a repeated
    // validation ends the same way and raises the count to 2.
    void ResetInvalidState() override { validated_ = false; }
    int validations = 0;

private:
    bool valid_;
    bool validated_ = false;
};

// Adds no behaviour, so the tests exercise the controller's own code.
class TestEventPackages final : public CommonEventPackagesController {
public:
    using CommonEventPackagesController::CommonEventPackagesController;
};

// A package is validated when two conditions hold, in either order: validations are allowed, and
// its file is there. The first set opens the gate before downloading and the second set does it
// afterwards.
TEST_F(PackageSet, ValidationWaitsForItsGateAndEachPackage) {
    const auto bannerPackage = Package(EventPackageType::Banner, 3);
    const auto levels = Package(EventPackageType::Levels, 4);
    auto bannerValidator = std::make_shared<FakeValidator>();
    auto levelsValidator = std::make_shared<FakeValidator>();
    auto crossBoth = std::make_shared<FakeValidator>();
    auto crossFree = std::make_shared<FakeValidator>();
    TestEventPackages set;
    // One cross validator depends on both types and the other on none. Together they show when a
    // cross pass starts and which validators it may run.
    set.Initialize(packages, Meta(), {bannerPackage, levels}, std::nullopt,
                   {{EventPackageType::Banner, bannerValidator}, {EventPackageType::Levels, levelsValidator}},
                   CommonEventPackagesController::CrossValidators{
                       {crossBoth, std::vector{EventPackageType::Banner, EventPackageType::Levels}},
                       {crossFree, std::vector<EventPackageType>{}}});
    std::vector<EventPackageType> downloaded;
    auto connection = set.PackageDownloaded.Connect([&](EventPackageType t) { downloaded.push_back(t); });
    // The gate is open but no file is present, so nothing may run yet. The cross validator with an
    // empty type list waits too, although it depends on no package.
    set.AllowValidations();
    EXPECT_EQ(bannerValidator->validations + levelsValidator->validations, 0) << "nothing downloaded yet";
    EXPECT_EQ(crossFree->validations, 0) << "no package validation passed yet";
    set.StartDownload();
    EXPECT_FALSE(set.IsAllDownloaded());
    // The count of 1 for each validator below matters as much as the validation itself: two
    // packages arriving one after the other must not validate anything twice.
    ASSERT_TRUE(RunUntil([&] { return set.IsAllDownloaded(); }));
    EXPECT_EQ(downloaded.size(), 2u);
    EXPECT_EQ(bannerValidator->validations, 1);
    EXPECT_EQ(levelsValidator->validations, 1);
    EXPECT_EQ(crossFree->validations, 1) << "an empty type list is validated in the first cross pass";
    EXPECT_EQ(crossBoth->validations, 1) << "once all its types are valid";
    EXPECT_TRUE(set.IsAllValid());
    EXPECT_TRUE(set.IsAllDownloadRequestFinished());

    // A second set over the same, now present, packages answers synchronously.
    auto again = std::make_shared<FakeValidator>(false);
    TestEventPackages present;
    // Banner gets no validator and Levels gets one that fails, so the checks at the end see a
    // missing validator beside a rejecting one.
    present.Initialize(packages, Meta(), {bannerPackage, levels}, std::nullopt, {{EventPackageType::Levels, again}},
                       std::nullopt);
    int failures = 0;
    auto failConnection = present.ValidationFailReceived.Connect([&] { ++failures; });
    present.StartDownload();
    EXPECT_TRUE(present.IsAllDownloaded()) << "inside StartDownload";
    EXPECT_EQ(again->validations, 0) << "validation not yet allowed";
    // The packages are already present, so opening the gate runs the validator within this call,
    // and no frames are pumped before the counts are read.
    present.AllowValidations();
    EXPECT_EQ(again->validations, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(present.ValidatorsHaveInvalid());
    EXPECT_FALSE(present.IsAllPackagesValid());
    EXPECT_TRUE(present.IsAllCrossValid()) << "none given";
    // A package without a validator gives null here, so callers have to check, while its file
    // controller exists all the same.
    EXPECT_EQ(present.GetPackageValidator(EventPackageType::Banner), nullptr);
    EXPECT_NE(present.GetPackageFileController(EventPackageType::Banner), nullptr);
}

TEST_F(PackageSet, DownloadFailuresSetTheirFlagsForGood) {
    const auto package = Package(EventPackageType::Resources, 21);
    TestEventPackages set;
    set.Initialize(packages, Meta(), {package}, std::nullopt, {}, std::nullopt);
    std::vector<Reason> failures;
    auto connection = set.DownloadFailReceived.Connect([&](Reason r) { failures.push_back(r); });
    // Set before StartDownload so that the request is refused inside the call; the failure list is
    // read with no frame in between.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    set.StartDownload();
    EXPECT_EQ(failures, std::vector<Reason>{Reason::NoInternet});
    EXPECT_TRUE(set.DownloadHasOfflineError());
    // Finished means answered, not downloaded: a failed request counts as well. IsAllDownloaded is
    // the one to ask for success.
    EXPECT_TRUE(set.IsAllDownloadRequestFinished());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    set.RestartDownload();
    EXPECT_FALSE(set.IsAllDownloadRequestFinished()) << "asked again";
    ASSERT_TRUE(RunUntil([&] { return set.IsAllDownloaded(); }));
    // The error flags tell what has happened during the life of the set, not the present state.
    // They stay set after a successful retry.
    EXPECT_TRUE(set.DownloadHasOfflineError()) << "never cleared";
    EXPECT_FALSE(set.DownloadHasSpaceError());

    utils->freeBytes = 0;
    TestEventPackages full;
    // Uses a fresh id, since package 21 is on disk by now and would be answered as present without
    // needing space.
    full.Initialize(packages, Meta(), {Package(EventPackageType::Resources, 22)}, std::nullopt, {}, std::nullopt);
    full.StartDownload();
    EXPECT_TRUE(full.DownloadHasSpaceError());

    TestEventPackages twice;
    // Initialize refuses a repeated package. Validators and file controllers are looked up by type
    // alone, so two entries of one type could not be told apart.
    EXPECT_THROW(twice.Initialize(packages, Meta(), {package, package}, std::nullopt, {}, std::nullopt),
                 base::ArgumentException);
}

TEST_F(PackageSet, NewUpdatesReplaceOrDropThePendingOnes) {
    const auto v1 = Package(EventPackageType::Levels, 7, 1);
    Have(v1);
    const auto v2 = Package(EventPackageType::Levels, 7, 2);
    TestEventPackages set;
    // The set starts with v1 as current, already on disk, and v2 as its update. Both have id 7, so
    // the update must wait beside the current file without replacing it.
    set.Initialize(packages, Meta(), {v1}, Packages{v2}, {}, std::nullopt);
    set.StartDownload();
    ASSERT_TRUE(RunUntil([&] { return packages->IsPackageUpdateDownloaded(&v2); })) << "the update downloads cold";
    EXPECT_TRUE(packages->IsPackageDownloaded(&v1, true));
    server.ClearLog();
    set.SetNewUpdates(Packages{v2});
    // Gives a wrongly started request time to reach the server; without these frames the empty log
    // would prove little.
    Frames(10);
    EXPECT_TRUE(server.Requests().empty()) << "the same update does nothing";
    EXPECT_TRUE(packages->IsPackageUpdateDownloaded(&v2));
    // No list means that no update is wanted any more. The pending file and the file controller's
    // update both go, and v1 is not touched.
    set.SetNewUpdates(std::nullopt);
    EXPECT_FALSE(packages->IsPackageUpdateDownloaded(&v2)) << "the pending file is removed";
    EXPECT_FALSE(set.GetPackageFileController(EventPackageType::Levels)->PackageUpdate().has_value());
    EXPECT_TRUE(packages->IsPackageDownloaded(&v1, true)) << "the current file stays";
}

TEST_F(PackageSet, ABrokenPackageIsFetchedAgainOrQueuedForTheNextSession) {
    const auto package = Package(EventPackageType::Banner, 5);
    TestEventPackages set;
    set.Initialize(packages, Meta(), {package}, std::nullopt, {}, std::nullopt);
    set.StartDownload();
    ASSERT_TRUE(RunUntil([&] { return set.IsAllDownloaded(); }));
    auto* file = set.GetPackageFileController(EventPackageType::Banner);
    // Passing true puts the new download off until the next session. The broken file is deleted at
    // once and the request counts as finished, so code waiting for all requests is not held up.
    file->ReDownloadBrokenPackage(true);
    EXPECT_FALSE(packages->IsPackageDownloaded(&package, false)) << "the broken file is removed";
    EXPECT_TRUE(file->IsDownloadRequestFinished()) << "nobody waits for the next session";
    // Shows that time alone does not start the download; the session event raised below does.
    Frames(20);
    EXPECT_FALSE(file->IsDownloaded());
    app->SessionStateChanged.Raise(wrappers::ZellSessionState::started);
    ASSERT_TRUE(RunUntil([&] { return file->IsDownloaded(); }));
    set.StopDownload();
    // Removes the file that the session start has just fetched. The check below ignores the
    // version, so nothing may remain under this id.
    file->RemovePackage();
    EXPECT_FALSE(packages->IsPackageDownloaded(&package, false));
}

}  // namespace
}  // namespace events_core
