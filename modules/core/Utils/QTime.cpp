#include "modules/core/Utils/QTime.hpp"

#include <ctime>

namespace core {

QTime::LocalTime QTime::Now() {
    const UtcTime utc = UtcNow();
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count());
    // The zone is read again each time: `localtime_r` alone may keep a zone read earlier.
    tzset();
    std::tm local{};
    long offset = 0;
    if (localtime_r(&seconds, &local) != nullptr) offset = local.tm_gmtoff;
    return LocalTime(utc.time_since_epoch() + std::chrono::seconds(offset));
}

QTime::UtcTime QTime::UtcNow() { return std::chrono::floor<Ticks>(std::chrono::system_clock::now()); }

void QTime::Initialize(const std::shared_ptr<IDataProvider>& /*dataProvider*/) {}

}  // namespace core
