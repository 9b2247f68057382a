#pragma once

#include "base/Object.hpp"

namespace core {

// An optional part of the app that can be switched off; callers ask it instead of testing its
// class.
class IFeature : public virtual base::Object {
public:
    virtual bool IsEnabled() const = 0;
};

}  // namespace core
