#pragma once

#include <memory>
#include <string>

#include "game/Deeplinks/IDeeplinkController.hpp"
#include "modules/events_core/EventsController.hpp"

namespace game {

// Offers a deep link to the running events, once the framework is enabled and initialized.
class EventsCoreDeeplinkController final : public IDeeplinkController {
public:
    EventsCoreDeeplinkController(std::shared_ptr<events_core::EventsController> controller,
                                 std::shared_ptr<events_core::EventsPublicApiEvents> events)
        : _controller(std::move(controller)), _events(std::move(events)) {}

    bool TryOpenDeeplink(const std::string& deeplink) override;

private:
    std::shared_ptr<events_core::EventsController> _controller;
    std::shared_ptr<events_core::EventsPublicApiEvents> _events;
};

}  // namespace game
