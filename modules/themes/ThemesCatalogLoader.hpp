#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "base/Result.hpp"
#include "modules/themes/Models/ThemeSettings.hpp"

namespace themes {

// Reads the shipped themes catalog from content/:
//   catalog: {"DefaultThemeIndex": 0, "Themes": ["themes/light.json", null, ...]}  (null: an empty entry)
//   theme:   {"ThemeName": "Light", "DefaultStatusBarStyle": "Dark", "AlternativeStatusBarStyle": "Light",
//             "CommonColors": {"MainColor": "#RRGGBB" or "#RRGGBBAA", ...},
//             "CommonSprites": {"Background": {"Sprite": "sprites/bg.png", "PPUMultiplier": 1}},
//             "Settings": [{"SettingName": "Game", "Colors": {...}, "Sprites": {...}, "States": {"key": true}}]}
// Feature settings become free-string settings. Any malformed part fails with a message naming
// the file and the entry; nothing is half-loaded.
class ThemesCatalogLoader {
public:
    [[nodiscard]] static base::Result<std::shared_ptr<ThemesCatalog>> Load(
        const std::filesystem::path& contentRelative);
    [[nodiscard]] static base::Result<std::shared_ptr<ThemeSettings>> ParseTheme(std::string_view json,
                                                                                 std::string_view name);
    // "#RRGGBB" or "#RRGGBBAA".
    [[nodiscard]] static base::Result<Color> ParseColor(std::string_view text);
};

}  // namespace themes
