#pragma once

#include <memory>

#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/UI/Windows/WinScreen/Widgets/TournamentsWidgetController.hpp"
#include "game/WidgetProvider/IWidgetWrappersProvider.hpp"
#include "modules/uielements/UI/Utils/ElementTemplate.hpp"

namespace game {

// The tournaments card of the result screen, offered while a tournament runs and is shown, and
// never after the guided first match.
class TournamentsWinScreenWidgetProvider final : public IWidgetWrappersProvider {
public:
    // Null facade: the project context's at each query.
    TournamentsWinScreenWidgetProvider(uielements::ElementTemplate<tournaments::TournamentsWidgetController> widget,
                                       int priority, std::shared_ptr<ITournamentsFacade> facade = nullptr)
        : widget_(std::move(widget)), priority_(priority), hasFacade_(facade != nullptr), facade_(std::move(facade)) {}

    void ProvideWidgetsWrappers(GameMode gameMode, WinScreenWidgetWrappers& targetList) override;

private:
    uielements::ElementTemplate<tournaments::TournamentsWidgetController> widget_;
    int priority_;
    // Weak: the facade registers this provider and outlives it.
    bool hasFacade_;
    std::weak_ptr<ITournamentsFacade> facade_;
};

}  // namespace game
