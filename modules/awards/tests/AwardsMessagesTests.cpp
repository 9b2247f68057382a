/*
 * Checks the binary messages that the awards module exchanges and stores, byte by byte for the
 * layout and by round trips for the values. A serialized root is a 19-byte header, a description
 * of its classes, one marker byte and the record, so the offsets used here are built from 19 and
 * the description length. The description lets a reader take records with more or fewer fields
 * than its own. Damaged bytes make TryDeserialize return false, while a text or list too long for
 * its message makes Serialize throw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/DesktopAnalyticsHost.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace awards {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copied with memcpy, because header fields sit at odd offsets such as 1 and 9. Nothing checks the
// range, so a test has to assert the size of the message first.
std::uint16_t U16(const Bytes& b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The cup carries two checksums, texts and a negative weight. The medal leaves out localization
// and uiParams and has a single checksum, so one message covers both filled and absent fields.
AwardsCatalogResponseModel SampleCatalog() {
    AwardsCatalogResponseModel catalog;
    catalog.cdn = std::vector<std::string>{"https://cdn.one/", "https://cdn.two/"};
    AwardsCatalogResponseAwardModel cup;
    cup.res = "cups/0324";
    cup.crc = std::vector<std::uint32_t>{0xDEADBEEF, 0x01020304};
    cup.version = 3;
    cup.meta.award_id = 324;
    cup.meta.set_id = 0;
    cup.meta.weight = -2;
    cup.meta.type = "dc";
    cup.meta.localization = StringMap{{"title", "March"}};
    cup.meta.uiParams = StringMap{{"dc_month", "3"}, {"dc_year", "2024"}};
    AwardsCatalogResponseAwardModel medal;
    medal.res = "medals/gold";
    medal.crc = std::vector<std::uint32_t>{7};
    medal.meta.award_id = 9001;
    medal.meta.set_id = 12;
    medal.meta.weight = 30;
    medal.meta.type = "tournaments";
    catalog.content = std::vector{cup, medal};
    return catalog;
}

// The header of every root: payload type, description length, and the pointers and sizes that
// follow from them.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    std::uint16_t payloadType;
    std::uint16_t descriptionLength;
    std::size_t recordSize;
};

// An empty root is still a complete message, and an empty list costs the two bytes of its count.
// So the catalog answer with two lists has a 4-byte record, and the user awards with one list and
// an 8-byte timestamp have 10.
TEST(AwardsMessages, EveryRootWritesTheHeaderItsServersRead) {
    const std::vector<HeaderCase> cases = {
        {"catalog request", AwardsSystemSerializer::Serialize(AwardsCatalogRequestModel{}), 1, 8, 4},
        {"catalog answer", AwardsSystemSerializer::Serialize(AwardsCatalogResponseModel{}), 2, 37, 4},
        {"user awards", AwardsSystemSerializer::Serialize(UserAwardsResponseModel{}), 3, 19, 10},
        {"claimed awards", AwardsSystemSerializer::Serialize(UserClaimedAwardsModel{}), 4, 15, 2},
        {"migration request", AwardsSystemSerializer::Serialize(AwardsMigrationRequestModel{}), 6, 5, 2},
        {"migration answer", AwardsSystemSerializer::Serialize(AwardsMigrationResponseModel{}), 7, 11, 2},
        {"module data", AwardsDataModelsSerializer::Serialize(AwardsDataModel{}), 10, 58, 18},
        {"sync data", AwardsDataModelsSerializer::Serialize(AwardsSyncData{}), 11, 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 20 is the 19-byte header plus the marker byte. The size is asserted first because
        // the reads below do not check their range.
        ASSERT_EQ(c.bytes.size(), 20 + c.descriptionLength + c.recordSize);
        EXPECT_EQ(c.bytes[0], 1);
        EXPECT_EQ(U16(c.bytes, 1), c.payloadType);
        EXPECT_EQ(U16(c.bytes, 3), 1);
        // The description starts right behind the header, at 19.
        EXPECT_EQ(U32(c.bytes, 5), 19u);
        EXPECT_EQ(U16(c.bytes, 9), c.descriptionLength);
        // Points at the marker byte behind the description, so the record itself begins one byte
        // later. For the catalog request that is 19 + 8 = 27 for the marker and 28 for the record.
        EXPECT_EQ(U32(c.bytes, 11), 19u + c.descriptionLength);
        // The record size does not include the marker byte.
        EXPECT_EQ(U32(c.bytes, 15), c.recordSize);
    }
    // A player without A/B groups asks with 32 bytes.
    EXPECT_EQ(cases[0].bytes.size(), 32u);
}

// An empty list and an absent one cannot be told apart after a round trip: both read back as
// absent. The accessors such as Content() turn that into an empty list, so callers need no check.
TEST(AwardsMessages, CatalogRoundTripsAndAbsentListsReadAsEmpty) {
    std::optional<AwardsCatalogResponseModel> back;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AwardsSystemSerializer::Serialize(SampleCatalog()), back));
    ASSERT_EQ(back->Content().size(), 2u);
    // `cup` and `medal` refer into `back`, so they must not be used after the second read below
    // replaces its content.
    auto& cup = back->Content()[0];
    EXPECT_EQ(cup.Res(), "cups/0324");
    EXPECT_EQ(cup.GetCrc(AwardResourceType::Thumbnail), 0xDEADBEEFu);
    EXPECT_EQ(cup.GetCrc(AwardResourceType::Fullscreen), 0x01020304u);
    EXPECT_EQ(cup.version, 3);
    EXPECT_EQ(cup.meta.Weight(), -2);
    EXPECT_EQ(cup.meta.UiParams().at("dc_year"), "2024");
    EXPECT_EQ(cup.meta.Localization().at("title"), "March");
    auto& medal = back->Content()[1];
    EXPECT_EQ(medal.GetCrc(1), 0u) << "a one-element crc array has no full-screen entry";
    // An index beyond the checksum array gives 0 instead of failing.
    EXPECT_EQ(medal.GetCrc(7), 0u);
    EXPECT_EQ(medal.meta.SetId(), 12u);
    EXPECT_FALSE(medal.meta.uiParams.has_value());
    EXPECT_TRUE(medal.meta.UiParams().empty());
    EXPECT_EQ(back->Cdn(), SampleCatalog().Cdn());

    AwardsCatalogResponseModel empty;
    empty.cdn = std::vector<std::string>{};
    empty.content = std::vector<AwardsCatalogResponseAwardModel>{};
    // `back` still holds the first catalog here, so the read must also clear its two awards and
    // its cdn list.
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AwardsSystemSerializer::Serialize(empty), back));
    EXPECT_FALSE(back->cdn.has_value());
    EXPECT_FALSE(back->content.has_value());
    EXPECT_TRUE(back->Cdn().empty());
    EXPECT_TRUE(back->Content().empty());
}

TEST(AwardsMessages, UserAndMigrationMessagesRoundTrip) {
    UserAwardsResponseModel user;
    UserAwardsResponseAwardModel trophy;
    trophy.id = 77;
    trophy.type = "liveops";
    trophy.obtained_at = 1'700'000'000ULL;
    trophy.additional_params = AdditionalParamsMap{{1, 3}, {2, 15}};
    user.awards = std::vector{trophy};
    // Negative, to show that the timestamp keeps its sign.
    user.timestamp = -5;
    std::optional<UserAwardsResponseModel> userBack;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AwardsSystemSerializer::Serialize(user), userBack));
    EXPECT_EQ(userBack->Timestamp(), -5);
    ASSERT_EQ(userBack->Awards().size(), 1u);
    EXPECT_EQ(userBack->Awards()[0].Type(), "liveops");
    EXPECT_EQ(userBack->Awards()[0].ObtainedAt(), 1'700'000'000ULL);
    EXPECT_EQ(userBack->Awards()[0].additional_params, trophy.additional_params);

    AwardsMigrationResponseModel migrated;
    AwardsMigrationResponseAwardModel entry;
    entry.award_id = 5;
    // The legacy id is a text, so its leading zero has to survive.
    entry.legacy_award_id = "0321";
    migrated.awards = std::vector{entry};
    std::optional<AwardsMigrationResponseModel> migratedBack;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(AwardsSystemSerializer::Serialize(migrated), migratedBack));
    EXPECT_EQ(migratedBack->Awards()[0].LegacyAwardId(), "0321");
    EXPECT_EQ(migratedBack->Awards()[0].AwardId(), 5u);
}

// The cups set no parameters, yet each record still writes a map count of zero. A reader that
// follows the description needs those two bytes to find the next record.
TEST(AwardsMessages, ClaimedCupsCarryEmptyParameterMaps) {
    UserClaimedAwardsModel claimed;
    UserClaimedAwardModel cup;
    cup.id = 324;
    cup.obtained_at = 42;
    claimed.awards = std::vector{cup, cup};
    const Bytes bytes = AwardsSystemSerializer::Serialize(claimed);
    // Root: count 2, then two records of id (4), obtained_at (8) and a zero map count (2).
    ASSERT_EQ(bytes.size(), 20u + 15u + 2u + 2u * 14u);
    // The first record starts at 37. Its map count lies 12 bytes in, at 49, and that of the second
    // record at 37 + 14 + 12 = 63, the last two bytes of the 65.
    const std::size_t first = 20 + 15 + 2;
    EXPECT_EQ(U16(bytes, first + 12), 0);
    EXPECT_EQ(U16(bytes, first + 14 + 12), 0);
}

// A catalog written by a newer server: class 5 has an extra field 7 the record does not know.
struct NewerMeta {
    std::uint32_t award_id = 0;
    std::uint32_t set_id = 0;
    std::int16_t weight = 0;
    std::optional<std::string> type;
    std::optional<StringMap> localization;
    std::optional<StringMap> uiParams;
    std::optional<std::vector<std::uint32_t>> extra;
    static constexpr auto SerializerSchema() {
        using M = NewerMeta;
        // Field 7 stands between 4 and 5, not at the end. A reader that went by position would
        // take `extra` for the localization; one that goes by field number steps over it.
        return serializer::Class("AwardsCatalogAwardMetaModel", 5, serializer::Field<1>(&M::award_id),
                                 serializer::Field<2>(&M::set_id), serializer::Field<3>(&M::weight),
                                 serializer::Field<4>(&M::type), serializer::Field<7>(&M::extra),
                                 serializer::Field<5>(&M::localization), serializer::Field<6>(&M::uiParams));
    }
};
// An older one: class 5 without `weight` and `uiParams`.
struct OlderMeta {
    std::uint32_t award_id = 0;
    std::optional<std::string> type;
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsCatalogAwardMetaModel", 5, serializer::Field<1>(&OlderMeta::award_id),
                                 serializer::Field<4>(&OlderMeta::type));
    }
};
// Describes only fields 1 and 4 of class 4. The reader finds no checksums in such a message and
// leaves them absent.
template <class Meta>
struct OtherAward {
    std::optional<std::string> res;
    Meta meta;
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsCatalogResponseAwardModel", 4, serializer::Field<1>(&OtherAward::res),
                                 serializer::Field<4>(&OtherAward::meta));
    }
};
template <class Meta>
struct OtherCatalog {
    std::optional<std::vector<OtherAward<Meta>>> content;
    // The same numbers as in the header of the real catalog answer, with payload type 2 first, so
    // the message passes as one.
    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsCatalogResponseModel", 3, serializer::Field<2>(&OtherCatalog::content));
    }
};

// The reader matches fields by the numbers in the message's own description. Unknown fields are
// skipped, and fields missing from the description keep their defaults, so catalogs of newer and
// older servers stay readable.
TEST(AwardsMessages, CatalogsOfOtherLayoutsReadByTheirDescriptions) {
    OtherCatalog<NewerMeta> newer;
    OtherAward<NewerMeta> award;
    award.res = "a";
    award.meta.award_id = 11;
    award.meta.weight = 4;
    award.meta.extra = std::vector<std::uint32_t>{1, 2, 3};
    award.meta.uiParams = StringMap{{"dc_month", "1"}};
    // Two equal awards: if the unknown list were skipped by a wrong length, the second award would
    // be read from the wrong place. That is why the checks look at index 1.
    newer.content = std::vector{award, award};
    std::optional<AwardsCatalogResponseModel> back;
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(
        serializer::GeneratedContainerV2<OtherCatalog<NewerMeta>>::SerializeContainer(newer), back));
    ASSERT_EQ(back->Content().size(), 2u);
    EXPECT_EQ(back->Content()[1].meta.AwardId(), 11u);
    EXPECT_EQ(back->Content()[1].meta.Weight(), 4);
    EXPECT_EQ(back->Content()[1].meta.UiParams().at("dc_month"), "1");
    EXPECT_FALSE(back->Content()[1].crc.has_value());

    OtherCatalog<OlderMeta> older;
    OtherAward<OlderMeta> old;
    old.meta.award_id = 12;
    old.meta.type = "dc";
    older.content = std::vector{old};
    ASSERT_TRUE(AwardsSystemSerializer::TryDeserialize(
        serializer::GeneratedContainerV2<OtherCatalog<OlderMeta>>::SerializeContainer(older), back));
    EXPECT_EQ(back->Content()[0].meta.AwardId(), 12u);
    EXPECT_EQ(back->Content()[0].meta.Type(), "dc");
    // The older description has no weight, so the default remains.
    EXPECT_EQ(back->Content()[0].meta.Weight(), 0);
}

// Failed reads are reported through analytics, so it is started and its event list emptied before
// each test.
class AwardsHostileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        wrappers::QuorvantaAnalytics::OnBeforeSplashScreen();
        engine::android::DesktopAnalyticsHost::Clear();
    }
};

// Each damaged copy of one catalog is read as three message types. A read must return false, not
// throw, and a failed catalog read must leave the result empty.
TEST_F(AwardsHostileBytes, DamagedAnswersFailWithoutThrowing) {
    const Bytes good = AwardsSystemSerializer::Serialize(SampleCatalog());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one byte", {1}});
    Bytes version = good;
    version[0] = 2;
    cases.push_back({"wrong version", version});
    Bytes marker = good;
    // The catalog description is 37 bytes long, whatever the content, so the marker lies at 19 +
    // 37 = 56.
    marker[19 + 37] = 6;
    cases.push_back({"wrong marker", marker});
    Bytes count = good;
    // The record begins behind the marker with the count of the cdn list, at 57 and 58. Two bytes
    // of 0xFF claim 65535 texts, far more than the message holds, so the reader must stop at the
    // end of the buffer.
    count[20 + 37] = 0xFF;
    count[20 + 37 + 1] = 0xFF;
    cases.push_back({"oversized cdn count", count});
    Bytes description = good;
    // Bytes 9 and 10 hold the description length; 65535 would place its end far behind the last
    // byte.
    description[9] = 0xFF;
    description[10] = 0xFF;
    cases.push_back({"oversized description length", description});
    // Cuts after 1, 4, 7 and so on bytes, so the end falls inside the header, the description and
    // the record in turn.
    for (std::size_t cut = 1; cut < good.size(); cut += 3)
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.bytes.size()));
        std::optional<AwardsCatalogResponseModel> catalog;
        std::optional<UserAwardsResponseModel> user;
        std::optional<AwardsMigrationResponseModel> migration;
        EXPECT_FALSE(AwardsSystemSerializer::TryDeserialize(c.bytes, catalog));
        EXPECT_FALSE(catalog.has_value());
        EXPECT_FALSE(AwardsSystemSerializer::TryDeserialize(c.bytes, user));
        EXPECT_FALSE(AwardsSystemSerializer::TryDeserialize(c.bytes, migration));
    }
}

TEST_F(AwardsHostileBytes, AWrongRootNamesTheContainerAndBothMarkers) {
    std::optional<AwardsMigrationResponseModel> migration;
    // An intact catalog must still be refused when read as a migration answer, though nothing in
    // it is damaged.
    ASSERT_FALSE(AwardsSystemSerializer::TryDeserialize(AwardsSystemSerializer::Serialize(SampleCatalog()), migration));
    std::optional<base::Error> error;
    std::optional<AwardsMigrationResponseModel> again;
    Bytes bytes = AwardsSystemSerializer::Serialize(AwardsMigrationResponseModel{});
    // Overwrites the marker at 19 + 11 = 30, where this root writes 14. The rest stays valid, so
    // the message can name exactly this mismatch: 3 found, 14 expected.
    bytes[19 + 11] = 3;
    ASSERT_FALSE(AwardsMigrationResponseModelGeneratedContainer::DeserializeContainerSafe(bytes, again, error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message,
              "AwardsMigrationResponseModelGeneratedContainer. DeserializeContent. wrong marker. has: 3, wait: 14");
    EXPECT_FALSE(engine::android::DesktopAnalyticsHost::Events().empty()) << "the serializer reports a failed read";
}

// A list count is 16 bits wide and ends at 65535. Cut to that width, 70000 would be written as
// 4464 and no longer match the entries that follow, so writing throws instead. One text of 70000
// characters is refused in the same way.
TEST(AwardsMessages, OversizedTextsThrowOnWriting) {
    AwardsMigrationRequestModel request;
    request.legacy_awards_ids = std::vector<std::string>{std::string(70000, 'x')};
    EXPECT_ANY_THROW(AwardsSystemSerializer::Serialize(request));
    AwardsMigrationRequestModel many;
    many.legacy_awards_ids = std::vector<std::string>(70000, "a");
    EXPECT_ANY_THROW(AwardsSystemSerializer::Serialize(many));
}

}  // namespace
}  // namespace awards
