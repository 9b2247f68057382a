/*
 * Takes single-record wrappers through their life over a folder on disk: an absent record, the
 * load on first access, writing, deletion and the refusal of bad names. A test usually changes the
 * record one wrapper holds, writes it, then makes a second wrapper for the same folder and name,
 * since only a new wrapper shows what reached the disk. The folder's files and the collected
 * analytics reports are checked beside the record. The owner's handler for a failed async write
 * runs only when the test pumps the main queue.
 */
#include "modules/localdatastorage/tests/StorageTestSupport.hpp"
#include "modules/localdatastorage/tests/TestRecord.hpp"

namespace localdatastorage::testing {
namespace {

using Wrappers = StorageFixture;

TEST_F(Wrappers, ARecordWithoutCopiesIsNewAndNothingIsWritten) {
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    EXPECT_EQ(wrapper->Data().text, "fresh");
    // The repaired flag tells a record loaded from disk from one the wrapper made up itself: it
    // stays false here and is true after each load in these tests.
    EXPECT_FALSE(wrapper->Data().repaired);
    EXPECT_FALSE(wrapper->IsExistsOnDisk());
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Wrappers, WrittenRecordsComeBackRepairedInANewWrapper) {
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    wrapper->Data().text = "one";  // the first access loads, then the held record changes
    ASSERT_TRUE(wrapper->Write().IsSuccess());
    EXPECT_TRUE(wrapper->IsExistsOnDisk());
    auto again = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    EXPECT_EQ(again->Data().text, "one");
    EXPECT_TRUE(again->Data().repaired);

    // SetNewData replaces the held record whole, where the earlier step changed a field of the
    // loaded one. The next write must save the replacement.
    again->SetNewData(Note{"two"});
    ASSERT_TRUE(again->Write().IsSuccess());
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "two");
}

TEST_F(Wrappers, LoadIfOnDiskLoadsOnlyARecordThatIsThere) {
    auto missing = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    EXPECT_FALSE(missing->LoadIfOnDisk());
    EXPECT_FALSE(missing->LoadIfOnDisk()) << "a look does not make the record";
    EXPECT_TRUE(Files().empty());

    auto writer = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    writer->Data().text = "saved";
    ASSERT_TRUE(writer->Write().IsSuccess());
    auto reader = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    ASSERT_TRUE(reader->LoadIfOnDisk());
    // Loaded by the look, repaired as a first access would: the files are not read again.
    EXPECT_EQ(reader->Data().text, "saved");
    EXPECT_TRUE(reader->Data().repaired);
    // Loaded, it answers from the disk: the record gone from there is gone for it too.
    writer->Delete();
    EXPECT_FALSE(reader->LoadIfOnDisk());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Wrappers, AnAsyncWriteTakesTheRecordAsItWasAtTheCall) {
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    wrapper->Data().text = "at the call";
    auto task = wrapper->WriteAsync();
    // Changed while the write may still be running. The task must hold its own copy of the data by
    // now, or this text could reach the disk.
    wrapper->Data().text = "changed after";
    ASSERT_TRUE(task.Result().IsSuccess());
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "at the call");
}

TEST_F(Wrappers, AFailedAsyncWriteReachesTheOwnerOnTheMainThreadFirst) {
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    wrapper->SetNewData(Note{"<null>"});  // serializes to no data
    auto task = wrapper->WriteAsync();
    // Not complete until the main thread has run the owner's handler.
    EXPECT_FALSE(task.Wait(std::chrono::milliseconds(50)));
    EXPECT_TRUE(wrapper->writeFailures.empty());
    while (!task.IsCompleted()) mainQueue->RunPending();
    EXPECT_EQ(task.Result().FailureReason(), WriteFailureReason::DataIsEmpty);
    EXPECT_EQ(wrapper->writeFailures, (std::vector<WriteFailureReason>{WriteFailureReason::DataIsEmpty}));

    // A synchronous write calls the handler before it returns, with no pumping in between, so the
    // count is already two on the next line.
    EXPECT_EQ(wrapper->Write().FailureReason(), WriteFailureReason::DataIsEmpty);
    EXPECT_EQ(wrapper->writeFailures.size(), 2u);
}

TEST_F(Wrappers, DeleteDropsTheRecordAndEveryCopy) {
    auto wrapper = storage->CreateDataWrapper<NoteWrapper>(records, "rec");
    wrapper->Data().text = "gone soon";
    ASSERT_TRUE(wrapper->Write().IsSuccess());
    wrapper->Delete();
    EXPECT_TRUE(Files().empty());
    // The wrapper forgets its held record as well as the files: the next access starts over as for
    // a record never written, and does not give back the deleted text.
    EXPECT_EQ(wrapper->Data().text, "fresh");
}

TEST_F(Wrappers, AnEagerWrapperReadsAsSoonAsItIsMade) {
    Put("rec_back00", ToText(EncodeNote("older")));
    // The higher index is the newer copy, so the damaged one is tried first and the read falls
    // back to 00.
    Put("rec_back01", "damaged");
    auto wrapper = storage->CreateDataWrapper<EagerNoteWrapper>(records, "rec");
    EXPECT_EQ(wrapper->Data().text, "older");
    EXPECT_TRUE(wrapper->Data().repaired);
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"deserialization_failure", "restore_backup_success"}));
    EXPECT_EQ(storage->CreateDataWrapper<EagerNoteWrapper>(records, "none")->Data().text, "fresh");
}

TEST_F(Wrappers, BadFolderOrNameIsReportedAndRaised) {
    struct Case {
        std::string directory, fileName, message;
    };
    const Case cases[] = {
        {"", "rec", "directory or file name is null or empty. Dir: , file: rec"},
        {records, "", "directory or file name is null or empty. Dir: _persistentDataPath/files, file: "},
        {records, "../escape",
         "file name is not a single path component. Dir: _persistentDataPath/files, file: ../escape"},
        {records, "live*", "file name is not a single path component. Dir: _persistentDataPath/files, file: live*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Reports gathered in one case would otherwise be counted in the next, which expects
        // exactly one.
        ClearReports();
        try {
            storage->CreateDataWrapper<NoteWrapper>(c.directory, c.fileName);
            ADD_FAILURE() << "no error";
        } catch (const base::ArgumentException& e) {
            // The raised message holds the full folder path, which differs between machines.
            // ValidateMessage puts _persistentDataPath in place of the root, so fixed texts can be
            // compared. The longest one here has 89 characters and stays under the 128 character
            // cut.
            EXPECT_EQ(AnalyticEvents(mainQueue, nullptr, root.string()).ValidateMessage(e.Message()), c.message);
        }
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Get("reason"), "incorrect_path_on_data_wrapper_creation");
        EXPECT_FALSE(reports[0].Has("source"));
        const std::string message = reports[0].Get("message");
        EXPECT_NE(message.find("wrapper name: NoteWrapper | "), std::string::npos) << message;
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // message begins.
        EXPECT_EQ(message.rfind("directory: ", 0), 0u) << message;
    }
}

}  // namespace
}  // namespace localdatastorage::testing
