// The record wrapper whose last saved state the app's stop handler writes from its own thread.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "modules/localdatastorage/tests/StorageTestSupport.hpp"
#include "modules/localdatastorage/tests/TestRecord.hpp"

namespace localdatastorage::testing {
namespace {

using StopSafe = StorageFixture;

TEST_F(StopSafe, OnlyWhatASaveKeptIsWrittenAndNeverTheRecordAsChangedSince) {
    auto wrapper = storage->CreateDataWrapper<StopSafeNoteWrapper>(records, "rec");
    EXPECT_FALSE(wrapper->WriteLastImage().has_value()) << "a never-loaded record writes nothing";
    wrapper->Data().text = "changed, never saved";
    EXPECT_FALSE(wrapper->WriteLastImage().has_value()) << "nothing saved in this process: nothing to write";
    EXPECT_TRUE(Files().empty());

    wrapper->Data().text = "saved";
    ASSERT_TRUE(wrapper->WriteAsync().Result().IsSuccess());
    wrapper->Data().text = "changed after the save";
    const auto written = wrapper->WriteLastImage();
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->IsSuccess());
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "saved");

    ASSERT_TRUE(wrapper->Write().IsSuccess());
    ASSERT_TRUE(wrapper->WriteLastImage()->IsSuccess());
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "changed after the save");
}

TEST_F(StopSafe, AFailedStopWriteReachesTheOwnerOnTheMainThreadAndKeepsTheCopiesOnDisk) {
    auto wrapper = storage->CreateDataWrapper<StopSafeNoteWrapper>(records, "rec");
    wrapper->Data().text = "on disk";
    ASSERT_TRUE(wrapper->Write().IsSuccess());
    wrapper->Data().text = "<null>";  // serializes to no data
    ASSERT_EQ(wrapper->Write().FailureReason(), WriteFailureReason::DataIsEmpty);
    wrapper->writeFailures.clear();

    std::optional<WriteResult> result;
    std::thread stopThread([&] { result = wrapper->WriteLastImage(); });
    stopThread.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->FailureReason(), WriteFailureReason::DataIsEmpty);
    EXPECT_TRUE(wrapper->writeFailures.empty()) << "not on the stop thread";
    Drain();
    EXPECT_EQ(wrapper->writeFailures, (std::vector<WriteFailureReason>{WriteFailureReason::DataIsEmpty}));
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "on disk");
}

// A failed write's report waits on the main-thread queue. A queue that is never drained again (a
// stopped main loop, a test's queue) must not keep the record, the storage and itself alive for
// good through the record's hold on its queue; both kinds of write are left waiting there.
TEST_F(StopSafe, AFailedWriteWaitingOnAQueueNeverDrainedKeepsNothingAlive) {
    std::weak_ptr<base::ManualScheduler> queue = mainQueue;
    std::weak_ptr<StopSafeNoteWrapper> record;
    {
        auto wrapper = storage->CreateDataWrapper<StopSafeNoteWrapper>(records, "rec");
        record = wrapper;
        wrapper->Data().text = "<null>";  // serializes to no data
        ASSERT_EQ(wrapper->Write().FailureReason(), WriteFailureReason::DataIsEmpty);
        std::thread stopThread([&] { (void)wrapper->WriteLastImage(); });
        stopThread.join();
        (void)wrapper->WriteAsync();
        storage->FinishPendingWrites();
        for (int spin = 0; spin < 2000 && mainQueue->PendingCount() < 2; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(mainQueue->PendingCount(), 2u) << "both failures wait on the main thread";
    }
    storage.reset();
    mainQueue.reset();
    // A worker may still be leaving the write it just finished.
    for (int spin = 0; spin < 2000 && !queue.expired(); ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(record.expired());
    EXPECT_TRUE(queue.expired());
    mainQueue = std::make_shared<base::ManualScheduler>();
}

// The main thread keeps changing and saving while the stop thread writes again and again: the
// last state always wins on disk, whatever the interleaving.
TEST_F(StopSafe, TheStopThreadsWritesInterleaveWithQueuedSavesAndTheLastStateWins) {
    auto wrapper = storage->CreateDataWrapper<StopSafeNoteWrapper>(records, "rec");
    std::atomic<bool> saving{true};
    std::atomic<int> stopWrites{0};
    std::thread stopThread([&] {
        while (saving.load()) {
            if (wrapper->WriteLastImage()) stopWrites.fetch_add(1);
            std::this_thread::yield();
        }
        wrapper->WriteLastImage();
    });
    std::vector<base::Task<WriteResult>> saves;
    for (int i = 0; i < 60; ++i) {
        wrapper->Data().text = "v" + std::to_string(i);
        saves.push_back(wrapper->WriteAsync());
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    saving.store(false);
    stopThread.join();
    for (auto& save : saves) EXPECT_TRUE(save.Result().IsSuccess());
    Drain();
    EXPECT_GT(stopWrites.load(), 0);
    EXPECT_TRUE(wrapper->writeFailures.empty());
    EXPECT_EQ(storage->CreateDataWrapper<NoteWrapper>(records, "rec")->Data().text, "v59");
}

}  // namespace
}  // namespace localdatastorage::testing
