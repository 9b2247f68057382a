#pragma once

#include <memory>

#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/localdatastorage/Migration/MigrationInfo.hpp"

namespace localdatastorage {

// Imports records once kept as plain single files: the old files become the record's backups,
// the earliest as backup 00.
class Migration {
public:
    Migration(int saveFilesCount, std::shared_ptr<AnalyticEvents> analytic, std::shared_ptr<IFileSystem> fileSystem);

    // True when the old files were moved into backup names. Refuses, touching nothing, when
    // one of those names is taken.
    [[nodiscard]] bool TryMigrate(const MigrationInfo& migrationInfo);

private:
    [[nodiscard]] bool TryMoveAndDeleteFiles(const MigrationInfo& migrationInfo);

    int saveFilesCount_;
    std::shared_ptr<AnalyticEvents> analytic_;
    std::shared_ptr<IFileSystem> fileSystem_;
};

}  // namespace localdatastorage
