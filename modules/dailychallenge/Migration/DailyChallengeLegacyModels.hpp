#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/core/Time/DateTime.hpp"

namespace dailychallenge::legacy {

// The records of the module's older form, kept as JSON in the key-value store. Reading is
// lenient: a missing or mistyped field keeps its default, so one odd field does not lose the
// rest of a player's progress. Dictionaries keep their stored order, which numbers the packs.
template <class T>
using Dictionary = std::vector<std::pair<std::string, T>>;

struct MonthData {
    std::string Key;
    bool IsAwardReceived = false;
    bool IsCompletedMonth = false;
    std::optional<std::vector<float>> _days;

    // −1 without a day array.
    int Count() const { return _days ? static_cast<int>(_days->size()) : -1; }
    // Day d counts from 1; outside the array reads −1 and ignores writes.
    float Get(int day) const;
    void Set(int day, float value);
    core::DateTime GetDateFromKey() const;
    // [month, year].
    std::array<int, 2> GetDateAsArray() const;
};

struct CommonData {
    static constexpr std::string_view StoreKey = "DailyChallenge_Data";

    std::string InstallDateRaw;
    std::string FirstMonthRaw;
    bool IsTutorialShown = false;
    bool IsCompletedFileMigrationFor270 = false;
    bool IsCompletedCacheMigrationFor280 = false;
    bool IsCompletedCacheMigrationFor300 = false;
    Dictionary<MonthData> Months;
};

struct DailyChallengeContent {
    std::string date;
    std::string dc_path;
    std::string updated_at;
    int award_id = 0;
    std::uint32_t crc = 0;

    DailyChallengeContent Clone() const { return *this; }
    // Newest first: the year part, then the month part, each compared as ordinal text, descending.
    int CompareTo(const DailyChallengeContent& other) const;
};

struct CacheManagerContent {
    std::string DcPath;
    std::string UpdatedAt;
    std::uint32_t Crc = 0;
};

struct CacheManagerContentToUpdate {
    CacheManagerContent Content;
    std::string OriginalPackPath;
    std::string CurrentPackPath;
};

struct PackToUpdate {
    std::string OriginalPackPath;
    std::string CurrentPackPath;
    std::string UpdatedAt;
    std::string DcPath;
    int AwardId = 0;
};

struct CacheManagerData {
    static constexpr std::string_view StoreKey = "DailyChallengeCacheManager.Data";

    Dictionary<DailyChallengeContent> DailyChallengeContents;
    Dictionary<PackToUpdate> PacksToUpdates;
    // Absent dictionaries stay absent: the conversion fills only ones that exist and are empty.
    std::optional<Dictionary<CacheManagerContent>> CacheManagerContents = Dictionary<CacheManagerContent>{};
    std::optional<Dictionary<CacheManagerContentToUpdate>> CacheManagerContentsToUpdate =
        Dictionary<CacheManagerContentToUpdate>{};
};

struct ResourceManagerData {
    static constexpr std::string_view StoreKey = "DailyChallengeResourceManager.Data";

    std::string ConfigHash;
    std::optional<std::vector<DailyChallengeContent>> Content;
    std::string CdnHash;
    std::string ContentHash;
    std::optional<std::vector<std::string>> Cdn;
};

// A month text, "03_2024": month first, exactly two integer parts. 00:00 on the month's first
// day, or the empty date when it does not parse.
core::DateTime FromDateStringBackend(std::string_view text);
// A date text of the older service ("2024-03-01", "2024-03-01T10:20:30", with fractions and a
// "Z" or "+hh:mm" zone); the wall-clock value it names, or none.
std::optional<core::DateTime> ParseDateText(std::string_view text);

// JSON text to a record; none when the text is no JSON object.
std::optional<CommonData> ReadCommonData(std::string_view text);
std::optional<CacheManagerData> ReadCacheManagerData(std::string_view text);
std::optional<ResourceManagerData> ReadResourceManagerData(std::string_view text);
std::string WriteCommonData(const CommonData& data);

}  // namespace dailychallenge::legacy
