#pragma once

#include <string_view>

namespace themes {

// The common colour keys: a key is the member's name.
enum class CommonThemeColor {
    None = 0,
    MainColor = 10,
    Separator = 11,
    Background = 30,
    Background2 = 31,
    Label = 50,
    Label2 = 51,
    Label3 = 52,
    Label4 = 53,
    CalloutText = 54,
    ZellBlue = 70,
    ZellGray = 71,
    ZellOrange = 72,
    ZellGreen = 73,
    ZellRed = 74,
    ZellPink = 75,
    ZellIndigo = 76,
    ZellYellow = 77,
    ZellGray1 = 90,
    ZellGray2 = 91,
    ZellGray3 = 92,
    ZellGray4 = 93,
    ZellGray5 = 94,
    BackgroundTransparent = 110,
};

enum class CommonThemeSprite { None = 0, Background = 30, Background2 = 31 };

// Scoped enumerators shadow nothing, but GCC warns that `Color` shadows the namespace's colour type
// wherever that was declared first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ThemedKeyType { Color = 0, Sprite = 1, State = 2 };
#pragma GCC diagnostic pop

// Member names; a value outside the enumeration gives its number, as a text form would.
std::string_view ToString(CommonThemeColor key) noexcept;
std::string_view ToString(CommonThemeSprite key) noexcept;
std::string_view ToString(ThemedKeyType key) noexcept;

// Every common colour key, in declaration order (the keys every theme should define).
inline constexpr CommonThemeColor kAllCommonThemeColors[] = {
    CommonThemeColor::MainColor,
    CommonThemeColor::Separator,
    CommonThemeColor::Background,
    CommonThemeColor::Background2,
    CommonThemeColor::Label,
    CommonThemeColor::Label2,
    CommonThemeColor::Label3,
    CommonThemeColor::Label4,
    CommonThemeColor::CalloutText,
    CommonThemeColor::ZellBlue,
    CommonThemeColor::ZellGray,
    CommonThemeColor::ZellOrange,
    CommonThemeColor::ZellGreen,
    CommonThemeColor::ZellRed,
    CommonThemeColor::ZellPink,
    CommonThemeColor::ZellIndigo,
    CommonThemeColor::ZellYellow,
    CommonThemeColor::ZellGray1,
    CommonThemeColor::ZellGray2,
    CommonThemeColor::ZellGray3,
    CommonThemeColor::ZellGray4,
    CommonThemeColor::ZellGray5,
    CommonThemeColor::BackgroundTransparent,
};

}  // namespace themes
