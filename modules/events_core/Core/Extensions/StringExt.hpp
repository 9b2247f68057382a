#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace events_core {

struct StringExt {
    static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }
    // A decimal unsigned 32-bit number, with white space around it and an optional leading plus
    // sign; none for anything else or a value that does not fit.
    static std::optional<std::uint32_t> ParseUInt32(std::string_view text);
    // Lower case of the ASCII letters; other bytes are kept as they are.
    static std::string ToLowerInvariant(std::string_view text);
};

}  // namespace events_core
