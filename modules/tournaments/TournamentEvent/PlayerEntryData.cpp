/*
 * Finds the player's row on each board and counts the places gained since the previous answer, in
 * three lists with one entry per board.
 */
#include "modules/tournaments/TournamentEvent/PlayerEntryData.hpp"

namespace tournaments {

PlayerEntryData::PlayerEntryData(const std::vector<LeaderboardData>& boards, const PlayerEntryData* previous) {
    playerScores_.reserve(boards.size());
    playerRanks_.reserve(boards.size());
    playerRanksDelta_.reserve(boards.size());
    for (const LeaderboardData& board : boards) {
        std::int32_t score = -1;
        std::int32_t rank = -1;
        // The row's index is the rank, so the boards must come sorted; the first player row
        // counts.
        for (std::size_t i = 0; i < board.data.size(); ++i) {
            if (!board.data[i].IsPlayer()) continue;
            score = board.data[i].Score();
            rank = static_cast<std::int32_t>(i);
            break;
        }
        playerScores_.push_back(score);
        playerRanks_.push_back(rank);
        playerRanksDelta_.push_back(0);
    }
    // Boards are matched by position, not by type. Rank 7 before and 4 now gives 3; the reverse
    // gives -3.
    if (previous && previous->Count() >= Count() && Count() > 0) {
        for (int i = 0; i < Count(); ++i) {
            const std::int32_t before = previous->GetPlayerRank(i);
            const std::int32_t now = playerRanks_[static_cast<std::size_t>(i)];
            // A board where the player had or has no row has no meaningful climb.
            playerRanksDelta_[static_cast<std::size_t>(i)] = before >= 0 && now >= 0 ? before - now : 0;
        }
    }
}

}  // namespace tournaments
