/*
 * Scales a centre picture and two optional side pictures by one factor so that they fill the
 * field, and keeps that factor for whatever is placed over them. Init stores the sprites, the
 * landscape size and the canvas scaler, then runs the layout; later size changes run the same
 * layout again and pass the news on to the items container. The layout works from the field's
 * rectangle and the sprites' pixel sizes, so it can be repeated without building up error.
 */
#include "modules/event_preparation/ui/EventPreparationField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/event_preparation/ui/EventPreparationItemsContainer.hpp"

namespace event_preparation {
namespace {
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->rectTransform() : nullptr;
}
engine::Vector2 PixelSize(const engine::Image* image) {
    if (!image || !image->sprite()) return {};
    const engine::Rect r = image->sprite()->rect();
    return {r.width, r.height};
}
// A ratio that cannot divide by zero: an empty side reads as 0.
float Ratio(float a, float b) { return b != 0 ? a / b : 0; }
}  // namespace

engine::RectTransform* EventPreparationField::CenterRectTransform() const { return RectOf(_centerImage); }
engine::RectTransform* EventPreparationField::LeftSideRectTransform() const { return RectOf(_leftSideImage); }
engine::RectTransform* EventPreparationField::RightSideRectTransform() const { return RectOf(_rightSideImage); }

void EventPreparationField::Init(std::shared_ptr<engine::Sprite> centerSprite,
                                 std::shared_ptr<engine::Sprite> leftSideSprite,
                                 std::shared_ptr<engine::Sprite> rightSideSprite, engine::Vector2 landscapeSize) {
    if (_centerImage) _centerImage->SetSprite(std::move(centerSprite));
    // Read before the pointers are moved into the images, after which they can no longer be relied
    // on to tell whether a sprite was given.
    const bool hasLeft = leftSideSprite != nullptr, hasRight = rightSideSprite != nullptr;
    if (_leftSideImage) {
        _leftSideImage->SetSprite(std::move(leftSideSprite));
        _leftSideImage->gameObject()->SetActive(hasLeft);
    }
    if (_rightSideImage) {
        _rightSideImage->SetSprite(std::move(rightSideSprite));
        _rightSideImage->gameObject()->SetActive(hasRight);
    }
    // The layout call below reads both the landscape size and the scaler, so they are set first.
    _landscapeSize = landscapeSize;
    _canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    ConfigureFieldLayout();
}

void EventPreparationField::ConfigureFieldLayout() {
    engine::RectTransform* field = _rectTransform.Get();
    engine::RectTransform* center = CenterRectTransform();
    // On this early return the previous scale factor stays in force.
    if (!field || !center) return;
    const engine::Rect r = field->rect();
    const engine::Vector2 s = PixelSize(_centerImage.Get());
    const engine::Vector2 l = _landscapeSize;
    const float screenAspect =
        Ratio(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    float f;
    // A picture wider in shape than the screen is fitted by height, a narrower one by width, so
    // the surplus runs over the edges. A tablet measures the landscape size, other devices the
    // centre sprite alone. A 1200 by 1500 centre has ratio 0.8; on a 1080 by 2340 phone (0.46) the
    // height decides, and a field 1200 high gives a factor of 0.8.
    if (core::ScreenUtils::IsTablet()) f = Ratio(l.x, l.y) < screenAspect ? Ratio(r.width, l.x) : Ratio(r.height, l.y);
    else f = Ratio(s.x, s.y) >= screenAspect ? Ratio(r.height, s.y) : Ratio(r.width, s.x);
    bgScaleFactor_ = f;
    center->SetSizeDelta({s.x * f, l.y * f});
    center->SetAnchoredPosition({0, 0});

    engine::RectTransform* left = LeftSideRectTransform();
    engine::RectTransform* right = RightSideRectTransform();
    // Sides are laid out as a pair, by their own active flags, so this also works while a parent
    // is hidden.
    if (left && right && left->gameObject()->activeSelf() && right->gameObject()->activeSelf()) {
        left->SetSizeDelta({PixelSize(_leftSideImage.Get()).x * f, l.y * f});
        right->SetSizeDelta({PixelSize(_rightSideImage.Get()).x * f, l.y * f});
        // Half a screen pixel less, so the side pictures overlap the centre instead of leaving a seam.
        const float canvasScale =
            _canvasScaler ? core::ScreenUtils::GetScaleForExpandMode(_canvasScaler->referenceResolution()) : 1.0f;
        // With a centre 1200 wide, a factor of 0.8 and a canvas scale of 2, this is 480 - 0.25 =
        // 479.75.
        const float offset = s.x * f * 0.5f - (canvasScale > 0 ? 0.5f / canvasScale : 0.0f);
        left->SetAnchoredPosition({-offset, 0});
        right->SetAnchoredPosition({offset, 0});
    }
}

void EventPreparationField::OnRectTransformDimensionsChange() {
    // Before Init there is nothing to lay out.
    if (!_centerImage || !_centerImage->sprite()) return;
    // The field goes first, so the items container is told only once the new scale factor is in
    // place.
    ConfigureFieldLayout();
    if (auto* items = gameObject()->GetComponentInChildren<EventPreparationItemsContainer>())
        items->OnOrientationChanged();
}

void EventPreparationField::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    for (engine::Image* image : {_centerImage.Get(), _leftSideImage.Get(), _rightSideImage.Get()})
        if (image) image->SetMaterial(material);
}

}  // namespace event_preparation
