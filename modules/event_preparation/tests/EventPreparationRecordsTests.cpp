// The module's containers: what each record writes and reads back, how older and newer layouts
// and damaged headers read, and the messages of the failures.
#include <gtest/gtest.h>

#include <cstring>

#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation {
namespace {

// Wraps a record type in the version-2 container. The specific configurations,
// PreparationEventSpecificConfig and OtherSpecificConfig, go through GeneratedContainerV1 instead.
template <class T>
using C2 = serializer::GeneratedContainerV2<T>;

// An event record as an older build wrote it: no level indexes, nothing after them.
struct OlderEventPersistantData {
    std::uint8_t state = 0;
    std::uint32_t startTime = 0;
    std::optional<std::string> currentLevelId;

    // The 3 is also the class id in the schema. A reader of EventPersistantData waits for root
    // marker 3, so another id here would fail on the marker before a field is read.
    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        using T = OlderEventPersistantData;
        // The field numbers jump from 2 to 6, and the value stored as field 6 has to come back as
        // currentLevelId although it is only the third one written here.
        return serializer::Class("EventPersistantData", 3, serializer::Field<1>(&T::state),
                                 serializer::Field<2>(&T::startTime), serializer::Field<6>(&T::currentLevelId));
    }
};

// A module record of a newer build with a sixth field.
struct NewerEventsPersistantData {
    bool isTutorialPopUpShown = false;
    std::optional<serializer::List<CachedEventPersistantData>> cachedEvents;
    bool isPlayButtonPressed = false;
    std::optional<std::string> version;
    std::uint64_t additionalFlags = 0;
    // Text has a length of its own, so the reader has to step over a field of variable size that
    // its own schema does not list.
    std::optional<std::string> extra;

    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        using T = NewerEventsPersistantData;
        // Class id 2 and fields 1 to 5 have to agree with EventsPersistantData, because the bytes
        // written here are read back as that type. Only field 6 is extra.
        return serializer::Class("EventsPersistantData", 2, serializer::Field<1>(&T::isTutorialPopUpShown),
                                 serializer::Field<2>(&T::cachedEvents), serializer::Field<3>(&T::isPlayButtonPressed),
                                 serializer::Field<4>(&T::version), serializer::Field<5>(&T::additionalFlags),
                                 serializer::Field<6>(&T::extra));
    }
};

// Another type's specific configuration: a version-1 container without class 20.
struct OtherSpecificConfig {
    std::uint32_t Value = 0;
    static constexpr serializer::ContainerAttribute SerializerContainer{21, 1};
    static constexpr auto SerializerSchema() {
        // Value is the sole field and takes four bytes. The test that patches the root marker
        // counts back from the end of the bytes and relies on this, so another field here would
        // move the marker.
        return serializer::Class("OtherSpecificConfig", 21, serializer::Field<1>(&OtherSpecificConfig::Value));
    }
};

// The item lists are parameters so that a caller can leave either one absent. Difficulty, icon and
// VIP items are the same for each level, and ExpectSameLevels counts on the icon "vip".
LevelBalance Level(std::string id, ItemIds hide, ItemIds show) {
    LevelBalance level;
    level.levelId = std::move(id);
    level.difficulty = 3;
    level.hideItemIds = std::move(hide);
    level.showItemIds = std::move(show);
    level.iconId = "icon";
    level.showItemsVip = std::vector<VipItems>{VipItems{ItemIds{{"v"}}, "vip"}};
    return level;
}

// Level "a" has only a hide list and level "b" only a show list, so a round trip covers both a
// present and an absent optional for each of the two members. IsPrepared is left at its default.
SegmentBalance Segment() {
    SegmentBalance segment;
    segment.balance = std::vector<LevelBalance>{Level("a", ItemIds{{"x"}}, std::nullopt),
                                                Level("b", std::nullopt, ItemIds{{"y", "z"}})};
    segment.startItemIds = ItemIds{{"s"}};
    return segment;
}

// The written segment must have a balance, since it is dereferenced without a check. The ASSERT
// lines leave only this helper on failure, and the calling test then goes on.
void ExpectSameLevels(const SegmentBalance& read, const SegmentBalance& written) {
    ASSERT_TRUE(read.balance);
    // Equal sizes have to be settled before the loop, which uses one index for both lists.
    ASSERT_EQ(read.balance->size(), written.balance->size());
    for (std::size_t i = 0; i < read.balance->size(); ++i) {
        const auto& a = (*read.balance)[i];
        const auto& b = (*written.balance)[i];
        EXPECT_EQ(a.levelId, b.levelId);
        EXPECT_EQ(a.difficulty, b.difficulty);
        EXPECT_EQ(a.hideItemIds, b.hideItemIds);
        EXPECT_EQ(a.showItemIds, b.showItemIds);
        EXPECT_EQ(a.iconId, b.iconId);
        ASSERT_TRUE(a.showItemsVip);
        // The expected icon is the literal that Level() sets, not the written value, so this
        // helper fits only segments whose levels come from Level().
        EXPECT_EQ(a.showItemsVip->at(0).iconId, "vip");
    }
    EXPECT_EQ(read.startItemIds, written.startItemIds);
    // Segment() does not set IsPrepared, so a segment that has just been read has to show it as
    // false.
    EXPECT_FALSE(read.IsPrepared);
}

// Four records are filled, written and read back one after another. Members mostly get values
// other than their defaults, because a field lost on the way would otherwise read as its default
// and go unnoticed.
TEST(PreparationRecords, StoredRecordsRoundTrip) {
    EventsPersistantData common;
    common.isTutorialPopUpShown = true;
    // The entries are pairs of event id and state. The checks look at the second one, {9, 5},
    // which reads correctly only if the first was consumed to its exact end.
    common.cachedEvents = serializer::List<CachedEventPersistantData>{{{7, 2}, {9, 5}}};
    common.isPlayButtonPressed = true;
    common.version = "2.2.0";
    common.additionalFlags = 1;
    const auto commonRead =
        C2<EventsPersistantData>::DeserializeContainer(C2<EventsPersistantData>::SerializeContainer(common));
    EXPECT_TRUE(commonRead.isTutorialPopUpShown);
    ASSERT_TRUE(commonRead.cachedEvents);
    ASSERT_EQ(commonRead.cachedEvents->size(), 2u);
    EXPECT_EQ(commonRead.cachedEvents->at(1).eventId, 9u);
    EXPECT_EQ(commonRead.cachedEvents->at(1).state, 5);
    EXPECT_TRUE(commonRead.isPlayButtonPressed);
    EXPECT_EQ(commonRead.version, "2.2.0");
    EXPECT_EQ(commonRead.additionalFlags, 1u);

    EventPersistantData event;
    event.state = 2;
    event.startTime = 100;
    event.finishTime = 200;
    event.isBannerShown = true;
    event.currentLevelProgress = 0.5f;
    event.currentLevelId = "lvl";
    event.lastAwardedLevelId = "prev";
    event.contentSegment = 3;
    event.onboardingValue = 4;
    event.needSkipFinishPopup = true;
    event.isEventScreenShown = true;
    event.currentLevelIndex = 6;
    event.lastAwardedLevelIndex = 5;
    // Two flags are combined, so the comparison fails if either bit is dropped.
    event.additionalFlags = PreparationEventFlags::IsWin | PreparationEventFlags::IsSegmentSet;
    event.vipModeItemsIndices = serializer::List<std::uint32_t>{{1, 2}};
    const auto eventRead =
        C2<EventPersistantData>::DeserializeContainer(C2<EventPersistantData>::SerializeContainer(event));
    EXPECT_EQ(eventRead.state, 2);
    EXPECT_EQ(eventRead.startTime, 100u);
    EXPECT_EQ(eventRead.finishTime, 200u);
    EXPECT_TRUE(eventRead.isBannerShown);
    EXPECT_FLOAT_EQ(eventRead.currentLevelProgress, 0.5f);
    EXPECT_EQ(eventRead.currentLevelId, "lvl");
    EXPECT_EQ(eventRead.lastAwardedLevelId, "prev");
    EXPECT_EQ(eventRead.contentSegment, 3u);
    EXPECT_EQ(eventRead.onboardingValue, 4u);
    EXPECT_TRUE(eventRead.needSkipFinishPopup);
    EXPECT_TRUE(eventRead.isEventScreenShown);
    EXPECT_EQ(eventRead.currentLevelIndex, 6);
    EXPECT_EQ(eventRead.lastAwardedLevelIndex, 5);
    EXPECT_EQ(eventRead.additionalFlags, PreparationEventFlags::IsWin | PreparationEventFlags::IsSegmentSet);
    ASSERT_TRUE(eventRead.vipModeItemsIndices);
    EXPECT_EQ(eventRead.vipModeItemsIndices->size(), 2u);

    EventConfigData config;
    config.config.Meta.EventId = 41;
    config.config.Meta.AnalyticsId = "holiday_41";
    config.config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, 2}};
    config.config.Packages = std::vector<events_core::MasterConfigEventPackage>(1);
    config.config.Packages->at(0).PackageId = 77;
    // The specific configuration is carried as plain bytes. These three come back unchanged, so
    // reading the outer record does not depend on their content.
    config.config.SpecificConfigData = std::vector<std::uint8_t>{1, 2, 3};
    const auto configRead = C2<EventConfigData>::DeserializeContainer(C2<EventConfigData>::SerializeContainer(config));
    EXPECT_EQ(configRead.config.Meta.EventId, 41u);
    EXPECT_EQ(configRead.config.Meta.AnalyticsId, "holiday_41");
    EXPECT_EQ(configRead.config.Meta.StartConditions, config.config.Meta.StartConditions);
    ASSERT_TRUE(configRead.config.Packages);
    EXPECT_EQ(configRead.config.Packages->at(0).PackageId, 77u);
    EXPECT_EQ(configRead.config.SpecificConfigData, config.config.SpecificConfigData);

    EventPackagesPersistantData packages;
    // The numbers are package type 4, package id 8 and update time 1000, as the checks on the
    // converted package show.
    packages.packages = serializer::List<PackagePersistantData>{{{4, 8, 1000}}};
    // The modes are stored as plain numbers and turned into enum values by the accessors: 1 reads
    // as AnyLevel from LevelsMode() and as ByTime from FinishEventMode().
    packages.balance.levelsMode = 1;
    packages.balance.finishEventMode = 1;
    packages.packagesCurrent = std::vector<events_core::MasterConfigEventPackage>(2);
    packages.packagesUpdate =
        serializer::List<events_core::MasterConfigEventPackage>(std::vector<events_core::MasterConfigEventPackage>(1));
    packages.flags = PreparationEventPackagesFlags::BalanceSet;
    packages.segmentBalance = Segment();
    const auto packagesRead = C2<EventPackagesPersistantData>::DeserializeContainer(
        C2<EventPackagesPersistantData>::SerializeContainer(packages));
    ASSERT_TRUE(packagesRead.packages);
    EXPECT_EQ(packagesRead.packages->at(0).packageId, 8u);
    // A stored package keeps less than a MasterConfigEventPackage holds. The conversion copies
    // what is there and leaves the rest empty, hence size 0 and no Url.
    const auto converted = packagesRead.packages->at(0).MasterConfigEventPackage();
    EXPECT_EQ(converted.PackageType, 4u);
    EXPECT_EQ(converted.UpdatedAtUnix, 1000u);
    EXPECT_EQ(converted.SizeBytes, 0u);
    EXPECT_FALSE(converted.Url);
    EXPECT_EQ(packagesRead.balance.LevelsMode(), LevelsMode::AnyLevel);
    EXPECT_EQ(packagesRead.balance.FinishEventMode(), FinishEventMode::ByTime);
    EXPECT_EQ(packagesRead.packagesCurrent->size(), 2u);
    EXPECT_EQ(packagesRead.packagesUpdate->size(), 1u);
    EXPECT_EQ(packagesRead.flags, PreparationEventPackagesFlags::BalanceSet);
    ExpectSameLevels(packagesRead.segmentBalance, packages.segmentBalance);
}

TEST(PreparationRecords, ReceivedBalancesAndSpecificConfigRead) {
    EventBalance balance;
    // Two segments are written and the second is compared, so the reader also has to find the
    // right end of the first, nested levels included.
    balance.segmentsBalance = std::vector<SegmentBalance>{Segment(), Segment()};
    balance.levelsMode = 1;
    const auto balanceRead = C2<EventBalance>::DeserializeContainer(C2<EventBalance>::SerializeContainer(balance));
    ASSERT_TRUE(balanceRead.segmentsBalance);
    ASSERT_EQ(balanceRead.segmentsBalance->size(), 2u);
    ExpectSameLevels(balanceRead.segmentsBalance->at(1), Segment());
    EXPECT_EQ(balanceRead.levelsMode, 1);

    ExpectSameLevels(C2<SegmentBalance>::DeserializeContainer(C2<SegmentBalance>::SerializeContainer(Segment())),
                     Segment());

    using Specific = serializer::GeneratedContainerV1<PreparationEventSpecificConfig>;
    PreparationEventSpecificConfig specific;
    specific.VipExtraTime = 3600;
    std::optional<PreparationEventSpecificConfig> specificRead;
    std::optional<base::Error> error;
    // The outcome comes back in three places: the returned bool, the optional value and the
    // optional error. Success with a value is one of the combinations; success without a value is
    // covered by the next test.
    ASSERT_TRUE(DeserializePreparationEventSpecificConfig(Specific::SerializeContainer(specific), specificRead, error));
    ASSERT_TRUE(specificRead);
    EXPECT_EQ(specificRead->VipExtraTime, 3600u);
    // It starts filled so that the last check proves IsValid clears the message on success, rather
    // than leaving it as it was.
    std::optional<std::string> validError = "x";
    EXPECT_TRUE(specificRead->IsValid(validError));
    EXPECT_FALSE(validError);
}

TEST(PreparationRecords, SpecificConfigWithoutItsClassIsNoneAndNoError) {
    // Another class's description, with the root marker of class 20.
    auto bytes = serializer::GeneratedContainerV1<OtherSpecificConfig>::SerializeContainer(OtherSpecificConfig{5});
    // The content ends with the marker byte followed by the four bytes of Value, which puts the
    // marker fifth from the end. The description still names class 21, so class 20 has a marker
    // but no description.
    bytes[bytes.size() - 5] = 20;
    // It starts with a value so that the check below shows the call empties it.
    std::optional<PreparationEventSpecificConfig> read = PreparationEventSpecificConfig{};
    std::optional<base::Error> error;
    // True here means only that nothing failed. A caller has to look at the optional as well
    // before using the configuration.
    EXPECT_TRUE(DeserializePreparationEventSpecificConfig(bytes, read, error));
    EXPECT_FALSE(read);
    EXPECT_FALSE(error);
}

TEST(PreparationRecords, PackagesDescriptionsComeDepthFirstInFieldOrder) {
    // An empty record is enough, because the descriptions come from the types and not from the
    // values: seven classes are expected although nothing was put into the record.
    const auto bytes = C2<EventPackagesPersistantData>::SerializeContainer(EventPackagesPersistantData{});
    // The same offset goes through all three reads, which have to run in the order of the layout:
    // format version, header, descriptions.
    std::size_t o = 0;
    serializer::ZellSerializer::CheckFormatVersion(bytes, o);
    const auto header = serializer::ZellSerializer::DeserializeHeaderV2(bytes, o);
    EXPECT_EQ(header.PayloadType, 5);
    EXPECT_EQ(header.PayloadVersion, 1);
    EXPECT_EQ(header.DescriptionPointer, 19u);
    // The content follows the descriptions without a gap. With 100 bytes of descriptions, for
    // example, it would start at 19 + 100 = 119.
    EXPECT_EQ(header.ContentPointer, 19u + header.DescriptionLength);
    const auto classes = serializer::ZellSerializer::DeserializeDescriptionV2(bytes, o, header.DescriptionLength);
    std::vector<int> ids;
    for (const auto& c : classes) ids.push_back(c.Id);
    EXPECT_EQ(ids, (std::vector<int>{5, 6, 10, 11, 12, 13, 4}));
}

TEST(PreparationRecords, OlderAndNewerLayoutsReadWithDefaultsAndSkips) {
    OlderEventPersistantData older;
    older.state = 1;
    older.startTime = 50;
    older.currentLevelId = "c";
    // The bytes are written through the older schema and read through the current one, as happens
    // when stored data outlives an update.
    const auto event =
        C2<EventPersistantData>::DeserializeContainer(C2<OlderEventPersistantData>::SerializeContainer(older));
    EXPECT_EQ(event.state, 1);
    EXPECT_EQ(event.startTime, 50u);
    EXPECT_EQ(event.currentLevelId, "c");
    // The older layout has no level indexes, so they keep the member defaults of -1. A 0 here
    // would look like a real first index.
    EXPECT_EQ(event.currentLevelIndex, -1);
    EXPECT_EQ(event.lastAwardedLevelIndex, -1);
    EXPECT_EQ(EventPersistantData{}.currentLevelIndex, -1);
    EXPECT_EQ(EventPersistantData{}.lastAwardedLevelIndex, -1);

    NewerEventsPersistantData newer;
    newer.isPlayButtonPressed = true;
    newer.version = "2.1.0";
    newer.additionalFlags = 1;
    newer.extra = "from a newer build";
    // The sixth field is unknown to the type being read. It is dropped without an error, and the
    // fields before it keep their values.
    const auto common =
        C2<EventsPersistantData>::DeserializeContainer(C2<NewerEventsPersistantData>::SerializeContainer(newer));
    EXPECT_TRUE(common.isPlayButtonPressed);
    EXPECT_EQ(common.version, "2.1.0");
    EXPECT_EQ(common.additionalFlags, 1u);
}

TEST(PreparationRecords, PayloadTypeAndVersionOfTheHeaderAreIgnored) {
    EventsPersistantData common;
    common.version = "2.2.0";
    auto bytes = C2<EventsPersistantData>::SerializeContainer(common);
    // Payload type and version: the four bytes after the version byte.
    const std::uint8_t other[4] = {0x34, 0x12, 0x09, 0x00};
    // Only bytes 1 to 4 change. Byte 0, the format version, is checked by the reader and has to
    // stay intact, as do the remaining header and the content.
    std::memcpy(bytes.data() + 1, other, sizeof other);
    EXPECT_EQ(C2<EventsPersistantData>::DeserializeContainer(bytes).version, "2.2.0");
}

TEST(PreparationRecords, FailuresNameTheRecord) {
    try {
        // The call is expected to throw, so the line after it runs only if null was let through.
        serializer::GeneratedClassV2<EventPersistantData>::CheckNullLogic(nullptr);
        ADD_FAILURE() << "a null record was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[Serializer] Try serialize null object of type 'EventPersistantData'");
    }
    const auto common = C2<EventsPersistantData>::SerializeContainer(EventsPersistantData{});
    std::optional<EventPersistantData> read;
    std::optional<base::Error> error;
    // The payload type in the header is not compared, so the mismatch shows up at the content: its
    // root marker is 2, the class id of EventsPersistantData, while 3 is expected.
    EXPECT_FALSE(C2<EventPersistantData>::DeserializeContainerSafe(common, read, error));
    EXPECT_FALSE(read);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message,
              "EventPersistantDataGeneratedContainer. DeserializeContent. wrong marker. has: 2, wait: 3");
    auto wrongVersion = common;
    wrongVersion[0] = 7;
    std::optional<EventsPersistantData> commonRead;
    EXPECT_FALSE(C2<EventsPersistantData>::DeserializeContainerSafe(wrongVersion, commonRead, error));
    ASSERT_TRUE(error);
    // The variable still held the marker message from the failure above, so this comparison also
    // shows that a new failure replaces the old one.
    EXPECT_EQ(error->message, "[Serializer] Required version not equal to supported. required 7");
}

}  // namespace
}  // namespace event_preparation
