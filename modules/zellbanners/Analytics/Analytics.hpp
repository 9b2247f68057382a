#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/wrappers/Analytics/HandledExceptionReason.hpp"

namespace zellbanners {

// The carousel's report of a failure it handled: "game_handled_exception" with its module and
// version.
class Analytics {
public:
    Analytics() = delete;

    static void HandledException(std::string_view source, wrappers::HandledExceptionReason reason,
                                 const std::optional<std::string>& obj, const std::optional<std::string>& message);
};

}  // namespace zellbanners
