#include "modules/core/Utils/QTime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "base/Exceptions.hpp"
#include "modules/core/Time/DateTime.hpp"

namespace {

using core::QTime;
using namespace std::chrono_literals;

// Sets the process's time zone for one test and puts the previous one back.
class QTimeZone : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // The local time taken between two UTC readings, less `offset`, lies between them.
    static void ExpectOffset(std::chrono::seconds offset) {
        const auto before = QTime::UtcNow();
        const auto local = QTime::Now();
        const auto after = QTime::UtcNow();
        const auto asUtc = local.time_since_epoch() - offset;
        EXPECT_GE(asUtc, before.time_since_epoch());
        EXPECT_LE(asUtc, after.time_since_epoch());
    }

    std::optional<std::string> saved_;
};

TEST_F(QTimeZone, NowFollowsTheZoneAtOnce) {
    setenv("TZ", "UTC0", 1);
    ExpectOffset(0s);
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
    ExpectOffset(3h);
    setenv("TZ", "ABC+5:30", 1);  // five and a half hours west
    ExpectOffset(-5h - 30min);
}

TEST(QTime, UtcNowIsTheSystemClock) {
    const auto before = std::chrono::floor<QTime::Ticks>(std::chrono::system_clock::now());
    const auto now = QTime::UtcNow();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    QTime::Initialize(nullptr);  // has no effect
    EXPECT_LE(now, QTime::UtcNow());
}

// 2026-03-01 12:00:00 UTC.
constexpr QTime::UtcTime kNoon{std::chrono::sys_days{std::chrono::year(2026) / 3 / 1} + 12h};

TEST(QTimeTestClock, AnswersEveryReadingUntilDestroyed) {
    {
        QTime::ScopedTestClock clock(kNoon, 2h);
        EXPECT_EQ(QTime::UtcNow(), kNoon);
        EXPECT_EQ(QTime::Now().time_since_epoch(), kNoon.time_since_epoch() + 2h);
        EXPECT_EQ(QTime::UtcOffsetAt(kNoon - 24h * 200), 2h);  // a fixed offset, no summer time

        clock.Step(90s);
        EXPECT_EQ(QTime::UtcNow(), kNoon + 90s);
        clock.SetUtcOffset(-5h - 30min);
        EXPECT_EQ(QTime::Now().time_since_epoch(), kNoon.time_since_epoch() + 90s - 5h - 30min);
        clock.Set(kNoon - 24h);
        QTime::UtcTime seenElsewhere{};
        std::thread([&] { seenElsewhere = QTime::UtcNow(); }).join();
        EXPECT_EQ(seenElsewhere, kNoon - 24h);
    }
    // The device clock is back.
    const auto device = std::chrono::floor<QTime::Ticks>(std::chrono::system_clock::now());
    EXPECT_GE(QTime::UtcNow(), device);
}

TEST(QTimeTestClock, OneAtATime) {
    QTime::ScopedTestClock clock(kNoon);
    EXPECT_THROW(QTime::ScopedTestClock second(kNoon + 1h), base::InvalidOperationException);
    EXPECT_EQ(QTime::UtcNow(), kNoon);  // the failed second clock changed nothing
}

TEST(QTimeTestClock, DatesConvertWithItsZone) {
    QTime::ScopedTestClock clock(kNoon, 3h);
    const core::DateTime utc = core::DateTime::FromUtc(kNoon);
    const core::DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Ticks() - utc.Ticks(), 3 * 3600 * core::DateTime::TicksPerSecond);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(core::DateTime::FromLocal(QTime::Now()).ToUniversalTime().Ticks(), utc.Ticks());
}

}  // namespace
