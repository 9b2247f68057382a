#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

// The top overlay comes in and the navigation bar goes as the content scrolls its first units.
class WinScreenOverlay {
public:
    engine::Ref<engine::CanvasGroup> _fullOverlayGroup;
    engine::Ref<engine::CanvasGroup> _navbarCanvasGroup;
    engine::Ref<engine::CanvasGroup> _topOverlayCanvassGroup;
    float _fullFadeOffset = 50;
    engine::Ref<engine::Graphic> _topOverlayShade;
    engine::Ref<engine::Graphic> _bottomOverlayShade;

    void UpdateAlpha(const engine::ScrollRect* scrollRect);
    void SetShadesActive(bool active);
};

}  // namespace game
