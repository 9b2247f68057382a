/*
 * Checks the date-to-level mapping, the titles, the month JSON and the packs through the public
 * functions. Expected values are literals or computed separately here, so an error in the mapping
 * cannot hide behind itself.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "modules/qvr/HashValue.hpp"
#include "tools/dailychallenge/DailyChallengeLevels.hpp"

namespace {

using namespace dailychallenge_tools;

TEST(DailyChallengeLevels, ConsecutiveDaysWalkThroughEveryLevelInOrder) {
    // 900 days in a row meet each of the daily's own levels once, one step at a time, wrapping
    // from the last to the first.
    std::set<int> seen;
    // The day before the walk starts gives the first step something to compare with: level 1554,
    // followed by 1555 on 2026-01-01.
    int previous = DayLevelId(2025, 12, 31);
    int year = 2026, month = 1, day = 1;
    for (int i = 0; i < kLevelsCount; ++i) {
        const int id = DayLevelId(year, month, day);
        EXPECT_EQ(id, (previous - kFirstLevelId + 1) % kLevelsCount + kFirstLevelId)
            << year << "-" << month << "-" << day;
        seen.insert(id);
        previous = id;
        // Month lengths are worked out again because the library keeps its own helper in an
        // unnamed namespace. The 900 days from 2026-01-01 cross 29 February 2028.
        const int length = month == 2 ? ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28)
                           : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                                     : 31;
        if (++day > length) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    // 900 different ids with 901 as the lowest and 1800 as the highest leave no gap.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kLevelsCount));
    EXPECT_EQ(*seen.begin(), kFirstLevelId);
    EXPECT_EQ(*seen.rbegin(), kFirstLevelId + kLevelsCount - 1);
}

TEST(DailyChallengeLevels, TitlesNameTheDifficultyBlock) {
    EXPECT_EQ(LevelTitle(901), "Easy 1");
    // 1200 and 1201 are the two sides of a block edge, where the number restarts at 1.
    EXPECT_EQ(LevelTitle(1200), "Easy 300");
    EXPECT_EQ(LevelTitle(1201), "Medium 1");
    EXPECT_EQ(LevelTitle(1800), "Hard 300");
}

TEST(DailyChallengeLevels, TheMonthAssetListsEveryDayUnderItsKey) {
    const auto levels = nlohmann::json::parse(MonthLevelsJson(2028, 2));
    ASSERT_EQ(levels.size(), 29u);  // a leap February
    EXPECT_EQ(levels[0]["key"], "01.02.2028");
    EXPECT_EQ(levels[28]["key"], "29.02.2028");
    EXPECT_EQ(levels[28]["levelId"], DayLevelId(2028, 2, 29));
    EXPECT_EQ(MonthAssetName(2026, 5), "template_dc_05_2026");
    // 2100 divides by 100 but not by 400, so its February has 28 days.
    EXPECT_EQ(nlohmann::json::parse(MonthLevelsJson(2100, 2)).size(), 28u);
}

TEST(DailyChallengeLevels, PacksAreTheSameBytesEachTime) {
    auto first = MonthPack(2026, 5);
    auto second = MonthPack(2026, 5);
    // Both results must hold a value before they are dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    EXPECT_NE(*first, *MonthPack(2026, 6));
    EXPECT_EQ(MonthPackId(2026, 5), 202605u);
}

}  // namespace
