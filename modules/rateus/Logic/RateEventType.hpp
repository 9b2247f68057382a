#pragma once

#include <cstdint>

namespace rateus {

// What the prompt's counters hear about: a level won or lost, a prompt shown by the module, or
// one the app showed by other means.
enum class RateEventType : std::int32_t { Success = 0, Failure = 1, ShowingRateUs = 2, ShowingRateUsWithoutModule = 3 };

}  // namespace rateus
