/*
 * Reads the service's two addresses from a settings file and returns them only when both pass the
 * same check. `Load` reads the text, `FromJson` parses it and `IsEndpoint` judges each address.
 * The first failure ends the work with a message that starts with the asset's name.
 */
#include "game/SceneContexts/QgasEndpoints.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"

namespace game {

namespace {
bool IsEndpoint(const std::string& text) {
    const std::string_view path = QgasEndpoints::Path;
    const bool scheme = text.starts_with("https://") || text.starts_with("http://");
    const auto host = text.find("://") + 3;
    return scheme && text.size() > host + path.size() && text.ends_with(path) &&
           text.find_first_of(" \t\r\n\\") == std::string::npos;
}
}  // namespace

base::Result<QgasEndpoints> QgasEndpoints::FromJson(std::string_view json) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so the next line catches both cases.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return base::Fail(std::string(AssetName) + ": not a JSON object");
    QgasEndpoints endpoints;
    for (auto [key, field] : {std::pair{"TestEndpoint", &endpoints.TestEndpoint},
                              std::pair{"ProductionEndpoint", &endpoints.ProductionEndpoint}}) {
        const auto it = parsed.find(key);
        if (it == parsed.end() || !it->is_string())
            return base::Fail(std::string(AssetName) + ": " + key + " is not a text");
        *field = it->get<std::string>();
        if (!IsEndpoint(*field))
            return base::Fail(std::string(AssetName) + ": " + key + " is not an address ending in " + Path);
    }
    return endpoints;
}

base::Result<QgasEndpoints> QgasEndpoints::Load(const std::filesystem::path& path) {
    auto text = engine::ContentFile::ReadText(path, engine::ContentFile::kSettingsBytes);
    if (!text) return base::Fail(std::string(AssetName) + ": " + text.error().message);
    return FromJson(*text);
}

}  // namespace game
