#pragma once

#include <string>

#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// Opens the tournaments screens for the app's deep links.
class TournamentsDeepLinkController {
public:
    TournamentsDeepLinkController(TournamentsController& controller, const TournamentsInitializationData& data)
        : _controller(&controller) {
        (void)data;
    }

    // No screen opens yet.
    bool OpenTournamentsScreenFromDeeplink(const std::string& deeplink) {
        (void)deeplink;
        return false;
    }

private:
    TournamentsController* _controller;
};

}  // namespace tournaments
