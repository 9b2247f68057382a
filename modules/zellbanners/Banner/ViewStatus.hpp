#pragma once

#include <cstdint>

namespace zellbanners {

// Where a banner stands in the carousel; only the animator changes it.
enum class ViewStatus : std::int32_t { Undefined = 0, Hiding = 1, Hidden = 2, Showing = 3, Shown = 4 };

}  // namespace zellbanners
