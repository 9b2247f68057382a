#pragma once

#include "game/ModulesImplementation/EventsCore/EventsCoreFeatureConfig.hpp"
#include "modules/events_core/EventsController.hpp"
#include "modules/events_core/EventsPublicApi.hpp"

namespace game {

// What the shell uses of the live events framework, under the names the shell knows them by.
// The framework implements these; tests use doubles, and while the feature is absent the
// do-nothing facade answers none.
using EventsPublicApiUi = events_core::EventsPublicApiUi;
using EventsPublicApiLevels = events_core::EventsPublicApiLevels;
using EventsPublicApiEvents = events_core::EventsPublicApiEvents;
using SubControllerPublicApi = events_core::SubControllerPublicApi;
using EventsController = events_core::EventsController;

}  // namespace game
