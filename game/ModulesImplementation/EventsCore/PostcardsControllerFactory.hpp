#pragma once

#include <memory>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_postcard/PostcardController.hpp"

namespace game {

// The postcard event type the application hands to the live-events framework.
std::shared_ptr<events_core::IEventTypeController> CreatePostcardsController(
    events_postcard::PostcardControllerInitializationData data);

}  // namespace game
