#pragma once

#include "modules/uielements/UI/Widget/AbstractWidgetController.hpp"

// The live events' result-screen cards derive this; the events module brings them, with the data
// each card is initialized with.
namespace events_core {

class EventWinScreenWidgetBase : public uielements::AbstractWidgetController {};

}  // namespace events_core
