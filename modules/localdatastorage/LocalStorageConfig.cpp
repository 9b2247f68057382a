/*
 * Turns the app's JSON settings text into a LocalStorageConfig, or into an error that names the
 * asset.
 */
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/localdatastorage/LocalStorageConstants.hpp"

namespace localdatastorage {

base::Result<LocalStorageConfig> LocalStorageConfig::Parse(std::string_view json, std::string_view assetName) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails like a missing key.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    const auto it = root.is_object() ? root.find("BackupsToKeep") : root.end();
    if (it == root.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 9)
        return base::Fail(std::string(assetName) + ": BackupsToKeep is not a count from 0 to 9");
    return Create(static_cast<int>(it->get<std::int64_t>()));
}

}  // namespace localdatastorage
