/*
 * Exercises base::File on real entries in a scratch folder: limited reads, in-place writes,
 * appends, atomic replacement and telling kinds of entry apart. The fixture makes the folder
 * before each test and removes it afterwards, and its helpers use the standard library, so results
 * are checked independently of File. Failures are provoked through the system itself, with FIFOs,
 * link loops, permission bits, a lowered file size limit and a changed file-system user id. Checks
 * on returned errors look for fragments of the message, not its whole text.
 */
#include "base/File.hpp"
#include "base/testing/FileSizeLimit.hpp"
#include "base/testing/UnprivilegedFileAccess.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using base::File;

// Gives each test an empty folder. The process id in its name keeps test processes running side by
// side apart; tests within one process reuse the same name, so they must run one after another.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("base-file-test-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error code the call does not throw, so the removal is still tried. Only the top
        // folder's bits are restored here; a test that locks a subfolder opens it again itself.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
    }
    // Creates or overwrites a file and returns its path. The stream is a temporary, so the text is
    // flushed and the file closed before the return. Any folder within the name must already
    // exist.
    fs::path Put(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::string Text(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

using base::testing::FileSizeLimit;

TEST_F(FileTest, ReadsWholeRegularFilesUpToTheirLimitThroughLinksUnlessRefused) {
    Put("record", "12345678");
    fs::create_symlink(folder_ / "record", folder_ / "link");
    // The limit equals the file's eight bytes, so this pins it as inclusive; a later test refuses
    // the same size with a limit of 7.
    auto text = File::ReadText(folder_ / "record", 8);
    ASSERT_TRUE(text) << text.error().message;
    EXPECT_EQ(*text, "12345678");
    // The same boundary at zero: an empty file fits a limit of 0.
    auto bytes = File::Read(Put("empty", ""), 0);
    ASSERT_TRUE(bytes) << bytes.error().message;
    EXPECT_TRUE(bytes->empty());
    auto followed = File::ReadText(folder_ / "link");
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(*followed, "12345678");
}

// What a damaged profile holds in a file's place: each is refused at once, naming the file,
// whether read, written in place, appended to or replaced. None blocks (a FIFO nobody writes
// would hold a blocking open for good) and none is changed.
TEST_F(FileTest, RefusesEveryEntryThatIsNotARegularFileWithoutWaiting) {
    fs::create_directories(folder_ / "folder");
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    // A FIFO with a reader accepts a writer: only its type refuses it.
    ASSERT_EQ(::mkfifo((folder_ / "fifo-read").c_str(), 0600), 0);
    // Opening without blocking returns although there is no writer yet. The descriptor stays open
    // through the whole loop, because without a reader a non-blocking open for writing would fail
    // by itself and hide whether the type was checked.
    const int peer = ::open((folder_ / "fifo-read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    // The null device accepts writes and reads as empty, so nothing but a check of its type would
    // refuse it.
    fs::create_symlink("/dev/null", folder_ / "device");
    Put("target", "kept");
    fs::create_symlink(folder_ / "target", folder_ / "link");

    struct Case {
        const char* name;
        File::Links links;
        const char* message;
    };
    // The link is the one case whose target is a regular file; it is refused because of its Links
    // value alone.
    const Case cases[] = {
        {"missing", File::Links::Follow, "cannot open"},       {"folder", File::Links::Follow, "not a regular file"},
        {"fifo", File::Links::Follow, "not a regular file"},   {"fifo-read", File::Links::Follow, "not a regular file"},
        {"device", File::Links::Follow, "not a regular file"}, {"link", File::Links::Refuse, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        const auto named = [&](const base::Error& error) {
            // The quotes are part of the search, so the message must hold the whole path and not
            // just a longer one that contains it.
            EXPECT_NE(error.message.find("'" + path.string() + "'"), std::string::npos) << error.message;
            EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        };
        auto read = File::Read(path, File::kDefaultReadLimit, c.links);
        ASSERT_FALSE(read);
        named(read.error());
        // The missing entry is only read; the write and append checks are for entries that exist.
        if (std::string_view(c.name) == "missing") continue;
        auto opened = File::OpenForWriting(path, File::WriteMode::Truncate, c.links);
        ASSERT_FALSE(opened);
        named(opened.error());
        // Append is given no links choice here, so the case that depends on refusing links is left
        // out.
        if (c.links == File::Links::Follow) {
            auto appended = File::Append(path, "line\n");
            ASSERT_FALSE(appended);
            named(appended.error());
        }
    }
    ::close(peer);
    // A truncating open that went through the link would have emptied this file.
    EXPECT_EQ(Text("target"), "kept");
    EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
    EXPECT_FALSE(fs::exists(folder_ / "missing")) << "a refused write makes nothing";
}

TEST_F(FileTest, RefusesAFileLargerThanItsLimitAndOneThatCannotBeOpened) {
    Put("big", "12345678");
    auto read = File::Read(folder_ / "big", 7);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("larger than 7 bytes"), std::string::npos) << read.error().message;

    // The limit has been checked by now, so root skips only the permission half.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permission bits";
    fs::permissions(folder_ / "big", fs::perms::none);
    read = File::Read(folder_ / "big");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("Permission denied"), std::string::npos) << read.error().message;
}

// An entry the system will not even look at is no entry of the wrong kind: each refusal names
// the file and gives the system's reason. Nor is it missing, which would let a writer replace it.
TEST_F(FileTest, AnEntryThatCannotBeLookedAtIsRefusedWithTheSystemsReason) {
    // The two links name each other with relative targets, so following either never reaches a
    // file. The raw call creates the first while its target does not exist yet.
    ASSERT_EQ(::symlink("loop-b", (folder_ / "loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", (folder_ / "loop-b").c_str()), 0);
    fs::create_directories(folder_ / "locked");
    Put("locked/record", "kept");
    // Without search permission on the folder, the record cannot even be examined, whatever its
    // own bits say.
    fs::permissions(folder_ / "locked", fs::perms::none);
    struct Case {
        const char* name;
        fs::path path;
        const char* reason;
        bool locked;  // refused for want of permission, which root is given unless it gives it up
    };
    // The reasons are the system's own error texts. The 300-character name is past the 255 bytes
    // that common Linux file systems allow for one name.
    const Case cases[] = {
        {"a loop of links", folder_ / "loop-a", "Too many levels of symbolic links", false},
        {"a loop of links on the way", folder_ / "loop-a" / "record", "Too many levels of symbolic links", false},
        {"a name past the system's limit", folder_ / std::string(300, 'n'), "File name too long", false},
        {"behind a folder that may not be searched", folder_ / "locked" / "record", "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the user id is back before the folder is unlocked
        // below. The guard can be neither copied nor moved; the optional builds it in place.
        const std::optional<base::testing::UnprivilegedFileAccess> unprivileged =
            c.locked ? std::make_optional<base::testing::UnprivilegedFileAccess>() : std::nullopt;
        // Last in the table, so that only it is left out.
        if (unprivileged && !unprivileged->Active()) GTEST_SKIP() << "root cannot give up reading every file here";
        const auto refused = [&](const base::Error& error) {
            EXPECT_NE(error.message.find("'" + c.path.string() + "'"), std::string::npos) << error.message;
            EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
            EXPECT_EQ(error.message.find("not a regular file"), std::string::npos) << error.message;
        };
        for (const File::Links links : {File::Links::Follow, File::Links::Refuse}) {
            // Only a loop's last link is looked at rather than followed when links are refused.
            if (links == File::Links::Refuse && c.path == folder_ / "loop-a") continue;
            auto read = File::Read(c.path, File::kDefaultReadLimit, links);
            ASSERT_FALSE(read);
            refused(read.error());
            auto opened = File::OpenForWriting(c.path, File::WriteMode::Truncate, links);
            ASSERT_FALSE(opened);
            refused(opened.error());
            std::error_code unseen;
            EXPECT_EQ(File::KindOf(c.path, links, unseen), File::EntryKind::Other);
            // The code carries the bare system reason, so here the text must match exactly.
            EXPECT_EQ(unseen.message(), c.reason);
            EXPECT_EQ(File::KindOf(c.path, links), File::EntryKind::Other);
        }
        auto appended = File::Append(c.path, "line\n");
        ASSERT_FALSE(appended);
        refused(appended.error());
    }
    // Rights must return before the record can be read back and the folder removed.
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
    EXPECT_EQ(Text("locked/record"), "kept");

    // Entries that were looked at leave no reason behind.
    std::error_code unseen = std::make_error_code(std::errc::permission_denied);
    EXPECT_EQ(File::KindOf(folder_ / "missing", File::Links::Follow, unseen), File::EntryKind::Missing);
    EXPECT_FALSE(unseen);
    unseen = std::make_error_code(std::errc::permission_denied);
    // The same link that fails when followed is looked at here as a link, so it is Other without a
    // reason.
    EXPECT_EQ(File::KindOf(folder_ / "loop-a", File::Links::Refuse, unseen), File::EntryKind::Other);
    EXPECT_FALSE(unseen);
}

TEST_F(FileTest, WritesInPlaceAndAppends) {
    ASSERT_TRUE(File::Write(folder_ / "cache", "a longer first text"));
    // Five bytes over nineteen: without truncation the end of the first text would still follow.
    ASSERT_TRUE(File::Write(folder_ / "cache", "short"));
    EXPECT_EQ(Text("cache"), "short") << "the old tail is cut";
    // The file does not exist yet, so this append also has to create it.
    ASSERT_TRUE(File::Append(folder_ / "lines", "one\n"));
    ASSERT_TRUE(File::Append(folder_ / "lines", "two\n"));
    EXPECT_EQ(Text("lines"), "one\ntwo\n");
}

TEST_F(FileTest, AnAtomicWriteReplacesTheFileOrAFifoInItsPlaceAndLeavesNoTemporary) {
    Put("record", "old");
    ASSERT_TRUE(File::WriteAtomically(folder_ / "record", "new"));
    EXPECT_EQ(Text("record"), "new");
    ASSERT_TRUE(File::WriteAtomically(folder_ / "fresh", "made"));
    EXPECT_EQ(Text("fresh"), "made");
    // A damaged record is replaced by a sound one.
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    // Where OpenForWriting refuses a FIFO, the atomic write takes over its name.
    ASSERT_TRUE(File::WriteAtomically(folder_ / "fifo", "sound"));
    EXPECT_EQ(Text("fifo"), "sound");
    // The exact list is what shows that no temporary stayed behind.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "fresh", "record"}));
}

TEST_F(FileTest, AnAtomicWriteNeverReplacesAFolder) {
    // The folder is not empty, so the check below also shows that its contents survive the
    // refusal.
    fs::create_directories(folder_ / "record" / "inside");
    auto written = File::WriteAtomically(folder_ / "record", "new");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find("not a regular file"), std::string::npos) << written.error().message;
    EXPECT_TRUE(fs::is_directory(folder_ / "record" / "inside"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"record"}));
}

// A full disk fails the write part way: the record stays as it was, byte for byte, and the
// cut temporary goes.
TEST_F(FileTest, AFailedAtomicWriteKeepsTheOldFileByteForByte) {
    const std::string old = "{\"quid\": \"kept\"}\n";
    Put("record", old);
    const std::string longer(4096, 'x');
    {
        // The limit is the old record's 17 bytes, so a write of 4096 can begin and is then
        // stopped. The scope ends before the checks, which lifts the limit again.
        FileSizeLimit full(old.size());
        ASSERT_TRUE(full.Active());
        auto written = File::WriteAtomically(folder_ / "record", longer);
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().message.find("cannot write"), std::string::npos) << written.error().message;
        auto inPlace = File::Write(folder_ / "other", longer);
        EXPECT_FALSE(inPlace) << "an in-place write reports the failure too";
    }
    EXPECT_EQ(Text("record"), old);
    // The failed in-place write leaves its file behind, while the atomic one leaves nothing.
    EXPECT_EQ(Names(), (std::vector<std::string>{"other", "record"}));
}

TEST_F(FileTest, AnAtomicWriteTakesTheNameOfATemporaryLeftByAnEarlierRun) {
    // Temporary names count up from zero in each process; a run with the same process id (common
    // in containers) may have left some.
    Put("record", "old");
    // The pattern has to match the names File gives its temporaries, or the test would pass
    // without meeting a stale one. Sixty-four names leave room for numbers already used by earlier
    // tests in this process.
    for (int i = 0; i < 64; ++i)
        std::ofstream(folder_ / ("record.tmp" + std::to_string(::getpid()) + "-" + std::to_string(i))) << "stale";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(File::WriteAtomically(folder_ / "record", "new" + std::to_string(i)));
    EXPECT_EQ(Text("record"), "new2");
}

TEST_F(FileTest, KindOfTellsEntriesApart) {
    Put("file", "x");
    fs::create_directories(folder_ / "folder");
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink(folder_ / "folder", folder_ / "link");
    EXPECT_EQ(File::KindOf(folder_ / "file"), File::EntryKind::RegularFile);
    EXPECT_EQ(File::KindOf(folder_ / "folder"), File::EntryKind::Directory);
    EXPECT_EQ(File::KindOf(folder_ / "fifo"), File::EntryKind::Other);
    EXPECT_EQ(File::KindOf(folder_ / "missing"), File::EntryKind::Missing);
    // A path that goes on below a regular file counts as missing, not as an entry that could not
    // be looked at.
    EXPECT_EQ(File::KindOf(folder_ / "file" / "below"), File::EntryKind::Missing);
    EXPECT_EQ(File::KindOf(folder_ / "link"), File::EntryKind::Directory);
    // The same link as above: followed it is its folder, refused it is an entry of its own.
    EXPECT_EQ(File::KindOf(folder_ / "link", File::Links::Refuse), File::EntryKind::Other);
}

}  // namespace
