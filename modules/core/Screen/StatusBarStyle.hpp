#pragma once

#include <cstdint>

namespace core {

// The system status bar's look: what windows and themes ask for and what the device utilities
// apply.
enum class StatusBarStyle : std::int32_t { Default = 0, Light = 1, Dark = 2 };

}  // namespace core
