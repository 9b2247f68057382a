/*
 * Plays the closing sequence of a match as tweens that start together and are spaced out by their
 * own delays. Animate hands a Ref of the component to AnimateRoutine, which shows the canvas,
 * starts the shine, the button slide, the fades and the overlay, then sleeps until the overlay is
 * full before it switches the grid view off. Bind supplies the parts, and a null one is skipped;
 * without Init the tweens still run but the grid view stays on.
 */
#include "game/UI/Windows/GameWindow/Animations/GameEndAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/DesignConstants.hpp"

namespace game {

void GameEndAnimation::Bind(const References& references) {
    _canvas = references.Canvas;
    _loadingCanvasGroup = references.LoadingCanvasGroup;
    _shineRectTransform = references.ShineRectTransform;
    _shineMoveTarget = references.ShineMoveTarget;
    _backButtonCanvasGroup = references.BackButtonCanvasGroup;
    _gameTitleCanvasGroup = references.GameTitleCanvasGroup;
    _settingsButtonCanvasGroup = references.SettingsButtonCanvasGroup;
    _userScoreCanvasGroup = references.UserScoreCanvasGroup;
    _opponentScoreCanvasGroup = references.OpponentScoreCanvasGroup;
    _vsTextCanvasGroup = references.VsTextCanvasGroup;
    _swapButtonCanvasGroup = references.SwapButtonCanvasGroup;
    _submitButtonCanvasGroup = references.SubmitButtonCanvasGroup;
    _hintButtonCanvasGroup = references.HintButtonCanvasGroup;
}

// Unbound groups stay in the list as null, so callers have to test each entry.
std::vector<engine::CanvasGroup*> GameEndAnimation::GetGameScreenButtons() const {
    return {_swapButtonCanvasGroup.Get(), _submitButtonCanvasGroup.Get(), _hintButtonCanvasGroup.Get()};
}

std::vector<engine::CanvasGroup*> GameEndAnimation::GetAllElementsToHide() const {
    return {_backButtonCanvasGroup.Get(),    _settingsButtonCanvasGroup.Get(), _userScoreCanvasGroup.Get(),
            _opponentScoreCanvasGroup.Get(), _vsTextCanvasGroup.Get(),         _swapButtonCanvasGroup.Get(),
            _submitButtonCanvasGroup.Get(),  _hintButtonCanvasGroup.Get(),     _gameTitleCanvasGroup.Get()};
}

// The same buttons are also in the list to hide, so they sink and fade from one shared 0.6 s
// delay: the fade ends at 1.0 s, the slide at 1.1 s.
void GameEndAnimation::MoveDownScreenButtons() {
    for (engine::CanvasGroup* group : GetGameScreenButtons()) {
        if (group == nullptr) continue;
        engine::RectTransform* rect = engine::RectTransform::Of(group->transform());
        if (rect == nullptr) continue;
        // The end point is worked out from the position at the time of the call, not when the
        // delay ends: a button at y 100 goes to 70.
        const engine::Vector2 from = rect->anchoredPosition();
        engine::DOAnchorPos(rect, {from.x, from.y + ButtonsOffset}, ButtonsDuration)
            .SetDelay(HideDelay)
            .SetEase(DesignConstants::MainCurve_42_0_58_1())
            .SetLink(gameObject());
    }
}

void GameEndAnimation::HideGameScreenElements() {
    for (engine::CanvasGroup* group : GetAllElementsToHide()) {
        if (group == nullptr) continue;
        engine::DOFade(group, 0.0f, HideDuration)
            .SetDelay(HideDelay)
            .SetEase(DesignConstants::MainCurve_25_01_25_1())
            .SetLink(gameObject());
    }
}

engine::Routine GameEndAnimation::Animate() { return AnimateRoutine(this); }

engine::Routine GameEndAnimation::AnimateRoutine(engine::Ref<GameEndAnimation> self) {
    if (!self) co_return;
    // The template builds this canvas disabled, so the component has to be enabled as well as its
    // object made active, or the shine would move unseen.
    if (engine::Canvas* canvas = self->_canvas.Get()) {
        canvas->gameObject()->SetActive(true);
        canvas->SetEnabled(true);
    }
    engine::RectTransform* shine = self->_shineRectTransform.Get();
    engine::Transform* target = self->_shineMoveTarget.Get();
    if (shine != nullptr && target != nullptr)
        engine::DOMove(shine, target->position(), ShineDuration)
            .SetEase(DesignConstants::MainCurve_42_0_58_1())
            .SetLink(self->gameObject());
    self->MoveDownScreenButtons();
    self->HideGameScreenElements();
    if (engine::CanvasGroup* overlay = self->_loadingCanvasGroup.Get())
        engine::DOFade(overlay, 1.0f, OverlayDuration)
            .SetDelay(OverlayDelay)
            .SetEase(DesignConstants::MainCurve_25_01_25_1())
            .SetLink(self->gameObject());

    // The tweens are not awaited; this wait alone decides when the routine goes on. Its 1.3 s
    // equal the overlay's 1.0 s delay plus 0.3 s fade, so the grid view disappears only behind a
    // full overlay. Change the three constants together.
    co_await engine::WaitSeconds(GridOffTime);
    // The component may have been destroyed during the wait, so the Ref is tested again before its
    // fields are read.
    if (!self || self->_gameInstance == nullptr) co_return;
    if (GameGridView* board = GameGridView::Of(self->_gameInstance->GridView())) board->Deactivate();
}

}  // namespace game
