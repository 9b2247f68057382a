#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "modules/events_core/Core/Analytics/CommonEventBannerAnalytics.hpp"

namespace events_postcard {

class PostcardEvent;

// The framework's once-per-session banner report, told "ready" or "loading" by the event's
// package registrations rather than by a stored banner state.
class PostcardEventBannerAnalytics final : public events_core::CommonEventBannerAnalytics {
public:
    PostcardEventBannerAnalytics(PostcardEvent& ev, std::shared_ptr<events_core::AnalyticsEventMeta> analyticsMeta,
                                 std::function<std::uint32_t()> getSegment);

protected:
    void SendBannerShow() override;

private:
    PostcardEvent& _event;
};

}  // namespace events_postcard
