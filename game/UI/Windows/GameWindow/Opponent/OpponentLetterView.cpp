/*
 * Runs one tile through its cycle: cleared under its default parent, reparented to a target cell
 * and tweened into it, later faded out and cleared again. The tweens run on their own while the
 * routines only wait alongside them, so the constants for waits and tweens have to agree. Each
 * routine holds a reference to its view and checks it after a wait before touching the view again.
 */
#include "game/UI/Windows/GameWindow/Opponent/OpponentLetterView.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Utils/WaitForTweenSeconds.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

void OpponentLetterView::Awake() {
    // Recorded before Clear, which uses it as the place to return to.
    _defaultParent = gameObject()->parent();
    Clear();
}

void OpponentLetterView::Clear() {
    engine::GameObject* parent = _defaultParent.Get();
    if (parent != nullptr && gameObject()->parent() != parent) {
        // Keeps its local placement under the default parent.
        const engine::Vector3 local = transform()->localPosition();
        gameObject()->SetParent(parent);
        transform()->SetLocalPosition(local);
    }
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
    transform()->SetLocalScale({0, 0, 0});
    if (auto* label = _letterText.Get()) label->SetText("");
}

engine::Routine OpponentLetterView::PlayMove(engine::RectTransform* moveTarget, std::string letterText) {
    // The target is wrapped in a Ref so the routine can tell whether the cell still exists when
    // its body runs.
    return PlayMoveRoutine(this, engine::Ref<engine::RectTransform>(moveTarget), std::move(letterText));
}

engine::Routine OpponentLetterView::PlayMoveRoutine(OpponentLetterView* self, engine::Ref<engine::RectTransform> target,
                                                    std::string letterText) {
    engine::Ref<OpponentLetterView> alive(self);
    self->Clear();
    // A cell gone with its grid leaves nothing to fly to.
    if (!target) co_return;
    // The world position is read before the change of parent and restored after it, so the tile
    // starts from where it was and the anchor tween carries it to the cell.
    const engine::Vector3 start = self->transform()->position();
    self->gameObject()->SetParent(target->gameObject());
    self->transform()->SetPosition(start);

    // The cast keeps negative char values out of toupper, where they are undefined. Conversion
    // goes byte by byte.
    for (char& c : letterText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (auto* label = self->_letterText.Get()) label->SetText(letterText);

    const auto& curve = DesignConstants::MainCurve_25_01_25_1();
    // Linking ties each tween's life to the tile's object.
    const engine::GameObject* link = self->gameObject();
    self->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::DOScale(self->transform(), 1.0f, AppearScaleDuration).SetEase(curve).SetLink(link);
    if (auto* group = self->_canvasGroup.Get()) {
        group->SetAlpha(0);
        engine::DOFade(group, 1.0f, AppearFadeDuration).SetEase(curve).SetLink(link);
    }
    if (auto* rect = self->_rectTransform.Get())
        engine::DOAnchorPos(rect, {0, 0}, FlightDuration).SetEase(curve).SetLink(link);

    // The two waits add up to 0.25 + 0.15 = 0.4, the flight's duration, so the routine ends about
    // when the tile lands, with the sound shortly before.
    co_await WaitForTweenSeconds(SoundDelay);
    if (!alive) co_return;
    self->PlayPlacementSound();
    co_await WaitForTweenSeconds(AfterSoundDelay);
}

engine::Routine OpponentLetterView::PlayHide() { return PlayHideRoutine(this); }

engine::Routine OpponentLetterView::PlayHideRoutine(OpponentLetterView* self) {
    engine::Ref<OpponentLetterView> alive(self);
    if (auto* group = self->_canvasGroup.Get())
        engine::DOFade(group, 0.0f, LetterHideDuration)
            .SetEase(DesignConstants::MainCurve_25_01_25_1())
            .SetLink(self->gameObject());
    co_await WaitForTweenSeconds(LetterHideDuration);
    // Clearing waits for the fade, since it would otherwise hide the tile at once and pull it out
    // of the cell.
    if (alive) self->Clear();
}

void OpponentLetterView::PlayPlacementSound() {
    // Looked up on first use and then kept. A failed lookup leaves the tile silent and is tried
    // again at the next placement.
    if (!_soundManager) (void)core::ProjectContext::TryGetInstance(_soundManager);
    if (_soundManager) _soundManager->PlayBotPlacement();
}

}  // namespace game
