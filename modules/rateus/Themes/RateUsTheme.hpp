/*
 * Declares the module's theme colour keys and the types that connect them to the themes module.
 * One macro list feeds both the enum here and the name table in the source file, so keys and names
 * cannot fall out of step.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace rateus {

// To add a colour, add an entry here and raise kRateThemeColorsKeyCount. An entry's text becomes
// the name that themes are searched for, so correcting a spelling such as RateFiltredTitle would
// change the lookup.
#define RATEUS_THEME_COLOR_KEYS(X)                                                                                    \
    X(image_blackout)                                                                                                 \
    X(image_background) X(image_button_yes) X(image_button_yes_shadow) X(image_button_no) X(text_title)               \
        X(text_description) X(text_yes) X(text_no) X(image_button_no_pressed) X(RateFiltredBackground)                \
            X(RateFiltredContentBackground) X(RateFiltredTitle) X(RateFiltredDescription1) X(RateFiltredDescription2) \
                X(RateFiltredButton1) X(RateFiltredButton2) X(RateFiltredButton1Text) X(RateFiltredButton2Text)       \
                    X(RateFiltredClose) X(RateFeedbackBackground) X(RateFeedbackContentBackground)                    \
                        X(RateFeedbackTitle) X(RateFeedbackClose) X(RateFeedbackInputField)                           \
                            X(RateFeedbackInputFieldText) X(RateFeedbackInputFieldPlaceholder)                        \
                                X(RateFeedbackScrollbar) X(RateFeedbackScrollbarHandle) X(RateFeedbackEmpty)          \
                                    X(RateFeedbackInputFieldCaretColor)

// The module's themed colours; themes look them up by the member's name.
enum class RateThemeColorsKey : std::int32_t {
#define RATEUS_ENUM_MEMBER(name) name,
    // Values run from 0 in list order: image_blackout is 0 and RateFeedbackInputFieldCaretColor is
    // 30.
    RATEUS_THEME_COLOR_KEYS(RATEUS_ENUM_MEMBER)
#undef RATEUS_ENUM_MEMBER
};
// Kept by hand; the source file checks it against the list at compile time.
inline constexpr std::size_t kRateThemeColorsKeyCount = 31;

// The module has no themed sprites.
enum class RateThemeSpritesKey : std::int32_t {};

// The view points at static text and stays valid. A value outside the list gives an empty view.
std::string_view ToString(RateThemeColorsKey key) noexcept;
// Gives nullopt for a name that is not in the list.
std::optional<RateThemeColorsKey> ParseRateThemeColorsKey(std::string_view name);
// Keys in list order; the reference stays valid for the whole run.
const std::array<RateThemeColorsKey, kRateThemeColorsKeyCount>& AllRateThemeColorsKeys();

// The module's part of a theme.
class ThemeSettingsRateUs : public themes::ThemeSettingBase<RateThemeColorsKey, RateThemeSpritesKey> {
public:
    std::string SettingName() const override { return "RateUs"; }
};

// A themed colour whose choices are the common ones and the module's.
class ThemedColorRateUs : public themes::ThemedColorBase {
public:
    using ThemedColorBase::ThemedColorBase;
    // Extends the base class's list instead of replacing it.
    std::vector<std::string> GetOptions() const override;
};

// Adds nothing to its base, as RateThemeSpritesKey has no members.
class ThemedSpriteRateUs : public themes::ThemedSpriteBase {
public:
    using ThemedSpriteBase::ThemedSpriteBase;
};

}  // namespace rateus
