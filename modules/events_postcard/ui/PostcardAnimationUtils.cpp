/*
 * Turns four bezier control values into an animation curve, choosing between a straight line, a
 * curve with one weighted key and the general bezier helper. The checks run from the degenerate
 * cases to the general one, and the later branches divide by values the earlier ones have proved
 * to be nonzero.
 */
#include "modules/events_postcard/ui/PostcardAnimationUtils.hpp"

#include <algorithm>
#include <cmath>

#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace events_postcard {
namespace {

engine::AnimationCurve Linear() {
    engine::Keyframe start{.time = 0, .value = 0, .inTangent = 1, .outTangent = 1};
    engine::Keyframe end{.time = 1, .value = 1, .inTangent = 1, .outTangent = 1};
    return engine::AnimationCurve({start, end});
}

}  // namespace

engine::AnimationCurve PostcardAnimationUtils::CreateCurve(float x1, float y1, float x2, float y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return Linear();
    // Clamping comes before the comparisons, so (-0.5, 0) counts as a start at the origin.
    x1 = std::clamp(x1, 0.0f, 1.0f);
    x2 = std::clamp(x2, 0.0f, 1.0f);
    const bool startAtOrigin = x1 == 0 && y1 == 0, endAtOne = x2 == 1 && y2 == 1;
    if ((startAtOrigin && endAtOne) || (x1 == 0 && y1 != 0) || (x2 == 1 && y2 != 1)) return Linear();
    if (startAtOrigin) {
        engine::Keyframe start{.time = 0, .value = 0, .inTangent = 0, .outTangent = 0};
        start.inWeight = 0;
        start.outWeight = 0;
        // x2 is below 1 here, since both cases with x2 at 1 have returned already. For (0, 0, 0.5,
        // 0.75) the end key gets tangent 0.25 / 0.5 = 0.5 and weight 0.5.
        engine::Keyframe end{.time = 1, .value = 1, .inTangent = (1 - y2) / (1 - x2), .outTangent = 0};
        end.inWeight = 1 - x2;
        end.outWeight = 0;
        end.weightedMode = engine::WeightedMode::In;
        return engine::AnimationCurve({start, end});
    }
    if (endAtOne) {
        // x1 is above 0 here for the same reason. For (0.5, 0.25, 1, 1) the start key gets tangent
        // 0.5 and weight 0.5.
        engine::Keyframe start{.time = 0, .value = 0, .inTangent = 0, .outTangent = y1 / x1};
        start.inWeight = 0;
        start.outWeight = x1;
        start.weightedMode = engine::WeightedMode::Out;
        engine::Keyframe end{.time = 1, .value = 1, .inTangent = 0, .outTangent = 0};
        end.inWeight = 0;
        end.outWeight = 0;
        return engine::AnimationCurve({start, end});
    }
    return ui::AnimationUtils::CreateCurve(x1, y1, x2, y2);
}

engine::AnimationCurve PostcardAnimationUtils::CreateCurve(const std::array<float, 4>& p) {
    return CreateCurve(p[0], p[1], p[2], p[3]);
}

}  // namespace events_postcard
