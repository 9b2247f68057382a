/*
 * Moves a record's old single files into its numbered backup names. TryMigrate checks the request,
 * hands it to TryMoveAndDeleteFiles and turns every refusal or exception into a report and a false
 * result. The file work goes in phases: look for taken names, create the folder, move the files,
 * sync the folder, then remove the old files that got no backup name.
 */
#include "modules/localdatastorage/Migration/Migration.hpp"

#include <algorithm>

#include "modules/localdatastorage/IO/Backups.hpp"
#include "modules/localdatastorage/IO/PathData.hpp"

namespace localdatastorage {

std::string_view ToString(MigrationFailureReason reason) noexcept {
    switch (reason) {
        case MigrationFailureReason::Undefined: return "Undefined";
        case MigrationFailureReason::InvalidMigrationInfo: return "InvalidMigrationInfo";
        case MigrationFailureReason::DataAlreadyExistsOnDisk:
            return "DataAlreadyExists\xD0\x9E"
                   "nDisk";
    }
    return {};
}

bool MigrationInfo::IsValid() const {
    // The order of the tests matters: front() needs a non-empty folder, and the list may be looked
    // into just when it is present.
    return PathProcessor::IsValidFileName(TargetFileName) && !TargetDirectory.empty() &&
           TargetDirectory.front() == '/' && FullPathsFromEarlyToLate && !FullPathsFromEarlyToLate->empty();
}

Migration::Migration(int saveFilesCount, std::shared_ptr<AnalyticEvents> analytic,
                     std::shared_ptr<IFileSystem> fileSystem)
    : saveFilesCount_(saveFilesCount), analytic_(std::move(analytic)), fileSystem_(std::move(fileSystem)) {
    if (!fileSystem_) throw base::ArgumentNullException("fileSystem");
}

bool Migration::TryMigrate(const MigrationInfo& info) {
    if (!info.IsValid()) {
        analytic_->SendMigrationFailure(info, MigrationFailureReason::InvalidMigrationInfo, nullptr);
        return false;
    }
    // Errors of the file system end here, so the caller sees false and the report carries the
    // exception.
    try {
        return TryMoveAndDeleteFiles(info);
    } catch (...) {
        analytic_->SendMigrationFailure(info, MigrationFailureReason::Undefined, std::current_exception());
        return false;
    }
}

bool Migration::TryMoveAndDeleteFiles(const MigrationInfo& info) {
    const auto& oldPaths = *info.FullPathsFromEarlyToLate;
    // The inner max keeps a negative count from turning into a huge unsigned one. With 3 names and
    // 5 old files, count is 3; with 3 names and 2 old files, it is 2.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(saveFilesCount_, 0)), oldPaths.size());
    // All the target names are checked before the first change, so a clash at the third name still
    // leaves the first two old files where they were.
    for (std::size_t i = 0; i < count; ++i) {
        if (fileSystem_->FileExists(
                CombinePath(info.TargetDirectory, Backups::GetBackupName(info.TargetFileName, static_cast<int>(i))))) {
            analytic_->SendMigrationFailure(info, MigrationFailureReason::DataAlreadyExistsOnDisk, nullptr);
            return false;
        }
    }
    if (!fileSystem_->DirectoryExists(info.TargetDirectory)) fileSystem_->CreateDirectories(info.TargetDirectory);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string target =
            CombinePath(info.TargetDirectory, Backups::GetBackupName(info.TargetFileName, static_cast<int>(i)));
        // A missing old file is an error of the move, as it always was.
        if (!fileSystem_->FileExists(oldPaths[i]))
            throw base::IOException("Could not find file '" + oldPaths[i] + "'.");
        fileSystem_->Rename(oldPaths[i], target);
    }
    // The moved names are synced before any leftover old file is removed.
    fileSystem_->SyncDirectory(info.TargetDirectory);
    for (std::size_t i = count; i < oldPaths.size(); ++i) fileSystem_->Remove(oldPaths[i]);
    return true;
}

}  // namespace localdatastorage
