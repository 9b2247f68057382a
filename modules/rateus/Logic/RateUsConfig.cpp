/*
 * Turns the JSON text of the shipped settings into a RateUsConfig. Load reads the file and hands
 * its text to Parse, which starts from the struct's defaults and overwrites the fields it finds.
 * The first bad field ends the parse with an error result, so a caller gets a whole configuration
 * or none.
 */
#include "modules/rateus/Logic/RateUsConfig.hpp"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"

namespace rateus {

namespace {

// A missing key succeeds and leaves `out` as it was, which is how a default survives. The contains
// test has to come first, because indexing a const JSON object with an absent key is undefined
// behaviour.
bool ReadInt(const nlohmann::json& json, const char* key, std::int32_t& out, std::string& error) {
    if (!json.contains(key)) return true;
    const auto& value = json[key];
    // Read as a signed 64-bit number, a huge unsigned one would wrap into range.
    if (!engine::JsonInteger<std::int32_t>(value, key)) {
        error = std::string("RateUsConfig: \"") + key + "\" is not a 32-bit whole number";
        return false;
    }
    out = value.get<std::int32_t>();
    return true;
}

}  // namespace

base::Result<RateUsConfig> RateUsConfig::Parse(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return base::Fail("RateUsConfig: not a JSON object");
    RateUsConfig config;
    std::string error;
    if (json.contains("IsEnabled")) {
        if (!json["IsEnabled"].is_boolean()) return base::Fail("RateUsConfig: \"IsEnabled\" is not true or false");
        config.IsEnabled = json["IsEnabled"].get<bool>();
    }
    if (json.contains("Impressions")) {
        if (!json["Impressions"].is_array()) return base::Fail("RateUsConfig: \"Impressions\" is not a list");
        for (const auto& value : json["Impressions"]) {
            // An unsigned value above the signed 64-bit range turns negative when read as signed,
            // so the first comparison rejects it: 18446744073709551615 reads as -1.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                return base::Fail("RateUsConfig: an impression is not a count");
            config.Impressions.push_back(value.get<std::int32_t>());
        }
    }
    // The enums are read through plain integers that start at their defaults, so a missing key
    // casts back to the same mode.
    std::int32_t mode = static_cast<std::int32_t>(config.Mode);
    std::int32_t noButton = static_cast<std::int32_t>(config.NoButtonMode);
    if (!ReadInt(json, "Interval", config.Interval, error) ||
        !ReadInt(json, "PrevLevelCounted", config.PrevLevelCounted, error) ||
        !ReadInt(json, "ActualLevelError", config.ActualLevelError, error) ||
        !ReadInt(json, "PrevLevelError", config.PrevLevelError, error) ||
        !ReadInt(json, "DaysAfterRate", config.DaysAfterRate, error) ||
        !ReadInt(json, "DaysAfterCrash", config.DaysAfterCrash, error) ||
        !ReadInt(json, "DaysAfterAnr", config.DaysAfterAnr, error) || !ReadInt(json, "Mode", mode, error) ||
        !ReadInt(json, "NoButtonMode", noButton, error) ||
        !ReadInt(json, "CustomSortingOrder", config.CustomSortingOrder, error))
        return base::Fail(error);
    config.Mode = static_cast<RateUsMode>(mode);
    config.NoButtonMode = static_cast<RateUsNoButtonMode>(noButton);
    return config;
}

base::Result<RateUsConfig> RateUsConfig::Load(const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    auto parsed = Parse(*text);
    // Parse does not know where its text came from, so the path is added here; a read error is
    // passed on unchanged.
    if (!parsed) return base::Fail(path.string() + ": " + parsed.error().message);
    return parsed;
}

}  // namespace rateus
