#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tournaments {

class TournamentEvent;

// Tells the root when the player first counts in a tournament and where a counted tournament
// ended for them.
class TournamentsStatsEventsController {
public:
    void Initialize(std::function<void(const std::string&)> onBecameParticipant,
                    std::function<void(const std::string&, std::int32_t)> onFinish);
    // After every update of an active tournament.
    void ProceedTournamentUpdated(TournamentEvent* current);
    // Once, when a tournament finishes.
    void ProceedTournamentFinished(const TournamentEvent* current);

private:
    std::function<void(const std::string&)> onBecameParticipant_;
    std::function<void(const std::string&, std::int32_t)> onFinish_;
};

}  // namespace tournaments
