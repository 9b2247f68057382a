#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// One row of one board, as the screens read it.
struct LeaderboardUserData {
    TournamentsResponseTournamentLeaderboardData Row;
    LeaderboardType Type = LeaderboardType::None;
    // The row's place from 0.
    std::int32_t Pos = 0;

    bool IsMaxLeaderboard() const { return Type == LeaderboardType::max_score; }
    const std::string& Name() const { return TextOf(Row.U); }
    bool IsPlayer() const { return Row.P; }
    std::uint32_t AvatarId() const { return Row.AvatarId; }
    std::int32_t Score() const { return IsMaxLeaderboard() ? Row.Ms : Row.Ts; }
    std::int64_t Time() const { return IsMaxLeaderboard() ? Row.Mt : Row.Tt; }
};

struct LeaderboardData {
    LeaderboardType type = LeaderboardType::None;
    std::vector<LeaderboardUserData> data;

    // The board's rows with `Pos` in the server's order.
    static LeaderboardData FromRows(LeaderboardType type,
                                    const std::vector<TournamentsResponseTournamentLeaderboardData>& rows);
    // Highest score first; equal non-zero scores by the earlier time; other ties keep their
    // places; then the places are numbered again from 0.
    void Sort();
};

// A medal rule.
struct TrophyInfo {
    TrophyType Type = TrophyType::None;
    std::int32_t MaxPlace = 0;
    std::uint32_t AwardResourceId = 0;

    static TrophyInfo Create(const TournamentsResponseTournamentTrophyData& trophy);
};

// A medal won.
struct AchievementInfo {
    std::string Id;
    std::uint32_t AwardResourceId = 0;
    LeaderboardType Type = LeaderboardType::None;
    TrophyType Medal = TrophyType::None;
    // The won instant shifted by the device's current UTC offset.
    std::chrono::local_seconds ClaimedDate{};

    static AchievementInfo Create(const TournamentsResponseTournamentAchievementData& achievement);
};

}  // namespace tournaments
