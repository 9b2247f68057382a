#pragma once

#include "modules/tournaments/TournamentsInitializationData.hpp"

namespace tournaments {

class TournamentsController;

// The tournament bundles' texts and the module's timers.
class TournamentsLocalizationController {
public:
    TournamentsLocalizationController(TournamentsController& controller, const TournamentsInitializationData& data)
        : _controller(&controller) {
        (void)data;
    }

private:
    TournamentsController* _controller;
};

}  // namespace tournaments
