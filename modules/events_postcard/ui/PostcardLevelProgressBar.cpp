/*
 * Turns a progress value into a radial fill and a matching dot angle. Initialize has to run before
 * SetProgress, because the angle is measured from the start angle it computes.
 */
#include "modules/events_postcard/ui/PostcardLevelProgressBar.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace events_postcard {

void PostcardLevelProgressBar::Initialize() {
    if (_loadingBar) {
        _isClockwise = _loadingBar->fillClockwise();
        _origin = _loadingBar->fillOrigin();
    }
    // Each origin step is a quarter turn: origin 0 gives 180 degrees, origin 1 gives 270.
    _startAngle = static_cast<float>(_origin) * 90.0f + 180.0f;
    for (engine::Image* dot : {_dotStatic.Get(), _dotDynamic.Get()})
        if (dot) dot->transform()->SetLocalRotationZ(_startAngle);
}

void PostcardLevelProgressBar::SetProgress(float value) {
    if (!std::isfinite(value)) value = 0;
    // 0.99 is drawn as 0.975, while 0.99995 is within the tolerance and counts as full.
    if (std::abs(value - 1.0f) > 0.0001f && value > _VisualProgressLimit) value = _VisualProgressLimit;
    if (_loadingBar) _loadingBar->SetFillAmount(value);
    if (_dotDynamic) _dotDynamic->transform()->SetLocalRotationZ(GetAngle(value));
}

float PostcardLevelProgressBar::GetAngle(float amount) const {
    // From 180 degrees, a quarter filled clockwise ends at 180 - 90 = 90.
    return _isClockwise ? _startAngle - 360.0f * amount : _startAngle + 360.0f * amount;
}

void PostcardLevelProgressBar::SetColor(engine::Color color, bool isFront) {
    if (isFront) {
        for (engine::Image* image : {_loadingBar.Get(), _dotStatic.Get(), _dotDynamic.Get()})
            if (image) image->SetColor(color);
    } else if (_background) {
        _background->SetColor(color);
    }
}

void PostcardLevelProgressBar::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

}  // namespace events_postcard
