/*
 * Pins the byte layout of the serialized containers and the date arithmetic behind the month keys.
 * The container tests encode a record through Write, look at raw offsets with U16 and U32 or alter
 * the bytes, and then decode them again through the same serializer. They share no state, so their
 * order does not matter, but the fixed offsets 19 and 42 recur in several of them and move
 * together when the layout changes. The date tests use fixed dates, and the last one installs its
 * own clock for each time zone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"

namespace {

using core::DateTime;
using namespace dailychallenge;
using DT = DateTimeExtensions;
using Bytes = std::vector<std::uint8_t>;

// A failed write is recorded with EXPECT and the bytes are returned as they stand, because gtest's
// ASSERT macros cannot be used in a function that returns a value. The calling test therefore runs
// on after a failure here.
template <class T>
Bytes Write(const T& record) {
    Bytes bytes;
    std::optional<base::Error> error;
    EXPECT_TRUE(DailyChallengeSerializer::TrySerializeGenericStatic(record, bytes, error));
    return bytes;
}

// Low byte first: the bytes 41, 0 read as 41 and 0, 1 as 256. There is no bounds check, so the
// caller has to know that offset + 1 exists.
std::uint16_t U16(const Bytes& b, std::size_t o) { return static_cast<std::uint16_t>(b[o] | b[o + 1] << 8); }
std::uint32_t U32(const Bytes& b, std::size_t o) {
    // The top byte is widened to unsigned before its shift. As a promoted int, a byte of 128 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(b[o] | b[o + 1] << 8 | b[o + 2] << 16 |
                                      static_cast<std::uint32_t>(b[o + 3]) << 24);
}

// One container's expected header. In the cases below the marker is the payload number plus one,
// and the content offset is the 19 header bytes plus the description length, as in 19 + 23 = 42
// for the module record.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    std::uint16_t payload;
    std::uint16_t descriptionLength;
    std::uint32_t content;
    std::uint8_t marker;
};

TEST(DcContainers, EachContainerCarriesItsHeaderValues) {
    DailyChallengeBackendResponseModel response;
    response.Content = std::vector<DailyChallengeBackendContentModel>{{1, 2, 3, 4}};
    response.Files = std::vector<DailyChallengeBackendFileModel>{{2, "p.qvr", 9, 1}};
    response.Cdn = std::vector<std::string>{"http://cdn/"};
    DailyChallengeBackendDataModel backend;
    backend.Response = response;
    backend.ResponseEtag = "tag";
    DailyChallengeCacheManagerDataModel cache;
    cache.CachedFiles.emplace();
    const HeaderCase cases[] = {
        {"module", Write(DailyChallengeModuleDataModel{}), 1, 23, 42, 2},
        {"content state", Write(backend), 4, 41, 60, 5},
        {"cache index", Write(cache), 6, 34, 53, 7},
        {"response", Write(response), 100, 33, 52, 101},
    };
    for (const auto& c : cases) {
        // The header reads below reach offset 18 without a bounds check, so a shorter result has
        // to end the test here.
        ASSERT_GT(c.bytes.size(), 20u) << c.name;
        EXPECT_EQ(c.bytes[0], 1) << c.name;
        EXPECT_EQ(U16(c.bytes, 1), c.payload) << c.name;
        EXPECT_EQ(U16(c.bytes, 3), 1) << c.name;
        EXPECT_EQ(U32(c.bytes, 5), 19u) << c.name;
        EXPECT_EQ(U16(c.bytes, 9), c.descriptionLength) << c.name;
        EXPECT_EQ(U32(c.bytes, 11), c.content) << c.name;
        // The stored length leaves out the marker byte that opens the content. With content at 42
        // in a file of 50 bytes it would be 50 - 42 - 1 = 7.
        EXPECT_EQ(U32(c.bytes, 15), c.bytes.size() - c.content - 1) << c.name;
        EXPECT_EQ(c.bytes[c.content], c.marker) << c.name;
    }
}

TEST(DcContainers, RecordsReadBackAndEmptyCollectionsReadAsMissing) {
    DailyChallengeModuleDataModel record;
    record.InstallDate = 5;
    record.FirstMonthDate = 6;
    record.IsTutorialShown = true;
    // Months is optional and has to be engaged before it is dereferenced to add entries.
    record.Months.emplace();
    (*record.Months)[10] = {10, true, false, std::vector<float>{0.5f, 1.0f}};
    (*record.Months)[20] = {20, false, false, std::vector<float>{}};
    std::optional<DailyChallengeModuleDataModel> read;
    std::optional<base::Error> error;
    ASSERT_TRUE(DailyChallengeSerializer::TryDeserializeGenericStatic(Write(record), read, error));
    EXPECT_EQ(read->Months->at(10), record.Months->at(10));
    // Month 20 was written with an empty day array, which comes back as no array at all. Comparing
    // whole months, as for month 10, would therefore not suit it.
    EXPECT_FALSE(read->Months->at(20).Days.has_value());
    // The map is now present but empty, and it too reads back as missing. Reusing `read` also
    // shows that the months of the first read do not linger in it.
    record.Months->clear();
    ASSERT_TRUE(DailyChallengeSerializer::TryDeserializeGenericStatic(Write(record), read, error));
    EXPECT_FALSE(read->Months.has_value());
    EXPECT_TRUE(read->IsTutorialShown);
}

TEST(DcContainers, AnUnknownFifthMonthFieldIsSkipped) {
    DailyChallengeModuleDataModel record;
    record.Months.emplace();
    (*record.Months)[7] = {7, false, true, std::vector<float>{0.25f}};
    // With a single month in the record, the bytes of its Days are the last in the content, so a
    // value for the new field can simply be appended at the end. A second month would need it
    // inserted in the middle.
    Bytes bytes = Write(record);
    // Class 3 gains field 5, a string, after its four fields; its value follows Days.
    Bytes patched(bytes.begin(), bytes.begin() + 19);
    // 25 bytes against the 23 that Write produces: the extra two are the new field's entry at the
    // end. Any change in length has to be carried into both header values set below.
    const Bytes description = {2, 4, 1,   205, 2,   205, 3,   200, 4,   211, 205, 3,  3,
                               5, 1, 205, 2,   200, 3,   200, 4,   209, 213, 5,   208};
    patched.insert(patched.end(), description.begin(), description.end());
    // Only the low bytes of the two header values are set, which is enough while both stay under
    // 256. The description grows from 23 to 25, which moves the content from 42 to 44.
    patched[9] = 25;
    patched[11] = 44;
    // The old content is taken from its marker at 42 onward, so the marker moves along with it.
    Bytes content(bytes.begin() + 42, bytes.end());
    const Bytes extra = {3, 0, 'a', 'b', 'c'};
    content.insert(content.end(), extra.begin(), extra.end());
    patched.insert(patched.end(), content.begin(), content.end());
    std::optional<DailyChallengeModuleDataModel> read;
    std::optional<base::Error> error;
    ASSERT_TRUE(DailyChallengeSerializer::TryDeserializeGenericStatic(patched, read, error))
        << (error ? error->message : "");
    EXPECT_EQ(read->Months->at(7), record.Months->at(7));
}

TEST(DcContainers, BadBytesFailWithTheirMessages) {
    Bytes good = Write(DailyChallengeModuleDataModel{});
    Bytes version = good;
    version[0] = 2;
    Bytes marker = good;
    // Offset 42 is where the module record's content starts, so this replaces its marker 2 and
    // leaves the header and description intact.
    marker[42] = 3;
    struct Case {
        Bytes bytes;
        const char* message;
    } cases[] = {
        {version, "[Serializer] Required version not equal to supported. required 2"},
        {marker, "DailyChallengeModuleDataModelGeneratedContainer. DeserializeContent. wrong marker. has: 3, wait: 2"},
    };
    for (const auto& c : cases) {
        std::optional<DailyChallengeModuleDataModel> read;
        std::optional<base::Error> error;
        EXPECT_FALSE(DailyChallengeSerializer::TryDeserializeGenericStatic(c.bytes, read, error));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, c.message);
        // A failed read has to leave the output empty, so a caller cannot pick up a half-filled
        // record.
        EXPECT_FALSE(read.has_value());
    }
    // Every cut of a good file fails cleanly.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::optional<DailyChallengeModuleDataModel> read;
        std::optional<base::Error> error;
        EXPECT_FALSE(DailyChallengeSerializer::TryDeserializeGenericStatic(
            Bytes(good.begin(), good.begin() + static_cast<long>(n)), read, error))
            << n;
    }
    Bytes bytes;
    std::optional<base::Error> error;
    // An int has no container. The call still compiles, and the refusal comes at run time as an
    // error that names the type.
    EXPECT_FALSE(DailyChallengeSerializer::TrySerializeGenericStatic(42, bytes, error));
    EXPECT_EQ(error->message, "Type 'int' is not supported by 'DailyChallengeSerializer' facade");
}

TEST(DcDates, UnixValuesCountTheWallClock) {
    EXPECT_EQ(DT::ToUnixTimestamp(DateTime::FromFields(1970, 1, 2)), 86400u);
    EXPECT_EQ(DT::FromUnixTimestamp(86400), DateTime::FromFields(1970, 1, 2));
    // A date that is already on the first is returned untouched, time of day included. From the
    // second onward the result is the first at 00:00, so this value alone is not a reliable month
    // key.
    EXPECT_EQ(DT::GetMonthDate(DateTime::FromFields(2026, 4, 1, 15, 0)), DateTime::FromFields(2026, 4, 1, 15, 0));
    EXPECT_EQ(DT::GetMonthDate(DateTime::FromFields(2026, 4, 2, 15, 0)), DateTime::FromFields(2026, 4, 1));
    // A first day with a time of day still keys its month at 00:00.
    EXPECT_EQ(DT::GetMonthUnixDate(DateTime::FromFields(2026, 4, 1, 15, 0)),
              DT::ToUnixTimestamp(DateTime::FromFields(2026, 4, 1)));
    EXPECT_EQ(DT::DaysInMonth(2028, 2), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year, while 2000 divides by 400 and is
    // one.
    EXPECT_EQ(DT::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DT::DaysInMonth(2000, 2), 29);
    // February 2026 has no 31st, so the day is cut to 28 while the time of day is kept.
    EXPECT_EQ(DT::AddMonths(DateTime::FromFields(2026, 5, 31, 14, 23), -3), DateTime::FromFields(2026, 2, 28, 14, 23));
    EXPECT_EQ(DT::AddMonths(DateTime::FromFields(2026, 1, 15), -1), DateTime::FromFields(2025, 12, 15));
    EXPECT_EQ(DT::DayOfWeek(DateTime::FromFields(2026, 2, 1)), 0);  // a Sunday
    // Only year and month count: (2027 - 2026) * 12 + 1 - 11 = 2, although the two dates are just
    // 32 days apart.
    EXPECT_EQ(DailyChallengeTimeManager::MonthDifference(DateTime::FromFields(2027, 1, 1),
                                                         DateTime::FromFields(2026, 11, 30)),
              2);
}

TEST(DcDates, TheClockIsTheLocalWallClockInAnyZone) {
    // The zones lie on both sides of UTC. Midnight on 2 January at +14 is still 10:00 on 1 January
    // in UTC, so a clock that ignored the offset would give 36000 instead of 86400 and the wrong
    // day.
    for (int hours : {-11, 0, 5, 14}) {
        const std::chrono::seconds offset(hours * 3600);
        // The clock lives for one pass of the loop, so a zone's setting ends before the next one
        // is installed.
        core::QTime::ScopedTestClock clock(dc_test::LocalInstant(1970, 1, 2, 0, 0, 0, offset), offset);
        EXPECT_EQ(DT::ToUnixTimestamp(DailyChallengeTimeManager::Now()), 86400u) << hours;
        EXPECT_EQ(DailyChallengeTimeManager::Today(), DateTime::FromFields(1970, 1, 2)) << hours;
    }
}

}  // namespace
