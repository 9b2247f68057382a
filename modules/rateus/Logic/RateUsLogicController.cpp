/*
 * Works out whether a rate prompt is due and keeps the counters that rests on. The constructor
 * moves older key-value state into the record. After that, NeedShowRateUs and RegisterEvent both
 * begin with GetConfigFromNative, which merges the settings, recomputes the three wait ends and
 * sizes the failure counters, so the checks that follow see fresh state. NeedShowRateUs then goes
 * through CanShowRateUs, CheckConditions and CheckImpressions and caches the answer. RegisterEvent
 * moves the counters on but leaves the cached answer alone, so a kept refusal ignores new events
 * until ClearCachedResponse.
 */
#include "modules/rateus/Logic/RateUsLogicController.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Exceptions.hpp"
#include "engine/core/Application.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/rateus/RateUsConstants.hpp"

namespace rateus {
namespace {

using Ticks = core::QTime::Ticks;
using Reason = RateUsAnalytics::RateFailedReason;

// Far beyond any wait anyone configures, and small enough that a wait end stays a valid time.
constexpr std::int64_t kMaxWaitDays = 3'650'000;

// Callers add in 64 bits and clamp here, so a counter at 2147483647 stays there instead of
// overflowing.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A signed decimal number with blanks around it, as the remote list is written.
bool ParseInt(std::string_view piece, std::int32_t& value) {
    piece = Trim(piece);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // from_chars accepts a minus sign of its own, so without this test "--5" would pass as a
    // number. A sign with nothing after it fails here too.
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return false;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
    if (error != std::errc() || end != piece.data() + piece.size()) return false;
    // The sign is applied in 64 bits, so -2147483648 is accepted although its magnitude does not
    // fit in 32.
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// One bad piece rejects the whole list: "5, 3" gives 5 and 3, while "3,,10" and "3," give none,
// because an empty piece is not a number. Order and duplicates are kept; sorting is left to the
// caller.
std::optional<std::vector<std::int32_t>> ParseImpressions(std::string_view text) {
    std::vector<std::int32_t> list;
    for (;;) {
        const std::size_t comma = text.find(',');
        std::int32_t value = 0;
        if (!ParseInt(text.substr(0, comma), value)) return std::nullopt;
        list.push_back(value);
        if (comma == std::string_view::npos) return list;
        text.remove_prefix(comma + 1);
    }
}

// Writes the form ParseImpressions reads back, so the default list can serve as the default of a
// text setting. An empty list gives empty text.
std::string Join(const std::vector<std::int32_t>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(list[i]);
    }
    return text;
}

// The older counters text {"Array":[...]}; anything else, valid JSON or not, is no counters.
std::vector<std::int32_t> ParseLegacyCounters(const std::string& text) {
    if (text.empty()) return {};
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return {};
    const auto array = parsed.find("Array");
    if (array == parsed.end() || !array->is_array()) return {};
    std::vector<std::int32_t> counters;
    for (const auto& entry : *array) {
        if (!entry.is_number_integer()) return {};
        // Unsigned entries are compared as unsigned: read as signed, 18446744073709551615 would
        // become -1 and pass the range test.
        if (entry.is_number_unsigned() ? entry.get<std::uint64_t>() > INT32_MAX
                                       : entry.get<std::int64_t>() < INT32_MIN || entry.get<std::int64_t>() > INT32_MAX)
            return {};
        counters.push_back(entry.get<std::int32_t>());
    }
    return counters;
}

// DateTime ticks and LocalTime count from different starting points; subtracting the Unix epoch's
// tick count converts the first to the second.
core::QTime::LocalTime LocalFromTicks(std::int64_t ticks) {
    return core::QTime::LocalTime(Ticks(ticks - core::DateTime::UnixEpochTicks));
}

// The stored moment as a local time of the reader's zone; none for 0 and for a value that is not
// a date.
std::optional<core::QTime::LocalTime> FromStored(std::int64_t stored) {
    if (stored == 0) return std::nullopt;
    try {
        return LocalFromTicks(core::DateTime::FromBinary(stored).ToLocalTime().Ticks());
    } catch (const std::exception&) { return std::nullopt; }
}

std::int64_t ToStored(core::QTime::LocalTime now) { return core::DateTime::FromLocal(now).ToBinary(); }

}  // namespace

RateUsLogicController::RateUsLogicController(std::shared_ptr<core::IDataProvider> dataProvider,
                                             std::shared_ptr<wrappers::IConfigController> configController,
                                             std::shared_ptr<INativeRateUsProvider> nativeRateUsProvider,
                                             RateUsConfig defaultConfig,
                                             std::shared_ptr<core::IJsonProvider> jsonProvider,
                                             std::shared_ptr<RateUsDataWrapper> dataWrapper)
    : _dataProvider(std::move(dataProvider)),
      _configController(std::move(configController)),
      _nativeRateUsProvider(std::move(nativeRateUsProvider)),
      _defaultConfig(std::move(defaultConfig)),
      _jsonProvider(std::move(jsonProvider)),
      _dataWrapper(std::move(dataWrapper)) {
    // Must come before the migration, which dereferences the wrapper straight away.
    if (!_dataWrapper) throw base::ArgumentNullException("dataWrapper");
    MigrateToLocalStorage();
    Counters();
}

// Creates the list when the record has none, so callers can rely on a list but not on its length:
// it may be empty until GetConfigFromNative sizes it.
std::vector<std::int32_t>& RateUsLogicController::Counters() {
    RateUsData& data = Data();
    if (!data.RateLevelFail) data.RateLevelFail.emplace();
    return *data.RateLevelFail;
}

void RateUsLogicController::WriteData() {
    // The storage reports a failed write itself; the counters live on in memory.
    (void)_dataWrapper->Write();
}

template <class T>
T RateUsLogicController::ReadRemote(std::string_view key, T defaultValue) const {
    if (!_configController) return defaultValue;
    try {
        return _configController->GetConfigValue<T>(key, defaultValue);
    } catch (const std::exception&) {
        // Not arrived yet: the shipped values hold until it has.
        return defaultValue;
    }
}

// A key whose read throws falls back to its own default, so one unreadable value does not stop the
// migration of the others.
template <class T>
T RateUsLogicController::ReadLegacy(std::string_view key, T defaultValue) const {
    if (!_dataProvider) return defaultValue;
    try {
        return _dataProvider->GetValue<T>(key, defaultValue);
    } catch (const std::exception&) { return defaultValue; }
}

RateUsConfig RateUsLogicController::GetConfigFromNative(RateUsConfig& defaultConfig) {
    RateUsConfig config;
    // The smallest 32-bit number marks "no remote value", which keeps an absent key apart from an
    // explicit 0. Of the values that did arrive, those above 0 enable the prompt and the rest
    // disable it.
    constexpr std::int32_t unset = std::numeric_limits<std::int32_t>::min();
    const std::int32_t enabled = ReadRemote<std::int32_t>("rate_us_enabled", unset);
    config.IsEnabled = enabled == unset ? defaultConfig.IsEnabled : enabled > 0;

    const std::string impressions = ReadRemote<std::string>("rate_us_impression", Join(defaultConfig.Impressions));
    std::optional<std::vector<std::int32_t>> parsed =
        impressions.empty() ? std::nullopt : ParseImpressions(impressions);
    // CheckImpressions walks the list by index and needs it ascending, so both sources are sorted:
    // remote "10,3" becomes 3, 10. Empty or malformed remote text falls back to the whole default
    // list.
    if (parsed) {
        std::sort(parsed->begin(), parsed->end());
        config.Impressions = std::move(*parsed);
    } else {
        std::sort(defaultConfig.Impressions.begin(), defaultConfig.Impressions.end());
        config.Impressions = defaultConfig.Impressions;
    }

    config.Interval = ReadRemote<std::int32_t>("rate_us_interval", defaultConfig.Interval);
    config.PrevLevelCounted = std::clamp(
        ReadRemote<std::int32_t>("rate_us_prev_level_counted", defaultConfig.PrevLevelCounted), 0, MaxPrevLevelCounted);
    config.ActualLevelError = ReadRemote<std::int32_t>("rate_us_actual_level_error", defaultConfig.ActualLevelError);
    config.PrevLevelError = ReadRemote<std::int32_t>("rate_us_prev_level_error", defaultConfig.PrevLevelError);
    config.DaysAfterRate = ReadRemote<std::int32_t>("rate_us_days_after_rate", defaultConfig.DaysAfterRate);
    config.DaysAfterCrash = ReadRemote<std::int32_t>("rate_us_days_after_crash", defaultConfig.DaysAfterCrash);
    config.DaysAfterAnr = ReadRemote<std::int32_t>("rate_us_days_after_anr", defaultConfig.DaysAfterAnr);
    config.Mode = static_cast<RateUsConfig::RateUsMode>(
        ReadRemote<std::int32_t>("rate_us_custom_ui", static_cast<std::int32_t>(defaultConfig.Mode)));
    config.NoButtonMode = static_cast<RateUsConfig::RateUsNoButtonMode>(
        ReadRemote<std::int32_t>("rate_us_no_button_mode", static_cast<std::int32_t>(defaultConfig.NoButtonMode)));
    config.CustomSortingOrder = defaultConfig.CustomSortingOrder;

    const LocalTime now = core::QTime::Now();
    const Ticks crashSpan = _nativeRateUsProvider ? _nativeRateUsProvider->GetLastCrashDateTime() : Ticks::zero();
    const Ticks anrSpan = _nativeRateUsProvider ? _nativeRateUsProvider->GetLastAnrDateTime() : Ticks::zero();
    const std::optional<LocalTime> shown = FromStored(Data().TimeAfterShowingRate);
    // A record without a show time gives a zero span, which WaitEnd takes as no event and so no
    // wait.
    const Ticks rateSpan = shown ? now - *shown : Ticks::zero();
    _rateAfterCrash = WaitEnd(now, config.DaysAfterCrash, crashSpan);
    _rateAfterAnr = WaitEnd(now, config.DaysAfterAnr, anrSpan);
    _rateAfterRate = WaitEnd(now, config.DaysAfterRate, rateSpan);

    std::vector<std::int32_t>& counters = Counters();
    // One slot for the level in progress, one for the level completed last, then the earlier ones:
    // PrevLevelCounted 3 gives five. Resizing keeps the newest counts at the front, drops the
    // oldest and fills new slots with 0.
    const std::size_t length = static_cast<std::size_t>(config.PrevLevelCounted) + 2;
    if (counters.size() != length) counters.resize(length, 0);
    WriteData();
    return config;
}

// The wait runs from the event, which lies `span` before now: with 7 days configured and a crash 2
// days ago, it ends 5 days from now. A span within 100 ms of zero means that no event is known.
std::optional<core::QTime::LocalTime> RateUsLogicController::WaitEnd(LocalTime now, std::int32_t days, Ticks span) {
    if (span > -std::chrono::milliseconds(100) && span < std::chrono::milliseconds(100)) return std::nullopt;
    const std::int64_t wait = std::clamp<std::int64_t>(days, -kMaxWaitDays, kMaxWaitDays);
    return now + (Ticks(wait * core::DateTime::TicksPerDay) - span);
}

bool RateUsLogicController::CanShowRateUs(const RateUsConfig& config) const {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable &&
           !_dataWrapper->Data().IsAlreadyRated && config.IsEnabled;
}

RateUsLogicController::RateUsResponse RateUsLogicController::NeedShowRateUs() {
    RateUsConfig config = GetConfigFromNative();
    // The configuration was read above even when the answer is cached, so the waits, the counters
    // and the record are refreshed on every call. A kept yes that fails the gate is worked out
    // again below, and the resulting no replaces it in the cache.
    if (_cachedResponse && (!_cachedResponse->Result || CanShowRateUs(config))) return *_cachedResponse;
    RateUsResponse response{config, false};
    // The order matters for LastFailedReasons: CheckConditions fills it only once the first gate
    // has passed, and CheckImpressions adds no reason of its own.
    if (CanShowRateUs(config) && CheckConditions(config)) response.Result = CheckImpressions(config);
    _cachedResponse = response;
    return response;
}

// Runs through every condition instead of stopping at the first failure, so the list names all the
// reasons that apply at once.
bool RateUsLogicController::CheckConditions(const RateUsConfig& config) {
    _lastFailedReasons.clear();
    const LocalTime now = core::QTime::Now();
    // The day count is tested as well as the end time, so a setting of 0 or less switches a wait
    // off whatever end was computed for it.
    const auto waiting = [&](std::int32_t days, const std::optional<LocalTime>& until) {
        return days >= 1 && until && now < *until;
    };
    if (waiting(config.DaysAfterAnr, _rateAfterAnr)) _lastFailedReasons.push_back(Reason::anr);
    if (waiting(config.DaysAfterCrash, _rateAfterCrash)) _lastFailedReasons.push_back(Reason::crash);
    if (waiting(config.DaysAfterRate, _rateAfterRate)) _lastFailedReasons.push_back(Reason::days_after_rate);
    const std::vector<std::int32_t>& counters = Counters();
    // Slot 0, the level in progress, is not judged here. With counters 0, 2, 1, 1 and both limits
    // at 1, slot 1 fails with 2 above 1, and the earlier levels fail with a sum of 2.
    if (config.ActualLevelError >= 0 && counters.size() > 1 && counters[1] > config.ActualLevelError)
        _lastFailedReasons.push_back(Reason::level_failed);
    // Summed in 64 bits, since thousands of large 32-bit counters could overflow a 32-bit total.
    std::int64_t previous = 0;
    for (std::size_t i = 2; i < counters.size(); ++i) previous += counters[i];
    if (config.PrevLevelError >= 0 && previous > config.PrevLevelError)
        _lastFailedReasons.push_back(Reason::previous_level_failed);
    return _lastFailedReasons.empty();
}

// Within the list, the prompt is due once the successes reach the entry at the current index; past
// its end, once Interval successes have followed the last prompt. With impressions 3 and 10 and
// interval 5, a prompt registered at 10 successes makes the next one due at 15.
bool RateUsLogicController::CheckImpressions(const RateUsConfig& config) {
    const RateUsData& data = Data();
    const std::int64_t index = data.ActualImpressionIndex;
    if (index >= 0 && index < static_cast<std::int64_t>(config.Impressions.size()))
        return data.SuccessCounter >= config.Impressions[static_cast<std::size_t>(index)];
    // A negative index from a damaged record counts as the list used up.
    return config.Interval >= 1 &&
           std::int64_t{data.SuccessCounter} - std::int64_t{data.LastShowSuccess} >= config.Interval;
}

void RateUsLogicController::RegisterEvent(RateEventType eventType) {
    // Has to run before the switch: it brings the counters to the configured length, and the cases
    // below work on that list.
    const RateUsConfig config = GetConfigFromNative();
    RateUsData& data = Data();
    std::vector<std::int32_t>& counters = Counters();
    switch (eventType) {
        case RateEventType::Success:
            data.SuccessCounter = Saturate(std::int64_t{data.SuccessCounter} + 1);
            if (!counters.empty()) {
                // Shifts from the back so that no count is overwritten before it is copied: 2, 1,
                // 0 becomes 0, 2, 1. The finished level moves to slot 1, the oldest count drops
                // out and slot 0 starts again at zero.
                for (std::size_t i = counters.size() - 1; i >= 1; --i) counters[i] = counters[i - 1];
                counters[0] = 0;
            }
            break;
        case RateEventType::Failure:
            if (!counters.empty()) counters[0] = Saturate(std::int64_t{counters[0]} + 1);
            break;
        case RateEventType::ShowingRateUs:
            // A prompt reported while none is due by the counters changes neither the show time
            // nor the index. The test must precede the update of LastShowSuccess, which it reads.
            if (CheckImpressions(config)) {
                data.LastShowSuccess = data.SuccessCounter;
                // The index stops at the list's length, so if a later configuration appends
                // entries, counting resumes at the first new one.
                const bool inList = data.ActualImpressionIndex >= 0 &&
                                    static_cast<std::size_t>(data.ActualImpressionIndex) < config.Impressions.size();
                SaveShowTime(config);
                if (inList) data.ActualImpressionIndex += 1;
            }
            break;
        case RateEventType::ShowingRateUsWithoutModule: SaveShowTime(config); break;
        // Reached only by a number cast to the enum that matches no enumerator.
        default: throw base::ArgumentOutOfRangeException("eventType");
    }
    WriteData();
}

void RateUsLogicController::SaveShowTime(const RateUsConfig& config) {
    const LocalTime now = core::QTime::Now();
    const std::int64_t days = std::clamp<std::int64_t>(config.DaysAfterRate, -kMaxWaitDays, kMaxWaitDays);
    // Set directly, not through WaitEnd, because the span since a prompt shown right now is zero
    // and would count as no wait.
    _rateAfterRate = now + Ticks(days * core::DateTime::TicksPerDay);
    Data().TimeAfterShowingRate = ToStored(now);
    WriteData();
}

void RateUsLogicController::SetAsRated() {
    // This closes the first gate, so even a cached yes turns into a no on the next NeedShowRateUs.
    Data().IsAlreadyRated = true;
    WriteData();
}

// Replaces the counters, the show time and the rated flag outright, without merging; the preferred
// language stays as it was. Null changes nothing.
void RateUsLogicController::MigrateFromCustomRate(const RateUsMigrationData* migrationData) {
    if (migrationData == nullptr) return;
    RateUsData& data = Data();
    data.SuccessCounter = migrationData->SuccessCounter;
    data.ActualImpressionIndex = migrationData->ActualImpressionIndex;
    data.LastShowSuccess = migrationData->LastShowSuccess;
    data.IsAlreadyRated = migrationData->AlreadyRated;
    data.TimeAfterShowingRate = migrationData->TimeAfterShowingRate;
    const auto& counter = migrationData->FailedCounter;
    // Missing failure counts become an empty list, which the next configuration read fills with
    // zeros to the right length.
    data.RateLevelFail = counter && counter->Array ? *counter->Array : std::vector<std::int32_t>{};
    WriteData();
}

// An existing copy of the record ends this at once, so old values cannot overwrite newer ones.
void RateUsLogicController::MigrateToLocalStorage() {
    if (_dataWrapper->IsExistsOnDisk()) return;
    const auto showingCount = ReadLegacy<std::int32_t>(Constants::RateShowingCount, 1);
    const auto impressionIndex = ReadLegacy<std::int32_t>(Constants::RateActualImpressionIndex, 0);
    const auto lastShow = ReadLegacy<std::int32_t>(Constants::RateLastShowIndex, 0);
    const auto counters = ReadLegacy<std::string>(Constants::RateLevelFail, std::string());
    const auto time = ReadLegacy<std::int64_t>(Constants::RateTimeAfterShowingRate, 0);
    const auto alreadyRated = ReadLegacy<std::int32_t>(Constants::RateAlreadyRated, 0);
    const auto language = ReadLegacy<std::string>(Constants::RatePreferredLanguageCode, std::string());

    RateUsData& data = Data();
    // The old store counts from 1 and the record from 0: a stored 6 becomes 5 successes, and a
    // missing key, read as 1, becomes 0.
    data.SuccessCounter = Saturate(std::int64_t{showingCount} - 1);
    data.ActualImpressionIndex = impressionIndex;
    data.LastShowSuccess = lastShow;
    data.RateLevelFail = ParseLegacyCounters(counters);
    data.TimeAfterShowingRate = time;
    data.IsAlreadyRated = alreadyRated == 1;
    data.PreferredLanguageCode = language;
    // The old keys go only after the record was written, so a failed write leaves them in place
    // for another attempt.
    if (!_dataWrapper->Write().IsSuccess() || !_dataProvider) return;
    // Only the counters move into the record: the rated flag stays in the store.
    for (const std::string_view key :
         {Constants::RateShowingCount, Constants::RateActualImpressionIndex, Constants::RateLastShowIndex,
          Constants::RateLevelFail, Constants::RateTimeAfterShowingRate, Constants::RatePreferredLanguageCode})
        _dataProvider->Delete(key);
}

}  // namespace rateus
