/*
 * Checks how a won tournament achievement becomes an award and a claim. The first test builds an
 * AchievementInfo from a response record under a fixed clock, passes it to CreateAward and
 * compares the local date stamp and the fixed award fields. The second gives a list of
 * achievements to ApplyAchievements and records which award ids reach the claim hook and the relay
 * callback. The relay exists only after Initialize, while claims go out before it as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"

namespace tournaments {
namespace {

using namespace std::chrono;

// Builds a record that counts as a real win by default: a gold medal and a nonzero award id. The
// tests change the claim time, medal or award, so a different outcome comes from the argument they
// pass.
TournamentsResponseTournamentAchievementData Won(std::int64_t claimedAt, const char* medal = "gold",
                                                 std::uint32_t award = 2000) {
    TournamentsResponseTournamentAchievementData a;
    a.Trophy = "trophy-1";
    a.Award = award;
    a.Type = "total_score";
    a.Medal = medal;
    a.ClaimedAt = claimedAt;
    return a;
}

// Stamps are decimal integers laid out as year, month, day, hour, minute, second. 20260301015959
// is therefore 01:59:59 on 1 March 2026, and a year below 1000 simply yields a shorter number.
TEST(TournamentsAwardsTest, ClaimDatesAreLocalToTheDeviceOffsetNow) {
    // 2026-03-01 00:00:00 UTC.
    const std::int64_t midnight = sys_days(year(2026) / 3 / 1).time_since_epoch() / seconds(1);
    // One instant, the device's offset from UTC, and the stamp expected in that local time.
    struct Case {
        std::int64_t claimedAt;
        hours offset;
        std::int64_t stamp;
    };
    // The pairs sit on both sides of local midnight. With +2 h, midnight - 7201 plus 7200 seconds
    // is one second before midnight, so the date is still 28 February; one second later it becomes
    // 1 March. With -7 h the same step happens seven hours after UTC midnight.
    const Case cases[] = {
        {midnight - 1, hours(2), 20260301015959},
        {midnight - 7201, hours(2), 20260228235959},
        {midnight - 7200, hours(2), 20260301000000},
        {midnight, hours(-7), 20260228170000},
        {midnight + 7 * 3600 - 1, hours(-7), 20260228235959},
        {midnight + 7 * 3600, hours(-7), 20260301000000},
        // A hostile answer's instants stay within the years a date shows.
        {INT64_MAX, hours(9), 99991231235959},
        {INT64_MIN, hours(-7), 10101000000},
    };
    for (const Case& c : cases) {
        // The clock is scoped to one pass of the loop and must be set before the award is made,
        // because the offset under test comes from it and not from the achievement.
        core::QTime::ScopedTestClock clock(sys_seconds(seconds(midnight)), c.offset);
        const AchievementInfo info = AchievementInfo::Create(Won(c.claimedAt));
        const awards::AwardEvent award = TournamentsAwardsController::CreateAward(info);
        EXPECT_EQ(award.received_timestamp, c.stamp) << c.claimedAt << " at " << c.offset.count() << " h";
        EXPECT_EQ(award.award_type, awards::AwardType::Event);
        // The enums are compared as numbers, so renumbering their values fails here even if the
        // names stay the same.
        EXPECT_EQ(static_cast<int>(award.state), 4);
        EXPECT_EQ(static_cast<int>(award.EventState), 3);
        EXPECT_EQ(static_cast<int>(award.EventType), 2);
        EXPECT_FALSE(award.IsPostcard);
        EXPECT_EQ(award.id, "trophy-1");
        EXPECT_EQ(award.award_id, 2000u);
    }
}

TEST(TournamentsAwardsTest, OnlyRealMedalsAreClaimedAndRelayed) {
    core::QTime::ScopedTestClock clock(sys_seconds(seconds(1'780'000'000)));
    // The second entry has no medal and the third has award 0, and both must be dropped. The
    // second carries award 2000 like the first, so letting it through would show up as a repeated
    // 2000 in the lists below.
    const std::vector<AchievementInfo> won = {AchievementInfo::Create(Won(1'780'000'000)),
                                              AchievementInfo::Create(Won(1'780'000'000, "none")),
                                              AchievementInfo::Create(Won(1'780'000'000, "silver", 0)),
                                              AchievementInfo::Create(Won(1'780'000'000, "bronze", 2002))};
    TournamentsAwardsController awards(nullptr);
    std::vector<std::uint32_t> claimed, relayed;
    // Takes the claims in place of the real path, which lets the controller be built with a null
    // pointer here.
    awards.ClaimOverride = [&](const awards::ClaimAwardModel& model) {
        EXPECT_EQ(model.AwardType(), awards::AwardType::Event);
        EXPECT_TRUE(model.IsSyncRequired());
        EXPECT_FALSE(model.AdditionalParams().has_value());
        claimed.push_back(model.AwardId());
    };
    awards.ApplyAchievements(won);
    EXPECT_EQ(claimed, (std::vector<std::uint32_t>{2000, 2002})) << "no relay: claims still go";
    // From here on an achievement that passes the filter is both claimed and relayed. Only the
    // claimed list needs clearing, since nothing was relayed in the first pass.
    awards.Initialize([&](const awards::AwardEvent& award) { relayed.push_back(award.award_id); });
    claimed.clear();
    awards.ApplyAchievements(won);
    EXPECT_EQ(claimed, (std::vector<std::uint32_t>{2000, 2002}));
    EXPECT_EQ(relayed, (std::vector<std::uint32_t>{2000, 2002}));
}

}  // namespace
}  // namespace tournaments
