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
bool DefaultWrite(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return base::File::Write(path, bytes).has_value();
}

DailyChallengeDataProvider::FileWriter& Writer() {
    static DailyChallengeDataProvider::FileWriter writer = DefaultWrite;
    return writer;
}

template <class T>
std::optional<T> Parse(const std::optional<std::vector<std::uint8_t>>& bytes, std::optional<T> def,
                       std::string_view fileName) {
    if (!bytes) return def;
    std::optional<T> record;
    std::optional<base::Error> error;
    bool ok = false;
    try {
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
    if (data) data->Response.PrepareDictionary();
    return data;
}

std::optional<DailyChallengeCacheManagerDataModel> DailyChallengeDataProvider::GetCacheManagerData(
    std::optional<DailyChallengeCacheManagerDataModel> def) {
    return Parse(ReadDataFromFile(Constants::CacheManagerDataFile), std::move(def), Constants::CacheManagerDataFile);
}

std::optional<DailyChallengeDataProvider::Bytes> DailyChallengeDataProvider::ReadDataFromFile(
    std::string_view fileName) {
    const fs::path path = GetPath(fileName);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        // A folder or other entry in the file's place cannot be read as the file.
        if (fs::exists(path, error))
            Analytics::SendGameHandledException(fileName, HandledExceptionReason::read_exception);
        return std::nullopt;
    }
    // Far above any record the module writes; a file this big is damage, not data.
    constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;
    auto read = base::File::Read(path, kMaxFileBytes);
    Bytes bytes = read ? std::move(*read) : Bytes();
    if (bytes.empty()) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::read_exception);
        return std::nullopt;
    }
    return bytes;
}

bool DailyChallengeDataProvider::CheckDirectory() {
    std::error_code error;
    if (fs::is_directory(cachePath_, error)) return true;
    fs::create_directories(cachePath_, error);
    return !error && fs::is_directory(cachePath_, error);
}

bool DailyChallengeDataProvider::WriteOnce(std::span<const std::uint8_t> bytes, const fs::path& target) {
    // The process id keeps two processes on one profile from sharing a temporary file.
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid());
    std::error_code error;
    bool ok = false;
    try {
        ok = Writer()(temporary, bytes);
    } catch (...) { ok = false; }
    if (ok) {
        fs::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok) fs::remove(temporary, error);
    else ++writeCount_;
    return ok;
}

bool DailyChallengeDataProvider::SetDataToFile(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    if (!CheckDirectory()) {
        Analytics::SendGameHandledException(Constants::PackageId, HandledExceptionReason::write_exception, std::nullopt,
                                            std::string("Can't create module directory"));
        return false;
    }
    if (bytes.empty()) return false;
    const fs::path target = GetPath(fileName);
    if (WriteOnce(bytes, target)) return true;
    const bool second = WriteOnce(bytes, target);
    Analytics::SendGameHandledException(fileName, HandledExceptionReason::write_exception);
    if (!second) Analytics::SendGameHandledException(fileName, HandledExceptionReason::write_exception);
    return second;
}

}  // namespace dailychallenge
