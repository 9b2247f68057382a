#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"
#include "game/Game/Tutorial/AbstractTutorial.hpp"

namespace game {

// Points at the hint button when the player, on their own turn, has not touched the screen for
// 20 seconds. The next touch ends it for good.
class HintButtonTutorial final : public AbstractTutorial {
public:
    static constexpr engine::Vector2 _AdditionalPointerOffset{5, 15};
    static constexpr float _HintButtonTutorialInactivitySecondsRequired = 20.0f;
    static constexpr float PointerSize = 50;

    HintButtonTutorial() : AbstractTutorial("HintButtonTutorial") {}

    // The wait for an idle player; the tutorial view runs it on its own component.
    engine::Routine StartTutorialAwaiting();

protected:
    void InitInternal() override;
    void ShowInternal() override;
    void HideInternal(bool isFromDebug) override;

private:
    bool CanCountDown() const;

    float _inactivityTimeRequired = 0;
};

}  // namespace game
