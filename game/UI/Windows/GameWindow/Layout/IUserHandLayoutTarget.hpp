#pragma once

#include <span>

#include "base/Object.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The user's hand as the layout places it: one rectangle per hand place, in place order.
class IUserHandLayoutTarget : public virtual base::Object {
public:
    virtual void SetRects(std::span<const engine::Rect> rects) = 0;
};

}  // namespace game
