#pragma once

#include <charconv>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Exceptions.hpp"

namespace game {

// An enumeration opts in by declaring its name table, found by argument-dependent lookup:
//     std::span<const std::pair<E, std::string_view>> SerializedEnumNames(E);
template <class T>
concept DeclaredEnumNames = std::is_enum_v<T> && requires(T value) {
    { SerializedEnumNames(value) } -> std::convertible_to<std::span<const std::pair<T, std::string_view>>>;
};

// An enumeration field of a settings asset kept by member name, so stored settings keep their
// meaning when the enumeration's numbers change.
class StringSerializedEnumBase {
public:
    const std::string& ValueString() const noexcept { return _enumValue; }
    void SetValueString(std::string value) { _enumValue = std::move(value); }

protected:
    std::string _enumValue;
};

template <DeclaredEnumNames T>
class StringSerializedEnum : public StringSerializedEnumBase {
public:
    StringSerializedEnum() = default;
    // Converts from and to the enumeration, as a plain field would.
    StringSerializedEnum(T value) { SetValue(value); }
    operator T() const { return Value(); }

    // The member the stored name names, whatever its number. A number stored for a value without
    // a name reads back as that value; any other text is an argument error.
    T Value() const {
        for (const auto& [member, name] : SerializedEnumNames(T{}))
            if (name == _enumValue) return member;
        using U = std::underlying_type_t<T>;
        U number{};
        const char* begin = _enumValue.data();
        const char* end = begin + _enumValue.size();
        const auto parsed = std::from_chars(begin, end, number);
        if (!_enumValue.empty() && parsed.ec == std::errc() && parsed.ptr == end) return static_cast<T>(number);
        throw base::ArgumentException("Requested value '" + _enumValue + "' was not found.", "value");
    }

    void SetValue(T value) {
        for (const auto& [member, name] : SerializedEnumNames(T{}))
            if (member == value) {
                _enumValue = std::string(name);
                return;
            }
        _enumValue = std::to_string(static_cast<std::underlying_type_t<T>>(value));
    }
};

}  // namespace game
