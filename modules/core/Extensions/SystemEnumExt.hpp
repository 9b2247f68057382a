#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "base/Exceptions.hpp"

namespace core {

// C++ cannot list an enumeration's members, so an enumeration that is walked by value declares
// them once by specializing this trait: `static constexpr std::array values{...}`.
template <class T>
struct EnumValues;

template <class T>
concept ListedEnum = std::is_enum_v<T> && requires { EnumValues<T>::values; };

// Flag tests and bit counts on enumerations and integers.
class SystemEnumExt {
public:
    SystemEnumExt() = delete;

    // True when the two share at least one bit; a zero flag is never set.
    template <class T>
        requires std::is_enum_v<T>
    static bool HasFlag(T e, T flag) {
        return (Widen(e) & Widen(flag)) != 0;
    }

    // Every declared value, in ascending unsigned numeric order.
    template <ListedEnum T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> values(EnumValues<T>::values.begin(), EnumValues<T>::values.end());
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            return static_cast<std::uint64_t>(Widen(a)) < static_cast<std::uint64_t>(Widen(b));
        });
        return values;
    }

    // Calls `action` for each declared value sharing a bit with `e`, in value order; a
    // zero-valued member never fires. A null action fails when the first match is reached.
    template <ListedEnum T>
    static void DoForAllFlags(T e, const std::function<void(T)>& action) {
        for (T value : GetEnumValues<T>()) {
            if (!HasFlag(e, value)) continue;
            if (!action) throw base::NullReferenceException("action");
            action(value);
        }
    }

    // The set bits among positions 0 .. significantBytes - 1; positions past the width wrap
    // (modulo 64 for the 64-bit form, modulo 32 for the others, so bits 8..31 of a byte read 0).
    static std::uint8_t CountBits(std::int64_t value, std::uint8_t significantBytes) {
        std::uint8_t count = 0;
        for (int i = 0; i < significantBytes; ++i) count += static_cast<std::uint8_t>((value >> (i % 64)) & 1);
        return count;
    }
    static std::uint8_t CountBits(std::int32_t value, std::uint8_t significantBytes) {
        std::uint8_t count = 0;
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < significantBytes; ++i) count += static_cast<std::uint8_t>((bits >> (i % 32)) & 1u);
        return count;
    }
    static std::uint8_t CountBits(std::uint8_t value, std::uint8_t significantBytes) {
        return CountBits(static_cast<std::int32_t>(value), significantBytes);
    }

private:
    template <class T>
    static std::int64_t Widen(T value) {
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value));
    }
};

}  // namespace core
