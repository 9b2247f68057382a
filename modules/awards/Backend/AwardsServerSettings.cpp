/*
 * Builds the two request addresses from server addresses that are shipped or read from a JSON
 * asset. Load reads the file, Parse checks it and fills gaps with the shipped addresses, and
 * FromServers adds the paths and resolves the result.
 */
#include "modules/awards/Backend/AwardsServerSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/ContentFile.hpp"
#include "modules/backend/ServerLinks/ServerAddress.hpp"

namespace awards {

namespace {

std::string WithoutTrailingSlash(std::string_view address) {
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    return std::string(address);
}

}  // namespace

AwardsServerSettings AwardsServerSettings::FromServers(std::string_view awardsServer, std::string_view profileServer) {
    // The profile address comes first because UpServerUrl is the first member, the reverse of the
    // parameter order.
    return {backend::ServerAddress::Resolve(WithoutTrailingSlash(profileServer) + "/api/v2/awards"),
            backend::ServerAddress::Resolve(WithoutTrailingSlash(awardsServer) + "/api/v1/")};
}

AwardsServerSettings AwardsServerSettings::Default() {
    return FromServers(kShippedAwardsServer, kShippedProfileServer);
}

base::Result<AwardsServerSettings> AwardsServerSettings::Parse(std::string_view json, std::string_view assetName) {
    const std::string where(assetName);
    // Exceptions are turned off, so malformed text gives a discarded value and is reported as a
    // Result.
    const auto value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return base::Fail(where + ": not a JSON object");
    // Both arrays share one index, and their order must match the arguments of FromServers below.
    std::string servers[2] = {kShippedAwardsServer, kShippedProfileServer};
    const char* names[2] = {"AwardsServer", "ProfileServer"};
    for (int i = 0; i < 2; ++i) {
        const auto found = value.find(names[i]);
        if (found == value.end() || found->is_null()) continue;
        // Absent or null means the shipped address, but an empty string or another type is an
        // error.
        if (!found->is_string() || found->get<std::string>().empty())
            return base::Fail(where + ": \"" + names[i] + "\" is not an address");
        servers[i] = found->get<std::string>();
    }
    return FromServers(servers[0], servers[1]);
}

base::Result<AwardsServerSettings> AwardsServerSettings::Load(const std::filesystem::path& file) {
    auto text = engine::ContentFile::ReadText(file, engine::ContentFile::kSettingsBytes);
    if (!text) return std::unexpected(text.error());
    return Parse(*text, file.filename().string());
}

}  // namespace awards
