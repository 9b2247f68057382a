#pragma once

#include <cctype>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Exceptions.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"

namespace core {

// How the key-value stores write a value as text: numbers, booleans, characters and texts in the
// invariant form ("True", "-12", "0.5"), everything else (records, lists, enumerations) as the
// JSON of the given codec.
template <class T>
concept SimpleValue = std::is_arithmetic_v<T> || std::same_as<T, std::string>;

class ValueText {
public:
    ValueText() = delete;

    template <class T>
    static std::string Encode(const T& value, const IJsonProvider& json) {
        if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::same_as<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, end);
        } else if constexpr (std::same_as<T, std::string>) {
            return value;
        } else {
            return json.ToJson(value);
        }
    }

    // Text that does not convert to T raises a format error; JSON that does not fit T raises the
    // codec's error.
    template <class T>
    static T Decode(std::string_view text, const IJsonProvider& json) {
        if constexpr (std::same_as<T, bool>) {
            const std::string_view t = Trim(text);
            if (EqualsIgnoreCase(t, "true")) return true;
            if (EqualsIgnoreCase(t, "false")) return false;
            throw base::FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
        } else if constexpr (std::same_as<T, char>) {
            if (text.size() != 1) throw base::FormatException("String must be exactly one character long.");
            return text[0];
        } else if constexpr (std::is_arithmetic_v<T>) {
            const std::string_view t = Trim(text);
            std::string_view digits = t;
            if constexpr (std::is_integral_v<T>) {
                if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
            }
            T value{};
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
                throw base::FormatException("Input string was not in a correct format.");
            return value;
        } else if constexpr (std::same_as<T, std::string>) {
            return std::string(text);
        } else {
            auto value = json.FromJson<T>(text);
            if (!value) {
                if (value.error().exception) std::rethrow_exception(value.error().exception);
                throw base::FormatException(value.error().message);
            }
            return std::move(*value);
        }
    }

private:
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    }
};

}  // namespace core
