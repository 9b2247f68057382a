/*
 * Checks the conversions between UTF-8, UTF-16 and UTF-32, along with counting and truncating
 * UTF-8 text by UTF-16 units. Well-formed text must come back byte for byte, while ill-formed
 * input turns into U+FFFD, spelled in UTF-8 as kReplacement. Two parameterized suites hold the
 * tables of bad sequences and of cut positions, and plain tests cover the rest.
 */
#include "base/Utf.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

// Returns an empty string when times is zero or negative, because the loop then never runs.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(Utf, WellFormedTextSurvivesBothRoundTrips) {
    // One to four bytes per character, including one that needs a surrogate pair.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const std::u16string utf16 = base::Utf8ToUtf16(text);
    // U+1F600 becomes a pair: less 0x10000 it is 0xF600, whose top ten bits, 0x3D, give 0xD83D and
    // whose low ten bits, 0x200, give 0xDE00.
    EXPECT_EQ(utf16, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(base::Utf16ToUtf8(utf16), text);

    const std::u32string utf32 = base::Utf8ToUtf32(text);
    EXPECT_EQ(utf32, (std::u32string{U'a', 0x00E9, 0x20AC, 0x1F600, U'z'}));
    EXPECT_EQ(base::Utf32ToUtf8(utf32), text);
}

struct IllFormedCase {
    const char* name;
    std::string input;
    std::string expected;  // after decoding and encoding back to UTF-8
};

class UtfIllFormed : public testing::TestWithParam<IllFormedCase> {};

// A maximal subpart is the longest run of bytes that could still begin a valid character. Each
// such run, or else each single bad byte, gives one U+FFFD, and the UTF-16 and UTF-32 paths must
// agree on that.
TEST_P(UtfIllFormed, BecomesOneReplacementPerMaximalSubpart) {
    const auto& c = GetParam();
    EXPECT_EQ(base::Utf32ToUtf8(base::Utf8ToUtf32(c.input)), c.expected);
    EXPECT_EQ(base::Utf16ToUtf8(base::Utf8ToUtf16(c.input)), c.expected);
    // The length must match what the decoder produces for bad input too, or limits computed from
    // it would not fit the converted text.
    EXPECT_EQ(base::Utf16Length(c.input), base::Utf8ToUtf16(c.input).size());
}

// F0 9F 98 is a valid start cut short, so it gives one replacement. E0 80 AF gives three: after E0
// the next byte must be A0 to BF, so E0 stands alone and the two continuation bytes follow singly.
// ED A0 and F4 90 fail on the second byte in the same way. Some literals are split because a hex
// escape would otherwise swallow a following letter such as a or b.
INSTANTIATE_TEST_SUITE_P(Cases, UtfIllFormed,
                         testing::Values(IllFormedCase{"LoneContinuation",
                                                       "a\x80"
                                                       "b",
                                                       "a" + kReplacement + "b"},
                                         IllFormedCase{"TruncatedFourByteAtEnd", "x\xF0\x9F\x98", "x" + kReplacement},
                                         IllFormedCase{"TruncatedThreeByteBeforeAscii",
                                                       "\xE2\x82"
                                                       "a",
                                                       kReplacement + "a"},
                                         IllFormedCase{"OverlongTwoByte", "\xC0\xAF", Repeat(kReplacement, 2)},
                                         IllFormedCase{"OverlongThreeByte", "\xE0\x80\xAF", Repeat(kReplacement, 3)},
                                         IllFormedCase{"EncodedSurrogate", "\xED\xA0\x80", Repeat(kReplacement, 3)},
                                         IllFormedCase{"BeyondUnicode", "\xF4\x90\x80\x80", Repeat(kReplacement, 4)},
                                         IllFormedCase{"InvalidLeadBytes", "\xFE\xFF", Repeat(kReplacement, 2)}),
                         [](const testing::TestParamInfo<IllFormedCase>& paramInfo) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters and digits.
                             return std::string(paramInfo.param.name);
                         });

TEST(Utf, LoneSurrogatesAndOutOfRangeValuesEncodeAsReplacement) {
    EXPECT_EQ(base::Utf16ToUtf8(std::u16string{u'a', 0xD800}), "a" + kReplacement);
    EXPECT_EQ(base::Utf16ToUtf8(std::u16string{0xDC00, u'b'}), kReplacement + "b");
    // The first high surrogate is followed by another high one, so it alone is replaced; the
    // second still pairs with 0xDC00 to give U+10000.
    EXPECT_EQ(base::Utf16ToUtf8(std::u16string{0xD800, 0xD800, 0xDC00}), kReplacement + "\xF0\x90\x80\x80");
    // A surrogate value is not a character even in UTF-32, and 0x110000 is one past the last code
    // point.
    EXPECT_EQ(base::Utf32ToUtf8(std::u32string{0xD800, 0x110000}), kReplacement + kReplacement);
}

TEST(Utf, LengthCountsUtf16Units) {
    EXPECT_EQ(base::Utf16Length(""), 0u);
    EXPECT_EQ(base::Utf16Length("abc"), 3u);
    EXPECT_EQ(base::Utf16Length("\xC3\xA9\xE2\x82\xAC"), 2u);  // é€
    EXPECT_EQ(base::Utf16Length("\xF0\x9F\x98\x80"), 2u);      // one character, a surrogate pair
}

struct TruncateCase {
    std::string input;
    std::size_t maxUnits;
    std::string expected;
};

class UtfTruncate : public testing::TestWithParam<TruncateCase> {};

TEST_P(UtfTruncate, CutsAtACharacterBoundary) {
    const auto& c = GetParam();
    const std::string cut = base::TruncateUtf16(c.input, c.maxUnits);
    EXPECT_EQ(cut, c.expected);
    // Checked apart from the expected text, so a wrong table entry cannot hide a result that is
    // too long.
    EXPECT_LE(base::Utf16Length(cut), c.maxUnits);
}

// The emoji text measures 1 + 2 + 1 units, so a limit of 3 keeps the whole pair and drops the b.
// Limits count units, not bytes: two é fit into 2 units though they take four bytes. In the last
// case the bad byte is kept as it was, not rewritten as U+FFFD.
INSTANTIATE_TEST_SUITE_P(Cases, UtfTruncate,
                         testing::Values(TruncateCase{"a\xF0\x9F\x98\x80"
                                                      "b",
                                                      1, "a"},
                                         TruncateCase{"a\xF0\x9F\x98\x80"
                                                      "b",
                                                      2, "a"},  // the pair does not fit
                                         TruncateCase{"a\xF0\x9F\x98\x80"
                                                      "b",
                                                      3, "a\xF0\x9F\x98\x80"},
                                         TruncateCase{"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
                                         TruncateCase{"abc", 10, "abc"}, TruncateCase{"abc", 0, ""},
                                         TruncateCase{"a\x80"
                                                      "bc",
                                                      2, "a\x80"}));  // a bad byte counts as one

}  // namespace
