#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "modules/core/DataManagement/IDataProvider.hpp"
#include "modules/core/Utils/IJsonProvider.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/rateus/Analytics/RateUsAnalytics.hpp"
#include "modules/rateus/Data/RateUsDataWrapper.hpp"
#include "modules/rateus/Logic/INativeRateUsProvider.hpp"
#include "modules/rateus/Logic/RateEventType.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"

namespace rateus {

// Counters an app kept itself, handed over once.
struct RateUsMigrationData {
    struct FailedCounterData {
        std::optional<std::vector<std::int32_t>> Array;
    };
    std::int32_t SuccessCounter = 0;
    std::int32_t ActualImpressionIndex = 0;
    std::int32_t LastShowSuccess = 0;
    std::optional<FailedCounterData> FailedCounter;
    // The 64-bit binary date form of the record.
    std::int64_t TimeAfterShowingRate = 0;
    bool AlreadyRated = false;
};

// Decides whether the rate prompt is due, from the remote configuration over the shipped
// default and the counters of the rate-us record, and keeps those counters. Every configuration
// read refreshes the waits and the counters' length and writes the record. Main thread only.
class RateUsLogicController final : public virtual base::Object {
public:
    struct RateUsResponse {
        RateUsConfig Config;
        bool Result = false;
    };

    // Builds the record: the older key-value state is moved into it once, when no copy of the
    // record exists yet. A null store or remote configuration reads as empty.
    RateUsLogicController(std::shared_ptr<core::IDataProvider> dataProvider,
                          std::shared_ptr<wrappers::IConfigController> configController,
                          std::shared_ptr<INativeRateUsProvider> nativeRateUsProvider, RateUsConfig defaultConfig,
                          std::shared_ptr<core::IJsonProvider> jsonProvider,
                          std::shared_ptr<RateUsDataWrapper> dataWrapper);

    // The decision; kept until ClearCachedResponse. A kept refusal stands even after its cause
    // has gone, a kept yes only while the first gate still allows it.
    RateUsResponse NeedShowRateUs();
    // The first gate: internet, not rated yet, enabled.
    bool CanShowRateUs(const RateUsConfig& config) const;
    void RegisterEvent(RateEventType eventType);
    // The remote values read over `defaultConfig` (whose impression list is sorted in place);
    // refreshes the waits and the counters, and writes the record.
    RateUsConfig GetConfigFromNative(RateUsConfig& defaultConfig);
    RateUsConfig GetConfigFromNative() { return GetConfigFromNative(_defaultConfig); }
    void SetAsRated();
    void ClearCachedResponse() { _cachedResponse.reset(); }
    // Why the last conditions check refused, in the order the conditions are checked.
    std::vector<RateUsAnalytics::RateFailedReason>& LastFailedReasons() { return _lastFailedReasons; }
    void MigrateFromCustomRate(const RateUsMigrationData* migrationData);

    // The record's fields, in memory only: nothing is written until a write is asked for.
    std::int32_t SuccessCounter() { return Data().SuccessCounter; }
    void SetSuccessCounter(std::int32_t value) { Data().SuccessCounter = value; }
    bool AlreadyRated() { return Data().IsAlreadyRated; }
    void SetAlreadyRated(bool value) { Data().IsAlreadyRated = value; }
    std::int32_t ActualImpressionIndex() { return Data().ActualImpressionIndex; }
    void SetActualImpressionIndex(std::int32_t value) { Data().ActualImpressionIndex = value; }
    std::int32_t LastShowSuccess() { return Data().LastShowSuccess; }
    void SetLastShowSuccess(std::int32_t value) { Data().LastShowSuccess = value; }
    // The failure counters: the level in progress, the level completed last, then the earlier ones.
    const std::vector<std::int32_t>& FailedCounter() { return Counters(); }

    const RateUsConfig& DefaultConfig() const { return _defaultConfig; }
    // The counters' length is the earlier levels counted plus two, kept within what the record's
    // 16-bit counts can hold.
    static constexpr std::int32_t MaxPrevLevelCounted = 65533;

private:
    RateUsData& Data() { return _dataWrapper->Data(); }
    std::vector<std::int32_t>& Counters();
    void MigrateToLocalStorage();
    void WriteData();
    bool CheckConditions(const RateUsConfig& config);
    bool CheckImpressions(const RateUsConfig& config);
    void SaveShowTime(const RateUsConfig& config);
    template <class T>
    T ReadRemote(std::string_view key, T defaultValue) const;
    template <class T>
    T ReadLegacy(std::string_view key, T defaultValue) const;

    using LocalTime = core::QTime::LocalTime;
    // None stands for the minimum date-time: no wait.
    static std::optional<LocalTime> WaitEnd(LocalTime now, std::int32_t days, core::QTime::Ticks span);

    std::shared_ptr<core::IDataProvider> _dataProvider;
    std::shared_ptr<wrappers::IConfigController> _configController;
    std::shared_ptr<INativeRateUsProvider> _nativeRateUsProvider;
    std::vector<RateUsAnalytics::RateFailedReason> _lastFailedReasons;
    RateUsConfig _defaultConfig;
    std::shared_ptr<core::IJsonProvider> _jsonProvider;
    std::shared_ptr<RateUsDataWrapper> _dataWrapper;
    std::optional<RateUsResponse> _cachedResponse;
    std::optional<LocalTime> _rateAfterCrash;
    std::optional<LocalTime> _rateAfterAnr;
    std::optional<LocalTime> _rateAfterRate;
};

}  // namespace rateus
