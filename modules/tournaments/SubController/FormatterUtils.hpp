#pragma once

#include <cstdint>
#include <string>

namespace tournaments {

// The timer's unit texts, as the language file gives them (not shaped: the whole line is).
struct TimerUnits {
    std::string Days, Hours, Minutes, Seconds;
};

enum class TimerScript { LeftToRight, Arabic, ArabicHinduDigits };

// Timer texts: days and hours from a day on, hours and minutes from an hour on, else minutes and
// seconds; the smaller part in two digits. The unit texts go in only as values.
struct FormatterUtils {
    FormatterUtils() = delete;
    // "" for a negative span.
    static std::string FormatTime(std::int64_t seconds, const TimerUnits& units, TimerScript script);
};

}  // namespace tournaments
