/*
 * Pins the byte layout of the tournament containers and the rules that the records in them follow.
 * CheckHeader verifies the part shared by every container, and the round-trip tests send a
 * ValidTournament through the serializer facade and read it back. Further tests feed in unknown
 * fields, damaged bytes and oversized text to see what the reader and writer refuse. The rest
 * works on records in memory: which changes make a tournament invalid, how a leaderboard is
 * sorted, and how words become enum values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/Data/TournamentsRecords.hpp"
#include "modules/tournaments/Data/TournamentsSerializerFacade.hpp"
#include "tools/devserver/TournamentsLaterRecords.hpp"

namespace tournaments {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the low byte first. The caller must make sure that both bytes exist, as nothing is checked
// here.
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    // Copies the bytes because the header's 32-bit values start at odd offsets such as 5 and 11,
    // where a direct read through a pointer would be misaligned. The result follows the host's
    // byte order, so the tests expect a little-endian machine.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The header every container opens with, and its total size.
struct Header {
    std::uint16_t payloadType;
    std::uint16_t descriptionLength;
};

// The fixed part is 19 bytes, followed by the class descriptions, one marker byte for the root
// class, and the content. For a request without games that is 19 + 15 + 1 + 10 = 45 bytes. T must
// be the container's root class, since the marker is compared with its id.
template <class T>
Header CheckHeader(const Bytes& bytes) {
    EXPECT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(U16(bytes, 3), 1);    // payload version
    EXPECT_EQ(U32(bytes, 5), 19u);  // description pointer
    const std::uint16_t length = U16(bytes, 9);
    // The second pointer leads to the marker byte right after the descriptions, not to the first
    // content byte behind it.
    EXPECT_EQ(U32(bytes, 11), 19u + length);
    EXPECT_EQ(bytes.size(), 20u + length + U32(bytes, 15)) << "content length and size disagree";
    EXPECT_EQ(bytes[19u + length], serializer::ClassIdOf<T>) << "root marker";
    return {U16(bytes, 1), length};
}

// A default record is enough, because the descriptions are written even when there is nothing to
// describe: an empty response still carries 116 bytes of them.
template <class T>
Header HeaderOfDefault() {
    return CheckHeader<T>(TournamentsSerializerFacade::Serialize(T{}));
}

TEST(TournamentsContainers, EveryContainerHasItsIdAndDescriptionLength) {
    struct Case {
        const char* name;
        Header header;
        std::uint16_t id, length;
    };
    // The headers are checked while this table is being built, so a failure inside CheckHeader
    // appears before any case name is traced. The id is the container's payload type and can
    // differ from its root class: the request has 22, while its descriptions open with class 23.
    const Case cases[] = {
        {"request", HeaderOfDefault<TournamentsRequestData>(), 22, 15},
        {"response", HeaderOfDefault<TournamentsResponseData>(), 9, 116},
        {"saved results", HeaderOfDefault<TournamentsSavedGameResultsData>(), 7, 25},
        {"progress", HeaderOfDefault<TournamentsEventProgressData>(), 18, 28},
        {"persistent", HeaderOfDefault<CommonPersistentData>(), 1, 6},
        {"cached resources", HeaderOfDefault<CachedResourcesData>(), 2, 7},
        {"last request", HeaderOfDefault<LastRequestData>(), 3, 8},
        {"user token", HeaderOfDefault<UserTokenData>(), 4, 4},
        {"ui", HeaderOfDefault<TournamentsUiData>(), 8, 6},
        {"tournament info", HeaderOfDefault<TournamentInfoData>(), 16, 4},
        {"migration", HeaderOfDefault<TournamentsMigrationData>(), 17, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.header.payloadType, c.id);
        EXPECT_EQ(c.header.descriptionLength, c.length);
    }
}

TEST(TournamentsContainers, ARequestWithNoGamesIsFortyFiveBytes) {
    TournamentsRequestData request;
    request.TimeZone = -100;
    request.ScoreGroup = 3;
    const Bytes bytes = TournamentsSerializerFacade::Serialize(request);
    ASSERT_EQ(bytes.size(), 45u);
    CheckHeader<TournamentsRequestData>(bytes);
    // Class 23 (3 fields, the array of class 10), then class 10 (2 fields).
    const Bytes descriptions(bytes.begin() + 19, bytes.begin() + 34);
    EXPECT_EQ(descriptions, (Bytes{23, 3, 1, 204, 2, 204, 3, 209, 10, 10, 2, 1, 206, 2, 204}));
    // The negative value is stored in two's complement, so it is compared after a cast to
    // unsigned.
    EXPECT_EQ(U32(bytes, 35), static_cast<std::uint32_t>(-100));
    EXPECT_EQ(U32(bytes, 39), 3u);
    EXPECT_EQ(U16(bytes, 43), 0) << "no games: count 0";
}

// The common starting point for the round-trip and validity tests. It has to satisfy IsValid as it
// stands, because the validity cases change one thing and blame the result on that.
TournamentsResponseTournamentData ValidTournament() {
    TournamentsResponseTournamentData t;
    t.Uuid = "week-42";
    t.GamesLeft = 2;
    t.TimeZone = 3;
    t.ScoreGroup = 1;
    TournamentsResponseTournamentInfoData info;
    info.Name = "Weekly";
    info.Qgas = "tournament_bundle";
    // The end lies 604,800 seconds, or seven days, after the start. Validity needs a nonzero start
    // that comes before the end.
    info.StartTime = 1'700'000'000;
    info.EndTime = 1'700'604'800;
    info.HasTotalScore = true;
    info.HasMaxScore = true;
    info.Trophies = std::vector<TournamentsResponseTournamentTrophyData>(
        {{501, "total_score", "gold", 1}, {502, "max_score", "silver", 3}});
    info.Avatars = std::vector<TournamentsResponseAvatarData>({{9, "max_score", 0, 50, 3}});
    t.SetInfo(info);
    // In order: name, whether the row is the player, best score and its time, total score and its
    // time, avatar id. One row must be marked as the player, and here it is the second, which a
    // validity case relies on.
    t.Scores = std::vector<TournamentsResponseTournamentLeaderboardData>(
        {{"Ann", false, 40, 100, 90, 120, 0}, {"You", true, 12, 140, 30, 150, 7}});
    t.Achievements = std::vector<TournamentsResponseTournamentAchievementData>(
        {{"gold_total", 501, "total_score", "gold", false, 1'700'604'800}});
    t.AchievedAvatars = std::vector<TournamentsResponseAchievementAvatarData>({{9, "max_score", 1'700'604'800, 3}});
    return t;
}

TEST(TournamentsContainers, AResponseComesBackFieldForField) {
    TournamentsResponseData response = TournamentsResponseData::Empty();
    response.SetTournament(ValidTournament());
    auto result = ValidTournament();
    // The result is the same tournament with this status. It makes the response count as finished
    // and as a forced end, and the result then takes the place of the running tournament as the
    // actual one.
    result.Status = "not.found";
    response.SetTournamentResult(result);
    const Bytes bytes = TournamentsSerializerFacade::Serialize(response);
    CheckHeader<TournamentsResponseData>(bytes);

    const auto read = TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(bytes);
    ASSERT_TRUE(read);
    ASSERT_NE(read->Tournament(), nullptr);
    const auto& t = *read->Tournament();
    EXPECT_EQ(TextOf(t.Uuid), "week-42");
    EXPECT_EQ(t.GamesLeft, 2);
    ASSERT_NE(t.Info(), nullptr);
    EXPECT_EQ(TextOf(t.Info()->Qgas), "tournament_bundle");
    EXPECT_EQ(ItemsOf(t.Info()->Trophies).size(), 2u);
    EXPECT_EQ(ItemsOf(t.Info()->Trophies)[1].MaxPlace, 3);
    EXPECT_EQ(ItemsOf(t.Info()->Avatars)[0].MinScore, 50);
    EXPECT_EQ(ItemsOf(t.Scores)[1].AvatarId, 7u);
    EXPECT_EQ(ItemsOf(t.Achievements)[0].Award, 501u);
    EXPECT_EQ(ItemsOf(t.AchievedAvatars)[0].GiveType, 3);
    EXPECT_TRUE(t.IsValid());
    EXPECT_TRUE(read->IsFinished());
    EXPECT_TRUE(read->IsForceKill());
    // Compares pointers, so the call must hand out the stored result itself and not a copy.
    EXPECT_EQ(read->GetActualTournamentResponse(), read->TournamentResult());
    EXPECT_FALSE(read->IsUpdatedFromServer) << "runtime only";
}

TEST(TournamentsContainers, EmptiesComeBackMissingAndStayValid) {
    TournamentsResponseData response;
    auto t = ValidTournament();
    // Present but empty, unlike a missing list. The difference is lost in the bytes, so after
    // reading both are missing, and code behind the reader must not tell them apart.
    t.Scores.emplace();
    response.SetTournament(t);
    response.SetTournamentResult(std::nullopt);
    const auto read = TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(
        TournamentsSerializerFacade::Serialize(response));
    ASSERT_TRUE(read && read->Tournament());
    EXPECT_FALSE(read->Tournament()->Scores.has_value());
    EXPECT_FALSE(read->Tournament()->Status.has_value()) << "an empty status reads back missing";
    EXPECT_TRUE(read->Tournament()->IsValid());
    EXPECT_FALSE(read->IsFinished());
    EXPECT_FALSE(read->IsForceKill());
    EXPECT_EQ(read->GetActualTournamentResponse(), read->Tournament());
}

// Writes with later record types and reads with the current one. A newer server can add a field
// this way without breaking older clients, as the container carries the descriptions of the
// classes it was written with.
TEST(TournamentsContainers, AnUnknownFieldIsSteppedOver) {
    devserver::TournamentWithExtra t;
    // Assigns just the base part of the record, leaving the extra field to be set on its own.
    static_cast<TournamentsResponseTournamentData&>(t) = ValidTournament();
    t.Extra = "something new";
    devserver::ResponseWithExtra future;
    future.Tournament = std::vector<devserver::TournamentWithExtra>{t};
    const Bytes bytes = serializer::GeneratedContainerV2<devserver::ResponseWithExtra>::SerializeContainer(future);
    const auto read = TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(bytes);
    ASSERT_TRUE(read && read->Tournament());
    EXPECT_EQ(TextOf(read->Tournament()->Uuid), "week-42");
    EXPECT_EQ(ItemsOf(read->Tournament()->AchievedAvatars).size(), 1u) << "fields after the extra one still read";
}

TEST(TournamentsContainers, DamagedBodiesFailWithTheirMessages) {
    const Bytes good = TournamentsSerializerFacade::Serialize(TournamentsResponseData::Empty());
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;  // none: any failure
    };
    Bytes version = good;
    version[0] = 2;
    Bytes marker = good;
    // The marker of a response sits at 19 + 116 = 135, the fixed part plus its descriptions. This
    // offset has to change together with the description length in the table above.
    marker[19 + 116] = 5;
    Bytes foreign = TournamentsSerializerFacade::Serialize(LastRequestData{});
    // The first two cases need their exact message, with the found and expected values in it. The
    // cut at 30 bytes falls inside the descriptions, and the foreign container is intact but holds
    // a record of another type.
    const Case cases[] = {
        {"version", version, "[Serializer] Required version not equal to supported. required 2"},
        {"marker", marker,
         "TournamentsResponseDataGeneratedContainer. DeserializeContent. wrong marker. has: 5, wait: 9"},
        {"truncated", Bytes(good.begin(), good.begin() + 30), nullptr},
        {"empty", {}, nullptr},
        {"another container", foreign, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TournamentsResponseData> read;
        std::optional<base::Error> error;
        // A failure must leave no record and an error, never a partly filled record. The facade is
        // given the same bytes below and has to refuse them as well.
        EXPECT_FALSE(
            serializer::GeneratedContainerV2<TournamentsResponseData>::DeserializeContainerSafe(c.bytes, read, error));
        EXPECT_FALSE(read.has_value());
        ASSERT_TRUE(error.has_value());
        if (c.message) { EXPECT_EQ(error->message, c.message); }
        EXPECT_FALSE(TournamentsSerializerFacade::TryDeserialize<TournamentsResponseData>(c.bytes));
    }
}

TEST(TournamentsContainers, ATextBeyondSixteenBitsIsNotWritten) {
    UserTokenData token;
    // 70,000 characters exceed 65,535, the largest length that 16 bits can hold. The write gives
    // no bytes at all instead of a shortened text.
    token.Value = std::string(70'000, 'x');
    EXPECT_FALSE(TournamentsSerializerFacade::TrySerialize(token).has_value());
}

TEST(TournamentsValidity, EachRuleRejectsItsRecord) {
    struct Case {
        const char* name;
        void (*spoil)(TournamentsResponseTournamentData&);
        bool valid;
    };
    // Missing parts are mostly allowed, but a part that is present must be sound: no info is
    // valid, while info without a name is not. The time zone cases show -12 accepted and 13
    // refused. Trophies may not be an empty list, and rows need a player among them.
    const Case cases[] = {
        {"as sent", [](TournamentsResponseTournamentData&) {}, true},
        {"no info at all", [](TournamentsResponseTournamentData& t) { t.SetInfo(std::nullopt); }, true},
        {"no rows", [](TournamentsResponseTournamentData& t) { t.Scores.reset(); }, true},
        {"no avatars", [](TournamentsResponseTournamentData& t) { t.Info()->Avatars.reset(); }, true},
        {"time zone -12", [](TournamentsResponseTournamentData& t) { t.TimeZone = -12; }, true},
        {"no uuid", [](TournamentsResponseTournamentData& t) { t.Uuid.reset(); }, false},
        {"time zone 13", [](TournamentsResponseTournamentData& t) { t.TimeZone = 13; }, false},
        {"no name", [](TournamentsResponseTournamentData& t) { t.Info()->Name = ""; }, false},
        {"starts at its end", [](TournamentsResponseTournamentData& t) { t.Info()->StartTime = t.Info()->EndTime; },
         false},
        {"no start", [](TournamentsResponseTournamentData& t) { t.Info()->StartTime = 0; }, false},
        {"empty trophies", [](TournamentsResponseTournamentData& t) { t.Info()->Trophies.emplace(); }, false},
        {"trophy of no board", [](TournamentsResponseTournamentData& t) { (*t.Info()->Trophies)[0].Type = "best"; },
         false},
        {"trophy of no medal", [](TournamentsResponseTournamentData& t) { (*t.Info()->Trophies)[0].Medal = "tin"; },
         false},
        {"trophy for no place", [](TournamentsResponseTournamentData& t) { (*t.Info()->Trophies)[0].MaxPlace = 0; },
         false},
        {"trophy without award",
         [](TournamentsResponseTournamentData& t) { (*t.Info()->Trophies)[0].AwardResourceId = 0; }, false},
        {"avatar give type 4", [](TournamentsResponseTournamentData& t) { (*t.Info()->Avatars)[0].GiveType = 4; },
         false},
        {"avatar id 0", [](TournamentsResponseTournamentData& t) { (*t.Info()->Avatars)[0].Id = 0; }, false},
        {"no row is the player", [](TournamentsResponseTournamentData& t) { (*t.Scores)[1].P = false; }, false},
        {"row without name", [](TournamentsResponseTournamentData& t) { (*t.Scores)[0].U.reset(); }, false},
        {"negative total", [](TournamentsResponseTournamentData& t) { (*t.Scores)[0].Ts = -1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that one change never carries over into the next.
        auto t = ValidTournament();
        c.spoil(t);
        EXPECT_EQ(t.IsValid(), c.valid);
    }
}

TEST(TournamentsLeaderboard, SortsByScoreThenEarlierTimeAndRenumbers) {
    // name, total, time
    const std::vector<TournamentsResponseTournamentLeaderboardData> rows = {
        {"zero-late", false, 0, 0, 0, 900, 0},  {"ten-late", false, 0, 0, 10, 300, 0},
        {"zero-early", false, 0, 0, 0, 100, 0}, {"twenty", true, 0, 0, 20, 500, 0},
        {"ten-early", false, 0, 0, 10, 200, 0},
    };
    auto board = LeaderboardData::FromRows(LeaderboardType::total_score, rows);
    board.Sort();
    std::vector<std::string> order;
    for (const auto& row : board.data) {
        order.push_back(row.Name());
        // Positions count from 0. The name has already been added, so the first row is compared
        // with 1 - 1 = 0.
        EXPECT_EQ(row.Pos, static_cast<int>(order.size()) - 1);
    }
    // The times 900 and 100 are ignored for the two rows without points. They count as equal, so
    // the sort has to keep equal rows in their incoming order.
    EXPECT_EQ(order, (std::vector<std::string>{"twenty", "ten-early", "ten-late", "zero-late", "zero-early"}))
        << "scores of 0 keep the server's order whatever their times";
}

TEST(TournamentsLeaderboard, TheBestScoreBoardReadsItsOwnColumns) {
    // All four score and time values differ, so a board that reads a column of the other one
    // cannot pass by chance.
    const TournamentsResponseTournamentLeaderboardData row{"A", true, 7, 70, 30, 300, 4};
    const LeaderboardUserData best{row, LeaderboardType::max_score, 0};
    const LeaderboardUserData total{row, LeaderboardType::total_score, 0};
    EXPECT_TRUE(best.IsMaxLeaderboard());
    EXPECT_EQ(best.Score(), 7);
    EXPECT_EQ(best.Time(), 70);
    EXPECT_EQ(total.Score(), 30);
    EXPECT_EQ(total.Time(), 300);
}

TEST(TournamentsWords, BoardsAndMedalsParseAndAnythingElseIsNone) {
    EXPECT_EQ(ParseLeaderboardType("total_score"), LeaderboardType::total_score);
    EXPECT_EQ(ParseLeaderboardType("max_score"), LeaderboardType::max_score);
    // Matching is case-sensitive, and a word that is not known gives None instead of an error.
    EXPECT_EQ(ParseLeaderboardType("Max_Score"), LeaderboardType::None);
    EXPECT_EQ(ParseTrophyType("copper"), TrophyType::Copper);
    EXPECT_EQ(ParseTrophyType(""), TrophyType::None);
    const auto trophy = TrophyInfo::Create({77, "max_score", "bronze", 10});
    EXPECT_EQ(trophy.Type, TrophyType::Bronze);
    EXPECT_EQ(trophy.MaxPlace, 10);
    EXPECT_EQ(trophy.AwardResourceId, 77u);
}

}  // namespace
}  // namespace tournaments
