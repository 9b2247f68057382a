/*
 * Loads the module's saved records from disk and stores new bytes in their place, reporting
 * failures to analytics instead of throwing. A load reads the whole file, hands the bytes to the
 * serializer and falls back to the caller's default when there is nothing usable. A store makes
 * the folder, writes a temporary file, renames it over the target and tries once more if that
 * fails. All providers in the process share one replaceable file writer; the folder and the write
 * count belong to each provider.
 */
#include "modules/dailychallenge/DataControllers/DailyChallengeDataProvider.hpp"

#include <unistd.h>

#include <system_error>

#include "base/File.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"

namespace dailychallenge {

namespace fs = std::filesystem;

namespace {

// Every write and the close are checked: a full disk fails here, before the rename.
base::Status DefaultWrite(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return base::File::Write(path, bytes);
}

// The function-local static is built on first use and shared by all providers, so a replaced
// writer stays in force until it is set again.
DailyChallengeDataProvider::FileWriter& Writer() {
    static DailyChallengeDataProvider::FileWriter writer = DefaultWrite;
    return writer;
}

// No bytes means the file is missing or its read failure has already been reported, so the default
// comes back without another report. Bytes that don't decode are reported here as a parse error
// under the file's name.
template <class T>
std::optional<T> Parse(const std::optional<std::vector<std::uint8_t>>& bytes, std::optional<T> def,
                       std::string_view fileName) {
    if (!bytes) return def;
    std::optional<T> record;
    std::optional<base::Error> error;
    bool ok = false;
    try {
        // Success without a record counts as a failure too; otherwise the caller would get an
        // empty optional instead of its default.
        ok = DailyChallengeSerializer::TryDeserializeGenericStatic(*bytes, record, error) && record.has_value();
    } catch (...) { ok = false; }
    if (!ok) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::parse_error);
        return def;
    }
    return record;
}

}  // namespace

DailyChallengeDataProvider::DailyChallengeDataProvider()
    : cachePath_(core::ApplicationUtils::OpsSaveDirectory() / std::string(Constants::PackageId)) {}

DailyChallengeDataProvider::DailyChallengeDataProvider(fs::path folder) : cachePath_(std::move(folder)) {}

// An empty function puts DefaultWrite back, so a test can undo its replacement by passing nullptr.
void DailyChallengeDataProvider::SetFileWriterForTests(FileWriter writer) {
    Writer() = writer ? std::move(writer) : FileWriter(DefaultWrite);
}

std::optional<DailyChallengeModuleDataModel> DailyChallengeDataProvider::GetModuleData(
    std::optional<DailyChallengeModuleDataModel> def) {
    return Parse(ReadDataFromFile(Constants::ModuleDataFile), std::move(def), Constants::ModuleDataFile);
}

std::optional<DailyChallengeBackendDataModel> DailyChallengeDataProvider::GetBackendData(
    std::optional<DailyChallengeBackendDataModel> def) {
    auto data = Parse(ReadDataFromFile(Constants::ResourcesManagerDataFile), std::move(def),
                      Constants::ResourcesManagerDataFile);
    // The lookup maps are not part of the saved form, so they are rebuilt here, for a default
    // record as well as a loaded one. Without this, lookups by file id or date would find nothing
    // after a restart.
    if (data) data->Response.PrepareDictionary();
    return data;
}

std::optional<DailyChallengeCacheManagerDataModel> DailyChallengeDataProvider::GetCacheManagerData(
    std::optional<DailyChallengeCacheManagerDataModel> def) {
    return Parse(ReadDataFromFile(Constants::CacheManagerDataFile), std::move(def), Constants::CacheManagerDataFile);
}

std::string DailyChallengeDataProvider::Reason(std::string text) const {
    // The files are named as the reports' sources name them: from the module's folder on, never
    // with the user's home.
    const std::string folder = cachePath_.string() + "/";
    // The search resumes at the position of the erased text, since what followed has moved there.
    // With the folder "/s/pkg/", the text "cannot replace '/s/pkg/a.bin'" becomes "cannot replace
    // 'a.bin'".
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
}

std::optional<DailyChallengeDataProvider::Bytes> DailyChallengeDataProvider::ReadDataFromFile(
    std::string_view fileName) {
    const fs::path path = GetPath(fileName);
    // Only a file that is not there is none; anything else that can't be read (a folder or FIFO in
    // its place, a file or folder the system refuses) is reported with the system's reason.
    if (base::File::KindOf(path) == base::File::EntryKind::Missing) return std::nullopt;
    // Far above any record the module writes; a file this big is damage, not data.
    constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;
    auto read = base::File::Read(path, kMaxFileBytes);
    if (!read) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::read_exception, std::nullopt,
                                            Reason(read.error().message));
        return std::nullopt;
    }
    // Zero bytes can't be a stored record, because SetDataToFile refuses to write an empty one.
    if (read->empty()) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::read_exception, std::nullopt,
                                            std::string("the file is empty"));
        return std::nullopt;
    }
    return std::move(*read);
}

bool DailyChallengeDataProvider::CheckDirectory() { return MakeDirectory().empty(); }

std::string DailyChallengeDataProvider::MakeDirectory() {
    std::error_code error;
    if (fs::is_directory(cachePath_, error)) return {};
    fs::create_directories(cachePath_, error);
    // The path is checked again after creation, so a plain file standing in the folder's place
    // ends as a failure even when no error code is set.
    if (!error && fs::is_directory(cachePath_, error)) return {};
    return error ? error.message() : std::string("not a folder");
}

base::Status DailyChallengeDataProvider::WriteOnce(std::span<const std::uint8_t> bytes, const fs::path& target) {
    // The process id keeps two processes on one profile from sharing a temporary file.
    fs::path temporary = target;
    // The temporary file sits in the target's own folder, so the rename stays on one file system.
    // Process 412 writes "name.tmp412" for the target "name".
    temporary += ".tmp" + std::to_string(::getpid());
    base::Status written;
    // A writer that throws becomes an ordinary failed status, so the cleanup below and the
    // caller's second attempt still run.
    try {
        written = Writer()(temporary, bytes);
    } catch (...) { written = std::unexpected(base::Error::FromCurrentException()); }
    std::error_code error;
    if (written) {
        fs::rename(temporary, target, error);
        if (error) written = base::Fail("cannot replace '" + target.string() + "': " + error.message());
    }
    // After a failed write or rename the leftover is removed, and an error from the removal is
    // ignored to keep the first reason. Only a completed replacement is counted.
    if (!written) fs::remove(temporary, error);
    else ++writeCount_;
    return written;
}

bool DailyChallengeDataProvider::SetDataToFile(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    // This is reported under the package id because no single file has been touched yet.
    if (const std::string why = MakeDirectory(); !why.empty()) {
        Analytics::SendGameHandledException(Constants::PackageId, HandledExceptionReason::write_exception, std::nullopt,
                                            "Can't create module directory: " + why);
        return false;
    }
    // Refused without a report, leaving the previous file as it was.
    if (bytes.empty()) return false;
    const fs::path target = GetPath(fileName);
    const base::Status first = WriteOnce(bytes, target);
    if (first) return true;
    // One retry covers a passing failure. If it succeeds, the first error is still reported and
    // the result is true; if it fails, both errors are reported and the result is false.
    const base::Status second = WriteOnce(bytes, target);
    const auto report = [&](const base::Error& error) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::write_exception, std::nullopt,
                                            Reason(error.message));
    };
    report(first.error());
    if (!second) report(second.error());
    return second.has_value();
}

}  // namespace dailychallenge
