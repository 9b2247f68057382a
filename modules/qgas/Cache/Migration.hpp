#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/qgas/Data/QGASData.hpp"

namespace qgas {

// The older client's JSON meta record.
struct CachedResourceMeta {
    std::optional<std::string> ETag;
    std::int32_t ExpirationSeconds = 0;
    std::optional<std::string> LastAccessTimeUtc;

    CachedResourceMetaV2 ToMetaV2() const;
};
void from_json(const nlohmann::json& json, CachedResourceMeta& meta);
void to_json(nlohmann::json& json, const CachedResourceMeta& meta);

// The older client's JSON CDN list.
struct CoordContentResponseModel {
    std::optional<std::vector<std::string>> cdn;

    CoordContentResponseModelV2 ToV2() const;
};
void from_json(const nlohmann::json& json, CoordContentResponseModel& model);
void to_json(nlohmann::json& json, const CoordContentResponseModel& model);

// Converts the older client's JSON cache to binary containers, once per installation.
class Migration {
public:
    Migration() = delete;

    // Main thread, at the cache's construction. Every failure is reported as migration_exeption
    // and the cache comes up regardless; the flag file is written at the end.
    static void MigrateToBinary(const std::filesystem::path& cacheFolder, const core::IJsonProvider* jsonProvider);
};

}  // namespace qgas
