#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/wrappers/Analytics/HandledExceptionReason.hpp"

namespace wrappers {

// The handled-exception report in the order module, source, reason, version, object, message,
// with the characters JSON text cannot carry removed from object and message first.
class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    static void SendGameHandledException(std::string_view source, GameHandledReason reason,
                                         const std::optional<std::string>& obj,
                                         const std::optional<std::string>& message);
    static void SendModuleHandledException(std::string_view module, std::string_view source, std::string_view reason,
                                           const std::optional<std::string>& obj,
                                           const std::optional<std::string>& message,
                                           const std::optional<std::string>& version);
    static void SendCustomHandledException(std::string_view module, std::string_view source, std::string_view reason,
                                           const std::optional<std::string>& obj,
                                           const std::optional<std::string>& message,
                                           const std::optional<std::string>& version);
    // Does nothing: the wrappers report through `QuorvantaAnalytics::WrappersException`.
    static void SendWrapperException(std::string_view source, HandledExceptionReason reason,
                                     const std::optional<std::string>& obj, const std::optional<std::string>& message);
};

}  // namespace wrappers
