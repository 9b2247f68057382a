/*
 * Pins down the package format at byte level: name hashes, the header and table layout, the record
 * decoding and the JSON listing. Packages come from a small builder that checks nothing, so the
 * tests can feed the layout reader wrong magic numbers, repeated hashes and cut tables. Expected
 * hashes and error texts are written out literally, so a change to either shows up here. A changed
 * hash would also stop names from matching the tables of packages already written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/QVRHeaders.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/QvrPackageLayout.hpp"

namespace {

using qvr::HashValue;

TEST(HashValue, SampleNamesHashToTheirKnownValues) {
    struct Case {
        std::u16string name;
        std::uint32_t hash;
    };
    const std::vector<Case> cases{
        {u"abc", 0x251E4793u},    {u"", 0xBD49D10Du},       {u"abcdefghijkl", 0x0B1B3EA5u},
        {u"\u00E9", 0x917FA5A8u}, {u"\u0100", 0x91E2E27Eu},
    };
    for (const auto& c : cases) EXPECT_EQ(HashValue::Hash(std::u16string_view(c.name)), c.hash) << c.hash;
    // The same value as 0x251E4793, this time in decimal and through the UTF-8 overload.
    EXPECT_EQ(HashValue::Hash(std::string_view("abc")), 622741395u);
    // UTF-8 names are hashed over their UTF-16 units, not their bytes.
    EXPECT_EQ(HashValue::Hash(std::string_view("\xC3\xA9")), 0x917FA5A8u);
    EXPECT_EQ(HashValue::Hash(std::string_view("\xC4\x80")), 0x91E2E27Eu);
}

TEST(HashValue, EveryTailLengthAndBlockCountTakesPart) {
    // Changing any one unit, at any position of names from 0 to 30 units, changes the hash.
    for (std::size_t n = 1; n <= 30; ++n) {
        std::u16string name(n, u'a');
        const std::uint32_t base = HashValue::Hash(std::u16string_view(name));
        // A unit that the mixing skipped would leave the hash unchanged at its position.
        for (std::size_t i = 0; i < n; ++i) {
            std::u16string changed = name;
            changed[i] = u'b';
            EXPECT_NE(HashValue::Hash(std::u16string_view(changed)), base) << n << " " << i;
        }
        // Dropping one unit from a name made of a's alone changes nothing but the length, so the
        // length itself has to influence the hash.
        EXPECT_NE(HashValue::Hash(std::u16string_view(name).substr(1)), base) << n;
    }
    // Names of exactly 12 and 24 units still run the final mix over an empty tail.
    EXPECT_NE(HashValue::Hash(std::u16string_view(u"abcdefghijklabcdefghijkl")),
              HashValue::Hash(std::u16string_view(u"abcdefghijkl")));
}

// Null and empty are different inputs: a null pointer throws in both overloads, while an empty
// name has a regular hash.
TEST(HashValue, ANullNameIsAnArgumentError) {
    EXPECT_THROW(HashValue::Hash(static_cast<const char*>(nullptr)), base::ArgumentNullException);
    EXPECT_THROW(HashValue::Hash(static_cast<const char16_t*>(nullptr)), base::ArgumentNullException);
    EXPECT_EQ(HashValue::Hash(""), 0xBD49D10Du);
}

// Assembles a package from public fields without checking them. The two counts come from the
// vector sizes, but offsets, lengths and hashes are written as given, so they may repeat or point
// nowhere.
class PackageBuilder {
public:
    std::uint16_t magic = qvr::Constants::QvrResourceDefinition;
    std::uint16_t version = qvr::Constants::QvrFormatVersion;
    // A value of 1 is read as uncompressed, so data is stored raw unless a test changes it.
    std::uint8_t dataType = 1;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> categories;
    std::vector<qvr::QVRResourceHeader> resources;
    std::vector<std::uint8_t> data;

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out;
        Put(out, magic);
        Put(out, version);
        out.push_back(dataType);
        Put(out, static_cast<std::uint32_t>(categories.size()));
        Put(out, static_cast<std::uint32_t>(resources.size()));
        for (const auto& [hash, count] : categories) {
            Put(out, hash);
            Put(out, count);
        }
        for (const auto& r : resources) {
            Put(out, r.hash_name);
            Put(out, r.offset);
            Put(out, r.length);
        }
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }

private:
    // Copies the value in the host's byte order, so the result matches the format on little-endian
    // machines. The width written is that of T, which is why the counts above are cast to 32 bits
    // first.
    template <class T>
    static void Put(std::vector<std::uint8_t>& out, T value) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
};

qvr::QVRResourceHeader Resource(std::uint32_t hash, std::uint32_t offset, std::uint32_t length) {
    qvr::QVRResourceHeader r;
    r.hash_name = hash;
    r.offset = offset;
    r.length = length;
    return r;
}

TEST(PackageLayout, TablesAreReadAndResourcesFoundByTheirNamesHash) {
    PackageBuilder package;
    package.categories = {{HashValue::Hash("levels"), 2}};
    package.resources = {Resource(HashValue::Hash("17"), 0, 3), Resource(HashValue::Hash("18"), 3, 2),
                         Resource(HashValue::Hash("17"), 5, 1)};
    package.data = {1, 2, 3, 4, 5, 6};
    const auto bytes = package.Build();

    qvr::QvrPackageLayout layout;
    std::string error;
    ASSERT_TRUE(qvr::QvrPackageLayout::TryRead(bytes, layout, error)) << error;
    // Header, one category record and three resource records: 13 + 6 + 36 = 55.
    EXPECT_EQ(layout.DataOffset(), 13u + 6 + 3 * 12);
    EXPECT_EQ(layout.Resources().size(), 3u);
    ASSERT_NE(layout.FindResource("18"), nullptr);
    EXPECT_EQ(layout.FindResource("18")->offset, 3u);
    // A repeated hash finds the entry that comes first.
    EXPECT_EQ(layout.FindResource("17")->length, 3u);
    EXPECT_EQ(layout.FindResource("19"), nullptr);
    EXPECT_EQ(layout.CategoryCount(HashValue::Hash("levels")), 2);
    EXPECT_FALSE(layout.CategoryCount(HashValue::Hash("other")));
    // The builder's default data type is 1.
    EXPECT_FALSE(layout.IsCompressed());
}

// Unknown types such as 0 and 3 are not refused; they are read as uncompressed.
TEST(PackageLayout, OnlyDataTypeTwoMeansCompressed) {
    for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}}) {
        PackageBuilder package;
        package.dataType = type;
        qvr::QvrPackageLayout layout;
        std::string error;
        ASSERT_TRUE(qvr::QvrPackageLayout::TryRead(package.Build(), layout, error));
        EXPECT_EQ(layout.IsCompressed(), type == 2) << int(type);
    }
}

// The smallest valid package is the bare header with both counts at zero. The layout reader
// accepts it, and a lookup simply finds nothing.
TEST(PackageLayout, ThirteenBytesWithNoEntriesHoldNoResources) {
    const auto bytes = PackageBuilder{}.Build();
    ASSERT_EQ(bytes.size(), 13u);
    qvr::QvrPackageLayout layout;
    std::string error;
    ASSERT_TRUE(qvr::QvrPackageLayout::TryRead(bytes, layout, error));
    EXPECT_TRUE(layout.Resources().empty());
    EXPECT_EQ(layout.FindResource(""), nullptr);
}

TEST(PackageLayout, InvalidPackagesAreRefusedWithAClearText) {
    PackageBuilder badMagic;
    badMagic.magic = 2021;
    PackageBuilder badVersion;
    badVersion.version = 999;
    PackageBuilder truncated;
    truncated.resources = {Resource(1, 0, 0), Resource(2, 0, 0)};
    auto truncatedBytes = truncated.Build();
    // Two records need 13 + 2 * 12 = 37 bytes; dropping one leaves the 36 that the expected
    // message quotes.
    truncatedBytes.pop_back();
    // Counts near 2^32: the tables cannot be in the bytes, and nothing is allocated for them.
    auto hugeCounts = PackageBuilder{}.Build();
    // Bytes 5 to 12 are the category and resource counts. At 6 and 12 bytes per record, such
    // counts call for a table size that does not fit in 32 bits.
    for (std::size_t i = 5; i < 13; ++i) hugeCounts[i] = 0xFF;

    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // The 12 zero bytes would also fail the magic check, but the message must be about truncation:
    // the length is tested before any field is judged.
    const std::vector<Case> cases{
        {badMagic.Build(),
         "provided stream is not a valid QVR file. header.resource_definition. has: 2021, valid: 2020"},
        {badVersion.Build(), "provided stream is not a valid QVR file. header.format_version. has: 999, valid: 1000"},
        {std::vector<std::uint8_t>(12, 0),
         "provided stream is not a valid QVR file. header is truncated. has: 12 bytes, needs: 13"},
        {truncatedBytes,
         "provided stream is not a valid QVR file. tables of 0 categories and 2 resources run past its end (36 bytes)"},
        {hugeCounts,
         "provided stream is not a valid QVR file. tables of 4294967295 categories and 4294967295 resources run past "
         "its end (13 bytes)"},
    };
    for (const auto& c : cases) {
        qvr::QvrPackageLayout layout;
        std::string error;
        EXPECT_FALSE(qvr::QvrPackageLayout::TryRead(c.bytes, layout, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PackageLayout, RecordsDecodeFromTheirExactByteImages) {
    // Fields are stored low byte first: 78 56 34 12 is 0x12345678, and 2, 1, 0, 0 is 2 + 1 * 256 =
    // 258.
    const std::vector<std::uint8_t> resource{0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0, 2, 1, 0, 0};
    const auto r = qvr::QVRResourceHeader::Decode(resource);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hash_name, 0x12345678u);
    EXPECT_EQ(r->offset, 1u);
    EXPECT_EQ(r->length, 258u);
    // One byte short of a record gives no value instead of a partly filled one.
    EXPECT_FALSE(qvr::QVRResourceHeader::Decode(std::span(resource).first(11)));
    const std::vector<std::uint8_t> category{1, 0, 0, 0, 5, 1};
    // The count takes two bytes: 5 + 1 * 256 = 261.
    EXPECT_EQ(qvr::QVRCategoryHeader::Decode(category)->count, 261);
}

TEST(ContentListing, ReadsAndWritesItsJson) {
    const auto listing = qvr::QvrContentData::FromJson(
        R"({"package_name":"levels","compress":true,"categories":[{"category":"","count":2}],)"
        R"("resources":[{"name":"qvr_content","path":"/qvr_content.json"},{"name":"17","path":"/17.bytes"}]})");
    ASSERT_TRUE(listing) << listing.error().message;
    EXPECT_EQ(listing->package_name, "levels");
    ASSERT_EQ(listing->resources.size(), 2u);
    EXPECT_EQ(listing->resources[0].path, "/qvr_content.json");
    const auto again = qvr::QvrContentData::FromJson(listing->ToJson());
    ASSERT_TRUE(again);
    // Compares the whole listing, so a field that ToJson dropped or FromJson ignored would be
    // noticed if its value differs from the default.
    EXPECT_EQ(*again, *listing);
    // A value of the wrong JSON type is an error and is not converted to text.
    EXPECT_FALSE(qvr::QvrContentData::FromJson("{\"package_name\": 3}"));
    EXPECT_FALSE(qvr::QvrContentData::FromJson("not json"));
    // 2^32 + 2 would read as the count 2.
    const auto wide = qvr::QvrContentData::FromJson(
        R"({"package_name":"levels","compress":true,"categories":[{"category":"","count":4294967298}],"resources":[]})");
    ASSERT_FALSE(wide);
    // The message has to name the field at fault, not just report that the listing is invalid.
    EXPECT_NE(wide.error().message.find("\"count\""), std::string::npos) << wide.error().message;
}

}  // namespace
