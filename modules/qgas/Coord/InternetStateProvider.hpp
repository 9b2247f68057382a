#pragma once

#include "base/Object.hpp"

namespace qgas {

// Whether the device can reach the network by any means.
class InternetStateProvider : public virtual base::Object {
public:
    virtual bool HasInternet() const;
};

}  // namespace qgas
