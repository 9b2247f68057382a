#pragma once

namespace core {

// Device classes as flags, so layouts can name several at once. A value of 0 means "not yet
// classified".
enum class TypeOfMobileDevice : int {
    Phone = 1,
    Phone5 = 2,  // the shortest phones (aspect up to 1.778)
    PhoneX = 4,  // the tall phones (aspect above 1.9)
    Tablet = 8,
    All = 15,
};

constexpr TypeOfMobileDevice operator|(TypeOfMobileDevice a, TypeOfMobileDevice b) {
    return static_cast<TypeOfMobileDevice>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TypeOfMobileDevice operator&(TypeOfMobileDevice a, TypeOfMobileDevice b) {
    return static_cast<TypeOfMobileDevice>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(TypeOfMobileDevice value, TypeOfMobileDevice flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace core
