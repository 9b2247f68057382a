#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace awards {

// Where the two servers live. The asset names each server's address; the module appends its
// paths, and `--server` rewrites shipped addresses through the backend's server addresses.
struct AwardsServerSettings {
    static constexpr std::string_view AssetName = "AwardsServerSettings.json";
    static constexpr const char* kShippedAwardsServer = "https://awards.quorvanta.example";
    static constexpr const char* kShippedProfileServer = "https://profile.quorvanta.example";

    std::string UpServerUrl;      // "<profile server>/api/v2/awards"
    std::string AwardsServerUrl;  // "<awards server>/api/v1/"

    // From the server addresses themselves, without paths; a trailing slash is dropped.
    static AwardsServerSettings FromServers(std::string_view awardsServer, std::string_view profileServer);
    static AwardsServerSettings Default();
    // {"AwardsServer": "...", "ProfileServer": "..."}; an absent address is the shipped one.
    [[nodiscard]] static base::Result<AwardsServerSettings> Parse(std::string_view json, std::string_view assetName);
    [[nodiscard]] static base::Result<AwardsServerSettings> Load(const std::filesystem::path& file);
};

}  // namespace awards
