#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"

namespace tournaments {

// The module's folder under the operations save folder, and its file names (no extension).
struct TournamentsPaths {
    TournamentsPaths() = delete;

    static std::string Directory();

    struct FileNames {
        FileNames() = delete;
        static constexpr const char* SavedGameResults = "saved_game_results";
        static constexpr const char* CachedResources = "cached_resources";
        static constexpr const char* UiData = "ui_data";
        static constexpr const char* LastRequest = "last_request";
        static constexpr const char* TournamentsResponse = "tournaments_response";
        static constexpr const char* UserToken = "user_token";
        static constexpr const char* TournamentInfo = "tournament_info";
        static constexpr const char* MigrationData = "migration_data";
        static constexpr const char* EventsProgress = "events_progress";
        static constexpr const char* PersistentData = "persistent_data";
        static constexpr const char* QdmData = "qdm_data";
    };
};

namespace detail {
// The one live wrapper of a file: every owner of one storage shares it, so no owner writes over
// another's changes with a stale copy. Made by `make` when none is alive.
std::shared_ptr<localdatastorage::DataWrapperBase> SharedWrapper(
    localdatastorage::LocalStorage& storage, const std::string& fileName,
    const std::function<std::shared_ptr<localdatastorage::DataWrapperBase>()>& make);
}  // namespace detail

// A lazily read record of one of the module's files, in its container, falling back to older
// copies and then to the record's default.
template <class T>
class TournamentsRecordWrapper : public localdatastorage::LazyDataWrapper<T> {
protected:
    [[nodiscard]] bool TryDeserialize(const localdatastorage::Bytes& bytes, T& data) override {
        std::optional<T> read = TournamentsSerializerFacade::TryDeserialize<T>(bytes);
        if (!read) return false;
        data = std::move(*read);
        return true;
    }
    std::optional<localdatastorage::Bytes> Serialize(const T& data) override {
        return TournamentsSerializerFacade::TrySerialize(data);
    }
    T Create() override { return T{}; }
    void ValidateDataAfterRead(T&) override {}

    template <class W>
    static std::shared_ptr<W> Shared(localdatastorage::LocalStorage& storage, const char* fileName) {
        return std::static_pointer_cast<W>(detail::SharedWrapper(storage, fileName, [&storage, fileName] {
            return storage.CreateDataWrapper<W>(TournamentsPaths::Directory(), fileName);
        }));
    }
};

class TournamentsSavedGameResultsDataWrapper final : public TournamentsRecordWrapper<TournamentsSavedGameResultsData> {
public:
    static std::shared_ptr<TournamentsSavedGameResultsDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    TournamentsSavedGameResultsData Create() override { return TournamentsSavedGameResultsData::Empty(); }
    void ValidateDataAfterRead(TournamentsSavedGameResultsData& data) override;
};

class CachedResourcesDataWrapper final : public TournamentsRecordWrapper<CachedResourcesData> {
public:
    static std::shared_ptr<CachedResourcesDataWrapper> Create(localdatastorage::LocalStorage& storage);
    // Neither writes: the owner writes afterwards. An empty id is ignored.
    void Add(const std::string& resourceId);
    void Remove(const std::string& resourceId);

protected:
    CachedResourcesData Create() override;
    void ValidateDataAfterRead(CachedResourcesData& data) override;
};

class TournamentsUiDataWrapper final : public TournamentsRecordWrapper<TournamentsUiData> {
public:
    static std::shared_ptr<TournamentsUiDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    using TournamentsRecordWrapper<TournamentsUiData>::Create;
};

class LastRequestDataWrapper final : public TournamentsRecordWrapper<LastRequestData> {
public:
    static std::shared_ptr<LastRequestDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    LastRequestData Create() override { return LastRequestData::CreateEmpty(); }
};

class TournamentsResponseDataWrapper final : public TournamentsRecordWrapper<TournamentsResponseData> {
public:
    static std::shared_ptr<TournamentsResponseDataWrapper> Create(localdatastorage::LocalStorage& storage);
    // Gives back the empty collections the encoding reads as absent.
    static void Repair(TournamentsResponseData& data);

protected:
    TournamentsResponseData Create() override { return TournamentsResponseData::Empty(); }
    void ValidateDataAfterRead(TournamentsResponseData& data) override { Repair(data); }
};

class UserTokenDataWrapper final : public TournamentsRecordWrapper<UserTokenData> {
public:
    static std::shared_ptr<UserTokenDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    using TournamentsRecordWrapper<UserTokenData>::Create;
};

class TournamentInfoDataWrapper final : public TournamentsRecordWrapper<TournamentInfoData> {
public:
    static std::shared_ptr<TournamentInfoDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    using TournamentsRecordWrapper<TournamentInfoData>::Create;
};

class TournamentsMigrationDataWrapper final : public TournamentsRecordWrapper<TournamentsMigrationData> {
public:
    static std::shared_ptr<TournamentsMigrationDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    using TournamentsRecordWrapper<TournamentsMigrationData>::Create;
};

class CommonPersistentDataWrapper final : public TournamentsRecordWrapper<CommonPersistentData> {
public:
    static std::shared_ptr<CommonPersistentDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    using TournamentsRecordWrapper<CommonPersistentData>::Create;
};

class TournamentsEventProgressDataWrapper final : public TournamentsRecordWrapper<TournamentsEventProgressData> {
public:
    // The progress kept by older versions for a tournament id, if any.
    using GetEventProgressData = std::function<std::optional<TournamentsEventProgressData>(const std::string& uuid)>;

    // Every call replaces the module-wide tournament id and legacy source the default is made
    // from; passing none clears them.
    static std::shared_ptr<TournamentsEventProgressDataWrapper> Create(
        localdatastorage::LocalStorage& storage, std::optional<std::string> waitedUuid = std::nullopt,
        GetEventProgressData fromLegacyProgressProvider = {});

    // Copies every field into the held record (absent collections become empty); does not write.
    void Set(const TournamentsEventProgressData& dataToSet);

protected:
    TournamentsEventProgressData Create() override;
    void ValidateDataAfterRead(TournamentsEventProgressData& data) override;
};

}  // namespace tournaments
