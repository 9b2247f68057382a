/*
 * Checks gzip compression and the two decompression entry points, for files and for web answers,
 * against good, missing, damaged and oversized input. Compression yields an optional array, while
 * decompression yields a result that may itself hold no array, so failure and absence stay apart.
 * The output cap is shared static state, which the fixture puts back after a test so that a
 * lowered cap cannot leak into the next one.
 */
#include "modules/core/Utils/GZipUtils.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using core::GZipUtils;
using Bytes = GZipUtils::Bytes;

// A fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps the
// low 8 bits of each 32-bit number.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    return bytes;
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Compresses for the tests that need valid input. A failed compression is reported here and yields
// an empty array instead of reading a value that is not there.
Bytes Gzip(const Bytes& data) {
    auto compressed = GZipUtils::Compress(data);
    EXPECT_TRUE(compressed.has_value());
    return compressed.value_or(Bytes{});
}

// Keeps the output cap of each test to itself.
class GZip : public testing::Test {
protected:
    void TearDown() override { GZipUtils::SetMaxDecompressedBytes(GZipUtils::kDefaultMaxDecompressedBytes); }
};

// Takes the cap reset from GZip and adds the parameter, so TEST_P cases clean up just as the
// TEST_F ones do.
class GZipRoundTrip : public GZip, public testing::WithParamInterface<Bytes> {};

TEST_P(GZipRoundTrip, DecompressingACompressedArrayGivesItBack) {
    const Bytes& data = GetParam();
    const Bytes compressed = Gzip(data);
    // A gzip member has a header of at least 10 bytes and a trailer of 8.
    ASSERT_GE(compressed.size(), 18u);  // header and trailer at least
    EXPECT_EQ(compressed[0], 0x1F);
    EXPECT_EQ(compressed[1], 0x8B);
    for (auto decompress : {&GZipUtils::DecompressFile, &GZipUtils::DecompressWeb}) {
        const auto back = decompress(compressed);
        ASSERT_TRUE(back.has_value()) << back.error().message;
        // The outer check says that decompression did not fail, the inner one that it produced an
        // array. Hence the double dereference below.
        ASSERT_TRUE(back->has_value());
        EXPECT_EQ(**back, data);
    }
}

// One byte, a short repetitive text, 100000 bytes that hardly compress and three million zeros
// that compress extremely well.
INSTANTIATE_TEST_SUITE_P(Sizes, GZipRoundTrip,
                         testing::Values(Bytes{0x42}, TextBytes("hello, hello, hello"), RandomBytes(100'000, 1),
                                         Bytes(3'000'000, 0)));  // output far larger than one chunk

// An absent and an empty input both decompress to a success that holds no array. Callers have to
// test both levels before they use the bytes.
TEST_F(GZip, NothingInGivesNothingOut) {
    EXPECT_FALSE(GZipUtils::Compress(std::nullopt).has_value());
    for (auto decompress : {&GZipUtils::DecompressFile, &GZipUtils::DecompressWeb}) {
        const auto absent = decompress(std::nullopt);
        ASSERT_TRUE(absent.has_value());
        EXPECT_FALSE(absent->has_value());
        const auto empty = decompress(Bytes{});
        ASSERT_TRUE(empty.has_value());
        EXPECT_FALSE(empty->has_value());
    }
    // An empty array is data: it compresses to a member that gives an empty array back.
    const auto compressed = GZipUtils::Compress(Bytes{});
    ASSERT_TRUE(compressed.has_value());
    const auto back = GZipUtils::DecompressFile(*compressed);
    ASSERT_TRUE(back.has_value() && back->has_value());
    EXPECT_TRUE((*back)->empty());
}

TEST_F(GZip, EveryTruncationFailsCleanly) {
    const Bytes compressed = Gzip(TextBytes("the quick brown fox jumps over the lazy dog, twice: the quick brown fox"));
    // Tries each proper prefix. Length 0 is left out because empty input counts as nothing to do,
    // not as a failure.
    for (std::size_t length = 1; length < compressed.size(); ++length) {
        const auto result = GZipUtils::DecompressFile(std::span(compressed).first(length));
        EXPECT_FALSE(result.has_value()) << "length " << length;
    }
}

TEST_F(GZip, CorruptDataFailsCleanly) {
    const Bytes original = RandomBytes(5000, 7);
    const Bytes good = Gzip(original);
    // Returns a copy with one byte changed. XOR with a nonzero value is certain to alter it; the
    // first magic byte, for example, goes from 1F to 45.
    auto corrupted = [&](std::size_t at) {
        Bytes bad = good;
        bad[at] ^= 0x5A;
        return bad;
    };
    // The trailer is the last 8 bytes, 4 of CRC and then 4 of length. Offset size - 6 thus falls
    // into the CRC and size - 2 into the length.
    const std::vector<Bytes> cases{
        corrupted(0),                // magic
        corrupted(2),                // compression method
        corrupted(good.size() / 2),  // the deflate body
        corrupted(good.size() - 6),  // the CRC of the trailer
        corrupted(good.size() - 2),  // the length of the trailer
        RandomBytes(4000, 9),        // not gzip at all
        TextBytes("{\"not\":\"gzip\"}"),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto result = GZipUtils::DecompressWeb(cases[i]);
        ASSERT_FALSE(result.has_value()) << "case " << i;
        EXPECT_NE(result.error().message.find("gzip"), std::string::npos) << result.error().message;
    }
}

TEST_F(GZip, ASeriesOfMembersGivesTheirBytesInOrderButTrailingJunkFails) {
    Bytes joined = Gzip(TextBytes("first,"));
    const Bytes second = Gzip(TextBytes("second"));
    joined.insert(joined.end(), second.begin(), second.end());
    const auto both = GZipUtils::DecompressFile(joined);
    ASSERT_TRUE(both.has_value()) << both.error().message;
    EXPECT_EQ(**both, TextBytes("first,second"));

    // Even a single zero byte after the last member is refused rather than skipped as padding.
    joined.push_back(0);
    EXPECT_FALSE(GZipUtils::DecompressFile(joined).has_value());
}

TEST_F(GZip, OutputPastTheCapFails) {
    GZipUtils::SetMaxDecompressedBytes(1000);
    EXPECT_EQ(GZipUtils::MaxDecompressedBytes(), 1000u);
    // The cap is inclusive: 1000 bytes pass under a cap of 1000, and 1001 fail.
    const auto exact = GZipUtils::DecompressFile(Gzip(Bytes(1000, 'a')));
    ASSERT_TRUE(exact.has_value()) << exact.error().message;
    EXPECT_EQ((*exact)->size(), 1000u);
    const auto over = GZipUtils::DecompressFile(Gzip(Bytes(1001, 'a')));
    ASSERT_FALSE(over.has_value());
    EXPECT_NE(over.error().message.find("limit of 1000 bytes"), std::string::npos) << over.error().message;
}

TEST_F(GZip, ABombIsRefusedAtTheDefaultCap) {
    EXPECT_EQ(GZipUtils::MaxDecompressedBytes(), std::size_t{64} * 1024 * 1024);
    // One byte past the cap of 67108864. Deflate shrinks zeros by roughly a thousand to one, which
    // leaves about 65 KB of input.
    const Bytes bomb = Gzip(Bytes(GZipUtils::kDefaultMaxDecompressedBytes + 1, 0));
    EXPECT_LT(bomb.size(), 100'000u);  // a small input ...
    const auto result = GZipUtils::DecompressWeb(bomb);
    EXPECT_FALSE(result.has_value());  // ... that would have filled the memory
}

}  // namespace
