/*
 * Formats a count of seconds as a two-part timer text, choosing the two units by size and leaving
 * the layout to the localization module.
 */
#include "modules/tournaments/SubController/FormatterUtils.hpp"

#include "modules/localization/Extensions/TimerText.hpp"

namespace tournaments {

std::string FormatterUtils::FormatTime(std::int64_t seconds, const TimerUnits& units, TimerScript script) {
    if (seconds < 0) return {};
    const std::int64_t minutes = seconds / 60;
    std::int64_t big = 0, small = 0;
    const std::string* bigUnit = nullptr;
    const std::string* smallUnit = nullptr;
    // Whatever is below the smaller unit is dropped, not rounded: 90061 seconds are 1501 minutes,
    // so 1 day and 1 hour, while 86399 seconds still give 23 hours and 59 minutes.
    if (minutes >= 1440) {
        big = minutes / 1440;
        small = (minutes % 1440) / 60;
        bigUnit = &units.Days;
        smallUnit = &units.Hours;
    } else if (minutes >= 60) {
        big = minutes / 60;
        small = minutes % 60;
        bigUnit = &units.Hours;
        smallUnit = &units.Minutes;
    } else {
        big = minutes;
        small = seconds % 60;
        bigUnit = &units.Minutes;
        smallUnit = &units.Seconds;
    }
    std::string text;
    localization::FormatTimerText(text, big, *bigUnit, small, *smallUnit, script != TimerScript::LeftToRight,
                                  script == TimerScript::ArabicHinduDigits);
    return text;
}

}  // namespace tournaments
