/*
 * Opens one info record at construction and keeps it, so that reading the tournament id and the
 * later delete act on the same wrapper object.
 */
#include "modules/tournaments/ApiMigration/TournamentsApiMigration.hpp"

#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

TournamentsApiMigration::TournamentsApiMigration(localdatastorage::LocalStorage& storage)
    : info_(TournamentInfoDataWrapper::Create(storage)) {}

std::optional<std::string> TournamentsApiMigration::GetTournamentIdToMigrate() {
    const std::string& id = TextOf(info_->Data().Id);
    if (id.empty()) return std::nullopt;
    return id;
}

void TournamentsApiMigration::FinishMigration() { info_->Delete(); }

}  // namespace tournaments
