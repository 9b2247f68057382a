/*
 * Builds the shared ease curve on the first call and returns the same object after that.
 */
#include "modules/uielements/Controller/Constants.hpp"

#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace uielements {

const engine::AnimationCurve& Constants::DefaultCurve() {
    static const engine::AnimationCurve curve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    return curve;
}

}  // namespace uielements
