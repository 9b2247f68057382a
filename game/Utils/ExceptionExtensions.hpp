#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace game {

// The short texts the game's failure reports carry about an error.
class ExceptionExtensions {
public:
    ExceptionExtensions() = delete;

    // A short tag of the error's kind: the common kinds (and the kinds derived from them)
    // abbreviated, any other kind named "...Exception" by its name less that suffix, else empty.
    static std::string GetExceptionShortName(const std::exception& exception);
    // "<short name> | <message>", with " at <first line of the trace>" when there is a trace,
    // cut to `maxLen` characters (UTF-16 units, never inside a UTF-8 sequence). An error without
    // an exception object has an empty short name.
    static std::string GetExceptionSummary(const base::Error& error, std::size_t maxLen,
                                           std::string_view stackTrace = {});
};

}  // namespace game
