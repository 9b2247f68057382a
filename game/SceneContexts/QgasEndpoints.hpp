#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Result.hpp"

namespace game {

// The asset/config service's endpoints, a settings asset: {"TestEndpoint": "...",
// "ProductionEndpoint": "..."}. Both must be http(s) addresses ending in "/api/v2/".
struct QgasEndpoints {
    static constexpr const char* AssetName = "QgasEndpoints.json";
    static constexpr const char* Path = "/api/v2/";

    std::string TestEndpoint;
    std::string ProductionEndpoint;

    [[nodiscard]] static base::Result<QgasEndpoints> FromJson(std::string_view json);
    [[nodiscard]] static base::Result<QgasEndpoints> Load(const std::filesystem::path& path);
};

}  // namespace game
