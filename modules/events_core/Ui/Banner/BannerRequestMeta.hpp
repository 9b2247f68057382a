#pragma once

#include <cstdint>

#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace events_core {

// One banner an event type wants visible. `View` names the registered banner template, whose
// root carries an EventBannerBase.
struct BannerRequestMeta {
    BannerRequestMeta() = default;
    BannerRequestMeta(std::uint32_t eventType, std::uint32_t eventId, ui::WindowTemplate view, std::uint32_t startDate)
        : EventType(eventType), EventId(eventId), View(std::move(view)), StartDate(startDate) {}

    std::uint32_t EventType = 0;
    std::uint32_t EventId = 0;
    ui::WindowTemplate View;
    // Unix seconds of the app clock.
    std::uint32_t StartDate = 0;
};

}  // namespace events_core
