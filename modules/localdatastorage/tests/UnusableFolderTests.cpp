#include <unistd.h>

#include <functional>

#include "modules/localdatastorage/tests/StorageTestSupport.hpp"
#include "modules/localdatastorage/tests/TestRecord.hpp"

namespace localdatastorage::testing {
namespace {

using std::filesystem::perms;

// A save folder the storage can't use, on the machine's own file system.
struct UnusableCase {
    const char* name;
    // Root ignores permission bits, so these cases mean nothing when it runs the tests.
    bool needsPermissions;
    // A copy of the record in the folder before it is damaged, which must come through.
    bool holdsACopy;
    std::function<void(const std::filesystem::path& root, const std::string& folder)> damage;
    // Puts things back as the case found them and checks that nothing changed.
    std::function<void(const std::filesystem::path& root, const std::string& folder)> repairAndCheck;
};

const UnusableCase kUnusableCases[] = {
    {"FifoInItsPlace", false, false,
     [](const std::filesystem::path&, const std::string& folder) { ASSERT_EQ(::mkfifo(folder.c_str(), 0600), 0); },
     [](const std::filesystem::path&, const std::string& folder) {
         EXPECT_EQ(std::filesystem::symlink_status(folder).type(), std::filesystem::file_type::fifo);
     }},
    {"NobodyMayEnterIt", true, true,
     [](const std::filesystem::path&, const std::string& folder) { std::filesystem::permissions(folder, perms::none); },
     [](const std::filesystem::path&, const std::string& folder) {
         std::filesystem::permissions(folder, perms::owner_all);
     }},
    {"ReadOnlyParent", true, false,
     [](const std::filesystem::path& root, const std::string&) {
         std::filesystem::permissions(root, perms::owner_read | perms::owner_exec);
     },
     [](const std::filesystem::path& root, const std::string& folder) {
         std::filesystem::permissions(root, perms::owner_all);
         EXPECT_FALSE(std::filesystem::exists(folder));
     }},
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

// Every call on a record in such a folder ends as the storage's own failure and is reported,
// nothing is raised, the owner goes on with its defaults, and neither the folder nor another
// record is touched.
class UnusableFolder : public StorageFixture, public ::testing::WithParamInterface<UnusableCase> {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(root, perms::owner_all, ignored);
        if (std::filesystem::is_directory(records)) std::filesystem::permissions(records, perms::owner_all, ignored);
        StorageFixture::TearDown();
    }
    std::string Other() const { return (root / "other" / "rec").string(); }
};

TEST_P(UnusableFolder, EveryCallEndsAsAReportedFailureAndTheOwnerGoesOnWithDefaults) {
    const UnusableCase& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
    Make(2, std::make_shared<RealFileSystem>());
    ASSERT_TRUE(Io().Write(Other(), ToBytes("other")).IsSuccess());
    if (c.holdsACopy) Put("rec_back00", ToText(EncodeNote("kept")));
    c.damage(root, records);
    ClearReports();

    WriteResult written;
    ASSERT_NO_THROW(written = Io().Write(Record(), EncodeNote("new")));
    EXPECT_EQ(written.FailureReason(), WriteFailureReason::Undefined);
    EXPECT_TRUE(written.Exception());
    ASSERT_NO_THROW(written = Io().WriteAsync(Record(), EncodeNote("new")).Result());
    EXPECT_EQ(written.FailureReason(), WriteFailureReason::Undefined);
    ReadResult read;
    ASSERT_NO_THROW(read = Io().Read(Record()));
    EXPECT_FALSE(read.IsSuccess());
    ASSERT_NO_THROW(read = Io().ReadAsync(Record()).Result());
    EXPECT_FALSE(read.IsSuccess());
    ASSERT_NO_THROW((void)Io().IsExists(Record()));
    std::optional<ReadResult> readIfThere;
    ASSERT_NO_THROW(readIfThere = Io().ReadIfExists(Record()));
    // Whether it reads answers as the existence check does; a read of what can't be read fails.
    EXPECT_EQ(readIfThere.has_value(), Io().IsExists(Record()));
    if (readIfThere) { EXPECT_FALSE(readIfThere->IsSuccess()); }
    ASSERT_NO_THROW(Io().DeleteFileWithBackups(Record()));

    std::shared_ptr<NoteWrapper> lazy;
    ASSERT_NO_THROW(lazy = storage->CreateDataWrapper<NoteWrapper>(records, "rec"));
    ASSERT_NO_THROW(EXPECT_EQ(lazy->Data().text, "fresh"));
    ASSERT_NO_THROW(EXPECT_FALSE(lazy->Write().IsSuccess()));
    EXPECT_EQ(lazy->writeFailures, (std::vector<WriteFailureReason>{WriteFailureReason::Undefined}));
    std::shared_ptr<EagerNoteWrapper> eager;
    ASSERT_NO_THROW(eager = storage->CreateDataWrapper<EagerNoteWrapper>(records, "rec"));
    ASSERT_NO_THROW(EXPECT_EQ(eager->Data().text, "fresh"));

    const std::vector<Report> reports = Reports();
    int writeFailures = 0;
    for (const auto& report : reports) {
        EXPECT_NE(report.Get("reason"), "unexpected_task_exception");
        if (report.Get("reason") != "write_failure") continue;
        ++writeFailures;
        EXPECT_EQ(report.Get("source"), "files/rec");
    }
    EXPECT_EQ(writeFailures, 3);

    EXPECT_EQ(ToText(Io().Read(Other()).GetBytes()), "other");
    ASSERT_TRUE(Io().Write(Other(), ToBytes("other again")).IsSuccess());
    EXPECT_EQ(ToText(Io().Read(Other()).GetBytes()), "other again");
    c.repairAndCheck(root, records);
    if (c.holdsACopy) {
        EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00"}));
        EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(SaveFolder, UnusableFolder, ::testing::ValuesIn(kUnusableCases),
                         [](const ::testing::TestParamInfo<UnusableCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A file where the save folder, or a folder above it, belongs would leave every record in it
// unsavable for good: the first save moves the file aside under a new name, kept whole, reports
// it, and saves; every record of that folder saves from then on.
using FileInTheFoldersPlace = StorageFixture;

TEST_F(FileInTheFoldersPlace, IsMovedAsideReportedAndTheRecordSaves) {
    struct Case {
        const char* name;
        std::string file;    // where the file stands
        std::string record;  // the record saved
        std::string aside;   // where the file goes
    };
    const Case cases[] = {
        {"in the folder's place", records, Record(), records + ".damaged"},
        {"in the place of a folder above it", records, records + "/deeper/rec", records + ".damaged"},
        {"where an earlier one was moved aside too", records, Record(), records + ".damaged-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& entry : {records, records + ".damaged", records + ".damaged-2"})
            std::filesystem::remove_all(entry);
        if (c.aside.ends_with("-2")) RealFileSystem().WriteFile(records + ".damaged", ToBytes("the earlier one"));
        RealFileSystem().WriteFile(c.file, ToBytes("not a folder"));
        Make(2, std::make_shared<RealFileSystem>());
        ClearReports();

        const WriteResult written = Io().Write(c.record, ToBytes("saved"));
        ASSERT_TRUE(written.IsSuccess()) << ErrorMessage(written.Exception());
        EXPECT_EQ(ToText(Io().Read(c.record).GetBytes()), "saved");
        EXPECT_EQ(ReadText(c.aside), "not a folder");
        if (c.aside.ends_with("-2")) {
            EXPECT_EQ(ReadText(records + ".damaged"), "the earlier one");
        }
        ASSERT_TRUE(Io().Write(Record("second"), ToBytes("second")).IsSuccess());

        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Get("reason"), "write_failure");
        EXPECT_EQ(reports[0].Get("source"), "files");
        EXPECT_NE(reports[0].Get("message").find("moved to " + std::filesystem::path(c.aside).filename().string()),
                  std::string::npos)
            << reports[0].Get("message");
    }
}

// On the file system that fails on cue, one failed operation at any step of any call ends as
// that call's result: nothing is raised, and the record still reads as it was or as written.
using FailingOperation = StorageFixture;

TEST_F(FailingOperation, AtAnyStepOfAnyCallNothingIsRaisedAndNoCopyIsLost) {
    struct Call {
        const char* name;
        std::function<void(IO&, const std::string&)> run;
        bool deletes = false;
    };
    const Call calls[] = {
        {"write", [](IO& io, const std::string& path) { (void)io.Write(path, ToBytes("new")); }},
        {"asynchronous write",
         [](IO& io, const std::string& path) { (void)io.WriteAsync(path, ToBytes("new")).Result(); }},
        {"read", [](IO& io, const std::string& path) { (void)io.Read(path); }},
        {"asynchronous read", [](IO& io, const std::string& path) { (void)io.ReadAsync(path).Result(); }},
        {"existence check", [](IO& io, const std::string& path) { (void)io.IsExists(path); }},
        {"read if there", [](IO& io, const std::string& path) { (void)io.ReadIfExists(path); }},
        {"deletion", [](IO& io, const std::string& path) { io.DeleteFileWithBackups(path); }, true},
    };
    for (const auto& call : calls) {
        bool reached = true;
        for (std::size_t k = 1; reached && k < 100; ++k) {
            SCOPED_TRACE(std::string(call.name) + ", failing operation " + std::to_string(k));
            std::filesystem::remove_all(records);
            Put("rec_back00", "old 0");
            Put("rec_back01", "old 1");
            faulty = std::make_shared<FaultyFileSystem>(std::make_shared<RealFileSystem>());
            Make(2);
            faulty->FailAt(k, FaultyFileSystem::Fault::Fail);
            ASSERT_NO_THROW(call.run(Io(), Record()));
            reached = faulty->OperationCount() >= k;

            Make(2, std::make_shared<RealFileSystem>());
            const ReadResult read = Io().Read(Record());
            if (read.IsSuccess()) {
                const std::string got = ToText(read.GetBytes());
                // A deletion cut short leaves what it had not reached yet.
                EXPECT_TRUE(got == "old 1" || got == "new" || (call.deletes && got == "old 0")) << got;
            } else {
                EXPECT_TRUE(call.deletes) << ToString(read.FailureReason());
            }
            ASSERT_TRUE(Io().Write(Record(), ToBytes("after")).IsSuccess());
            EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "after");
            ClearReports();
        }
    }
}

}  // namespace
}  // namespace localdatastorage::testing
