#pragma once

#include <chrono>
#include <cstdint>

#include "base/Event.hpp"

namespace tournaments {

// The tournaments clock: the device's UTC unix seconds corrected by the offset to the server
// measured at the last answer. Until the first measurement the device counts as the server.
class TimeStampController {
public:
    // The offset was measured since the last reset.
    bool HasServerTimeStamp() const noexcept { return hasServerTimeStamp_; }
    std::int64_t ServerTimeStamp() const;
    // A measurement: the server's unix seconds now.
    void UpdateTimeStamp(std::int64_t serverSeconds);
    // Forgets that a measurement was made; the last offset stays in use.
    void ResetTimeStamp() noexcept { hasServerTimeStamp_ = false; }
    // A device time moved onto the server's clock.
    std::int64_t ApplyServerTimeStamp(std::int64_t deviceSeconds) const noexcept;
    void UpdateNextUpdateTimeStamp(std::int64_t nextUpdateServerSeconds);
    std::int64_t GetNextRequestDelay() const noexcept { return nextUpdateOffset_; }

    // The device's UTC unix seconds, from the app clock's UTC reading.
    static std::int64_t DeviceUtcSeconds();
    // The local zone's UTC offset now.
    static std::chrono::seconds GetTimeZoneOffset();

    base::Event<> OnTimestamp;

private:
    bool hasServerTimeStamp_ = false;
    std::int64_t localOffsetFromServer_ = 0;
    std::int64_t nextUpdateOffset_ = 0;
};

}  // namespace tournaments
