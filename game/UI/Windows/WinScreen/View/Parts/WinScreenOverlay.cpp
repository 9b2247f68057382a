/*
 * Crossfades the top overlay against the navigation bar by scroll offset, and switches the two
 * shades separately.
 */
#include "game/UI/Windows/WinScreen/View/Parts/WinScreenOverlay.hpp"

#include <algorithm>

#include "game/UI/Windows/WinScreen/View/Utils/WinScreenScrollUtils.hpp"

namespace game {

void WinScreenOverlay::UpdateAlpha(const engine::ScrollRect* scrollRect) {
    const float offset = WinScreenScrollUtils::GetScrollOffset(scrollRect);
    // With a fade offset of 50, an offset of 20 gives the overlay 0.4 and the bar 0.6. A fade
    // offset of zero or less becomes a hard switch instead of a division.
    const float x = _fullFadeOffset > 0 ? std::clamp(offset / _fullFadeOffset, 0.0f, 1.0f) : (offset > 0 ? 1.0f : 0.0f);
    if (engine::CanvasGroup* top = _topOverlayCanvassGroup.Get()) top->SetAlpha(x);
    if (engine::CanvasGroup* navbar = _navbarCanvasGroup.Get()) navbar->SetAlpha(1 - x);
}

void WinScreenOverlay::SetShadesActive(bool active) {
    if (engine::Graphic* shade = _topOverlayShade.Get()) shade->SetEnabled(active);
    if (engine::Graphic* shade = _bottomOverlayShade.Get()) shade->SetEnabled(active);
}

}  // namespace game
