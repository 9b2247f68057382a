#pragma once

#include "base/Object.hpp"

namespace core {

// Called once a frame by `QLateUpdater`, after every per-frame update.
class IQLateUpdate : public virtual base::Object {
public:
    ~IQLateUpdate() override;
    virtual void QLateUpdate() = 0;
};

}  // namespace core
