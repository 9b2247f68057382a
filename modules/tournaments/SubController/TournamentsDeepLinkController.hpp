#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// Opens the current tournament's screen for the app links "<scheme>://tournaments" and
// "<scheme>://universal".
class TournamentsDeepLinkController {
public:
    TournamentsDeepLinkController(TournamentsController& controller, const TournamentsInitializationData& data);

    // False for a link that does not parse or is not ours, and between scenes (no window manager):
    // nothing is sent then. True, with nothing sent, when the leaderboards are already open.
    // Otherwise the outcome of the opening, sent as "tournaments_deeplink".
    bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink);

    static const std::vector<std::string>& TournamentsDeepLinks();

private:
    TournamentsController* _controller;
    std::shared_ptr<ITournamentsUiAdapter> uiAdapter_;
};

}  // namespace tournaments
