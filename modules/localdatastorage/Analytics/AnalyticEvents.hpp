#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Task.hpp"
#include "modules/localdatastorage/IO/Disk.hpp"
#include "modules/localdatastorage/IO/Results.hpp"
#include "modules/localdatastorage/Migration/MigrationInfo.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace localdatastorage {

struct Analytic {
    static constexpr std::string_view EventName = "game_handled_exception";
    static constexpr std::string_view ModuleVersion = "1.2.0";
    struct ParamNames {
        static constexpr std::string_view Module = "module";
        static constexpr std::string_view Version = "version";
        static constexpr std::string_view Source = "source";
        static constexpr std::string_view Reason = "reason";
        static constexpr std::string_view Message = "message";
    };
    struct ParamValues {
        static constexpr std::string_view ModuleName = "local_data_storage";
        static constexpr std::string_view ReadFailure = "read_failure";
        static constexpr std::string_view RestoreBackupFailure = "restore_backup_failure";
        static constexpr std::string_view RestoreBackupSuccess = "restore_backup_success";
        static constexpr std::string_view AllBackupsRestoreFailure = "all_backups_restore_failure";
        static constexpr std::string_view DeserializationFailure = "deserialization_failure";
        static constexpr std::string_view DeleteFailure = "delete_failure";
        static constexpr std::string_view WriteFailure = "write_failure";
        static constexpr std::string_view IncorrectBackupNaming = "incorrect_backup_naming_failure";
        static constexpr std::string_view MigrationFailure = "migration_failure";
        static constexpr std::string_view IncorrectPathOnDataWrapperCreation =
            "incorrect_path_on_data_wrapper_creation";
        static constexpr std::string_view UnexpectedTaskException = "unexpected_task_exception";
    };
};

// Reports the storage's handled failures and fallbacks as "game_handled_exception" events.
// Events are built on the reporting thread and sent on the main-thread scheduler, in the order
// they were built. Thread-safe.
class AnalyticEvents : public std::enable_shared_from_this<AnalyticEvents> {
public:
    // Where the remote configuration is found: none while there is none (yet).
    using ConfigSource = std::function<std::shared_ptr<wrappers::IConfigController>()>;

    // `persistentDataPath` is the folder paths are reported relative to; `configSource` by
    // default asks the project context.
    AnalyticEvents(std::shared_ptr<base::TaskScheduler> scheduler, std::shared_ptr<Disk> disk,
                   std::string persistentDataPath, ConfigSource configSource = {});

    void SendReadFailure(const ReadResult& readResult);
    void SendBackupSuccessfullyRestored(const ReadResult& mainReadResult, const std::string& fullPath);
    void SendBackupRestoreFailure(const ReadResult& readResult, const std::string& fullPath);
    void SendAllBackupsRestoreFailure(const std::string& fullPath);
    void SendDeserializationFailure(const std::string& fullPath);
    void SendDeleteFailure(const std::exception_ptr& exception, const std::string& fullPath);
    // `fileSizeBytes` is none when there was no data at all.
    void SendWriteFailure(const WriteResult& writeResult, const std::string& fullPath,
                          std::optional<std::size_t> fileSizeBytes);
    base::Task<void> SendWriteFailureAsync(const WriteResult& writeResult, const std::string& fullPath,
                                           std::optional<std::size_t> fileSizeBytes);
    void SendIncorrectBackupNamingError(const std::vector<std::string>& backups);
    void SendMigrationFailure(const MigrationInfo& info, MigrationFailureReason reason,
                              const std::exception_ptr& exception);
    void SendIncorrectPathOnDataWrapperCreation(const std::string& directory, const std::string& fileName,
                                                std::string_view wrapper, const std::exception_ptr& exception);
    void SendUnexpectedTaskException(const std::exception_ptr& exception);

    std::string ExtractRelativePath(const std::string& fullPath) const;
    // The persistent folder becomes "_persistentDataPath"; the text is cut to 128 characters
    // (counted in UTF-16 units, never inside a character) unless the remote switch says not to.
    std::string ValidateMessage(std::string message);
    bool IsLengthLimitEnabled();
    int GetIncorrectNamingLimit();

    // The process-wide counters start again (tests only).
    static void ResetProcessStateForTests();

private:
    wrappers::QuorvantaAnalytics& Begin(std::string_view reason, const std::optional<std::string>& source);
    void Send(wrappers::QuorvantaAnalytics& event);
    void UpdateValuesFromConfigIfLoaded();

    std::shared_ptr<base::TaskScheduler> scheduler_;
    std::string persistentDataPath_;
    std::shared_ptr<Disk> disk_;
    ConfigSource configSource_;
    std::mutex mutex_;
    bool isConfigLoaded_ = false;
    bool isLogLengthLimitEnabled_ = true;
};

// Reports an error that ends `task` as unexpected_task_exception.
template <class T>
void CatchAndLogFaulted(const base::Task<T>& task, const std::shared_ptr<AnalyticEvents>& analytic);

// A scheduler that runs work at once on the posting thread: continuations run where the awaited
// work finished.
const std::shared_ptr<base::TaskScheduler>& InlineScheduler();

template <class T>
void CatchAndLogFaulted(const base::Task<T>& task, const std::shared_ptr<AnalyticEvents>& analytic) {
    // Weak: a task still queued on a scheduler the reporter owns would otherwise keep both alive.
    task.ContinueWith(
        [weak = std::weak_ptr<AnalyticEvents>(analytic)](base::Task<T> done) {
            if (!done.IsFaulted()) return;
            if (const auto reporter = weak.lock()) reporter->SendUnexpectedTaskException(done.Exception());
        },
        InlineScheduler());
}

}  // namespace localdatastorage
