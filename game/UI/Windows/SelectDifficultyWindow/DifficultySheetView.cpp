/*
 * Places the difficulty sheet and plays its show and hide. Init remembers the designed position
 * and overlay alpha, and ShowLogic restores them, because a hide leaves the sheet moved and faded.
 * PlayShow first runs the logic it is given, then takes the sheet's place at that moment as the
 * end of the tween; PlayHide animates first and runs its logic at the end. One sequence is held at
 * a time, and a new show, a new hide or a turn of the screen completes the running one first.
 */
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace game {

bool DifficultySheetView::IsTablet() { return core::ScreenUtils::IsTablet(); }

void DifficultySheetView::Init() {
    AbstractWindowView::Init();
    // Read before an animation touches them: the show sets the overlay's alpha to 0 and moves the
    // content, so a later reading could take a halfway value for the design.
    if (auto* overlay = _backOverlay.Get()) _overlayAlphaCache = overlay->color().a;
    if (auto* animated = _animatedContentTransform.Get()) _contentPositionCache = animated->anchoredPosition();
    _defaultCurve = ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    _tabletShowCurve = ui::AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f);
}

void DifficultySheetView::ShowLogic(ui::Action onComplete) {
    auto* animated = _animatedContentTransform.Get();
    auto* overlay = _backOverlay.Get();
    if (IsTablet()) {
        // From the designed place, so a missing anchor leaves the card where it was authored.
        if (animated) animated->SetAnchoredPosition(_contentPositionCache);
        BindContentToRect(TargetRect.Get());
        if (overlay) overlay->gameObject()->SetActive(false);
    } else {
        // Back to the designed place with or without an overlay: the last hide left the sheet
        // below the screen, and the show rises to where the sheet is now.
        if (animated) animated->SetAnchoredPosition(_contentPositionCache);
        if (overlay) {
            auto color = overlay->color();
            color.a = _overlayAlphaCache;
            overlay->SetColor(color);
        }
    }
    // The tablet's hide leaves the group at 0. PlayShow starts its own fade from 0 after this.
    if (auto* group = _contentCanvasGroup.Get()) group->SetAlpha(1);
    AbstractWindowView::ShowLogic(std::move(onComplete));
}

// Puts the content's pivot, its bottom centre, on the middle of the target's top edge: top corners
// at x 100 and 300 with y 500 give (200, 500). World coordinates are used because the two rects
// need not share a parent. Without a target or content nothing moves.
void DifficultySheetView::BindContentToRect(engine::RectTransform* rect) {
    auto* animated = _animatedContentTransform.Get();
    if (!rect || !animated) return;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 topLeft = corners[1];
    const engine::Vector3 topRight = corners[2];
    animated->SetPosition({(topLeft.x + topRight.x) / 2, topLeft.y, topLeft.z});
}

// The content hangs on the safe area's bottom by its own bottom edge, so minus its height brings
// its top edge down to that line, and the inset takes it on to the screen's edge. A height of 800
// with an inset of 34 gives y = -834. A missing height or safe area counts as 0.
engine::Vector2 DifficultySheetView::HiddenPosition() const {
    float height = 0;
    if (auto* provider = _contentSizeProviderTransform.Get()) height = provider->rect().height;
    float bottomInset = 0;
    if (auto* content = dynamic_cast<ui::SafeAreaContent*>(SafeArea())) {
        bottomInset = content->BottomSafeAreaSize();
    } else if (auto* borders = dynamic_cast<ui::SafeAreaBorders*>(SafeArea())) {
        if (auto* bottom = borders->Bottom()) bottomInset = bottom->rect().height;
    }
    return {0, -height - bottomInset};
}

// The member is emptied before the kill, because completing a sequence can run its callback at
// once. If that callback starts another show or hide, the new sequence is neither overwritten nor
// killed here.
void DifficultySheetView::KillSequence(bool complete) {
    engine::Sequence running = std::exchange(_animationSequence, engine::Sequence());
    if (running && running.IsActive()) running.Kill(complete);
}

void DifficultySheetView::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    // Completing a running hide runs its logic and callback now, before the show logic, and not in
    // the middle of the new show.
    KillSequence(true);
    if (showLogic) showLogic();
    auto* animated = _animatedContentTransform.Get();
    auto* overlay = _backOverlay.Get();
    auto* group = _contentCanvasGroup.Get();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Runs on unscaled time, so a stopped time scale does not freeze the popup, and ends together
    // with this object.
    sequence.SetLink(gameObject()).SetUpdate(true);
    if (IsTablet()) {
        if (animated) {
            // Read after showLogic, which may have moved the card. With the default offset it
            // starts 10 units lower and rises to this place.
            const engine::Vector2 position = animated->anchoredPosition();
            animated->SetAnchoredPosition(position + _animationOffset);
            sequence.Join(engine::DOAnchorPos(animated, position, _showAnimationDuration)
                              .SetEase(_tabletShowCurve)
                              .SetLink(animated->gameObject()));
        }
        if (group) {
            group->SetAlpha(0);
            sequence.Join(engine::DOFade(group, 1.0f, _showAnimationDuration)
                              .SetEase(_tabletShowCurve)
                              .SetLink(group->gameObject()));
        }
    } else {
        if (animated) {
            const engine::Vector2 position = animated->anchoredPosition();
            animated->SetAnchoredPosition(HiddenPosition());
            sequence.Join(engine::DOAnchorPos(animated, position, _showAnimationDuration)
                              .SetEase(_defaultCurve)
                              .SetLink(animated->gameObject()));
        }
        if (overlay) {
            auto color = overlay->color();
            color.a = 0;
            overlay->SetColor(color);
            // Fades to the designed alpha, 0.45 in the phone template, and not to 1.
            sequence.Join(engine::DOFade(overlay, _overlayAlphaCache, _showAnimationDuration)
                              .SetEase(_defaultCurve)
                              .SetLink(overlay->gameObject()));
        }
    }
    // Even with nothing to move the show takes its time and completes once.
    if (sequence.Duration(false) < _showAnimationDuration) sequence.AppendInterval(_showAnimationDuration);
    sequence.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    _animationSequence = sequence;
}

// Starts from where the content is now and leaves it hidden at the end; putting it back is left to
// the next ShowLogic.
void DifficultySheetView::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    KillSequence(true);
    auto* animated = _animatedContentTransform.Get();
    auto* overlay = _backOverlay.Get();
    auto* group = _contentCanvasGroup.Get();
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetLink(gameObject()).SetUpdate(true);
    if (IsTablet()) {
        if (animated)
            sequence.Join(
                engine::DOAnchorPos(animated, animated->anchoredPosition() + _animationOffset, _hideAnimationDuration)
                    .SetEase(_defaultCurve)
                    .SetLink(animated->gameObject()));
        if (group)
            sequence.Join(engine::DOFade(group, 0.0f, _hideAnimationDuration)
                              .SetEase(_defaultCurve)
                              .SetLink(group->gameObject()));
    } else {
        if (animated)
            sequence.Join(engine::DOAnchorPos(animated, HiddenPosition(), _hideAnimationDuration)
                              .SetEase(_defaultCurve)
                              .SetLink(animated->gameObject()));
        if (overlay)
            sequence.Join(engine::DOFade(overlay, 0.0f, _hideAnimationDuration)
                              .SetEase(_defaultCurve)
                              .SetLink(overlay->gameObject()));
    }
    // With nothing to animate the interval fills the whole duration, so the logic below does not
    // run straight away.
    if (sequence.Duration(false) < _hideAnimationDuration) sequence.AppendInterval(_hideAnimationDuration);
    // Hiding waits for the end of the motion, and the caller hears of it after hideLogic has run.
    sequence.OnComplete([hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
        if (hideLogic) hideLogic();
        if (onComplete) onComplete();
    });
    _animationSequence = sequence;
}

void DifficultySheetView::OnOrientationChanged(ui::ZellScreenOrientation orientation) {
    AbstractWindowView::OnOrientationChanged(orientation);
    // The end position of a running tween belongs to the old layout, so it is finished before the
    // card is placed anew.
    KillSequence(true);
    if (!IsTablet()) return;
    // Of several turns in quick succession, the last one rebinds.
    if (_orientationChangeRoutine) StopRoutine(_orientationChangeRoutine);
    _orientationChangeRoutine = StartRoutine(RebindAtEndOfFrame());
}

engine::Routine DifficultySheetView::RebindAtEndOfFrame() {
    // The turned layout settles during this frame.
    co_await engine::EndOfFrame();
    BindContentToRect(TargetRect.Get());
}

// Kills without completing, so a hide cut off here runs neither its logic nor its callback on a
// view that is going away.
void DifficultySheetView::OnUnload() {
    KillSequence(false);
    if (_orientationChangeRoutine) StopRoutine(_orientationChangeRoutine);
    _orientationChangeRoutine = {};
}

}  // namespace game
