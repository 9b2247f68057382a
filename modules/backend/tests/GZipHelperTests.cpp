/*
 * Checks the gzip helper directly, without engine or server: round trips, damaged streams and the
 * limit on inflated size. Inputs for the limit come from a zlib stream built here, because they
 * stand for more data than is worth holding in memory. Absent input gives an absent result, while
 * malformed input raises.
 */
#include "modules/backend/Headers/GZipHelper.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <zlib.h>

#include "base/Exceptions.hpp"

namespace backend {
namespace {

using Bytes = GZipHelper::Bytes;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// `size` zero bytes as gzip, made quickly (the fastest level) without holding them in memory.
Bytes GzipOfZeros(std::size_t size) {
    z_stream stream{};
    // Window bits of 15 are the largest window, and adding 16 makes zlib write a gzip header and
    // trailer instead of its own.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    const Bytes chunk(1 << 20, 0);
    Bytes out(1 << 16);
    Bytes result;
    std::size_t left = size;
    int flush = Z_NO_FLUSH;
    // The body runs at least once, so a size of zero still gets its Z_FINISH pass and yields a
    // complete stream.
    do {
        const std::size_t n = std::min(left, chunk.size());
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(n);
        // Drains the output for the current chunk: a completely filled buffer means zlib may hold
        // more, so it is called again until some room is left.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            result.insert(result.end(), out.begin(), out.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return result;
}

TEST(GZipHelperTest, CompressedBytesInflateBack) {
    const std::vector<Bytes> inputs = {Bytes{}, Text("x"), Text(std::string(100'000, 'a')), Bytes{0, 255, 0, 1, 2}};
    for (const auto& input : inputs) {
        const auto packed = GZipHelper::Compress(input);
        ASSERT_TRUE(packed);
        // Gzip framing alone takes 18 bytes, a 10-byte header and an 8-byte trailer.
        ASSERT_GE(packed->size(), 18u);
        EXPECT_EQ((*packed)[0], 0x1f);
        EXPECT_EQ((*packed)[1], 0x8b);
        const auto unpacked = GZipHelper::Decompress(packed);
        if (input.empty()) {
            // An empty payload inflates to no bytes at all.
            EXPECT_TRUE(!unpacked || unpacked->empty());
        } else {
            ASSERT_TRUE(unpacked);
            EXPECT_EQ(*unpacked, input);
        }
    }
    EXPECT_FALSE(GZipHelper::Compress(std::nullopt));
    EXPECT_FALSE(GZipHelper::Decompress(std::nullopt));
    EXPECT_FALSE(GZipHelper::Decompress(Bytes{}));
}

TEST(GZipHelperTest, BadStreamsRaise) {
    auto packed = *GZipHelper::Compress(Text("some body worth sending"));
    auto truncated = packed;
    truncated.resize(packed.size() / 2);
    auto corrupted = packed;
    // Index 12 lies past a plain 10-byte header, so the damage hits the compressed data and not
    // the magic bytes.
    corrupted[12] ^= 0xFF;
    auto trailing = packed;
    trailing.push_back('z');
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"not gzip", Text("plain text")}, {"magic only", Bytes{0x1f, 0x8b}}, {"truncated", truncated},
        {"corrupted", corrupted},         {"trailing garbage", trailing},
    };
    for (const auto& [name, data] : cases)
        EXPECT_THROW((void)GZipHelper::Decompress(data), base::InvalidOperationException) << name;
}

TEST(GZipHelperTest, ABombStopsAtTheCap) {
    // Well under a megabyte stands for more than the cap once inflated.
    const Bytes bomb = GzipOfZeros(GZipHelper::kMaxDecompressedBytes + 1);
    EXPECT_LT(bomb.size(), std::size_t{1} << 20);
    EXPECT_THROW((void)GZipHelper::Decompress(bomb), base::InvalidOperationException);
    EXPECT_EQ(GZipHelper::Decompress(GzipOfZeros(GZipHelper::kMaxDecompressedBytes))->size(),
              GZipHelper::kMaxDecompressedBytes);
}

}  // namespace
}  // namespace backend
