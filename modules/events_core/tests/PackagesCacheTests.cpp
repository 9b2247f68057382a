/*
 * Tests how downloaded packages are kept on disk, found again after a restart and read from. A
 * registry file lists the current packages and the pending updates, while the package files lie in
 * separate save and update folders. Tests fetch through the live local CDN, then change the files
 * or restart the framework, and compare memory, disk and the reports sent to analytics. A package
 * counts as present when its file and its registry entry are both there, so many tests break one
 * of the two. The later tests read single resources, assets and templates out of the stored
 * packages.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/File.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"
#include "modules/events_core/tests/LiveDownloadsFixture.hpp"

namespace events_core {
namespace {

using livetest::LiveDownloads;
using Reason = PackageCallbackReason;

// Does not start the framework by itself, so that a test can first prepare the files which the
// start will read.
class PackageCache : public LiveDownloads {
protected:
    // Requests a package and pumps frames until the callback answers. With `useColdUpdate` a newer
    // version is stored beside the current file and not over it. A request that never answers is
    // recorded as a failure and returned as Error.
    Reason Fetch(const MasterConfigEventPackage& package, bool useColdUpdate = false) {
        std::optional<Reason> answer;
        packages->RequestDownloadPackage(
            &package, [&](Reason r) { answer = r; }, Meta(), useColdUpdate, false);
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(Reason::Error);
    }
    // Reads the registry from disk and not from the controller's memory, which proves that a
    // change was saved. Unreadable bytes fail the test and give default data.
    PackagesCachingControllerData ReadRegistry() const {
        std::optional<PackagesCachingControllerData> data;
        std::optional<base::Error> failure;
        const auto bytes = ReadFile(Root() / "packages");
        EXPECT_TRUE(PackagesCachingControllerDataGeneratedContainer::DeserializeContainerSafe(bytes, data, failure));
        return data.value_or(PackagesCachingControllerData{});
    }
    // A list missing from the saved data counts as empty.
    static std::size_t Size(const std::optional<serializer::List<CachedPackageMeta>>& list) {
        return list ? list->size() : 0;
    }
    // A version of the levels package whose body the CDN answers with `text` (no CRC check).
    MasterConfigEventPackage Version(std::uint32_t version, const std::string& text) {
        // The id is always 7, so all versions made here compete for the same save file, and their
        // texts show which one is in it. The size follows the text, so "one" is announced as 3
        // bytes.
        auto package = Package(EventPackageType::Levels, 7, version);
        package.SizeBytes = static_cast<std::uint32_t>(text.size());
        package.Crc = 0;
        server.SetKnobs(CdnFile(package), devserver::Knobs{.body = text});
        return package;
    }
    // The name is built from type and id without the version: Levels 7 is "packages-save/4_7" in
    // every version. The file name therefore cannot tell which version is stored; the registry
    // entry does.
    std::filesystem::path Saved(std::uint32_t type, std::uint32_t id) const {
        return Root() / "packages-save" / (std::to_string(type) + "_" + std::to_string(id));
    }
};

// A missing registry is the normal first start and stays silent. One that is there but cannot be
// read gives the same empty lists plus one report.
TEST_F(PackageCache, AMissingRegistryStartsEmptyAndACorruptOneIsReported) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::size_t reports;
    };
    // The length 3 is passed because the text contains zero bytes. Without it the string would end
    // at the first of them and hold a single byte.
    for (const auto& c : {Case{"missing", std::nullopt, 0}, Case{"corrupt", std::string("not a registry"), 1},
                          Case{"cut short", std::string("\x01\x00\x00", 3), 1}}) {
        SCOPED_TRACE(c.name);
        // Must come before Restart, which is where the registry is read and the report sent.
        analytics.capture->sent.clear();
        std::filesystem::remove_all(Root());
        if (c.file) {
            PathFilesUtils::Error error;
            ASSERT_TRUE(PathFilesUtils::TrySaveFileDownloadable(std::string("packages"),
                                                                Bytes(c.file->begin(), c.file->end()), error));
        }
        Restart();
        EXPECT_TRUE(packages->Caching().Data().Registry->empty());
        EXPECT_TRUE(packages->Caching().Data().ToUpdate->empty());
        const auto reports = analytics.capture->Named("game_handled_exception");
        // Fatal on purpose, because the lines below index the first report.
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports) {
            EXPECT_EQ(reports[0].params["source"], "packages");
            EXPECT_EQ(reports[0].params["reason"], "parse_error");
            EXPECT_EQ(reports[0].params["object"], "packages_registry");
        }
    }
}

// Follows one Banner package through the presence checks, a repeated request, a lost file and null
// arguments.
TEST_F(PackageCache, PresenceFollowsTheFilesAndTheVersionCheck) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto v1 = Package(EventPackageType::Banner, 3, 1);
    ASSERT_EQ(Fetch(v1), Reason::Success);
    const auto v2 = Package(EventPackageType::Banner, 3, 2);
    // One file of version 1 is on disk. With the check on, v1 is present and v2 is not; with it
    // off, v2 is present too, because type and id match.
    EXPECT_TRUE(packages->IsPackageDownloaded(&v1, true));
    EXPECT_TRUE(packages->IsPackageDownloaded(&v2, false)) << "any version without the check";
    EXPECT_FALSE(packages->IsPackageDownloaded(&v2, true));

    // Already current: told at once, nothing fetched.
    server.ClearLog();
    std::optional<Reason> answer;
    packages->RequestDownloadPackage(
        &v1, [&](Reason r) { answer = r; }, Meta(), false, false);
    // No frame has been pumped since the request, so the callback must have run before the call
    // returned.
    EXPECT_EQ(answer, Reason::Success) << "inside the call";
    EXPECT_TRUE(server.RequestsTo(CdnFile(v1)).empty());

    // A file deleted behind the framework's back drops its entry, which is saved.
    std::filesystem::remove(Saved(1, 3));
    // The check itself has a side effect: finding the file gone, it drops the entry and saves the
    // registry. The next two lines look at memory and disk in turn.
    EXPECT_FALSE(packages->IsPackageDownloaded(&v1, true));
    EXPECT_TRUE(packages->Caching().Data().Registry->empty());
    EXPECT_EQ(Size(ReadRegistry().Registry), 0u);

    // Null packages are reported and answered as failures.
    analytics.capture->sent.clear();
    packages->RequestDownloadPackage(
        nullptr, [&](Reason r) { answer = r; }, Meta(9), false, false);
    // The variable still held Success from the earlier request, so reading Error proves that the
    // callback ran for the null package.
    EXPECT_EQ(answer, Reason::Error);
    EXPECT_FALSE(packages->IsPackageDownloaded(nullptr, true));
    EXPECT_FALSE(packages->IsPackageUpdateDownloaded(nullptr));
    const auto reports = analytics.capture->Named("game_handled_exception");
    // One report for each of the three null calls, in call order. The 9 given to Meta comes back
    // in the first one as "test_9".
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].params["source"], "RequestDownloadPackage");
    EXPECT_EQ(reports[0].params["object"], "test_9");
    EXPECT_EQ(reports[0].params["message"], "Try download null package");
    EXPECT_EQ(reports[1].params["source"], "IsPackageDownloaded");
    EXPECT_EQ(reports[1].params["object"], "Try check null package");
    EXPECT_EQ(reports[2].params["source"], "IsPackageUpdateDownloaded");
}

// Damage in a package's place or the registry's would be neither read nor replaced: the next start
// downloads the package again and writes both in their places.
TEST_F(PackageCache, ADamagedPackageOrRegistryIsDownloadedAgainAtTheNextStart) {
    struct Case {
        const char* name;
        std::filesystem::path entry;
    };
    // The package path has to match what Version produces, which is type 4 and id 7.
    const Case places[] = {{"package", "packages-save/4_7"}, {"registry", "packages"}};
    const std::string text = "the package";
    for (const auto& place : places) {
        for (const auto damage : engine::testing::kCacheDamages) {
            SCOPED_TRACE(std::string(place.name) + ", " + std::string(engine::testing::NameOf(damage)));
            // The controller from the round before goes first, so none is alive while its folder
            // is deleted.
            packages.reset();
            std::filesystem::remove_all(Root());
            Start();
            ASSERT_TRUE(CdnAnswered());
            const auto package = Version(1, text);
            ASSERT_EQ(Fetch(package), Reason::Success);
            // The damage is done between two runs, with no controller alive, so the next start is
            // the first to meet it.
            packages.reset();
            ASSERT_TRUE(engine::testing::MakeDamaged(Root() / place.entry, damage, base::File::kDefaultReadLimit));
            server.ClearLog();

            Restart();
            ASSERT_TRUE(CdnAnswered());
            // Holds for both places. With a damaged registry the package file itself is intact,
            // yet without its entry it does not count as downloaded.
            EXPECT_FALSE(packages->IsPackageDownloaded(&package, true));
            ASSERT_EQ(Fetch(package), Reason::Success);
            // Exactly one request: none would mean that damaged data was accepted, and more would
            // mean a needless repeat.
            EXPECT_EQ(server.RequestsTo(CdnFile(package)).size(), 1u) << "downloaded again";
            // The bytes and the registry are read back from disk, so the damaged entry must really
            // have been replaced and not just passed over in memory.
            EXPECT_EQ(ReadFile(Saved(4, 7)), Bytes(text.begin(), text.end()));
            ASSERT_EQ(Size(ReadRegistry().Registry), 1u);
            EXPECT_TRUE(packages->IsPackageDownloaded(&package, true));
        }
    }
}

// A cold update never changes the current file during a session, so content in use stays the same
// until the next start.
TEST_F(PackageCache, AColdUpdateWaitsForTheNextStartAndThenReplacesTheCurrentFile) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto v1 = Version(1, "first version");
    ASSERT_EQ(Fetch(v1), Reason::Success);
    const auto v2 = Version(2, "the second version");
    analytics.capture->sent.clear();
    // Version 1 is current, so version 2 goes to the update folder and is listed in ToUpdate. The
    // "update" value of the success event tells this case from a plain download.
    ASSERT_EQ(Fetch(v2, true), Reason::Success);
    const auto success = analytics.capture->Named("lo_package_download_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].params["update"], "true");
    const std::string first = "first version";
    EXPECT_EQ(ReadFile(Saved(4, 7)), Bytes(first.begin(), first.end()));
    EXPECT_TRUE(packages->IsPackageUpdateDownloaded(&v2));
    EXPECT_EQ(Size(ReadRegistry().ToUpdate), 1u);

    // The start applies pending updates: the file of version 2 takes the place of version 1, its
    // entry moves from ToUpdate to Registry, and the old entry goes. The lists change from one and
    // one to one and none.
    Restart();
    const std::string second = "the second version";
    EXPECT_EQ(ReadFile(Saved(4, 7)), Bytes(second.begin(), second.end()));
    const auto registry = ReadRegistry();
    ASSERT_EQ(Size(registry.Registry), 1u) << "one entry for the shared save file";
    EXPECT_EQ(registry.Registry->at(0).PackageVersion, 2u);
    EXPECT_EQ(Size(registry.ToUpdate), 0u);
    EXPECT_TRUE(packages->IsPackageDownloaded(&v2, true));
    EXPECT_FALSE(packages->IsPackageDownloaded(&v1, true));
}

// Without the cold flag a newer version overwrites the save file in the same session, and its
// registry entry replaces the old one.
TEST_F(PackageCache, AVersionUpdateKeepsOneEntryAndRemovingTheOldVersionKeepsTheNewFile) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto v1 = Version(1, "one");
    ASSERT_EQ(Fetch(v1), Reason::Success);
    const auto v2 = Version(2, "two!");
    ASSERT_EQ(Fetch(v2), Reason::Success);
    EXPECT_EQ(packages->Caching().Data().Registry->size(), 1u);
    EXPECT_FALSE(packages->IsPackageDownloaded(&v1, true));
    EXPECT_TRUE(packages->IsPackageDownloaded(&v2, true));
    // Both versions map to "4_7", so removal by name alone would delete version 2. The registry
    // holds version 2, which does not match v1, and the file is left alone.
    packages->RemovePackage(&v1);
    packages->RemovePackageUpdate(&v1);
    EXPECT_TRUE(std::filesystem::exists(Saved(4, 7))) << "the old version's removal leaves the new file";
    // v2 was never pending here, but it is exactly the version in the registry, so removing it as
    // an update deletes the current file too.
    packages->RemovePackageUpdate(&v2);
    EXPECT_FALSE(std::filesystem::exists(Saved(4, 7))) << "the exact current version's update removal deletes it";
}

TEST_F(PackageCache, ColdUpdatesWithoutACurrentFileAndMissingPendingFiles) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto fresh = Package(EventPackageType::Localization, 5, 1);
    // With no current file there is nothing to protect, so the package becomes current at once
    // despite the cold flag, and the event says "false".
    ASSERT_EQ(Fetch(fresh, true), Reason::Success);
    const auto success = analytics.capture->Named("lo_package_download_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].params["update"], "false") << "nothing current: moved at once";
    EXPECT_TRUE(packages->IsPackageDownloaded(&fresh, true));

    const auto v1 = Version(1, "one");
    ASSERT_EQ(Fetch(v1), Reason::Success);
    ASSERT_EQ(Fetch(Version(2, "two!"), true), Reason::Success);
    // Pending files carry the version as a third part, here type 4, id 7, version 2. The entry in
    // ToUpdate stays behind, so the next start finds an entry without a file.
    std::filesystem::remove(Root() / "packages-update" / "4_7_2");
    Restart();
    EXPECT_TRUE(packages->Caching().Data().ToUpdate->empty()) << "the entry is dropped";
    EXPECT_TRUE(packages->IsPackageDownloaded(&v1, true)) << "and the current file kept";
}

TEST_F(PackageCache, ResourcePackagesAreReadOneResourceAtATime) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto levels = Package(EventPackageType::Levels);
    // An absent package gives empty text, as does a missing resource further down. Callers cannot
    // tell the two apart from the text.
    EXPECT_EQ(packages->GetQvrResourceString(EventPackageType::Levels, levels.PackageId, "level_2"), "")
        << "not downloaded";
    ASSERT_EQ(Fetch(levels), Reason::Success);
    const auto text = packages->GetQvrResourceString(EventPackageType::Levels, levels.PackageId, "level_2");
    EXPECT_NE(text.find("\"Target\": 20"), std::string::npos) << text;
    EXPECT_TRUE(packages->GetQvrResourceBytes(EventPackageType::Levels, levels.PackageId, "level_3").has_value());
    // Drops the events of the download, so the next check sees only what the missing resource
    // causes.
    analytics.capture->sent.clear();
    EXPECT_EQ(packages->GetQvrResourceString(EventPackageType::Levels, levels.PackageId, "level_9"), "");
    EXPECT_TRUE(analytics.capture->sent.empty()) << "a missing resource is not reported";

    // A damaged package: empty text and one report.
    auto bytes = ReadFile(Saved(4, levels.PackageId));
    // The file is cut in half while its registry entry stays, so the package still counts as
    // downloaded and the fault shows up when it is read.
    bytes.resize(bytes.size() / 2);
    PathFilesUtils::Error error;
    ASSERT_TRUE(PathFilesUtils::TrySaveFileDownloadable(std::string("packages-save/4_4"), bytes, error));
    // level_3 could be read before the cut, so an empty answer also shows that the file is opened
    // again for each read and not served from memory.
    EXPECT_EQ(packages->GetQvrResourceString(EventPackageType::Levels, levels.PackageId, "level_3"), "");
    const auto reports = analytics.capture->Named("game_handled_exception");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params["reason"], "read_exception");
    EXPECT_EQ(reports[0].params["object"], "package_4_4");
}

TEST_F(PackageCache, AssetArchivesAnswerByExactNameAndTemplatesNeedTheirBuilder) {
    Start();
    ASSERT_TRUE(CdnAnswered());
    const auto bannerPackage = Package(EventPackageType::Banner);
    // Both start values are the opposite of the right answer, so the successful check has to write
    // each of them.
    std::map<std::string, bool> wanted{{"TestEventBannerData.asset", false}, {"Missing.asset", true}};
    EXPECT_FALSE(packages->TryCheckBundleResourcesExists(EventPackageType::Banner, bannerPackage.PackageId, 5, wanted));
    EXPECT_TRUE(wanted.at("Missing.asset")) << "untouched while not downloaded";
    ASSERT_EQ(Fetch(bannerPackage), Reason::Success);
    // True means that the archive could be read, not that everything was found: "Missing.asset" is
    // absent and is told through its map value.
    EXPECT_TRUE(packages->TryCheckBundleResourcesExists(EventPackageType::Banner, bannerPackage.PackageId, 5, wanted));
    EXPECT_EQ(wanted, (std::map<std::string, bool>{{"Missing.asset", false}, {"TestEventBannerData.asset", true}}));

    const auto data = packages->GetBundleResource<const qvr::SettingsAsset>(
        EventPackageType::Banner, bannerPackage.PackageId, 5, "TestEventBannerData.asset");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data.at("TitleKey"), "test_event_title");

    // The template is in the archive, but its builder is not known yet, and the result is null
    // just as for a missing resource. This has to run before the registration below, after which
    // the same archive gives the template.
    EXPECT_EQ(packages->GetBundleResource<PackageTemplate>(EventPackageType::Banner, bannerPackage.PackageId, 5),
              nullptr)
        << "no builder registered: a missing resource";
    engine::Resources::RegisterTemplate("events_core.test_event_banner",
                                        [] { return engine::GameObject::Create("TestEventBanner"); });
    const auto made = packages->GetBundleResource<PackageTemplate>(EventPackageType::Banner, bannerPackage.PackageId, 5,
                                                                   "TestEventBanner.prefab");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Builder, "events_core.test_event_banner");
    EXPECT_EQ(made->Values.at("TitleKey"), "test_event_title");

    // A damaged archive reads as missing and is reported once per read.
    auto bytes = ReadFile(Saved(1, bannerPackage.PackageId));
    // Cutting the end makes the archive unreadable while the registry still lists it, so the reads
    // below fail instead of finding no package.
    bytes.resize(bytes.size() - 40);
    PathFilesUtils::Error error;
    ASSERT_TRUE(PathFilesUtils::TrySaveFileDownloadable("packages-save/1_" + std::to_string(bannerPackage.PackageId),
                                                        bytes, error));
    analytics.capture->sent.clear();
    EXPECT_EQ(
        packages->GetBundleResource<const qvr::SettingsAsset>(EventPackageType::Banner, bannerPackage.PackageId, 5),
        nullptr);
    std::map<std::string, bool> again{{"TestEventBannerData.asset", false}};
    EXPECT_FALSE(packages->TryCheckBundleResourcesExists(EventPackageType::Banner, bannerPackage.PackageId, 5, again));
    const auto reports = analytics.capture->Named("game_handled_exception");
    // The asset read and the existence check each open the archive and each report it. The object
    // name joins the 5 passed to the call, the type and the id.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].params["reason"], "read_exception");
    EXPECT_EQ(reports[0].params["object"], "package_5_1_" + std::to_string(bannerPackage.PackageId));

    // The resources package's theme provider reads both themes.
    const auto resources = Package(EventPackageType::Resources);
    ASSERT_EQ(Fetch(resources), Reason::Success);
    // The reader takes the type as a number, and 2 is the Resources package fetched above. Its
    // archive is null when it cannot be loaded, so it is checked before use.
    auto archive = AssetArchiveReader().LoadArchive(2, resources.PackageId, 5);
    ASSERT_NE(archive, nullptr);
    const auto asset = archive->LoadSettings("TestEventThemes.asset");
    ASSERT_NE(asset, nullptr);
    auto provider = CommonEventThemesProviderSimpleAssetStrings::FromArchive(*archive, *asset);
    ASSERT_TRUE(provider.has_value()) << provider.error().message;
    (*provider)->SetTheme("Dark");
    // Starts as false, so the true expected below must have been written by GetState for the Dark
    // theme.
    bool snow = false;
    EXPECT_TRUE((*provider)->GetState("test_event_snow", snow));
    EXPECT_TRUE(snow);
}

}  // namespace
}  // namespace events_core
