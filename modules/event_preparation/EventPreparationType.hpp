#pragma once

#include <cstdint>

namespace event_preparation {

// The preparation event's type among the live events.
inline constexpr std::uint32_t kPreparationEventType = 101;

}  // namespace event_preparation
