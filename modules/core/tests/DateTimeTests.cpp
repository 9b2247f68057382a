/*
 * Pins down how a DateTime turns into other forms and back: packed decimal numbers, file-time
 * text, Unix seconds, a 64-bit binary value and round-trip text. The tests share one fixture that
 * fixes the time zone and collects log output, so they can check the result of a conversion and
 * also whether it logged. Bad input takes one of two routes: some readers log and return the
 * caller's default, others throw. The kind of a date matters too, since some conversions shift a
 * local date to UTC and others use its fields as they stand.
 */
#include "modules/core/Time/SystemDateTimeExt.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "modules/core/Utils/QTime.hpp"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::SystemDateTimeExt;
using core::SystemDateTimeUnixExt;

// Collects the debug log; runs in a fixed zone (UTC+2, no clock changes) so local conversions
// are checkable, and puts the zone back afterwards.
class DateTimes : public testing::Test {
protected:
    void SetUp() override {
        // SetSink hands back the sink it replaces. It has to be kept and restored, because the new
        // lambda captures this and must not outlive the fixture.
        previous = engine::Debug::SetSink(
            [this](engine::LogType type, std::string_view line) { lines.emplace_back(type, std::string(line)); });
        // getenv points into the environment, which the setenv below may change, so the value is
        // copied into a string first.
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        // POSIX offsets count westward, so -2 means two hours ahead of UTC. tzset makes the C
        // library reread the variable.
        setenv("TZ", "XYZ-2", 1);
        tzset();
    }
    void TearDown() override {
        engine::Debug::SetSink(previous);
        // An empty optional means TZ was not set at all, so it is removed again rather than set to
        // some value.
        if (savedZone) setenv("TZ", savedZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    engine::Debug::Sink previous;
    std::optional<std::string> savedZone;
    std::vector<std::pair<engine::LogType, std::string>> lines;
};

// Differs from both DateTime::MinValue() and the 1601 epoch, so a test can tell which of the three
// came back.
const DateTime kDefault = DateTime::FromFields(2000, 1, 1);

TEST_F(DateTimes, PacksTheDatesOwnFieldsAndDropsFractions) {
    EXPECT_EQ(SystemDateTimeExt::ToSecondsPrecision(DateTime::FromFields(2024, 3, 5, 7, 8, 9)), 20240305070809);
    EXPECT_EQ(SystemDateTimeExt::ToSecondsPrecision(DateTime::FromFields(2024, 3, 5, 7, 8, 9, 999)), 20240305070809);
    EXPECT_EQ(SystemDateTimeExt::ToSecondsPrecision(DateTime::FromFields(9999, 12, 31, 23, 59, 59)), 99991231235959);
    // Year 1 packs as 1 * 10^10 + 1 * 10^8 + 1 * 10^6 = 10101000000. The Local kind causes no
    // shift; going two hours back to UTC would leave the supported range.
    EXPECT_EQ(SystemDateTimeExt::ToSecondsPrecision(DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)),
              10101000000);

    const DateTime unpacked = SystemDateTimeExt::FromSecondsPrecision(20240305070809, kDefault);
    EXPECT_EQ(unpacked, DateTime::FromFields(2024, 3, 5, 7, 8, 9));
    // The packed number has no room for a kind, so reading it back gives Unspecified.
    EXPECT_EQ(unpacked.Kind(), DateTimeKind::Unspecified);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DateTimes, InvalidPackedDatesGiveTheDefaultWithOneLine) {
    // After the zero, each value breaks one part: month 13, February 30, hour 24, minute 60,
    // second 60, and a negative sign on an otherwise good number.
    const std::int64_t invalid[] = {
        0, 20241305070809, 20240230070809, 20240305240809, 20240305076009, 20240305070860, -20240305070809};
    for (std::int64_t id : invalid) {
        lines.clear();
        EXPECT_EQ(SystemDateTimeExt::FromSecondsPrecision(id, kDefault), kDefault) << id;
        ASSERT_EQ(lines.size(), 1u) << id;
        EXPECT_EQ(lines[0].first, engine::LogType::Log);
        // rfind with position 0 can match only at the start, so this is a prefix test; the reason
        // text after the colon is left open.
        EXPECT_EQ(lines[0].second.rfind("[GE] Can't create DateTime from " + std::to_string(id) + ": ", 0), 0u)
            << lines[0].second;
    }
}

// The fields are taken from the right, so a missing century is not filled in: 240305070809 / 10^10
// gives year 24, not 2024. With ten digits the year is 0 and the date is refused.
TEST_F(DateTimes, TwelveDigitPackedValuesReadAsEarlyYears) {
    EXPECT_EQ(SystemDateTimeExt::FromSecondsPrecision(240305070809, kDefault), DateTime::FromFields(24, 3, 5, 7, 8, 9));
    EXPECT_EQ(SystemDateTimeExt::FromSecondsPrecision(2403050708, kDefault), kDefault);  // year 0
}

TEST_F(DateTimes, FileTimesCountFrom1601Utc) {
    const DateTime epoch = DateTime::FromFields(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(SystemDateTimeExt::ToFileTimeUtcString(epoch), "0");
    // File times count steps of 100 ns, so one second is 10000000. An Unspecified date is taken as
    // UTC here.
    EXPECT_EQ(SystemDateTimeExt::ToFileTimeUtcString(DateTime::FromFields(1601, 1, 1, 0, 0, 1)), "10000000");
    // A local date is converted to UTC first: 02:00 local is midnight UTC.
    EXPECT_EQ(SystemDateTimeExt::ToFileTimeUtcString(DateTime::FromFields(1601, 1, 1, 2, 0, 0, 0, DateTimeKind::Local)),
              "0");
    // Unlike the Utc variant, this one takes an Unspecified date as local, so 02:00 becomes
    // midnight UTC. A date already marked Utc is not shifted.
    EXPECT_EQ(SystemDateTimeExt::ToFileTimeString(DateTime::FromFields(1601, 1, 1, 2)), "0");
    EXPECT_EQ(SystemDateTimeExt::ToFileTimeString(epoch), "0");
    // Writing throws for a date before 1601 instead of giving a negative number.
    EXPECT_THROW(SystemDateTimeExt::ToFileTimeUtcString(DateTime::FromFields(1600, 12, 31)),
                 base::ArgumentOutOfRangeException);

    // Spaces around the digits are accepted.
    const DateTime read = SystemDateTimeExt::GetDateTimeFromFileUtc(" 10000000 ");
    EXPECT_EQ(read, DateTime::FromFields(1601, 1, 1, 0, 0, 1, 0, DateTimeKind::Utc));
    const DateTime local = SystemDateTimeExt::FromFileTimeString("0");
    EXPECT_EQ(local, DateTime::FromFields(1601, 1, 1, 2, 0, 0, 0, DateTimeKind::Local));
    const DateTime now = DateTime::FromFields(2025, 6, 1, 12, 30, 15, 0, DateTimeKind::Utc);
    EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc(SystemDateTimeExt::ToFileTimeUtcString(now)), now);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DateTimes, BadFileTimeTextGivesTheDefaultOrTheEpoch) {
    EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc("", kDefault), kDefault);
    EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc(""), DateTime::MinValue());
    // Text that is no number counts as 0: the epoch itself, silently.
    EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc("letters", kDefault),
              DateTime::FromFields(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // Twenty digits do not fit in 64 bits, so this counts as 0 like any other unreadable number,
    // and the default is not used.
    EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc("99999999999999999999", kDefault).Year(), 1601);
    EXPECT_TRUE(lines.empty());
    // Both texts parse as 64-bit numbers but give no usable date: -1 lies before the epoch, and
    // the largest value lies far beyond year 9999. This is the case that logs an error.
    for (const char* bad : {"-1", "9223372036854775807"}) {
        lines.clear();
        EXPECT_EQ(SystemDateTimeExt::GetDateTimeFromFileUtc(bad, kDefault), kDefault) << bad;
        EXPECT_EQ(SystemDateTimeExt::FromFileTimeString(bad, kDefault), kDefault) << bad;
        // One line from each of the two readers called above.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].first, engine::LogType::Error);
        EXPECT_EQ(lines[0].second.rfind(std::string("DateTime parsing error! Value: ") + bad + " Error: ", 0), 0u);
    }
}

TEST_F(DateTimes, UnixSecondsComeFromTheTicksAsTheyStand) {
    EXPECT_EQ(SystemDateTimeUnixExt::ToUnixTimestamp(DateTime::FromFields(1970, 1, 1)), 0u);
    EXPECT_EQ(SystemDateTimeUnixExt::ToUnixTimestamp(DateTime::FromFields(1970, 1, 1, 0, 0, 0, 900)), 0u);
    // One second before 1970 is -1, which wraps to 0xFFFFFFFF in the unsigned 32-bit form; the
    // 64-bit form keeps the sign.
    EXPECT_EQ(SystemDateTimeUnixExt::ToUnixTimestamp(DateTime::FromFields(1969, 12, 31, 23, 59, 59)), 0xFFFFFFFFu);
    EXPECT_EQ(SystemDateTimeUnixExt::ToUnixTimestamp64(DateTime::FromFields(1969, 12, 31, 23, 59, 59)), -1);
    // The local 07:08:09 is counted as if it were UTC. A conversion would give 7200 less,
    // 1709615289.
    EXPECT_EQ(SystemDateTimeUnixExt::ToUnixTimestamp(DateTime::FromFields(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local)),
              1709622489u);
    EXPECT_EQ(SystemDateTimeUnixExt::FromUnixTimestamp(0), DateTime::FromFields(1970, 1, 1));
    EXPECT_EQ(SystemDateTimeUnixExt::FromUnixTimestamp(0).Kind(), DateTimeKind::Unspecified);
    // The lowest accepted value is the first second of year 1, and 253402300800 would be the first
    // second of year 10000, so the values just outside the range throw.
    EXPECT_EQ(SystemDateTimeUnixExt::FromUnixTimestamp64(-62135596800), DateTime::MinValue());
    EXPECT_THROW(SystemDateTimeUnixExt::FromUnixTimestamp64(-62135596801), base::ArgumentOutOfRangeException);
    EXPECT_THROW(SystemDateTimeUnixExt::FromUnixTimestamp64(253402300800), base::ArgumentOutOfRangeException);

    const DateTime localNow = DateTime::FromLocal(core::QTime::Now());
    const DateTime back = SystemDateTimeUnixExt::FromUnixTimestamp(SystemDateTimeUnixExt::ToUnixTimestamp(localNow));
    // The trip through whole seconds loses the fraction, so the expected ticks are rounded down to
    // a full second.
    EXPECT_EQ(back.Ticks(), localNow.Ticks() / DateTime::TicksPerSecond * DateTime::TicksPerSecond);
}

TEST_F(DateTimes, DatesRejectFieldsThatFormNoDate) {
    EXPECT_THROW(DateTime::FromFields(2023, 2, 29), base::ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime::FromFields(2024, 2, 29));
    EXPECT_THROW(DateTime::FromFields(10000, 1, 1), base::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), base::ArgumentOutOfRangeException);
    // Every field has a different value, so getters that were mixed up would show.
    const DateTime d = DateTime::FromFields(2024, 3, 5, 7, 8, 9, 10);
    EXPECT_EQ(std::vector({d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(), d.Millisecond()}),
              std::vector({2024, 3, 5, 7, 8, 9, 10}));
}

}  // namespace

namespace {

// Bit 62 marks Utc, bit 63 marks Local, and neither bit means Unspecified. A local date stores its
// UTC ticks, so 09:08:09 at UTC+2 shares its low bits with 07:08:09 UTC, and reading it back
// relies on the same zone.
TEST_F(DateTimes, TheBinaryFormCarriesTheKindInTheTopBitsAndReadsBack) {
    const DateTime utc = DateTime::FromFields(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc);
    const DateTime unspecified = DateTime::FromFields(2024, 3, 5, 7, 8, 9, 250);
    const DateTime local = DateTime::FromFields(2024, 3, 5, 9, 8, 9, 250, DateTimeKind::Local);  // 07:08 UTC

    struct Case {
        const char* name;
        DateTime date;
        std::uint64_t expected;
    };
    // Unsigned, because the Local mark is the sign bit of the signed value that ToBinary returns.
    const std::uint64_t ticks = static_cast<std::uint64_t>(utc.Ticks());
    const Case cases[] = {
        {"utc", utc, ticks | 0x4000'0000'0000'0000ULL},
        {"unspecified", unspecified, ticks},
        {"local as its utc ticks", local, ticks | 0x8000'0000'0000'0000ULL},
        {"zero date", DateTime(), 0},
        {"last utc tick", DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
         static_cast<std::uint64_t>(DateTime::MaxTicks) | 0x4000'0000'0000'0000ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<std::uint64_t>(c.date.ToBinary()), c.expected);
        const DateTime back = DateTime::FromBinary(c.date.ToBinary());
        EXPECT_EQ(back, c.date);
    }
}

TEST_F(DateTimes, BinaryValuesThatFormNoDateAreRefused) {
    // The first and last values have no kind bit set but hold more ticks than MaxTicks; the middle
    // one has a valid tick count of 1 and fails on its kind alone.
    const std::uint64_t invalid[] = {
        static_cast<std::uint64_t>(DateTime::MaxTicks) + 1,
        0xC000'0000'0000'0001ULL,  // both kind bits
        0x3FFF'FFFF'FFFF'FFFFULL,
    };
    for (std::uint64_t value : invalid) {
        SCOPED_TRACE(value);
        EXPECT_THROW(DateTime::FromBinary(static_cast<std::int64_t>(value)), base::ArgumentException);
    }
}

TEST_F(DateTimes, TheRoundTripTextNamesTheKind) {
    struct Case {
        DateTime date;
        const char* expected;
    };
    // The fraction has seven digits because one tick is 100 ns, so 250 ms prints as 2500000 and a
    // single tick as 0000001. Only the suffix depends on the kind: Z, nothing, or the local
    // offset.
    const Case cases[] = {
        {DateTime::FromFields(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Utc), "2024-03-05T07:08:09.2500000Z"},
        {DateTime::FromFields(2024, 3, 5, 7, 8, 9), "2024-03-05T07:08:09.0000000"},
        {DateTime::FromFields(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local), "2024-03-05T07:08:09.0000000+02:00"},
        {DateTime(1, DateTimeKind::Utc), "0001-01-01T00:00:00.0000001Z"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.ToRoundTripString(), c.expected);

    // Changing the zone inside a test is fine here, since TearDown restores the saved one.
    setenv("TZ", "ABC+3:30", 1);  // west of Greenwich: a negative offset with minutes
    tzset();
    EXPECT_EQ(DateTime::FromFields(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Local).ToRoundTripString(),
              "2024-03-05T07:08:09.0000000-03:30");
}

}  // namespace
