#pragma once

#include "base/Object.hpp"

namespace core {

// The tablet answer, behind an interface for the window manager.
class IDeviceTypeProvider : public virtual base::Object {
public:
    virtual bool IsTablet() = 0;
};

}  // namespace core
