#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.hpp"

namespace dailychallenge_tools {

// The levels a daily challenge plays: its own, none of which the game's catalogs offer. One a
// day, counting through them in order (901-1200 Easy, 1201-1500 Medium, 1501-1800 Hard; the
// shipped storage keeps them after each difficulty's 300 catalog levels) and starting again after
// the last.
inline constexpr int kLevelsCount = 900;
inline constexpr int kFirstLevelId = 901;

// The level of a date (a valid calendar date).
int DayLevelId(int year, int month, int day);
// "Easy 12", "Medium 1", ...: the level's difficulty and its number within it.
std::string LevelTitle(int levelId);
// The month's text asset: "template_dc_{MM}_{YYYY}".
std::string MonthAssetName(int year, int month);
// The asset's JSON array: every day as {"key": "DD.MM.YYYY", "levelId": n, "title": "..."}.
std::string MonthLevelsJson(int year, int month);
// The month pack: a resource package holding the month's asset, uncompressed so its bytes and
// CRC stay the same from build to build.
base::Result<std::vector<std::uint8_t>> MonthPack(int year, int month);
// The pack's id, also its file name stem: year * 100 + month.
std::uint32_t MonthPackId(int year, int month);

// The years the app's shipped packs cover.
inline constexpr int kShippedFirstYear = 2025;
inline constexpr int kShippedLastYear = 2040;
// A shipped pack holds one calendar month for every shipped year: one asset per year, so twelve
// packs let any day of those years play offline.
base::Result<std::vector<std::uint8_t>> ShippedMonthPack(int month);
// The shipped pack's id and file name: the month, 1 to 12 (apart from every CDN pack's id).
std::uint32_t ShippedMonthPackId(int month);

}  // namespace dailychallenge_tools
