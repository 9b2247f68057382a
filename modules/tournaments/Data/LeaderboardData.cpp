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
    // The answer may name any instant: it is kept within the years a date shows (1 to 9999), before
    // and after the shift, so neither the shift nor the split into day and time can overflow.
    constexpr std::int64_t first = -62'135'596'800;  // 0001-01-01 00:00:00
    constexpr std::int64_t last = 253'402'300'799;   // 9999-12-31 23:59:59
    const std::int64_t claimed = std::clamp(achievement.ClaimedAt, first, last);
    // The device's offset now, not the one at the instant.
    const auto offset = core::QTime::UtcOffsetAt(core::QTime::UtcNow());
    info.ClaimedDate =
        std::chrono::local_seconds{std::chrono::seconds(std::clamp(claimed + offset.count(), first, last))};
    return info;
}

}  // namespace tournaments
