/*
 * Filters tournament updates and finishes through one shared test and passes the survivors to two
 * callbacks. Initialize stores the callbacks; an empty one is skipped.
 */
#include "modules/tournaments/TournamentsStatsEventsController.hpp"

#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"

namespace tournaments {

namespace {
// Silent tournaments, calibration games and empty scores never count.
bool Counts(const TournamentEvent* current) {
    return current && !current->Silent() && current->IsCalibrated() && current->HasPoints();
}
}  // namespace

void TournamentsStatsEventsController::Initialize(std::function<void(const std::string&)> onBecameParticipant,
                                                  std::function<void(const std::string&, std::int32_t)> onFinish) {
    onBecameParticipant_ = std::move(onBecameParticipant);
    onFinish_ = std::move(onFinish);
}

void TournamentsStatsEventsController::ProceedTournamentUpdated(TournamentEvent* current) {
    if (!Counts(current) || current->Data().IsParticipant()) return;
    // Set before the callback, so an update triggered from inside it, or any later one, does not
    // report the same tournament again. This happens even when no callback is stored.
    current->Data().SetIsParticipant(true);
    if (onBecameParticipant_) onBecameParticipant_(current->Id());
}

void TournamentsStatsEventsController::ProceedTournamentFinished(const TournamentEvent* current) {
    if (!Counts(current)) return;
    const std::int32_t rank = current->GetPlayerRank(0);
    // A negative rank means there is no place to report; 0 still goes through.
    if (rank < 0) return;
    if (onFinish_) onFinish_(current->Id(), rank);
}

}  // namespace tournaments
