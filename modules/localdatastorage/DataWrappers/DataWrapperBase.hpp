#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Object.hpp"
#include "base/Task.hpp"
#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"
#include "modules/localdatastorage/DataWrappers/DeserializationResult.hpp"
#include "modules/localdatastorage/IO/IO.hpp"

namespace localdatastorage {

// What the storage sets up in every wrapper it makes.
class DataWrapperBase : public virtual base::Object {
public:
    virtual void Initialize(std::shared_ptr<base::TaskScheduler> taskScheduler, std::shared_ptr<IO> io,
                            std::shared_ptr<AnalyticEvents> analytic, std::string path) = 0;
};

// The owner of one record: holds it in memory, turns it into bytes and back with the
// wrapper's own serializer, and writes it through the storage. Main thread only.
template <class T>
class DataWrapper : public DataWrapperBase, public std::enable_shared_from_this<DataWrapper<T>> {
public:
    void Initialize(std::shared_ptr<base::TaskScheduler> taskScheduler, std::shared_ptr<IO> io,
                    std::shared_ptr<AnalyticEvents> analytic, std::string path) override {
        taskScheduler_ = std::move(taskScheduler);
        io_ = std::move(io);
        analytic_ = std::move(analytic);
        path_ = std::move(path);
        OnInitialize();
    }

    // Drops the held record and deletes every copy on disk.
    void Delete() {
        data_.reset();
        io_->DeleteFileWithBackups(path_);
    }
    bool IsExistsOnDisk() { return io_->IsExists(path_); }
    // Replaces the held record without writing it.
    void SetNewData(T data) { data_ = std::move(data); }
    const std::string& Path() const noexcept { return path_; }

protected:
    // A new record with its defaults.
    virtual T Create() = 0;
    // False, never an error, for bytes that are not a record. `data` may hold what a failed
    // attempt on another copy left in it: a successful read sets all of it.
    [[nodiscard]] virtual bool TryDeserialize(const Bytes& bytes, T& data) = 0;
    // None stands for no data.
    virtual std::optional<Bytes> Serialize(const T& data) = 0;
    // Repairs a record just read.
    virtual void ValidateDataAfterRead(T& data) = 0;
    virtual T OnReadFailed(const DeserializationResult<T>& /*failedResult*/) { return Create(); }
    virtual void OnWriteFailed(const WriteResult& /*failedResult*/) {}
    virtual void OnInitialize() {}

    [[nodiscard]] WriteResult Write(const T& data) { return WriteBytes(Serialize(data)); }

    // The bytes are those of the record at the call; a failure is handed to OnWriteFailed on
    // the main thread before the task completes.
    base::Task<WriteResult> WriteAsync(const T& data, base::CancellationToken token) {
        return WriteBytesAsync(Serialize(data), token);
    }

    // The same writes of bytes already made from the record.
    [[nodiscard]] WriteResult WriteBytes(const std::optional<Bytes>& bytes) {
        WriteResult result = io_->Write(path_, bytes);
        if (!result.IsSuccess()) OnWriteFailed(result);
        return result;
    }
    base::Task<WriteResult> WriteBytesAsync(std::optional<Bytes> bytes, base::CancellationToken token) {
        auto self = this->shared_from_this();
        base::TaskCompletionSource<WriteResult> done;
        io_->WriteAsync(path_, std::move(bytes), token)
            .ContinueWith(
                [self, done, token](base::Task<WriteResult> written) mutable {
                    if (written.IsFaulted()) {
                        done.TrySetException(written.Exception());
                        return;
                    }
                    WriteResult result = written.Result();
                    if (result.IsSuccess()) {
                        done.TrySetResult(std::move(result));
                        return;
                    }
                    // Weak while it waits: the record holds its main-thread queue, so a queue
                    // that is never drained again (a stopped loop) would keep both for good. A
                    // record nobody holds any more has nobody to tell.
                    std::weak_ptr<DataWrapper<T>> owner = self;
                    self->taskScheduler_->Post([owner, done, result]() mutable {
                        try {
                            if (const auto record = owner.lock()) record->OnWriteFailed(result);
                            done.TrySetResult(result);
                        } catch (...) { done.TrySetException(std::current_exception()); }
                    });
                },
                InlineScheduler());
        return done.Task();
    }

    // One record takes every attempt, the file's and then its backups', so a serializer that reads
    // into a kept record reuses what the failed attempts left.
    DeserializationResult<T> HandleReadResult(const ReadResult& readResult) {
        T data{};
        if (readResult.IsSuccess() && TryDeserialize(readResult.GetBytes(), data))
            return DeserializationResult<T>(readResult, std::move(data));
        DeserializationResult<T> restored;
        if (TryRestoreFromBackups(readResult, data, restored)) return restored;
        return DeserializationResult<T>(readResult, std::nullopt);
    }

    T ExtractAndValidateData(DeserializationResult<T> result) {
        if (result.IsSuccess) {
            T data = std::move(*result.Data);
            ValidateDataAfterRead(data);
            return data;
        }
        return OnReadFailed(result);
    }

    std::shared_ptr<IO> io_;
    std::string path_;
    std::optional<T> data_;
    std::shared_ptr<AnalyticEvents> analytic_;
    std::shared_ptr<base::TaskScheduler> taskScheduler_;

private:
    [[nodiscard]] bool TryRestoreFromBackups(const ReadResult& readResult, T& data,
                                             DeserializationResult<T>& restored) {
        ReadResultSequence backups = readResult.GetBackups();
        while (std::optional<ReadResult> backup = backups.Next()) {
            if (TryDeserialize(backup->GetBytes(), data)) {
                analytic_->SendBackupSuccessfullyRestored(readResult, path_);
                restored = DeserializationResult<T>(*backup, std::move(data));
                return true;
            }
        }
        restored = {};
        return false;
    }
};

// A wrapper that loads its record on first use, on the calling thread.
template <class T>
class LazyDataWrapper : public DataWrapper<T> {
public:
    // The first access reads the record (or makes a new one); damaged or missing files never
    // fail it.
    T& Data() {
        if (!this->data_) this->data_ = ReadOrCreate();
        return *this->data_;
    }
    [[nodiscard]] WriteResult Write() { return DataWrapper<T>::Write(Data()); }
    base::Task<WriteResult> WriteAsync(base::CancellationToken token = {}) {
        base::Task<WriteResult> task = DataWrapper<T>::WriteAsync(Data(), token);
        CatchAndLogFaulted(task, this->analytic_);
        return task;
    }
    // `IsExistsOnDisk`, and a record not loaded yet that is there loaded by the same look at its
    // folder; one that is not there stays unloaded.
    bool LoadIfOnDisk() {
        if (this->data_) return this->IsExistsOnDisk();
        std::optional<ReadResult> result = this->io_->ReadIfExists(this->path_);
        if (!result) return false;
        this->data_ = this->ExtractAndValidateData(this->HandleReadResult(*result));
        return true;
    }

private:
    T ReadOrCreate() {
        std::optional<ReadResult> result = this->io_->ReadIfExists(this->path_);
        if (!result) return this->Create();
        return this->ExtractAndValidateData(this->HandleReadResult(*result));
    }
};

// A wrapper that starts reading its record as soon as it is made; deserialization and repair
// run on the thread that finished the read.
template <class T>
class AsyncDataWrapper : public DataWrapper<T> {
public:
    // Blocks until the started read is over; its error is raised here.
    T& Data() {
        if (!this->data_) this->data_ = SyncWaitOrCreateData();
        return *this->data_;
    }
    [[nodiscard]] WriteResult Write() { return DataWrapper<T>::Write(Data()); }
    base::Task<WriteResult> WriteAsync(base::CancellationToken token = {}) {
        base::Task<WriteResult> task = DataWrapper<T>::WriteAsync(Data(), token);
        CatchAndLogFaulted(task, this->analytic_);
        return task;
    }

protected:
    void OnInitialize() override { readOrCreateAsync_ = ReadOrCreateAsync({}); }

private:
    T SyncWaitOrCreateData() {
        if (!readOrCreateAsync_) return this->Create();
        return readOrCreateAsync_->Result();
    }

    base::Task<T> ReadOrCreateAsync(base::CancellationToken token) {
        if (!this->io_->IsExists(this->path_)) return base::Task<T>::FromResult(this->Create());
        auto self = std::static_pointer_cast<AsyncDataWrapper<T>>(this->shared_from_this());
        return this->io_->ReadAsync(this->path_, token)
            .ContinueWith(
                [self](base::Task<ReadResult> read) {
                    return self->ExtractAndValidateData(self->HandleReadResult(read.Result()));
                },
                InlineScheduler());
    }

    std::optional<base::Task<T>> readOrCreateAsync_;
};

}  // namespace localdatastorage
