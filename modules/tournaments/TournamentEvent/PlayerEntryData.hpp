#pragma once

#include <cstdint>
#include <vector>

#include "modules/tournaments/Data/LeaderboardData.hpp"

namespace tournaments {

// The player's row on each board, indexed like the boards; -1 where there is none.
class PlayerEntryData {
public:
    PlayerEntryData() = default;
    // The places gained are counted against `previous` when it covers at least as many boards.
    PlayerEntryData(const std::vector<LeaderboardData>& boards, const PlayerEntryData* previous);

    int Count() const noexcept { return static_cast<int>(playerScores_.size()); }
    std::int32_t GetPlayerScore(int index) const noexcept { return At(playerScores_, index); }
    // Zero-based place of the player's row.
    std::int32_t GetPlayerRank(int index) const noexcept { return At(playerRanks_, index); }
    // Places climbed since the previous answer.
    std::int32_t GetRankDelta(int index) const noexcept { return At(playerRanksDelta_, index); }

private:
    static std::int32_t At(const std::vector<std::int32_t>& list, int index) noexcept {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : -1;
    }

    std::vector<std::int32_t> playerScores_;
    std::vector<std::int32_t> playerRanks_;
    std::vector<std::int32_t> playerRanksDelta_;
};

}  // namespace tournaments
