#pragma once

#include <functional>

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace core {

class IQInitialize;

// Raised with the object that has just finished its start-up.
using QInitializedDelegate = std::function<void(IQInitialize&)>;

// A service that starts asynchronously: `Initialize()` begins its work and `Initialized` fires
// once, when the work is done; from then on `IsInitialized()` is true.
class IQInitialize : public virtual base::Object {
public:
    IQInitialize() = default;
    IQInitialize(const IQInitialize&) = delete;
    IQInitialize& operator=(const IQInitialize&) = delete;

    base::Event<IQInitialize&> Initialized;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
};

// A service that releases what it holds when its container shuts down.
class IQUnload : public virtual base::Object {
public:
    virtual bool IsUnloaded() const = 0;
    virtual void Unload() = 0;
};

}  // namespace core
