/*
 * Exercises saving, reading, moving and removing files under the downloadable and syncable roots,
 * on the real file system inside a scratch profile. The fixture empties that profile and makes it
 * the application's profile directory before a test body runs, so the roots resolve inside it and
 * nothing carries over between tests. The calls report through a bool and an optional error text
 * passed by reference, and the tests check both. Beyond the plain round trip, they pin down what a
 * disk that refuses to grow a file and a damaged entry in a file's place do to later reads and
 * saves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Debug.hpp"
#include "engine/testing/DamagedEntries.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

namespace events_core {
namespace {

namespace fs = std::filesystem;
using P = PathFilesUtils;

// Gives each test an empty profile folder. The path is kept so that TearDown deletes the same
// folder that SetUp prepared.
class PathFiles : public ::testing::Test {
protected:
    void SetUp() override {
        profile_ = engine::testing::TestFolderPath("events-core-paths");
        // Clears what an interrupted earlier run may have left, since TearDown does not run after
        // a crash. remove_all accepts a folder that does not exist.
        fs::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
    }
    void TearDown() override { fs::remove_all(profile_); }

private:
    fs::path profile_;
};

TEST_F(PathFiles, RootsLieUnderTheOperationsFolders) {
    EXPECT_EQ(P::GetRootDirectoryDownloadable(), core::ApplicationUtils::OpsResources() / "com.quorvanta.events.core");
    EXPECT_EQ(P::GetRootDirectorySyncable(), core::ApplicationUtils::OpsSaveDirectory() / "com.quorvanta.events.core");
    EXPECT_EQ(P::GetRootDirectorySyncable("com.quorvanta.events.map-simple"),
              core::ApplicationUtils::OpsSaveDirectory() / "com.quorvanta.events.map-simple");
}

TEST_F(PathFiles, FailuresCarryTheirFixedTexts) {
    P::Bytes bytes;
    P::Error error;
    struct Case {
        const char* name;
        // The lambdas capture bytes and error by reference, so the cases share one pair of outputs
        // and the loop can look at error after the call.
        std::function<bool()> call;
        std::string text;
    };
    // The second case passes both a null submodule and a null file: the submodule text must win,
    // which fixes the order of the checks. The move case builds its text from the root, because
    // the message carries the full source path and not the relative one.
    const Case cases[] = {
        {"null submodule", [&] { return P::TryGetFileBytesSyncable(std::nullopt, "a", bytes, error); },
         "Submodule path is null"},
        {"null submodule first", [&] { return P::TrySaveFileDownloadable(std::nullopt, std::nullopt, {1}, error); },
         "Submodule path is null"},
        {"null file", [&] { return P::TryGetFileBytesDownloadable(std::nullopt, bytes, error); }, "File path is null"},
        {"null file of a module", [&] { return P::TryRemoveFileSyncable("m", std::nullopt, error); },
         "File path is null"},
        {"missing file", [&] { return P::TryGetFileBytesDownloadable("nothing", bytes, error); }, "File not exists"},
        {"no folder", [&] { return P::CreateDirectory("file-only", error); }, "Directory is null or empty"},
        {"move of a missing file",
         [&] { return P::TryMoveDownloadable("packages-update/1_2_3", "packages-save/1_2", error); },
         "from file not exists. path: '" + (P::GetRootDirectoryDownloadable() / "packages-update/1_2_3").string() +
             "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a call that fails silently could pass on the text left by the case
        // before it. An unset error does not compare equal to the expected string either.
        error.reset();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(error, c.text);
    }
    // The existence checks have no error parameter, so a null or empty name simply answers false.
    EXPECT_FALSE(P::IsFileExistsDownloadable(std::nullopt));
    EXPECT_FALSE(P::IsFileExistsDownloadable(std::string()));
    EXPECT_FALSE(P::IsFileExistsSyncable("m", ""));
}

TEST_F(PathFiles, SaveReadMoveAndRemove) {
    P::Error error;
    ASSERT_TRUE(P::TrySaveFileDownloadable("packages-update/4_7_9", {1, 2, 3}, error)) << error.value_or("");
    EXPECT_FALSE(error.has_value());
    ASSERT_TRUE(P::TrySaveFileDownloadable("packages-update/4_7_9", {4, 5}, error)) << "replaces";
    P::Bytes bytes;
    ASSERT_TRUE(P::TryGetFileBytesDownloadable("packages-update/4_7_9", bytes, error));
    EXPECT_EQ(bytes, (P::Bytes{4, 5}));
    // Puts an older file at the target first, so that the move below has something to overwrite.
    // Reading back {4, 5} and not {9} proves the replacement.
    ASSERT_TRUE(P::TrySaveFileDownloadable("packages-save/4_7", {9}, error));
    ASSERT_TRUE(P::TryMoveDownloadable("packages-update/4_7_9", "packages-save/4_7", error));
    EXPECT_FALSE(P::IsFileExistsDownloadable("packages-update/4_7_9"));
    ASSERT_TRUE(P::TryGetFileBytesDownloadable("packages-save/4_7", bytes, error));
    EXPECT_EQ(bytes, (P::Bytes{4, 5})) << "moved over the older file";
    EXPECT_TRUE(P::TryRemoveFileDownloadable("packages-save/4_7", error));
    EXPECT_TRUE(P::TryRemoveFileDownloadable("packages-save/4_7", error)) << "a missing file counts as removed";
    // Both named files are gone by now, one moved away and the other removed, so a regular file
    // found here could only be a by-product of the saves or the move. Folders are not counted.
    std::size_t leftovers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(P::GetRootDirectoryDownloadable()))
        leftovers += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(leftovers, 0u) << "no temporary files stay behind";

    ASSERT_TRUE(P::TrySaveFileSyncable("com.quorvanta.events.map-simple", "common_data", {7}, error));
    EXPECT_TRUE(P::IsFileExistsSyncable("com.quorvanta.events.map-simple", "common_data"));
    EXPECT_TRUE(P::TryRemoveDirectoryDownloadable("packages-save", error));
    // A null and an empty folder name must both be refused: joined to the root, an empty name
    // would mean the root itself and would delete all the downloadable files.
    for (const P::Path& empty : {P::Path(), P::Path("")}) {
        EXPECT_FALSE(P::TryRemoveDirectoryDownloadable(empty, error));
        EXPECT_EQ(error, "Directory is null or empty");
        EXPECT_TRUE(fs::exists(P::GetRootDirectoryDownloadable())) << "the root is kept";
    }
    // As with files, a folder that does not exist counts as removed.
    EXPECT_TRUE(P::TryRemoveDirectoryDownloadable("never-made", error));
}

TEST_F(PathFiles, AFailedSaveKeepsTheOldFile) {
    P::Error error;
    // Writes the content that has to survive. The failing save below uses different bytes of
    // another length, so the final read can tell the two apart.
    ASSERT_TRUE(P::TrySaveFileDownloadable("master_config", {1, 2, 3}, error));
    {
        // The disk is full: the new file can't be written whole.
        engine::testing::FileSizeLimit full(0);
        // If the limit could not be set, the save below would succeed and the test would say
        // nothing about failures. The limit lives only in this block, so it ends before the file
        // is read back.
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(P::TrySaveFileDownloadable("master_config", {9, 9}, error));
    }
    EXPECT_TRUE(error.has_value());
    P::Bytes bytes;
    ASSERT_TRUE(P::TryGetFileBytesDownloadable("master_config", bytes, error));
    EXPECT_EQ(bytes, (P::Bytes{1, 2, 3}));
}

// A damaged entry in a file's place reads as missing, is named once, and the next save replaces it.
TEST_F(PathFiles, ADamagedEntryIsNamedOnceAndReplacedByTheNextSave) {
    using engine::testing::Damage;
    // Without root an unreadable file is still a file: its read names it.
    std::vector<Damage> damages{Damage::Fifo};
    if (::geteuid() == 0) damages.push_back(Damage::Unreadable);
    for (const Damage damage : damages) {
        SCOPED_TRACE(engine::testing::NameOf(damage));
        // Gives each kind of damage its own file name, so a line logged in one turn cannot be
        // taken for the other's.
        const std::string name = "packages_" + std::string(engine::testing::NameOf(damage));
        ASSERT_TRUE(engine::testing::MakeDamaged(P::GetRootDirectoryDownloadable() / name, damage));
        std::vector<std::string> lines;
        // Collects the log lines during the two existence checks only. The previous sink is kept
        // so that it can be put back.
        auto previous =
            engine::Debug::SetSink([&lines](engine::LogType, std::string_view line) { lines.emplace_back(line); });
        const bool first = P::IsFileExistsDownloadable(name);
        const bool second = P::IsFileExistsDownloadable(name);
        // Restored before the assertions on purpose: an ASSERT that fails leaves the function at
        // once, and a sink still installed would hold a reference to the destroyed lines vector.
        engine::Debug::SetSink(std::move(previous));
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
        // Two checks, one line: the second look at the same damaged entry stays quiet.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];

        P::Error error;
        ASSERT_TRUE(P::TrySaveFileDownloadable(name, {4, 2}, error));
        P::Bytes bytes;
        ASSERT_TRUE(P::TryGetFileBytesDownloadable(name, bytes, error));
        EXPECT_EQ(bytes, (P::Bytes{4, 2}));
    }
}

}  // namespace
}  // namespace events_core
