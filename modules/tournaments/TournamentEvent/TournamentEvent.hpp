#pragma once

#include <cstdint>
#include <string>

#include "base/Event.hpp"
#include "modules/tournaments/Constants.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

class TournamentsController;

// The saved progress of the current tournament.
class TournamentEventData {
public:
    bool IsParticipant() const noexcept { return isParticipant_; }
    // Only true is ever stored.
    void SetIsParticipant(bool value) noexcept { isParticipant_ = isParticipant_ || value; }

private:
    bool isParticipant_ = false;
};

// The client's model of the tournament the player is in.
class TournamentEvent {
public:
    TournamentEvent(const TournamentsResponseData& singleResponse, TournamentsController& controller)
        : _controller(&controller) {
        (void)singleResponse;
    }

    std::string Id;
    std::string Name;
    bool Silent = false;
    std::int32_t Score = 0;
    bool HasPoints = false;
    std::int32_t CalibrationGamesLeft = 0;
    TournamentState State = TournamentState::Pending;
    TournamentEventData Data;

    bool IsCalibrated() const noexcept { return CalibrationGamesLeft == 0; }
    // The player's zero-based place on a board, -1 while there is none.
    std::int32_t GetPlayerRank(std::int32_t index) const noexcept {
        (void)index;
        return -1;
    }

    base::Event<> OnTournamentUpdated;

private:
    TournamentsController* _controller;
};

}  // namespace tournaments
