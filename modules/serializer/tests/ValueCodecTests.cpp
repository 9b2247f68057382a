/*
 * Pins down the byte layout, limits, sizes and failures of ZellSerializer's value functions. Tests
 * pass a buffer and an offset that successful calls advance, so the offset is reset to 0 between
 * writing and reading, and its final value shows how many bytes were used. Collections take their
 * element codec as a callable, for which the two lambdas below serve. The later tests feed
 * hand-written type descriptions to the functions that parse them and to the one that skips values
 * by them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/ZellSerializer.hpp"
#include "modules/serializer/tests/TestSupport.hpp"

namespace {

using serializer::List;
using serializer::ZellSerializer;
using serializer_test::Hex;

// Serialize is an overloaded name and cannot be passed as a template argument by itself; the
// lambda fixes the overload for 32-bit integers.
auto WriteInt = [](serializer::Bytes b, std::size_t& o, const std::int32_t& v) { ZellSerializer::Serialize(b, o, v); };
auto ReadInt = [](serializer::ConstBytes b, std::size_t& o) { return ZellSerializer::DeserializeInt(b, o); };

template <class F>
std::string ErrorOf(F&& f) {
    // Only base::Exception is turned into text; another exception type leaves the helper and fails
    // the test. The fallback text makes a missing throw show up as a plain string mismatch.
    try {
        f();
    } catch (const base::Exception& e) { return e.Message(); }
    return "<no error>";
}

TEST(ValueCodecs, PrimitivesAreLittleEndianAtTheirWidths) {
    // The widths follow the order of the writes and add up to 34 bytes, so the later offset check
    // also proves that no padding or type tag is written.
    std::vector<std::uint8_t> buffer(1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4);
    std::size_t o = 0;
    ZellSerializer::Serialize(buffer, o, true);
    ZellSerializer::Serialize(buffer, o, std::uint8_t{0xAB});
    ZellSerializer::Serialize(buffer, o, std::int16_t{-2});
    ZellSerializer::Serialize(buffer, o, std::uint16_t{0x1234});
    ZellSerializer::Serialize(buffer, o, std::int32_t{-2});
    ZellSerializer::Serialize(buffer, o, std::uint32_t{0x01020304});
    ZellSerializer::Serialize(buffer, o, std::int64_t{-2});
    ZellSerializer::Serialize(buffer, o, std::uint64_t{0x0102030405060708});
    ZellSerializer::Serialize(buffer, o, 1.0f);
    EXPECT_EQ(o, buffer.size());
    // Negative numbers are two's complement, so -2 is FE FF in two bytes, and 1.0f is 0x3F800000
    // stored low byte first.
    EXPECT_EQ(
        buffer,
        Hex("01 AB FE FF 34 12 FE FF FF FF 04 03 02 01 FE FF FF FF FF FF FF FF 08 07 06 05 04 03 02 01 00 00 80 3F"));

    // Nothing in the bytes names a type, so the reads must repeat the order of the writes exactly.
    o = 0;
    EXPECT_TRUE(ZellSerializer::DeserializeBool(buffer, o));
    EXPECT_EQ(ZellSerializer::DeserializeByte(buffer, o), 0xAB);
    EXPECT_EQ(ZellSerializer::DeserializeShort(buffer, o), -2);
    EXPECT_EQ(ZellSerializer::DeserializeUShort(buffer, o), 0x1234);
    EXPECT_EQ(ZellSerializer::DeserializeInt(buffer, o), -2);
    EXPECT_EQ(ZellSerializer::DeserializeUInt(buffer, o), 0x01020304u);
    EXPECT_EQ(ZellSerializer::DeserializeLong(buffer, o), -2);
    EXPECT_EQ(ZellSerializer::DeserializeULong(buffer, o), 0x0102030405060708u);
    EXPECT_EQ(ZellSerializer::DeserializeFloat(buffer, o), 1.0f);
}

TEST(ValueCodecs, ABoolIsTrueOnlyForTheByteOne) {
    // 02 and FF must read as false, unlike the usual rule that anything other than zero is true.
    const auto bytes = Hex("01 02 00 FF");
    std::size_t o = 0;
    EXPECT_TRUE(ZellSerializer::DeserializeBool(bytes, o));
    EXPECT_FALSE(ZellSerializer::DeserializeBool(bytes, o));
    EXPECT_FALSE(ZellSerializer::DeserializeBool(bytes, o));
    EXPECT_FALSE(ZellSerializer::DeserializeBool(bytes, o));
}

TEST(ValueCodecs, EmptyAndAbsentValuesAreTwoZeroBytesAndReadBackAbsent) {
    // Eight values of two bytes each. The 0xEE fill proves that the zeros were written and not
    // merely left over.
    std::vector<std::uint8_t> buffer(2 * 8, 0xEE);
    std::size_t o = 0;
    ZellSerializer::Serialize(buffer, o, std::optional<std::string>());
    ZellSerializer::Serialize(buffer, o, std::optional<std::string>(""));
    ZellSerializer::Serialize(buffer, o, std::optional<std::vector<std::uint8_t>>());
    ZellSerializer::Serialize(buffer, o, std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{}));
    ZellSerializer::Serialize(buffer, o, std::optional<List<std::int32_t>>(), WriteInt);
    ZellSerializer::Serialize(buffer, o, std::optional<List<std::int32_t>>(List<std::int32_t>{}), WriteInt);
    ZellSerializer::Serialize(buffer, o, std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{}),
                              WriteInt);
    ZellSerializer::Serialize(
        buffer, o, std::optional<std::map<std::int32_t, std::int32_t>>(std::map<std::int32_t, std::int32_t>{}),
        WriteInt, WriteInt);
    EXPECT_EQ(o, buffer.size());
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(16, 0));

    // Empty and absent values share one encoding, so a present but empty value does not survive a
    // round trip: both come back as nullopt.
    o = 0;
    EXPECT_FALSE(ZellSerializer::DeserializeString(buffer, o));
    EXPECT_FALSE(ZellSerializer::DeserializeString(buffer, o));
    EXPECT_FALSE(ZellSerializer::DeserializeByteArray(buffer, o));
    EXPECT_FALSE(ZellSerializer::DeserializeByteArray(buffer, o));
    EXPECT_FALSE(ZellSerializer::DeserializeList<std::int32_t>(buffer, o, ReadInt));
    EXPECT_FALSE(ZellSerializer::DeserializeList<std::int32_t>(buffer, o, ReadInt));
    EXPECT_FALSE(ZellSerializer::DeserializeArray<std::int32_t>(buffer, o, ReadInt));
    // The extra parentheses keep the commas in the template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((ZellSerializer::DeserializeDictionary<std::int32_t, std::int32_t>(buffer, o, ReadInt, ReadInt)));
    EXPECT_EQ(o, buffer.size());
}

TEST(ValueCodecs, StringsUpTo65535Utf8BytesAreWrittenAndLongerOnesRefused) {
    const std::string longest(65535, 'a');
    // Two bytes of length prefix and then the text: 65535 is the largest count that 16 bits hold.
    std::vector<std::uint8_t> buffer(2 + longest.size());
    std::size_t o = 0;
    ZellSerializer::Serialize(buffer, o, longest);
    o = 0;
    EXPECT_EQ(ZellSerializer::DeserializeString(buffer, o), longest);

    // Large enough for both refused strings, so the failure must come from the limit and not from
    // lack of room.
    std::vector<std::uint8_t> big(200000);
    o = 0;
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(big, o, std::string(65536, 'a')); }),
              "Try serialize too long string. length (bytes): 65536. limit: 65535");
    // The refusal leaves the offset where it was, so a failed string does not shift what is
    // written next.
    EXPECT_EQ(o, 0u);
    // 30,000 three-byte characters are 90,000 bytes.
    std::string euros;
    for (int i = 0; i < 30000; ++i) euros += "\xE2\x82\xAC";
    // The character count of 30,000 is well under the limit; the refusal shows that encoded bytes
    // are what is counted.
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(big, o, euros); }),
              "Try serialize too long string. length (bytes): 90000. limit: 65535");
}

TEST(ValueCodecs, CollectionsUpTo65535ElementsAreWrittenAndLongerOnesRefused) {
    // Has room for 65536 integers and some spare, so the refused list and array would have fitted.
    std::vector<std::uint8_t> buffer(2 + 65536 * 4 + 16);
    std::size_t o = 0;
    std::optional<List<std::int32_t>> list(List<std::int32_t>(65535, 7));
    ZellSerializer::Serialize(buffer, o, list, WriteInt);
    EXPECT_EQ(o, 2u + 65535 * 4);
    o = 0;
    EXPECT_EQ(ZellSerializer::DeserializeList<std::int32_t>(buffer, o, ReadInt), list);

    o = 0;
    // One element more than the limit. The offset is 0 from here on, and the check at the end
    // covers all four refusals.
    list->push_back(8);
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(buffer, o, list, WriteInt); }),
              "Try serialize too long list. length: 65536. limit: 65535");
    const std::optional<std::vector<std::int32_t>> array(std::vector<std::int32_t>(65536));
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(buffer, o, array, WriteInt); }),
              "Try serialize too long array. length: 65536. limit: 65535");
    std::map<std::int32_t, std::int32_t> map;
    for (int i = 0; i < 65536; ++i) map.emplace(i, i);
    const std::optional<std::map<std::int32_t, std::int32_t>> dictionary(std::move(map));
    // Its entries would need 2 + 65536 * 8 = 524290 bytes, more than the buffer has. Getting the
    // length message shows that the count is checked before the entries are written out.
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(buffer, o, dictionary, WriteInt, WriteInt); }),
              "Try serialize too long dictionary. length: 65536. limit: 65535");
    const std::optional<std::vector<std::uint8_t>> blob(std::vector<std::uint8_t>(65536));
    EXPECT_EQ(ErrorOf([&] { ZellSerializer::Serialize(buffer, o, blob); }),
              "Try serialize too long byte[]. length: 65536. limit: 65535");
    EXPECT_EQ(o, 0u);
}

TEST(ValueCodecs, ARepeatedDictionaryKeyFailsToRead) {
    // Count 2, then key 1 with value 10 and key 1 with value 11. The second entry must raise an
    // error and not silently replace the first.
    const auto bytes = Hex("02 00 01 00 00 00 0A 00 00 00 01 00 00 00 0B 00 00 00");
    std::size_t o = 0;
    EXPECT_THROW((ZellSerializer::DeserializeDictionary<std::int32_t, std::int32_t>(bytes, o, ReadInt, ReadInt)),
                 base::ArgumentException);
}

TEST(ValueCodecs, ReadsPastTheEndFailAsOutOfRange) {
    // The prefix announces five bytes but only two follow, which fails both as a string and as a
    // byte array.
    const auto bytes = Hex("05 00 61 62");
    std::size_t o = 0;
    EXPECT_THROW(ZellSerializer::DeserializeString(bytes, o), base::IndexOutOfRangeException);
    // One byte is left here where an integer needs four.
    o = 3;
    EXPECT_THROW(ZellSerializer::DeserializeInt(bytes, o), base::IndexOutOfRangeException);
    o = 0;
    EXPECT_THROW(ZellSerializer::DeserializeByteArray(bytes, o), base::IndexOutOfRangeException);
    // Both writes below need four bytes, the string because of its two-byte prefix, so neither
    // fits even from offset 0.
    std::vector<std::uint8_t> small(3);
    o = 0;
    EXPECT_THROW(ZellSerializer::Serialize(small, o, std::int32_t{1}), base::IndexOutOfRangeException);
    EXPECT_THROW(ZellSerializer::Serialize(small, o, std::string("ab")), base::IndexOutOfRangeException);
}

TEST(ValueCodecs, IllFormedUtf8ReadsAsReplacementCharacters) {
    // FF is never valid in UTF-8, and C3 opens a two-byte sequence that 62 cannot continue. Each
    // bad byte becomes one U+FFFD (EF BF BD), while 62 is kept as b.
    const auto bytes = Hex("04 00 61 FF C3 62");
    std::size_t o = 0;
    // The literal is split before b because a hex escape would otherwise take b as a further
    // digit.
    EXPECT_EQ(ZellSerializer::DeserializeString(bytes, o),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST(ValueCodecs, SizeRulesMatchWhatTheWritersWrite) {
    // GetSize adds to the running total it is given, which is how nested sizes sum up, so the
    // total is cleared before each case.
    std::size_t size = 0;
    ZellSerializer::GetSize(size, std::optional<std::vector<std::uint8_t>>());
    EXPECT_EQ(size, 2u);
    size = 0;
    ZellSerializer::GetSize(size, std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(size, 5u);
    size = 0;
    // One character, but three UTF-8 bytes plus the two-byte prefix.
    ZellSerializer::GetSize(size, std::optional<std::string>("\xE2\x82\xAC"));
    EXPECT_EQ(size, 5u);
    size = 0;
    const std::optional<List<std::optional<std::string>>> names(
        List<std::optional<std::string>>{std::string("ab"), std::nullopt});
    ZellSerializer::GetSize(size, names,
                            [](std::size_t& s, const std::optional<std::string>& n) { ZellSerializer::GetSize(s, n); });
    // Two for the list's count, 2 + 2 for "ab" and two for the absent string, which still takes up
    // its prefix.
    EXPECT_EQ(size, 2u + 4 + 2);
    size = 0;
    const std::optional<std::map<std::int32_t, std::int32_t>> map(std::map<std::int32_t, std::int32_t>{{1, 2}, {3, 4}});
    // Keys and values of fixed width are given as byte counts: two entries of 4 + 4 bytes after
    // the two-byte count.
    ZellSerializer::GetSize(size, map, 4, 4);
    EXPECT_EQ(size, 2u + 16);
}

serializer::SerializationDescriptionClassFieldV2 Entry(std::vector<std::uint8_t> bytes) {
    serializer::SerializationDescriptionClassFieldV2 field;
    // Parses one type entry and expects it to use up its bytes, so a case with a malformed entry
    // is reported here and not only as a wrong skip.
    std::size_t o = 0;
    ZellSerializer::DeserializeDescriptionClassFieldV2(field, bytes, o);
    EXPECT_EQ(o, bytes.size());
    return field;
}

TEST(ValueCodecs, SkippingStepsOverExactlyOneValue) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> entry;
        std::vector<std::uint8_t> value;
    };
    // The entry holds type codes from the outside in, and the value holds the matching data. For
    // {211, 208, 210, 203} that is a count of 1, the key "k" (3 bytes), a list count of 2 and two
    // ushorts: 2 + 3 + 2 + 4 = 11 bytes to skip. In the last case the count is 0, so no record of
    // type 9 has to be looked up in the default-constructed description.
    const std::vector<Case> cases{
        {"bool", {200}, {1}},
        {"long", {206}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"reserved 212", {212}, {1, 2}},
        {"reserved 214", {214}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"undefined 215", {215}, {}},
        {"string", {208}, {2, 0, 'h', 'i'}},
        {"array of bytes", {209, 201}, {3, 0, 1, 2, 3}},
        {"list of strings", {210, 208}, {3, 0, 1, 0, 'a', 0, 0, 2, 0, 'b', 'c'}},
        {"dictionary of string to list of ushort", {211, 208, 210, 203}, {1, 0, 1, 0, 'k', 2, 0, 1, 0, 2, 0}},
        {"empty list of records", {210, 9}, {0, 0}},
    };
    const serializer::SerializationDescriptionV2 description;
    for (const auto& c : cases) {
        auto bytes = c.value;
        // A byte that belongs to no value, so a skip that goes one too far shows as a wrong
        // offset.
        bytes.push_back(0x5A);
        std::size_t o = 0;
        ZellSerializer::SkipDataV2(bytes, o, Entry(c.entry), description);
        EXPECT_EQ(o, c.value.size()) << c.what;
    }
}

TEST(ValueCodecs, DescriptionsReadBackTheirEntries) {
    // Class 4 has three fields: 1 is CB (203), 2 is D3 (211) with the subentries C8 (200) and CC
    // (204), and 3 is D1 (209) of class 5. Then comes class 5 with no fields. No count of classes
    // leads the data; reading goes on until the given length is used up.
    const auto bytes = Hex("04 03 01 CB 02 D3 C8 CC 03 D1 05 05 00");
    std::size_t o = 0;
    const auto classes = ZellSerializer::DeserializeDescriptionV2(bytes, o, bytes.size());
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].Id, 4);
    ASSERT_EQ(classes[0].Fields.size(), 3u);
    EXPECT_EQ(classes[0].Fields[1].Index, 2);
    EXPECT_EQ(classes[0].Fields[1].Id, 211);
    ASSERT_EQ(classes[0].Fields[1].Subfields.size(), 2u);
    EXPECT_EQ(classes[0].Fields[1].Subfields[0].Id, 200);
    EXPECT_EQ(classes[0].Fields[1].Subfields[1].Id, 204);
    EXPECT_TRUE(classes[0].Fields[1].IsCollection());
    EXPECT_TRUE(classes[0].Fields[0].IsDefaultTypeField());
    EXPECT_FALSE(classes[0].Fields[2].Subfields[0].IsDefaultTypeField());
    EXPECT_EQ(classes[1].Id, 5);
    EXPECT_TRUE(classes[1].Fields.empty());
    EXPECT_EQ(o, bytes.size());

    // Starting at -1 shows that the count is written in both cases, even when the answer is false.
    int count = -1;
    EXPECT_TRUE(ZellSerializer::IsCollection(211, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ZellSerializer::IsCollection(208, count));
    EXPECT_EQ(count, 0);

    // The lookup goes by class id and gives null for an id that is not there, as in this still
    // empty description.
    serializer::SerializationDescription v1;
    EXPECT_EQ(v1.GetClass(4), nullptr);
    o = 0;
    v1 = ZellSerializer::DeserializeDescription(bytes, o, bytes.size());
    ASSERT_NE(v1.GetClass(5), nullptr);
    EXPECT_EQ(v1.GetClass(5)->Id, 5);
}

TEST(ValueCodecs, EntriesNestedWithoutEndFailInsteadOfExhaustingTheStack) {
    // Each 209 announces an array whose element type is the next entry, so a reader that recurses
    // freely would go 100,000 levels deep. It has to give up with an exception that callers can
    // catch.
    const std::vector<std::uint8_t> bytes(100000, 209);
    serializer::SerializationDescriptionClassFieldV2 field;
    std::size_t o = 0;
    EXPECT_THROW(ZellSerializer::DeserializeDescriptionClassFieldV2(field, bytes, o), base::Exception);
}

}  // namespace
