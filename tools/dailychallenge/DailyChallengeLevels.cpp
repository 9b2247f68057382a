/*
 * Turns calendar dates into level numbers and packs a month's days into resource packages. A date
 * becomes a day count since 1970 and its remainder by 900 picks the level, so there is no stored
 * state and a date keeps its level between runs. The month's JSON takes its ids and titles from
 * that mapping, and both pack builders file this JSON under the month's asset name for the package
 * writer.
 */
#include "tools/dailychallenge/DailyChallengeLevels.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "modules/qvr/Writer/QvrPackageWriter.hpp"

namespace dailychallenge_tools {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day is the last day of its year and shifts no other
    // month's offset. January and February belong to the year before: 1970-01-01 gives y 1969, doy
    // 306 and a result of 0.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

int DayLevelId(int year, int month, int day) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    // The second remainder keeps dates before 1970 in 0 to 899: day -1 gives 899, level 1800. For
    // 2025-12-31, day 20453 gives 653, level 1554.
    const std::int64_t index = ((days % kLevelsCount) + kLevelsCount) % kLevelsCount;
    return static_cast<int>(index) + kFirstLevelId;
}

std::string LevelTitle(int levelId) {
    static const char* names[] = {"Easy", "Medium", "Hard"};
    const int index = levelId - kFirstLevelId;
    const int block = index / 300;
    // Level 1554 has index 653, so block 2 and number 54: "Hard 54".
    return std::string(names[block < 0 ? 0 : (block > 2 ? 2 : block)]) + " " + std::to_string(index % 300 + 1);
}

std::string MonthAssetName(int year, int month) {
    char name[40];
    std::snprintf(name, sizeof name, "template_dc_%02d_%d", month, year);
    return name;
}

std::string MonthLevelsJson(int year, int month) {
    nlohmann::json levels = nlohmann::json::array();
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        char key[16];
        std::snprintf(key, sizeof key, "%02d.%02d.%d", day, month, year);
        const int levelId = DayLevelId(year, month, day);
        levels.push_back({{"key", key}, {"levelId", levelId}, {"title", LevelTitle(levelId)}});
    }
    return levels.dump();
}

base::Result<std::vector<std::uint8_t>> MonthPack(int year, int month) {
    const std::string json = MonthLevelsJson(year, month);
    const qvr::QvrPackageWriter::Resource resource{MonthAssetName(year, month),
                                                   std::vector<std::uint8_t>(json.begin(), json.end())};
    return qvr::QvrPackageWriter::Write(std::span(&resource, 1), false);
}

std::uint32_t MonthPackId(int year, int month) { return static_cast<std::uint32_t>(year * 100 + month); }

base::Result<std::vector<std::uint8_t>> ShippedMonthPack(int month) {
    // DaysInMonth indexes its table with month - 1, so other values must be turned away before the
    // loop.
    if (month < 1 || month > 12) return base::Fail("no month " + std::to_string(month));
    std::vector<qvr::QvrPackageWriter::Resource> resources;
    for (int year = kShippedFirstYear; year <= kShippedLastYear; ++year) {
        const std::string json = MonthLevelsJson(year, month);
        resources.push_back({MonthAssetName(year, month), std::vector<std::uint8_t>(json.begin(), json.end())});
    }
    return qvr::QvrPackageWriter::Write(std::span(resources.data(), resources.size()), false);
}

std::uint32_t ShippedMonthPackId(int month) { return static_cast<std::uint32_t>(month); }

}  // namespace dailychallenge_tools
