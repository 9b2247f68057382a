#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/Model/TournamentsDataWrappers.hpp"

namespace tournaments {

// The queue of finished games the service has not confirmed yet, kept in "saved_game_results".
// Results are stamped with server time, grouped per user for sending and dropped once a request
// carrying them succeeds. Main thread only.
class SavedGamesProvider {
public:
    // The file keeps at most this many results: beyond it the oldest go, so the file stays
    // writable (its list count is 16-bit) and a player who never logs in cannot fill the disk.
    static constexpr std::size_t MaxStoredResults = 1000;

    using Groups = std::vector<std::pair<std::string, TournamentsSavedGameResultsData>>;

    SavedGamesProvider(std::shared_ptr<TournamentsSavedGameResultsDataWrapper> results,
                       std::shared_ptr<TimeStampController> timeStamps);

    bool HasSavedGameResults();
    // Queues one finished game of the given user (empty when nobody is logged in); a negative
    // score is ignored.
    void SavePassedLevel(std::int32_t score, const std::string& token);
    // The results ready to send, per user token in the order of each token's first result; none
    // when nothing is stored.
    std::optional<Groups> GetGameResultsToSendPerUser();
    void AppToPending(const TournamentsSavedGameResultsData& results);
    // Ends a flight; on success the results leave the file.
    void RemoveFromPending(bool success, const TournamentsSavedGameResultsData& results);
    bool IsPending(std::int64_t resultId) const;
    // Moves results saved before the server time was known onto the server's clock.
    void TryApplyServerTimestamp();
    // At log-in: results saved while nobody was logged in belong to this user.
    void OverrideEmptyTokensForSavedGameResults(const std::string& token);

    // UTC ticks of 100 ns since 0001-01-01.
    static std::int64_t UtcTicksNow();

private:
    serializer::List<TournamentsSavedGameResultData>& Stored();
    void RemoveFromCache(const TournamentsSavedGameResultsData& results);
    void WriteAsync();

    std::shared_ptr<TournamentsSavedGameResultsDataWrapper> results_;
    std::shared_ptr<TimeStampController> timeStamps_;
    std::vector<std::int64_t> pendingForResponse_;
    bool reportedOverflow_ = false;
};

}  // namespace tournaments
