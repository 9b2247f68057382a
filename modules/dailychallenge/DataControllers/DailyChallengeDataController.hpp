#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataProvider.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"

namespace dailychallenge {

// The progress store: the player's record, the saved content state and the pack-cache index,
// with the rules that change them. Main thread only; every change is written at once.
class DailyChallengeDataController {
public:
    base::Event<const DailyChallengeMonthDataModel&, core::DateTime> ProgressChanged;
    base::Event<core::DateTime, float> LevelComplete;
    base::Event<core::DateTime> CompletedMonth;
    base::Event<const DailyChallengeMonthDataModel&, core::DateTime> UpdateAwardState;
    base::Event<> MigrationCompleted;

    // Whether a pack is on disk; the cache manager answers once it exists.
    using FileExists = std::function<bool(const DailyChallengeBackendFileModel&)>;

    explicit DailyChallengeDataController(std::shared_ptr<const DailyChallengeSettings> settings,
                                          std::unique_ptr<DailyChallengeDataProvider> provider = nullptr);
    virtual ~DailyChallengeDataController() = default;

    // Loads or creates the three records; missing ones are written.
    void Initialize();

    // A new player's record: installed now, the first month by the settings' rule.
    static DailyChallengeModuleDataModel CreateRecord(const DailyChallengeSettings& settings);
    DailyChallengeModuleDataModel& Data() noexcept { return data_; }
    void SetData(DailyChallengeModuleDataModel data);
    DailyChallengeBackendDataModel& BackendData() noexcept { return backendData_; }
    DailyChallengeCacheManagerDataModel& CacheManagerData() noexcept { return cacheData_; }
    DailyChallengeDataProvider& DataProvider() noexcept { return *provider_; }
    const core::DateTime& FirstMonthDateTime() const noexcept { return firstMonthDate_; }
    void UpdateFirstMonthDateTime();
    void SetFileExists(FileExists fileExists) { fileExists_ = std::move(fileExists); }

    // The record of the date's month, created or resized (and saved) first.
    DailyChallengeMonthDataModel& GetProgressForMonth(const core::DateTime& date);
    float GetProgressForDay(const core::DateTime& date);
    void UpdateProgressForDay(const core::DateTime& date, float progress);
    int GetCompletedDaysForMonth(const core::DateTime& date);
    // Ascending month key.
    std::vector<core::DateTime> GetCompletedMonthsDates() const;
    std::map<std::int64_t, int> GetAllMonthProgress() const;
    int GetAvailableDays() const;
    int GetCompletedCupsCount() const;
    void UpdateAwardStateForMonth(const core::DateTime& date, bool state);

    const DailyChallengeBackendContentModel* GetContentByDate(const core::DateTime& date) const;
    const DailyChallengeBackendFileModel* GetFileByDate(const core::DateTime& date) const;
    const DailyChallengeBackendFileModel* GetFileByDateWithRepeatableReplacement(const core::DateTime& date) const;

    // Installs a whole record (the legacy migration's), saves it and says so.
    void SetModuleData(DailyChallengeModuleDataModel data);

    void SaveModuleData();
    void SaveBackendData();
    void SaveCacheManagerData();

    // While one lives, the saves asked for are held and each file is written once when the
    // outermost ends: a step that records many entries (the shipped months, a content answer, a
    // calendar rebuild) writes a file once, and a file that can't be written is reported once for
    // the step, not once per entry.
    class SaveBatch {
    public:
        explicit SaveBatch(DailyChallengeDataController& data) : data_(&data) { ++data_->batchDepth_; }
        ~SaveBatch() { data_->EndSaveBatch(); }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        DailyChallengeDataController* data_;
    };

    static bool IsDone(float progress);
    static int DoneDays(const DailyChallengeMonthDataModel& month);

protected:
    virtual void OnLevelComplete(const core::DateTime& date, float progress) { LevelComplete.Raise(date, progress); }
    virtual void OnCompletedMonth(const core::DateTime& date) { CompletedMonth.Raise(date); }

private:
    static bool CheckCompletedMonth(const DailyChallengeMonthDataModel& month);
    // The month's record when it exists, or is made for a month from the first month to today.
    DailyChallengeMonthDataModel* RecordInRange(const core::DateTime& date);
    template <class T>
    void Save(const T& record, std::string_view fileName, bool& held);
    void EndSaveBatch();

    std::shared_ptr<const DailyChallengeSettings> settings_;
    std::unique_ptr<DailyChallengeDataProvider> provider_;
    DailyChallengeModuleDataModel data_;
    DailyChallengeBackendDataModel backendData_;
    DailyChallengeCacheManagerDataModel cacheData_;
    core::DateTime firstMonthDate_;
    FileExists fileExists_;
    std::vector<std::uint8_t> buffer_;
    int batchDepth_ = 0;
    bool moduleHeld_ = false;
    bool backendHeld_ = false;
    bool cacheHeld_ = false;
};

}  // namespace dailychallenge
