#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Exceptions.hpp"
#include "base/Task.hpp"
#include "base/TypeKey.hpp"
#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"
#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/localdatastorage/FileSystem/IFileSystem.hpp"
#include "modules/localdatastorage/IO/IO.hpp"
#include "modules/localdatastorage/LocalStorageConstants.hpp"
#include "modules/localdatastorage/Migration/Migration.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace localdatastorage {

// What a storage runs on; every member left empty takes the app's own.
struct LocalStorageEnvironment {
    // Where reports are sent and asynchronous write failures are handed back: the main thread.
    std::shared_ptr<base::TaskScheduler> mainThreadScheduler;
    // Where queued file work runs: the shared worker pool.
    std::shared_ptr<base::TaskScheduler> workers;
    std::shared_ptr<IFileSystem> fileSystem;
    // The folder reported paths are relative to: the persistent data folder.
    std::optional<std::string> persistentDataPath;
    AnalyticEvents::ConfigSource configSource;
};

// The entry point of the local data storage: one per app, made on the main thread once the
// device utilities are ready. Records are reached through the wrappers it makes.
class LocalStorage : public virtual base::Object {
public:
    LocalStorage(const LocalStorageConfig& config, std::shared_ptr<wrappers::IZellUtils> zellUtils,
                 LocalStorageEnvironment environment = {});

    // Backups to keep + 1 when that is within 0..10, else 3.
    static int ExtractAndValidateSaveFilesCount(const LocalStorageConfig& config);

    // A wrapper of type W (default-constructible, derived from a LazyDataWrapper or an
    // AsyncDataWrapper) for the record `directory`/`fileName`. An empty folder or name, or a name
    // that is not one plain path component, is reported and raised as an ArgumentException.
    template <class W>
    std::shared_ptr<W> CreateDataWrapper(const std::string& directory, const std::string& fileName);

    const std::shared_ptr<IO>& GetIO() const noexcept { return io_; }
    // Blocks until every record write queued so far is on disk: the app's stop calls it, so that
    // no save is lost at quit or lands after the profile is gone.
    void FinishPendingWrites() const;
    Migration& GetMigration() noexcept { return *migration_; }
    const std::shared_ptr<AnalyticEvents>& Analytics() const noexcept { return analytic_; }

private:
    std::string GetFullPath(const std::string& directory, const std::string& fileName, std::string_view wrapperName);

    std::shared_ptr<base::TaskScheduler> mainThreadTaskScheduler_;
    std::shared_ptr<AnalyticEvents> analytic_;
    std::shared_ptr<IO> io_;
    std::unique_ptr<Migration> migration_;
};

template <class W>
std::shared_ptr<W> LocalStorage::CreateDataWrapper(const std::string& directory, const std::string& fileName) {
    static_assert(std::is_base_of_v<DataWrapperBase, W> && std::is_default_constructible_v<W>,
                  "a data wrapper type with a default constructor");
    std::string fullPath = GetFullPath(directory, fileName, base::TypeKey::Of<W>().ShortName());
    auto wrapper = std::make_shared<W>();
    wrapper->Initialize(mainThreadTaskScheduler_, io_, analytic_, std::move(fullPath));
    return wrapper;
}

}  // namespace localdatastorage
