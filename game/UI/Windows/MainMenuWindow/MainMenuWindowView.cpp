/*
 * Runs the main menu page: picks the start-button layout, keeps room for the tab bar and covers or
 * uncovers the content with a fade image. A show runs its logic first and then fades the cover
 * from opaque to clear; a hide fades it to opaque and only then runs its logic. Both go through
 * Fade and share one tween. Parts are held as refs and tested before use, so one that is absent is
 * skipped.
 */
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "game/Game/Save/GameInProgress/DefaultStorage.hpp"
#include "game/Game/Save/GameInProgress/GameInstanceDataExtensions.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace game {

MainMenuWindowView::MainMenuWindowView() : _FadeCurve(ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1.0f)) {}

void MainMenuWindowView::Init() {
    AbstractWindowView::Init();
    // Outside a project context the manager stays null, and ShowLogic then offers a new game.
    if (core::ProjectContext::IsProjectContext()) (void)core::ProjectContext::TryGetInstance(_saveDataManager);
}

void MainMenuWindowView::ShowLogic(ui::Action onComplete) {
    AbstractWindowView::ShowLogic(std::move(onComplete));
    _WasShownBefore = true;
    // Chosen anew at every show: coming back from a saved match offers continue and restart.
    const bool hasSavedMatch = _saveDataManager && GameInstanceDataExtensions::HasSavedData(
                                                       _saveDataManager->GamesInProgress().Default().Data());
    // Both layouts are set from the one flag, so exactly one is active however the last show left
    // them.
    if (auto* two = _twoButtonsLayout.Get()) two->SetActive(hasSavedMatch);
    if (auto* single = _singleButtonLayout.Get()) single->SetActive(!hasSavedMatch);
}

void MainMenuWindowView::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    // Runs before the fade starts, so its changes are in place by the time the content is
    // uncovered.
    if (showLogic) showLogic();
    UpdateTabBarHeight();
    Fade(1, 0, _ShowFadeDuration, std::move(onComplete));
}

void MainMenuWindowView::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    // Paused as the hide begins, not after the fade has run.
    if (auto* banners = _bannersController.Get()) banners->PauseProcessing();
    Fade(0, 1, _HideFadeDuration, [hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
    });
}

void MainMenuWindowView::Fade(float from, float to, float duration, ui::Action onComplete) {
    engine::Image* fade = _contentFade.Get();
    // A fade that is still running ends where it was going before the next one starts.
    if (fadeTween_.IsActive()) fadeTween_.Kill(true);
    // The callback must run even without a cover, since PlayHide passes the hide logic through it.
    if (!fade) {
        if (onComplete) onComplete();
        return;
    }
    // Each finished fade leaves the image switched off, so it is switched on again here. The start
    // alpha is set by hand because the tween is given only its end value: a show sets 1 and runs
    // to 0.
    fade->gameObject()->SetActive(true);
    engine::Color color = fade->color();
    color.a = from;
    fade->SetColor(color);
    engine::Ref<engine::Image> image(fade);
    fadeTween_ = engine::DOFade(fade, to, duration)
                     .SetEase(_FadeCurve)
                     .SetLink(fade->gameObject())
                     .OnComplete([image, onComplete = std::move(onComplete)] {
                         // The cover goes off before the callback runs; in the other order, a
                         // callback that starts a new fade would have its cover switched off
                         // again.
                         if (auto* target = image.Get()) target->gameObject()->SetActive(false);
                         if (onComplete) onComplete();
                     });
}

// Gives the container the bar's own height and the spacer that height in canvas units. With a
// preferred height of 80 and a scale of 3, the container gets 80 and the spacer 240.
void MainMenuWindowView::UpdateTabBarHeight() {
    auto* bar = _tabBarController.Get();
    if (!bar) return;
    const float height = bar->GetPreferredHeight();
    if (auto* container = _tabBarContainer.Get())
        container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (auto* spacing = _tabBarSpacing.Get()) {
        spacing->SetPreferredHeight(height * _tabBarUnitsScale);
        // The minimum equals the preferred height, so a crowded column cannot squeeze the spacer
        // below the bar.
        spacing->SetMinHeight(height * _tabBarUnitsScale);
    }
}

void MainMenuWindowView::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    for (const auto& safeArea : _safeAreas)
        if (auto* area = safeArea.Get()) area->OnRotate(orientation);
    if (auto* banners = _bannersController.Get()) banners->OnOrientationChanged();
    UpdateTabBarHeight();
}

void MainMenuWindowView::OnUnsubscribe() {
    for (const auto& button :
         {_newGameButton, _restartGameButton, _continueGameButtons, _settingsButton, _awardsButton})
        if (auto* zell = button.Get()) zell->UnsubscribeAll();
    if (auto* bar = _tabBarController.Get()) bar->Unsubscribe();
    if (auto* banners = _bannersController.Get()) banners->Unsubscribe();
}

void MainMenuWindowView::OnUnload() {
    if (auto* banners = _bannersController.Get()) banners->OnUnload();
}

}  // namespace game
