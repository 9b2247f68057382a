#pragma once

#include "base/Object.hpp"

namespace game {

// A pooled instance that wants to know when it leaves and re-enters its pool.
class IPoolable : public virtual base::Object {
public:
    virtual void OnTakenFromPool() = 0;
    virtual void OnReturnedToPool() = 0;
};

}  // namespace game
