#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

#include <algorithm>

namespace ui {

engine::AnimationCurve AnimationUtils::CreateCurve(float x1, float y1, float x2, float y2) {
    // A weight of 0 would lose the control point's height (and divide by zero): a control point
    // on an end of the curve moves in by a hair.
    constexpr float kHair = 1e-6f;
    const float w1 = std::max(x1, kHair);
    const float w2 = std::max(1 - x2, kHair);
    engine::Keyframe first{0, 0, 0, y1 / w1, 0, w1, engine::WeightedMode::Out};
    engine::Keyframe last{1, 1, (1 - y2) / w2, 0, w2, 0, engine::WeightedMode::In};
    return engine::AnimationCurve({first, last});
}

}  // namespace ui
