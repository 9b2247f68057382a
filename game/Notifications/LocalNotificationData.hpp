#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modules/core/Time/DateTime.hpp"

namespace game {

// Which notification wins when two are due in the same second: the higher number.
struct NotificationPriority {
    static constexpr std::int32_t Default = 0;
    static constexpr std::int32_t Tournaments = 2;
    static constexpr std::int32_t DailyChallenges = 3;
    static constexpr std::int32_t EventsCoreDefault = 4;
};

// One reminder a feature wants shown while the app is away.
struct LocalNotificationData {
    std::int32_t Priority = NotificationPriority::Default;
    std::int32_t Id = 0;
    std::string Title;
    std::string Body;
    std::string LargeIcon;
    core::DateTime TimeToShow;

    // "Priority: '3', Id: '7', Title: '…', Body: '…', LargeIcon: '', TimeToShow: '…'".
    std::string ToString() const;

    // The local calendar time `unixSeconds` after 1970-01-01 00:00, with no zone conversion;
    // none when that lies outside the calendar (before year 1 or after year 9999), so a
    // provider can skip a date it was handed from outside instead of failing on it.
    static std::optional<core::DateTime> TimeFromUnixSeconds(std::int64_t unixSeconds);
};

}  // namespace game
