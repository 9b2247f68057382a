#pragma once

#include "modules/themes/Models/CommonThemeKeys.hpp"

namespace themes {

// Authoring marks: a string field that holds a theme key, and an enumeration that lists keys of
// one kind. Nothing reads them at run time.
struct ThemedKeyAttribute {
    explicit constexpr ThemedKeyAttribute(ThemedKeyType themedKeyType) : Type(themedKeyType) {}
    ThemedKeyType Type;
};

struct ThemedKeysEnumAttribute {
    explicit constexpr ThemedKeysEnumAttribute(ThemedKeyType themedKeyKeyType) : KeyType(themedKeyKeyType) {}
    ThemedKeyType KeyType;
};

}  // namespace themes
