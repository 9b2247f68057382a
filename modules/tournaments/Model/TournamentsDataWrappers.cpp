/*
 * Binds the module's records to their files and gives all owners of a file the same wrapper. The
 * static Create functions go through Shared to SharedWrapper, which returns a live wrapper or
 * makes one; the Create overrides without arguments supply the default record instead. Validation
 * after a read fills absent collections with empty ones, so code that dereferences them can do so
 * without a check. The progress wrapper also depends on a module-wide slot, which its static
 * Create fills before the wrapper is fetched.
 */
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/tournaments/Constants.hpp"

namespace tournaments {

std::string TournamentsPaths::Directory() {
    // Read at each call: the profile folder is the app's to move (tests give each case its own).
    return (core::ApplicationUtils::OpsSaveDirectory() / std::string(Constants::Folder)).string();
}

namespace detail {

// The map holds weak pointers, so a wrapper lives only as long as its owners, and the next call
// after the last one lets go makes a new one. The lock is held across `make`, which stops two
// threads from creating two wrappers for one file. `make` must therefore not call back into this
// function, as std::mutex is not recursive.
std::shared_ptr<localdatastorage::DataWrapperBase> SharedWrapper(
    localdatastorage::LocalStorage& storage, const std::string& fileName,
    const std::function<std::shared_ptr<localdatastorage::DataWrapperBase>()>& make) {
    // Keyed by the storage too: tests and a restarted module make storages of their own.
    static std::mutex mutex;
    static std::map<std::tuple<const void*, std::string, std::string>, std::weak_ptr<localdatastorage::DataWrapperBase>>
        live;
    const std::lock_guard lock(mutex);
    // Sweeping dead entries keeps the map from growing with storages and folders that are no
    // longer used.
    std::erase_if(live, [](const auto& entry) { return entry.second.expired(); });
    // The folder is part of the key, so once the profile folder moves, the same file name leads to
    // a different wrapper.
    auto key = std::make_tuple(static_cast<const void*>(&storage), TournamentsPaths::Directory(), fileName);
    // The last owner may let go on another thread after the sweep, so lock() can still come back
    // empty; the code then falls through and makes a new wrapper.
    if (auto found = live.find(key); found != live.end())
        if (auto wrapper = found->second.lock()) return wrapper;
    auto wrapper = make();
    // Assignment also replaces an expired entry left under this key, which a plain insert would
    // keep.
    live[std::move(key)] = wrapper;
    return wrapper;
}

}  // namespace detail

namespace {

template <class T>
void EnsureEmpty(std::optional<T>& value) {
    // Only an absent value is filled; an existing one keeps its contents.
    if (!value) value.emplace();
}

// A module-wide slot read by the progress wrapper's default.
struct ProgressDefaultSource {
    std::optional<std::string> uuid;
    TournamentsEventProgressDataWrapper::GetEventProgressData legacy;
};
ProgressDefaultSource& ProgressSource() {
    static ProgressDefaultSource source;
    return source;
}

}  // namespace

std::shared_ptr<TournamentsSavedGameResultsDataWrapper> TournamentsSavedGameResultsDataWrapper::Create(
    localdatastorage::LocalStorage& storage) {
    return Shared<TournamentsSavedGameResultsDataWrapper>(storage, TournamentsPaths::FileNames::SavedGameResults);
}

void TournamentsSavedGameResultsDataWrapper::ValidateDataAfterRead(TournamentsSavedGameResultsData& data) {
    EnsureEmpty(data.GameResults);
}

std::shared_ptr<CachedResourcesDataWrapper> CachedResourcesDataWrapper::Create(
    localdatastorage::LocalStorage& storage) {
    return Shared<CachedResourcesDataWrapper>(storage, TournamentsPaths::FileNames::CachedResources);
}

CachedResourcesData CachedResourcesDataWrapper::Create() {
    CachedResourcesData data;
    // The default starts with a list in place, giving it the same shape as a record that went
    // through validation.
    data.CachedResources.emplace();
    return data;
}

void CachedResourcesDataWrapper::ValidateDataAfterRead(CachedResourcesData& data) { EnsureEmpty(data.CachedResources); }

void CachedResourcesDataWrapper::Add(const std::string& resourceId) {
    if (resourceId.empty()) return;
    auto& ids = Data().CachedResources ? *Data().CachedResources : Data().CachedResources.emplace();
    // An id is held once, so adding it again changes nothing and keeps its position.
    if (std::find(ids.begin(), ids.end(), resourceId) == ids.end()) ids.push_back(resourceId);
}

void CachedResourcesDataWrapper::Remove(const std::string& resourceId) {
    if (resourceId.empty() || !Data().CachedResources) return;
    std::erase(*Data().CachedResources, resourceId);
}

std::shared_ptr<TournamentsUiDataWrapper> TournamentsUiDataWrapper::Create(localdatastorage::LocalStorage& storage) {
    return Shared<TournamentsUiDataWrapper>(storage, TournamentsPaths::FileNames::UiData);
}

std::shared_ptr<LastRequestDataWrapper> LastRequestDataWrapper::Create(localdatastorage::LocalStorage& storage) {
    return Shared<LastRequestDataWrapper>(storage, TournamentsPaths::FileNames::LastRequest);
}

std::shared_ptr<TournamentsResponseDataWrapper> TournamentsResponseDataWrapper::Create(
    localdatastorage::LocalStorage& storage) {
    return Shared<TournamentsResponseDataWrapper>(storage, TournamentsPaths::FileNames::TournamentsResponse);
}

void TournamentsResponseDataWrapper::Repair(TournamentsResponseData& data) {
    // Both outer lists must exist before the loop, which dereferences them without a check.
    EnsureEmpty(data.TournamentOptionalField);
    EnsureEmpty(data.TournamentResultOptionalField);
    // Both fields hold the same tournament type, so one pass repairs them. In `**field` the first
    // star follows the pointer and the second opens the optional.
    for (auto* field : {&data.TournamentOptionalField, &data.TournamentResultOptionalField}) {
        for (TournamentsResponseTournamentData& tournament : **field) {
            // Filled before the inner loop for the same reason: the loop opens this optional
            // directly.
            EnsureEmpty(tournament.InfoOptionalField);
            for (TournamentsResponseTournamentInfoData& info : *tournament.InfoOptionalField) {
                EnsureEmpty(info.Trophies);
                EnsureEmpty(info.Avatars);
            }
            EnsureEmpty(tournament.Scores);
            EnsureEmpty(tournament.Achievements);
            EnsureEmpty(tournament.AchievedAvatars);
        }
    }
}

std::shared_ptr<UserTokenDataWrapper> UserTokenDataWrapper::Create(localdatastorage::LocalStorage& storage) {
    return Shared<UserTokenDataWrapper>(storage, TournamentsPaths::FileNames::UserToken);
}

std::shared_ptr<TournamentInfoDataWrapper> TournamentInfoDataWrapper::Create(localdatastorage::LocalStorage& storage) {
    return Shared<TournamentInfoDataWrapper>(storage, TournamentsPaths::FileNames::TournamentInfo);
}

std::shared_ptr<TournamentsMigrationDataWrapper> TournamentsMigrationDataWrapper::Create(
    localdatastorage::LocalStorage& storage) {
    return Shared<TournamentsMigrationDataWrapper>(storage, TournamentsPaths::FileNames::MigrationData);
}

std::shared_ptr<CommonPersistentDataWrapper> CommonPersistentDataWrapper::Create(
    localdatastorage::LocalStorage& storage) {
    return Shared<CommonPersistentDataWrapper>(storage, TournamentsPaths::FileNames::PersistentData);
}

std::shared_ptr<TournamentsEventProgressDataWrapper> TournamentsEventProgressDataWrapper::Create(
    localdatastorage::LocalStorage& storage, std::optional<std::string> waitedUuid,
    GetEventProgressData fromLegacyProgressProvider) {
    // The default is made by a Create that takes no arguments, so its inputs have to wait in the
    // slot. It is set before the wrapper is fetched, and it is replaced even when a live wrapper
    // is returned.
    ProgressSource() = {std::move(waitedUuid), std::move(fromLegacyProgressProvider)};
    return Shared<TournamentsEventProgressDataWrapper>(storage, TournamentsPaths::FileNames::EventsProgress);
}

TournamentsEventProgressData TournamentsEventProgressDataWrapper::Create() {
    const ProgressDefaultSource& source = ProgressSource();
    // The legacy source is asked only when both the id and the function are set; if either is
    // missing, or the source has no progress for that id, the record starts empty.
    if (source.uuid && source.legacy) {
        if (std::optional<TournamentsEventProgressData> legacy = source.legacy(*source.uuid)) {
            // Legacy progress did not come through this wrapper's read path, so its absent
            // collections are filled here.
            ValidateDataAfterRead(*legacy);
            return std::move(*legacy);
        }
    }
    return TournamentsEventProgressData::Empty();
}

void TournamentsEventProgressDataWrapper::ValidateDataAfterRead(TournamentsEventProgressData& data) {
    EnsureEmpty(data.SeenPlayerRanks);
    EnsureEmpty(data.SeenPlayerScores);
    EnsureEmpty(data.CustomValues);
}

void TournamentsEventProgressDataWrapper::Set(const TournamentsEventProgressData& dataToSet) {
    // The repair works on a copy because the input is const. The copy also keeps the call correct
    // when `dataToSet` refers to the held record itself.
    TournamentsEventProgressData copy = dataToSet;
    ValidateDataAfterRead(copy);
    Data() = std::move(copy);
}

}  // namespace tournaments
