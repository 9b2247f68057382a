/*
 * Turns the app clock into zone-less local time for today's date and elapsed seconds, and counts
 * calendar months between two given dates.
 */
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"

#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

// A wall-clock value without a zone: the module's dates never convert.
core::DateTime DailyChallengeTimeManager::Now() {
    return core::DateTime(core::DateTime::FromLocal(core::QTime::Now()).Ticks());
}

core::DateTime DailyChallengeTimeManager::Today() { return DateTimeExtensions::DatePart(Now()); }

std::int64_t DailyChallengeTimeManager::GetTime1S(const core::DateTime& startTime) {
    // Negative while the start lies ahead of the clock.
    return (Now().Ticks() - startTime.Ticks()) / core::DateTime::TicksPerSecond;
}

int DailyChallengeTimeManager::MonthDifference(const core::DateTime& date1, const core::DateTime& date2) {
    // Days are ignored: 1 January 2024 against 31 December 2023 gives 12 + 1 - 12 = 1.
    return (date1.Year() - date2.Year()) * 12 + date1.Month() - date2.Month();
}

}  // namespace dailychallenge
