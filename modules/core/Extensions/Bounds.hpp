#pragma once

#include "engine/core/Math.hpp"

namespace core {

// An axis-aligned box by its center and extents (half sizes).
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    engine::Vector3 min() const { return center - extents; }
    engine::Vector3 max() const { return center + extents; }
};

}  // namespace core
