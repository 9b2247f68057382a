#pragma once

#include <cstdint>

#include "base/Object.hpp"
#include "modules/rateus/Analytics/RateUsAnalytics.hpp"
#include "modules/rateus/Logic/RateEventType.hpp"

namespace rateus {

// Where the rate prompt is asked for; the result screen asks at `core`.
using RateUsPlacement = RateUsAnalytics::Placement;
// The game reports won and lost levels as Success and Failure.
using RateUsEventType = RateEventType;

class IRateUsController : public virtual base::Object {
public:
    // Shows the prompt when it is due; whether it was shown.
    virtual bool ShowRateDialog(RateUsPlacement placement) = 0;
    // Whether the prompt is due now; a controller without rules never is.
    virtual bool NeedShowRateUs() { return false; }
    // Counts a successful or a failed level for the prompt's rules.
    virtual void RegisterEvent(RateUsEventType eventType) = 0;
};

}  // namespace rateus
