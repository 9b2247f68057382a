/*
 * Checks the single and multiple resource package readers against small packages built in memory.
 * StreamedPackage lays out the bytes, and the tests read them back through Single or Multiple as
 * memory, a file or a stream, then compare the data, the failure reason and the message text. The
 * tests share no state: each one builds its own package. The layout is a 13-byte header, 6-byte
 * category entries, 12-byte resource entries, then the data area from which resource offsets
 * count. Much of the file pins exact messages, so rewording an error in the readers breaks tests
 * here.
 */
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"

namespace {

using qvr::HashValue;
using qvr::QvrFailMessage;
using qvr::QvrFailReason;
using Single = qvr::OptimizedSingleResourceQvrPackageParser;
using Multiple = qvr::OptimizedMultipleResourceQvrPackageParser;
using Bytes = std::vector<std::uint8_t>;

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Compresses the whole input in one deflate call. That works only because the output buffer is
// sized by deflateBound beforehand, so Z_FINISH can complete without a second round.
Bytes Gzip(const Bytes& data) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own;
    // 15 is the largest window, 32 KiB.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Must come before deflateEnd and after deflate: total_out is the real compressed size, and
    // the rest of the buffer is unused slack.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// `count` zero bytes as one gzip member, fed in pieces so the clear data is never held whole.
Bytes GzipZeros(std::size_t count) {
    // The input goes in as pieces of at most 1 MiB, all read from the same zero buffer, so 257 MiB
    // takes 257 rounds of the outer loop.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    const Bytes zeros(1 << 20, 0);
    Bytes out;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const std::size_t piece = std::min(count, zeros.size());
        // Reduced before deflate runs, so the last piece already sees a count of 0 and is sent
        // with Z_FINISH. A count of 0 from the start also works: one empty piece finishes the
        // stream.
        count -= piece;
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(piece);
        // A full output chunk means deflate may hold more output, so it is called again until it
        // leaves room. Moving on earlier would reset next_in while input could still be unread.
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            result = deflate(&z, count == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// Low byte first: 2020 is 0x07E4 and is written as E4 07.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes packages byte by byte, so each test can bend one field.
struct StreamedPackage {
    // Add fills only the first three fields, so offset and autoOffset keep their defaults until a
    // test overrides them. The stored size and the declared length are independent, which lets a
    // test make them disagree.
    struct Resource {
        std::uint32_t hash;
        Bytes stored;          // as it lies in the data area
        std::uint32_t length;  // as the table declares it
        std::uint32_t offset = 0;
        bool autoOffset = true;
    };
    // The defaults are values the reader accepts. Data type 1 stores resources as they are, and 2
    // stores each one as gzip.
    std::uint16_t magic = 2020, version = 1000;
    std::uint8_t dataType = 1;
    std::uint32_t categories = 1;
    // When empty, Build writes the real number of resources; a value here replaces only the count
    // in the header, not the entries written.
    std::optional<std::uint32_t> declaredResources;
    std::vector<Resource> resources;

    // Set dataType before calling this, since it decides here, not in Build, whether the bytes are
    // compressed. The declared length is that of the clear text in both cases.
    StreamedPackage& Add(std::string_view name, std::string_view text) {
        const Bytes clear = TextBytes(text);
        resources.push_back(
            {HashValue::Hash(name), dataType == 2 ? Gzip(clear) : clear, static_cast<std::uint32_t>(clear.size())});
        return *this;
    }

    // Writes the fields in file order without checking them, so a contradictory package comes out
    // as described. It changes nothing in the object and can be called again.
    Bytes Build() const {
        Bytes b;
        Put16(b, magic);
        Put16(b, version);
        b.push_back(dataType);
        Put32(b, categories);
        Put32(b, declaredResources.value_or(static_cast<std::uint32_t>(resources.size())));
        // One 6-byte entry is really written per declared category, so a huge count cannot be
        // tested through this field; the "categories" case patches the finished bytes instead.
        for (std::uint32_t i = 0; i < categories; ++i) {
            Put32(b, 0xC0FFEE00u + i);
            Put16(b, 1);
        }
        std::uint32_t offset = 0;
        for (const auto& r : resources) {
            Put32(b, r.hash);
            // Automatic offsets are running sums of the stored sizes, not the declared lengths:
            // stored sizes 5 and 4 give offsets 0 and 5. A manual offset changes only its own
            // entry, as the sum advances by the stored size either way.
            Put32(b, r.autoOffset ? offset : r.offset);
            Put32(b, r.length);
            offset += static_cast<std::uint32_t>(r.stored.size());
        }
        for (const auto& r : resources) b.insert(b.end(), r.stored.begin(), r.stored.end());
        return b;
    }
};

// The placeholder keeps a missing result apart from an empty resource when a comparison fails.
std::string TextOf(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

std::string MessageOf(const QvrFailMessage& fail) { return fail.GetAsStringMessage().value_or("<none>"); }

// Runs the same reads over clear and gzip storage. The 5000 equal letters shrink to a small
// fraction under gzip, so that read succeeds only if the output size comes from the declared
// length.
TEST(StreamingReader, ReadsRawAndCompressedResourcesByNameAndHash) {
    for (const std::uint8_t type : {std::uint8_t{1}, std::uint8_t{2}}) {
        StreamedPackage p;
        p.dataType = type;
        p.Add("17", "level seventeen").Add("qvr_content", "{}").Add("big", std::string(5000, 'q'));
        const Bytes package = p.Build();
        std::optional<Bytes> bytes;
        QvrFailMessage fail;
        ASSERT_TRUE(Single::TryGetBytes(package, "17", bytes, fail)) << MessageOf(fail);
        EXPECT_EQ(TextOf(bytes), "level seventeen");
        EXPECT_EQ(fail.Reason, QvrFailReason::None);
        EXPECT_FALSE(fail.GetAsStringMessage().has_value());
        ASSERT_TRUE(Single::TryGetBytes(package, HashValue::Hash("big"), bytes, fail));
        EXPECT_EQ(TextOf(bytes), std::string(5000, 'q'));
        std::optional<std::string> text;
        ASSERT_TRUE(Single::TryGetString(package, std::string_view("qvr_content"), text, fail));
        EXPECT_EQ(text, "{}");
    }
}

TEST(StreamingReader, ReadsFromAFileAndFromAStreamAtItsPosition) {
    StreamedPackage p;
    p.Add("a", "alpha");
    const Bytes package = p.Build();
    std::string pattern = (std::filesystem::temp_directory_path() / "stream-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable, and from here on it holds
    // the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "p.qvr";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the reader opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(package.data()), static_cast<long>(package.size()));

    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    EXPECT_TRUE(Single::TryGetBytes(file, "a", bytes, fail));
    EXPECT_EQ(TextOf(bytes), "alpha");
    EXPECT_FALSE(Single::TryGetBytes(std::filesystem::path(pattern) / "none.qvr", "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::PackageNotFound);
    EXPECT_EQ(MessageOf(fail), "PackageNotFound");
    // An empty path has its own reason and is not reported as a missing file.
    EXPECT_FALSE(Single::TryGetBytes(std::filesystem::path(), "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::InvalidPackageName);
    std::filesystem::remove_all(pattern);

    // Offsets inside the package count from the stream's position; the stream stays usable.
    std::string prefixed = "JUNK" + std::string(package.begin(), package.end());
    std::istringstream stream(prefixed);
    // Skips the four bytes of "JUNK". A reader that counted offsets from the start of the stream
    // would take them for the header.
    stream.seekg(4);
    EXPECT_TRUE(Single::TryGetBytes(&stream, "a", bytes, fail)) << MessageOf(fail);
    EXPECT_EQ(TextOf(bytes), "alpha");
    // good() is also false once the end-of-file flag is set, so reading "alpha", the last five
    // bytes of the stream, must not run past the end.
    EXPECT_TRUE(stream.good());
}

TEST(StreamingReader, ArgumentFailuresCarryTheirReason) {
    const Bytes package = StreamedPackage().Add("a", "x").Build();
    // Starts with a value so that the check after the first failure proves the reader clears the
    // output.
    std::optional<Bytes> bytes = Bytes{1};
    QvrFailMessage fail;
    EXPECT_FALSE(Single::TryGetBytes(package, "", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::InvalidResourceName);
    EXPECT_FALSE(bytes.has_value());
    // An empty buffer is reported with the same reason as absent bytes, not as a package that is
    // too small.
    EXPECT_FALSE(Single::TryGetBytes(Bytes{}, "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::PackageBytesAreNull);
    // The cast selects the stream overload, which a bare nullptr would not name.
    EXPECT_FALSE(Single::TryGetBytes(static_cast<std::istream*>(nullptr), "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::PackageStreamIsNull);
    EXPECT_FALSE(Single::TryGetBytes(package, "b", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::ResourceNotFound);
    // A plain miss carries no exception, and the index stays at -1 because a single read has no
    // list to point into.
    EXPECT_EQ(fail.Exception, nullptr);
    EXPECT_EQ(fail.ResourceIndex, -1);
}

// Each case breaks one thing about a package; the reader must fail with the exact text.
struct Broken {
    // Becomes part of the test's name, so it must be unique among the cases once spaces are turned
    // into underscores.
    const char* what;
    // A function rather than bytes, so each package is built when its test runs and not while the
    // tests are being registered.
    std::function<Bytes()> build;
    std::string message;
};

// Has no state of its own; it only ties the cases below to the single test body.
class StreamingBrokenPackages : public testing::TestWithParam<Broken> {};

// Content errors share the reason Exception, so the message is what tells one case from another.
// The pointer is asserted first because the message depends on there being an exception to
// describe.
TEST_P(StreamingBrokenPackages, FailWithTheirMessage) {
    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    EXPECT_FALSE(Single::TryGetBytes(GetParam().build(), "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::Exception);
    ASSERT_NE(fail.Exception, nullptr);
    EXPECT_EQ(MessageOf(fail), GetParam().message);
    EXPECT_EQ(fail.ResourceIndex, -1);
    EXPECT_FALSE(bytes.has_value());
}

// The cases follow the layout from front to back: header size, magic, version, the two counts, the
// resource's place, then its data. The first one gives 12 bytes, one less than the 13-byte header.
// Later cases keep the earlier fields valid so that the reader gets as far as the broken one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamingBrokenPackages,
    testing::Values(
        Broken{"short", [] { return Bytes(12, 0); }, "provided stream is too small to contain a valid header"},
        Broken{"magic",
               [] {
                   StreamedPackage p;
                   p.magic = 2021;
                   return p.Add("a", "x").Build();
               },
               "provided stream is not a valid QVR file. header.resource_definition. has: 2021, valid: 2020"},
        Broken{"version",
               [] {
                   StreamedPackage p;
                   p.version = 999;
                   return p.Add("a", "x").Build();
               },
               "provided stream is not a valid QVR file. header.format_version. has: 999, valid: 1000"},
        Broken{"categories",
               [] {
                   StreamedPackage p;
                   p.categories = 0;
                   Bytes b = p.Build();
                   // The category count follows the magic, the version and the type byte, so it
                   // starts at 2 + 2 + 1 = 5 and takes bytes 5 to 8.
                   b[5] = 0xFF, b[6] = 0xFF, b[7] = 0xFF, b[8] = 0xFF;  // 4 billion categories declared
                   return b;
               },
               "provided stream is too small to contain declared categories count"},
        Broken{"resources",
               [] {
                   StreamedPackage p;
                   // One entry is present while the header claims 4294967295. At 12 bytes each the
                   // table size no longer fits in 32 bits.
                   p.declaredResources = 0xFFFFFFFFu;
                   return p.Add("a", "x").Build();
               },
               "provided stream is too small to contain declared resources count"},
        Broken{"offset",
               [] {
                   StreamedPackage p;
                   p.Add("a", "xyz");
                   p.resources[0].autoOffset = false;
                   // Three bytes are stored, so offsets 0 to 2 lie inside the data and 3 is the
                   // first that does not.
                   p.resources[0].offset = 3;  // exactly the end of the data
                   return p.Build();
               },
               "provided stream is too small to contain declared resource"},
        Broken{"raw cut short",
               [] {
                   StreamedPackage p;
                   p.Add("a", "xyz");
                   // The offset is valid here and only the length is too long, so the failure
                   // comes from the read and reports 3 bytes of 10.
                   p.resources[0].length = 10;
                   return p.Build();
               },
               "read bytes count not equals to required for resource. read: 3, req: 10"},
        Broken{"gzip cut short",
               [] {
                   StreamedPackage p;
                   p.dataType = 2;
                   p.Add("a", "xyz");
                   // The gzip data is whole and inflates to 3 bytes; only the table's length,
                   // raised to 4, is wrong.
                   p.resources[0].length = 4;
                   return p.Build();
               },
               "read bytes count not equals to required for resource. read: 3, req: 4"},
        Broken{"gzip damaged",
               [] {
                   StreamedPackage p;
                   p.dataType = 2;
                   p.Add("a", "xyz");
                   p.resources[0].stored[0] = 0;  // not a gzip magic
                   return p.Build();
               },
               "gzip format error: incorrect header check"}),
    [](const testing::TestParamInfo<Broken>& paramInfo) {
        // GoogleTest allows only letters, digits and underscores in these names, so "raw cut
        // short" becomes "raw_cut_short".
        std::string name = paramInfo.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A package of a few hundred kilobytes whose one resource really inflates past what any resource
// may hold: every reader refuses it alike, before inflating, and a resource that compresses as
// well but stays small still reads.
TEST(StreamingReader, CompressedResourcesPastTheSizeLimitAreRefusedLikeTheIndexedReadersDo) {
    constexpr std::uint32_t huge = 257u << 20;  // a mebibyte past the limit
    StreamedPackage p;
    p.dataType = 2;
    // Added directly, since Add would need the 257 MiB of clear data in memory. The declared
    // length is true, so the refusal concerns the size and not a mismatch.
    p.resources.push_back({HashValue::Hash("a"), GzipZeros(huge), huge});
    p.resources.push_back({HashValue::Hash("small"), GzipZeros(1 << 20), 1 << 20});
    const Bytes package = p.Build();
    ASSERT_LT(package.size(), 1u << 20);
    // The message gives the hash in decimal, and 269484032 is 257 × 1048576, so changing the
    // constant above means changing this text too.
    const std::string refused = "compressed resource " + std::to_string(HashValue::Hash("a")) +
                                " of 269484032 bytes cannot come from the rest of the package";

    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    EXPECT_FALSE(Single::TryGetBytes(package, "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::Exception);
    EXPECT_EQ(MessageOf(fail), refused);
    EXPECT_FALSE(bytes.has_value());

    Multiple::Results arrays;
    // The oversized resource is second, so the expected index 1 cannot be mistaken for a default
    // 0, and the readable first one must not be returned alone.
    const std::vector<std::string> names{"small", "a"};
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::string>(names), arrays, fail));
    EXPECT_EQ(fail.ResourceIndex, 1);
    EXPECT_EQ(MessageOf(fail), refused + ". File index: 1.");
    EXPECT_FALSE(arrays.has_value());

    qvr::QVRPackageParser indexed;
    // The indexed parser still accepts the package; only the read of the oversized resource yields
    // nothing.
    ASSERT_TRUE(indexed.Initialize(package));
    EXPECT_EQ(indexed.ResourceBytes("a"), std::nullopt);

    ASSERT_TRUE(Single::TryGetBytes(package, "small", bytes, fail)) << MessageOf(fail);
    EXPECT_EQ(bytes, Bytes(1 << 20, 0));
}

TEST(StreamingReader, AnEmptyTableIsAMissNotAnError) {
    StreamedPackage p;
    p.categories = 0;
    const Bytes package = p.Build();
    // With no categories and no resources the package is the header alone, the smallest size that
    // passes the header check.
    ASSERT_EQ(package.size(), 13u);
    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    EXPECT_FALSE(Single::TryGetBytes(package, "a", bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::ResourceNotFound);
}

TEST(StreamingReader, TheScanStopsAtTheDeclaredEntries) {
    // The wanted hash lies, entry-aligned, in the data area right after the table.
    StreamedPackage p;
    p.Add("b", "x");
    const std::uint32_t wanted = HashValue::Hash("a");
    Bytes fake;
    Put32(fake, wanted);
    Put32(fake, 0);
    Put32(fake, 1);
    p.resources[0].stored.insert(p.resources[0].stored.begin(), fake.begin(), fake.end());
    // After the insert the data holds the 12 fake bytes and the original "x"; this drops the "x".
    // The data is then exactly one entry long, and a scan going one entry past the single declared
    // one would find the wanted hash.
    p.resources[0].stored.erase(p.resources[0].stored.begin() + 12, p.resources[0].stored.end());
    p.resources[0].length = 12;
    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    EXPECT_FALSE(Single::TryGetBytes(p.Build(), wanted, bytes, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::ResourceNotFound);
}

TEST(StreamingReader, LargeTablesAreScannedAcrossChunks) {
    StreamedPackage p;
    for (int i = 0; i < 300; ++i) p.Add(std::to_string(i), "r" + std::to_string(i));
    const Bytes package = p.Build();
    std::optional<Bytes> bytes;
    QvrFailMessage fail;
    // 85 entries of 12 bytes take 1020 bytes, the most that fit whole in 1024, so 84, 85, 86 and
    // 170 lie around multiples of that count. 0 and 299 are the two ends of the table.
    for (int i : {0, 84, 85, 86, 170, 299}) {
        ASSERT_TRUE(Single::TryGetBytes(package, std::to_string(i), bytes, fail)) << i;
        EXPECT_EQ(TextOf(bytes), "r" + std::to_string(i));
    }
}

TEST(StreamingMultipleReader, ReadsEveryRequestInOrder) {
    StreamedPackage p;
    p.dataType = 2;
    p.Add("a", "alpha").Add("b", "beta").Add("c", "gamma");
    const Bytes package = p.Build();
    Multiple::Results arrays;
    QvrFailMessage fail;
    // Asks out of table order and for one name twice: results follow the request list, and a
    // repeated name gets its own result.
    const std::vector<std::string> names{"c", "a", "c"};
    ASSERT_TRUE(Multiple::TryGetByteFiles(package, std::span<const std::string>(names), arrays, fail))
        << MessageOf(fail);
    ASSERT_EQ(arrays->size(), 3u);
    EXPECT_EQ(std::string((*arrays)[0].begin(), (*arrays)[0].end()), "gamma");
    EXPECT_EQ(std::string((*arrays)[1].begin(), (*arrays)[1].end()), "alpha");
    std::optional<std::vector<std::string>> texts;
    const std::vector<std::uint32_t> hashes{HashValue::Hash("b")};
    ASSERT_TRUE(Multiple::TryGetStringFiles(package, std::span<const std::uint32_t>(hashes), texts, fail));
    EXPECT_EQ(texts, (std::vector<std::string>{"beta"}));

    // An empty hash list returns false, yet with reason None and an empty list present, so callers
    // cannot treat false alone as an error. An empty name list behaves differently, as the next
    // test shows.
    const std::vector<std::uint32_t> none;
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::uint32_t>(none), arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::None);
    ASSERT_TRUE(arrays.has_value());
    EXPECT_TRUE(arrays->empty());
}

TEST(StreamingMultipleReader, FailuresNameTheRequestTheyConcern) {
    StreamedPackage p;
    p.Add("a", "alpha").Add("b", "beta");
    // "beta" has 4 bytes and is the last resource, so a declared length of 9 runs off the end of
    // the package.
    p.resources[1].length = 9;
    const Bytes package = p.Build();
    Multiple::Results arrays;
    QvrFailMessage fail;

    // The first request exists and the second does not, so the index must be the position in the
    // request list; one miss discards the whole result.
    const std::vector<std::uint32_t> missing{HashValue::Hash("a"), 12345u, HashValue::Hash("a")};
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::uint32_t>(missing), arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::ResourceNotFound);
    EXPECT_EQ(fail.ResourceIndex, 1);
    EXPECT_FALSE(arrays.has_value());
    EXPECT_EQ(MessageOf(fail), "ResourceNotFound on file with index: 1");

    const std::vector<std::string> emptyName{"", "a"};
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::string>(emptyName), arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::InvalidResourceName);
    EXPECT_EQ(MessageOf(fail), "InvalidResourceName on file with index: 0");
    // With no names there is no request to point at, so the message has no index suffix.
    const std::vector<std::string> noNames;
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::string>(noNames), arrays, fail));
    EXPECT_EQ(MessageOf(fail), "InvalidResourceName");

    const std::vector<std::string> shortRead{"a", "b"};
    EXPECT_FALSE(Multiple::TryGetByteFiles(package, std::span<const std::string>(shortRead), arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::Exception);
    // A short read names the request only in its text and leaves this field at -1, while the bad
    // offset below sets both.
    EXPECT_EQ(fail.ResourceIndex, -1);
    EXPECT_EQ(MessageOf(fail), "read bytes count not equals to required for resource. read: 4, req: 9. File index: 1.");

    StreamedPackage q;
    q.Add("a", "x");
    q.resources[0].autoOffset = false;
    q.resources[0].offset = 50;
    const std::vector<std::string> past{"a"};
    EXPECT_FALSE(Multiple::TryGetByteFiles(q.Build(), std::span<const std::string>(past), arrays, fail));
    EXPECT_EQ(fail.ResourceIndex, 0);
    EXPECT_EQ(MessageOf(fail), "provided stream is too small to contain declared resource. File index: 0.");

    StreamedPackage r;
    // 1000 entries would need 12000 bytes in a package of 32. The fault concerns the whole table,
    // but it is still reported against request 0.
    r.declaredResources = 1000;
    r.Add("a", "x");
    EXPECT_FALSE(Multiple::TryGetByteFiles(r.Build(), std::span<const std::string>(past), arrays, fail));
    EXPECT_EQ(fail.ResourceIndex, 0);
    EXPECT_EQ(MessageOf(fail), "provided stream is too small to contain declared resources count. File index: 0.");
}

TEST(StreamingMultipleReader, TheMissingStreamAndFileAreReportedBeforeReading) {
    Multiple::Results arrays;
    QvrFailMessage fail;
    // The request itself is valid, so the failures can come only from the source of the package.
    const std::vector<std::string> names{"a"};
    EXPECT_FALSE(Multiple::TryGetByteFiles(static_cast<std::istream*>(nullptr), std::span<const std::string>(names),
                                           arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::PackageStreamIsNull);
    EXPECT_FALSE(Multiple::TryGetByteFiles(std::filesystem::path("/nonexistent/p.qvr"),
                                           std::span<const std::string>(names), arrays, fail));
    EXPECT_EQ(fail.Reason, QvrFailReason::PackageNotFound);
}

}  // namespace
