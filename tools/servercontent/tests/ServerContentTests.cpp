/*
 * Runs the generator into throwaway folders and checks the results, partly against the committed
 * content and partly on their own. ReadTree turns a folder into a map from relative path to bytes,
 * so two trees compare equal wherever they lie. The event list test is the exception: it reads the
 * committed files and generates nothing. Each temporary folder has a prefix of its own plus the
 * process id, is cleared before use and removed at the end; a failed ASSERT returns early and
 * leaves it behind for a look.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "tools/servercontent/Sections.hpp"
#include "tools/servercontent/ServerContent.hpp"

namespace {

namespace fs = std::filesystem;

// Every regular file below `root`, by its "/"-joined relative path, with its bytes.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // A missing folder counts as an empty tree; the directory iterator would throw on it. Callers
    // then report the absent files by path.
    if (!fs::exists(root)) { return files; }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) { continue; }
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Compares in both directions: the first loop finds files that are missing or changed in the
// committed tree, the second finds committed files that no section writes any more.
TEST(ServerContent, AFreshRunGivesExactlyTheCommittedFixtures) {
    const fs::path out = fs::temp_directory_path() / ("servercontent-" + std::to_string(getpid()));
    // Leftovers from an aborted run under the same process id would otherwise be read as fresh
    // output.
    fs::remove_all(out);
    ASSERT_TRUE(servercontent::WriteAll(out).has_value());
    const auto fresh = ReadTree(out);
    const auto committed = ReadTree(servercontent::DefaultOutputDirectory());
    for (const auto& [path, bytes] : fresh) {
        const auto found = committed.find(path);
        // This has to be an ASSERT, because the next line dereferences `found`. The byte check is
        // an EXPECT, so one run names each differing file it reaches.
        ASSERT_NE(found, committed.end()) << path << " is not committed: run build/tools/servercontent/servercontent";
        // Comparing inside EXPECT_TRUE keeps the raw file contents out of the failure message.
        EXPECT_TRUE(found->second == bytes) << path << " differs from a fresh run: run the generator";
    }
    for (const auto& [path, bytes] : committed) {
        EXPECT_TRUE(fresh.contains(path)) << path << " is committed but no longer generated";
    }
    fs::remove_all(out);
}

// Catches output that depends on time, chance or state kept in the process from the first run,
// without needing the committed files.
TEST(ServerContent, TheSectionsWriteTheSameBytesTwice) {
    const fs::path base = fs::temp_directory_path() / ("servercontent-twice-" + std::to_string(getpid()));
    fs::remove_all(base);
    ASSERT_TRUE(servercontent::WriteAll(base / "a").has_value());
    ASSERT_TRUE(servercontent::WriteAll(base / "b").has_value());
    EXPECT_EQ(ReadTree(base / "a"), ReadTree(base / "b"));
    fs::remove_all(base);
}

}  // namespace

namespace {

// Other sections add their resources to the asset/config manifest the qgas section starts.
TEST(ServerContent, QgasResourcesAreAddedByIdToAFreshManifestEachRun) {
    const fs::path out = fs::temp_directory_path() / ("servercontent-qgas-" + std::to_string(getpid()));
    fs::remove_all(out);
    // Plants an old manifest, so that the check for "stale" below fails if WriteQgas adds to an
    // existing list instead of replacing it.
    ASSERT_TRUE(servercontent::WriteFile(out, "qgas/resources.json", R"({"resources":[{"id":"stale"}]})"));
    ASSERT_TRUE(servercontent::WriteQgas(out).has_value());
    // The file must exist before the second add below, which takes its etag from it.
    ASSERT_TRUE(servercontent::WriteFile(out, "cdn/liveops/map.bytes", "map"));
    ASSERT_TRUE(servercontent::AddQgasResource(out, {"liveops/map", "liveops/map.bytes", "e1", 60}).has_value());
    // Adds the same id again with another etag; the entry with "e1" has to give way to this one
    // and not stay beside it.
    ASSERT_TRUE(servercontent::AddQgasResource(out, {"liveops/map", "liveops/map.bytes",
                                                     servercontent::QgasEtagOf(out / "cdn/liveops/map.bytes"), 0})
                    .has_value());
    const auto tree = ReadTree(out);
    const std::string manifest = tree.at("qgas/resources.json");
    EXPECT_EQ(manifest.find("stale"), std::string::npos) << "a run starts the list afresh";
    // The search text includes the space after the colon, so it matches only a manifest written in
    // that style. This also keeps the "e1" check below from passing just because the spacing
    // changed.
    EXPECT_NE(manifest.find(R"("id": "fonts/latin")"), std::string::npos);
    EXPECT_EQ(manifest.find(R"("etag": "e1")"), std::string::npos) << "an id is listed once, as last added";
    EXPECT_NE(manifest.find(R"("etag": "crc-)"), std::string::npos);
    EXPECT_TRUE(tree.contains("cdn/qgas/fonts/latin.bytes"));

    ASSERT_TRUE(servercontent::WriteFile(out, "qgas/resources.json", "not a list"));
    EXPECT_FALSE(servercontent::AddQgasResource(out, {"x", "x", "e", 0})) << "a broken list is an error, not lost";
    for (const servercontent::QgasResource& bad : {servercontent::QgasResource{"", "a", "e", 0},
                                                   {"a.qvm", "a", "e", 0},
                                                   {"coord", "a", "e", 0},
                                                   {"../a", "a", "e", 0},
                                                   {"a", "../a", "e", 0},
                                                   {"a", "/abs", "e", 0}})
        EXPECT_FALSE(servercontent::AddQgasResource(out, bad)) << bad.id << " " << bad.file;
    fs::remove_all(out);
}

}  // namespace

namespace {

// The shipped month packs and their answer are remade like the fixtures, below their own paths.
TEST(ServerContent, AFreshRunGivesExactlyTheCommittedShippedPacks) {
    const fs::path out = fs::temp_directory_path() / ("servercontent-shipped-" + std::to_string(getpid()));
    fs::remove_all(out);
    ASSERT_TRUE(servercontent::WriteShipped(out).has_value());
    const fs::path committed = servercontent::ShippedContentDirectory();
    const std::string folder(servercontent::kDailyChallengeShippedFolder);
    // Only this folder is compared, not the whole content root: the committed root also holds the
    // server fixtures, which WriteShipped does not write.
    const auto fresh = ReadTree(out / folder);
    const auto kept = ReadTree(committed / folder);
    // Guards against an empty comparison: ReadTree gives an empty map for a missing folder, and
    // two empty maps would pass both loops.
    EXPECT_EQ(fresh.size(), 12u) << "one pack per calendar month";
    for (const auto& [path, bytes] : fresh) {
        const auto found = kept.find(path);
        ASSERT_NE(found, kept.end()) << path << " is not committed: run build/tools/servercontent/servercontent";
        EXPECT_TRUE(found->second == bytes) << path << " differs from a fresh run: run the generator";
    }
    for (const auto& [path, bytes] : kept) EXPECT_TRUE(fresh.contains(path)) << path << " is no longer generated";
    const std::string settings(servercontent::kDailyChallengeShippedSettings);
    std::ifstream a(out / settings, std::ios::binary), b(committed / settings, std::ios::binary);
    // Without this check two files that cannot be opened would both read as empty strings and
    // compare equal.
    ASSERT_TRUE(a && b) << settings;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
    fs::remove_all(out);
}

}  // namespace

namespace {

// The events the loopback back-end serves by default, side by side in one profile: a package's
// cache file is named by its type and id, so two packages of different files never share both.
TEST(ServerContent, TheDefaultEventsNeverShareAPackagesCacheFile) {
    // Reads the committed lists, not a fresh run; the first test is what ties them to the
    // generator.
    const fs::path liveops = servercontent::DefaultOutputDirectory() / "liveops";
    std::map<std::pair<int, int>, std::string> urls;
    for (const fs::path& file : {liveops / "events.json", liveops / "preparation" / "events.json"}) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file);
        ASSERT_TRUE(in) << "not written";
        // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
        // object, so the next line reports it as a normal test failure.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object() && json.contains("events"));
        for (const auto& event : json.at("events"))
            for (const auto& package : event.at("Packages")) {
                const std::pair<int, int> key{package.at("PackageType").get<int>(), package.at("PackageId").get<int>()};
                const std::string url = package.at("Url").get<std::string>();
                // emplace keeps the first URL seen for a key. If type 1 with id 7 appears twice
                // with the same URL the check passes; with a second, different URL `added` is
                // false and the comparison fails. The map spans both files, so clashes between
                // them count too.
                const auto [found, added] = urls.emplace(key, url);
                EXPECT_TRUE(added || found->second == url)
                    << "package " << key.first << "_" << key.second << " is both " << found->second << " and " << url;
            }
    }
}

// The game opens each event package it downloads as a package: whatever the loopback CDN serves
// there, placeholders included, has to be one, or every start reports a damaged download.
TEST(ServerContent, EveryServedEventPackageOpensAsAPackage) {
    const fs::path out = fs::temp_directory_path() / ("servercontent-packages-" + std::to_string(getpid()));
    fs::remove_all(out);
    ASSERT_TRUE(servercontent::WriteAll(out).has_value());
    const fs::path served = out / "cdn" / "liveops";
    // Stops here if the folder is missing, since the iterator below would throw.
    ASSERT_TRUE(fs::is_directory(served));
    for (const auto& entry : fs::recursive_directory_iterator(served)) {
        if (!entry.is_regular_file()) { continue; }
        // A new parser for each file, so the error text printed belongs to the file named beside
        // it.
        qvr::QVRPackageParser parser;
        EXPECT_TRUE(parser.Initialize(entry.path()))
            << fs::relative(entry.path(), out).generic_string() << ": " << parser.LastError();
    }
    fs::remove_all(out);
}

}  // namespace
