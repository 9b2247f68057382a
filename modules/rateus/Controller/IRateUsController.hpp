#pragma once

#include <cstdint>

#include "base/Object.hpp"

namespace rateus {

// Where the rate prompt is asked for; the result screen asks at `core`.
enum class RateUsPlacement : std::int32_t { core = 0 };
enum class RateUsEventType : std::int32_t { Success = 0, Failure = 1 };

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
