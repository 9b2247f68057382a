/*
 * Reads the framework's flags afresh for each link, so one refused before initialization may open
 * when offered again.
 */
#include "game/ModulesImplementation/EventsCore/EventsCoreDeeplinkController.hpp"

namespace game {

bool EventsCoreDeeplinkController::TryOpenDeeplink(const std::string& deeplink) {
    if (!_controller || !_controller->IsEnabled() || !_controller->IsInitialized() || !_events) return false;
    return _events->TryOpenByDeeplink(deeplink);
}

}  // namespace game
