/*
 * Builds a themes catalog from JSON files in the content folder. The catalog file lists theme
 * paths; each is checked, read and parsed into a theme with its status bar styles, common lists
 * and feature settings, and sprites are loaded along the way. The first error stops the load and
 * travels up as a failed result whose text names the theme, setting or key at fault, so a caller
 * gets a complete catalog or none. Parsing does not throw on malformed JSON, and types are checked
 * before values are taken.
 */
#include "modules/themes/ThemesCatalogLoader.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonFloat.hpp"
#include "engine/core/JsonInteger.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"

namespace themes {
namespace {

using nlohmann::json;

// The shared reader for the catalog and its themes; the prefix shows which module a read error
// came from.
[[nodiscard]] base::Result<std::string> ReadContent(const std::filesystem::path& contentRelative) {
    auto text = engine::ContentFile::ReadText(engine::Application::ContentPath() / contentRelative,
                                              engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail("themes: " + text.error().message);
    return text;
}

// A path named by a catalog or a theme, which may not leave the content folder.
[[nodiscard]] base::Status CheckInside(const std::string& path, const std::string& where) {
    if (!engine::ContentFile::Inside(engine::Application::ContentPath(), path))
        return base::Fail(where + ": the path '" + path + "' leaves the content folder");
    return {};
}

// A missing key means the default style, but a key that is present must hold one of the three
// names, with this exact case.
[[nodiscard]] base::Result<StatusBarStyle> ParseStyle(const json& root, const char* key, const std::string& where) {
    if (!root.contains(key)) return StatusBarStyle::Default;
    const json& v = root.at(key);
    // Comparing the JSON value directly also covers wrong types: a number or null equals none of
    // the names and reaches the error below.
    if (v == "Default") return StatusBarStyle::Default;
    if (v == "Light") return StatusBarStyle::Light;
    if (v == "Dark") return StatusBarStyle::Dark;
    return base::Fail(where + ": \"" + key + "\" must be Default, Light or Dark");
}

// Appends to the list as it goes, so after a failure it may be partly filled. The callers then
// give up the whole theme, and the partial list is never used.
[[nodiscard]] base::Status ReadColors(const json& object, std::vector<ThemeDataColor>& out, const std::string& where) {
    if (!object.is_object()) return base::Fail(where + ": colours must be an object of key and colour");
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) return base::Fail(where + " colour '" + key + "': must be a text");
        auto color = ThemesCatalogLoader::ParseColor(value.get<std::string>());
        if (!color) return base::Fail(where + " colour '" + key + "': " + color.error().message);
        out.emplace_back(key, *color);
    }
    return {};
}

// Follows the same pattern as the colours, but each entry is an object with a required path and an
// optional multiplier.
[[nodiscard]] base::Status ReadSprites(const json& object, std::vector<ThemeDataSprite>& out,
                                       const std::string& where) {
    if (!object.is_object()) return base::Fail(where + ": sprites must be an object of key and sprite");
    for (const auto& [key, value] : object.items()) {
        const std::string at = where + " sprite '" + key + "'";
        if (!value.is_object() || !value.contains("Sprite") || !value.at("Sprite").is_string())
            return base::Fail(at + ": needs a \"Sprite\" path");
        // One leaves the sprite's scale as it is and matches what a lookup miss reports.
        float ppu = 1;
        if (value.contains("PPUMultiplier")) {
            // Past float's range a number would read as infinity.
            const auto number = engine::JsonFloat(value.at("PPUMultiplier"), "PPUMultiplier");
            if (!number) return base::Fail(at + ": \"PPUMultiplier\" must be a number");
            ppu = *number;
        }
        const std::string path = value.at("Sprite").get<std::string>();
        // The path is checked before the sprite is loaded, so a path that leaves the folder is
        // refused without opening anything.
        if (auto inside = CheckInside(path, at); !inside) return inside;
        // Loading happens now rather than at the first lookup, so a missing or broken image fails
        // the load with its key in the message.
        auto sprite = engine::Sprite::Load(path);
        if (!sprite) return base::Fail(at + ": " + sprite.error().message);
        out.emplace_back(key, *sprite, ppu);
    }
    return {};
}

}  // namespace

// Accepts a hash sign followed by six or eight hexadecimal digits in either case; short forms and
// colour names fail.
base::Result<Color> ThemesCatalogLoader::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return base::Fail("colour '" + std::string(text) + "' is not #RRGGBB or #RRGGBBAA");
    // Alpha starts at 255, so the six-digit form is opaque.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    // Steps over digit pairs, with `i + 1` skipping the hash sign. For #FF8000 `i` is 0, 2 and 4,
    // giving 255, 128 and 0; the nine-character form adds `i` = 6, which fills the alpha in
    // `parts[3]`.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (char c : text.substr(i + 1, 2)) {
            // Makes room for the next digit: in 1F the 1 becomes 16, and 15 is then added to give
            // 31.
            value <<= 4;
            if (c >= '0' && c <= '9') value |= c - '0';
            else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
            else return base::Fail("colour '" + std::string(text) + "' has a character that is not hexadecimal");
        }
        parts[i / 2] = static_cast<std::uint8_t>(value);
    }
    return Color::Rgba(parts[0], parts[1], parts[2], parts[3]);
}

// The `name` argument serves only the error messages. The theme's own name comes from the JSON and
// stays empty when it is absent.
base::Result<std::shared_ptr<ThemeSettings>> ThemesCatalogLoader::ParseTheme(std::string_view text,
                                                                             std::string_view name) {
    const std::string where = "theme '" + std::string(name) + "'";
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into an error.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(where + ": not a JSON object");
    auto theme = std::make_shared<ThemeSettings>();
    if (root.contains("ThemeName")) {
        if (!root.at("ThemeName").is_string()) return base::Fail(where + ": \"ThemeName\" must be a text");
        theme->ThemeName = root.at("ThemeName").get<std::string>();
    }
    auto style = ParseStyle(root, "DefaultStatusBarStyle", where);
    if (!style) return base::Fail(style.error().message);
    theme->DefaultStatusBarStyle = *style;
    style = ParseStyle(root, "AlternativeStatusBarStyle", where);
    if (!style) return base::Fail(style.error().message);
    theme->AlternativeStatusBarStyle = *style;
    // Each section is optional, and an absent one leaves its list empty.
    if (root.contains("CommonColors"))
        if (auto ok = ReadColors(root.at("CommonColors"), theme->CommonColors, where); !ok)
            return base::Fail(ok.error().message);
    if (root.contains("CommonSprites"))
        if (auto ok = ReadSprites(root.at("CommonSprites"), theme->CommonSprites, where); !ok)
            return base::Fail(ok.error().message);
    if (root.contains("Settings")) {
        const json& settings = root.at("Settings");
        if (!settings.is_array()) return base::Fail(where + ": \"Settings\" must be a list");
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const json& entry = settings[i];
            // The position is part of the message because setting names may repeat or be missing;
            // counting starts at 0.
            const std::string at = where + " setting " + std::to_string(i);
            if (!entry.is_object() || !entry.contains("SettingName") || !entry.at("SettingName").is_string())
                return base::Fail(at + ": needs a \"SettingName\"");
            auto setting = std::make_shared<ThemeStringKeysSetting>(entry.at("SettingName").get<std::string>());
            if (entry.contains("Colors"))
                if (auto ok = ReadColors(entry.at("Colors"), setting->Colors(), at); !ok)
                    return base::Fail(ok.error().message);
            if (entry.contains("Sprites"))
                if (auto ok = ReadSprites(entry.at("Sprites"), setting->Sprites(), at); !ok)
                    return base::Fail(ok.error().message);
            if (entry.contains("States")) {
                const json& states = entry.at("States");
                if (!states.is_object())
                    return base::Fail(at + ": \"States\" must be an object of key and true or false");
                for (const auto& [key, value] : states.items()) {
                    // Only true and false are taken; 0, 1 or a quoted word is an error.
                    if (!value.is_boolean()) return base::Fail(at + " state '" + key + "': must be true or false");
                    setting->States().emplace_back(key, value.get<bool>());
                }
            }
            // The order in the file becomes the lookup order, so of two settings with the same key
            // the earlier one wins.
            theme->Settings.push_back(std::move(setting));
        }
    }
    return theme;
}

// Reads the catalog file, then every theme it names in list order, and checks the default index
// last, once the number of themes is known.
base::Result<std::shared_ptr<ThemesCatalog>> ThemesCatalogLoader::Load(const std::filesystem::path& contentRelative) {
    auto text = ReadContent(contentRelative);
    if (!text) return base::Fail(text.error().message);
    const std::string where = "themes catalog '" + contentRelative.generic_string() + "'";
    const json root = json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return base::Fail(where + ": not a JSON object");
    auto catalog = std::make_shared<ThemesCatalog>();
    if (!root.contains("Themes") || !root.at("Themes").is_array())
        return base::Fail(where + ": \"Themes\" must be a list");
    for (const json& entry : root.at("Themes")) {
        if (entry.is_null()) {
            // A null keeps its place so that later indexes do not shift: in a list of a path, a
            // null and a path, the last theme is still index 2. Lookups on the empty place use the
            // default theme.
            catalog->Themes.push_back(nullptr);
            continue;
        }
        if (!entry.is_string()) return base::Fail(where + ": a theme entry must be a path or null");
        const std::string path = entry.get<std::string>();
        if (auto inside = CheckInside(path, where); !inside) return base::Fail(inside.error().message);
        auto themeText = ReadContent(path);
        // One unreadable or faulty theme fails the whole catalog; skipping it would shift the
        // indexes that saved choices refer to.
        if (!themeText) return base::Fail(themeText.error().message);
        auto theme = ParseTheme(*themeText, path);
        if (!theme) return base::Fail(theme.error().message);
        catalog->Themes.push_back(std::move(*theme));
    }
    // Without this key the index stays 0, and the check below still applies to it.
    if (root.contains("DefaultThemeIndex")) {
        auto index = engine::JsonInteger<int>(root.at("DefaultThemeIndex"), "DefaultThemeIndex");
        if (!index) return base::Fail(where + ": " + index.error().message);
        catalog->DefaultThemeIndex = *index;
    }
    // The default must be a real theme because it stands in for empty entries and missing keys. An
    // empty list fails here as well, since 0 is not below a size of 0, and so does a null at the
    // default position.
    if (catalog->DefaultThemeIndex < 0 || catalog->DefaultThemeIndex >= static_cast<int>(catalog->Themes.size()) ||
        !catalog->Themes[static_cast<std::size_t>(catalog->DefaultThemeIndex)])
        return base::Fail(where + ": \"DefaultThemeIndex\" must name a theme of the list");
    return catalog;
}

}  // namespace themes
