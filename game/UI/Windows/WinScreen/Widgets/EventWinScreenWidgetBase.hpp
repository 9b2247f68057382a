#pragma once

// The live events' result-screen cards derive the framework's base.
#include "modules/events_core/Ui/WinScreenWidget/EventWinScreenWidgetBase.hpp"
