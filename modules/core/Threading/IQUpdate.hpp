#pragma once

#include "base/Object.hpp"

namespace core {

// Called once a frame by `QUpdater` while registered. An object that is destroyed while still
// registered leaves the updater at once, so it is never called after its destruction.
class IQUpdate : public virtual base::Object {
public:
    ~IQUpdate() override;
    virtual void QUpdate() = 0;
};

}  // namespace core
