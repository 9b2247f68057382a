/*
 * Pins the binary container format of the three serialized types, the equality and copy helpers of
 * the master configuration, and the facade that picks a serializer by type. Small builders make
 * events whose values derive from their ids; tests then compare exact bytes, read them back, or
 * patch single bytes through the Put helpers to imitate newer or damaged data. The offsets rest on
 * one layout: a 19-byte header, the class descriptions, a marker byte, then the payload. A change
 * to a description moves every offset behind it, so the hard-coded sizes must change along with
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"

namespace events_core {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Splits on white space, so the grouping of the text is free: "01 0A" gives the bytes 1 and 10. A
// token that does not start like a hex number makes stoul throw.
Bytes Hex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

// Time, size and checksum all follow from the id, so packages with different ids differ in each of
// them: id 11 has size 1011 and checksum 0xABCD000B.
MasterConfigEventPackage Package(std::uint32_t type, std::uint32_t id, std::string url = "p/x.qvr") {
    return {type, id, 1700000000u + id, 1000 + id, std::move(url), 0xABCD0000u + id};
}

// Fills every collection, so a round trip touches each class of the format. Package ids come from
// the event id: event 5 has 51, 52 and 54, for types 1, 2 and 4. Type 3 is left free, and a later
// test uses it for a twin.
MasterConfigEvent Event(std::uint32_t id) {
    MasterConfigEvent ev;
    ev.Meta = {108,        id,
               1700000000, "map_" + std::to_string(id),
               86400 * 14, std::map<std::uint32_t, std::uint32_t>{{1, 5}, {3, 2}}};
    ev.Packages = std::vector{Package(1, id * 10 + 1), Package(2, id * 10 + 2), Package(4, id * 10 + 4)};
    ev.Awards = std::vector<MasterConfigEventAward>{{7, 1}, {8, 2}};
    ev.SpecificConfigData = Bytes{1, 2, 3};
    ev.Avatars = std::vector<MasterConfigEventAvatar>{{3, 9}};
    return ev;
}

// With no ids the content is present but empty, which differs in memory from absent content.
MasterConfig Config(std::initializer_list<std::uint32_t> ids) {
    MasterConfig config;
    config.Success = true;
    config.Content.emplace();
    for (auto id : ids) config.Content->push_back(Event(id));
    return config;
}

template <class T>
std::string ReadError(const Bytes& bytes) {
    // Expects the read to fail and to leave no item, then hands back the message. The checks in
    // here do not stop the test, so a read that wrongly succeeds is recorded and also returns a
    // text that matches no expected one.
    std::optional<T> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_FALSE(item.has_value());
    return error ? error->message : std::string("(no error)");
}

// Numbers are stored low byte first: 70 is written as 46 00. Writing in place keeps the length, so
// only inserting or erasing bytes calls for new sizes in the header.
void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t GetU16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

TEST(MasterConfigFormat, EmptyRegistryIsFortyBytesExactly) {
    // The header takes 19 bytes: version 1, payload type 10, payload version 1, description offset
    // 19, description size 16, payload offset 35 and payload length 4. Then come the 16
    // description bytes, the marker and two zero counts of 2 bytes each: 19 + 16 + 1 + 4 = 40.
    const Bytes expected =
        Hex("01 0A 00 01 00 13 00 00 00 10 00 23 00 00 00 04 00 00 00"
            " 01 02 01 D2 02 02 D2 02 02 03 01 CD 02 CD 03 CD"
            " 01 00 00 00 00");
    PackagesCachingControllerData nulls;
    PackagesCachingControllerData empties{serializer::List<CachedPackageMeta>{}, serializer::List<CachedPackageMeta>{}};
    EXPECT_EQ(PackagesCachingControllerDataGeneratedContainer::SerializeContainer(nulls), expected);
    // Absent and empty lists are both written as a count of 0, so the difference is lost and both
    // read back absent.
    EXPECT_EQ(PackagesCachingControllerDataGeneratedContainer::SerializeContainer(empties), expected);
    const auto back = PackagesCachingControllerDataGeneratedContainer::DeserializeContainer(expected);
    EXPECT_FALSE(back.Registry.has_value());
    EXPECT_FALSE(back.ToUpdate.has_value());
}

TEST(MasterConfigFormat, ContainersCarryTheirDescriptionsAndPayloadIds) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint16_t payloadType;
        std::string description;
    };
    const Case cases[] = {
        {"master config", MasterConfigGeneratedContainer::SerializeContainer(MasterConfig{}), 1,
         "01 03 01 C8 02 D1 02 03 D1 D0 02 05 01 03 02 D1 04 03 D1 05 04 D1 C9 05 D1 06 "
         "03 06 01 CD 02 CD 03 CD 04 D0 05 CD 06 D3 CD CD 04 06 01 CD 02 CD 03 CD 04 CD 05 D0 06 CD "
         "05 02 01 CD 02 CD 06 02 01 CD 02 CD"},
        {"cdn", CdnResponseGeneratedContainer::SerializeContainer(CdnResponse{}), 2,
         "01 03 01 C8 02 02 03 D1 D0 02 01 01 D1 D0"},
        {"registry",
         PackagesCachingControllerDataGeneratedContainer::SerializeContainer(PackagesCachingControllerData{}), 10,
         "01 02 01 D2 02 02 D2 02 02 03 01 CD 02 CD 03 CD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes description = Hex(c.description);
        // The size check comes first because the lines below index up to the marker, directly
        // behind the description.
        ASSERT_GT(c.bytes.size(), 19 + description.size());
        EXPECT_EQ(c.bytes[0], 1);
        EXPECT_EQ(GetU16(c.bytes, 1), c.payloadType);
        EXPECT_EQ(GetU16(c.bytes, 3), 1);
        EXPECT_EQ(GetU32(c.bytes, 5), 19u);
        EXPECT_EQ(GetU16(c.bytes, 9), description.size());
        // The payload offset points at the marker, but the payload length does not count it. The
        // total is therefore 19 + description + 1 + length, which is where the 20 in the next
        // check comes from.
        EXPECT_EQ(GetU32(c.bytes, 11), 19u + description.size());
        EXPECT_EQ(GetU32(c.bytes, 15) + description.size() + 20, c.bytes.size());
        EXPECT_EQ(Bytes(c.bytes.begin() + 19, c.bytes.begin() + 19 + static_cast<long>(description.size())),
                  description);
        EXPECT_EQ(c.bytes[19 + description.size()], 1) << "root marker";
    }
}

TEST(MasterConfigFormat, FullConfigurationRoundTripsAndKeepsItsFixedSizes) {
    const MasterConfig config = Config({1, 2});
    const Bytes bytes = MasterConfigGeneratedContainer::SerializeContainer(config);
    const auto back = MasterConfigGeneratedContainer::DeserializeContainer(bytes);
    EXPECT_TRUE(back.Success);
    EXPECT_TRUE(MasterConfigExt::IsEquals(&config, &back));
    ASSERT_TRUE(back.Content && back.Content->size() == 2);
    EXPECT_EQ(back.Content->at(1).Meta.AnalyticsId, "map_2");
    EXPECT_EQ(back.Content->at(1).SpecificConfigData, (Bytes{1, 2, 3}));

    // Meta 16 + "map_1" (2+5) + 2 conditions (2 + 16); three packages of 20 + "p/x.qvr" (2+7);
    // two awards and one avatar of 8; three config bytes (2+3); the counts of 2 each.
    const std::size_t oneEvent = (16 + 7 + 18) + (2 + 3 * 29) + (2 + 16) + (2 + 3) + (2 + 8);
    // The sum is 41 + 89 + 18 + 5 + 10 = 163 bytes.
    EXPECT_EQ(MasterConfigEventGeneratedClass::GetSizeV2(config.Content->at(0)), oneEvent);
}

TEST(MasterConfigFormat, NullAndEmptyCollectionsReadBackAbsent) {
    MasterConfig nullContent;
    MasterConfig zeroEvents;
    zeroEvents.Content.emplace();
    const Bytes a = MasterConfigGeneratedContainer::SerializeContainer(nullContent);
    EXPECT_EQ(a, MasterConfigGeneratedContainer::SerializeContainer(zeroEvents));
    const auto back = MasterConfigGeneratedContainer::DeserializeContainer(a);
    EXPECT_FALSE(back.Content.has_value());
    // Equality treats a missing configuration like one without content, whichever side it is on.
    EXPECT_TRUE(MasterConfigExt::IsEquals(&back, nullptr));
    const auto zeroBack = MasterConfigGeneratedContainer::DeserializeContainer(
        MasterConfigGeneratedContainer::SerializeContainer(zeroEvents));
    EXPECT_FALSE(zeroBack.Content.has_value());
    EXPECT_TRUE(MasterConfigExt::IsEquals(nullptr, &zeroBack));
    EXPECT_TRUE(MasterConfigExt::IsEquals(&nullContent, &zeroBack));

    MasterConfig withEmptyId = Config({4});
    // Text differs from collections here: an empty id reads back absent, but equality does not
    // take the two as the same. An event with an empty id therefore does not equal its own round
    // trip.
    withEmptyId.Content->at(0).Meta.AnalyticsId = "";
    const auto read = MasterConfigGeneratedContainer::DeserializeContainer(
        MasterConfigGeneratedContainer::SerializeContainer(withEmptyId));
    EXPECT_FALSE(read.Content->at(0).Meta.AnalyticsId.has_value());
    EXPECT_FALSE(MasterConfigEventMetaExt::IsEquals(&withEmptyId.Content->at(0).Meta, &read.Content->at(0).Meta));
}

TEST(MasterConfigFormat, EqualityIgnoresOrderButNotValues) {
    const MasterConfigEvent base = Event(5);
    struct Case {
        const char* name;
        std::function<void(MasterConfigEvent&)> change;
        bool equal;
    };
    // Each case changes one thing in a copy of the event. "condition added" uses the value 0 on
    // purpose: a comparison that took a missing key for 0 would not notice it.
    const Case cases[] = {
        {"same", [](MasterConfigEvent&) {}, true},
        {"packages reordered", [](MasterConfigEvent& e) { std::reverse(e.Packages->begin(), e.Packages->end()); },
         true},
        {"awards reordered", [](MasterConfigEvent& e) { std::reverse(e.Awards->begin(), e.Awards->end()); }, true},
        {"package url", [](MasterConfigEvent& e) { e.Packages->at(1).Url = "other"; }, false},
        {"package crc", [](MasterConfigEvent& e) { e.Packages->at(0).Crc ^= 1; }, false},
        {"package missing", [](MasterConfigEvent& e) { e.Packages->pop_back(); }, false},
        {"packages absent", [](MasterConfigEvent& e) { e.Packages.reset(); }, false},
        {"award value", [](MasterConfigEvent& e) { e.Awards->at(0).Value = 99; }, false},
        {"avatar id", [](MasterConfigEvent& e) { e.Avatars->at(0).AvatarId = 4; }, false},
        {"config bytes", [](MasterConfigEvent& e) { e.SpecificConfigData->at(2) = 9; }, false},
        {"condition value", [](MasterConfigEvent& e) { e.Meta.StartConditions->at(3) = 4; }, false},
        {"condition added", [](MasterConfigEvent& e) { (*e.Meta.StartConditions)[6] = 0; }, false},
        {"conditions absent", [](MasterConfigEvent& e) { e.Meta.StartConditions.reset(); }, false},
        {"analytics id absent", [](MasterConfigEvent& e) { e.Meta.AnalyticsId.reset(); }, false},
        {"duration", [](MasterConfigEvent& e) { e.Meta.DurationSec += 1; }, false},
        {"updated", [](MasterConfigEvent& e) { e.Meta.UpdatedAtUnix += 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MasterConfigEvent changed = base;
        c.change(changed);
        EXPECT_EQ(MasterConfigEventExt::IsEquals(&base, &changed), c.equal);
        // Compared from the other side too, because a check that only looks for the first event's
        // entries in the second would miss an extra entry.
        EXPECT_EQ(MasterConfigEventExt::IsEquals(&changed, &base), c.equal);
    }
    MasterConfigEvent nullBytes = base, emptyBytes = base;
    nullBytes.SpecificConfigData.reset();
    emptyBytes.SpecificConfigData = Bytes{};
    // Absent and empty config bytes count as equal, in line with the format, which cannot tell
    // them apart.
    EXPECT_TRUE(MasterConfigEventExt::IsEquals(&nullBytes, &emptyBytes));
    EXPECT_TRUE(MasterConfigEventExt::IsEquals(nullptr, nullptr));
    EXPECT_FALSE(MasterConfigEventExt::IsEquals(&base, nullptr));

    const MasterConfig forward = Config({1, 2, 3});
    MasterConfig backward = Config({3, 2, 1});
    EXPECT_TRUE(MasterConfigExt::IsEquals(&forward, &backward));
    // Entry 0 of the reversed list is event 3, so matching by id has to find the difference at
    // another position.
    backward.Content->at(0).Meta.DurationSec = 1;
    EXPECT_FALSE(MasterConfigExt::IsEquals(&forward, &backward));
    const MasterConfig shorter = Config({1, 2});
    EXPECT_FALSE(MasterConfigExt::IsEquals(&forward, &shorter));
    EXPECT_FALSE(MasterConfigExt::IsEquals(&forward, nullptr));
}

// Entries sharing an id are told apart by their values: each must find a partner of its own.
TEST(MasterConfigFormat, EntriesSharingAnIdAreMatchedOneToOne) {
    MasterConfigEvent base = Event(5);
    // Award id 7 appears twice with different values, and avatar id 3 twice with the same value,
    // so neither list can be matched by id alone.
    base.Awards = std::vector<MasterConfigEventAward>{{7, 1}, {7, 2}, {8, 2}};
    base.Avatars = std::vector<MasterConfigEventAvatar>{{3, 9}, {3, 9}};
    // Shares id 51 with the first package but has another type and url.
    base.Packages->push_back(Package(3, base.Packages->at(0).PackageId, "p/twin.qvr"));
    struct Case {
        const char* name;
        std::function<void(MasterConfigEvent&)> change;
        bool equal;
    };
    // "one award twice" turns the awards into {7,1}, {7,1}, {8,2}. Each of them has an equal in
    // the base, but both copies of {7,1} would need the same partner, so the result must be
    // unequal although the lengths agree.
    const Case cases[] = {
        {"same", [](MasterConfigEvent&) {}, true},
        {"awards reordered", [](MasterConfigEvent& e) { std::reverse(e.Awards->begin(), e.Awards->end()); }, true},
        {"packages reordered", [](MasterConfigEvent& e) { std::reverse(e.Packages->begin(), e.Packages->end()); },
         true},
        {"one award twice", [](MasterConfigEvent& e) { e.Awards->at(1).Value = 1; }, false},
        {"twin award changed", [](MasterConfigEvent& e) { e.Awards->at(0).Value = 3; }, false},
        {"twin avatar changed", [](MasterConfigEvent& e) { e.Avatars->at(1).Value = 8; }, false},
        {"twin package changed", [](MasterConfigEvent& e) { e.Packages->back().Url = "p/other.qvr"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MasterConfigEvent changed = base;
        c.change(changed);
        EXPECT_EQ(MasterConfigEventExt::IsEquals(&base, &changed), c.equal);
        EXPECT_EQ(MasterConfigEventExt::IsEquals(&changed, &base), c.equal);
    }

    // Two events of one id, and the configuration read back from its own bytes.
    MasterConfig config = Config({4, 4, 6});
    // Now the two events with id 4 differ only in their duration, so the reversed list below
    // matches only if values are compared among entries of one id.
    config.Content->at(1).Meta.DurationSec = 60;
    config.Content->at(2).Awards = base.Awards;
    const MasterConfig back = MasterConfigGeneratedContainer::DeserializeContainer(
        MasterConfigGeneratedContainer::SerializeContainer(config));
    EXPECT_TRUE(MasterConfigExt::IsEquals(&config, &back));
    MasterConfig reversed = config;
    std::reverse(reversed.Content->begin(), reversed.Content->end());
    EXPECT_TRUE(MasterConfigExt::IsEquals(&config, &reversed));
    MasterConfig doubled = config;
    // Makes both events with id 4 the same, while the original has one of each kind; the leftover
    // event must be noticed from either side.
    doubled.Content->at(1) = doubled.Content->at(0);
    EXPECT_FALSE(MasterConfigExt::IsEquals(&config, &doubled));
    EXPECT_FALSE(MasterConfigExt::IsEquals(&doubled, &config));
}

TEST(MasterConfigFormat, ValidityCopyAndPackageLookup) {
    std::optional<std::string> error;
    EXPECT_FALSE(MasterConfigExt::IsValid(nullptr, error));
    EXPECT_EQ(error, "config is null");
    const MasterConfig config;
    EXPECT_TRUE(MasterConfigExt::IsValid(&config, error));
    // The error still held the text of the failed call, so a valid configuration has to clear it.
    EXPECT_FALSE(error.has_value());
    EXPECT_FALSE(MasterConfigEventExt::IsValid(nullptr, error));
    EXPECT_EQ(error, "event is null");

    MasterConfigEvent ev = Event(3);
    // Two packages share type 4, and the lookup for Levels must return the earlier one. A type
    // that is not in the list and an absent list both give null.
    ev.Packages = std::vector{Package(1, 1), Package(4, 2, "first"), Package(4, 3, "second")};
    const auto* levels = MasterConfigEventPackageExt::GetPackage(ev.Packages, EventPackageType::Levels);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Url, "first");
    EXPECT_EQ(MasterConfigEventPackageExt::GetPackage(ev.Packages, EventPackageType::Resources), nullptr);
    EXPECT_EQ(MasterConfigEventPackageExt::GetPackage(std::nullopt, EventPackageType::Banner), nullptr);

    // Changing the copy's conditions must leave the original at 5, which shows that the map is not
    // shared. A null event gives no copy.
    auto copy = MasterConfigEventExt::CreateCopy(&ev);
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(MasterConfigEventExt::IsEquals(&ev, &*copy));
    EXPECT_EQ(copy->SpecificConfigData, ev.SpecificConfigData);
    (*copy->Meta.StartConditions)[1] = 77;
    EXPECT_EQ(ev.Meta.StartConditions->at(1), 5u);
    EXPECT_FALSE(MasterConfigEventExt::CreateCopy(nullptr).has_value());
}

TEST(MasterConfigFormat, UnknownMetaFieldIsSkipped) {
    MasterConfig config = Config({});
    MasterConfigEvent ev;
    ev.Meta.EventType = 108;
    ev.Meta.EventId = 77;
    ev.Meta.AnalyticsId = "a";
    ev.Meta.DurationSec = 5;
    config.Content->push_back(ev);
    Bytes bytes = MasterConfigGeneratedContainer::SerializeContainer(config);
    // Content: marker 87, success 88, count 89-90, meta from 91: three numbers, "a", duration, the
    // empty dictionary; the unknown seventh field's four bytes go right after it.
    const std::size_t afterMeta = 19 + 68 + 4 + 12 + 3 + 4 + 2;
    const Bytes extra{0xEF, 0xBE, 0xAD, 0xDE};
    // The payload is extended before the description. The other way round, the two added
    // description bytes would push this position from 112 to 114.
    bytes.insert(bytes.begin() + static_cast<long>(afterMeta), extra.begin(), extra.end());
    // The meta's description: class 3 starts after class 1 (10 bytes) and class 2 (16 bytes).
    const std::size_t meta = 19 + 26;
    // Makes sure that offset 45 really starts class 3 before its bytes are changed.
    ASSERT_EQ(bytes[meta], 3);
    // The field count goes from 6 to 7. The new entry, field number 7 with the type byte of the
    // neighbouring four-byte numbers, goes at the end of the 16-byte class description.
    bytes[meta + 1] = 7;
    const Bytes field{0x07, 0xCD};
    bytes.insert(bytes.begin() + static_cast<long>(meta + 16), field.begin(), field.end());
    // The header has to agree with the inserted bytes: the description grows from 68 to 70, the
    // payload starts at 89 instead of 87, and its length grows by the four bytes of the extra
    // value.
    PutU16(bytes, 9, 70);
    PutU32(bytes, 11, 19 + 70);
    PutU32(bytes, 15, GetU32(bytes, 15) + 4);

    std::optional<MasterConfig> read;
    std::optional<base::Error> error;
    ASSERT_TRUE(MasterConfigGeneratedContainer::DeserializeContainerSafe(bytes, read, error))
        << (error ? error->message : "");
    ASSERT_EQ(read->Content->size(), 1u);
    EXPECT_EQ(read->Content->at(0).Meta.EventId, 77u);
    EXPECT_EQ(read->Content->at(0).Meta.DurationSec, 5u);
    // The packages count directly follows the extra value. Had its four bytes not been skipped,
    // they would have been read as counts.
    EXPECT_FALSE(read->Content->at(0).Packages.has_value());
}

TEST(MasterConfigFormat, BadContainersFailWithTheirTexts) {
    Bytes master = MasterConfigGeneratedContainer::SerializeContainer(Config({1}));
    Bytes cdn =
        CdnResponseGeneratedContainer::SerializeContainer(CdnResponse{true, {std::vector<std::string>{"a"}}, {}});
    Bytes registry =
        PackagesCachingControllerDataGeneratedContainer::SerializeContainer(PackagesCachingControllerData{});

    Bytes v2 = master;
    v2[0] = 2;
    EXPECT_EQ(ReadError<MasterConfig>(v2), "[Serializer] Required version not equal to supported. required 2");

    Bytes m = master, c = cdn, r = registry;
    // Overwrites each container's marker, which lies behind the 19-byte header and a description
    // of 68, 14 or 16 bytes.
    m[19 + 68] = 5;
    c[19 + 14] = 0;
    r[19 + 16] = 2;
    EXPECT_EQ(ReadError<MasterConfig>(m),
              "MasterConfigGeneratedContainer. DeserializeContent. wrong marker. has: 5, wait: 1");
    EXPECT_EQ(ReadError<CdnResponse>(c),
              "CdnResponseGeneratedContainer. DeserializeContent. wrong marker. has: 0, wait: 1");
    EXPECT_EQ(ReadError<PackagesCachingControllerData>(r),
              "PackagesCachingControllerDataGeneratedContainer. DeserializeContent. wrong marker. has: 2, wait: 1");

    // The list's class left out of the descriptions.
    Bytes missing = cdn;
    // Cuts out the 5 bytes that describe the second class, leaving the 9 bytes of the first, which
    // still refers to it. Size and payload offset are corrected, so the read fails on the missing
    // class and not on the header.
    missing.erase(missing.begin() + 19 + 9, missing.begin() + 19 + 14);
    PutU16(missing, 9, 9);
    PutU32(missing, 11, 19 + 9);
    EXPECT_EQ(ReadError<CdnResponse>(missing),
              "[Serializer] Can't find deserialization description for type 'CdnContent'");

    // A repeated start-condition key.
    MasterConfig twice = Config({});
    MasterConfigEvent ev;
    ev.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, 10}, {2, 20}};
    twice.Content->push_back(ev);
    Bytes repeated = MasterConfigGeneratedContainer::SerializeContainer(twice);
    // The meta starts at 91: 12 bytes of numbers, 2 for the absent id and 4 for the duration put
    // the dictionary at 109.
    const std::size_t dictionary = 19 + 68 + 4 + 12 + 2 + 4;
    ASSERT_EQ(GetU16(repeated, dictionary), 2);
    // Entries follow the 2-byte count and take 8 bytes each, so the second key is at 109 + 2 + 8 =
    // 119. Writing 1 there repeats the first key, something a std::map cannot hold and so cannot
    // be made to write.
    PutU32(repeated, dictionary + 2 + 8, 1);
    EXPECT_FALSE(ReadError<MasterConfig>(repeated).empty());

    // Every cut of a full container fails cleanly.
    for (std::size_t n = 0; n < master.size(); ++n) {
        const Bytes cut(master.begin(), master.begin() + static_cast<long>(n));
        std::optional<MasterConfig> item;
        std::optional<base::Error> error;
        EXPECT_FALSE(MasterConfigGeneratedContainer::DeserializeContainerSafe(cut, item, error)) << n;
    }
}

TEST(MasterConfigFormat, WritingRefusesOversizedCollections) {
    MasterConfig config;
    // One more than the 65535 that a 2-byte count can hold. The write has to fail rather than wrap
    // the count round to 0, and it must leave no partial bytes.
    config.Errors = std::vector<std::string>(65536, "e");
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    EXPECT_FALSE(MasterConfigGeneratedContainer::SerializeContainerSafe(config, bytes, error));
    EXPECT_TRUE(error.has_value());
    EXPECT_TRUE(bytes.empty());
}

TEST(EventsCoreSerializerFacade, DispatchesItsThreeTypesAndRefusesOthers) {
    const EventsCoreSerializer facade;
    EXPECT_EQ(EventsCoreSerializer::SupportedTypes().size(), 3u);
    EXPECT_TRUE(facade.IsTypeSupported(typeid(MasterConfig)));
    EXPECT_TRUE(EventsCoreSerializer::IsTypeSupportedStatic(typeid(PackagesCachingControllerData)));
    // An event occurs only inside a master configuration and has no container of its own, so the
    // facade does not know it.
    EXPECT_FALSE(facade.IsTypeSupported(typeid(MasterConfigEvent)));

    Bytes data;
    std::optional<base::Error> error;
    const CdnResponse cdn{true, {std::vector<std::string>{"https://a/", "https://b/"}}, {}};
    ASSERT_TRUE(facade.TrySerializeGeneric(cdn, data, error));
    std::optional<CdnResponse> back;
    ASSERT_TRUE(facade.TryDeserializeGeneric(data, back, error));
    EXPECT_EQ(back->Content.Api, cdn.Content.Api);

    std::optional<MasterConfigEvent> wrong;
    // The type is refused whatever the bytes are; these are valid for a CDN answer. The output
    // stays empty and the message names the requested type.
    EXPECT_FALSE(facade.TryDeserializeGeneric(data, wrong, error));
    EXPECT_FALSE(wrong.has_value());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Type 'MasterConfigEvent' is not supported by 'EventsCoreSerializer' facade");
    EXPECT_FALSE(facade.TrySerializeGeneric(MasterConfigEvent{}, data, error));
    // The buffer still held the CDN bytes from above, so a refused write has to clear it.
    EXPECT_TRUE(data.empty());
}

}  // namespace
}  // namespace events_core
