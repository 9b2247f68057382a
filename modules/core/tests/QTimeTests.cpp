#include "modules/core/Utils/QTime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

}  // namespace
