#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"

namespace events_map {

class MapSimpleEventPackagesRegistrar;

// The framework's once-per-session banner report, "ready" once all four of the event's packages
// are registered and "loading" before.
class MapSimpleEventBannerAnalytics final : public events_core::CommonEventBannerAnalytics {
public:
    MapSimpleEventBannerAnalytics(const MapSimpleEventPackagesRegistrar& registrar,
                                  std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
                                  std::function<std::uint32_t()> getSegment);

protected:
    void SendBannerShow() override;

private:
    const MapSimpleEventPackagesRegistrar& registrar_;
};

}  // namespace events_map
