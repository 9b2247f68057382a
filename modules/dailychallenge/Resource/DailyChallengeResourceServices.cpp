/*
 * Keeps the monthly content packs on disk, up to date with the server's answer, and reads single
 * resources out of them. A start routine first copies shipped packs, then requests the content
 * list; the answer is stored, sorted and merged into the cache tables, unused packs are removed,
 * and outdated ones are downloaded host by host. The classes share the data controller's records:
 * one table maps months to file ids, one maps file ids to packs, and a third holds months that
 * wait for a newer pack. A pack's CRC is checked when it is saved and again when a month's
 * resource is read, and a pack that fails on reading is deleted and announced so that it can be
 * fetched again.
 */
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/File.hpp"
#include "base/RegularFile.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Routine.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Threading/RoutineManager.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/network/QNetworkTypes.hpp"
#include "modules/qvcs/QVCSPaths.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace dailychallenge {

using core::DateTime;
using DT = DateTimeExtensions;
using TM = DailyChallengeTimeManager;
namespace fs = std::filesystem;

namespace {

// Reports name files relative to the data folder: an absolute path would carry the user's home.
std::string ReportPath(const fs::path& path) {
    const fs::path relative = path.lexically_relative(engine::Application::PersistentDataPath());
    // With the data folder /a/data, the path /a/other/5 becomes ../other/5, which would still tell
    // of folders outside, so just "5" is reported. The relative path is empty when none can be
    // formed.
    if (relative.empty() || *relative.begin() == "..") return path.filename().string();
    return relative.generic_string();
}

void ReportCrc(std::string_view source, const fs::path& path) {
    Analytics::SendGameHandledException(source, HandledExceptionReason::read_exception, ReportPath(path),
                                        std::string("crc is invalid"));
}

std::optional<std::vector<std::uint8_t>> ReadPack(const fs::path& path) {
    auto bytes = engine::ContentFile::Read(path, DailyChallengeCacheManager::MaxPackBytes);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) { return core::CrcCalculator::GetCrc(bytes); }

// A pack's place holding what can't be read (a folder, a FIFO, a file over the pack limit) would
// never be read nor replaced: it is taken out of the way and the pack reads as missing, so it is
// downloaded again and its download can be written.
bool IsReadablePack(const fs::path& path) {
    // A missing pack and one just taken away both give false, so callers treat them alike.
    const auto state =
        base::ClearDamagedCacheEntry(path, DailyChallengeCacheManager::MaxPackBytes, [](const fs::path& damaged) {
            engine::Debug::LogError("[DailyChallenge] " + ReportPath(damaged) +
                                    " is not a readable pack; it is taken away and downloaded again");
        });
    return state == base::CacheEntryState::Readable;
}

// A pack mapped read-only for one read: the CRC and the parser work on the page cache itself, so
// the disk is read once and nothing is copied.
class MappedPack {
public:
    // A file that can't be opened, is empty or exceeds the pack limit leaves data_ null, which
    // IsOpen reports. An empty file must be refused here, because mmap fails for a length of 0.
    explicit MappedPack(const fs::path& path) {
        const auto file = base::File::OpenForReading(path);
        if (!file) return;
        struct stat info {};
        const bool fits = ::fstat(file->Descriptor(), &info) == 0 && info.st_size > 0 &&
                          static_cast<std::uint64_t>(info.st_size) <= DailyChallengeCacheManager::MaxPackBytes;
        if (fits) {
            size_ = static_cast<std::size_t>(info.st_size);
            // The mapping stays valid without the descriptor, so the file object may end with this
            // constructor.
            void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file->Descriptor(), 0);
            // A failed mmap returns MAP_FAILED, which is not null: kept as it is, it would make
            // IsOpen true and have the destructor unmap an address that was never mapped.
            data_ = data == MAP_FAILED ? nullptr : data;
        }
    }
    ~MappedPack() {
        if (data_) ::munmap(data_, size_);
    }
    // Two copies would unmap the same pages twice.
    MappedPack(const MappedPack&) = delete;
    MappedPack& operator=(const MappedPack&) = delete;

    bool IsOpen() const noexcept { return data_ != nullptr; }
    // The span points into the mapping, so it must not outlive this object.
    std::span<const std::uint8_t> Bytes() const noexcept {
        return {static_cast<const std::uint8_t*>(data_), data_ ? size_ : 0};
    }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// Returns the first file with the id, or null. The pointer goes into the response's own list and
// is good until that list changes, so callers that store the file copy it.
const DailyChallengeBackendFileModel* FindFile(const DailyChallengeBackendResponseModel& response,
                                               std::uint32_t fileId) {
    if (!response.Files) return nullptr;
    for (const auto& file : *response.Files)
        if (file.FileId == fileId) return &file;
    return nullptr;
}

bool IsReachable() { return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable; }

uielements::ZellPopupData Popup(std::string_view title, std::string_view text, std::string_view screen,
                                std::string_view button) {
    return uielements::ZellPopupData(std::string(title), std::string(text), std::string(screen),
                                     uielements::ZellPopupButtonData{std::string(button), {}}, std::nullopt);
}

}  // namespace

DailyChallengeZellPopupData DailyChallengePopupDataProvider::NoInternet() {
    return {Popup(Constants::NoInternetPopupTitle, Constants::NoInternetPopupText, "dc_no_internet",
                  Constants::PopupButtonOk),
            PopupReason::no_internet};
}

DailyChallengeZellPopupData DailyChallengePopupDataProvider::WrongTime() {
    return {Popup(Constants::DatePopupTitle, Constants::DatePopupText, "dc_wrong_time", Constants::PopupButtonOk),
            PopupReason::incorrect_date};
}

DailyChallengeZellPopupData DailyChallengePopupDataProvider::SomethingWrong() {
    return {Popup(Constants::SmthWrongPopupTitle, Constants::SmthWrongPopupText, "dc_download_error",
                  Constants::SmthWrongPopupButton),
            PopupReason::no_content};
}

std::string PackageFallbackData::ToString() const {
    // The inner text is parsed so that it nests as an object and not as an escaped string. Without
    // inner data the value is null, which is not "discarded", so the line that falls back to the
    // raw text never runs with a null pointer.
    nlohmann::ordered_json json;
    json["InternalFallBackData"] = InternalFallBackData
                                       ? nlohmann::ordered_json::parse(InternalFallBackData->ToString(), nullptr, false)
                                       : nlohmann::ordered_json();
    if (json["InternalFallBackData"].is_discarded()) json["InternalFallBackData"] = InternalFallBackData->ToString();
    json["FileId"] = FileId;
    return json.dump();
}

// ---- cache manager -------------------------------------------------------------------------

DailyChallengeCacheManager::DailyChallengeCacheManager(DailyChallengeDataController& dataController)
    : data_(&dataController), folder_(core::ApplicationUtils::OpsResources() / std::string(Constants::PackageId)) {}

// Writes a pack only if its bytes match the expected CRC. The check comes before any disk access,
// so a damaged download leaves the pack already stored untouched.
bool DailyChallengeCacheManager::TrySaveFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                             std::uint32_t crc) {
    const fs::path path = GetPath(name);
    if (Crc(bytes) != crc) {
        ReportCrc("CacheManager", path);
        return false;
    }
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails and is reported
    // there.
    fs::create_directories(folder_, error);
    // Called for its effect, not its result: a folder in the pack's place would make the final
    // rename fail.
    IsReadablePack(path);
    // Renamed over the pack only once every byte and the close succeeded.
    const bool written = base::File::WriteAtomically(path, bytes).has_value();
    if (!written) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::WriteToFile, "System.IO.IOException", ErrorType::os);
        return false;
    }
    return true;
}

// The pack is written first and recorded after, so a failed write adds no record of a pack that
// isn't there.
bool DailyChallengeCacheManager::SaveFile(std::span<const std::uint8_t> bytes,
                                          const DailyChallengeBackendFileModel& file) {
    const bool saved = TrySaveFile(std::to_string(file.FileId), bytes, file.Crc);
    if (saved) {
        AddFileToCached(file);
        data_->SaveModuleData();
    }
    return saved;
}

// Although const, this can change the disk: IsReadablePack takes an unreadable entry out of the
// way.
bool DailyChallengeCacheManager::IsFileExists(const DailyChallengeBackendFileModel& file) const {
    return IsReadablePack(GetPath(file));
}

bool DailyChallengeCacheManager::IsFileDataExists(const DailyChallengeBackendFileModel& file) const {
    const auto& files = data_->CacheManagerData().CachedFiles;
    return files && files->contains(file.FileId);
}

// The record is checked first, so the disk is not touched for a pack that was never recorded.
bool DailyChallengeCacheManager::IsFileAndDataExists(const DailyChallengeBackendFileModel& file) const {
    return IsFileDataExists(file) && IsFileExists(file);
}

// Answers whether the stored pack can serve in place of the given file, and otherwise says why
// not. The bytes are compared with the recorded CRC, not with the given file's: an intact but
// older pack gives UpdatedAt, and only a damaged or unreadable one gives Crc. DownloadQvrPacks
// relies on this difference, as it deletes a pack for Crc but keeps an outdated one until its
// successor is saved.
bool DailyChallengeCacheManager::IsSameOrNewerFileExists(const DailyChallengeBackendFileModel& file,
                                                         FileCheckFailReason& reason) {
    reason = FileCheckFailReason::None;
    const auto& files = data_->CacheManagerData().CachedFiles;
    // Without a table this is an empty iterator, which must not be compared; the next line
    // therefore tests the table first.
    const auto recorded = files ? files->find(file.FileId) : decltype(files->end()){};
    if (!files || recorded == files->end() || !IsFileExists(file)) {
        reason = FileCheckFailReason::FileNotExist;
        return false;
    }
    const auto bytes = ReadPack(GetPath(file));
    if (bytes && Crc(*bytes) == recorded->second.Crc) {
        // An equal stamp counts as up to date: a pack recorded at 200 serves a file of 200, but
        // not one of 300.
        if (recorded->second.UpdatedAt >= file.UpdatedAt) return true;
        reason = FileCheckFailReason::UpdatedAt;
        return false;
    }
    ReportCrc("CacheManager.IsSameOrNewerFileExists", GetPath(file));
    reason = FileCheckFailReason::Crc;
    return false;
}

// Removes the pack from the disk but leaves its record, which DeleteFileData drops. When both go,
// this must be called first, since it refuses a file without a record. A pack that is already gone
// counts as deleted, because remove sets no error for a missing path.
bool DailyChallengeCacheManager::DeleteFile(const DailyChallengeBackendFileModel& file) {
    if (!IsFileDataExists(file)) return false;
    std::error_code error;
    fs::remove(GetPath(file), error);
    if (error) {
        DailyChallengeAnalytics::DailyChallengeError(ErrorCode::DeleteFile, ReportPath(GetPath(file)) + "::IOException",
                                                     ErrorType::os);
        return false;
    }
    return true;
}

bool DailyChallengeCacheManager::DeleteFileData(const DailyChallengeBackendFileModel& file) {
    auto& files = data_->CacheManagerData().CachedFiles;
    return files && files->erase(file.FileId) > 0;
}

// Moves the months that wait for this pack into the table of cached months. It is meant to run
// after the pack is saved, so that a month switches only when its new pack can be read. If January
// and February wait for file 7 and March for file 8, a call for 7 moves the first two and leaves
// March waiting.
void DailyChallengeCacheManager::ApplyUpdates(const DailyChallengeBackendFileModel& file) {
    auto& record = data_->CacheManagerData();
    if (!record.CachedContentToUpdate || record.CachedContentToUpdate->empty()) return;
    if (!record.CachedContent) record.CachedContent.emplace();
    for (auto it = record.CachedContentToUpdate->begin(); it != record.CachedContentToUpdate->end();) {
        if (it->second.FileId == file.FileId) {
            (*record.CachedContent)[it->first] = it->second;
            // erase returns the next element; stepping on from the erased one would be invalid.
            it = record.CachedContentToUpdate->erase(it);
        } else {
            ++it;
        }
    }
    data_->SaveCacheManagerData();
}

void DailyChallengeCacheManager::AddContentToCached(const DailyChallengeBackendContentModel& entry) {
    auto& table = data_->CacheManagerData().CachedContent;
    if (!table) table.emplace();
    (*table)[entry.Date] = entry;
    data_->SaveCacheManagerData();
}

// Leaves the month's entry in CachedContent alone, so the month keeps its old pack until
// ApplyUpdates replaces the entry.
void DailyChallengeCacheManager::AddContentToUpdate(const DailyChallengeBackendContentModel& entry) {
    auto& table = data_->CacheManagerData().CachedContentToUpdate;
    if (!table) table.emplace();
    (*table)[entry.Date] = entry;
    data_->SaveCacheManagerData();
}

// Must follow a successful write, as in SaveFile: IsSameOrNewerFileExists checks the bytes on disk
// against the CRC recorded here.
void DailyChallengeCacheManager::AddFileToCached(const DailyChallengeBackendFileModel& file) {
    auto& table = data_->CacheManagerData().CachedFiles;
    if (!table) table.emplace();
    (*table)[file.FileId] = file;
    data_->SaveCacheManagerData();
}

// ---- resources provider --------------------------------------------------------------------

namespace {

// The resource of `hash` in a verified pack; an empty text when the pack lacks it.
std::optional<std::vector<std::uint8_t>> TakeResource(std::span<const std::uint8_t> pack, std::uint32_t hash) {
    std::optional<std::vector<std::uint8_t>> bytes;
    qvr::QvrFailMessage fail;
    if (!qvr::OptimizedSingleResourceQvrPackageParser::TryGetBytes(pack, hash, bytes, fail)) return std::nullopt;
    return bytes;
}

}  // namespace

// Finds the month's pack, checks its CRC and takes one resource from it. The flag separates two
// kinds of empty result: false means there was no usable pack, true means the pack was sound but
// gave no such resource.
std::optional<std::vector<std::uint8_t>> DailyChallengeResourcesProvider::ReadVerified(const DateTime& date,
                                                                                       std::uint32_t hash,
                                                                                       bool& verified) {
    verified = false;
    const DailyChallengeBackendFileModel* found = data_->GetFileByDateWithRepeatableReplacement(date);
    if (!cache_->IsFileAndDataExists(found)) return std::nullopt;
    // Copied, so the steps below, which delete the pack and run event handlers, do not depend on
    // the pointer.
    const DailyChallengeBackendFileModel file = *found;
    const fs::path path = cache_->GetPath(file);
    const MappedPack pack(path);
    if (!pack.IsOpen()) return std::nullopt;
    if (Crc(pack.Bytes()) != file.Crc) {
        ReportCrc("ResourceManager", path);
        // The event follows only a successful delete, so its handlers find the place free for a
        // new copy. Removing the file while it is still mapped is allowed: its pages last until
        // the mapping ends.
        if (cache_->DeleteFile(file)) FileInvalidated.Raise(file);
        return std::nullopt;
    }
    verified = true;
    return TakeResource(pack.Bytes(), hash);
}

// Drops the flag, so a caller can't tell a missing pack from a missing resource; GetResourceString
// keeps the two apart.
std::optional<std::vector<std::uint8_t>> DailyChallengeResourcesProvider::GetResourceBytes(
    const DateTime& date, const std::string& assetName) {
    bool verified = false;
    return ReadVerified(date, qvr::HashValue::Hash(assetName), verified);
}

std::optional<std::string> DailyChallengeResourcesProvider::GetResourceString(const DateTime& date,
                                                                              const std::string& assetName) {
    bool verified = false;
    auto bytes = ReadVerified(date, qvr::HashValue::Hash(assetName), verified);
    if (!verified) return std::nullopt;
    // The pack was sound but has no such resource: that is an empty text, while no result at all
    // means no usable pack.
    if (!bytes) return std::string();
    return std::string(bytes->begin(), bytes->end());
}

// Takes the pack by its path and not by month, so no cache record is consulted and no event is
// raised. An exception from the parser is turned into an empty result.
std::optional<std::vector<std::uint8_t>> DailyChallengeResourcesProvider::GetResourceBytes(const fs::path& path,
                                                                                           std::uint32_t hash) {
    try {
        std::optional<std::vector<std::uint8_t>> bytes;
        qvr::QvrFailMessage fail;
        if (!qvr::OptimizedSingleResourceQvrPackageParser::TryGetBytes(path, hash, bytes, fail)) return std::nullopt;
        return bytes;
    } catch (...) { return std::nullopt; }
}

// ---- resource manager ----------------------------------------------------------------------

DailyChallengeResourceManager::DailyChallengeResourceManager(
    std::shared_ptr<const DailyChallengeSettings> settings, DailyChallengeBackendApi& backendApi,
    DailyChallengeDataController& dataController, DailyChallengeCacheManager& cache,
    std::optional<DailyChallengeLocalContentSettings> localContent)
    : settings_(std::move(settings)),
      api_(&backendApi),
      data_(&dataController),
      cache_(&cache),
      localContent_(std::move(localContent)) {}

// Starts the first load and repeats it when a session starts or the date changes. The manager must
// already be owned by a shared_ptr: weak_from_this would otherwise give an empty pointer and the
// routine would end without doing anything. That is also why this work can't be done in the
// constructor.
void DailyChallengeResourceManager::Initialize(base::Event<>& dateChanged, wrappers::IZellAppController* app) {
    if (app)
        sessionConnection_ = app->SessionStateChanged.Connect([this](wrappers::ZellSessionState state) {
            if (state == wrappers::ZellSessionState::started) StartInitialRoutine();
        });
    dateConnection_ = dateChanged.Connect([this] {
        ++dateChecks_;
        StartInitialRoutine();
    });
    StartInitialRoutine();
}

namespace {

// Takes the weak pointer by value, since a reference would dangle once the routine is suspended,
// and holds no strong one while waiting, so a pending start does not keep the manager alive.
// Shipped content is loaded before the request, so that the answer is compared with tables that
// already list the shipped packs.
engine::Routine InitialRoutine(std::weak_ptr<DailyChallengeResourceManager> weak) {
    co_await engine::NextFrame();
    auto self = weak.lock();
    if (!self || self->IsDownloadingContent()) co_return;
    self->LoadLocalContent();
    self->DownloadContent();
}

}  // namespace

void DailyChallengeResourceManager::StartInitialRoutine() {
    auto* host = core::RoutineManager::Instance();
    if (!host) return;
    host->StartCor(InitialRoutine(weak_from_this()));
}

// The flag has to be cleared first, or LoadLocalContent would return at once and the deleted pack
// could not be restored from the shipped copy.
void DailyChallengeResourceManager::OnFileInvalidated(const DailyChallengeBackendFileModel&) {
    isLocalContentLoading_ = false;
    StartInitialRoutine();
}

// Gives the first and last month to fetch, both as month starts and both included. From the 20th
// on, the next month is added ahead of time: 19 March ends at 1 March, 20 March at 1 April. The
// month is added to the first day, so a 31st never meets a shorter month.
std::pair<DateTime, DateTime> DailyChallengeResourceManager::GetDatesForContentPacks(const DateTime& firstMonth,
                                                                                     const DateTime& today) {
    const DateTime from = DT::FirstDayOfMonth(firstMonth);
    const DateTime to = today.Day() > 19 ? DT::AddMonths(DT::FirstDayOfMonth(today), 1) : DT::FirstDayOfMonth(today);
    return {from, to};
}

// Compares only month and year, so a clock a few days off within the same month passes, while 31
// March against 1 April is an error. A server time of 0 means none is known and counts as no
// error.
bool DailyChallengeResourceManager::CheckForServerTimeError(std::uint32_t serverTime, const DateTime& today) {
    if (serverTime == 0) return false;
    const DateTime server = DT::FromUnixTimestamp(serverTime);
    return server.Month() != today.Month() || server.Year() != today.Year();
}

DailyChallengeZellPopupData DailyChallengeResourceManager::DefineErrorPopupData() const {
    // Reachability is tested first because the server time is the stored one from the last answer
    // and says nothing about the connection now.
    if (!IsReachable()) return DailyChallengePopupDataProvider::NoInternet();
    if (CheckForServerTimeError(data_->BackendData().ServerTime, TM::Today()))
        return DailyChallengePopupDataProvider::WrongTime();
    return DailyChallengePopupDataProvider::SomethingWrong();
}

// Copies shipped packs into the cache for months that are missing or older there. It runs once:
// the flag stays set after the work is done, and only OnFileInvalidated clears it.
void DailyChallengeResourceManager::LoadLocalContent() {
    if (isLocalContentLoading_) return;
    isLocalContentLoading_ = true;
    if (settings_->UseCustomQvr || !localContent_ || !localContent_->Response) return;
    // Every shipped month and pack recorded here is written once, when the step ends.
    const DailyChallengeDataController::SaveBatch batch(*data_);
    // Works on a copy, because preparing the dictionary changes the response and the shipped
    // settings should stay as loaded.
    DailyChallengeBackendResponseModel shipped = *localContent_->Response;
    shipped.PrepareDictionary();

    // Selecting the months.
    const auto [fromDate, toDate] = GetDatesForContentPacks(data_->FirstMonthDateTime(), TM::Today());
    const std::uint32_t from = DT::ToUnixTimestamp(fromDate), to = DT::ToUnixTimestamp(toDate);
    const auto& cached = data_->CacheManagerData().CachedContent;
    std::vector<DailyChallengeBackendContentModel> selected;
    for (const auto& entry : shipped.Content ? *shipped.Content : std::vector<DailyChallengeBackendContentModel>{}) {
        if (!Validator::IsValidContent(&entry)) continue;
        // Repeatable content is not bound to the calendar window, so its months are taken whatever
        // their date.
        if (!shipped.IsRepeatable && (entry.Date < from || entry.Date > to)) continue;
        const auto it = cached ? cached->find(entry.Date) : decltype(cached->end()){};
        const bool noEntry = !cached || it == cached->end();
        DailyChallengeBackendFileModel probe;
        probe.FileId = entry.FileId;
        // A month is taken when it has no record, when its record is older than the shipped entry,
        // or when the shipped pack is not on disk. The probe needs only the id, since packs are
        // saved under their file id.
        if (noEntry || it->second.UpdatedAt < entry.UpdatedAt || !cache_->IsFileExists(probe))
            selected.push_back(entry);
    }
    if (selected.empty()) return;

    auto& stored = data_->BackendData().Response;
    // Only a list that is present but empty is replaced. The new response has empty lists and
    // takes over the shipped IsRepeatable value.
    if (stored.Content && stored.Content->empty()) {
        DailyChallengeBackendResponseModel fresh;
        fresh.Content.emplace();
        fresh.Files.emplace();
        fresh.Cdn.emplace();
        fresh.IsRepeatable = shipped.IsRepeatable;
        fresh.PrepareDictionary();
        stored = std::move(fresh);
        data_->SaveBackendData();
    }

    // The packs' folder below the streaming assets; a subfolder that could leave it is ignored.
    std::string folder = std::string(Constants::StreamingPacksFolder) + "/" + std::string(Constants::PackageId) + "/" +
                         (localContent_->Platform == DailyChallengeBackendPlatform::ios ? "ios" : "android");
    if (!localContent_->Subfolder.empty()) {
        // An unsafe subfolder ends the step: no shipped pack is copied, and the months are left to
        // the download.
        if (!qvcs::QVCSPaths::IsSafeRelativePath(localContent_->Subfolder)) return;
        folder += "/" + localContent_->Subfolder;
    }
    // One at a time: each read finishes before the next starts. A repeatable answer lists one
    // pack for many months: it is copied (or found unreadable) once, and every month of it follows.
    std::map<std::uint32_t, bool> copied;
    for (const auto& entry : selected) {
        const DailyChallengeBackendFileModel* file = FindFile(shipped, entry.FileId);
        if (!file) continue;
        // If January and February both use file 7, January copies it and stores the outcome, and
        // February only adds its month. After a failed read, February is skipped without a second
        // error report.
        if (const auto done = copied.find(file->FileId); done != copied.end()) {
            if (done->second) cache_->AddContentToCached(entry);
            continue;
        }
        const std::string path = folder + "/" + std::to_string(file->FileId);
        auto bytes = engine::ContentFile::ReadStreamingAsset(path, DailyChallengeCacheManager::MaxPackBytes);
        if (!bytes) {
            copied[file->FileId] = false;
            DailyChallengeAnalytics::DailyChallengeError(ErrorCode::RequestFailed, "path=" + path,
                                                         ErrorType::dc_content_local);
            continue;
        }
        const bool saved = cache_->SaveFile(*bytes, *file);
        copied[file->FileId] = saved;
        // The month is recorded after its pack, so it never points to a copy that failed to save.
        if (saved) cache_->AddContentToCached(entry);
    }
}

// Requests the content list for the current window. The flag blocks a second request until
// OnContentSequenceDownloaded or OnFallback clears it, so each way a request can end has to reach
// one of them.
void DailyChallengeResourceManager::DownloadContent() {
    if (downloadingContent_) return;
    downloadingContent_ = true;
    const auto [fromDate, toDate] = GetDatesForContentPacks(data_->FirstMonthDateTime(), TM::Today());
    std::weak_ptr<DailyChallengeResourceManager> weak = weak_from_this();
    // The callbacks hold a weak pointer, so an answer that arrives after the manager is gone is
    // dropped.
    auto onError = [weak](std::shared_ptr<core::IFallbackData> payload) {
        if (auto self = weak.lock()) self->OnFallback(payload, true);
    };
    api_->RequestContent(settings_->Url, data_->BackendData().ResponseEtag, engine::Application::Version(),
                         DT::ToUnixTimestamp(fromDate), DT::ToUnixTimestamp(toDate), onError, onError,
                         [weak](std::optional<DailyChallengeBackendResponseModel> response, std::uint32_t serverTime,
                                const std::string& hash) {
                             if (auto self = weak.lock())
                                 self->OnContentSequenceDownloaded(std::move(response), serverTime, hash);
                         });
}

// Stores the answer and brings the cache in line with it. The order matters: the tables are merged
// from the stored response, and unused packs can be told only after that merge. The inner block
// ends the save batch before listeners are called and downloads begin.
void DailyChallengeResourceManager::OnContentSequenceDownloaded(
    std::optional<DailyChallengeBackendResponseModel> response, std::uint32_t serverTime, const std::string& hash) {
    {
        // The answer's months are recorded together: each file is written once.
        const DailyChallengeDataController::SaveBatch batch(*data_);
        auto& backend = data_->BackendData();
        // An answer without a response keeps the stored one along with its tag. The tag is
        // replaced only together with the response, so the two belong to each other; the server
        // time is updated in both cases.
        if (response) {
            backend.Response = std::move(*response);
            backend.Response.PrepareDictionary();
            backend.ResponseEtag = hash;
        }
        backend.ServerTime = serverTime;
        data_->SaveBackendData();
        data_->SaveModuleData();
        SortContent();
        CacheContent();
        RemovedUnusedFiles();
    }
    // Cleared before the event, so a listener may already start a new request or a forced update.
    downloadingContent_ = false;
    OnContentUpdated.Raise();
    DownloadQvrPacks();
}

void DailyChallengeResourceManager::SortContent() {
    auto& response = data_->BackendData().Response;
    if (!response.Content) return;
    auto& content = *response.Content;
    std::stable_sort(content.begin(), content.end(), [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    // Months are keyed by their first day: today's month is found by its key, not today's date.
    const std::uint32_t key = DT::GetMonthUnixDate(TM::Today());
    if (!response.ContentDictionary.contains(key)) return;
    const auto current = std::find_if(content.begin(), content.end(), [key](const auto& e) { return e.Date == key; });
    // A swap, not a shift: if sorting gives A, B, C and C is today's month, the result is C, B, A.
    if (current != content.end() && current != content.begin()) std::iter_swap(content.begin(), current);
}

// Decides for each month of the answer whether its entry takes effect now or waits for its pack.
// An entry waits only when the month still has a usable old pack that would otherwise be given up
// before the new one has arrived.
void DailyChallengeResourceManager::CacheContent() {
    const auto& response = data_->BackendData().Response;
    if (!response.Content) return;
    auto& record = data_->CacheManagerData();
    for (const auto& n : *response.Content) {
        // Looked up again on each pass, because the first AddContentToCached may create the table.
        const auto* table = record.CachedContent ? &*record.CachedContent : nullptr;
        const auto found = table ? table->find(n.Date) : decltype(table->end()){};
        if (!table || found == table->end()) {
            cache_->AddContentToCached(n);
            continue;
        }
        const DailyChallengeBackendContentModel c = found->second;
        if (c.UpdatedAt >= n.UpdatedAt) continue;
        const auto& files = record.CachedFiles;
        const auto o = files ? files->find(c.FileId) : decltype(files->end()){};
        const bool oPresent = files && o != files->end();
        // There is no old pack left to keep, so the new entry is recorded at once, even though its
        // own pack may still have to be downloaded.
        if (!oPresent || !cache_->IsFileExists(o->second)) {
            cache_->AddContentToCached(n);
            continue;
        }
        // A month whose pack the answer does not list can't be downloaded, so its old entry stays.
        const DailyChallengeBackendFileModel* f = FindFile(response, n.FileId);
        if (!f) continue;
        // Both entries name the same pack, so replacing the entry does not take the old pack away
        // from the month.
        if (o->second.FileId == f->FileId) {
            cache_->AddContentToCached(n);
            continue;
        }
        // Here the month moves from one pack to another, say from 5 to 9. If 9 is recorded with
        // the answer's stamp and is on disk, the month switches now; otherwise it waits until
        // ApplyUpdates is called for 9.
        const auto r = files->find(n.FileId);
        if (r == files->end() || r->second.UpdatedAt != f->UpdatedAt) cache_->AddContentToUpdate(n);
        else if (cache_->IsFileExists(r->second)) cache_->AddContentToCached(n);
        else cache_->AddContentToUpdate(n);
    }
}

// Removes packs that neither the answer lists nor a cached month uses. When March moves from file
// 5 to 9, file 5 stays while March still points to it, and goes with a later answer, once 9 has
// arrived.
void DailyChallengeResourceManager::RemovedUnusedFiles() {
    auto& record = data_->CacheManagerData();
    if (!record.CachedFiles) return;
    const auto& response = data_->BackendData().Response;
    // Collected first, because erasing records inside the loop would break the iteration over the
    // same table.
    std::vector<DailyChallengeBackendFileModel> unused;
    for (const auto& [fileId, file] : *record.CachedFiles) {
        if (FindFile(response, fileId)) continue;
        bool used = false;
        if (record.CachedContent)
            for (const auto& [date, entry] : *record.CachedContent) used = used || entry.FileId == fileId;
        if (!used) unused.push_back(file);
    }
    for (const auto& file : unused) {
        // The file goes before its record, as DeleteFile does nothing for an unrecorded file.
        cache_->DeleteFile(file);
        cache_->DeleteFileData(file);
    }
    if (!unused.empty()) data_->SaveCacheManagerData();
}

// Starts a download for each pack that cached or waiting months need and the disk lacks in its
// current form. The packs are gathered before the first request starts, since finished downloads
// change the very tables walked here.
void DailyChallengeResourceManager::DownloadQvrPacks() {
    if (settings_->UseCustomQvr) return;
    const auto& response = data_->BackendData().Response;
    const auto& record = data_->CacheManagerData();
    // The map keeps a pack shared by several months from being fetched twice, and the list next to
    // it keeps the order of discovery: packs of cached months first, then those of waiting ones.
    std::map<std::uint32_t, DailyChallengeBackendFileModel> wanted;
    std::vector<std::uint32_t> order;
    auto collect = [&](const auto& table) {
        if (!table) return;
        for (const auto& [date, entry] : *table) {
            const DailyChallengeBackendFileModel* file = FindFile(response, entry.FileId);
            if (!file || wanted.contains(file->FileId)) continue;
            FileCheckFailReason reason = FileCheckFailReason::None;
            if (cache_->IsSameOrNewerFileExists(*file, reason)) continue;
            // A damaged pack is deleted right away. An outdated one stays usable until the new
            // file is renamed over it.
            if (reason == FileCheckFailReason::Crc) {
                DailyChallengeBackendFileModel recorded = *file;
                cache_->DeleteFile(recorded);
            }
            wanted.emplace(file->FileId, *file);
            order.push_back(file->FileId);
        }
    };
    collect(record.CachedContent);
    collect(record.CachedContentToUpdate);
    std::weak_ptr<DailyChallengeResourceManager> weak = weak_from_this();
    for (const std::uint32_t fileId : order)
        DownloadPack(
            wanted.at(fileId), 0, nullptr,
            [weak](const DailyChallengeBackendFileModel& file) {
                auto self = weak.lock();
                if (!self) return;
                // Applied before the event, so listeners already see the waiting months switched
                // to the new pack.
                self->cache_->ApplyUpdates(file);
                self->OnQvrDownloaded.Raise(file, true);
            },
            [weak](const DailyChallengeBackendFileModel& file, const Payload& payload) {
                auto self = weak.lock();
                if (!self) return;
                // The false leaves downloadingContent_ alone, as a content request may be running
                // while packs download.
                self->OnFallback(payload, false);
                self->OnQvrDownloaded.Raise(file, false);
            });
}

// Tries the CDN hosts in turn, calling itself with the next index after a failure, and ends in one
// call of onSuccess or onFail unless the manager is gone by then. With hosts A and B, a failure at
// A leads to index 1 with A's failure as payload; if B fails too, index 2 is past the end and
// onFail gets B's failure.
void DailyChallengeResourceManager::DownloadPack(
    const DailyChallengeBackendFileModel& file, std::size_t host, Payload lastFailure,
    std::function<void(const DailyChallengeBackendFileModel&)> onSuccess,
    std::function<void(const DailyChallengeBackendFileModel&, const Payload&)> onFail) {
    const auto& cdn = data_->BackendData().Response.Cdn;
    // Captures the id by value, because the lambda is copied into the failure callback and used
    // after this call has returned.
    auto packageFailure = [fileId = file.FileId](std::string url, std::string message, std::int32_t code) {
        auto inner = std::make_shared<core::ServerFallbackData>();
        inner->Url = std::move(url);
        inner->Message = std::move(message);
        inner->ServerCode = code;
        auto payload = std::make_shared<PackageFallbackData>();
        payload->InternalFallBackData = inner;
        payload->FileId = fileId;
        return payload;
    };
    // A path from the network that could climb out of the CDN folder is never asked for.
    if (!qvcs::QVCSPaths::IsSafeRelativePath(file.Url)) {
        onFail(file, packageFailure(file.Url, "UnsafePath", -1));
        return;
    }
    // Hosts other than https (or http to this machine) are skipped.
    while (cdn && host < cdn->size() && !qvcs::QVCSPaths::IsAllowedCdnBase((*cdn)[host])) {
        lastFailure = packageFailure((*cdn)[host], "UnsafeHost", -1);
        ++host;
    }
    if (!cdn || host >= cdn->size()) {
        // A failure is at hand if a host was tried or skipped; without one the list was missing or
        // empty from the start. The code -1 stands for no server code.
        onFail(file, lastFailure ? lastFailure : packageFailure("", "EmptyCdnList", -1));
        return;
    }
    // A copy, so that trailing slashes can be cut without changing the stored host list.
    std::string base = (*cdn)[host];
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string url = base + "/" + file.Url;
    DailyChallengeAnalytics::DailyChallengeDownloadPackStart(file.FileId);
    std::weak_ptr<DailyChallengeResourceManager> weak = weak_from_this();
    // The callbacks copy the file and the handlers, since the caller's objects may be gone when
    // the answer comes.
    api_->RequestResource(
        url, engine::Application::Version(),
        [weak, file, host, onSuccess, onFail](const network::QNetworkRequestSucceedResult& result) {
            // Sent as soon as the bytes have arrived, so true here does not yet say that the pack
            // passed its CRC check or was written.
            DailyChallengeAnalytics::DailyChallengeDownloadPackFinish(file.FileId, true, "");
            auto self = weak.lock();
            if (!self) return;
            std::vector<std::uint8_t> body;
            if (result.DownloadHandler) body = result.DownloadHandler->TakeData();
            if (self->cache_->SaveFile(body, file)) {
                onSuccess(file);
                return;
            }
            // A wrong CRC or a failed write also moves on to the next host, with a storage failure
            // as the payload to report if none is left.
            self->DownloadPack(file, host + 1, std::make_shared<core::StorageFallbackData>(), onSuccess, onFail);
        },
        [weak, file, host, url, onSuccess, onFail, packageFailure](const network::QNetworkRequestFailedResult& result) {
            const std::string reason = network::ToString(result.Reason);
            auto payload = packageFailure(
                url, reason, result.ResponseCode > 0 ? static_cast<std::int32_t>(result.ResponseCode) : -1);
            DailyChallengeAnalytics::DailyChallengeDownloadPackFinish(file.FileId, false, reason);
            if (auto self = weak.lock()) self->DownloadPack(file, host + 1, payload, onSuccess, onFail);
        });
}

// Downloads the month's pack again whatever the cache holds, without the up-to-date check of
// DownloadQvrPacks. It neither applies waiting months nor raises the download events; both
// outcomes just clear the flag.
void DailyChallengeResourceManager::ForceUpdateContentForMonth(const DateTime& date) {
    if (downloadingContent_ || settings_->UseCustomQvr || !IsReachable()) return;
    const auto& response = data_->BackendData().Response;
    if (!response.Content || !response.Cdn || response.Cdn->empty()) return;
    const DailyChallengeBackendFileModel* file = data_->GetFileByDate(date);
    if (!file) return;
    // Set after the early returns, which would otherwise leave it set for good, and before
    // DownloadPack, which can fail and clear it within the call.
    downloadingContent_ = true;
    std::weak_ptr<DailyChallengeResourceManager> weak = weak_from_this();
    auto clear = [weak] {
        if (auto self = weak.lock()) self->downloadingContent_ = false;
    };
    DownloadPack(
        *file, 0, nullptr, [clear](const DailyChallengeBackendFileModel&) { clear(); },
        [clear](const DailyChallengeBackendFileModel&, const Payload&) { clear(); });
}

// Records and announces a failed download. The popup follows from the present connection and the
// stored server time, not from the payload. The flag is cleared and both values are kept before
// the event, so a listener can read them or start again.
void DailyChallengeResourceManager::OnFallback(const Payload& payload, bool contentRequest) {
    if (contentRequest) downloadingContent_ = false;
    auto popup = DefineErrorPopupData();
    lastPopup_ = popup;
    lastPayload_ = payload;
    OnDownloadError.Raise(popup, payload);
}

}  // namespace dailychallenge
