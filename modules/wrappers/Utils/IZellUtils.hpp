#pragma once

#include <cstdint>

#include "base/Object.hpp"

namespace wrappers {

// The device utilities service; the local storage uses only the free-space query.
class IZellUtils : public virtual base::Object {
public:
    // The free bytes of the device's storage.
    virtual std::int64_t GetAvailableDiskMemoryBytes() = 0;
};

}  // namespace wrappers
