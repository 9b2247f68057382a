/*
 * Switches the parts of a cell's placeholder shapes on and off. Activate shows a shape with its
 * shine; Deactivate stops the shine and, when asked to go fully, the icon and text variants hide
 * their shape too. Nothing here moves the shine, and an unset part is skipped.
 */
#include "modules/awards/UI/Skeletons/AwardSkeletons.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace awards {

void AwardSkeletonAbstract::SetShine(bool enabled) {
    if (engine::Image* shine = ImgMove.Get()) shine->SetEnabled(enabled);
}

void AwardSkeletonAbstract::Activate() { SetShine(true); }

void AwardSkeletonAbstract::Deactivate(bool) { SetShine(false); }

void AwardSkeletonMainIcon::Activate() {
    if (engine::Image* shape = Background.Get()) {
        shape->SetSprite(PlaceholderSprite);
        shape->SetType(ImageType);
        shape->SetEnabled(true);
    }
    if (engine::Mask* mask = MaskComponent.Get()) mask->SetEnabled(true);
    SetShine(true);
}

void AwardSkeletonMainIcon::Deactivate(bool fully) {
    SetShine(false);
    // The mask goes in both cases; a partial deactivation leaves the shape visible with its
    // sprite, unmasked.
    if (engine::Mask* mask = MaskComponent.Get()) mask->SetEnabled(false);
    if (!fully) return;
    if (engine::Image* shape = Background.Get()) {
        shape->SetEnabled(false);
        // The sprite is dropped as well, so Activate assigns it anew each time.
        shape->SetSprite(nullptr);
    }
}

void AwardSkeletonMainIconEvent::Activate() {
    if (engine::Image* shape = Background.Get())
        if (engine::RectTransform* rect = shape->rectTransform()) rect->SetSizeDelta(Size);
    AwardSkeletonMainIcon::Activate();
}

void AwardSkeletonTexts::Activate() {
    SetShine(true);
    if (engine::GameObject* root = Root.Get()) root->SetActive(true);
}

void AwardSkeletonTexts::Deactivate(bool fully) {
    if (fully)
        if (engine::GameObject* root = Root.Get()) root->SetActive(false);
    SetShine(false);
}

}  // namespace awards
