#pragma once

#include <string>
#include <string_view>

namespace wrappers {

// Appends `text` as the JSON library writes a string's contents (without the quotes): quote,
// backslash, \b \f \n \r \t escaped, other control characters as \u00xx, everything else as it
// is; ill-formed UTF-8 becomes U+FFFD exactly where the library's replacing writer puts it.
// Writes into `out` only, so a buffer with room allocates nothing.
void AppendJsonEscaped(std::string& out, std::string_view text);

// The same between double quotes.
inline void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    AppendJsonEscaped(out, text);
    out += '"';
}

}  // namespace wrappers
