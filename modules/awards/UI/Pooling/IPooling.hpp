#pragma once

#include <string_view>

#include "base/Object.hpp"

namespace awards {

// An object a pool hands out and takes back.
class IPooling : public virtual base::Object {
public:
    virtual std::string_view objectName() const = 0;
    // Taken from its pool.
    virtual bool isUsing() const = 0;
    virtual void SetIsUsing(bool value) = 0;
    // Called when the object is taken.
    virtual void OnCollect() = 0;
    // Called when it is given back.
    virtual void OnRelease() = 0;
};

}  // namespace awards
