#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace event_preparation {

// A ring filled to a progress, with a dot where the fill starts and one where it ends.
class RadialProgressBar : public engine::Component {
public:
    static constexpr float _VisualProgressLimit = 0.975f;

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _loadingBar;
    engine::Ref<engine::Image> _dotStatic;
    engine::Ref<engine::Image> _dotDynamic;

    // Reads the fill direction and origin from the loading bar and turns both dots to the start.
    void Setup();
    // Just short of full stays visibly short (0.98 shows as 0.975); 1 and anything within 0.0001
    // of it show as they are.
    void SetProgress(float value);
    float Progress() const;
    void SetColor(engine::Color color, bool isFront);
    void SetActive(bool isActive);
    float StartAngle() const noexcept { return _startAngle; }

private:
    bool _isClockwise = true;
    int _origin = 0;
    float _startAngle = 180;
};

}  // namespace event_preparation
