#pragma once

#include <string>
#include <string_view>

#include "base/Object.hpp"

namespace wrappers {

// The platform side of analytics: where built events and common properties go.
class IAnalytics : public virtual base::Object {
public:
    virtual void SetCommonParam(std::string_view key, std::string_view value) = 0;
    virtual void RemoveCommonParam(std::string_view key) = 0;
    // With consent parameters the consent module sends the event with its own parameters and
    // `json` is not passed on.
    virtual void SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) = 0;
    virtual void LogToFirebase(std::string_view log) = 0;
    virtual void SetFirebaseCustomValue(std::string_view key, std::string_view value) = 0;
};

}  // namespace wrappers
