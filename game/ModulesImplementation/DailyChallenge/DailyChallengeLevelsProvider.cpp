/*
 * Turns a day into its level by fetching the month's JSON list through the controller, checking it
 * and searching it for the day's key. TryGetLevel calls TryGetLevelsPack, which builds the pack
 * key, reads the text and passes it to ParseLevels. The two TryGet methods send failures to
 * analytics, while ParseLevels only describes them in its error text. No list is kept between
 * calls, so each lookup reads and parses the month again.
 */
#include "game/ModulesImplementation/DailyChallenge/DailyChallengeLevelsProvider.hpp"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace game {
namespace {

constexpr const char* LogSource = "dc_levels_provider";

// "dd-MM-yyyy" of the day part.
std::string DayText(core::DateTime date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.Day(), date.Month(), date.Year());
    return text;
}

// Has to match an entry's key character for character: 5 March 2024 gives "05.03.2024". The dashed
// form of DayText goes only into report messages.
std::string DayKey(core::DateTime date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%d", date.Day(), date.Month(), date.Year());
    return text;
}

void Report(std::string_view source, wrappers::HandledExceptionReason reason, const std::string& message) {
    wrappers::QuorvantaAnalytics::GameHandledException(source, wrappers::ToString(reason), std::nullopt, message);
}

}  // namespace

// March 2024 gives template_dc_03_2024; the day is left out, so all dates of a month lead to one
// list.
std::string DailyChallengeLevelsProvider::GetContentPackKey(core::DateTime date) {
    char text[48];
    std::snprintf(text, sizeof text, "template_dc_%02d_%d", date.Month(), date.Year());
    return text;
}

std::optional<std::vector<DcLevel>> DailyChallengeLevelsProvider::ParseLevels(const std::string& text,
                                                                              std::string& error) {
    // Checked before parsing, so an oversized text costs no parse; exactly 1048576 bytes still
    // pass.
    if (text.size() > MaxPackBytes) {
        error = "the list is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(MaxPackBytes);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which has to be
    // tested before the array check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_array()) {
        error = "not an array";
        return std::nullopt;
    }
    std::vector<DcLevel> levels;
    levels.reserve(json.size());
    // One bad entry refuses the whole list, and the error gives its zero-based position.
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& item = json[i];
        const std::string at = " at " + std::to_string(i);
        if (!item.is_object()) {
            error = "not an object" + at;
            return std::nullopt;
        }
        const auto key = item.find("key");
        const auto id = item.find("levelId");
        const auto title = item.find("title");
        if (key == item.end() || !key->is_string()) {
            error = "no text key" + at;
            return std::nullopt;
        }
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own type before the narrowing cast below. 2147483648 is refused
        // instead of wrapping to a negative id, and 301.0 is refused as a float.
        if (id == item.end() || !id->is_number_integer() ||
            (id->is_number_unsigned() &&
             id->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
            (!id->is_number_unsigned() && (id->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                           id->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))) {
            error = "no 32-bit integer levelId" + at;
            return std::nullopt;
        }
        if (title == item.end() || !title->is_string()) {
            error = "no text title" + at;
            return std::nullopt;
        }
        levels.push_back(
            {key->get<std::string>(), static_cast<std::int32_t>(id->get<std::int64_t>()), title->get<std::string>()});
    }
    return levels;
}

bool DailyChallengeLevelsProvider::TryGetLevelsPack(core::DateTime date,
                                                    std::optional<std::vector<DcLevel>>& levels) const {
    levels.reset();
    const std::string key = GetContentPackKey(date);
    const auto controller = controller_.lock();
    // A controller that is gone looks the same as a list that is not there: empty text, then false
    // with no report from this method.
    const std::string text = controller ? controller->GetResourceString(date, key) : std::string();
    if (text.empty()) return false;
    std::string error;
    levels = ParseLevels(text, error);
    if (levels) return true;
    Report(key, wrappers::HandledExceptionReason::parse_error, "Failed to parse json to levels: " + error);
    return false;
}

bool DailyChallengeLevelsProvider::TryGetLevel(core::DateTime date, std::optional<DcLevel>& level) const {
    level.reset();
    std::optional<std::vector<DcLevel>> levels;
    if (!TryGetLevelsPack(date, levels)) {
        Report(LogSource, wrappers::HandledExceptionReason::no_file,
               "Failed to find DC levels pack for " + DayText(date));
        return false;
    }
    if (!levels || levels->empty()) {
        Report(LogSource, wrappers::HandledExceptionReason::no_data,
               "DC levels pack for " + DayText(date) + " is null or empty");
        return false;
    }
    const std::string dayKey = DayKey(date);
    // If a key repeats, the first entry wins. A day absent from a non-empty list gives false
    // without a report.
    for (const DcLevel& candidate : *levels) {
        if (candidate.key == dayKey) {
            level = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace game
