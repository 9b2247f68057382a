/*
 * Keeps a server clock as an offset from the device clock, with subtractions that stop at the
 * 64-bit limits.
 */
#include "modules/tournaments/Backend/TimeStampController.hpp"

#include <limits>

#include "modules/core/Utils/QTime.hpp"

namespace tournaments {

namespace {
// The server's numbers come from answer headers: an absurd one must not overflow.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    // Subtracting a negative number can only overflow upwards, a positive one only downwards.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
}  // namespace

std::int64_t TimeStampController::DeviceUtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(core::QTime::UtcNow().time_since_epoch()).count();
}

std::chrono::seconds TimeStampController::GetTimeZoneOffset() {
    return core::QTime::UtcOffsetAt(core::QTime::UtcNow());
}

std::int64_t TimeStampController::ServerTimeStamp() const {
    return SaturatingSub(DeviceUtcSeconds(), localOffsetFromServer_);
}

void TimeStampController::UpdateTimeStamp(std::int64_t serverSeconds) {
    // Device 1000 and server 940 give an offset of 60, so at device time 1100 the server time
    // reads 1040.
    localOffsetFromServer_ = SaturatingSub(DeviceUtcSeconds(), serverSeconds);
    // Set before the event, so its handlers already see a measured clock.
    hasServerTimeStamp_ = true;
    OnTimestamp.Raise();
}

std::int64_t TimeStampController::ApplyServerTimeStamp(std::int64_t deviceSeconds) const noexcept {
    return SaturatingSub(deviceSeconds, localOffsetFromServer_);
}

void TimeStampController::UpdateNextUpdateTimeStamp(std::int64_t nextUpdateServerSeconds) {
    // Stores a delay, not an instant: it does not count down by itself, and a time already past
    // makes it negative.
    nextUpdateOffset_ = SaturatingSub(nextUpdateServerSeconds, ServerTimeStamp());
}

}  // namespace tournaments
