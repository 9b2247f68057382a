/*
 * Tests the file system class that works on the machine's own files, with no storage logic above
 * it. Files, folders, links and FIFOs are made with standard calls, then read, written, synced or
 * listed through the class. Refusals are compared as message texts, which start with the failed
 * operation and the reason and end with the path. What lies behind a refused entry must stay
 * unchanged.
 */
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "base/testing/UnprivilegedFileAccess.hpp"
#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

namespace localdatastorage::testing {
namespace {

// The machine's file system only ever reads and writes regular files of the storage's own, and
// reads no more than it is allowed to.
using FileSystemEntries = StorageFixture;

// Turns a call into text that can be compared: the message of the IOException it raised, or a
// fixed marker if it raised nothing. Other kinds of exception pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const base::IOException& error) { return error.Message(); }
    return "<no error>";
}

TEST_F(FileSystemEntries, OnlyRegularFilesWithinTheLimitAreRead) {
    constexpr std::size_t kLimit = 8;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::string error;  // empty when the read succeeds
    };
    const std::string target = (root / "target").string();
    const Case cases[] = {
        {"an empty file",
         [](const std::string& path) {
             Bytes none;
             RealFileSystem().WriteFile(path, none);
         },
         ""},
        {"a file at the limit", [](const std::string& path) { RealFileSystem().WriteFile(path, ToBytes("12345678")); },
         ""},
        {"a file over the limit",
         [](const std::string& path) { RealFileSystem().WriteFile(path, ToBytes("123456789")); },
         "read failed: the file is larger than 8 bytes: "},
        {"a FIFO, which must not wait for a writer",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "read failed: not a regular file: "},
        {"a folder", [](const std::string& path) { std::filesystem::create_directories(path); },
         "read failed: not a regular file: "},
        {"a link to a file",
         [&](const std::string& path) {
             // The target is a regular file of six bytes, within the limit, so being a link is the
             // only ground for refusing it.
             RealFileSystem().WriteFile(target, ToBytes("target"));
             std::filesystem::create_symlink(target, path);
         },
         "read failed: not a regular file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same path for a different kind of entry, so the one before has to go
        // first.
        std::filesystem::remove_all(records);
        std::filesystem::create_directories(records);
        const std::string path = records + "/entry";
        c.make(path);
        if (c.error.empty()) {
            Bytes read;
            ASSERT_NO_THROW(read = RealFileSystem().ReadFile(path, kLimit));
            // Reading again with far more room must give the same bytes, which shows that the
            // limit cut nothing off.
            EXPECT_EQ(read, RealFileSystem().ReadFile(path, 1000));
        } else {
            EXPECT_EQ(ErrorOf([&] { (void)RealFileSystem().ReadFile(path, kLimit); }), c.error + path);
        }
    }
}

TEST_F(FileSystemEntries, WritesNeverGoThroughALinkOrIntoAFifo) {
    const std::string target = (root / "target").string();
    RealFileSystem().WriteFile(target, ToBytes("target"));
    std::filesystem::create_directories(records);
    const std::string link = records + "/link";
    const std::string fifo = records + "/fifo";
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ErrorOf([&] { RealFileSystem().WriteFile(link, ToBytes("new")); }),
              "write failed: not a regular file: " + link);
    // For the FIFO any error will do; the wording is left open. What matters is that the call
    // returns with a failure.
    EXPECT_NE(ErrorOf([&] { RealFileSystem().WriteFile(fifo, ToBytes("new")); }), "<no error>");
    EXPECT_NE(ErrorOf([&] { RealFileSystem().SyncFile(fifo); }), "<no error>");
    // Had the write followed the link, the text would now be new.
    EXPECT_EQ(ReadText(target), "target");
}

// A record the system will not even look at, or will not open, is refused for the system's
// reason, whether read, written or synced, and is left as it was: it is no entry of the wrong kind.
// The reason comes before the path, which a report's length limit may cut.
TEST_F(FileSystemEntries, AnEntryThatCannotBeLookedAtIsRefusedWithTheSystemsReason) {
    std::filesystem::create_directories(records + "/locked");
    // Both files are written before the permissions are taken away; afterwards even the owner
    // could not put them there.
    Put("locked/rec", "kept");
    Put("closed", "kept");
    std::filesystem::permissions(records + "/closed", std::filesystem::perms::none);
    std::filesystem::permissions(records + "/locked", std::filesystem::perms::none);
    // The link names itself, so resolving any path through it never ends and the system gives up.
    // Permissions play no part in this, which is why the case also holds for root.
    std::filesystem::create_symlink("loop", records + "/loop");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
        bool locked;  // refused for want of permission, which root is given unless it gives it up
    };
    const Case cases[] = {
        {"past a loop of links", records + "/loop/rec", "Too many levels of symbolic links", false},
        {"nobody may read or write it", records + "/closed", "Permission denied", true},
        {"behind a folder that may not be searched", records + "/locked/rec", "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held until the end of the loop body, so the read, the write and the sync of a locked
        // case all run without root's rights. Other cases leave it empty.
        const std::optional<base::testing::UnprivilegedFileAccess> unprivileged =
            c.locked ? std::make_optional<base::testing::UnprivilegedFileAccess>() : std::nullopt;
        // Last in the table, so that only they are left out.
        if (unprivileged && !unprivileged->Active()) GTEST_SKIP() << "root cannot give up reading every file here";
        const std::string why = c.reason + ": " + c.path;
        EXPECT_EQ(ErrorOf([&] { (void)RealFileSystem().ReadFile(c.path, 100); }), "read failed: " + why);
        EXPECT_EQ(ErrorOf([&] { RealFileSystem().WriteFile(c.path, ToBytes("new")); }), "write failed: " + why);
        EXPECT_EQ(ErrorOf([&] { RealFileSystem().SyncFile(c.path); }), "fsync failed: " + why);
    }
    // Without search permission on the folder, an ordinary user could neither read the record back
    // nor remove it afterwards.
    std::filesystem::permissions(records + "/locked", std::filesystem::perms::owner_all);
    std::filesystem::permissions(records + "/closed", std::filesystem::perms::owner_all);
    EXPECT_EQ(Content("locked/rec"), "kept");
    EXPECT_EQ(Content("closed"), "kept");
}

TEST_F(FileSystemEntries, AListingTypesEachEntryByItself) {
    std::filesystem::create_directories(records + "/folder");
    Put("file", "x");
    std::filesystem::create_symlink(records + "/file", records + "/link");
    ASSERT_EQ(::mkfifo((records + "/fifo").c_str(), 0644), 0);
    std::map<std::string, bool> regular;
    for (const auto& entry : RealFileSystem().ListEntries(records)) regular[entry.name] = entry.isRegularFile;
    // The link points to a regular file and is still listed as not regular: the entry itself is
    // judged, not its target. The map also sorts the names, so the order of the listing does not
    // matter.
    EXPECT_EQ(regular,
              (std::map<std::string, bool>{{"fifo", false}, {"file", true}, {"folder", false}, {"link", false}}));
    // A folder that is not there lists as empty and raises no error.
    EXPECT_TRUE(RealFileSystem().ListEntries(records + "/missing").empty());
}

}  // namespace
}  // namespace localdatastorage::testing
