/*
 * Keeps the player's awards record and the saved catalog as files in the module's folder, with a
 * few values in the key-value store. Initialize has to run first: it fills data_ from disk or from
 * the legacy record, and the methods that use the live awards dereference data_ without a check.
 * Both files are written the same way, a folder check and then WriteWhole, and write failures go
 * to analytics instead of the caller. The legacy record is loaded once, on first use, and changes
 * made to it stay in memory until SaveLegacy.
 */
#include "modules/awards/Data/AwardsDataManager.hpp"

#include <algorithm>
#include <string>
#include <system_error>

#include "base/File.hpp"
#include "base/RegularFile.hpp"
#include "modules/awards/Analytics/AwardsAnalytics.hpp"
#include "modules/awards/Constants.hpp"
#include "modules/awards/Data/DateTimeExtensions.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"

namespace awards {

namespace fs = std::filesystem;

namespace {

// Thrown on any failed file operation, so callers report one reason for all of them.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A folder or a FIFO in a record's place fails like an unreadable file, at once.
std::vector<std::uint8_t> ReadAll(const fs::path& file) {
    auto bytes = base::File::Read(file);
    if (!bytes) throw FileError(bytes.error().message);
    // Moved out of the result, since returning *bytes would copy the whole buffer.
    return std::move(*bytes);
}

void WriteThroughTemporary(const fs::path& file, std::span<const std::uint8_t> bytes) {
    if (auto written = base::File::WriteAtomically(file, bytes); !written) throw FileError(written.error().message);
}

}  // namespace

std::string AwardsDataManager::Reason(std::string text) const {
    // Files are named from the module's folder on, as the reports' sources name them: never with
    // the user's home.
    const std::string folder = CachePath().string() + "/";
    // After an erase the rest of the text moves up to the same position, so the search goes on
    // from there and removes repeated paths too. With the folder "/a/m/", "open /a/m/Catalog"
    // becomes "open Catalog".
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
}

AwardsDataManager::AwardsDataManager(std::shared_ptr<core::IDataProvider> dataProvider,
                                     std::shared_ptr<core::IJsonProvider> jsonProvider)
    : _dataProvider(std::move(dataProvider)), _jsonProvider(std::move(jsonProvider)) {}

fs::path AwardsDataManager::CachePath() const {
    return core::ApplicationUtils::OpsResources() / std::string(Constants::ModuleFolder);
}

fs::path AwardsDataManager::GetPath(std::string_view name) const { return CachePath() / std::string(name); }

// Makes sure the folder exists before a write. Uses the error_code overloads, so a file system
// failure ends in a report and false, not in an exception, and the callers then skip the write.
bool AwardsDataManager::CheckDirectory() {
    std::error_code ec;
    const fs::path folder = CachePath();
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    // Checks the folder again even when creation reported no error; the reason falls back to "not
    // a folder" when the system gives none.
    if (ec || !fs::is_directory(folder, ec)) {
        Analytics::SendGameHandledException(
            Constants::ModuleFolder, GameHandledException::write_exception, std::nullopt,
            "Can't create module directory: " + (ec ? ec.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

// Tries the write twice and never throws for a failed write. A failure followed by a success is
// still reported once; two failures give two reports, the second attempt's reason first.
void AwardsDataManager::WriteWhole(std::string_view name, std::span<const std::uint8_t> bytes) {
    const fs::path file = GetPath(name);
    std::string first;
    try {
        WriteThroughTemporary(file, bytes);
        // A first attempt that succeeds ends here, so everything below runs only after a failure.
        return;
    } catch (const std::exception& error) { first = error.what(); }
    // One more attempt; the previous file stays until the new one is complete.
    std::optional<std::string> again;
    try {
        WriteThroughTemporary(file, bytes);
    } catch (const std::exception& error) { again = error.what(); }
    if (again)
        Analytics::SendGameHandledException(name, GameHandledException::write_exception, std::nullopt, Reason(*again));
    Analytics::SendGameHandledException(name, GameHandledException::write_exception, std::nullopt, Reason(first));
}

void AwardsDataManager::SetModuleSaveFile(const AwardsDataModel& record) {
    if (!CheckDirectory()) return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = AwardsDataModelsSerializer::Serialize(record);
    } catch (const std::exception&) {
        // The file on disk is not touched when the record can't be serialized, so the last saved
        // record stays.
        Analytics::SendGameHandledException(Constants::ModuleDataFile, GameHandledException::serialize_error);
        return;
    }
    // An empty file would be reported as damaged by GetModuleSaveFile, so empty output is not
    // written.
    if (bytes.empty()) return;
    WriteWhole(Constants::ModuleDataFile, bytes);
}

std::optional<AwardsDataModel> AwardsDataManager::GetModuleSaveFile() {
    const fs::path file = GetPath(Constants::ModuleDataFile);
    // Shared exit for each case without a usable record. It also drops the user awards timestamp,
    // so GetUserAwardsRequestTimestamp gives 0 again and does not describe awards that are no
    // longer held. A null reason, used for a missing file, sends no report.
    auto fail = [&](std::optional<GameHandledException> reason,
                    std::optional<std::string> why = std::nullopt) -> std::optional<AwardsDataModel> {
        if (reason) Analytics::SendGameHandledException(Constants::ModuleDataFile, *reason, std::nullopt, why);
        _dataProvider->Delete(Constants::UserAwardsTimestampKey);
        return std::nullopt;
    };
    // Anything in the record's place that is not missing is read, so that damage is reported.
    if (base::File::KindOf(file) == base::File::EntryKind::Missing) return fail(std::nullopt);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadAll(file);
    } catch (const std::exception& error) { return fail(GameHandledException::read_exception, Reason(error.what())); }
    if (bytes.empty()) return fail(GameHandledException::read_exception, "the file is empty");
    std::optional<AwardsDataModel> record;
    if (!AwardsDataModelsSerializer::TryDeserialize(bytes, record)) return fail(GameHandledException::parse_error);
    return record;
}

void AwardsDataManager::Initialize() {
    data_ = GetModuleSaveFile();
    // Taken before the gaps are filled below, because it decides whether the record on disk
    // already matches the one in memory.
    const bool complete = data_ && data_->ChallengeModels && data_->EventModels;
    // Only a missing or unreadable record starts from the legacy data; a record that was read is
    // kept, even if one of its lists is absent.
    if (!data_) {
        data_.emplace();
        MigrateDataToNewModelsFor200();
    }
    // From here on both lists exist, which GetLocalAwardsAsDictionary and
    // MigrateAwardsToNewModelsFor200 rely on when they dereference them.
    if (!data_->ChallengeModels) data_->ChallengeModels.emplace();
    if (!data_->EventModels) data_->EventModels.emplace();
    if (!complete) Save();
}

std::optional<AwardsManagerData>& AwardsDataManager::LegacyData() {
    // The flag is set before reading, so a missing or malformed value is not read again on each
    // call.
    if (!legacyLoaded_) {
        legacyLoaded_ = true;
        // The starting point for no text, malformed JSON or a wrong shape: a default record, not
        // an empty optional. Only a stored JSON null gives an empty optional.
        _legacyData = AwardsManagerData{};
        const std::string text = _dataProvider->GetValue<std::string>(Constants::LegacyDataKey, "");
        if (!text.empty()) {
            auto json = _jsonProvider->FromJson(text);
            if (json && json->is_null()) {
                _legacyData.reset();
            } else if (json) {
                // A value that is not a legacy record counts as absent.
                auto record = base::Try([&] { return json->get<AwardsManagerData>(); });
                if (record) _legacyData = std::move(*record);
            }
        }
    }
    return _legacyData;
}

void AwardsDataManager::SaveLegacy() {
    // Without a load there is nothing to store, and writing now would replace the stored record
    // with "null".
    if (!legacyLoaded_) return;
    if (_legacyData) _dataProvider->SetValue(Constants::LegacyDataKey, _jsonProvider->ToJson(*_legacyData));
    else _dataProvider->SetValue(Constants::LegacyDataKey, std::string("null"));
}

// Carries over the version, options, flags and counter, but leaves both award lists empty;
// MigrateAwardsToNewModelsFor200 fills them. With no legacy text LegacyData still gives a default
// record, so a new player's record is marked as migrated too.
bool AwardsDataManager::MigrateDataToNewModelsFor200() {
    if (data_->IsDataMigratedFromLegacy) return false;
    auto& legacy = LegacyData();
    if (!legacy || legacy->IsMigratedTo200) return false;
    AwardsDataModel converted;
    converted.ChallengeModels.emplace();
    converted.EventModels.emplace();
    converted.VersionStr = legacy->VersionStr;
    converted.OptionsField = legacy->Options;
    converted.IsChallengesMigrated = legacy->IsChallengesMigrated;
    converted.IsEventsMigrated = legacy->IsEventsMigrated;
    converted.TotalUnwatched = legacy->TotalUnwatched;
    // Marked on both sides: the legacy flag stops a repeat from the old record, the flag in the
    // new record stops it at the first check above. The legacy one reaches storage only through
    // SaveLegacy.
    legacy->IsMigratedTo200 = true;
    converted.IsDataMigratedFromLegacy = true;
    data_ = std::move(converted);
    return true;
}

void AwardsDataManager::Save() { SetModuleSaveFile(*data_); }

std::optional<AwardsCatalogResponseModel> AwardsDataManager::GetSavedCatalogFile(
    std::optional<AwardsCatalogResponseModel> defaultValue) {
    const fs::path file = GetPath(Constants::CatalogFile);
    // The ETag must not outlive the catalog it belongs to: sent without a catalog at hand, it
    // could make the server answer that nothing has changed and leave the module with none.
    auto forgetEtag = [&] { _dataProvider->Delete(Constants::SavedCatalogEtagKey); };
    const auto unreadable = [&](std::string why) {
        Analytics::SendGameHandledException(Constants::CatalogFile, GameHandledException::read_exception, std::nullopt,
                                            Reason(std::move(why)));
        forgetEtag();
        return defaultValue;
    };
    if (base::File::KindOf(file) == base::File::EntryKind::Missing) {
        forgetEtag();
        return defaultValue;
    }
    // Read first, so that the report says why it could not be; what can't be read as a bounded
    // regular file (a folder, a FIFO, a file over the read limit) is then taken out of the way, so
    // the catalog downloaded next, without an ETag, can be saved.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadAll(file);
    } catch (const std::exception& error) {
        (void)base::ClearDamagedCacheEntry(file, base::File::kDefaultReadLimit, {});
        return unreadable(error.what());
    }
    if (bytes.empty()) return unreadable("the file is empty");
    std::optional<AwardsCatalogResponseModel> catalog;
    // Bytes that were read but can't be decoded stay on disk until the next download replaces
    // them; the result is then empty, whatever defaultValue holds.
    if (!AwardsSystemSerializer::TryDeserialize(bytes, catalog)) {
        forgetEtag();
        return std::nullopt;
    }
    return catalog;
}

void AwardsDataManager::SetSavedCatalogFile(std::span<const std::uint8_t> bytes) {
    if (!CheckDirectory()) return;
    // An empty download leaves the present catalog file as it is.
    if (bytes.empty()) return;
    // A download replaces whatever damage stands in the catalog's place.
    (void)base::ClearDamagedCacheEntry(GetPath(Constants::CatalogFile), base::File::kDefaultReadLimit, {});
    WriteWhole(Constants::CatalogFile, bytes);
}

std::int64_t AwardsDataManager::GetUserAwardsRequestTimestamp() {
    // 0 stands for no stored request time.
    return _dataProvider->GetValue<std::int64_t>(Constants::UserAwardsTimestampKey, 0);
}

void AwardsDataManager::SetUserAwardsRequestTimestamp(std::int64_t timestamp) {
    _dataProvider->SetValue(Constants::UserAwardsTimestampKey, timestamp);
}

// The pointers lead into the lists of the live record and own nothing, so use them before a list
// is changed or the record is replaced. Awards with id 0 are left out.
std::map<std::uint32_t, AbstractAwardModel*> AwardsDataManager::GetLocalAwardsAsDictionary() {
    std::map<std::uint32_t, AbstractAwardModel*> awards;
    for (auto& cup : *data_->ChallengeModels)
        if (cup.AwardId() != 0) awards[cup.AwardId()] = &cup;
    for (auto& trophy : *data_->EventModels)
        if (trophy.AwardId() != 0) awards[trophy.AwardId()] = &trophy;
    return awards;
}

void AwardsDataManager::Clear() {
    _dataProvider->Delete(Constants::LegacyDataKey);
    _legacyData = AwardsManagerData{};
    // Counts as loaded, so the next LegacyData call returns the fresh default record without going
    // back to the store.
    legacyLoaded_ = true;
    _dataProvider->Delete(Constants::SavedCatalogEtagKey);
    _dataProvider->Delete(Constants::UserAwardsTimestampKey);
    std::error_code ec;
    // Errors are ignored, so clearing works the same when a file was never written. The record in
    // data_ stays as it is.
    fs::remove(GetPath(Constants::CatalogFile), ec);
    fs::remove(GetPath(Constants::ModuleDataFile), ec);
}

// Returns true if at least one award was added. It saves neither record, so the caller needs Save
// for the new awards and SaveLegacy for the is_migrated marks.
bool AwardsDataManager::MigrateAwardsToNewModelsFor200() {
    auto& legacy = LegacyData();
    if (!legacy) return false;
    // Legacy times are digits of a date, not Unix time. Digits that can't be read as a date give
    // the current time.
    auto receivedAt = [](const Award& award) {
        const auto time = DateTimeExtensions::FromLegacyDigits(award.received_timestamp);
        return DateTimeExtensions::ToUnixTime(time ? *time : core::QTime::Now());
    };
    auto& cups = *data_->ChallengeModels;
    auto& trophies = *data_->EventModels;
    bool added = false;
    for (auto& cup : legacy->MedalsChallenges) {
        // Id 0 means the award has no server id yet, so it waits for a later call.
        if (cup.award_id == 0 || cup.is_migrated) continue;
        // Looks through the live list, including awards added earlier in this loop. With 5 in the
        // record and 5, 7 and 7 in the legacy list, only one 7 is added.
        const bool known =
            std::any_of(cups.begin(), cups.end(), [&](const auto& c) { return c.AwardId() == cup.award_id; });
        if (!known) {
            AwardChallengeModel model;
            model.AwardIdField = cup.award_id;
            model.AwardTypeField = cup.award_type;
            model.AwardStateField = cup.state;
            model.ReceivedTimestampField = receivedAt(cup);
            model.IsWatchedField = cup.is_watched;
            // A challenge needs a sync only when its goal is set and met: 30 of 30 gives true, 12
            // of 30 and 0 of 0 give false.
            model.IsSyncRequiredField = cup.RequiredValue > 0 && cup.RequiredValue == cup.CurrentValue;
            model.RequiredValue = cup.RequiredValue;
            model.CurrentValue = cup.CurrentValue;
            cups.push_back(model);
            added = true;
            cup.is_migrated = true;
        }
    }
    for (auto& trophy : legacy->MedalsEvents) {
        if (trophy.award_id == 0 || trophy.is_migrated) continue;
        const bool known = std::any_of(trophies.begin(), trophies.end(),
                                       [&](const auto& t) { return t.AwardId() == trophy.award_id; });
        if (!known) {
            AwardEventModel model;
            model.AwardIdField = trophy.award_id;
            model.AwardTypeField = trophy.award_type;
            model.AwardStateField = trophy.state;
            model.ReceivedTimestampField = receivedAt(trophy);
            model.IsWatchedField = trophy.is_watched;
            // Events have no progress to compare, so each migrated one is marked for sync.
            model.IsSyncRequiredField = true;
            trophies.push_back(model);
            added = true;
            trophy.is_migrated = true;
        }
    }
    return added;
}

}  // namespace awards
