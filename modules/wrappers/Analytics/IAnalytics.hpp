#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/Object.hpp"

namespace wrappers {

// One value of the dictionary form of an event: absent, a boolean, a whole number, a floating
// number or a text.
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string>;
// The dictionary form's entries, in the order they are written.
using AnalyticsArgs = std::vector<std::pair<std::string, AnalyticsValue>>;

// The platform side of analytics: where built events and common properties go.
class IAnalytics : public virtual base::Object {
public:
    virtual void SetCommonParam(std::string_view key, std::string_view value) = 0;
    virtual void RemoveCommonParam(std::string_view key) = 0;
    // With consent parameters the consent module sends the event with its own parameters and
    // `json` is not passed on.
    virtual void SendEvent(std::string_view eventId, std::string_view json, bool withConsentParams) = 0;
    // The opening and closing of an event's object in the builder's text.
    virtual void BeginEvent(std::string& builder, std::string_view /*eventId*/) { builder += '{'; }
    virtual void CompleteBuilder(std::string& builder) { builder += '}'; }
    // The dictionary form: written as the builder writes parameters and sent without consent
    // parameters. Not virtual, so implementations that override the text form hide nothing.
    void SendEvent(std::string_view eventId, const AnalyticsArgs& args);
    virtual void LogToFirebase(std::string_view log) = 0;
    virtual void SetFirebaseCustomValue(std::string_view key, std::string_view value) = 0;
};

}  // namespace wrappers
