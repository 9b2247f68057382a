#pragma once

#include <memory>
#include <optional>
#include <string>

#include "modules/localdatastorage/LocalStorage.hpp"

namespace tournaments {

class TournamentInfoDataWrapper;

// The tournament id an older version recorded for the service's own migration ("tournament_info").
// The session reads it once and deletes the record after the first accepted answer or a log-out.
class TournamentsApiMigration {
public:
    explicit TournamentsApiMigration(localdatastorage::LocalStorage& storage);

    // None when no id is recorded (or it is empty).
    std::optional<std::string> GetTournamentIdToMigrate();
    // Deletes the record with all its copies, so later starts read no id.
    void FinishMigration();

private:
    std::shared_ptr<TournamentInfoDataWrapper> info_;
};

}  // namespace tournaments
