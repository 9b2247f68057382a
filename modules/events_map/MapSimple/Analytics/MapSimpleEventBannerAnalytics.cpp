/*
 * Picks the state word of the banner report from the package registrar at the moment of sending.
 */
#include "modules/events_map/MapSimple/Analytics/MapSimpleEventBannerAnalytics.hpp"

#include <string>

#include "modules/events_map/MapSimple/Packages/MapSimpleEventPackages.hpp"

namespace events_map {

// The registrar is kept by reference and must outlive this object.
MapSimpleEventBannerAnalytics::MapSimpleEventBannerAnalytics(
    const MapSimpleEventPackagesRegistrar& registrar, std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
    std::function<std::uint32_t()> getSegment)
    : CommonEventBannerAnalytics(std::move(analyticsMeta), std::move(getSegment),
                                 [] { return wrappers::AnalyticsArgs{}; }),
      registrar_(registrar) {}

void MapSimpleEventBannerAnalytics::SendBannerShow() {
    // Set before the base call, so the state is current when the base method runs.
    State = std::string(registrar_.IsAllRegistered() ? "ready" : "loading");
    CommonEventBannerAnalytics::SendBannerShow();
}

}  // namespace events_map
