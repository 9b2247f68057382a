#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/dailychallenge/DataModels/DailyChallengeModels.hpp"
#include "modules/dailychallenge/Migration/DailyChallengeLegacyModels.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"

namespace dailychallenge {

class DailyChallengeDataController;

// Merges a module record from elsewhere (another device's "ModuleData" bytes) into the local one
// and hands the local record out as bytes. A foreign record is checked before anything changes.
class DailyChallengeSyncController {
public:
    // The earliest month a record may hold: the module's first month.
    static constexpr int FirstYear = 2021;
    static constexpr int FirstMonth = 1;

    DailyChallengeSyncController(DailyChallengeDataController* dataController,
                                 std::shared_ptr<const DailyChallengeSettings> settings);

    std::optional<std::vector<std::uint8_t>> GetSyncData();
    // False for no bytes, bytes that do not parse and records that fail the checks; the local
    // record is then unchanged.
    bool SetSyncData(std::span<const std::uint8_t> bytes);
    // False when the record fails the checks (nothing changes).
    bool SetModuleData(const std::optional<DailyChallengeModuleDataModel>& external);
    // An older-form record, converted as the migrator does, then checked and merged alike; a
    // record that fails the checks is reported as an invalid value.
    bool SetLegacyModuleData(const std::optional<legacy::CommonData>& legacy);

    // Month keys are month starts from the first month to today's, each record's key its own,
    // day arrays no longer than their month, the first month from then to today (a new record's
    // keeps the time of day it was made at). Day values are
    // clamped to 0..1 (not a number counts as 0).
    static bool Validate(DailyChallengeModuleDataModel& record);
    // The merge of two records, day by day the larger value; a day missing on one side counts as 0.
    static DailyChallengeModuleDataModel Merge(const DailyChallengeModuleDataModel& local,
                                               const DailyChallengeModuleDataModel& external);

private:
    bool Install(const DailyChallengeModuleDataModel& external, HandledExceptionReason refusal,
                 std::string_view source);

    DailyChallengeDataController* data_;
    std::shared_ptr<const DailyChallengeSettings> settings_;
};

}  // namespace dailychallenge
