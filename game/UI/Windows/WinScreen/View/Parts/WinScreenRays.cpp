/*
 * Fades a list of ray graphics with the scroll offset and remembers the last painted alpha, so
 * scrolling beyond the fade range does not repaint them.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenRays.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"

namespace game {

namespace {
// Equal within a millionth of the larger magnitude, or a few of the smallest floats.
bool Approximately(float a, float b) {
    // Without the second term two zeros would have a tolerance of 0 and, under the strict
    // comparison below, count as different.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}
}  // namespace

float WinScreenRays::AlphaAt(float offset) const {
    const float x = _fullFadeOffset > 0 ? std::clamp(offset / _fullFadeOffset, 0.0f, 1.0f) : (offset > 0 ? 1.0f : 0.0f);
    return 1 - x;
}

void WinScreenRays::UpdateAlpha(const engine::ScrollRect* scrollRect) {
    const float alpha = AlphaAt(WinScreenScrollUtils::GetScrollOffset(scrollRect));
    if (_cachedAlpha && Approximately(alpha, *_cachedAlpha)) return;
    if (_raysGraphicList.empty()) return;
    engine::Graphic* first = _raysGraphicList.front().Get();
    // Leaving here without touching the cache means the next update tries again.
    if (!first) return;
    // One colour is built for all the rays, so any tint of their own is replaced by the first
    // ray's.
    const engine::Color color = first->color().WithAlpha(alpha);
    for (const auto& ray : _raysGraphicList)
        if (engine::Graphic* graphic = ray.Get()) graphic->SetColor(color);
    // Stored only after painting, so the cache never claims an alpha that was not applied.
    _cachedAlpha = alpha;
}

}  // namespace game
