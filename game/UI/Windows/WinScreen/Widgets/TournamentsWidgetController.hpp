#pragma once

// The tournaments module's result-screen card, as the game's wrapper configures it.
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
