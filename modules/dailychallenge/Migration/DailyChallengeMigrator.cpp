/*
 * Converts a player's older JSON records and pack files into the module record, the pack index and
 * the backend state, each written to its own file. Migrate drives it: it reads the stored records,
 * lets two earlier steps move the pack folder and fill gaps in the cache record, then converts and
 * writes. Completion flags inside the common record decide which steps still run, so that record
 * is stored again when a flag changes. Packs must be in the module's folder before they are
 * checksummed, and checksummed under their old names before they are renamed to numbers.
 */
#include "modules/dailychallenge/Migration/DailyChallengeMigrator.hpp"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/Application.hpp"
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

namespace fs = std::filesystem;
using DT = DateTimeExtensions;

namespace {

// The values must follow the field order of Folders: module files, module packs, legacy packs,
// operations content. All four are paths, so a swapped pair would still compile and would point
// the folder removal in MigrateTo270 at the wrong place.
DailyChallengeMigrator::Folders DefaultFolders() {
    const std::string id(Constants::PackageId);
    return {core::ApplicationUtils::OpsSaveDirectory() / id, core::ApplicationUtils::OpsResources() / id,
            engine::Application::PersistentDataPath() / std::string(Constants::StreamingPacksFolder) / id,
            core::ApplicationUtils::OpsResources()};
}

std::optional<DailyChallengeLocalContentSettings> ShippedLocalContent() {
    auto asset = DailyChallengeLocalContentSettings::Load(engine::Application::ContentPath() / "settings" /
                                                          std::string(DailyChallengeLocalContentSettings::AssetName));
    if (!asset) return std::nullopt;
    return std::move(*asset);
}

// The unix value of a serialized date ("ticks with kind bits" in decimal); 0 when it does not read.
std::uint32_t UnixOfRaw(const std::string& raw) {
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), binary);
    // The whole text has to be one number: "123x" stops at the x and gives 0, as empty or
    // overflowing text does.
    if (raw.empty() || error != std::errc{} || end != raw.data() + raw.size()) return 0;
    try {
        const core::DateTime date = core::DateTime::FromBinary(binary);
        // A date before the epoch has no unsigned unix value, so it also gives 0, which
        // MigrateModuleData takes as missing.
        if (date.Ticks() < core::DateTime::UnixEpochTicks) return 0;
        return DT::ToUnixTimestamp(date);
    } catch (const std::exception&) { return 0; }
}

std::uint32_t UnixOfText(const std::string& text) {
    const auto date = legacy::ParseDateText(text);
    return date && date->Ticks() >= core::DateTime::UnixEpochTicks ? DT::ToUnixTimestamp(*date) : 0;
}

std::uint32_t MonthKeyOf(const std::string& monthText) {
    return DT::GetMonthUnixDate(legacy::FromDateStringBackend(monthText));
}

void RemoveAll(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace

DailyChallengeMigrator::DailyChallengeMigrator(std::shared_ptr<core::IDataProvider> store,
                                               std::shared_ptr<const DailyChallengeSettings> settings)
    : DailyChallengeMigrator(std::move(store), std::move(settings), DefaultFolders(), ShippedLocalContent()) {}

// Null settings are replaced by default ones because Migrate dereferences them without a check.
// files_ is built from folders_, so folders_ must stay declared before it in the class.
DailyChallengeMigrator::DailyChallengeMigrator(std::shared_ptr<core::IDataProvider> store,
                                               std::shared_ptr<const DailyChallengeSettings> settings, Folders folders,
                                               std::optional<DailyChallengeLocalContentSettings> localContent)
    : store_(std::move(store)),
      settings_(settings ? std::move(settings) : std::make_shared<DailyChallengeSettings>()),
      folders_(std::move(folders)),
      localContent_(localContent ? std::make_unique<DailyChallengeLocalContentSettings>(std::move(*localContent))
                                 : nullptr),
      files_(folders_.ModuleFiles) {}

// Defined here, where the local content type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
DailyChallengeMigrator::~DailyChallengeMigrator() = default;

std::optional<fs::path> DailyChallengeMigrator::PackPath(std::string_view storedName) const {
    const fs::path name(storedName);
    // "03_2024" equals its own filename() and passes; "a/b" has the filename "b" and is refused.
    // "." and ".." name folders, so they are refused too.
    if (storedName.empty() || name != name.filename() || name == "." || name == "..") return std::nullopt;
    // Where the backslash is no separator, filename() lets it through, so it is checked by hand.
    // An embedded zero would cut the path short in a system call.
    if (storedName.find('\\') != std::string_view::npos || storedName.find('\0') != std::string_view::npos)
        return std::nullopt;
    return folders_.ModulePacks / name;
}

void DailyChallengeMigrator::StoreCommonData(const legacy::CommonData& legacy) {
    if (store_) store_->SetValue(legacy::CommonData::StoreKey, legacy::WriteCommonData(legacy));
}

template <class T>
bool DailyChallengeMigrator::WriteFile(const T& record, std::string_view fileName) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!DailyChallengeSerializer::TrySerializeGenericStatic(record, bytes, error)) {
        Analytics::SendGameHandledException(fileName, HandledExceptionReason::serialize_error, std::string(fileName),
                                            error ? error->message : std::string());
        return false;
    }
    // Through a temporary file and a rename: a failed write leaves whatever was there whole.
    return files_.SetDataToFile(bytes, fileName);
}

bool DailyChallengeMigrator::Migrate() {
    if (!store_ || !store_->HasKey(legacy::CommonData::StoreKey)) return true;
    const std::string text = store_->GetValue<std::string>(legacy::CommonData::StoreKey);
    auto legacyData = legacy::ReadCommonData(text);
    if (!legacyData) {
        // The older record stays as it is; nothing is written from a record that does not read.
        Analytics::SendGameHandledException("Migrate", HandledExceptionReason::parse_error,
                                            std::string(legacy::CommonData::StoreKey),
                                            "the record is not a JSON object");
        return false;
    }
    if (legacyData->IsCompletedCacheMigrationFor300) return true;

    std::optional<legacy::CacheManagerData> cache;
    if (store_->HasKey(legacy::CacheManagerData::StoreKey))
        cache = legacy::ReadCacheManagerData(store_->GetValue<std::string>(legacy::CacheManagerData::StoreKey));
    std::optional<legacy::ResourceManagerData> resources;
    if (store_->HasKey(legacy::ResourceManagerData::StoreKey))
        resources =
            legacy::ReadResourceManagerData(store_->GetValue<std::string>(legacy::ResourceManagerData::StoreKey));

    // The order matters: the first step puts the packs into the folder where the second looks for
    // them, and the second fills the cache record in memory for the index built below.
    MigrateTo270(*legacyData);
    if (cache) MigrateTo280(*legacyData, cache);

    // The module record alone decides the result. The index and the backend state are attempted
    // even when its write fails, and the outcome of their own writes is discarded.
    const auto record = MigrateModuleData(legacyData, *settings_);
    const bool written = record && WriteFile(*record, Constants::ModuleDataFile);
    if (cache) (void)WriteFile(MigrateCacheManagerData(*cache, resources), Constants::CacheManagerDataFile);
    if (auto backend = MigrateResourceManagerData(resources))
        (void)WriteFile(*backend, Constants::ResourcesManagerDataFile);
    if (!written) return false;

    // The flag is set last: a failed module write has returned above with the flag unset, so the
    // next call tries again.
    legacyData->IsCompletedCacheMigrationFor300 = true;
    StoreCommonData(*legacyData);
    return true;
}

void DailyChallengeMigrator::MigrateTo270(legacy::CommonData& legacy) {
    if (legacy.IsCompletedFileMigrationFor270) return;
    // The flag is stored before any folder is touched, so the move is tried once, even if the app
    // stops halfway.
    legacy.IsCompletedFileMigrationFor270 = true;
    StoreCommonData(legacy);
    std::error_code error;
    if (!fs::is_directory(folders_.LegacyPacks, error)) return;
    // A rename cannot replace a folder that has content, so the target is removed first and its
    // parent created.
    RemoveAll(folders_.ModulePacks);
    fs::create_directories(folders_.OperationsContent, error);
    fs::create_directories(folders_.ModulePacks.parent_path(), error);
    error.clear();
    fs::rename(folders_.LegacyPacks, folders_.ModulePacks, error);
    // Packs that could not be moved are dropped: with the flag stored, no later call would come
    // back for them.
    if (error) RemoveAll(folders_.LegacyPacks);
}

void DailyChallengeMigrator::MigrateTo280(legacy::CommonData& legacy, std::optional<legacy::CacheManagerData>& cache) {
    if (legacy.IsCompletedCacheMigrationFor280) return;
    legacy.IsCompletedCacheMigrationFor280 = true;
    StoreCommonData(legacy);
    if (!cache) return;
    std::error_code error;
    auto exists = [&](const std::optional<fs::path>& path) { return path && fs::is_regular_file(*path, error); };

    if (!cache->DailyChallengeContents.empty() && cache->CacheManagerContents && cache->CacheManagerContents->empty()) {
        for (const auto& [key, content] : cache->DailyChallengeContents) {
            // The dictionary key doubles as the pack's file name. The checksum is computed from
            // the file on disk, not copied from the record's crc field, so an entry without a file
            // is left out.
            const auto pack = PackPath(key);
            if (!exists(pack)) continue;
            cache->CacheManagerContents->emplace_back(
                key,
                legacy::CacheManagerContent{content.dc_path, content.updated_at, core::CrcCalculator::GetCrc(*pack)});
        }
    }
    if (!cache->PacksToUpdates.empty() && cache->CacheManagerContentsToUpdate &&
        cache->CacheManagerContentsToUpdate->empty()) {
        for (const auto& [key, pack] : cache->PacksToUpdates) {
            const auto current = PackPath(pack.CurrentPackPath);
            const auto original = PackPath(pack.OriginalPackPath);
            if (!exists(current) || !exists(original)) continue;
            legacy::CacheManagerContentToUpdate entry;
            entry.Content = {pack.DcPath, pack.UpdatedAt, core::CrcCalculator::GetCrc(*current)};
            entry.CurrentPackPath = pack.CurrentPackPath;
            entry.OriginalPackPath = pack.OriginalPackPath;
            cache->CacheManagerContentsToUpdate->emplace_back(key, std::move(entry));
        }
    }
}

// Needs no migrator instance; the sync controller calls it too. A missing legacy record gives
// none, but a present one gives a result even with bad dates, because those are replaced rather
// than refused.
std::optional<DailyChallengeModuleDataModel> DailyChallengeMigrator::MigrateModuleData(
    const std::optional<legacy::CommonData>& legacy, const DailyChallengeSettings& settings) {
    if (!legacy) return std::nullopt;
    DailyChallengeModuleDataModel record;
    record.InstallDate = UnixOfRaw(legacy->InstallDateRaw);
    record.FirstMonthDate = UnixOfRaw(legacy->FirstMonthRaw);
    // The dates are replaced as a pair: if the first month reads but the install date gives 0,
    // both come from a new record, so the two never mix sources.
    if (record.InstallDate == 0 || record.FirstMonthDate == 0) {
        const auto fresh = DailyChallengeDataController::CreateRecord(settings);
        record.InstallDate = fresh.InstallDate;
        record.FirstMonthDate = fresh.FirstMonthDate;
        Analytics::SendGameHandledException(
            "MigrateModuleData", HandledExceptionReason::invalid_value,
            "install date is " + legacy->InstallDateRaw + ", first month is " + legacy->FirstMonthRaw,
            std::string("some value is invalid, use default date"));
    }
    record.IsTutorialShown = legacy->IsTutorialShown;
    record.Months.emplace();
    for (const auto& [text, month] : legacy->Months) {
        DailyChallengeMonthDataModel converted;
        // The key comes from the dictionary's text, not from month.Key. Two texts that give the
        // same month share one slot, and the later one wins.
        converted.Key = MonthKeyOf(text);
        converted.IsAwardReceived = month.IsAwardReceived;
        converted.IsCompletedMonth = month.IsCompletedMonth;
        converted.Days = month._days.value_or(std::vector<float>{});
        (*record.Months)[converted.Key] = std::move(converted);
    }
    return record;
}

// Numbers the packs from 1 in stored order and renames each file to its number: with "03_2024"
// first and "04_2024" second, the files become "1" and "2". It changes the pack folder as it goes,
// so it is more than a conversion in memory.
DailyChallengeCacheManagerDataModel DailyChallengeMigrator::MigrateCacheManagerData(
    const legacy::CacheManagerData& cache, const std::optional<legacy::ResourceManagerData>& resources) {
    DailyChallengeCacheManagerDataModel index;
    index.CachedFiles.emplace();
    index.CachedContent.emplace();
    index.CachedContentToUpdate.emplace();
    std::uint32_t fileId = 0;
    if (cache.CacheManagerContents) {
        for (const auto& [key, content] : *cache.CacheManagerContents) {
            ++fileId;
            const DailyChallengeBackendFileModel file{fileId, content.DcPath, content.Crc,
                                                      UnixOfText(content.UpdatedAt)};
            if (const auto pack = PackPath(key)) {
                std::error_code ignored;
                fs::rename(*pack, folders_.ModulePacks / std::to_string(fileId), ignored);
            }
            (*index.CachedFiles)[fileId] = file;
            // The resource record ties a month to its file. Without it, or with no entry of that
            // date, the file is listed but gets no content row; the first matching entry is the
            // one used.
            if (!resources || !resources->Content) continue;
            for (const legacy::DailyChallengeContent& entry : *resources->Content) {
                if (entry.date != key) continue;
                const std::uint32_t month = MonthKeyOf(key);
                (*index.CachedContent)[month] = {month, fileId, static_cast<std::uint32_t>(entry.award_id),
                                                 UnixOfText(entry.updated_at)};
                break;
            }
        }
    }
    // Pending replacements are not carried over: their files go.
    if (cache.CacheManagerContentsToUpdate)
        for (const auto& [key, pending] : *cache.CacheManagerContentsToUpdate)
            if (const auto current = PackPath(pending.CurrentPackPath)) {
                std::error_code ignored;
                fs::remove(*current, ignored);
            }
    return index;
}

// Splits each older entry into a file row and a content row joined by fileId: the third entry
// gives file 3 and a content row that points to 3. A missing content list gives none and so no
// backend file, while an empty list still gives a state.
std::optional<DailyChallengeBackendDataModel> DailyChallengeMigrator::MigrateResourceManagerData(
    const std::optional<legacy::ResourceManagerData>& resources) const {
    if (!resources || !resources->Content) return std::nullopt;
    DailyChallengeBackendDataModel state;
    state.ResponseEtag = resources->ContentHash;
    state.ServerTime = 0;
    auto& response = state.Response;
    response.Cdn = resources->Cdn.value_or(std::vector<std::string>{});
    response.Content.emplace();
    response.Files.emplace();
    std::uint32_t fileId = 0;
    for (const legacy::DailyChallengeContent& entry : *resources->Content) {
        ++fileId;
        response.Files->push_back({fileId, entry.dc_path, entry.crc, UnixOfText(entry.updated_at)});
        response.Content->push_back({DT::ToUnixTimestamp(legacy::FromDateStringBackend(entry.date)), fileId,
                                     static_cast<std::uint32_t>(entry.award_id), 0});
    }
    // The older record has no such flag, so it is taken from the local content when there is some.
    if (localContent_ && localContent_->Response) response.IsRepeatable = localContent_->Response->IsRepeatable;
    response.PrepareDictionary();
    return state;
}

}  // namespace dailychallenge
