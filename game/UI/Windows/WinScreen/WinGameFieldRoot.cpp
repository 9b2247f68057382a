/*
 * Shows the finished board's picture and remembers whether its sprite is this frame's to destroy;
 * replacing the sprite and destroying the frame go through the same release step.
 */
#include "game/UI/Windows/WinScreen/WinGameFieldRoot.hpp"

#include "modules/core/Extensions/EngineSpriteExt.hpp"

namespace game {

void WinGameFieldRoot::ReleaseOwnedSprite() {
    engine::Image* image = _image.Get();
    if (image != nullptr && image->sprite() && _handleSpriteDestruction) core::EngineImageExt::DestroySprite(image);
}

void WinGameFieldRoot::SetSprite(std::shared_ptr<engine::Sprite> sprite, bool handleSpriteDestroy) {
    // The old sprite is released while the flag still describes it; storing the new flag first
    // would apply the new sprite's ownership to the old one.
    ReleaseOwnedSprite();
    if (engine::Image* image = _image.Get()) image->SetSprite(std::move(sprite));
    _handleSpriteDestruction = handleSpriteDestroy;
}

int WinGameFieldRoot::SortingOrder() const {
    const engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->sortingOrder() : 0;
}

void WinGameFieldRoot::SetSortingOrder(int order) {
    if (engine::Canvas* canvas = _canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
}

engine::Vector2 WinGameFieldRoot::ContentSize() const {
    const engine::RectTransform* fitter = _sizeFitter.Get();
    if (fitter == nullptr) return {};
    const engine::Rect rect = fitter->rect();
    return {rect.width, rect.height};
}

}  // namespace game
