#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/event_preparation/ui/SubControllerUi.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// Which events have a banner in the main-menu carousel, and the requests to show and hide it.
class SubControllerBanner final : public events_core::IEventTypeProviderBanner {
public:
    explicit SubControllerBanner(EventPreparationController& controller) : Controller(controller) {}

    EventPreparationController& Controller;

    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> GetVisibleBanners() override;
    void RequestShowBanner(PreparationEvent* ev);
    void RequestHideBanner(std::uint32_t eventId);
    void OnShowBanner(const PreparationEvent& ev);
    void OnHideBanner(const PreparationEvent& ev);
    // The banner template named by the event's banner data; none when it may not show one.
    std::optional<ui::WindowTemplate> GetBanner(PreparationEvent* ev);
    const std::vector<std::uint32_t>& ShownBannersIds() const { return _shownBannersIds; }

private:
    std::vector<std::uint32_t> _shownBannersIds;
};

}  // namespace event_preparation
