/*
 * Parses unsigned numbers and lowers ASCII letters with explicit character ranges, so the results
 * do not depend on the locale.
 */
#include "modules/events_core/Core/Extensions/StringExt.hpp"

namespace events_core {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::optional<std::uint32_t> StringExt::ParseUInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Only one plus is removed, after trimming: " +5 " gives 5, while "+ 5" and "++5" fail in the
    // digit loop.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps the 64-bit value far from overflow however long the text
        // is; 4294967295 passes and 4294967296 gives none.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string StringExt::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace events_core
