/*
 * Answers clock readings from one process-wide test clock while it is active, and from the device
 * otherwise. The readers check the `active` flag first and take the mutex only when it is set; the
 * scoped clock changes the shared fields under that same mutex.
 */
#include "modules/core/Utils/QTime.hpp"

#include <atomic>
#include <ctime>
#include <mutex>

#include "base/Exceptions.hpp"

namespace core {

namespace {

// The test clock. `active` lets the device path skip the lock.
struct TestClock {
    std::atomic<bool> active{false};
    std::mutex mutex;
    QTime::UtcTime now{};
    std::chrono::seconds offset{};
};

TestClock& Test() {
    // Built on first use, so a reading made during another unit's static initialization still
    // finds it constructed.
    static TestClock clock;
    return clock;
}

std::chrono::seconds DeviceOffsetAt(QTime::UtcTime instant) {
    // Rounds down, not toward zero: half a second before the epoch belongs to second -1, not 0.
    const auto seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count());
    // The zone is read again each time: `localtime_r` alone may keep a zone read earlier.
    tzset();
    std::tm local{};
    return std::chrono::seconds(localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0);
}

}  // namespace

QTime::LocalTime QTime::Now() {
    TestClock& test = Test();
    if (test.active.load(std::memory_order_acquire)) {
        const std::lock_guard lock(test.mutex);
        return LocalTime(test.now.time_since_epoch() + test.offset);
    }
    // One instant serves for both the time and its offset, so the two cannot fall on different
    // sides of a zone change.
    const UtcTime utc = UtcNow();
    return LocalTime(utc.time_since_epoch() + DeviceOffsetAt(utc));
}

QTime::UtcTime QTime::UtcNow() {
    TestClock& test = Test();
    if (test.active.load(std::memory_order_acquire)) {
        const std::lock_guard lock(test.mutex);
        return test.now;
    }
    return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

std::chrono::seconds QTime::UtcOffsetAt(UtcTime instant) {
    TestClock& test = Test();
    if (test.active.load(std::memory_order_acquire)) {
        const std::lock_guard lock(test.mutex);
        return test.offset;
    }
    return DeviceOffsetAt(instant);
}

void QTime::Initialize(const std::shared_ptr<IDataProvider>& /*dataProvider*/) {}

QTime::ScopedTestClock::ScopedTestClock(UtcTime now, std::chrono::seconds utcOffset) {
    TestClock& test = Test();
    const std::lock_guard lock(test.mutex);
    // The mutex already orders writes to the flag, so a relaxed load is enough. Throwing before
    // any field is touched leaves the running clock as it was, and no destructor runs for the
    // refused one.
    if (test.active.load(std::memory_order_relaxed))
        throw base::InvalidOperationException("A test clock is already set");
    test.now = now;
    test.offset = utcOffset;
    test.active.store(true, std::memory_order_release);
}

QTime::ScopedTestClock::~ScopedTestClock() {
    TestClock& test = Test();
    const std::lock_guard lock(test.mutex);
    test.active.store(false, std::memory_order_release);
}

void QTime::ScopedTestClock::Set(UtcTime now) {
    TestClock& test = Test();
    const std::lock_guard lock(test.mutex);
    test.now = now;
}

void QTime::ScopedTestClock::Step(Ticks by) {
    TestClock& test = Test();
    const std::lock_guard lock(test.mutex);
    test.now += by;
}

void QTime::ScopedTestClock::SetUtcOffset(std::chrono::seconds utcOffset) {
    TestClock& test = Test();
    const std::lock_guard lock(test.mutex);
    test.offset = utcOffset;
}

}  // namespace core
