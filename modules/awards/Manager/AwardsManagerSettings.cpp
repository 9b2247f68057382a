/*
 * Builds one AwardsManagerSettings from the JSON assets of a settings folder. Load reads the main
 * asset, passes its text to Parse, then adds the servers from their own asset. Parse starts from
 * the struct's defaults and overwrites what the text names. The first failure ends the work with
 * its error, so the caller gets a whole value or none.
 */
#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"

namespace awards {

base::Result<AwardsManagerSettings> AwardsManagerSettings::Parse(std::string_view json, std::string_view assetName) {
    const std::string where(assetName);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    const auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return base::Fail(where + ": not a JSON object");
    AwardsManagerSettings settings;
    if (const auto options = value.find("Options"); options != value.end()) {
        // Two bits are allowed, so 3 (1 | 2) passes while 4, -1 and 1.0 are refused.
        if (!options->is_number_integer() || options->get<std::int64_t>() < 0 || options->get<std::int64_t>() > 3)
            return base::Fail(where + ": \"Options\" is not a set of tab bits");
        settings.Options = static_cast<ActiveOptions>(options->get<std::int32_t>());
    }
    const std::pair<const char*, bool*> flags[] = {{"EnabledSwipes", &settings.EnabledSwipes},
                                                   {"ShowProgressOnZero", &settings.ShowProgressOnZero},
                                                   {"ShowNewAwardsBadges", &settings.ShowNewAwardsBadges}};
    for (const auto& [name, flag] : flags) {
        const auto found = value.find(name);
        // Absent keeps the default, but a key present with null is an error.
        if (found == value.end()) continue;
        if (!found->is_boolean()) return base::Fail(where + ": \"" + name + "\" is not true or false");
        *flag = found->get<bool>();
    }
    // The crown parser gets an object holding at most the "Crowns" key; without crowns it gets
    // "{}".
    nlohmann::json crowns = nlohmann::json::object();
    if (const auto found = value.find("Crowns"); found != value.end()) crowns["Crowns"] = *found;
    auto parsed = awards::CrownAwardSettings::Parse(crowns.dump(), assetName);
    if (!parsed) return std::unexpected(parsed.error());
    settings.CrownAwardSettings = std::move(*parsed);
    return settings;
}

base::Result<AwardsManagerSettings> AwardsManagerSettings::Load(const std::filesystem::path& settingsFolder) {
    auto text = engine::ContentFile::ReadText(settingsFolder / AssetName, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    auto settings = Parse(*text, AssetName);
    if (!settings) return settings;
    // Parse leaves Servers at its default; here a failed read fails the whole load.
    auto servers = AwardsServerSettings::Load(settingsFolder / AwardsServerSettings::AssetName);
    if (!servers) return std::unexpected(servers.error());
    settings->Servers = std::move(*servers);
    return settings;
}

}  // namespace awards
