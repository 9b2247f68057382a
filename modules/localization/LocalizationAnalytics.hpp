#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/wrappers/Analytics/HandledExceptionReason.hpp"

namespace localization {

struct LocalizationAnalytics {
    using ExceptionReason = wrappers::HandledExceptionReason;

    // "game_handled_exception" with module, version, source, reason, subject and, when not empty,
    // the message, in that order. Never throws: a failing report must not break a lookup.
    static void SendHandledException(const std::optional<std::string>& source, ExceptionReason reason,
                                     const std::optional<std::string>& subject,
                                     const std::optional<std::string>& message);
};

}  // namespace localization
