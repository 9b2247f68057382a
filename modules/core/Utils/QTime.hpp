#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>

namespace core {

class IDataProvider;

// The app clock: the device's clock as it stands at each call, with no offset or override,
// unless a test has set its own clock (`ScopedTestClock`). Times are std::chrono time points in
// 100-nanosecond ticks; `Now` is a local wall-clock time (no zone attached), `UtcNow` a UTC one.
class QTime {
public:
    QTime() = delete;

    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using LocalTime = std::chrono::local_time<Ticks>;
    using UtcTime = std::chrono::sys_time<Ticks>;

    // Reads the device's time zone again at every call, so a change of zone shows at once.
    static LocalTime Now();
    static UtcTime UtcNow();
    // The local zone's offset from UTC at `instant`: the device zone's, or the test clock's.
    static std::chrono::seconds UtcOffsetAt(UtcTime instant);
    // Kept for the callers that hand the clock its settings store; it has no effect.
    static void Initialize(const std::shared_ptr<IDataProvider>& dataProvider);

    // A clock a test sets: a UTC instant that stands still until stepped, and a fixed zone
    // offset. While one exists, every reading of the app clock, on any thread, answers it. One at
    // a time; the device clock is back when it is destroyed.
    class ScopedTestClock {
    public:
        explicit ScopedTestClock(UtcTime now, std::chrono::seconds utcOffset = {});
        ~ScopedTestClock();
        ScopedTestClock(const ScopedTestClock&) = delete;
        ScopedTestClock& operator=(const ScopedTestClock&) = delete;

        void Set(UtcTime now);
        void Step(Ticks by);
        void SetUtcOffset(std::chrono::seconds utcOffset);
    };
};

}  // namespace core
