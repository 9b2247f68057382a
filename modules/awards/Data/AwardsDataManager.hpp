#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"

namespace awards {

// Owns the player's award records ("ModuleData"), the saved catalog ("Catalog") and the module's
// key-value entries. Main thread only; files are read and written whole and synchronously.
class AwardsDataManager {
public:
    AwardsDataManager(std::shared_ptr<core::IDataProvider> dataProvider,
                      std::shared_ptr<core::IJsonProvider> jsonProvider);

    void Initialize();

    AwardsDataModel& Data() { return *data_; }
    const AwardsDataModel& Data() const { return *data_; }
    // Read from "AwardsManager.Data" on first use; nothing when the key holds a JSON null.
    std::optional<AwardsManagerData>& LegacyData();

    void Save();
    void SaveLegacy();

    std::optional<AwardsCatalogResponseModel> GetSavedCatalogFile(
        std::optional<AwardsCatalogResponseModel> defaultValue = std::nullopt);
    void SetSavedCatalogFile(std::span<const std::uint8_t> bytes);

    std::int64_t GetUserAwardsRequestTimestamp();
    void SetUserAwardsRequestTimestamp(std::int64_t timestamp);

    // Award id to award, cups first then trophies; a later award with the same id wins.
    std::map<std::uint32_t, AbstractAwardModel*> GetLocalAwardsAsDictionary();

    void Clear();

    // Copies the legacy awards the awards server has mapped into the live record, each once.
    bool MigrateAwardsToNewModelsFor200();

    std::filesystem::path CachePath() const;
    std::filesystem::path GetPath(std::string_view name) const;

private:
    bool CheckDirectory();
    std::optional<AwardsDataModel> GetModuleSaveFile();
    void SetModuleSaveFile(const AwardsDataModel& record);
    // Replaces the file through a temporary beside it, so a failed write keeps the previous copy.
    void WriteWhole(std::string_view name, std::span<const std::uint8_t> bytes);
    // A failure's text with the module's folder left out of the paths it names.
    std::string Reason(std::string text) const;
    bool MigrateDataToNewModelsFor200();

    std::shared_ptr<core::IDataProvider> _dataProvider;
    std::shared_ptr<core::IJsonProvider> _jsonProvider;
    std::optional<AwardsDataModel> data_;
    std::optional<AwardsManagerData> _legacyData;
    bool legacyLoaded_ = false;
};

}  // namespace awards
