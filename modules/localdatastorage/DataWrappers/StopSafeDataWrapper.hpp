#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"

namespace localdatastorage {

// A lazily loaded record that can also be saved from the thread that announces the app's stop.
// The record itself stays main-thread only: each save on the main thread keeps the byte image it
// wrote, and WriteLastImage writes that image at once from any thread. The image is swapped and
// its write queued under one lock, so the stop's write takes its turn after every write already
// queued for the path and never lands an older state over a newer one.
template <class T>
class StopSafeDataWrapper : public LazyDataWrapper<T> {
public:
    // Main thread: the record as it is now becomes the last image, and its write is queued.
    base::Task<WriteResult> WriteAsync(base::CancellationToken token = {}) {
        std::shared_ptr<const std::optional<Bytes>> image = TakeImage();
        std::lock_guard lock(imageMutex_);
        image_ = image;
        base::Task<WriteResult> task = this->WriteBytesAsync(*image, token);
        CatchAndLogFaulted(task, this->analytic_);
        return task;
    }
    // Main thread: the same, written at once.
    [[nodiscard]] WriteResult Write() {
        std::shared_ptr<const std::optional<Bytes>> image = TakeImage();
        std::lock_guard lock(imageMutex_);
        image_ = image;
        return this->WriteBytes(*image);
    }

    // Any thread: writes the last image kept by a save, synchronously; none when the record was
    // never saved in this process (what is on disk is then already its latest state). A failure
    // reaches OnWriteFailed on the main thread, as an asynchronous write's does.
    std::optional<WriteResult> WriteLastImage() {
        std::lock_guard lock(imageMutex_);
        if (!image_) return std::nullopt;
        WriteResult result = this->io_->Write(this->path_, *image_);
        if (!result.IsSuccess()) {
            // Weak, as an asynchronous write's report: the queue may never be drained again.
            std::weak_ptr<StopSafeDataWrapper<T>> owner =
                std::static_pointer_cast<StopSafeDataWrapper<T>>(this->shared_from_this());
            this->taskScheduler_->Post([owner, result] {
                if (const auto record = owner.lock()) record->OnWriteFailed(result);
            });
        }
        return result;
    }

    bool HasImage() const {
        std::lock_guard lock(imageMutex_);
        return image_ != nullptr;
    }

private:
    // Serialized outside the lock: the stop's write never waits for a serializer.
    std::shared_ptr<const std::optional<Bytes>> TakeImage() {
        return std::make_shared<const std::optional<Bytes>>(this->Serialize(this->Data()));
    }

    mutable std::mutex imageMutex_;
    std::shared_ptr<const std::optional<Bytes>> image_;
};

}  // namespace localdatastorage
