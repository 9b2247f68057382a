#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/event_preparation/Settings/EventPreparationItemsSettings.hpp"

namespace event_preparation {

class EventPreparationField;
class EventPreparationItemAnimationBase;

// One picture of the holiday field, placed and sized from its settings in background pixels.
class EventPreparationItem : public engine::Component {
public:
    EventPreparationItem();
    ~EventPreparationItem() override;

    // Wiring of the item template (the builder sets them); `_imageRectTransform` is optional and
    // kept at the item's size.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _imageRectTransform;

    // Stores settings and field, puts the sprite on the image and makes the animation object of
    // the settings' animation type.
    void Init(const EventPreparationItemSettings& settings, EventPreparationField* field,
              std::shared_ptr<engine::Sprite> sprite);
    void CalculateSizeDelta();
    // Keeps the image's colour, replaces its alpha.
    void SetAlpha(float value);
    // The image's colour becomes the settings' colour.
    void ResetColor();
    // (grow, shrink): the shorter side of the image grows by 8 units or shrinks by 3.
    std::pair<engine::Vector3, engine::Vector3> GetScalesForAnimations() const;

    const EventPreparationItemSettings& Settings() const noexcept { return settings_; }
    const std::string& Id() const;
    engine::Color Color() const;
    engine::Color ColorClear() const noexcept { return colorClear_; }
    EventPreparationField* Field() const { return field_.Get(); }
    // None for an animation type other than Object and Lighting.
    EventPreparationItemAnimationBase* Animation() const noexcept { return animation_.get(); }
    engine::Image* Image() const { return _image.Get(); }
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    const std::shared_ptr<engine::Material>& Material() const;
    void SetMaterial(std::shared_ptr<engine::Material> material);

private:
    EventPreparationItemSettings settings_;
    engine::Ref<EventPreparationField> field_;
    engine::Color colorClear_ = engine::Color::Clear();
    std::unique_ptr<EventPreparationItemAnimationBase> animation_;
};

}  // namespace event_preparation
