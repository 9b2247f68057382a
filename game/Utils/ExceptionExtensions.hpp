#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace game {

class ExceptionExtensions {
public:
    ExceptionExtensions() = delete;

    // A short tag of the error's kind: the common kinds abbreviated, otherwise the type name
    // less a trailing "Exception".
    static std::string GetExceptionShortName(std::string_view typeName);
    // "<short name> | <message>", cut to `maxLen` characters (UTF-16 units, never inside a
    // UTF-8 sequence).
    static std::string GetExceptionSummary(const base::Error& error, std::size_t maxLen);
};

}  // namespace game
