/*
 * Runs the indexed package parsers over packages made by the writer, some of them then patched
 * byte by byte to reach states the writer refuses to produce. A table of type-erased readers puts
 * the same questions to four parsers, while the single-resource and categories-only parsers get
 * checks of their own because their interfaces and rules differ. The later tests unpack packages
 * to a temporary folder that the fixture clears before and after each test. Patched positions are
 * counted from the 13-byte header, 6 bytes per category and 12 per resource.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Indexed/QVRPackageParser.hpp"
#include "modules/qvr/Indexed/QvrPackageParserBase.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace {

using qvr::HashValue;
using qvr::QvrPackageWriter;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A failed write is recorded as a test failure and yields an empty vector, so the caller goes on
// with a package of no bytes.
Bytes Package(const std::vector<QvrPackageWriter::Resource>& resources, bool compress,
              const std::vector<QvrPackageWriter::Category>& categories = {}) {
    auto bytes = QvrPackageWriter::Write(resources, compress, categories);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes{});
}

// Overwrites four bytes in place, low byte first, and does not grow the vector: at + 3 must
// already be a valid index.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every indexed reader that finds resources, behind one interface for a table of cases.
struct Reader {
    std::string name;
    std::function<bool(std::span<const std::uint8_t>)> init;
    std::function<std::optional<Bytes>(std::string_view)> get;
    // Gives the stored count, -1 for a category that is not in the package, or -2 from a reader
    // that has no category lookup.
    std::function<int(std::string_view)> category;
};

// The lambdas of one entry hold the same shared_ptr, so init and the lookups act on one parser,
// which lives as long as the entry does. Each call makes new parsers, so nothing carries over from
// one loop over Readers() to the next.
std::vector<Reader> Readers() {
    auto full = std::make_shared<qvr::QVRPackageParser>();
    auto quick = std::make_shared<qvr::CategorizedQuickQvrPackageParser>();
    auto simple = std::make_shared<qvr::CategorizedSimpleQvrPackageParser>();
    auto plainQuick = std::make_shared<qvr::QuickQvrPackageParser>();
    return {
        {"full", [full](auto d) { return full->Initialize(d); }, [full](auto n) { return full->ResourceBytes(n); },
         [full](auto n) { return full->CategoryCount(HashValue::Hash(n)); }},
        {"categorized quick", [quick](auto d) { return quick->Initialize(d); },
         [quick](auto n) { return quick->ResourceBytes(n); },
         [quick](auto n) { return quick->CategoryCount(HashValue::Hash(n)); }},
        {"categorized simple", [simple](auto d) { return simple->Initialize(d); },
         [simple](auto n) { return simple->ResourceBytes(n); },
         [simple](auto n) { return simple->CategoryCount(HashValue::Hash(n)); }},
        {"quick", [plainQuick](auto d) { return plainQuick->Initialize(d); },
         [plainQuick](auto n) { return plainQuick->ResourceBytes(n); }, [](auto) { return -2; }},
    };
}

TEST(IndexedReaders, FindEveryResourceAndCategoryRawOrCompressed) {
    std::vector<QvrPackageWriter::Resource> resources;
    // Names start at 1 while the vector starts at 0, so name i is at resources[i - 1]. The
    // trailing x's vary the lengths: 9 holds "level 9xx". Equal lengths could hide a mix-up of
    // neighbouring records.
    for (int i = 1; i <= 400; ++i)
        resources.push_back({std::to_string(i), B("level " + std::to_string(i) + std::string(i % 7, 'x'))});
    for (bool compress : {false, true}) {
        // A category with an empty name is an ordinary one, looked up by the hash of the empty
        // string.
        const Bytes package = Package(resources, compress, {{"", 3}, {"sub", 9}});
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(reader.name + (compress ? " compressed" : " raw"));
            ASSERT_TRUE(reader.init(package));
            // 400 entries span two table batches of 341.
            for (int i : {1, 2, 341, 342, 400}) EXPECT_EQ(reader.get(std::to_string(i)), resources[i - 1].bytes);
            EXPECT_EQ(reader.get("401"), std::nullopt);
            // The plain quick reader answers -2 here and skips the category checks.
            if (reader.category("sub") != -2) {
                EXPECT_EQ(reader.category("sub"), 9);
                EXPECT_EQ(reader.category(""), 3);
                EXPECT_EQ(reader.category("none"), -1);
            }
        }
        qvr::SingleResourceQvrPackageParser single;
        ASSERT_TRUE(single.Initialize(package, "342"));
        // Name 342 is the first entry of the second batch, so the search has to go past a full
        // batch.
        EXPECT_EQ(single.TryGetResourceBytes(), resources[341].bytes);
        qvr::SingleResourceQvrPackageParser missing;
        // A name that is not in the package is no failure to initialize; it shows up as an empty
        // result afterwards.
        EXPECT_TRUE(missing.Initialize(package, "9999"));
        EXPECT_EQ(missing.TryGetResourceBytes(), std::nullopt);
    }
}

TEST(IndexedReaders, DamagedPackagesFailWithoutZeroFilledData) {
    const Bytes good = Package({{"a", B("alpha")}, {"b", B("bravo-bravo")}}, false);
    Bytes noise(2000);
    // Varied bytes keep the gzip member of "b" longer than the 40 bytes cut off below, so the cut
    // leaves the member of "a" whole.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    const Bytes goodZ = Package({{"a", B(std::string(300, 'a'))}, {"b", noise}}, true);
    struct Case {
        std::string name;
        Bytes package;
        bool initializes;  // the tables still read
    };
    Bytes badMagic = good;
    badMagic[0] ^= 1;
    Bytes badVersion = good;
    badVersion[2] ^= 1;
    Bytes hugeCount = good;
    // Byte 9 is where the resource count starts: 2 for the magic, 2 for the version, 1 for the
    // data type and 4 for the category count.
    Put32(hugeCount, 9, 0x7FFFFFF0u);
    Bytes pastEnd = good;
    // With no categories the records start at 13. Skipping the first record (12) and the second
    // one's hash and offset (8) gives byte 33, its length field.
    Put32(pastEnd, 13 + 12 + 8, 1'000'000);  // entry "b" claims a megabyte
    Bytes cutGzip = goodZ;
    cutGzip.resize(cutGzip.size() - 40);  // the last member, "b"'s, loses its end
    const std::vector<Case> cases{
        {"13 bytes", Bytes(good.begin(), good.begin() + 13), false},
        {"wrong magic", badMagic, false},
        {"wrong version", badVersion, false},
        {"table count past the file", hugeCount, false},
        {"length past the file", pastEnd, true},
    };
    for (const Case& c : cases) {
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(c.name + " / " + reader.name);
            const bool ok = reader.init(c.package);
            EXPECT_EQ(ok, c.initializes);
            // A bad length does not stop the tables from being read, so it has to be caught when
            // the resource is asked for.
            if (ok) { EXPECT_EQ(reader.get("b"), std::nullopt); }
        }
        qvr::SingleResourceQvrPackageParser single;
        // This reader may refuse at either step; what matters is that the two together never hand
        // out bytes.
        EXPECT_FALSE(single.Initialize(c.package, "b") && single.TryGetResourceBytes().has_value()) << c.name;
    }
    // A gzip member cut short gives no resource, never a padded one.
    qvr::QVRPackageParser reader;
    ASSERT_TRUE(reader.Initialize(cutGzip));
    EXPECT_EQ(reader.ResourceBytes("a"), B(std::string(300, 'a')));
    EXPECT_EQ(reader.ResourceBytes("b"), std::nullopt);
    qvr::SingleResourceQvrPackageParser single;
    // The single-resource reader already fetches its resource while initializing, so the cut
    // member fails here, whereas the full parser above opened the same package.
    EXPECT_FALSE(single.Initialize(cutGzip, "b"));
    EXPECT_EQ(single.TryGetResourceBytes(), std::nullopt);
}

TEST(IndexedReaders, TheCategoriesOnlyReaderAnswersCategoriesAlone) {
    const Bytes package = Package({{"a", B("x")}, {"b", B("y")}}, false, {{"levels", 2}, {"", 1}});
    qvr::CategoriesOnlyQvrPackageParser reader;
    ASSERT_TRUE(reader.Initialize(package));
    EXPECT_EQ(reader.CategoryCount(HashValue::Hash("levels")), 2);
    EXPECT_EQ(reader.CategoryCount(HashValue::Hash("other")), -1);
    // Resource "a" is in the package, yet this reader does not report it.
    EXPECT_FALSE(reader.ContainsHash(HashValue::Hash("a")));
    EXPECT_EQ(reader.ResourceBytes("a"), std::nullopt);
    // Whole entries per batch: 341 * 12 and 682 * 6 both come to 4092 bytes. An entry size of 0
    // gives 0 instead of a division by zero.
    EXPECT_EQ(qvr::QvrPackageParserBase::GetMaxBatchSize(12), 341);
    EXPECT_EQ(qvr::QvrPackageParserBase::GetMaxBatchSize(6), 682);
    EXPECT_EQ(qvr::QvrPackageParserBase::GetMaxBatchSize(0), 0);
    // A package without resources: the base family refuses it.
    qvr::QuickQvrPackageParser empty;
    // Three categories make the package 31 bytes long, more than a header and one resource record
    // need, so the case is about the missing resources and not about a short file.
    EXPECT_FALSE(empty.Initialize(Package({}, false, {{"c", 0}, {"d", 0}, {"e", 0}})));
}

TEST(IndexedReaders, RepeatedHashesFollowEachReadersRule) {
    // Written by hand: the writer refuses two resources with one hash.
    Bytes first = Package({{"x", B("first")}, {"y", B("second")}}, false);
    // Replaces just the hash of the second record. Its offset and length still lead to "second",
    // so the result tells which entry a reader chose.
    Put32(first, 13 + 12, HashValue::Hash("x"));  // entry 2 now also named "x"
    qvr::SingleResourceQvrPackageParser single;
    ASSERT_TRUE(single.Initialize(first, "x"));
    EXPECT_EQ(single.TryGetResourceBytes(), B("second"));  // the later one of a batch
    for (const Reader& reader : Readers()) {
        ASSERT_TRUE(reader.init(first));
        // These readers keep the entry that comes first, unlike the single-resource reader above.
        EXPECT_EQ(reader.get("x"), B("first")) << reader.name;
    }
    EXPECT_FALSE(QvrPackageWriter::Write(std::vector<QvrPackageWriter::Resource>{{"x", B("1")}, {"x", B("2")}}, false)
                     .has_value());
}

TEST(IndexedReaders, ARepeatedEntryThatCannotBeReadLeavesTheSingleReaderEmpty) {
    // The later entry of a batch is the one the single-resource reader hands out; when it cannot
    // be read, the earlier one must not be handed out in its place beside the failure.
    struct Case {
        const char* name;
        std::uint32_t length;  // of the second entry, also named "x"
    };
    // The data section holds 11 bytes ("first" and "second"), so a length of 4096 runs past it. A
    // length of 0 counts as unreadable for this reader too.
    for (const Case& c : {Case{"empty", 0}, Case{"past the end", 4096}}) {
        Bytes package = Package({{"x", B("first")}, {"y", B("second")}}, false);
        Put32(package, 13 + 12, HashValue::Hash("x"));
        Put32(package, 13 + 12 + 8, c.length);
        qvr::SingleResourceQvrPackageParser single;
        EXPECT_FALSE(single.Initialize(package, "x")) << c.name;
        EXPECT_FALSE(single.TryGetResourceBytes().has_value()) << c.name;
        // The failure has to leave a message as well as an empty result.
        EXPECT_FALSE(single.LastError().empty()) << c.name;
    }
}

class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // folders.
        root =
            std::filesystem::temp_directory_path() / ("qvr-unpack-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since some checks
        // rely on a file being absent.
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The listing and the packed files are given separately, so a test can list a file that is not
    // packed or give it a path that must be refused. The listing goes in last, under the name
    // "qvr_content".
    Bytes WithListing(const std::vector<qvr::QvrContentResource>& listed,
                      const std::vector<QvrPackageWriter::Resource>& files) {
        qvr::QvrContentData listing;
        listing.package_name = "pack";
        listing.resources = listed;
        const std::string json = listing.ToJson();
        std::vector<QvrPackageWriter::Resource> resources = files;
        resources.push_back({"qvr_content", B(json)});
        return Package(resources, true);
    }
    std::filesystem::path root;
};

TEST_F(UnpackTest, WritesListedFilesAndRefusesPathsThatLeaveTheFolder) {
    const auto dest = root / "out";
    qvr::QVRPackageParser ok;
    ASSERT_TRUE(
        ok.Initialize(WithListing({{"qvr_content", "/qvr_content.json"}, {"d/f", "/d/f.txt"}}, {{"d/f", B("hello")}})));
    ASSERT_TRUE(ok.UnpackByContentFile(dest));
    std::ifstream in(dest / "d" / "f.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "hello");

    // Covers a parent step at the start, a second slash that would make the rest absolute, a
    // parent step deeper in the path, backslashes as separators, and a "." segment, which is
    // refused although it would stay inside the folder.
    for (const std::string bad :
         {"/../escape.txt", "//etc/escape.txt", "/d/../../escape.txt", "/d\\..\\escape.txt", "/./x"}) {
        qvr::QVRPackageParser reader;
        // Opening succeeds whatever the listing says; the path is judged when unpacking.
        ASSERT_TRUE(reader.Initialize(WithListing({{"f", bad}}, {{"f", B("x")}})));
        EXPECT_FALSE(reader.UnpackByContentFile(dest)) << bad;
        // Where "/../escape.txt" would land, one level above dest.
        EXPECT_FALSE(std::filesystem::exists(root / "escape.txt")) << bad;
    }
    qvr::QVRPackageParser missing;
    ASSERT_TRUE(missing.Initialize(WithListing({{"gone", "/gone.txt"}}, {{"other", B("x")}})));
    // A listed resource that the package does not hold makes the whole call fail.
    EXPECT_FALSE(missing.UnpackByContentFile(dest));

    qvr::QVRPackageParser hashes;
    ASSERT_TRUE(hashes.Initialize(Package({{"f", B("x")}}, false)));
    // Needs no listing: each file is named by the decimal form of its hash.
    ASSERT_TRUE(hashes.UnpackByHashes(root / "h"));
    EXPECT_TRUE(std::filesystem::exists(root / "h" / std::to_string(HashValue::Hash("f"))));
}

TEST_F(UnpackTest, FindContentFallsBackToTheFirstResourceThatIsAListing) {
    qvr::QvrContentData listing;
    listing.package_name = "p";
    listing.resources = {{"n", "/n.json"}};
    qvr::QVRPackageParser reader;
    // No resource is called "qvr_content", so the contents have to be tried. "junk" does not
    // parse, "empty" parses but lists no resources and is passed over, and "n" is the one found.
    ASSERT_TRUE(reader.Initialize(
        Package({{"junk", B("not json")},
                 {"empty", B(R"({"package_name":"e","compress":true,"categories":[],"resources":[]})")},
                 {"n", B(listing.ToJson())}},
                false)));
    const auto found = reader.FindContent();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->package_name, "p");

    std::filesystem::create_directories(root);
    const auto file = root / "p.bytes";
    const Bytes bytes = Package({{"a", B("from a file")}}, true);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the parser opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    qvr::SingleResourceQvrPackageParser single;
    ASSERT_TRUE(single.Initialize(file, "a"));
    EXPECT_EQ(single.TryGetResourceString(qvr::TextEncoding::Utf8), "from a file");
    qvr::QVRPackageParser none;
    EXPECT_FALSE(none.Initialize(root / "absent.bytes"));
}

}  // namespace
