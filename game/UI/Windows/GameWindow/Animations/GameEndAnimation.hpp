#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class GameInstance;

// Clears the game screen when the grid is full: a shine sweeps over the grid, the action buttons
// sink, the heads-up elements fade, the loading overlay comes back and the grid view goes off.
class GameEndAnimation final : public engine::Component {
public:
    static constexpr float ShineDuration = 1.2f;
    static constexpr float ButtonsOffset = -30;
    static constexpr float ButtonsDuration = 0.5f;
    static constexpr float HideDelay = 0.6f;
    static constexpr float HideDuration = 0.4f;
    static constexpr float OverlayDelay = 1.0f;
    static constexpr float OverlayDuration = 0.3f;
    static constexpr float GridOffTime = 1.3f;

    // What the game window's template wires up; any may be missing.
    struct References {
        engine::Canvas* Canvas = nullptr;
        engine::CanvasGroup* LoadingCanvasGroup = nullptr;
        engine::RectTransform* ShineRectTransform = nullptr;
        engine::Transform* ShineMoveTarget = nullptr;
        engine::CanvasGroup* BackButtonCanvasGroup = nullptr;
        engine::CanvasGroup* GameTitleCanvasGroup = nullptr;
        engine::CanvasGroup* SettingsButtonCanvasGroup = nullptr;
        engine::CanvasGroup* UserScoreCanvasGroup = nullptr;
        engine::CanvasGroup* OpponentScoreCanvasGroup = nullptr;
        engine::CanvasGroup* VsTextCanvasGroup = nullptr;
        engine::CanvasGroup* SwapButtonCanvasGroup = nullptr;
        engine::CanvasGroup* SubmitButtonCanvasGroup = nullptr;
        engine::CanvasGroup* HintButtonCanvasGroup = nullptr;
    };
    void Bind(const References& references);

    void Init(GameInstance& gameInstance) { _gameInstance = &gameInstance; }
    engine::Routine Animate();

    // Swap, submit, hint.
    std::vector<engine::CanvasGroup*> GetGameScreenButtons() const;
    // Back, settings, user score, opponent score, versus label, swap, submit, hint, title.
    std::vector<engine::CanvasGroup*> GetAllElementsToHide() const;
    void MoveDownScreenButtons();
    void HideGameScreenElements();

private:
    static engine::Routine AnimateRoutine(engine::Ref<GameEndAnimation> self);

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _loadingCanvasGroup;
    engine::Ref<engine::RectTransform> _shineRectTransform;
    engine::Ref<engine::Transform> _shineMoveTarget;
    engine::Ref<engine::CanvasGroup> _backButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> _gameTitleCanvasGroup;
    engine::Ref<engine::CanvasGroup> _settingsButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> _userScoreCanvasGroup;
    engine::Ref<engine::CanvasGroup> _opponentScoreCanvasGroup;
    engine::Ref<engine::CanvasGroup> _vsTextCanvasGroup;
    engine::Ref<engine::CanvasGroup> _swapButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> _submitButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> _hintButtonCanvasGroup;
    GameInstance* _gameInstance = nullptr;
};

}  // namespace game
