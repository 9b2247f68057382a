/*
 * Keeps one calendar page per month as a copy of the progress records that the data controller
 * owns. Progress, award, migration, date and theme events rebuild either one page or the whole
 * list. The opening page and the waiting cups are stored as positions in that list, so selection
 * has to run after a rebuild. A just-won level leaves its date and a flag behind: the rebuild
 * marks its day for the animation, and selection prefers its month.
 */
#include "modules/dailychallenge/DataControllers/DailyChallengeCalendarDataController.hpp"

#include <algorithm>

#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace dailychallenge {

using core::DateTime;
using DT = DateTimeExtensions;

void DailyChallengeCalendarDataController::Initialize(DailyChallengeDataController& dataController,
                                                      base::Event<>* dateChanged) {
    data_ = &dataController;
    months_.clear();
    // Dropping the earlier connections keeps a second call from running the handlers twice per
    // event.
    connections_.clear();
    connections_.push_back(dataController.ProgressChanged.Connect(
        [this](const DailyChallengeMonthDataModel& m, DateTime d) { OnProgressChanged(m, d); }));
    connections_.push_back(dataController.MigrationCompleted.Connect([this] { OnMigrationCompleted(); }));
    connections_.push_back(dataController.UpdateAwardState.Connect(
        [this](const DailyChallengeMonthDataModel& m, DateTime d) { OnUpdateAwardStateForMonth(m, d); }));
    connections_.push_back(
        dataController.LevelComplete.Connect([this](DateTime d, float p) { OnLevelComplete(d, p); }));
    if (dateChanged) connections_.push_back(dateChanged->Connect([this] { OnDateChanged(); }));
    // A new theme recolours the days: the same rebuild as a new date.
    connections_.push_back(themes::ThemeManager::OnThemeChanged().Connect([this] { OnDateChanged(); }));
    // The list must exist before a month is selected, because selection searches it for the
    // position.
    UpdateAllData();
    UpdateSelectedMonth(DailyChallengeTimeManager::Today());
}

const DailyChallengeCalendarMonthData* DailyChallengeCalendarDataController::GetMonthByIndex(int index) const {
    // The opening index can be -1, so a negative index is an ordinary input here. The returned
    // pointer goes into months_ and does not survive a rebuild of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= months_.size()) return nullptr;
    return &months_[static_cast<std::size_t>(index)];
}

int DailyChallengeCalendarDataController::GetCompletedDaysForMonth(const DateTime& date) {
    return data_ ? data_->GetCompletedDaysForMonth(date) : 0;
}

int DailyChallengeCalendarDataController::GetFirstDayOfWeek() const {
    // Without a source, or with a value outside 0 to 6, the week starts on Sunday.
    if (!firstDayOfWeek_) return 0;
    const int day = firstDayOfWeek_();
    return day >= 0 && day <= 6 ? day : 0;
}

void DailyChallengeCalendarDataController::UpdateAllData() {
    months_.clear();
    if (!data_) return;
    const DateTime first = DT::FirstDayOfMonth(data_->FirstMonthDateTime());
    const DateTime today = DT::FirstDayOfMonth(DailyChallengeTimeManager::Today());
    // With the clock set back before the first month the two ends swap, so the loop still runs
    // forward and the list is never empty.
    const DateTime from = first.Ticks() <= today.Ticks() ? first : today;
    const DateTime to = first.Ticks() <= today.Ticks() ? today : first;
    // The months made or resized on the way are written together.
    const DailyChallengeDataController::SaveBatch batch(*data_);
    for (DateTime month = from; month.Ticks() <= to.Ticks(); month = DT::AddMonths(month, 1)) UpdateCurrentMonth(month);
}

void DailyChallengeCalendarDataController::UpdateCurrentMonth(const DateTime& monthDate) {
    if (!data_) return;
    // This lookup creates the record when there is none and brings Days to the length of the
    // month, so Days can be dereferenced below.
    const DailyChallengeMonthDataModel& record = data_->GetProgressForMonth(monthDate);
    const int w = GetFirstDayOfWeek();
    const int d = DT::DayOfWeek(DT::FirstDayOfMonth(monthDate));
    // Adding 7 keeps the remainder from going negative: a month starting on Sunday (0) in a week
    // starting on Monday (1) gives (0 - 1 + 7) % 7 = 6 empty cells.
    const int firstDayOfWeek = (d - w + 7) % 7;
    const DateTime firstDay = DT::FirstDayOfMonth(monthDate);
    const DateTime today = DailyChallengeTimeManager::Today();

    auto it = std::find_if(months_.begin(), months_.end(),
                           [&](const DailyChallengeCalendarMonthData& m) { return m.Key == record.Key; });
    DailyChallengeCalendarMonthData* entry = nullptr;
    if (it != months_.end()) {
        entry = &*it;
    } else {
        // New pages go to the end, so the list is in date order because UpdateAllData walks the
        // months forward.
        entry = &months_.emplace_back();
        entry->MonthDate = monthDate;
        entry->Key = record.Key;
    }
    const auto& days = *record.Days;
    entry->Days.resize(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        auto& day = entry->Days[i];
        day.Date = DT::AddDays(firstDay, static_cast<int>(i));
        day.MonthDate = monthDate;
        day.Progress = days[i];
        // The day just won is flagged so that its progress can be held back for the animation;
        // ShowDayCompletion or ResetCalendarSelectedMonth lifts the flag.
        day.IgnoreProgressForAnimation = isLevelCompleted_ && DT::SameDate(day.Date, currentLevelDate_);
    }
    bool allAvailable = record.IsCompletedMonth;
    if (!allAvailable && monthDate.Year() == today.Year() && monthDate.Month() == today.Month()) {
        // In the running month the days up to today are enough: on the 10th, days 1 to 10 must be
        // done and day 11 does not matter. Another month gets this only by being completed.
        allAvailable = true;
        for (std::size_t i = 0; i < static_cast<std::size_t>(today.Day()) && i < days.size(); ++i)
            if (!DailyChallengeDataController::IsDone(days[i])) allAvailable = false;
    }
    entry->IsAwardReceived = record.IsAwardReceived;
    entry->IsCompletedMonth = record.IsCompletedMonth;
    entry->IsCompletedAllAvailableDays = allAvailable;
    entry->FirstDayOfWeek = firstDayOfWeek;
}

// Appends without clearing, so both callers empty the list first; otherwise a waiting cup would be
// listed twice.
void DailyChallengeCalendarDataController::FillAnimationIndices() {
    for (std::size_t i = 0; i < months_.size(); ++i)
        if (months_[i].IsCompletedMonth && !months_[i].IsAwardReceived)
            monthIndicesForAnimation_.push_back(static_cast<int>(i));
}

void DailyChallengeCalendarDataController::UpdateSelectedMonth(const DateTime& date) {
    monthIndicesForAnimation_.clear();
    auto indexOf = [&](int year, int month) {
        for (std::size_t i = 0; i < months_.size(); ++i)
            if (months_[i].MonthDate.Year() == year && months_[i].MonthDate.Month() == month)
                return static_cast<int>(i);
        // No page for that month; GetMonthByIndex answers such an index with null.
        return -1;
    };
    int i = indexOf(date.Year(), date.Month());
    // A level just won overrides the requested date, so even a rebuild for a new day or theme
    // stays on that level's month.
    if (isLevelCompleted_) i = indexOf(currentLevelDate_.Year(), currentLevelDate_.Month());
    FillAnimationIndices();
    openingMonthIndex_ = i;
}

void DailyChallengeCalendarDataController::ShowDayCompletion(const DateTime& date) {
    for (auto& month : months_)
        if (month.MonthDate.Year() == date.Year() && month.MonthDate.Month() == date.Month())
            for (auto& day : month.Days)
                if (DT::SameDate(day.Date, date)) day.IgnoreProgressForAnimation = false;
}

// Ends the just-won state and picks a month to play. The day's flag is lifted first, while
// currentLevelDate_ still tells which day it is.
void DailyChallengeCalendarDataController::ResetCalendarSelectedMonth() {
    for (auto& month : months_)
        if (month.MonthDate.Year() == currentLevelDate_.Year() && month.MonthDate.Month() == currentLevelDate_.Month())
            for (auto& day : month.Days)
                if (DT::SameDate(day.Date, currentLevelDate_)) day.IgnoreProgressForAnimation = false;
    isLevelCompleted_ = false;
    currentLevelDate_ = DateTime();
    monthIndicesForAnimation_.clear();
    int i = static_cast<int>(months_.size()) - 1;
    // Walks back from the newest month to the first one with a day left to play: with pages 0 to 2
    // and only page 2 finished, it stops at 1. If nothing is left the newest page opens, and an
    // empty list gives -1.
    while (i >= 0 && (months_[static_cast<std::size_t>(i)].IsCompletedMonth ||
                      months_[static_cast<std::size_t>(i)].IsCompletedAllAvailableDays))
        --i;
    openingMonthIndex_ = i >= 0 ? i : static_cast<int>(months_.size()) - 1;
    FillAnimationIndices();
}

void DailyChallengeCalendarDataController::SetCalendarSelectedMonth(const DateTime& monthDate) {
    isLevelCompleted_ = false;
    monthIndicesForAnimation_.clear();
    // The timestamp is compared with the month keys as it is, so the date must be the one a key
    // stands for. Without a match the last page stays selected.
    const std::uint32_t key = DT::ToUnixTimestamp(monthDate);
    openingMonthIndex_ = static_cast<int>(months_.size()) - 1;
    for (std::size_t i = 0; i < months_.size(); ++i)
        if (months_[i].Key == key) {
            openingMonthIndex_ = static_cast<int>(i);
            break;
        }
}

void DailyChallengeCalendarDataController::OnLevelComplete(const DateTime& date, float progress) {
    currentLevelDate_ = date;
    // Unfinished progress clears the flag again. UpdateCurrentMonth and UpdateSelectedMonth read
    // both fields, so they have to be set before the page is rebuilt.
    isLevelCompleted_ = DailyChallengeDataController::IsDone(progress);
}

void DailyChallengeCalendarDataController::OnProgressChanged(const DailyChallengeMonthDataModel&,
                                                             const DateTime& date) {
    UpdateCurrentMonth(date);
    UpdateSelectedMonth(date);
    // Raised last, so that listeners read the new page and the new selection.
    CalendarDataChanged.Raise();
}

void DailyChallengeCalendarDataController::OnUpdateAwardStateForMonth(const DailyChallengeMonthDataModel&,
                                                                      const DateTime& date) {
    // Refreshes the page alone: the opening month and the list of waiting cups stay as they were,
    // and CalendarDataChanged is not raised.
    UpdateCurrentMonth(date);
}

void DailyChallengeCalendarDataController::OnMigrationCompleted() {
    // Migration replaces the whole progress record, so refreshing single pages would leave old
    // months in the list.
    UpdateAllData();
    UpdateSelectedMonth(DailyChallengeTimeManager::Today());
    CalendarDataChanged.Raise();
}

void DailyChallengeCalendarDataController::OnDateChanged() {
    // A new date can add a month and changes which days count as available, so the full list is
    // rebuilt.
    UpdateAllData();
    UpdateSelectedMonth(DailyChallengeTimeManager::Today());
    CalendarDataChanged.Raise();
}

}  // namespace dailychallenge
