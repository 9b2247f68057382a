/*
 * Sends the postcard banner report, reading package readiness from the event when the report is
 * sent.
 */
#include "modules/events_postcard/Analytics/PostcardEventBannerAnalytics.hpp"

#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"

namespace events_postcard {

// Keeps a reference to the event, which must outlive this object.
PostcardEventBannerAnalytics::PostcardEventBannerAnalytics(
    PostcardEvent& ev, std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
    std::function<std::uint32_t()> getSegment)
    : CommonEventBannerAnalytics(std::move(analyticsMeta), std::move(getSegment)), _event(ev) {}

void PostcardEventBannerAnalytics::SendBannerShow() {
    // The controller may be null; the banner then counts as loading.
    const IPostcardEventPackages* packages = _event.PackagesController();
    PostcardAnalytics::OnBannerShown(_event.MetaData(), BannerType, packages && packages->IsAllRegistered());
}

}  // namespace events_postcard
