/*
 * Adds the tournaments card to the result screen's list, or leaves the list as it was when the
 * mode or the facade rules the card out.
 */
#include "game/ModulesImplementation/Tournaments/TournamentsWinScreenWidgetProvider.hpp"

#include "game/ModulesImplementation/Features/FeatureServices.hpp"
#include "game/UI/Windows/WinScreen/Widgets/TournamentsWinScreenWidgetWrapper.hpp"

namespace game {

void TournamentsWinScreenWidgetProvider::ProvideWidgetsWrappers(GameMode gameMode,
                                                                WinScreenWidgetWrappers& targetList) {
    if (gameMode == GameMode::Tutorial) return;
    // The flag tells a facade that has expired from one that was not given: the expired one yields
    // no card and is not replaced from the project context.
    std::shared_ptr<ITournamentsFacade> facade = hasFacade_ ? facade_.lock() : nullptr;
    if (!hasFacade_) TakeService(facade);
    if (!facade || !facade->HasActiveAndVisibleTournament()) return;
    targetList.push_back(std::make_shared<TournamentsWinScreenWidgetWrapper>(widget_, priority_));
}

}  // namespace game
