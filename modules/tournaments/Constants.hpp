/*
 * Fixes the numbers and words the rest of the module shares: record ids, the module's own names
 * and the enumerations used in requests and answers. Records are numbered by class, and some also
 * have a container id, held in a separate and wider type. The enumerations spell out their values,
 * so inserting a name does not renumber the others. The two parse functions turn the service's
 * words into these values and map unknown words to None instead of failing.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace tournaments {

// The module's name, version and folder, and the class and container ids of its records. Ids 19
// to 21 are not assigned; containers 5, 6 and 26 are never written on their own but stay taken.
struct Constants {
    // Holds constants only, so no object of it can be made.
    Constants() = delete;

    static constexpr std::string_view ModuleName = "Tournaments";
    // This is the module's version; the "X-Zell-Version" header carries the application's version
    // instead.
    static constexpr std::string_view ModuleVersion = "2.4.2";
    static constexpr std::string_view Folder = "com.quorvanta.tournaments";

    // "Unchanged since the last successful request", in the request's integer fields.
    static constexpr std::int32_t DefaultIntValue = -100;

    // Class ids are one byte wide, so 255 is the highest possible, while container ids have two
    // bytes. A new record needs a number that is free in both lists.
    static constexpr std::uint8_t CommonPersistentDataClassId = 1;
    static constexpr std::uint16_t CommonPersistentDataContainerId = 1;
    static constexpr std::uint8_t CachedResourcesDataClassId = 2;
    static constexpr std::uint16_t CachedResourcesDataContainerId = 2;
    static constexpr std::uint8_t LastRequestDataClassId = 3;
    static constexpr std::uint16_t LastRequestDataContainerId = 3;
    static constexpr std::uint8_t UserTokenDataClassId = 4;
    static constexpr std::uint16_t UserTokenDataContainerId = 4;
    static constexpr std::uint8_t TournamentsResponseTournamentDataClassId = 5;
    static constexpr std::uint16_t TournamentsResponseTournamentDataContainerId = 5;
    static constexpr std::uint8_t SavedGameInfoDataClassId = 6;
    static constexpr std::uint16_t SavedGameInfoDataContainerId = 6;
    static constexpr std::uint8_t TournamentsSavedGameResultsDataClassId = 7;
    static constexpr std::uint16_t TournamentsSavedGameResultsDataContainerId = 7;
    static constexpr std::uint8_t TournamentsUiDataClassId = 8;
    static constexpr std::uint16_t TournamentsUiDataContainerId = 8;
    static constexpr std::uint8_t TournamentsResponseDataClassId = 9;
    static constexpr std::uint16_t TournamentsResponseDataContainerId = 9;
    // The records from 10 to 15 have a class id but no container id; 24 and 25 below are the same.
    static constexpr std::uint8_t TournamentsRequestGameDataClassId = 10;
    static constexpr std::uint8_t TournamentsResponseTournamentTrophyDataClassId = 11;
    static constexpr std::uint8_t TournamentsResponseTournamentAchievementDataClassId = 12;
    static constexpr std::uint8_t TournamentsSavedGameResultDataClassId = 13;
    static constexpr std::uint8_t TournamentsResponseTournamentInfoDataClassId = 14;
    static constexpr std::uint8_t TournamentsResponseTournamentLeaderboardDataClassId = 15;
    static constexpr std::uint8_t TournamentInfoDataClassId = 16;
    static constexpr std::uint16_t TournamentInfoDataContainerId = 16;
    static constexpr std::uint8_t TournamentsMigrationDataClassId = 17;
    static constexpr std::uint16_t TournamentsMigrationDataContainerId = 17;
    static constexpr std::uint8_t TournamentsEventProgressDataClassId = 18;
    static constexpr std::uint16_t TournamentsEventProgressDataContainerId = 18;
    static constexpr std::uint8_t TournamentsRequestDataClassId = 23;
    // The one pair whose numbers differ: class 23 goes with container 22, so neither id can be
    // worked out from the other.
    static constexpr std::uint16_t TournamentsRequestDataContainerId = 22;
    static constexpr std::uint8_t TournamentsResponseAvatarDataClassId = 24;
    static constexpr std::uint8_t TournamentsResponseAchievementAvatarDataClassId = 25;
    static constexpr std::uint8_t TournamentsQdmDataClassId = 26;
    static constexpr std::uint16_t TournamentsQdmDataContainerId = 26;
};

// The enumerations the records' words and numbers stand for.
enum class TournamentState : std::int32_t { Pending = 0, Active = 1, Finished = 2 };
// The lower-case names are spelled like the words ParseLeaderboardType accepts.
enum class LeaderboardType : std::int32_t { None = 0, total_score = 1, max_score = 2 };
// None is 0 and so sorts before Gold; code that orders medals by number has to handle None apart.
enum class TrophyType : std::int32_t { None = 0, Gold = 1, Silver = 2, Bronze = 3, Copper = 4 };
// A new reason also needs its case in ActionName, in BackendHeaders.cpp; without one its requests
// carry no "X-Zell-Action" header. HeadersInfo starts with `empty`, which sends none either.
enum class RequestReason : std::int32_t { empty = 0, click = 1, game = 2, upgrade = 3, relogin = 4, session = 5 };
enum class TournamentsAvatarGiveType : std::int32_t { None = 0, FirstPlace = 1, PrizePlace = 2, MinScore = 3 };

// "total_score" and "max_score"; any other word is None.
LeaderboardType ParseLeaderboardType(std::string_view word);
// "gold", "silver", "bronze" and "copper"; any other word is None.
TrophyType ParseTrophyType(std::string_view word);

}  // namespace tournaments
