/*
 * Turns the JSON settings of a package asset into a theme provider, stopping at the first
 * malformed entry. FromArchive checks the asset and its theme list, then hands each theme to
 * ParseThemeStringKeysSetting with a callback that loads sprites from the same archive. The
 * provider is returned with no theme selected, so SetTheme has to be called before lookups can
 * succeed.
 */
#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesProviderAssets.hpp"

#include "engine/core/JsonFloat.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"

namespace events_core {

base::Result<std::shared_ptr<themes::ThemeStringKeysSetting>> ParseThemeStringKeysSetting(
    const nlohmann::json& json, const std::function<themes::SpritePtr(const std::string&)>& sprites,
    const std::string& where) {
    if (!json.is_object()) return base::Fail(where + ": a theme must be an object");
    // Read as JSON and tested afterwards, because asking value() for a string would throw on a
    // number. A missing or non-text name becomes empty instead of failing the theme.
    const auto name = json.value("SettingName", nlohmann::json(""));
    auto setting = std::make_shared<themes::ThemeStringKeysSetting>(name.is_string() ? name.get<std::string>() : "");
    if (json.contains("Colors")) {
        const auto& colors = json.at("Colors");
        if (!colors.is_object()) return base::Fail(where + ": \"Colors\" must be an object");
        for (const auto& [key, value] : colors.items()) {
            if (!value.is_string()) return base::Fail(where + " colour '" + key + "': must be a text");
            auto color = themes::ThemesCatalogLoader::ParseColor(value.get<std::string>());
            if (!color) return base::Fail(where + " colour '" + key + "': " + color.error().message);
            setting->Colors().emplace_back(key, *color);
        }
    }
    if (json.contains("Sprites")) {
        const auto& list = json.at("Sprites");
        if (!list.is_object()) return base::Fail(where + ": \"Sprites\" must be an object");
        for (const auto& [key, value] : list.items()) {
            if (!value.is_object() || !value.contains("Sprite") || !value.at("Sprite").is_string())
                return base::Fail(where + " sprite '" + key + "': needs a \"Sprite\" name");
            float ppu = 1;
            if (value.contains("PPUMultiplier")) {
                // Past float's range a number would read as infinity.
                const auto number = engine::JsonFloat(value.at("PPUMultiplier"), "PPUMultiplier");
                if (!number) return base::Fail(where + " sprite '" + key + "': \"PPUMultiplier\" must be a number");
                ppu = *number;
            }
            // A missing callback and one that finds nothing both give null and so the same failure
            // below.
            auto sprite = sprites ? sprites(value.at("Sprite").get<std::string>()) : nullptr;
            if (!sprite) return base::Fail(where + " sprite '" + key + "': not in the package");
            setting->Sprites().emplace_back(key, std::move(sprite), ppu);
        }
    }
    if (json.contains("States")) {
        const auto& states = json.at("States");
        if (!states.is_object()) return base::Fail(where + ": \"States\" must be an object");
        for (const auto& [key, value] : states.items()) {
            if (!value.is_boolean()) return base::Fail(where + " state '" + key + "': must be true or false");
            setting->States().emplace_back(key, value.get<bool>());
        }
    }
    return setting;
}

base::Result<std::shared_ptr<CommonEventThemesProviderSimpleAssetStrings>>
CommonEventThemesProviderSimpleAssetStrings::FromArchive(qvr::QvrAssetArchive& archive,
                                                         const qvr::SettingsAsset& asset) {
    const std::string where = "theme provider '" + asset.name + "'";
    if (asset.type != AssetType) return base::Fail(where + ": not a theme provider");
    // find also gives end() when the data is not an object, so that case ends in the list failure
    // too.
    const auto themesJson = asset.data.find("Themes");
    if (themesJson == asset.data.end() || !themesJson->is_array())
        return base::Fail(where + ": \"Themes\" must be a list");
    auto provider = std::make_shared<CommonEventThemesProviderSimpleAssetStrings>();
    // The index goes into the messages counting from 0: a bad second theme in asset A is reported
    // as "theme provider 'A' theme 1".
    for (std::size_t i = 0; i < themesJson->size(); ++i) {
        const auto& pair = (*themesJson)[i];
        const std::string at = where + " theme " + std::to_string(i);
        if (!pair.is_object() || !pair.contains("Key") || !pair.at("Key").is_string())
            return base::Fail(at + ": needs a \"Key\"");
        const auto isDefault = pair.value("IsDefault", nlohmann::json(false));
        if (!isDefault.is_boolean()) return base::Fail(at + ": \"IsDefault\" must be true or false");
        // A pair without "Theme" gets an empty object and still becomes a selectable theme with no
        // values.
        auto theme = ParseThemeStringKeysSetting(
            pair.value("Theme", nlohmann::json::object()),
            [&archive](const std::string& name) { return archive.LoadSprite(name); }, at);
        // Rewrapped since the two functions return different result types; the message already
        // carries the place.
        if (!theme) return base::Fail(theme.error().message);
        // Order matters: SetTheme takes the first pair with a matching key and otherwise the first
        // default. Duplicate keys and several defaults are accepted here.
        provider->Themes().push_back({pair.at("Key").get<std::string>(), isDefault.get<bool>(), *theme});
    }
    return provider;
}

}  // namespace events_core
