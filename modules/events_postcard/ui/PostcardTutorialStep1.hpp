#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Image.hpp"

namespace events_postcard {

// The first tutorial page's hand: it comes in, walks over three cells and taps the last one,
// which lights up, then fades; the loop repeats while the page is shown.
class PostcardTutorialStep1 : public engine::Component {
public:
    engine::Ref<engine::Image> _hand;
    engine::Ref<engine::Image> _cell;
    engine::Vector2 _handPos0{};
    engine::Vector2 _handPos1{};
    engine::Vector2 _handPos2{};
    engine::Vector2 _handPos3{};
    engine::Vector3 _handScale{0.825f, 0.825f, 1};
    float _durationFadeOn = 0.3f;
    float _durationMove = 0.5f;
    float _durationScaleClick = 0.3f;
    float _durationCellFadeOn = 0.3f;
    float _durationFadeOff = 0.3f;
    bool _fixHandOnArabic = true;

    void ShowAnimation();
    void HideAnimation();
    bool IsAnimating() const { return _animation.IsActive(); }
    // One loop with the durations above.
    float CycleSeconds() const {
        return _durationFadeOn + 3 * _durationMove + 2 * _durationScaleClick + _durationFadeOff;
    }

protected:
    void OnEnable() override { ShowAnimation(); }
    void OnDisable() override { HideAnimation(); }
    void OnDestroy() override { HideAnimation(); }

private:
    engine::Sequence _animation;
};

}  // namespace events_postcard
