#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"

namespace event_preparation {

class EventPreparationItem;

// The tweens that show, hide and replace one field item. Each call builds a new tween for the
// caller to place in its own sequence; the object keeps no state between calls.
class EventPreparationItemAnimationBase {
public:
    explicit EventPreparationItemAnimationBase(EventPreparationItem* item) : item_(item) {}
    virtual ~EventPreparationItemAnimationBase() = default;

    EventPreparationItem* Item() const noexcept { return item_; }

    virtual engine::Tween GetSimpleShowTween() = 0;
    virtual engine::Tween GetOldShowTween() = 0;
    virtual engine::Tween GetOldHideTween() = 0;
    // `material` is copied with `shader` for the tween's highlight; `delay` waits before the first
    // step; `playEffect` runs at the tween's effect point.
    virtual engine::Tween GetShowTween(const std::shared_ptr<engine::Material>& material,
                                       const std::shared_ptr<engine::Shader>& shader, float delay,
                                       std::function<void()> playEffect) = 0;
    virtual engine::Tween GetHideTween(float delay, std::function<void()> playEffect) = 0;
    virtual engine::Tween GetReplaceTween(const std::shared_ptr<engine::Material>& material,
                                          const std::shared_ptr<engine::Shader>& shader, float delay,
                                          std::function<void()> playEffect) = 0;

private:
    EventPreparationItem* item_;
};

// An ordinary item: grows, shrinks and flashes through a highlight material as it appears, blinks
// and shrinks as it goes.
class EventPreparationItemAnimationObject final : public EventPreparationItemAnimationBase {
public:
    explicit EventPreparationItemAnimationObject(EventPreparationItem* item);

    engine::Tween GetSimpleShowTween() override;
    engine::Tween GetOldShowTween() override;
    engine::Tween GetOldHideTween() override;
    engine::Tween GetShowTween(const std::shared_ptr<engine::Material>& material,
                               const std::shared_ptr<engine::Shader>& shader, float delay,
                               std::function<void()> playEffect) override;
    engine::Tween GetHideTween(float delay, std::function<void()> playEffect) override;
    engine::Tween GetReplaceTween(const std::shared_ptr<engine::Material>& material,
                                  const std::shared_ptr<engine::Shader>& shader, float delay,
                                  std::function<void()> playEffect) override;

    static constexpr engine::Color _overlayColor = engine::Color::Rgba(207, 207, 207, 255);
    static constexpr engine::Color _fadeColor = engine::Color::Rgba(204, 204, 204, 204);
};

// A lighting item: colour fades only; it ignores the material, shader, delay and effect it is given.
class EventPreparationItemAnimationLighting final : public EventPreparationItemAnimationBase {
public:
    using EventPreparationItemAnimationBase::EventPreparationItemAnimationBase;

    engine::Tween GetSimpleShowTween() override;
    engine::Tween GetOldShowTween() override;
    engine::Tween GetOldHideTween() override;
    engine::Tween GetShowTween(const std::shared_ptr<engine::Material>& material,
                               const std::shared_ptr<engine::Shader>& shader, float delay,
                               std::function<void()> playEffect) override;
    engine::Tween GetHideTween(float delay, std::function<void()> playEffect) override;
    engine::Tween GetReplaceTween(const std::shared_ptr<engine::Material>& material,
                                  const std::shared_ptr<engine::Shader>& shader, float delay,
                                  std::function<void()> playEffect) override;
};

// A glow image on an item template: fades in whenever its object becomes active, then pulses.
class EventPreparationItemShine : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    float _pulsationDuration = 0.8f;
    float _pulsationAlpha = 0.5f;

    engine::Image* Image() const { return _image.Get(); }
    bool IsPulsing() const { return pulse_.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopTweens();
    engine::Tween fadeIn_;
    engine::Tween pulse_;
};

}  // namespace event_preparation
