/*
 * Owns three saved records: the player's progress by month, the last backend response and the
 * state of the content cache. Initialize reads them or creates them, and later changes go through
 * one save routine that a batch can hold back. Progress lookups create or resize month records on
 * demand, while RecordInRange keeps dates outside the played period from adding any. A progress
 * update changes the record first and then notifies listeners, which read the same record. The
 * file lookups join the cached month content with file entries from the cache or the response.
 */
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"

#include <algorithm>
#include <cmath>

#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeConstants.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

using core::DateTime;
using DT = DateTimeExtensions;

// Null arguments are replaced by defaults, so settings_ and provider_ are used elsewhere without a
// check.
DailyChallengeDataController::DailyChallengeDataController(std::shared_ptr<const DailyChallengeSettings> settings,
                                                           std::unique_ptr<DailyChallengeDataProvider> provider)
    : settings_(settings ? std::move(settings) : std::make_shared<DailyChallengeSettings>()),
      provider_(provider ? std::move(provider) : std::make_unique<DailyChallengeDataProvider>()) {}

// The tolerance absorbs float rounding; NaN fails the comparison and so is not done.
bool DailyChallengeDataController::IsDone(float progress) { return std::fabs(1.0f - progress) < Constants::Epsilon; }

int DailyChallengeDataController::DoneDays(const DailyChallengeMonthDataModel& month) {
    if (!month.Days) return 0;
    return static_cast<int>(std::count_if(month.Days->begin(), month.Days->end(), IsDone));
}

bool DailyChallengeDataController::CheckCompletedMonth(const DailyChallengeMonthDataModel& month) {
    // A month without a day list is not completed, though an empty list would be, since all_of
    // holds for no elements.
    return month.Days && std::all_of(month.Days->begin(), month.Days->end(), [](float v) { return v >= 1.0f; });
}

// Inside a batch this only notes that the record is due and EndSaveBatch writes it later. The flag
// is cleared as soon as a real write is tried.
template <class T>
void DailyChallengeDataController::Save(const T& record, std::string_view fileName, bool& held) {
    if (batchDepth_ > 0) {
        held = true;
        return;
    }
    held = false;
    std::optional<base::Error> error;
    // A record the serializer refuses is not written, and not reported either.
    if (!DailyChallengeSerializer::TrySerializeGenericStatic(record, buffer_, error)) return;
    provider_->SetDataToFile(buffer_, fileName);
}

void DailyChallengeDataController::SaveModuleData() { Save(data_, Constants::ModuleDataFile, moduleHeld_); }
void DailyChallengeDataController::SaveBackendData() {
    Save(backendData_, Constants::ResourcesManagerDataFile, backendHeld_);
}
void DailyChallengeDataController::SaveCacheManagerData() {
    Save(cacheData_, Constants::CacheManagerDataFile, cacheHeld_);
}

void DailyChallengeDataController::EndSaveBatch() {
    // Only the outermost batch writes: closing an inner one takes the depth from 2 to 1 and
    // returns. However often a record was saved meanwhile, it is written once, in its final state.
    if (--batchDepth_ > 0) return;
    if (moduleHeld_) SaveModuleData();
    if (backendHeld_) SaveBackendData();
    if (cacheHeld_) SaveCacheManagerData();
}

void DailyChallengeDataController::UpdateFirstMonthDateTime() {
    firstMonthDate_ = DT::FromUnixTimestamp(data_.FirstMonthDate);
}

// Replacing data_ goes through here so that the decoded firstMonthDate_, which the range check
// uses, never lags behind the record.
void DailyChallengeDataController::SetData(DailyChallengeModuleDataModel data) {
    data_ = std::move(data);
    UpdateFirstMonthDateTime();
}

// Months start out empty and are filled by GetProgressForMonth when first asked for.
DailyChallengeModuleDataModel DailyChallengeDataController::CreateRecord(const DailyChallengeSettings& settings) {
    DailyChallengeModuleDataModel created;
    created.Months.emplace();
    const DateTime now = DailyChallengeTimeManager::Now();
    DateTime first;
    if (settings.UseStaticData) {
        first = DateTime::FromFields(settings.InstallDateYear, settings.InstallDateMonth, 1);
        // A configured month still in the future is capped at today, so that the current month
        // stays within the playable range.
        if (first.Ticks() > DailyChallengeTimeManager::Today().Ticks()) first = DailyChallengeTimeManager::Today();
    } else {
        // The result keeps the day and time of now: 15 May with 2 months before gives 15 March.
        // Readers reduce it to its month before comparing.
        first = DT::AddMonths(now, -settings.MonthBeforeInstallDate);
    }
    created.InstallDate = DT::ToUnixTimestamp(now);
    created.FirstMonthDate = DT::ToUnixTimestamp(first);
    return created;
}

// The three records are handled one by one, so losing one file resets that record and leaves the
// other two alone. A fresh record is saved at once; one that was read is only completed in memory
// with the containers it lacks.
void DailyChallengeDataController::Initialize() {
    if (auto read = provider_->GetModuleData(std::nullopt)) {
        if (!read->Months) read->Months.emplace();
        SetData(std::move(*read));
    } else {
        SetData(CreateRecord(*settings_));
        SaveModuleData();
    }

    if (auto read = provider_->GetBackendData(std::nullopt)) {
        backendData_ = std::move(*read);
        auto& r = backendData_.Response;
        if (!r.Content) r.Content.emplace();
        if (!r.Cdn) r.Cdn.emplace();
    } else {
        backendData_ = {};
        backendData_.Response.Content.emplace();
        backendData_.Response.Cdn.emplace();
        backendData_.Response.PrepareDictionary();
        SaveBackendData();
    }

    if (auto read = provider_->GetCacheManagerData(std::nullopt)) {
        cacheData_ = std::move(*read);
        if (!cacheData_.CachedFiles) cacheData_.CachedFiles.emplace();
        if (!cacheData_.CachedContent) cacheData_.CachedContent.emplace();
        if (!cacheData_.CachedContentToUpdate) cacheData_.CachedContentToUpdate.emplace();
    } else {
        cacheData_ = {};
        cacheData_.CachedFiles.emplace();
        cacheData_.CachedContent.emplace();
        cacheData_.CachedContentToUpdate.emplace();
        SaveCacheManagerData();
    }
}

// Finds or creates the month's record and guarantees a Days list with one entry per day. It
// accepts any date, so callers that must not add months outside the range use RecordInRange.
DailyChallengeMonthDataModel& DailyChallengeDataController::GetProgressForMonth(const DateTime& date) {
    if (!data_.Months) data_.Months.emplace();
    const auto n = static_cast<std::size_t>(DT::DaysInMonth(date.Year(), date.Month()));
    const std::uint32_t key = DT::GetMonthUnixDate(date);
    auto it = data_.Months->find(key);
    if (it != data_.Months->end()) {
        auto& days = it->second.Days;
        // A record of the right length returns here, so plain reads cause no write.
        if (days && days->size() == n) return it->second;
        if (!days) days.emplace();
        // Missing days are added as 0 and surplus ones cut off at the end; existing progress keeps
        // its place.
        days->resize(n, 0.0f);
    } else {
        DailyChallengeMonthDataModel month;
        month.Key = key;
        month.Days.emplace(n, 0.0f);
        it = data_.Months->emplace(key, std::move(month)).first;
    }
    // Reached only when the record was created or its day list repaired.
    SaveModuleData();
    return it->second;
}

float DailyChallengeDataController::GetProgressForDay(const DateTime& date) {
    const auto& days = *GetProgressForMonth(date).Days;
    // Days count from 1 and the list from 0; the lookup above has made the list long enough for
    // the date's month.
    return days[static_cast<std::size_t>(date.Day() - 1)];
}

// An existing record is returned whatever its month. A missing one is created only from the first
// month up to the current one; outside that the result is null.
DailyChallengeMonthDataModel* DailyChallengeDataController::RecordInRange(const DateTime& date) {
    if (data_.Months) {
        auto it = data_.Months->find(DT::GetMonthUnixDate(date));
        // Going through the full lookup instead of returning the found entry makes sure that Days
        // is present and of the right length.
        if (it != data_.Months->end()) return &GetProgressForMonth(date);
    }
    const std::uint32_t key = DT::GetMonthUnixDate(date);
    if (key < DT::GetMonthUnixDate(firstMonthDate_) || key > DT::GetMonthUnixDate(DailyChallengeTimeManager::Today()))
        return nullptr;
    return &GetProgressForMonth(date);
}

void DailyChallengeDataController::UpdateProgressForDay(const DateTime& date, float progress) {
    // Days after today take no progress; comparing date parts lets today through at any hour.
    if (DT::DatePart(date).Ticks() > DailyChallengeTimeManager::Today().Ticks()) return;
    DailyChallengeMonthDataModel* month = RecordInRange(date);
    if (!month) return;
    auto& days = *month->Days;
    float& stored = days[static_cast<std::size_t>(date.Day() - 1)];
    // A done day is final, so replaying it with less progress cannot take the completion away.
    if (std::fabs(stored - 1.0f) <= Constants::Epsilon) return;
    // NaN counts as no progress.
    progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // An unchanged value causes neither a write nor an event. The clamp comes first, so 1.4 counts
    // as 1 and -0.2 as 0.
    if (std::fabs(stored - progress) <= Constants::Epsilon) return;
    // Stored before the month check, which reads the same list and would otherwise miss the last
    // day.
    stored = progress;
    bool completed = false;
    // The stored flag lets a month complete only once, so OnCompletedMonth is not called for it
    // again.
    if (IsDone(progress) && !month->IsCompletedMonth && CheckCompletedMonth(*month)) {
        month->IsCompletedMonth = true;
        completed = true;
    }
    if (completed) OnCompletedMonth(date);
    SaveModuleData();
    // Called for partial progress too. It precedes ProgressChanged because the calendar's progress
    // handler reads the level date and flag that its level handler sets.
    OnLevelComplete(date, progress);
    ProgressChanged.Raise(*month, date);
}

int DailyChallengeDataController::GetCompletedDaysForMonth(const DateTime& date) {
    const DailyChallengeMonthDataModel* month = RecordInRange(date);
    // A month outside the range counts as 0 days and gets no record.
    return month ? DoneDays(*month) : 0;
}

std::vector<DateTime> DailyChallengeDataController::GetCompletedMonthsDates() const {
    std::vector<DateTime> dates;
    if (!data_.Months) return dates;
    for (const auto& [key, month] : *data_.Months)
        if (month.IsCompletedMonth) dates.push_back(DT::FromUnixTimestamp(key));
    return dates;
}

std::map<std::int64_t, int> DailyChallengeDataController::GetAllMonthProgress() const {
    std::map<std::int64_t, int> progress;
    if (!data_.Months) return progress;
    for (const auto& [key, month] : *data_.Months) {
        const int days = month.Days ? static_cast<int>(month.Days->size()) : 0;
        // A completed month reports its full length, such as 30 for a June, without looking at the
        // single days; the others report the days done so far.
        progress[DT::FromUnixTimestamp(key).Ticks()] = month.IsCompletedMonth ? days : DoneDays(month);
    }
    return progress;
}

int DailyChallengeDataController::GetAvailableDays() const {
    if (!data_.Months) return 0;
    const DateTime today = DailyChallengeTimeManager::Today();
    const std::uint32_t current = DT::GetMonthUnixDate(today);
    int available = 0;
    for (const auto& [key, month] : *data_.Months) {
        if (month.IsCompletedMonth || !month.Days) continue;
        std::size_t count = month.Days->size();
        // The running month counts only up to today: on the 10th with 4 of those days done, it
        // adds 6. Months without a record add nothing.
        if (key == current) count = std::min(count, static_cast<std::size_t>(today.Day()));
        for (std::size_t i = 0; i < count; ++i)
            if (!IsDone((*month.Days)[i])) ++available;
    }
    return available;
}

int DailyChallengeDataController::GetCompletedCupsCount() const {
    if (!data_.Months) return 0;
    // Counts the cups handed out, so a completed month whose cup is still waiting is left out.
    return static_cast<int>(std::count_if(data_.Months->begin(), data_.Months->end(),
                                          [](const auto& entry) { return entry.second.IsAwardReceived; }));
}

void DailyChallengeDataController::UpdateAwardStateForMonth(const DateTime& date, bool state) {
    DailyChallengeMonthDataModel* month = RecordInRange(date);
    if (!month) return;
    // Set before the event, because the calendar's handler reads the record again instead of using
    // the one it is given.
    month->IsAwardReceived = state;
    UpdateAwardState.Raise(*month, date);
    SaveModuleData();
}

const DailyChallengeBackendContentModel* DailyChallengeDataController::GetContentByDate(const DateTime& date) const {
    if (!cacheData_.CachedContent) return nullptr;
    auto it = cacheData_.CachedContent->find(DT::GetMonthUnixDate(date));
    return it == cacheData_.CachedContent->end() ? nullptr : &it->second;
}

const DailyChallengeBackendFileModel* DailyChallengeDataController::GetFileByDate(const DateTime& date) const {
    const DailyChallengeBackendContentModel* entry = GetContentByDate(date);
    if (!entry) return nullptr;
    // The cache's own file entry wins over the response's entry with the same id. Null means that
    // the month has no content or that neither place knows its file.
    if (cacheData_.CachedFiles) {
        auto it = cacheData_.CachedFiles->find(entry->FileId);
        if (it != cacheData_.CachedFiles->end()) return &it->second;
    }
    const auto& files = backendData_.Response.FilesDictionary;
    auto it = files.find(entry->FileId);
    return it == files.end() ? nullptr : &it->second;
}

// Prefers a pack already on disk. The month's own file comes first, then, if content is
// repeatable, a cached file of the same calendar month in any year. After that come the response's
// entries, in the same order. Asked for March 2024 with only March 2023 on disk, it returns the
// 2023 file.
const DailyChallengeBackendFileModel* DailyChallengeDataController::GetFileByDateWithRepeatableReplacement(
    const DateTime& date) const {
    if (!cacheData_.CachedContent) return nullptr;
    const auto& files = backendData_.Response.FilesDictionary;
    auto responseFile = [&](std::uint32_t fileId) -> const DailyChallengeBackendFileModel* {
        auto it = files.find(fileId);
        return it == files.end() ? nullptr : &it->second;
    };
    auto cachedOnDisk = [&](std::uint32_t fileId) -> const DailyChallengeBackendFileModel* {
        if (!cacheData_.CachedFiles) return nullptr;
        auto it = cacheData_.CachedFiles->find(fileId);
        // An index entry alone is not enough: without a file check, or when the check fails, the
        // file counts as not on disk.
        if (it == cacheData_.CachedFiles->end() || !fileExists_ || !fileExists_(it->second)) return nullptr;
        return &it->second;
    };
    const DailyChallengeBackendContentModel* own = GetContentByDate(date);
    if (own)
        if (const auto* file = cachedOnDisk(own->FileId)) return file;
    // Without repeatable content no other year may stand in, so a month without content of its own
    // ends in null.
    if (!backendData_.Response.IsRepeatable) return own ? responseFile(own->FileId) : nullptr;
    std::vector<std::uint32_t> candidates;
    for (const auto& [key, entry] : *cacheData_.CachedContent) {
        if (DT::FromUnixTimestamp(key).Month() != date.Month()) continue;
        if (const auto* file = cachedOnDisk(entry.FileId)) return file;
        // Remembered for the last step, in case no file of this calendar month is on disk.
        candidates.push_back(entry.FileId);
    }
    if (own)
        if (const auto* file = responseFile(own->FileId)) return file;
    for (std::uint32_t fileId : candidates)
        if (const auto* file = responseFile(fileId)) return file;
    return nullptr;
}

// Replaces all progress at once, so references to earlier month records are no longer valid. The
// event comes after the swap, because the calendar rebuilds its list from the new record.
void DailyChallengeDataController::SetModuleData(DailyChallengeModuleDataModel data) {
    if (!data.Months) data.Months.emplace();
    SetData(std::move(data));
    SaveModuleData();
    MigrationCompleted.Raise();
}

}  // namespace dailychallenge
