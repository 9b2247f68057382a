#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// Moves what an older version kept in the app's key-value store into the module's files, once.
// A value that does not read counts as absent: its key is deleted and the failure reported.
class TournamentsMigrateToLocalStorageCommand {
public:
    TournamentsMigrateToLocalStorageCommand(std::shared_ptr<core::IDataProvider> dataProvider,
                                            localdatastorage::LocalStorage& storage)
        : dataProvider_(std::move(dataProvider)), storage_(storage) {}

    void Execute();

    // A legacy saved answer in the module's record form.
    static TournamentsResponseData ConvertBackendSingleResponse(const nlohmann::json& legacy);
    // The valid saved games of the value, model V1 first, then model V2; V2 failures are reported.
    static std::vector<TournamentsSavedGameResultData> ConvertSavedGames(const std::string& text);

private:
    bool Has(std::string_view key);
    // The key's text, or none; a value that throws is reported and its key deleted.
    std::optional<std::string> Text(std::string_view key);
    std::optional<bool> Bool(std::string_view key);
    // The key's JSON object, or none (reported and deleted when it does not parse).
    std::optional<nlohmann::json> Json(std::string_view key);
    void Delete(std::string_view key);

    std::shared_ptr<core::IDataProvider> dataProvider_;
    localdatastorage::LocalStorage& storage_;
};

}  // namespace tournaments
