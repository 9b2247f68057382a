/*
 * Wires the storage together and checks the record paths that wrappers are made for. The
 * constructor fills each empty member of the environment with the app's own service, then builds
 * disk, analytics, IO and migration in that order, since each later one takes earlier ones. Path
 * checks report a bad name through the analytics before raising the error.
 */
#include "modules/localdatastorage/LocalStorage.hpp"

#include "engine/core/Application.hpp"
#include "modules/core/Threading/MainThreadTaskScheduler.hpp"

namespace localdatastorage {

int LocalStorage::ExtractAndValidateSaveFilesCount(const LocalStorageConfig& config) {
    const int keep = config.BackupsToKeep();
    // The range is checked before the latest copy is added to the count: 10 gives 11, while 11 and
    // -1 give 2 + 1 = 3.
    if (keep < 0 || keep > LocalStorageConstants::MaxBackupsToKeep)
        return LocalStorageConstants::DefaultBackupsToKeep + 1;
    return keep + 1;
}

LocalStorage::LocalStorage(const LocalStorageConfig& config, std::shared_ptr<wrappers::IZellUtils> zellUtils,
                           LocalStorageEnvironment environment) {
    mainThreadTaskScheduler_ =
        environment.mainThreadScheduler ? environment.mainThreadScheduler : core::MainThreadTaskScheduler::Instance();
    auto fileSystem = environment.fileSystem ? environment.fileSystem : std::make_shared<RealFileSystem>();
    auto workers = environment.workers ? environment.workers : base::TaskScheduler::Default();
    const std::string persistent = environment.persistentDataPath ? *environment.persistentDataPath
                                                                  : engine::Application::PersistentDataPath().string();

    // The disk goes to both the analytics and the IO, so it has to exist before either.
    auto disk = std::make_shared<Disk>(std::move(zellUtils), mainThreadTaskScheduler_);
    analytic_ = std::make_shared<AnalyticEvents>(mainThreadTaskScheduler_, disk, persistent,
                                                 std::move(environment.configSource));
    // The IO and the migration get the same count, so a migration fills no more backup names than
    // the IO is set to keep.
    const int saveFilesCount = ExtractAndValidateSaveFilesCount(config);
    io_ = std::make_shared<IO>(saveFilesCount, IO::Services{fileSystem, analytic_, disk, workers});
    migration_ = std::make_unique<Migration>(saveFilesCount, analytic_, fileSystem);
}

void LocalStorage::FinishPendingWrites() const { io_->Queue().WaitAllSync(); }

std::string LocalStorage::GetFullPath(const std::string& directory, const std::string& fileName,
                                      std::string_view wrapperName) {
    std::string message;
    if (directory.empty() || fileName.empty())
        message = "directory or file name is null or empty. Dir: " + directory + ", file: " + fileName;
    else if (!PathProcessor::IsValidFileName(fileName))
        message = "file name is not a single path component. Dir: " + directory + ", file: " + fileName;
    // An empty message stands for a valid pair of folder and name.
    if (!message.empty()) {
        // One exception object serves both the report and the throw, and the report is sent first
        // because the rethrow leaves the function.
        auto error = std::make_exception_ptr(base::ArgumentException(message));
        analytic_->SendIncorrectPathOnDataWrapperCreation(directory, fileName, wrapperName, error);
        std::rethrow_exception(error);
    }
    return CombinePath(directory, fileName);
}

}  // namespace localdatastorage
