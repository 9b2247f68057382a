/*
 * Turns storage failures and recoveries into analytics events. Each report starts in Begin with
 * the shared parameters, may add a message cleaned by ValidateMessage, and leaves through Send,
 * which posts it to the scheduler. File paths are given relative to the persistent data path where
 * possible. Two kinds of report are limited by process-wide counters, while the message limit and
 * the naming limit come from a configuration that is asked again until it has loaded. Write
 * failures first wait for the free disk space, so they finish in a continuation.
 */
#include "modules/localdatastorage/Analytics/AnalyticEvents.hpp"

#include <cstdio>
#include <filesystem>

#include "base/Utf.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace localdatastorage {
namespace {

constexpr std::size_t kDefaultLengthLimit = 128;
constexpr int kDefaultIncorrectNamingLimit = 1;
constexpr std::string_view kLimitLogsParamName = "lds_limit_logs";
constexpr std::string_view kIncorrectNamingLimitParamName = "lds_incorrect_naming_limit";

// Process-wide, as the reports they limit are.
std::atomic<bool> OutOfDiskSpaceEventSent_{false};
// Counts attempts, including those that the limit drops.
std::atomic<int> IncorrectNamingSentCount_{0};
std::atomic<int> IncorrectNamingLimit_{kDefaultIncorrectNamingLimit};

// Runs the work inside Post on the calling thread, so it is done when Post returns and an
// exception from it reaches the caller.
class Inline final : public base::TaskScheduler {
public:
    void Post(std::function<void()> work) override {
        if (work) work();
    }
};

// Null means that there is no project context or no registered controller yet; the caller treats
// both as a configuration that hasn't loaded.
std::shared_ptr<wrappers::IConfigController> ProjectConfig() {
    if (!core::ProjectContext::IsProjectContext()) return nullptr;
    std::shared_ptr<wrappers::IConfigController> config;
    if (!core::ProjectContext::TryGetInstance(config)) return nullptr;
    return config;
}

// No stack traces here: the text keeps the message and the separator the reports have always
// carried.
std::string ExceptionText(const std::exception_ptr& error) {
    // A null error adds nothing, not even the separator.
    if (!error) return {};
    return ErrorMessage(error) + " | ";
}

// Uses 1024 bytes to the kilobyte and two decimals: 1536 becomes "1.50 KB".
std::string Kilobytes(double bytes) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f KB", bytes / 1024.0);
    return buffer;
}

std::string JoinRelative(const AnalyticEvents& events, const std::vector<std::string>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += " | ";
        joined += events.ExtractRelativePath(paths[i]);
    }
    return joined;
}

}  // namespace

const std::shared_ptr<base::TaskScheduler>& InlineScheduler() {
    static const std::shared_ptr<base::TaskScheduler> instance = std::make_shared<Inline>();
    return instance;
}

// An empty configSource falls back to ProjectConfig. The scheduler is required, and the member is
// tested because the parameter has already been moved from. The disk may be null here, as only
// write failures use it.
AnalyticEvents::AnalyticEvents(std::shared_ptr<base::TaskScheduler> scheduler, std::shared_ptr<Disk> disk,
                               std::string persistentDataPath, ConfigSource configSource)
    : scheduler_(std::move(scheduler)),
      persistentDataPath_(std::move(persistentDataPath)),
      disk_(std::move(disk)),
      configSource_(configSource ? std::move(configSource) : ConfigSource(&ProjectConfig)) {
    if (!scheduler_) throw base::ArgumentNullException("scheduler");
}

// Resets the shared values only. An instance that has already read its configuration doesn't read
// it again, so it sees the default naming limit from then on.
void AnalyticEvents::ResetProcessStateForTests() {
    OutOfDiskSpaceEventSent_ = false;
    IncorrectNamingSentCount_ = 0;
    IncorrectNamingLimit_ = kDefaultIncorrectNamingLimit;
}

// The source parameter is left out for nullopt, but an empty string is still added. The returned
// event goes out only when the caller hands it to Send.
wrappers::QuorvantaAnalytics& AnalyticEvents::Begin(std::string_view reason, const std::optional<std::string>& source) {
    auto& event = wrappers::QuorvantaAnalytics::Create(Analytic::EventName);
    event.AddParam(Analytic::ParamNames::Module, Analytic::ParamValues::ModuleName)
        .AddParam(Analytic::ParamNames::Version, Analytic::ModuleVersion);
    if (source) event.AddParam(Analytic::ParamNames::Source, std::string_view(*source));
    event.AddParam(Analytic::ParamNames::Reason, reason);
    return event;
}

void AnalyticEvents::Send(wrappers::QuorvantaAnalytics& event) {
    // The posted work holds a bare pointer to the event and nothing of this object. The event must
    // therefore stay alive until the work has run, while this object may go earlier; callers don't
    // touch the event after Send.
    wrappers::QuorvantaAnalytics* built = &event;
    scheduler_->Post([built] { built->Send(false, "SendAsync"); });
}

void AnalyticEvents::SendReadFailure(const ReadResult& readResult) {
    // A cancelled read was asked for, so it isn't reported as a failure.
    if (readResult.FailureReason() == ReadFailureReason::OperationCanceled) return;
    std::string message = "failure: " + std::string(ToString(readResult.FailureReason())) +
                          " | backups: " + std::to_string(readResult.GetBackupsValue().Count()) + " | " +
                          ExceptionText(readResult.Exception());
    auto& event =
        Begin(Analytic::ParamValues::ReadFailure, ExtractRelativePath(readResult.GetBackupsValue().FullPath()));
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(std::move(message)));
    Send(event);
}

// The message tells why the main file couldn't be read, which is what led to the backup; the
// source is the path passed in.
void AnalyticEvents::SendBackupSuccessfullyRestored(const ReadResult& mainReadResult, const std::string& fullPath) {
    std::string message = "main failure: " + std::string(ToString(mainReadResult.FailureReason())) + "  | " +
                          ExceptionText(mainReadResult.Exception());
    auto& event = Begin(Analytic::ParamValues::RestoreBackupSuccess, ExtractRelativePath(fullPath));
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(std::move(message)));
    Send(event);
}

void AnalyticEvents::SendBackupRestoreFailure(const ReadResult& readResult, const std::string& fullPath) {
    std::string message = "failure: " + std::string(ToString(readResult.FailureReason())) + "  | " +
                          ExceptionText(readResult.Exception());
    auto& event = Begin(Analytic::ParamValues::RestoreBackupFailure, ExtractRelativePath(fullPath));
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(std::move(message)));
    Send(event);
}

void AnalyticEvents::SendAllBackupsRestoreFailure(const std::string& fullPath) {
    Send(Begin(Analytic::ParamValues::AllBackupsRestoreFailure, ExtractRelativePath(fullPath)));
}

void AnalyticEvents::SendDeserializationFailure(const std::string& fullPath) {
    Send(Begin(Analytic::ParamValues::DeserializationFailure, ExtractRelativePath(fullPath)));
}

void AnalyticEvents::SendDeleteFailure(const std::exception_ptr& exception, const std::string& fullPath) {
    auto& event = Begin(Analytic::ParamValues::DeleteFailure, ExtractRelativePath(fullPath));
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(ErrorMessage(exception)));
    Send(event);
}

void AnalyticEvents::SendWriteFailure(const WriteResult& writeResult, const std::string& fullPath,
                                      std::optional<std::size_t> fileSizeBytes) {
    // Nobody waits for the task, so CatchAndLogFaulted takes it over. shared_from_this requires
    // this object to be owned by a shared_ptr.
    CatchAndLogFaulted(SendWriteFailureAsync(writeResult, fullPath, fileSizeBytes), shared_from_this());
}

base::Task<void> AnalyticEvents::SendWriteFailureAsync(const WriteResult& writeResult, const std::string& fullPath,
                                                       std::optional<std::size_t> fileSizeBytes) {
    const WriteFailureReason reason = writeResult.FailureReason();
    if (reason == WriteFailureReason::OperationCanceled) return base::Task<>::CompletedTask();
    // Reported once per process: exchange returns the old value, so the first caller gets false
    // and goes on, and later ones get true and stop. The reason is tested first so that other
    // failures don't set the flag.
    if (reason == WriteFailureReason::OutOfDiskSpace && OutOfDiskSpaceEventSent_.exchange(true))
        return base::Task<>::CompletedTask();
    const std::string fileSize =
        fileSizeBytes ? Kilobytes(static_cast<double>(*fileSizeBytes)) : std::string("undefined");
    // All text is built before the disk is asked, because writeResult and fullPath are references
    // that may be gone when the continuation runs. Only the free space is missing between head and
    // tail, as in "available: " + "12.00 KB" + " | file size: 1.50 KB | ".
    std::string head = "failure: " + std::string(ToString(reason)) + " | available: ";
    std::string tail = " | file size: " + fileSize + " | " + ExceptionText(writeResult.Exception());
    std::string source = ExtractRelativePath(fullPath);
    // Thrown by the call itself, before there is a task to carry it.
    if (!disk_) throw base::InvalidOperationException("no disk to ask for free space");
    return disk_->GetAvailableBytesAsync().ContinueWith(
        [weak = weak_from_this(), head = std::move(head), tail = std::move(tail),
         source = std::move(source)](base::Task<std::int64_t> available) {
            // The weak reference keeps a pending query from prolonging the life of this object; if
            // it is gone by then, the report is dropped.
            const auto self = weak.lock();
            if (!self) return;
            const std::string message = head + Kilobytes(static_cast<double>(available.Result())) + tail;
            auto& event = self->Begin(Analytic::ParamValues::WriteFailure, source);
            event.AddParamWithValidation(Analytic::ParamNames::Message, self->ValidateMessage(message));
            self->Send(event);
        },
        InlineScheduler());
}

void AnalyticEvents::SendIncorrectBackupNamingError(const std::vector<std::string>& backups) {
    // With a limit of 1 the first call sees 0 and sends, the second sees 1 and stops. Dropped
    // calls count as well: if the limit then rises to 3, the third call sees 2 and sends.
    const int sent = IncorrectNamingSentCount_.fetch_add(1);
    if (sent >= GetIncorrectNamingLimit()) return;
    Send(Begin(Analytic::ParamValues::IncorrectBackupNaming, JoinRelative(*this, backups)));
}

void AnalyticEvents::SendMigrationFailure(const MigrationInfo& info, MigrationFailureReason reason,
                                          const std::exception_ptr& exception) {
    // The text "null" tells a missing list from an empty one, which gives an empty source.
    const std::string source =
        info.FullPathsFromEarlyToLate ? JoinRelative(*this, *info.FullPathsFromEarlyToLate) : std::string("null");
    std::string message = "failure: " + std::string(ToString(reason)) + " | target file name: " + info.TargetFileName +
                          " | target directory: " + ExtractRelativePath(info.TargetDirectory) + " | " +
                          (exception ? ErrorMessage(exception) : std::string());
    auto& event = Begin(Analytic::ParamValues::MigrationFailure, source);
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(std::move(message)));
    Send(event);
}

void AnalyticEvents::SendIncorrectPathOnDataWrapperCreation(const std::string& directory, const std::string& fileName,
                                                            std::string_view wrapper,
                                                            const std::exception_ptr& exception) {
    // The directory goes in unshortened; ValidateMessage replaces the persistent data path inside
    // it.
    std::string message = "directory: " + directory + " | file name: " + fileName +
                          " | wrapper name: " + std::string(wrapper) + " | " + ErrorMessage(exception);
    auto& event = Begin(Analytic::ParamValues::IncorrectPathOnDataWrapperCreation, std::nullopt);
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(std::move(message)));
    Send(event);
}

void AnalyticEvents::SendUnexpectedTaskException(const std::exception_ptr& exception) {
    auto& event = Begin(Analytic::ParamValues::UnexpectedTaskException, std::nullopt);
    event.AddParamWithValidation(Analytic::ParamNames::Message, ValidateMessage(ExceptionText(exception)));
    Send(event);
}

// Works on the text of the paths alone, so the file needn't exist. With "/data/app" as the root,
// "/data/app/saves/a.json" becomes "saves/a.json" and "/data/other/x" becomes "../other/x". When
// no relative form exists, or the conversion throws, the full path is returned.
std::string AnalyticEvents::ExtractRelativePath(const std::string& fullPath) const {
    if (fullPath.empty()) return {};
    try {
        const auto relative = std::filesystem::path(fullPath).lexically_relative(persistentDataPath_);
        if (relative.empty()) return fullPath;
        return relative.string();
    } catch (...) { return fullPath; }
}

std::string AnalyticEvents::ValidateMessage(std::string message) {
    // An empty path would match at every position, and the loop below would never end.
    if (!persistentDataPath_.empty()) {
        constexpr std::string_view kPlaceholder = "_persistentDataPath";
        // The search resumes behind the inserted placeholder, so a root that happens to be part of
        // the placeholder text isn't replaced over and over.
        for (std::size_t at = message.find(persistentDataPath_); at != std::string::npos;
             at = message.find(persistentDataPath_, at + kPlaceholder.size()))
            message.replace(at, persistentDataPath_.size(), kPlaceholder);
    }
    // Cutting comes after the replacement: a path cut in half at the limit would no longer match
    // and would stay in the message. The length is counted in UTF-16 units, not bytes.
    if (IsLengthLimitEnabled() && base::Utf16Length(message) >= kDefaultLengthLimit)
        message = base::TruncateUtf16(message, kDefaultLengthLimit);
    return message;
}

// Does its work once per instance. After a successful load the values are kept, and later
// configuration changes aren't seen.
void AnalyticEvents::UpdateValuesFromConfigIfLoaded() {
    {
        std::lock_guard lock(mutex_);
        if (isConfigLoaded_) return;
    }
    std::shared_ptr<wrappers::IConfigController> config;
    try {
        // The configuration is asked without holding the lock, since it is outside code that may
        // take long or call back into this object.
        config = configSource_ ? configSource_() : nullptr;
        if (!config || !config->IsConfigLoaded()) return;
        // Any value other than 1 turns the length limit off. Both values are read into locals
        // first, so an exception from either read leaves the stored state untouched.
        const bool limit = config->GetConfigValue<int>(kLimitLogsParamName, 1) == 1;
        const int namingLimit =
            config->GetConfigValue<int>(kIncorrectNamingLimitParamName, kDefaultIncorrectNamingLimit);
        std::lock_guard lock(mutex_);
        // Another thread may have finished loading since the first check; its values stay.
        if (isConfigLoaded_) return;
        isLogLengthLimitEnabled_ = limit;
        IncorrectNamingLimit_ = namingLimit;
        isConfigLoaded_ = true;
    } catch (...) {
        // A configuration that can't be asked yet counts as not loaded: ask again next time.
    }
}

bool AnalyticEvents::IsLengthLimitEnabled() {
    // Must run before the lock below, because it takes the same mutex itself.
    UpdateValuesFromConfigIfLoaded();
    std::lock_guard lock(mutex_);
    // Messages are limited until the configuration says otherwise.
    return isConfigLoaded_ ? isLogLengthLimitEnabled_ : true;
}

int AnalyticEvents::GetIncorrectNamingLimit() {
    UpdateValuesFromConfigIfLoaded();
    std::lock_guard lock(mutex_);
    // The shared limit counts only once this instance has loaded its own configuration; until then
    // the default applies, even if another instance has already set a different limit.
    return isConfigLoaded_ ? IncorrectNamingLimit_.load() : kDefaultIncorrectNamingLimit;
}

}  // namespace localdatastorage
