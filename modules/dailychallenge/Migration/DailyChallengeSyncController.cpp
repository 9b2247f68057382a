/*
 * Brings a progress record from outside, whether a model, an older record or serialized bytes,
 * into the local one, keeping the higher value for each day of a shared month. Older records are
 * first converted by the migrator and bytes are deserialized; both then go through Install, which
 * checks a copy, merges it with the local record and stores the result. A record that fails the
 * check leaves the local one as it was. GetSyncData goes the other way and serializes the local
 * record.
 */
#include "modules/dailychallenge/Migration/DailyChallengeSyncController.hpp"

#include <algorithm>
#include <cmath>

#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeSerializer.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeMigrator.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"

namespace dailychallenge {

using DT = DateTimeExtensions;

namespace {

int DaysOf(std::uint32_t monthKey) {
    const core::DateTime start = DT::FromUnixTimestamp(monthKey);
    return DT::DaysInMonth(start.Year(), start.Month());
}

bool IsMonthStartInRange(std::uint32_t key) {
    const std::uint32_t first = DT::ToUnixTimestamp(core::DateTime::FromFields(
        DailyChallengeSyncController::FirstYear, DailyChallengeSyncController::FirstMonth, 1));
    const std::uint32_t last = DT::ToUnixTimestamp(DT::FirstDayOfMonth(DailyChallengeTimeManager::Today()));
    if (key < first || key > last) return false;
    // Taking the key back to its month start must give the same key: one second past the start is
    // within the range but still refused.
    return DT::GetMonthUnixDate(DT::FromUnixTimestamp(key)) == key;
}

// A new record's first month keeps the time of day it was made at, so only its range is checked.
bool IsFirstMonthInRange(std::uint32_t value) {
    const std::uint32_t first = DT::ToUnixTimestamp(core::DateTime::FromFields(
        DailyChallengeSyncController::FirstYear, DailyChallengeSyncController::FirstMonth, 1));
    // The end is exclusive and a day past Today(), so a first month stamped 15:30 earlier today
    // passes.
    const std::uint32_t last = DT::ToUnixTimestamp(DT::AddDays(DailyChallengeTimeManager::Today(), 1));
    return value >= first && value < last;
}

}  // namespace

DailyChallengeSyncController::DailyChallengeSyncController(DailyChallengeDataController* dataController,
                                                           std::shared_ptr<const DailyChallengeSettings> settings)
    : data_(dataController), settings_(std::move(settings)) {}

// Also corrects day values in place, so pass a copy if the original must stay. After a refusal,
// some months may already have been changed.
bool DailyChallengeSyncController::Validate(DailyChallengeModuleDataModel& record) {
    if (!IsFirstMonthInRange(record.FirstMonthDate)) return false;
    if (!record.Months) return true;
    for (auto& [key, month] : *record.Months) {
        if (!IsMonthStartInRange(key) || month.Key != key) return false;
        if (!month.Days) continue;
        if (month.Days->size() > static_cast<std::size_t>(DaysOf(key))) return false;
        // 1.7 becomes 1 and -0.2 becomes 0. NaN needs its own case, because ordering comparisons
        // with it are false and clamp would return it unchanged.
        for (float& day : *month.Days) day = std::isnan(day) ? 0.0f : std::clamp(day, 0.0f, 1.0f);
    }
    return true;
}

DailyChallengeModuleDataModel DailyChallengeSyncController::Merge(const DailyChallengeModuleDataModel& local,
                                                                  const DailyChallengeModuleDataModel& external) {
    DailyChallengeModuleDataModel merged;
    merged.FirstMonthDate = std::min(local.FirstMonthDate, external.FirstMonthDate);
    // The install date follows the record with the earlier first month, so both dates come from
    // one source; on a tie the local one is kept.
    merged.InstallDate = external.FirstMonthDate < local.FirstMonthDate ? external.InstallDate : local.InstallDate;
    merged.IsTutorialShown = local.IsTutorialShown || external.IsTutorialShown;
    merged.Months.emplace();
    if (local.Months) *merged.Months = *local.Months;
    if (!external.Months) return merged;
    for (const auto& [key, theirs] : *external.Months) {
        auto mine = merged.Months->find(key);
        if (mine == merged.Months->end()) {
            merged.Months->emplace(key, theirs);
            continue;
        }
        const int days = DaysOf(key);
        DailyChallengeMonthDataModel month;
        month.Key = DT::GetMonthUnixDate(DT::FromUnixTimestamp(key));
        month.IsAwardReceived = mine->second.IsAwardReceived || theirs.IsAwardReceived;
        std::vector<float> values(static_cast<std::size_t>(days), 0.0f);
        // Short arrays count their missing days as 0; longer ones give nothing past the month.
        auto at = [](const std::optional<std::vector<float>>& list, std::size_t i) {
            return list && i < list->size() ? (*list)[i] : 0.0f;
        };
        // Completion is worked out from the merged days, not taken from either flag: days 1 to 15
        // of April done here and 16 to 30 there make the month complete, though neither side had
        // it so.
        bool complete = true;
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = std::max(at(mine->second.Days, i), at(theirs.Days, i));
            complete = complete && values[i] >= 1.0f;
        }
        month.IsCompletedMonth = complete;
        month.Days = std::move(values);
        // Replaced only now, since the loop above still reads the old days through mine.
        mine->second = std::move(month);
    }
    return merged;
}

bool DailyChallengeSyncController::Install(const DailyChallengeModuleDataModel& external,
                                           HandledExceptionReason refusal, std::string_view source) {
    // Validate writes to its argument and external is const, so a copy is checked and merged.
    // data_ is not tested here; callers must do that first.
    DailyChallengeModuleDataModel checked = external;
    if (!Validate(checked)) {
        Analytics::SendGameHandledException(source, refusal, std::string(source), "the record is out of range");
        return false;
    }
    data_->SetModuleData(Merge(data_->Data(), checked));
    return true;
}

bool DailyChallengeSyncController::SetModuleData(const std::optional<DailyChallengeModuleDataModel>& external) {
    // Nothing to merge, or nowhere to put it, counts as success; false is left for a refused
    // record.
    if (!external || !data_) return true;
    return Install(*external, HandledExceptionReason::parse_error, "SetModuleData");
}

bool DailyChallengeSyncController::SetLegacyModuleData(const std::optional<legacy::CommonData>& legacy) {
    if (!data_) return true;
    const auto converted =
        DailyChallengeMigrator::MigrateModuleData(legacy, settings_ ? *settings_ : DailyChallengeSettings{});
    if (!converted) return true;
    return Install(*converted, HandledExceptionReason::invalid_value, "SetLegacyModuleData");
}

std::optional<std::vector<std::uint8_t>> DailyChallengeSyncController::GetSyncData() {
    if (!data_) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    bool ok = false;
    // An exception from the serializer joins the path of a plain failure, so it is reported and
    // the caller gets an empty value.
    try {
        ok = DailyChallengeSerializer::TrySerializeGenericStatic(data_->Data(), bytes, error);
    } catch (const std::exception& e) { error = base::Error{e.what(), nullptr}; }
    if (!ok) {
        Analytics::SendGameHandledException("GetSyncData", HandledExceptionReason::serialize_error, "GetSyncData",
                                            error ? error->message : std::string());
        return std::nullopt;
    }
    return bytes;
}

bool DailyChallengeSyncController::SetSyncData(std::span<const std::uint8_t> bytes) {
    if (!data_ || bytes.empty()) return false;
    std::optional<DailyChallengeModuleDataModel> record;
    std::optional<base::Error> error;
    bool ok = false;
    try {
        // A read that succeeds but yields no record counts as a failure too, since there would be
        // nothing to merge.
        ok = DailyChallengeSerializer::TryDeserializeGenericStatic(
                 std::vector<std::uint8_t>(bytes.begin(), bytes.end()), record, error) &&
             record.has_value();
    } catch (const std::exception& e) { error = base::Error{e.what(), nullptr}; }
    if (!ok) {
        Analytics::SendGameHandledException("SetSyncData", HandledExceptionReason::parse_error, "SetSyncData",
                                            error ? error->message : std::string("no record"));
        return false;
    }
    // Bytes get the same check and merge as a model, so they do not simply overwrite the local
    // record.
    return SetModuleData(record);
}

}  // namespace dailychallenge
