#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace events_core {

// The analytics identity of one event instance, shared by reference by everything that reports
// about it.
class AnalyticsEventMeta {
public:
    AnalyticsEventMeta(std::optional<std::string> analyticsId, std::uint32_t eventId,
                       std::optional<std::string> eventTypeName, std::optional<std::string> moduleVersion)
        : AnalyticsId(std::move(analyticsId)),
          EventId(eventId),
          EventTypeName(std::move(eventTypeName)),
          ModuleVersion(std::move(moduleVersion)) {}
    AnalyticsEventMeta(const MasterConfigEventMeta& configMeta, std::optional<std::string> eventTypeName,
                       std::optional<std::string> moduleVersion)
        : AnalyticsEventMeta(configMeta.AnalyticsId, configMeta.EventId, std::move(eventTypeName),
                             std::move(moduleVersion)) {}

    std::optional<std::string> AnalyticsId;
    std::uint32_t EventId = 0;
    std::optional<std::string> EventTypeName;
    std::optional<std::string> ModuleVersion;
    // The last package download that succeeded for this event and the seconds it took.
    std::optional<std::string> Url;
    std::uint32_t Time = 0;
};

}  // namespace events_core
