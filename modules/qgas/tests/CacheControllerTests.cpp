/*
 * Runs CacheController against real files in a test folder, then checks the bytes handed back, the
 * files left behind and the analytics reported. The controller is built on first use, so a test
 * can lay files down before its migration and clean-up look at the folder. Outcomes arrive through
 * callbacks, so the helpers wait for an answer before anything is asserted. Destroying the
 * controller waits for its background work, and the tests use that both to read final disk state
 * and to imitate a restart. The access-time tests at the middle need no fixture, as they call only
 * static conversions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/core/Utils/EngineJsonProvider.hpp"
#include "modules/qgas/Cache/CacheController.hpp"
#include "modules/qgas/Cache/CachePaths.hpp"
#include "modules/qgas/QGASFacade.hpp"
#include "modules/qgas/RequestHelper.hpp"
#include "modules/qgas/tests/QGASTestKit.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"

namespace qgas {
namespace {

using testing::Bytes;
using testing::BytesOf;
namespace fs = std::filesystem;

// Gives the checksum a meta record must carry for its bytes to verify. Tests put 0 in the record
// when no comparison is wanted.
std::uint32_t Crc(const Bytes& bytes) { return core::CrcCalculator::GetCrc(std::span<const std::uint8_t>(bytes)); }

// Encodes a record with the facade, so a planted file has the binary form the controller reads. A
// failed encoding marks the test as failed but does not stop it.
Bytes MetaBytes(const CachedResourceMetaV2& meta) {
    Bytes bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(QGASFacade().TrySerialize(meta, bytes, error));
    return bytes;
}

// Decodes the record straight from disk instead of through GetCachedResourceMeta, because that
// lookup has effects of its own, such as removing a record whose resource is gone. Bytes that
// cannot be decoded give an empty optional.
std::optional<CachedResourceMetaV2> MetaOnDisk(const fs::path& file) {
    std::optional<CachedResourceMetaV2> meta;
    std::optional<base::Error> error;
    if (!QGASFacade().TryDeserialize(testing::ReadBytes(file), meta, error)) return std::nullopt;
    return meta;
}

class QGASCacheTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config = std::make_shared<wrappers::testing::FakeConfigController>();
        // Analytics must be ready before a controller exists, since migration and clean-up already
        // report while it starts. The key is set after Init and a test may still change it later.
        Analytics::Init(config);
        config->SetValue("qgas_dev_analytics_enabled", 1);
    }
    void TearDown() override {
        // Goes first so that no worker thread is still writing files or reports while the base
        // fixture tears down.
        cache.reset();
        EngineTest::TearDown();
    }

    CacheController& Cache() {
        // Construction starts the migration and the clean-up, so the moment of the first call
        // decides which files they see. After cache.reset() the next call builds a second
        // controller over the same folder, as a new start of the app would.
        if (!cache) cache = std::make_unique<CacheController>(std::make_shared<core::EngineJsonProvider>());
        return *cache;
    }

    // Writes through the cache and waits for its outcome.
    bool Store(const std::string& id, const Bytes& bytes, CachedResourceMetaV2 meta) {
        // The optional keeps "no answer yet" apart from "answered false", which RunUntil needs to
        // know when to stop.
        std::optional<bool> result;
        Cache().CacheResource(id, bytes, std::move(meta), [&](bool ok) { result = ok; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    // Failures are counted rather than flagged, so a callback that ran twice would show as 2 where
    // a test expects 1.
    struct Read {
        std::optional<Bytes> bytes;
        int failures = 0;
        bool inCall = false;
        bool done() const { return bytes || failures > 0; }
    };
    Read ReadBack(const std::string& id, float timeout = 0) {
        Read read;
        // Stays false until the provide call has returned. A failure callback that still sees
        // false was therefore run inside the call, and one that sees true came later.
        bool returned = false;
        Cache().ProvideResourceAsBytesArray(
            id, timeout, [&](const Bytes& b) { read.bytes = b; },
            [&] {
                ++read.failures;
                read.inCall = !returned;
            });
        returned = true;
        EXPECT_TRUE(RunUntil([&] { return read.done(); }));
        // Runs on a little after the first answer, so that a late second callback is counted too.
        Settle(5);
        return read;
    }

    // Puts a resource and its meta record on disk as an earlier run left them.
    void Plant(const std::string& id, const Bytes& bytes, const CachedResourceMetaV2& meta) {
        testing::WriteBytes(CacheFolder() / id, bytes);
        // The record sits beside its resource under the same name plus ".qvm": id "dir/b" gives
        // the files "dir/b" and "dir/b.qvm".
        testing::WriteBytes(CacheFolder() / (id + ".qvm"), MetaBytes(meta));
    }

    std::shared_ptr<wrappers::testing::FakeConfigController> config;
    std::unique_ptr<CacheController> cache;
};

TEST_F(QGASCacheTest, InvalidIdsAreRefusedEverywhereAndReported) {
    struct Case {
        std::string id;
        std::string message;
    };
    // One case for each way an id is refused: empty, the record extension, the coordinator's file
    // name, and paths that climb, are absolute, or hold an empty segment, a "." segment or a
    // backslash.
    const std::vector<Case> cases{
        {"", "Validate resource id failed - resourceId is null or empty"},
        {"x.qvm", "Resource can't have format .qvm"},
        {"coord", "Resource id cant be equal to coords filename: coord"},
        {"../outside", "Resource id is not a relative path inside the cache folder"},
        {"/etc/passwd", "Resource id is not a relative path inside the cache folder"},
        {"fonts//latin", "Resource id is not a relative path inside the cache folder"},
        {"fonts/./latin", "Resource id is not a relative path inside the cache folder"},
        {"a\\b", "Resource id is not a relative path inside the cache folder"},
    };
    // Starts the controller and lets its startup reports pass, so the loop sees only those caused
    // by the ids.
    Cache();
    Settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, otherwise reports for the previous id would fail the object check
        // below.
        engine::android::DesktopAnalyticsHost::Clear();
        EXPECT_FALSE(Cache().IsResourceCached(c.id));
        std::optional<bool> stored;
        Cache().CacheResource(c.id, BytesOf("data"), {}, [&](bool ok) { stored = ok; });
        ASSERT_TRUE(stored.has_value()) << "a refused write answers inside the call";
        EXPECT_FALSE(*stored);
        const Read read = ReadBack(c.id);
        EXPECT_EQ(read.failures, 1);
        EXPECT_TRUE(read.inCall);
        EXPECT_FALSE(Cache().ProvideResourcePath(c.id));
        Settle();
        const auto reports = Reports();
        // Four entry points are tried with the id (cached check, write, read, path) and each must
        // report at least once. More is accepted.
        ASSERT_GE(reports.size(), 4u);
        for (const auto& report : reports) {
            EXPECT_EQ(report.value("reason", ""), "invalid_value");
            // The fallback is "?" and not an empty string because one case has an empty id: a
            // report without the field would otherwise pass for it.
            EXPECT_EQ(report.value("object", "?"), c.id);
            EXPECT_EQ(report.value("message", ""), c.message);
        }
    }
    // "../outside" joined to the cache folder would land one level up, so that is where a leaked
    // write would appear.
    EXPECT_FALSE(fs::exists(profile / "files" / "outside"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "x.qvm"));
}

TEST_F(QGASCacheTest, WriteThenReadGivesTheBytesAndStampsTheAccessTime) {
    const Bytes bytes = BytesOf("font set bytes");
    // The fields are, in order, the ETag, the expiration in seconds, the last access time and the
    // checksum. The access time is left out here so that its presence after the read shows the
    // cache stamped it.
    CachedResourceMetaV2 meta{"etag-1", 3600, std::nullopt, Crc(bytes)};
    ASSERT_TRUE(Store("fonts/latin", bytes, meta));
    EXPECT_TRUE(Cache().IsResourceCached("fonts/latin"));
    EXPECT_FALSE(Cache().IsCachingResource("fonts/latin"));
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "fonts" / "latin"), bytes);
    ASSERT_EQ(Cache().ProvideResourcePath("fonts/latin"), CacheFolder() / "fonts" / "latin");

    const Read read = ReadBack("fonts/latin");
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, bytes);
    EXPECT_FALSE(read.inCall);
    const auto stored = Cache().GetCachedResourceMeta("fonts/latin");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ETag, "etag-1");
    EXPECT_EQ(stored->ExpirationSeconds, 3600);
    EXPECT_EQ(stored->Crc, Crc(bytes));
    ASSERT_TRUE(stored->LastAccessTimeUtc);
    EXPECT_TRUE(std::regex_match(*stored->LastAccessTimeUtc, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
        << *stored->LastAccessTimeUtc;
    const auto stamped = CacheController::ParseAccessTime(*stored->LastAccessTimeUtc);
    ASSERT_TRUE(stamped);
    // The text holds whole seconds only, and the write and read take time, so the stamp is
    // compared with a 5 s tolerance.
    EXPECT_LT(std::chrono::abs(CacheController::Clock::now() - *stamped), std::chrono::seconds(5));

    // Storing an id again replaces it, and the report tells the two apart: the first write is
    // "downloaded", the second "updated".
    ASSERT_TRUE(Store("fonts/latin", BytesOf("newer"), {"etag-2", 0, std::nullopt, 0}));
    Settle();
    EXPECT_EQ(States("fonts/latin"), (std::vector<std::string>{"downloaded", "updated"}));
}

TEST_F(QGASCacheTest, FailedWriteCleansUpWithoutTouchingOtherResources) {
    const Bytes inner = BytesOf("inner");
    ASSERT_TRUE(Store("fonts/latin", inner, {"e", 0, std::nullopt, Crc(inner)}));
    // "fonts" is a folder of other resources: writing a resource of that name must fail cleanly.
    EXPECT_FALSE(Store("fonts", BytesOf("clash"), {"e", 0, std::nullopt, 0}));
    Settle();
    EXPECT_TRUE(HasReport("write_exception", "fonts"));
    // The failed write tries to remove what it left under "fonts", which cannot succeed while the
    // folder holds "latin". The exact list also shows that no "downloaded" was reported.
    EXPECT_EQ(States("fonts"), (std::vector<std::string>{"deleted_cache_failed"}));
    EXPECT_FALSE(fs::exists(CacheFolder() / "fonts.qvm"));
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "fonts" / "latin"), inner);
    EXPECT_TRUE(ReadBack("fonts/latin").bytes);
}

TEST_F(QGASCacheTest, UnverifiableReadsFailAndDeleteWhatCannotBeTrusted) {
    const Bytes bytes = BytesOf("payload");
    // Flipping the lowest bit gives a checksum that is sure to differ from the right one.
    Plant("bad_crc", bytes, {"e", 0, std::nullopt, Crc(bytes) ^ 1u});
    Plant("good", bytes, {"e", 0, std::nullopt, Crc(bytes)});
    // A checksum of 0 means there is nothing to compare, so this resource is read like a verified
    // one.
    Plant("unchecked", bytes, {"e", 0, std::nullopt, 0});
    testing::WriteBytes(CacheFolder() / "no_meta", bytes);

    const Read bad = ReadBack("bad_crc");
    EXPECT_EQ(bad.failures, 1);
    EXPECT_FALSE(bad.bytes);
    // A mismatch removes both the resource and its record, so the id no longer counts as cached
    // and can be downloaded afresh.
    EXPECT_FALSE(fs::exists(CacheFolder() / "bad_crc"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "bad_crc.qvm"));
    EXPECT_FALSE(Cache().IsResourceCached("bad_crc"));

    EXPECT_TRUE(ReadBack("good").bytes);
    EXPECT_TRUE(ReadBack("unchecked").bytes);

    // A resource without a meta record counts as cached for its path, but its bytes can't be read.
    EXPECT_TRUE(Cache().ProvideResourcePath("no_meta"));
    EXPECT_EQ(ReadBack("no_meta").failures, 1);
    EXPECT_EQ(ReadBack("never_cached").failures, 1);
    Settle();
    EXPECT_TRUE(HasReport("write_exception", "no_meta"));
    // Unlike a wrong checksum, an absent record only fails the read; the file itself stays.
    EXPECT_TRUE(fs::exists(CacheFolder() / "no_meta"));
}

TEST_F(QGASCacheTest, MetaLookupsCleanUpAfterLostResources) {
    // The flag file makes startup skip the migration. Without it "garbled.qvm" would be taken for
    // a broken JSON record and deleted before the lookup under test could see it.
    testing::WriteBytes(CacheFolder() / "migrated_to_binary.qvm", {});
    testing::WriteBytes(CacheFolder() / "orphan.qvm", MetaBytes({"e", 0, std::nullopt, 0}));
    testing::WriteBytes(CacheFolder() / "garbled", BytesOf("x"));
    testing::WriteBytes(CacheFolder() / "garbled.qvm", BytesOf("not a container"));
    testing::WriteBytes(CacheFolder() / "empty", BytesOf("x"));
    testing::WriteBytes(CacheFolder() / "empty.qvm", {});

    // The lookup itself removes a record whose resource file does not exist.
    EXPECT_FALSE(Cache().GetCachedResourceMeta("orphan"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "orphan.qvm"));
    // Unparsable or empty records read as none and are left for the next download to replace.
    EXPECT_FALSE(Cache().GetCachedResourceMeta("garbled"));
    EXPECT_TRUE(fs::exists(CacheFolder() / "garbled.qvm"));
    EXPECT_FALSE(Cache().GetCachedResourceMeta("empty"));
    EXPECT_TRUE(fs::exists(CacheFolder() / "empty.qvm"));
}

// A folder in a meta record's place is damage, and goes aside so the record can be written again;
// one that the ids of other resources name ("shared.qvm/inner") holds their records and stays.
TEST_F(QGASCacheTest, AFolderInAMetaRecordsPlaceGoesAsideUnlessItHoldsOtherResources) {
    const Bytes bytes = BytesOf("bytes");
    // Only an id that ends in ".qvm" is refused, so this one is valid. It turns "shared.qvm" into
    // a folder, exactly where the record of the id "shared" would go.
    ASSERT_TRUE(Store("shared.qvm/inner", bytes, {"inner", 0, std::nullopt, Crc(bytes)}));
    testing::WriteBytes(CacheFolder() / "shared", bytes);
    EXPECT_FALSE(Cache().GetCachedResourceMeta("shared"));
    EXPECT_TRUE(fs::is_regular_file(CacheFolder() / "shared.qvm" / "inner.qvm"));
    EXPECT_EQ(Cache().GetCachedResourceMeta("shared.qvm/inner")->ETag, "inner");

    testing::WriteBytes(CacheFolder() / "plain", bytes);
    // The folder here holds just an empty sub-folder and no other resource's record, which is what
    // makes it count as damage.
    fs::create_directories(CacheFolder() / "plain.qvm" / "kept");
    EXPECT_FALSE(Cache().GetCachedResourceMeta("plain"));
    EXPECT_TRUE(fs::is_directory(CacheFolder() / "plain.qvm.damaged" / "kept")) << "what was there is kept";
    // With the folder renamed to "plain.qvm.damaged" the name is free again, so the write can put
    // a record there.
    ASSERT_TRUE(Store("plain", bytes, {"plain", 0, std::nullopt, Crc(bytes)}));
    EXPECT_EQ(Cache().GetCachedResourceMeta("plain")->ETag, "plain");
}

TEST_F(QGASCacheTest, BatchReadCollectsTheVerifiedResources) {
    const Bytes a = BytesOf("alpha"), b = BytesOf("beta");
    Plant("a", a, {"e", 0, std::nullopt, Crc(a)});
    Plant("dir/b", b, {"e", 0, std::nullopt, Crc(b)});
    // Alpha's bytes under beta's checksum: well-formed files that fail verification.
    Plant("corrupt", a, {"e", 0, std::nullopt, Crc(b)});
    auto helper = RequestHelper::Create();

    std::optional<std::map<std::string, Bytes>> result;
    // Five ids go in and two come out: "corrupt" fails its checksum, "missing" has no file and
    // "coord" is a reserved name. Failed ids are left out of the map and do not fail the batch.
    Cache().ProvideResourcesAsDictionary(*helper, {"a", "dir/b", "corrupt", "missing", "coord"}, 5,
                                         [&](const std::map<std::string, Bytes>& read) { result = read; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (std::map<std::string, Bytes>{{"a", a}, {"dir/b", b}}));

    std::optional<std::map<std::string, Bytes>> none;
    // Neither id gets as far as a background read, so the single callback has run by the time the
    // call returns and no waiting is needed.
    Cache().ProvideResourcesAsDictionary(*helper, {"", "missing"}, 0,
                                         [&](const std::map<std::string, Bytes>& read) { none = read; });
    ASSERT_TRUE(none.has_value()) << "reads that all fail at once complete inside the call";
    EXPECT_TRUE(none->empty());
}

TEST_F(QGASCacheTest, InvalidationAndExpirationUpdates) {
    const Bytes bytes = BytesOf("x");
    // A current access time keeps the startup clean-up from deleting the resource, whose limit is
    // 100 s. Kept as text, it can be compared exactly after the update.
    const std::string now = CacheController::FormatAccessTime(CacheController::Clock::now());
    Plant("r", bytes, {"e", 100, now, 0});
    Cache().UpdateResourceExpirationSeconds("r", 7);
    EXPECT_EQ(Cache().GetCachedResourceMeta("r")->ExpirationSeconds, 7);
    EXPECT_EQ(Cache().GetCachedResourceMeta("r")->LastAccessTimeUtc, now);
    // Updating an id that is not cached must not create a record without a resource.
    Cache().UpdateResourceExpirationSeconds("missing", 7);
    EXPECT_FALSE(fs::exists(CacheFolder() / "missing.qvm"));

    Cache().ClearCachedResource("r");
    // Clearing an id that was never stored is still reported as "invalidated".
    Cache().ClearCachedResource("never_there");
    Settle();
    EXPECT_FALSE(fs::exists(CacheFolder() / "r"));
    EXPECT_FALSE(fs::exists(CacheFolder() / "r.qvm"));
    EXPECT_EQ(States("r"), (std::vector<std::string>{"invalidated"}));
    EXPECT_EQ(States("never_there"), (std::vector<std::string>{"invalidated"}));
}

// Readers stamp the access time on their own threads while the main thread clears the
// expiration: the main thread's value is the one that stays.
TEST_F(QGASCacheTest, ConcurrentReadersKeepTheMainThreadsExpiration) {
    const Bytes bytes(4096, 7);
    Plant("shared", bytes, {"e", 100, std::nullopt, Crc(bytes)});
    int outcomes = 0;
    // Success and failure both count, since the test is about the record and needs only the end of
    // all 16 reads.
    for (int i = 0; i < 16; ++i)
        Cache().ProvideResourceAsBytesArray(
            "shared", 0, [&](const Bytes&) { ++outcomes; }, [&] { ++outcomes; });
    // Called while readers may be at work. A reader that wrote back a whole record it had loaded
    // earlier would bring the 100 back, and the check for 0 below would fail.
    Cache().UpdateResourceExpirationSeconds("shared", 0);
    ASSERT_TRUE(RunUntil([&] { return outcomes == 16; }));
    cache.reset();  // waits for every reader's last meta write
    const auto meta = MetaOnDisk(CacheFolder() / "shared.qvm");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->ExpirationSeconds, 0);
    EXPECT_TRUE(meta->LastAccessTimeUtc);
}

TEST_F(QGASCacheTest, CoordFileRoundTripsAndClears) {
    EXPECT_FALSE(Cache().GetCoordsContent());
    CoordContentResponseModelV2 coord;
    coord.Cdns = std::vector<std::string>{"https://a.example", "https://b.example"};
    Cache().CacheCoord(coord);
    const auto bytes = Cache().GetCoordsContent();
    ASSERT_TRUE(bytes);
    std::optional<CoordContentResponseModelV2> back;
    std::optional<base::Error> error;
    ASSERT_TRUE(QGASFacade().TryDeserialize(*bytes, back, error));
    // Compares the whole model, so a field lost on the way to disk and back would show.
    EXPECT_EQ(*back, coord);
    Cache().ClearCoordsContent();
    EXPECT_FALSE(Cache().GetCoordsContent());
}

TEST(QGASAccessTime, FormatsAndParsesTheGeneralForm) {
    using namespace std::chrono;
    const auto time = sys_days(year(2025) / 3 / 7) + hours(14) + minutes(5) + seconds(9);
    EXPECT_EQ(CacheController::FormatAccessTime(time), "03/07/2025 14:05:09");
    EXPECT_EQ(CacheController::ParseAccessTime("03/07/2025 14:05:09"), time);
    // Parsing takes month and day without the leading zero, although formatting always pads them.
    EXPECT_EQ(CacheController::ParseAccessTime("3/7/2025 14:05:09"), time);
    // Each text breaks one rule: empty, two-digit year, month 13 (the month comes first), a day
    // February lacks, hour 24, no seconds, trailing text, no date at all.
    for (const char* bad : {"", "03/07/25 14:05:09", "13/07/2025 14:05:09", "02/30/2025 10:00:00",
                            "03/07/2025 24:00:00", "03/07/2025 14:05", "03/07/2025 14:05:09Z", "garbage"})
        EXPECT_FALSE(CacheController::ParseAccessTime(bad)) << bad;
}

// A damaged record's year may lie beyond what the clock counts in nanoseconds: refused, never
// computed (an overflow there is undefined behaviour).
TEST(QGASAccessTime, RefusesTimesTheClockCannotHold) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // A signed 64-bit count of nanoseconds reaches about 9223372036.85 s either side of 1970, that
    // is from 00:12:43.15 on 21 September 1677 to 23:47:16.85 on 11 April 2262. Whole seconds must
    // fall inside, so 00:12:44 is the first accepted and 23:47:16 the last.
    const Case cases[]{
        {"03/14/0262 12:00:00", false}, {"01/01/0000 00:00:00", false}, {"09/21/1677 00:12:43", false},
        {"09/21/1677 00:12:44", true},  {"01/01/1970 00:00:00", true},  {"04/11/2262 23:47:16", true},
        {"04/11/2262 23:47:17", false}, {"12/31/9999 23:59:59", false},
    };
    for (const auto& [text, accepted] : cases) {
        const auto parsed = CacheController::ParseAccessTime(text);
        EXPECT_EQ(parsed.has_value(), accepted) << text;
        // Formatting the result back proves that an accepted time near the limits did not wrap to
        // another date.
        if (parsed) { EXPECT_EQ(CacheController::FormatAccessTime(*parsed), text); }
    }
}

class QGASCacheStartupTest : public QGASCacheTest {
protected:
    // Builds access times relative to the present, so the ages in the cases hold whenever the
    // tests run.
    static std::string Ago(int seconds) {
        return CacheController::FormatAccessTime(CacheController::Clock::now() - std::chrono::seconds(seconds));
    }
};

TEST_F(QGASCacheStartupTest, CleanUpRemovesOnlyExpiredResources) {
    struct Case {
        std::string id;
        std::int32_t expiration;
        std::optional<std::string> lastAccess;
        bool deleted;
    };
    // A resource is deleted only with a positive limit and a readable access time older than it:
    // 61 s against 60 goes, 30 s stays. With 0 or -1 even 100000 s is not too old, and a missing
    // or unreadable time keeps the file.
    const std::vector<Case> cases{
        {"expired", 60, Ago(61), true},
        {"fresh", 60, Ago(30), false},
        {"never_expires", 0, Ago(100000), false},
        {"negative", -1, Ago(100000), false},
        {"unparsable_time", 60, "yesterday", false},
        {"no_time", 60, std::nullopt, false},
    };
    for (const auto& c : cases) Plant(c.id, BytesOf("x"), {"e", c.expiration, c.lastAccess, 0});
    // As old as the "expired" case, but one folder down, where the clean-up does not look.
    Plant("sub/expired", BytesOf("x"), {"e", 60, Ago(61), 0});
    testing::WriteBytes(CacheFolder() / "no_meta", BytesOf("x"));
    // The flag file keeps the migration from looking at the planted records.
    testing::WriteBytes(CacheFolder() / "migrated_to_binary.qvm", {});

    Cache();
    cache.reset();  // the clean-up thread has finished
    Settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(!fs::exists(CacheFolder() / c.id), c.deleted);
        EXPECT_EQ(!fs::exists(CacheFolder() / (c.id + ".qvm")), c.deleted);
        // Kept resources must have no state reported at all, hence the comparison with an empty
        // list.
        EXPECT_EQ(States(c.id), c.deleted ? std::vector<std::string>{"deleted_expired"} : std::vector<std::string>{});
    }
    EXPECT_TRUE(fs::exists(CacheFolder() / "sub" / "expired")) << "sub-folders are not examined";
    EXPECT_TRUE(fs::exists(CacheFolder() / "no_meta"));
}

TEST_F(QGASCacheStartupTest, CleanUpReportsExpiryOnlyWhileTheKeyIsOne) {
    // Overrides the 1 from SetUp before the controller is built. The deletion must still happen;
    // only its report depends on the key.
    config->SetValue("qgas_dev_analytics_enabled", 0);
    Plant("expired", BytesOf("x"), {"e", 60, Ago(61), 0});
    Cache();
    cache.reset();
    Settle();
    EXPECT_FALSE(fs::exists(CacheFolder() / "expired"));
    EXPECT_TRUE(EventsNamed("qgas_resource_state").empty());
}

TEST_F(QGASCacheStartupTest, JsonCacheMigratesOnce) {
    // 2000000000 still fits a signed 32-bit integer, whose largest value is 2147483647. As a limit
    // it is about 63 years, so the clean-up leaves this old resource alone.
    testing::WriteText(CacheFolder() / "top.qvm",
                       R"({"ETag":"e1","ExpirationSeconds":2000000000,"LastAccessTimeUtc":"01/02/2024 10:00:00"})");
    testing::WriteText(CacheFolder() / "top", "bytes");
    testing::WriteText(CacheFolder() / "fonts" / "latin.qvm", R"({"ETag":null,"ExpirationSeconds":0})");
    testing::WriteText(CacheFolder() / "fonts" / "latin", "bytes");
    testing::WriteText(CacheFolder() / "broken.qvm", R"({"ETag":)");
    testing::WriteText(CacheFolder() / "wrong_type.qvm", R"({"ExpirationSeconds":"soon"})");
    testing::WriteText(CacheFolder() / "past_int.qvm", R"({"ExpirationSeconds":8.9e89})");
    // 4294967297 is 2^32 + 1 and would become 1 if simply cut to 32 bits, so it must be refused as
    // out of range. The neighbouring records cover a string, a huge number and a fraction.
    testing::WriteText(CacheFolder() / "wrapping.qvm", R"({"ExpirationSeconds":4294967297})");
    testing::WriteText(CacheFolder() / "fraction.qvm", R"({"ExpirationSeconds":2.5})");
    testing::WriteText(CacheFolder() / "empty.qvm", "");
    // A record already in binary form, which the migration must leave byte for byte as it is.
    Bytes binary = MetaBytes({"kept", 5, std::nullopt, 9});
    testing::WriteBytes(CacheFolder() / "already.qvm", binary);
    testing::WriteText(CacheFolder() / "coord", R"({"cdn":["https://a.example","https://b.example"]})");

    Cache();
    Settle();
    const auto top = MetaOnDisk(CacheFolder() / "top.qvm");
    ASSERT_TRUE(top);
    // JSON records carry no checksum, so the migrated one gets 0 and its resource is read without
    // a comparison.
    EXPECT_EQ(*top, (CachedResourceMetaV2{"e1", 2000000000, "01/02/2024 10:00:00", 0}));
    const auto latin = MetaOnDisk(CacheFolder() / "fonts" / "latin.qvm");
    ASSERT_TRUE(latin);
    EXPECT_EQ(*latin, (CachedResourceMetaV2{std::nullopt, 0, std::nullopt, 0}));
    EXPECT_FALSE(fs::exists(CacheFolder() / "broken.qvm"));
    EXPECT_TRUE(HasReport("migration_exeption", "broken"));
    for (const char* bad : {"wrong_type", "past_int", "wrapping", "fraction"}) {
        EXPECT_FALSE(fs::exists(CacheFolder() / (std::string(bad) + ".qvm"))) << bad;
        EXPECT_TRUE(HasReport("migration_exeption", bad)) << bad;
    }
    // An empty record is neither converted nor deleted, unlike the ones that fail to parse.
    EXPECT_TRUE(testing::ReadBytes(CacheFolder() / "empty.qvm").empty());
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "already.qvm"), binary);
    std::optional<CoordContentResponseModelV2> coord;
    std::optional<base::Error> error;
    ASSERT_TRUE(QGASFacade().TryDeserialize(testing::ReadBytes(CacheFolder() / "coord"), coord, error));
    EXPECT_EQ(coord->Cdns, (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_TRUE(fs::exists(CacheFolder() / "migrated_to_binary.qvm"));

    // The next start finds the flag and converts nothing.
    cache.reset();
    const std::string late = R"({"ETag":"late","ExpirationSeconds":0})";
    testing::WriteText(CacheFolder() / "late.qvm", late);
    testing::WriteText(CacheFolder() / "late", "bytes");
    // Drops the reports of the first start, so the final check covers the second one alone.
    engine::android::DesktopAnalyticsHost::Clear();
    Cache();
    Settle();
    // Still the JSON text as written, which shows that the flag skips the conversion entirely.
    EXPECT_EQ(testing::ReadBytes(CacheFolder() / "late.qvm"), BytesOf(late));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(QGASCacheStartupTest, FirstStartWithoutAFolderCreatesItAndAnUnreadableCoordStays) {
    Cache();
    EXPECT_TRUE(fs::is_directory(CacheFolder()));
    EXPECT_TRUE(fs::exists(CacheFolder() / "migrated_to_binary.qvm"));
    cache.reset();
    // Without the flag the next start migrates again and so comes to the bad coord file.
    fs::remove(CacheFolder() / "migrated_to_binary.qvm");
    testing::WriteText(CacheFolder() / "coord", "{not json");
    Cache();
    Settle();
    // The coord file is reported by its full path, while resource records are reported by id.
    EXPECT_TRUE(HasReport("migration_exeption", (CacheFolder() / "coord").string()));
    // Left for the coordinator, which deletes what it cannot parse.
    EXPECT_TRUE(fs::exists(CacheFolder() / "coord"));
}

}  // namespace
}  // namespace qgas
