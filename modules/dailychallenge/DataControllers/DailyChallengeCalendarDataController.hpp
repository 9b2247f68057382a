#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"

namespace dailychallenge {

class DailyChallengeDataController;
struct DailyChallengeMonthDataModel;

// One day cell of the calendar as the screens draw it.
struct DailyChallengeCalendarDayData {
    core::DateTime Date;
    core::DateTime MonthDate;
    float Progress = 0;
    bool IgnoreProgressForAnimation = false;
};

// One month page of the calendar.
struct DailyChallengeCalendarMonthData {
    core::DateTime MonthDate;
    std::uint32_t Key = 0;
    std::vector<DailyChallengeCalendarDayData> Days;
    bool IsAwardReceived = false;
    bool IsCompletedMonth = false;
    bool IsCompletedAllAvailableDays = false;
    // Leading empty cells before day 1.
    int FirstDayOfWeek = 0;
};

// The calendar's model: one entry per month from the first month to today, the month it opens
// on and the months whose cup is waiting to be handed out.
class DailyChallengeCalendarDataController {
public:
    base::Event<> CalendarDataChanged;

    // The first day of the user's week, Sunday 0 to Saturday 6.
    using FirstDayOfWeekSource = std::function<int()>;

    DailyChallengeCalendarDataController() = default;
    DailyChallengeCalendarDataController(const DailyChallengeCalendarDataController&) = delete;
    DailyChallengeCalendarDataController& operator=(const DailyChallengeCalendarDataController&) = delete;

    // `dateChanged` is the root's date event (absent in tests of the model alone).
    void Initialize(DailyChallengeDataController& dataController, base::Event<>* dateChanged);

    const std::vector<DailyChallengeCalendarMonthData>& GetMonthsData() const noexcept { return months_; }
    const DailyChallengeCalendarMonthData* GetMonthByIndex(int index) const;
    int GetCompletedDaysForMonth(const core::DateTime& date);
    int GetFirstDayOfWeek() const;
    void SetFirstDayOfWeekSource(FirstDayOfWeekSource source) { firstDayOfWeek_ = std::move(source); }
    void ResetCalendarSelectedMonth();
    void SetCalendarSelectedMonth(const core::DateTime& monthDate);

    int OpeningMonthIndex() const noexcept { return openingMonthIndex_; }
    // The calendar window pages through the months and clears what it has shown.
    void SetOpeningMonthIndex(int index) { openingMonthIndex_ = index; }
    void ClearMonthIndicesForAnimation() { monthIndicesForAnimation_.clear(); }
    // The star of a just-won day has landed: its page shows it done from now on.
    void ShowDayCompletion(const core::DateTime& date);
    void ResetLevelCompleted() {
        isLevelCompleted_ = false;
        currentLevelDate_ = core::DateTime();
    }
    const std::vector<int>& MonthIndicesForAnimation() const noexcept { return monthIndicesForAnimation_; }
    bool IsLevelCompleted() const noexcept { return isLevelCompleted_; }
    const core::DateTime& CurrentLevelDate() const noexcept { return currentLevelDate_; }

    // Rebuilds the list from the first month to today.
    void UpdateAllData();
    void UpdateCurrentMonth(const core::DateTime& monthDate);
    void UpdateSelectedMonth(const core::DateTime& date);

    void OnDateChanged();

private:
    void OnLevelComplete(const core::DateTime& date, float progress);
    void OnProgressChanged(const DailyChallengeMonthDataModel& month, const core::DateTime& date);
    void OnUpdateAwardStateForMonth(const DailyChallengeMonthDataModel& month, const core::DateTime& date);
    void OnMigrationCompleted();
    void FillAnimationIndices();

    DailyChallengeDataController* data_ = nullptr;
    std::vector<DailyChallengeCalendarMonthData> months_;
    int openingMonthIndex_ = -1;
    std::vector<int> monthIndicesForAnimation_;
    bool isLevelCompleted_ = false;
    core::DateTime currentLevelDate_;
    FirstDayOfWeekSource firstDayOfWeek_;
    std::vector<base::ScopedConnection> connections_;
};

}  // namespace dailychallenge
