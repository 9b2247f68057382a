/*
 * Turns one settings record into a sized, tinted picture and picks the animation object that will
 * move it. Init must run first, because sizing, colours and animation all read the settings and
 * field it stores. Sizes and positions given in background pixels are multiplied by the field's
 * scale factor, so CalculateSizeDelta has to run again whenever that factor changes.
 */
#include "modules/event_preparation/ui/EventPreparationItem.hpp"

#include <algorithm>

#include "modules/event_preparation/ui/EventPreparationEffectsHelper.hpp"
#include "modules/event_preparation/ui/EventPreparationField.hpp"
#include "modules/event_preparation/ui/EventPreparationItemAnimations.hpp"

namespace event_preparation {

EventPreparationItem::EventPreparationItem() = default;
// Defined here, where the animation type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
EventPreparationItem::~EventPreparationItem() = default;

const std::string& EventPreparationItem::Id() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return settings_._id ? *settings_._id : none;
}

engine::Color EventPreparationItem::Color() const { return ToEngineColor(settings_._color); }

void EventPreparationItem::Init(const EventPreparationItemSettings& settings, EventPreparationField* field,
                                std::shared_ptr<engine::Sprite> sprite) {
    settings_ = settings;
    field_ = field;
    const engine::Color c = Color();
    // Same red, green and blue with alpha 0, so a fade to it changes the opacity without shifting
    // the hue.
    colorClear_ = {c.r, c.g, c.b, 0};
    if (_image) _image->SetSprite(std::move(sprite));
    using Type = EventPreparationItemSettings::AnimationType;
    switch (settings_._animationType) {
        case Type::Object: animation_ = std::make_unique<EventPreparationItemAnimationObject>(this); break;
        case Type::Lighting: animation_ = std::make_unique<EventPreparationItemAnimationLighting>(this); break;
        default: animation_.reset(); break;
    }
}

void EventPreparationItem::CalculateSizeDelta() {
    engine::RectTransform* rt = _rectTransform.Get();
    EventPreparationField* field = field_.Get();
    if (!rt || !field) return;
    const float f = field->BgScaleFactor();
    using Size = EventPreparationItemSettings::SizeType;
    // Stays zero when a full-size case finds no rectangle to copy; the item then gets a zero size.
    engine::Vector2 size{};
    switch (settings_._sizeType) {
        case Size::Original: {
            rt->SetPivot({0, 0});
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            engine::Vector2 original = settings_._originalSize;
            // An original size shorter than 0.00001 counts as unset: the sprite's own size is used
            // instead, or zero without a sprite.
            if (original.x * original.x + original.y * original.y < 1e-10f) {
                const auto& sprite = _image ? _image->sprite() : nullptr;
                original = sprite ? engine::Vector2{sprite->rect().width, sprite->rect().height} : engine::Vector2{};
            }
            // An original of 200 x 100 with f = 0.5 gives 100 x 50; the position is scaled by the
            // same f.
            size = {original.x * f, original.y * f};
            rt->SetAnchoredPosition({settings_._position.x * f, settings_._position.y * f});
            break;
        }
        case Size::FullField:
            if (auto* center = field->CenterRectTransform()) size = {center->rect().width, center->rect().height};
            break;
        case Size::FullFieldLandscape: size = {field->LandscapeSize().x * f, field->LandscapeSize().y * f}; break;
        case Size::FullScreen:
            if (auto* whole = field->RectTransform()) size = {whole->rect().width, whole->rect().height};
            break;
    }
    rt->SetSizeDelta(size);
    if (_imageRectTransform) _imageRectTransform->SetSizeDelta(size);
}

void EventPreparationItem::SetAlpha(float value) {
    if (_image) _image->SetColor(_image->color().WithAlpha(value));
}

void EventPreparationItem::ResetColor() {
    if (_image) _image->SetColor(Color());
}

std::pair<engine::Vector3, engine::Vector3> EventPreparationItem::GetScalesForAnimations() const {
    engine::RectTransform* rt = _image ? _image->rectTransform() : nullptr;
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    const float m = std::min(r.width, r.height);
    // A picture with no size has nothing to grow or shrink.
    if (!(m > 0)) return {{1, 1, 1}, {1, 1, 1}};
    // For a 200 x 100 image m is 100, so grow is 1.08 and shrink 0.97. Both axes use the same
    // factor, which keeps the proportions.
    const float grow = 1 + 8 / m, shrink = 1 - 3 / m;
    return {{grow, grow, 1}, {shrink, shrink, 1}};
}

const std::shared_ptr<engine::Material>& EventPreparationItem::Material() const {
    static const std::shared_ptr<engine::Material> none;
    return _image ? _image->material() : none;
}

void EventPreparationItem::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (_image) _image->SetMaterial(std::move(material));
}

}  // namespace event_preparation
