#pragma once

#include <cstddef>
#include <string_view>

#include "base/Result.hpp"

namespace localdatastorage {

struct LocalStorageConstants {
    static constexpr std::string_view ModuleVersion = "1.2.0";
    static constexpr std::string_view ModuleTag = "[LocalDataStorage]";
    static constexpr int MaxBackupsToKeep = 10;
    static constexpr int DefaultBackupsToKeep = 2;
    // The largest copy of a record that is written or read: far above any record the game keeps,
    // and a bound on what a damaged or foreign file can make a read take in.
    static constexpr std::size_t MaxRecordBytes = std::size_t{16} << 20;
};

// How many older copies a record keeps beside its latest one.
class LocalStorageConfig {
public:
    LocalStorageConfig() = default;
    static LocalStorageConfig Create(int backupsToKeep) {
        LocalStorageConfig config;
        config.backupsToKeep_ = backupsToKeep;
        return config;
    }
    int BackupsToKeep() const noexcept { return backupsToKeep_; }

    // The app's settings asset, {"BackupsToKeep": n} with n from 0 to 9; anything else fails,
    // naming the asset.
    [[nodiscard]] static base::Result<LocalStorageConfig> Parse(std::string_view json, std::string_view assetName);

private:
    int backupsToKeep_ = LocalStorageConstants::DefaultBackupsToKeep;
};

}  // namespace localdatastorage
