/*
 * Reports the device's free bytes, either directly or through a task on the given scheduler, and
 * can't be built without both dependencies.
 */
#include "modules/localdatastorage/IO/Disk.hpp"

namespace localdatastorage {

Disk::Disk(std::shared_ptr<wrappers::IZellUtils> zellUtils, std::shared_ptr<base::TaskScheduler> scheduler)
    : zellUtils_(std::move(zellUtils)), scheduler_(std::move(scheduler)) {
    if (!zellUtils_) throw base::ArgumentNullException("zellUtils");
    if (!scheduler_) throw base::ArgumentNullException("scheduler");
}

std::int64_t Disk::GetAvailableBytesSync() const { return zellUtils_->GetAvailableDiskMemoryBytes(); }

base::Task<std::int64_t> Disk::GetAvailableBytesAsync() const {
    // The task keeps its own reference, so it can outlive this object.
    auto utils = zellUtils_;
    return base::Task<std::int64_t>::Run([utils] { return utils->GetAvailableDiskMemoryBytes(); }, {}, scheduler_);
}

}  // namespace localdatastorage
