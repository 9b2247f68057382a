// The postcard records on disk: layouts, round trips, readers of other layouts, and failures.
#include <gtest/gtest.h>

#include <cstring>

#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace events_postcard {
namespace {

// Writes postcard records to byte vectors, reads them back, and checks exact sizes, single bytes
// at computed offsets and error messages. A written record is treated as kHeader bytes, then a
// description whose length DescriptionLength reads, then the content, which opens with the root's
// class number. The tests reach a content byte by adding those parts up. FilledMeta supplies an
// event with its nested lists filled, while OldMeta and OldFinish write a shorter description that
// the current reader has to accept.
constexpr std::size_t kHeader = serializer::kDescriptionOffset;  // version byte and header

// The length is a 16-bit number behind the version byte and eight more header bytes, so it starts
// at offset 9. That offset need not be aligned, hence memcpy; the number is read in the machine's
// own byte order. The vector must hold at least 11 bytes, so callers pass the result of a
// successful write.
std::uint16_t DescriptionLength(const std::vector<std::uint8_t>& bytes) {
    std::uint16_t n = 0;
    std::memcpy(&n, bytes.data() + 1 + 8, sizeof n);
    return n;
}

// The id is repeated in AnalyticsId, so a reader that mixed up two events would show it in both
// fields. StartDate plus Duration gives the finish date checked later: 1700000000 + 86400 =
// 1700086400.
PostcardEventMetaData FilledMeta(std::uint32_t id) {
    PostcardEventMetaData meta;
    meta.EventId = id;
    meta.StartDate = 1700000000;
    meta.Duration = 86400;
    meta.SetGeneralStateEnum(PostcardGeneralState::Active);
    meta.SetFlag(PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown);
    meta.SetFinishReasonEnum(PostcardFinishReason::Timeout);
    meta.MarkedFinishedDate = 5;
    meta.AnalyticsId = "pc_" + std::to_string(id);
    meta.Segment = 3;
    // A meta without a packages record cannot be written at all, so this must be set even where
    // the packages themselves do not matter.
    meta.PackagesData.emplace();
    meta.PackagesData->Current = std::vector<events_core::MasterConfigEventPackage>{{}};
    (*meta.PackagesData->Current)[0].PackageId = 77;
    meta.PackagesData->Update.emplace();
    meta.PackagesData->Update->emplace_back();
    meta.PackagesData->Update->back().Url = "u";
    meta.Avatars = std::vector<events_core::MasterConfigEventAvatar>{{4, 9}};
    return meta;
}

TEST(PostcardRecords, EmptyContainersHaveTheirDescriptionSizesAndReadListsBackAbsent) {
    PostcardCommonData common;
    common.CachedEvents.emplace();  // empty and absent are written alike
    auto c = PostcardCommonDataSerializer::TrySerialize(common);
    ASSERT_TRUE(c.Success);
    EXPECT_EQ(DescriptionLength(c.Bytes), 67);
    // After the header come the 67 description bytes, one marker byte, nine bytes of fixed fields
    // and three counts of two bytes each, 83 in all.
    EXPECT_EQ(c.Bytes.size(), kHeader + 67 + 1 + 9 + 6u);  // fixed fields, then three empty counts
    EXPECT_EQ(c.Bytes[kHeader], 10);                       // the root's description comes first

    auto f = PostcardCommonDataSerializer::TrySerialize(PostcardFinishData{});
    ASSERT_TRUE(f.Success);
    EXPECT_EQ(DescriptionLength(f.Bytes), 58);
    EXPECT_EQ(f.Bytes[kHeader], 11);

    PostcardEventData event;
    // The progress record has to exist before an event can be written; its list of levels may stay
    // absent and is then stored as a zero count.
    event.ProgressData.emplace();
    auto e = PostcardEventDataSerializer::TrySerialize(event);
    ASSERT_TRUE(e.Success);
    EXPECT_EQ(DescriptionLength(e.Bytes), 43);
    EXPECT_EQ(e.Bytes.size(), kHeader + 43 + 1 + 8 + 18 + 2u);

    auto back = PostcardTryDeserialize<PostcardCommonData>(c.Bytes);
    ASSERT_TRUE(back.Success);
    // The list was present but empty when written. Since the bytes hold just a zero count, the
    // reader cannot tell the two apart and gives back an absent list.
    EXPECT_FALSE(back.Record->CachedEvents.has_value());
    EXPECT_FALSE(back.Record->PreRemovedEvents.has_value());
    EXPECT_FALSE(back.Record->Version.has_value());
}

TEST(PostcardRecords, FilledRecordsRoundTripField) {
    PostcardCommonData common;
    common.Version = "v";
    common.CachedEvents.emplace();
    // The two lists get different ids, so reading one in place of the other would give id 1 where
    // the checks below want 2.
    common.CachedEvents->push_back(FilledMeta(1));
    common.PreRemovedEvents.emplace();
    common.PreRemovedEvents->push_back(FilledMeta(2));
    common.Flags = PostcardCommonFlags::TutorialShown;
    common.MigrationComplete = true;
    auto c = PostcardCommonDataSerializer::TrySerialize(common);
    ASSERT_TRUE(c.Success);
    auto back = PostcardTryDeserialize<PostcardCommonData>(c.Bytes);
    // The streamed message is evaluated only when the assertion fails, so the exception is not
    // touched on success.
    ASSERT_TRUE(back.Success) << back.Exception->message;
    const PostcardEventMetaData& m = back.Record->PreRemovedEvents->at(0);
    EXPECT_EQ(m.EventId, 2u);
    EXPECT_EQ(m.StartDate, 1700000000u);
    EXPECT_EQ(m.FinishDate(), 1700086400u);
    EXPECT_TRUE(m.HasFlag(PostcardEventFlags::ConditionsPassed | PostcardEventFlags::BannerShown));
    EXPECT_EQ(m.FinishReasonEnum(), PostcardFinishReason::Timeout);
    EXPECT_EQ(*m.AnalyticsId, "pc_2");
    EXPECT_EQ(m.Segment, 3);
    EXPECT_EQ(m.PackagesData->Current->at(0).PackageId, 77u);
    EXPECT_EQ(*m.PackagesData->Update->at(0).Url, "u");
    EXPECT_EQ(m.Avatars->at(0).Value, 9u);
    EXPECT_TRUE(back.Record->MigrationComplete);

    PostcardEventData event;
    // Onboarding packs two 16-bit halves, step and slide, and here both are 3.
    event.Onboarding = 0x00030003;
    event.StagesCount = 4;
    event.ProgressData.emplace();
    event.ProgressData->CurrentStageIndex = 2;
    event.ProgressData->HasUnwatchedStep = true;
    event.ProgressData->LevelsProgress.emplace();
    PostcardLevelProgressData level;
    level.StageIndex = 1;
    level.LevelId = "L7";
    level.LevelProgress = 0.5f;
    level.SetState(PostcardLevelState::Played);
    level.BackgroundId = 12;
    event.ProgressData->LevelsProgress->push_back(level);
    auto e = PostcardEventDataSerializer::TrySerialize(event);
    ASSERT_TRUE(e.Success);
    // One level with a two-letter id adds 25 + 2 + 2 = 29 bytes to the 72 that an event with an
    // empty list takes after the header.
    EXPECT_EQ(e.Bytes.size(), kHeader + 43 + 1 + 8 + 18 + 2 + 25 + 2 + 2u);
    auto eb = PostcardTryDeserialize<PostcardEventData>(e.Bytes);
    ASSERT_TRUE(eb.Success);
    EXPECT_EQ(eb.Record->OnboardingStep(), 3u);
    EXPECT_EQ(eb.Record->OnboardingSlide(), 3u);
    EXPECT_EQ(eb.Record->ProgressData->LevelsProgress->at(0).State(), PostcardLevelState::Played);
    EXPECT_EQ(*eb.Record->ProgressData->LevelsProgress->at(0).LevelId, "L7");
    EXPECT_FLOAT_EQ(eb.Record->ProgressData->LevelsProgress->at(0).LevelProgress, 0.5f);
}

// Pins the order of the fields in the content, which differs from the order of their numbers:
// packages and avatars are stored ahead of the event id. Changing that order would break the
// reading of records already stored.
TEST(PostcardRecords, MetaContentIsPackagesAvatarsThenBaseFields) {
    PostcardFinishData finish;
    finish.FinishedEvents.emplace();
    PostcardEventMetaData meta;
    // Four different bytes, so an offset wrong by even one byte gives another number.
    meta.EventId = 0xAABBCCDD;
    meta.PackagesData.emplace();
    finish.FinishedEvents->push_back(meta);
    auto f = PostcardCommonDataSerializer::TrySerialize(finish);
    ASSERT_TRUE(f.Success);
    // Root marker, list count, then the packages (two empty counts), the avatars' count, the id.
    const std::size_t content = kHeader + DescriptionLength(f.Bytes);
    EXPECT_EQ(f.Bytes[content], 11);
    std::uint32_t id = 0;
    // The id starts 1 + 2 + 4 + 2 = 9 bytes into the content: marker, list count, two package
    // counts and the avatars' count.
    std::memcpy(&id, f.Bytes.data() + content + 1 + 2 + 4 + 2, 4);
    EXPECT_EQ(id, 0xAABBCCDDu);
}

// A meta description with only the base fields 1-9, as an older writer left it.
struct OldMeta {
    // The test fills this struct by position, so the order of the members must stay in step with
    // that initializer.
    std::uint32_t EventId = 0, StartDate = 0, Duration = 0;
    std::uint8_t GeneralState = 0;
    std::uint64_t Flags = 0;
    std::uint8_t FinishReason = 0;
    std::uint32_t MarkedFinishedDate = 0;
    std::optional<std::string> AnalyticsId;
    std::uint8_t Segment = 0;
    static constexpr auto SerializerSchema() {
        using T = OldMeta;
        // The description carries the name PostcardEventMetaData although the type is OldMeta, and
        // lists nothing beyond field 9. The current reader therefore meets a known class with
        // fields missing.
        return serializer::Class("PostcardEventMetaData", 12, serializer::Field<1>(&T::EventId),
                                 serializer::Field<2>(&T::StartDate), serializer::Field<3>(&T::Duration),
                                 serializer::Field<4>(&T::GeneralState), serializer::Field<5>(&T::Flags),
                                 serializer::Field<6>(&T::FinishReason), serializer::Field<7>(&T::MarkedFinishedDate),
                                 serializer::Field<8>(&T::AnalyticsId), serializer::Field<9>(&T::Segment));
    }
};
// The outer record that carries OldMeta through a complete write. It uses the name and class
// number 11 of PostcardFinishData, the same number the content of that record starts with, so its
// bytes can be read as one.
struct OldFinish {
    std::optional<serializer::List<OldMeta>> FinishedEvents;
    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("PostcardFinishData", 11, serializer::Field<1>(&OldFinish::FinishedEvents));
    }
};

TEST(PostcardRecords, MetaStoredWithBaseFieldsOnlyReadsPackagesAndAvatarsAbsent) {
    OldFinish old;
    old.FinishedEvents.emplace();
    // By position this is id 41, start 100, duration 200, state 2, flags 1, finish reason 2, no
    // marked date, analytics id x and segment 1. State 2 is read back as Finished.
    old.FinishedEvents->push_back(OldMeta{41, 100, 200, 2, 0x1, 2, 0, "x", 1});
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    ASSERT_TRUE(serializer::GeneratedContainerV2<OldFinish>::SerializeContainerSafe(old, bytes, error));
    auto back = PostcardTryDeserialize<PostcardFinishData>(bytes);
    ASSERT_TRUE(back.Success) << back.Exception->message;
    const auto& m = back.Record->FinishedEvents->at(0);
    EXPECT_EQ(m.EventId, 41u);
    EXPECT_EQ(m.Duration, 200u);
    EXPECT_EQ(m.GeneralStateEnum(), PostcardGeneralState::Finished);
    EXPECT_EQ(*m.AnalyticsId, "x");
    // A field the description does not mention stays absent; it is not filled with an empty
    // record.
    EXPECT_FALSE(m.PackagesData.has_value());
    EXPECT_FALSE(m.Avatars.has_value());
}

// A failed write or read returns a result with an exception and no data instead of throwing.
TEST(PostcardRecords, WriteAndReadFailuresCarryTheirMessages) {
    PostcardCommonData common;
    common.CachedEvents.emplace();
    common.CachedEvents->emplace_back();  // no packages record
    auto w = PostcardCommonDataSerializer::TrySerialize(common);
    EXPECT_FALSE(w.Success);
    // One bad event in the list fails the whole write, and no half-written bytes are handed out.
    EXPECT_TRUE(w.Bytes.empty());
    ASSERT_TRUE(w.Exception);
    EXPECT_EQ(w.Exception->message, "[Serializer] Try serialize null object of type 'PostcardEventPackagesData'");

    // A default event has no progress record, so it is refused in the same way.
    EXPECT_FALSE(PostcardEventDataSerializer::TrySerialize(PostcardEventData{}).Success);

    PostcardEventData event;
    event.ProgressData.emplace();
    const auto good = PostcardEventDataSerializer::TrySerialize(event).Bytes;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    auto version = good;
    version[0] = 2;
    auto marker = good;
    // The byte right after the description is the content's marker. It is 20 for this record, and
    // 21 makes the reader stop there.
    marker[kHeader + DescriptionLength(good)] = 21;
    std::vector<Case> cases{
        {"version", version, "[Serializer] Required version not equal to supported. required 2"},
        {"marker", marker, "PostcardEventDataGeneratedContainer. DeserializeContent. wrong marker. has: 21, wait: 20"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), ""},
        {"empty", {}, ""},
    };
    // An empty expected message means that just the presence of an exception is checked, as for
    // the cut and the empty input.
    for (const Case& c : cases) {
        auto r = PostcardTryDeserialize<PostcardEventData>(c.bytes);
        EXPECT_FALSE(r.Success) << c.name;
        EXPECT_FALSE(r.Record.has_value()) << c.name;
        ASSERT_TRUE(r.Exception) << c.name;
        if (!c.message.empty()) { EXPECT_EQ(r.Exception->message, c.message) << c.name; }
    }
}

}  // namespace
}  // namespace events_postcard
