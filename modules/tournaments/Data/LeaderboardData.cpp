#include "modules/tournaments/Data/LeaderboardData.hpp"

#include <algorithm>

#include "modules/core/Utils/QTime.hpp"

namespace tournaments {

LeaderboardData LeaderboardData::FromRows(LeaderboardType type,
                                          const std::vector<TournamentsResponseTournamentLeaderboardData>& rows) {
    LeaderboardData board{type, {}};
    board.data.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) board.data.push_back({rows[i], type, static_cast<std::int32_t>(i)});
    return board;
}

void LeaderboardData::Sort() {
    std::stable_sort(data.begin(), data.end(), [](const LeaderboardUserData& a, const LeaderboardUserData& b) {
        if (a.Score() != b.Score()) return a.Score() > b.Score();
        if (a.Score() != 0 && a.Time() != b.Time()) return a.Time() < b.Time();
        return a.Pos < b.Pos;
    });
    for (std::size_t i = 0; i < data.size(); ++i) data[i].Pos = static_cast<std::int32_t>(i);
}

TrophyInfo TrophyInfo::Create(const TournamentsResponseTournamentTrophyData& trophy) {
    return {ParseTrophyType(TextOf(trophy.Medal)), trophy.MaxPlace, trophy.AwardResourceId};
}

AchievementInfo AchievementInfo::Create(const TournamentsResponseTournamentAchievementData& achievement) {
    AchievementInfo info;
    info.Id = TextOf(achievement.Trophy);
    info.AwardResourceId = achievement.Award;
    info.Type = ParseLeaderboardType(TextOf(achievement.Type));
    info.Medal = ParseTrophyType(TextOf(achievement.Medal));
    const std::chrono::sys_seconds instant{std::chrono::seconds(achievement.ClaimedAt)};
    // The device's offset now, not the one at the instant.
    const auto offset = core::QTime::UtcOffsetAt(core::QTime::UtcNow());
    info.ClaimedDate = std::chrono::local_seconds{instant.time_since_epoch() + offset};
    return info;
}

}  // namespace tournaments
