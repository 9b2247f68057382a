#pragma once

#include <string_view>

namespace awards {

// Names and keys the module writes; stored data and servers depend on them as they stand.
struct Constants {
    Constants() = delete;

    static constexpr std::string_view VersionStr = "2.2.0";
    static constexpr std::string_view PackageShortName = "awards";
    static constexpr std::string_view ModuleFolder = "com.quorvanta.awards";
    static constexpr std::string_view ModuleDataFile = "ModuleData";
    static constexpr std::string_view CatalogFile = "Catalog";
    static constexpr std::string_view UserAwardsTimestampKey = "Awards.UserAwardsTimestamp";
    static constexpr std::string_view SavedCatalogEtagKey = "Awards.CatalogEtag";
    static constexpr std::string_view LegacyDataKey = "AwardsManager.Data";
    static constexpr std::string_view EtagHeader = "x-zell-etag";
    static constexpr std::string_view MigrationGameHandledException = "Awards.MigrateTo200";
};

}  // namespace awards
