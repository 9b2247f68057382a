/*
 * Waits for an idle player and then points at the hint button. StartTutorialAwaiting loops for as
 * long as the tutorial is not completed: it counts down while CanCountDown allows it, calls Show
 * at zero, and stores the completion at the next touch, which makes its following pass hide the
 * tutorial and end.
 */
#include "game/Game/Tutorial/HintButtonTutorial.hpp"

#include "engine/core/Time.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/Helpers/InputController.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// Must run before StartTutorialAwaiting: with the field still at 0, the tutorial would show on the
// first counted frame.
void HintButtonTutorial::InitInternal() { _inactivityTimeRequired = _HintButtonTutorialInactivitySecondsRequired; }

// The opponent having moved last is what marks the player's turn.
bool HintButtonTutorial::CanCountDown() const {
    game::GameInstance* match = GameInstance();
    const auto& saves = Visual().GetServices().SaveData;
    if (!match || !saves || !saves->TutorialProgress().WasTutorialCompleted()) return false;
    if (!match->GameStateMonitor().IsStable()) return false;
    if (match->LastMovePlayer() != PlayerType::Opponent) return false;
    const IWindowsManager* windows = match->WindowsManager();
    return windows && windows->IsGameWindowOnTop();
}

engine::Routine HintButtonTutorial::StartTutorialAwaiting() {
    float countdown = _inactivityTimeRequired;
    for (;;) {
        const auto saves = Visual().GetServices().SaveData;
        if (!saves) co_return;
        TutorialProgressDataManager& progress = saves->TutorialProgress();
        if (progress.WasHintTutorialCompleted()) {
            if (IsShown()) Hide(false);
            co_return;
        }
        if (CanCountDown()) {
            countdown -= engine::Time::deltaTime();
            if (countdown <= 0 && !IsShown()) Show();
            if (InputController::IsTouchingScreen()) {
                // Only the completion is stored here; the check at the top of the loop does the
                // hiding. A touch before showing restarts the full time.
                if (IsShown()) progress.SetWasHintTutorialCompleted(true);
                else countdown = _inactivityTimeRequired;
            }
            co_await engine::NextFrame();
        } else {
            co_await engine::WaitSeconds(1.0f);
            // An interruption loses the progress: after 12 of 20 idle seconds, the count starts
            // again from 20.
            countdown = _inactivityTimeRequired;
        }
    }
}

void HintButtonTutorial::ShowInternal() {
    if (!GameInstance()->LayoutData()) return;
    game::GameInstance* match = GameInstance();
    const auto button = [match] {
        const GameScreenLayoutData* layout = match->LayoutData();
        return layout ? layout->HintButtonRect() : engine::Rect{};
    };
    // A button at (100, 200) puts the pointer's rectangle at (105, 215), 50 by 50.
    ShowPointer(
        [button] {
            const engine::Rect r = button();
            return engine::Rect{r.x + _AdditionalPointerOffset.x, r.y + _AdditionalPointerOffset.y, PointerSize,
                                PointerSize};
        },
        PointerRotation{180, 0});
    ShowTooltip(
        [button] {
            const engine::Rect r = button();
            return engine::Rect{r.x, r.y, PointerSize, PointerSize};
        },
        TutorialTooltipType::HintButton, {});
}

void HintButtonTutorial::HideInternal(bool) {
    HidePointer();
    HideTooltip();
}

}  // namespace game
