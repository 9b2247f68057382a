/*
 * Turns the tournaments settings JSON into a shared config object. Load reads the text and hands
 * it to Parse, which fills a default-built config through Read, the top-level fields first and the
 * nested settings after them. The first failure ends the work with a message and drops the
 * half-filled config, so a caller gets either a finished config or an error.
 */
#include "game/ModulesImplementation/Tournaments/TournamentsFeatureConfig.hpp"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "engine/core/JsonInteger.hpp"

namespace game {

namespace {

// Reads `key` of `object` into `value` when present; false (with `error` naming it) on a wrong type.
template <class T>
bool Read(const nlohmann::json& object, const char* key, T& value, std::string& error) {
    // A missing key and an explicit null both succeed and leave the value untouched, which is how
    // the defaults survive.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>) fits = it->is_string();
    // Read as a signed 64-bit number, a huge unsigned one would wrap into range.
    else fits = engine::JsonInteger<T>(*it, key).has_value();
    if (!fits) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    // Reached only after the type check: get throws when a string or boolean is expected and
    // something else is there, and it would quietly turn 1.5 into the integer 1.
    value = it->get<T>();
    return true;
}

}  // namespace

base::Result<std::shared_ptr<TournamentsFeatureConfig>> TournamentsFeatureConfig::Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // fails below just as an array would.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return base::Fail("not a JSON object");
    auto config = std::make_shared<TournamentsFeatureConfig>();
    std::string error;
    // The chain stops at the first bad field, so the error names that one.
    bool ok = Read(json, "BannerTemplate", config->BannerTemplate, error) &&
              Read(json, "BannersOrderPriority", config->BannersOrderPriority, error) &&
              Read(json, "WidgetTemplate", config->WidgetTemplate.Name, error) &&
              Read(json, "WidgetPriority", config->WidgetPriority, error) &&
              Read(json, "AvatarViewTemplate", config->AvatarViewTemplate, error);
    if (ok) {
        if (const auto it = json.find("Settings"); it != json.end() && !it->is_null()) {
            if (!it->is_object()) return base::Fail("\"Settings\" is not an object");
            TournamentsSettings& s = config->Settings;
            ok = Read(*it, "IsTournamentsEnabled", s.IsTournamentsEnabled, error) &&
                 Read(*it, "_defaultBundleDataName", s._defaultBundleDataName, error) &&
                 Read(*it, "_leaderboardsSwipeAndroid", s._leaderboardsSwipeAndroid, error) &&
                 Read(*it, "_popUpSortingOrder", s._popUpSortingOrder, error) &&
                 Read(*it, "_screenSortingOrder", s._screenSortingOrder, error) &&
                 Read(*it, "_isNewWidget", s._isNewWidget, error);
        }
    }
    if (!ok) return base::Fail(error);
    return config;
}

base::Result<std::shared_ptr<TournamentsFeatureConfig>> TournamentsFeatureConfig::Load(
    const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::move(text.error().message));
    return Parse(*text);
}

}  // namespace game
