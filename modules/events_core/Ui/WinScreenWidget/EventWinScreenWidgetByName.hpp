#pragma once

#include <any>
#include <string>

namespace events_core {

// The data of a result-screen widget pair whose widget is named by its registered builder: the
// result screen makes its own copy from the name and initializes it with `Data`. An event type's
// widget feature hands this over; the framework unwraps it for the game.
struct EventWinScreenWidgetByName {
    std::string TemplateName;
    std::any Data;
};

}  // namespace events_core
