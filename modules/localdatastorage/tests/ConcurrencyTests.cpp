#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "modules/localdatastorage/tests/StorageTestSupport.hpp"

namespace localdatastorage::testing {
namespace {

// Passes every call through, holding writes of chosen files at a gate and noting the order in
// which files get their contents.
class GatedFileSystem final : public IFileSystem {
public:
    explicit GatedFileSystem(std::shared_ptr<IFileSystem> inner) : inner_(std::move(inner)) {}

    // Writes of files whose name contains `marker` wait until `Open`.
    void Close(std::string marker) {
        std::lock_guard lock(mutex_);
        marker_ = std::move(marker);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits (at most a minute, a deadlock guard) until `count` writes are held at the gate.
    bool WaitHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return held_ >= count; });
    }
    // False when fewer than `count` writes are held after a short while.
    bool WaitHeldFor(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return held_ >= count; });
    }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

    std::vector<DirectoryEntry> ListEntries(const std::string& d) override { return inner_->ListEntries(d); }
    bool DirectoryExists(const std::string& d) override { return inner_->DirectoryExists(d); }
    void CreateDirectories(const std::string& d) override { inner_->CreateDirectories(d); }
    bool FileExists(const std::string& p) override { return inner_->FileExists(p); }
    Bytes ReadFile(const std::string& p, std::size_t n) override { return inner_->ReadFile(p, n); }
    void WriteFile(const std::string& p, std::span<const std::uint8_t> b) override {
        {
            std::unique_lock lock(mutex_);
            if (!marker_.empty() && p.find(marker_) != std::string::npos && !open_) {
                ++held_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return open_; });
            }
            written_.push_back(std::string(b.begin(), b.end()));
        }
        inner_->WriteFile(p, b);
    }
    void SyncFile(const std::string& p) override { inner_->SyncFile(p); }
    void SyncDirectory(const std::string& d) override { inner_->SyncDirectory(d); }
    void Link(const std::string& f, const std::string& t) override { inner_->Link(f, t); }
    void Rename(const std::string& f, const std::string& t) override { inner_->Rename(f, t); }
    void Remove(const std::string& p) override {
        {
            std::unique_lock lock(mutex_);
            if (!removalMarker_.empty() && p.find(removalMarker_) != std::string::npos && !open_) {
                ++held_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return open_; });
            }
        }
        inner_->Remove(p);
    }
    // Removals of files whose name contains `marker` wait until `Open`.
    void CloseRemovals(std::string marker) {
        std::lock_guard lock(mutex_);
        removalMarker_ = std::move(marker);
        open_ = false;
    }

private:
    std::shared_ptr<IFileSystem> inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string marker_;
    std::string removalMarker_;
    bool open_ = true;
    int held_ = 0;
    std::vector<std::string> written_;
};

class Queue : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        gated = std::make_shared<GatedFileSystem>(std::make_shared<RealFileSystem>());
        Make(2, gated);
    }
    std::shared_ptr<GatedFileSystem> gated;
};

TEST_F(Queue, AsyncWritesOfOneRecordLandInCallOrder) {
    constexpr int kWrites = 60;
    std::vector<base::Task<WriteResult>> tasks;
    for (int i = 0; i < kWrites; ++i) tasks.push_back(Io().WriteAsync(Record(), ToBytes(std::to_string(i))));
    for (auto& task : tasks) ASSERT_TRUE(task.Result().IsSuccess());
    std::vector<std::string> expected;
    for (int i = 0; i < kWrites; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(gated->Written(), expected);
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), std::to_string(kWrites - 1));
    const Backups backups = List();
    std::vector<std::string> copies;
    for (const auto& path : backups.GetSortedBackups()) copies.push_back(ReadText(path));
    EXPECT_EQ(copies, (std::vector<std::string>{"57", "58", "59"}));
    EXPECT_EQ(Io().Queue().PendingPaths(), 0u);
}

TEST_F(Queue, WritesOfDifferentRecordsRunSideBySide) {
    // The first record's write is held until the second one's has started: with one queue for
    // every record, the second could never start.
    gated->Close("first");
    auto first = Io().WriteAsync(Record("first"), ToBytes("1"));
    ASSERT_TRUE(gated->WaitHeld(1));
    auto second = Io().WriteAsync(Record("second"), ToBytes("2"));
    ASSERT_TRUE(second.Result().IsSuccess());
    EXPECT_FALSE(first.IsCompleted());
    gated->Open();
    ASSERT_TRUE(first.Result().IsSuccess());
    EXPECT_EQ(ToText(Io().Read(Record("first")).GetBytes()), "1");
}

TEST_F(Queue, ASynchronousWriteWaitsForThePendingAsyncOne) {
    Put("rec_back00", "0");
    gated->Close("rec_back");
    auto pending = Io().WriteAsync(Record(), ToBytes("async"));
    ASSERT_TRUE(gated->WaitHeld(1));
    std::atomic<bool> syncDone = false;
    std::thread writer([&] {
        EXPECT_TRUE(Io().Write(Record(), ToBytes("sync")).IsSuccess());
        syncDone = true;
    });
    // Had the synchronous write not waited, it would be held at the gate as a second write.
    EXPECT_FALSE(gated->WaitHeldFor(2));
    EXPECT_FALSE(syncDone);
    gated->Open();
    writer.join();
    ASSERT_TRUE(pending.Result().IsSuccess());
    EXPECT_EQ(gated->Written(), (std::vector<std::string>{"async", "sync"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"rec_back00", "rec_back01", "rec_back02"}));
    EXPECT_EQ(ToText(Io().Read(Record()).GetBytes()), "sync");
}

TEST_F(Queue, DeletingARecordWaitsForItsPendingWrite) {
    gated->Close("rec_back");
    auto pending = Io().WriteAsync(Record(), ToBytes("async"));
    ASSERT_TRUE(gated->WaitHeld(1));
    std::atomic<bool> deleted = false;
    std::thread deleter([&] {
        Io().DeleteFileWithBackups(Record());
        deleted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(deleted);
    gated->Open();
    deleter.join();
    ASSERT_TRUE(pending.Result().IsSuccess());
    // The deletion came after the write had finished, so nothing is left behind.
    EXPECT_TRUE(Files().empty());
}

// What a record's operation that comes right after a deletion on a worker leaves: each runs on a
// thread of its own while the deletion is held at its first removal.
TEST_F(Queue, WhatComesAfterAnAsyncDeletionOfTheRecordRunsAfterIt) {
    struct Case {
        const char* name;
        std::function<std::string(IO&, const std::string&)> next;
        // What the operation saw, and what a read finds once everything is over.
        std::string seen;
        std::string readAfter;
    };
    const auto readText = [](IO& io, const std::string& record) {
        const ReadResult read = io.Read(record);
        return read.IsSuccess() ? ToText(read.GetBytes()) : std::string(ToString(read.FailureReason()));
    };
    const std::string notFound(ToString(ReadFailureReason::FileNotFound));
    const std::vector<Case> cases = {
        {"async write",
         [](IO& io, const std::string& r) {
             return io.WriteAsync(r, ToBytes("new")).Result().IsSuccess() ? "written" : "failed";
         },
         "written", "new"},
        {"write",
         [](IO& io, const std::string& r) { return io.Write(r, ToBytes("new")).IsSuccess() ? "written" : "failed"; },
         "written", "new"},
        {"read", readText, notFound, notFound},
        {"exists", [](IO& io, const std::string& r) { return io.IsExists(r) ? "there" : "gone"; }, "gone", notFound},
        {"read if there",
         [](IO& io, const std::string& r) {
             const auto read = io.ReadIfExists(r);
             return !read ? std::string("gone") : read->IsSuccess() ? ToText(read->GetBytes()) : std::string("failed");
         },
         "gone", notFound},
    };
    int held = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("rec_back00", "old");
        Put("rec_back01", "older");
        gated->CloseRemovals("rec_back");
        base::Task<bool> deletion = Io().DeleteFileWithBackupsAsync(Record());
        ASSERT_TRUE(gated->WaitHeld(++held));
        std::atomic<bool> done = false;
        std::string seen;
        std::thread next([&] {
            seen = c.next(Io(), Record());
            done = true;
        });
        // Had it not waited its turn, it would be over (or held at the gate) by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(done);
        EXPECT_FALSE(deletion.IsCompleted());
        gated->Open();
        next.join();
        EXPECT_TRUE(deletion.Result());
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(readText(Io(), Record()), c.readAfter);
        EXPECT_EQ(Io().Queue().PendingPaths(), 0u);
        Io().DeleteFileWithBackups(Record());
    }
}

TEST_F(Queue, AnAsyncDeletionOfAPathThatIsNoRecordsFails) {
    EXPECT_FALSE(Io().DeleteFileWithBackupsAsync("").Result());
    // A folder that can't be listed is reported, never raised.
    Put("plain", "x");
    EXPECT_FALSE(Io().DeleteFileWithBackupsAsync(records + "/plain/rec").Result());
}

TEST_F(Queue, ManyThreadsOnManyRecordsKeepEachRecordsOrder) {
    constexpr int kThreads = 4;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    std::vector<std::vector<base::Task<WriteResult>>> tasks(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i) {
                tasks[t].push_back(Io().WriteAsync(Record("r" + std::to_string(t)),
                                                   ToBytes(std::to_string(t) + ":" + std::to_string(i))));
                // A synchronous read takes its turn behind the writes queued before it.
                if (i % 5 == 0) { EXPECT_TRUE(Io().Read(Record("r" + std::to_string(t))).IsSuccess()); }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (auto& task : tasks[t]) ASSERT_TRUE(task.Result().IsSuccess());
        EXPECT_EQ(ToText(Io().Read(Record("r" + std::to_string(t))).GetBytes()),
                  std::to_string(t) + ":" + std::to_string(kWrites - 1));
    }
    std::vector<int> next(kThreads, 0);
    for (const auto& text : gated->Written()) {
        const int t = text[0] - '0';
        EXPECT_EQ(text, std::to_string(t) + ":" + std::to_string(next[t]++));
    }
}

}  // namespace
}  // namespace localdatastorage::testing
