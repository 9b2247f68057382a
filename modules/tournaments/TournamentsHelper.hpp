#pragma once

#include <cstdint>
#include <string_view>

#include "modules/tournaments/Constants.hpp"

namespace tournaments {

// The module's parsers of the words and numbers the service sends.
struct TournamentsHelper {
    TournamentsHelper() = delete;

    // Exact and case-sensitive; any other word is None.
    static TrophyType ParseTrophyType(std::string_view word) { return tournaments::ParseTrophyType(word); }
    static LeaderboardType ParseLeaderboardType(std::string_view word) {
        return tournaments::ParseLeaderboardType(word);
    }
    static bool IsTrophyTypeValid(std::string_view word) { return ParseTrophyType(word) != TrophyType::None; }
    static bool IsLeaderboardTypeValid(std::string_view word) {
        return ParseLeaderboardType(word) != LeaderboardType::None;
    }
    // 1 to 3.
    static bool IsAvatarGiveTypeValid(std::int32_t value) noexcept { return value >= 1 && value <= 3; }
    static TournamentsAvatarGiveType ParseAvatarGiveType(std::int32_t value) noexcept {
        return IsAvatarGiveTypeValid(value) ? static_cast<TournamentsAvatarGiveType>(value)
                                            : TournamentsAvatarGiveType::None;
    }
};

}  // namespace tournaments
