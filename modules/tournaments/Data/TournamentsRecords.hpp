/*
 * Defines the data that passes between the tournaments service, the module's save files and the
 * code that uses both. Each record is a plain struct whose SerializerSchema lists its stored
 * members by number; those that also declare SerializerContainer carry a container id, and the
 * rest appear nested inside other records. An answer nests from TournamentsResponseData through a
 * tournament to its info, rows and prizes. Reading goes through TextOf, ItemsOf and the pointer
 * getters, which hide whether a field was absent or merely empty.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"
#include "modules/tournaments/Constants.hpp"

namespace tournaments {

// The records the tournaments service exchanges and the module keeps in its files. An empty text
// or collection travels as count 0 and reads back absent: readers treat absent as empty.

using OptionalString = std::optional<std::string>;
template <class T>
using OptionalArray = std::optional<std::vector<T>>;
// Differs from OptionalArray only in holding the serializer's own List. ItemsOf has an overload
// for each and gives a const vector either way, so readers need not care which one a field uses.
template <class T>
using OptionalList = std::optional<serializer::List<T>>;

// The text, or "" when absent.
inline const std::string& TextOf(const OptionalString& value) {
    // The fallback is static so that the returned reference outlives the call. When there is a
    // text, the reference points into `value` and must not be kept after the field is reassigned
    // or its record destroyed.
    static const std::string empty;
    return value ? *value : empty;
}
// The elements, or none when absent.
template <class T>
const std::vector<T>& ItemsOf(const OptionalArray<T>& value) {
    // One shared empty vector exists per element type; the lifetime rule of TextOf applies here as
    // well.
    static const std::vector<T> empty;
    return value ? *value : empty;
}
template <class T>
const std::vector<T>& ItemsOf(const OptionalList<T>& value) {
    // The fallback is a List like the held value, so both arms of the conditional have the same
    // type and no copy of the list is made.
    static const serializer::List<T> empty;
    return value ? *value : empty;
}

// ---- request ----

struct TournamentsRequestGameData {
    // When the game ended, in server unix seconds.
    std::int64_t Time = 0;
    std::int32_t Score = 0;

    // Each Field ties a number to a member, counting from 1. The number is written out by hand, so
    // moving a member within the struct does not change it. A member missing from the list is not
    // stored.
    static constexpr auto SerializerSchema() {
        using M = TournamentsRequestGameData;
        return serializer::Class("TournamentsRequestGameData", Constants::TournamentsRequestGameDataClassId,
                                 serializer::Field<1>(&M::Time), serializer::Field<2>(&M::Score));
    }
    // Compares member by member: two games are equal only when both the end time and the score
    // match.
    friend bool operator==(const TournamentsRequestGameData&, const TournamentsRequestGameData&) = default;
};

struct TournamentsRequestData {
    // Whole hours of the UTC offset, or DefaultIntValue when unchanged.
    std::int32_t TimeZone = 0;
    // Starts at 0 here, while the member of the same name in LastRequestData starts at -1.
    std::int32_t ScoreGroup = 0;
    // Absent and empty both mean that the request carries no games.
    OptionalArray<TournamentsRequestGameData> Games;

    // Carries the id of the container this record is written in when it is the root.
    // TournamentsRequestGameData has no such attribute; it travels inside this record and inside
    // SavedGameInfoData.
    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::TournamentsRequestDataContainerId,
                                                                        1};
    static constexpr auto SerializerSchema() {
        using M = TournamentsRequestData;
        return serializer::Class("TournamentsRequestData", Constants::TournamentsRequestDataClassId,
                                 serializer::Field<1>(&M::TimeZone), serializer::Field<2>(&M::ScoreGroup),
                                 serializer::Field<3>(&M::Games));
    }
};

// ---- response ----

struct TournamentsResponseTournamentTrophyData {
    // Zero fails IsValid, so a default-built trophy is never valid.
    std::uint32_t AwardResourceId = 0;
    // The board: "total_score" or "max_score".
    OptionalString Type;
    // "gold", "silver", "bronze" or "copper".
    OptionalString Medal;
    // Must be at least 1.
    std::int32_t MaxPlace = 0;

    // Both words have to be known to the parsers: a medal of "platinum" becomes TrophyType::None
    // and fails the trophy, then the info that holds it, then the tournament.
    bool IsValid() const;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseTournamentTrophyData;
        return serializer::Class("TournamentsResponseTournamentTrophyData",
                                 Constants::TournamentsResponseTournamentTrophyDataClassId,
                                 serializer::Field<1>(&M::AwardResourceId), serializer::Field<2>(&M::Type),
                                 serializer::Field<3>(&M::Medal), serializer::Field<4>(&M::MaxPlace));
    }
};

// The rule for an avatar prize. A prize that was won arrives as
// TournamentsResponseAchievementAvatarData, which repeats Id, BoardType and GiveType but not the
// two limits.
struct TournamentsResponseAvatarData {
    std::uint32_t Id = 0;
    // Takes the same words as the trophy's `Type`; anything else, or no word at all, fails
    // IsValid.
    OptionalString BoardType;
    std::int32_t MaxPlace = 0;
    std::int32_t MinScore = 0;
    // Valid from 1 to 3. The default 0 lies outside that range, so a record that never had this
    // set is rejected.
    std::int32_t GiveType = 0;

    bool IsValid() const;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseAvatarData;
        return serializer::Class("TournamentsResponseAvatarData", Constants::TournamentsResponseAvatarDataClassId,
                                 serializer::Field<1>(&M::Id), serializer::Field<2>(&M::BoardType),
                                 serializer::Field<3>(&M::MaxPlace), serializer::Field<4>(&M::MinScore),
                                 serializer::Field<5>(&M::GiveType));
    }
};

struct TournamentsResponseTournamentInfoData {
    // Required: an absent or empty name makes the info invalid. `Qgas`, in contrast, is not
    // checked, so readers must be ready for it to be missing.
    OptionalString Name;
    // The tournament's resource bundle in the asset/config service.
    OptionalString Qgas;
    bool IsSilent = false;
    // Must be positive and earlier than EndTime. The two are compared directly, so they have to be
    // in the same unit.
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    // IsValid does not compare this flag or HasTotalScore with the boards that the trophies and
    // avatars name, so neither can be inferred from the other.
    bool HasMaxScore = false;
    // At least one trophy is needed, and each must be valid on its own.
    OptionalArray<TournamentsResponseTournamentTrophyData> Trophies;
    OptionalArray<TournamentsResponseAvatarData> Avatars;
    // Has schema number 9, away from its counterpart HasMaxScore, which has number 6.
    bool HasTotalScore = false;

    bool IsValid() const;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseTournamentInfoData;
        return serializer::Class(
            "TournamentsResponseTournamentInfoData", Constants::TournamentsResponseTournamentInfoDataClassId,
            serializer::Field<1>(&M::Name), serializer::Field<2>(&M::Qgas), serializer::Field<3>(&M::IsSilent),
            serializer::Field<4>(&M::StartTime), serializer::Field<5>(&M::EndTime),
            serializer::Field<6>(&M::HasMaxScore), serializer::Field<7>(&M::Trophies),
            serializer::Field<8>(&M::Avatars), serializer::Field<9>(&M::HasTotalScore));
    }
};

// One leaderboard row.
struct TournamentsResponseTournamentLeaderboardData {
    // LeaderboardUserData::Name() shows this text, and a row where it is absent or empty is
    // invalid.
    OptionalString U;
    // Marks the player's own row. A tournament that has rows is valid only if at least one of them
    // has this set.
    bool P = false;
    // One row serves both boards. LeaderboardUserData reads Ms and Mt when its type is max_score,
    // and Ts and Tt for other types: with Ms 50 and Ts 120 the same row scores 50 on one board and
    // 120 on the other. Negative values in any of the four make the row invalid.
    std::int32_t Ms = 0;
    std::int64_t Mt = 0;
    std::int32_t Ts = 0;
    std::int64_t Tt = 0;
    // Not checked by IsValid, so 0 can reach the screens.
    std::uint32_t AvatarId = 0;

    bool IsValid() const;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseTournamentLeaderboardData;
        return serializer::Class("TournamentsResponseTournamentLeaderboardData",
                                 Constants::TournamentsResponseTournamentLeaderboardDataClassId,
                                 serializer::Field<1>(&M::U), serializer::Field<2>(&M::P), serializer::Field<3>(&M::Ms),
                                 serializer::Field<4>(&M::Mt), serializer::Field<5>(&M::Ts),
                                 serializer::Field<6>(&M::Tt), serializer::Field<7>(&M::AvatarId));
    }
};

// One medal won.
struct TournamentsResponseTournamentAchievementData {
    OptionalString Trophy;
    std::uint32_t Award = 0;
    OptionalString Type;
    OptionalString Medal;
    bool IsSilent = false;
    std::int64_t ClaimedAt = 0;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseTournamentAchievementData;
        return serializer::Class("TournamentsResponseTournamentAchievementData",
                                 Constants::TournamentsResponseTournamentAchievementDataClassId,
                                 serializer::Field<1>(&M::Trophy), serializer::Field<2>(&M::Award),
                                 serializer::Field<3>(&M::Type), serializer::Field<4>(&M::Medal),
                                 serializer::Field<5>(&M::IsSilent), serializer::Field<6>(&M::ClaimedAt));
    }
};

// One avatar prize won.
struct TournamentsResponseAchievementAvatarData {
    std::uint32_t Id = 0;
    OptionalString BoardType;
    std::int64_t ClaimedAt = 0;
    std::int32_t GiveType = 0;

    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseAchievementAvatarData;
        return serializer::Class("TournamentsResponseAchievementAvatarData",
                                 Constants::TournamentsResponseAchievementAvatarDataClassId,
                                 serializer::Field<1>(&M::Id), serializer::Field<2>(&M::BoardType),
                                 serializer::Field<3>(&M::ClaimedAt), serializer::Field<4>(&M::GiveType));
    }
};

// Serves both as the running tournament and as its result; the field of TournamentsResponseData
// that holds it decides which. It has a container id of its own and can therefore also be written
// alone.
struct TournamentsResponseTournamentData {
    // Required: without it the whole record is invalid.
    OptionalString Uuid;
    // The server's status word; "not.found" on a result record means the tournament was withdrawn.
    OptionalString Status;
    std::int32_t GamesLeft = 0;
    std::int32_t TimeZone = 0;
    std::int32_t ScoreGroup = 0;
    // Zero or one element: a later answer may leave the info out.
    OptionalArray<TournamentsResponseTournamentInfoData> InfoOptionalField;
    // No rows at all is a valid state. Once there are rows, each must be valid and the player's
    // own must be among them.
    OptionalArray<TournamentsResponseTournamentLeaderboardData> Scores;
    // IsValid does not look into this list or AchievedAvatars, so a reader has to cope with
    // unknown words and zero ids in both.
    OptionalArray<TournamentsResponseTournamentAchievementData> Achievements;
    OptionalArray<TournamentsResponseAchievementAvatarData> AchievedAvatars;

    // Null when the info was left out, even on a valid record. The pointer refers to the element
    // inside InfoOptionalField and must not be used after SetInfo.
    const TournamentsResponseTournamentInfoData* Info() const;
    TournamentsResponseTournamentInfoData* Info();
    // Replaces whatever info was there; nullopt clears it.
    void SetInfo(std::optional<TournamentsResponseTournamentInfoData> info);
    bool IsValid() const;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::TournamentsResponseTournamentDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseTournamentData;
        return serializer::Class("TournamentsResponseTournamentData",
                                 Constants::TournamentsResponseTournamentDataClassId, serializer::Field<1>(&M::Uuid),
                                 serializer::Field<2>(&M::Status), serializer::Field<3>(&M::GamesLeft),
                                 serializer::Field<4>(&M::TimeZone), serializer::Field<5>(&M::ScoreGroup),
                                 serializer::Field<6>(&M::InfoOptionalField), serializer::Field<7>(&M::Scores),
                                 serializer::Field<8>(&M::Achievements), serializer::Field<9>(&M::AchievedAvatars));
    }
};

// The service's answer, also kept as the saved answer.
struct TournamentsResponseData {
    // Zero or one element each.
    OptionalArray<TournamentsResponseTournamentData> TournamentOptionalField;
    // Its mere presence marks the tournament as finished: IsFinished() looks for an element and
    // not at its contents.
    OptionalArray<TournamentsResponseTournamentData> TournamentResultOptionalField;
    // Not stored: set when merged from a fresh answer.
    bool IsUpdatedFromServer = false;

    // This and the three getters like it return pointers into the arrays above, null when empty.
    // Calling the matching setter makes such a pointer stale.
    const TournamentsResponseTournamentData* Tournament() const;
    TournamentsResponseTournamentData* Tournament();
    void SetTournament(std::optional<TournamentsResponseTournamentData> tournament);
    const TournamentsResponseTournamentData* TournamentResult() const;
    TournamentsResponseTournamentData* TournamentResult();
    void SetTournamentResult(std::optional<TournamentsResponseTournamentData> result);

    bool IsFinished() const { return TournamentResult() != nullptr; }
    // The server withdrew the tournament.
    bool IsForceKill() const;
    // The result record when there is one, else the tournament record.
    const TournamentsResponseTournamentData* GetActualTournamentResponse() const;
    // Removes the result only. The tournament record stays, so GetActualTournamentResponse() falls
    // back to it from then on.
    void ClearFinish() { SetTournamentResult(std::nullopt); }
    // Both arrays are present but empty, so the getters give null and IsFinished() is false.
    static TournamentsResponseData Empty();

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::TournamentsResponseDataContainerId,
                                                                        1};
    // IsUpdatedFromServer has no Field here, so a record read back from a file starts with it
    // false.
    static constexpr auto SerializerSchema() {
        using M = TournamentsResponseData;
        return serializer::Class("TournamentsResponseData", Constants::TournamentsResponseDataClassId,
                                 serializer::Field<1>(&M::TournamentOptionalField),
                                 serializer::Field<2>(&M::TournamentResultOptionalField));
    }
};

// ---- save files ----

struct CommonPersistentData {
    // The module version that last ran.
    OptionalString ModuleVersion;
    // The next session sends an upgrade request for the stored tournament.
    bool ShouldUpgradeEvent = false;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::CommonPersistentDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = CommonPersistentData;
        return serializer::Class("CommonPersistentData", Constants::CommonPersistentDataClassId,
                                 serializer::Field<1>(&M::ModuleVersion), serializer::Field<2>(&M::ShouldUpgradeEvent));
    }
};

struct CachedResourcesData {
    OptionalString CachedAppVersion;
    OptionalList<std::string> CachedResources;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::CachedResourcesDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = CachedResourcesData;
        return serializer::Class("CachedResourcesData", Constants::CachedResourcesDataClassId,
                                 serializer::Field<1>(&M::CachedAppVersion), serializer::Field<2>(&M::CachedResources));
    }
};

// What the last successful request told the server.
struct LastRequestData {
    std::int32_t TimeZone = 0;
    // The -1 sets an empty record apart from a request for group 0, the default in
    // TournamentsRequestData. Changing it to 0 would make the two look alike.
    std::int32_t ScoreGroup = -1;
    OptionalString ServerState;

    // Gives the member defaults: zone 0, group -1 and no server state. Zone 0 is itself a real UTC
    // offset, so it does not show on its own that nothing was sent.
    static LastRequestData CreateEmpty() { return {}; }

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::LastRequestDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = LastRequestData;
        return serializer::Class("LastRequestData", Constants::LastRequestDataClassId,
                                 serializer::Field<1>(&M::TimeZone), serializer::Field<2>(&M::ScoreGroup),
                                 serializer::Field<3>(&M::ServerState));
    }
};

struct UserTokenData {
    // Absent reads as "" through TextOf. A game result stored with an empty token does not pass
    // its IsValid.
    OptionalString Value;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::UserTokenDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("UserTokenData", Constants::UserTokenDataClassId,
                                 serializer::Field<1>(&UserTokenData::Value));
    }
};

// Both flags start false, so a default record means that neither the banner nor the tutorial has
// been shown yet.
struct TournamentsUiData {
    bool IsBannerShown = false;
    bool IsTutorialShown = false;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::TournamentsUiDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = TournamentsUiData;
        return serializer::Class("TournamentsUiData", Constants::TournamentsUiDataClassId,
                                 serializer::Field<1>(&M::IsBannerShown), serializer::Field<2>(&M::IsTutorialShown));
    }
};

struct SavedGameInfoData {
    // A request expects game times in server seconds. While HasServerTimeStamp is false, the time
    // here cannot be taken as such and needs converting first.
    TournamentsRequestGameData GameInfo;
    // `GameInfo.Time` is already on the server's clock.
    bool HasServerTimeStamp = false;

    // Has its own container id although TournamentsSavedGameResultData also nests it.
    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::SavedGameInfoDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = SavedGameInfoData;
        return serializer::Class("SavedGameInfoData", Constants::SavedGameInfoDataClassId,
                                 serializer::Field<1>(&M::GameInfo), serializer::Field<2>(&M::HasServerTimeStamp));
    }
};

// Mixes two time scales. ResultId counts ticks, 10,000,000 to the second from year 1, while the
// game's time counts unix seconds: unix second 0 is tick 621,355,968,000,000,000. The two must not
// be compared without converting.
struct TournamentsSavedGameResultData {
    // UTC ticks of 100 ns since 0001-01-01 when the result was saved: the result's key.
    std::int64_t ResultId = 0;
    // The player's user token; empty until someone is logged in.
    OptionalString Token;
    SavedGameInfoData Result;

    // Needs a token, a ResultId of at least 1, a positive game time and a score of 0 or more.
    bool IsValid() const;

    static constexpr auto SerializerSchema() {
        using M = TournamentsSavedGameResultData;
        return serializer::Class("TournamentsSavedGameResultData", Constants::TournamentsSavedGameResultDataClassId,
                                 serializer::Field<1>(&M::ResultId), serializer::Field<2>(&M::Token),
                                 serializer::Field<3>(&M::Result));
    }
};

struct TournamentsSavedGameResultsData {
    OptionalList<TournamentsSavedGameResultData> GameResults;

    // Gives a present, empty list that can be appended to at once; in a default-built record the
    // optional is unset and must be filled before it is dereferenced.
    static TournamentsSavedGameResultsData Empty() {
        TournamentsSavedGameResultsData data;
        data.GameResults.emplace();
        return data;
    }

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::TournamentsSavedGameResultsDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("TournamentsSavedGameResultsData", Constants::TournamentsSavedGameResultsDataClassId,
                                 serializer::Field<1>(&TournamentsSavedGameResultsData::GameResults));
    }
};

// A legacy tournament recorded for the service's migration.
struct TournamentInfoData {
    // The only thing kept about the old tournament. Despite the similar name, this record is
    // unrelated in layout to TournamentsResponseTournamentInfoData.
    OptionalString Id;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::TournamentInfoDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("TournamentInfoData", Constants::TournamentInfoDataClassId,
                                 serializer::Field<1>(&TournamentInfoData::Id));
    }
};

// Two separate flags, so one step can be recorded as done while the other is still open. A default
// record has both open.
struct TournamentsMigrationData {
    bool AreGamesMigrated = false;
    bool IsDataMigratedToLocalStorage = false;

    static constexpr serializer::ContainerAttribute SerializerContainer{Constants::TournamentsMigrationDataContainerId,
                                                                        1};
    static constexpr auto SerializerSchema() {
        using M = TournamentsMigrationData;
        return serializer::Class("TournamentsMigrationData", Constants::TournamentsMigrationDataClassId,
                                 serializer::Field<1>(&M::AreGamesMigrated),
                                 serializer::Field<2>(&M::IsDataMigratedToLocalStorage));
    }
};

// The client-side progress in one tournament.
struct TournamentsEventProgressData {
    // Per leaderboard position (0 total score, 1 best score): the player's rank and score as last
    // shown, -1 for nothing seen.
    OptionalList<std::int32_t> SeenPlayerRanks;
    // Runs parallel to SeenPlayerRanks: the same index means the same board in both. Code that
    // adds entries to one list has to add them to the other.
    OptionalList<std::int32_t> SeenPlayerScores;
    bool VisitedTournamentScreen = false;
    bool VisitedLeaderboards = false;
    std::int32_t InitialGamesToCalibrate = 0;
    // Points of games played since the boards were last built from an answer.
    std::int32_t PendingScore = 0;
    bool CalibrationEventSend = false;
    bool NewTournamentEventSend = false;
    bool FinishEventSend = false;
    // Values are text, so even yes-or-no facts need a string form. The optional may be unset after
    // reading a file; the methods below treat that as no keys.
    std::optional<std::map<std::string, std::string>> CustomValues;
    // Empty() leaves this absent, so the id has to be set separately to tie the progress to a
    // tournament.
    OptionalString TournamentId;

    // All three collections are present but have no entries, so ModifySeenData changes nothing
    // until CreateSeenData has run. After CreateSeenData(2) there is one -1 rank and one -1 score
    // for each of the two boards.
    static TournamentsEventProgressData Empty();
    // Fills the scores with one 0 per rank when only ranks were kept (older files).
    void TryPopulateSeen();
    // Appends `count` unseen entries to both lists.
    void CreateSeenData(int count);
    // `index` is the leaderboard position. An index outside a list is ignored without a report,
    // and a negative rank or score leaves the stored one alone.
    void ModifySeenData(int index, int rank, int score);
    // The last shown rank on that board, -1 when none.
    int GetSeenPlayerRanks(LeaderboardType type) const;
    // False when the key already holds this value; an empty key is an argument error.
    bool TrySetCustomValue(const std::string& key, const std::string& value);
    // Tests for the key alone, so a key holding an empty text counts as present. Like the setter,
    // it throws for an empty key.
    bool IsCustomValue(const std::string& key) const;
    // Gives nullopt for an unknown key and throws for an empty one.
    std::optional<std::string> TryGetCustomValue(const std::string& key) const;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::TournamentsEventProgressDataContainerId, 1};
    static constexpr auto SerializerSchema() {
        using M = TournamentsEventProgressData;
        return serializer::Class(
            "TournamentsEventProgressData", Constants::TournamentsEventProgressDataClassId,
            serializer::Field<1>(&M::SeenPlayerRanks), serializer::Field<2>(&M::SeenPlayerScores),
            serializer::Field<3>(&M::VisitedTournamentScreen), serializer::Field<4>(&M::VisitedLeaderboards),
            serializer::Field<5>(&M::InitialGamesToCalibrate), serializer::Field<6>(&M::PendingScore),
            serializer::Field<7>(&M::CalibrationEventSend), serializer::Field<8>(&M::NewTournamentEventSend),
            serializer::Field<9>(&M::FinishEventSend), serializer::Field<10>(&M::CustomValues),
            serializer::Field<11>(&M::TournamentId));
    }
};

// The custom-value keys in use.
struct TournamentsCustomKeys {
    // Only groups constants, so no instance can be made.
    TournamentsCustomKeys() = delete;
    // These texts are themselves the keys stored in CustomValues. Changing one means that values
    // saved under the old text are no longer found.
    static constexpr const char* RewardsApplied = "RewardsApplied";
    static constexpr const char* IsParticipant = "IsParticipant";
    static constexpr const char* BannerShowed = "BannerShowed";
    static constexpr const char* IsPromotionShownTotal = "IsPromotionShownTotal";
    static constexpr const char* IsPromotionShownMax = "IsPromotionShownMax";
    static constexpr const char* NeedShowCalibration = "NeedShowCalibration";
};

}  // namespace tournaments
