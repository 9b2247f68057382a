#pragma once

#include <cstdint>
#include <memory>

#include "base/Task.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace localdatastorage {

// Free space of the device, through the device utilities.
class Disk {
public:
    Disk(std::shared_ptr<wrappers::IZellUtils> zellUtils, std::shared_ptr<base::TaskScheduler> scheduler);

    // On the calling thread.
    std::int64_t GetAvailableBytesSync() const;
    // On the main-thread scheduler.
    base::Task<std::int64_t> GetAvailableBytesAsync() const;

private:
    std::shared_ptr<wrappers::IZellUtils> zellUtils_;
    std::shared_ptr<base::TaskScheduler> scheduler_;
};

}  // namespace localdatastorage
