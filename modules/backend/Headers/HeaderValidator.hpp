#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

enum class HeaderErrorType {
    None = 0,
    NullKey = 1,
    NullValue = 2,
    EmptyKey = 3,
    IncorrectSymbolsKey = 4,
    IncorrectSymbolsValue = 5
};

const char* ToString(HeaderErrorType error) noexcept;

// Request headers as callers give them: a value may be absent.
using HeaderMap = std::map<std::string, std::optional<std::string>>;

// Checks request header keys and values character by character, so that a bad header never
// reaches the engine. Keys take the token characters of HTTP; values printable ASCII without the
// double quote, the parentheses and the backslash.
class HeaderValidator {
public:
    HeaderValidator() = delete;

    static bool ValidateHeaderKey(std::optional<std::string_view> key, HeaderErrorType& error);
    static bool ValidateHeaderValue(std::optional<std::string_view> value, HeaderErrorType& error);
    // The key first; the value only when the key is valid.
    static bool ValidateHeaderKeyValue(std::optional<std::string_view> key, std::optional<std::string_view> value,
                                       HeaderErrorType& error);

    static bool IsKeySymbol(char c) noexcept;
    static bool IsValueSymbol(char c) noexcept;
};

class HeaderValidatorInternal {
public:
    HeaderValidatorInternal() = delete;

    // The headers to send in `validHeaders`: `headers` itself when absent or empty, else its valid
    // pairs. Each invalid pair is logged as an error (by key and error kind: header values may be
    // private and are never logged). With `abortOnError` the first invalid pair ends the check
    // with false, `validHeaders` holding the valid pairs before it.
    static bool ValidateHeadersWithAnalytics(const std::optional<HeaderMap>& headers, std::string_view url,
                                             bool abortOnError, std::optional<HeaderMap>& validHeaders);
};

}  // namespace backend
