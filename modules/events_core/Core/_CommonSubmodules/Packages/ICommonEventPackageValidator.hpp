#pragma once

#include "base/Event.hpp"
#include "base/Object.hpp"

namespace events_core {

// Checks one downloaded package of an event; what it checks belongs to the event type. Raises
// Fail from Validate when the package is bad.
class ICommonEventPackageValidator : public virtual base::Object {
public:
    virtual bool IsPackageValidated() const = 0;
    virtual bool IsPackageValid() const = 0;
    base::Event<> Fail;
    virtual void Validate() = 0;
};

// Checks a combination of an event's packages once all the types it lists are valid.
class ICommonEventCrossValidator : public virtual base::Object {
public:
    virtual bool IsValidated() const = 0;
    virtual bool IsValid() const = 0;
    base::Event<> Fail;
    virtual void Validate() = 0;
    virtual void ResetInvalidState() = 0;
};

}  // namespace events_core
