#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace event_preparation {

// The holiday scene's background: the centre picture and, on tablets, two side pictures that
// continue it, scaled so the picture's landscape part fills the field. Items are placed and sized
// in background pixels times `BgScaleFactor`. The layout follows the field's rectangle, so a
// screen that changes size after the field was set up still fills it.
class EventPreparationField : public engine::UIBehaviour {
public:
    // Wiring of the view (the builder sets them). The images' rectangles are their objects'.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _centerImage;
    engine::Ref<engine::Image> _leftSideImage;
    engine::Ref<engine::Image> _rightSideImage;

    // Puts the sprites on the images, shows each side image exactly when its sprite is present,
    // finds the canvas scaler above and lays the field out.
    void Init(std::shared_ptr<engine::Sprite> centerSprite, std::shared_ptr<engine::Sprite> leftSideSprite,
              std::shared_ptr<engine::Sprite> rightSideSprite, engine::Vector2 landscapeSize);
    void ConfigureFieldLayout();
    void OnOrientationChanged() { ConfigureFieldLayout(); }
    void OnRectTransformDimensionsChange() override;
    // On all three background images (null: none).
    void SetMaterial(const std::shared_ptr<engine::Material>& material);

    float BgScaleFactor() const noexcept { return bgScaleFactor_; }
    void SetBgScaleFactor(float value) noexcept { bgScaleFactor_ = value; }
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    engine::RectTransform* CenterRectTransform() const;
    engine::RectTransform* LeftSideRectTransform() const;
    engine::RectTransform* RightSideRectTransform() const;
    engine::Vector2 LandscapeSize() const noexcept { return _landscapeSize; }

private:
    engine::Vector2 _landscapeSize{};
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    float bgScaleFactor_ = 1;
};

}  // namespace event_preparation
