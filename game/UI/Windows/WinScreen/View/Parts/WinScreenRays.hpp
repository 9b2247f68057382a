#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

// The light rays fade out while the content scrolls its first units.
class WinScreenRays {
public:
    std::vector<engine::Ref<engine::Graphic>> _raysGraphicList;
    engine::Ref<engine::RectTransform> _raysParentTransform;
    float _fullFadeOffset = 50;
    // Empty until the first update, so that update always paints.
    std::optional<float> _cachedAlpha;

    // Every ray takes the first ray's colour at the new alpha, only when the alpha changed.
    void UpdateAlpha(const engine::ScrollRect* scrollRect);
    // What the rays fade to at a scroll offset: 1 at the top, 0 from the full fade offset on.
    float AlphaAt(float offset) const;
};

}  // namespace game
