/*
 * Checks header keys and values against fixed character sets and filters a header map down to the
 * pairs that pass. The single checks report through an error kind and a bool that always agree.
 * The map check runs them on each pair, logs the failures, and either skips a bad pair or stops at
 * it.
 */
#include "modules/backend/Headers/HeaderValidator.hpp"

#include <algorithm>

#include "engine/core/Debug.hpp"

namespace backend {

const char* ToString(HeaderErrorType error) noexcept {
    switch (error) {
        case HeaderErrorType::None: return "None";
        case HeaderErrorType::NullKey: return "NullKey";
        case HeaderErrorType::NullValue: return "NullValue";
        case HeaderErrorType::EmptyKey: return "EmptyKey";
        case HeaderErrorType::IncorrectSymbolsKey: return "IncorrectSymbolsKey";
        case HeaderErrorType::IncorrectSymbolsValue: return "IncorrectSymbolsValue";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "None";
}

bool HeaderValidator::IsKeySymbol(char c) noexcept {
    // Without the cast, bytes from 0x80 up could be negative and compare wrongly; as unsigned they
    // fall outside each range and are refused.
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
    return u == 0x21 || (u >= 0x23 && u <= 0x27) || u == 0x2A || u == 0x2B || u == 0x2D || u == 0x2E ||
           (u >= 0x5E && u <= 0x60) || u == 0x7C || u == 0x7E;
}

bool HeaderValidator::IsValueSymbol(char c) noexcept {
    const auto u = static_cast<unsigned char>(c);
    // Starting at 0x20 admits the space but keeps out tab, CR and LF, so a value cannot break into
    // a second header line.
    return u >= 0x20 && u <= 0x7E && u != 0x22 && u != 0x28 && u != 0x29 && u != 0x5C;
}

bool HeaderValidator::ValidateHeaderKey(std::optional<std::string_view> key, HeaderErrorType& error) {
    // The order picks the error kind. An empty or all-blank key must be caught before the symbol
    // check, which would also refuse the blanks; " a" is not all blank and gives
    // IncorrectSymbolsKey.
    if (!key) error = HeaderErrorType::NullKey;
    else if (std::all_of(key->begin(), key->end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        error = HeaderErrorType::EmptyKey;
    else if (!std::all_of(key->begin(), key->end(), IsKeySymbol)) error = HeaderErrorType::IncorrectSymbolsKey;
    else error = HeaderErrorType::None;
    return error == HeaderErrorType::None;
}

bool HeaderValidator::ValidateHeaderValue(std::optional<std::string_view> value, HeaderErrorType& error) {
    // An empty value is valid, since all_of is true for no characters.
    if (!value) error = HeaderErrorType::NullValue;
    else if (!std::all_of(value->begin(), value->end(), IsValueSymbol)) error = HeaderErrorType::IncorrectSymbolsValue;
    else error = HeaderErrorType::None;
    return error == HeaderErrorType::None;
}

bool HeaderValidator::ValidateHeaderKeyValue(std::optional<std::string_view> key, std::optional<std::string_view> value,
                                             HeaderErrorType& error) {
    // Stopping at a bad key keeps its error from being overwritten by the value's result.
    return ValidateHeaderKey(key, error) && ValidateHeaderValue(value, error);
}

namespace {

// The address without its query or fragment, where ids could travel.
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

// Only the token characters of a key are shown as they are, so a hostile key cannot forge log lines.
std::string Printable(std::string_view key) {
    std::string out;
    for (const char c : key) out += HeaderValidator::IsValueSymbol(c) ? c : '?';
    return out;
}

}  // namespace

bool HeaderValidatorInternal::ValidateHeadersWithAnalytics(const std::optional<HeaderMap>& headers,
                                                           std::string_view url, bool abortOnError,
                                                           std::optional<HeaderMap>& validHeaders) {
    if (!headers || headers->empty()) {
        validHeaders = headers;
        return true;
    }
    // `validHeaders` must be a different object from `headers`, because this assignment would
    // empty the map before the loop reads it.
    validHeaders = HeaderMap{};
    for (const auto& [key, value] : *headers) {
        HeaderErrorType error = HeaderErrorType::None;
        const std::optional<std::string_view> v = value ? std::optional<std::string_view>(*value) : std::nullopt;
        if (HeaderValidator::ValidateHeaderKeyValue(key, v, error)) {
            validHeaders->emplace(key, value);
            continue;
        }
        engine::Debug::LogError("Invalid header. key: '" + Printable(key) + "', error: " + ToString(error) +
                                ", url: '" + std::string(WithoutQuery(url)) + "'");
        if (abortOnError) return false;
    }
    // True even when pairs were dropped; without `abortOnError` the caller learns of them only
    // from the log.
    return true;
}

}  // namespace backend
