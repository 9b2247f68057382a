/*
 * Fades the shadow image under a tile whenever the tile's slot changes. Bind supplies the tile and
 * the image, Start subscribes to the tile, and each change ends in UpdateVisual.
 */
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberShadow.hpp"

#include "engine/tween/TweenShortcuts.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"

namespace game {

void DraggableNumberShadow::Bind(DraggableNumber* draggableLetter, engine::Image* shadowImage) {
    _draggableLetter = draggableLetter;
    _shadowImage = shadowImage;
}

// The tile is read once, so Bind has to come before Start; a later Bind would not move the
// subscription.
void DraggableNumberShadow::Start() {
    if (DraggableNumber* tile = _draggableLetter.Get())
        _slotChanged = tile->SlotChangedEvent.Connect([this](DraggableNumber& changed) { OnSlotChanged(changed); });
}

void DraggableNumberShadow::OnDestroy() {
    _slotChanged.Disconnect();
    if (_tween.IsActive()) _tween.Kill();
}

void DraggableNumberShadow::OnSlotChanged(DraggableNumber& tile) { UpdateVisual(tile.IsPlacedInSlot(), true); }

void DraggableNumberShadow::UpdateVisual(bool shadowEnabled, bool animated) {
    // A fade still running would overwrite the alpha set directly below.
    if (_tween.IsActive()) _tween.Kill();
    _tween = nullptr;
    engine::Image* image = _shadowImage.Get();
    if (image == nullptr) return;
    const float alpha = shadowEnabled ? 0.0f : 1.0f;
    if (!animated) {
        engine::Color color = image->color();
        color.a = alpha;
        image->SetColor(color);
        return;
    }
    _tween = engine::DOFade(image, alpha, FadeDuration).SetLink(gameObject());
}

}  // namespace game
