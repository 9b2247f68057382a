#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "modules/dailychallenge/DataControllers/DailyChallengeDataProvider.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeLegacyModels.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"

namespace core {
class IDataProvider;
}

namespace dailychallenge {

struct DailyChallengeLocalContentSettings;

// Turns the records of the module's older form (JSON in the key-value store, and its pack
// folder) into the module's three files. Nothing in the app runs it; it is the operation a host
// with older players would call once at start-up.
class DailyChallengeMigrator {
public:
    struct Folders {
        // Where the module's files and packs live, and where the older form kept its packs.
        std::filesystem::path ModuleFiles;
        std::filesystem::path ModulePacks;
        std::filesystem::path LegacyPacks;
        std::filesystem::path OperationsContent;
    };

    DailyChallengeMigrator(std::shared_ptr<core::IDataProvider> store,
                           std::shared_ptr<const DailyChallengeSettings> settings);
    // Tests and tools point it at their own folders and local content.
    DailyChallengeMigrator(std::shared_ptr<core::IDataProvider> store,
                           std::shared_ptr<const DailyChallengeSettings> settings, Folders folders,
                           std::optional<DailyChallengeLocalContentSettings> localContent);
    ~DailyChallengeMigrator();

    // The whole conversion, once: true when there was nothing to do or the module record was
    // written; false leaves the older records for the next call.
    bool Migrate();

    static std::optional<DailyChallengeModuleDataModel> MigrateModuleData(
        const std::optional<legacy::CommonData>& legacy, const DailyChallengeSettings& settings);
    void MigrateTo270(legacy::CommonData& legacy);
    void MigrateTo280(legacy::CommonData& legacy, std::optional<legacy::CacheManagerData>& cache);
    DailyChallengeCacheManagerDataModel MigrateCacheManagerData(
        const legacy::CacheManagerData& cache, const std::optional<legacy::ResourceManagerData>& resources);
    std::optional<DailyChallengeBackendDataModel> MigrateResourceManagerData(
        const std::optional<legacy::ResourceManagerData>& resources) const;

    // A stored name of a pack, as a path in the module's pack folder: only a bare file name is
    // taken, so a stored "../" cannot move or delete anything outside it.
    std::optional<std::filesystem::path> PackPath(std::string_view storedName) const;

private:
    void StoreCommonData(const legacy::CommonData& legacy);
    template <class T>
    bool WriteFile(const T& record, std::string_view fileName);

    std::shared_ptr<core::IDataProvider> store_;
    std::shared_ptr<const DailyChallengeSettings> settings_;
    Folders folders_;
    std::unique_ptr<DailyChallengeLocalContentSettings> localContent_;
    DailyChallengeDataProvider files_;
};

}  // namespace dailychallenge
