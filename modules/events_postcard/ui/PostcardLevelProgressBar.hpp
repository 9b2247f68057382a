#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"

namespace events_postcard {

// The ring of an in-progress level: a radial fill with a dot where it starts and one where it ends.
class PostcardLevelProgressBar : public engine::Component {
public:
    // A ring looks full only at 100 %: anything above this but short of 1 is shown as this.
    static constexpr float _VisualProgressLimit = 0.975f;

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _loadingBar;
    engine::Ref<engine::Image> _dotStatic;
    engine::Ref<engine::Image> _dotDynamic;

    void Initialize();
    void SetProgress(float value);
    // Front colours the fill and both dots, else the background.
    void SetColor(engine::Color color, bool isFront);
    // Degrees about the view axis of the fill's end at `amount`.
    float GetAngle(float amount) const;
    void SetActive(bool isActive);
    float StartAngle() const noexcept { return _startAngle; }

private:
    bool _isClockwise = true;
    int _origin = 0;
    float _startAngle = 180;
};

}  // namespace events_postcard
