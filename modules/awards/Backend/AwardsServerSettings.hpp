#pragma once

#include <string>

namespace awards {

// Where the two servers live: shipped addresses with the paths the module appends, rewritten by
// `--server` through the backend's server addresses.
struct AwardsServerSettings {
    static constexpr const char* kShippedAwardsServer = "https://awards.quorvanta.example";
    static constexpr const char* kShippedProfileServer = "https://profile.quorvanta.example";

    std::string UpServerUrl;      // "<profile server>/api/v2/awards"
    std::string AwardsServerUrl;  // "<awards server>/api/v1/"

    static AwardsServerSettings Default();
};

}  // namespace awards
