/*
 * Exercises how a record's copies rotate through a ring of numbered file names, how a listing
 * orders and trims them, and how names the storage does not own are treated. The tests write and
 * read through the fixture's IO against a real folder, then compare file names, contents and sent
 * reports. Two tests walk through every small starting set of indexes and keep a plain list as a
 * model: append the new content, drop the oldest beyond the kept count. Reports are limited per
 * process, so tests that count them for several cases reset that state before each case.
 */
#include <sys/stat.h>

#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

namespace localdatastorage::testing {
namespace {

using BackupFiles = StorageFixture;

// Three copies are kept in a ring of four names, so one name is free after each write once the
// ring is full. That gap is what tells the order: the copy just before it is the latest and the
// one just after it the earliest.
TEST_F(BackupFiles, SevenWritesRotateThroughFourNamesKeepingThree) {
    struct Step {
        std::vector<std::string> files;
        std::string latest;
    };
    // The fifth write shows the wrap: from 01, 02, 03 it goes to 00 and drops 01. The set 00, 02,
    // 03 has its gap at 01, so it reads as 02, 03, 00 and the latest is 00, though 03 is the
    // highest index.
    const Step expected[] = {
        {{"rec_back00"}, "rec_back00"},
        {{"rec_back00", "rec_back01"}, "rec_back01"},
        {{"rec_back00", "rec_back01", "rec_back02"}, "rec_back02"},
        {{"rec_back01", "rec_back02", "rec_back03"}, "rec_back03"},
        {{"rec_back00", "rec_back02", "rec_back03"}, "rec_back00"},
        {{"rec_back00", "rec_back01", "rec_back03"}, "rec_back01"},
        {{"rec_back00", "rec_back01", "rec_back02"}, "rec_back02"},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("write " + std::to_string(i + 1));
        const std::string content = "record " + std::to_string(i + 1);
        ASSERT_TRUE(Io().Write(Record(), ToBytes(content)).IsSuccess());
        EXPECT_EQ(Files(), expected[i].files);
        EXPECT_EQ(List().GetLatest(), Record(expected[i].latest));
        EXPECT_EQ(Content(expected[i].latest), content);
        // Reading back after each write checks that the read picks the same copy as the listing,
        // not the highest number.
        const ReadResult read = Io().Read(Record());
        ASSERT_TRUE(read.IsSuccess());
        EXPECT_EQ(ToText(read.GetBytes()), content);
    }
    // The fifth write's set reads in ring order, not in name order.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BackupFiles, TheKeptCountComesFromTheConfigWithinItsRange) {
    struct Case {
        int backupsToKeep;
        int saveFilesCount;
    };
    // 0 and 10 are the ends of the accepted range; -1 and 11 lie just outside it and fall back to
    // the default of 2, which makes 3 files.
    for (const Case c : {Case{-1, 3}, Case{11, 3}, Case{100, 3}, Case{0, 1}, Case{2, 3}, Case{10, 11}}) {
        SCOPED_TRACE(c.backupsToKeep);
        EXPECT_EQ(LocalStorage::ExtractAndValidateSaveFilesCount(LocalStorageConfig::Create(c.backupsToKeep)),
                  c.saveFilesCount);
    }
}

// With one copy kept the ring has two names. Each write goes to the name not in use, and the
// previous copy is gone afterwards, so the one copy is not written over in place.
TEST_F(BackupFiles, KeepingNoOlderCopyAlternatesTwoNames) {
    Make(0);
    const std::vector<std::vector<std::string>> expected = {
        {"rec_back00"}, {"rec_back01"}, {"rec_back00"}, {"rec_back01"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(Io().Write(Record(), ToBytes("v" + std::to_string(i))).IsSuccess());
        EXPECT_EQ(Files(), expected[i]);
        EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "v" + std::to_string(i));
    }
}

// The largest setting, 10 older copies, gives 11 files in a ring of 12 names, which takes the
// index to two full digits.
TEST_F(BackupFiles, ElevenKeptCopiesUseIndexesUpToEleven) {
    Make(10);
    for (int i = 0; i < 13; ++i) ASSERT_TRUE(Io().Write(Record(), ToBytes("v" + std::to_string(i))).IsSuccess());
    // Twelve names 00..11; the thirteenth write wraps to 00.
    EXPECT_EQ(List().GetLatest(), Record("rec_back00"));
    EXPECT_EQ(List().Count(), 11u);
    // Contents are numbered from v0, so the thirteenth write holds v12.
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "v12");
}

// How a listing orders, trims and numbers what it finds in the folder (three copies kept).
TEST_F(BackupFiles, ListingsOrderTrimAndNumberWhatTheyFind) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> order;  // earliest to latest
        std::string nextWrite;
        std::vector<std::string> left;  // files in the folder after the listing
    };
    // The ring has the names 00 to 03 here. A latest index at or above 03 sends the next write to
    // 00, as 04 and 07 show. In the last case all four names are present and no gap marks the
    // latest; the pending rec_back01.tmp does. The order is then 02, 03, 00, 01, the oldest, 02,
    // is trimmed, and the next write goes to 02. Names with one or three digits, another prefix or
    // a suffix are left out of the order and stay in the folder.
    const Case cases[] = {
        {"empty folder", {}, {}, "rec_back00", {}},
        {"three in a row",
         {"rec_back00", "rec_back01", "rec_back02"},
         {"rec_back00", "rec_back01", "rec_back02"},
         "rec_back03",
         {"rec_back00", "rec_back01", "rec_back02"}},
        {"wrapped ring",
         {"rec_back00", "rec_back02", "rec_back03"},
         {"rec_back02", "rec_back03", "rec_back00"},
         "rec_back01",
         {"rec_back00", "rec_back02", "rec_back03"}},
        {"five trimmed to three",
         {"rec_back00", "rec_back01", "rec_back02", "rec_back03", "rec_back04"},
         {"rec_back02", "rec_back03", "rec_back04"},
         "rec_back00",
         {"rec_back02", "rec_back03", "rec_back04"}},
        {"one high index", {"rec_back07"}, {"rec_back07"}, "rec_back00", {"rec_back07"}},
        {"wrapped past a high index",
         {"rec_back07", "rec_back00"},
         {"rec_back07", "rec_back00"},
         "rec_back01",
         {"rec_back00", "rec_back07"}},
        {"blank and sign are parsed",
         {"rec_back 1", "rec_back-1"},
         {"rec_back 1", "rec_back-1"},
         "rec_back00",
         {"rec_back 1", "rec_back-1"}},
        {"strays are not backups",
         {"rec", "rec_back0", "rec_back001", "other_back00", "rec_back01.bak", "xrec_back00", "rec_back00"},
         {"rec_back00"},
         "rec_back01",
         {"other_back00", "rec", "rec_back0", "rec_back00", "rec_back001", "rec_back01.bak", "xrec_back00"}},
        {"a full ring names its latest by the pending file",
         {"rec_back00", "rec_back01", "rec_back02", "rec_back03", "rec_back01.tmp"},
         {"rec_back03", "rec_back00", "rec_back01"},
         "rec_back02",
         {"rec_back00", "rec_back01", "rec_back01.tmp", "rec_back03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(records);
        // Each file holds its own name as its content.
        for (const auto& name : c.present) Put(name, name);
        // The listing itself deletes the copies beyond the kept count, which is why the folder is
        // compared after it.
        const Backups backups = List();
        std::vector<std::string> order;
        for (const auto& path : backups.GetSortedBackups())
            order.push_back(std::filesystem::path(path).filename().string());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(std::filesystem::path(backups.GetWritePath()).filename().string(), c.nextWrite);
        // Files() is compared in name order, while the order above runs from earliest to latest.
        EXPECT_EQ(Files(), c.left);
    }
    EXPECT_TRUE(Reports().empty());
}

// A ring that wrapped while short of copies (one vanished, or more are kept than when it was
// written) is renumbered before the next write, or that write closes the gap that marks the wrap
// and an older copy reads as the latest.
TEST_F(BackupFiles, WritesIntoAWrappedRingShortOfCopiesAlwaysReadAsTheLatest) {
    struct Case {
        const char* name;
        int backupsToKeep;
        std::vector<std::string> present;     // earliest first
        std::vector<std::string> afterWrite;  // the files once the first write is done
    };
    // In the first case 02 and 00 are left of a ring of four, with 00 the latest. A plain write to
    // 01 would give 00, 01, 02, which reads as an unbroken row with the old 02 as the latest.
    // Moving 02 to 03 first gives 00, 01, 03 after the write: the gap is at 02, so the order is
    // 03, 00, 01. In the second case the older copy is already at 03, and the same three names
    // result without a move.
    const Case cases[] = {
        {"its 03 gone", 2, {"rec_back02", "rec_back00"}, {"rec_back00", "rec_back01", "rec_back03"}},
        {"its 02 gone, nothing to move", 2, {"rec_back03", "rec_back00"}, {"rec_back00", "rec_back01", "rec_back03"}},
        {"its 00 gone", 2, {"rec_back03", "rec_back01"}, {"rec_back00", "rec_back01", "rec_back02"}},
        {"written keeping one fewer",
         3,
         {"rec_back03", "rec_back00", "rec_back01"},
         {"rec_back00", "rec_back01", "rec_back02", "rec_back04"}},
        {"a gap among the older copies",
         3,
         {"rec_back02", "rec_back04", "rec_back00"},
         {"rec_back00", "rec_back01", "rec_back03", "rec_back04"}},
        {"written keeping two fewer",
         4,
         {"rec_back02", "rec_back03", "rec_back00"},
         {"rec_back00", "rec_back01", "rec_back04", "rec_back05"}},
        {"the newest run at 02",
         4,
         {"rec_back04", "rec_back05", "rec_back02"},
         {"rec_back00", "rec_back01", "rec_back02", "rec_back03"}},
        {"the newest run at 01 with less room below it",
         4,
         {"rec_back03", "rec_back04", "rec_back01"},
         {"rec_back00", "rec_back01", "rec_back02", "rec_back05"}},
        {"an older copy above the ring", 2, {"rec_back07", "rec_back00"}, {"rec_back00", "rec_back01", "rec_back07"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(records);
        for (const auto& name : c.present) Put(name, "old " + name);
        Make(c.backupsToKeep);
        // The latest copy counts too, so 2 backups to keep make 3 files.
        const std::size_t kept = static_cast<std::size_t>(c.backupsToKeep) + 1;
        std::vector<std::string> expected = Copies();
        ASSERT_EQ(expected.size(), c.present.size());
        // Confirms that the listing reads the starting files in the order the case declares;
        // without that the model would start out wrong.
        for (std::size_t i = 0; i < c.present.size(); ++i) ASSERT_EQ(expected[i], "old " + c.present[i]);

        // The ring has kept + 1 names, so 2 * kept + 1 writes go past a full turn: with 3 kept, 7
        // writes over 4 names.
        for (std::size_t i = 0; i < 2 * kept + 1; ++i) {
            SCOPED_TRACE("write " + std::to_string(i + 1));
            const std::string content = "new " + std::to_string(i + 1);
            ASSERT_TRUE(Io().Write(Record(), ToBytes(content)).IsSuccess());
            // Exact names are pinned for the first write alone, the one that may renumber; later
            // writes are judged by content and order.
            if (i == 0) { EXPECT_EQ(Files(), c.afterWrite); }
            expected.push_back(content);
            // The model drops its oldest entry just as the storage is expected to.
            if (expected.size() > kept) expected.erase(expected.begin());
            EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), content);
            EXPECT_EQ(Copies(), expected);
        }
    }
    EXPECT_TRUE(Reports().empty());
}

// A file system that makes nothing durable, for tests that only look at names and order.
class WithoutSyncs final : public IFileSystem {
public:
    std::vector<DirectoryEntry> ListEntries(const std::string& d) override { return real_.ListEntries(d); }
    bool DirectoryExists(const std::string& d) override { return real_.DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { real_.CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return real_.FileExists(p); }
    Bytes ReadFile(const std::string& p, std::size_t n) override { return real_.ReadFile(p, n); }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> b) override { real_.WriteFile(p, b); }
    // The two sync calls are the ones left out; the others reach the real file system, so names
    // and contents on disk are real.
    void SyncFile(const std::string&) override {}
    void SyncDirectory(const std::string&) override {}
    void Link(const std::string& f, const std::string& t) override { real_.Link(f, t); }
    void Rename(const std::string& f, const std::string& t) override { real_.Rename(f, t); }
    void Remove(const std::string& p) override { real_.Remove(p); }

private:
    RealFileSystem real_;
};

// Whatever set of indexes a record starts with, in the order its listing reads them, every write
// reads as the latest and the copies it keeps stay in the order they were written.
TEST_F(BackupFiles, FromAnyStartingSetWritesKeepTheOrderTheyWereMadeIn) {
    for (int kept = 1; kept <= 5; ++kept) {
        const int names = kept + 2;  // the ring's kept + 1 names and one above it
        // Each bit of the set stands for one index: with 1 kept there are 3 names, and set 5,
        // binary 101, puts 00 and 02 in the folder. Counting from 1 leaves out the empty set.
        for (unsigned set = 1; set < (1u << names); ++set) {
            std::string label = "kept " + std::to_string(kept) + ", indexes";
            std::filesystem::remove_all(records);
            for (int id = 0; id < names; ++id) {
                if (!(set & (1u << id))) continue;
                const std::string name = Backups::GetBackupName("rec", id);
                Put(name, "old " + name);
                label += " " + std::to_string(id);
            }
            SCOPED_TRACE(label);
            Make(kept - 1, std::make_shared<WithoutSyncs>());
            // The model starts from what the listing returns, not from what was put there, because
            // a set larger than the kept count is trimmed first.
            std::vector<std::string> expected = Copies();
            // 2 * kept + 2 writes are two full turns of a ring with kept + 1 names.
            for (int i = 0; i < 2 * kept + 2; ++i) {
                const std::string content = "new " + std::to_string(i + 1);
                ASSERT_TRUE(Io().Write(Record(), ToBytes(content)).IsSuccess());
                expected.push_back(content);
                if (expected.size() > static_cast<std::size_t>(kept)) expected.erase(expected.begin());
                // A wrong read ends the test at once, since the writes after it would be compared
                // with a state that is already off.
                ASSERT_EQ(ToText(Io().Read(Record()).GetBytes()), content) << "write " << i + 1;
                ASSERT_EQ(Copies(), expected) << "write " << i + 1;
            }
        }
    }
    EXPECT_TRUE(Reports().empty());
}

// Entries of the record's folder that are not files of ours, though named like its copies.
enum class Foreign { Folder, Fifo, Symlink };

// Makes one; a folder holds a file and a link points at a file outside, to show they are left be.
void MakeForeign(Foreign kind, const std::filesystem::path& path) {
    switch (kind) {
        case Foreign::Folder:
            std::filesystem::create_directories(path);
            RealFileSystem().WriteFile((path / "inside").string(), ToBytes("inside"));
            return;
        // Opening a FIFO to read blocks until a writer appears, so code that took it for a copy
        // would hang rather than fail.
        case Foreign::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); return;
        case Foreign::Symlink: {
            // Two levels up from the entry is the parent of the record's folder, so the target is
            // not itself listed among the copies.
            const std::filesystem::path target = path.parent_path().parent_path() / "target";
            RealFileSystem().WriteFile(target.string(), ToBytes("target"));
            std::filesystem::create_symlink(target, path);
            return;
        }
    }
}

void ExpectForeignUntouched(Foreign kind, const std::filesystem::path& path) {
    // symlink_status does not follow links, so a link is seen as a link and not as the file it
    // points to.
    const auto status = std::filesystem::symlink_status(path);
    switch (kind) {
        case Foreign::Folder:
            EXPECT_TRUE(std::filesystem::is_directory(status));
            EXPECT_EQ(ReadText((path / "inside").string()), "inside");
            return;
        // The type is all that is checked, because reading the FIFO would block.
        case Foreign::Fifo: EXPECT_EQ(status.type(), std::filesystem::file_type::fifo); return;
        case Foreign::Symlink:
            EXPECT_TRUE(std::filesystem::is_symlink(status));
            // Content written through the link would show up here, in the target file.
            EXPECT_EQ(ReadText(std::filesystem::read_symlink(path).string()), "target");
            return;
    }
}

// How a listing orders the copies around names taken by entries that are not ours (three copies
// kept, so the ring holds four names and, when full, one gap). A taken name between the copies
// stands for the copy it replaced, unless it is the only gap a full ring has; either way it is
// reported.
TEST_F(BackupFiles, ListingsOrderTheCopiesAroundANameTakenByAnEntryThatIsNotOurs) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> taken;  // folders, and one FIFO each where `fifo` says
        bool fifo;
        std::vector<std::string> order;  // earliest to latest
    };
    // With 00 and 02 present and 01 a folder, the folder counts as a lost copy and the free 03 is
    // the gap, so the order stays 00, 02. With 00, 01 and 03 present and 02 a FIFO, three copies
    // fill the ring and 02 has to be its gap, so the order is 03, 00, 01. With 00 and 02 present
    // and 03 a folder, the gap is 01, so the order runs from 02 past the folder to 00.
    const Case cases[] = {
        {"a folder where the middle copy was",
         {"rec_back00", "rec_back02"},
         {"rec_back01"},
         false,
         {"rec_back00", "rec_back02"}},
        {"a folder where the middle copy of a later ring was",
         {"rec_back01", "rec_back03"},
         {"rec_back02"},
         false,
         {"rec_back01", "rec_back03"}},
        {"a FIFO where the middle copy was",
         {"rec_back00", "rec_back02"},
         {"rec_back01"},
         true,
         {"rec_back00", "rec_back02"}},
        {"a FIFO in the only gap of a full wrapped ring",
         {"rec_back00", "rec_back01", "rec_back03"},
         {"rec_back02"},
         true,
         {"rec_back03", "rec_back00", "rec_back01"}},
        {"a folder past a wrapped ring",
         {"rec_back00", "rec_back02"},
         {"rec_back03"},
         false,
         {"rec_back02", "rec_back00"}},
        {"folders in the gap and where a copy was",
         {"rec_back00", "rec_back03"},
         {"rec_back01", "rec_back02"},
         false,
         {"rec_back03", "rec_back00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The report limit counts for the whole process, so without this reset the second case
        // would see no report.
        AnalyticEvents::ResetProcessStateForTests();
        ClearReports();
        std::filesystem::remove_all(records);
        for (const auto& name : c.present) Put(name, name);
        for (const auto& name : c.taken) MakeForeign(c.fifo ? Foreign::Fifo : Foreign::Folder, records + "/" + name);
        const Backups backups = List();
        std::vector<std::string> order;
        for (const auto& path : backups.GetSortedBackups())
            order.push_back(std::filesystem::path(path).filename().string());
        EXPECT_EQ(order, c.order);
        const auto reports = Reports();
        // One report is sent even when two names are taken, as in the last case, and its source
        // has to mention both.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Get("reason"), "incorrect_backup_naming_failure");
        for (const auto& name : c.taken)
            EXPECT_NE(reports[0].Get("source").find("files/" + name), std::string::npos) << reports[0].Get("source");
        // What a read takes is the latest of that order.
        EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), c.order.back());
    }
}

// A folder, a FIFO or a link under a name the ring would take next is not ours: the ring passes
// over it, every save lands and reads back in its order, and the entry is left as it was.
TEST_F(BackupFiles, ANameTakenByAnEntryThatIsNotOursIsPassedOver) {
    struct Case {
        const char* name;
        std::vector<std::string> present;  // earliest first
        Foreign kind;
        std::string taken;
    };
    // The cases cover each kind of entry and the places that matter: the next name, the gap of a
    // wrapped ring, the spot of a lost copy, the first name of an empty record, the name the ring
    // wraps to, and the pending name of the next copy. In that last case rec_back02 itself is
    // free, yet its .tmp name is a folder.
    const Case cases[] = {
        {"a folder where the third copy goes", {"rec_back00", "rec_back01"}, Foreign::Folder, "rec_back02"},
        {"a FIFO in the gap of a wrapped ring",
         {"rec_back03", "rec_back00", "rec_back01"},
         Foreign::Fifo,
         "rec_back02"},
        {"a link where the first copy goes", {}, Foreign::Symlink, "rec_back00"},
        {"a link where the middle copy was", {"rec_back00", "rec_back02"}, Foreign::Symlink, "rec_back01"},
        {"a folder where the middle copy was", {"rec_back01", "rec_back03"}, Foreign::Folder, "rec_back02"},
        {"a FIFO where the middle copy of a wrapped ring was",
         {"rec_back02", "rec_back00"},
         Foreign::Fifo,
         "rec_back03"},
        {"a folder under the next copy's pending name",
         {"rec_back00", "rec_back01"},
         Foreign::Folder,
         "rec_back02.tmp"},
        {"a FIFO where the ring wraps to", {"rec_back01", "rec_back02", "rec_back03"}, Foreign::Fifo, "rec_back00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticEvents::ResetProcessStateForTests();
        ClearReports();
        std::filesystem::remove_all(records);
        // The link case leaves its target outside the record's folder, so clearing that folder
        // does not remove it.
        std::filesystem::remove_all(root / "target");
        // The case with no copies puts no file first, and the link can be created just in a folder
        // that exists.
        std::filesystem::create_directories(records);
        for (const auto& name : c.present) Put(name, "old " + name);
        MakeForeign(c.kind, records + "/" + c.taken);
        Make(2, std::make_shared<RealFileSystem>());
        std::vector<std::string> expected;
        for (const auto& name : c.present) expected.push_back("old " + name);
        // Eight writes with three copies kept are two turns of a four-name ring, so the taken name
        // comes up more than once.
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("write " + std::to_string(i + 1));
            const std::string content = "new " + std::to_string(i + 1);
            const WriteResult written = Io().Write(Record(), ToBytes(content));
            // On failure the message of the stored exception is printed, which tells why the write
            // was refused.
            ASSERT_TRUE(written.IsSuccess()) << ErrorMessage(written.Exception());
            expected.push_back(content);
            if (expected.size() > 3) expected.erase(expected.begin());
            EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), content);
            EXPECT_EQ(Copies(), expected);
            ExpectForeignUntouched(c.kind, records + "/" + c.taken);
        }
        // Named, once (the process-wide limit), as a badly named copy: it may hide a lost one.
        const auto reports = Reports();
        // Every write and read above may list the folder again, yet the entry is reported a single
        // time.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Get("reason"), "incorrect_backup_naming_failure");
        EXPECT_EQ(reports[0].Get("source"), "files/" + c.taken);
    }
}

// Whatever set of copies a record starts with and whichever name near them is taken by a folder,
// every write reads as the latest, the copies stay in their order and the names stay few.
TEST_F(BackupFiles, FromAnyStartingSetWithANameTakenWritesKeepTheirOrder) {
    for (int kept = 1; kept <= 4; ++kept) {
        const int names = kept + 2;
        // Counting from 0 includes the empty set, a record whose first write already meets the
        // taken name.
        for (unsigned set = 0; set < (1u << names); ++set) {
            for (int taken = 0; taken < names; ++taken) {
                if (set & (1u << taken)) continue;
                std::string label = "kept " + std::to_string(kept) + ", taken " + std::to_string(taken) + ", indexes";
                std::filesystem::remove_all(records);
                // The folder has the exact name of a copy, so it differs from one by its type
                // alone.
                std::filesystem::create_directories(records + "/" + Backups::GetBackupName("rec", taken));
                for (int id = 0; id < names; ++id) {
                    if (!(set & (1u << id))) continue;
                    const std::string name = Backups::GetBackupName("rec", id);
                    Put(name, "old " + name);
                    label += " " + std::to_string(id);
                }
                SCOPED_TRACE(label);
                Make(kept - 1, std::make_shared<WithoutSyncs>());
                std::vector<std::string> expected = Copies();
                // 3 * kept + 3 writes are three full turns of the usual ring, enough for it to
                // settle before the names are checked below.
                for (int i = 0; i < 3 * kept + 3; ++i) {
                    const std::string content = "new " + std::to_string(i + 1);
                    const WriteResult written = Io().Write(Record(), ToBytes(content));
                    ASSERT_TRUE(written.IsSuccess()) << "write " << i + 1 << ": " << ErrorMessage(written.Exception());
                    expected.push_back(content);
                    if (expected.size() > static_cast<std::size_t>(kept)) expected.erase(expected.begin());
                    ASSERT_EQ(ToText(Io().Read(Record()).GetBytes()), content) << "write " << i + 1;
                    ASSERT_EQ(Copies(), expected) << "write " << i + 1;
                }
                // Once settled the ring keeps to the names just past the taken one.
                const Backups settled = List();
                for (const auto& path : settled.GetSortedBackups()) {
                    int id = 0;
                    // The index is the last two characters of the path, as in rec_back03.
                    ASSERT_TRUE(SortedBackups::TryParseId(std::string_view(path).substr(path.size() - 2), id));
                    // Passing over a taken name may push the ring upwards, and this bounds how
                    // far: with 2 kept and index 1 taken, no copy may sit above 04.
                    EXPECT_LE(id, taken + kept + 1) << path;
                }
            }
        }
    }
    // The taken names are reported, and nothing else is.
    for (const auto& reason : Reasons()) EXPECT_EQ(reason, "incorrect_backup_naming_failure");
}

// The letters ab stand where the two digits belong, so the file matches the shape of a copy but
// has no index to be ordered by.
TEST_F(BackupFiles, BadlyNumberedFilesAreReportedOnceAndLeftAlone) {
    Put("rec_backab", "x");
    EXPECT_TRUE(List().IsEmpty());
    // Such a file alone does not make the record exist, and the first write still starts at 00.
    EXPECT_FALSE(Io().IsExists(Record()));
    ASSERT_TRUE(Io().Write(Record(), ToBytes("new")).IsSuccess());
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_backab"}));
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "new");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);  // the process-wide limit is one
    // The parameters are compared as a list of pairs, so their order is checked as well as their
    // values. The source is relative to the data folder, not an absolute path.
    EXPECT_EQ(reports[0].params,
              (std::vector<std::pair<std::string, std::string>>{{"module", "local_data_storage"},
                                                                {"version", "1.2.0"},
                                                                {"source", "files/rec_backab"},
                                                                {"reason", "incorrect_backup_naming_failure"}}));
}

// Five listings meet the same bad name with the limit set to 3, so the first three report it and
// the last two stay silent.
TEST_F(BackupFiles, TheRemoteNamingLimitAllowsThatManyReports) {
    config = std::make_shared<wrappers::testing::FakeConfigController>();
    config->SetValue("lds_incorrect_naming_limit", 3);
    Put("rec_backab", "x");
    for (int i = 0; i < 5; ++i) List();
    EXPECT_EQ(Reports().size(), 3u);
}

TEST_F(BackupFiles, DeletingARecordRemovesEveryFileOfItsPatternOnly) {
    // Deletion takes in more than a listing does: rec_backab has no usable index and
    // rec_back02.tmp is a pending file, yet both go. The bare name, another record's copy and a
    // three-digit index do not fit the pattern and stay.
    for (const char* name :
         {"rec_back00", "rec_back01", "rec_backab", "rec_back02.tmp", "rec", "rec2_back00", "rec_back001"})
        Put(name, "x");
    Io().DeleteFileWithBackups(Record());
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec", "rec2_back00", "rec_back001"}));
}

// Each call has to turn the bad name down in its own way: write and read with IncorrectPath, the
// existence check with false, and the deletion by doing nothing.
TEST_F(BackupFiles, NamesFromOutsideCannotReachBeyondTheirFolder) {
    Put("victim_back00", "keep");
    // The list mixes names that climb or stay in the folder, wildcard characters, a backslash and
    // an empty name. Taken as a pattern, the star would match the victim's file.
    for (const std::string bad : {"..", ".", "*", "rec?", "a\\b", "x[0]", ""}) {
        SCOPED_TRACE(bad);
        const std::string path = records + "/" + bad;
        EXPECT_EQ(Io().Write(path, ToBytes("x")).FailureReason(), WriteFailureReason::IncorrectPath);
        EXPECT_EQ(Io().Read(path).FailureReason(), ReadFailureReason::IncorrectPath);
        EXPECT_FALSE(Io().IsExists(path));
        Io().DeleteFileWithBackups(path);
    }
    // The one file left shows both that no deletion reached it and that no write left anything
    // behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"victim_back00"}));
}

}  // namespace
}  // namespace localdatastorage::testing
