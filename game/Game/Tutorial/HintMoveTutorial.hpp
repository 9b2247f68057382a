#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Tutorial/AbstractTutorial.hpp"

namespace game {

// Walks the player through the first hint: the tiles go home, the screen darkens except the
// hinted cells, the hand and the hint button, and only hinted cells take a tile until one is
// dropped.
class HintMoveTutorial final : public AbstractTutorial {
public:
    static constexpr float _HintButtonHighlightRadius = 50.0f;
    static constexpr float _HintButtonExtraRadius = 0.0f;
    static constexpr float _HandHighlightCornerRadius = 20.0f;
    static constexpr float _HighlightPaddingRightNormal = 0.0f;
    static constexpr float _HighlightPaddingRightEdge = 0.0f;
    static constexpr float _HighlightPaddingBottomNormal = 0.0f;
    static constexpr float _HighlightCornerRadius = 2.0f;
    // Left, top, right and bottom trims of the hand's hole.
    static constexpr engine::Vector4 _HandHighlightMargin{0, 0, 0, 0};
    // Shifts: x to the left, y upward.
    static constexpr engine::Vector2 _HighlightCellOffset{0, 0};
    static constexpr engine::Vector2 _HintButtonOffset{0, 0};

    HintMoveTutorial() : AbstractTutorial("HintMoveTutorial") {}

    const std::vector<int>& ShapesIds() const { return _shapesIds; }

protected:
    void ShowInternal() override;
    void HideInternal(bool isFromDebug) override;

private:
    engine::Routine ProcessTutorial();
    engine::Routine FinishAfterHide();
    void HighlightElements();
    void SetAllSlotsEnabled(bool enabled);
    std::vector<IDraggableNumber*> Tiles() const;

    std::vector<int> _shapesIds;
};

}  // namespace game
