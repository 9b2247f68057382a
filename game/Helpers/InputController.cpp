#include "game/Helpers/InputController.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

bool InputController::IsTouchingScreen() { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0; }

void InputController::OnInitialize() {
    // Only the first finger counts, everywhere: a second one cannot drag a second tile.
    for (engine::EventSystem* events : engine::FindObjectsOfType<engine::EventSystem>())
        events->SetMultiTouchEnabled(false);
    SetInitialized();
}

}  // namespace game
