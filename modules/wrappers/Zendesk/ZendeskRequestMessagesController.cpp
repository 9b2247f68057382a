/*
 * Decides when the native side is asked for the unread count and keeps the last good answer. A
 * request passes the pending, blocked, interval and days gates under the lock, then goes out
 * unlocked; the answer returns through RequestCallback, which clears the pending mark and reports
 * the count. Opening a desk screen lifts the block, and closing one resets the interval. Remote
 * configuration can change the interval and the days window at any time.
 */
#include "modules/wrappers/Zendesk/ZendeskRequestMessagesController.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Exceptions.hpp"
#include "modules/core/Utils/QTime.hpp"

namespace wrappers {
namespace {

using Ticks = std::int64_t;

// Remote values may be anything an int holds; sums of ticks saturate instead of wrapping.
Ticks AddTicks(Ticks a, Ticks b) {
    Ticks sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit to return.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<Ticks>::max() : std::numeric_limits<Ticks>::min();
    return sum;
}

Ticks Scale(std::int64_t count, Ticks unit) {
    Ticks product = 0;
    if (__builtin_mul_overflow(count, unit, &product))
        return (count < 0) != (unit < 0) ? std::numeric_limits<Ticks>::min() : std::numeric_limits<Ticks>::max();
    return product;
}

Ticks NowTicks() { return core::DateTime::FromUtc(core::QTime::UtcNow()).Ticks(); }

core::DateTime UtcAt(Ticks ticks) {
    // The clamp keeps saturated or negative tick values inside the range from 0 to MaxTicks.
    return core::DateTime(std::clamp<Ticks>(ticks, 0, core::DateTime::MaxTicks), core::DateTimeKind::Utc);
}

}  // namespace

ZendeskRequestMessagesController::ZendeskRequestMessagesController(
    std::shared_ptr<IZellZendeskImplementation> implementation, UnreadMessagesDelegate callback,
    std::shared_ptr<WrapperSaveHelper> saveHelper)
    : _implementation(std::move(implementation)),
      _callback(std::move(callback)),
      _wrapperSaveHelper(saveHelper ? std::move(saveHelper) : std::make_shared<WrapperSaveHelper>()) {
    if (!_implementation) throw base::ArgumentNullException("implementation");
}

void ZendeskRequestMessagesController::SetConfigController(std::shared_ptr<IConfigController> configController) {
    // Dropped before the swap, so updates of the previous configuration no longer reach this
    // object.
    configConnection_.Disconnect();
    _configController = std::move(configController);
    if (!_configController) return;
    configConnection_ = _configController->ConfigUpdated.Connect([this] { OnConfigUpdated(); });
    // Values that are already loaded are taken now, without waiting for the next update.
    OnConfigUpdated();
}

void ZendeskRequestMessagesController::OnConfigUpdated() {
    const auto config = _configController;
    if (!config || !config->IsConfigLoaded()) return;
    std::int32_t interval = 0;
    const bool hasInterval = config->TryGetValue(IntervalKey_, interval);
    std::int32_t days = 0;
    const bool hasDays = config->TryGetValue(DaysKey_, days);
    std::lock_guard lock(mutex_);
    // A missing key keeps the value in use, at first the default of 60 seconds or 10 days.
    if (hasInterval) _requestInterval = interval;
    if (hasDays) _daysFromLastZendeskOpen = days;
}

// The caller must hold the mutex. The saved value is read on first use and then kept in memory,
// with the minimum date meaning it hasn't been read.
core::DateTime ZendeskRequestMessagesController::LastZendeskOpenedLocked(Ticks nowTicks) {
    if (_lastZendeskOpened != core::DateTime::MinValue()) return _lastZendeskOpened;
    std::optional<WrapperSaveHelper::Bytes> bytes;
    core::DateTime stored;
    // An unreadable save (reported by the helper) counts as no opening on record.
    const bool saved = _wrapperSaveHelper->TryToRead(LastZendeskOpenedKey, bytes) && bytes &&
                       _wrapperSaveHelper->TryToRead(LastZendeskOpenedKey, stored);
    if (!saved) {
        // With an interval of 60 the assumed opening lies 61 seconds back, well inside a 10-day
        // window.
        const Ticks before = Scale(static_cast<std::int64_t>(_requestInterval) + 1, core::DateTime::TicksPerSecond);
        // Never the minimum date itself, which stands for "not read yet".
        _lastZendeskOpened = UtcAt(std::max<Ticks>(AddTicks(nowTicks, -before), 1));
    } else if (stored.Ticks() == 0) {
        // A stored zero would look like "not read yet" and be loaded again each time, so it is
        // moved up by one second.
        _lastZendeskOpened = UtcAt(core::DateTime::TicksPerSecond);
    } else {
        _lastZendeskOpened = stored;
    }
    return _lastZendeskOpened;
}

core::DateTime ZendeskRequestMessagesController::LastZendeskOpened() {
    std::lock_guard lock(mutex_);
    return LastZendeskOpenedLocked(NowTicks());
}

void ZendeskRequestMessagesController::SetLastZendeskOpened(const core::DateTime& value) {
    std::lock_guard lock(mutex_);
    _lastZendeskOpened = value;
    _isRequestBlocked = false;
    _wrapperSaveHelper->Save(LastZendeskOpenedKey, value);
}

void ZendeskRequestMessagesController::RequestUnreadMessagesCount() {
    {
        std::lock_guard lock(mutex_);
        if (_isRequested || _isRequestBlocked) return;
        const Ticks now = NowTicks();
        const Ticks interval = Scale(_requestInterval, core::DateTime::TicksPerSecond);
        // The comparison is strict: with 60 seconds and a last request at 12:00:00, a call at
        // exactly 12:01:00 is still refused.
        if (!(AddTicks(_lastRequest.Ticks(), interval) < now)) return;
        const Ticks window = Scale(_daysFromLastZendeskOpen, core::DateTime::TicksPerDay);
        // With 10 days, an opening on the 1st at noon allows polls until just before noon on the
        // 11th.
        if (!(AddTicks(LastZendeskOpenedLocked(now).Ticks(), window) > now)) return;
        // Marked before the lock is released, so a second thread stops at the first check. The
        // native call runs unlocked because an answer given during it would need the same mutex in
        // RequestCallback.
        _isRequested = true;
        _lastRequest = UtcAt(now);
    }
    try {
        _implementation->RequestUnreadMessagesCount();
    } catch (...) {
        // No answer will come for a call that failed; the next poll may try again.
        std::lock_guard lock(mutex_);
        // The time of the request stays, so the retry still waits out the interval.
        _isRequested = false;
        throw;
    }
}

void ZendeskRequestMessagesController::RequestCallback(std::int32_t count) {
    std::int32_t current = 0;
    {
        std::lock_guard lock(mutex_);
        _isRequested = false;
        // With 3 messages known, an answer of -1 keeps 3 and still reports it below. An answer of
        // 0 clears the count but leaves a block as it was.
        if (count != -1) {
            messagesCount_ = count;
            if (count > 0) _isRequestBlocked = true;
        }
        current = messagesCount_;
    }
    // Called without the lock, so the receiver may ask for MessagesCount without a deadlock.
    if (_callback) _callback(current);
}

void ZendeskRequestMessagesController::ResetLastRequest() {
    std::lock_guard lock(mutex_);
    // At zero ticks the interval gate compares about 60 seconds after the minimum date with now,
    // and passes. The other gates still apply.
    _lastRequest = core::DateTime::MinValue();
}

std::int32_t ZendeskRequestMessagesController::MessagesCount() const {
    // The getters lock too, since these plain fields may be written by another thread.
    std::lock_guard lock(mutex_);
    return messagesCount_;
}
std::int32_t ZendeskRequestMessagesController::RequestInterval() const {
    std::lock_guard lock(mutex_);
    return _requestInterval;
}
std::int32_t ZendeskRequestMessagesController::DaysFromLastZendeskOpen() const {
    std::lock_guard lock(mutex_);
    return _daysFromLastZendeskOpen;
}
bool ZendeskRequestMessagesController::IsRequested() const {
    std::lock_guard lock(mutex_);
    return _isRequested;
}
bool ZendeskRequestMessagesController::IsRequestBlocked() const {
    std::lock_guard lock(mutex_);
    return _isRequestBlocked;
}

}  // namespace wrappers
