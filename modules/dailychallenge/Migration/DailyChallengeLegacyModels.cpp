/*
 * Turns the legacy JSON texts into plain models and writes the common data back as JSON. Each
 * reader first needs the text to be a JSON object and returns none otherwise. Below that level
 * reading is lenient: a missing or mistyped field gets a default and an unusable entry is dropped,
 * so one bad value doesn't lose the rest. Dates stay as text in the models, and two parsers here
 * turn them into DateTime values, one for month_year keys and one for full dates.
 */
#include "modules/dailychallenge/Migration/DailyChallengeLegacyModels.hpp"

#include <charconv>

#include "engine/core/JsonFloat.hpp"
#include "engine/core/JsonInteger.hpp"

namespace dailychallenge::legacy {

using Json = nlohmann::ordered_json;

namespace {

std::string Text(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; the number 1 and the text "true" both read as false.
bool Flag(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// A number the field cannot hold reads as no number, as a text there does.
template <class T>
T Number(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return T{};
    return engine::JsonInteger<T>(*it, name).value_or(T{});
}

// None means the name is missing or its value is not an object, which callers may treat
// differently from an empty dictionary. A member whose value isn't an object is skipped, and the
// others keep the order of the text.
template <class T, class Read>
std::optional<Dictionary<T>> ReadDictionary(const Json& object, const char* name, Read read) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_object()) return std::nullopt;
    Dictionary<T> entries;
    for (const auto& [key, value] : it->items())
        if (value.is_object()) entries.emplace_back(key, read(value));
    return entries;
}

MonthData ReadMonth(const Json& object) {
    MonthData month;
    month.Key = Text(object, "Key");
    month.IsAwardReceived = Flag(object, "IsAwardReceived");
    month.IsCompletedMonth = Flag(object, "IsCompletedMonth");
    if (const auto it = object.find("_days"); it != object.end() && it->is_array()) {
        // Made before the loop, so an empty JSON array gives an empty list while a null or missing
        // one leaves no list. A day that can't be read becomes 0 rather than being skipped, which
        // would shift the later days.
        month._days.emplace();
        // A day past float's range reads as no number: kept as infinity, it would be written as
        // null and read back as something else.
        for (const Json& day : *it) month._days->push_back(engine::JsonFloat(day, "_days").value_or(0.0f));
    }
    return month;
}

// Serves both the cache manager's dictionary and the resource manager's array, so a change here
// affects both.
DailyChallengeContent ReadContent(const Json& object) {
    DailyChallengeContent content;
    content.date = Text(object, "date");
    content.dc_path = Text(object, "dc_path");
    content.updated_at = Text(object, "updated_at");
    content.award_id = Number<int>(object, "award_id");
    content.crc = Number<std::uint32_t>(object, "crc");
    return content;
}

CacheManagerContent ReadCacheContent(const Json& object) {
    return {Text(object, "DcPath"), Text(object, "UpdatedAt"), Number<std::uint32_t>(object, "Crc")};
}

std::optional<Json> Parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// Digits only, with an optional sign; the whole text.
template <class T>
std::optional<T> Integer(std::string_view text) {
    // from_chars accepts a leading minus but not a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: "12a" stops at the "a". A value too large for T sets
    // the error and is refused as well.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Days count from 1, so day 1 is entry 0. The result -1 means there is no such entry, as for day
// 31 of a 30-entry month, and can be told from a stored progress of 0.
float MonthData::Get(int day) const {
    if (!_days || day < 1 || day > Count()) return -1.0f;
    return (*_days)[static_cast<std::size_t>(day - 1)];
}

// A day outside the list is ignored; the list is neither created nor grown here.
void MonthData::Set(int day, float value) {
    if (!_days || day < 1 || day > Count()) return;
    (*_days)[static_cast<std::size_t>(day - 1)] = value;
}

core::DateTime MonthData::GetDateFromKey() const { return FromDateStringBackend(Key); }

// Month first, then year. A key that doesn't parse gives the fields of a default DateTime.
std::array<int, 2> MonthData::GetDateAsArray() const {
    const core::DateTime date = GetDateFromKey();
    return {date.Month(), date.Year()};
}

// Sorts later months first, by year and then by month, comparing the parts as text. A date without
// an underscore counts as a month with an empty year, so it comes after those that have a year.
int DailyChallengeContent::CompareTo(const DailyChallengeContent& other) const {
    auto part = [](const std::string& text, bool year) {
        const auto at = text.find('_');
        if (at == std::string::npos) return year ? std::string() : text;
        return year ? text.substr(at + 1) : text.substr(0, at);
    };
    // The other entry is on the left, which reverses the order: for "03_2021" against "11_2020",
    // "2020" compared with "2021" is negative, so -1 puts 2021 first.
    if (const int byYear = part(other.date, true).compare(part(date, true)); byYear != 0) return byYear < 0 ? -1 : 1;
    const int byMonth = part(other.date, false).compare(part(date, false));
    return byMonth < 0 ? -1 : (byMonth > 0 ? 1 : 0);
}

// Reads month_year as the first day of that month: "03_2021" gives 1 March 2021. Anything else,
// including a second underscore or a month of 13, gives a default DateTime, so callers get no
// separate failure signal.
core::DateTime FromDateStringBackend(std::string_view text) {
    const auto at = text.find('_');
    if (at == std::string_view::npos || text.find('_', at + 1) != std::string_view::npos) return {};
    const auto month = Integer<int>(text.substr(0, at));
    const auto year = Integer<int>(text.substr(at + 1));
    if (!month || !year || *month < 1 || *month > 12 || *year < 1 || *year > 9999) return {};
    return core::DateTime::FromFields(*year, *month, 1);
}

std::optional<core::DateTime> ParseDateText(std::string_view text) {
    // yyyy-MM-dd, then an optional THH:mm:ss with fractions; a zone after it is dropped, as the
    // module keeps wall-clock values.
    auto field = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        if (text.size() < from + length) return std::nullopt;
        // Digits are checked one by one because Integer would also take a sign, and "-123" must
        // not pass as a four-character year.
        for (std::size_t i = from; i < from + length; ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        return Integer<int>(text.substr(from, length));
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    // The order of these tests matters: a day that was read proves at least ten characters, so
    // indexes 4 and 7 exist.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    // Exactly ten characters is a bare date and means midnight. Once more text follows, a full
    // time is required: "2021-03-05T10:20" is refused, while "2021-03-05T10:20:30.75+02:00" gives
    // 10:20:30.
    if (text.size() > 10) {
        if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
        const auto h = field(11, 2), m = field(14, 2), s = field(17, 2);
        if (!h || !m || !s || text[13] != ':' || text[16] != ':') return std::nullopt;
        hour = *h;
        minute = *m;
        second = *s;
    }
    // The month must be in range before it indexes the table below.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // February is listed with 29 days, and the leap test then refuses the 29th in common years:
    // 2000 has one, 2100 doesn't.
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    if (*day > days[*month - 1] || (*month == 2 && *day == 29 && !leap)) return std::nullopt;
    return core::DateTime::FromFields(*year, *month, *day, hour, minute, second);
}

std::optional<CommonData> ReadCommonData(std::string_view text) {
    const auto json = Parse(text);
    if (!json) return std::nullopt;
    CommonData data;
    data.InstallDateRaw = Text(*json, "InstallDateRaw");
    data.FirstMonthRaw = Text(*json, "FirstMonthRaw");
    data.IsTutorialShown = Flag(*json, "IsTutorialShown");
    data.IsCompletedFileMigrationFor270 = Flag(*json, "IsCompletedFileMigrationFor270");
    data.IsCompletedCacheMigrationFor280 = Flag(*json, "IsCompletedCacheMigrationFor280");
    data.IsCompletedCacheMigrationFor300 = Flag(*json, "IsCompletedCacheMigrationFor300");
    // A missing dictionary becomes an empty one here, so callers can walk the months without a
    // check.
    data.Months = ReadDictionary<MonthData>(*json, "Months", ReadMonth).value_or(Dictionary<MonthData>{});
    return data;
}

std::optional<CacheManagerData> ReadCacheManagerData(std::string_view text) {
    const auto json = Parse(text);
    if (!json) return std::nullopt;
    CacheManagerData data;
    data.DailyChallengeContents = ReadDictionary<DailyChallengeContent>(*json, "DailyChallengeContents", ReadContent)
                                      .value_or(Dictionary<DailyChallengeContent>{});
    data.PacksToUpdates =
        ReadDictionary<PackToUpdate>(*json, "PacksToUpdates", [](const Json& object) {
            return PackToUpdate{Text(object, "OriginalPackPath"), Text(object, "CurrentPackPath"),
                                Text(object, "UpdatedAt"), Text(object, "DcPath"), Number<int>(object, "AwardId")};
        }).value_or(Dictionary<PackToUpdate>{});
    // Unlike the two above, these dictionaries stay optional, so the caller can see whether the
    // text had them at all.
    data.CacheManagerContents = ReadDictionary<CacheManagerContent>(*json, "CacheManagerContents", ReadCacheContent);
    data.CacheManagerContentsToUpdate =
        ReadDictionary<CacheManagerContentToUpdate>(*json, "CacheManagerContentsToUpdate", [](const Json& object) {
            // The entry is kept even without a Content object; its Content then stays at its
            // defaults while the two paths are still read.
            CacheManagerContentToUpdate entry;
            if (const auto it = object.find("Content"); it != object.end() && it->is_object())
                entry.Content = ReadCacheContent(*it);
            entry.OriginalPackPath = Text(object, "OriginalPackPath");
            entry.CurrentPackPath = Text(object, "CurrentPackPath");
            return entry;
        });
    return data;
}

std::optional<ResourceManagerData> ReadResourceManagerData(std::string_view text) {
    const auto json = Parse(text);
    if (!json) return std::nullopt;
    ResourceManagerData data;
    data.ConfigHash = Text(*json, "ConfigHash");
    data.CdnHash = Text(*json, "CdnHash");
    data.ContentHash = Text(*json, "ContentHash");
    // No array leaves Content unset, and an empty array leaves it set and empty. Elements that
    // aren't objects are dropped, so positions may differ from the text.
    if (const auto it = json->find("Content"); it != json->end() && it->is_array()) {
        data.Content.emplace();
        for (const Json& entry : *it)
            if (entry.is_object()) data.Content->push_back(ReadContent(entry));
    }
    if (const auto it = json->find("Cdn"); it != json->end() && it->is_array()) {
        data.Cdn.emplace();
        for (const Json& entry : *it)
            if (entry.is_string()) data.Cdn->push_back(entry.get<std::string>());
    }
    return data;
}

// The names must match those in ReadCommonData and ReadMonth letter for letter, or a written value
// would read back as its default.
std::string WriteCommonData(const CommonData& data) {
    Json json;
    json["InstallDateRaw"] = data.InstallDateRaw;
    json["FirstMonthRaw"] = data.FirstMonthRaw;
    json["IsTutorialShown"] = data.IsTutorialShown;
    json["IsCompletedFileMigrationFor270"] = data.IsCompletedFileMigrationFor270;
    json["IsCompletedCacheMigrationFor280"] = data.IsCompletedCacheMigrationFor280;
    json["IsCompletedCacheMigrationFor300"] = data.IsCompletedCacheMigrationFor300;
    // Starting from an object makes a record without months write {} rather than null.
    Json months = Json::object();
    for (const auto& [key, month] : data.Months) {
        Json entry;
        entry["Key"] = month.Key;
        entry["IsAwardReceived"] = month.IsAwardReceived;
        entry["IsCompletedMonth"] = month.IsCompletedMonth;
        // A month without a day list is written as null, which ReadMonth turns back into no list.
        entry["_days"] = month._days ? Json(*month._days) : Json(nullptr);
        months[key] = std::move(entry);
    }
    json["Months"] = std::move(months);
    // By default dump throws when a string is not valid UTF-8, so this call can fail although the
    // reading side returns none for bad text.
    return json.dump();
}

}  // namespace dailychallenge::legacy
