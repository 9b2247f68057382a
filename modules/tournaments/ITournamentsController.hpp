#pragma once

#include <functional>
#include <string>

#include "base/Object.hpp"
#include "modules/tournaments/TournamentsInitializationData.hpp"
#include "modules/tournaments/TournamentsSettings.hpp"

namespace tournaments {

// The module's entries the app calls; the app's tests stand in for the module through it.
class ITournamentsController : public virtual base::Object {
public:
    virtual void Initialize(TournamentsInitializationData initializationData, const TournamentsSettings& settings) = 0;
    // A running tournament that is not silent; false while the module is off.
    virtual bool HasActiveAndVisibleTournament() const = 0;
    // Whether the module opened a screen for the link.
    virtual bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink) = 0;
    // Shows the popup the module holds back, if any; `onClosed` (may be empty) runs when it closes.
    virtual bool TryShowPendingPopUp(std::function<void()> onClosed) = 0;
};

}  // namespace tournaments
