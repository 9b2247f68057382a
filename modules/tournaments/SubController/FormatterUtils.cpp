#include "modules/tournaments/SubController/FormatterUtils.hpp"

#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace tournaments {

namespace {

std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

}  // namespace

std::string FormatterUtils::FormatTime(std::int64_t seconds, const TimerUnits& units, TimerScript script) {
    if (seconds < 0) return {};
    const std::int64_t minutes = seconds / 60;
    std::int64_t big = 0, small = 0;
    const std::string* bigUnit = nullptr;
    const std::string* smallUnit = nullptr;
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
    switch (script) {
        case TimerScript::LeftToRight: return std::to_string(big) + *bigUnit + " " + TwoDigits(small) + *smallUnit;
        case TimerScript::Arabic: return *smallUnit + TwoDigits(small) + " " + *bigUnit + std::to_string(big);
        case TimerScript::ArabicHinduDigits:
            return *smallUnit + localization::ArabicFixer::Fix(TwoDigits(small), false, true) + " " + *bigUnit +
                   localization::ArabicFixer::Fix(std::to_string(big), false, true);
    }
    return {};
}

}  // namespace tournaments
