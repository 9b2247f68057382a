/*
 * Checks CRC-32 values, file validation and hash digests against published constants and against
 * zlib as an independent reference. The in-memory tests feed fixed or seeded bytes straight to the
 * calculator, so a failure repeats with the same data. The file tests share a fixture that gives
 * each test its own temporary directory, write their input there first, and then compare the file
 * result with the in-memory one. The hash tests compare lowercase hex text, so they depend on the
 * formatting function as well as on the digests.
 */
#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/DataManagement/CrcValidator.hpp"
#include "modules/core/DataManagement/HashUtils.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

namespace fs = std::filesystem;
using core::CrcCalculator;
using core::CrcValidator;
using core::HashAlgorithmType;
using core::HashUtils;
using Bytes = std::vector<std::uint8_t>;

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The engine's sequence is fixed by the C++ standard, so a size and seed name the same bytes on
// each run. The cast keeps the low 8 bits of each 32-bit output.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    return bytes;
}

class CrcFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp requires the six trailing X characters and overwrites them in place, so the
        // pattern must be a writable string. Only after the call does it hold the real directory
        // name.
        std::string pattern = (fs::temp_directory_path() / "crc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The name may contain a subdirectory, but that directory must already exist, since opening a
    // stream does not create it.
    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the path is handed to a reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir;
};

TEST(Crc, MatchesThePublishedCheckValueAndIsZeroForNothing) {
    EXPECT_EQ(CrcCalculator::GetCrc(TextBytes("123456789")), 0xCBF43926u);
    // Zero is the true CRC of no bytes, so callers cannot use 0 as a marker for "no result".
    EXPECT_EQ(CrcCalculator::GetCrc(Bytes{}), 0u);
    EXPECT_EQ(CrcCalculator::GetCrc(TextBytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

TEST(Crc, AnAbsentArrayIsAnArgumentError) {
    // A default-made Input stands for no array at all and throws, while the empty vector in the
    // test above is valid input with CRC 0.
    EXPECT_THROW(CrcCalculator::GetCrc(CrcCalculator::Input{}), base::ArgumentNullException);
}

TEST(Crc, AppendingContinuesTheCrcOfAConcatenation) {
    const Bytes whole = RandomBytes(10'000, 7);
    const std::span<const std::uint8_t> all(whole);
    // The cuts at 0 and 10,000 leave one side empty, which must pass the running value through
    // unchanged. 4,999 is 312 blocks of 16 plus 7, so the second part starts in the middle of a
    // block.
    for (std::size_t cut : {0u, 1u, 4'999u, 10'000u}) {
        const auto head = CrcCalculator::Append(0, all.first(cut));
        EXPECT_EQ(CrcCalculator::Append(head, all.subspan(cut)), CrcCalculator::GetCrc(whole)) << cut;
    }
}

TEST(Crc, EveryLengthAlignmentAndStartValueMatchesTheTableMethod) {
    // The wide path folds 16-byte blocks and hands the tail on; check it against zlib's own
    // table method at every boundary it has.
    const Bytes buffer = RandomBytes(70'000, 11);
    std::mt19937 generator(5);
    // Lengths up to 299 cover 0 to 18 whole 16-byte blocks with each possible tail of 0 to 15
    // bytes.
    for (std::size_t length = 0; length < 300; ++length) {
        for (std::size_t offset : {0u, 1u, 7u, 15u}) {
            // Lengths divisible by 3 start from 0 as a fresh CRC does; the others start from a
            // random value, as a continued CRC would.
            const std::uint32_t start = length % 3 == 0 ? 0u : static_cast<std::uint32_t>(generator());
            const std::uint8_t* p = buffer.data() + offset;
            ASSERT_EQ(CrcCalculator::Append(start, {p, length}), static_cast<std::uint32_t>(crc32_z(start, p, length)))
                << "length " << length << " offset " << offset;
        }
    }
    // 4,095 is 255 blocks and a 15-byte tail, 4,096 is exactly 256 blocks, and 65,537 is one past
    // a 16-bit count. The largest length still fits the 70,000-byte buffer.
    for (std::size_t length : {4'095u, 4'096u, 65'537u, 69'990u})
        EXPECT_EQ(CrcCalculator::GetCrc(std::span<const std::uint8_t>(buffer).first(length)),
                  static_cast<std::uint32_t>(crc32_z(0, buffer.data(), length)))
            << length;
}

TEST_F(CrcFiles, FilesAroundOneChunkGiveTheirInMemoryCrc) {
    // The sizes are an empty file, a single byte, exactly one chunk, one byte into a second chunk,
    // and two full chunks followed by a third that is 5 bytes short.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, CrcCalculator::kFileChunkBytes,
                             CrcCalculator::kFileChunkBytes + 1, 3 * CrcCalculator::kFileChunkBytes - 5}) {
        const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size));
        const fs::path file = Write("f" + std::to_string(size), bytes);
        EXPECT_EQ(CrcCalculator::GetCrc(file), CrcCalculator::GetCrc(bytes)) << size;
        EXPECT_EQ(CrcCalculator::GetCrcAsync(file).Result(), CrcCalculator::GetCrc(bytes)) << size;
    }
}

TEST_F(CrcFiles, AMissingFileRaisesAndFailsValidationRatherThanAnsweringFalse) {
    EXPECT_THROW(CrcCalculator::GetCrc(dir / "missing.bin"), base::IOException);
    // The expected value 0 is deliberate: it is the CRC of an empty file, so code that treated a
    // missing file as empty would report it valid here.
    const auto task = CrcValidator::IsFileValidAsync(dir / "missing.bin", 0);
    // Wait returns normally even though the work failed; the failure is read from the task's
    // state. The synchronous call below throws instead.
    task.Wait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(CrcValidator::IsFileValid(dir / "missing.bin", 0), base::IOException);
}

TEST_F(CrcFiles, ACancelledReadCancelsTheTask) {
    const fs::path file = Write("big", RandomBytes(CrcCalculator::kFileChunkBytes * 2, 3));
    base::CancellationTokenSource source;
    // Cancelling before the read is requested makes the outcome independent of how fast the file
    // is read.
    source.Cancel();
    const auto task = CrcCalculator::GetCrcAsync(file, source.Token());
    task.Wait();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(CrcFiles, ValidationComparesWithTheExpectedValueAndZeroIsOrdinary) {
    const fs::path empty = Write("empty", {});
    const fs::path text = Write("text", TextBytes("123456789"));
    EXPECT_TRUE(CrcValidator::IsFileValid(empty, 0));
    // An expected value of 0 is compared like any other number and does not switch the check off.
    EXPECT_FALSE(CrcValidator::IsFileValid(text, 0));
    EXPECT_TRUE(CrcValidator::IsFileValid(text, 0xCBF43926u));
    EXPECT_TRUE(CrcValidator::IsFileValidAsync(text, 0xCBF43926u).Result());
}

TEST(Hashes, DigestsOfTextFollowThePublishedDefinitions) {
    struct Case {
        HashAlgorithmType type;
        const char* abc;
    };
    // The last row casts a number outside the listed algorithms and expects the same digest as the
    // MD5 row: an unknown type falls back to MD5 rather than throwing.
    const Case cases[] = {
        {HashAlgorithmType::MD5, "900150983cd24fb0d6963f7d28e17f72"},
        {HashAlgorithmType::SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashAlgorithmType::SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {HashAlgorithmType::SHA384,
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {HashAlgorithmType::SHA512,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
         "454d4423643ce80e2a9ac94fa54ca49f"},
        {static_cast<HashAlgorithmType>(99), "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashUtils::GetHashUtf8Encoding("abc", c.type), c.abc) << static_cast<int>(c.type);
        EXPECT_EQ(HashUtils::GetHashDefaultEncoding("abc", c.type), c.abc) << static_cast<int>(c.type);
    }
    // UTF-16LE of "abc" is 61 00 62 00 63 00.
    EXPECT_EQ(
        HashUtils::GetHashUnicodeEncoding("abc", HashAlgorithmType::MD5),
        HashUtils::HashToString(
            HashUtils::Create(HashAlgorithmType::MD5)->ComputeHash(Bytes{0x61, 0, 0x62, 0, 0x63, 0}), true, false));
    // The same three letters are three bytes in UTF-8 and six in UTF-16, so the digests must
    // differ.
    EXPECT_NE(HashUtils::GetHashUnicodeEncoding("abc", HashAlgorithmType::MD5),
              HashUtils::GetHashUtf8Encoding("abc", HashAlgorithmType::MD5));
}

TEST(Hashes, HashToStringGroupsFourBytesAndCasesAsAsked) {
    // The first flag asks for lower case, the second for a space after each full group of four
    // bytes. Five bytes give one group, a space and the lone "05".
    EXPECT_EQ(HashUtils::HashToString(Bytes{1, 2, 3, 4, 5}, false, true), "01020304 05");
    // The space follows a full group even at the end of the text, so exactly four bytes leave a
    // trailing space.
    EXPECT_EQ(HashUtils::HashToString(Bytes{0xAB, 0xCD, 0xEF, 0x10}, false, true), "ABCDEF10 ");
    EXPECT_EQ(HashUtils::HashToString(Bytes{0xAB, 0xCD, 0xEF, 0x10}, true, false), "abcdef10");
    EXPECT_EQ(HashUtils::HashToString(Bytes{}, true, true), "");
}

TEST(Hashes, ByteHashesCompareByLengthAndContent) {
    EXPECT_TRUE(HashUtils::CompareByteHash(Bytes{}, Bytes{}));
    EXPECT_TRUE(HashUtils::CompareByteHash(Bytes{1, 2}, Bytes{1, 2}));
    // A matching prefix is not enough: the extra zero byte makes the lengths differ.
    EXPECT_FALSE(HashUtils::CompareByteHash(Bytes{1, 2}, Bytes{1, 2, 0}));
    EXPECT_FALSE(HashUtils::CompareByteHash(Bytes{1, 2}, Bytes{1, 3}));
}

TEST_F(CrcFiles, FilesCompareByDigest) {
    Write("a.txt", TextBytes("same"));
    Write("b.txt", TextBytes("same"));
    Write("c.txt", TextBytes("other"));
    EXPECT_TRUE(HashUtils::CompareFilesByHash(dir / "a.txt", dir / "a.txt", HashAlgorithmType::SHA256));
    EXPECT_TRUE(HashUtils::CompareFilesByHash(dir, "a.txt", "b.txt", HashAlgorithmType::MD5));
    EXPECT_FALSE(HashUtils::CompareFilesByHash(dir, "a.txt", "c.txt", HashAlgorithmType::MD5));
    // A missing file or directory compares as unequal here without an exception, unlike the CRC
    // functions, which throw.
    EXPECT_FALSE(HashUtils::CompareFilesByHash(dir, "a.txt", "missing.txt", HashAlgorithmType::MD5));
    EXPECT_FALSE(HashUtils::CompareFilesByHash(dir / "nowhere", "a.txt", "b.txt", HashAlgorithmType::MD5));
}

TEST_F(CrcFiles, DirectoryDigestsCoverTheFilesDirectlyInside) {
    EXPECT_FALSE(HashUtils::GetHashAllFilesInDirectory(dir / "nowhere", HashAlgorithmType::SHA1).has_value());
    Write("one", TextBytes("abc"));
    fs::create_directory(dir / "sub");
    // The nested file has the same content as "one", so its digest could not give it away; only
    // the count of 1 below shows that subdirectories are left out.
    Write("sub/two", TextBytes("abc"));
    const auto digests = HashUtils::GetHashAllFilesInDirectory(dir, HashAlgorithmType::SHA1);
    ASSERT_TRUE(digests.has_value());
    ASSERT_EQ(digests->size(), 1u);
    // There are two levels of optional: the outer one is empty for a missing directory, the inner
    // one belongs to a single file. Both are asserted before being dereferenced.
    ASSERT_TRUE((*digests)[0].has_value());
    EXPECT_EQ(HashUtils::HashToString(*(*digests)[0], true, false), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
