/*
 * Pins down the container layout by comparing written containers with literal bytes, and by
 * feeding patched, reordered, cut or hand-built containers to the readers. A container is a
 * version byte, 18 more header bytes, the class descriptions, a one-byte marker with the root
 * class id, and then the content, whose values follow the order of the description entries.
 * GeneratedContainerV1 and GeneratedContainerV2 share this layout, so many tests run the same
 * bytes through both and note where their results differ. DeserializeContainer hands back the
 * record or throws, while DeserializeContainerSafe reports through its bool result, the item and
 * the error. Patched tests rely on fixed offsets in kRateUsBytes, and hand-built ones on the
 * 19-byte header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/SerializationFacade.hpp"
#include "modules/serializer/tests/TestRecords.hpp"
#include "modules/serializer/tests/TestSupport.hpp"

namespace {

using namespace serializer_test;
using serializer::GeneratedContainerV1;
using serializer::GeneratedContainerV2;

// Must stay in step with kRateUsBytes. In the content, 5 and 12 follow a two-byte count of 2, 600
// takes eight bytes (58 02, then six zeros) and "en" is the length 2 and two bytes. Tests patch
// byte 36 (the marker) and bytes 50 and 51 (the array count), so a change to the field list or to
// the values before the array moves what they hit.
const RateUsData kRateUs{2, false, 1, 3, std::vector<std::int32_t>{5, 12}, 600, std::string("en")};

// The worked example, byte for byte: header, 17 description bytes, marker, 35 content bytes.
const std::vector<std::uint8_t> kRateUsBytes =
    Hex("01 01 00 01 00 13 00 00 00 11 00 24 00 00 00 23 00 00 00"
        " 01 07 01 CC 02 C8 03 CC 04 CC 05 D1 CC 06 CE 07 D0"
        " 01"
        " 02 00 00 00 00 01 00 00 00 03 00 00 00 02 00 05 00 00 00 0C 00 00 00 58 02 00 00 00 00 00 00 02 00 65 6E");

// 72 is 19 header bytes, 17 of description, 1 marker and 35 of content. Writing and reading are
// both compared with the literal, so an error made the same way in writer and reader still shows.
TEST(ContainerFormat, RateUsExampleIsExactlyItsSeventyTwoBytesInBothGenerations) {
    ASSERT_EQ(kRateUsBytes.size(), 72u);
    EXPECT_EQ(GeneratedContainerV2<RateUsData>::SerializeContainer(kRateUs), kRateUsBytes);
    EXPECT_EQ(GeneratedContainerV1<RateUsData>::SerializeContainer(kRateUs), kRateUsBytes);
    // Class id and field count take 2 bytes, the seven index and type pairs 14, and the array one
    // more for its element type: 2 + 14 + 1 = 17.
    EXPECT_EQ(GeneratedContainerV1<RateUsData>::DescriptionLength, 17);
    EXPECT_EQ(serializer::GeneratedClassV2<RateUsData>::ClassDescriptionBytesCount, 17);

    EXPECT_EQ(GeneratedContainerV2<RateUsData>::DeserializeContainer(kRateUsBytes), kRateUs);
    EXPECT_EQ(GeneratedContainerV1<RateUsData>::DeserializeContainer(kRateUsBytes), kRateUs);
}

// The language code sits at byte 68, behind fields 3 to 6, which the narrow type lacks. Their
// stored types give the distance: two ints of 4, an array of 2 + 2 * 4 = 10 and an 8-byte value,
// 26 bytes from 42 to 67. One wrong step would make the string read start in the wrong place.
TEST(ContainerFormat, AReaderThatDeclaresFewerFieldsStepsOverTheOthers) {
    const auto v2 = GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainer(kRateUsBytes);
    EXPECT_EQ(v2.SuccessCounter, 2);
    EXPECT_FALSE(v2.IsAlreadyRated);
    EXPECT_EQ(v2.PreferredLanguageCode, "en");
    // The V1 result can be empty without an exception, as happens when the container describes no
    // classes, so it is tested before it is dereferenced. V2 returns the record itself.
    const auto v1 = GeneratedContainerV1<RateUsDataNarrow>::DeserializeContainer(kRateUsBytes);
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->SuccessCounter, 2);
    EXPECT_EQ(v1->PreferredLanguageCode, "en");
}

TEST(ContainerFormat, FieldsTheContainerLacksKeepTheirDefaults) {
    // Written by the narrow type, read by the full one.
    RateUsDataNarrow narrow;
    narrow.SuccessCounter = 9;
    narrow.IsAlreadyRated = true;
    const auto bytes = GeneratedContainerV2<RateUsDataNarrow>::SerializeContainer(narrow);
    const auto full = GeneratedContainerV2<RateUsData>::DeserializeContainer(bytes);
    EXPECT_EQ(full.SuccessCounter, 9);
    EXPECT_TRUE(full.IsAlreadyRated);
    EXPECT_EQ(full.ActualImpressionIndex, 0);
    EXPECT_FALSE(full.RateLevelFail);
    EXPECT_EQ(full.TimeAfterShowingRate, 0);
    // Unlike the three fields above, this one is in the container: the narrow type wrote its
    // absent text as count 0, which reads back absent.
    EXPECT_FALSE(full.PreferredLanguageCode);
}

// Byte 0 is the format version. The Safe call turns the refusal into false, an empty item and an
// error with the message, while the plain call lets the exception through.
TEST(ContainerFormat, AnotherFormatVersionIsRefusedWithItsMessage) {
    auto bytes = kRateUsBytes;
    bytes[0] = 2;
    std::optional<RateUsData> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_FALSE(item);
    EXPECT_EQ(Message(error), "[Serializer] Required version not equal to supported. required 2");
    EXPECT_THROW(GeneratedContainerV1<RateUsData>::DeserializeContainer(bytes), base::NotSupportedException);
}

TEST(ContainerFormat, AnotherRootClassIsRefusedWithTheWrongMarkerMessage) {
    auto bytes = kRateUsBytes;
    // The marker is at 19 + 17 = 36, right behind the descriptions. The description still lists
    // class 1, so only the marker disagrees with the reader.
    bytes[36] = 7;
    std::optional<RateUsData> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_EQ(Message(error), "RateUsDataGeneratedContainer. DeserializeContent. wrong marker. has: 7, wait: 1");

    // A container of another root type handed to this reader fails the same way.
    const auto everything = GeneratedContainerV2<Everything>::SerializeContainer(Everything{});
    // Everything's descriptions hold classes 20 and 21 but not 1, so this container also lacks a
    // description for RateUsData. The expected text shows that the marker mismatch is what gets
    // reported.
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(everything, item, error));
    EXPECT_EQ(Message(error), "RateUsDataGeneratedContainer. DeserializeContent. wrong marker. has: 20, wait: 1");
}

TEST(ContainerFormat, HeaderFieldsOtherThanTheDescriptionLengthAreIgnored) {
    auto bytes = kRateUsBytes;
    // Left alone are the version in byte 0 and the description length in bytes 9 and 10. Both
    // pointers (from 5 and 11) and the content length (from 15) get wrong values, so the read
    // succeeds only if descriptions are taken right after the header and content right after the
    // descriptions.
    for (std::size_t i : {1, 2, 3, 4, 5, 6, 11, 12, 15, 16, 17}) bytes[i] = 0xEE;
    EXPECT_EQ(GeneratedContainerV2<RateUsData>::DeserializeContainer(bytes), kRateUs);
}

// The root record ends at byte 71 and the reader stops there, so the three bytes added at 72 to 74
// are never taken for content.
TEST(ContainerFormat, BytesAfterTheRootRecordAreIgnored) {
    auto bytes = kRateUsBytes;
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x13});
    EXPECT_EQ(GeneratedContainerV2<RateUsData>::DeserializeContainer(bytes), kRateUs);
}

// Description length 0: no classes. The second generation fails; the first reads an absent
// record, which its module serializer counts as a failed read.
TEST(ContainerFormat, AContainerWithoutDescriptions) {
    // The 19 header bytes with a description length of 0 in bytes 9 and 10, then the marker 1. The
    // marker is right, so what fails is the lookup of the class.
    std::vector<std::uint8_t> bytes = Hex("01 01 00 01 00 13 00 00 00 00 00 13 00 00 00 00 00 00 00 01");
    std::optional<RateUsData> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_EQ(Message(error), "[Serializer] Can't find deserialization description for type 'RateUsData'");

    // `error` still holds the V2 failure here, so the V1 call has to clear it as well as leave the
    // item empty. True with an empty item is a valid V1 outcome, and callers must test both.
    EXPECT_TRUE(GeneratedContainerV1<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_FALSE(item);
    EXPECT_FALSE(error);
    EXPECT_FALSE(serializer::V1Serializer::TryDeserialize(bytes, item));
    EXPECT_TRUE(serializer::V1Serializer::TryDeserialize(kRateUsBytes, item));
    EXPECT_EQ(item, kRateUs);
}

// Unsigned values lie above the signed maximum of their width (54321 over 32767, for one), so a
// mixed-up sign would show. The accented text is 7 characters in 10 bytes, which tells byte counts
// from character counts. Keep empty strings and empty collections out: they are written as count
// 0, read back absent and would break the comparison with the original.
Everything SampleEverything() {
    Everything e;
    e.Flag = true;
    e.Byte = 0xAB;
    e.Short = -12345;
    e.UShort = 54321;
    e.Int = -2'000'000'000;
    e.UInt = 4'000'000'000u;
    e.Long = -9'000'000'000'000'000'000;
    e.ULong = 18'000'000'000'000'000'000u;
    e.Float = 3.5f;
    e.Tint = Colour::Blue;
    e.Text = "h\xC3\xA9llo \xE2\x82\xAC";
    e.Blob = std::vector<std::uint8_t>{0, 1, 2, 255};
    e.Names = serializer::List<std::optional<std::string>>{std::string("one"), std::nullopt, std::string("three")};
    e.LeavesByName = std::map<std::string, Leaf>{{"a", Leaf{1, "x"}}, {"b", Leaf{2, std::nullopt}}};
    e.Counts = std::map<std::int32_t, std::uint16_t>{{-1, 7}, {40, 65535}};
    e.First = Leaf{3, "first"};
    e.Second = Leaf{4, "second"};
    e.MoreLeaves = std::vector<Leaf>{Leaf{5, "five"}};
    return e;
}

// Each generation reads the bytes the other one wrote, and the result is compared with the source
// record, so a value lost by both writers would also fail.
TEST(ContainerFormat, BothGenerationsWriteTheSameBytesAndReadEachOther) {
    const Everything e = SampleEverything();
    const auto v1 = GeneratedContainerV1<Everything>::SerializeContainer(e);
    const auto v2 = GeneratedContainerV2<Everything>::SerializeContainer(e);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(GeneratedContainerV2<Everything>::DeserializeContainer(v1), e);
    EXPECT_EQ(GeneratedContainerV1<Everything>::DeserializeContainer(v2), e);
}

// An empty record is enough, because the descriptions come from the types and not from the values.
// Leaf is used by several fields of Everything, yet class 21 must appear once, behind the root's
// class 20.
TEST(ContainerFormat, AClassReachedThroughSeveralFieldsIsDescribedOnceAfterTheRoot) {
    const auto bytes = GeneratedContainerV2<Everything>::SerializeContainer(Everything{});
    // The header reader starts behind the version byte. It leaves the offset at 19, which is where
    // the descriptions begin and what DescriptionPointer must say.
    std::size_t o = 1;
    const auto header = serializer::ZellSerializer::DeserializeHeaderV2(bytes, o);
    const auto classes = serializer::ZellSerializer::DeserializeDescriptionV2(bytes, o, header.DescriptionLength);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].Id, 20);
    EXPECT_EQ(classes[1].Id, 21);
    EXPECT_EQ(header.DescriptionPointer, 19u);
    EXPECT_EQ(header.ContentPointer, 19u + header.DescriptionLength);
    // The 20 covers the 19 header bytes and the marker. ContentPointer points at the marker, but
    // ContentLength does not count it: for kRateUsBytes that is 72 - 20 - 17 = 35.
    EXPECT_EQ(header.ContentLength, bytes.size() - 20 - header.DescriptionLength);
    EXPECT_EQ(header.PayloadType, 40);
    EXPECT_EQ(header.PayloadVersion, 1);
}

TEST(ContainerFormat, DescriptionsInAnotherOrderReadTheSame) {
    const Everything e = SampleEverything();
    auto bytes = GeneratedContainerV2<Everything>::SerializeContainer(e);
    // These sizes give the cut points: the root's description starts at 19, the leaf's at 19 +
    // rootLength, and the marker follows both. Swapping the two keeps their total, so the length
    // in the header stays true.
    const std::size_t rootLength = serializer::detail::ClassDescriptionSize<Everything>();
    const std::size_t leafLength = serializer::detail::ClassDescriptionSize<Leaf>();
    // Move the root's description behind the leaf's.
    std::vector<std::uint8_t> reordered(bytes.begin(), bytes.begin() + 19);
    reordered.insert(reordered.end(), bytes.begin() + 19 + rootLength, bytes.begin() + 19 + rootLength + leafLength);
    reordered.insert(reordered.end(), bytes.begin() + 19, bytes.begin() + 19 + rootLength);
    reordered.insert(reordered.end(), bytes.begin() + 19 + rootLength + leafLength, bytes.end());
    ASSERT_EQ(reordered.size(), bytes.size());
    // Makes sure the swap changed something; otherwise the reads below would prove nothing.
    ASSERT_NE(reordered, bytes);
    EXPECT_EQ(GeneratedContainerV2<Everything>::DeserializeContainer(reordered), e);
    EXPECT_EQ(GeneratedContainerV1<Everything>::DeserializeContainer(reordered), e);
}

TEST(ContainerFormat, EveryTruncationFailsCleanly) {
    const auto bytes = GeneratedContainerV2<Everything>::SerializeContainer(SampleEverything());
    // Runs over each length from 0 to one byte short of the whole, so cuts fall in the header, the
    // descriptions, the marker and the middle of values.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        std::optional<Everything> item;
        std::optional<base::Error> error;
        EXPECT_FALSE(GeneratedContainerV2<Everything>::DeserializeContainerSafe(prefix, item, error)) << n;
        EXPECT_FALSE(item) << n;
        EXPECT_TRUE(error) << n;
        std::optional<Everything> v1;
        const bool v1ok = GeneratedContainerV1<Everything>::DeserializeContainerSafe(prefix, v1, error);
        // V1 may return true with an empty item, so the test only rules out a cut container that
        // yields a record.
        EXPECT_FALSE(v1ok && v1) << n;
    }
}

// A container for RateUsDataNarrow whose class 1 holds field 1, then an extra field 50 of
// `entry`, then field 7 ("en"), with `payload` as the extra field's bytes; `moreClasses` are
// further class descriptions.
std::vector<std::uint8_t> NarrowWithExtraField(const std::vector<std::uint8_t>& entry,
                                               const std::vector<std::uint8_t>& payload,
                                               const std::vector<std::uint8_t>& moreClasses = {}) {
    // Class 1 with three fields: index 1 as int (0xCC), index 50 with the entry under test, and
    // index 7 as string (0xD0). The entry may take several bytes, such as 211, 204, 208 for a
    // dictionary of int to string.
    std::vector<std::uint8_t> description{1, 3, 1, 0xCC, 50};
    description.insert(description.end(), entry.begin(), entry.end());
    description.insert(description.end(), {7, 0xD0});
    description.insert(description.end(), moreClasses.begin(), moreClasses.end());
    // The description length is cast to one byte and its high byte is fixed at 0, so the
    // description must stay within 255 bytes. Content pointer and length are left at 0 because the
    // readers do not use them.
    std::vector<std::uint8_t> bytes{1, 1, 0, 1, 0, 19, 0, 0, 0, static_cast<std::uint8_t>(description.size()),
                                    0, 0, 0, 0, 0, 0,  0, 0, 0};
    bytes.insert(bytes.end(), description.begin(), description.end());
    bytes.push_back(1);
    // Content follows the order of the entries: the int 9, the extra payload, then "en". The
    // string comes last so that a wrong step over the payload spoils it.
    bytes.insert(bytes.end(), {9, 0, 0, 0});
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    bytes.insert(bytes.end(), {2, 0, 'e', 'n'});
    return bytes;
}

TEST(ContainerFormat, UnknownFieldsAreSteppedOverByTheirStoredType) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> entry;
        std::vector<std::uint8_t> payload;
        std::vector<std::uint8_t> moreClasses = {};
    };
    // Payloads must match their entry byte for byte. The list of strings is count 2, then "x" as
    // 1, 0, 'x', then an empty string as 0, 0. Class 2 is an int and a string, so the list of
    // records holds {1, empty} in 6 bytes and {2, "z"} in 7.
    const std::vector<Case> cases{
        {"reserved 212 steps 2", {212}, {0xAA, 0xBB}},
        {"reserved 214 steps 8", {214}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"undefined 215 steps 0", {215}, {}},
        {"undefined 255 steps 0", {255}, {}},
        {"float", {213}, {0, 0, 0x80, 0x3F}},
        {"string", {208}, {3, 0, 'a', 'b', 'c'}},
        {"byte array steps its count", {209, 201}, {3, 0, 9, 9, 9}},
        {"list of strings", {210, 208}, {2, 0, 1, 0, 'x', 0, 0}},
        {"dictionary of int to string", {211, 204, 208}, {1, 0, 5, 0, 0, 0, 2, 0, 'h', 'i'}},
        {"array of arrays of ushort", {209, 209, 203}, {2, 0, 1, 0, 7, 0, 0, 0}},
        {"a described record", {2}, {4, 0, 0, 0, 2, 0, 'e', 'n'}, {2, 2, 1, 0xCC, 2, 0xD0}},
        {"a list of described records",
         {210, 2},
         {2, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 'z'},
         {2, 2, 1, 0xCC, 2, 0xD0}},
    };
    for (const auto& c : cases) {
        const auto bytes = NarrowWithExtraField(c.entry, c.payload, c.moreClasses);
        std::optional<RateUsDataNarrow> item;
        std::optional<base::Error> error;
        ASSERT_TRUE(serializer::GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainerSafe(bytes, item, error))
            << c.what << ": " << Message(error);
        // Field 1 lies before the extra field, so it only shows that reading began well; the
        // language code below is the one that depends on the step.
        EXPECT_EQ(item->SuccessCounter, 9) << c.what;
        EXPECT_EQ(item->PreferredLanguageCode, "en") << c.what;
        std::optional<RateUsDataNarrow> v1;
        ASSERT_TRUE(serializer::GeneratedContainerV1<RateUsDataNarrow>::DeserializeContainerSafe(bytes, v1, error))
            << c.what;
        EXPECT_EQ(v1->PreferredLanguageCode, "en") << c.what;
    }
}

// The reader declares field 1 as int; stored as something else it is stepped over by the
// stored entry and keeps its default, and the following field is still read.
TEST(ContainerFormat, AKnownFieldStoredUnderAnotherTypeKeepsItsDefault) {
    // Field 1 is described as a string (0xD0). Stepping over it takes 2 + 5 bytes for "hello",
    // after which field 7 starts at its own count.
    const std::vector<std::uint8_t> description{1, 2, 1, 0xD0, 7, 0xD0};
    std::vector<std::uint8_t> bytes{1, 1, 0, 1, 0, 19, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), description.begin(), description.end());
    bytes.insert(bytes.end(), {1, 5, 0, 'h', 'e', 'l', 'l', 'o', 2, 0, 'e', 'n'});
    const auto item = GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainer(bytes);
    EXPECT_EQ(item.SuccessCounter, -1);
    EXPECT_EQ(item.PreferredLanguageCode, "en");
}

TEST(ContainerFormat, SkippingARecordWhoseClassIsNotDescribedFails) {
    // The entry 33 is neither a built-in type nor a described class, so its size is unknown and
    // the reader cannot find where field 7 starts. It has to fail rather than guess; the two
    // messages differ only in the name of the skipping method.
    const auto bytes = NarrowWithExtraField({33}, {});
    std::optional<RateUsDataNarrow> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_EQ(Message(error), "ZellSerializer.SkipCustomTypeItemV2 Try skip unknown type with id: '33'");
    std::optional<RateUsDataNarrow> v1;
    EXPECT_FALSE(GeneratedContainerV1<RateUsDataNarrow>::DeserializeContainerSafe(bytes, v1, error));
    EXPECT_EQ(Message(error), "ZellSerializer.SkipCustomTypeItem Try skip unknown type with id: '33'");
}

TEST(ContainerFormat, AClassDescribedInsideItselfFailsInsteadOfRecursingForever) {
    // Class 1 holds an unknown field 50 of class 1: stepping over it never consumes a byte.
    const auto bytes = NarrowWithExtraField({1}, {});
    std::optional<RateUsDataNarrow> item;
    std::optional<base::Error> error;
    // Only the failure and the presence of an error are checked, not the message.
    EXPECT_FALSE(GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainerSafe(bytes, item, error));
    EXPECT_TRUE(error);
}

TEST(ContainerFormat, DeepTreesOfEmptyClassesAreSteppedOverWithoutBlowingUp) {
    // Classes 2..41: each holds 255 fields of the next class; class 42 is empty. Walked naively
    // that is 255^40 steps; none of them reads a byte.
    std::vector<std::uint8_t> description;
    // Each class takes 2 + 255 * 2 = 512 bytes of description, 20480 for the forty. The chain of
    // 41 classes below the root stays under the nesting limit of 64, so the read must succeed and
    // not merely fail early.
    for (std::uint8_t id = 2; id <= 41; ++id) {
        description.insert(description.end(), {id, 255});
        for (int f = 0; f < 255; ++f)
            description.insert(description.end(), {static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(id + 1)});
    }
    description.insert(description.end(), {42, 0});
    // The root: field 1 int, a list of 65535 class-2 values under unknown index 50, field 7.
    const std::vector<std::uint8_t> root{1, 3, 1, 0xCC, 50, 210, 2, 7, 0xD0};
    description.insert(description.begin(), root.begin(), root.end());
    // The header keeps the description length in two bytes. Here it is 20480 + 2 + 9 = 20491,
    // written low byte first as 0x0B, 0x50.
    ASSERT_LE(description.size(), 65535u);
    std::vector<std::uint8_t> bytes{1,
                                    1,
                                    0,
                                    1,
                                    0,
                                    19,
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint8_t>(description.size() & 0xFF),
                                    static_cast<std::uint8_t>(description.size() >> 8),
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0};
    bytes.insert(bytes.end(), description.begin(), description.end());
    // Marker, the int 9, the list count 65535, then "en" at once: the list's elements have no
    // bytes of their own.
    bytes.insert(bytes.end(), {1, 9, 0, 0, 0, 0xFF, 0xFF, 2, 0, 'e', 'n'});
    const auto item = GeneratedContainerV2<RateUsDataNarrow>::DeserializeContainer(bytes);
    EXPECT_EQ(item.PreferredLanguageCode, "en");
}

TEST(ContainerFormat, CountsThatCannotFitFailBeforeAllocating) {
    // RateLevelFail claims 65535 ints with four bytes behind it.
    auto bytes = kRateUsBytes;
    // The count's low and high byte, raised from 2 to 65535. That many ints need 262140 bytes,
    // while 20 follow the count, at 52 to 71.
    bytes[50] = 0xFF;
    bytes[51] = 0xFF;
    std::optional<RateUsData> item;
    std::optional<base::Error> error;
    EXPECT_FALSE(GeneratedContainerV2<RateUsData>::DeserializeContainerSafe(bytes, item, error));
    ASSERT_TRUE(error);
    // The error carries the exception itself, which is rethrown to check its type. The assertion
    // above must come first, since `error` is dereferenced here.
    EXPECT_THROW(std::rethrow_exception(error->exception), base::IndexOutOfRangeException);
}

// Nested inside Tree, this gives an array within an array, so that leaf counts add up over several
// collections of one read.
struct Branch {
    std::optional<std::vector<Leaf>> Leaves;
    static constexpr auto SerializerSchema() {
        return serializer::Class("Branch", 22, serializer::Field<1>(&Branch::Leaves));
    }
};
struct Tree {
    std::optional<std::vector<Branch>> Branches;
    static constexpr serializer::ContainerAttribute SerializerContainer{41, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("Tree", 23, serializer::Field<1>(&Tree::Branches));
    }
};

// Leaves described with no fields take no bytes: two bytes of count make 65535 of them, and a
// few more bytes of branches would make gigabytes. One read makes at most 65535 in all.
std::vector<std::uint8_t> TreeOfEmptyLeaves(const std::vector<std::uint16_t>& leavesPerBranch) {
    // Tree (23) holds an array (209) of class 22, Branch (22) an array of class 21, and class 21
    // has 0 fields. Leaf does declare fields, but none are stored, so each element takes no bytes.
    const std::vector<std::uint8_t> description{23, 1, 1, 209, 22, 22, 1, 1, 209, 21, 21, 0};
    std::vector<std::uint8_t> bytes{1, 1, 0, 1, 0, 19, 0, 0, 0, static_cast<std::uint8_t>(description.size()),
                                    0, 0, 0, 0, 0, 0,  0, 0, 0};
    bytes.insert(bytes.end(), description.begin(), description.end());
    bytes.push_back(23);
    // The branch count is written as one byte and a 0, so at most 255 branches fit. For {65000,
    // 535} the content is 2, 0, then 0xE8, 0xFD and 0x17, 0x02: six bytes for 65535 leaves.
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(leavesPerBranch.size()), 0});
    for (const std::uint16_t n : leavesPerBranch)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)});
    return bytes;
}

TEST(ContainerFormat, RecordsThatTakeNoBytesAreCountedAcrossTheWholeRead) {
    std::optional<Tree> tree;
    std::optional<base::Error> error;
    // 65000 + 535 = 65535 uses up the allowance exactly, so the limit itself is still accepted.
    ASSERT_TRUE(GeneratedContainerV2<Tree>::DeserializeContainerSafe(TreeOfEmptyLeaves({65000, 535}), tree, error))
        << Message(error);
    EXPECT_EQ(tree->Branches->at(0).Leaves->size(), 65000u);
    // The allowance is the read's, not the thread's: the next read starts afresh.
    ASSERT_TRUE(GeneratedContainerV2<Tree>::DeserializeContainerSafe(TreeOfEmptyLeaves({65535}), tree, error))
        << Message(error);

    // The first case makes 65536 leaves, one too many, and goes over only in the second branch, so
    // it fails only if counts are added across collections. The second is 40 branches of 65535
    // each; its parentheses matter, as braces would make a vector of the two numbers 40 and 65535.
    for (const auto& counts : {std::vector<std::uint16_t>{65535, 1}, std::vector<std::uint16_t>(40, 65535)}) {
        // `tree` still holds the record of the last successful read, so the failing call has to
        // empty it.
        EXPECT_FALSE(GeneratedContainerV2<Tree>::DeserializeContainerSafe(TreeOfEmptyLeaves(counts), tree, error));
        EXPECT_FALSE(tree.has_value());
        EXPECT_NE(Message(error).find("empty records in one read"), std::string::npos) << Message(error);
        std::optional<Tree> v1;
        EXPECT_FALSE(GeneratedContainerV1<Tree>::DeserializeContainerSafe(TreeOfEmptyLeaves(counts), v1, error));
    }
}

}  // namespace
