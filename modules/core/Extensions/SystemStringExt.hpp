#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "modules/core/Extensions/SystemEnumExt.hpp"

namespace core {

// The name table an enumeration parsed from text declares (beside its `EnumValues`):
// `static constexpr std::array names{...}`, one name per value, in the same order.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = ListedEnum<T> && requires { EnumNames<T>::names; };

class SystemStringExt {
public:
    SystemStringExt() = delete;

    // Empty text is the default of T; otherwise the JSON library's parse, whose errors propagate.
    template <class T>
    static T ParseJsonLibrary(std::string_view str) {
        if (str.empty()) return T{};
        return nlohmann::json::parse(str).template get<T>();
    }

    // The engine's JSON utility parse (the same library here), without a check of its own.
    template <class T>
    static T ParseEngineJson(std::string_view str) {
        return nlohmann::json::parse(str).template get<T>();
    }

    // Case-sensitive; a name that is no member is an argument error.
    template <NamedEnum T>
    static T ParseToEnum(std::string_view enumStr) {
        if (auto value = Find<T>(enumStr, false)) return *value;
        throw base::ArgumentException("Requested value '" + std::string(enumStr) + "' was not found.", "value");
    }

    // Case-insensitive; false when no member has the name.
    template <NamedEnum T>
    [[nodiscard]] static bool TryParseToEnum(std::string_view strEnum, T& enumValue) {
        auto value = Find<T>(strEnum, true);
        if (!value) return false;
        enumValue = *value;
        return true;
    }

private:
    template <class T>
    static std::optional<T> Find(std::string_view text, bool ignoreCase) {
        const auto& values = EnumValues<T>::values;
        const auto& names = EnumNames<T>::names;
        for (std::size_t i = 0; i < values.size() && i < names.size(); ++i)
            if (Equal(names[i], text, ignoreCase)) return values[i];
        return std::nullopt;
    }
    static bool Equal(std::string_view a, std::string_view b, bool ignoreCase) {
        if (!ignoreCase) return a == b;
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    }
};

}  // namespace core
