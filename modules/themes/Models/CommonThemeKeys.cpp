/*
 * Turns the key enumerations into text through plain switches. The returned views point at string
 * literals, so they stay valid for the whole run and callers may keep them.
 */
#include "modules/themes/Models/CommonThemeKeys.hpp"

namespace themes {

// These strings serve as lookup keys, so changing one stops it matching theme entries stored under
// the old text. None gives the text "None", not an empty key.
std::string_view ToString(CommonThemeColor key) noexcept {
    switch (key) {
        case CommonThemeColor::None: return "None";
        case CommonThemeColor::MainColor: return "MainColor";
        case CommonThemeColor::Separator: return "Separator";
        case CommonThemeColor::Background: return "Background";
        case CommonThemeColor::Background2: return "Background2";
        case CommonThemeColor::Label: return "Label";
        case CommonThemeColor::Label2: return "Label2";
        case CommonThemeColor::Label3: return "Label3";
        case CommonThemeColor::Label4: return "Label4";
        case CommonThemeColor::CalloutText: return "CalloutText";
        case CommonThemeColor::ZellBlue: return "ZellBlue";
        case CommonThemeColor::ZellGray: return "ZellGray";
        case CommonThemeColor::ZellOrange: return "ZellOrange";
        case CommonThemeColor::ZellGreen: return "ZellGreen";
        case CommonThemeColor::ZellRed: return "ZellRed";
        case CommonThemeColor::ZellPink: return "ZellPink";
        case CommonThemeColor::ZellIndigo: return "ZellIndigo";
        case CommonThemeColor::ZellYellow: return "ZellYellow";
        case CommonThemeColor::ZellGray1: return "ZellGray1";
        case CommonThemeColor::ZellGray2: return "ZellGray2";
        case CommonThemeColor::ZellGray3: return "ZellGray3";
        case CommonThemeColor::ZellGray4: return "ZellGray4";
        case CommonThemeColor::ZellGray5: return "ZellGray5";
        case CommonThemeColor::BackgroundTransparent: return "BackgroundTransparent";
    }
    // The numbering has gaps, so a cast value such as 12 matches no case and ends here.
    return "?";
}

// "Background" and "Background2" are colour keys as well; the text alone does not tell the kind,
// the lookup called does.
std::string_view ToString(CommonThemeSprite key) noexcept {
    switch (key) {
        case CommonThemeSprite::None: return "None";
        case CommonThemeSprite::Background: return "Background";
        case CommonThemeSprite::Background2: return "Background2";
    }
    return "?";
}

// Names the kind of a key, not a key itself.
std::string_view ToString(ThemedKeyType key) noexcept {
    switch (key) {
        case ThemedKeyType::Color: return "Color";
        case ThemedKeyType::Sprite: return "Sprite";
        case ThemedKeyType::State: return "State";
    }
    return "?";
}

}  // namespace themes
