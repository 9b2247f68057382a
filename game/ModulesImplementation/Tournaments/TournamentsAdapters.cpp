/*
 * Carries out the tournaments' play requests and window lookups through FeaturePlayRequest.
 */
#include "game/ModulesImplementation/Tournaments/TournamentsAdapters.hpp"

#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Features/FeaturePlayRequest.hpp"

namespace game {

// The rect is ignored: the match starts the same way wherever Play was pressed.
void TournamentsAppStateSender::PlayLevelRequested(engine::RectTransform*) {
    FeaturePlayRequest("TournamentsAppStateSender", gameModeController_).Start(GameMode::Default, true);
}

ui::IWindowsManager* TournamentsUiAdapter::GetWindowsManager() { return FeaturePlayRequest::CurrentWindowsManager(); }

}  // namespace game
