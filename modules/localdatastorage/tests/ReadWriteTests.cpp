/*
 * Exercises reading and writing below the wrappers: which numbered copy a read returns, what a
 * write leaves in the folder, and which reports go out in which order. Tests place copies by hand,
 * call the storage's IO object or a wrapper, then compare the results, the file names and the
 * events. A higher index is a newer copy until the numbers wrap round. Failures are made with
 * damaged content, file permissions, a simulated full disk or a file system that refuses one
 * removal. The last part covers how report messages are shortened and when remote switches are
 * read.
 */
#include <cerrno>
#include <cstring>

#include "base/testing/UnprivilegedFileAccess.hpp"
#include "modules/localdatastorage/tests/StorageTestSupport.hpp"
#include "modules/localdatastorage/tests/TestRecord.hpp"

namespace localdatastorage::testing {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Builds the parameters one report should carry, in the order they are sent. The lists are
// compared as vectors, so a changed order fails too. An empty source or an absent message leaves
// the parameter out altogether, as in all_backups_restore_failure, which has no message.
Params Event(std::string source, std::string reason, std::optional<std::string> message = std::nullopt) {
    Params params = {{"module", "local_data_storage"}, {"version", "1.2.0"}};
    if (!source.empty()) params.emplace_back("source", std::move(source));
    params.emplace_back("reason", std::move(reason));
    if (message) params.emplace_back("message", std::move(*message));
    return params;
}

class Pipeline : public StorageFixture {
protected:
    // Backups 00, 01, 02 holding the given contents (the last is the latest).
    void Three(const std::string& a, const std::string& b, const std::string& c) {
        Put("rec_back00", a);
        Put("rec_back01", b);
        Put("rec_back02", c);
    }
    std::vector<Params> Events() {
        std::vector<Params> events;
        for (auto& report : Reports()) events.push_back(report.params);
        return events;
    }
};

TEST_F(Pipeline, AnEmptyLatestCopyFallsBackToTheNextAndSaysSo) {
    Put("rec_back00", "good");
    Put("rec_back01", "");
    const ReadResult read = Io().Read(Record());
    ASSERT_TRUE(read.IsSuccess());
    EXPECT_EQ(ToText(read.GetBytes()), "good");
    // The first report counts the copies found, the unusable one included. The second is sent
    // because an older copy worked, and names the failure that made the fallback necessary.
    EXPECT_EQ(Events(),
              (std::vector<Params>{Event("files/rec", "read_failure", "failure: FileIsEmpty | backups: 2 | "),
                                   Event("files/rec", "restore_backup_success", "main failure: FileIsEmpty  | ")}));
}

TEST_F(Pipeline, NoCopyIsFileNotFoundWithoutFallback) {
    const ReadResult read = Io().Read(Record());
    EXPECT_EQ(read.FailureReason(), ReadFailureReason::FileNotFound);
    EXPECT_TRUE(read.GetBytes().empty());
    // With no copies there is nothing to try next, so a single report goes out and no restore
    // event follows it.
    EXPECT_EQ(Events(),
              (std::vector<Params>{Event("files/rec", "read_failure", "failure: FileNotFound | backups: 0 | ")}));
}

TEST_F(Pipeline, WhenEveryCopyIsEmptyTheEarliestFailureIsReturned) {
    Three("", "", "");
    const ReadResult read = Io().Read(Record());
    EXPECT_EQ(read.FailureReason(), ReadFailureReason::FileIsEmpty);
    // Copies are tried from the newest down: 02 gives the read_failure, 01 and 00 give one
    // restore_backup_failure each, and a closing event says that none was left.
    EXPECT_EQ(Events(), (std::vector<Params>{Event("files/rec", "read_failure", "failure: FileIsEmpty | backups: 3 | "),
                                             Event("files/rec", "restore_backup_failure", "failure: FileIsEmpty  | "),
                                             Event("files/rec", "restore_backup_failure", "failure: FileIsEmpty  | "),
                                             Event("files/rec", "all_backups_restore_failure")}));
}

// A damaged latest copy of a record: the wrapper ends up with the next copy, and the reports say
// what happened.
TEST_F(Pipeline, ADamagedLatestCopyGivesTheNextOneThroughTheWrapper) {
    const std::string good = ToText(EncodeNote("older"));
    const std::string full = ToText(EncodeNote("a longer newest text"));
    struct Case {
        const char* name;
        std::string latest;
        std::vector<std::string> reasons;
    };
    // An empty copy already fails as a read, while the other two are read without error and fail
    // only when they are turned into a record. The first report differs accordingly; the fallback
    // after it is the same.
    const Case cases[] = {
        {"empty", "", {"read_failure", "restore_backup_success"}},
        {"truncated", full.substr(0, full.size() / 2), {"deserialization_failure", "restore_backup_success"}},
        {"random bytes",
         std::string("\x13\xfe\x00\x7f\x80garbage", 12),
         {"deserialization_failure", "restore_backup_success"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(records);
        ClearReports();
        Three(ToText(EncodeNote("oldest")), good, c.latest);
        auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
        EXPECT_EQ(wrapper->Data().text, "older");
        EXPECT_TRUE(wrapper->Data().repaired);
        // The owner's failure handler is left alone as long as some copy can be used.
        EXPECT_EQ(wrapper->readFailures, 0);
        EXPECT_EQ(Reasons(), c.reasons);
        // A read writes nothing: the damaged copy stays until rotation removes it.
        EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02"}));
    }
}

TEST_F(Pipeline, WhenNoCopyDeserializesTheOwnerSuppliesTheRecord) {
    Three("bad0", "bad1", "bad2");
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    EXPECT_TRUE(wrapper->Data().fromReadFailure);
    EXPECT_EQ(wrapper->readFailures, 1);
    // The bytes themselves were read without trouble, so the read reason is None although no
    // record came out. The handler runs once for the whole record and not once for each of the
    // three copies.
    EXPECT_EQ(wrapper->lastReadFailure, ReadFailureReason::None);
    EXPECT_EQ(Events(), (std::vector<Params>{Event("files/rec", "deserialization_failure"),
                                             Event("files/rec", "restore_backup_failure", "failure: None  | "),
                                             Event("files/rec", "restore_backup_failure", "failure: None  | "),
                                             Event("files/rec", "all_backups_restore_failure")}));
}

// A copy bigger than any record is a failed read of that copy, whatever it holds: the next one
// is read instead, and nothing beyond the limit is taken in.
TEST_F(Pipeline, ACopyOverTheSizeLimitFallsBackToTheNext) {
    Put("rec_back00", "good");
    Put("rec_back01", "");
    // Growing the empty file fills it with zeros, which gives one byte more than the limit without
    // building a buffer of that size.
    std::filesystem::resize_file(records + "/rec_back01", LocalStorageConstants::MaxRecordBytes + 1);
    const ReadResult read = Io().Read(Record());
    ASSERT_TRUE(read.IsSuccess());
    EXPECT_EQ(ToText(read.GetBytes()), "good");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Get("reason"), "read_failure");
    EXPECT_NE(reports[0].Get("message").find("larger than"), std::string::npos) << reports[0].Get("message");
    EXPECT_EQ(reports[1].Get("reason"), "restore_backup_success");
}

// A copy the system refuses to open is read as an error of undefined kind, and its report keeps the
// system's reason whole, however long the record's path: the message is cut at its length limit.
TEST_F(Pipeline, ACopyNobodyMayReadIsReportedWithTheSystemsReasonInFull) {
    // With the system text Permission denied, the fixed part of the first message takes 66
    // characters and leaves 62 of the 128 for the path. Folder and file name alone need 82, so the
    // path is cut. The reason survives because it stands before it.
    const std::string folder = "a/folder/deep/enough/that/its/path/fills/the/message";
    const std::string name = "LevelsProgressSaveData";
    std::filesystem::create_directories(records + "/" + folder);
    Put(folder + "/" + name + "_back00", "good");
    Put(folder + "/" + name + "_back01", "locked");
    std::filesystem::permissions(records + "/" + folder + "/" + name + "_back01", std::filesystem::perms::none);
    // Optional so that the result can be made inside the block below and checked after it.
    std::optional<ReadResult> read;
    {
        // Root may open files whatever their permissions, which would let the locked copy be read.
        // The rights are given up just for this read and end with the block.
        base::testing::UnprivilegedFileAccess unprivileged;
        if (!unprivileged.Active()) GTEST_SKIP() << "root cannot give up reading every file here";
        read = Io().Read(records + "/" + folder + "/" + name);
    }
    ASSERT_TRUE(read->IsSuccess());
    EXPECT_EQ(ToText(read->GetBytes()), "good");
    const std::string reason = std::strerror(EACCES);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Get("reason"), "read_failure");
    EXPECT_EQ(reports[0].Get("message").rfind("failure: Undefined | backups: 2 | read failed: " + reason + ": ", 0), 0u)
        << reports[0].Get("message");
    EXPECT_EQ(reports[1].Get("reason"), "restore_backup_success");
    EXPECT_EQ(reports[1].Get("message").rfind("main failure: Undefined  | read failed: " + reason + ": ", 0), 0u)
        << reports[1].Get("message");
}

// A record that no read would take back is refused before it can push a readable copy out.
TEST_F(Pipeline, ARecordOverTheSizeLimitIsNotWrittenAndTheCopiesStay) {
    Three("a", "b", "c");
    const WriteResult result = Io().Write(Record(), Bytes(LocalStorageConstants::MaxRecordBytes + 1, 7));
    EXPECT_EQ(result.FailureReason(), WriteFailureReason::Undefined);
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02"}));
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "c");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Get("reason"), "write_failure");
    EXPECT_NE(reports[0].Get("message").find("larger than"), std::string::npos) << reports[0].Get("message");
    // The limit itself is allowed. Writing and reading must agree on this boundary, or a record
    // could be saved that no read accepts.
    ASSERT_TRUE(Io().Write(Record(), Bytes(LocalStorageConstants::MaxRecordBytes, 7)).IsSuccess());
    EXPECT_EQ(Io().Read(Record()).GetBytes().size(), LocalStorageConstants::MaxRecordBytes);
}

TEST_F(Pipeline, AnEmptyWriteWritesNothingAndIsReported) {
    utils->freeBytes = 2048;  // asked on the main thread, when the report is sent
    const WriteResult result = Io().Write(Record(), Bytes{});
    EXPECT_EQ(result.FailureReason(), WriteFailureReason::DataIsEmpty);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(std::filesystem::is_directory(records));
    // Empty data and no data fail for the same reason but are reported differently: the first has
    // a size of 0.00 KB, the second an undefined one.
    EXPECT_EQ(Io().Write(Record(), std::nullopt).FailureReason(), WriteFailureReason::DataIsEmpty);
    EXPECT_EQ(Events(),
              (std::vector<Params>{Event("files/rec", "write_failure",
                                         "failure: DataIsEmpty | available: 2.00 KB | file size: 0.00 KB | "),
                                   Event("files/rec", "write_failure",
                                         "failure: DataIsEmpty | available: 2.00 KB | file size: undefined | ")}));
}

TEST_F(Pipeline, AFullDiskFailsTheWriteDeletesNothingAndReportsOnce) {
    Three("a", "b", "c");
    int raised = 0;
    // The event is raised for each failed write, while the report is sent once, so two attempts
    // give two calls and one report.
    Io().AddOutOfDiskSpace([&] { ++raised; });
    faulty->SetDiskFull(true);
    // Three free bytes against ten to write make the failure count as a lack of space. In the
    // report 3 / 1024 rounds to 0.00 KB and 10 / 1024 to 0.01 KB.
    utils->freeBytes = 3;
    for (int i = 0; i < 2; ++i) {
        const WriteResult result = Io().Write(Record(), ToBytes("four bytes"));
        EXPECT_EQ(result.FailureReason(), WriteFailureReason::OutOfDiskSpace);
        EXPECT_EQ(result.GetBackups().Count(), 3u);
    }
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02"}));
    // Older copies are not given up to make room: the read still returns the latest one written
    // before the disk filled.
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "c");
    EXPECT_EQ(Events(),
              (std::vector<Params>{Event("files/rec", "write_failure",
                                         "failure: OutOfDiskSpace | available: 0.00 KB | file size: 0.01 KB | ")}));
}

TEST_F(Pipeline, AFailedWriteWithSpaceLeftIsUndefinedAndLeavesNoFile) {
    Put("rec_back00", "a");
    faulty->SetDiskFull(true);  // the free-space answer says otherwise: not a lack of space
    const WriteResult result = Io().Write(Record(), ToBytes("new"));
    EXPECT_EQ(result.FailureReason(), WriteFailureReason::Undefined);
    ASSERT_TRUE(result.Exception());
    // The old copy is alone in the folder, so the failed attempt left no pending file behind
    // either.
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00"}));
}

TEST_F(Pipeline, ACancelledAsyncReadOrWriteSendsNothing) {
    Put("rec_back00", "a");
    base::CancellationTokenSource source;
    // Cancelled before the calls, so the outcome does not depend on how fast the work starts.
    // Cancellation comes back as a reason in the result and is not reported as a failure.
    source.Cancel();
    EXPECT_EQ(Io().ReadAsync(Record(), source.Token()).Result().FailureReason(), ReadFailureReason::OperationCanceled);
    EXPECT_EQ(Io().WriteAsync(Record(), ToBytes("b"), source.Token()).Result().FailureReason(),
              WriteFailureReason::OperationCanceled);
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00"}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Pipeline, WriteThenReadAsyncRoundTrips) {
    ASSERT_TRUE(Io().WriteAsync(Record(), ToBytes("one")).Result().IsSuccess());
    EXPECT_EQ(ToText(Io().ReadAsync(Record()).Result().GetBytes()), "one");
    EXPECT_TRUE(Io().IsExists(Record()));
    // A folder that does not exist answers false and raises nothing.
    EXPECT_FALSE(Io().IsExists(records + "/missing-folder/rec"));
}

// One listing answers both questions: whether the record is there, and its newest good copy.
TEST_F(Pipeline, ReadIfExistsIsNothingForAMissingRecordAndFallsBackLikeARead) {
    EXPECT_FALSE(Io().ReadIfExists(Record()));
    EXPECT_FALSE(Io().ReadIfExists(records + "/missing-folder/rec"));
    // A relative path also counts as no record here, without an error or a report.
    EXPECT_FALSE(Io().ReadIfExists("relative/rec"));
    EXPECT_TRUE(Reports().empty()) << "a record never written is no failure";
    ASSERT_TRUE(Io().Write(Record(), ToBytes("one")).IsSuccess());
    ASSERT_TRUE(Io().Write(Record(), ToBytes("two")).IsSuccess());
    auto read = Io().ReadIfExists(Record());
    ASSERT_TRUE(read && read->IsSuccess());
    EXPECT_EQ(ToText(read->GetBytes()), "two");
    // The newest copy emptied: the read reports it and offers the older one, as `Read` does.
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    // After two writes the numbers have not wrapped yet, so the last name in the list is the
    // newest copy.
    Put(files.back(), "");
    // The plain read serves as the yardstick: both calls see the same folder and must agree on
    // success, reason and bytes.
    const ReadResult plain = Io().Read(Record());
    read = Io().ReadIfExists(Record());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IsSuccess(), plain.IsSuccess());
    EXPECT_EQ(read->FailureReason(), plain.FailureReason());
    if (read->IsSuccess()) { EXPECT_EQ(ToText(read->GetBytes()), ToText(plain.GetBytes())); }
}

// ---- messages ----

TEST_F(Pipeline, MessagesLoseThePersistentFolderAndAreCutAt128Characters) {
    AnalyticEvents& events = *storage->Analytics();
    const std::string folder = root.string();
    EXPECT_EQ(events.ValidateMessage("at " + folder + "/a and " + folder + "/b"),
              "at _persistentDataPath/a and _persistentDataPath/b");
    EXPECT_EQ(events.ValidateMessage(std::string(128, 'x')), std::string(128, 'x'));
    EXPECT_EQ(events.ValidateMessage(std::string(129, 'x')), std::string(128, 'x'));
    // Counted as UTF-16 units and never cut inside a character: "é" is one unit, two bytes.
    std::string accents;
    for (int i = 0; i < 130; ++i) accents += "\xC3\xA9";
    // 130 letters of two bytes each are cut to 128 units, which is 256 bytes. A limit counted in
    // bytes would keep only 64 letters.
    EXPECT_EQ(events.ValidateMessage(accents), accents.substr(0, 256));

    config = std::make_shared<wrappers::testing::FakeConfigController>();
    config->SetValue("lds_limit_logs", 0);
    // The calls above already used the limit, yet the switch still takes effect: an answer given
    // before this config was in place is not kept. With the limit off, all 300 characters stay.
    EXPECT_EQ(storage->Analytics()->ValidateMessage(std::string(300, 'x')).size(), 300u);
}

TEST_F(Pipeline, TheRemoteSwitchesAreReadOnceTheConfigHasLoaded) {
    config = std::make_shared<wrappers::testing::FakeConfigController>();  // not loaded yet: defaults
    EXPECT_TRUE(storage->Analytics()->IsLengthLimitEnabled());
    // The text "0" switches the limit off just as the number does. This is the first loaded value
    // and it is kept, so the 1 set below changes nothing.
    config->SetConfigJson(R"({"lds_limit_logs":"0"})");
    EXPECT_FALSE(storage->Analytics()->IsLengthLimitEnabled());
    config->SetConfigJson(R"({"lds_limit_logs":1})");
    EXPECT_FALSE(storage->Analytics()->IsLengthLimitEnabled());  // later changes are not picked up
}

// Fails the first removal of one file.
class FailOneRemoval final : public IFileSystem {
public:
    FailOneRemoval(std::shared_ptr<IFileSystem> inner, std::string path)
        : inner_(std::move(inner)), path_(std::move(path)) {}
    std::vector<DirectoryEntry> ListEntries(const std::string& d) override { return inner_->ListEntries(d); }
    bool DirectoryExists(const std::string& d) override { return inner_->DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { inner_->CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return inner_->FileExists(p); }
    Bytes ReadFile(const std::string& p, std::size_t n) override { return inner_->ReadFile(p, n); }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> b) override { inner_->WriteFile(p, b); }
    void SyncFile(const std::string& p) override { inner_->SyncFile(p); }
    void SyncDirectory(const std::string& d) override { inner_->SyncDirectory(d); }
    void Link(const std::string& f, const std::string& t) override { inner_->Link(f, t); }
    void Rename(const std::string& f, const std::string& t) override { inner_->Rename(f, t); }
    void Remove(const std::string& p) override {
        // The path is compared first, so removing other files does not use up the one failure. The
        // atomic exchange lets exactly one call find the flag unset, even if removals run on
        // several threads.
        if (p == path_ && !failed_.exchange(true)) throw base::IOException("Access to the path is denied.");
        inner_->Remove(p);
    }

private:
    std::shared_ptr<IFileSystem> inner_;
    std::string path_;
    std::atomic<bool> failed_{false};
};

TEST_F(Pipeline, AFailedDeletionIsReportedAndTheRingStillKnowsItsLatest) {
    Three("a", "b", "c");
    // The wrapped file system refuses to remove 00, the oldest copy, which the first write below
    // tries to drop after saving 03.
    Make(2, std::make_shared<FailOneRemoval>(std::make_shared<RealFileSystem>(), Record("rec_back00")));
    ASSERT_TRUE(Io().Write(Record(), ToBytes("d")).IsSuccess());
    EXPECT_EQ(Events(),
              (std::vector<Params>{Event("files/rec_back00", "delete_failure", "Access to the path is denied.")}));
    // Every index is taken now; the pending file kept beside them names the latest.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02", "rec_back03", "rec_back03.tmp"}));
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "d");
    ASSERT_TRUE(Io().Write(Record(), ToBytes("e")).IsSuccess());
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "e");
    // The single failure is spent, so this write can clean up again: 01 and the pending file are
    // gone, three copies remain and one index is free.
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back02", "rec_back03"}));
}

}  // namespace
}  // namespace localdatastorage::testing
