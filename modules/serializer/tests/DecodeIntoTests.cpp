/*
 * Checks decoding a container into a record that already exists, where nothing of its former
 * contents may survive. Full sets every member and Records derives variants from it; the first
 * test decodes each ordered pair of them into one object and compares the outcome with a fresh
 * decode. The later tests feed it containers from a narrower type, damaged or truncated bytes and
 * the bytes of another root, and expect a default record after a failed read. A small facade over
 * two roots repeats one success and one failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/SerializationFacade.hpp"
#include "modules/serializer/tests/TestRecords.hpp"
#include "modules/serializer/tests/TestSupport.hpp"

namespace {

using namespace serializer_test;
using serializer::GeneratedContainerV2;

// Every member gets something other than its default, so a decode that skips one cannot compare
// equal by chance.
Everything Full() {
    Everything e;
    e.Flag = true;
    e.Byte = 0xAB;
    e.Short = -12345;
    e.UShort = 54321;
    // The magnitudes expose a wrong width or sign: 4'000'000'000 is above the signed 32-bit
    // maximum of 2'147'483'647, and 18'000'000'000'000'000'000 is above the signed 64-bit maximum
    // of about 9.22e18.
    e.Int = -2'000'000'000;
    e.UInt = 4'000'000'000u;
    e.Long = -9'000'000'000'000'000'000;
    e.ULong = 18'000'000'000'000'000'000u;
    e.Float = 3.5f;
    e.Tint = Colour::Blue;
    // The escapes are UTF-8 bytes, so byte length and character count differ. A hex escape
    // swallows the hex digits after it, so the next character must not be 0-9 or a-f; here an l
    // and a comma end them.
    e.Text = "h\xC3\xA9llo \xE2\x82\xAC, a text longer than any short-string buffer";
    e.Blob = std::vector<std::uint8_t>{0, 1, 2, 255, 4, 5, 6, 7};
    e.Names = serializer::List<std::optional<std::string>>{std::string("one"), std::nullopt, std::string("three")};
    e.LeavesByName =
        std::map<std::string, Leaf>{{"a", Leaf{1, "x"}}, {"b", Leaf{2, std::nullopt}}, {"c", Leaf{3, "z"}}};
    e.Counts = std::map<std::int32_t, std::uint16_t>{{-1, 7}, {40, 65535}};
    e.First = Leaf{3, "first"};
    e.Second = Leaf{4, "second"};
    e.MoreLeaves = std::vector<Leaf>{Leaf{5, "five"}, Leaf{6, "six"}, Leaf{7, std::nullopt}};
    return e;
}

// The same record with fewer, other or no elements, so each can follow the others into one kept
// record: shorter and longer collections, dictionaries that lose, gain and change keys, values
// that turn absent.
std::vector<std::pair<const char*, Everything>> Records() {
    std::vector<std::pair<const char*, Everything>> records;
    records.emplace_back("empty", Everything{});
    records.emplace_back("full", Full());

    Everything fewer = Full();
    // Names shrinks from three elements to one, and that slot turns from "one" to absent. Key "b"
    // stays with new contents while "a" and "c" go, so a kept dictionary must both overwrite and
    // erase.
    fewer.Blob = std::vector<std::uint8_t>{9};
    fewer.Names = serializer::List<std::optional<std::string>>{std::nullopt};
    fewer.LeavesByName = std::map<std::string, Leaf>{{"b", Leaf{20, "bee"}}};
    fewer.Counts = std::map<std::int32_t, std::uint16_t>{{40, 1}};
    fewer.MoreLeaves = std::vector<Leaf>{Leaf{8, "eight"}};
    records.emplace_back("fewer elements", fewer);

    Everything otherKeys = Full();
    // Against Full's "a", "b", "c", new keys land before, right after and well after the surviving
    // "b", while "a" and "c" must vanish.
    otherKeys.LeavesByName = std::map<std::string, Leaf>{
        {"0", Leaf{0, "before all"}}, {"b", Leaf{22, std::nullopt}}, {"bb", Leaf{23, "between"}}, {"d", Leaf{24, "d"}}};
    otherKeys.Counts = std::map<std::int32_t, std::uint16_t>{{-5, 1}, {-1, 2}, {100, 3}};
    otherKeys.Text = "\xC3\xA9t\xC3\xA9";
    records.emplace_back("other keys", otherKeys);

    Everything absent = Full();
    absent.Text.reset();
    absent.Blob.reset();
    absent.Names.reset();
    absent.LeavesByName.reset();
    absent.Counts.reset();
    absent.First.Label.reset();
    absent.MoreLeaves.reset();
    records.emplace_back("values turned absent", absent);

    Everything more = Full();
    // Both collections grow from 3 to 43 elements. No "key N" clashes with "a", "b" or "c", so
    // every emplace inserts.
    for (int i = 0; i < 40; ++i) {
        more.MoreLeaves->push_back(Leaf{static_cast<std::uint16_t>(i), "leaf " + std::to_string(i)});
        more.LeavesByName->emplace("key " + std::to_string(i), Leaf{static_cast<std::uint16_t>(i), std::nullopt});
    }
    more.Names->insert(more.Names->end(), 30, std::string("name"));
    records.emplace_back("more elements", more);
    return records;
}

TEST(DecodeInto, AKeptRecordReadsWhatAFreshDecodeReadsWhateverItHeldBefore) {
    const auto records = Records();
    for (const auto& [before, first] : records) {
        for (const auto& [after, second] : records) {
            SCOPED_TRACE(std::string(before) + " then " + after);
            // Declared inside the inner loop, so that before the second decode it holds the first
            // record of this pair and nothing from earlier pairs.
            Everything kept;
            std::optional<base::Error> error;
            ASSERT_TRUE(GeneratedContainerV2<Everything>::TryDeserializeInto(
                GeneratedContainerV2<Everything>::SerializeContainer(first), kept, error));
            ASSERT_EQ(kept, first);

            const auto bytes = GeneratedContainerV2<Everything>::SerializeContainer(second);
            ASSERT_TRUE(GeneratedContainerV2<Everything>::TryDeserializeInto(bytes, kept, error)) << Message(error);
            EXPECT_FALSE(error);
            EXPECT_EQ(kept, GeneratedContainerV2<Everything>::DeserializeContainer(bytes));
            EXPECT_EQ(kept, second);
        }
    }
}

TEST(DecodeInto, FieldsAnOlderWriterLacksGetTheirDefaultsInAKeptRecord) {
    // Written by a type that knows three of the fields: the others are not in the container, and
    // a kept record must not keep what it held in them.
    RateUsDataNarrow narrow;
    narrow.SuccessCounter = 9;
    narrow.IsAlreadyRated = false;
    narrow.PreferredLanguageCode = "fr";
    const auto bytes = GeneratedContainerV2<RateUsDataNarrow>::SerializeContainer(narrow);

    // Values follow declaration order. The four members the narrow container lacks hold 1, 3, {5,
    // 12} and 600 here, so any that is left alone shows up against the defaults expected below.
    RateUsData kept{2, true, 1, 3, std::vector<std::int32_t>{5, 12}, 600, std::string("en")};
    ASSERT_TRUE(GeneratedContainerV2<RateUsData>::TryDeserializeInto(bytes, kept));
    EXPECT_EQ(kept, GeneratedContainerV2<RateUsData>::DeserializeContainer(bytes));
    EXPECT_EQ(kept, (RateUsData{9, false, 0, 0, std::nullopt, 0, std::string("fr")}));

    // And the other way: a narrow reader keeps its own defaults for the fields it reads but
    // finds stored under another type.
    RateUsDataNarrow keptNarrow;
    // 77 is neither the type's default of -1 nor the stored 9, so the check below passes only if
    // the field is really read.
    keptNarrow.SuccessCounter = 77;
    ASSERT_TRUE(GeneratedContainerV2<RateUsDataNarrow>::TryDeserializeInto(
        GeneratedContainerV2<RateUsData>::SerializeContainer(kept), keptNarrow));
    EXPECT_EQ(keptNarrow.SuccessCounter, 9);
    EXPECT_FALSE(keptNarrow.IsAlreadyRated);
    EXPECT_EQ(keptNarrow.PreferredLanguageCode, "fr");
}

// Takes the bytes by value, so the caller's container stays intact for the other cases. An index
// past the end throws std::out_of_range instead of writing there.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// A failed read reports its error and leaves the kept record as a new one: nothing half-read,
// nothing of what it held before.
TEST(DecodeInto, AFailedReadReportsItAndResetsTheKeptRecord) {
    const auto good = GeneratedContainerV2<Everything>::SerializeContainer(Full());
    // The field contents end the container and the one-byte marker sits right before them, hence
    // total minus content minus 1: with 100 bytes and 60 of content it would be at 39. The sum
    // must start at 0, because the call adds to it.
    std::size_t content = 0;
    serializer::detail::AddFieldSizes(content, Full());
    const std::size_t markerAt = good.size() - content - 1;

    // A dictionary whose keys repeat: "a" twice.
    Everything repeated;
    repeated.LeavesByName = std::map<std::string, Leaf>{{"a", Leaf{1, "x"}}, {"b", Leaf{2, "y"}}};
    auto repeatedBytes = GeneratedContainerV2<Everything>::SerializeContainer(repeated);
    // Finds the key "b" as stored: length 1 in two bytes, low byte first, then the letter.
    // Changing only the letter leaves all lengths valid. The labels "x" and "y" cannot match.
    for (std::size_t i = 0; i + 3 < repeatedBytes.size(); ++i)
        if (repeatedBytes[i] == 1 && repeatedBytes[i + 1] == 0 && repeatedBytes[i + 2] == 'b')
            repeatedBytes[i + 2] = 'a';

    // Each message is a fragment to search for, not the whole text. 21 is Leaf's class id, put
    // where the root's marker stands; the cut at markerAt + 1 keeps the marker as the last byte,
    // with no field after it.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"no bytes", {}, "bytes needed at offset 0"},
        {"another format version", WithByte(good, 0, 2), "Required version not equal to supported"},
        {"another root class", WithByte(good, markerAt, 21), "wrong marker"},
        {"cut inside the content", std::vector<std::uint8_t>(good.begin(), good.end() - 5), "run past the end"},
        {"cut after the marker", std::vector<std::uint8_t>(good.begin(), good.begin() + markerAt + 1),
         "run past the end"},
        {"a repeated key", repeatedBytes, "same key has already been added. Key: a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Everything kept = Full();
        std::optional<base::Error> error;
        EXPECT_FALSE(GeneratedContainerV2<Everything>::TryDeserializeInto(c.bytes, kept, error));
        EXPECT_NE(Message(error).find(c.message), std::string::npos) << Message(error);
        EXPECT_EQ(kept, Everything{});

        // The fresh decode fails alike, and a kept record reads good bytes again afterwards.
        std::optional<Everything> fresh;
        EXPECT_FALSE(GeneratedContainerV2<Everything>::DeserializeContainerSafe(c.bytes, fresh, error));
        ASSERT_TRUE(GeneratedContainerV2<Everything>::TryDeserializeInto(good, kept, error));
        EXPECT_EQ(kept, Full());
    }
}

TEST(DecodeInto, EveryTruncationOfAKeptRecordsBytesFailsAndResetsIt) {
    const auto bytes = GeneratedContainerV2<Everything>::SerializeContainer(Full());
    // Stops one short of the full size, which would decode; n = 0 is the empty input.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        // Rebuilt each round, since a failed read empties it and the reset could not be seen a
        // second time.
        Everything kept = Full();
        EXPECT_FALSE(GeneratedContainerV2<Everything>::TryDeserializeInto(prefix, kept)) << n;
        EXPECT_EQ(kept, Everything{}) << n;
    }
}

class Facade : public serializer::SerializationFacade<Facade, RateUsData, Everything> {
public:
    static constexpr std::string_view FacadeName = "Facade";
};

TEST(DecodeInto, TheFacadeReadsItsRootsIntoKeptRecords) {
    const Facade facade;
    Everything kept = Full();
    std::optional<base::Error> error;
    ASSERT_TRUE(
        facade.TryDeserializeInto(GeneratedContainerV2<Everything>::SerializeContainer(Everything{}), kept, error));
    EXPECT_EQ(kept, Everything{});
    // The facade supports both roots, so this call fails in the read itself: the bytes describe
    // class 20, while RateUsData is class 1.
    RateUsData rateUs{1, true, 2, 3, std::nullopt, 4, std::nullopt};
    EXPECT_FALSE(
        facade.TryDeserializeInto(GeneratedContainerV2<Everything>::SerializeContainer(Full()), rateUs, error));
    EXPECT_EQ(rateUs, RateUsData{});
    EXPECT_NE(Message(error).find("wrong marker"), std::string::npos) << Message(error);
}

}  // namespace
