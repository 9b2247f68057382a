#pragma once

#include <functional>

#include "base/TypeKey.hpp"
#include "modules/core/DI/IStoppable.hpp"

namespace core {

class IDependencyHandler;

// Called once by a handler with itself and the object it waited for (which may be null when the
// awaited binding produced nothing).
using DependencyHandlerResolvedDelegate =
    std::function<void(IDependencyHandler& handler, const base::ObjectPtr& dependency)>;

// A one-shot wait for one dependency.
class IDependencyHandler : public virtual IStoppable {
public:
    virtual void Resolve(DependencyHandlerResolvedDelegate resolved) = 0;
    virtual base::TypeKey Type() const = 0;
};

}  // namespace core
