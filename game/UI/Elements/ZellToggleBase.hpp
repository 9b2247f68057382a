#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

namespace game {

// The sliding on/off switch: `Back` shows the state by its colour and `Handle` slides between the
// two mirror images of the x the template gives it. It reacts to a pointer-down, once per slide.
class ZellToggleBase : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr float kSlideDuration = 0.2f;

    engine::Ref<engine::Image> Back;
    engine::Ref<engine::Image> Handle;

    bool IsAnimationPlaying() const noexcept { return isAnimationPlaying_; }
    bool State() const noexcept { return _state; }
    // Slides to the state, also when it is already shown or a slide is under way.
    void SetState(bool value);
    // Shows the state at once, telling no one.
    void SetStartValue(bool state);

    // The single subscriber, called with the new state after a tap.
    void Subscribe(std::function<void(bool)> onClick) { _onClick = std::move(onClick); }
    void Unsubscribe() { _onClick = nullptr; }

    void OnPointerDown(engine::PointerEventData& data) override;

    virtual engine::Color EnabledBackColor() const = 0;
    virtual engine::Color DisabledBackColor() const = 0;

protected:
    void OnDestroy() override;

private:
    engine::Color ColorOf(bool state) const { return state ? EnabledBackColor() : DisabledBackColor(); }
    // Where the handle rests for a state: the template's x on the side of the state.
    float RestX(bool state);
    void KillTweens();

    bool _state = false;
    std::function<void(bool)> _onClick;
    bool isAnimationPlaying_ = false;
    float restX_ = -1;  // unknown until first needed
    engine::Tween backTween_;
    engine::Tween handleTween_;
};

// A toggle with its two colours set on the template.
class ZellToggle : public ZellToggleBase {
public:
    engine::Color _disableBackColor = engine::Color::Rgba(120, 120, 128, 82);
    engine::Color _enableBackColor = engine::Color::Rgba(52, 199, 89);

    engine::Color EnabledBackColor() const override { return _enableBackColor; }
    engine::Color DisabledBackColor() const override { return _disableBackColor; }
};

// A toggle whose colours are theme keys; an empty or unknown key is transparent black.
class ZellToggleThemed : public ZellToggleBase {
public:
    std::string EnabledStateColorKey;
    std::string DisabledStateColorKey;

    engine::Color EnabledBackColor() const override;
    engine::Color DisabledBackColor() const override;
};

}  // namespace game
