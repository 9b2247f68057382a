#pragma once

#include "base/Object.hpp"

namespace core {

// Something pending that can be cancelled: a wait for a type, a constructor binding, a dependency.
class IStoppable : public virtual base::Object {
public:
    virtual void Stop() = 0;
};

// The handle of a pending callback on a context.
class IContextCallback : public virtual IStoppable {};

}  // namespace core
