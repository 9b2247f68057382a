/*
 * Converts the JSON of a package's settings assets into the objects the localization, sound and UI
 * modules take. Text and Flag read single fields without throwing on a wrong type, and
 * LocalizationFiles builds on them, re-encoding each language's texts into a text asset of its
 * own.
 */
#include "modules/events_core/Core/_SubControllers/Packages/EventSettingsAssets.hpp"

#include <vector>

namespace events_core::EventSettingsAssets {

std::string Text(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) return {};
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) return false;
    const auto it = data.find(key);
    return it != data.end() && it->is_boolean() && it->get<bool>();
}

std::shared_ptr<localization::LocalizationTextFiles> LocalizationFiles(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    const auto files = asset.data.find("Files");
    if (files == asset.data.end() || !files->is_array()) return nullptr;
    auto result = std::make_shared<localization::LocalizationTextFiles>();
    result->UseHindu_ = Flag(asset.data, "UseHindu");
    result->UseHijriCalendar_ = Flag(asset.data, "UseHijriCalendar");
    // Every entry must pass, since a return inside the loop discards the languages already
    // collected.
    for (const auto& file : *files) {
        const std::string code = Text(file, "LanguageCode");
        // An entry that is no object gets its own end() here, so the test below refuses it without
        // a lookup.
        const auto texts = file.is_object() ? file.find("Texts") : file.end();
        if (code.empty() || texts == file.end() || !texts->is_object()) return nullptr;
        nlohmann::json list = nlohmann::json::array();
        // Texts {"ok": "Yes"} becomes {"LocalizationList": [{"Key": "ok", "Value": "Yes"}]}. An
        // empty Texts object is accepted and gives an empty list.
        for (const auto& [key, value] : texts->items()) {
            if (!value.is_string()) return nullptr;
            list.push_back({{"Key", key}, {"Value", value}});
        }
        const std::string text = nlohmann::json{{"LocalizationList", list}}.dump();
        // The text asset is named after its source and language: asset "loc" with code "en" gives
        // "loc/en".
        auto textAsset = std::make_shared<localization::TextAsset>(
            localization::TextAsset{asset.name + "/" + code, std::vector<std::uint8_t>(text.begin(), text.end())});
        auto entry = std::make_shared<localization::LocalizationTextFile>(
            code, localization::TextAssetReference(textAsset), Flag(file, "IsArabic"), Flag(file, "IsDefault"));
        entry->languages_ = {localization::LocalizationLanguage(code, std::nullopt, std::nullopt)};
        result->FilesList.push_back(std::move(entry));
    }
    // An empty Files array passes the loop untouched and is refused here, so a non-null result has
    // at least one language.
    if (result->FilesList.empty()) return nullptr;
    return result;
}

std::shared_ptr<soundengine::SoundEngineSettingsAsset> SoundSettings(const qvr::SettingsAsset& asset) {
    // Parse is given text, so the JSON already held is written out again; a parse error is dropped
    // and becomes null.
    auto parsed = soundengine::SoundEngineSettingsAsset::Parse(asset.data.dump(), asset.name);
    if (!parsed) return nullptr;
    return *parsed;
}

std::shared_ptr<ui::UiSceneSettings> UiSceneSettings(const qvr::SettingsAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    return std::make_shared<ui::UiSceneSettings>();
}

}  // namespace events_core::EventSettingsAssets
